/*
 * Lets the operator choose, test and store the database connection, and create a database or
 * import staff. The entries live in the model: ShowEntries copies them to the widgets and
 * TakeEntries copies them back, so each button handler that uses the connection takes the entries
 * first and shows them again when the window stays open. DoModal loads the model, settles whether
 * the operator may create and import, and offers a first-run creation before it opens the window.
 * Its answer travels through m_ok, because OK and Cancel hide the window instead of accepting or
 * rejecting it.
 */
#include "shell/SQLServerConnectionDetails.h"

#include "foundation/PlainText.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/Registry.h"
#include "visitors/LobbrixState.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Hands back the pointer with its own type, so that a widget can be made and named within one
// expression, as the initialisers of the constructor do.
template <typename Widget> Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel* WrappedLabel(const QString& text)
{
    auto* label = PlainLabel(text);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The widgets start without a parent and come to belong to the dialog through the layouts and
// tabs. The status object is built on m_createItemsDone, so that label has to be declared before
// it in the class.
SQLServerConnectionDetails::SQLServerConnectionDetails(QWidget* parent)
    : QDialog(parent), m_embedded(Named(new QRadioButton(QStringLiteral("Embedded database on this PC")), "Embedded")),
      m_server(Named(new QRadioButton(QStringLiteral("PostgreSQL server")), "Server")),
      m_databaseFile(Named(new QLineEdit, "DatabaseFile")), m_servername(Named(new QComboBox, "Servername")),
      m_port(Named(new QLineEdit, "Port")), m_databaseList(Named(new QComboBox, "DatabaseList")),
      m_useWinAccount(Named(new QRadioButton(QStringLiteral("Use your user account on this PC to log onto the server")),
                            "UseWinAccount")),
      m_useSqlAccount(
          Named(new QRadioButton(QStringLiteral("Log onto the server with a username and password")), "UseSQLAccount")),
      m_sqlAccountFrame(Named(new QGroupBox(QStringLiteral("Server account")), "SQLAccountFrame")),
      m_username(Named(new QLineEdit, "Username")), m_password(Named(new QLineEdit, "Password")),
      m_pleaseWaitFrame(Named(new QGroupBox(QStringLiteral("Please Wait")), "PleaseWaitFrame")),
      m_importFrame(Named(new QGroupBox(QStringLiteral("Import Staff")), "FramePlus2")),
      m_createFrame(Named(new QGroupBox(QStringLiteral("Create Database")), "FramePlus1")),
      m_importCsv(Named(new QLineEdit, "ImportCSV")), m_createName(Named(new QLineEdit, "CreateName")),
      m_createItemsDone(Named(PlainLabel(), "CreateItemsDone")), m_createItemsDoneStatus(m_createItemsDone)
{
    setWindowTitle(QStringLiteral("Database Connection Details"));
    m_servername->setEditable(true);
    m_databaseList->setEditable(true);
    m_password->setEchoMode(QLineEdit::Password);
    // The runner is given the address of a member of this dialog, through which creation progress
    // reaches the label.
    m_model.Runner().SetItemsDone(&m_createItemsDoneStatus);

    auto* connectionTab = new QWidget;
    auto* connection = new QFormLayout(connectionTab);
    connection->addRow(m_embedded);
    connection->addRow(QStringLiteral("Database file:"), m_databaseFile);
    connection->addRow(m_server);
    connection->addRow(QStringLiteral("Server:"), m_servername);
    connection->addRow(QStringLiteral("Port:"), m_port);
    connection->addRow(QStringLiteral("Database name:"), m_databaseList);
    connection->addRow(m_useWinAccount);
    connection->addRow(m_useSqlAccount);
    auto* account = new QFormLayout(m_sqlAccountFrame);
    account->addRow(QStringLiteral("Username"), m_username);
    account->addRow(QStringLiteral("Password"), m_password);
    connection->addRow(m_sqlAccountFrame);
    auto* test = Named(new QPushButton(QStringLiteral("Test")), "Test");
    connection->addRow(test);
    connection->addRow(PlainLabel(QStringLiteral("* Requires software restart if changing database")));
    auto* wait = new QVBoxLayout(m_pleaseWaitFrame);
    wait->addWidget(WrappedLabel(QStringLiteral("Attempting to talk to your database. This may take a few moments.")));
    // Only OnTest brings this frame up, for the length of the test.
    m_pleaseWaitFrame->hide();
    connection->addRow(m_pleaseWaitFrame);

    auto* databaseTab = new QWidget;
    auto* database = new QVBoxLayout(databaseTab);
    auto* import = new QVBoxLayout(m_importFrame);
    import->addWidget(WrappedLabel(QStringLiteral("You can import your staff from a CSV file.")));
    auto* importRow = new QHBoxLayout;
    auto* browse = Named(new QPushButton(QStringLiteral("...")), "BrowseCSV");
    auto* doImport = Named(new QPushButton(QStringLiteral("Import...")), "DoImport");
    importRow->addWidget(m_importCsv);
    importRow->addWidget(browse);
    importRow->addWidget(doImport);
    import->addLayout(importRow);
    auto* create = new QVBoxLayout(m_createFrame);
    create->addWidget(
        WrappedLabel(QStringLiteral("To create a new Lobbrix database you must have a valid database "
                                    "connection that has enough access rights to perform the operation.")));
    auto* createRow = new QFormLayout;
    createRow->addRow(QStringLiteral("Database Name:"), m_createName);
    auto* doCreate = Named(new QPushButton(QStringLiteral("Create...")), "DoCreate");
    createRow->addRow(doCreate);
    create->addLayout(createRow);
    create->addWidget(m_createItemsDone);
    m_createItemsDone->hide();
    database->addWidget(m_importFrame);
    database->addWidget(m_createFrame);
    database->addStretch();

    auto* tabs = Named(new QTabWidget, "Tabs");
    tabs->addTab(connectionTab, QStringLiteral("Connection"));
    tabs->addTab(databaseTab, QStringLiteral("Database"));
    auto* buttons = new QDialogButtonBox;
    auto* okay = Named(buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole), "Okay");
    auto* cancel = Named(buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole), "Cancel");
    okay->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);

    // The engine and the way of logging on are two separate choices.
    for (QRadioButton* first : {m_embedded, m_useWinAccount}) {
        // Radio buttons with the same parent exclude one another by default, which would allow a
        // single choice among all four. The two groups make the pairs Embedded or Server, and user
        // account or username and password.
        auto* group = new QButtonGroup(this);
        group->addButton(first);
        group->addButton(first == m_embedded ? m_server : m_useSqlAccount);
    }
    // toggled also fires when code changes a button, unlike clicked, so ShowEntries updates the
    // enabled states as well. Both buttons of a pair report a change; the handler only reads the
    // present state, so running twice does no harm.
    for (QRadioButton* option : {m_embedded, m_server, m_useWinAccount, m_useSqlAccount})
        connect(option, &QRadioButton::toggled, this, &SQLServerConnectionDetails::ShowAccountState);
    connect(okay, &QPushButton::clicked, this, &SQLServerConnectionDetails::OnOkay);
    connect(cancel, &QPushButton::clicked, this, [this] {
        // Hiding a dialog ends its exec(), after which DoModal returns m_ok.
        m_ok = false;
        hide();
    });
    connect(test, &QPushButton::clicked, this, &SQLServerConnectionDetails::OnTest);
    connect(doCreate, &QPushButton::clicked, this, &SQLServerConnectionDetails::OnCreate);
    connect(browse, &QPushButton::clicked, this, &SQLServerConnectionDetails::OnBrowse);
    connect(doImport, &QPushButton::clicked, this, &SQLServerConnectionDetails::OnImport);
    connect(m_databaseList->lineEdit(), &QLineEdit::returnPressed, this, &SQLServerConnectionDetails::OnOkay);
}

