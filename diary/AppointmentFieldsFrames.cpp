/*
 * Builds the date, time, comments and change-of-host controls and ties them to one
 * AppointmentFields. Show copies the fields into the controls, and the signal handlers write user
 * edits straight back, so an editor has nothing to collect before saving. The fields are held by
 * reference and must outlive the connections made here.
 */
#include "diary/AppointmentFieldsFrames.h"

#include "diary/AppointmentFields.h"
#include "foundation/PlainText.h"
#include "staff/FindOrAddStaff.h"

#include <QCalendarWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

AppointmentFieldsFrames::AppointmentFieldsFrames(AppointmentFields& fields, QWidget* owner,
                                                 const QString& timeLabelName)
    : QObject(owner), m_fields(fields), m_owner(owner), m_dateAndTime(new QGroupBox(QStringLiteral("Date and Time"))),
      m_date(new QCalendarWidget), m_times(new QListWidget), m_commentsFrame(new QGroupBox(QStringLiteral("Comments"))),
      m_comments(new QLineEdit),
      m_loadNewStaff(NamedButton("LoadNewStaff", QStringLiteral("Change Member of Staff to Visit")))
{
    m_dateAndTime->setObjectName(QStringLiteral("FramePlus3"));
    m_date->setObjectName(QStringLiteral("ExpectedArrivalDate"));
    m_times->setObjectName(QStringLiteral("ExpectedArrivalTime"));
    m_commentsFrame->setObjectName(QStringLiteral("FramePlus4"));
    m_comments->setObjectName(QStringLiteral("Comments"));
    auto* timeLabel = PlainLabel(QStringLiteral("Time:"));
    timeLabel->setObjectName(timeLabelName);

    auto* dateLayout = new QHBoxLayout(m_dateAndTime);
    dateLayout->addWidget(m_date);
    auto* timeColumn = new QVBoxLayout;
    timeColumn->addWidget(timeLabel);
    timeColumn->addWidget(m_times);
    dateLayout->addLayout(timeColumn);
    m_times->setMaximumWidth(90);
    (new QVBoxLayout(m_commentsFrame))->addWidget(m_comments);

    connect(m_date, &QCalendarWidget::selectionChanged, this, [this] { m_fields.Date = m_date->selectedDate(); });
    // The row is -1 when the list has no current item, and SelectTime receives that as well.
    connect(m_times, &QListWidget::currentRowChanged, this, [this](int row) { m_fields.SelectTime(row); });
    // textEdited is raised by typing but not by setText, which is why Show needs no blocker for
    // the comments.
    connect(m_comments, &QLineEdit::textEdited, this, [this](const QString& text) { m_fields.Comments = text; });
    connect(m_loadNewStaff, &QPushButton::clicked, this,
            [this] { m_fields.ChangeStaff(FindOrAddStaff::ChooseStaff(m_fields.StaffId(), m_owner)); });
}

void AppointmentFieldsFrames::Show()
{
    // Filling the controls must not count as an edit. Unblocked, clear() could send row -1 to
    // SelectTime and change the selected time before it is read below.
    const QSignalBlocker quietDate(m_date);
    const QSignalBlocker quietTimes(m_times);
    m_date->setSelectedDate(m_fields.Date);
    m_times->clear();
    m_times->addItems(m_fields.Times());
    // The selected time is a position in Times(), so the list has to be filled first.
    m_times->setCurrentRow(m_fields.SelectedTime());
    if (QListWidgetItem* item = m_times->currentItem())
        m_times->scrollToItem(item);
    m_comments->setText(m_fields.Comments);
}

QPushButton* AppointmentFieldsFrames::NamedButton(const char* objectName, const QString& caption)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(objectName));
    return button;
}
