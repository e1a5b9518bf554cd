// The grid's window offscreen: what it paints (read back from grab()) and how it passes clicks,
// typing, Enter and Escape to its model and shows the editor the model opened.
#include "GridTestRow.h"

#include "controls/ControlColours.h"
#include "dbadmin/windows/HBigScroller.h"
#include "dbadmin/windows/QorEditGrid.h"
#include "foundation/Twips.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int PixelsPerLine = QorEditGridModel::DesignedRowHeight / 15;

struct ShownGrid
{
    ShownGrid(int rowCount, QSize size, qint32 lastColumnWidth = 1400)
    {
        auto columns = std::make_shared<QorEditGridColumnList>();
        columns->AddColumn(QStringLiteral("Name"), 1400, QorEditGridColumn::Text);
        columns->AddColumn(QStringLiteral("Note"), lastColumnWidth, QorEditGridColumn::Text);
        auto rows = std::make_shared<QorEditGridRowList>();
        for (int i = 1; i <= rowCount; ++i)
            rows->Add(GridTestRow::Make(
                {Variant(QStringLiteral("Row%1").arg(i)), Variant(QStringLiteral("WWWWWWWWWWWWWWWWWWWW"))}));
        model.SetColList(columns);
        model.SetRowList(rows);
        grid.resize(size);
        grid.show();
    }

    int HeaderPixels() const { return Twips::ToPixelsY(model.HeaderHeight()); }
    // The top pixel row of a data line (from 1).
    int LineTop(int line) const
    {
        return Twips::ToPixelsY(model.HeaderHeight() + (line - 1) * QorEditGridModel::DesignedRowHeight);
    }
    QLineEdit* Editor() const { return grid.findChild<QLineEdit*>(QStringLiteral("Editor")); }

    QorEditGridModel model;
    QorEditGrid grid{model};
};

int NonBackgroundPixels(const QImage& image, const QRect& area, const QColor& background)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) != background)
                ++count;
        }
    }
    return count;
}

TEST(QorEditGrid, PaintsTheFrameTheMarkerAndTextThatRunsOn)
{
    // The second column is narrow and the last, so its long text runs on past its edge.
    ShownGrid shown(3, QSize(400, 200), 300);
    QTest::mouseClick(&shown.grid, Qt::LeftButton, {}, QPoint(40, shown.LineTop(2) + 5));
    ASSERT_EQ(shown.model.CurrentRowIndex(), 2);
    const QImage image = shown.grid.grab().toImage();
    const QColor face = ControlColours::ToQColor(ControlColours::ButtonFace);
    const QColor window = ControlColours::ToQColor(ControlColours::WindowBackground);
    const int right = 390;
    EXPECT_EQ(image.pixelColor(right, shown.HeaderPixels() / 2), face) << "the header band";
    EXPECT_EQ(image.pixelColor(right, 1), QColor(Qt::white)) << "the highlight along the top";
    EXPECT_EQ(image.pixelColor(right, shown.HeaderPixels()), QColor(Qt::black)) << "the header's outline";
    EXPECT_EQ(image.pixelColor(10, shown.LineTop(3) + 10), face) << "the gutter";
    // The marker sits in the gutter of the current line only.
    const QRect marker(2, shown.LineTop(2) + 2, 16, 16);
    EXPECT_GT(NonBackgroundPixels(image, marker.adjusted(4, 2, -4, -2), face), 0);
    EXPECT_EQ(NonBackgroundPixels(image, marker.translated(0, 2 * PixelsPerLine).adjusted(4, 2, -4, -2), face), 0);
    // The Note column ends at 20 + 93 + 20 pixels; its text goes on beyond.
    const int noteEnd = (300 + 1400 + 300) / 15;
    EXPECT_GT(NonBackgroundPixels(image, QRect(noteEnd + 5, shown.LineTop(1) + 3, 60, PixelsPerLine - 6), window), 0);
}

