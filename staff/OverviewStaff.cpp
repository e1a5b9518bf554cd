/*
 * Builds the staff window's widgets and ties them to two models, StaffWindowModel for the lists
 * and the member panel and BureauBatchModel for the card batch and the disc. The operator's
 * signals go through Run, which hands the typed filter to the staff model, carries out the command
 * and redraws from the models' state. The models reach back through Host callbacks for dialogs,
 * printing and each other. A one second timer polls the burn outside Run. Handlers and callbacks
 * look up the models only when called, so they can be wired before the models exist.
 */
#include "staff/OverviewStaff.h"

#include "capture/LbxImage.h"
#include "controls/QorImageWidget.h"
#include "database/DBQuery.h"
#include "foundation/PlainText.h"
#include "reports/LobbrixReport.h"
#include "reports/ReportRow.h"
#include "staff/BureauExport.h"
#include "staff/CDBurnAddressPrint.h"
#include "staff/CDBurnComplete.h"
#include "staff/EditStaff.h"
#include "staff/LibburnBurner.h"
#include "staff/StaffPass.h"
#include "staff/StaffWidgetSupport.h"
#include "visitors/PersonPictures.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

// Lets StaffWindowModel fill a report widget without knowing its class. It only refers to the
// report, which is a child of the window: the window's members, the grids among them, are
// destroyed before QWidget deletes its children, so the reference holds for the grid's whole life.
class OverviewStaff::ReportGrid : public StaffWindowModel::Grid
{
public:
    explicit ReportGrid(LobbrixReport& report) : m_report(report) {}
    void Init(const QString& procedure, const QString& keyColumn) override { m_report.Init(procedure, keyColumn); }
    void AddColumn(const QString& valueField, const QString& shownField, const QString& caption, qint32 widthTwips,
                   qint16 fieldType) override
    {
        m_report.AddColumn(valueField, shownField, caption, widthTwips, fieldType, false, 0);
    }
    void Show(const DBQuery& query) override
    {
        m_report.SetQuery(query);
        m_report.RefreshReport();
        m_report.Repaint();
    }

private:
    LobbrixReport& m_report;
};

namespace {

// A photo from the camera or the scanner into the panel only.
void IntoPanel(QorImage& photo, bool (*capture)(LbxImage&))
{
    LbxImage target;
    target.ImageCtl = &photo;
    capture(target);
}

} // namespace

