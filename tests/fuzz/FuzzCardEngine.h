// What the harnesses of card layouts start with: a GUI application on the offscreen platform
// (elements keep fonts and pictures), the element kinds and settings blocks that the programs
// install, and message boxes that only log.
#pragma once

#include "FuzzSupport.h"
#include "rendering/RenderingElementKinds.h"

#include <QGuiApplication>

namespace FuzzSupport {

inline void StartCardEngine(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    RenderingElementKinds::Install();
    SilenceMessageBoxes();
}

} // namespace FuzzSupport
