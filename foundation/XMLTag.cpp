/*
 * Builds, searches and prints a tree of tags by recursion between a tag and its child list. Dump
 * hands the children to XMLTagList::Dump, which calls back into each child's Dump, while Find
 * takes one name off the path and leaves the rest to the child it found.
 */
#include "foundation/XMLTag.h"

#include "foundation/LbxError.h"
#include "foundation/StringList.h"
#include "foundation/XMLStringList.h"

namespace {

constexpr qsizetype MaxDumpedValueLength = 128;
const QChar PathSeparator = u'\\';

QString Spaces(int count)
{
    if (count < 0)
        throw LbxError(LbxError::InvalidCall);
    return QString(count, u' ');
}

// The first characters of the text, without cutting a surrogate pair in two.
QString LeftChars(const QString& text, qsizetype count)
{
    if (count >= text.size())
        return text;
    // Cutting between the halves would leave a lone surrogate, which EscapedText turns into
    // U+FFFD; so a cut at 128 may keep 127 characters.
    if (count > 0 && text[count - 1].isHighSurrogate())
        --count;
    return text.left(count);
}

} // namespace

std::shared_ptr<XMLTag> XMLTag::AddTag(const QString& tagName)
{
    auto tag = std::make_shared<XMLTag>();
    tag->m_name = tagName;
    m_children.Add(tag);
    return tag;
}

void XMLTag::Dump(StringList& s, int level) const
{
    QString attributes;
    for (int i = 1; i <= m_attributes.Count(); ++i) {
        attributes += u' ' + m_attributes.Keys(i) + QStringLiteral("='") +
                      XMLStringList::EscapedText(XMLStringList::ValueText(m_attributes.Values(i))) + u'\'';
    }
    s.Add(Spaces(level) + u'<' + m_name + attributes + u'>');
    // Cut before escaping, so that no entity is split.
    if (!m_value.isEmpty())
        s.Add(Spaces(level + 1) + XMLStringList::EscapedText(LeftChars(m_value, MaxDumpedValueLength)));
    // The list adds one more level itself: the children of a tag at level 0 start at 2.
    m_children.Dump(s, level + 1);
    s.Add(Spaces(level) + QStringLiteral("</") + m_name + u'>');
}

std::shared_ptr<XMLTag> XMLTag::Find(const QString& item) const
{
    const qsizetype separator = item.indexOf(PathSeparator);
    const QString first = separator == -1 ? item : item.left(separator);
    std::shared_ptr<XMLTag> found = m_children.Find(first);
    if (!found || separator == -1)
        return found;
    return found->Find(item.mid(separator + 1));
}
