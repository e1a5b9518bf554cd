/*
 * Shows the message window and passes its text to and from the model. The static entry points
 * create a window and a short-lived model, and hand the model a function that calls ShowModal on
 * that window. The model calls it once it has the texts to show, then decides by the answer
 * whether to store.
 */
#include "visitors/EditMessage.h"

#include "foundation/PlainText.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

EditMessage::EditMessage(QWidget* parent)
    : QDialog(parent), m_visitorName(PlainLabel(this)), m_message(new QPlainTextEdit(this))
{
    setWindowTitle(QStringLiteral("Message"));
    m_visitorName->setObjectName(QStringLiteral("VisitorName"));
    m_message->setObjectName(QStringLiteral("Message"));
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OK"));
    QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Visitor"), m_visitorName);
    form->addRow(QStringLiteral("Message"), m_message);
    form->addRow(buttons);
    resize(420, 300);
}

bool EditMessage::ShowModal(EditMessageModel& model)
{
    m_visitorName->setText(model.VisitorName);
    m_message->setPlainText(model.Text);
    // The caret goes behind the existing text, so typing continues after the date line of a new
    // message instead of in front of it.
    m_message->moveCursor(QTextCursor::End);
    m_message->setFocus();
    const bool ok = exec() == QDialog::Accepted;
    // The text is copied back for Cancel as well; the model drops it because the answer is False.
    model.Text = m_message->toPlainText();
    return ok;
}

bool EditMessage::DoAddNewMessage(qint32 visitorId, QWidget* parent)
{
    EditMessage window(parent);
    // The function refers to the local window, which is valid because the model calls it before
    // DoAddNewMessage returns.
    return EditMessageModel().DoAddNewMessage(visitorId,
                                              [&window](EditMessageModel& model) { return window.ShowModal(model); });
}

bool EditMessage::DoEditMessage(qint32 messageId, QWidget* parent)
{
    EditMessage window(parent);
    return EditMessageModel().DoEditMessage(messageId,
                                            [&window](EditMessageModel& model) { return window.ShowModal(model); });
}
