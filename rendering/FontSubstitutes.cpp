#include "rendering/FontSubstitutes.h"

#include <QFont>
#include <mutex>
#include <utility>

namespace {

// Liberation Sans, Serif and Mono keep the widths of Arial, Times New Roman and Courier New
// glyph for glyph; the other faces get the nearest of them.
const std::pair<const char*, const char*> Substitutes[] = {
    {"Arial", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Helvetica", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"Tahoma", "Liberation Sans"},
    {"Verdana", "Liberation Sans"},
    {"Segoe UI", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"MS Serif", "Liberation Serif"},
    {"Georgia", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Lucida Console", "Liberation Mono"},
};

} // namespace

namespace FontSubstitutes {

void Install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (const auto& [windowsFace, linuxFace] : Substitutes)
            QFont::insertSubstitution(QString::fromLatin1(windowsFace), QString::fromLatin1(linuxFace));
    });
}

QString FaceFor(const QString& requested)
{
    for (const auto& [windowsFace, linuxFace] : Substitutes) {
        if (requested.compare(QLatin1String(windowsFace), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(linuxFace);
    }
    return requested;
}

} // namespace FontSubstitutes
