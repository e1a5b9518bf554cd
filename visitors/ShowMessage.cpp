/*
 * Builds the message window in code and runs it on behalf of ShowMessageModel. The static DoModal
 * puts a window on the stack and hands the model two callbacks, one that shows this window and one
 * that opens the message editor over it; the model decides when either runs. A button stores its
 * choice in m_choice and accepts the dialog, and ShowModal returns that field once exec ends.
 */
#include "visitors/ShowMessage.h"

#include "foundation/PlainText.h"
#include "visitors/EditMessage.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

ShowMessage::ShowMessage(QWidget* parent)
    : QDialog(parent), m_visitorName(PlainLabel(this)), m_message(new QPlainTextEdit(this))
{
    m_visitorName->setObjectName(QStringLiteral("VisitorName"));
    m_message->setObjectName(QStringLiteral("Message"));
    struct Button
    {
        const char* name;
        const char* caption;
        ShowMessageModel::Choice choice;
    };
    const Button buttons[] = {
        {"Delivered", "OK", ShowMessageModel::Choice::Delivered},
        {"EditNote", "Edit Message", ShowMessageModel::Choice::Edit},
        {"Cancel", "Cancel", ShowMessageModel::Choice::Cancel},
    };
    auto* row = new QHBoxLayout;
    for (const Button& button : buttons) {
        auto* push = new QPushButton(QString::fromLatin1(button.caption), this);
        push->setObjectName(QString::fromLatin1(button.name));
        // Push buttons in a QDialog are auto-default, so without this a focused Edit or Cancel
        // button would take Return away from OK.
        push->setAutoDefault(false);
        const ShowMessageModel::Choice choice = button.choice;
        connect(push, &QPushButton::clicked, this, [this, choice] {
            // All three buttons end in accept(), so the dialog's result code cannot tell them
            // apart; m_choice carries the answer.
            m_choice = choice;
            accept();
        });
        row->addWidget(push);
    }
    // The message is read here, not typed: Return presses OK.
    m_message->setReadOnly(true);
    // Looked up by the object name given in the loop, so this text and the table entry must change
    // together.
    auto* delivered = findChild<QPushButton*>(QStringLiteral("Delivered"));
    delivered->setToolTip(QStringLiteral("The message has been delivered or is no longer required"));
    delivered->setDefault(true);
    delivered->setFocus();
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Visitor"), m_visitorName);
    form->addRow(QStringLiteral("Message"), m_message);
    form->addRow(row);
    resize(420, 300);
}

ShowMessageModel::Choice ShowMessage::ShowModal(ShowMessageModel& model)
{
    setWindowTitle(model.Caption);
    m_visitorName->setText(model.VisitorName);
    m_message->setPlainText(model.Text);
    // The close box counts as Cancel.
    m_choice = ShowMessageModel::Choice::Cancel;
    // Escape and the close box end exec without a button click. The model may show this window
    // again after an edit, and without the reset above they would then return the earlier Edit.
    exec();
    return m_choice;
}

void ShowMessage::DoModal(qint32 messageId, QWidget* parent)
{
    ShowMessage window(parent);
    ShowMessageModel().DoModal(
        messageId, [&window](ShowMessageModel& model) { return window.ShowModal(model); },
        [&window](EditMessageModel& model) { return EditMessage(&window).ShowModal(model); });
}
