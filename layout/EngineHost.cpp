/*
 * Keeps one process-wide pointer to the installed host and falls back to a built-in default while
 * it is null.
 */
#include "layout/EngineHost.h"

#include "layout/DefaultEngineHost.h"

namespace {

EngineHost* g_installed = nullptr;

} // namespace

EngineHost::~EngineHost() = default;

EngineHost& EngineHost::Current()
{
    static DefaultEngineHost defaultHost;
    return g_installed != nullptr ? *g_installed : defaultHost;
}

void EngineHost::Install(EngineHost* host)
{
    g_installed = host;
}
