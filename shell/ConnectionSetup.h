// The database connection dialog as the start-up and the Admin menu use it: shown on the first
// run (no stored connection string or no last-run time) and when Ctrl is held at start-up; it
// stores the connection string (machine-wide ConnStr under Software\Qor\Lobbrix\General) and can
// create a new database. EmbeddedConnectionSetup is the program's own until the full dialog
// takes its place.
#pragma once

class QWidget;

class ConnectionSetup
{
public:
    virtual ~ConnectionSetup() = default;

    // True when a connection is set afterwards; False (cancelled, or no usable connection) ends
    // the start-up.
    virtual bool DoModal(QWidget* owner) = 0;
};
