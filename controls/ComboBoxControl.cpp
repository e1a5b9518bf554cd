/*
 * Passes each list call on to the QComboBox it refers to; setEditText has an effect only on an
 * editable box.
 */
#include "controls/ComboBoxControl.h"

#include <QComboBox>

void ComboBoxControl::Clear()
{
    m_box.clear();
}

void ComboBoxControl::AddItem(const QString& text, const QVariant& data)
{
    m_box.addItem(text, data);
}

QString ComboBoxControl::Text() const
{
    return m_box.currentText();
}

void ComboBoxControl::SetText(const QString& text)
{
    m_box.setEditText(text);
}
