/*
 * Loads one visitor row into text boxes, lets them be edited and writes them back through stored
 * procedures, drawing a pass preview from the same boxes. Open or OpenNew comes first and sets
 * m_visitorId, where -1 stands for a visitor not yet stored; that id later decides between
 * CreateVisitor and SaveVisitor. SaveAndClose, SaveAndCopy and ChangeMark all go through SaveData
 * to StoreVisitor, an existing visitor by way of m_guard, which supplies the row version.
 * m_canSave gates storing and turns false when a load fails or the visitor proves deleted. The
 * preview receives this object as its adapter and asks it for field values and the photo.
 */
#include "visitors/EditVisitorModel.h"

#include "database/DBQuery.h"
#include "database/LbxDatabase.h"
#include "database/RecordSet.h"
#include "database/VisitorData.h"
#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"
#include "foundation/RUtilsMessages.h"
#include "visitors/LbxBAS.h"
#include "visitors/LbxBASADO.h"
#include "visitors/LobbrixState.h"
#include "visitors/PassPreview.h"
#include "visitors/PersonPictures.h"
#include "visitors/ReportedRoutine.h"
#include "visitors/SwipeControl.h"
#include "visitors/VisitorTypeTable.h"

#include <QDateTime>
#include <QHash>

namespace {

// The column each box shows, the width its parameter is cut to (0: a long text) and the pass
// field that answers its text (the column in capitals), and what the operator is told the value
// is when another desk changed it.
struct Column
{
    const char* name;
    qint32 width;
    const char* caption;
};
// Indexed by Box, so the rows must stand in the order of that enum: with two rows swapped, each
// box would load and save under the other's column. A new box needs its enum value and its row at
// the same position.
constexpr Column Columns[EditVisitorModel::BoxCount] = {
    {"Name", 60, "Name"},
    {"Company", 60, "Company"},
    {"Tel", 15, "Telephone"},
    {"Mobile", 32, "Mobile"},
    {"Address1", 60, "Address"},
    {"Address2", 60, "Address line 2"},
    {"Address3", 60, "Address line 3"},
    {"Town", 25, "Town"},
    {"PostCode", 10, "Postcode"},
    {"CarMake", 20, "Car make"},
    {"CarModel", 20, "Car model"},
    {"CarColour", 10, "Car colour"},
    {"CarReg", 8, "Car registration"},
    {"Email", 50, "Email"},
    {"Comments", 0, "Comments"},
};

// The type is chosen from a list and has no box, hence no row in Columns, so it is appended by
// hand after the fifteen box columns.
QList<RecordEditGuard::Field> GuardedFields()
{
    QList<RecordEditGuard::Field> fields;
    for (const Column& column : Columns)
        fields.append({QString::fromLatin1(column.caption), QString::fromLatin1(column.name)});
    fields.append({QStringLiteral("Visitor type"), QStringLiteral("Type")});
    return fields;
}

// The boxes that follow @Surname in the save procedures' order; the forename goes after Mobile.
constexpr EditVisitorModel::Box SavedBoxes[] = {
    EditVisitorModel::VisitorEmail,    EditVisitorModel::VisitorMobile,   EditVisitorModel::VisitorName,
    EditVisitorModel::VisitorCompany,  EditVisitorModel::VisitorAddress1, EditVisitorModel::VisitorAddress2,
    EditVisitorModel::VisitorAddress3, EditVisitorModel::VisitorTown,     EditVisitorModel::VisitorPostcode,
    EditVisitorModel::VisitorTel,      EditVisitorModel::VisitorCarReg,   EditVisitorModel::VisitorCarColour,
    EditVisitorModel::VisitorCarMake,  EditVisitorModel::VisitorCarModel, EditVisitorModel::VisitorComments,
};

// The preview's made-up host and visit.
const QString SampleStaffName = QStringLiteral("Bloggs!Joe");
// The keys are in capitals because the lookup upper-cases the asked name first. The table is built
// once, on the first call.
const QHash<QString, QString>& SampleValues()
{
    static const QHash<QString, QString> values{
        {"STAFFFORENAME", "Joe"},
        {"STAFFDEPT", "Sales"},
        {"STAFFTEL", "2345"},
        {"STAFFEMAIL", "joe.bloggs@example.com"},
        {"STAFFALTCONTACT", "Reception"},
        {"LOGINCOMMENT", "Meeting in room 2"},
        {"TRANSACTIONNUMBER", "123456"},
    };
    return values;
}

QString DateText(double serial)
{
    return Variant::FromDate(serial).ToText();
}

} // namespace

