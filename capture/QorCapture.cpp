/*
 * Drives a capture device and hands out its frames at the size callers expect. Connect must come
 * first: m_window records that it was called, even if opening failed, while m_connected means that
 * the device really opened. Frames pass through FollowFrame, which keeps m_size at the size of the
 * latest one, and that size is used for a black picture while no frame has arrived.
 */
#include "capture/QorCapture.h"

#include "foundation/LbxError.h"
#include "foundation/RUtilsMessages.h"

#include <QCoreApplication>
#include <QThread>

namespace {

// One chooser serves all capture controls; it is empty until SetFormatChooser is called, and
// ShowVideoFormatDlg does nothing until then.
QorCapture::FormatChooser& Chooser()
{
    static QorCapture::FormatChooser chooser;
    return chooser;
}

} // namespace

QorCapture::QorCapture(std::unique_ptr<CaptureDevice> device) : m_device(std::move(device)) {}

qint16 QorCapture::NumDevices() const
{
    qint16 count = 0;
    // Counts up to the last index with a name, gaps included: devices at 0 and 2 give 3. Positions
    // in DeviceNames therefore equal device indexes, with an empty text for a gap.
    for (int index = 0; index <= CaptureDevice::LastIndex; ++index) {
        if (!m_device->Description(index).isEmpty())
            count = qint16(index + 1);
    }
    return count;
}

QString QorCapture::DeviceName(qint16 index) const
{
    return m_device->Description(index);
}

QString QorCapture::DeviceVersion(qint16) const
{
    return {};
}

QStringList QorCapture::DeviceNames() const
{
    QStringList names;
    for (qint16 i = 0; i < NumDevices(); ++i)
        names.append(DeviceName(i));
    return names;
}

void QorCapture::ReportNoDevices()
{
    RUtils::ShowError(QStringLiteral("There are no capture devices on your system so video cannot be captured."),
                      QStringLiteral("Problem"));
}

bool QorCapture::HasDlg(DriverDialog dialog) const
{
    switch (dialog) {
    case DriverDialog::Source:
        return HasDlgVideoSource();
    case DriverDialog::Format:
        return HasDlgVideoFormat();
    case DriverDialog::Display:
        return HasDlgVideoDisplay();
    }
    return false;
}

void QorCapture::ShowDlg(DriverDialog dialog)
{
    switch (dialog) {
    case DriverDialog::Source:
        ShowVideoSourceDlg();
        break;
    case DriverDialog::Format:
        ShowVideoFormatDlg();
        break;
    case DriverDialog::Display:
        ShowVideoDisplayDlg();
        break;
    }
}

bool QorCapture::Connect(qint16 index, QDeadlineTimer deadline)
{
    if (m_connected)
        Disconnect();
    // Set before opening, so that Disconnect still closes the device after an attempt that failed
    // or threw.
    m_window = true;
    switch (m_device->Open(index, deadline)) {
    case CaptureDevice::OpenResult::Opened:
        SizeToVideoFormat();
        m_connected = true;
        return true;
    case CaptureDevice::OpenResult::Busy:
        // A busy device throws while any other failure returns false, so callers have to deal with
        // both.
        throw LbxError(DeviceLockedError, QStringLiteral("The capture device is in use by another program."));
    case CaptureDevice::OpenResult::Failed:
        break;
    }
    return false;
}

void QorCapture::Disconnect()
{
    // Asks for m_window rather than m_connected, so a failed connection is cleaned up too; a
    // second call does nothing.
    if (!m_window)
        return;
    m_preview = false;
    m_connected = false;
    m_device->Close();
    m_window = false;
}

void QorCapture::SetPreview(bool on)
{
    if (!m_window)
        return;
    m_device->SetStreaming(on);
    m_preview = on;
}

const QImage& QorCapture::FollowFrame(const QImage& frame)
{
    // A null frame leaves the last known size. The returned reference is the argument itself, so
    // callers passing a temporary must copy the result within the same expression, as LiveFrame
    // and CaptureFrame do.
    if (!frame.isNull())
        m_size = frame.size();
    return frame;
}

QImage QorCapture::LiveFrame()
{
    return m_window ? FollowFrame(m_device->NewestFrame()) : QImage();
}

bool QorCapture::WaitForFrame(QDeadlineTimer deadline)
{
    // The frame is looked for before the deadline, so a frame already there counts even when the
    // time is up.
    while (m_preview && LiveFrame().isNull()) {
        if (deadline.hasExpired())
            return false;
        // Frames may arrive through the event loop, so events must run while waiting; the
        // operator's input is held back, and the short sleep keeps the loop from using a whole
        // processor.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        QThread::msleep(5);
    }
    // An event handled during the wait can switch the preview off; the loop then ends and the
    // result is false.
    return m_preview;
}

QImage QorCapture::CaptureFrame()
{
    if (!m_window)
        return {};
    const QImage frame = LiveFrame();
    // Gives a black picture of the last known size, or a null one if no size is known yet.
    return frame.isNull() ? CaptureFrame(m_size) : frame;
}

QImage QorCapture::CaptureFrame(QSize pictureBox)
{
    if (!m_window || pictureBox.isEmpty())
        return {};
    const QImage frame = FollowFrame(m_device->NewestFrame());
    if (frame.isNull()) {
        QImage blank(pictureBox, QImage::Format_RGB32);
        blank.fill(Qt::black);
        return blank;
    }
    if (frame.size() == pictureBox)
        return frame;
    // The box is filled exactly and proportions may change: 1280x720 into 640x480 halves the width
    // but keeps two thirds of the height.
    return frame.scaled(pictureBox, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void QorCapture::ShowVideoFormatDlg()
{
    const QList<VideoFormat> formats = m_device->Formats();
    if (!m_connected || formats.isEmpty() || !Chooser())
        return;
    QStringList texts;
    for (const VideoFormat& format : formats)
        texts.append(format.Description());
    // The current format is passed as its position, or -1 if it is not among those offered. An
    // answer outside the list changes nothing.
    const int chosen = Chooser()(texts, int(formats.indexOf(m_device->CurrentFormat())));
    if (chosen >= 0 && chosen < formats.size())
        m_device->SetFormat(formats.at(chosen));
    SizeToVideoFormat();
}

bool QorCapture::HasDlgVideoFormat() const
{
    return m_connected && !m_device->Formats().isEmpty();
}

QString QorCapture::VideoFormatSetting() const
{
    if (!m_connected)
        return {};
    return VideoFormatText::BytesToHex(VideoFormatText::ToBlock(m_device->CurrentFormat()));
}

void QorCapture::SetVideoFormatSetting(const QString& text)
{
    const QByteArray block = VideoFormatText::HexToBytes(text);
    // Text that yields no format leaves the device as it is.
    if (const std::optional<VideoFormat> format = VideoFormatText::FromBlock(block))
        m_device->SetFormat(*format);
    SizeToVideoFormat();
}

void QorCapture::SizeToVideoFormat()
{
    const QSize size = m_device->CurrentFormat().size;
    // A device may not know its size before its first frame; the old value then stays until
    // FollowFrame replaces it.
    if (!size.isEmpty())
        m_size = size;
}

void QorCapture::SetFormatChooser(FormatChooser chooser)
{
    Chooser() = std::move(chooser);
}
