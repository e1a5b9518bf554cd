#include "foundation/StringList.h"

#include "foundation/LbxError.h"
#include "foundation/TextHelpers.h"
#include "foundation/UTILFiles.h"
#include "foundation/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Counts and lengths of the encoded form: five decimal digits each.
constexpr int FieldWidth = 5;
constexpr int MaxFieldValue = 99999;

const QString LineBreak = QStringLiteral("\r\n");

// The error for a file that could not be created, written or read: "Path not found" when its
// folder is missing, otherwise "Path/File access error"; both name the file.
LbxError FileError(const QString& path)
{
    constexpr int PathFileAccessError = 75;
    if (!QFileInfo(path).absoluteDir().exists())
        return LbxError(LbxError::PathNotFound,
                        LbxError::StandardDescription(LbxError::PathNotFound) + QStringLiteral(": ") + path);
    return LbxError(PathFileAccessError, QStringLiteral("Path/File access error: ") + path);
}

// The five-digit field at position; anything but five decimal digits is refused.
int ReadField(const QString& text, qsizetype position)
{
    if (position + FieldWidth > text.size())
        throw LbxError(LbxError::TypeMismatch);
    int value = 0;
    for (qsizetype i = position; i < position + FieldWidth; ++i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9')
            throw LbxError(LbxError::TypeMismatch);
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

QString Field(qsizetype value)
{
    return QStringLiteral("%1").arg(value, FieldWidth, 10, QChar(u'0'));
}

} // namespace

StringList::StringList() = default;

// Taken by value: the argument may be an item of this very list, which growing would move.
void StringList::Add(QString v)
{
    m_items.Append(std::move(v));
}

void StringList::AddFromStringList(const StringList& s)
{
    // A copy first: s may be this very list.
    AppendAll(QList<QString>(s.m_items.begin(), s.m_items.end()));
}

void StringList::AddFromString(const QString& s)
{
    AddSplit(s, LineBreak);
}

void StringList::AddFromCommaList(const QString& s)
{
    AddSplit(s, QStringLiteral(","));
}

void StringList::Insert(QString v, int index)
{
    m_items.InsertAt(index, std::move(v));
}

bool StringList::AddIfUnique(const QString& v)
{
    if (IsPresent(v))
        return false;
    Add(v);
    return true;
}

void StringList::SetItems(int index, const QString& newValue)
{
    m_items.At(index) = newValue;
}

qint16 StringList::Find(const QString& v) const
{
    return m_items.FindIf([&](const QString& item) { return RUtils::SameText(item, v); });
}

void StringList::Copy(const StringList& r, bool clearFirst)
{
    if (clearFirst)
        Clear();
    AddFromStringList(r);
}

bool StringList::SaveToFile(const QString& f) const
{
    if (UTIL::FileExists(f)) {
        QFile::remove(f);
        if (UTIL::FileExists(f))
            return false;
    }
    QByteArray bytes;
    for (const QString& item : m_items)
        bytes += Windows1252::Encode(item + LineBreak);
    QFile file(f);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw FileError(f);
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw FileError(f);
    file.close();
    if (file.error() != QFileDevice::NoError)
        throw FileError(f);
    return true;
}

bool StringList::LoadFromFile(const QString& f)
{
    if (!UTIL::FileExists(f))
        return false;
    QFile file(f);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(f);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileError(f);
    const QString text = Windows1252::Decode(bytes);

    QList<QString> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    AppendAll(lines);
    return true;
}

QString StringList::Text() const
{
    QString text;
    for (const QString& item : m_items)
        text += item + LineBreak;
    return text;
}

QString StringList::AsCommaList(bool pretty) const
{
    QString text;
    for (int i = 1; i <= m_items.Count(); ++i) {
        const QString& item = m_items.At(i);
        if (pretty)
            RUtils::AppendWithComma(text, item);
        else if (i == 1)
            text = item;
        else
            text += u',' + item;
    }
    return text;
}

QString StringList::Encode() const
{
    QString text = Field(m_items.Count());
    for (const QString& item : m_items) {
        // A longer string would need a sixth digit, which no decoder could read.
        if (item.size() > MaxFieldValue)
            throw LbxError(LbxError::Overflow);
        text += Field(item.size()) + item;
    }
    return text;
}

void StringList::Decode(QString& str)
{
    if (str.size() < FieldWidth)
        return;
    // The whole encoding is read before anything is appended, so that a malformed one changes
    // neither the list nor the text.
    qsizetype position = 0;
    const int count = ReadField(str, position);
    position += FieldWidth;
    QList<QString> strings;
    for (int n = count; n >= 1; --n) {
        const int length = ReadField(str, position);
        position += FieldWidth;
        if (position + length > str.size())
            throw LbxError(LbxError::TypeMismatch);
        strings.append(str.mid(position, length));
        position += length;
    }
    EnsureCanHold(m_items.Count() + count);
    for (QString& s : strings)
        Add(std::move(s));
    str.remove(0, position);
}

void StringList::AddSplit(const QString& s, const QString& separator)
{
    QList<QString> parts;
    qsizetype start = 0;
    for (qsizetype found = s.indexOf(separator); found != -1; found = s.indexOf(separator, start)) {
        parts.append(s.mid(start, found - start));
        start = found + separator.size();
    }
    if (start < s.size())
        parts.append(s.mid(start));
    AppendAll(parts);
}

// Adds the strings one by one, growing as single adds do, but refuses them all up front when
// they cannot all fit, so that an overflow leaves the list as it was.
void StringList::AppendAll(const QList<QString>& strings)
{
    m_items.CheckCanHold(static_cast<qint64>(m_items.Count()) + strings.size());
    for (const QString& s : strings)
        Add(s);
}
