/*
 * Carries the open bureau batch from the database to a printed run, an export file and a disc, and
 * closes it afterwards. An export takes one path: LoadBurnList reads the batch and notes its
 * entries, SaveToExportDB writes the file and starts a burn when a burner is ready, and
 * AskToCloseBatch may close the noted entries. While a burn runs, m_awaitingBurn holds that last
 * step back; Poll passes the burner's codes to ShowBurnStatus, whose Complete branch leads through
 * PostBurnCleanUp to the order sheet and the offer. BureauId and m_burntEntries belong together,
 * as ClearBureauBurnList sends both.
 */
#include "staff/BureauBatchModel.h"

#include "database/DBQuery.h"
#include "database/ErrorLogging.h"
#include "database/LbxDatabase.h"
#include "database/RecordSet.h"
#include "foundation/LbxError.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/RUtilsPaths.h"
#include "foundation/Registry.h"
#include "staff/BureauExport.h"
#include "staff/BureauItem.h"
#include "visitors/ReportedRoutine.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Gives the batch rows as a list of one; callers take first(), which copies the shared pointer
// before the temporary list goes.
QList<std::shared_ptr<RecordSet>> OpenBatch()
{
    DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("BureauWindow"));
    query.AddStringParameter(QStringLiteral("@Filter"), QString(), 20);
    return {query.OpenQuery()};
}

const QString BatchQuestion = QStringLiteral("Job Complete!\r\n\r\nWould you like to clear the Staff batch list?");

} // namespace

// A code without a text of its own returns the text passed in, so ShowBurnStatus hands over
// BurnStatusText and such a code leaves the display as it was.
QString BureauBatchModel::StatusText(qint32 code, const QString& shown)
{
    switch (code) {
    case DiscBurner::Idle:
        return QString();
    case DiscBurner::Started:
        return QStringLiteral("Burn Started");
    case DiscBurner::Failed:
        return QStringLiteral("Burn Failed");
    case DiscBurner::FinalSteps:
        return QStringLiteral("Performing final steps to make the CD ready to use");
    case DiscBurner::Preparing:
        return QStringLiteral("Preparing files for burning");
    case DiscBurner::InProgress:
        return QStringLiteral("Burn in progress");
    case DiscBurner::NoMedia:
        return QStringLiteral("No Burn compatible media found");
    case DiscBurner::Complete:
        return QStringLiteral("Burn Complete");
    case DiscBurner::Compiling:
        return QStringLiteral("Compiling staff data");
    default:
        return shown;
    }
}

QString BureauBatchModel::VolumeLabel(const QDate& day)
{
    // Fixed names keep the label independent of the system language. month() counts from 1, so 7
    // November 2025 reads months[10] and gives "07NOV2025". The day must be valid: an invalid
    // QDate has month 0, which would index before the table.
    static const char* const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    return QStringLiteral("%1%2%3")
        .arg(day.day(), 2, 10, QLatin1Char('0'))
        .arg(QString::fromLatin1(months[day.month() - 1]))
        .arg(day.year());
}

QString BureauBatchModel::BurnFilePath()
{
    return RUtils::TempFilePath(QString::fromLatin1(BureauExport::BurnFileName));
}

// printPass, reloadBureauGrid and bureauRowCount are called without a test and must be set in the
// host; askCloseBatch, orderSheet and chooseExportFile may be empty.
BureauBatchModel::BureauBatchModel(Host host, BurnerFactory burners)
    : m_host(std::move(host)), m_burners(std::move(burners))
{
    if (m_burners)
        m_burner = m_burners();
}

BureauBatchModel::~BureauBatchModel() = default;

void BureauBatchModel::Add(qint32 staffId)
{
    ReportedRoutine::Run(QStringLiteral("bOrderCard_Click"), [&] {
        BureauItem item;
        item.StaffInfo.StaffId = staffId;
        item.Update();
    });
    m_host.reloadBureauGrid();
}

void BureauBatchModel::Delete(qint32 staffId)
{
    ReportedRoutine::Run(QStringLiteral("bDeleteCardOnOrder_Click"), [&] { BureauItem::Delete(staffId); });
    m_host.reloadBureauGrid();
}

void BureauBatchModel::DeleteAll()
{
    ReportedRoutine::Run(QStringLiteral("DeleteAllBureauItems"), [&] {
        LbxDatabase::Instance().RunQueryNoArgs(QStringLiteral("DeleteAllBureauRecords"));
        // Reached only when the query did not throw, so a failed deletion keeps the id.
        BureauId = -1;
    });
    m_host.reloadBureauGrid();
}

void BureauBatchModel::ClearBureauBurnList()
{
    ReportedRoutine::Run(QStringLiteral("ClearBureauBurnList"), [&] {
        // Only the entries that went out close with the batch; one added since the list was read,
        // here or at another desk, stays open for the next burn.
        QStringList burnt;
        for (qint32 entry : m_burntEntries)
            burnt << QString::number(entry);
        DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("CloseBureauGroup"));
        query.AddIntParameter(QStringLiteral("@BureaId"), BureauId);
        // Each id has a comma on both sides: 12 and 15 give ",12,15,", in which a search for ",2,"
        // does not hit the 12.
        query.AddMemoParameter(QStringLiteral("@Burnt"), u',' + burnt.join(u',') + u',');
        query.ExecuteQuery();
        BureauId = -1;
    });
    m_host.reloadBureauGrid();
}

