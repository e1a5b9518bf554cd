// The one-address editor, "Billing Address": name, company, two street lines, city, state, post
// code and country. It edits a copy and saves nothing; its caller saves the result.
#pragma once

#include "consumables/ConsumablesAddrEditorModel.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace Consumables {

class ConsumablesAddrItemEditor : public QDialog
{
public:
    explicit ConsumablesAddrItemEditor(QWidget* parent = nullptr);

    // Shows the address (a new one for none) modally; True after Ok, AddrInfo then holding it.
    bool DoModal(const ConsumablesOrderAddrInfo* address);
    const ConsumablesOrderAddrInfo& AddrInfo() const { return m_model.AddrInfo; }

private:
    ConsumablesAddrItemEditorModel m_model;
    QList<QLineEdit*> m_texts;
    QComboBox* m_country;
};

} // namespace Consumables
