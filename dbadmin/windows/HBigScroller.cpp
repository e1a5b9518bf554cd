/*
 * Keeps a horizontal QScrollBar in step with its model in both directions: ShowModel copies range,
 * steps, position and enabled state into the bar, and the bar's valueChanged hands the user's
 * moves back through InnerMoved.
 */
#include "dbadmin/windows/HBigScroller.h"

#include <QScrollBar>
#include <QSignalBlocker>

HBigScroller::HBigScroller(HBigScrollerModel& model, QWidget* parent)
    : QWidget(parent), m_model(model), m_scroller(new QScrollBar(Qt::Horizontal, this))
{
    m_scroller->setObjectName(QStringLiteral("Scroller"));
    m_scroller->setFocusPolicy(Qt::NoFocus);
    ShowModel();
    connect(&m_model, &HBigScrollerModel::InnerChanged, this, &HBigScroller::ShowModel);
    connect(m_scroller, &QScrollBar::valueChanged, this, [this](int position) { m_model.InnerMoved(position); });
}

void HBigScroller::ShowModel()
{
    // Without the blocker, setRange or setValue could emit valueChanged and send the model a
    // position from a half-copied state.
    const QSignalBlocker quiet(m_scroller);
    m_scroller->setRange(m_model.InnerMin(), m_model.InnerMax());
    m_scroller->setSingleStep(m_model.SmallChange());
    m_scroller->setPageStep(m_model.LargeChange());
    m_scroller->setValue(m_model.InnerPosition());
    m_scroller->setEnabled(m_model.Enabled());
}

QSize HBigScroller::sizeHint() const
{
    return m_scroller->sizeHint();
}

void HBigScroller::resizeEvent(QResizeEvent*)
{
    m_scroller->setGeometry(rect());
}
