/*
 * Shows the five setup pages in a stack and moves between them with Back and Next. The constructor
 * builds the widgets and connections once; DoModal starts the model, fills the region box and
 * opens the first page. Every move runs through GoTo: the model settles the page number, that page
 * is refilled, and MakePageVisible sets the header and buttons. Company name and region go into
 * the model as they are entered, and its Finish decides whether the wizard may close as completed.
 */
#include "shell/SetupWizard.h"

#include "capture/QorCaptureProperties.h"
#include "database/LbxDatabase.h"
#include "foundation/PlainText.h"
#include "foundation/RUtilsPlacement.h"
#include "shell/BillingAddressesPage.h"
#include "shell/UserListPage.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Returns the widget it was given, so a widget can be created and named inside an initialiser or
// an argument list.
template <typename T> T* Named(T* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

QLabel* Wrapped(const QString& text)
{
    auto* label = PlainLabel(text);
    label->setWordWrap(true);
    return label;
}

// A page: its widgets one below the other.
QWidget* Page(int index, std::initializer_list<QWidget*> widgets)
{
    auto* page = Named(new QWidget, QStringLiteral("WizardPage%1").arg(index));
    auto* layout = new QVBoxLayout(page);
    // Each widget's own vertical stretch goes to the layout: a list with 1 takes the spare height,
    // a label with 0 does not compete for it.
    for (QWidget* widget : widgets)
        layout->addWidget(widget, widget->sizePolicy().verticalStretch());
    return page;
}

} // namespace

