// The bureau batch, the staff window's lower half without its widgets: the staff cards waiting in
// the open batch, printed here in one run or exported with their photos to the export database,
// which a ready disc burner then writes onto a disc, followed by the covering order sheet and the
// offer to close the batch. The burner is polled once a second; its codes and progress are shown.
//
// After a burn has started, the offer to close the batch waits until the burn is complete, and a
// burn that fails keeps the batch; an export that is not burnt offers to close at once.
#pragma once

#include "database/StaffData.h"
#include "staff/DiscBurner.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class BureauBatchModel
{
public:
    struct Host
    {
        // The member's ID card (caption empty): True when printed.
        std::function<bool(qint32 staffId)> printPass;
        // The question "Bureau Export Complete" with its message: True for Yes.
        std::function<bool(const QString& message)> askCloseBatch;
        // The covering order sheet for that many members: True when printed.
        std::function<bool(qint32 staffCount)> orderSheet;
        // The save dialog for an export to a chosen file: the path, empty when cancelled.
        std::function<QString()> chooseExportFile;
        // The bureau grid again, and the number of rows it shows.
        std::function<void()> reloadBureauGrid;
        std::function<int()> bureauRowCount;
    };
    using BurnerFactory = std::function<std::unique_ptr<DiscBurner>()>;

    static QString StatusText(qint32 code, const QString& shown);
    // The volume label of a burn on that day: the day in two digits, the month's abbreviation and
    // the year ("05MAR2026").
    static QString VolumeLabel(const QDate& day);

    // Makes the burner at once; a factory that gives none leaves the burn button disabled.
    BureauBatchModel(Host host, BurnerFactory burners);
    ~BureauBatchModel();

    // The tool bar and the pop-up menu.
    void Add(qint32 staffId);
    void Delete(qint32 staffId);
    void DeleteAll();
    void BatchPrint();
    void BurnCD();
    void ExportToFile();
    // The status timer's tick.
    void Poll();

    // The members of the open batch still on record, in batch order; closing the batch afterwards
    // closes it with these members alone.
    QList<StaffData> LoadBurnList();

    qint32 BureauId = -1;
    qint32 BurnState = 0;
    qint32 BurnDone = 0;
    qint32 BurnTotal = 0;
    QString BurnStatusText;
    bool BurnProgressVisible = false;
    bool BurnEnabled = false;
    // The export of a burn, staged in the private temporary folder.
    static QString BurnFilePath();

private:
    void SaveToExportDB(const QList<StaffData>& members, const QString& path);
    void ShowBurnStatus(qint32 code);
    void PostBurnCleanUp();
    void AskToCloseBatch();
    void ClearBureauBurnList();

    Host m_host;
    BurnerFactory m_burners;
    std::unique_ptr<DiscBurner> m_burner;
    // The batch entries of the last list read for a burn or an export.
    QList<qint32> m_burntEntries;
    // A burn was started and its completion is still to come.
    bool m_awaitingBurn = false;
    qint32 m_burnCount = 0;
};
