#include "rendering/Printers.h"

#include "rendering/QtPrinters.h"

namespace {

Printers* g_installed = nullptr;

} // namespace

Printers::~Printers() = default;

Printers& Printers::Installed()
{
    static QtPrinters systemPrinters;
    return g_installed != nullptr ? *g_installed : systemPrinters;
}

void Printers::Install(Printers* printers)
{
    g_installed = printers;
}
