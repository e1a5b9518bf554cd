/*
 * Builds the tabs once and then moves values between the controls and the model. DoModal loads the
 * model and ShowModel fills the controls from it; on OK, TakeControls copies them back and the
 * model checks and stores them. The dialog closes on OK only when the model agrees, and otherwise
 * stays open with the entries as they are. Address changes, a new location and the staff preview
 * tick do not wait for OK, so Cancel does not take them back.
 */
#include "shell/DefaultSettings.h"

#include "capture/QorCaptureProperties.h"
#include "database/LbxDatabase.h"
#include "foundation/PlainText.h"
#include "foundation/RUtilsPlacement.h"
#include "shell/BillingAddressesPage.h"
#include "shell/UserListPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Returns the pointer it was given with its type kept, so that a widget can be made, named and
// stored in one expression.
template <typename T> T* Named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel* Wrapped(const QString& text)
{
    auto* label = PlainLabel(text);
    label->setWordWrap(true);
    return label;
}

// A group box holding the widgets one below the other.
QGroupBox* Group(const QString& title, std::initializer_list<QWidget*> widgets)
{
    // Widgets come in without a parent; adding them to the layout makes them children of the
    // group, which then deletes them. The group gets its own parent in the same way when the
    // caller places it.
    auto* group = new QGroupBox(title);
    auto* layout = new QVBoxLayout(group);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    // Takes up the spare height, so that the widgets stay together at the top.
    layout->addStretch(1);
    return group;
}

} // namespace

DefaultSettings::DefaultSettings(InputBox& input, QWidget* parent, DefaultSettingsModel::PrinterList printers,
                                 BillingAddressesModel::EditAddress edit)
    : QDialog(parent), m_input(input), m_printers(std::move(printers)), m_tabs(Named(new QTabWidget, "Tabs"))
{
    setObjectName(QStringLiteral("DefaultSettings"));
    setWindowTitle(QStringLiteral("Lobbrix Settings"));
    // The shared pages are made before the tabs, because UserFrame puts m_users into its layout.
    m_users = new UserListPage(input, QStringLiteral("bAddUser"));
    m_addresses = Named(new BillingAddressesPage(true, nullptr, std::move(edit)), "AddressFrame");
    m_capture = Named(new QorCaptureProperties, "CaptureProperties");
    m_tabs->addTab(PrintingFrame(), QStringLiteral("Printing"));
    m_tabs->addTab(NetworkFrame(), QStringLiteral("Network"));
    m_tabs->addTab(UserFrame(), QStringLiteral("Users"));
    m_tabs->addTab(m_addresses, QStringLiteral("Addresses"));
    m_tabs->addTab(Named(Group(QString(), {m_capture}), "CaptureFrame"), QStringLiteral("Capture Properties"));
    m_tabs->addTab(ScannerFrame(), QStringLiteral("Scanner"));

    auto* buttons = new QDialogButtonBox;
    Named(buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole), "OK");
    Named(buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole), "Cancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &DefaultSettings::Ok);
    // Cancel closes without TakeControls, so the entries never reach the registry, and the next
    // DoModal loads the stored values over them.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(buttons);
    resize(640, 520);
}

// Like the other frame functions, makes the controls empty and keeps pointers to them; ShowModel
// fills them once the model is loaded. Only the staff preview is connected here, as the other
// values on this tab wait for OK.
QWidget* DefaultSettings::PrintingFrame()
{
    auto* frame = Named(new QWidget, "PrintingFrame");
    m_passPrinter = Named(new QComboBox, "PassPrinter");
    m_printPasses = Named(new QCheckBox(QStringLiteral("Print Passes to...")), "PrintPasses");
    m_reportPrinter = Named(new QComboBox, "ReportPrinter");
    m_staffPreview = Named(new QCheckBox(QStringLiteral("Staff Print Preview")), "chkStaffPrintPreview");
    m_passFolder = Named(new QLineEdit, "PassFolder");
    auto* folder = new QFormLayout;
    folder->addRow(QStringLiteral("Pass Folder:"), m_passFolder);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(Group(QStringLiteral("Visitor Passes"), {m_printPasses, m_passPrinter}));
    layout->addWidget(Group(QStringLiteral("Report Printer"), {m_reportPrinter}));
    layout->addWidget(m_staffPreview);
    layout->addLayout(folder);
    layout->addStretch(1);
    // The clicked signal comes from the operator's click and not from setChecked, so neither
    // ShowModel nor the line below starts another save. Showing the model's value afterwards puts
    // the tick back when the save has failed.
    connect(m_staffPreview, &QCheckBox::clicked, this, [this](bool on) {
        m_model.SetStaffPrintPreview(on);
        m_staffPreview->setChecked(m_model.StaffPrintPreview());
    });
    return frame;
}

