// The schema check that every new connection of the main program passes through, in two stages:
// columns that tables gained later are added (Staff.CarReg, the car registration of staff, with
// the four procedures that use it stored again; the operators of a message); then a database
// whose lbx_SchemaVersion procedure is missing or reports a version below the program's (3), or
// that lacks a procedure added to version 1 later, runs "UpdateDatabase.sql" from the program folder. On a
// database that is current it changes nothing.
//
// Any failure stops the check: it goes to the error logger with the location "DatabaseVersioning"
// and the connection stays open and usable. A missing upgrade script is such a failure. Failures
// inside the upgrade script are shown by the script runner.
#pragma once

class DatabaseConnection;

void DatabaseVersioning(DatabaseConnection& connection);
