// A self-signed certificate for the tests' and the benchmark's HTTPS servers on 127.0.0.1.
#pragma once

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

struct Certificate
{
    QByteArray certificate;
    QByteArray key;
};

// A self-signed certificate for the subject alternative name, made by openssl in a private folder.
inline Certificate MakeCertificate(const QString& altName)
{
    QTemporaryDir folder;
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                                              "/CN=Shop test", "-addext", "subjectAltName=" + altName, "-keyout",
                                              folder.filePath("key.pem"), "-out", folder.filePath("cert.pem")});
    openssl.waitForFinished(30000);
    QFile certificate(folder.filePath("cert.pem"));
    QFile key(folder.filePath("key.pem"));
    if (openssl.exitCode() != 0 || !certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
        return {};
    return {certificate.readAll(), key.readAll()};
}
