#include "foundation/StringList.h"

#include "foundation/LbxError.h"
#include "foundation/TextHelpers.h"
#include "foundation/UTILFiles.h"
#include "foundation/Windows1252.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>

namespace {

constexpr int InitialUpperBound = 10;
constexpr int GrowthMargin = 10;
constexpr int MaxUpperBound = 32767;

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

StringList::StringList() : m_items(InitialUpperBound + 1) {}

// Taken by value: the argument may be an item of this very list, which growing would move.
void StringList::Add(QString v)
{
    EnsureCanHold(m_count + 1);
    ++m_count;
    m_items[m_count] = std::move(v);
}

void StringList::AddFromStringList(const StringList& s)
{
    AppendAll(s.m_items.mid(1, s.m_count));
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
    if (index < 1 || index > m_count + 1)
        throw LbxError(LbxError::SubscriptOutOfRange);
    EnsureCanHold(m_count + 1);
    for (int i = m_count; i >= index; --i)
        m_items[i + 1] = std::move(m_items[i]);
    m_items[index] = std::move(v);
    ++m_count;
}

bool StringList::AddIfUnique(const QString& v)
{
    if (IsPresent(v))
        return false;
    Add(v);
    return true;
}

void StringList::EnsureCanHold(int n)
{
    if (UpperBound() >= n)
        return;
    const qint64 newUpperBound = static_cast<qint64>(n) + GrowthMargin;
    if (newUpperBound > MaxUpperBound)
        throw LbxError(LbxError::Overflow);
    m_items.resize(newUpperBound + 1);
}

void StringList::Clear()
{
    m_count = 0;
}

QString StringList::Items(int index) const
{
    CheckIndex(index);
    return m_items[index];
}

void StringList::SetItems(int index, const QString& newValue)
{
    CheckIndex(index);
    m_items[index] = newValue;
}

void StringList::AddToListControl(QListWidget* control) const
{
    for (int i = 1; i <= m_count; ++i)
        control->addItem(m_items[i]);
}

void StringList::AddToListControl(QComboBox* control) const
{
    for (int i = 1; i <= m_count; ++i)
        control->addItem(m_items[i]);
}

qint16 StringList::Find(const QString& v) const
{
    for (int i = 1; i <= m_count; ++i) {
        if (RUtils::SameText(m_items[i], v))
            return static_cast<qint16>(i);
    }
    return -1;
}

void StringList::Remove(int index)
{
    CheckIndex(index);
    for (int i = index; i < m_count; ++i)
        m_items[i] = std::move(m_items[i + 1]);
    m_items[m_count] = QString();
    --m_count;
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
    for (int i = 1; i <= m_count; ++i)
        bytes += Windows1252::Encode(m_items[i] + LineBreak);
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
    for (int i = 1; i <= m_count; ++i)
        text += m_items[i] + LineBreak;
    return text;
}

QString StringList::AsCommaList(bool pretty) const
{
    QString text;
    for (int i = 1; i <= m_count; ++i) {
        if (pretty)
            RUtils::AppendWithComma(text, m_items[i]);
        else if (i == 1)
            text = m_items[i];
        else
            text += u',' + m_items[i];
    }
    return text;
}

QString StringList::Encode() const
{
    QString text = Field(m_count);
    for (int i = 1; i <= m_count; ++i) {
        // A longer string would need a sixth digit, which no decoder could read.
        if (m_items[i].size() > MaxFieldValue)
            throw LbxError(LbxError::Overflow);
        text += Field(m_items[i].size()) + m_items[i];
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
    EnsureCanHold(m_count + count);
    for (QString& s : strings)
        Add(std::move(s));
    str.remove(0, position);
}

void StringList::CheckIndex(int index) const
{
    if (index < 1 || index > m_count)
        throw LbxError(LbxError::SubscriptOutOfRange);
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
    const qint64 needed = static_cast<qint64>(m_count) + strings.size();
    if (needed > UpperBound() && needed + GrowthMargin > MaxUpperBound)
        throw LbxError(LbxError::Overflow);
    for (const QString& s : strings)
        Add(s);
}