// A signed-on operator must be a supervisor, whether or not a database exists. With nobody signed
// on, the right exists only while there is no database yet, so that a first one can be created. An
// operator with id 0 but a name counts as signed on.
bool SQLServerConnectionDetails::MayAdminister(const LobbrixState& state, bool databaseExists)
{
    const bool signedOn = state.OperatorId != 0 || !state.OperatorName.isEmpty();
    return signedOn ? state.OperatorIsSupervisor : !databaseExists;
}

bool SQLServerConnectionDetails::DoModal(QWidget*)
{
    // The same dialog can be opened more than once, so an earlier OK must not carry over. Closing
    // the window by other means than OK also leaves this false.
    m_ok = false;
    const QString stored = ConnectionDialogModel::StoredConnectionString();
    // Until a start has come through on this PC (its last-run time), the stored connection is
    // only a try: a first start that failed leaves Create and Import to the next one.
    const bool started =
        !Registry::GetString(QStringLiteral("General"), QStringLiteral("LastRunAt"), QString()).isEmpty();
    // A stored connection without a last-run time gives false here, and so does a database file
    // that a failed first start left behind. After a completed start, either one is enough.
    const bool databaseExists =
        started && (!stored.isEmpty() || QFileInfo::exists(ConnectionDialogModel::DefaultDatabasePath()));
    // The entries and the right must both be in the model before ShowEntries, which reads them,
    // and before FirstRunCreation, which tests the right.
    m_model.Load(stored.isEmpty() ? ConnectionDialogModel::DefaultConnectionString() : stored);
    m_model.SetMayAdminister(MayAdminister(LobbrixState::Program(), databaseExists));
    ShowEntries();
    // A database created and stored here settles the connection, so the window is not opened at
    // all. In every other case the operator gets the window.
    if (FirstRunCreation())
        return true;
    exec();
    return m_ok;
}

