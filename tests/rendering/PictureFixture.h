// What the drawing tests of pictures and elements share: a white picture with a surface on it at
// 10 pixels per millimetre, a program folder of their own holding "NoImage.gif" and the three
// sample pictures (each a flat colour so that a test can tell which one was drawn), a recording
// notifier, and an empty bitmap cache before and after each test.
#pragma once

#include "foundation/Notifier.h"
#include "foundation/ProgramValues.h"
#include "foundation/RecordingNotifier.h"
#include "rendering/BitmapCache.h"
#include "rendering/Surface.h"

#include <QDateTime>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace PictureTesting {

constexpr QRgb NoImageColour = 0xFF808080;
constexpr QRgb SquareColour = 0xFF00C000;
constexpr QRgb PortraitColour = 0xFF0000C0;
constexpr QRgb FreeColour = 0xFFC0C000;

// A picture of one colour.
inline QImage Flat(int width, int height, QRgb colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// Writes the picture as PNG data under the name (whatever its extension says).
inline void WritePicture(const QString& path, const QImage& picture)
{
    ASSERT_TRUE(picture.save(path, "PNG")) << path.toStdString();
}

inline void EmptyTheCache()
{
    BitmapCache::Instance().Clear(QDateTime::currentDateTime().addYears(100));
}

class PictureFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_oldProgramFolder = ProgramValues::ProgramFolder();
        ProgramValues::SetProgramFolder(Folder());
        WritePicture(Folder() + "NoImage.gif", Flat(40, 40, NoImageColour));
        WritePicture(Folder() + "SampleSquare.jpg", Flat(50, 50, SquareColour));
        WritePicture(Folder() + "SamplePortrait.jpg", Flat(40, 50, PortraitColour));
        WritePicture(Folder() + "SampleFree.jpg", Flat(60, 40, FreeColour));
        EmptyTheCache();
        Attach(200, 200);
    }

    void TearDown() override
    {
        EmptyTheCache();
        ProgramValues::SetProgramFolder(m_oldProgramFolder);
    }

    // A new white picture of the size, with the surface on it at 10 pixels per millimetre.
    void Attach(int width, int height)
    {
        // The old surface lets go of the old picture before the picture is replaced.
        m_surface.reset();
        m_picture = Flat(width, height, 0xFFFFFFFF);
        m_surface = std::make_unique<Surface>();
        m_surface->Init(100, 100, 10.0, 10.0);
        m_surface->SetPictureBox(m_picture);
    }

    QString Folder() const { return m_folder.path() + "/"; }
    QRgb Pixel(int x, int y) const { return m_picture.pixel(x, y); }
    // The pixels of the colour in the rectangle.
    int CountOf(QRgb colour, const QRect& area) const
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += m_picture.pixel(x, y) == colour ? 1 : 0;
        return count;
    }
    // The bounding rectangle of the pixels of the colour; null when there are none.
    QRect BoundsOf(QRgb colour) const
    {
        QRect bounds;
        for (int y = 0; y < m_picture.height(); ++y)
            for (int x = 0; x < m_picture.width(); ++x)
                if (m_picture.pixel(x, y) == colour)
                    bounds |= QRect(x, y, 1, 1);
        return bounds;
    }
    std::vector<QString> Messages() const
    {
        std::vector<QString> texts;
        for (const auto& message : m_notifier.Messages())
            texts.push_back(message.text);
        return texts;
    }

    QTemporaryDir m_folder;
    QString m_oldProgramFolder;
    RecordingNotifier m_notifier;
    ScopedNotifier m_useNotifier{m_notifier};
    QImage m_picture;
    std::unique_ptr<Surface> m_surface;
};

} // namespace PictureTesting
