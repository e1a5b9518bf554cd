// The product menu on screen: the header with "Categories:" and the category list, the entries
// its model places, the blue connecting lines and the scroll bar. It raises Click with the
// catalogue's product when a product entry is clicked.
#pragma once

#include "consumables/ConsumablesMenuModel.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QScrollBar;

namespace Consumables {

class ConsumablesMenuItem;

class ConsumablesMenu : public QWidget
{
    Q_OBJECT

public:
    explicit ConsumablesMenu(QWidget* parent = nullptr);

    // Downloads the catalogue (or takes the stored copy) and makes the entries.
    void LoadAuto(PleaseWait* pleaseWait);
    // Makes the entries of a catalogue already loaded.
    void Fill(std::shared_ptr<ConsumablesCategoryList> catalogue);
    qint16 Count() const { return m_model.Count(); }
    void Redraw();
    QString SelectedItem() const { return m_model.SelectedItem(); }
    // Chooses the product by SKU without raising Click.
    void SetSelectedItem(const QString& itemName);
    void ClearSelection();
    const ConsumablesMenuModel& Model() const { return m_model; }
    QScrollBar* ScrollBar() const { return m_scrollBar; }
    ConsumablesMenuItem* Entry(int index) const { return m_entries.at(index); }

signals:
    void Click(std::shared_ptr<Consumables::ConsumablesItem> item);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void MakeEntries();
    void ShowModel();

    ConsumablesMenuModel m_model;
    QWidget* m_header;
    QLabel* m_title;
    QComboBox* m_category;
    QScrollBar* m_scrollBar;
    QList<ConsumablesMenuItem*> m_entries;
    bool m_showing = false;
};

} // namespace Consumables
