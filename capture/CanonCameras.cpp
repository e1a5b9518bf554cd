/*
 * Manages the SDK's running state and turns a device name into an opened camera. GetCanonDevices
 * fills the device list that GetCanonCamera later searches, so the listing has to come first.
 * Opening tries the SDK, then the component if a factory was given, and any error line collected
 * on the way discards the camera. The caller owns the camera it gets; only a plain pointer to it
 * is registered as current.
 */
#include "capture/CanonCameras.h"

#include "capture/CanonCamera.h"
#include "capture/CanonHelpers.h"
#include "capture/CanonRCCamera.h"
#include "foundation/ErrorDetails.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/StringList.h"

#include <algorithm>

namespace {

// The device name field up to its first NUL.
QByteArray CutAtNul(const QByteArray& field)
{
    // A field without a NUL is taken whole.
    const qsizetype end = field.indexOf('\0');
    return end < 0 ? field : field.left(end);
}

QString NameOf(const CanonSdk::SourceInfo& source)
{
    return QString::fromUtf8(CutAtNul(source.deviceName));
}

} // namespace

CanonCameras::CanonCameras(CanonSdk& sdk, CanonRCComponent::Factory components)
    : m_sdk(sdk), m_components(std::move(components))
{}

CanonCameras::CanonCameras() : CanonCameras(CanonSdk::System()) {}

// A CanonCamera makes SDK calls in its destructor, so cameras should be destroyed before this
// object finishes the SDK.
CanonCameras::~CanonCameras()
{
    CanonSDKKill();
}

bool CanonCameras::IsCanonSDKPresent()
{
    // A started SDK is taken as proof of its files, so they are not looked for again.
    if (m_started)
        return true;
    const QStringList missing = m_sdk.MissingFiles();
    if (missing.isEmpty())
        return true;
    RUtils::ShowError(QStringLiteral("The Canon redistributables have not been not been correctly installed. The "
                                     "following files are missing:||") +
                          missing.join(QLatin1Char('|')),
                      QStringLiteral("Error"));
    return false;
}

bool CanonCameras::CanonSDKInit()
{
    if (m_started)
        return false;
    // Set only on success, so that CanonSDKKill does not finish an SDK that never started.
    m_started = m_sdk.StartSdk() == CanonSdk::Ok;
    return m_started;
}

void CanonCameras::CanonSDKKill()
{
    if (!m_started)
        return;
    m_sdk.FinishSdk();
    m_started = false;
}

// Both lists are emptied first, so a failure does not leave devices from an earlier call. Once the
// enumeration is open, each way out releases it.
bool CanonCameras::GetCanonDevices(StringList& names, ErrorDetails* errors)
{
    names.Clear();
    m_devices.clear();
    CanonSdk::Handle enumeration = 0;
    CanonSdk::Result last = m_sdk.EnumDeviceReset(1, enumeration);
    if (last != CanonSdk::Ok) {
        CanonHelpers::AddCanonError(errors, last, {});
        return false;
    }
    quint32 count = 0;
    last = m_sdk.GetDeviceCount(enumeration, count);
    if (last != CanonSdk::Ok) {
        m_sdk.EnumDeviceRelease(enumeration);
        CanonHelpers::AddCanonError(errors, last, {});
        return false;
    }
    if (count == 0) {
        m_sdk.EnumDeviceRelease(enumeration);
        return true;
    }
    for (quint32 i = 0; i < count; ++i) {
        CanonSdk::SourceInfo source;
        last = m_sdk.EnumDeviceNext(enumeration, source);
        // A device that cannot be read is skipped without an error line: with three devices and
        // the second failing, two names are listed. The return value then depends on the release
        // below.
        if (last != CanonSdk::Ok)
            continue;
        source.deviceName = CutAtNul(source.deviceName);
        m_devices.append(source);
        names.Add(NameOf(source));
    }
    last = m_sdk.EnumDeviceRelease(enumeration);
    CanonHelpers::AddCanonError(errors, last, {});
    return last == CanonSdk::Ok;
}

std::unique_ptr<CanonGeneric> CanonCameras::GetCanonCamera(const QString& name, ErrorDetails* errors)
{
    // The first match is taken, so of two devices with the same name the second cannot be reached.
    const auto found = std::find_if(m_devices.cbegin(), m_devices.cend(),
                                    [&](const CanonSdk::SourceInfo& source) { return NameOf(source) == name; });
    // Leaves without an error line and without changing the current camera.
    if (found == m_devices.cend())
        return nullptr;
    // The lines decide below whether opening worked, so they are collected even when the caller
    // passes no list.
    ErrorDetails own;
    ErrorDetails& lines = errors != nullptr ? *errors : own;
    std::unique_ptr<CanonGeneric> camera;
    CanonSdk::Handle source = 0;
    const CanonSdk::Result opened = m_sdk.OpenSource(*found, source);
    if (opened == CanonSdk::Ok) {
        camera = std::make_unique<CanonCamera>(m_sdk);
        camera->Init(source, &lines);
    } else if (auto component = m_components ? m_components() : nullptr) {
        // The component has no SDK source, so Init gets 0 and the camera is identified by the
        // name, which is set beforehand. The SDK's failure to open is not reported in this case.
        camera = std::make_unique<CanonRCCamera>(std::move(component));
        camera->SetCameraName(name);
        camera->Init(0, &lines);
    } else {
        // Without the component the failed open is the only thing to tell: most often another
        // program holds the camera.
        QString context = QStringLiteral("Could not open ") + name;
        const QString detail = m_sdk.LastFailureDetail();
        if (!detail.isEmpty())
            context += QStringLiteral(", ") + detail;
        CanonHelpers::AddCanonError(&lines, opened, context);
    }
    // Lines already in the caller's list count too, so it must be empty on entry or a good camera
    // is dropped. Destroying the camera here also gives the device back.
    if (!lines.IsEmpty())
        camera.reset();
    // After a failed opening this registers no camera, replacing whichever was current before.
    CanonHelpers::SetCurrentCamera(camera.get());
    return camera;
}
