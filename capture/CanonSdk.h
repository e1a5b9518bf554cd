// The camera maker's SDK as the Canon camera path calls it: one member per SDK call, each
// answering the SDK's result code (0 for success, otherwise a code whose low ten bits are an error
// number that CanonErrorText names). The camera classes are written over this interface alone, so
// the production SDK on the system's camera library and the tests' SDK are interchangeable.
// Handles are the SDK's own numbers, 0 meaning none.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

class CanonSdk
{
public:
    using Result = quint32;
    using Handle = quint32;

    // Result codes the program itself looks at or that the SDK's own layer reports often.
    enum : Result
    {
        Ok = 0,
        NotSupported = 7,
        DeviceNotFound = 128,
        DeviceBusy = 129,
        UsbDeviceLocked = 208
    };

    // The functions the SDK calls back; each answers 0 so that the SDK goes on.
    using EventCallback = Result (*)(quint32 eventId, quint32 eventData, quint32 dataSize, quint32 context);
    using ProgressCallback = Result (*)(quint32 progress, quint32 status, quint32 context);
    // The frame is a bitmap information header (40 bytes, its size-of-image field at byte 20)
    // after a 14-byte file header, then the pixel bytes from byte 54; it is valid during the call.
    using ViewfinderCallback = Result (*)(const uchar* frame, quint32 size, quint32 format, quint32 context);

    // A camera as the device enumeration lists it: its name is a 64-byte field, NUL-padded.
    struct SourceInfo
    {
        QByteArray deviceName;
    };
    // Where CDGetReleasedData puts a picture: a file on the computer.
    struct StorageMedium
    {
        QString fileName;
    };
    // What the SDK says of a transferred picture; the program reads none of it.
    struct ReleaseImageInfo
    {
        quint32 dataSize = 0;
    };

    virtual ~CanonSdk();

    // The program's SDK, made on first use: the test SDK when LBX_CANON_SDK is "test" or
    // "test:<folder of JPEG frames>", else the one on the system's camera library.
    static CanonSdk& System();
    // Puts an SDK in place of the program's (tests); nothing goes back to choosing by the variable.
    static void SetSystem(std::unique_ptr<CanonSdk> sdk);

    // The files the SDK needs that are not installed, by name.
    virtual QStringList MissingFiles() const = 0;
    // What the SDK knows of its last failure beyond the code, such as the program holding the
    // camera; empty when nothing.
    virtual QString LastFailureDetail() const { return {}; }

    virtual Result StartSdk() = 0;
    virtual Result FinishSdk() = 0;

    virtual Result EnumDeviceReset(quint32 kind, Handle& enumeration) = 0;
    virtual Result GetDeviceCount(Handle enumeration, quint32& count) = 0;
    virtual Result EnumDeviceNext(Handle enumeration, SourceInfo& source) = 0;
    virtual Result EnumDeviceRelease(Handle enumeration) = 0;
    virtual Result OpenSource(const SourceInfo& source, Handle& sourceHandle) = 0;
    virtual Result CloseSource(Handle source) = 0;

    virtual Result RegisterEventCallbackFunction(Handle source, EventCallback callback, quint32 context,
                                                 Handle& callbackHandle) = 0;
    virtual Result UnregisterEventCallbackFunction(Handle source, Handle callbackHandle) = 0;

    virtual Result EnumDevicePropertyReset(Handle source, quint32 option, Handle& enumeration) = 0;
    virtual Result GetDevicePropertyData(Handle source, quint32 propertyId, quint32& size, quint32& value,
                                         quint32 option) = 0;
    virtual Result EnumDevicePropertyRelease(Handle enumeration) = 0;

    virtual Result EnterReleaseControl(Handle source, ProgressCallback callback, quint32 context) = 0;
    virtual Result ExitReleaseControl(Handle source) = 0;

    virtual Result GetMaximumZoomPos(Handle source, quint32& maximumOpticalZoom, quint32& maximumZoom) = 0;
    virtual Result GetZoomPos(Handle source, quint32& position) = 0;
    virtual Result SetZoomPos(Handle source, quint32 position) = 0;

    virtual Result StartViewfinder(Handle source, quint32 format, ViewfinderCallback callback, quint32 context) = 0;
    virtual Result TermViewfinder(Handle source) = 0;
    virtual Result ActViewfinderAutoFunctions(Handle source, quint32 functions) = 0;

    virtual Result GetFlashSetting(Handle source, quint32& mode, quint32& compensation) = 0;
    virtual Result SetFlashSetting(Handle source, quint32 mode, quint32 compensation) = 0;

    virtual Result GetExposureComp(Handle source, quint32& level) = 0;
    virtual Result SetExposureComp(Handle source, quint32 level) = 0;
    virtual Result EnumExposureCompReset(Handle source, Handle& enumeration) = 0;
    // Answers non-zero when no level remains.
    virtual Result EnumExposureCompNext(Handle enumeration, quint32& level) = 0;
    virtual Result EnumExposureCompRelease(Handle enumeration) = 0;

    virtual Result SelectReleaseDataKind(Handle source, quint32 kind) = 0;
    // Returns after the shutter release, numberOfData telling how many pictures wait.
    virtual Result Release(Handle source, bool synchronous, ProgressCallback callback, quint32 context,
                           quint32 progressOption, quint32& numberOfData) = 0;
    virtual Result GetReleasedData(Handle source, ProgressCallback callback, quint32 context, quint32 progressOption,
                                   ReleaseImageInfo& info, const StorageMedium& medium) = 0;
};