QWidget* DefaultSettings::NetworkFrame()
{
    auto* frame = Named(new QWidget, "NetworkFrame");
    m_locations = Named(new QListWidget, "LocationList");
    auto* add = Named(new QPushButton(QStringLiteral("Add")), "bAddLocation");
    add->setToolTip(QStringLiteral("Add a new location"));
    auto* list = new QVBoxLayout;
    list->addWidget(PlainLabel(QStringLiteral("Locations running Lobbrix:")));
    list->addWidget(m_locations, 1);
    list->addWidget(add, 0, Qt::AlignLeft);
    auto* layout = new QHBoxLayout(frame);
    layout->addLayout(list, 1);
    layout->addWidget(Group(QStringLiteral("Information"),
                            {Wrapped(QStringLiteral("Each PC that runs Lobbrix should be listed here. When each PC "
                                                    "has its location set correctly  then Lobbrix can correctly "
                                                    "track which location does which event.")),
                             Wrapped(QStringLiteral("Place a check-mark against your PC in the list to the left."))}),
                      1);
    // The controls are taken first because ShowLocations rebuilds the list from the model, and
    // ticks set since the last rebuild would otherwise be lost.
    connect(add, &QPushButton::clicked, this, [this] {
        TakeControls();
        m_model.AddLocation(m_input);
        ShowLocations();
    });
    return frame;
}

QWidget* DefaultSettings::UserFrame()
{
    auto* frame = Named(new QWidget, "UserFrame");
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(Group(QStringLiteral("Note"),
                            {Wrapped(QStringLiteral("Changes to user accounts and passwords are immediate. They "
                                                    "cannot be cancelled."))}));
    layout->addWidget(PlainLabel(QStringLiteral("User List:")));
    layout->addWidget(m_users, 1);
    return frame;
}

QWidget* DefaultSettings::ScannerFrame()
{
    auto* frame = Named(new QWidget, "ScannerFrame");
    m_scannerEnable = Named(new QCheckBox(QStringLiteral("Enable scanner")), "ScannerEnable");
    m_ports = Named(new QComboBox, "ScannerComList");
    m_scannerSettings = Named(new QLineEdit, "ScannerSettings");
    auto* form = new QFormLayout;
    form->addRow(m_scannerEnable);
    form->addRow(QStringLiteral("Com Port:"), m_ports);
    form->addRow(QStringLiteral("Settings:"), m_scannerSettings);
    auto* layout = new QVBoxLayout(frame);
    layout->addLayout(form);
    layout->addStretch(1);
    return frame;
}

void DefaultSettings::DoModal()
{
    RUtils::CentreForm(this);
    // Loading comes before the capture page and ShowModel, since both read what it puts into the
    // model. The user and address pages read their own data.
    m_model.Load(m_printers);
    m_users->Fill();
    m_addresses->Fill();
    m_capture->Init(m_model.Capture(), LbxDatabase::Instance());
    ShowModel();
    m_tabs->setCurrentIndex(0);
    // The result is not needed: by the time OK closes the dialog, Ok has already stored
    // everything.
    exec();
}

void DefaultSettings::ShowModel()
{
    // Filling an empty box selects its first entry, so the indexes are set only after the entries
    // are in. An index of -1 then leaves the box with nothing chosen, as for a stored printer that
    // is no longer installed.
    for (QComboBox* list : {m_passPrinter, m_reportPrinter}) {
        list->clear();
        list->addItems(m_model.PrinterEntries());
    }
    m_passPrinter->setCurrentIndex(m_model.PassPrinter);
    m_reportPrinter->setCurrentIndex(m_model.ReportPrinter);
    m_printPasses->setChecked(m_model.PrintPasses);
    m_staffPreview->setChecked(m_model.StaffPrintPreview());
    m_passFolder->setText(m_model.PassFolder);
    ShowLocations();
    m_scannerEnable->setChecked(m_model.ScannerEnabled);
    m_ports->clear();
    m_ports->addItems(m_model.PortEntries());
    // This is a place in the list and not a COM number: with COM3 and COM5 present, COM5 is 1. A
    // stored port that is not present gives -1.
    m_ports->setCurrentIndex(m_model.SelectedPort);
    m_scannerSettings->setText(m_model.ScannerSettings);
}

void DefaultSettings::ShowLocations()
{
    m_locations->clear();
    for (const DefaultSettingsModel::LocationEntry& location : std::as_const(m_model.Locations)) {
        // The constructor appends the item to the list, which owns it, so the rows stand in the
        // order of the model's Locations; TakeControls relies on that.
        auto* item = new QListWidgetItem(location.name, m_locations);
        item->setData(Qt::UserRole, location.key);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(location.ticked ? Qt::Checked : Qt::Unchecked);
    }
}

// Leaves out the staff preview, which was stored when it was clicked, and the user, address and
// capture pages, which keep their own values.
void DefaultSettings::TakeControls()
{
    m_model.PassPrinter = m_passPrinter->currentIndex();
    m_model.ReportPrinter = m_reportPrinter->currentIndex();
    m_model.PrintPasses = m_printPasses->isChecked();
    m_model.PassFolder = m_passFolder->text();
    // Row i belongs to entry i, as ShowLocations built the rows from the same list. The second
    // bound keeps the index inside the model's list should the two differ in length.
    for (int i = 0; i < m_locations->count() && i < m_model.Locations.size(); ++i)
        m_model.Locations[i].ticked = m_locations->item(i)->checkState() == Qt::Checked;
    m_model.ScannerEnabled = m_scannerEnable->isChecked();
    m_model.SelectedPort = m_ports->currentIndex();
    m_model.ScannerSettings = m_scannerSettings->text();
}

void DefaultSettings::Ok()
{
    TakeControls();
    // Saving the capture page is handed over as a function, so that the model can run it after its
    // own values are stored and leave it out when it refuses.
    if (m_model.Ok([this] { m_capture->SaveSettings(); }))
        accept();
}
