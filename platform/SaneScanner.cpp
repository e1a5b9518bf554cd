#include "platform/SaneScanner.h"

#include <QCoreApplication>
#include <QImageWriter>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <sane/sane.h>
#include <stdexcept>

namespace {

[[noreturn]] void Fail(const char* step, SANE_Status status)
{
    throw std::runtime_error(std::string(step) + ": " + sane_strstatus(status));
}

// SANE's reader thread sets the process's SIGPIPE handling back to the default when it finds it
// ignored, and the program then dies at its next write to a peer that has gone (the channel's
// sockets rely on SIGPIPE being ignored). This puts back what the process had before the scan.
class SigpipeKeeper
{
public:
    SigpipeKeeper() { m_saved = ::sigaction(SIGPIPE, nullptr, &m_action) == 0; }
    ~SigpipeKeeper() { Restore(); }
    SigpipeKeeper(const SigpipeKeeper&) = delete;
    SigpipeKeeper& operator=(const SigpipeKeeper&) = delete;

    void Restore() const
    {
        if (m_saved)
            ::sigaction(SIGPIPE, &m_action, nullptr);
    }

private:
    struct sigaction m_action = {};
    bool m_saved = false;
};

// Keeps the device open for the session's lifetime.
class OpenDevice
{
public:
    explicit OpenDevice(const QString& name)
    {
        const SANE_Status status = sane_open(name.toLocal8Bit().constData(), &m_handle);
        if (status != SANE_STATUS_GOOD)
            Fail("opening the scanner", status);
    }
    ~OpenDevice()
    {
        sane_cancel(m_handle);
        sane_close(m_handle);
    }
    OpenDevice(const OpenDevice&) = delete;
    OpenDevice& operator=(const OpenDevice&) = delete;
    SANE_Handle Handle() const { return m_handle; }

private:
    SANE_Handle m_handle = nullptr;
};

// One frame's bytes as a picture: grey or RGB, 8 bits per sample, or line art (1 bit, 1 is black).
QImage FrameToImage(const SANE_Parameters& parameters, const QByteArray& data, int lines)
{
    const int width = parameters.pixels_per_line;
    const int bytesPerLine = parameters.bytes_per_line;
    QImage image(width, lines, QImage::Format_RGB32);
    for (int y = 0; y < lines; ++y) {
        const auto* line = reinterpret_cast<const uchar*>(data.constData()) + qsizetype(y) * bytesPerLine;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (parameters.depth == 1) {
                const bool black = line[x / 8] & (0x80 >> (x % 8));
                out[x] = black ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            } else if (parameters.format == SANE_FRAME_RGB) {
                out[x] = qRgb(line[3 * x], line[3 * x + 1], line[3 * x + 2]);
            } else {
                out[x] = qRgb(line[x], line[x], line[x]);
            }
        }
    }
    return image;
}

// Set once the process has begun to exit. A scanner held by a program-wide object is destroyed
// among the exit handlers, after the scanner drivers SANE loaded have torn down their own
// objects: their exit code would then run on freed state and crash the program as it ends.
// The handler is registered at SANE's start, so it runs before that scanner's destruction.
bool g_exiting = false;

void NoteExitOnce()
{
    static const bool registered = [] { return std::atexit([] { g_exiting = true; }) == 0; }();
    (void)registered;
}

} // namespace

SaneScanner::SaneScanner(Choice choice) : m_choice(std::move(choice)) {}

SaneScanner::~SaneScanner()
{
    // At exit the process's end frees what SANE holds.
    if (m_initialised && !g_exiting)
        sane_exit();
}

void SaneScanner::OpenDSM()
{
    if (!m_initialised) {
        SANE_Int version = 0;
        NoteExitOnce();
        const SANE_Status status = sane_init(&version, nullptr);
        if (status != SANE_STATUS_GOOD)
            Fail("starting SANE", status);
        m_initialised = true;
    }
    m_devices.clear();
    const SANE_Device** devices = nullptr;
    if (sane_get_devices(&devices, SANE_FALSE) != SANE_STATUS_GOOD || devices == nullptr)
        return;
    for (int i = 0; devices[i] != nullptr; ++i)
        m_devices.append(QString::fromLocal8Bit(devices[i]->name));
}

int SaneScanner::DataSourceCount()
{
    return int(m_devices.size());
}

bool SaneScanner::SelectSource()
{
    OpenDSM();
    if (m_devices.isEmpty() || !m_choice.choose)
        return false;
    const QString chosen = m_choice.choose(m_devices);
    if (chosen.isEmpty())
        return false;
    if (m_choice.save)
        m_choice.save(chosen);
    return true;
}

QImage SaneScanner::ScanOne(void* handle)
{
    const SigpipeKeeper sigpipe;
    SANE_Status status = sane_start(handle);
    if (status != SANE_STATUS_GOOD)
        Fail("starting the scan", status);
    SANE_Parameters parameters{};
    status = sane_get_parameters(handle, &parameters);
    if (status != SANE_STATUS_GOOD)
        Fail("reading the scan's format", status);
    if ((parameters.depth != 8 && parameters.depth != 1) ||
        (parameters.format != SANE_FRAME_GRAY && parameters.format != SANE_FRAME_RGB))
        throw std::runtime_error("the scanner sends a picture format that cannot be read");
    QByteArray data;
    SANE_Byte buffer[32768];
    for (;;) {
        SANE_Int length = 0;
        status = sane_read(handle, buffer, sizeof(buffer), &length);
        // The reader thread has started by the time it hands over data.
        sigpipe.Restore();
        if (status == SANE_STATUS_EOF)
            break;
        if (status != SANE_STATUS_GOOD)
            Fail("scanning", status);
        data.append(reinterpret_cast<const char*>(buffer), length);
        // The windows stay drawn while the scanner works.
        QCoreApplication::processEvents();
    }
    const int lines = parameters.bytes_per_line > 0 ? int(data.size() / parameters.bytes_per_line) : 0;
    if (lines == 0)
        throw std::runtime_error("the scanner sent no picture");
    return FrameToImage(parameters, data, lines);
}

void SaneScanner::StartSession(const std::function<void(bool& cancel)>& postScan)
{
    OpenDSM();
    QString device = m_choice.load ? m_choice.load() : QString();
    if (!m_devices.contains(device)) {
        if (m_devices.isEmpty())
            throw std::runtime_error("there is no scanner");
        device = m_devices.first();
    }
    const SigpipeKeeper sigpipe;
    const OpenDevice open(device);
    m_sessionOpen = true;
    bool cancel = false;
    while (m_sessionOpen && !cancel) {
        m_picture = ScanOne(open.Handle());
        postScan(cancel);
    }
    m_sessionOpen = false;
}

void SaneScanner::CloseSession()
{
    m_sessionOpen = false;
}

void SaneScanner::SaveFile(const QString& fileName)
{
    if (m_picture.isNull())
        throw std::runtime_error("there is no scanned picture to save");
    QImageWriter writer(fileName, "jpeg");
    // Factor 0 is the best quality; each step of the larger factor costs ten points.
    writer.setQuality(std::clamp(100 - 10 * std::max(m_lumFactor, m_chromFactor), 10, 100));
    if (!writer.write(m_picture))
        throw std::runtime_error(("the scanned picture cannot be saved: " + writer.errorString()).toStdString());
}
