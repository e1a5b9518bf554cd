// The application object that fonts and pictures need; benchmark_main makes none.
#pragma once

#include <QGuiApplication>

namespace BenchApplication {

inline void Ensure()
{
    static int argc = 1;
    static char name[] = "rendering_bench";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication application(argc, argv);
    }
}

} // namespace BenchApplication
