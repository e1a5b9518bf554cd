// The staff window "Staff" without its widgets: the staff lists that the database names, the
// surname filter, the grid's query, the selected member in the side panel with the member
// buttons, and the commands that the main window routes to it by number.
//
// The member shown is set only by a row selection (or an edit) and cleared by every reload of
// the grid, so the member buttons are disabled right after any list change, filter, add, delete
// or edit. A command that needs a member does nothing without one. The grid runs only the list
// procedures of a fixed table; any other name that the database gives is logged and not run.
#pragma once

#include "database/StaffData.h"
#include "rendering/QorImage.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

class DBQuery;

class StaffWindowModel
{
public:
    // The other windows the staff window opens, and the main window it reports to.
    struct Host
    {
        // The staff editor for a new member with the typed name: its id, -1 when cancelled.
        std::function<qint32(const QString& typedName)> addStaff;
        // The staff editor on a stored member: True when saved.
        std::function<bool(qint32 staffId)> editStaff;
        // The member's ID card (caption empty): True when printed.
        std::function<bool(qint32 staffId)> printPass;
        // The main window's staff menu items follow the member shown (nullptr for none).
        std::function<void(const StaffData* staff)> staffMemberIsNow;
        // A photo from the camera or the scanner into the panel's photo (not stored).
        std::function<void(QorImage& photo)> takePicture;
        std::function<void(QorImage& photo)> scanPicture;
        // The bureau batch of staff cards: adding the member's card, removing it, emptying the
        // batch and exporting it to a chosen file. An empty one does nothing.
        std::function<void(qint32 staffId)> bureauAdd;
        std::function<void(qint32 staffId)> bureauDelete;
        std::function<void()> bureauDeleteAll;
        std::function<void()> exportToFile;
    };
    // The staff grid as the window sets it up and loads it.
    class Grid
    {
    public:
        virtual ~Grid() = default;
        virtual void Init(const QString& procedure, const QString& keyColumn) = 0;
        virtual void AddColumn(const QString& valueField, const QString& shownField, const QString& caption,
                               qint32 widthTwips, qint16 fieldType) = 0;
        // Makes the query the grid's source, loads its rows and draws them.
        virtual void Show(const DBQuery& query) = 0;
    };
    struct ListEntry
    {
        QString name;
        qint32 id = 0;
    };

    static const QString SectionName;

    // The bureau grid, when given, lists the open bureau batch under the staff grid.
    StaffWindowModel(Grid& grid, Host host, Grid* bureauGrid = nullptr);

    // The list procedures that the grid may run.
    static bool IsListProcedure(const QString& name);

    // Form load: the lists, the grid's columns, and the first list shown.
    void InitReport();
    // A click on the staff list choice (index into Selection).
    void SelectionClicked(int index);
    // A key typed in the filter box: Enter reloads the staff grid.
    void FilterKey(int keyCode);
    // The staff grid again, with the chosen list and the filter.
    void ReloadStaffGrid();
    // A click on the bureau list choice (index into BureauSelection), and the bureau grid again.
    void BureauSelectionClicked(int index);
    void ReloadBureauGrid();

    void RowSelected(qint32 rowId);
    void RowDoubleClicked(qint32 rowId);
    void LoadInStaff(qint32 staffId);

    // The tool bar.
    void AddStaff();
    void EditStaff();
    void DeleteStaff();
    void TakePicture();
    void ScanPicture();
    void OrderCard();
    void DeleteCardOnOrder();

    void MenuRequest(qint32 command);

    QList<ListEntry> Selection;
    int SelectedEntry = -1;
    QList<ListEntry> BureauSelection;
    int BureauSelectedEntry = -1;
    QString FilterText;
    QString QueryCaption = QStringLiteral("Staff");

    // The side panel and the buttons.
    const std::optional<StaffData>& CurrentStaff() const { return m_currentStaff; }
    QString StaffSurname;
    QString StaffForename;
    QString StaffDept;
    QString StaffTel;
    QorImage& Photo() { return m_photo; }
    bool AddEnabled = true;
    bool MemberButtonsEnabled = false;

private:
    void LoadBasicReportList();
    void UpdateReport(Grid& grid, qint32 listId);
    void SetUpGrid(Grid& grid, const QString& procedure);
    void WindowMayHaveChanged();
    void ClearStaffPanel();
    // Runs the member command when a member is shown.
    void WithMember(const QString& routine, const std::function<void(qint32 staffId)>& command);

    Grid& m_grid;
    Grid* m_bureauGrid;
    Host m_host;
    QHash<qint32, QString> m_reportQueries;
    std::optional<StaffData> m_currentStaff;
    qint32 m_selectedRowId = 0;
    QorImage m_photo;
};
