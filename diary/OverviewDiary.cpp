/*
 * Shows one month of days under a title band and turns arrow clicks, scroll bar moves and the
 * month grid's own signals into month changes. Each such move asks the model for a date; Load
 * passes a date on to LoadByDate and drops an empty answer. LoadByDate updates the model first,
 * then the grid and the bar, and ends in Redraw, which reads the caption back from the model and
 * lays out the children. Theme changes take a separate path through ReApplyTheme.
 */
#include "diary/OverviewDiary.h"

#include "database/ErrorLogging.h"
#include "diary/DiaryGraphics.h"
#include "diary/DiaryItemMonth.h"
#include "diary/DiaryItemPanelControlBox.h"
#include "diary/DiaryThemeEditorModel.h"
#include "diary/DiaryTwips.h"
#include "foundation/LbxError.h"
#include "foundation/PlainText.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

// Layout constants are in twips, 1440 to the inch: at 96 dpi 15 twips make a pixel, so the header
// is 40 pixels high and the month starts at 80.
constexpr int HeaderHeight = 600;
constexpr int ArrowTop = 720;
constexpr int MonthTop = 1200;

} // namespace

OverviewDiary::OverviewDiary(MainWindowLink link, QWidget* parent)
    : QWidget(parent), m_link(std::move(link)), m_theme(std::make_shared<DiaryTheme>()), m_header(PlainLabel(this)),
      m_title(PlainLabel(QStringLiteral("Diary"), this)), m_caption(PlainLabel(this)),
      m_movePrevious(new DiaryItemPanelControlBox(this)), m_moveNext(new DiaryItemPanelControlBox(this)),
      m_month(new DiaryItemMonth(this)), m_scroller(new QScrollBar(Qt::Vertical, this))
{
    setWindowTitle(QStringLiteral("Diary"));
    // Without tracking, move events arrive only while a button is held, and the arrows could not
    // react to hovering.
    setMouseTracking(true);
    const double dpi = logicalDpiY();
    m_header->setObjectName(QStringLiteral("Header"));
    m_header->setPixmap(QPixmap::fromImage(DiaryGraphics::Picture(QStringLiteral("FadedBar.bmp"))));
    m_header->setScaledContents(true);
    m_title->setObjectName(QStringLiteral("Label10"));
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPixelSize(DiaryTwips::FontPixels(14.25, dpi));
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    m_title->move(DiaryTwips::ToPixels(120, dpi), DiaryTwips::ToPixels(120, dpi));
    m_caption->setObjectName(QStringLiteral("DiaryContainerText"));
    QFont captionFont(QStringLiteral("Arial"));
    captionFont.setPixelSize(DiaryTwips::FontPixels(14.25, dpi));
    m_caption->setFont(captionFont);
    m_caption->move(DiaryTwips::ToPixels(840, dpi), DiaryTwips::ToPixels(ArrowTop - 60, dpi));
    m_movePrevious->setObjectName(QStringLiteral("MovePrevious"));
    m_movePrevious->PictureIcon = DiaryGraphics::Picture(QStringLiteral("ArrowPrevious.bmp"));
    m_movePrevious->PictureHoverIcon = DiaryGraphics::Picture(QStringLiteral("ArrowPreviousHover.bmp"));
    m_movePrevious->setGeometry(DiaryTwips::ToPixels(QRect(120, ArrowTop, 300, 300), dpi));
    m_moveNext->setObjectName(QStringLiteral("MoveNext"));
    m_moveNext->PictureIcon = DiaryGraphics::Picture(QStringLiteral("ArrowNext.bmp"));
    m_moveNext->PictureHoverIcon = DiaryGraphics::Picture(QStringLiteral("ArrowNextHover.bmp"));
    m_moveNext->setGeometry(DiaryTwips::ToPixels(QRect(450, ArrowTop, 300, 300), dpi));
    m_month->setObjectName(QStringLiteral("DiaryMonthList"));
    m_month->move(0, DiaryTwips::ToPixels(MonthTop, dpi));
    m_scroller->setObjectName(QStringLiteral("Scroller"));
    // Setting the range lifts the bar from 0 to 1 and emits valueChanged; the connections come
    // later, so this loads nothing.
    m_scroller->setRange(OverviewDiaryModel::ScrollerMin, OverviewDiaryModel::ScrollerMax);
    m_scroller->setPageStep(1);

    connect(m_scroller, &QScrollBar::valueChanged, this, [this](int value) { Load(m_model.ScrollerChanged(value)); });
    connect(m_month, &DiaryItemMonth::PreviousMonth, this, [this] { Load(m_model.ScrollBy(-1)); });
    connect(m_month, &DiaryItemMonth::NextMonth, this, [this] { Load(m_model.ScrollBy(1)); });
    // An edited entry may lie in the month already shown, so this load is forced, unlike the month
    // moves. The invalid date makes the ticker use its calendar's date.
    connect(m_month, &DiaryItemMonth::DataHasChanged, this, [this](const DiaryItemDetails& entry) {
        LoadByDate(entry.Period, true);
        if (m_link.updateEventsOn)
            m_link.updateEventsOn(QDateTime());
    });
    ApplyDefaultTheme(false);
    resize(DiaryTwips::ToPixels(12000, dpi), DiaryTwips::ToPixels(9000, dpi));
}

