// The photo capture part of the settings dialog and the set-up wizard: video device or tethered
// camera, the video device, capture style and aspect, immediate freezing and the dual-screen
// options. Choices (and the rectangle of a successful click-to-centre test) go into the page's
// capture settings at once and reach the database only through SaveSettings, so that a cancelled
// dialog leaves the stored settings as they were; the device and the dual-screen values go to
// section Settings of the registry only through SaveSettings too.
#pragma once

#include "capture/LbxImage.h"
#include "foundation/Monitor.h"

#include <QList>
#include <QStringList>
#include <functional>

class LbxDatabase;

class QorCapturePropertiesModel
{
public:
    // The capture windows a test opens; each answers whether a photo was taken.
    struct Testers
    {
        std::function<bool(CaptureSettings&)> standard;
        std::function<bool(CaptureSettings&)> clickToCentre;
        std::function<bool(CaptureSettings&)> camera;
    };
    // How far the page grows its host; no host uses it.
    static constexpr int AdjustControlsBy = 340;
    static const QStringList& GrabStyles();
    static const QStringList& Aspects();

    explicit QorCapturePropertiesModel(Testers testers);

    // Fills the page from the image's settings, the video devices and the monitors (the main
    // window on the monitor of that handle).
    void Init(LbxImage& image, LbxDatabase& database, const QStringList& devices, const QList<Monitor>& monitors,
              qint32 mainMonitorHandle);
    void SaveSettings();
    void TestCapture();

    void ChooseCanon();
    void ChooseVideoDevice();
    void SetAspect(int row);
    void SetStyle(int row);
    void SelectDevice(int row);
    void SetImmediateGrab(bool on);
    void SetDualScreenMode(bool on) { m_dualScreenMode = on; }
    void SelectMonitor(int row) { m_monitor = row; }
    void SetMessage(const QString& text) { m_message = text; }

    bool UseCanon() const { return m_useCanon; }
    int Aspect() const { return m_aspect; }
    int Style() const { return m_style; }
    bool ImmediateGrab() const { return m_immediateGrab; }
    bool ImmediateGrabEnabled() const { return true; }
    const QStringList& Devices() const { return m_devices; }
    int SelectedDevice() const { return m_device; }
    // The style and device lists, disabled for the camera, which works only in one style.
    bool ListsEnabled() const { return !m_useCanon; }
    bool DualScreenMode() const { return m_dualScreenMode; }
    // The dual-screen frame and its check box, disabled on a PC with one monitor.
    bool DualEnabled() const { return m_dualEnabled; }
    const QStringList& MonitorEntries() const { return m_monitors; }
    int SelectedMonitor() const { return m_monitor; }
    const QString& Message() const { return m_message; }

private:
    void CopyToSettings();

    Testers m_testers;
    LbxImage* m_image = nullptr;
    LbxDatabase* m_database = nullptr;
    bool m_loading = false;
    bool m_useCanon = false;
    int m_aspect = 0;
    int m_style = 0;
    bool m_immediateGrab = false;
    QStringList m_devices;
    int m_device = -1;
    bool m_dualScreenMode = false;
    bool m_dualEnabled = false;
    QStringList m_monitors;
    int m_monitor = -1;
    QString m_message;
};
