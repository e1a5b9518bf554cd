// The serial barcode and swipe reader: characters arrive at the reader's own pace, and a code is
// complete once no character has come for 200 milliseconds; it then goes to the receiver of the
// reader mode (SwipeControl::Deliver). A typed code can take the same road (Append).
//
// The end-of-input timer is an interface so that tests can move time themselves.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QSerialPort;
class QTimer;

// A single-shot timer; Start restarts it.
class EndOfInputTimer
{
public:
    virtual ~EndOfInputTimer() = default;
    virtual void Start(int milliseconds) = 0;
    virtual void Stop() = 0;
    // Called when the timer runs out.
    std::function<void()> Ticked;
};

class SwipeReader : public QObject
{
public:
    static constexpr int EndOfInputMs = 200;

    // Without a timer the reader makes a QTimer of its own.
    explicit SwipeReader(std::unique_ptr<EndOfInputTimer> timer = nullptr, QObject* parent = nullptr);
    ~SwipeReader() override;

    // Opens the port's device (ComPorts::DeviceName) with line settings such as "9600,n,8,1";
    // throws LbxError with the reason when it cannot.
    void Open(int port, const QString& settings);
    void Close();
    bool IsOpen() const;

    // Adds characters to the code being read and restarts the end-of-input timer.
    void Append(const QByteArray& characters);
    // The code read so far; replacing it leaves the timer alone.
    const QByteArray& Buffer() const { return m_buffer; }
    void SetBuffer(const QByteArray& characters) { m_buffer = characters; }

private:
    void ReadWaiting();
    void EndOfInput();

    std::unique_ptr<QSerialPort> m_port;
    std::unique_ptr<EndOfInputTimer> m_timer;
    QByteArray m_buffer;
};
