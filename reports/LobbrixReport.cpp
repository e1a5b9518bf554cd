/*
 * Connects the report's widgets to the model in both directions. Mouse, keys, scrolling and Cancel
 * clicks become calls on the model, and the model's Repainted, ScrollBarsChanged and PanelsChanged
 * signals bring its state back to the picture, the bars and the two panels. Mouse positions are
 * turned from pixels into twips on the way in. A click must arrive as MouseDown, MouseUp and Click
 * in that order, because Click works from the position and button that MouseUp stored. The calls
 * for mouse, keys, scrolling and resizing run inside Guarded.
 */
#include "reports/LobbrixReport.h"

#include "database/ErrorLogging.h"
#include "foundation/LbxError.h"
#include "foundation/PlainText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {

// Runs a step the user started; the control has no caller to hand an error to, so it goes to the
// error logger.
template <class Step> void Guarded(Step step)
{
    // Qt does not support exceptions that leave an event handler, so they end here. An LbxError is
    // logged under its own number, another standard exception under 0.
    try {
        step();
    } catch (const LbxError& error) {
        ErrorLogging::LogError(error.Number(), error.Description(), QStringLiteral("LobbrixReport"));
    } catch (const std::exception& error) {
        ErrorLogging::LogError(0, QString::fromLocal8Bit(error.what()), QStringLiteral("LobbrixReport"));
    }
}

struct PanelTexts
{
    const char* frame;
    const char* icon;
    const char* message;
    const char* countLabel;
    const char* cancel;
    QString text;
};

// A "Please Wait..." panel: an icon, the message, the row count and a Cancel button.
QGroupBox* MakePanel(QWidget* parent, const PanelTexts& names, QLabel*& count, QPushButton*& cancel)
{
    auto* frame = new QGroupBox(QStringLiteral("Please Wait..."), parent);
    frame->setObjectName(QString::fromLatin1(names.frame));
    auto* icon = PlainLabel(frame);
    icon->setObjectName(QString::fromLatin1(names.icon));
    icon->setPixmap(parent->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    auto* message = PlainLabel(names.text, frame);
    message->setObjectName(QString::fromLatin1(names.message));
    message->setWordWrap(true);
    count = PlainLabel(QStringLiteral("Data in report:"), frame);
    count->setObjectName(QString::fromLatin1(names.countLabel));
    cancel = new QPushButton(QStringLiteral("Cancel"), frame);
    cancel->setObjectName(QString::fromLatin1(names.cancel));
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(message, 1);
    auto* layout = new QVBoxLayout(frame);
    layout->addLayout(top);
    layout->addWidget(count);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    // The panel lies in no layout of the control, so it gets its size here. The width is fixed
    // first, so that adjustSize can find the height that the wrapped message needs at that width.
    frame->setFixedWidth(320);
    frame->adjustSize();
    frame->hide();
    return frame;
}

// Shows or hides a panel in the middle of the control.
void ShowCentred(QWidget* frame, bool visible)
{
    // In a control 800 pixels wide, the panel of 320 goes to x = 240. The place is worked out
    // again at each call that shows the panel, and raise keeps it above the picture.
    if (visible) {
        const QWidget* control = frame->parentWidget();
        frame->move((control->width() - frame->width()) / 2, (control->height() - frame->height()) / 2);
        frame->raise();
    }
    frame->setVisible(visible);
}

} // namespace

// The report picture: shows the model's back buffer and passes the mouse to the control.
class LobbrixReport::Picture final : public QWidget
{
public:
    explicit Picture(LobbrixReport* control) : QWidget(control), m_control(control)
    {
        setObjectName(QStringLiteral("Img"));
        // Without tracking, moves arrive only while a button is down, and the sizing pointer would
        // not appear when the mouse just passes over a column edge.
        setMouseTracking(true);
        // Tells Qt not to clear the background before painting, as the back buffer covers it.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, m_control->m_model->Picture());
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // The arrow keys are handled by the control, not by the picture, so the control takes the
        // focus.
        m_control->setFocus(Qt::MouseFocusReason);
        const QPointF at = m_control->TwipsAt(event->position());
        Guarded([&] { m_control->m_model->MouseDown(event->button(), at.x(), at.y()); });
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        const QPointF at = m_control->TwipsAt(event->position());
        Guarded([&] { m_control->m_model->MouseMove(at.x(), at.y()); });
        setCursor(m_control->m_model->SizingPointer() ? Qt::SizeHorCursor : Qt::ArrowCursor);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const QPointF at = m_control->TwipsAt(event->position());
        // A double click arrives as press, release, double click, release. The first release
        // raises Click; the second finds the flag set, clears it and passes on the MouseUp alone.
        LobbrixReportModel& model = *m_control->m_model;
        // The release that ends a double click raises no click of its own.
        const bool afterDoubleClick = std::exchange(m_control->m_afterDoubleClick, false);
        Guarded([&] {
            model.MouseUp(event->button(), event->modifiers(), at.x(), at.y());
            if (!afterDoubleClick)
                model.Click();
        });
    }
    void mouseDoubleClickEvent(QMouseEvent*) override
    {
        // Set before the model is told, so that the flag stands even if DoubleClick fails. The
        // second press is not passed on as a MouseDown, so it cannot start a column resize.
        m_control->m_afterDoubleClick = true;
        Guarded([&] { m_control->m_model->DoubleClick(); });
    }

private:
    LobbrixReport* m_control;
};