OverviewStaff::OverviewStaff(MainWindowLink link, QWidget* parent) : QWidget(parent), m_link(std::move(link))
{
    setObjectName(QStringLiteral("OverviewStaff"));
    setWindowTitle(QStringLiteral("Staff"));
    auto* layout = new QVBoxLayout(this);
    m_caption = PlainLabel(QStringLiteral("Staff"), this);
    m_caption->setObjectName(QStringLiteral("StaffLabel"));
    QFont big = m_caption->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    m_caption->setFont(big);
    layout->addWidget(m_caption);

    auto* tools = new QHBoxLayout;
    const struct
    {
        const char* name;
        const char* tip;
        bool member;
        void (StaffWindowModel::*action)();
    } buttons[] = {
        {"bAddStaff", "Add", false, &StaffWindowModel::AddStaff},
        {"bEditStaff", "Edit", true, &StaffWindowModel::EditStaff},
        {"bDeleteStaff", "Mark as left", true, &StaffWindowModel::DeleteStaff},
        {"bTakePicture", "Take a picture", true, &StaffWindowModel::TakePicture},
        {"bScanPicture", "Scan Image", true, &StaffWindowModel::ScanPicture},
        {"bOrderCard", "Add staff card for batch printing", true, &StaffWindowModel::OrderCard},
        {"bDeleteCardOnOrder", "Remove staff card from batch printing", true, &StaffWindowModel::DeleteCardOnOrder},
    };
    for (const auto& spec : buttons) {
        QToolButton* button =
            StaffWidgetSupport::PictureButton(this, QString::fromLatin1(spec.name), QString::fromLatin1(spec.tip));
        // Copied, because spec refers to the constructor's local table, which is gone by the time
        // a button is clicked.
        const auto action = spec.action;
        connect(button, &QToolButton::clicked, this,
                [this, action] { Run([this, action] { ((*m_model).*action)(); }); });
        tools->addWidget(button);
        if (spec.member)
            m_memberButtons << button;
    }
    tools->addStretch(1);
    layout->addLayout(tools);

    auto* search = new QHBoxLayout;
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("FilterText"));
    m_filter->setToolTip(
        QStringLiteral("Enter the surname of the staff member you wish to find then press the enter key"));
    m_selection = new QComboBox(this);
    m_selection->setObjectName(QStringLiteral("SelectionCombo"));
    search->addWidget(PlainLabel(QStringLiteral("Filter:"), this));
    search->addWidget(m_filter, 1);
    search->addWidget(PlainLabel(QStringLiteral("Selection:"), this));
    search->addWidget(m_selection, 1);
    layout->addLayout(search);

    auto* body = new QHBoxLayout;
    m_report = new LobbrixReport(this);
    m_report->setObjectName(QStringLiteral("Report"));
    m_report->SetSectionName(StaffWindowModel::SectionName);
    body->addWidget(m_report, 1);
    auto* panel = new QVBoxLayout;
    m_photo = new QorImageWidget(this);
    m_photo->setObjectName(QStringLiteral("StaffImage"));
    m_photo->setFixedSize(150, 166);
    panel->addWidget(m_photo);
    auto* form = new QFormLayout;
    const struct
    {
        const char* name;
        const char* label;
        QLineEdit** box;
    } boxes[] = {{"StaffSurname", "Surname:", &m_surname},
                 {"StaffForename", "Forename:", &m_forename},
                 {"StaffDept", "Department", &m_dept},
                 {"StaffTel", "Telephone", &m_tel}};
    for (const auto& spec : boxes) {
        *spec.box = new QLineEdit(this);
        (*spec.box)->setObjectName(QString::fromLatin1(spec.name));
        (*spec.box)->setReadOnly(true);
        form->addRow(QString::fromLatin1(spec.label), *spec.box);
    }
    panel->addLayout(form);
    panel->addStretch(1);
    body->addLayout(panel);
    layout->addLayout(body, 1);
    // Has to come before the grids below: it creates m_bureauReport, which the second grid refers
    // to, and the timer started at the end.
    layout->addLayout(BuildBureauHalf(), 1);

    m_grid = std::make_unique<ReportGrid>(*m_report);
    m_bureauGrid = std::make_unique<ReportGrid>(*m_bureauReport);
    // The bureau callbacks use m_bureau, which is created only after this model. They read the
    // member when they run, so the staff model must not call them from its constructor.
    StaffWindowModel::Host host;
    host.addStaff = [this](const QString& typed) { return EditStaff(this).DoModalNew(typed); };
    host.editStaff = [this](qint32 id) { return EditStaff(this).DoModal(id); };
    host.printPass = [this](qint32 id) { return StaffPass::DoPrint(id, QString(), this); };
    host.staffMemberIsNow = [this](const StaffData* staff) {
        if (m_link.staffMemberIsNow)
            m_link.staffMemberIsNow(staff);
    };
    host.takePicture = [](QorImage& photo) { IntoPanel(photo, LbxBASADO::TakePicture); };
    host.scanPicture = [](QorImage& photo) { IntoPanel(photo, LbxBASADO::ScanPicture); };
    host.bureauAdd = [this](qint32 id) { m_bureau->Add(id); };
    host.bureauDelete = [this](qint32 id) { m_bureau->Delete(id); };
    host.bureauDeleteAll = [this] { m_bureau->DeleteAll(); };
    host.exportToFile = [this] { m_bureau->ExportToFile(); };
    m_model = std::make_unique<StaffWindowModel>(*m_grid, std::move(host), m_bureauGrid.get());

    BureauBatchModel::Host bureau;
    bureau.printPass = [this](qint32 id) { return StaffPass::DoPrint(id, QString(), this); };
    bureau.askCloseBatch = [this](const QString& message) { return CDBurnComplete(this).DoModal(message); };
    bureau.orderSheet = [this](qint32 count) { return CDBurnAddressPrint(this).DoModal(count); };
    bureau.chooseExportFile = [this] {
        return QFileDialog::getSaveFileName(this, QString(), QString(), QString::fromLatin1(BureauExport::FileFilter));
    };
    bureau.reloadBureauGrid = [this] { m_model->ReloadBureauGrid(); };
    bureau.bureauRowCount = [this] { return m_bureauReport->RowCount(); };
    // A factory from the link wins; otherwise the first drive found is opened when the factory is
    // called. Open gives null when it cannot get a drive, so the factory's result may be null.
    BureauBatchModel::BurnerFactory burners = m_link.burners;
    if (!burners)
        burners = [] { return std::unique_ptr<DiscBurner>(LibburnBurner::Open()); };
    m_bureau = std::make_unique<BureauBatchModel>(std::move(bureau), std::move(burners));

    // QComboBox emits activated only for the operator's choice, so the setCurrentIndex calls in
    // ShowModel do not run the action again.
    connect(m_selection, &QComboBox::activated, this,
            [this](int index) { Run([this, index] { m_model->SelectionClicked(index); }); });
    connect(m_filter, &QLineEdit::returnPressed, this, [this] {
        Run([this] {
            m_model->FilterText = m_filter->text();
            m_model->FilterKey(13);
        });
    });
    // The id is taken out of the row before the action runs, so the action does not depend on the
    // row if it reloads the grid.
    connect(&m_report->Model(), &LobbrixReportModel::RecordSelected, this,
            [this](ReportRow& row) { Run([this, id = row.RowId()] { m_model->RowSelected(id); }); });
    connect(&m_report->Model(), &LobbrixReportModel::RecordDoubleClick, this,
            [this](ReportRow& row) { Run([this, id = row.RowId()] { m_model->RowDoubleClicked(id); }); });
    connect(m_bureauSelection, &QComboBox::activated, this,
            [this](int index) { Run([this, index] { m_model->BureauSelectionClicked(index); }); });
    connect(&m_bureauReport->Model(), &LobbrixReportModel::RecordSelected, this,
            [this](ReportRow& row) { Run([this, id = row.RowId()] { m_model->RowSelected(id); }); });
    // The row is selected before the menu opens, so the panel already shows the member it was
    // opened on.
    connect(&m_bureauReport->Model(), &LobbrixReportModel::RecordRightClick, this, [this](ReportRow& row) {
        Run([this, id = row.RowId()] { m_model->RowSelected(id); });
        QMenu menu(QStringLiteral("Bureau Staff Menu"), this);
        // A null text stands for a separator: the menu reads Delete, Delete All, a line, then the
        // export. The numbers go to the staff model through MenuRequest.
        const struct
        {
            const char* text;
            qint32 command;
        } entries[] = {{"Delete", 11}, {"Delete All", 12}, {nullptr, 0}, {"Export to Access Database", 23}};
        for (const auto& entry : entries) {
            if (!entry.text) {
                menu.addSeparator();
                continue;
            }
            const qint32 command = entry.command;
            menu.addAction(QString::fromLatin1(entry.text), this, [this, command] {
                // MenuRequest takes a reference to a variable it could change, and the captured
                // command is const here, so it gets a copy.
                qint32 number = command;
                MenuRequest(number);
            });
        }
        menu.exec(QCursor::pos());
    });

    // The boxes are filled after this call and in the model's order, because an item's index in
    // the box is what SelectionClicked receives and what SelectedEntry sets.
    m_model->InitReport();
    for (const StaffWindowModel::ListEntry& entry : m_model->Selection)
        m_selection->addItem(entry.name, entry.id);
    for (const StaffWindowModel::ListEntry& entry : m_model->BureauSelection)
        m_bureauSelection->addItem(entry.name, entry.id);
    // Started after both models exist, since its handler uses m_bureau without a check.
    m_status->start(1000);
    ShowModel();
}

