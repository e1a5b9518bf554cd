// The indented XML text builder: line forms, indentation, the fold rule, colours, escaping of
// values and comments (checked by parsing the result), and locale-independent numbers.
#include "foundation/XMLStringList.h"
#include "ErrorNumber.h"
#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"
#include "foundation/RegionalSettings.h"
#include "foundation/XMLLines.h"

#include <QXmlStreamReader>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The text of every element named tag in the document, with the folding's line breaks and
// indentation taken out; fails the test when the document does not parse.
QStringList ParsedValues(const XMLStringList& xml, const QString& tag)
{
    // Parses the whole builder output, so the lines must form one document with a single root
    // element.
    QXmlStreamReader reader(xml.List().Text());
    QStringList values;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == tag) {
            // Also moves the reader on to the matching end tag, so the loop continues after this
            // element.
            QString text = reader.readElementText();
            QString joined;
            for (const QString& line : text.split(QStringLiteral("\n")))
                joined += line.trimmed();
            // Only folded text is trimmed and joined; a one-line value keeps its own leading and
            // trailing blanks. A folded value with a blank at a chunk edge would lose it here, so
            // the folded values used below contain none.
            values.append(text.contains(u'\n') ? joined : text);
        }
    }
    // An error also makes atEnd() true, so the loop ends on a broken document and only this check
    // tells the two apart.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return values;
}

// An open tag indents the lines after it by one step of 3, and a close tag steps back before it
// writes itself. Attributes go inside the string given to AddOpenTag, while AddCloseTag takes the
// bare name.
TEST(XMLStringListTest, WritesIndentedElements)
{
    XMLStringList xml;
    EXPECT_EQ(xml.IndentSize(), 3);
    EXPECT_EQ(xml.RightColumn(), 80);
    EXPECT_EQ(xml.CurrentIndex(), 0);
    xml.AddOpenTag(QStringLiteral("card"));
    xml.AddTagAndValue(QStringLiteral("width"), Variant(qint32(54)));
    xml.AddTagAndValue(QStringLiteral("background"), Variant("x"),
                       QStringLiteral("mimetype=\"image/jpeg\" dpi=\"300\""));
    xml.AddTag(QStringLiteral("bold"));
    // With false as second argument the tag is left out altogether: the expected lines go from
    // bold straight to the comment.
    xml.AddTag(QStringLiteral("italic"), false);
    xml.AddComment(QStringLiteral("sides"));
    xml.AddOpenTag(QStringLiteral("side number=\"1\""));
    // Add indents the line but writes the markup as it stands, without escaping.
    xml.Add(QStringLiteral("<raw/>"));
    xml.AddCloseTag(QStringLiteral("side"));
    xml.AddCloseTag(QStringLiteral("card"));
    EXPECT_EQ(LinesOf(xml), (QStringList{
                                QStringLiteral("<card>"),
                                QStringLiteral("   <width>54</width>"),
                                QStringLiteral("   <background mimetype=\"image/jpeg\" dpi=\"300\">x</background>"),
                                QStringLiteral("   <bold />"),
                                QStringLiteral("   <!-- sides -->"),
                                QStringLiteral("   <side number=\"1\">"),
                                QStringLiteral("      <raw/>"),
                                QStringLiteral("   </side>"),
                                QStringLiteral("</card>"),
                            }));
    // Back at 0 because each open tag had its close tag.
    EXPECT_EQ(xml.CurrentIndex(), 0);
}

TEST(XMLStringListTest, FoldsWhenTwiceTheTagPlusValuePlusIndentReachesTheRightColumn)
{
    struct Case
    {
        int tagLength;
        int valueLength;
        int indent;
        bool folded;
    };
    // The sum is 2 * tag + value + indent, and folding starts at 80: 20 + 59 + 0 = 79 stays on one
    // line, 20 + 60 + 0 = 80 folds. The five characters of the brackets and the slash are not
    // counted, so the unfolded line of the first case is really 84 wide.
    const Case cases[] = {
        {10, 59, 0, false}, {10, 60, 0, true}, {10, 56, 3, false}, {10, 57, 3, true}, {4, 71, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.valueLength);
        XMLStringList xml;
        // Sets the indentation directly, without an open tag, so that the element's own lines are
        // the only ones counted.
        xml.SetCurrentIndex(static_cast<qint16>(c.indent));
        xml.AddTagAndValue(QString(c.tagLength, u't'), Variant(QString(c.valueLength, u'v')));
        // Three lines are the open tag, one chunk and the close tag, as no folded value here is
        // longer than one chunk of 77.
        EXPECT_EQ(xml.List().Count(), c.folded ? 3 : 1);
    }
}

