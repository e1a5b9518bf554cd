// The camera interface that the Canon capture dialog drives. The cameras over the SDK and over the
// remote-control component implement it; this class itself is the neutral camera, whose members
// do nothing and answer False, 0, "" or the status disconnected.
// Members that take an error list add one line per failure to it; they accept none (nullptr).
#pragma once

#include <QImage>
#include <QString>
#include <QtGlobal>

class ErrorDetails;
class RList;
class RPairList;
class StringList;

class CanonGeneric
{
public:
    enum Status : qint16
    {
        NotInitialised = 0,
        Idle = 1,     // pictures can be taken, the viewfinder is off
        GrabMode = 2, // the viewfinder is running
        Disconnected = 3
    };
    enum Feature
    {
        ImageSizes = 1 // GetImageQualityLevels and SetImageQuality offer a choice
    };

    CanonGeneric() = default;
    CanonGeneric(const CanonGeneric&) = delete;
    CanonGeneric& operator=(const CanonGeneric&) = delete;
    // A camera destroyed while current stops being current, so the SDK's callbacks never reach it.
    virtual ~CanonGeneric();

    virtual bool IsFeatureSupported(int feature);
    virtual QString CameraName() const;
    virtual void SetCameraName(const QString& name);
    virtual void SetImageQuality(qint32 quality);
    virtual void Init(quint32 sourceHandle, ErrorDetails* errors);
    virtual void Disconnect();
    virtual void StopGrabMode();
    virtual bool StartGrabMode(ErrorDetails* errors, qint32 zoom);
    virtual bool SetFlashMode(qint32 mode, bool redEye, ErrorDetails* errors);
    // Draws the newest viewfinder frame into the picture box's image.
    virtual bool GetNextPreviewIntoPicture(QImage& picture, ErrorDetails* errors);
    // A viewfinder frame from the SDK, valid only during the call.
    virtual void ViewfinderDataAvailable(const uchar* frame);
    virtual bool TakePicture(const QString& fileName, ErrorDetails* errors);
    virtual qint16 MaximumZoom();
    virtual bool SetZoomLevel(qint32 level, ErrorDetails* errors);
    virtual void CameraEvent(quint32 eventId);
    virtual qint16 CurrentStatus();
    virtual void ReFocus();
    virtual bool SetCompensation(qint16 level, ErrorDetails* errors);
    virtual void GetCompensationLevels(RList& values, StringList& texts);
    virtual void GetImageQualityLevels(RPairList& levels);
};
