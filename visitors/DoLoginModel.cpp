/*
 * Carries one sign-in from loading the visit to printing its pass. Open reads the visitor, takes a
 * private copy of the visitor's type, then loads the host, the type list and the validity list.
 * Choosing a type or a validity, or taking a photo, redraws the preview through one shared
 * adapter. Record saves the edited details and stores the visit, and SendPass prints afterwards,
 * with m_passDue linking the two. The visit handed to Open is held by pointer and must outlive the
 * use.
 */
#include "visitors/DoLoginModel.h"

#include "capture/LbxImage.h"
#include "database/DBQuery.h"
#include "database/LbxDatabase.h"
#include "database/RecordSet.h"
#include "foundation/DateSerial.h"
#include "foundation/RUtilsPaths.h"
#include "visitors/LbxBAS.h"
#include "visitors/LbxBASADO.h"
#include "visitors/LobbrixState.h"
#include "visitors/PassPreview.h"
#include "visitors/PersonPictures.h"
#include "visitors/ReportedRoutine.h"
#include "visitors/VisitorTypeTable.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <algorithm>

namespace {

// The highest validity code. Codes 1 to 64 stand at list positions 0 to 63, hence the steps of one
// between code and position below.
constexpr int ValidityCodes = 64;

// A NULL column reads as empty text, so its box starts empty and counts as unchanged until
// something is typed.
QString Text(const RecordSet& rs, const char* column)
{
    const Variant value = rs.Field(QString::fromLatin1(column));
    return value.IsNull() ? QString() : value.ToText();
}

// A missing or empty record set becomes an error here, so callers can read fields from the result
// straight away.
std::shared_ptr<RecordSet> Opened(std::shared_ptr<RecordSet> rs)
{
    if (!rs || rs->AtEnd())
        throw LbxError(LbxError::ObjectNotSet, QStringLiteral("The record could not be opened"));
    return rs;
}

} // namespace

const QString DoLoginModel::PreviewProblemText =
    QStringLiteral("The card design could not be loaded. Card designs must be in one of two possible places:\n\n"
                   "1. In the Lobbrix program directory.\n\n"
                   "2. In the place given by 'Pass Folder' in the Printing tab on the Default Settings dialog.");

bool DoLoginModel::Open(EventData& visit)
{
    m_result = false;
    m_photoTaken = false;
    m_recorded = false;
    m_visit = &visit;
    ReportedRoutine::Run(QStringLiteral("LoadVisitor"), [this] { LoadVisitor(); });
    // Taken after LoadVisitor, which loads the visitor's record into the visit. It is a copy, so a
    // validity chosen for this visit does not reach the program's type table.
    m_ownType = VisitorTypeTable::Program().CopyFor(static_cast<qint16>(visit.Visitor.TypeId));
    VisitorFrameCaption = m_ownType.Name;
    ReportedRoutine::Run(QStringLiteral("LoadStaff"), [this] { LoadStaff(); });
    ReportedRoutine::Run(QStringLiteral("LoadPassList"), [this] { LoadPassList(m_ownType.Id); });
    ProducePrintedPass = !m_ownType.DontAutoPrint;
    // This last step alone decides the answer: an error in it gives the fallback False.
    return ReportedRoutine::Run(
        QStringLiteral("DoModal"), [this] { return FillValidityList(); }, false);
}

void DoLoginModel::LoadBox(Box box, const QString& text)
{
    // Text and loaded text start equal, which is what makes IsChanged False until the box is
    // edited.
    m_boxes[box] = {text, text};
}

void DoLoginModel::LoadVisitor()
{
    const std::shared_ptr<RecordSet> rs = Opened(m_visit->Visitor.OpenReadOnly());
    m_visit->Visitor.LoadFromOpenRs(*rs);
    const QString name = Text(*rs, "Name");
    LoadBox(VForeName, LbxBAS::ExtractForename(name));
    LoadBox(VName, LbxBAS::ExtractSurname(name));
    LoadBox(VCompany, Text(*rs, "Company"));
    LoadBox(VCarReg, Text(*rs, "CarReg"));
    LoadBox(VMobile, Text(*rs, "Mobile"));
    // Blanked first, so that no picture from an earlier use lies beneath the new one.
    VImage.Blank();
    VImage.DisplayADOField(rs->Binary(QStringLiteral("Image")));
    rs->Close();
}

void DoLoginModel::LoadStaff()
{
    StaffFrameCaption = LobbrixState::Program().MemberOfStaffCaption;
    const std::shared_ptr<RecordSet> rs = Opened(m_visit->Staff.OpenReadOnly());
    const QString name = Text(*rs, "Name");
    SForeName = LbxBAS::ExtractForename(name);
    SName = LbxBAS::ExtractSurname(name);
    SDept = Text(*rs, "Dept");
    STelNo = Text(*rs, "Tel");
    SImage.Blank();
    SImage.DisplayField(rs->Binary(QStringLiteral("Image")));
    rs->Close();
}

