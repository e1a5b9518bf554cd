/*
 * Builds two hidden frames of buttons once, and from then on only places, shows and hides them.
 * Clicks go to the canvas model, which decides whether a palette is open; Show reads that state
 * back, so it has to be called after the state changes. The drop buttons are found by object name
 * among the window's actions, so bFillDrop and bAlignDrop must exist before the first Show.
 */
#include "designer/canvas/ToolPalettes.h"

#include "designer/canvas/DesignCanvasModel.h"
#include "designer/canvas/ToolPictures.h"
#include "foundation/PlainText.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

namespace {

// A swatch button's face: the colour with a dark edge.
QIcon SwatchIcon(qint32 colour, const QSize& size)
{
    QPixmap picture(size);
    // Red is in the lowest byte and blue in the third: 0xFF8000 gives red 0, green 128 and blue
    // 255.
    picture.fill(QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    QPainter painter(&picture);
    painter.setPen(QColor(96, 96, 96));
    // A one-pixel outline reaches one pixel beyond the given width and height, so without the
    // subtraction the right and bottom edges would fall outside the picture.
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return QIcon(picture);
}

QFrame* NewFrame(QWidget& window, const char* name, const QString& caption)
{
    auto* frame = new QFrame(&window);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    // The frame lies over other widgets, which would show through an unfilled child.
    frame->setAutoFillBackground(true);
    auto* title = PlainLabel(caption, frame);
    title->setObjectName(QString::fromLatin1(name) + QStringLiteral("Caption"));
    title->move(6, 1);
    // A child made before its window is shown would otherwise appear along with it.
    frame->hide();
    return frame;
}

} // namespace

ToolPalettes::ToolPalettes(DesignCanvasModel& canvas, QWidget& window, QToolBar& bar)
    : QObject(&window), m_canvas(canvas), m_window(window), m_bar(bar)
{
    BuildColourSelector();
    BuildAlignSelector();
}

void ToolPalettes::BuildColourSelector()
{
    m_colourSelector = NewFrame(m_window, "ColourSelector", QStringLiteral("Colours"));
    const DesignCanvasModel::QuickPalette& palette = m_canvas.Palette();
    m_colourSelector->resize(palette.frame);
    // The count starts at 1 because the button names and ColourPalette_Click use 1-based numbers,
    // while the list is read at n - 1.
    for (int n = 1; n <= palette.swatches.size(); ++n) {
        const DesignCanvasModel::Swatch& swatch = palette.swatches.at(n - 1);
        auto* button = new QToolButton(m_colourSelector);
        button->setObjectName(QStringLiteral("ColourPalette%1").arg(n));
        button->setGeometry(swatch.place);
        button->setAutoRaise(true);
        // Taking 4 pixels off each dimension leaves a 2-pixel rim around the swatch.
        button->setIconSize(swatch.place.size() - QSize(4, 4));
        button->setIcon(SwatchIcon(swatch.colour, button->iconSize()));
        button->setToolTip(swatch.name);
        connect(button, &QToolButton::clicked, this, [this, n] { m_canvas.ColourPalette_Click(n); });
    }
    auto* more = new QPushButton(QStringLiteral("More..."), m_colourSelector);
    more->setObjectName(QStringLiteral("MoreColours"));
    more->setToolTip(QStringLiteral("Full Colour Palette"));
    more->setGeometry(palette.moreColours);
    connect(more, &QPushButton::clicked, this, [this] { m_canvas.MoreColours_Click(); });
}

void ToolPalettes::BuildAlignSelector()
{
    m_alignSelector = NewFrame(m_window, "AlignSelector", QStringLiteral("Align"));
    constexpr int Margin = 8;
    constexpr int Top = 16;
    constexpr int Button = 22;
    // One code picks the name, tool tip, picture and action, so the order of AlignButtons must
    // match the codes of both AlignPicture and DoAlign.
    for (int operation = 0; operation < 10; ++operation) {
        auto* button = new QToolButton(m_alignSelector);
        button->setObjectName(QString::fromLatin1(DesignCanvasModel::AlignButtons[operation].name));
        button->setToolTip(QString::fromLatin1(DesignCanvasModel::AlignButtons[operation].toolTip));
        button->setIcon(QIcon(QPixmap::fromImage(ToolPictures::AlignPicture(operation))));
        button->setAutoRaise(true);
        button->setGeometry(Margin + operation * Button, Top, Button, Button);
        connect(button, &QToolButton::clicked, this, [this, operation] { m_canvas.DoAlign(operation); });
    }
    // This comes to 2 * 8 + 10 * 22 = 236 pixels wide and 16 + 22 + 8 = 46 high.
    m_alignSelector->resize(2 * Margin + 10 * Button, Top + Button + Margin);
}

void ToolPalettes::Place(QFrame& frame, const char* dropButton)
{
    // An action without a widget on the bar gives null, and the frame then goes to the left edge
    // at the bar's height.
    QWidget* button = m_bar.widgetForAction(m_window.findChild<QAction*>(QString::fromLatin1(dropButton)));
    const QPoint below = button ? button->mapTo(&m_window, QPoint(0, button->height())) : QPoint(0, m_bar.height());
    // In a window 800 wide, a frame of 236 starts at 564 at most. When the window is narrower than
    // the frame, the limit becomes 0 and the frame starts at the left edge.
    frame.move(qBound(0, below.x(), qMax(0, m_window.width() - frame.width())), below.y());
    frame.raise();
}

void ToolPalettes::Show()
{
    const auto show = [this](QFrame& frame, bool open, const char* dropButton) {
        // Placing at each showing lets the frame follow a bar or window that has changed since.
        if (open) {
            Place(frame, dropButton);
        }
        frame.setVisible(open);
        // The latch comes from the same flag as the visibility, which keeps the two in step;
        // setChecked emits toggled but not triggered.
        m_window.findChild<QAction*>(QString::fromLatin1(dropButton))->setChecked(open);
    };
    show(*m_colourSelector, m_canvas.ColourSelectorOpen(), "bFillDrop");
    show(*m_alignSelector, m_canvas.AlignSelectorOpen(), "bAlignDrop");
}
