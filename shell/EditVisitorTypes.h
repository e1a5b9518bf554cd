// The "Visitor Types" window: the list of types, their options and each type's pass preview. It
// shows VisitorTypesModel and passes the operator's clicks to it.
#pragma once

#include "visitors/VisitorTypesModel.h"

#include <QDialog>

class InputBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

class EditVisitorTypes : public QDialog
{
public:
    // The input box asks for a new type's name.
    EditVisitorTypes(InputBox& input, QWidget* parent = nullptr);

    VisitorTypesModel& Model() { return m_model; }

    void AddType();
    void DeleteType();
    void LoadCardDesign();
    void EditDesign();
    void Apply();

private:
    void ShowList();
    void ShowSelected();
    void UpdateButtons();

    InputBox& m_input;
    VisitorTypesModel m_model;
    bool m_showing = false;
    QListWidget* m_list = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_apply = nullptr;
    QGroupBox* m_options = nullptr;
    QGroupBox* m_previewFrame = nullptr;
    QComboBox* m_validFor = nullptr;
    QList<QCheckBox*> m_flags;
    QLabel* m_preview = nullptr;
    QLabel* m_previewProblem = nullptr;
};
