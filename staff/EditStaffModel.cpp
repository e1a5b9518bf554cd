/*
 * Loads one member of staff into text boxes, takes in edits and picture changes, and writes them
 * back through stored procedures. LoadData fills the boxes and hands the record to m_guard, which
 * SaveData later uses to store an existing member; a new member goes straight to StoreMember. An
 * m_memberId of -1 marks a member not stored yet and picks the creating procedure. The picture
 * routines only change the shown photo and set flags, which StoreMember acts on once it has an id.
 * Routines that can fail run inside ReportedRoutine.
 */
#include "staff/EditStaffModel.h"

#include "database/DBQuery.h"
#include "database/LbxDatabase.h"
#include "database/RecordSet.h"
#include "database/StaffData.h"
#include "foundation/LbxError.h"
#include "foundation/Notifier.h"
#include "foundation/RUtilsMessages.h"
#include "staff/StaffRoutines.h"
#include "visitors/LbxBAS.h"
#include "visitors/LbxBASADO.h"
#include "visitors/LobbrixState.h"
#include "visitors/PersonPictures.h"
#include "visitors/ReportedRoutine.h"

namespace {

// The column each box shows, the width its parameter is cut to (0: a long text) and what the
// operator is told the value is when another desk changed it.
struct Column
{
    // Also the procedure's parameter once '@' is put before it: "Tel" is read as a column and
    // passed as "@Tel".
    const char* name;
    qint32 width;
    const char* caption;
};
// Indexed by Box, so the rows must stay in the order of that enum; a row out of place would load
// and save a box under another column.
constexpr Column Columns[EditStaffModel::BoxCount] = {
    {"Name", 60, "Name"},     {"Email", 50, "Email"},       {"Dept", 40, "Department"},
    {"Tel", 15, "Telephone"}, {"Location", 50, "Location"}, {"AltContact", 60, "Alternative contact"},
    {"Mobile", 32, "Mobile"}, {"Comments", 0, "Comments"},  {"CarReg", 8, "Car registration"},
};

// Covers the nine text columns only, so the photo and the left mark are not among the fields given
// to the guard.
QList<RecordEditGuard::Field> GuardedFields()
{
    QList<RecordEditGuard::Field> fields;
    for (const Column& column : Columns)
        fields.append({QString::fromLatin1(column.caption), QString::fromLatin1(column.name)});
    return fields;
}

} // namespace

// The guard's lambda reads m_memberId when it is called, so one guard serves whichever member is
// open. It holds this, and m_staffPicture points at m_photo, so the model must stay at one
// address.
EditStaffModel::EditStaffModel()
    : m_guard(GuardedFields(), [this] { return LbxDatabase::Instance().OpenStaffRecord(m_memberId); })
{
    m_staffPicture.ImageCtl = &m_photo;
}

void EditStaffModel::ClearFlags()
{
    m_pictureChanged = false;
    m_saved = false;
    m_imageBlanked = false;
}

// The id must be set before LoadData, which opens the record by m_memberId.
bool EditStaffModel::Open(qint32 staffId)
{
    ClearFlags();
    m_memberId = staffId;
    return LoadData();
}

void EditStaffModel::OpenNew(const QString& typedName)
{
    Caption = QStringLiteral("New Member of Staff");
    m_boxes.at(StaffName) = typedName;
    m_memberId = -1;
    // There is no stored record to compare with, so the guard must not hold one from an earlier
    // load.
    m_guard.Forget();
    GoneFrameVisible = false;
    MarkAsGoneVisible = false;
    m_pictureChanged = false;
}

// Cancel answers True without storing. A failed save answers False, and a save that found the
// member deleted answers True while m_saved stays False, so callers must read Saved() to learn
// whether anything was stored.
bool EditStaffModel::CloseDialog(bool save)
{
    m_saved = save && SaveData();
    return !save || m_saved || m_gone;
}

