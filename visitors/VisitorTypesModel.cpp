/*
 * Holds an editable copy of the stored visitor types and writes the changes back in one go. Load
 * fills the list and gives each stored type a guard that remembers the row as it was read. The
 * setters work on the selected type and note its id in m_changedIds, which decides both whether
 * Apply is offered and which stored types it saves. Apply ends with a fresh Load, so ids, guards
 * and the selection start over; DeleteSelected alone writes to the database without waiting for
 * it.
 */
#include "visitors/VisitorTypesModel.h"

#include "database/LbxDatabase.h"
#include "database/RecordSet.h"
#include "foundation/LbxError.h"
#include "visitors/LbxBAS.h"
#include "visitors/LobbrixState.h"
#include "visitors/PassPreview.h"
#include "visitors/PreviewExpressionAdapter.h"
#include "visitors/ReportedRoutine.h"

#include <QDir>
#include <QFileInfo>

namespace {

// FlagValue and SetFlag both go through this member pointer, so reading and writing a check box
// cannot drift apart. The last flag leaves the switch by break, which gives the function a return
// on every path.
bool VisitorType::*FlagField(VisitorTypesModel::Flag flag)
{
    switch (flag) {
    case VisitorTypesModel::PeriodCanVary:
        return &VisitorType::PeriodCanVary;
    case VisitorTypesModel::DontAutoPrint:
        return &VisitorType::DontAutoPrint;
    case VisitorTypesModel::SilentLogout:
        return &VisitorType::CanAutoLogout;
    case VisitorTypesModel::SilentLogin:
        return &VisitorType::CanAutoLogin;
    case VisitorTypesModel::SilentLoginAny:
        break;
    }
    return &VisitorType::CanAutoLoginAnyTime;
}

// True when the file lies directly in the pass folder. Both sides are resolved (links, "..")
// and compared exactly: file names here are case-sensitive.
bool InPassFolder(const QString& path)
{
    // canonicalFilePath gives an empty string for a path that does not exist, so a missing pass
    // folder is ruled out explicitly below instead of being compared.
    const QString folder = QFileInfo(LobbrixState::Program().PassFolder).canonicalFilePath();
    const QString fileFolder = QFileInfo(QFileInfo(path).canonicalFilePath()).path();
    return !folder.isEmpty() && QFileInfo(path).exists() && fileFolder == folder;
}

} // namespace

// Pairs the wording for the operator with the column it stands for. A new editable column of the
// type needs a line here too. The look-up captures the id by value because the guard keeps it long
// after this call has returned.
RecordEditGuard VisitorTypesModel::TypeGuard(qint16 id)
{
    static const QList<RecordEditGuard::Field> fields{
        {QStringLiteral("Name"), QStringLiteral("Name")},
        {QStringLiteral("Pass layout"), QStringLiteral("LayoutFile")},
        {QStringLiteral("Valid for"), QStringLiteral("DefaultPeriod")},
        {QStringLiteral("Validity can vary"), QStringLiteral("PeriodCanVary")},
        {QStringLiteral("Do not print automatically"), QStringLiteral("DontAutoPrint")},
        {QStringLiteral("Silent sign-out"), QStringLiteral("CanAutoLogout")},
        {QStringLiteral("Silent sign-in"), QStringLiteral("CanAutoLogin")},
        {QStringLiteral("Silent sign-in at any time"), QStringLiteral("CanAutoLoginAnyTime")},
    };
    return RecordEditGuard(
        fields, [id] { return LbxDatabase::Instance().CreateQueryLong(QStringLiteral("GetVisitorTypeById"), id); });
}

