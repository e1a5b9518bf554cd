// Shared by the layout document tests: a fixture that installs the element kinds and settings
// blocks that a program installs at start-up, records message boxes instead of showing them and
// gives each test a folder of its own; and helpers that read and build layout files byte by byte.
#pragma once

#include "foundation/RUtilsScramblers.h"
#include "foundation/RecordingNotifier.h"
#include "foundation/Windows1252.h"
#include "layout/EngineHost.h"
#include "layout/LayoutFile.h"
#include "layout/SettingsBlocks.h"
#include "layout/TagList.h"
#include "rendering/MagData.h"
#include "rendering/PrintSettings.h"
#include "rendering/RenderingElementKinds.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace LayoutTesting {

class LayoutFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RenderingElementKinds::Install();
        SettingsBlocks::Install<MagData, PrintSettings>();
        ASSERT_TRUE(m_folder.isValid());
    }

    void TearDown() override { EngineHost::Install(nullptr); }

    QString PathIn(const QString& name) const { return m_folder.filePath(name); }
    QStringList FolderEntries() const { return QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden); }
    const std::vector<RecordingNotifier::Message>& Messages() const { return m_notifier.Messages(); }

    RecordingNotifier m_notifier;
    ScopedNotifier m_useNotifier{m_notifier};
    QTemporaryDir m_folder;
};

inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A layout file's header followed by the body bytes as they are.
inline QByteArray FileBytes(qint32 magic, qint16 version, qint32 length, const QByteArray& body)
{
    QByteArray header(LayoutFile::HeaderSize, '\0');
    qToLittleEndian<qint32>(magic, header.data());
    qToLittleEndian<qint16>(version, header.data() + 4);
    qToLittleEndian<qint32>(length, header.data() + 6);
    return header + body;
}

// A current layout file holding the serialised list, scrambled as the program writes it.
inline QByteArray FileOf(const TagList& tags)
{
    const QByteArray body = Windows1252::Encode(RUtils::XorScrambleText(tags.Serialise()));
    return FileBytes(LayoutFile::Magic, LayoutFile::Version, static_cast<qint32>(body.size()), body);
}

// The tag list in a current layout file's body.
inline void BodyOf(const QByteArray& file, TagList& tags)
{
    tags.DeSerialise(RUtils::XorScrambleText(Windows1252::Decode(file.mid(LayoutFile::HeaderSize))));
}

} // namespace LayoutTesting
