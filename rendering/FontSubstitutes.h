// The Linux faces that stand in for the Windows faces card layouts name: the metric-compatible
// Liberation faces for Arial, Times New Roman, Courier New and their relatives, so that text
// measures and wraps as the layout's author saw it. Installed once, before the first font is made.
#pragma once

#include <QString>

namespace FontSubstitutes {

// Registers the substitutes with the font system; later calls do nothing.
void Install();

// The face that is drawn for a requested face: its substitute, or the face itself.
QString FaceFor(const QString& requested);

} // namespace FontSubstitutes
