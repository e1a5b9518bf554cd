/*
 * Acts on a key press before the box does and inserts the rule's character in place of the typed
 * one.
 */
#include "visitors/NameCaseFilter.h"

#include <QKeyEvent>
#include <QLineEdit>

NameCaseFilter::NameCaseFilter(QLineEdit* box, Rule rule) : QObject(box), m_rule(rule)
{
    box->installEventFilter(this);
}

bool NameCaseFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const QString text = static_cast<QKeyEvent*>(event)->text();
    // Keys without text, such as the arrows, have no character to pass to the rule.
    if (text.size() != 1)
        return false;
    const QChar received = m_rule(text.at(0));
    if (received == text.at(0))
        return false;
    // Like typing, insert replaces a selection; returning true keeps the typed character from
    // going in as well.
    static_cast<QLineEdit*>(watched)->insert(QString(received));
    return true;
}
