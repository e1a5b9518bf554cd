/*
 * Builds the connection dialog and moves its entries to and from the model. DoModal loads the
 * model, shows its entries and runs the dialog; each button handler except Cancel first calls
 * TakeEntries, so that the model works on what is in the boxes now. Test and Create then show the
 * model's entries again, while OK closes the dialog only if the model accepts. One table, m_texts,
 * pairs the text boxes with their fields and serves both directions; the password is handled apart
 * from it.
 */
#include "dbadmin/windows/TabulonConnectionDialog.h"

#include "foundation/PlainText.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

template <typename Widget> Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The box must be a line edit or a combo box: whatever is not a line edit is cast to a combo box
// without a check.
QString TextOf(QWidget* box)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return line->text();
    return static_cast<QComboBox*>(box)->currentText();
}

void SetTextOf(QWidget* box, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(text);
    else
        static_cast<QComboBox*>(box)->setEditText(text);
}

QComboBox* EditableList(const char* name)
{
    auto* list = Named(new QComboBox, name);
    list->setEditable(true);
    // Text typed into the list and confirmed with Enter is not added to its items.
    list->setInsertPolicy(QComboBox::NoInsert);
    return list;
}

} // namespace

TabulonConnectionDialog::TabulonConnectionDialog(QWidget* parent)
    : QDialog(parent), m_embedded(Named(new QRadioButton(QStringLiteral("Embedded database file")), "Embedded")),
      m_server(Named(new QRadioButton(QStringLiteral("PostgreSQL server")), "Server")),
      m_useWinAccount(Named(new QRadioButton(QStringLiteral("Use your user account on this PC to log onto the server")),
                            "UseWinAccount")),
      m_useSqlAccount(
          Named(new QRadioButton(QStringLiteral("Log onto the server with a username and password")), "UseSQLAccount")),
      m_sqlAccountFrame(Named(new QGroupBox, "SQLAccountFrame")),
      m_pleaseWaitFrame(Named(new QGroupBox, "PleaseWaitFrame")), m_databaseList(EditableList("DatabaseList")),
      m_password(Named(new QLineEdit, "Password"))
{
    using Entries = ConnectionDialogModel::Entries;
    setWindowTitle(QStringLiteral("Tabulon"));
    auto* databaseFile = Named(new QLineEdit, "DatabaseFile");
    auto* servername = EditableList("Servername");
    auto* port = Named(new QLineEdit, "Port");
    auto* username = Named(new QLineEdit, "Username");
    m_password->setEchoMode(QLineEdit::Password);
    // The password is only taken from its box, never filled in: a stored one is never shown.
    m_texts = {{databaseFile, &Entries::databaseFile, true},
               {servername, &Entries::server, true},
               {port, &Entries::port, true},
               {m_databaseList, &Entries::database, true},
               {username, &Entries::username, false}};
    // The username and password boxes are not listed, because they sit in the account frame and
    // are disabled along with it.
    m_serverOnly = {servername, port, m_databaseList, m_useWinAccount, m_useSqlAccount};

    auto* form = new QFormLayout;
    form->addRow(m_embedded);
    form->addRow(QStringLiteral("Database file:"), databaseFile);
    form->addRow(m_server);
    form->addRow(QStringLiteral("Server:"), servername);
    form->addRow(QStringLiteral("Port:"), port);
    form->addRow(m_useWinAccount);
    form->addRow(m_useSqlAccount);
    auto* account = new QFormLayout(m_sqlAccountFrame);
    account->addRow(QStringLiteral("Username"), username);
    account->addRow(QStringLiteral("Password"), m_password);
    form->addRow(m_sqlAccountFrame);
    form->addRow(QStringLiteral("Database name:"), m_databaseList);
    auto* wait = new QVBoxLayout(m_pleaseWaitFrame);
    auto* waitText = PlainLabel(QStringLiteral("Attempting to talk to your database. This may take a few moments."));
    waitText->setWordWrap(true);
    wait->addWidget(waitText);
    m_pleaseWaitFrame->hide();

    auto* buttons = new QDialogButtonBox;
    auto* test = Named(buttons->addButton(QStringLiteral("Test"), QDialogButtonBox::ActionRole), "Test");
    auto* create =
        Named(buttons->addButton(QStringLiteral("Create Database"), QDialogButtonBox::ActionRole), "CreateDatabase");
    auto* okay = Named(buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole), "Okay");
    auto* cancel = Named(buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole), "Cancel");
    for (QPushButton* button : {test, create, okay})
        button->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_pleaseWaitFrame);
    layout->addWidget(buttons);

    // Radio buttons with the same parent exclude one another by default, so without a group for
    // each pair, choosing a way of logging on would clear the choice of engine.
    for (const auto& [first, second] : {std::pair{m_embedded, m_server}, std::pair{m_useWinAccount, m_useSqlAccount}}) {
        auto* group = new QButtonGroup(this);
        group->addButton(first);
        group->addButton(second);
        // Listening to the second button of a pair is enough: within the group it toggles whenever
        // the choice moves from one to the other.
        connect(second, &QRadioButton::toggled, this, &TabulonConnectionDialog::ShowAccountState);
    }
    connect(okay, &QPushButton::clicked, this, &TabulonConnectionDialog::OnOkay);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(test, &QPushButton::clicked, this, &TabulonConnectionDialog::OnTest);
    connect(create, &QPushButton::clicked, this, &TabulonConnectionDialog::OnCreate);
    connect(m_databaseList->lineEdit(), &QLineEdit::returnPressed, this, &TabulonConnectionDialog::OnOkay);
}

