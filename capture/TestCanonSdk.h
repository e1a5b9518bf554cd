// The camera SDK of tests and of PCs without a camera: cameras by name, a viewfinder of pictures
// from a folder of JPEG frames or of numbered pattern frames, a full-resolution picture for each
// shutter release, and result codes injected per call. It logs the calls that change the camera.
#pragma once

#include "capture/CanonSdk.h"
#include "capture/ViewfinderFeed.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QSize>

class TestCanonSdk : public CanonSdk
{
public:
    struct Setup
    {
        QStringList cameras{QStringLiteral("Test Camera")};
        // Cameras that OpenSource refuses.
        QSet<QString> unopenable;
        quint32 capabilities = 0x40000000 | 4;
        quint32 maximumZoom = 10;
        QList<quint32> compensationLevels{8, 16, 24, 32, 40};
        QSize viewfinderSize{960, 640};
        QSize pictureSize{1600, 1200};
        // JPEG frames in name order in place of the pattern; the full picture is the newest frame.
        QString folder;
        // Frames arrive only on Step.
        bool stepped = false;
        QStringList missingFiles;
    };

    TestCanonSdk();
    explicit TestCanonSdk(Setup setup);

    // Every later call of that name answers the code (0 lets it succeed again).
    void Fail(const QString& call, Result code) { m_failures.insert(call, code); }
    // The logged calls, e.g. "SetFlashSetting 5 0", oldest first.
    const QStringList& Calls() const { return m_calls; }
    void ClearCalls() { m_calls.clear(); }
    // One viewfinder frame now (stepped SDK); the frame number shows in the pattern.
    bool Step() { return m_viewfinder.Step(); }
    // Sends a camera event to the registered callback.
    void SendEvent(quint32 eventId);
    int FrameNumber() const { return m_frame; }
    bool Started() const { return m_started; }
    quint32 Zoom() const { return m_zoom; }
    quint32 Exposure() const { return m_exposure; }
    quint32 FlashCode() const { return m_flash; }
    int OpenSources() const { return m_open.size(); }

    QStringList MissingFiles() const override { return m_setup.missingFiles; }
    Result StartSdk() override;
    Result FinishSdk() override;
    Result EnumDeviceReset(quint32 kind, Handle& enumeration) override;
    Result GetDeviceCount(Handle enumeration, quint32& count) override;
    Result EnumDeviceNext(Handle enumeration, SourceInfo& source) override;
    Result EnumDeviceRelease(Handle enumeration) override;
    Result OpenSource(const SourceInfo& source, Handle& sourceHandle) override;
    Result CloseSource(Handle source) override;
    Result RegisterEventCallbackFunction(Handle source, EventCallback callback, quint32 context,
                                         Handle& callbackHandle) override;
    Result UnregisterEventCallbackFunction(Handle source, Handle callbackHandle) override;
    Result EnumDevicePropertyReset(Handle source, quint32 option, Handle& enumeration) override;
    Result GetDevicePropertyData(Handle source, quint32 propertyId, quint32& size, quint32& value,
                                 quint32 option) override;
    Result EnumDevicePropertyRelease(Handle enumeration) override;
    Result EnterReleaseControl(Handle source, ProgressCallback callback, quint32 context) override;
    Result ExitReleaseControl(Handle source) override;
    Result GetMaximumZoomPos(Handle source, quint32& maximumOpticalZoom, quint32& maximumZoom) override;
    Result GetZoomPos(Handle source, quint32& position) override;
    Result SetZoomPos(Handle source, quint32 position) override;
    Result StartViewfinder(Handle source, quint32 format, ViewfinderCallback callback, quint32 context) override;
    Result TermViewfinder(Handle source) override;
    Result ActViewfinderAutoFunctions(Handle source, quint32 functions) override;
    Result GetFlashSetting(Handle source, quint32& mode, quint32& compensation) override;
    Result SetFlashSetting(Handle source, quint32 mode, quint32 compensation) override;
    Result GetExposureComp(Handle source, quint32& level) override;
    Result SetExposureComp(Handle source, quint32 level) override;
    Result EnumExposureCompReset(Handle source, Handle& enumeration) override;
    Result EnumExposureCompNext(Handle enumeration, quint32& level) override;
    Result EnumExposureCompRelease(Handle enumeration) override;
    Result SelectReleaseDataKind(Handle source, quint32 kind) override;
    Result Release(Handle source, bool synchronous, ProgressCallback callback, quint32 context, quint32 progressOption,
                   quint32& numberOfData) override;
    Result GetReleasedData(Handle source, ProgressCallback callback, quint32 context, quint32 progressOption,
                           ReleaseImageInfo& info, const StorageMedium& medium) override;

private:
    // The injected code of the call, logging it with its arguments when it changes the camera.
    Result Answer(const QString& call, const QString& arguments = QString(), bool logged = false);
    QImage Picture(QSize size) const;

    Setup m_setup;
    QList<QImage> m_pictures;
    QHash<QString, Result> m_failures;
    QStringList m_calls;
    bool m_started = false;
    int m_nextDevice = 0;
    QSet<Handle> m_open;
    EventCallback m_events = nullptr;
    quint32 m_eventContext = 0;
    ViewfinderFeed m_viewfinder;
    int m_frame = 0;
    quint32 m_zoom = 1;
    quint32 m_flash = 0;
    quint32 m_flashCompensation = 0;
    quint32 m_exposure = 24;
    int m_nextLevel = 0;
    bool m_pictureWaiting = false;
};