// The guard's callback reads m_visitorId when it is called, not now, so it reopens whichever
// visitor the editor holds at that moment. It captures this, so the model has to stay at one
// address.
EditVisitorModel::EditVisitorModel()
    : m_guard(GuardedFields(), [this] { return LbxDatabase::Instance().OpenVisitorRecord(m_visitorId); })
{
    // Points into this same object, so the capture routines work on the photo that the window and
    // the preview use.
    m_visitorPicture.ImageCtl = &m_photo;
    VisitorTypeTable& table = VisitorTypeTable::Program();
    // The table counts from 1 and m_types from 0: Items(1) becomes entry 0.
    for (int index = 1; index <= table.Count(); ++index)
        m_types.append({table.Items(index).Name, table.Items(index).Id});
}

bool EditVisitorModel::Open(qint32 visitorId)
{
    // Set before LoadData, which takes the id from the member and not from an argument.
    m_visitorId = visitorId;
    m_pictureChanged = false;
    m_saved = false;
    return LoadData();
}

// Fills only the name and company boxes; the other boxes and the photo stay as they are.
void EditVisitorModel::OpenNew(const QString& typedName, const QString& company)
{
    Caption = QStringLiteral("New Visitor");
    m_pictureChanged = false;
    m_saved = false;
    m_canSave = true;
    m_boxes.at(VisitorName) = typedName;
    m_boxes.at(VisitorCompany) = company;
    m_visitorId = -1;
    // A new visitor has no loaded row that a save could be compared with.
    m_guard.Forget();
    ExcludedFrameVisible = false;
    MarkAsExcludedVisible = true;
    // Comes last because it draws the preview from the boxes filled above. Without any types the
    // index is -1, and SelectedVisitorType then answers null.
    ChooseType(m_types.isEmpty() ? -1 : 0);
}

// Reads the row into locals and assigns m_boxes only after the last field is read, so an error on
// the way leaves the typed texts alone. The outcome is kept in m_canSave, so a failed load also
// blocks later saves.
bool EditVisitorModel::LoadData()
{
    m_canSave = ReportedRoutine::Run(QStringLiteral("LoadData_Err "), [&] {
        const std::shared_ptr<RecordSet> rs = LbxDatabase::Instance().OpenVisitorRecord(m_visitorId);
        // A failed query (null) and a missing row end alike: the throw leaves the routine, and the
        // load counts as failed.
        if (!rs || rs->AtEnd())
            throw LbxError(LbxError::ObjectNotSet, QStringLiteral("No visitor has the id %1").arg(m_visitorId));
        const QString stored = rs->Field(QStringLiteral("Name")).ToText();
        const Variant typeId = rs->Field(QStringLiteral("Type"));
        // A visitor of a type that is gone opens with the built-in type chosen, and the window
        // says so: saving keeps the visitor under that type.
        const qint32 storedType = typeId.IsNull() ? VisitorTypeTable::BuiltInId : typeId.ToLong();
        const VisitorType* type = LbxBAS::FindVisitorType(qint16(storedType));
        TypeNote.clear();
        // A null type column was already turned into the built-in id above and gets no note; the
        // note is for an id that is stored but unknown.
        if (type == nullptr) {
            type = LbxBAS::FindVisitorType(VisitorTypeTable::BuiltInId);
            if (type == nullptr)
                throw LbxError(LbxError::InvalidCall, QStringLiteral("The built-in visitor type is missing"));
            TypeNote = QStringLiteral("This visitor's type (%1) no longer exists: the type \"%2\" is chosen.")
                           .arg(storedType)
                           .arg(type->Name);
        }
        std::array<QString, BoxCount> boxes;
        boxes.at(VisitorName) = LbxBASADO::FormatTypedName(stored);
        // Starts after the name, which was converted above from its stored form, such as
        // "Bloggs!Joe", to the typed one, "Bloggs, Joe". A null column becomes an empty box.
        for (int box = VisitorName + 1; box < BoxCount; ++box) {
            const Variant value = rs->Field(QString::fromLatin1(Columns[box].name));
            boxes.at(box) = value.IsNull() ? QString() : value.ToText();
        }
        const Variant excluded = rs->Field(QStringLiteral("Excluded"));
        // Must run before Close, as the guard reads the record set itself.
        m_guard.Loaded(*rs);
        // Blanked first, so that the photo of an earlier visitor cannot remain.
        m_photo.Blank();
        m_photo.DisplayADOField(rs->Binary(QStringLiteral("Image")));
        rs->Close();

        m_boxes = boxes;
        Caption = type->Name + QStringLiteral(": ") + LbxBAS::FormatPersonName(stored);
        // The Excluded column is both mark and date: null means not excluded, so either the frame
        // or the command to exclude is offered, not both.
        ExcludedFrameVisible = !excluded.IsNull();
        MarkAsExcludedVisible = excluded.IsNull();
        if (!excluded.IsNull()) {
            const QString& name = m_boxes.at(VisitorName);
            ExcludedFrameCaption = name + QStringLiteral("  is excluded");
            PersonLeftAt = name + QStringLiteral(" was excluded on ") + LbxBAS::FormatShortDate(excluded.ToDate());
        }
        // Runs after m_boxes is replaced, since ChooseType redraws the preview from the boxes.
        for (int index = 0; index < m_types.size(); ++index) {
            if (m_types.at(index).id == type->Id) {
                ChooseType(index);
                break;
            }
        }
    });
    return m_canSave;
}

