// The second-monitor window that faces the visitor in dual-screen mode: the monitor it fills, the
// welcome text under the picture and, for video devices, the capture control whose live video it
// shows and whose frames the operator's capture dialogs grab.
#pragma once

#include "capture/QorCapture.h"
#include "foundation/Monitor.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

class MultiScreenGrabModel
{
public:
    explicit MultiScreenGrabModel(std::unique_ptr<CaptureDevice> device = CaptureDevice::Make());

    // The 1-based number of the monitor to fill, of the monitors in the system's order: DualMonitorNumber of section
    // Settings, by default the main window's monitor number Xor 3 (2 beside monitor 1, 1 beside monitor 2, 3 when the
    // main monitor is unknown); a number that is no monitor becomes 1.
    static int MonitorNumber(const QList<Monitor>& monitors, qint32 mainMonitorHandle);
    // That monitor's rectangle in desktop pixels.
    static QRect Placement(const QList<Monitor>& monitors, qint32 mainMonitorHandle);
    // DualScreenMessage of section Settings, or our own greeting when it is empty.
    static QString WelcomeText();

    QorCapture& Video() { return m_video; }
    // The picture box of grabbed frames.
    const QImage& Img() const { return m_img; }
    const QString& DeviceName() const { return m_deviceName; }

    // Grabs the newest frame into Img at the video's size.
    void CaptureFrame();
    // Connects the device, starts its preview, stores it as VideoDevice and applies its stored
    // format. Throws LbxError as the connection or the stored format does.
    void StartVideo(qint16 index);
    void StopVideo();
    // Stores the device's current format (after the format dialog).
    void SizeMayHaveChanged();

private:
    QorCapture m_video;
    QImage m_img;
    QString m_deviceName;
};
