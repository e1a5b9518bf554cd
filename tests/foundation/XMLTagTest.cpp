// The XML tree tag: children, path search by names and the indented dump.
#include "foundation/XMLTag.h"
#include "foundation/LbxError.h"
#include "foundation/StringList.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// StringList counts from 1, so the loop runs up to and including Count().
QStringList StringsOf(const StringList& list)
{
    QStringList strings;
    for (int i = 1; i <= list.Count(); ++i)
        strings.append(list.Items(i));
    return strings;
}

TEST(XMLTagTest, FindFollowsAPathOfNamesIgnoringCase)
{
    // The root has no name and takes no part in the path; the search begins with its children.
    XMLTag root;
    auto card = root.AddTag(QStringLiteral("Card"));
    auto side = card->AddTag(QStringLiteral("Side"));
    auto secondSide = card->AddTag(QStringLiteral("side"));
    auto front = side->AddTag(QStringLiteral("front"));
    struct Case
    {
        QString path;
        std::shared_ptr<XMLTag> found;
    };
    // Each backslash goes down one level, and a missing step ends the search with null. A bare
    // "side" fails because only direct children are compared. With two children named alike the
    // first one wins, so "CARD\side" gives side and not secondSide.
    const Case cases[] = {
        {QStringLiteral("card"), card},
        {QStringLiteral("CARD\\side"), side},
        {QStringLiteral("card\\side\\Front"), front},
        {QStringLiteral("side"), nullptr},
        {QStringLiteral("card\\back"), nullptr},
        {QStringLiteral("nothing\\side"), nullptr},
        {QStringLiteral("card\\side\\front\\deeper"), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(root.Find(c.path), c.found);
    }
    EXPECT_EQ(card->Children().Count(), 2);
    EXPECT_EQ(card->Children().Items(2), secondSide);
}

TEST(XMLTagTest, DumpIndentsOneSpaceALevel)
{
    XMLTag root;
    root.SetName(QStringLiteral("r"));
    root.SetValue(QStringLiteral("v"));
    root.Attributes().Add(QStringLiteral("a"), Variant(qint32(1)));
    root.Attributes().Add(QStringLiteral("b"), Variant("two"));
    auto child = root.AddTag(QStringLiteral("c"));
    child->SetValue(QStringLiteral("w"));
    child->AddTag(QStringLiteral("g"));
    StringList lines;
    root.Dump(lines, 0);
    // The value stands one space deeper than its tag, but a child tag two deeper: one level for
    // the child list and one for the tag in it. So c is at 2, its value at 3 and g at 4.
    EXPECT_EQ(StringsOf(lines), (QStringList{
                                    QStringLiteral("<r a='1' b='two'>"),
                                    QStringLiteral(" v"),
                                    QStringLiteral("  <c>"),
                                    QStringLiteral("   w"),
                                    QStringLiteral("    <g>"),
                                    QStringLiteral("    </g>"),
                                    QStringLiteral("  </c>"),
                                    QStringLiteral("</r>"),
                                }));
}

TEST(XMLTagTest, DumpCutsLongValuesAndEscapesData)
{
    XMLTag tag;
    tag.SetName(QStringLiteral("t"));
    // 131 characters, of which the dump keeps the first 128. At level 2 the value is indented by 2
    // + 1 = 3 spaces.
    tag.SetValue(QString(128, u'x') + QStringLiteral("cut"));
    StringList cut;
    tag.Dump(cut, 2);
    ASSERT_EQ(cut.Count(), 3);
    EXPECT_EQ(cut.Items(2), QStringLiteral("   ") + QString(128, u'x'));

    tag.SetValue(QStringLiteral("a < b & c"));
    // The dump puts attributes in single quotes, so an unescaped apostrophe in O'Brien would end
    // the value early.
    tag.Attributes().Add(QStringLiteral("owner"), Variant("O'Brien & \"Co\""));
    StringList escaped;
    tag.Dump(escaped, 0);
    EXPECT_EQ(escaped.Items(1), QStringLiteral("<t owner='O&apos;Brien &amp; &quot;Co&quot;'>"));
    QXmlStreamReader reader(escaped.Text());
    ASSERT_EQ(reader.readNext(), QXmlStreamReader::StartDocument);
    ASSERT_EQ(reader.readNext(), QXmlStreamReader::StartElement);
    EXPECT_EQ(reader.attributes().value(QStringLiteral("owner")).toString(), QStringLiteral("O'Brien & \"Co\""));
    // The element text includes the line breaks and indentation of the dump, which trimmed()
    // removes before comparing.
    EXPECT_EQ(reader.readElementText().trimmed(), QStringLiteral("a < b & c"));
    EXPECT_FALSE(reader.hasError());
}

TEST(XMLTagTest, DumpAtANegativeLevelFails)
{
    XMLTag tag;
    StringList lines;
    try {
        tag.Dump(lines, -1);
        // Reached only if Dump does not throw; FAIL then records the failure and returns from the
        // test.
        FAIL() << "no error";
    } catch (const LbxError& error) {
        EXPECT_EQ(error.Number(), LbxError::InvalidCall);
    }
    // The level is refused before anything is written, so the caller's list is left empty.
    EXPECT_EQ(lines.Count(), 0);
}

} // namespace
