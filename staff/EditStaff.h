// The staff editor window: the name, contact fields, car registration, photo and the
// left-the-company mark of one member of staff. Everything it decides is EditStaffModel's; the
// window copies what the operator types into the model and shows its answers.
#pragma once

#include "staff/EditStaffModel.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QGroupBox;
class QorImageWidget;

class EditStaff : public QDialog
{
public:
    explicit EditStaff(QWidget* parent = nullptr);

    // Edits the stored member; True when saved.
    bool DoModal(qint32 staffId);
    // A new member with the typed name; its id, -1 when cancelled.
    qint32 DoModalNew(const QString& typedName);

    EditStaffModel& Model() { return m_model; }
    // Shows the model's state (after Open or OpenNew, for DoModal and tests).
    void ShowModel();

private:
    void CopyIntoModel();
    void Run(const std::function<void()>& action);

    EditStaffModel m_model;
    std::array<QLineEdit*, EditStaffModel::BoxCount> m_boxes{};
    QPlainTextEdit* m_comments;
    QorImageWidget* m_photo;
    QGroupBox* m_goneFrame;
    QLabel* m_personLeftAt;
    QPushButton* m_markAsGone;
    QPushButton* m_cancel;
};