bool TabulonConnectionDialog::DoModal()
{
    // Loading on each call means that a dialog opened again starts from the stored connection, not
    // from the entries left by the last run.
    m_model.Load();
    ShowEntries();
    return exec() == QDialog::Accepted;
}

void TabulonConnectionDialog::ShowEntries()
{
    const ConnectionDialogModel::Entries& entries = m_model.Dialog().entries;
    (entries.engine == ConnectionDialogModel::Engine::Embedded ? m_embedded : m_server)->setChecked(true);
    // The list is filled before the texts are set, because adding items to an empty combo box
    // selects the first one and would overwrite the database name.
    m_databaseList->clear();
    m_databaseList->addItems(m_model.Dialog().Databases());
    for (const TextEntry& text : std::as_const(m_texts))
        SetTextOf(text.box, entries.*text.field);
    (entries.useAccount ? m_useSqlAccount : m_useWinAccount)->setChecked(true);
    // Called directly because the toggled signals may not come: when the first show picks the
    // embedded file, the server button was never checked and does not toggle.
    ShowAccountState();
    // The box stays empty: a kept password is said to be there, never shown.
    m_password->clear();
    m_password->setPlaceholderText(
        m_model.Dialog().PasswordKept() ? QStringLiteral("A password is kept (leave empty to use it)") : QString());
}

void TabulonConnectionDialog::TakeEntries()
{
    ConnectionDialogModel::Entries& entries = m_model.Dialog().entries;
    entries.engine =
        m_embedded->isChecked() ? ConnectionDialogModel::Engine::Embedded : ConnectionDialogModel::Engine::Server;
    // Spaces around a port such as " 5432 " are dropped, while those in the username and password
    // may be meant and are kept. Boxes that are disabled at the moment are copied too.
    for (const TextEntry& text : std::as_const(m_texts))
        entries.*text.field = text.trimmed ? TextOf(text.box).trimmed() : TextOf(text.box);
    entries.useAccount = m_useSqlAccount->isChecked();
    entries.password = m_password->text();
}

void TabulonConnectionDialog::ShowAccountState()
{
    const bool server = m_server->isChecked();
    // Relies on the database file being the first entry of m_texts; putting another entry before
    // it would switch the wrong box.
    m_texts.front().box->setEnabled(!server);
    for (QWidget* widget : std::as_const(m_serverOnly))
        widget->setEnabled(server);
    // The frame needs both choices: with the embedded file chosen it stays disabled even if the
    // password logon is checked.
    m_sqlAccountFrame->setEnabled(server && m_useSqlAccount->isChecked());
}

void TabulonConnectionDialog::OnOkay()
{
    TakeEntries();
    // When the model refuses, the dialog stays open with the boxes as typed, the password
    // included, since ShowEntries is not called.
    if (m_model.Accept())
        accept();
}

void TabulonConnectionDialog::OnTest()
{
    TakeEntries();
    m_pleaseWaitFrame->show();
    // The test runs inside this handler, so the dialog is painted at once; an ordinary update
    // would wait for the return to the event loop, when the frame is hidden again.
    repaint();
    m_model.Dialog().Test();
    m_pleaseWaitFrame->hide();
    // Brings in the database list and password hint as the model has them after the test. It also
    // empties the password box, so the next TakeEntries passes on an empty password unless one is
    // typed again.
    ShowEntries();
}

void TabulonConnectionDialog::OnCreate()
{
    TakeEntries();
    const ConnectionDialogModel::Entries& entries = m_model.Dialog().entries;
    const bool server = entries.engine == ConnectionDialogModel::Engine::Server;
    // The name to create depends on the engine: the database name on a server, the file's path for
    // an embedded database.
    m_model.CreateNewDatabase(server ? entries.database : entries.databaseFile);
    ShowEntries();
}
