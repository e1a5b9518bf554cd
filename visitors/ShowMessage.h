// The window that shows one waiting message: "OK" (delivered), "Edit Message" and Cancel. The
// decisions are ShowMessageModel's.
#pragma once

#include "visitors/ShowMessageModel.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;

class ShowMessage : public QDialog
{
public:
    explicit ShowMessage(QWidget* parent = nullptr);

    static void DoModal(qint32 messageId, QWidget* parent = nullptr);

    // The model's modal step: fills the window, shows it and answers the operator's choice.
    ShowMessageModel::Choice ShowModal(ShowMessageModel& model);

private:
    QLabel* m_visitorName;
    QPlainTextEdit* m_message;
    ShowMessageModel::Choice m_choice = ShowMessageModel::Choice::Cancel;
};
