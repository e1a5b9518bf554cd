/*
 * Checks the named colours by slot number, both through ColoursADO, which serves one shared table,
 * and on a NamedColourTable of its own. The shared table must be filled by InitNamedColours before
 * it is read, so the tests that use it call that first. SlotOf and Rgb turn a slot and a set of
 * channels into values that can be compared. The last test builds its own table, so filling it to
 * capacity leaves the shared one alone.
 */
#include "foundation/NamedColourTable.h"
#include "foundation/ColoursADO.h"
#include "foundation/LbxError.h"

#include <QColor>
#include <QMap>
#include <gtest/gtest.h>

namespace {

struct Entry
{
    QString name;
    qint32 colour;
};

// Gathers the two output arguments of GetNamedColour into one value. An LbxError for a bad slot
// passes through to the caller, which the range checks rely on.
Entry SlotOf(int slot)
{
    Entry entry;
    ColoursADO::GetNamedColour(slot, entry.name, entry.colour);
    return entry;
}

// Packs red into the lowest byte and blue into the third: (0, 51, 153) gives 51 * 256 + 153 *
// 65536 = 10040064. Each channel must lie in 0 to 255, or it spills into the next.
qint32 Rgb(int red, int green, int blue)
{
    return red + 256 * green + 65536 * blue;
}

} // namespace

TEST(NamedColours, TheTableHolds225ColoursInItsOrder)
{
    ColoursADO::InitNamedColours();
    // The second call must not add the colours again; the count below would show it.
    ColoursADO::InitNamedColours();
    ASSERT_EQ(ColoursADO::NamedColourCount(), 225);
    struct Case
    {
        int slot;
        const char* name;
        qint32 colour;
    };
    // Slots 0 and 226 lie just outside the filled part and read as an empty name with colour 0.
    // "Blue Violet" stands at both 27 and 211 with different colours, so a name does not identify
    // a slot.
    const Case cases[] = {
        {0, "", 0},
        {1, "Black", Rgb(0, 0, 0)},
        {14, "Navy Blue", Rgb(0, 51, 153)},
        {18, "Sky Blue", Rgb(0, 204, 255)},
        {19, "Alice Blue", Rgb(240, 248, 255)},
        {27, "Blue Violet", Rgb(138, 43, 226)},
        {147, "Yellow Green", Rgb(154, 205, 50)},
        {148, "Light BlueGreen", Rgb(153, 204, 204)},
        {152, "Pine Forest Green", Rgb(0, 102, 51)},
        {157, "Turquoise (lighter)", Rgb(102, 255, 204)},
        {211, "Blue Violet", Rgb(153, 102, 255)},
        {217, "90% Black", Rgb(25, 25, 25)},
        {225, "10% Black", Rgb(229, 229, 229)},
        {226, "", 0},
    };
    for (const Case& c : cases) {
        const Entry entry = SlotOf(c.slot);
        EXPECT_EQ(entry.name, QString::fromUtf8(c.name)) << c.slot;
        EXPECT_EQ(entry.colour, c.colour) << c.slot;
    }
    EXPECT_EQ(ColoursADO::AccentRed(), Rgb(201, 0, 0));
    EXPECT_EQ(ColoursADO::AccentBlue(), Rgb(0, 97, 199));
    EXPECT_EQ(ColoursADO::AccentPaleBlue(), Rgb(166, 195, 253));
    // Unlike the unfilled slot 226, a slot beyond the table's room or below 0 is an error.
    EXPECT_THROW(SlotOf(301), LbxError);
    EXPECT_THROW(SlotOf(-1), LbxError);
}

TEST(NamedColours, TheWebColoursCarryTheStandardValuesOfTheirNames)
{
    ColoursADO::InitNamedColours();
    // The entries that carry another name than the standard's.
    const QMap<QString, QString> renamed = {
        {QStringLiteral("Redwood"), QStringLiteral("brown")},
        {QStringLiteral("Yellow Gold"), QStringLiteral("gold")},
        {QStringLiteral("Khaki (lighter)"), QStringLiteral("khaki")},
        {QStringLiteral("Lighter Green"), QStringLiteral("lightgreen")},
        {QStringLiteral("Yellow (10%)"), QStringLiteral("lightyellow")},
        {QStringLiteral("Pale Pink"), QStringLiteral("pink")},
        {QStringLiteral("Powder Blue (lighter)"), QStringLiteral("powderblue")},
        {QStringLiteral("Sky Blue (lighter)"), QStringLiteral("skyblue")},
    };
    // These slots run from Alice Blue to Yellow Green, the stretch that holds the web colours.
    for (int slot = 19; slot <= 147; ++slot) {
        const Entry entry = SlotOf(slot);
        // Names not in the map are looked up without spaces and in lower case, so "Alice Blue"
        // becomes "aliceblue". remove() changes its string in place, hence the copy.
        const QString standard = renamed.value(entry.name, QString(entry.name).remove(u' ').toLower());
        const QColor colour = QColor::fromString(standard);
        ASSERT_TRUE(colour.isValid()) << slot << " " << entry.name.toStdString();
        EXPECT_EQ(entry.colour, Rgb(colour.red(), colour.green(), colour.blue())) << entry.name.toStdString();
    }
}

TEST(NamedColours, NamesWithACommaAreTurnedRoundAndTheTableHasRoomFor300)
{
    NamedColourTable table;
    // The part after the comma moves to the front, and the one character right after the comma is
    // dropped. That is the space in "BlueGreen, Light", but the 9 in "Black,90%", which therefore
    // reads "0% Black".
    table.Add(QStringLiteral("BlueGreen, Light"), 1);
    table.Add(QStringLiteral("Plain Name"), 2);
    table.Add(QStringLiteral("Black,90%"), 3);
    QString name;
    qint32 colour = 0;
    table.Get(1, name, colour);
    EXPECT_EQ(name, QStringLiteral("Light BlueGreen"));
    table.Get(2, name, colour);
    EXPECT_EQ(name, QStringLiteral("Plain Name"));
    EXPECT_EQ(colour, 2);
    table.Get(3, name, colour);
    EXPECT_EQ(name, QStringLiteral("0% Black"));

    while (table.Count() < NamedColourTable::Capacity) {
        table.Add(QStringLiteral("More"), 0);
    }
    EXPECT_THROW(table.Add(QStringLiteral("One too many"), 0), LbxError);
    // Slots count from 1, so 300 is the last one, and it still holds its entry after the refused
    // Add.
    table.Get(300, name, colour);
    EXPECT_EQ(name, QStringLiteral("More"));
}
