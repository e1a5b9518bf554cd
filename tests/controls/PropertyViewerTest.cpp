// The property grid as a window: what an empty and a filled grid draw, the name column, the
// layout for the grid's size, and which clicks raise CellClick and RowClick.
#include "controls/PropertyViewer.h"
#include "ControlTestSupport.h"

#include "foundation/LbxError.h"
#include "foundation/Twips.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Checks the grid with no editor open: the pixels it paints, the width of its name column, access
// to values by number and by name, clicks, and scrolling. The model keeps positions in twips while
// painting and mouse events use pixels, so the helpers convert between the two before a pixel is
// read or a click is sent. Tests that look at pixels, clicks or scrolling call LayoutHasChanged
// once their rows are added, since the row positions they use come from that layout.
int PxX(double twips)
{
    return Twips::ToPixelsX(twips);
}

int PxY(double twips)
{
    return Twips::ToPixelsY(twips);
}

class PropertyViewerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.resize(400, 300);
        grid = new PropertyViewer(&host);
        // At 300 by 200 the last pixel column is 299 and the last pixel row 199, the numbers used
        // for the border and the scroll bar.
        grid->setGeometry(10, 10, 300, 200);
        ASSERT_TRUE(ControlTest::ShowActive(host));
    }

    QScrollBar* Scroll() { return grid->findChild<QScrollBar*>(QStringLiteral("VScroll")); }
    // The middle of a row's name or value cell, in pixels.
    QPoint NameCell(int row) { return QPoint(5, PxY(grid->Model().Row(row).Top) + 5); }
    QPoint ValueCell(int row) { return QPoint(PxX(grid->Model().ValueLeft()) + 10, NameCell(row).y()); }

    // Declared before host, so it is built before the window and destroyed after it; the window
    // lives wholly within the palette the colours are compared with.
    ControlTest::PaletteScope palette;
    QWidget host;
    PropertyViewer* grid = nullptr;
};

} // namespace

TEST_F(PropertyViewerTest, AnEmptyGridShowsBothColumnsTheDividerAndTheSunkenBorder)
{
    grid->LayoutHasChanged();
    const QImage image = ControlTest::Grab(*grid);
    const int divider = PxX(grid->Model().ValueLeft());
    // With no names to measure, the name width is its minimum of 1000 twips; the divider stands 60
    // + 15 twips further right.
    EXPECT_EQ(divider, PxX(1000 + 60 + 15));
    EXPECT_EQ(image.pixelColor(20, 100), ControlTest::Role(QPalette::Button));
    EXPECT_EQ(image.pixelColor(divider + 20, 100), ControlTest::Role(QPalette::Base));
    EXPECT_EQ(image.pixelColor(divider, 100), ControlTest::Role(QPalette::Dark));
    // The border is two pixels deep. On the left and top it is dark outside and black inside; on
    // the right and bottom it is button face inside and white outside, which gives the sunken
    // look.
    EXPECT_EQ(image.pixelColor(0, 100), ControlTest::Role(QPalette::Dark));
    EXPECT_EQ(image.pixelColor(150, 0), ControlTest::Role(QPalette::Dark));
    EXPECT_EQ(image.pixelColor(1, 100), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(150, 1), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(298, 100), ControlTest::Role(QPalette::Button));
    EXPECT_EQ(image.pixelColor(150, 198), ControlTest::Role(QPalette::Button));
    EXPECT_EQ(image.pixelColor(299, 100), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(150, 199), QColor(Qt::white));
    EXPECT_TRUE(Scroll()->isHidden());
}

