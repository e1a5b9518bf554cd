// The "&Sample Data..." command: the table in the list window, then, when the list is accepted
// and the file may be replaced, the file written and the table replaced.
#pragma once

class QWidget;

namespace SampleDataEditor {

void EditSampleData(QWidget* parent);

} // namespace SampleDataEditor