// An index outside the list falls back to the first entry: 5 or -1 with three types gives entry 0.
// The result is null when the list is empty or the id is not found, so callers check it.
const VisitorType* EditVisitorModel::SelectedVisitorType() const
{
    if (m_types.isEmpty())
        return nullptr;
    const int index = m_selectedType >= 0 && m_selectedType < m_types.size() ? m_selectedType : 0;
    return LbxBAS::FindVisitorType(m_types.at(index).id);
}

void EditVisitorModel::ChooseType(int index)
{
    m_selectedType = index;
    ShowPreview();
}

// Only ChooseType calls this, and SetText does not, so text typed later appears when a type is
// next chosen. Without a result the old image is dropped and the problem flag set, so that no
// outdated pass stays on show.
void EditVisitorModel::ShowPreview()
{
    ReportedRoutine::Run(QStringLiteral("ShowPreview_Err "), [&] {
        const VisitorType* type = SelectedVisitorType();
        const std::optional<QImage> preview =
            type ? PassPreview::ShowPreview(type->Filename(), this, m_previewSize) : std::nullopt;
        m_previewProblem = !preview;
        m_preview = preview ? *preview : QImage();
    });
}

// "Smith!John" has 10 characters and "Smith, John" has 11, so the name box takes 61 for a column
// of 60. The comments box answers 0, no limit.
qint32 EditVisitorModel::MaxLength(Box box)
{
    // The name box holds "Surname, Forename", one character longer than its stored form.
    return box == VisitorName ? Columns[box].width + 1 : Columns[box].width;
}

// Writes the boxes in one procedure call and then the photo, if it changed. The version matters
// only for an existing visitor; for a new one it is not sent.
bool EditVisitorModel::StoreVisitor(qint32 version)
{
    QString stored;
    QString forename;
    LbxBASADO::ParseTypedName(m_boxes.at(VisitorName), stored, forename);
    const bool isNew = m_visitorId == -1;
    DBQuery query =
        LbxDatabase::Instance().CreateQuery(isNew ? QStringLiteral("CreateVisitor") : QStringLiteral("SaveVisitor"));
    if (!isNew)
        query.AddIntParameter(QStringLiteral("@ID"), m_visitorId);
    query.AddStringParameter(QStringLiteral("@Name"), stored, 60);
    query.AddStringParameter(QStringLiteral("@Surname"), LbxBAS::ExtractSurname(stored), 60);
    for (const Box box : SavedBoxes) {
        // In this list the name entry only marks the place of @Forename; the whole name and the
        // surname were added before the loop.
        if (box == VisitorName) {
            query.AddStringParameter(QStringLiteral("@Forename"), forename, 60);
            continue;
        }
        // The parameter is named after the column and not the enum: VisitorPostcode gives
        // "@PostCode".
        const QString parameter = u'@' + QString::fromLatin1(Columns[box].name);
        if (Columns[box].width == 0)
            query.AddMemoParameter(parameter, m_boxes.at(box), false);
        else
            query.AddStringParameter(parameter, m_boxes.at(box), Columns[box].width);
    }
    const VisitorType* type = SelectedVisitorType();
    // The two procedures name this parameter differently. Without a selected type 0 is sent.
    query.AddIntParameter(isNew ? QStringLiteral("@Type") : QStringLiteral("@VisitorType"), type ? type->Id : 0);
    if (!isNew)
        query.AddIntParameter(QStringLiteral("@RowVersion"), version);
    // Both procedures answer the visitor's id; nothing means nothing was stored (the database
    // layer has reported why, or the visitor was saved or deleted at another desk).
    const std::optional<qint32> id = isNew ? query.OpenQueryReturnOptionalLong() : query.OpenQueryReturnedId();
    if (!id || *id <= 0)
        return false;
    // Kept before the photo is stored, as the photo needs the id of its visitor. From here on a
    // further save goes to SaveVisitor and does not create a second row.
    m_visitorId = *id;
    query.ReportCuts();
    // An unchanged photo is not written again.
    if (m_pictureChanged)
        VisitorData().SaveVisitorImage(PersonPictures::PhotoRecord(m_visitorPicture.SaveFileName), m_visitorId);
    // The visitor is stored now, so there is nothing left for the button to cancel.
    CancelCaption = QStringLiteral("Close");
    return true;
}

