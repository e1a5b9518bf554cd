/*
 * Builds the purge window around a PurgeLogModel and takes a purge from the first choice to the
 * closing report. A click on an age goes to the model at once, while the check box, the typed date
 * and the type list are read from their widgets only when Purge is pressed. The model's checks
 * then decide whether the dialog closes. PurgeVisitorLog reads the cut-off, the flag and the types
 * from the closed but still living window, first to count what would go and then, after a Yes, to
 * remove it.
 */
#include "shell/PurgeLog.h"

#include "database/VisitorLogPurge.h"
#include "foundation/PlainText.h"
#include "foundation/RUtilsMessages.h"
#include "shell/PurgeStatus.h"
#include "visitors/VisitorTypeTable.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

// The member widgets are made without a parent; adding them to the layout of this dialog makes the
// dialog their owner, so nothing here deletes them.
PurgeLog::PurgeLog(const QDate& today, QWidget* parent)
    : QDialog(parent), m_model(today), m_deleteVisitors(new QCheckBox(PurgeLogModel::DeleteVisitorsCaption())),
      m_olderThanDate(new QLineEdit), m_typeList(new QListWidget), m_selectAll(new QPushButton(QStringLiteral("&All"))),
      m_selectNone(new QPushButton(QStringLiteral("&None")))
{
    setObjectName(QStringLiteral("PurgeLog"));
    setWindowTitle(QStringLiteral("Purge Visitor Log"));
    m_deleteVisitors->setObjectName(QStringLiteral("DeleteVisitors"));
    m_olderThanDate->setObjectName(QStringLiteral("OlderThanDate"));
    // The model opens with a fixed age, for which it ignores this text, so the box waits for a
    // click on "Older than:".
    m_olderThanDate->setEnabled(false);
    m_typeList->setObjectName(QStringLiteral("TypeList"));
    m_typeList->setSelectionMode(QAbstractItemView::MultiSelection);
    m_selectAll->setObjectName(QStringLiteral("SelectAllNew"));
    m_selectAll->setToolTip(QStringLiteral("Select all types"));
    m_selectNone->setObjectName(QStringLiteral("SelectNone"));
    m_selectNone->setToolTip(QStringLiteral("Deselect all types"));

    auto* layout = new QGridLayout(this);
    struct Option
    {
        const char* name;
        const char* caption;
        PurgeLogModel::Age age;
    };
    const Option options[] = {{"OneMonth", "Older than one month", PurgeLogModel::Age::OneMonth},
                              {"ThreeMonths", "Older than three months", PurgeLogModel::Age::ThreeMonths},
                              {"SixMonths", "Older than six months", PurgeLogModel::Age::SixMonths},
                              {"OneYear", "Older than one year", PurgeLogModel::Age::OneYear},
                              {"OlderThan", "Older than:", PurgeLogModel::Age::OlderThan}};
    auto* ages = new QButtonGroup(this);
    int row = 0;
    for (const Option& option : options) {
        auto* button = new QRadioButton(QString::fromLatin1(option.caption));
        button->setObjectName(QString::fromLatin1(option.name));
        ages->addButton(button);
        layout->addWidget(button, row++, 0);
        // The lambda needs its own copy of the age: the options array is local and is gone by the
        // time a button is clicked.
        const PurgeLogModel::Age age = option.age;
        connect(button, &QRadioButton::clicked, this, [this, age] {
            m_model.Choose(age);
            if (age == PurgeLogModel::Age::OlderThan)
                m_olderThanDate->setEnabled(true);
        });
        // The button that matches the model's opening choice is ticked here. setChecked does not
        // emit clicked, so this does not go back into the model.
        if (age == m_model.Chosen())
            button->setChecked(true);
    }
    // After the loop, row is one past the last age button. With five ages it is 5, and row - 1 = 4
    // puts the date box beside "Older than:".
    layout->addWidget(m_olderThanDate, row - 1, 1);
    layout->addWidget(m_deleteVisitors, row++, 0, 1, 2);
    auto* heading = PlainLabel(QStringLiteral("Visitors of which type can be deleted:"));
    heading->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(heading, row++, 0, 1, 2);
    // The list spans two grid rows so that All and None can stand one above the other beside it;
    // row therefore moves on by two below.
    layout->addWidget(m_typeList, row, 0, 2, 1);
    layout->addWidget(m_selectAll, row, 1);
    layout->addWidget(m_selectNone, row + 1, 1);
    row += 2;
    auto* purge = new QPushButton(QStringLiteral("Purge"));
    purge->setObjectName(QStringLiteral("Purge"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("Cancel"));
    layout->addWidget(purge, row, 0);
    layout->addWidget(cancel, row, 1);

    VisitorTypeTable& types = VisitorTypeTable::Program();
    // The table counts from 1 and the list from 0, so table item 1 becomes list row 0. The name
    // and the id are appended together, which keeps m_typeIds parallel to the list rows;
    // SelectedTypes depends on that.
    for (int i = 1; i <= types.Count(); ++i) {
        m_typeList->addItem(types.Items(i).Name);
        m_typeIds.append(types.Items(i).Id);
    }

    connect(m_deleteVisitors, &QCheckBox::clicked, this, &PurgeLog::DoButtons);
    connect(m_typeList, &QListWidget::itemSelectionChanged, this, &PurgeLog::DoButtons);
    connect(m_selectAll, &QPushButton::clicked, this, [this] {
        m_typeList->selectAll();
        DoButtons();
    });
    connect(m_selectNone, &QPushButton::clicked, this, [this] {
        m_typeList->clearSelection();
        DoButtons();
    });
    connect(purge, &QPushButton::clicked, this, &PurgeLog::OnPurge);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The check box starts unticked, so this first call disables the list and both of its buttons.
    DoButtons();
}

void PurgeLog::DoButtons()
{
    const PurgeLogModel::ButtonStates states = PurgeLogModel::DoButtons(
        m_deleteVisitors->isChecked(), m_typeList->selectedItems().size(), m_typeList->count());
    m_typeList->setEnabled(states.typeList);
    m_selectNone->setEnabled(states.selectNone);
    m_selectAll->setEnabled(states.selectAll);
}

// Goes by row number instead of through selectedItems(), because the row is the index into
// m_typeIds. With the ids 3, 5 and 9 and rows 0 and 2 selected, the result is 3 and 9. Unticking
// the check box only disables the list, so a selection can remain while the flag is false; callers
// pass the flag along with it.
QList<qint16> PurgeLog::SelectedTypes() const
{
    QList<qint16> selected;
    for (int i = 0; i < m_typeList->count(); ++i) {
        if (m_typeList->item(i)->isSelected())
            selected.append(m_typeIds.at(i));
    }
    return selected;
}

void PurgeLog::OnPurge()
{
    // When a check fails the model has already told the operator why, and the window stays open
    // with its choices for another try.
    if (m_model.Purge(m_deleteVisitors->isChecked(), m_olderThanDate->text(), m_typeList->selectedItems().size()))
        accept();
}

bool PurgeLog::PurgeVisitorLog(QWidget* owner)
{
    PurgeLog window(QDate::currentDate(), owner);
    if (window.exec() != QDialog::Accepted)
        return false;
    // Counting comes before the question so that the operator sees the real numbers. A failed
    // count or a No ends here, before Purge is called.
    const std::optional<VisitorLogPurgeCounts> coming =
        VisitorLogPurge::Count(window.ModalDialogResult(), window.PurgeDeleteVisitors(), window.SelectedTypes());
    if (!coming || !RUtils::AskYesNo(PurgeLogModel::PurgeQuestion(window.ModalDialogResult(), *coming),
                                     QStringLiteral("Purge Visitor Log")))
        return false;
    PurgeStatus status(owner);
    status.show();
    // show() leaves the painting to the event loop, which does not run while this function is
    // busy. Handling the waiting events here gives the notice a chance to appear before the purge
    // starts.
    QApplication::processEvents();
    const std::optional<VisitorLogPurgeCounts> counts =
        VisitorLogPurge::Purge(window.ModalDialogResult(), window.PurgeDeleteVisitors(), window.SelectedTypes());
    // The notice goes away before the outcome is looked at, so it does not stay up after a failed
    // purge.
    status.hide();
    if (!counts)
        return false;
    RUtils::ShowInfo(QStringLiteral("Removed from the visitor log: %1 visits, %2 visitors and %3 messages.")
                         .arg(counts->visits)
                         .arg(counts->visitors)
                         .arg(counts->messages),
                     QStringLiteral("Purge Visitor Log"));
    return true;
}
