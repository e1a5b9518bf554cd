// What the about box and the internal-use settings dialog "Special Features" decide: the about
// title with the program's version, whether the maker's web address may be opened, and the two
// internal-use settings with their defaults.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace AboutLbxModel {

// "Lobbrix v" with the major number, the minor as two digits and the revision as three.
QString TitleText(int major, int minor, int revision);
// Opens the maker's web site (the branding's OemWebsite) through the opener, only when it is an
// http or https address; any other text is logged and not opened. True when opened.
bool OpenWebsite(const QString& address, const std::function<bool(const QString&)>& opener);

} // namespace AboutLbxModel

class QorInternalModel
{
public:
    static const QString DefaultDatabaseName;

    // Reads both settings; a stored empty text counts as missing.
    void Load();
    // OK: both settings stored as text ("0" or "1" for the check box).
    void Ok() const;

    bool ExternalReports = false;
    QString DatabaseName;
};
