/*
 * Lays out the entry dialog and moves values between its controls and the model. Open fills the
 * model from the entry and then the controls from the model; saving goes the other way, with Take
 * copying the controls back before SaveAndClose checks and stores. The buttons and the Enter key
 * end in Finish, which closes the window or leaves it open as the model decides.
 */
#include "diary/DiaryAddItem.h"

#include "foundation/PlainText.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QFrame* Line(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

DiaryAddItem::DiaryAddItem(QWidget* parent)
    : QDialog(parent), m_title(new QLineEdit(this)), m_date(new QDateEdit(this)), m_from(new QComboBox(this)),
      m_until(new QComboBox(this)), m_priority(new QComboBox(this)), m_description(new QPlainTextEdit(this)),
      m_delete(new QPushButton(QStringLiteral("Delete me"), this))
{
    setWindowTitle(QStringLiteral("Diary Item Information"));
    m_title->setObjectName(QStringLiteral("Title"));
    m_title->setMaxLength(DiaryItemDetails::TitleLength);
    m_date->setObjectName(QStringLiteral("DateFrom"));
    m_date->setCalendarPopup(true);
    m_from->setObjectName(QStringLiteral("TimeFrom"));
    m_until->setObjectName(QStringLiteral("TimeUntil"));
    m_priority->setObjectName(QStringLiteral("Priority"));
    // The lists come from the model in its own order, because Open and Take exchange list
    // positions and not texts. With half-hour steps from midnight, position 19 is 09:30.
    m_priority->addItems(DiaryAddItemModel::Priorities());
    m_from->addItems(DiaryAddItemModel::Times());
    m_until->addItems(DiaryAddItemModel::Times());
    m_description->setObjectName(QStringLiteral("Description"));
    m_delete->setObjectName(QStringLiteral("DeleteDiaryItem"));
    auto* save = new QPushButton(QStringLiteral("Save and Close"), this);
    save->setObjectName(QStringLiteral("Save"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("FramePlus1"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* fields = new QFormLayout(frame);
    fields->addRow(QStringLiteral("Title:"), m_title);
    fields->addRow(Line(frame));
    auto* times = new QHBoxLayout;
    times->addWidget(m_date);
    times->addWidget(m_from);
    times->addWidget(PlainLabel(QStringLiteral("To"), frame));
    times->addWidget(m_until);
    fields->addRow(QStringLiteral("Start Time:"), times);
    fields->addRow(Line(frame));
    fields->addRow(QStringLiteral("Priority:"), m_priority);
    fields->addRow(m_description);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    buttons->addWidget(m_delete);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    // The description is left out, so that Enter starts a new line there.
    for (QWidget* field : std::initializer_list<QWidget*>{m_title, m_date, m_from, m_until, m_priority})
        field->installEventFilter(this);
    connect(save, &QPushButton::clicked, this, [this] {
        // The model validates its own members, so the controls have to be copied into it first.
        Take();
        Finish(m_model.SaveAndClose());
    });
    connect(cancel, &QPushButton::clicked, this, [this] { Finish(m_model.Cancel()); });
    connect(m_delete, &QPushButton::clicked, this, [this] { Finish(m_model.DeleteEntry()); });
}

bool DiaryAddItem::DoModal(DiaryItemDetails& entry, int mode, QWidget* owner)
{
    DiaryAddItem dialog(owner);
    // When the model refuses the entry, the window is not shown and the caller gets False.
    if (!dialog.Open(entry, mode))
        return false;
    dialog.exec();
    // Read from the model and not from exec(). Closing with Escape bypasses Finish, and Result()
    // then keeps the False that opening set.
    return dialog.Model().Result();
}

// The model goes first, because it turns the entry's time texts into the list positions used
// below. On False the controls are left as they were.
bool DiaryAddItem::Open(DiaryItemDetails& entry, int mode)
{
    if (!m_model.Open(entry, mode))
        return false;
    m_title->setText(m_model.Title);
    m_description->setPlainText(m_model.Description);
    m_date->setDate(m_model.Day);
    m_from->setCurrentIndex(m_model.TimeFrom);
    m_until->setCurrentIndex(m_model.TimeUntil);
    m_priority->setCurrentIndex(m_model.Priority);
    m_delete->setEnabled(m_model.CanDelete());
    return true;
}

// Every value the user can edit must be copied here; one left out would be saved as it was when
// the dialog opened.
void DiaryAddItem::Take()
{
    m_model.Title = m_title->text();
    m_model.Description = m_description->toPlainText();
    m_model.Day = m_date->date();
    m_model.TimeFrom = m_from->currentIndex();
    m_model.TimeUntil = m_until->currentIndex();
    m_model.Priority = m_priority->currentIndex();
}

// StayOpen does nothing, so the user keeps the window and the typed text and can correct or retry.
void DiaryAddItem::Finish(DiaryAddItemModel::Outcome outcome)
{
    if (outcome == DiaryAddItemModel::Outcome::Close)
        done(m_model.Result() ? Accepted : Rejected);
}

// Sees events of the fields that the constructor registered, before those fields do.
bool DiaryAddItem::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in any field but the description is "Save and Close".
    if (event->type() == QEvent::KeyPress) {
        // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so both are
        // tested.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Take();
            Finish(m_model.SaveAndClose());
            // Stops the key here. Passed on, it could also press the dialog's default button and
            // act a second time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
