/*
 * Passes status calls on to a label held by a guarded pointer, so calls that come after the label
 * is destroyed do nothing.
 */
#include "controls/LabelStatus.h"

#include "foundation/RegionalSettings.h"

#include <QLabel>

LabelStatus::LabelStatus(QLabel* label) : m_label(label) {}

void LabelStatus::SetStatus(const QString& text)
{
    if (m_label)
        m_label->setText(text);
}

void LabelStatus::SetStatusPercent(double percent)
{
    SetStatus(RegionalSettings::FormatNumber(percent) + QStringLiteral("%"));
}

void LabelStatus::SetVisible(bool visible)
{
    if (m_label)
        m_label->setVisible(visible);
}

void LabelStatus::Unload()
{
    SetVisible(false);
}
