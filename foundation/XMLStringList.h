// Writes an indented XML document as text into a StringList, one element or text chunk a line,
// long values folded over several lines. Tag texts (a name, or a name followed by attributes)
// and attribute texts are markup that the caller builds and are written as given; values and
// comment texts are data and are escaped, so that no value can break the document's structure.
#pragma once

#include "foundation/StringList.h"
#include "foundation/Variant.h"

#include <QString>

class XMLStringList
{
public:
    // The lines written so far.
    StringList& List() { return m_list; }
    const StringList& List() const { return m_list; }

    // Spaces added by one level of nesting (3 at first).
    qint16 IndentSize() const { return m_indentSize; }
    void SetIndentSize(qint16 indentSize) { m_indentSize = indentSize; }
    // The width that decides when a value is folded (80 at first).
    qint16 RightColumn() const { return m_rightColumn; }
    void SetRightColumn(qint16 rightColumn) { m_rightColumn = rightColumn; }
    // The indentation of the next line, in spaces (0 at first).
    qint16 CurrentIndex() const { return m_currentIndex; }
    void SetCurrentIndex(qint16 currentIndex) { m_currentIndex = currentIndex; }

    // Change the indentation by IndentSize; it is not held at 0, but a line added while it is
    // below 0 throws LbxError(InvalidCall). Passing the 16-bit range throws LbxError(Overflow).
    void Indent();
    void UnIndent();

    // "<!-- txt -->"; a "--" in the text, which would end the comment early, is written "- -".
    void AddComment(const QString& txt);
    // "<tag />" when flag is true; nothing otherwise.
    void AddTag(const QString& tag, bool flag = true);
    // "<tag>", then one level deeper.
    void AddOpenTag(const QString& tag);
    // One level back, then "</tag>".
    void AddCloseTag(const QString& tag);
    // "<tag attrs>value</tag>" on one line when twice the tag's length, plus the value's length,
    // plus the indentation is below RightColumn; otherwise the tags on lines of their own and
    // the value between them, one level deeper, in chunks of RightColumn - IndentSize characters.
    void AddTagAndValue(const QString& tag, const Variant& value, const QString& tagAttrs = QString());
    // One line: the indentation and str, as given.
    void Add(const QString& str);
    // Empties the list and resets the indentation; IndentSize and RightColumn stay.
    void Clear();
    // The colour 0x00BBGGRR as "#RRGGBB" (upper-case hexadecimal), or "-1" for no colour.
    void AddTagAndColour(const QString& tag, qint32 colour);

    // The text with "&", "<", ">", '"' and "'" written as entities; a character that XML does not
    // allow at all (a control character other than tab, line feed and carriage return, a lone
    // surrogate) becomes U+FFFD.
    static QString EscapedText(const QString& text);
    // A value's text for XML: as Variant::ToText, except that numbers always use "." as the
    // decimal point and dates are ISO 8601, whatever the regional settings.
    static QString ValueText(const Variant& value);

private:
    QString Indentation() const;

    StringList m_list;
    qint16 m_indentSize = 3;
    qint16 m_rightColumn = 80;
    qint16 m_currentIndex = 0;
};
