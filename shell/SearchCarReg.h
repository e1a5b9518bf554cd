// The car-registration search window "Search for Car Registration": the registration box, the
// grid of the visitors and members of staff whose registration begins with it, and Done. A thin
// window over SearchCarRegModel.
#pragma once

#include "shell/SearchCarRegModel.h"

#include <QDialog>
#include <memory>

class LobbrixReport;
class QLineEdit;
class QPushButton;

class SearchCarReg : public QDialog
{
public:
    explicit SearchCarReg(QWidget* parent = nullptr);
    ~SearchCarReg() override;

    // Shows the window modally until Done or the close box.
    void DoModal();
    SearchCarRegModel& Model() { return *m_model; }
    LobbrixReport& Grid() { return *m_grid; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLineEdit* m_reg;
    LobbrixReport* m_grid;
    QPushButton* m_done;
    std::unique_ptr<SearchCarRegModel> m_model;
};