SetupWizard::SetupWizard(InputBox& input, QWidget* parent)
    : QDialog(parent), m_header(Named(PlainLabel(), QStringLiteral("Header"))),
      m_pages(Named(new QStackedWidget, QStringLiteral("WizardPages"))),
      m_addresses(Named(new BillingAddressesPage(false), QStringLiteral("AddressList"))),
      m_users(new UserListPage(input, QStringLiteral("cmdAddUser"))),
      m_back(Named(new QPushButton(QStringLiteral("<< Back")), QStringLiteral("cmdBack"))),
      m_next(Named(new QPushButton(QStringLiteral("Next >>")), QStringLiteral("cmdNext"))),
      m_finish(Named(new QPushButton(QStringLiteral("Finish")), QStringLiteral("cmdFinish")))
{
    setObjectName(QStringLiteral("SetupWizard"));
    setWindowTitle(SetupWizardModel::Title);
    QFont headerFont = m_header->font();
    headerFont.setPointSizeF(headerFont.pointSizeF() * 1.6);
    headerFont.setBold(true);
    m_header->setFont(headerFont);
    m_header->setStyleSheet(QStringLiteral("background: rgb(0, 97, 199); color: white; padding: 8px;"));

    // The lists take the height their pages leave.
    for (QWidget* stretched : {static_cast<QWidget*>(m_addresses), static_cast<QWidget*>(m_users)}) {
        QSizePolicy policy = stretched->sizePolicy();
        policy.setVerticalStretch(1);
        stretched->setSizePolicy(policy);
    }
    // The order of these calls gives the pages their stack indexes, 0 to 4, and MakePageVisible
    // uses the model's page number as that index. A page inserted here shifts the later ones, so
    // the model's page constants and PageCaptions must shift with it.
    m_pages->addWidget(RegionalPage());
    m_pages->addWidget(
        Page(1, {Wrapped(QStringLiteral("Billing and Delivery Addresses are required if you wish to "
                                        "purchase consumables from within the software.  This can be "
                                        "setup at a later date if you wish.  Click next to continue...")),
                 m_addresses}));
    // Left empty here; GoTo finds the label by this object name and sets its text, so the two
    // names must match.
    auto* help = Named(Wrapped(QString()), QStringLiteral("UsersHelp"));
    m_pages->addWidget(Page(2, {help, PlainLabel(QStringLiteral("User List:")), m_users}));
    m_pages->addWidget(CapturePage());
    m_pages->addWidget(FinishPage());
    // Lets the model treat the first account specially when the installation had none.
    m_users->accountAdded = [this](qint32 id) { m_model.AccountAdded(id); };

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    buttons->addWidget(m_finish);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_header);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);
    resize(620, 500);

    // textEdited fires for typing but not for the setText in GoTo, so refilling the box does not
    // write back to the model.
    connect(m_company, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_model.CompanyName = text;
        m_next->setEnabled(m_model.NextEnabled());
    });
    // activated fires only for the operator's choice. With a signal for every index change,
    // clearing and refilling the box in DoModal would overwrite the selection held in the model.
    connect(m_region, &QComboBox::activated, this, [this](int index) { m_model.SelectedRegion = index; });
    connect(m_back, &QPushButton::clicked, this, [this] { GoTo(m_model.CurrentPage() - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { GoTo(m_model.CurrentPage() + 1); });
    // A refused Finish leaves the wizard open. m_finished is set before accept() ends exec(),
    // because DoModal returns that flag and ignores the result of exec().
    connect(m_finish, &QPushButton::clicked, this, [this] {
        if (!m_model.Finish())
            return;
        m_finished = true;
        accept();
    });
}

// Has to run before the constructor's connections, which use the two boxes made here.
QWidget* SetupWizard::RegionalPage()
{
    m_company = Named(new QLineEdit, QStringLiteral("CompanyName"));
    m_region = Named(new QComboBox, QStringLiteral("CompanyLocation"));
    auto* page = Named(new QWidget, QStringLiteral("WizardPage0"));
    auto* form = new QFormLayout(page);
    form->addRow(QStringLiteral("Company Name:"), m_company);
    form->addRow(QStringLiteral("Location:"), m_region);
    return page;
}

QWidget* SetupWizard::CapturePage()
{
    m_capture = Named(new QorCaptureProperties, QStringLiteral("CaptureProp"));
    return Page(3,
                {m_capture, Wrapped(QStringLiteral("* If you do not wish to capture images at this time click Next"))});
}

QWidget* SetupWizard::FinishPage()
{
    m_summary = Named(new QPlainTextEdit, QStringLiteral("Summary"));
    m_summary->setReadOnly(true);
    QSizePolicy policy = m_summary->sizePolicy();
    policy.setVerticalStretch(1);
    m_summary->setSizePolicy(policy);
    return Page(4, {PlainLabel(QStringLiteral("A summary of your setup information is shown below:")), m_summary});
}

bool SetupWizard::DoModal(LbxDatabase& database)
{
    RUtils::CentreForm(this);
    m_finished = false;
    // Begin comes before the box is filled, because on the model's first run it reads the region
    // names.
    m_model.Begin(database);
    m_region->clear();
    m_region->addItems(m_model.RegionEntries());
    m_users->SetCommandsAllowed(m_model.UsersCommandsAllowed());
    GoTo(SetupWizardModel::RegionalPage);
    exec();
    return m_finished;
}

void SetupWizard::GoTo(int page)
{
    // The model ignores a page out of range, so the switch goes by the page it settled on, not by
    // the argument.
    m_model.GoTo(page);
    switch (m_model.CurrentPage()) {
    case SetupWizardModel::RegionalPage:
        m_company->setText(m_model.CompanyName);
        m_region->setCurrentIndex(m_model.SelectedRegion);
        break;
    case SetupWizardModel::AddressesPage:
        m_addresses->Fill();
        break;
    case SetupWizardModel::UsersPage:
        findChild<QLabel*>(QStringLiteral("UsersHelp"))->setText(SetupWizardModel::UsersHelp);
        m_users->Fill();
        break;
    case SetupWizardModel::CapturePage:
        // The model's GoTo makes the capture settings on the first visit to this page, so they
        // exist before this line uses them.
        m_capture->Init(*m_model.Capture(), LbxDatabase::Instance());
        break;
    case SetupWizardModel::FinishPage:
        // Next goes one page at a time, so the address and user lists have been filled on the way
        // here.
        m_summary->setPlainText(m_model.Summary(m_addresses->Model().Addresses(), m_users->Users().Entries()));
        break;
    }
    MakePageVisible();
}

void SetupWizard::MakePageVisible()
{
    m_pages->setCurrentIndex(m_model.CurrentPage());
    m_header->setText(SetupWizardModel::PageCaptions().at(m_model.CurrentPage()));
    m_back->setEnabled(m_model.BackEnabled());
    m_next->setEnabled(m_model.NextEnabled());
    m_finish->setEnabled(m_model.FinishEnabled());
    // Return presses the page's way on: Next, or Finish on the last page.
    const bool last = m_model.FinishEnabled() && !m_model.NextEnabled();
    m_next->setDefault(!last);
    m_finish->setDefault(last);
    if (m_model.CurrentPage() == SetupWizardModel::RegionalPage)
        setWindowTitle(SetupWizardModel::Title);
}
