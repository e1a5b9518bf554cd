/*
 * Shows the model's option panels as tab pages of real buttons and keeps the two in step. A click
 * goes to the model, which changes its checks and reports through the callback that raises
 * Selected or DeSelected; ShowChecks then copies the result back to the buttons. Buttons are found
 * by the same tab and control index as in the model, so m_buttons has to be rebuilt whenever the
 * model's panels are.
 */
#include "consumables/ConsumablesOptionsList.h"

#include "foundation/Twips.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

namespace Consumables {

ConsumablesOptionsList::ConsumablesOptionsList(QWidget* parent)
    : QWidget(parent), m_model([this](bool selected, const QString& group, qint32 tag) {
          if (selected)
              emit Selected(group, tag);
          else
              emit DeSelected(group, tag);
      }),
      m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("ItemOptions"));
    m_tabs->setObjectName(QStringLiteral("OptionsTab"));
    m_tabs->hide();
}

void ConsumablesOptionsList::Init(const ConsumablesItem& product)
{
    // A deleted page leaves its tab, and takes its buttons with it.
    while (m_tabs->count() > 0)
        delete m_tabs->widget(0);
    m_buttons.clear();
    // The model reports its first choices during this call, so Selected is raised while m_buttons
    // is still empty. A directly connected slot must not ask for Button() at that point.
    m_model.Init(product);
    const QList<ConsumablesOptionsListModel::Panel>& panels = m_model.Panels();
    for (int tab = 0; tab < panels.size(); ++tab) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("OptionsPerTab_%1").arg(tab));
        QList<QAbstractButton*> buttons;
        const QList<ConsumablesOptionsListModel::Control>& controls = panels.at(tab).controls;
        for (int index = 0; index < controls.size(); ++index) {
            const ConsumablesOptionsListModel::Control& control = controls.at(index);
            QAbstractButton* button =
                control.checkBox ? static_cast<QAbstractButton*>(new QCheckBox(page)) : new QRadioButton(page);
            button->setText(control.caption);
            // The model decides what is checked; the click only tells it.
            button->setAutoExclusive(false);
            // The indices are captured by value and stay right because the next Init deletes these
            // buttons, and their connections with them. The clicked signal is used since
            // setChecked does not raise it, so ShowChecks cannot start a new round of clicks.
            connect(button, &QAbstractButton::clicked, this, [this, tab, index] {
                m_model.Click(tab, index);
                ShowChecks();
            });
            buttons.append(button);
        }
        m_buttons.append(buttons);
        m_tabs->addTab(page, panels.at(tab).caption);
    }
    ShowChecks();
    Redraw();
}

// All buttons are refreshed, not just the clicked one, because choosing an option button also
// clears its neighbours in the model.
void ConsumablesOptionsList::ShowChecks()
{
    const QList<ConsumablesOptionsListModel::Panel>& panels = m_model.Panels();
    for (int tab = 0; tab < panels.size(); ++tab) {
        for (int index = 0; index < panels.at(tab).controls.size(); ++index)
            m_buttons.at(tab).at(index)->setChecked(panels.at(tab).controls.at(index).checked);
    }
}

void ConsumablesOptionsList::Redraw()
{
    // The lower limit of 1 keeps the tab widget's size positive when this widget is smaller than
    // the 100 twips taken off.
    m_tabs->setGeometry(0, 0, std::max(width() - Twips::ToPixelsX(100), 1),
                        std::max(height() - Twips::ToPixelsY(100), 1));
    m_tabs->setVisible(m_model.TabsVisible());
    const QFontMetrics metrics(font());
    const int stripHeight = m_tabs->tabBar()->sizeHint().height();
    const qint32 panelHeight = qint32(Twips::FromPixelsY(height() - stripHeight)) - 200;
    auto panels = m_model.Panels();
    for (int tab = 0; tab < panels.size(); ++tab) {
        // The columns are worked out on a copy, so the places reach the buttons only and the
        // model's own rectangles stay as they were.
        QList<ConsumablesOptionsListModel::Control> controls = panels.at(tab).controls;
        // The first button's height stands for every control on the tab; a tab without controls
        // has no first button to ask.
        const qint32 controlHeight =
            controls.isEmpty() ? 0 : qint32(Twips::FromPixelsY(m_buttons.at(tab).first()->sizeHint().height()));
        ConsumablesOptionsListModel::FlowColumns(
            controls, [&](const QString& text) { return qint32(Twips::FromPixelsX(metrics.horizontalAdvance(text))); },
            controlHeight, panelHeight);
        for (int index = 0; index < controls.size(); ++index) {
            m_buttons.at(tab).at(index)->setGeometry(PixelRect(controls.at(index).rect));
        }
    }
}

void ConsumablesOptionsList::resizeEvent(QResizeEvent* event)
{
    // This may run before any Init; with no panels Redraw then only sizes and hides the tabs.
    QWidget::resizeEvent(event);
    Redraw();
}

} // namespace Consumables
