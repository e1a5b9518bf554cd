/*
 * Builds the visitor list window and passes control both ways between its widgets and the model. A
 * choice in a list, Enter in the filter box or a menu command goes through Run, which hands over
 * the filter text, lets the model act and then copies the model's state back into the widgets. In
 * the other direction the model calls the private Host methods, which forward to the main window's
 * link, the shared picture routines or the visitor editor. The model must exist before Run or
 * ShowState is called, so the constructor connects the signals last.
 */
#include "shell/OverviewVisitors.h"

#include "foundation/PlainText.h"
#include "reports/LobbrixReport.h"
#include "reports/MainWindowPopUp.h"
#include "visitors/EditVisitor.h"
#include "visitors/OverviewRoutines.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Returns the widget it was given, so that a member can be created and named within the
// initializer list.
template <typename T> T* Named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

OverviewVisitors::OverviewVisitors(MainWindowLink link, QWidget* parent)
    : QWidget(parent), m_link(std::move(link)), m_grid(Named(new LobbrixReport, "Report")),
      m_selection(Named(new QComboBox, "SelectionCombo")), m_type(Named(new QComboBox, "TypeCombo")),
      m_filter(Named(new QLineEdit, "FilterText")),
      m_title(Named(PlainLabel(QStringLiteral("Visitors")), "VisitorLabel"))
{
    setObjectName(QStringLiteral("OverviewVisitors"));
    setWindowTitle(QStringLiteral("Visitors"));

    auto* tools = Named(new QWidget, "ToolStrip");
    auto* toolLayout = new QHBoxLayout(tools);
    toolLayout->addWidget(PlainLabel(QStringLiteral("Selection:")));
    toolLayout->addWidget(m_selection);
    toolLayout->addWidget(PlainLabel(QStringLiteral("Visitor Type:")));
    toolLayout->addWidget(m_type);
    toolLayout->addWidget(PlainLabel(QStringLiteral("Filter:")));
    toolLayout->addWidget(m_filter, 1);

    // The title on a bar shaded from the staff colour to the window's, across the width.
    auto* bar = Named(new QWidget, "FadedBar");
    bar->setAttribute(Qt::WA_StyledBackground);
    // The selectors match the object names given through Named, so a renamed bar or label loses
    // its look. The label's rule reaches it because the layout makes it a child of the bar.
    bar->setStyleSheet(QStringLiteral("#FadedBar { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                                      "stop:0 rgb(0, 97, 199), stop:1 palette(window)); }"
                                      "#VisitorLabel { color: white; font-weight: bold; }"));
    QFont titleFont = m_title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    m_title->setFont(titleFont);
    (new QHBoxLayout(bar))->addWidget(m_title);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(bar);
    layout->addWidget(m_grid, 1);

    for (const OverviewVisitorsModel::Selection& selection : OverviewVisitorsModel::Selections())
        m_selection->addItem(selection.entry);
    // The Host base is private, so the conversion has to be made here, inside the class;
    // make_unique could not make it.
    OverviewVisitorsModel::Host& host = *this;
    m_model = std::make_unique<OverviewVisitorsModel>(m_grid->Model(), host);
    // Runs the first query at once, which already reports "no visitor" through m_link; the link is
    // therefore the first member initialised.
    m_model->Load();
    ShowState();
    // Only the user's choices reach the model; the lists follow the model's state silently.
    connect(m_selection, &QComboBox::activated, this,
            [this](int index) { Run([&] { m_model->ChooseSelection(index); }); });
    connect(m_type, &QComboBox::activated, this, [this](int index) { Run([&] { m_model->ChooseType(index); }); });
    // Typing only stores the text; the list is not reloaded for each letter.
    connect(m_filter, &QLineEdit::textEdited, this, [this](const QString& text) { m_model->SetFilterText(text); });
    // 13 is the key code on which FilterKey reloads the list.
    connect(m_filter, &QLineEdit::returnPressed, this, [this] { Run([&] { m_model->FilterKey(13); }); });
}

// The model is a member, so it goes before the QWidget base deletes the child widgets, and it
// drops its grid connections while the grid still exists.
OverviewVisitors::~OverviewVisitors() = default;

// Copies the filter box first because textEdited is not sent for text set by code. A filter typed
// without Enter therefore also takes effect with the next choice of a selection or type.
template <typename Body> void OverviewVisitors::Run(Body&& body)
{
    m_model->SetFilterText(m_filter->text());
    body();
    ShowState();
}

void OverviewVisitors::ShowState()
{
    m_title->setText(m_model->Title());
    const QSignalBlocker selectionSilent(m_selection);
    const QSignalBlocker typeSilent(m_type);
    m_selection->setCurrentIndex(m_model->SelectionIndex());
    QStringList listed;
    for (int index = 0; index < m_type->count(); ++index)
        listed.append(m_type->itemText(index));
    // The list is rebuilt only when its entries differ, and before the index is set, since
    // clearing it loses the current index.
    if (listed != m_model->TypeEntries()) {
        m_type->clear();
        m_type->addItems(m_model->TypeEntries());
    }
    m_type->setCurrentIndex(m_model->TypeIndex());
    m_type->setEnabled(m_model->TypeListEnabled());
}

void OverviewVisitors::MenuRequest(qint32& command)
{
    Run([&] { m_model->MenuRequest(command); });
}

void OverviewVisitors::Activated()
{
    m_model->Activate();
    // Activate reads the visitor types again, so the type list may need rebuilding.
    ShowState();
}

void OverviewVisitors::VisitorIsNow(const VisitorData* visitor)
{
    if (m_link.visitorIsNow)
        m_link.visitorIsNow(visitor);
}

void OverviewVisitors::StaffMemberIsNow(const StaffData* staff)
{
    if (m_link.staffMemberIsNow)
        m_link.staffMemberIsNow(staff);
}

void OverviewVisitors::PopUp(const QHash<QString, QString>& captions)
{
    MainWindowPopUp::Show(QStringLiteral("mnuVisitorWindowPopup"), captions, m_link.menu, m_link.item, m_link.popUp);
}

void OverviewVisitors::TakeVisitorPicture(qint32 visitorId)
{
    m_link.mainScreen.TakeVisitorPicture(visitorId);
}

void OverviewVisitors::AddVisitor()
{
    // No name is typed in this window, so the new visitor starts with an empty one; the filter
    // text is not used for it.
    m_link.mainScreen.AddVisitor(QString());
}

void OverviewVisitors::LoadVisitorPicture(qint32 visitorId)
{
    OverviewRoutines::LoadVisitorPicture(visitorId);
}

void OverviewVisitors::SaveVisitorPicture(qint32 visitorId)
{
    OverviewRoutines::SaveVisitorPicture(visitorId);
}

bool OverviewVisitors::EditVisitor(qint32 visitorId)
{
    // The leading :: is needed because this method's own name hides the editor's.
    return ::EditVisitor::DoModal(visitorId, this);
}
