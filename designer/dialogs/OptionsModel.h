// The options dialog ("Options"): units, fitting the design window, the template and design
// folders, how Protechno printers receive stripe data; and the manifest file that asks the
// operating system to theme the program's controls (only Windows reads it).
#pragma once

#include "designer/dialogs/ElementDialogModel.h"

class DesignerSettings;

class OptionsModel : public ElementDialogModel
{
public:
    // Filled from the program-wide values and the settings; the manifest button writes to the
    // path given.
    OptionsModel(const DesignerSettings& settings, QString manifestPath);

    // The manifest button: asks, writes the file and tells what came of it.
    void Press(const QString& name) override;
    // OK: the program-wide values and the settings take the dialog's values, and the folders are
    // read back (the template folder gains its trailing separator).
    void Store(DesignerSettings& settings) const;

    // Beside the program file: its name without extension and ".exe.manifest".
    static QString ManifestPath();
    // The manifest's text for the program description, each line ending in carriage return and
    // line feed, then one more; written only when no such file exists. The path written, or an
    // empty text when the file exists or cannot be written.
    static QByteArray ManifestText(const QString& description);
    static QString WriteXPManifest(const QString& path);

private:
    QString m_manifestPath;
};