TEST(QorEditGrid, AHugeCellDrawsOnlyWhatShowsAndAtOnce)
{
    ShownGrid shown(3, QSize(400, 200), 300);
    const QImage before = shown.grid.grab().toImage();
    // The same start, then twenty million characters more that could never show.
    shown.model.RowList().Items(1)->SetColumnValue(
        2, Variant(QStringLiteral("WWWWWWWWWWWWWWWWWWWW") + QString(20'000'000, u'W')));
    QElapsedTimer clock;
    clock.start();
    const QImage image = shown.grid.grab().toImage();
    EXPECT_LT(clock.elapsed(), 2000);
    const QColor window = ControlColours::ToQColor(ControlColours::WindowBackground);
    const QRect line(0, shown.LineTop(1) + 3, 400, PixelsPerLine - 6);
    // The line shows as far as the grid goes: the first characters as before, and more of them.
    const int noteStart = (300 + 1400) / 15 + 5;
    EXPECT_EQ(image.copy(QRect(noteStart, line.top(), 40, line.height())),
              before.copy(QRect(noteStart, line.top(), 40, line.height())));
    EXPECT_GT(NonBackgroundPixels(image, QRect(360, line.top(), 20, line.height()), window), 0);
}

TEST(QorEditGrid, ATallGridDrawsAHundredAndSixtyLines)
{
    ShownGrid shown(200, QSize(300, 100));
    const int barHeight = shown.grid.findChild<HBigScroller*>(QStringLiteral("HScr"))->height();
    // The last line under the bar, which covers the bottom of the grid.
    shown.grid.resize(300, shown.LineTop(161) + barHeight + 1);
    const QImage image = shown.grid.grab().toImage();
    EXPECT_EQ(shown.model.DrawnRows(), 161) << "the last line shows cut off";
    EXPECT_EQ(image.pixelColor(5, shown.LineTop(161)), QColor(Qt::black)) << "the line under the 160th row";
    EXPECT_EQ(image.pixelColor(5, shown.LineTop(161) - PixelsPerLine), QColor(Qt::black));
    EXPECT_TRUE(shown.grid.findChild<QScrollBar*>(QStringLiteral("VScr"))->isVisible());
}

TEST(QorEditGrid, ALongTextIsEditedWhole)
{
    ShownGrid shown(3, QSize(400, 200));
    const QString longText(40000, u'L');
    shown.model.RowList().Items(1)->SetColumnValue(1, Variant(longText));
    QTest::mouseClick(&shown.grid, Qt::LeftButton, {}, QPoint(40, shown.LineTop(1) + 5));
    QLineEdit* editor = shown.Editor();
    ASSERT_TRUE(editor->isVisible());
    QTest::keyClicks(editor, QStringLiteral("a"));
    QTest::keyClick(editor, Qt::Key_Return);
    const QString stored = shown.model.RowList().Items(1)->ColumnValue(1).ToText();
    EXPECT_EQ(stored.size(), longText.size() + 1);
    EXPECT_TRUE(stored == longText + u'a') << "ends " << stored.right(3).toStdString();
}

TEST(QorEditGrid, TypingEnterAndEscapeReachTheRow)
{
    ShownGrid shown(3, QSize(400, 200));
    QTest::mouseClick(&shown.grid, Qt::LeftButton, {}, QPoint(40, shown.LineTop(1) + 5));
    QLineEdit* editor = shown.Editor();
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), QStringLiteral("Row1"));
    EXPECT_EQ(editor->geometry(), QRect(21, shown.LineTop(1) + 1, 93, PixelsPerLine));
    EXPECT_EQ(editor->cursorPosition(), 4);
    QTest::keyClicks(editor, QStringLiteral("a"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(shown.model.RowList().Items(1)->ColumnValue(1).ToText(), QStringLiteral("Row1a"));
    EXPECT_EQ(shown.model.CurrentCol(), 2);
    EXPECT_EQ(editor->x(), 21 + 93) << "moved to the next cell";
    QTest::keyClicks(editor, QStringLiteral("zz"));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(editor->text(), QStringLiteral("WWWWWWWWWWWWWWWWWWWW"));
}

} // namespace
