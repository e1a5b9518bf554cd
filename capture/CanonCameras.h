// The access to the camera SDK: it checks that the SDK's files are installed, starts and finishes
// the SDK, lists the connected cameras and opens one by name, over the SDK when the SDK can open
// it and over the outside camera-control component when it cannot. The opened camera becomes the
// current camera that the SDK's callbacks address.
#pragma once

#include "capture/CanonGeneric.h"
#include "capture/CanonRCComponent.h"
#include "capture/CanonSdk.h"

#include <QList>
#include <memory>

class ErrorDetails;
class StringList;

class CanonCameras
{
public:
    // The program's SDK (CanonSdk::System) and no component unless one is given.
    explicit CanonCameras(CanonSdk& sdk, CanonRCComponent::Factory components = {});
    CanonCameras();
    ~CanonCameras();
    CanonCameras(const CanonCameras&) = delete;
    CanonCameras& operator=(const CanonCameras&) = delete;

    // False, after a message naming the missing files, when the SDK is not installed.
    bool IsCanonSDKPresent();
    // False when the SDK is already started or does not start.
    bool CanonSDKInit();
    void CanonSDKKill();
    bool SdkStarted() const { return m_started; }
    bool GetCanonDevices(StringList& names, ErrorDetails* errors);
    // The opened camera, or nothing when no device has that name (letter case counts) or when
    // opening it added lines to errors.
    std::unique_ptr<CanonGeneric> GetCanonCamera(const QString& name, ErrorDetails* errors);

    CanonSdk& Sdk() { return m_sdk; }

private:
    CanonSdk& m_sdk;
    CanonRCComponent::Factory m_components;
    bool m_started = false;
    QList<CanonSdk::SourceInfo> m_devices;
};
