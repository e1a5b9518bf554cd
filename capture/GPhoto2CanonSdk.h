// The camera SDK on libgphoto2. The library's context and driver lists are made once per run;
// starting the SDK again only detects the cameras anew. An opened camera stays open until its
// source is closed. The viewfinder fetches one preview every 100 ms; pictures are captured on the
// camera, transferred through a temporary file and deleted from the camera. Zoom, flash, exposure
// compensation, focus and the viewfinder switch go through the camera's configuration widgets;
// a camera without the widget answers "Not supported". The library's errors become the SDK's
// result codes through one table.
#pragma once

#include "capture/CanonSdk.h"
#include "capture/ViewfinderFeed.h"

#include <QHash>
#include <QList>
#include <memory>

struct _Camera;
struct _GPContext;
struct _CameraAbilitiesList;
struct _GPPortInfoList;

class GPhoto2CanonSdk : public CanonSdk
{
public:
    // A camera listed besides those detected, on a port of its own (such as "disk:<folder>").
    struct Device
    {
        QString name;
        QString model;
        QString port;
    };
    // The drivers the camera path needs, in the library's driver folder.
    static const QStringList& NeededDrivers();

    explicit GPhoto2CanonSdk(QList<Device> extraDevices = {});
    ~GPhoto2CanonSdk() override;

    // The SDK's result code for a libgphoto2 result (0 for success).
    static Result MapResult(int gphotoResult);
    // The SDK's exposure code of a compensation in EV: 24 - 8 x EV, rounded.
    static quint32 CompensationCode(double ev);
    // "held by <program> (process <id>)" for the program that has the USB device of that port
    // ("usb:BBB,DDD") open; empty when none is found.
    static QString HolderOfPort(const QString& port);

    // Copies a file from the camera into the file on the computer, whole or not at all, and
    // deletes it from the camera.
    Result TransferFile(Handle source, const QString& folder, const QString& name, const QString& fileName);

    QStringList MissingFiles() const override;
    QString LastFailureDetail() const override { return m_failureDetail; }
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
    struct Open
    {
        _Camera* camera = nullptr;
        QString port;
        int operations = 0;
        EventCallback events = nullptr;
        quint32 eventContext = 0;
        QString capturedFolder;
        QString capturedName;
    };
    Open* Find(Handle source);
    // Answers the mapped result; a lost camera also gets the disconnect event.
    Result Checked(Open& open, int gphotoResult);
    // The widget's value as a number: a range's value, a text's number or a choice's position.
    Result ReadNumber(Open& open, const char* widget, double& value);
    Result WriteNumber(Open& open, const char* widget, double value);
    Result ReadChoices(Open& open, const char* widget, QStringList& choices, QString& current);
    // The same for an open source, which open is set to.
    Result ReadChoices(Handle source, const char* widget, Open*& open, QStringList& choices, QString& current);
    Result WriteText(Open& open, const char* widget, const QString& text);
    QImage Preview(Open& open);

    QList<Device> m_extraDevices;
    _GPContext* m_context = nullptr;
    _CameraAbilitiesList* m_abilities = nullptr;
    _GPPortInfoList* m_ports = nullptr;
    QList<Device> m_detected;
    int m_nextDevice = 0;
    QHash<Handle, Open> m_open;
    Handle m_nextHandle = 1;
    QString m_failureDetail;
    ViewfinderFeed m_viewfinder;
    QList<quint32> m_levels;
    int m_nextLevel = 0;
};
