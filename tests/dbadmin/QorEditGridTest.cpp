// The grid's window offscreen: what it paints (read back from grab()) and how it passes clicks,
// typing, Enter and Escape to its model and shows the editor the model opened.
#include "GridTestRow.h"

#include "controls/ControlColours.h"
#include "dbadmin/windows/HBigScroller.h"
#include "dbadmin/windows/QorEditGrid.h"
#include "foundation/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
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
    auto* bar = shown.grid.findChild<QScrollBar*>(QStringLiteral("VScr"));
    EXPECT_TRUE(bar->isVisible());
    // The bar stands at the top row; an arrow moves it a row, the track a screenful of whole
    // lines (the one under the horizontal bar does not count).
    EXPECT_EQ(bar->value(), 1);
    EXPECT_EQ(shown.model.RowCapacity(), 160);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(bar->value(), 161);
    EXPECT_EQ(shown.model.TopVisibleIndex(), 161);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(bar->value(), 162);
    // The wheel scrolls three rows a notch.
    QWheelEvent wheel(QPointF(50, 50), shown.grid.mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&shown.grid, &wheel);
    EXPECT_EQ(shown.model.TopVisibleIndex(), 165);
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

// A drag over the grid and a drop on it reach the host with the grid's position in twips; the
// effect the host leaves is the one the drag gets, 0 refusing it.
TEST(QorEditGrid, DragsAndDropsArePassedOnToTheHost)
{
    ShownGrid shown(3, QSize(400, 200));
    QMimeData data;
    data.setText(QStringLiteral("C:/photos/ann.jpg"));
    struct Seen
    {
        QString text;
        qint32 effect;
        qint16 button;
        qint16 shift;
        double x, y;
    };
    std::vector<Seen> overs;
    std::vector<Seen> drops;
    qint32 answer = 1;
    QObject::connect(&shown.grid, &QorEditGrid::OLEDragOver,
                     [&](const QMimeData* d, qint32& effect, qint16 button, qint16 shift, double x, double y) {
                         overs.push_back({d->text(), effect, button, shift, x, y});
                         effect = answer;
                     });
    QObject::connect(&shown.grid, &QorEditGrid::OLEDragDrop,
                     [&](const QMimeData* d, qint32& effect, qint16 button, qint16 shift, double x, double y) {
                         drops.push_back({d->text(), effect, button, shift, x, y});
                     });
    const QPoint at(30, 40);
    QDragEnterEvent over(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ControlModifier);
    // The drag enters (a first drag-over), moves on refused, and drops.
    QCoreApplication::sendEvent(&shown.grid, &over);
    ASSERT_EQ(overs.size(), 1u);
    EXPECT_EQ(overs[0].text, QStringLiteral("C:/photos/ann.jpg"));
    EXPECT_EQ(overs[0].effect, 3);
    EXPECT_EQ(overs[0].button, 1);
    EXPECT_EQ(overs[0].shift, 2);
    EXPECT_DOUBLE_EQ(overs[0].x, Twips::FromPixelsX(30));
    EXPECT_DOUBLE_EQ(overs[0].y, Twips::FromPixelsY(40));
    EXPECT_TRUE(over.isAccepted());
    EXPECT_EQ(over.dropAction(), Qt::CopyAction);

    answer = 0;
    QDragMoveEvent refused(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&shown.grid, &refused);
    EXPECT_EQ(overs.size(), 2u);
    EXPECT_FALSE(refused.isAccepted());

    QDropEvent drop(at, Qt::MoveAction, &data, Qt::RightButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(&shown.grid, &drop);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].effect, 2);
    EXPECT_EQ(drops[0].button, 2);
    EXPECT_EQ(drops[0].shift, 1);
    EXPECT_TRUE(drop.isAccepted());
}

// Positions and sizes in twips; the sizes and the section left out stay the picture's own.
TEST(QorEditGrid, PaintPicturePlacesStretchesAndCutsThePicture)
{
    QPixmap picture(4, 4);
    picture.fill(Qt::red);
    {
        QPainter halves(&picture);
        halves.fillRect(2, 0, 2, 4, Qt::blue);
    }
    const auto tx = [](int pixels) { return Twips::FromPixelsX(pixels); };
    const auto ty = [](int pixels) { return Twips::FromPixelsY(pixels); };
    struct Case
    {
        const char* what;
        QorEditGrid::PictureArea area;
        QRect red;
        QRect blue;
    };
    const Case cases[] = {
        {"its own size", {}, QRect(10, 10, 2, 4), QRect(12, 10, 2, 4)},
        {"stretched", {tx(8), ty(8), {}, {}, {}, {}, {}}, QRect(10, 10, 4, 8), QRect(14, 10, 4, 8)},
        {"the blue half", {{}, {}, tx(2), ty(0), tx(2), ty(4), {}}, QRect(), QRect(10, 10, 2, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QImage surface(40, 40, QImage::Format_RGB32);
        surface.fill(Qt::white);
        {
            QPainter painter(&surface);
            QorEditGrid::PaintPicture(painter, picture, tx(10), ty(10), c.area);
        }
        int red = 0;
        int blue = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                const QColor colour = surface.pixelColor(x, y);
                if (colour == QColor(Qt::red)) {
                    ++red;
                    EXPECT_TRUE(c.red.contains(x, y)) << x << "," << y;
                } else if (colour == QColor(Qt::blue)) {
                    ++blue;
                    EXPECT_TRUE(c.blue.contains(x, y)) << x << "," << y;
                }
            }
        }
        EXPECT_EQ(red, c.red.width() * c.red.height());
        EXPECT_EQ(blue, c.blue.width() * c.blue.height());
    }
}

} // namespace
