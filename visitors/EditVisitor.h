// The visitor editor window: name, company, contact details, address, car, comments, visitor type
// and photo of one visitor, with a live pass preview and the exclusion mark. Everything it decides
// is EditVisitorModel's; the window copies what the operator types into the model and shows its
// answers.
#pragma once

#include "visitors/EditVisitorModel.h"

#include <QDialog>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QorImageWidget;

class EditVisitor : public QDialog
{
public:
    explicit EditVisitor(QWidget* parent = nullptr);

    // Edits the stored visitor; True when closed with a save. A visitor that cannot be loaded is
    // reported and the window is not shown.
    static bool DoModal(qint32 visitorId, QWidget* parent = nullptr);
    // A new visitor with the name and company preset: the created visitor's id, the id of an
    // existing visitor chosen instead, or -1 when nothing was created.
    static qint32 DoModalNew(const QString& typedName, const QString& company, QWidget* parent = nullptr);

    EditVisitorModel& Model() { return m_model; }
    // Shows the model's state (after Open or OpenNew, for DoModal and tests).
    void ShowModel();

private:
    void CopyIntoModel();
    // Runs a command on the model and shows the outcome; a record that can no longer be saved
    // closes the window.
    void Run(const std::function<void()>& action);

    EditVisitorModel m_model;
    std::array<QLineEdit*, EditVisitorModel::BoxCount> m_boxes{};
    QPlainTextEdit* m_comments;
    QWidget* m_typeRule;
    QComboBox* m_types;
    QLabel* m_typeNote;
    QorImageWidget* m_photo;
    QGroupBox* m_excludedFrame;
    QLabel* m_personLeftAt;
    QPushButton* m_markAsExcluded;
    QPushButton* m_cancel;
    QLabel* m_preview;
    QLabel* m_previewProblem;
    bool m_showing = false;
};
