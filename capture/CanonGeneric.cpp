/*
 * Supplies the defaults that a camera class inherits for members it does not override;
 * CanonCamera, for one, takes its answers about features, name and image quality from here.
 */
#include "capture/CanonGeneric.h"

#include "capture/CanonHelpers.h"

// The comparison matters when a newer camera has become current: destroying the older one must not
// unregister it.
CanonGeneric::~CanonGeneric()
{
    if (CanonHelpers::CurrentCamera() == this)
        CanonHelpers::SetCurrentCamera(nullptr);
}

bool CanonGeneric::IsFeatureSupported(int)
{
    return false;
}

QString CanonGeneric::CameraName() const
{
    return {};
}

void CanonGeneric::SetCameraName(const QString&) {}

void CanonGeneric::SetImageQuality(qint32) {}

void CanonGeneric::Init(quint32, ErrorDetails*) {}

void CanonGeneric::Disconnect() {}

void CanonGeneric::StopGrabMode() {}

bool CanonGeneric::StartGrabMode(ErrorDetails*, qint32)
{
    return false;
}

bool CanonGeneric::SetFlashMode(qint32, bool, ErrorDetails*)
{
    return false;
}

bool CanonGeneric::GetNextPreviewIntoPicture(QImage&, ErrorDetails*)
{
    return false;
}

void CanonGeneric::ViewfinderDataAvailable(const uchar*) {}

bool CanonGeneric::TakePicture(const QString&, ErrorDetails*)
{
    return false;
}

qint16 CanonGeneric::MaximumZoom()
{
    return 0;
}

bool CanonGeneric::SetZoomLevel(qint32, ErrorDetails*)
{
    return false;
}

void CanonGeneric::CameraEvent(quint32) {}

// Reports Disconnected, not NotInitialised, so it does not look like a camera still waiting for
// Init.
qint16 CanonGeneric::CurrentStatus()
{
    return Disconnected;
}

void CanonGeneric::ReFocus() {}

bool CanonGeneric::SetCompensation(qint16, ErrorDetails*)
{
    return false;
}

void CanonGeneric::GetCompensationLevels(RList&, StringList&) {}

// Leaves the caller's list as it is, which matches IsFeatureSupported answering false for
// ImageSizes.
void CanonGeneric::GetImageQualityLevels(RPairList&) {}
