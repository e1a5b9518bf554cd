/*
 * Chooses the video source when Make is called: an installed factory first, then the test device
 * if the environment asks for it, else the system's cameras. Setting a factory affects later calls
 * only.
 */
#include "capture/CaptureDevice.h"

#include "capture/MultimediaCaptureDevice.h"
#include "capture/TestCaptureDevice.h"

namespace {

CaptureDevice::Factory& InstalledFactory()
{
    static CaptureDevice::Factory factory;
    return factory;
}

} // namespace

CaptureDevice::~CaptureDevice() = default;

std::unique_ptr<CaptureDevice> CaptureDevice::Make()
{
    if (InstalledFactory())
        return InstalledFactory()();
    const QString choice = qEnvironmentVariable("LBX_CAPTURE_DEVICE");
    if (choice == QLatin1String("test") || choice.startsWith(QLatin1String("test:"))) {
        TestCaptureDevice::Setup setup;
        // "test:/pics" gives "/pics"; plain "test" ends before position 5 and gives an empty
        // folder.
        setup.folder = choice.mid(5);
        return std::make_unique<TestCaptureDevice>(setup);
    }
    return std::make_unique<MultimediaCaptureDevice>();
}

void CaptureDevice::SetFactory(Factory factory)
{
    InstalledFactory() = std::move(factory);
}