// Splits the name with the same parser as StoreVisitor, so it judges what would be stored. One
// part is enough, and a part made only of spaces counts as empty.
bool EditVisitorModel::RefuseNameless() const
{
    // A visitor without a name could be found by nobody, and told apart from nobody.
    QString stored;
    QString forename;
    LbxBASADO::ParseTypedName(m_boxes.at(VisitorName), stored, forename);
    if (!LbxBAS::ExtractSurname(stored).trimmed().isEmpty() || !forename.trimmed().isEmpty())
        return false;
    RUtils::ShowInfo(QStringLiteral("Please type the visitor's surname or forename before saving."),
                     QStringLiteral("Note"));
    return true;
}

// Returns true only when the row was stored. Each way of failing gives the operator one notice:
// RefuseNameless shows its own, told means the guard's outcome was already explained, and NotSaved
// covers the rest, including an editor that may not save.
bool EditVisitorModel::SaveData()
{
    if (m_canSave && RefuseNameless())
        return false;
    // Stays false if the routine below breaks off with an error, so NotSaved still speaks.
    bool told = false;
    const bool saved = m_canSave && ReportedRoutine::Run(
                                        QStringLiteral("SaveData"),
                                        [&] {
                                            // A new visitor has no stored version to compare, so
                                            // it bypasses the guard.
                                            if (m_visitorId == -1)
                                                return StoreVisitor(0);
                                            const RecordEditGuard::Outcome outcome =
                                                m_guard.Save(m_boxes.at(VisitorName),
                                                             [this](qint32 version) { return StoreVisitor(version); });
                                            told = TakeOutcome(outcome);
                                            return outcome == RecordEditGuard::Outcome::Saved;
                                        },
                                        false);
    if (!saved && !told)
        NotSaved();
    return saved;
}

// Keeping the other desk's values reloads the row and so replaces what was typed here. Saved and
// Failed both answer false, but SaveData shows its notice only for Failed, because a stored
// visitor skips it.
bool EditVisitorModel::TakeOutcome(RecordEditGuard::Outcome outcome)
{
    switch (outcome) {
    case RecordEditGuard::Outcome::KeepTheirs:
        LoadData();
        return true;
    case RecordEditGuard::Outcome::Deleted:
        m_canSave = false;
        return true;
    case RecordEditGuard::Outcome::Saved:
    case RecordEditGuard::Outcome::Failed:
        break;
    }
    return false;
}

void EditVisitorModel::NotSaved()
{
    RUtils::ShowInfo(m_boxes.at(VisitorName) + QStringLiteral(" has not been saved. The details stay in the window."),
                     QStringLiteral("Note"));
}

