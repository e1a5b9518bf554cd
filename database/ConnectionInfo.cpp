/*
 * Reads a connection string into its parts, builds one back from them, and keeps the password of a
 * PostgreSQL account in a separate password file. A small reader walks the string keyword by
 * keyword, and Build writes with the quoting that the same reader undoes, so the two have to
 * change together. The full and the stored string come from the one builder and differ in the
 * password part alone. Password lines are compared in their escaped form, by server, port and
 * user, whichever database they name.
 */
#include "database/ConnectionInfo.h"

#include "foundation/TextHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>

#include <sys/stat.h>

namespace {

const QString DatabaseKey = QStringLiteral("Database");
const QString PortKey = QStringLiteral("Port");
const QString PasswordFileKey = QStringLiteral("PasswordFile");

bool IsBlank(QChar c)
{
    // The reader skips these characters before a value and QuoteValue quotes a value that starts
    // with one, so both must use the same set.
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// A forward reader over the connection string.
class Reader
{
public:
    explicit Reader(const QString& text) : m_text(text) {}

    bool AtEnd() const { return m_pos >= m_text.size(); }
    // At the end this gives a null character, which equals no delimiter, so callers can compare
    // without testing AtEnd first.
    QChar Peek() const { return AtEnd() ? QChar() : m_text.at(m_pos); }
    void Skip() { ++m_pos; }
    void SkipBlanks()
    {
        while (!AtEnd() && IsBlank(Peek()))
            ++m_pos;
    }

    // The characters up to the next "=" (consumed) or the end.
    QString Keyword()
    {
        SkipBlanks();
        const int start = m_pos;
        while (!AtEnd() && Peek() != u'=')
            ++m_pos;
        const QString keyword = m_text.mid(start, m_pos - start);
        if (!AtEnd())
            ++m_pos;
        // The keyword is empty at the end of the text, which is how SetConnectionString knows to
        // stop.
        return keyword;
    }

    // A value: quoted (the quote written twice inside stands for itself), in braces, or bare up
    // to "}", a quote, ";" or the end. The closing character is consumed and not kept.
    QString Value()
    {
        SkipBlanks();
        const QChar first = Peek();
        if (first == u'"' || first == u'\'') {
            ++m_pos;
            QString value;
            while (!AtEnd()) {
                const QChar c = m_text.at(m_pos++);
                // A quote of the opening kind ends the value unless another follows directly:
                // "a""b" between double quotes reads as a"b. The other kind of quote is plain text
                // here. A value whose closing quote is missing runs to the end of the text.
                if (c != first) {
                    value += c;
                } else if (Peek() == first) {
                    value += c;
                    ++m_pos;
                } else {
                    break;
                }
            }
            return value;
        }
        // The opening brace is dropped and the bare scan below stops at the closing one, so {abc}
        // reads as abc.
        if (first == u'{')
            ++m_pos;
        const int start = m_pos;
        while (!AtEnd() && !QStringLiteral("}\";'").contains(Peek()))
            ++m_pos;
        const QString value = m_text.mid(start, m_pos - start);
        if (!AtEnd())
            ++m_pos;
        return value;
    }

private:
    // Only a reference is held, so the text must outlive the reader.
    const QString& m_text;
    int m_pos = 0;
};

bool IsOneOf(const QString& keyword, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (RUtils::SameText(keyword, QString::fromLatin1(name)))
            return true;
    }
    return false;
}

// A field of a password-file line: "\" and ":" are escaped with "\".
QString PasswordFileField(QString value)
{
    // The backslash goes first. The other way round, the one added before a colon would itself be
    // doubled, and a:b would become a\\:b, which splits at the colon.
    value.replace(u'\\', QStringLiteral("\\\\"));
    value.replace(u':', QStringLiteral("\\:"));
    return value;
}

// The five fields of a password-file line (host, port, database, user, password), split at the
// unescaped ":" and still escaped; fewer for a line that is not one.
QStringList PasswordFileFieldsOf(const QString& line)
{
    QStringList fields;
    QString field;
    for (int i = 0; i < line.size(); ++i) {
        // An escaped pair is copied as it stands, so its colon does not split: db\:1:5432:*:ann:pw
        // gives db\:1 as the host. After four splits any further colon stays in the password
        // field.
        if (line.at(i) == u'\\' && i + 1 < line.size()) {
            field += line.at(i);
            field += line.at(++i);
        } else if (line.at(i) == u':' && fields.size() < 4) {
            fields.append(field);
            field.clear();
        } else {
            field += line.at(i);
        }
    }
    fields.append(field);
    return fields;
}

QStringList PasswordFileLines(const QString& file)
{
    QFile existing(file);
    // A file that does not exist yet reads as one with no lines.
    if (!existing.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines = QString::fromUtf8(existing.readAll()).split(u'\n');
    // The split leaves an empty entry after the final line break. Blank lines are dropped with it.
    lines.removeAll(QString());
    return lines;
}

} // namespace

void ConnectionInfo::Setup(const QString& Source, const QString& User, const QString& Pwd, qint32 ConType)
{
    SourceName = Source;
    Username = User;
    Password = Pwd;
    SetConnectionType(ConType);
}

QString ConnectionInfo::ConnectionString() const
{
    return Build(true);
}

QString ConnectionInfo::ConnectionStringForStorage() const
{
    return Build(false);
}

QString ConnectionInfo::QuoteValue(const QString& value, bool alwaysQuote)
{
    // A leading blank would be skipped on reading and the listed characters would end or open a
    // value, so these cases need quotes. A trailing blank survives bare.
    const bool needsQuotes = alwaysQuote || (!value.isEmpty() && IsBlank(value.front())) || value.contains(u';') ||
                             value.contains(u'"') || value.contains(u'\'') || value.contains(u'{') ||
                             value.contains(u'}');
    if (!needsQuotes)
        return value;
    QString quoted = value;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// Empty parts are left out, and the password is written only along with a user name. A file
// database gives Driver=SQLite;Database=/a.db; for example.
QString ConnectionInfo::Build(bool withPassword) const
{
    QString text;
    if (!Driver.isEmpty())
        text = QStringLiteral("Driver=") + QuoteValue(Driver) + u';';
    if (!SourceName.isEmpty())
        text += QStringLiteral("Server=") + QuoteValue(SourceName) + u';';
    // The list counts from 1, so the last index is Count itself.
    for (int i = 1; i <= ExtraParams.Count(); ++i)
        text += ExtraParams.Keys(i) + u'=' + QuoteValue(ExtraParams.Values(i).ToText()) + u';';
    if (!Username.isEmpty()) {
        text += QStringLiteral("User Id=") + QuoteValue(Username) + u';';
        if (withPassword)
            text += QStringLiteral("Password=") + QuoteValue(Password, true) + u';';
    }
    return text;
}

void ConnectionInfo::SetConnectionString(const QString& NewValue)
{
    Reader reader(NewValue);
    for (;;) {
        const QString keyword = reader.Keyword();
        if (keyword.isEmpty())
            return;
        const QString value = reader.Value();
        // A bare value has already consumed its ";", while a quoted or braced one stops just after
        // its closing character and leaves the ";" to be skipped here.
        if (reader.Peek() == u';')
            reader.Skip();

        if (IsOneOf(keyword, {"driver"})) {
            // For a recognised driver SetConnectionType then replaces this text with the standard
            // name, so "PostgreSQL Unicode" becomes "PostgreSQL". An unknown driver keeps its text
            // and leaves the kind as it was.
            Driver = value;
            if (value.contains(QStringLiteral("sqlite"), Qt::CaseInsensitive))
                SetConnectionType(Sqlite);
            else if (value.contains(QStringLiteral("postgres"), Qt::CaseInsensitive))
                SetConnectionType(PostgreSql);
        } else if (IsOneOf(keyword, {"user id", "uid", "user"})) {
            Username = value;
        } else if (IsOneOf(keyword, {"password", "pwd"})) {
            Password = value;
        } else if (IsOneOf(keyword, {"data source", "server", "host"})) {
            SourceName = value;
        } else {
            ExtraParams.Add(keyword, Variant(value));
        }
    }
}

void ConnectionInfo::SetConnectionType(qint32 NewValue)
{
    // A value outside the three kinds is stored too, but leaves Driver untouched.
    m_kind = NewValue;
    switch (NewValue) {
    case NotSet:
    case Sqlite:
        Driver = QStringLiteral("SQLite");
        break;
    case PostgreSql:
        Driver = QStringLiteral("PostgreSQL");
        break;
    default:
        break;
    }
}

QString ConnectionInfo::Description() const
{
    if (m_kind == PostgreSql)
        return (QStringLiteral("PostgreSQL ") + SourceName + u' ' + GetExtraParam(DatabaseKey, QString())).trimmed();
    return GetExtraParam(DatabaseKey, QString());
}

QString ConnectionInfo::GetExtraParam(const QString& Name, const QString& Default) const
{
    // The default stands in for a missing keyword only; one that is present with an empty value
    // returns the empty text.
    if (!ExtraParams.IsPresent(Name))
        return Default;
    return ExtraParams.ValueByKey(Name).ToText();
}

std::unique_ptr<ConnectionInfo> ConnectionInfo::Clone() const
{
    // The copy goes through the full string, so it holds what Build writes, and its kind is worked
    // out again from the driver name.
    auto copy = std::make_unique<ConnectionInfo>();
    copy->SetConnectionString(ConnectionString());
    return copy;
}

bool ConnectionInfo::IsSameDb(const ConnectionInfo* Src) const
{
    if (Src == nullptr)
        return false;
    if (!RUtils::SameText(Driver, Src->Driver) || !RUtils::SameText(SourceName, Src->SourceName))
        return false;
    // A keyword missing on both sides counts as different: the two sides read it with different
    // defaults.
    const QString ours = GetExtraParam(DatabaseKey, QStringLiteral("\x01"));
    const QString theirs = Src->GetExtraParam(DatabaseKey, QStringLiteral("\x02"));
    if (m_kind == PostgreSql) {
        // A missing port equals an explicit 5432, so a string with the default port left out still
        // matches one that spells it out.
        return RUtils::SameText(ours, theirs) &&
               GetExtraParam(PortKey, QStringLiteral("5432")) == Src->GetExtraParam(PortKey, QStringLiteral("5432"));
    }
    // An SQLite database is a file, and file names on this system tell letter case apart.
    return ours == theirs;
}

QString ConnectionInfo::DefaultPasswordFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Qor/lobrx.pgpass");
}

QStringList ConnectionInfo::AccountKey() const
{
    // Missing parts get the defaults, so an empty host and localhost share one line. The fields
    // are escaped here because they are compared with, and joined into, lines in that form.
    return {PasswordFileField(SourceName.isEmpty() ? QStringLiteral("localhost") : SourceName),
            PasswordFileField(GetExtraParam(PortKey, QStringLiteral("5432"))), QStringLiteral("*"),
            PasswordFileField(Username)};
}

bool ConnectionInfo::IsKeptAccount(const QStringList& fields) const
{
    const QStringList key = AccountKey();
    // Field 2, the database, is left out of the comparison so that a line kept for a single
    // database matches as well. Comments and malformed lines with fewer than five fields never
    // match.
    return fields.size() == 5 && fields.at(0) == key.at(0) && fields.at(1) == key.at(1) && fields.at(3) == key.at(3);
}

bool ConnectionInfo::HasKeptPassword() const
{
    if (m_kind != PostgreSql)
        return false;
    const QStringList lines = PasswordFileLines(PasswordFile());
    return std::any_of(lines.cbegin(), lines.cend(),
                       [this](const QString& line) { return IsKeptAccount(PasswordFileFieldsOf(line)); });
}

QString ConnectionInfo::PasswordFile() const
{
    return GetExtraParam(PasswordFileKey, DefaultPasswordFile());
}

bool ConnectionInfo::SavePasswordFile(const QString& path) const
{
    if (m_kind != PostgreSql)
        return true;
    const QString file = path.isEmpty() ? PasswordFile() : path;
    // One line for the server and user, whatever the database: the password of an account
    // serves every database of its server. A line that an earlier version kept for one database
    // gives way to it, and without a new password its password is kept on the new line.
    QString secret = Password.isEmpty() ? QString() : PasswordFileField(Password);
    QStringList lines;
    for (const QString& line : PasswordFileLines(file)) {
        const QStringList fields = PasswordFileFieldsOf(line);
        // Lines of other accounts are carried over unchanged. Matching ones are not copied, so
        // several lines for this account shrink to the single one appended below.
        if (!IsKeptAccount(fields)) {
            lines.append(line);
        } else if (secret.isEmpty()) {
            // The kept password is already escaped and must not be escaped again. The first
            // matching line with a password wins.
            secret = fields.at(4);
        }
    }
    // With neither a new nor a kept password there is nothing to store, and the file stays
    // untouched.
    if (secret.isEmpty())
        return true;
    // Host db, user ann and password a:b give db:5432:*:ann:a\:b when no port is set.
    lines.append(AccountKey().join(u':') + u':' + secret);

    // QSaveFile puts its temporary file beside the target, so the folder must exist first.
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // The temporary file is made private before the password goes into it.
    if (::fchmod(out.handle(), S_IRUSR | S_IWUSR) != 0) {
        out.cancelWriting();
        return false;
    }
    // The write needs no check of its own: commit fails after a write error, and the old file then
    // stays in place.
    out.write((lines.join(u'\n') + u'\n').toUtf8());
    return out.commit();
}
