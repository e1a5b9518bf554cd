// A private SANE configuration for tests on SANE's "test" backend: SANE_CONFIG_DIR names a folder
// of the test's own while the object lives.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
