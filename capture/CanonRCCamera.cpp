/*
 * Keeps a status of its own around an outside component that does the camera work. Init leaves it
 * Idle, StartGrabMode and StopGrabMode move it between Idle and GrabMode, and a disconnection seen
 * by CameraEvent or CurrentStatus ends either state. Frames do not come back from a component
 * call: after StartViewfinder, GetNextPreviewIntoPicture reads them from the viewfinder file.
 */
#include "capture/CanonRCCamera.h"

#include "capture/CanonCamera.h"
#include "capture/CanonHelpers.h"
#include "foundation/ErrorDetails.h"
#include "foundation/LbxError.h"
#include "foundation/RList.h"
#include "foundation/RPairList.h"
#include "foundation/RUtilsPaths.h"
#include "foundation/StringList.h"

CanonRCComponent::~CanonRCComponent() = default;

CanonRCCamera::CanonRCCamera(std::unique_ptr<CanonRCComponent> component) : m_component(std::move(component)) {}

QString CanonRCCamera::ViewfinderFile()
{
    return RUtils::TempFilePath(QStringLiteral("VFTemp.jpg"));
}

// Catches LbxError alone; another exception passes on to the caller. The answer is False even when
// no line is added, as with a null list or the error number 0.
bool CanonRCCamera::Call(ErrorDetails* errors, const std::function<void()>& call)
{
    try {
        call();
        return true;
    } catch (const LbxError& error) {
        CanonHelpers::AddCanonError(errors, quint32(error.Number()), error.Description());
        return false;
    }
}

QString CanonRCCamera::CameraName() const
{
    return m_component->CameraName();
}

void CanonRCCamera::SetCameraName(const QString& name)
{
    m_component->SetCameraName(name);
}

void CanonRCCamera::SetImageQuality(qint32 quality)
{
    m_component->SetImageSize(quality);
}

void CanonRCCamera::GetImageQualityLevels(RPairList& levels)
{
    levels.Clear();
    levels.Add(Variant(qint32(0)), Variant(QStringLiteral("Large")));
    levels.Add(Variant(qint32(7)), Variant(QStringLiteral("Medium")));
    levels.Add(Variant(qint32(2)), Variant(QStringLiteral("Small")));
}

void CanonRCCamera::Init(quint32, ErrorDetails* errors)
{
    Call(errors, [this] { m_component->OpenCamera(0); });
    m_maximumZoom = 1;
    // The zoom goes into a local first, so a GetCameraInfo that throws leaves the maximum at the 1
    // set above.
    Call(errors, [this] {
        qint32 first = 0;
        qint32 maximumZoom = 1;
        qint32 third = 0;
        m_component->GetCameraInfo(first, maximumZoom, third);
        m_maximumZoom = maximumZoom;
    });
    m_status = Idle;
}

void CanonRCCamera::Disconnect()
{
    // The SDK callbacks lose this camera first. Grab mode then ends before CloseCamera, while the
    // component still has the camera whose viewfinder it must stop.
    if (CanonHelpers::CurrentCamera() == this)
        CanonHelpers::SetCurrentCamera(nullptr);
    StopGrabMode();
    m_component->CloseCamera();
    m_status = Disconnected;
}

bool CanonRCCamera::StartGrabMode(ErrorDetails* errors, qint32 zoom)
{
    if (m_status == GrabMode)
        return true;
    if (m_status != Idle) {
        if (errors != nullptr)
            errors->AddLine(QStringLiteral("Cannot enter grab mode, camera not idle"));
        return false;
    }
    if (!Call(errors, [&] { m_component->StartViewfinder(zoom); }))
        return false;
    // Set only after StartViewfinder succeeded, so a failed start stays Idle and can be tried
    // again.
    m_status = GrabMode;
    return true;
}

void CanonRCCamera::StopGrabMode()
{
    if (m_status != GrabMode)
        return;
    m_component->StopViewfinder();
    m_status = Idle;
}

bool CanonRCCamera::GetNextPreviewIntoPicture(QImage& picture, ErrorDetails*)
{
    // A missing or half-written file leaves the picture as it was.
    const QImage frame(ViewfinderFile());
    if (!frame.isNull())
        picture = frame;
    return true;
}

bool CanonRCCamera::TakePicture(const QString& fileName, ErrorDetails* errors)
{
    if (m_status != Idle && m_status != GrabMode) {
        if (errors != nullptr)
            errors->AddLine(QStringLiteral("Not in grab mode"));
        return false;
    }
    // A failed focus ends the expression, so no photo is taken and the list gets no second line.
    return Call(errors, [this] { m_component->Focus(); }) &&
           Call(errors, [&] { m_component->TakePictureToFile(fileName); });
}

bool CanonRCCamera::SetZoomLevel(qint32 level, ErrorDetails* errors)
{
    return Call(errors, [&] { m_component->SetZoom(level); });
}

bool CanonRCCamera::SetFlashMode(qint32 mode, bool redEye, ErrorDetails* errors)
{
    return Call(errors, [&] { m_component->SetFlash(mode, redEye); });
}

bool CanonRCCamera::SetCompensation(qint16 level, ErrorDetails* errors)
{
    return Call(errors, [&] { m_component->SetExposureCompensation(level); });
}

void CanonRCCamera::GetCompensationLevels(RList& values, StringList& texts)
{
    // A lower code means more exposure: 24 is none, 16 is "+ 1" and 32 is "- 1". Text and value
    // are added in pairs, so they share an index if both lists come in equally long.
    const std::pair<const char*, qint32> levels[] = {{"+ 1", 16}, {" 0 ", 24}, {"- 1", 32}};
    for (const auto& [text, level] : levels) {
        texts.Add(QString::fromLatin1(text));
        values.Add(Variant(level));
    }
}

void CanonRCCamera::ReFocus()
{
    m_component->Focus();
}

void CanonRCCamera::CameraEvent(quint32 eventId)
{
    if (eventId == CanonCamera::DisconnectedEvent)
        m_status = Disconnected;
}

qint16 CanonRCCamera::CurrentStatus()
{
    qint32 status = 0;
    m_component->GetStatus(status);
    // Only a disconnection is taken over from the component; for its other answers the status kept
    // here stands.
    if (status == Disconnected)
        m_status = Disconnected;
    return qint16(m_status);
}
