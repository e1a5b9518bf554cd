// A stored procedure as the scripts write it ("CREATE PROCEDURE Name @P type AS" and its body)
// and the names of its parameters.
#pragma once

#include <QString>

// One of the database's own routines, as the engine describes it.
struct DatabaseRoutine
{
    QString schema;
    QString name;
    // "FUNCTION", "PROCEDURE" or "TRIGGER".
    QString kind;
    // A function's or procedure's argument types; a trigger's table.
    QString arguments;
    QString definition;
};

class SQLServerConnection;

class SprocView
{
public:
    // Throws LbxError when the database has no procedure of that name.
    void Investigate(const QString& sproc, SQLServerConnection& db);
    // Shows one of the database's own routines: its definition runs as it is on its engine.
    void Show(const DatabaseRoutine& routine);

    QString Caption() const { return m_caption; }
    // "No parameters", or their names joined by ", ".
    QString Info() const { return m_info; }
    QString Text() const { return m_text; }

private:
    QString m_caption;
    QString m_info;
    QString m_text;
};
