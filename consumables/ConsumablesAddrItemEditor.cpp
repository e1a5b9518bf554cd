/*
 * Builds the form for one address from a table, so that the boxes in m_texts stand in the same
 * order as the rows of Fields. DoModal lets the model copy the address, fills the boxes and the
 * country list from it and runs the window. Ok gathers the texts by position and hands them to the
 * model, whose AddrInfo is then the result; Cancel leaves that copy as it was at the start.
 */
#include "consumables/ConsumablesAddrItemEditor.h"

#include "controls/ComboBoxControl.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace Consumables {

namespace {

// The text boxes from top to bottom with their labels and the address field each shows.
const struct
{
    const char* name;
    const char* label;
    // A member pointer, so that DoModal can read the field by row number: row 0 is Name and row 4
    // is City.
    QString ConsumablesOrderAddrInfo::*field;
} Fields[] = {
    {"txtName", "Bill To:", &ConsumablesOrderAddrInfo::Name},
    {"txtCompanyName", "Company:", &ConsumablesOrderAddrInfo::CompanyName},
    {"txtAddress1", "Address:", &ConsumablesOrderAddrInfo::Address1},
    {"txtAddress2", "", &ConsumablesOrderAddrInfo::Address2},
    {"txtCity", "", &ConsumablesOrderAddrInfo::City},
    {"txtState", "State:", &ConsumablesOrderAddrInfo::State},
    {"txtPostCode", "Post Code:", &ConsumablesOrderAddrInfo::PostCode},
};

} // namespace

ConsumablesAddrItemEditor::ConsumablesAddrItemEditor(QWidget* parent) : QDialog(parent), m_country(new QComboBox(this))
{
    setWindowTitle(QStringLiteral("Billing Address"));
    auto* form = new QFormLayout;
    for (const auto& field : Fields) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(field.name));
        box->setMinimumWidth(260);
        form->addRow(QString::fromLatin1(field.label), box);
        // The order of appending makes a box's index its row number in Fields, on which both
        // DoModal and the Ok handler rely.
        m_texts.append(box);
    }
    m_country->setObjectName(QStringLiteral("cboCountry"));
    form->addRow(QStringLiteral("Country:"), m_country);
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("bOk"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("bCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] {
        ConsumablesAddrItemEditorModel::Texts texts;
        // In the order of Fields. A row added or moved there has to be added or moved here too:
        // otherwise a text lands in the wrong field, or the loop runs past the end of this array.
        QString* typed[] = {&texts.Name, &texts.CompanyName, &texts.Address1, &texts.Address2,
                            &texts.City, &texts.State,       &texts.PostCode};
        for (int index = 0; index < m_texts.size(); ++index)
            *typed[index] = m_texts.at(index)->text();
        // The model takes the values before accept() ends the modal loop, because the caller reads
        // AddrInfo as soon as DoModal returns. The combo box position is used as the region's
        // position, so the list must keep the order of the regions.
        m_model.Ok(texts, m_country->currentIndex());
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool ConsumablesAddrItemEditor::DoModal(const ConsumablesOrderAddrInfo* address)
{
    // Comes first, since the regions, the country index and the texts used below are all set by
    // it.
    m_model.Begin(address);
    ComboBoxControl countries(*m_country);
    m_model.Regions().AddToListControl(countries);
    // Set after the list is filled, because a combo box accepts only the index of an existing
    // entry; -1 leaves no country chosen.
    m_country->setCurrentIndex(m_model.CountryIndex());
    for (int index = 0; index < m_texts.size(); ++index)
        m_texts.at(index)->setText(m_model.AddrInfo.*Fields[index].field);
    m_texts.first()->setFocus();
    return exec() == QDialog::Accepted;
}

} // namespace Consumables