LobbrixReport::LobbrixReport(QWidget* parent)
    : QWidget(parent), m_model(new LobbrixReportModel(this)), m_picture(new Picture(this)),
      m_hScr(new QScrollBar(Qt::Horizontal, this)), m_vScr(new QScrollBar(Qt::Vertical, this))
{
    setFocusPolicy(Qt::StrongFocus);
    m_hScr->setObjectName(QStringLiteral("HScr"));
    m_vScr->setObjectName(QStringLiteral("VScr"));
    QPushButton* cancelLoad = nullptr;
    QPushButton* cancelSort = nullptr;
    m_loadFrame = MakePanel(this,
                            {"LoadStatusFrame", "Picture2", "Label3", "LoadingAmountDataLabel", "CancelLoad",
                             QStringLiteral("Please wait while the report data is determined and loaded from the "
                                            "database server. This can take a few seconds if there is a lot of "
                                            "data.")},
                            m_loadCount, cancelLoad);
    m_sortFrame = MakePanel(this,
                            {"SortStatusFrame", "Picture1", "Label1", "AmountDataLabel", "CancelSort",
                             QStringLiteral("Please wait while the report data is sorted. This can take a few "
                                            "seconds if there is a lot of data.")},
                            m_sortCount, cancelSort);

    // The load runs on this thread. A Cancel click gets through because the load lets waiting
    // events run from time to time.
    connect(cancelLoad, &QPushButton::clicked, m_model, &LobbrixReportModel::Cancel);
    connect(cancelSort, &QPushButton::clicked, m_model, &LobbrixReportModel::Cancel);
    connect(m_hScr, &QScrollBar::valueChanged, this,
            [this](int value) { Guarded([&] { m_model->HorizontalBarMoved(value); }); });
    connect(m_vScr, &QScrollBar::valueChanged, this,
            [this](int value) { Guarded([&] { m_model->VerticalBarMoved(value); }); });
    // update only asks for a paint, so several Repainted signals in a row can end in one drawing.
    // qOverload picks the version without arguments.
    connect(m_model, &LobbrixReportModel::Repainted, m_picture, qOverload<>(&QWidget::update));
    connect(m_model, &LobbrixReportModel::ScrollBarsChanged, this, &LobbrixReport::ShowScrollBars);
    connect(m_model, &LobbrixReportModel::PanelsChanged, this, &LobbrixReport::ShowPanels);
}

LobbrixReport::~LobbrixReport() = default;

QPointF LobbrixReport::TwipsAt(const QPointF& pixels) const
{
    // At 96 dots per inch a pixel is 15 twips (1440 / 96), so pixel (10, 4) becomes (150, 60).
    return {pixels.x() * m_model->TwipsPerPixelX(), pixels.y() * m_model->TwipsPerPixelY()};
}

void LobbrixReport::ShowScrollBars()
{
    // Signals are blocked because a new range or value would raise valueChanged and come back to
    // the model as if the user had scrolled. An empty report has a vertical minimum of 1 and a
    // maximum of 0, which becomes the range 1 to 1.
    const auto show = [this](QScrollBar* bar, const LobbrixReportModel::ScrollBar& values) {
        const QSignalBlocker blocker(bar);
        bar->setRange(values.minimum, std::max(values.minimum, values.maximum));
        bar->setSingleStep(values.smallChange);
        bar->setPageStep(std::max(values.largeChange, 1));
        bar->setValue(values.value);
        bar->setEnabled(values.enabled && m_model->ScrollBarsEnabled());
    };
    show(m_hScr, m_model->HorizontalBar());
    show(m_vScr, m_model->VerticalBar());
}

void LobbrixReport::ShowPanels()
{
    m_loadCount->setText(m_model->LoadCountText());
    m_sortCount->setText(m_model->SortCountText());
    ShowCentred(m_loadFrame, m_model->LoadPanelVisible());
    ShowCentred(m_sortFrame, m_model->SortPanelVisible());
    // A disabled picture takes no clicks while the model works. Keys go to the control itself, so
    // the model's KeyUp has its own test for a running load.
    m_picture->setEnabled(m_model->SurfaceEnabled());
    // The bars depend on ScrollBarsEnabled too, which changes together with the panels.
    ShowScrollBars();
}

void LobbrixReport::LayOut()
{
    // Sizes of 30 twips or less are not applied, as for every control the program moves.
    const auto applies = [](int pixels, double twipsPerPixel) { return pixels * twipsPerPixel > 30; };
    const int barHeight = m_hScr->sizeHint().height();
    const int barWidth = m_vScr->sizeHint().width();
    const int innerWidth = width();
    const int innerHeight = height();
    const double perX = m_model->TwipsPerPixelX();
    const double perY = m_model->TwipsPerPixelY();
    // At 15 twips to the pixel, 2 pixels (30 twips) are skipped and 3 (45 twips) are applied. What
    // is skipped keeps its last geometry.
    if (applies(innerWidth - barWidth, perX))
        m_hScr->setGeometry(0, innerHeight - barHeight, innerWidth - barWidth, barHeight);
    if (applies(innerHeight - barHeight, perY))
        m_vScr->setGeometry(innerWidth - barWidth, 0, barWidth, innerHeight - barHeight);
    // Measured from where the bars really are, so the picture still meets a bar that was not
    // moved.
    const QSize picture(m_vScr->x(), m_hScr->y());
    if (applies(picture.width(), perX) && applies(picture.height(), perY))
        m_picture->setGeometry(QRect(QPoint(0, 0), picture));
    // The model gets the picture's actual size for its buffer, but the control's full height,
    // horizontal bar included, for judging which rows are in view.
    Guarded([&] { m_model->Resize(m_picture->size(), innerHeight * perY, barHeight * perY); });
}

void LobbrixReport::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOut();
}

void LobbrixReport::keyReleaseEvent(QKeyEvent* event)
{
    // A key held down sends repeated releases; dropping them moves the selection by one row per
    // key press.
    if (event->isAutoRepeat())
        return;
    Guarded([&] { m_model->KeyUp(event->key()); });
}
