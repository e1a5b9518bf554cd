// The SANE scanner on SANE's "test" backend, configured in a private SANE_CONFIG_DIR: the
// sources, a scanning session that saves its picture as a JPEG file, the chosen device kept by
// the caller, and a configuration without any device.
#include "platform/SaneScanner.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A SANE configuration with the given backends; the environment is put back afterwards. SANE
// reads it when it starts, so every test makes its own scanner.
class SaneConfiguration
{
public:
    explicit SaneConfiguration(const QByteArray& backends)
    {
        m_saved = qgetenv("SANE_CONFIG_DIR");
        Write("dll.conf", backends);
        // The backend's own defaults, with colour pictures of its colour pattern.
        Write("test.conf", "number_of_devices 2\nmode Color\ndepth 8\nresolution 75.0\n"
                           "test-picture \"Color pattern\"\ngeometry_min 0.0\ngeometry_max 200.0\n"
                           "geometry_quant 1.0\ntl_x 0.0\ntl_y 0.0\nbr_x 80.0\nbr_y 100.0\n");
        qputenv("SANE_CONFIG_DIR", QFile::encodeName(m_folder.path()));
    }
    ~SaneConfiguration() { qputenv("SANE_CONFIG_DIR", m_saved); }
    QString File(const char* name) const { return m_folder.filePath(QString::fromLatin1(name)); }

private:
    void Write(const char* name, const QByteArray& text)
    {
        QFile file(File(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QTemporaryDir m_folder;
    QByteArray m_saved;
};

TEST(SaneScannerTest, TheTestBackendScansAPictureIntoAFile)
{
    SaneConfiguration configuration("test\n");
    QString kept;
    SaneScanner scanner({[&] { return kept; }, [&](const QString& name) { kept = name; },
                         [](const QStringList& devices) { return devices.last(); }});
    scanner.OpenDSM();
    ASSERT_EQ(scanner.DataSourceCount(), 2);
    EXPECT_TRUE(scanner.Devices().first().startsWith(QStringLiteral("test:")));

    // The operator's choice is kept and used.
    ASSERT_TRUE(scanner.SelectSource());
    EXPECT_EQ(kept, scanner.Devices().last());

    int pictures = 0;
    const QString file = configuration.File("scanned.jpg");
    scanner.StartSession([&](bool& cancel) {
        ++pictures;
        scanner.SaveFile(file);
        cancel = true;
    });
    EXPECT_EQ(pictures, 1);
    const QImage saved(file);
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), scanner.Picture().size());
    // 80 x 100 mm at 75 dpi, in colour.
    EXPECT_NEAR(saved.width(), 236, 2);
    EXPECT_NEAR(saved.height(), 295, 2);
    EXPECT_FALSE(scanner.Picture().allGray());

    // Closing the session also ends it.
    pictures = 0;
    scanner.StartSession([&](bool&) {
        ++pictures;
        scanner.CloseSession();
    });
    EXPECT_EQ(pictures, 1);
}

TEST(SaneScannerTest, WithoutADeviceThereIsNoSourceAndNoSession)
{
    SaneConfiguration configuration("");
    SaneScanner scanner({});
    scanner.OpenDSM();
    EXPECT_EQ(scanner.DataSourceCount(), 0);
    EXPECT_FALSE(scanner.SelectSource());
    EXPECT_THROW(scanner.StartSession([](bool& cancel) { cancel = true; }), std::runtime_error);
    EXPECT_THROW(scanner.SaveFile(configuration.File("none.jpg")), std::runtime_error);
}

} // namespace
