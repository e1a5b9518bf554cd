// The forward text reader: single characters, peeking and white space, the token readers with
// their delimiter rules, and the errors of indexing and number conversion.
#include "foundation/CharacterStream.h"
#include "ErrorNumber.h"
#include "foundation/LbxError.h"
#include "foundation/RegionalSettings.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

CharacterStream StreamOf(const QString& text)
{
    CharacterStream stream;
    stream.SetTextData(text);
    return stream;
}

} // namespace

TEST(CharacterStreamTest, NextCharRunsOutAndStays)
{
    CharacterStream stream = StreamOf(QStringLiteral("ab"));
    EXPECT_EQ(stream.NextChar(), QStringLiteral("a"));
    EXPECT_FALSE(stream.EndOfStream());
    EXPECT_EQ(stream.NextChar(), QStringLiteral("b"));
    EXPECT_TRUE(stream.EndOfStream());
    EXPECT_EQ(stream.NextChar(), QString());
    EXPECT_EQ(stream.NextChar(), QString());
    EXPECT_EQ(stream.Position(), 3);
    stream.Rewind();
    EXPECT_EQ(stream.PeekChar(), QStringLiteral("a"));
    EXPECT_EQ(stream.Position(), 1);
}

TEST(CharacterStreamTest, EmptyTextIsAtItsEnd)
{
    CharacterStream stream = StreamOf(QString());
    EXPECT_TRUE(stream.EndOfStream());
    EXPECT_EQ(stream.NextChar(), QString());
    EXPECT_EQ(stream.GetNextString(QStringLiteral("\""), QString(), true), QString());
    EXPECT_EQ(stream.GetNextIdent(), QString());
}

TEST(CharacterStreamTest, PeekNonWhiteMovesPastWhiteSpaceOnly)
{
    CharacterStream stream = StreamOf(QStringLiteral(" \t\r\nx"));
    EXPECT_EQ(stream.PeekNonWhiteChar(), QStringLiteral("x"));
    EXPECT_EQ(stream.Position(), 5);
    EXPECT_EQ(stream.NextNonWhiteChar(), QStringLiteral("x"));
    EXPECT_TRUE(stream.EndOfStream());
}

TEST(CharacterStreamTest, GetCharsUntilLeavesThePositionOnTheDelimiter)
{
    CharacterStream stream = StreamOf(QStringLiteral("key=>value"));
    EXPECT_EQ(stream.GetCharsUntil(QStringLiteral("=>")), QStringLiteral("key"));
    EXPECT_EQ(stream.Position(), 4);
    // Right at the position, and not found at all: nothing, and no move.
    EXPECT_EQ(stream.GetCharsUntil(QStringLiteral("=>")), QString());
    EXPECT_EQ(stream.Position(), 4);
    EXPECT_EQ(stream.GetCharsUntil(QStringLiteral(";")), QString());
    EXPECT_EQ(stream.Position(), 4);
}

TEST(CharacterStreamTest, GetNextStringDelimiterRules)
{
    const QString open = QStringLiteral("{\"'");
    const QString close = QStringLiteral("}\";'");
    struct Case
    {
        QString text;
        QString delimiters;
        QString terminators;
        bool include;
        QString token;
        QString rest;
    };
    const Case cases[] = {
        // A quote is closed by the same quote only.
        {QStringLiteral("\"a;b'c\";x"), open, close, false, QStringLiteral("a;b'c"), QStringLiteral(";x")},
        {QStringLiteral("\"a;b'c\";x"), open, close, true, QStringLiteral("\"a;b'c\""), QStringLiteral(";x")},
        {QStringLiteral("'say \"hi\"';"), open, close, false, QStringLiteral("say \"hi\""), QStringLiteral(";")},
        // A brace runs to the first of the terminators.
        {QStringLiteral("{abc\"d}"), open, close, false, QStringLiteral("abc"), QStringLiteral("d}")},
        // Unquoted: up to the first terminator, which is consumed.
        {QStringLiteral("  plain;next"), open, close, false, QStringLiteral("plain"), QStringLiteral("next")},
        // No delimiters: everything up to the terminator.
        {QStringLiteral("Data Source=x"), QString(), QStringLiteral("="), false, QStringLiteral("Data Source"),
         QStringLiteral("x")},
        // Both sets empty: the rest of the text.
        {QStringLiteral(" all of it"), QString(), QString(), false, QStringLiteral("all of it"), QString()},
        // An unclosed quote ends with the text.
        {QStringLiteral("\"open"), open, close, true, QStringLiteral("\"open"), QString()},
    };
    for (const Case& c : cases) {
        CharacterStream stream = StreamOf(c.text);
        EXPECT_EQ(stream.GetNextString(c.delimiters, c.terminators, c.include), c.token) << c.text.toStdString();
        EXPECT_EQ(stream.GetTextData().mid(stream.Position() - 1), c.rest) << c.text.toStdString();
    }
}