void BureauBatchModel::BatchPrint()
{
    if (!RUtils::AskYesNo(QStringLiteral("Are you sure you want to send these records to the printer?"),
                          QCoreApplication::applicationName()))
        return;
    ReportedRoutine::Run(QStringLiteral("BatchPrint"), [&] {
        QList<qint32> members;
        // The ids are collected first, so the record set is released before the first card prints.
        for (const std::shared_ptr<RecordSet> rs = OpenBatch().first(); rs && !rs->AtEnd(); rs->MoveNext())
            members << rs->Field(QStringLiteral("RecordId")).ToLong();
        for (qint32 staffId : members) {
            // A card that was not printed ends the run; the batch itself is not changed by
            // printing.
            if (!m_host.printPass(staffId))
                break;
        }
    });
}

QList<StaffData> BureauBatchModel::LoadBurnList()
{
    QList<StaffData> members;
    QList<std::pair<qint32, qint32>> entries; // the batch entry and its member
    // The first pass only copies ids, so the batch's record set is released before the staff
    // records are opened one by one.
    for (const std::shared_ptr<RecordSet> rs = OpenBatch().first(); rs && !rs->AtEnd(); rs->MoveNext()) {
        BureauId = rs->Field(QStringLiteral("BureauId")).ToLong();
        entries.append(
            {rs->Field(QStringLiteral("BureauRecordId")).ToLong(), rs->Field(QStringLiteral("RecordId")).ToLong()});
    }
    m_burntEntries.clear();
    for (const auto& [entry, staffId] : entries) {
        ReportedRoutine::Run(QStringLiteral("PrepareRecordForBurning"), [&] {
            const std::shared_ptr<RecordSet> rs = LbxDatabase::Instance().OpenStaffRecord(staffId);
            if (!rs || rs->AtEnd())
                return;
            StaffData member;
            member.LoadFromRs(*rs);
            // Both lists grow together, and only once the record has loaded. With entries 4, 5 and
            // 6 and the member of 5 gone, m_burntEntries holds 4 and 6, and entry 5 is not closed
            // with them.
            members << member;
            m_burntEntries << entry;
        });
    }
    return members;
}

void BureauBatchModel::BurnCD()
{
    SaveToExportDB(LoadBurnList(), BurnFilePath());
}

void BureauBatchModel::ExportToFile()
{
    // Read before the dialog opens, so an entry added while it is up is neither exported nor
    // closed with this list.
    const QList<StaffData> members = LoadBurnList();
    QString path = m_host.chooseExportFile ? m_host.chooseExportFile() : QString();
    if (path.isEmpty())
        return;
    // A name typed without an extension gets the export's own, so the file opens as a database.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".db");
    SaveToExportDB(members, path);
}

void BureauBatchModel::SaveToExportDB(const QList<StaffData>& members, const QString& path)
{
    // A failed export is logged and ends here: no burn starts and the batch is not offered for
    // closing.
    try {
        BureauExport::Save(members, path);
    } catch (const LbxError& error) {
        ErrorLogging::LogError(error.Number(), error.Description(), QStringLiteral("SaveToAccessDB"));
        return;
    }
    // m_awaitingBurn keeps another export from replacing the burner in the middle of a burn.
    if (m_burner && BurnEnabled && !m_awaitingBurn) {
        // A fresh burner for each burn, as a used one may keep the last one's state.
        m_burner.reset();
        // The old burner is destroyed before the factory runs, so the model never holds two. If
        // the factory now gives none, the file stays unburnt and the offer to close follows.
        m_burner = m_burners();
        if (m_burner) {
            m_burner->AddFile(path);
            ShowBurnStatus(m_burner->Status());
            m_burner->Burn(VolumeLabel(QDate::currentDate()));
            // The count and the flag are set before the status is shown, since a Complete there
            // runs PostBurnCleanUp, which reads both.
            m_burnCount = qint32(members.size());
            m_awaitingBurn = m_burner->IsBusy();
            ShowBurnStatus(m_burner->Status());
            if (m_awaitingBurn)
                return;
        }
    }
    AskToCloseBatch();
}

void BureauBatchModel::AskToCloseBatch()
{
    // With the setting off the batch closes without a question. With it on and no askCloseBatch in
    // the host, the batch stays open.
    const bool ask = Registry::GetBool(QStringLiteral("General"), QStringLiteral("AlwaysAskBurnQ"), true);
    if (!ask || (m_host.askCloseBatch && m_host.askCloseBatch(BatchQuestion)))
        ClearBureauBurnList();
}

void BureauBatchModel::Poll()
{
    if (!m_burner)
        return;
    ShowBurnStatus(m_burner->GetBurnStatus(BurnDone, BurnTotal));
}

void BureauBatchModel::ShowBurnStatus(qint32 code)
{
    BurnState = code;
    BurnStatusText = StatusText(code, BurnStatusText);
    if (code == DiscBurner::Complete) {
        PostBurnCleanUp();
    } else if (code == DiscBurner::Failed && m_awaitingBurn) {
        // The batch stays for another burn.
        m_awaitingBurn = false;
    }
    // Asked after the branches above, because the clean-up resets the burner and may close the
    // batch, which changes the row count.
    if (m_burner) {
        BurnProgressVisible = m_burner->IsBusy();
        BurnEnabled = m_host.bureauRowCount() > 0 && m_burner->IsReady();
    }
}

// Needs a burner, which it uses without a test; ShowBurnStatus calls it only on a code that came
// from one.
void BureauBatchModel::PostBurnCleanUp()
{
    BurnProgressVisible = false;
    BurnState = 0;
    // Reset first, so that the polls during the dialogs below do not see the completion again.
    m_burner->Reset();
    if (!m_awaitingBurn)
        return;
    // Cleared before the dialogs, so a completion seen while they are open stops at the test above
    // and prints no second sheet.
    m_awaitingBurn = false;
    if (m_host.orderSheet)
        m_host.orderSheet(m_burnCount);
    AskToCloseBatch();
}
