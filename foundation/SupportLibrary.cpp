#include "foundation/SupportLibrary.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

namespace SupportLibrary {

QFunctionPointer Resolve(const char* name)
{
    const QStringList candidates = {QCoreApplication::applicationDirPath() + QStringLiteral("/libnorvale.so"),
                                    QStringLiteral("norvale")};
    for (const QString& candidate : candidates) {
        // A QLibrary leaves the library loaded when it goes, so the entry point stays valid.
        QLibrary library(candidate);
        if (const QFunctionPointer function = library.resolve(name)) {
            return function;
        }
    }
    return nullptr;
}

} // namespace SupportLibrary
