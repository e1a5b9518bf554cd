// The video capture control of every capture window: the devices at the indexes 0 to 9, one of
// them connected, live preview on or off, the newest frame copied at the size of a picture box,
// the device's format dialog, and its format as a text so that each device keeps its own format
// in the settings. The control's size is the video's size; its widget (QorCaptureWidget) paints
// the newest frame.
#pragma once

#include "capture/CaptureDevice.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>

class QorCapture
{
public:
    // The error a connection raises when another program holds the device.
    static constexpr qint32 DeviceLockedError = qint32(0x800403E8);
    // How long a connection may wait for the device to start.
    static constexpr int ConnectMilliseconds = 3000;

    // The capture driver's own dialogs.
    enum class DriverDialog
    {
        Source,
        Format,
        Display
    };

    explicit QorCapture(std::unique_ptr<CaptureDevice> device = CaptureDevice::Make());

    // One more than the highest index 0 to 9 that has a device: not a count.
    qint16 NumDevices() const;
    QString DeviceName(qint16 index) const;
    QString DeviceVersion(qint16 index) const;
    // The names at the indexes 0 to NumDevices - 1, as the capture windows list them.
    QStringList DeviceNames() const;
    // The capture windows' message for a PC without a capture device.
    static void ReportNoDevices();

    // Disconnects first when connected, then connects the device and sizes the control to its
    // format. False when it does not connect; throws LbxError (DeviceLockedError) when another
    // program holds it.
    bool Connect(qint16 index, QDeadlineTimer deadline = QDeadlineTimer(ConnectMilliseconds));
    void Disconnect();
    bool Connected() const { return m_connected; }

    bool Preview() const { return m_preview; }
    // Nothing happens before a Connect.
    void SetPreview(bool on);

    // The newest frame stretched to the picture box's size; a null image when nothing was ever
    // connected (the box keeps its picture).
    QImage CaptureFrame(QSize pictureBox);
    // The newest frame at the size the device delivers, which the video's size follows; black at
    // the video's size before the first frame, a null image when nothing was ever connected.
    QImage CaptureFrame();
    // What the control shows now.
    QImage LiveFrame();
    // Waits, taking no input from the operator, until the previewing device has a frame; False
    // when there is none by the deadline or the preview is off.
    bool WaitForFrame(QDeadlineTimer deadline);

    // Offers the device's formats to the format chooser and applies the chosen one.
    void ShowVideoFormatDlg();
    void ShowVideoSourceDlg() {}
    void ShowVideoDisplayDlg() {}
    bool HasDlgVideoSource() const { return false; }
    bool HasDlgVideoFormat() const;
    bool HasDlgVideoDisplay() const { return false; }
    bool HasDlg(DriverDialog dialog) const;
    void ShowDlg(DriverDialog dialog);

    QString VideoFormatSetting() const;
    // Applies a format text; a text of a format the device lacks changes nothing. Throws LbxError
    // at a character that is not a hexadecimal digit.
    void SetVideoFormatSetting(const QString& text);

    // The control's size in pixels: the video's size once connected, that of its frames once one
    // arrived (a device may tell its format only with its first frame).
    QSize VideoSize() const { return m_size; }

    // Shows the formats, the current one chosen first, and answers the chosen position, -1 when
    // cancelled. The program installs a list dialog; without one nothing is chosen.
    using FormatChooser = std::function<int(const QStringList& formats, int current)>;
    static void SetFormatChooser(FormatChooser chooser);

    CaptureDevice& Device() { return *m_device; }

private:
    void SizeToVideoFormat();
    // The frame, after the video's size has taken the frame's.
    const QImage& FollowFrame(const QImage& frame);

    std::unique_ptr<CaptureDevice> m_device;
    bool m_connected = false;
    bool m_preview = false;
    // The capture window exists from the first Connect until Disconnect.
    bool m_window = false;
    QSize m_size{320, 240};
};
