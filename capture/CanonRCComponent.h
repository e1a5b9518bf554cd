// The outside camera-control component that runs a camera the SDK lists but cannot open: it drives
// the camera itself and writes its viewfinder picture and the photos as JPEG files. Every call
// that fails throws LbxError with the component's error number and description. No component
// exists on this platform; tests provide one.
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

class CanonRCComponent
{
public:
    virtual ~CanonRCComponent();

    virtual void OpenCamera(qint32 reserved) = 0;
    virtual void CloseCamera() = 0;
    virtual void TakePictureToFile(const QString& fileName) = 0;
    virtual void SetFlash(qint32 mode, bool redEye) = 0;
    // The second value is the maximum zoom.
    virtual void GetCameraInfo(qint32& first, qint32& maximumZoom, qint32& third) = 0;
    virtual void SetZoom(qint32 level) = 0;
    virtual void StartViewfinder(qint32 zoom) = 0;
    virtual void StopViewfinder() = 0;
    virtual QString CameraName() = 0;
    virtual void SetCameraName(const QString& name) = 0;
    virtual void Focus() = 0;
    virtual void SetExposureCompensation(qint16 level) = 0;
    virtual void SetImageSize(qint32 code) = 0;
    // 3 means disconnected.
    virtual void GetStatus(qint32& status) = 0;

    // Makes the component, or nothing when none is installed.
    using Factory = std::function<std::unique_ptr<CanonRCComponent>()>;
};
