/*
 * Keeps a plain pointer to the program's printers, so whoever installs them must remove them
 * before destroying them.
 */
#include "rendering/Printers.h"

#include "foundation/LbxError.h"

namespace {

Printers* g_installed = nullptr;

} // namespace

Printers::~Printers() = default;

Printers& Printers::Installed()
{
    if (g_installed == nullptr)
        throw LbxError(LbxError::ObjectNotSet, QStringLiteral("No printers are installed in this program."));
    return *g_installed;
}

void Printers::Install(Printers* printers)
{
    g_installed = printers;
}

QString Printers::DefaultDeviceName()
{
    // An empty list gives an empty name.
    return DeviceNames().value(0);
}
