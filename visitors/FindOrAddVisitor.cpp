/*
 * Shows three modal dialogs: a search for a visitor by name and company, a choice among possible
 * duplicates, and an editor for surname and forename. Each static DoModal builds its window on the
 * stack, runs it and returns the outcome; for the first two that is an id read from the model, not
 * the dialog's own result. In the search, typing goes to the model, ShowMatches refills the list
 * from it, and CloseWhenDone accepts the dialog once the model is done. The search handlers work
 * through m_model, which is set only while ShowModal runs.
 */
#include "visitors/FindOrAddVisitor.h"

#include "database/RecordSet.h"
#include "foundation/PlainText.h"
#include "foundation/RUtilsPlacement.h"
#include "visitors/EditVisitor.h"
#include "visitors/ReportedRoutine.h"
#include "visitors/VisitorList.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QLineEdit* Box(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Push buttons in a QDialog are auto-default, so Enter in a text box would otherwise press one
    // of them.
    button->setAutoDefault(false);
    return button;
}

// The photo mark of a match: a small filled frame.
QIcon PhotoMark()
{
    QPixmap mark(12, 12);
    mark.fill(QColor(0, 97, 199));
    return QIcon(mark);
}

} // namespace

FindOrAddVisitor::FindOrAddVisitor(QWidget* parent)
    : QDialog(parent), m_name(Box(this, "VisitorName")), m_company(Box(this, "VisitorCompany")),
      m_matches(new QTreeWidget(this))
{
    setWindowTitle(QStringLiteral("Find Visitor"));
    m_name->setPlaceholderText(QStringLiteral("Example: Smith, John"));
    // The boxes and the list share one filter, so a shortcut key reaches the model before the
    // focused widget handles it.
    m_name->installEventFilter(this);
    m_company->installEventFilter(this);
    m_matches->setObjectName(QStringLiteral("Matches"));
    m_matches->setRootIsDecorated(false);
    m_matches->setHeaderLabels(
        {QString(), QStringLiteral("Surname"), QStringLiteral("Forename"), QStringLiteral("Company")});
    m_matches->installEventFilter(this);
    // textEdited fires for typing only, not for setText, so filling the boxes in ShowModal does
    // not pass the texts back to the model.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_model->SetName(text);
        ShowMatches();
    });
    connect(m_company, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_model->SetCompany(text);
        ShowMatches();
    });
    connect(m_matches, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        // The row number is taken as the index into the model's matches. This holds because
        // ShowMatches adds them in order and the list is not sorted.
        m_model->Choose(m_matches->indexOfTopLevelItem(item));
        CloseWhenDone();
    });
    auto* newVisitor = Button(this, "bNewVisitor", QStringLiteral("New Visitor"));
    connect(newVisitor, &QPushButton::clicked, this, [this] {
        m_model->AddNewVisitor();
        CloseWhenDone();
    });
    auto* cancel = Button(this, "Cancel", QStringLiteral("Cancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Name:"), m_name);
    form->addRow(QStringLiteral("Company:"), m_company);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(newVisitor);
    buttons->addStretch();
    buttons->addWidget(cancel);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(m_matches, 1);
    column->addLayout(buttons);
    resize(520, 420);
}