void DoLoginModel::LoadPassList(qint16 typeId)
{
    m_types.clear();
    m_selectedType = -1;
    VisitorTypeTable& table = VisitorTypeTable::Program();
    // The table counts from 1 and m_types from 0, so the entry just appended is at size minus one.
    // If the type is not in the table, no entry is selected and no preview is drawn.
    for (int i = 1; i <= table.Count(); ++i) {
        const VisitorType& type = table.Items(i);
        m_types.append({type.Name, type.Id});
        if (type.Id == typeId)
            ChooseType(int(m_types.size()) - 1);
    }
}

bool DoLoginModel::FillValidityList()
{
    m_validity.clear();
    m_selectedValidity = -1;
    for (int code = 1; code <= ValidityCodes; ++code)
        m_validity.append(VisitorType::ValidityText(static_cast<qint16>(code)));
    const int code = m_ownType.ValidFor;
    // Code 0 is accepted and selects nothing, 1 selects position 0 and 64 position 63. A code such
    // as 65 has no entry, and the error makes Open answer False.
    if (code < 0 || code > ValidityCodes)
        throw LbxError(LbxError::SubscriptOutOfRange,
                       QStringLiteral("The visitor type has no validity entry ") + QString::number(code));
    if (code > 0)
        ChooseValidity(code - 1);
    return true;
}

void DoLoginModel::ChooseValidity(int position)
{
    // Compared before ValidFor is overwritten. When the list is first filled, code 5 arrives as
    // position 4 and gives 5 again, so the preview already drawn is not drawn twice.
    const bool changed = m_ownType.ValidFor != position + 1;
    m_selectedValidity = position;
    m_ownType.ValidFor = static_cast<qint16>(position + 1);
    if (changed && m_selectedType >= 0)
        ChooseType(m_selectedType);
}

void DoLoginModel::ChooseType(int index)
{
    ReportedRoutine::Run(QStringLiteral("LoadedVisitorTypes_Click"), [&] {
        m_selectedType = index;
        const VisitorType* type =
            index >= 0 && index < m_types.size() ? LbxBAS::FindVisitorType(m_types.at(index).id) : nullptr;
        // An index outside the list and a type that can no longer be found end alike, with the
        // problem text in place of a preview.
        if (!type) {
            ShowPreviewProblem();
            return;
        }
        // The print box can be changed just for types that do not print by themselves; for the
        // others it is locked.
        m_printEnabled = type->DontAutoPrint;
        if (!m_adapter)
            m_adapter = std::make_unique<LoginExpressionAdapter>();
        // The adapter is created once, but set up again at each choice so that it works from the
        // current visit and photo.
        m_adapter->Init(*m_visit, &VImage);
        ShowPreview(*type);
    });
}

void DoLoginModel::ShowPreview(const VisitorType& type)
{
    ReportedRoutine::Run(QStringLiteral("ShowPreview"), [&] {
        m_previewProblem = false;
        LoginExpressionAdapter* adapter = m_adapter.get();
        // Log-in replaces the expiry of a prepared or earlier visit with that of the visitor's own
        // type from the moment of the sign-in; the preview shows that one, not the visit's.
        adapter->SetPreviewExpiry(m_ownType.ExpiryFrom(DateSerial::FromDateTime(Clock())));
        // The card design is the chosen type's, while the expiry set above is the own type's. The
        // two callbacks let the preview prepare the adapter and release it again.
        const std::optional<QImage> preview = PassPreview::ShowPreview(
            type.Filename(), adapter, m_previewSize, [adapter] { adapter->PrepareForUse(); },
            [adapter] { adapter->FinishedForWhile(); });
        if (!preview) {
            ShowPreviewProblem();
            return;
        }
        m_preview = *preview;
    });
}

void DoLoginModel::ShowPreviewProblem()
{
    m_previewProblem = true;
    // The old picture is dropped, so that a card of the previous type does not stay beside the
    // problem text.
    m_preview = QImage();
}

void DoLoginModel::PhotoTaken(const QString& pictureFile)
{
    ReportedRoutine::Run(QStringLiteral("bTakePicture_Click"), [&] {
        LbxImage target;
        target.ImageCtl = &VImage;
        // Loading comes before the path is noted, so a picture that fails to load is not marked
        // for saving. The redraw comes last because the preview takes its photo from VImage.
        PersonPictures::LoadPictureFile(target, pictureFile);
        m_photoFile = pictureFile;
        m_photoTaken = true;
        if (m_selectedType >= 0)
            ChooseType(m_selectedType);
    });
}

qint32 DoLoginModel::MaxLength(Box box)
{
    // In the order of Box: surname, forename, company, mobile, car registration. They must agree
    // with the lengths SaveAnyVisitorChanges gives the same columns.
    static constexpr qint32 Widths[BoxCount] = {60, 60, 60, 32, 8};
    return Widths[box];
}

