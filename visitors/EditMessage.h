// The message window "Message": the visitor's name, the message text, OK and Cancel. It only
// shows what EditMessageModel decides and copies the typed text back.
#pragma once

#include "visitors/EditMessageModel.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;

class EditMessage : public QDialog
{
public:
    explicit EditMessage(QWidget* parent = nullptr);

    static bool DoAddNewMessage(qint32 visitorId, QWidget* parent = nullptr);
    static bool DoEditMessage(qint32 messageId, QWidget* parent = nullptr);

    // The model's modal step: fills the window, shows it and copies the text back; True for OK.
    bool ShowModal(EditMessageModel& model);

private:
    QLabel* m_visitorName;
    QPlainTextEdit* m_message;
};