void VisitorTypesModel::Load()
{
    // While this is set, SetFlag, SetValidForIndex and RecordChange do nothing, so widgets being
    // refilled cannot mark a type as changed.
    m_loading = true;
    m_types.clear();
    m_guards.clear();
    m_selected = -1;
    const std::shared_ptr<RecordSet> rs = LbxDatabase::Instance().CreateQueryNoArgs(QStringLiteral("GetVisitorTypes"));
    if (rs) {
        for (; !rs->AtEnd(); rs->MoveNext()) {
            VisitorType type;
            // The list query supplies the order and the ids; the type itself is loaded by a second
            // look-up for its id.
            type.InitFromId(rs->Field(QStringLiteral("Type")).ToInteger());
            m_types.append(type);
            // The guard takes its starting values from the row of the list query, and Apply later
            // saves against them.
            m_guards.emplace(type.Id, TypeGuard(type.Id)).first->second.Loaded(*rs);
        }
        rs->Close();
    }
    m_changedIds.clear();
    m_loading = false;
}

QStringList VisitorTypesModel::Names() const
{
    QStringList names;
    for (const VisitorType& type : m_types)
        names.append(type.Name);
    return names;
}

VisitorType* VisitorTypesModel::SelectedType()
{
    return m_selected >= 0 && m_selected < Count() ? &m_types[m_selected] : nullptr;
}

void VisitorTypesModel::Select(int index)
{
    // Any index outside the list means no selection, so m_selected is either -1 or a valid
    // position when it is set here.
    m_selected = index >= 0 && index < Count() ? index : -1;
    if (m_selected >= 0)
        ShowPreview();
}

void VisitorTypesModel::ShowPreview()
{
    ReportedRoutine::Run(QStringLiteral("ShowPreview"), [&] {
        const VisitorType* type = SelectedType();
        PreviewExpressionAdapter adapter;
        // No selection and a preview that could not be made both end as an empty optional: the
        // problem mark is shown and the old image is dropped.
        const std::optional<QImage> preview =
            type ? PassPreview::ShowPreview(type->Filename(), &adapter, m_previewSize) : std::nullopt;
        m_previewProblem = !preview;
        m_preview = preview ? *preview : QImage();
    });
}

void VisitorTypesModel::RecordChange(bool force)
{
    if (m_loading)
        return;
    const VisitorType* type = SelectedType();
    const qint16 id = type ? type->Id : qint16(-1);
    // Stored ids are kept once, but force lets -1 repeat, once for each added type. Two additions
    // give -1, -1; deleting one of them leaves a single -1, so Apply stays available for the
    // other.
    if (force || !m_changedIds.contains(id))
        m_changedIds.append(id);
}

bool VisitorTypesModel::FlagValue(Flag flag) const
{
    return m_selected >= 0 && m_types.at(m_selected).*FlagField(flag);
}

void VisitorTypesModel::SetFlag(Flag flag, bool on)
{
    if (VisitorType* type = SelectedType(); type && !m_loading) {
        type->*FlagField(flag) = on;
        RecordChange(false);
    }
}

int VisitorTypesModel::ValidForIndex() const
{
    // Code 1 is entry 0 and code 64 is entry 63. A type just added has code 0, which gives -1, no
    // entry chosen.
    return m_selected >= 0 ? m_types.at(m_selected).ValidFor - 1 : -1;
}

void VisitorTypesModel::SetValidForIndex(int index)
{
    // MaxTypes bounds the validity codes as well as the number of types: indexes 0 to 63 become
    // codes 1 to 64. Raising it for more types would also lengthen the validity list.
    if (VisitorType* type = SelectedType(); type && !m_loading && index >= 0 && index < MaxTypes) {
        type->ValidFor = static_cast<qint16>(index + 1);
        RecordChange(false);
    }
}

QStringList VisitorTypesModel::ValidForEntries()
{
    QStringList entries;
    for (qint16 code = 1; code <= MaxTypes; ++code)
        entries.append(VisitorType::ValidityText(code));
    return entries;
}

bool VisitorTypesModel::AddType(const QString& typedName)
{
    const QString name = typedName.trimmed();
    if (name.isEmpty() || !CanAdd())
        return false;
    VisitorType type;
    type.Name = name;
    m_types.append(type);
    // A new type is recorded as -1 whatever is selected.
    const int selected = m_selected;
    m_selected = -1;
    RecordChange(true);
    m_selected = selected;
    return true;
}

