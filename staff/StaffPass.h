// The staff pass window "Staff ID Card": the card's preview, the printer list and the previews
// switch, with Print and Cancel. StaffPassModel decides; with previews off it prints without
// showing this window.
#pragma once

#include "staff/StaffPassModel.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;

class StaffPass : public QDialog
{
public:
    explicit StaffPass(StaffPassModel& model, QWidget* parent = nullptr);

    // Prints the member's ID card (the dialog first while previews are on); True when printed.
    static bool DoPrint(qint32 staffId, const QString& caption, QWidget* parent = nullptr);

    // Shows the model's printers, switch and preview.
    void ShowModel();

private:
    StaffPassModel& m_model;
    QComboBox* m_printers;
    QCheckBox* m_showPreview;
    QLabel* m_preview;
    QLabel* m_problem;
};