bool EditStaffModel::LoadData()
{
    return ReportedRoutine::Run(QStringLiteral("LoadData"), [&] {
        // Emptied first, so that a load that fails part way cannot leave another member's values
        // in the boxes.
        for (QString& text : m_boxes)
            text.clear();
        const std::shared_ptr<RecordSet> rs = LbxDatabase::Instance().OpenStaffRecord(m_memberId);
        if (!rs || rs->AtEnd())
            throw LbxError(LbxError::ObjectNotSet, QStringLiteral("No member of staff has the id %1").arg(m_memberId));
        const QString stored = rs->Field(QStringLiteral("Name")).ToText();
        Caption =
            LobbrixState::Program().MemberOfStaffCaption + QStringLiteral(": ") + LbxBAS::FormatPersonName(stored);
        m_boxes.at(StaffName) = LbxBASADO::FormatTypedName(stored);
        for (int box = StaffName + 1; box < BoxCount; ++box) {
            const Variant value = rs->Field(QString::fromLatin1(Columns[box].name));
            m_boxes.at(box) = value.IsNull() ? QString() : value.ToText();
        }
        m_photo.DisplayADOField(rs->Binary(QStringLiteral("Image")));
        // Has to come before Close, while the record is still open for the guard to read.
        m_guard.Loaded(*rs);
        // A null PersonLeft means the person still works here; a date shows the frame and hides
        // the Mark as Gone button.
        const Variant left = rs->Field(QStringLiteral("PersonLeft"));
        GoneFrameVisible = !left.IsNull();
        MarkAsGoneVisible = left.IsNull();
        if (!left.IsNull()) {
            const QString name = m_boxes.at(StaffName);
            GoneFrameCaption = name + QStringLiteral(" does not work here");
            PersonLeftAt = name + QStringLiteral(" left the company on ") + LbxBAS::FormatShortDate(left.ToDate());
        }
        rs->Close();
    });
}

// The name box takes 60 + 1 = 61 characters, Email 50, and Comments 0, which means no limit.
qint32 EditStaffModel::MaxLength(Box box)
{
    // The name box holds "Surname, Forename", one character longer than its stored form.
    return box == StaffName ? Columns[box].width + 1 : Columns[box].width;
}

// Creating passes neither @ID nor @RowVersion, so version counts only for an existing member.
bool EditStaffModel::StoreMember(qint32 version)
{
    QString stored;
    QString forename;
    LbxBASADO::ParseTypedName(m_boxes.at(StaffName), stored, forename);
    const bool isNew = m_memberId == -1;
    DBQuery query =
        LbxDatabase::Instance().CreateQuery(isNew ? QStringLiteral("CreateStaff") : QStringLiteral("SaveStaff"));
    if (!isNew)
        query.AddIntParameter(QStringLiteral("@ID"), m_memberId);
    const auto addText = [&](const char* name, const QString& text, qint32 width) {
        const QString parameter = u'@' + QString::fromLatin1(name);
        if (width == 0)
            query.AddMemoParameter(parameter, text);
        else
            query.AddStringParameter(parameter, text, width);
    };
    addText("Name", stored, Columns[StaffName].width);
    // Stops before StaffCarReg because the surname and forename parameters go between the comments
    // and the car registration.
    for (int box = StaffName + 1; box < StaffCarReg; ++box)
        addText(Columns[box].name, m_boxes.at(box), Columns[box].width);
    addText("Surname", LbxBAS::ExtractSurname(stored), 60);
    addText("Forename", LbxBAS::ExtractForename(stored), 60);
    addText("CarReg", m_boxes.at(StaffCarReg), Columns[StaffCarReg].width);
    if (!isNew)
        query.AddIntParameter(QStringLiteral("@RowVersion"), version);
    // Both procedures answer the member's id; nothing from SaveStaff means the member was saved or
    // deleted at another desk, or the database layer has reported why.
    const std::optional<qint32> id = isNew ? query.OpenQueryReturnOptionalLong() : query.OpenQueryReturnedId();
    // A failed creation throws and is reported by SaveData's Run; for an existing member the False
    // goes back to the guard that called.
    if (!id) {
        if (isNew)
            throw LbxError(LbxError::ObjectNotSet, QStringLiteral("The new member of staff was not stored"));
        return false;
    }
    // Set before the photo is stored, since the photo needs the id, and a failure there then
    // cannot make the next save create a second member.
    m_memberId = *id;
    query.ReportCuts();
    if (m_pictureChanged) {
        StaffRoutines::StorePhoto(m_staffPicture, m_memberId);
    } else if (m_imageBlanked) {
        StaffData staff;
        staff.BlankImage(m_memberId);
    }
    // The values are stored by now and the button can no longer undo them.
    CancelCaption = QStringLiteral("Close");
    return true;
}