TEST(XMLStringListTest, FoldedValueComesInChunksOfRightColumnLessIndentSize)
{
    XMLStringList xml;
    // The width is 80 - 3 = 77, so these 200 characters are cut into 77, 77 and a remainder of 46,
    // one letter for each chunk.
    const QString value = QString(77, u'a') + QString(77, u'b') + QString(46, u'c');
    xml.AddTagAndValue(QStringLiteral("data"), Variant(value));
    EXPECT_EQ(LinesOf(xml), (QStringList{
                                QStringLiteral("<data>"),
                                QStringLiteral("   ") + QString(77, u'a'),
                                QStringLiteral("   ") + QString(77, u'b'),
                                QStringLiteral("   ") + QString(46, u'c'),
                                QStringLiteral("</data>"),
                            }));
    EXPECT_EQ(xml.CurrentIndex(), 0);

    // The chunk width does not follow the indentation.
    XMLStringList deep;
    // Chunks stand at 30 + 3 = 33 spaces and are still 77 wide, so a full line reaches column 110,
    // past the right column. The 100 characters give 77 and 23, four lines with the two tags.
    deep.SetCurrentIndex(30);
    deep.AddTagAndValue(QStringLiteral("data"), Variant(QString(100, u'x')));
    ASSERT_EQ(deep.List().Count(), 4);
    EXPECT_EQ(deep.List().Items(2), QString(33, u' ') + QString(77, u'x'));
    EXPECT_EQ(deep.List().Items(3), QString(33, u' ') + QString(23, u'x'));
}

