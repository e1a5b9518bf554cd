// A forward reader over one text: single characters with or without advancing, white-space
// skipping and a few token readers (delimited strings, numbers, identifiers, comma-separated
// elements). The precise text layout reads its text through it, character by character, and
// connection strings are split into keys and values with it.
//
// Positions are 1-based. White space is space, carriage return, line feed and tab. The readers
// never fail at the end of the text: they give "" or a shorter token. A character result is a
// text of one character, or "" when nothing is left.
#pragma once

#include "foundation/Variant.h"

#include <QString>
#include <QtGlobal>

class CharacterStream
{
public:
    // Loads the text (any value, as its text); the position returns to 1.
    void SetTextData(const Variant& value);
    void SetTextData(const QString& text);
    const QString& GetTextData() const { return m_text; }
    void Rewind() { m_position = 1; }

    // The character at the position, which then moves on; "" past the end (the position stays).
    QString NextChar();
    // The text from the position up to the next occurrence of the delimiter, leaving the position
    // on the delimiter; "" with the position unchanged when the delimiter does not occur or
    // starts right at the position.
    QString GetCharsUntil(const QString& delimiter);
    QString NextNonWhiteChar();
    // The character at the position, without moving; "" past the end.
    QString PeekChar() const;
    // Skips white space (which moves the position), then peeks.
    QString PeekNonWhiteChar();
    // The character at a 1-based index whatever the position; "" beyond the end. An index below
    // 1 throws LbxError (invalid argument).
    QString Char(qint32 index) const;
    // Replaces the character at the index with the value's first character; an empty value
    // changes nothing. An index outside the text throws LbxError (invalid argument).
    void SetChar(qint32 index, const QString& value);
    bool EndOfStream() const { return m_position > m_length; }
    void SkipWhiteSpace();

    // A number in the regional format, ended by "(,)[] " or the end of the text; a token that is
    // no number throws LbxError (type mismatch).
    double GetNextNumber();
    // Skips white space, then takes characters up to white space, a double quote or one of
    // < > , . ' = \ / ? & % ! ~, which is left unread. May be empty.
    QString GetNextIdent();
    // Skips white space, then the text up to the next comma, which is consumed.
    QString GetNextElementToComma();
    // The general token reader. With terminators empty the delimiters end the token too. White
    // space is skipped; a first character among the delimiters opens the token (and when it is
    // also a terminator, only that same character closes it, as a quote does); the token runs to
    // the first character of the end set, which is consumed. With includeDelimiters the opening
    // and closing characters are part of the result.
    QString GetNextString(const QString& delimiters, const QString& terminators, bool includeDelimiters);

    qint32 Position() const { return m_position; }
    void SetPosition(qint32 position) { m_position = position; }

    static bool IsWhiteSpace(QChar c);

private:
    QString m_text;
    qint32 m_position = 1;
    // The length when the text was loaded; writing single characters does not change it.
    qint32 m_length = 0;
};
