// Points the settings store at a temporary folder and the "MagEncoding.ini" setting at a file
// there, for the tests of stripe encoding; the environment is put back afterwards. RecordedStatus
// keeps the progress lines that encoding reports.
#pragma once

#include "foundation/Registry.h"
#include "foundation/StatusSink.h"

#include <QStringList>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Meant to live as a local or member for the length of one test. It must exist before the code
// under test looks up the setting, and the redirection ends with its destructor.
class EncodingSpecs
{
public:
    EncodingSpecs()
    {
        // Whether each variable was set is kept apart from its value, since qgetenv gives an empty
        // array both for an unset variable and for one set to nothing.
        m_hadConfigHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        m_hadMachineConfig = qEnvironmentVariableIsSet("LBX_MACHINE_CONFIG");
        m_savedConfigHome = qgetenv("XDG_CONFIG_HOME");
        m_savedMachineConfig = qgetenv("LBX_MACHINE_CONFIG");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_folder.filePath(QStringLiteral("user"))));
        qputenv("LBX_MACHINE_CONFIG", QFile::encodeName(m_folder.filePath(QStringLiteral("machine"))));
        Registry::SetRegistryRoot(QStringLiteral("Lobbrix"));
        // Saved only after both variables point into the folder, so the entry does not land in the
        // user's own settings. The file it names does not exist until Write is called.
        Registry::SaveString(QStringLiteral("Locations"), QStringLiteral("SupportedEncodingSpecs"), Path());
    }
    ~EncodingSpecs()
    {
        Restore("XDG_CONFIG_HOME", m_hadConfigHome, m_savedConfigHome);
        Restore("LBX_MACHINE_CONFIG", m_hadMachineConfig, m_savedMachineConfig);
    }
    EncodingSpecs(const EncodingSpecs&) = delete;
    EncodingSpecs& operator=(const EncodingSpecs&) = delete;

    QString Path() const { return m_folder.filePath(QStringLiteral("MagEncoding.ini")); }
    // Replaces the earlier content, as WriteOnly truncates. A failed ASSERT_TRUE leaves only this
    // function, so the calling test runs on.
    void Write(const QByteArray& content) const
    {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

private:
    static void Restore(const char* name, bool wasSet, const QByteArray& value)
    {
        if (wasSet)
            qputenv(name, value);
        else
            qunsetenv(name);
    }

    QTemporaryDir m_folder;
    bool m_hadConfigHome = false;
    bool m_hadMachineConfig = false;
    QByteArray m_savedConfigHome;
    QByteArray m_savedMachineConfig;
};

// Keeps the texts in the order they were reported and drops percentages and visibility changes.
struct RecordedStatus : StatusSink
{
    QStringList lines;
    void SetStatus(const QString& text) override { lines << text; }
    void SetStatusPercent(double) override {}
    void SetVisible(bool) override {}
    void Unload() override {}
};
