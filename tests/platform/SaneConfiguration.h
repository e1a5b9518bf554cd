// A private SANE configuration for tests on SANE's "test" backend: SANE_CONFIG_DIR names a folder
// of the test program's own while the object lives.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A SANE configuration with the given backends and test backend settings; the environment is put
// back afterwards. SANE reads the files when it starts, so every test makes its own scanner. SANE
// also keeps the configuration folder it found first for the rest of the process, so every
// configuration of one test program is written into the same folder, one after the other.
class SaneConfiguration
{
public:
    // The backend's own defaults, with colour pictures of its colour pattern.
    static constexpr const char* ColourPattern =
        "number_of_devices 2\nmode Color\ndepth 8\nresolution 75.0\n"
        "test-picture \"Color pattern\"\ngeometry_min 0.0\ngeometry_max 200.0\n"
        "geometry_quant 1.0\ntl_x 0.0\ntl_y 0.0\nbr_x 80.0\nbr_y 100.0\n";

    explicit SaneConfiguration(const QByteArray& backends, const QByteArray& testBackend = ColourPattern)
        : m_saved(qgetenv("SANE_CONFIG_DIR")), m_hadSaved(qEnvironmentVariableIsSet("SANE_CONFIG_DIR"))
    {
        EXPECT_TRUE(QDir().mkpath(Folder()));
        SetBackends(backends);
        Write("test.conf", testBackend);
        qputenv("SANE_CONFIG_DIR", QFile::encodeName(Folder()));
    }
    ~SaneConfiguration()
    {
        if (m_hadSaved)
            qputenv("SANE_CONFIG_DIR", m_saved);
        else
            qunsetenv("SANE_CONFIG_DIR");
    }
    SaneConfiguration(const SaneConfiguration&) = delete;
    SaneConfiguration& operator=(const SaneConfiguration&) = delete;

    // Replaces the backends for the next scanner that starts SANE.
    void SetBackends(const QByteArray& backends) { Write("dll.conf", backends); }

    // A file in a scratch folder of the test's own.
    QString File(const char* name) const { return m_scratch.filePath(QString::fromLatin1(name)); }

    // The test program's SANE configuration folder.
    static QString Folder()
    {
        return QDir::temp().filePath(
            QStringLiteral("sane-config-%1").arg(QCoreApplication::applicationPid()));
    }

private:
    static void Write(const char* name, const QByteArray& text)
    {
        QFile file(QDir(Folder()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    QTemporaryDir m_scratch;
    QByteArray m_saved;
    bool m_hadSaved;
};
