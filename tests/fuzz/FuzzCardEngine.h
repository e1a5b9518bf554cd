// What the harnesses of layouts and elements share: the card engine started once for the run, and
// the text a decoded input writes back out, whose failure is a broken promise.
#pragma once

#include "FuzzSupport.h"
#include "foundation/LbxError.h"
#include "rendering/RenderingElementKinds.h"

#include <QGuiApplication>
#include <functional>

namespace FuzzSupport {

// Elements keep fonts and pictures, which need a GUI application (on the offscreen platform).
inline void StartCardEngine(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    RenderingElementKinds::Install();
    SilenceMessageBoxes();
}

inline QString Written(const std::function<QString()>& write, const char* promise)
{
    try {
        return write();
    } catch (const LbxError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.Description()));
        Fail(promise);
    }
}

} // namespace FuzzSupport
