// The layer stack, notes and serial-number dialogs' models: what they show, what OK accepts,
// and that nothing reaches the layout before it is confirmed.
#include "designer/dialogs/PagePropertyModels.h"

#include "DesignerTestSupport.h"

namespace {

using Flag = LayerStackModel::Flag;

// The position in the name list is the layer number itself: 0 is the non-printable layer, 1 to 10
// are the numbered ones, 11 is the overlay and 12 the UV layer. Select takes the same number, and
// Value then answers for that layer.
TEST(LayerStackModelTest, ListsTheLayersAndShowsTheSelectedOnesFlags)
{
    const QStringList names = LayerStackModel::LayerNames();
    // Stops the test on a wrong size, because the positions up to 12 are read next.
    ASSERT_EQ(names.size(), 13);
    EXPECT_EQ(names.at(0), QStringLiteral("Non Printable"));
    EXPECT_EQ(names.at(1), QStringLiteral("     1"));
    EXPECT_EQ(names.at(10), QStringLiteral("     10"));
    EXPECT_EQ(names.at(11), QStringLiteral("Overlay"));
    EXPECT_EQ(names.at(12), QStringLiteral("UV"));

    struct Case
    {
        int layer;
        QString caption;
        bool printable, visible, locked, overlay, uv;
    };
    const Layout layout;
    LayerStackModel model(layout);
    // The flags of a new layout: layer 0 is locked and does not print, layer 5 stands for an
    // ordinary printing layer, and layers 11 and 12 carry their own flag instead of the printable
    // one.
    for (const Case& c : {Case{0, QStringLiteral("Layer 0:"), false, true, true, false, false},
                          Case{5, QStringLiteral("Layer 5:"), true, true, false, false, false},
                          Case{11, QStringLiteral("Layer 11:"), false, true, false, true, false},
                          Case{12, QStringLiteral("Layer 12:"), false, true, false, false, true}}) {
        SCOPED_TRACE(c.layer);
        model.Select(c.layer);
        EXPECT_EQ(model.FrameCaption(), c.caption);
        EXPECT_EQ(model.Value(Flag::Printable), c.printable);
        EXPECT_EQ(model.Value(Flag::Visible), c.visible);
        EXPECT_EQ(model.Value(Flag::Locked), c.locked);
        EXPECT_EQ(model.Value(Flag::Overlay), c.overlay);
        EXPECT_EQ(model.Value(Flag::UV), c.uv);
    }
}

TEST(LayerStackModelTest, ChangesReachTheLayoutOnlyWhenApplied)
{
    Layout layout;
    LayerStackModel model(layout);
    model.Select(0);
    model.SetValue(Flag::Locked, false);
    // Moving to another layer must not lose the change made to layer 0; the model holds the edits
    // of several layers until Apply.
    model.Select(7);
    model.SetValue(Flag::Visible, false);
    model.SetValue(Flag::UV, true);
    // A selection of -1 means no layer, and the caption then drops its number.
    model.Select(-1);
    model.SetValue(Flag::Printable, false); // a click with nothing selected is ignored
    EXPECT_EQ(model.FrameCaption(), QStringLiteral("Layer"));

    EXPECT_TRUE(layout.GetLayer(0).Locked()) << "cancelled: nothing written";
    model.Apply(layout);
    EXPECT_FALSE(layout.GetLayer(0).Locked());
    EXPECT_FALSE(layout.GetLayer(7).Visible());
    EXPECT_TRUE(layout.GetLayer(7).UV());
    // Layer 7 was the last one selected before -1, so this shows that the ignored click did not
    // fall through to it.
    EXPECT_TRUE(layout.GetLayer(7).Printable());
    EXPECT_TRUE(layout.GetLayer(3).Visible());
}

TEST(NotesModelTest, OnlyAConfirmedChangeCounts)
{
    const QString before = QStringLiteral("Front desk");
    // std::nullopt means there is nothing to change. It differs from an empty string, which is a
    // confirmed clearing of the notes, as the fourth check shows.
    EXPECT_EQ(NotesModel::Result(before, before, true), std::nullopt);
    EXPECT_EQ(NotesModel::Result(before, QStringLiteral("front desk"), true), QStringLiteral("front desk"));
    EXPECT_EQ(NotesModel::Result(before, QStringLiteral("Other"), false), std::nullopt);
    EXPECT_EQ(NotesModel::Result(before, QString(), true), QString());
    // The text box's line feeds are the notes' line breaks.
    EXPECT_EQ(NotesModel::Result(QStringLiteral("a\r\nb"), QStringLiteral("a\nb"), true), std::nullopt);
    // The text comes back with CR LF line ends, so "a\nB\nc" is returned as "a\r\nB\r\nc".
    EXPECT_EQ(NotesModel::Result(QStringLiteral("a\r\nb"), QStringLiteral("a\nB\nc"), true),
              QStringLiteral("a\r\nB\r\nc"));
}

TEST(SerialNumberModelTest, WholeNumbersWithinThirtyTwoBits)
{
    struct Case
    {
        const char* text;
        std::optional<qint32> value;
    };
    // Blanks around the number and a leading sign are accepted, but not a blank after the sign.
    // 2147483647 is the largest value that fits and 2147483648 is one too many. Fractions,
    // exponents, hexadecimal and empty text give no value.
    for (const Case& c :
         {Case{"42", 42}, Case{" -1 ", -1}, Case{"+7", 7}, Case{"2147483647", 2147483647},
          Case{"-2147483648", std::numeric_limits<qint32>::min()}, Case{"2147483648", std::nullopt},
          Case{"", std::nullopt}, Case{"12a", std::nullopt}, Case{"1.5", std::nullopt}, Case{"1e3", std::nullopt},
          Case{"- 4", std::nullopt}, Case{"0x10", std::nullopt}, Case{"99999999999999999999", std::nullopt}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SerialNumberModel::ParseWhole(QString::fromLatin1(c.text)), c.value);
    }
}

TEST(SerialNumberModelTest, OkChecksTheNextNumberFirstAndWritesAllThree)
{
    Layout layout;
    layout.SetNextSerial(5);
    layout.SetSerialIncrement(2);
    SerialNumberModel model(layout);
    EXPECT_EQ(model.NextSerial, QStringLiteral("5"));
    EXPECT_EQ(model.Increment, QStringLiteral("2"));

    model.NextSerial = QStringLiteral("x");
    model.Increment = QStringLiteral("y");
    // Both boxes are wrong here, but only the first is reported; the increment gets its message
    // once the next number is valid.
    EXPECT_EQ(model.Check(), QStringLiteral("'Next Serial Number' must be an integer."));
    model.NextSerial = QStringLiteral("999");
    EXPECT_EQ(model.Check(), QStringLiteral("'Increment' must be an integer."));
    model.Increment = QStringLiteral("-1");
    model.Pattern = QStringLiteral("0000");
    // An empty string means that the boxes are accepted, a negative increment included.
    EXPECT_EQ(model.Check(), QString());
    EXPECT_EQ(layout.NextSerial(), 5) << "nothing written before Apply";
    model.Apply(layout);
    // The pattern "0000" pads 999 to four digits, giving "0999".
    EXPECT_EQ(layout.SerialText(), QStringLiteral("0999"));
    layout.CardPrinted();
    // Printing a card adds the increment: 999 + (-1) = 998.
    EXPECT_EQ(layout.NextSerial(), 998) << "a negative increment counts down";
    layout.SetNextSerial(12345);
    // A number longer than the pattern is shown in full and not cut to four digits.
    EXPECT_EQ(layout.SerialText(), QStringLiteral("12345"));
}

} // namespace
