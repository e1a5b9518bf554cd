// The sign-in window "Log-in Visitor": the visitor's boxes and photo, the host, the type list with
// the pass preview, the validity, the comment and "Produce Printed Pass". Everything it decides
// is DoLoginModel's; the window copies what the operator does into the model and shows its answers.
#pragma once

#include "visitors/DoLoginModel.h"

#include <QDialog>
#include <array>

class EventData;
class LbxImage;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QorImageWidget;
class QWidget;

class DoLogin : public QDialog
{
public:
    explicit DoLogin(QWidget* parent = nullptr);
    ~DoLogin() override;

    // Fills the window for the visit, shows it modally; True when the visit was recorded.
    bool DoModal(EventData& visit);
    // Fills the window without showing it (for DoModal and tests).
    bool Fill(EventData& visit);

    DoLoginModel& Model() { return m_model; }

private:
    void ShowModel();
    void ShowPreview();
    void MarkChangedFields();
    void TakePicture();
    void LogIn();

    DoLoginModel m_model;
    std::array<QLineEdit*, DoLoginModel::BoxCount> m_boxes{};
    QorImageWidget* m_visitorImage;
    QorImageWidget* m_staffImage;
    std::array<QLineEdit*, 4> m_staff{};
    QComboBox* m_types;
    QWidget* m_expiry;
    QComboBox* m_validFor;
    QPlainTextEdit* m_comment;
    QCheckBox* m_print;
    QLabel* m_preview;
    QLabel* m_previewProblem;
    QWidget* m_visitorFrame;
    QWidget* m_staffFrame;
};
