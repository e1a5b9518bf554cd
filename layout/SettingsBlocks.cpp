/*
 * Holds one program-wide pair of creator functions and calls them to make new settings blocks.
 * Install has to run before either create call, which otherwise throws an error naming the kind of
 * block.
 */
#include "layout/SettingsBlocks.h"

namespace {

struct Creators
{
    SettingsBlocks::StripeCreator stripe;
    SettingsBlocks::PrintSettingsCreator printSettings;
};

// The creators of the program, installed once at start-up.
Creators& Installed()
{
    // Constructed on the first call, so it exists whenever Install runs, even during static
    // initialization.
    static Creators creators;
    return creators;
}

LbxError NotInstalled(const QString& what)
{
    return LbxError(LbxError::ObjectRequired,
                    QStringLiteral("No creator of the layout's %1 is installed (SettingsBlocks::Install)").arg(what));
}

} // namespace

namespace SettingsBlocks {

void Install(StripeCreator stripe, PrintSettingsCreator printSettings)
{
    Installed() = Creators{std::move(stripe), std::move(printSettings)};
}

bool IsInstalled()
{
    // Needs both creators, whereas each create call checks just its own.
    return Installed().stripe && Installed().printSettings;
}

std::unique_ptr<StripeSettingsBlock> CreateStripe()
{
    if (!Installed().stripe)
        throw NotInstalled(QStringLiteral("magnetic-stripe data"));
    return Installed().stripe();
}

std::unique_ptr<LayoutSettingsBlock> CreatePrintSettings()
{
    if (!Installed().printSettings)
        throw NotInstalled(QStringLiteral("print settings"));
    return Installed().printSettings();
}

} // namespace SettingsBlocks
