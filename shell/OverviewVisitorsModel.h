// The visitor list window "Visitors" without its widgets: one of four lists of visitors in the
// report grid, narrowed by a filter text and a visitor type, the title above it, the visitor of
// the row last chosen and the main window's record commands on that visitor.
//
// Every reload leaves no visitor selected, so the main window's visitor items are disabled until
// a row is chosen; a command that needs a visitor does nothing without one. A header click
// reloads the list, and the grid's own sort on that column, which a reload keeps, orders it.
#pragma once

#include "database/StaffData.h"
#include "database/VisitorData.h"

#include <QHash>
#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class LobbrixReportModel;
class ReportRow;

class OverviewVisitorsModel
{
public:
    class Host
    {
    public:
        virtual ~Host() = default;
        // Nullptr for nobody.
        virtual void VisitorIsNow(const VisitorData* visitor) = 0;
        virtual void StaffMemberIsNow(const StaffData* staff) = 0;
        // Shows the main window's visitor pop-up with these captions by item name; the chosen item
        // has run when this returns.
        virtual void PopUp(const QHash<QString, QString>& captions) = 0;
        // The main screen's photo and add commands: takes the visitor's photo, and adds a new
        // visitor.
        virtual void TakeVisitorPicture(qint32 visitorId) = 0;
        virtual void AddVisitor() = 0;
        // Stores a picture file that the operator chooses as the visitor's photo, or writes the
        // stored photo to a file the operator chooses.
        virtual void LoadVisitorPicture(qint32 visitorId) = 0;
        virtual void SaveVisitorPicture(qint32 visitorId) = 0;
        // Opens the visitor editor on the visitor: True when the operator saved.
        virtual bool EditVisitor(qint32 visitorId) = 0;
    };

    struct Selection
    {
        QString entry;
        QString procedure;
        QString title;
    };
    // The entries of the selection list, in order.
    static const QList<Selection>& Selections();
    static const QString SectionName;
    // The filter is sent with at most this many characters.
    static constexpr int FilterLength = 50;

    // Handles the grid's row selections, double-clicks, right-clicks and header clicks from now on.
    OverviewVisitorsModel(LobbrixReportModel& grid, Host& host);
    ~OverviewVisitorsModel();
    OverviewVisitorsModel(const OverviewVisitorsModel&) = delete;
    OverviewVisitorsModel& operator=(const OverviewVisitorsModel&) = delete;

    // Reads the visitor types, sets the grid up and shows the first list of every type.
    void Load();
    // The window became active: the selected visitor is current again, and no member of staff.
    void Activate();

    // "All", then the name of each visitor type when the site has at least two.
    const QStringList& TypeEntries() const { return m_typeEntries; }
    bool TypeListEnabled() const { return m_typeEntries.size() > 1; }
    int SelectionIndex() const { return m_selection; }
    int TypeIndex() const { return m_typeIndex; }
    // The user chose an entry of either list: the list is reloaded.
    void ChooseSelection(int index);
    void ChooseType(int index);
    // What the filter box holds; typing alone reloads nothing.
    void SetFilterText(const QString& text) { m_filter = text; }
    const QString& FilterText() const { return m_filter; }
    // A key typed in the filter box: Enter (13) reloads.
    void FilterKey(int keyCode);
    // Reloads the list with the chosen selection, type and filter.
    void UpdateReport();
    // The type list from the program-wide table: "All" alone for fewer than two types.
    void ReadTypes();

    const QString& Title() const { return m_title; }
    const std::optional<VisitorData>& SelectedVisitor() const { return m_visitor; }

    // The main window's record commands on the selected visitor.
    void MenuRequest(qint32& command);

    void RecordSelected(const ReportRow& row);
    void RecordDoubleClick(const ReportRow& row);
    void RecordRightClick(const ReportRow& row);

private:
    void LoadInVisitor(qint32 visitorId);
    void EditSelectedVisitor();

    LobbrixReportModel& m_grid;
    Host& m_host;
    QStringList m_typeEntries{QStringLiteral("All")};
    std::vector<qint16> m_typeIds;
    int m_selection = 0;
    int m_typeIndex = 0;
    QString m_filter;
    QString m_title = QStringLiteral("Visitors");
    std::optional<VisitorData> m_visitor;
    std::vector<QMetaObject::Connection> m_connections;
};
