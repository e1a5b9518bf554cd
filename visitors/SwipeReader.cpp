/*
 * Gathers characters from a serial port and takes a pause, not an end mark, as the end of a code.
 * The port's readyRead leads through ReadWaiting to Append, which extends m_buffer and restarts
 * the timer; when that runs out, EndOfInput empties the buffer and passes the text to
 * SwipeControl::Deliver. Open reports failures by throwing LbxError.
 */
#include "visitors/SwipeReader.h"

#include "foundation/ComPorts.h"
#include "foundation/LbxError.h"
#include "visitors/SwipeControl.h"

#include <QHash>
#include <QSerialPort>
#include <QStringList>
#include <QTimer>

namespace {

class QtEndOfInputTimer : public EndOfInputTimer
{
public:
    QtEndOfInputTimer()
    {
        m_timer.setSingleShot(true);
        // Ticked is examined at each timeout, not now, because its owner assigns it after
        // construction.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (Ticked)
                Ticked();
        });
    }
    void Start(int milliseconds) override { m_timer.start(milliseconds); }
    void Stop() override { m_timer.stop(); }

private:
    QTimer m_timer;
};

[[noreturn]] void BadSettings(const QString& settings)
{
    throw LbxError(LbxError::InvalidCall, QStringLiteral("Invalid line settings: ") + settings);
}

// Line settings in the serial control's notation: baud rate, parity (n, e, o, m, s), data bits
// (5 to 8) and stop bits (1, 1.5, 2), separated by commas.
void ApplySettings(QSerialPort& port, const QString& settings)
{
    // Empty parts are kept, so "9600,,8,1" still counts four and is refused at the parity, while
    // "9600,n,8" is refused here.
    const QStringList parts = settings.split(u',');
    if (parts.size() != 4)
        BadSettings(settings);
    bool ok = false;
    const int baud = parts[0].trimmed().toInt(&ok);
    if (!ok || baud <= 0)
        BadSettings(settings);
    const QString parity = parts[1].trimmed().toLower();
    static const QHash<QString, QSerialPort::Parity> parities{{"n", QSerialPort::NoParity},
                                                              {"e", QSerialPort::EvenParity},
                                                              {"o", QSerialPort::OddParity},
                                                              {"m", QSerialPort::MarkParity},
                                                              {"s", QSerialPort::SpaceParity}};
    const int dataBits = parts[2].trimmed().toInt(&ok);
    if (!parities.contains(parity) || !ok || dataBits < 5 || dataBits > 8)
        BadSettings(settings);
    static const QHash<QString, QSerialPort::StopBits> stopBits{
        {"1", QSerialPort::OneStop}, {"1.5", QSerialPort::OneAndHalfStop}, {"2", QSerialPort::TwoStop}};
    const QString stop = parts[3].trimmed();
    if (!stopBits.contains(stop))
        BadSettings(settings);
    // The chain stops at the first setter that fails, so the error thrown belongs to that setting.
    if (!port.setBaudRate(baud) || !port.setParity(parities.value(parity)) ||
        !port.setDataBits(static_cast<QSerialPort::DataBits>(dataBits)) || !port.setStopBits(stopBits.value(stop)))
        throw LbxError(static_cast<int>(port.error()), port.errorString());
}

} // namespace

SwipeReader::SwipeReader(std::unique_ptr<EndOfInputTimer> timer, QObject* parent)
    : QObject(parent), m_port(std::make_unique<QSerialPort>()),
      m_timer(timer ? std::move(timer) : std::make_unique<QtEndOfInputTimer>())
{
    m_timer->Ticked = [this] { EndOfInput(); };
    connect(m_port.get(), &QSerialPort::readyRead, this, &SwipeReader::ReadWaiting);
}

// Defined here because the header only declares QSerialPort, and unique_ptr needs the complete
// type to delete it.
SwipeReader::~SwipeReader() = default;

void SwipeReader::Open(int port, const QString& settings)
{
    // A port that is already open cannot be opened again, so a repeated Open starts by closing it.
    Close();
    m_port->setPortName(ComPorts::DeviceName(port));
    if (!m_port->open(QIODevice::ReadOnly))
        throw LbxError(static_cast<int>(m_port->error()), m_port->errorString());
    // Settings are applied to the open port. If they fail, it is closed again so that IsOpen does
    // not report a half-configured reader, and the original error goes on to the caller.
    try {
        ApplySettings(*m_port, settings);
    } catch (...) {
        m_port->close();
        throw;
    }
}

void SwipeReader::Close()
{
    if (m_port->isOpen())
        m_port->close();
}

bool SwipeReader::IsOpen() const
{
    return m_port->isOpen();
}

void SwipeReader::Append(const QByteArray& characters)
{
    // An event without characters leaves the timer running: stopping it would hold back the code
    // read so far until the next character arrives.
    if (characters.isEmpty())
        return;
    // Each arrival starts the wait afresh: characters at 0, 150 and 300 milliseconds form one
    // code, which is complete at 500.
    m_timer->Stop();
    m_buffer += characters;
    m_timer->Start(EndOfInputMs);
}

void SwipeReader::ReadWaiting()
{
    if (m_port->isOpen())
        Append(m_port->readAll());
}

void SwipeReader::EndOfInput()
{
    m_timer->Stop();
    // The buffer is emptied before delivery, so if the receiver opens a window and events keep
    // running, new characters start a code of their own.
    const QByteArray text = std::exchange(m_buffer, QByteArray());
    // The text can be empty when SetBuffer cleared it while the timer ran. Latin-1 turns each byte
    // into one character, which keeps the positions that ParseSwipeCode relies on.
    if (!text.isEmpty())
        SwipeControl::Deliver(QString::fromLatin1(text));
}