qint32 DoLoginModel::NameRoom(Box box, const QString& otherName)
{
    constexpr qint32 StoredName = 60;
    // A forename of 20 characters leaves 60 - 1 - 20 = 39 for the surname; an empty one leaves 59,
    // and one of 59 or more leaves 0.
    return std::clamp(StoredName - 1 - qint32(otherName.size()), 0, MaxLength(box));
}

void DoLoginModel::SaveAnyVisitorChanges()
{
    const qint32 visitorId = m_visit->Visitor.VisitorId;
    bool changed = false;
    for (int box = 0; box < BoxCount; ++box)
        changed = changed || IsChanged(Box(box));
    if (changed) {
        // SaveVisitor takes the whole record, so the columns without a box are read afresh and
        // passed back unchanged; leaving one out would put it at risk.
        const std::shared_ptr<RecordSet> rs = Opened(LbxDatabase::Instance().OpenVisitorRecord(visitorId));
        const QString surname = BoxText(VName);
        DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("SaveVisitor"));
        query.AddIntParameter(QStringLiteral("@ID"), visitorId);
        // Surname first: "Smith" and "Ann" are stored as "Smith!Ann", the form LoadVisitor splits
        // again.
        query.AddStringParameter(QStringLiteral("@Name"), surname + u'!' + BoxText(VForeName), 60);
        query.AddStringParameter(QStringLiteral("@Surname"), LbxBAS::ExtractSurname(surname), 60);
        const auto stored = [&](const char* name, const char* column, int length) {
            query.AddStringParameter(QString::fromLatin1(name), Text(*rs, column), length);
        };
        stored("@Email", "Email", 50);
        query.AddStringParameter(QStringLiteral("@Mobile"), BoxText(VMobile), 32);
        query.AddStringParameter(QStringLiteral("@Forename"), BoxText(VForeName), 60);
        query.AddStringParameter(QStringLiteral("@Company"), BoxText(VCompany), 60);
        stored("@Address1", "Address1", 60);
        stored("@Address2", "Address2", 60);
        stored("@Address3", "Address3", 60);
        stored("@Town", "Town", 25);
        stored("@PostCode", "PostCode", 10);
        stored("@Tel", "Tel", 15);
        query.AddStringParameter(QStringLiteral("@CarReg"), BoxText(VCarReg), 8);
        stored("@CarColour", "CarColour", 10);
        stored("@CarMake", "CarMake", 20);
        stored("@CarModel", "CarModel", 20);
        query.AddMemoParameter(QStringLiteral("@Comments"), Text(*rs, "Comments"));
        query.AddIntParameter(QStringLiteral("@VisitorType"), rs->Field(QStringLiteral("Type")).ToLong());
        // Closed once the last column has been read and before the update of the same visitor
        // runs.
        rs->Close();
        if (query.ExecuteQuery())
            query.ReportCuts();
    }
    // Independent of the boxes: a new photo is stored even when no text was changed.
    if (m_photoTaken)
        VisitorData().SaveVisitorImage(PersonPictures::PhotoRecord(m_photoFile), visitorId);
}

bool DoLoginModel::Login(const QDateTime& now)
{
    if (!Record(now))
        return false;
    SendPass();
    return true;
}

bool DoLoginModel::Record(const QDateTime& now)
{
    return ReportedRoutine::Run(
        QStringLiteral("LoginButton_Click"),
        [&] {
            // A failed attempt leaves m_recorded False, so the next Log-in saves the details and
            // tries the visit again. After a success this block is skipped.
            if (!m_recorded) {
                ReportedRoutine::Run(QStringLiteral("SaveAnyVisitorChanges"), [this] { SaveAnyVisitorChanges(); });
                m_visit->Comments = Comment;
                // Worked out from the moment of Log-in, with any validity the operator chose
                // already in m_ownType.
                m_visit->Expires = m_ownType.ExpiryFrom(DateSerial::FromDateTime(now));
                // A visit that could not be recorded keeps the window open.
                if (!LbxBASADO::LoginVisitor(*m_visit))
                    return false;
                m_recorded = true;
            }
            // Set on every successful pass, also when the visit was stored earlier, which is how a
            // repeated Log-in prints again.
            m_passDue = ProducePrintedPass;
            m_result = true;
            return true;
        },
        false);
}

void DoLoginModel::SendPass()
{
    if (!m_passDue)
        return;
    // Cleared before printing, so neither a print error nor a second call sends the same pass
    // twice; another Record has to ask for it.
    m_passDue = false;
    ReportedRoutine::Run(QStringLiteral("LoginButton_Click"),
                         [this] { LbxBASADO::PrintPassForVisit(m_visit->EventId); });
}

void DoLoginModel::Cancel()
{
    m_result = false;
}
