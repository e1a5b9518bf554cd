/*
 * Edits the program's sample fields by way of a list window: the window is filled from the table,
 * and its rows go back through Save only after the list was accepted.
 */
#include "designer/dialogs/SampleDataEditor.h"

#include "designer/dialogs/SampleFieldData.h"
#include "designer/documents/DesignerSettings.h"
#include "designer/documents/SampleData.h"
#include "foundation/Notifier.h"

namespace SampleDataEditor {

void EditSampleData(QWidget* parent)
{
    SampleData& table = SampleData::Program();
    SampleFieldData list(parent);
    for (const SampleData::Field& field : table.Fields()) {
        list.AddField(field.name, field.value);
    }
    const QString path = SampleData::FilePath();
    const bool readOnly = SampleData::IsReadOnly(path);
    if (readOnly) {
        Notifier::Current().Show(Notifier::Kind::Info, QStringLiteral("Sample Data"),
                                 QStringLiteral("The file used to store sample field data is read only and so\r\n"
                                                "you will not be allowed to make any changes."));
    }
    // DoModal stands first so that the window opens for a read-only file too; its Close button
    // still accepts the list, and readOnly then keeps Save from running.
    if (!list.DoModal(!readOnly) || readOnly) {
        return;
    }
    QString error;
    if (!table.Save(path, list.Fields(), DesignerSettings::Program().VersionText, error)) {
        Notifier::Current().Show(Notifier::Kind::Error, DesignerSettings::ProgramName,
                                 QStringLiteral("An error has occurred whilst writing the sample field data and it may "
                                                "now be corrupt. The error is: ") +
                                     error);
    }
}

} // namespace SampleDataEditor
