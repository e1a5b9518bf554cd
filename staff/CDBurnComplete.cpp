/*
 * Asks a yes/no question whose check box is stored as a setting apart from the answer. DoModal
 * puts the text into the label, runs the dialog and returns what the button handlers left in
 * m_answer.
 */
#include "staff/CDBurnComplete.h"

#include "foundation/PlainText.h"
#include "foundation/Registry.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

CDBurnComplete::CDBurnComplete(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CDBurnComplete"));
    setWindowTitle(QStringLiteral("Bureau Export Complete"));
    auto* layout = new QVBoxLayout(this);
    auto* message = PlainLabel(this);
    message->setObjectName(QStringLiteral("lblMessage"));
    layout->addWidget(message);
    auto* always = new QCheckBox(QStringLiteral("Always ask after burning"), this);
    always->setObjectName(QStringLiteral("chkAlwasyAsk"));
    always->setChecked(Registry::GetBool(QStringLiteral("General"), QStringLiteral("AlwaysAskBurnQ"), true));
    layout->addWidget(always);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (const auto& [name, text, answer] : {std::tuple{"btnYes", "Yes", true}, std::tuple{"btnNo", "No", false}}) {
        auto* button = new QPushButton(QString::fromLatin1(text), this);
        button->setObjectName(QString::fromLatin1(name));
        // Yes and No both accept the dialog, so the result code of exec() cannot tell them apart;
        // m_answer alone does.
        connect(button, &QPushButton::clicked, this, [this, answer = answer] {
            m_answer = answer;
            accept();
        });
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    // Connected after setChecked, so that showing the stored value does not write it back.
    connect(always, &QCheckBox::toggled, this,
            [](bool on) { Registry::SaveBool(QStringLiteral("General"), QStringLiteral("AlwaysAskBurnQ"), on); });
}

bool CDBurnComplete::DoModal(const QString& message)
{
    // Closing with Escape or the title bar runs neither handler, so it counts as No, even when an
    // earlier showing ended with Yes.
    m_answer = false;
    findChild<QLabel*>(QStringLiteral("lblMessage"))
        ->setText(QString(message).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    exec();
    return m_answer;
}
