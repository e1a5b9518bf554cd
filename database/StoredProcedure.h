// A stored procedure as the scripts write it and the procedure catalog keeps it:
//
//     CREATE PROCEDURE Name [FOR SQLITE | FOR POSTGRESQL] [(]@P1 type, @P2 type [= NULL][)] AS
//     <statements separated by ";">
//
// The body refers to its parameters by their @names, letter case ignored; types are written in
// T-SQL words (int, bit, nvarchar(60), ntext, datetime, image, ...). As in T-SQL, a text
// parameter declared with a length keeps at most that many characters of the value it is given,
// and GETDATE() is the server's current time. "FOR <engine>" marks a variant used
// only on that engine in place of the plain one.
#pragma once

#include <QList>
#include <QString>

class StoredProcedure
{
public:
    enum class ParameterType
    {
        Integer,
        Boolean,
        Number,
        Text,
        Date,
        Binary,
    };

    struct Parameter
    {
        QString name; // with its "@"
        ParameterType type = ParameterType::Integer;
        int length = 0; // for text: the declared length; 0 for no limit
        // Declared "= NULL": a call may leave it out when every parameter after it has a default too.
        bool defaultsToNull = false;
    };

    // True when the batch (after leading comments) begins with "CREATE PROCEDURE".
    static bool IsCreateBatch(const QString& batch);
    // Reads a CREATE PROCEDURE batch; throws LbxError (syntax error) naming what is wrong.
    static StoredProcedure Parse(const QString& batch);
    // A procedure as the catalog holds it; throws LbxError as Parse does.
    static StoredProcedure FromCatalog(const QString& name, const QString& engine, const QString& parameterText,
                                       const QString& body);

    // True when the batch is "DROP PROCEDURE [IF EXISTS] Name"; the name is stored.
    static bool IsDropBatch(const QString& batch, QString* name);

    QString Name() const { return m_name; }
    // "" for the plain procedure, "SQLITE" or "POSTGRESQL" for an engine's variant.
    QString Engine() const { return m_engine; }
    QString ParameterText() const { return m_parameterText; }
    QString Body() const { return m_body; }
    const QList<Parameter>& Parameters() const { return m_parameters; }
    // The position (0-based) of the parameter of that name, letter case ignored; -1 when none.
    int IndexOf(const QString& parameterName) const;

private:
    void ParseParameters();

    QString m_name;
    QString m_engine;
    QString m_parameterText;
    QString m_body;
    QList<Parameter> m_parameters;
};
