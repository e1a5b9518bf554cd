// The standard capture dialogs: the whole live frame is the photo. On one screen the dialog shows
// the video in a capture control of its own; in dual-screen mode the video runs on the second
// monitor and the dialog shows a copy of it, repainted ten times a second. The device is the
// setting VideoDevice of section Settings, matched exactly, letter case included.
#pragma once

#include "capture/MultiScreenGrabModel.h"
#include "capture/QorCapture.h"

#include <QImage>
#include <QSize>
#include <QStringList>
#include <array>

class StandardGrabModel
{
public:
    using DriverDialog = QorCapture::DriverDialog;

    // How often a device is tried before the dialog gives up and stays open without video.
    static constexpr int ConnectAttempts = 15;

    explicit StandardGrabModel(QorCapture& capture);
    explicit StandardGrabModel(MultiScreenGrabModel& secondMonitor);

    bool DualScreen() const { return m_secondMonitor != nullptr; }

    // DoModal up to showing the window: False, after the "Problem" message, without a device.
    bool Open();
    // The window was hidden: the video stops.
    void Closed();

    void SelectDevice(int position);
    // Dual-screen mode: copies the second monitor's newest frame into the copy of the picture.
    void Tick(QSize copySize);
    void Grab(QSize copySize = {});
    void Cancel();
    void ToggleOptions();
    void OpenDriverDialog(DriverDialog dialog);

    bool Result() const { return m_result; }
    bool Hidden() const { return m_hidden; }
    const QStringList& Devices() const { return m_devices; }
    int SelectedDevice() const { return m_selected; }
    const QString& DeviceName() const { return m_deviceName; }
    bool OptionsOpen() const { return m_optionsOpen; }
    QString OptionsCaption() const { return m_optionsOpen ? QStringLiteral("No Options") : QStringLiteral("Options"); }
    // "Options: <width>x<height>" of the video while the panel is open.
    QString PanelCaption() const;
    bool DriverDialogEnabled(DriverDialog dialog) const;
    const QImage& CopyOfImage() const { return m_copyOfImage; }
    QorCapture& Capture() { return m_capture; }

private:
    void DeviceChanged();
    void EnableDriverDialogs();

    QorCapture& m_capture;
    MultiScreenGrabModel* m_secondMonitor = nullptr;
    bool m_result = false;
    bool m_hidden = false;
    QStringList m_devices;
    int m_selected = -1;
    QString m_deviceName;
    bool m_optionsOpen = false;
    std::array<bool, 3> m_driverEnabled{};
    QImage m_copyOfImage;
};
