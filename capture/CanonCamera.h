// The camera over the SDK seam for a camera the SDK could open: remote control of the camera, its
// viewfinder copied into a 320 x 240 back buffer that the capture dialog draws, zoom, flash and
// exposure compensation, and the shutter released with the picture transferred into a file.
#pragma once

#include "capture/CanonGeneric.h"
#include "capture/CanonSdk.h"

#include <QByteArray>

class CanonCamera : public CanonGeneric
{
public:
    static constexpr int BufferWidth = 320;
    static constexpr int BufferHeight = 240;
    // Bottom-up rows of 960 bytes, blue, green, red.
    static constexpr int BufferBytes = BufferWidth * BufferHeight * 3;
    // Device property 8: the release-control capability bits.
    static constexpr quint32 ReleaseCapabilities = 8;
    static constexpr quint32 RemoteReleaseBit = 0x40000000;
    static constexpr quint32 ViewfinderBit = 4;
    // The event the SDK sends when the camera is unplugged or switched off.
    static constexpr quint32 DisconnectedEvent = 0x4000D;

    explicit CanonCamera(CanonSdk& sdk);
    // Gives the camera back, so that a camera dropped after a failed Init is not left locked.
    ~CanonCamera() override;

    void Init(quint32 sourceHandle, ErrorDetails* errors) override;
    void Disconnect() override;
    bool StartGrabMode(ErrorDetails* errors, qint32 zoom) override;
    void StopGrabMode() override;
    void ViewfinderDataAvailable(const uchar* frame) override;
    bool GetNextPreviewIntoPicture(QImage& picture, ErrorDetails* errors) override;
    bool TakePicture(const QString& fileName, ErrorDetails* errors) override;
    bool SetFlashMode(qint32 mode, bool redEye, ErrorDetails* errors) override;
    bool SetZoomLevel(qint32 level, ErrorDetails* errors) override;
    bool SetCompensation(qint16 level, ErrorDetails* errors) override;
    void GetCompensationLevels(RList& values, StringList& texts) override;
    qint16 MaximumZoom() override { return qint16(m_maximumZoom); }
    void ReFocus() override;
    void CameraEvent(quint32 eventId) override;
    qint16 CurrentStatus() override { return qint16(m_status); }

    // The flash code the SDK takes for a flash mode of the settings.
    static quint32 FlashCode(qint32 mode, bool redEye);
    // The text of an exposure compensation code: one step is 8 codes from "+ 3" at 0 to "- 3" at 48.
    static QString CompensationText(quint32 code);
    // The back buffer as a picture.
    QImage BackBuffer() const;

private:
    quint32 GetDevicePropertyLong(quint32 propertyId);
    bool HasCapability(quint32 propertyId, quint32 mask);

    CanonSdk& m_sdk;
    qint32 m_status = NotInitialised;
    CanonSdk::Handle m_source = 0;
    CanonSdk::Handle m_callback = 0;
    bool m_inReleaseControl = false;
    QByteArray m_backBuffer;
    bool m_frameArrived = false;
    quint32 m_maximumOpticalZoom = 1;
    quint32 m_maximumZoom = 1;
    qint32 m_compensation = -1;
};
