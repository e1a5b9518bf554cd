/*
 * Writes track texts to a card printer over a serial port and waits for its confirmation. Encode
 * opens the port, passes one record per non-empty track through Exchange, then a commit record
 * whose mask names the tracks sent. Exchange joins Write and Read and turns the outcome into an
 * empty text or a failure message; the first failure goes to Abort, which ends the job. Encode
 * sets m_status and m_timeoutMs before the helpers use them, and m_step follows the current step
 * for the error box.
 */
#include "rendering/MagDataComEncoder.h"

#include "foundation/ComPorts.h"
#include "foundation/LbxError.h"
#include "foundation/Notifier.h"
#include "foundation/Registry.h"
#include "foundation/StatusSink.h"
#include "foundation/Windows1252.h"
#include "rendering/Printer.h"
#include "rendering/Printers.h"
#include "rendering/RawPrintJob.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSerialPort>

namespace {

const QString Printing = QStringLiteral("Printing");
// Appended directly to a failure message, hence the two leading spaces.
const QString CheckPrinter =
    QStringLiteral("  Please ensure that the printer is turned on and that the card is inserted correctly.");

// What a printer's five-byte reply says about the record before it: "1" in the fourth place is
// success.
bool Accepted(const QByteArray& reply)
{
    // The size test comes first so that at(3) stays inside the reply.
    return reply.size() >= 4 && reply.at(3) == '1';
}

// Sends the printer's abort command as a raw document on the program's current printer; the
// outcome is not checked, as nothing more can be done about it.
void SendAbortCommand()
{
    // The explicit length keeps the final zero byte, which a plain C string would lose as its
    // terminator.
    static const QByteArray command("\x11\x05\x03\x00", 4);
    RawPrintJob::Installed().Send(Printers::Installed().Current().DeviceName(), QStringLiteral("AAAAAA"), command);
}

} // namespace

QString MagDataComEncoder::PortDeviceName(int port)
{
    return ComPorts::DeviceName(port);
}

void MagDataComEncoder::Report(const QString& text)
{
    m_status->SetStatus(text);
}

bool MagDataComEncoder::Write(QSerialPort& port, const QByteArray& data)
{
    if (port.write(data) != data.size())
        return false;
    // The port buffers what write accepts, so the data counts as sent only when bytesToWrite falls
    // to 0.
    const QDeadlineTimer deadline(m_timeoutMs);
    while (port.bytesToWrite() > 0 && !deadline.hasExpired()) {
        // Waiting in slices of 50 ms lets the event loop run in between, so the windows stay
        // responsive during a long time-out. Other program code can therefore run before this
        // method returns.
        port.waitForBytesWritten(50);
        QCoreApplication::processEvents();
    }
    return port.bytesToWrite() == 0;
}

bool MagDataComEncoder::Read(QSerialPort& port, int count, QByteArray& reply)
{
    const QDeadlineTimer deadline(m_timeoutMs);
    while (port.bytesAvailable() < count && !deadline.hasExpired()) {
        port.waitForReadyRead(50);
        QCoreApplication::processEvents();
    }
    reply = port.readAll();
    // Surplus bytes fail as well as missing ones: with count 5, a reply of 4 or of 6 bytes gives
    // False. readAll has then emptied the buffer, so nothing is left over for the next reply.
    return reply.size() == count;
}

QString MagDataComEncoder::Exchange(QSerialPort& port, const QByteArray& record, const QString& sendStep,
                                    const QString& replyStep, const Failures& failures)
{
    // The step is stored as well as reported, because the error box in Encode quotes it.
    m_step = sendStep;
    Report(m_step);
    if (!Write(port, record))
        return failures.send;
    m_step = replyStep;
    Report(m_step);
    QByteArray reply;
    if (!Read(port, 5, reply))
        return failures.reply;
    return Accepted(reply) ? QString() : failures.refused;
}

// Always returns False, so that Encode can return the call directly. The abort command goes
// through the print queue, not this port, and is sent before the message box holds things up.
bool MagDataComEncoder::Abort(QSerialPort& port, const QString& message)
{
    SendAbortCommand();
    port.close();
    Notifier::Current().Show(Notifier::Kind::Info, QStringLiteral("Printing Card"), message);
    return false;
}