void OverviewDiary::ApplyDefaultTheme(bool redraw)
{
    ReApplyTheme(DiaryThemeEditorModel::DefaultThemeSetting(), redraw);
}

void OverviewDiary::ReApplyTheme(const QString& name, bool redraw)
{
    // The shared theme object is refilled in place, so holders of the pointer from Theme() see the
    // new values. If loading throws, the error is logged and the month is not given the theme.
    try {
        if (name.isEmpty())
            m_theme->InitById(m_theme->Id());
        else
            m_theme->InitByName(name);
        m_month->ApplyTheme(m_theme, redraw);
    } catch (const LbxError& error) {
        ErrorLogging::LogError(error.Number(), error.Description(), QStringLiteral("ReApplyTheme"));
    }
}

void OverviewDiary::ApplyTheme(const DiaryTheme& theme)
{
    // Only the name is taken from the argument; the values are loaded again. An empty name reloads
    // the current theme by its id.
    ReApplyTheme(theme.Name, true);
}

void OverviewDiary::LoadByDate(const QDateTime& date, bool force)
{
    try {
        m_model.Shown(date);
        m_month->LoadByDate(date, force);
        // Blocked so that setting the bar does not re-enter ScrollerChanged. Stepping back from
        // January 2007 loads December 2006, and the bar jumps from 1 to 12 here.
        const QSignalBlocker blocker(m_scroller);
        m_scroller->setValue(m_model.ScrollerValue());
    } catch (const LbxError& error) {
        ErrorLogging::LogError(error.Number(), error.Description(), QStringLiteral("LoadByDate"));
    }
    // Outside the try, so the caption and layout are refreshed even after a logged error.
    Redraw();
}

void OverviewDiary::Load(const std::optional<QDateTime>& date)
{
    if (date)
        LoadByDate(*date, false);
}

void OverviewDiary::MenuRequest(qint32&) {}

void OverviewDiary::Activated()
{
    // The link may be default-constructed, and calling an empty std::function throws.
    if (m_link.noCurrentRecords)
        m_link.noCurrentRecords();
}

void OverviewDiary::Redraw()
{
    const double dpi = logicalDpiY();
    const int w = width();
    const int h = height();
    const int s = m_scroller->sizeHint().width();
    m_caption->setText(m_model.Caption());
    m_caption->adjustSize();
    m_header->setGeometry(0, 0, w, DiaryTwips::ToPixels(HeaderHeight, dpi));
    const int gridTop = DiaryTwips::ToPixels(MonthTop, dpi);
    // At 96 dpi 1695 twips are 113 pixels: a window 600 high gives a grid of 487, with 33 left
    // below it. The minimum of 30 keeps sizes positive in a tiny window.
    const int gridHeight = h - DiaryTwips::ToPixels(1695, dpi);
    m_scroller->setGeometry(w - s - DiaryTwips::ToPixels(100, dpi), gridTop, s, std::max(gridHeight, 30));
    m_month->setGeometry(0, gridTop, std::max(w - s - DiaryTwips::ToPixels(200, dpi), 30), std::max(gridHeight, 30));
    m_month->Redraw();
}

void OverviewDiary::resizeEvent(QResizeEvent*)
{
    Redraw();
}

void OverviewDiary::mouseMoveEvent(QMouseEvent* event)
{
    for (DiaryItemPanelControlBox* arrow : {m_movePrevious, m_moveNext}) {
        // Both the geometry and the event position are in this window's coordinates. Edges count
        // as outside: an arrow at x 8, 20 wide, reacts from 9 to 27.
        if (OverviewDiaryModel::Contains(arrow->geometry(), event->position().toPoint()))
            arrow->MouseEnter();
        else
            arrow->MouseExit();
    }
}

void OverviewDiary::mousePressEvent(QMouseEvent* event)
{
    // MouseClick takes no position, so the hover state is first brought up to the point of the
    // press.
    mouseMoveEvent(event);
    if (m_moveNext->MouseClick())
        Load(m_model.ScrollBy(1));
    else if (m_movePrevious->MouseClick())
        Load(m_model.ScrollBy(-1));
}