// Offers to create a database without the window. True only when the database was created and the
// connection stored.
bool SQLServerConnectionDetails::FirstRunCreation()
{
    const QString general = QStringLiteral("General");
    // Either registry value shows that the program has been used on this PC, and then no question
    // is asked.
    if (!Registry::GetString(general, QStringLiteral("LastRunAt"), QString()).isEmpty() ||
        !Registry::GetString(general, QStringLiteral("Path"), QString()).isEmpty() || !m_model.MayAdminister())
        return false;
    // A No to the first question skips the second one.
    if (!RUtils::AskYesNo(QStringLiteral("Is this the first time you have run Lobbrix?"), QStringLiteral("Question")) ||
        !RUtils::AskYesNo(QStringLiteral("Do you want to create a database on this machine? If you don't understand "
                                         "this question answer 'Yes'"),
                          QStringLiteral("Question")))
        return false;
    // The engine comes from the entries just loaded. An embedded database uses their file path, a
    // server database the fixed name.
    const bool embedded = m_model.entries.engine == ConnectionDialogModel::Engine::Embedded;
    const bool created =
        m_model.CreateDatabase(embedded ? m_model.entries.databaseFile : QStringLiteral("lobrx"), true);
    ShowEntries();
    // Store runs only after a successful creation. If either step fails, DoModal goes on to open
    // the window, which already shows the entries as the creation left them.
    return created && m_model.Store();
}

// Overwrites what is in the widgets, so typed text that should survive must be taken into the
// model first.
void SQLServerConnectionDetails::ShowEntries()
{
    const ConnectionDialogModel::Entries& entries = m_model.entries;
    (entries.engine == ConnectionDialogModel::Engine::Embedded ? m_embedded : m_server)->setChecked(true);
    m_databaseFile->setText(entries.databaseFile);
    m_servername->setEditText(entries.server);
    m_port->setText(entries.port);
    const QString database = entries.database;
    m_databaseList->clear();
    m_databaseList->addItems(m_model.Databases());
    // Filling an empty combo box makes its first item current and puts that item's text in the
    // edit field. The name from the entries therefore has to be set after the items.
    m_databaseList->setEditText(database);
    (entries.useAccount ? m_useSqlAccount : m_useWinAccount)->setChecked(true);
    m_username->setText(entries.username);
    // The password is never shown back.
    m_password->clear();
    const bool may = m_model.MayAdminister();
    m_createFrame->setEnabled(may);
    m_importFrame->setEnabled(may);
    // The import group is shown only when an import function has been set; the right alone does
    // not bring it up.
    m_importFrame->setVisible(static_cast<bool>(m_staffImport));
    // toggled does not fire when a button already had the wanted state, so the enabled states are
    // brought up to date here in any case.
    ShowAccountState();
}

