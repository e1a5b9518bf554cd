/*
 * Holds the program's one SDK object, which System makes on first use and SetSystem replaces,
 * destroying the former one, so a reference from System must not be used after SetSystem.
 */
#include "capture/CanonSdk.h"

#include "capture/GPhoto2CanonSdk.h"
#include "capture/TestCanonSdk.h"

namespace {

std::unique_ptr<CanonSdk>& Installed()
{
    static std::unique_ptr<CanonSdk> sdk;
    return sdk;
}

std::unique_ptr<CanonSdk> MakeSystemSdk()
{
    const QString choice = qEnvironmentVariable("LBX_CANON_SDK");
    if (choice == QLatin1String("test") || choice.startsWith(QLatin1String("test:"))) {
        TestCanonSdk::Setup setup;
        // The prefix "test:" has five characters, so "test:/frames" gives "/frames" and plain
        // "test" gives an empty folder.
        setup.folder = choice.mid(5);
        return std::make_unique<TestCanonSdk>(setup);
    }
    return std::make_unique<GPhoto2CanonSdk>();
}

} // namespace

CanonSdk::~CanonSdk() = default;

CanonSdk& CanonSdk::System()
{
    if (!Installed())
        Installed() = MakeSystemSdk();
    return *Installed();
}

void CanonSdk::SetSystem(std::unique_ptr<CanonSdk> sdk)
{
    Installed() = std::move(sdk);
}