// Defined here because the unique_ptr members need the complete ReportGrid, which the header only
// declares.
OverviewStaff::~OverviewStaff() = default;

// Creates and connects the widgets of the lower half before either model exists. The layout
// returned has no parent yet; the caller's addLayout takes it over, while the widgets already
// belong to the window.
QLayout* OverviewStaff::BuildBureauHalf()
{
    auto* half = new QVBoxLayout;
    auto* tools = new QHBoxLayout;
    auto* header = PlainLabel(QStringLiteral("Bureau"), this);
    header->setObjectName(QStringLiteral("BureauHeader"));
    QFont big = header->font();
    big.setBold(true);
    header->setFont(big);
    tools->addWidget(header);
    auto* print = new QPushButton(QStringLiteral("Print"), this);
    print->setObjectName(QStringLiteral("BatchPrint"));
    m_burn = new QPushButton(QStringLiteral("Burn CD"), this);
    m_burn->setObjectName(QStringLiteral("btnBurnCD"));
    m_burn->setToolTip(QStringLiteral("Insert Blank Media to CDRW"));
    m_burn->setEnabled(false);
    m_bureauSelection = new QComboBox(this);
    m_bureauSelection->setObjectName(QStringLiteral("BureauSelection"));
    tools->addWidget(print);
    tools->addWidget(m_burn);
    tools->addStretch(1);
    tools->addWidget(PlainLabel(QStringLiteral("Selection:"), this));
    tools->addWidget(m_bureauSelection);
    half->addLayout(tools);

    m_bureauReport = new LobbrixReport(this);
    m_bureauReport->setObjectName(QStringLiteral("BureauCardList"));
    m_bureauReport->SetSectionName(QStringLiteral("OverviewBureau"));
    half->addWidget(m_bureauReport, 1);

    auto* burnArea = new QHBoxLayout;
    m_burnStatus = PlainLabel(this);
    m_burnStatus->setObjectName(QStringLiteral("lblBurnStatus"));
    m_burnProgress = new QProgressBar(this);
    m_burnProgress->setObjectName(QStringLiteral("BurnProgress"));
    m_burnProgress->hide();
    burnArea->addWidget(m_burnStatus, 1);
    burnArea->addWidget(m_burnProgress, 1);
    half->addLayout(burnArea);

    m_status = new QTimer(this);
    m_status->setObjectName(QStringLiteral("tmrStatus"));
    // A poll that changes nothing but the progress redraws only the burn area; a new status (a
    // completed burn reloads the grids) redraws the window.
    connect(m_status, &QTimer::timeout, this, [this] {
        // Kept for the comparison after Poll, which may change it. The tick does not go through
        // Run, so a filter still being typed is not copied into the model every second.
        const qint32 before = m_bureau->BurnState;
        m_bureau->Poll();
        if (m_bureau->BurnState != before)
            ShowModel();
        else
            ShowBurnArea();
    });
    connect(print, &QPushButton::clicked, this, [this] { Run([this] { m_bureau->BatchPrint(); }); });
    connect(m_burn, &QPushButton::clicked, this, [this] { Run([this] { m_bureau->BurnCD(); }); });
    return half;
}

