/*
 * Simulates a camera whose frames are numbered, so that a test can tell which frame it got. Open
 * selects a device, SetStreaming starts and stops the counting, and NewestFrame draws the picture
 * for the current number, keeping it until the number or the format's size changes. The number
 * comes from a clock, or from Step on a stepped device, and carries on across pauses and
 * reopenings. PatternFrame writes the number into the picture as 16 blocks, and FrameNumberOf
 * reads them back.
 */
#include "capture/TestCaptureDevice.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>

namespace {

constexpr int FramesPerSecond = 15;
constexpr int NumberBits = 16;

} // namespace

TestCaptureDevice::TestCaptureDevice(Setup setup) : m_setup(std::move(setup))
{
    if (!m_setup.formats.isEmpty())
        m_format = m_setup.formats.first();
    if (!m_setup.folder.isEmpty()) {
        const QDir folder(m_setup.folder);
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
            QImage picture(folder.filePath(name));
            if (!picture.isNull())
                m_pictures.append(picture.convertToFormat(QImage::Format_RGB32));
        }
    }
}

QString TestCaptureDevice::Description(int index) const
{
    return m_setup.devices.value(index);
}

CaptureDevice::OpenResult TestCaptureDevice::Open(int index, QDeadlineTimer)
{
    // Closing first means that a failed or busy attempt leaves no device open. The attempt is
    // counted either way.
    Close();
    ++m_openCount;
    if (!m_setup.devices.contains(index) || m_setup.failing.contains(index))
        return OpenResult::Failed;
    if (m_setup.busy.contains(index))
        return OpenResult::Busy;
    m_open = index;
    // Each opening has to wait for its first frame anew.
    m_delivered = false;
    return OpenResult::Opened;
}

void TestCaptureDevice::Close()
{
    SetStreaming(false);
    m_open = -1;
}

void TestCaptureDevice::SetStreaming(bool on)
{
    // Repeating the current state must not restart the clock, and a closed device cannot stream.
    if (on == m_streaming || (on && m_open < 0))
        return;
    if (on) {
        m_clockStartFrame = m_frame;
        m_clock.start();
    } else {
        // Called for its effect: it stores the number reached so far, which it can do only while
        // m_streaming is still true.
        FrameNumber();
    }
    m_streaming = on;
}

int TestCaptureDevice::FrameNumber()
{
    // Counts from where the streaming started: from frame 40, 200 ms later gives 40 + 200 * 15 /
    // 1000 = 43.
    if (m_streaming && !m_setup.stepped)
        m_frame = m_clockStartFrame + int(m_clock.elapsed() * FramesPerSecond / 1000);
    return m_frame;
}

void TestCaptureDevice::Step()
{
    if (m_streaming)
        ++m_frame;
}

QImage TestCaptureDevice::NewestFrame()
{
    // After Close the last picture stays available; only a device that never showed one returns an
    // empty image.
    if (m_open < 0 && m_shown.isNull())
        return {};
    // The delay counts only until the first delivery. After that, frames come even while the
    // streaming is stopped.
    if (m_open >= 0 && !m_delivered && m_setup.firstFrameMilliseconds > 0 &&
        (!m_streaming || m_clock.elapsed() < m_setup.firstFrameMilliseconds))
        return {};
    m_delivered = m_delivered || m_open >= 0;
    const int number = FrameNumber();
    // The size is compared too, so that SetFormat takes effect even while the frame number stands
    // still.
    if (number != m_shownFrame || m_shown.size() != m_format.size) {
        m_shown = m_pictures.isEmpty() ? PatternFrame(number, m_format.size)
                                       : m_pictures.at(number % m_pictures.size())
                                             .scaled(m_format.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_shownFrame = number;
    }
    return m_shown;
}

QList<VideoFormat> TestCaptureDevice::Formats() const
{
    return m_setup.formats;
}

VideoFormat TestCaptureDevice::CurrentFormat() const
{
    // An empty format stands for "not known yet" until NewestFrame has delivered a picture in this
    // opening.
    if (m_setup.formatAfterFirstFrame && !m_delivered)
        return {};
    return m_format;
}

bool TestCaptureDevice::SetFormat(const VideoFormat& format)
{
    if (m_open < 0 || !m_setup.formats.contains(format))
        return false;
    m_format = format;
    return true;
}

QImage TestCaptureDevice::PatternFrame(int number, QSize size)
{
    QImage frame(size, QImage::Format_RGB32);
    const int width = size.width();
    const int height = size.height();
    // A gradient, so that every part of the frame differs from every other.
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(frame.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb(40 + x * 180 / width, 40 + y * 180 / height, 120);
    }
    QPainter painter(&frame);
    // The number's bits, the highest first, as white or black blocks along the top edge.
    const int blockHeight = height / 8;
    // Number 5 makes blocks 13 and 15 white and the others black. Only the low 16 bits are drawn,
    // so 65536 looks like 0.
    for (int bit = 0; bit < NumberBits; ++bit) {
        const QRect block(bit * width / NumberBits, 0, width / NumberBits, blockHeight);
        painter.fillRect(block, (number >> (NumberBits - 1 - bit)) & 1 ? Qt::white : Qt::black);
    }
    // The number in figures for a person watching, where fonts are available.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QFont font = painter.font();
        font.setPixelSize(qMax(8, height / 6));
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, blockHeight, width, height - blockHeight), Qt::AlignCenter,
                         QStringLiteral("Frame %1").arg(number));
    }
    return frame;
}

int TestCaptureDevice::FrameNumberOf(const QImage& frame)
{
    if (frame.width() < NumberBits || frame.height() < 8)
        return -1;
    int number = 0;
    const int y = frame.height() / 16;
    for (int bit = 0; bit < NumberBits; ++bit) {
        // Samples the middle of each block, away from edges blurred by scaling: at a width of 640,
        // x is 20, 60, 100 and so on.
        const int x = (2 * bit + 1) * frame.width() / (2 * NumberBits);
        const int level = qGray(frame.pixel(x, y));
        // A grey between the two limits is neither a black nor a white block, so the image does
        // not carry a number.
        if (level > 40 && level < 215)
            return -1;
        number = number * 2 + (level >= 215 ? 1 : 0);
    }
    return number;
}