// Paths and names lose the spaces around them; the username and password are taken exactly as
// typed, since a space can be part of them. Disabled boxes are read too, so the server entries are
// kept while Embedded is chosen.
void SQLServerConnectionDetails::TakeEntries()
{
    ConnectionDialogModel::Entries& entries = m_model.entries;
    entries.engine =
        m_embedded->isChecked() ? ConnectionDialogModel::Engine::Embedded : ConnectionDialogModel::Engine::Server;
    entries.databaseFile = m_databaseFile->text().trimmed();
    entries.server = m_servername->currentText().trimmed();
    entries.port = m_port->text().trimmed();
    entries.database = m_databaseList->currentText().trimmed();
    entries.useAccount = m_useSqlAccount->isChecked();
    entries.username = m_username->text();
    entries.password = m_password->text();
}

void SQLServerConnectionDetails::ShowAccountState()
{
    const bool server = m_server->isChecked();
    m_databaseFile->setEnabled(!server);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{m_servername, m_port, m_databaseList, m_useWinAccount, m_useSqlAccount})
        widget->setEnabled(server);
    // The account boxes need both choices: with Embedded chosen they stay disabled even if the
    // username option is still ticked.
    m_sqlAccountFrame->setEnabled(server && m_useSqlAccount->isChecked());
}

void SQLServerConnectionDetails::OnOkay()
{
    TakeEntries();
    // A refusal keeps the window open with the model's entries shown again. That also empties the
    // password box, so the password has to be typed again.
    if (!m_model.Accept()) {
        ShowEntries();
        return;
    }
    m_ok = true;
    hide();
}

void SQLServerConnectionDetails::OnTest()
{
    TakeEntries();
    m_pleaseWaitFrame->show();
    // repaint() draws at once, whereas an ordinary update would wait for the event loop, which
    // this handler is holding up. Without it the notice might not be seen before the test is over.
    repaint();
    m_model.Test();
    m_pleaseWaitFrame->hide();
    // ShowEntries empties the password box, so the text is kept here and put back afterwards.
    const QString password = m_password->text();
    ShowEntries();
    // A typed password stays in its box (masked) for the OK that follows a test.
    m_password->setText(password);
}

void SQLServerConnectionDetails::OnCreate()
{
    // The creation works over the connection as it is typed now, not as it was last stored, so the
    // entries are taken first.
    TakeEntries();
    const QString name = m_createName->text().trimmed();
    // The length counts after trimming: " a " has one character left and is refused.
    if (name.size() < 2) {
        RUtils::ShowInfo(QStringLiteral("You need a valid database name"), QStringLiteral("Note"));
        return;
    }
    const QString password = m_password->text();
    m_model.CreateDatabase(name, false);
    // The entries are shown again whether or not the creation succeeded, since the model may have
    // changed them.
    ShowEntries();
    m_password->setText(password);
}

void SQLServerConnectionDetails::OnBrowse()
{
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Load Picture"), QString(),
                                                      QStringLiteral("Pictures (*.csv *.txt)"));
    // Cancelling the file dialog gives an empty name, and the path already in the box then stays.
    if (!file.isEmpty())
        m_importCsv->setText(file);
}

void SQLServerConnectionDetails::OnImport()
{
    // The right and the import function are checked here as well, so the import does not depend on
    // the frame being disabled or hidden.
    if (!m_model.MayAdminister() || !m_staffImport)
        return;
    const QString file = m_importCsv->text();
    // isFile() is also false for a folder and for an empty box, so both end with this message and
    // the import function is not called.
    if (!QFileInfo(file).isFile()) {
        RUtils::ShowError(QStringLiteral("File does not exist: ") + file, QStringLiteral("Error"));
        return;
    }
    m_staffImport(file, this);
}