bool FindOrAddVisitor::eventFilter(QObject* watched, QEvent* event)
{
    // The filter is installed in the constructor, so events can arrive while no model is set.
    if (event->type() == QEvent::KeyPress && m_model) {
        // Keys without text, such as the arrows, give an empty string and pass through. A "+"
        // counts as a shortcut only in the name box; in the company box it is ordinary text.
        // Returning true keeps a key the model has used from being typed as well.
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // "+" is never typed into the name box; a digit only picks a listed match.
        if (text.size() == 1 && (text != QStringLiteral("+") || watched == m_name) && m_model->KeyPressed(text[0])) {
            CloseWhenDone();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Rebuilds the whole list; clear() deletes the old items, and each new one belongs to the tree it
// is created in.
void FindOrAddVisitor::ShowMatches()
{
    m_matches->clear();
    const QIcon mark = PhotoMark();
    for (const FindOrAddVisitorModel::Match& match : m_model->Matches()) {
        auto* item = new QTreeWidgetItem(m_matches, {match.shortcut, match.surname, match.forename, match.company});
        if (match.photo)
            item->setIcon(0, mark);
        item->setData(0, Qt::UserRole, match.id);
    }
}

void FindOrAddVisitor::CloseWhenDone()
{
    if (m_model->Done())
        accept();
}

// Borrows the model for the length of the call; the caller keeps it and it must outlive exec().
qint32 FindOrAddVisitor::ShowModal(FindOrAddVisitorModel& model)
{
    m_model = &model;
    m_company->setText(model.Company());
    m_name->setText(model.Name());
    ShowMatches();
    RUtils::CentreForm(this);
    // Covers the Cancel button, Escape and the title bar alike, so the model learns of each way
    // out that is not an accept.
    if (exec() != QDialog::Accepted)
        model.Cancel();
    // In DoModal the model is destroyed before the window, so no pointer to it may stay behind.
    m_model = nullptr;
    return model.Result();
}

qint32 FindOrAddVisitor::DoModal(const QString& company, QWidget* parent)
{
    // Declared before the model, whose callback refers to the window as the parent of the
    // new-visitor editor.
    FindOrAddVisitor window(parent);
    FindOrAddVisitorModel model([&window](const QString& typedName, const QString& company) {
        return EditVisitor::DoModalNew(typedName, company, &window);
    });
    model.Open(company);
    return window.ShowModal(model);
}

// Use stays disabled until a row is selected and the model allows it. Selecting only records the
// row; the Use button or a double click settles the choice and closes the window.
DuplicateVisitors::DuplicateVisitors(QWidget* parent)
    : QDialog(parent), m_list(new VisitorList), m_use(new QPushButton(QStringLiteral("Use "), this))
{
    setWindowTitle(QStringLiteral("Duplicate Visitor Records"));
    auto* explanation = PlainLabel(DuplicateVisitorsModel::Explanation, this);
    explanation->setObjectName(QStringLiteral("Label1"));
    explanation->setWordWrap(true);
    auto* frame = new QGroupBox(QStringLiteral("Possible Duplicates"), this);
    m_list->setParent(frame);
    m_list->setObjectName(QStringLiteral("DupVisitList"));
    m_list->SetShowCheckboxes(false);
    (new QVBoxLayout(frame))->addWidget(m_list);
    m_use->setObjectName(QStringLiteral("Use"));
    m_use->setDefault(true);
    m_use->setEnabled(false);
    auto* cancel = Button(this, "Cancel", QStringLiteral("Cancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_use, &QPushButton::clicked, this, [this] {
        // Settled before accept(), because DoModal reads the result from the model once the window
        // has closed.
        m_model.Use();
        accept();
    });
    connect(m_list, &VisitorList::VisitorSelected, this, [this] {
        m_model.Select(m_list->Model().SelectedIndex());
        m_use->setEnabled(m_model.UseEnabled());
    });
    connect(m_list, &VisitorList::VisitorDblClick, this, [this] {
        m_model.UseAt(m_list->Model().SelectedIndex());
        accept();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_use);
    buttons->addWidget(cancel);
    auto* column = new QVBoxLayout(this);
    column->addWidget(explanation);
    column->addWidget(frame, 1);
    column->addLayout(buttons);
    resize(420, 480);
}

// Returns whatever the model holds after closing, so exec()'s own answer is not looked at.
qint32 DuplicateVisitors::DoModal(std::shared_ptr<RecordSet>& candidates, QWidget* parent)
{
    DuplicateVisitors window(parent);
    window.m_model.Open(candidates);
    // The rows have to stand in the order of Candidates(), because Select and UseAt are given the
    // row's index.
    for (const qint32 id : window.m_model.Candidates())
        window.m_list->Model().AddById(id, false);
    RUtils::CentreForm(&window);
    window.exec();
    return window.m_model.Result();
}

EditName::EditName(QWidget* parent)
    : QDialog(parent), m_lastName(Box(this, "LastName")), m_firstName(Box(this, "FirstName"))
{
    setWindowTitle(QStringLiteral("Edit Name"));
    auto* ok = Button(this, "OK", QStringLiteral("OK"));
    // Button() switched auto-default off, so Enter confirms only because OK is made the default
    // here.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = Button(this, "ButtonPlus2", QStringLiteral("Cancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Surname"), m_lastName);
    form->addRow(QStringLiteral("Forename"), m_firstName);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    form->addRow(buttons);
}

// storedName is in and out: it is split into the two boxes and replaced only after OK. On Cancel
// or an error the result is false, and the caller's name stays unchanged.
bool EditName::DoModal(QString& storedName, QWidget* parent)
{
    return ReportedRoutine::Run(
        QStringLiteral("DoModal"),
        [&] {
            EditName window(parent);
            const EditNameModel::Parts parts = EditNameModel::Split(storedName);
            window.m_lastName->setText(parts.surname);
            window.m_firstName->setText(parts.forename);
            // Puts the cursor behind the last letter without selecting the text, so typing adds to
            // the name and does not replace it.
            window.m_lastName->end(false);
            window.m_firstName->end(false);
            RUtils::CentreForm(&window);
            if (window.exec() != QDialog::Accepted)
                return false;
            storedName = EditNameModel::Join({window.m_lastName->text(), window.m_firstName->text()});
            return true;
        },
        false);
}
