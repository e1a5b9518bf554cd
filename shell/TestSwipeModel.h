// The scanner test window "Test Swipe" without its widgets: while it is open the serial reader's
// codes come here instead of to the main screen, and each is logged with what it decodes to and
// what the main screen would do with it. Nothing is changed in the database.
#pragma once

#include <QString>
#include <QTime>
#include <QtGlobal>

class TestSwipeModel
{
public:
    static const QString Caption;

    // Form_Activate: with the reader open for the main screen, test mode; with the reader closed
    // the operator is told so and False answers that the window is to go.
    bool Activate(qint32 port);
    // Logs the scanned text, its decoding and the main screen's action.
    void ProcessSwipeRequest(const QString& scanned, const QTime& now = QTime::currentTime());
    // The newest line first.
    void AddScanLogLine(const QString& text, const QTime& now = QTime::currentTime());
    const QString& ScanLog() const { return m_scanLog; }

private:
    void Decode(qint32 kind, qint32 id, const QTime& now);

    QString m_scanLog;
};
