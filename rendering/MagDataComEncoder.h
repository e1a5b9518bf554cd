// Encodes the magnetic stripe over a serial port, for card printers that take their track data
// as byte records rather than from the page: one record per track, each answered by the printer
// with five bytes, then a commit record naming the tracks written. A failure sends the printer's
// abort command through its queue and tells the operator.
//
// Settings (section Printing): ComTimout, seconds for each send and each reply (20);
// PrinterCom, the port number (1). Port numbers become device names through the section
// SerialPorts, value COM<n> ("/dev/ttyS<n - 1>" when missing).
#pragma once

#include <QString>
#include <array>

class QSerialPort;
class StatusSink;

class MagDataComEncoder
{
public:
    // Tracks 1 to 3 (index 0 unused): the expanded texts; an empty text is not sent.
    using Tracks = std::array<QString, 4>;

    // True when the printer confirmed the commit; False after an abort or an unexpected error,
    // each of which has shown its message box.
    bool Encode(const Tracks& tracks, StatusSink& status);

    static QString PortDeviceName(int port);

private:
    // Writes and waits for the output to drain; True when it did within the time-out.
    bool Write(QSerialPort& port, const QByteArray& data);
    // Waits for count bytes and takes all that arrived; True when exactly count did.
    bool Read(QSerialPort& port, int count, QByteArray& reply);
    struct Failures
    {
        QString send, reply, refused;
    };
    // Sends the record and waits for the printer's five-byte answer, reporting each step; "" when
    // the printer accepted it, else the failure that applies.
    QString Exchange(QSerialPort& port, const QByteArray& record, const QString& sendStep, const QString& replyStep,
                     const Failures& failures);
    bool Abort(QSerialPort& port, const QString& message);
    void Report(const QString& text);

    StatusSink* m_status = nullptr;
    int m_timeoutMs = 20000;
    QString m_step;
};
