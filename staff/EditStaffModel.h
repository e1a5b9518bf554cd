// The staff editor without its widgets: one member of staff created or edited, with the name as
// typed ("Surname, Forename"), the contact fields, the car registration, the photo (from a file,
// the scanner or the camera, or blanked) and the mark that the person has left the company.
//
// The photo to store follows the last load, scan or take: a cancelled one after a successful one
// leaves the earlier picture shown but not stored; a new picture wins over blanking. Each routine
// reports its own failures to the error logger and leaves the editor open: a failed load leaves
// the fields after the failing one empty, a failed save keeps the member's id. A save that finds
// the member saved at another desk since the load asks the operator whose values to keep
// (RecordEditGuard); one that finds the member deleted stores nothing, says so and lets the window
// close.
#pragma once

#include "capture/LbxImage.h"
#include "database/RecordEditGuard.h"
#include "rendering/QorImage.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <functional>

class EditStaffModel
{
public:
    // The text boxes, in the order their columns are read and their parameters are passed.
    enum Box
    {
        StaffName,
        StaffEmail,
        StaffDept,
        StaffTel,
        StaffLocation,
        StaffAltContact,
        StaffMobile,
        StaffComments,
        StaffCarReg,
        BoxCount
    };

    EditStaffModel();

    // Loads the stored member into the editor (DoModal before the window shows); False when the
    // member could not be read, and then the editor is not to be shown, since saving its empty
    // boxes would blank the stored record.
    bool Open(qint32 staffId);
    // A new member with the typed name (DoModalNew before the window shows).
    void OpenNew(const QString& typedName);
    // SaveAndClose (True) or Cancel (False): the result, saving first when asked. False when the
    // save failed (it has been reported): the editor stays open with the typed values.
    bool CloseDialog(bool save);

    // Each True when it ran to its end; a failure is reported.
    bool LoadData();
    bool SaveData();

    // The picture buttons, each on the editor's photo target.
    void LoadPicture();
    void ScanPicture();
    void TakePicture();
    void BlankPicture();
    // "Full Name...": the name editor changes the stored form of the typed name; True when it was
    // confirmed.
    using NameEditor = std::function<bool(QString& storedName)>;
    void EditFullName(const NameEditor& editName);
    // Mark as Gone and Not Left: each asks first and, on Yes, saves, changes the mark and reloads;
    // a failed save leaves the mark as it was.
    void MarkAsGone();
    void MarkAsHere();

    // A character typed into the name box, as the box receives it (capitals while names are).
    static QChar TypedNameCharacter(QChar typed);

    const QString& Text(Box box) const { return m_boxes.at(box); }
    void SetText(Box box, const QString& text) { m_boxes.at(box) = text; }
    // The most characters the box takes, so that what is typed fits its column; 0 for no limit.
    static qint32 MaxLength(Box box);

    qint32 MemberId() const { return m_memberId; }
    bool Saved() const { return m_saved; }
    bool PictureChanged() const { return m_pictureChanged; }
    bool ImageBlanked() const { return m_imageBlanked; }

    // What the window shows.
    QString Caption;
    QString CancelCaption = QStringLiteral("Cancel");
    bool GoneFrameVisible = false;
    QString GoneFrameCaption = QStringLiteral("Person no longer works here");
    QString PersonLeftAt = QStringLiteral("This person left on ");
    bool MarkAsGoneVisible = false;
    QorImage& Photo() { return m_photo; }

private:
    void ClearFlags();
    // Stores the boxes (an existing member only while it is at that version); True when stored.
    bool StoreMember(qint32 version);
    void ChangeMark(const QString& question, const QString& procedure, const QString& routine);

    qint32 m_memberId = -1;
    bool m_pictureChanged = false;
    bool m_saved = false;
    bool m_imageBlanked = false;
    std::array<QString, BoxCount> m_boxes;
    QorImage m_photo;
    LbxImage m_staffPicture;
    RecordEditGuard m_guard;
    // A save found the member deleted at another desk: the window closes with nothing saved.
    bool m_gone = false;
};