TEST(XMLStringListTest, WritesColoursAsRedGreenBlue)
{
    struct Case
    {
        qint32 colour;
        QString text;
    };
    // Red sits in the lowest byte, so 0x030201 is read as 01, 02, 03 and 255 is pure red. The
    // value -1 is written as a plain number, but other negative values are not special: 0x8000FF00
    // loses its top byte and gives #00FF00.
    const Case cases[] = {
        {-1, QStringLiteral("-1")},
        {0x030201, QStringLiteral("#010203")},
        {255, QStringLiteral("#FF0000")},
        {0, QStringLiteral("#000000")},
        {0x00FF0000, QStringLiteral("#0000FF")},
        {static_cast<qint32>(0x8000FF00), QStringLiteral("#00FF00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        XMLStringList xml;
        xml.AddTagAndColour(QStringLiteral("bgcolor"), c.colour);
        EXPECT_EQ(LinesOf(xml), QStringList{QStringLiteral("<bgcolor>") + c.text + QStringLiteral("</bgcolor>")});
    }
}

TEST(XMLStringListTest, ClearKeepsTheSettingsAndResetsTheIndentation)
{
    XMLStringList xml;
    xml.SetIndentSize(2);
    xml.SetRightColumn(40);
    // Left open on purpose: the indentation is then 2, and Clear has to bring it back to 0 while
    // keeping the indent size and right column.
    xml.AddOpenTag(QStringLiteral("a"));
    xml.Clear();
    EXPECT_EQ(xml.List().Count(), 0);
    EXPECT_EQ(xml.CurrentIndex(), 0);
    EXPECT_EQ(xml.IndentSize(), 2);
    EXPECT_EQ(xml.RightColumn(), 40);
    xml.AddOpenTag(QStringLiteral("b"));
    xml.AddTag(QStringLiteral("c"));
    EXPECT_EQ(LinesOf(xml), (QStringList{QStringLiteral("<b>"), QStringLiteral("  <c />")}));
}

TEST(XMLStringListTest, UnbalancedOrImpossibleLayoutsFailLoudly)
{
    XMLStringList xml;
    // Going below zero is accepted here and gives 0 - 3 = -3; the error comes with the next line
    // written, and that line is not added to the list.
    xml.UnIndent();
    EXPECT_EQ(xml.CurrentIndex(), -3);
    EXPECT_EQ(ErrorNumberOf([&] { xml.AddTag(QStringLiteral("a")); }), LbxError::InvalidCall);
    EXPECT_EQ(xml.List().Count(), 0);

    XMLStringList narrow;
    // The sum 2 * 1 + 10 = 12 reaches column 3, so the value has to fold, but the chunk width
    // would be 3 - 3 = 0.
    narrow.SetRightColumn(3);
    EXPECT_EQ(ErrorNumberOf([&] { narrow.AddTagAndValue(QStringLiteral("a"), Variant("long value")); }),
              LbxError::InvalidCall);

    XMLStringList deep;
    // 32766 + 3 = 32769 is more than the 32767 a signed 16-bit number holds.
    deep.SetCurrentIndex(32766);
    EXPECT_EQ(ErrorNumberOf([&] { deep.Indent(); }), LbxError::Overflow);
}

TEST(XMLStringListTest, EscapesValuesSoTheDocumentParsesBack)
{
    // The text "&amp; already" must come back literally, so its ampersand is escaped again. The
    // 180 characters of the fourth value fold, and they parse back only if no line break falls
    // inside an entity. The first value stays on one line even when its entities are counted: 8 +
    // 66 + 3 = 77.
    const QString values[] = {
        QStringLiteral("Smith & Sons <Ltd> \"quoted\" 'single'"),
        QStringLiteral("</text><injected>"),
        QStringLiteral("&amp; already"),
        QString(90, u'&') + QString(90, u'<'),
        QStringLiteral("emoji \U0001F600 and é"),
    };
    XMLStringList xml;
    xml.AddOpenTag(QStringLiteral("card"));
    // XML forbids two hyphens in a row inside a comment, so a space is put after each hyphen that
    // another one follows.
    xml.AddComment(QStringLiteral("a -- b ---> c"));
    for (const QString& value : values)
        xml.AddTagAndValue(QStringLiteral("text"), Variant(value));
    xml.AddCloseTag(QStringLiteral("card"));
    const QStringList parsed = ParsedValues(xml, QStringLiteral("text"));
    ASSERT_EQ(parsed.size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(parsed[i], values[i]);
    EXPECT_EQ(xml.List().Items(2), QStringLiteral("   <!-- a - - b - - -> c -->"));
    EXPECT_EQ(xml.List().Items(3), QStringLiteral("   <text>Smith &amp; Sons &lt;Ltd&gt; &quot;quoted&quot; "
                                                  "&apos;single&apos;</text>"));
}

TEST(XMLStringListTest, CharactersThatXmlForbidsBecomeReplacementCharacters)
{
    XMLStringList xml;
    // U+0001 is a control character and 0xD800 a surrogate without its partner; each becomes one
    // U+FFFD, so the length in UTF-16 units stays 4.
    xml.AddTagAndValue(QStringLiteral("v"), Variant(QStringLiteral("a") + QChar(0x01) + QChar(0xD800) + u'b'));
    EXPECT_EQ(xml.List().Items(1), QStringLiteral("<v>a\uFFFD\uFFFDb</v>"));
    EXPECT_EQ(ParsedValues(xml, QStringLiteral("v")), QStringList{QStringLiteral("a\uFFFD\uFFFDb")});
}

TEST(XMLStringListTest, FoldingNeverSplitsASurrogatePair)
{
    XMLStringList xml;
    // The emoji takes units 77 and 78, so a plain cut at 77 would separate its halves. The first
    // chunk therefore stops at 76 and the pair moves whole to the second.
    const QString value = QString(76, u'a') + QStringLiteral("\U0001F600") + QString(10, u'b');
    xml.AddTagAndValue(QStringLiteral("v"), Variant(value));
    ASSERT_EQ(xml.List().Count(), 4);
    EXPECT_EQ(xml.List().Items(2), QStringLiteral("   ") + QString(76, u'a'));
    EXPECT_EQ(ParsedValues(xml, QStringLiteral("v")), QStringList{value});
}

// Pins a locale for one test and puts the system's back afterwards, whatever happens.
struct LocaleScope
{
    explicit LocaleScope(const QLocale& locale) { RegionalSettings::SetCurrent(locale); }
    // Goes back to the system's locale, not to one that was set before the scope began.
    ~LocaleScope() { RegionalSettings::ResetToSystem(); }
};

TEST(XMLStringListTest, NumbersAndDatesIgnoreTheRegionalSettings)
{
    // German writes a decimal comma, so any use of the current locale would show as 85,6. The
    // named variable keeps the locale in force until the test ends.
    const LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    XMLStringList xml;
    xml.AddTagAndValue(QStringLiteral("d"), Variant(85.6));
    xml.AddTagAndValue(QStringLiteral("s"), Variant(0.5f));
    xml.AddTagAndValue(QStringLiteral("c"), Variant::FromCurrency(-12.25));
    // A date at midnight is written without a time; the next one carries a time and gets the "T"
    // form.
    xml.AddTagAndValue(QStringLiteral("day"), Variant::FromDate(DateSerial::FromDate(QDate(2024, 3, 5))));
    xml.AddTagAndValue(QStringLiteral("at"),
                       Variant::FromDate(DateSerial::FromDateAndTime(QDate(2024, 3, 5), QTime(14, 30, 5))));
    xml.AddTagAndValue(QStringLiteral("n"), Variant(qint32(-7)));
    xml.AddTagAndValue(QStringLiteral("b"), Variant(true));
    EXPECT_EQ(LinesOf(xml), (QStringList{
                                QStringLiteral("<d>85.6</d>"),
                                QStringLiteral("<s>0.5</s>"),
                                QStringLiteral("<c>-12.25</c>"),
                                QStringLiteral("<day>2024-03-05</day>"),
                                QStringLiteral("<at>2024-03-05T14:30:05</at>"),
                                QStringLiteral("<n>-7</n>"),
                                QStringLiteral("<b>True</b>"),
                            }));
}

} // namespace
