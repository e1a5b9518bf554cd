// A stored procedure as the scripts write it ("CREATE PROCEDURE Name @P type AS" and its body)
// and the names of its parameters.
#pragma once

#include <QString>

class SQLServerConnection;

class SprocView
{
public:
    // Throws LbxError when the database has no procedure of that name.
    void Investigate(const QString& sproc, SQLServerConnection& db);

    QString Caption() const { return m_caption; }
    // "No parameters", or their names joined by ", ".
    QString Info() const { return m_info; }
    QString Text() const { return m_text; }

private:
    QString m_caption;
    QString m_info;
    QString m_text;
};