TEST_F(PropertyViewerTest, ALongerNameWidensTheNameColumnOfEveryRowAndRenamingDoesNot)
{
    grid->AddTextField(QStringLiteral("Name"), 20);
    // "Name" needs less than the minimum width, so the column stays at 1000.
    EXPECT_EQ(grid->Model().NameWidth(), 1000);
    grid->AddTextField(QStringLiteral("Department of Visitor Services"), 20);
    // The width is measured with the colon and space drawn behind the name, and 30 twips are added
    // to it.
    const double measured = Twips::FromPixelsX(
        QFontMetrics(grid->font()).horizontalAdvance(QStringLiteral("Department of Visitor Services: ")));
    EXPECT_EQ(grid->Model().NameWidth(), qRound(measured + 30));
    // The column is sized when a row is added. A longer name set later does not widen it, and
    // shortening the longest name does not shrink it.
    grid->SetRowName(1, QStringLiteral("An even longer name than the department's"));
    grid->SetRowName(2, QStringLiteral("D"));
    EXPECT_EQ(grid->Model().NameWidth(), qRound(measured + 30));
    grid->LayoutHasChanged();
    const int divider = PxX(grid->Model().NameWidth() + 60 + 15);
    EXPECT_EQ(ControlTest::PixelAt(*grid, QPoint(divider, 150)), ControlTest::Role(QPalette::Dark));
    // Three pixels left of the divider still belongs to the name column, which shows that the
    // divider really moved with the width.
    EXPECT_EQ(ControlTest::PixelAt(*grid, QPoint(divider - 3, 150)), ControlTest::Role(QPalette::Button));
}

TEST_F(PropertyViewerTest, ValuesAndNamesAreReadAndWrittenByNumberAndByName)
{
    grid->AddTextField(QStringLiteral("Name"), 20, QStringLiteral("Smith"));
    grid->AddIntField(QStringLiteral("Age"), 41);
    grid->AddYesNoField(QStringLiteral("Escort"), true);
    EXPECT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->RowValue(1).ToText(), QStringLiteral("Smith"));
    // Names are compared without regard to case: "age" finds "Age", and "NAME" below finds "Name".
    EXPECT_EQ(grid->RowValueByName(QStringLiteral("age")).ToLong(), 41);
    EXPECT_TRUE(grid->RowValue(3).ToBoolean());
    grid->SetRowValueByName(QStringLiteral("NAME"), Variant(QStringLiteral("Jones")));
    EXPECT_EQ(grid->RowValue(1).ToText(), QStringLiteral("Jones"));

    // A name that no row has reads and writes the spare slot.
    EXPECT_TRUE(grid->RowValueByName(QStringLiteral("Mobile")).IsEmpty());
    // The spare slot is row 0 and is shared by all unknown names, so what is written under
    // "Mobile" comes back under "Fax". A misspelt name therefore raises no error and leaves the
    // real rows untouched.
    grid->SetRowValueByName(QStringLiteral("Mobile"), Variant(QStringLiteral("kept aside")));
    EXPECT_EQ(grid->RowValueByName(QStringLiteral("Fax")).ToText(), QStringLiteral("kept aside"));
    EXPECT_EQ(grid->RowValue(0).ToText(), QStringLiteral("kept aside"));
    EXPECT_EQ(grid->RowValue(1).ToText(), QStringLiteral("Jones"));

    // Row 0 can be read, but numbers below it or above the last row raise an error.
    EXPECT_THROW(grid->RowValue(4), LbxError);
    EXPECT_THROW(grid->SetRowName(-1, QString()), LbxError);

    // The rows behind the deleted one move up, so "Age" goes from row 2 to row 1; row numbers held
    // by a caller are out of date after this.
    grid->DeleteRow(1);
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->RowName(1), QStringLiteral("Age"));
    // Keeps the rows and resets each value to suit its type: 0 for the number, false for yes/no.
    // Clear below removes the rows themselves.
    grid->ClearValues();
    EXPECT_EQ(grid->RowValue(1).ToLong(), 0);
    EXPECT_FALSE(grid->RowValue(2).ToBoolean());
    grid->Clear();
    EXPECT_EQ(grid->Rows(), 0);
}

