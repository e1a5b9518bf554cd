// Reads an expression text one token at a time, on demand, with a one-token look-ahead. It
// classifies characters only: meaning is the evaluator's business. Lexical errors come back as
// error tokens carrying their message.
#pragma once

#include "expressions/Token.h"

#include <QString>
#include <vector>

// The tokens read from one text from one start, in reading order, each with the positions before
// and after it. Reading a text again with its tape hands back the recorded tokens instead of
// reading the characters again; tokens past the end of the tape are read and added to it.
struct TokenTape
{
    struct Entry
    {
        int position;
        int next;
        Token token;
    };
    std::vector<Entry> entries;
};

class Tokeniser
{
public:
    // Reads the text from its first character. Throws LbxError (overflow) for a text of 32767
    // characters or more, the most that 16-bit positions can address.
    void Init(const QString& text);
    // Reads the part of the text from the 1-based start on, as if only that part had been given.
    // Throws LbxError (invalid procedure call) for a start below 1.
    void Init(const QString& text, int start);
    // The same, replaying and extending the tape, which must have been recorded from the same
    // text and start and must outlive the reading.
    void Init(const QString& text, int start, TokenTape* tape);

    Token GetNextToken();
    // The 1-based position, within the text being read, of the next character to read.
    qint16 CurrentPos() const { return static_cast<qint16>(m_position); }
    // The token that GetNextToken would return next; the position is left as it was.
    Token PeekNextToken();
    // The type of that token when it is a single punctuation character ("(", ")", "." or ","),
    // otherwise None; cheaper than PeekNextToken where only those matter.
    TokenType PeekPunctuation() const;

private:
    // The character at a 1-based position; the text is read as if a line feed ended it, which is
    // the end marker, so every position up to the length has a character.
    QChar CharAt(int position) const
    {
        const qsizetype index = m_offset + position - 1;
        return index < m_text.size() ? m_text[index] : QChar(u'\n');
    }
    Token ReadToken();
    void SkipWhitespace();
    void SkipToLineEnd();
    Token ReadNumber();
    Token ReadIdentifier();
    Token ReadText();
    Token ReadOperator(QChar c, QChar next);

    QString m_text;
    qsizetype m_offset = 0; // index in m_text of the first character read
    int m_position = 1;
    int m_length = 1; // the characters read, the end marker included
    TokenTape* m_tape = nullptr;
    size_t m_cursor = 0; // the entry of the tape that the next token is
};
