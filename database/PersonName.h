// The display form of a stored person name, as records show it: "Surname!Forename" shows as
// "Surname, Forename"; a name stored with a leading "~" was typed as it should be shown and
// shows without the "~" between round brackets (a "!" inside still showing as ", ").
#pragma once

#include <QString>

namespace PersonName {

// Upper-cased when the site shows names in capitals.
QString DisplayForm(const QString& stored, bool uppercase = false);

} // namespace PersonName
