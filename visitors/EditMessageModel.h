// The message window "Message" without its widgets: writes a new message for a visitor or
// changes a stored one. The window's modal step is given as a function that fills the window
// from the model, shows it and copies the typed text back; it answers True for "OK". The routine
// answers True only once the text is stored.
#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <functional>

class EditMessageModel
{
public:
    using ShowModal = std::function<bool(EditMessageModel& model)>;

    // The visitor's display name, for the label VisitorName.
    QString VisitorName;
    // The message as typed; the caret goes to its end.
    QString Text;

    // A new message, pre-filled with the date and time and a line break. Errors go to the error
    // logger ("DoAddNewMessage") and give False.
    bool DoAddNewMessage(qint32 visitorId, const ShowModal& show, const QDateTime& now = QDateTime::currentDateTime());
    // Changes the stored message; False without a window when there is no such message. Errors go
    // to the error logger ("DoEditMessage") and give False.
    bool DoEditMessage(qint32 messageId, const ShowModal& show);
};