// The common path of the operator's commands, MenuRequest and ReloadLists. The filter text is
// copied first because the action may reload the staff list with it, and the redraw comes last to
// show what the action changed. An exception from the action skips the redraw.
void OverviewStaff::Run(const std::function<void()>& action)
{
    m_model->FilterText = m_filter->text();
    action();
    ShowModel();
}

// Copies one way, from the models to the widgets, so a value set directly on one of these widgets
// lasts only until the next redraw. The filter box is left out: its text goes the other way, in
// Run.
void OverviewStaff::ShowModel()
{
    m_caption->setText(m_model->QueryCaption);
    m_selection->setCurrentIndex(m_model->SelectedEntry);
    m_surname->setText(m_model->StaffSurname);
    m_forename->setText(m_model->StaffForename);
    m_dept->setText(m_model->StaffDept);
    m_tel->setText(m_model->StaffTel);
    StaffWidgetSupport::ShowPhoto(*m_photo, m_model->Photo());
    for (QToolButton* button : m_memberButtons)
        button->setEnabled(m_model->MemberButtonsEnabled);
    m_bureauSelection->setCurrentIndex(m_model->BureauSelectedEntry);
    ShowBurnArea();
}

void OverviewStaff::ShowBurnArea()
{
    if (!m_bureau)
        return;
    m_burnStatus->setText(m_bureau->BurnStatusText);
    m_burnProgress->setVisible(m_bureau->BurnProgressVisible);
    // The top of the range is one above the total while the value stops at the total, so the bar
    // is never full: with 4 of 4 done it shows 4 of 5. With a total of 0 the range is 0 to 1, as 0
    // to 0 would make QProgressBar show its busy animation. The range is set first because
    // QProgressBar ignores a value outside its current range.
    m_burnProgress->setRange(0, m_bureau->BurnTotal + 1);
    m_burnProgress->setValue(qMin(m_bureau->BurnDone, m_bureau->BurnTotal));
    m_burn->setEnabled(m_bureau->BurnEnabled);
}

void OverviewStaff::MenuRequest(qint32& command)
{
    const qint32 number = command;
    Run([this, number] { m_model->MenuRequest(number); });
}

void OverviewStaff::ReloadLists()
{
    // One Run for both, so that the window is redrawn once, after the second list.
    Run([this] {
        m_model->ReloadStaffGrid();
        m_model->ReloadBureauGrid();
    });
}

void OverviewStaff::Activated()
{
    // A null pointer tells the main window that no member is current.
    if (m_link.staffMemberIsNow)
        m_link.staffMemberIsNow(m_model->CurrentStaff() ? &*m_model->CurrentStaff() : nullptr);
    if (m_link.visitorIsNone)
        m_link.visitorIsNone();
}
