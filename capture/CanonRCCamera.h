// The camera for a camera the SDK lists but cannot open: every operation goes to the outside
// camera-control component, which writes the viewfinder picture to "VFTemp.jpg" in the temporary
// folder. A failing component call adds one line with its description and number.
#pragma once

#include "capture/CanonGeneric.h"
#include "capture/CanonRCComponent.h"

class CanonRCCamera : public CanonGeneric
{
public:
    explicit CanonRCCamera(std::unique_ptr<CanonRCComponent> component);

    bool IsFeatureSupported(int feature) override { return (feature & 1) != 0; }
    QString CameraName() const override;
    void SetCameraName(const QString& name) override;
    void SetImageQuality(qint32 quality) override;
    void GetImageQualityLevels(RPairList& levels) override;
    void Init(quint32 sourceHandle, ErrorDetails* errors) override;
    void Disconnect() override;
    bool StartGrabMode(ErrorDetails* errors, qint32 zoom) override;
    void StopGrabMode() override;
    bool GetNextPreviewIntoPicture(QImage& picture, ErrorDetails* errors) override;
    bool TakePicture(const QString& fileName, ErrorDetails* errors) override;
    qint16 MaximumZoom() override { return qint16(m_maximumZoom); }
    bool SetZoomLevel(qint32 level, ErrorDetails* errors) override;
    bool SetFlashMode(qint32 mode, bool redEye, ErrorDetails* errors) override;
    bool SetCompensation(qint16 level, ErrorDetails* errors) override;
    void GetCompensationLevels(RList& values, StringList& texts) override;
    void ReFocus() override;
    void CameraEvent(quint32 eventId) override;
    qint16 CurrentStatus() override;

    // "VFTemp.jpg" in the temporary folder.
    static QString ViewfinderFile();

private:
    // Runs one component call; a failure adds its line and answers False.
    bool Call(ErrorDetails* errors, const std::function<void()>& call);

    std::unique_ptr<CanonRCComponent> m_component;
    qint32 m_status = Idle;
    qint32 m_maximumZoom = 1;
};
