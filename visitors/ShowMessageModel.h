// The window that shows one waiting message ("Message for " and the visitor's name) without its
// widgets. "OK" acknowledges the message; Cancel, the close box, or a change made through "Edit
// Message" leave it waiting, so it is shown again the next time its visitor is brought up.
#pragma once

#include "visitors/EditMessageModel.h"

#include <QString>
#include <QtGlobal>
#include <functional>

class ShowMessageModel
{
public:
    enum class Choice
    {
        Delivered, // "OK"
        Cancel,
        Edit, // "Edit Message"
    };
    using ShowModal = std::function<Choice(ShowMessageModel& model)>;

    QString Caption;
    QString VisitorName;
    QString Text;

    // Shows the message until the operator decides. A second call while one message is shown
    // returns at once; a message id without a row shows nothing. Database errors reach the caller.
    void DoModal(qint32 messageId, const ShowModal& show, const EditMessageModel::ShowModal& edit);

    // Whether a message is being shown now.
    static bool IsShowing();
};
