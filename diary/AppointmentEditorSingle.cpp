/*
 * Lays out the dialog for one visitor and one host and connects its buttons to m_model, closing
 * when the model reports success. The tiles and field frames are built over the model's own
 * objects, so the model reads what was edited without any copying back. DoNewModal and DoModal
 * differ only in how they fill the model; both then call Show, run the dialog and return Saved.
 * Converting saves first and then opens the group editor on the stored row.
 */
#include "diary/AppointmentEditorSingle.h"

#include "diary/AppointmentEditor.h"
#include "diary/AppointmentFieldsFrames.h"
#include "visitors/EditVisitor.h"
#include "visitors/StaffSmallPanel.h"
#include "visitors/VisitorSmallPanel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// m_model is declared first, so its Fields exist when the frames are built over them. The tiles
// take shared pointers to the model's tile objects.
AppointmentEditorSingle::AppointmentEditorSingle(QWidget* parent)
    : QDialog(parent), m_frames(new AppointmentFieldsFrames(m_model.Fields, this, QStringLiteral("Label2"))),
      m_delete(AppointmentFieldsFrames::NamedButton("bDeleteAppointment", QStringLiteral("Delete Appointment")))
{
    setWindowTitle(QStringLiteral("Appointment"));
    auto* people = new QGroupBox(QStringLiteral("People"));
    people->setObjectName(QStringLiteral("FramePlus1"));
    auto* visitorTile = new VisitorSmallPanel(nullptr, m_model.VisitorTile);
    visitorTile->setObjectName(QStringLiteral("VisitorPanel"));
    visitorTile->Model().SetShowCheck(false);
    auto* staffTile = new StaffSmallPanel(nullptr, m_model.Fields.StaffTile);
    staffTile->setObjectName(QStringLiteral("StaffPanel"));
    auto* peopleLayout = new QVBoxLayout(people);
    peopleLayout->addWidget(visitorTile);
    peopleLayout->addWidget(staffTile);
    peopleLayout->addWidget(m_frames->LoadNewStaff());

    QPushButton* save = AppointmentFieldsFrames::NamedButton("SaveAndClose", QStringLiteral("&Save and Close"));
    QPushButton* cancel = AppointmentFieldsFrames::NamedButton("Cancel", QStringLiteral("Cancel"));
    QPushButton* convert = AppointmentFieldsFrames::NamedButton("bConvertMultiVisitor",
                                                                QStringLiteral("Convert to multi-visitor appointment"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_delete);
    buttons->addWidget(convert);
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(people);
    layout->addWidget(m_frames->DateAndTime());
    layout->addWidget(m_frames->CommentsFrame());
    layout->addLayout(buttons);

    // A false keeps the window open, as when the visitor or host is not chosen yet.
    connect(save, &QPushButton::clicked, this, [this] {
        if (m_model.SaveAndClose())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_delete, &QPushButton::clicked, this, [this] {
        if (m_model.DeleteAppointment())
            accept();
    });
    connect(convert, &QPushButton::clicked, this, [this] {
        if (!m_model.ConvertToGroup())
            return;
        // ConvertToGroup has saved by now, so AppointmentId names a stored row even for a new
        // booking, and the group editor can load it.
        AppointmentEditor::DoModal(m_model.AppointmentId, this);
        // Closes whatever the group editor did, since this window's values may be out of date by
        // then. Its result is not needed: the save before it has already set Saved.
        accept();
    });
    // The visitor may have been changed in the editor, so the tile is read again afterwards.
    connect(visitorTile, &VisitorSmallPanel::VisitorDblClick, this, [this, visitorTile](VisitorData& visitor) {
        EditVisitor::DoModal(visitor.VisitorId, this);
        visitorTile->Reload();
    });
}

void AppointmentEditorSingle::Show()
{
    m_frames->Show();
    // A new booking has no stored row, so it offers nothing to delete.
    m_delete->setVisible(m_model.DeleteVisible());
}

bool AppointmentEditorSingle::DoNewModal(qint32 visitorId, qint32 staffId, QWidget* parent)
{
    AppointmentEditorSingle editor(parent);
    // The current date is passed in, which keeps the model free of the clock; the model itself
    // moves on to the next day.
    editor.m_model.OpenNew(visitorId, staffId, QDate::currentDate());
    editor.Show();
    editor.exec();
    return editor.m_model.Saved;
}

bool AppointmentEditorSingle::DoModal(const AppointmentDetails& details, QWidget* parent)
{
    AppointmentEditorSingle editor(parent);
    editor.m_model.Open(details);
    editor.Show();
    editor.exec();
    return editor.m_model.Saved;
}
