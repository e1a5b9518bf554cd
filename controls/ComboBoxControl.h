// A combo box as the list control of a list of records: its entries with their item data and,
// when it is editable, its typed text.
#pragma once

#include "foundation/ListControl.h"

class QComboBox;

class ComboBoxControl : public TextListControl
{
public:
    explicit ComboBoxControl(QComboBox& box) : m_box(box) {}

    void Clear() override;
    void AddItem(const QString& text, const QVariant& data = QVariant()) override;
    QString Text() const override;
    void SetText(const QString& text) override;

private:
    QComboBox& m_box;
};