// True lets the window close, whether the visitor was stored or an existing one was picked.
bool EditVisitorModel::SaveAndClose(const DuplicateChooser& chooseDuplicate)
{
    return ReportedRoutine::Run(
        QStringLiteral("SaveAndClose_Click"),
        [&] {
            // Asked before the duplicate search, so that no search runs on an empty name. SaveData
            // asks again because its other callers have not.
            if (RefuseNameless())
                return false;
            // Only a new visitor can be a duplicate, and without a chooser the search is skipped.
            if (m_visitorId == -1 && chooseDuplicate) {
                QString stored;
                QString forename;
                LbxBASADO::ParseTypedName(m_boxes.at(VisitorName), stored, forename);
                DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("VisitorSearchDuplicate"));
                query.AddStringParameter(QStringLiteral("@Surname"), LbxBAS::ExtractSurname(stored), 50);
                query.AddStringParameter(QStringLiteral("@Forename"), forename, 50);
                query.AddStringParameter(QStringLiteral("@Company"), m_boxes.at(VisitorCompany), 50);
                std::shared_ptr<RecordSet> candidates = query.OpenQuery();
                if (LbxBASADO::HasRecords(candidates)) {
                    const qint32 chosen = chooseDuplicate(candidates);
                    // -1 means that no candidate was taken, and the new visitor is stored below.
                    if (chosen != -1) {
                        // The typed details are dropped for the existing record.
                        m_visitorId = chosen;
                        // Nothing was written, so Saved() answers false although the window
                        // closes; VisitorId() carries the choice.
                        m_saved = false;
                        return true;
                    }
                } else if (candidates) {
                    // Reached with an empty result; a query that gave no record set leaves null
                    // and has nothing to close.
                    candidates->Close();
                }
            }
            m_saved = SaveData();
            return m_saved;
        },
        false);
}

// The save comes first, since clearing the boxes earlier would store blanks.
bool EditVisitorModel::SaveAndCopy()
{
    if (!SaveData())
        return false;
    // Only what belongs to the person is cleared. Company, telephone, address, comments and the
    // selected type stay for the next visitor.
    for (const Box box :
         {VisitorName, VisitorMobile, VisitorEmail, VisitorCarMake, VisitorCarModel, VisitorCarColour, VisitorCarReg})
        m_boxes.at(box).clear();
    m_photo.Blank();
    m_pictureChanged = false;
    // Makes the next save create a row and not overwrite the one just stored.
    m_visitorId = -1;
    Caption = QStringLiteral("New Visitor");
    ExcludedFrameVisible = false;
    MarkAsExcludedVisible = true;
    return true;
}

// Answering No ends it before anything is saved. The save has to precede the procedure: it gives a
// new visitor the id the procedure needs, and the closing LoadData would otherwise replace unsaved
// typing with the stored row.
void EditVisitorModel::ChangeMark(const QString& question, const QString& procedure, const QString& routine)
{
    ReportedRoutine::Run(routine, [&] {
        if (!RUtils::AskYesNo(question, QStringLiteral("Question")) || !SaveData())
            return;
        LbxDatabase::Instance().RunQueryLong(procedure, m_visitorId);
        LoadData();
    });
}

void EditVisitorModel::MarkAsExcluded()
{
    ChangeMark(QStringLiteral("Should ") + m_boxes.at(VisitorName) + QStringLiteral(" be excluded from the company?"),
               QStringLiteral("VisitorExcluded"), QStringLiteral("MarkAsExcluded_Click"));
}

void EditVisitorModel::MarkAsNotExcluded()
{
    ChangeMark(m_boxes.at(VisitorName) +
                   QStringLiteral(" is excluded from the company.||Should this person now be allowed to visit the "
                                  "company?"),
               QStringLiteral("VisitorNotExcluded"), QStringLiteral("MarkAsNotExcluded_Click"));
}

// The flag set here, as in the two methods below, makes StoreVisitor write the photo.
void EditVisitorModel::LoadPicture()
{
    ReportedRoutine::Run(QStringLiteral("bLoadImage_Click"),
                         [&] { m_pictureChanged = LbxBASADO::LoadPictureFromFile(m_visitorPicture); });
}

void EditVisitorModel::ScanPicture()
{
    ReportedRoutine::Run(QStringLiteral("bScanPicture_Click"),
                         [&] { m_pictureChanged = LbxBASADO::ScanPicture(m_visitorPicture); });
}

void EditVisitorModel::TakePicture()
{
    ReportedRoutine::Run(QStringLiteral("bTakePicture_Click"),
                         [&] { m_pictureChanged = LbxBASADO::TakePicture(m_visitorPicture); });
}

