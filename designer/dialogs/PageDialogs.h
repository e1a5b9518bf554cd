// The layout's page-level dialogs in the designer: the layer stack, the notes and the serial
// numbering. Each opens its window on the layout's values and writes back only when confirmed;
// the windows show their PagePropertyModels and decide nothing.
#pragma once

class Layout;
class QWidget;

namespace PageDialogs {

// "Edit Layers": the five flags of each layer.
void EditLayerStack(Layout& layout, QWidget* parent = nullptr);
// "Notes": True when the notes were changed.
bool EditNotes(Layout& layout, QWidget* parent = nullptr);
// "Serial Number": the next number, the increment and the pattern.
void EditSerial(Layout& layout, QWidget* parent = nullptr);

} // namespace PageDialogs
