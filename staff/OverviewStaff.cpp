#include "staff/OverviewStaff.h"

#include "capture/LbxImage.h"
#include "controls/QorImageWidget.h"
#include "database/DBQuery.h"
#include "reports/LobbrixReport.h"
#include "reports/ReportRow.h"
#include "staff/EditStaff.h"
#include "staff/StaffPass.h"
#include "staff/StaffWidgetSupport.h"
#include "visitors/PersonPictures.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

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
    m_caption = new QLabel(QStringLiteral("Staff"), this);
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
    search->addWidget(new QLabel(QStringLiteral("Filter:"), this));
    search->addWidget(m_filter, 1);
    search->addWidget(new QLabel(QStringLiteral("Selection:"), this));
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

    m_grid = std::make_unique<ReportGrid>(*m_report);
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
    m_model = std::make_unique<StaffWindowModel>(*m_grid, std::move(host));

    connect(m_selection, &QComboBox::activated, this,
            [this](int index) { Run([this, index] { m_model->SelectionClicked(index); }); });
    connect(m_filter, &QLineEdit::returnPressed, this, [this] {
        Run([this] {
            m_model->FilterText = m_filter->text();
            m_model->FilterKey(13);
        });
    });
    connect(&m_report->Model(), &LobbrixReportModel::RecordSelected, this,
            [this](ReportRow& row) { Run([this, id = row.RowId()] { m_model->RowSelected(id); }); });
    connect(&m_report->Model(), &LobbrixReportModel::RecordDoubleClick, this,
            [this](ReportRow& row) { Run([this, id = row.RowId()] { m_model->RowDoubleClicked(id); }); });

    m_model->InitReport();
    for (const StaffWindowModel::ListEntry& entry : m_model->Selection)
        m_selection->addItem(entry.name, entry.id);
    ShowModel();
}

OverviewStaff::~OverviewStaff() = default;

void OverviewStaff::Run(const std::function<void()>& action)
{
    m_model->FilterText = m_filter->text();
    action();
    ShowModel();
}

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
}

void OverviewStaff::MenuRequest(qint32& command)
{
    const qint32 number = command;
    Run([this, number] { m_model->MenuRequest(number); });
}

void OverviewStaff::Activated()
{
    if (m_link.staffMemberIsNow)
        m_link.staffMemberIsNow(m_model->CurrentStaff() ? &*m_model->CurrentStaff() : nullptr);
    if (m_link.visitorIsNone)
        m_link.visitorIsNone();
}