bool EditStaffModel::SaveData()
{
    const auto save = [&] {
        // A record without a surname is found by no search and prints a card that reads ",".
        QString stored;
        QString forename;
        LbxBASADO::ParseTypedName(m_boxes.at(StaffName), stored, forename);
        // Trimmed, so a surname of spaces alone is refused too.
        if (LbxBAS::ExtractSurname(stored).trimmed().isEmpty()) {
            Notifier::Current().Show(Notifier::Kind::Plain, QStringLiteral("Lobbrix"),
                                     QStringLiteral("Please type the %1's surname, as in \"Smith, John\".")
                                         .arg(LobbrixState::Program().MemberOfStaffCaption.toLower()));
            return false;
        }
        // The 0 is a filler: StoreMember passes no version for a new member.
        if (m_memberId == -1)
            return StoreMember(0);
        const RecordEditGuard::Outcome outcome =
            m_guard.Save(m_boxes.at(StaffName), [this](qint32 version) { return StoreMember(version); });
        // The reload replaces the typed values with the stored ones, and the False returned below
        // keeps the window open to show them.
        if (outcome == RecordEditGuard::Outcome::KeepTheirs)
            LoadData();
        m_gone = outcome == RecordEditGuard::Outcome::Deleted;
        return outcome == RecordEditGuard::Outcome::Saved;
    };
    return ReportedRoutine::Run(QStringLiteral("SaveData"), save, false);
}

// If the call throws, the assignment is not reached and m_pictureChanged keeps its earlier value.
// The scan and camera routines work the same way.
void EditStaffModel::LoadPicture()
{
    ReportedRoutine::Run(QStringLiteral("bLoadImage_Click"),
                         [&] { m_pictureChanged = LbxBASADO::LoadPictureFromFile(m_staffPicture); });
}

void EditStaffModel::ScanPicture()
{
    ReportedRoutine::Run(QStringLiteral("bScanPicture_Click"),
                         [&] { m_pictureChanged = LbxBASADO::ScanPicture(m_staffPicture); });
}

void EditStaffModel::TakePicture()
{
    ReportedRoutine::Run(QStringLiteral("bTakePicture_Click"),
                         [&] { m_pictureChanged = LbxBASADO::TakePicture(m_staffPicture); });
}

// Nothing is stored yet: the image is blanked in the database by the next save, so cancelling
// keeps it.
void EditStaffModel::BlankPicture()
{
    m_photo.Blank();
    m_imageBlanked = true;
}

void EditStaffModel::EditFullName(const NameEditor& editName)
{
    ReportedRoutine::Run(QStringLiteral("FullnameButton_Click"), [&] {
        QString stored;
        QString forename;
        LbxBASADO::ParseTypedName(m_boxes.at(StaffName), stored, forename);
        // Calling an empty std::function would throw; without an editor the name is just parsed
        // and formatted back.
        if (editName)
            editName(stored);
        m_boxes.at(StaffName) = LbxBASADO::FormatTypedName(stored);
    });
}

void EditStaffModel::ChangeMark(const QString& question, const QString& procedure, const QString& routine)
{
    ReportedRoutine::Run(routine, [&] {
        if (!RUtils::AskYesNo(question, QStringLiteral("Question")))
            return;
        // The save must come first, because the reload at the end overwrites the boxes and would
        // lose unsaved typing.
        if (!SaveData())
            return;
        LbxDatabase::Instance().RunQueryLong(procedure, m_memberId);
        LoadData();
    });
}

void EditStaffModel::MarkAsGone()
{
    ChangeMark(QStringLiteral("Has ") + m_boxes.at(StaffName) + QStringLiteral(" left the company?"),
               QStringLiteral("StaffHasGone"), QStringLiteral("MarkAsGone_Click"));
}

void EditStaffModel::MarkAsHere()
{
    ChangeMark(m_boxes.at(StaffName) +
                   QStringLiteral(" is marked as having left the company.\r\n\r\nDoes the person still work for the "
                                  "company?"),
               QStringLiteral("StaffnotGone"), QStringLiteral("MarkAsHere_Click"));
}

// Only a to z are raised: with UppercaseNames on, 'b' becomes 'B' while 'é' stays as typed.
QChar EditStaffModel::TypedNameCharacter(QChar typed)
{
    if (LobbrixState::Program().UppercaseNames && typed >= u'a' && typed <= u'z')
        return typed.toUpper();
    return typed;
}