bool MagDataComEncoder::Encode(const Tracks& tracks, StatusSink& status)
{
    // Has to be set before the first Report, which uses the pointer without a test.
    m_status = &status;
    m_step.clear();
    QSerialPort port;
    try {
        Report(QStringLiteral("Writing encoding information to com port"));
        const qint32 timeout = Registry::GetLong(Printing, QStringLiteral("ComTimout"), 20);
        // The accepted range keeps the product below within an int: 32767 * 1000 = 32,767,000. A
        // negative setting becomes 0, a deadline that has already expired, so the loops do not
        // wait.
        if (timeout < -32768 || timeout > 32767)
            throw LbxError(LbxError::Overflow);
        m_timeoutMs = std::max(0, timeout) * 1000;
        const int number = Registry::GetLong(Printing, QStringLiteral("PrinterCom"), 1);
        m_step = QStringLiteral("opening the port COM") + QString::number(number);
        port.setPortName(PortDeviceName(number));

        m_step = QStringLiteral("configuring port settings");
        const QString settings = QStringLiteral("9600,n,8,1");
        m_step = QStringLiteral("Opening port");
        Report(QStringLiteral("Opening COM") + QString::number(number) + QStringLiteral(": ") + settings);
        if (!port.open(QIODevice::ReadWrite))
            throw LbxError(static_cast<int>(port.error()), port.errorString());
        port.setBaudRate(QSerialPort::Baud9600);
        port.setParity(QSerialPort::NoParity);
        port.setDataBits(QSerialPort::Data8);
        port.setStopBits(QSerialPort::OneStop);
        // Qt can change this line only on an open port, so it has to follow open.
        port.setRequestToSend(true);

        // Collects one bit per track sent: tracks 1 and 3 give 1 | 4 = 5. Skipped tracks leave
        // their bit clear.
        char mask = 0;
        for (int track = 1; track <= 3; ++track) {
            const QString& text = tracks[static_cast<std::size_t>(track)];
            if (text.isEmpty())
                continue;
            // The length travels in a single byte, so 255 characters are the most a record can
            // state.
            if (text.size() > 255)
                throw LbxError(LbxError::Overflow);
            const char bit = static_cast<char>(1 << (track - 1));
            // For "123" on track 2 the record is 12 40 02 03 02 31 32 33 03 FF 00 in hex: the
            // fixed start, the track's bit, the length, 02, the text, and the fixed end. The end
            // is appended with its length so that its zero byte is kept.
            QByteArray record("\x12\x40", 2);
            record.append(bit).append(static_cast<char>(text.size())).append('\x02');
            record.append(Windows1252::Encode(text)).append("\x03\xFF\x00", 3);
            mask = static_cast<char>(mask | bit);

            const QString n = QString::number(track);
            const QString failure = Exchange(port, record, QStringLiteral("Writing data for track ") + n,
                                             QStringLiteral("Waiting for data confirmation on track ") + n,
                                             {QStringLiteral("Failed to write magenetic data to the printer."),
                                              QStringLiteral("Failed to read response from the printer."),
                                              QStringLiteral("Printer has returned an error encoding the card.")});
            if (!failure.isEmpty())
                return Abort(port, failure + CheckPrinter);
        }

        // Sent only after each track record was accepted, since a failure has returned by then.
        // For tracks 1 and 3 it is 12 22 05 00 in hex.
        QByteArray commit("\x12\x22", 2);
        commit.append(mask).append('\x00');
        const QString failure =
            Exchange(port, commit, QStringLiteral("Commiting data"), QStringLiteral("Awaiting encoding confirmation"),
                     {QStringLiteral("Could not commit the data to the card."),
                      QStringLiteral("Failed to read commit response from the printer."),
                      QStringLiteral("Failed to encode the card.")});
        if (!failure.isEmpty())
            return Abort(port, failure + CheckPrinter);
        Report(QStringLiteral("Encoding complete"));
        port.close();
        return true;
    } catch (const LbxError& error) {
        // Handles LbxError only; other exceptions pass to the caller. The port object closes an
        // open port when it is destroyed on return.
        Notifier::Current().Show(Notifier::Kind::Error, QStringLiteral("Error") + QString::number(error.Number()),
                                 QStringLiteral("An error occured whilst trying to encode to the Protechno printer. "
                                                "The error is: '") +
                                     error.Description() + QStringLiteral("'. This happened when: ") + m_step +
                                     QStringLiteral("."));
        return false;
    }
}