TEST_F(PropertyViewerTest, ClicksOnTheNameCellRaiseRowClickAndOnTheValueCellCellClick)
{
    for (const char* name : {"Name", "Surname", "Department", "Telephone"}) {
        grid->AddTextField(QString::fromLatin1(name), 20);
    }
    grid->LayoutHasChanged();
    QSignalSpy rowClicks(grid, &PropertyViewer::RowClick);
    QSignalSpy cellClicks(grid, &PropertyViewer::CellClick);
    QTest::mouseClick(grid, Qt::LeftButton, {}, NameCell(3));
    QTest::mouseClick(grid, Qt::LeftButton, {}, ValueCell(3));
    // The right button raises neither signal, as the counts of one each below show.
    QTest::mouseClick(grid, Qt::RightButton, {}, ValueCell(2));
    // Below the last row nothing is found.
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(ValueCell(1).x(), 190));
    ASSERT_EQ(rowClicks.count(), 1);
    EXPECT_EQ(rowClicks.at(0).at(0).toInt(), 3);
    ASSERT_EQ(cellClicks.count(), 1);
    EXPECT_EQ(cellClicks.at(0).at(0).toInt(), 3);
    // FindRow takes twips, so the pixel position is converted back first.
    EXPECT_EQ(grid->FindRow(Twips::FromPixelsX(ValueCell(4).x()), Twips::FromPixelsY(ValueCell(4).y())), 4);
}

TEST_F(PropertyViewerTest, TheScrollBarAppearsWhenTheRowsFillTheGridAndScrollsThem)
{
    const qint32 rowHeight = grid->Model().RowHeight();
    // The number of rows that fills the 200 pixel height, rounded. The loop stops one short of it:
    // if fit were 10, nine rows would be added and no scroll bar is expected yet.
    const int fit = qRound(Twips::FromPixelsY(200) / rowHeight);
    for (int i = 1; i < fit; ++i) {
        grid->AddIntField(QStringLiteral("Row %1").arg(i), i);
    }
    grid->LayoutHasChanged();
    EXPECT_TRUE(Scroll()->isHidden());
    EXPECT_EQ(grid->Model().VisibleRows(), fit - 1);

    for (int i = fit; i <= 30; ++i) {
        grid->AddIntField(QStringLiteral("Row %1").arg(i), i);
    }
    grid->LayoutHasChanged();
    ASSERT_FALSE(Scroll()->isHidden());
    // The scroll bar counts rows, not pixels: its value is the number of the top row, running from
    // 1 to the 30 rows added.
    EXPECT_EQ(Scroll()->maximum(), 30);
    EXPECT_EQ(Scroll()->value(), 1);
    EXPECT_EQ(Scroll()->geometry().right(), 299);
    EXPECT_TRUE(grid->IsRowVisible(1));

    Scroll()->setValue(10);
    EXPECT_EQ(grid->Model().TopRow(), 10);
    EXPECT_FALSE(grid->IsRowVisible(9));
    // Rows scrolled off the top are parked at -5000 twips, outside the grid, and the top row
    // starts at 0.
    EXPECT_EQ(grid->Model().Row(9).Top, -5000);
    EXPECT_EQ(grid->Model().Row(10).Top, 0);
    // The value cells end at the scroll bar.
    EXPECT_EQ(grid->FindRow(Twips::FromPixelsX(Scroll()->x() + 1), 10), 0);

    // Scrolling back up from row 10 puts row 1 at the top, so the wanted row 2 appears with its
    // predecessor above it.
    grid->EnsureRowVisible(2);
    EXPECT_EQ(grid->Model().TopRow(), 1);
}

TEST_F(PropertyViewerTest, AGridLowerThanHalfARowKeepsItsLayout)
{
    for (int i = 1; i <= 5; ++i) {
        grid->AddIntField(QStringLiteral("Row %1").arg(i), i);
    }
    grid->LayoutHasChanged();
    const qint16 visible = grid->Model().VisibleRows();
    const int halfRow = PxY(grid->Model().RowHeight() / 2.0);
    // Below half a row's height the layout is skipped: row 5 keeps its old place, four row heights
    // down, and no scroll bar appears although the rows no longer fit.
    grid->resize(300, halfRow - 1);
    EXPECT_TRUE(Scroll()->isHidden());
    EXPECT_EQ(grid->Model().Row(5).Top, 4 * grid->Model().RowHeight());
    EXPECT_NE(visible, 0);
    // Two pixels above the limit the resize lays the rows out again by itself, and five rows in so
    // little height bring up the scroll bar.
    grid->resize(300, halfRow + 2);
    EXPECT_FALSE(Scroll()->isHidden());
}