TEST(CharacterStreamTest, NumbersAndElements)
{
    RegionalSettings::SetCurrent(QLocale(QLocale::English, QLocale::UnitedKingdom));
    CharacterStream numbers = StreamOf(QStringLiteral("12, 34.5"));
    EXPECT_DOUBLE_EQ(numbers.GetNextNumber(), 12.0);
    EXPECT_DOUBLE_EQ(numbers.GetNextNumber(), 34.5);

    // The parenthesis opens the token and only another one closes it.
    CharacterStream parenthesised = StreamOf(QStringLiteral("(12)"));
    EXPECT_EQ(ErrorNumberOf([&] { parenthesised.GetNextNumber(); }), LbxError::TypeMismatch);
    CharacterStream word = StreamOf(QStringLiteral("twelve"));
    EXPECT_EQ(ErrorNumberOf([&] { word.GetNextNumber(); }), LbxError::TypeMismatch);

    CharacterStream elements = StreamOf(QStringLiteral("a, b c ,c"));
    EXPECT_EQ(elements.GetNextElementToComma(), QStringLiteral("a"));
    EXPECT_EQ(elements.GetNextElementToComma(), QStringLiteral("b c "));
    EXPECT_EQ(elements.GetNextElementToComma(), QStringLiteral("c"));
    EXPECT_EQ(elements.GetNextElementToComma(), QString());
    CharacterStream leadingComma = StreamOf(QStringLiteral(",b"));
    EXPECT_EQ(leadingComma.GetNextElementToComma(), QStringLiteral("b"));
    RegionalSettings::ResetToSystem();
}

TEST(CharacterStreamTest, IdentStopsBeforeItsEnder)
{
    CharacterStream stream = StreamOf(QStringLiteral("  name=value"));
    EXPECT_EQ(stream.GetNextIdent(), QStringLiteral("name"));
    EXPECT_EQ(stream.PeekChar(), QStringLiteral("="));
    EXPECT_EQ(stream.GetNextIdent(), QString());
    for (const QChar ender : QStringLiteral("\"<>,.'=\\/?&%!~ ")) {
        CharacterStream s = StreamOf(QStringLiteral("ab") + ender + QStringLiteral("c"));
        EXPECT_EQ(s.GetNextIdent(), QStringLiteral("ab")) << QString(ender).toStdString();
    }
}

TEST(CharacterStreamTest, CharIndexingAndWriting)
{
    CharacterStream stream = StreamOf(QStringLiteral("abc"));
    EXPECT_EQ(stream.Char(3), QStringLiteral("c"));
    EXPECT_EQ(stream.Char(4), QString());
    EXPECT_EQ(ErrorNumberOf([&] { stream.Char(0); }), LbxError::InvalidCall);
    stream.SetChar(2, QStringLiteral("XY"));
    stream.SetChar(1, QString());
    EXPECT_EQ(stream.GetTextData(), QStringLiteral("aXc"));
    EXPECT_EQ(ErrorNumberOf([&] { stream.SetChar(4, QStringLiteral("d")); }), LbxError::InvalidCall);
    stream.SetPosition(9);
    EXPECT_TRUE(stream.EndOfStream());
    EXPECT_EQ(stream.PeekChar(), QString());
}