VisitorTypesModel::DeleteOutcome VisitorTypesModel::DeleteSelected()
{
    const VisitorType* type = SelectedType();
    if (!type)
        return DeleteOutcome::Failed;
    // The id is copied because type points into m_types and is no longer valid once the entry is
    // removed.
    const qint16 id = type->Id;
    if (id != -1) {
        // The count and the deletion are one call, so a visitor recorded meanwhile elsewhere
        // keeps its type.
        const std::optional<qint64> inUse = ReportedRoutine::Run(
            QStringLiteral("DeleteType_Click"),
            [&]() -> std::optional<qint64> {
                // The call may give several results; the first row found holds the number of
                // visitors using the type. If no result has a row, the throw makes the routine
                // yield the empty optional, which counts as Failed and not as zero visitors.
                for (const std::shared_ptr<RecordSet>& rs :
                     LbxDatabase::Instance().CreateQueryLongResults(QStringLiteral("DeleteUnusedVisitorType"), id)) {
                    if (rs && !rs->AtEnd())
                        return rs->Field(0).ToLong();
                }
                throw LbxError(LbxError::ObjectNotSet);
            },
            std::optional<qint64>());
        if (!inUse)
            return DeleteOutcome::Failed;
        m_inUseCount = *inUse;
        if (m_inUseCount != 0)
            return DeleteOutcome::InUse;
    }
    // A never-saved type takes back the -1 its adding recorded, so Apply is as it was before.
    if (const qsizetype recorded = m_changedIds.lastIndexOf(id); recorded >= 0)
        m_changedIds.removeAt(recorded);
    // The id has left m_changedIds by now, for a stored type as well, so a pending edit of a
    // deleted type does not keep Apply available.
    m_types.removeAt(m_selected);
    m_selected = -1;
    return DeleteOutcome::Removed;
}

void VisitorTypesModel::ChooseLayout(const QString& path)
{
    VisitorType* type = SelectedType();
    if (!type || path.isEmpty())
        return;
    // The bare name is looked up in the pass folder when the pass is printed, so such a layout is
    // still found if that folder moves; a file elsewhere needs its whole path.
    type->SetFilename(InPassFolder(path) ? QFileInfo(path).fileName() : QDir::cleanPath(path));
    ShowPreview();
    RecordChange(false);
}

// Types are saved one by one and not as a unit: after a failure the earlier ones stay stored, and
// Load is not reached, so the operator's remaining edits are still in the list.
bool VisitorTypesModel::Apply()
{
    return ReportedRoutine::Run(
        QStringLiteral("Apply_Click"),
        [&] {
            for (VisitorType& type : m_types) {
                // Save gives a new type its id at once.
                if (type.Id == -1) {
                    if (!type.Save())
                        return false;
                    // A new type has no guard, since only Load makes them, and no stored row it
                    // could conflict with.
                    continue;
                }
                if (!m_changedIds.contains(type.Id))
                    continue;
                const auto guard = m_guards.find(type.Id);
                // A type another desk saved or deleted meanwhile is shown as stored by the reading
                // below, whichever the operator chose.
                if (guard != m_guards.end() && guard->second.Save(type.Name, [&type](qint32 version) {
                        // The -1 stands for the type's own id; the version makes the save succeed
                        // only while the row is still the one the guard knows.
                        return type.Save(-1, version);
                    }) == RecordEditGuard::Outcome::Failed)
                    return false;
            }
            // Reloading waits until the loop is done because it clears m_types, which the loop's
            // reference points into. It also empties m_changedIds and gives the guards the new row
            // versions.
            Load();
            LbxBAS::ReadVisitorTypes();
            return true;
        },
        false);
}

QString VisitorTypesModel::DeleteQuestion()
{
    return QStringLiteral("This type will be deleted immediately.  Are you sure you wish to continue?");
}

QString VisitorTypesModel::InUseMessage()
{
    return QStringLiteral("You cannot delete this visitor type because\r\nthere are people in the visitor database\r\n"
                          "whose records were created using this type.");
}