// Converts the typed name to its stored form for the editor and back again. The editor's answer is
// not needed, because EditName::DoModal leaves the stored form alone unless OK was pressed.
// Without an editor the box is merely rewritten in its standard form.
void EditVisitorModel::EditFullName(const NameEditor& editName)
{
    ReportedRoutine::Run(QStringLiteral("FullnameButton_Click"), [&] {
        QString stored;
        QString forename;
        LbxBASADO::ParseTypedName(m_boxes.at(VisitorName), stored, forename);
        if (editName)
            editName(stored);
        m_boxes.at(VisitorName) = LbxBASADO::FormatTypedName(stored);
    });
}

// Raises only a to z; a letter such as é stays as typed.
QChar EditVisitorModel::TypedNameCharacter(QChar typed)
{
    if (LobbrixState::Program().UppercaseNames && typed >= u'a' && typed <= u'z')
        return typed.toUpper();
    return typed;
}

// Looks in three places in turn: the computed answers, the boxes by column name, and the sample
// values. A name found in none of them gives an empty text.
Variant EditVisitorModel::ExpressionAdapter_GetVariableValue(const QString& name)
{
    const QString field = name.toUpper();
    QString stored;
    QString forename;
    LbxBASADO::ParseTypedName(m_boxes.at(VisitorName), stored, forename);
    // The clock is read once, so login, logout and expiry within one answer rest on the same
    // moment.
    const double now = DateSerial::FromDateTime(Clock());
    // 0.3 of a day is 7 hours 12 minutes: a login at 09:00 shows a logout at 16:12, and one after
    // 16:48 falls on the next day.
    const double logout = now + 0.3;
    const VisitorType* selected = SelectedVisitorType();
    const double expiry = selected ? selected->ExpiryFrom(now) : now;
    // Holds functions, so only the asked value is worked out. They refer to the locals above and
    // must not outlive this call. SWIPE, for example, pads 1345 to eight digits after "99", giving
    // 9900001345.
    const QHash<QString, std::function<QString()>> answers{
        {"NAME", [&] { return LbxBAS::FormatPersonName(stored); }},
        {"SURNAME", [&] { return LbxBAS::ExtractSurname(stored); }},
        {"FORENAME", [&] { return forename; }},
        {"STAFFNAME", [] { return LbxBAS::FormatPersonName(SampleStaffName); }},
        {"STAFFSURNAME", [] { return LbxBAS::ExtractSurname(SampleStaffName); }},
        {"LOGINTIME", [&] { return LbxBAS::FormatShortTime(now); }},
        {"LOGINDATE", [&] { return LbxBAS::FormatShortDate(now); }},
        {"LOGIN", [&] { return DateText(now); }},
        {"LOGOUTTIME", [&] { return LbxBAS::FormatShortTime(logout); }},
        {"LOGOUTDATE", [&] { return LbxBAS::FormatShortDate(logout); }},
        {"LOGOUT", [&] { return DateText(logout); }},
        {"EXPIRYDATE", [&] { return LbxBAS::FormatShortDate(expiry); }},
        {"EXPIRY", [&] { return DateText(expiry); }},
        {"VISITORTYPE", [&] { return selected ? selected->Name : QString(); }},
        {"USER", [] { return LobbrixState::Program().OperatorName; }},
        {"SWIPE", [] { return QStringLiteral("99") + QString::number(1345).rightJustified(8, u'0'); }},
        {"STAFFSWIPE", [] { return SwipeControl::MakeSwipeCode(SwipeControl::StaffCode, 12128); }},
        {"VISITORSWIPE", [] { return SwipeControl::MakeSwipeCode(SwipeControl::VisitorCode, 12345); }},
        {"TRANSACTIONSWIPE", [] { return SwipeControl::MakeSwipeCode(SwipeControl::VisitCode, 23123); }},
    };
    if (const auto answer = answers.constFind(field); answer != answers.constEnd())
        return Variant((*answer)());
    // The name box is skipped, since NAME was answered above. "postcode" arrives here as POSTCODE
    // and matches the column PostCode in capitals.
    for (int box = VisitorName + 1; box < BoxCount; ++box) {
        if (field == QString::fromLatin1(Columns[box].name).toUpper())
            return Variant(m_boxes.at(box));
    }
    return Variant(SampleValues().value(field));
}

// An empty name also means the visitor's photo; other names get null. The image stays owned by
// this model.
QorImage* EditVisitorModel::ExpressionAdapter_GetImageControl(const QString& name)
{
    return name.isEmpty() || name.compare(QStringLiteral("visitor"), Qt::CaseInsensitive) == 0 ? &m_photo : nullptr;
}
