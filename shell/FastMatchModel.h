// The main screen's find-as-you-type without its widgets: two search boxes (visitors and staff)
// share one drop-down list of at most 21 matches, which remembers whose rows it holds. Every
// change of a box's text runs one search (FindVisitor or FindStaff) with the text split as the
// staff search splits it, completes the box with the first match's stored form, the completed
// part selected, and numbers the first ten rows so that a digit picks one. The visitor list ends
// with a "New Visitor" entry; "+" in the visitor box adds a visitor from the typed part.
#pragma once

#include "staff/StaffSearchModel.h"

#include <QFont>
#include <QList>
#include <QString>
#include <array>
#include <functional>

class QPainter;

class FastMatchModel
{
public:
    enum class Kind
    {
        None = 0,
        Visitors = 1,
        Staff = 2,
    };
    using BoxState = StaffSearchModel::BoxState;
    using KeyAnswer = StaffSearchModel::KeyAnswer;
    static constexpr int MaximumMatches = StaffSearchModel::MaximumMatches;

    struct Match
    {
        qint32 id = 0;
        QString storedName;
        // The company of a visitor, the telephone of a member of staff.
        QString detail;
        bool hasPhoto = false;
    };

    // A row was chosen: the person to show.
    std::function<void(Kind kind, qint32 id)> Chosen;
    // The new-visitor editor with the text.
    std::function<void(const QString& typedName)> AddVisitor;
    // The model set the box's text (a completion, a clearing).
    std::function<void(Kind box)> BoxChanged;
    std::function<void()> Beep;

    // The font the list starts with (the window's), before any search.
    void SetBaseFont(const QFont& font) { m_measureFont = font; }

    void TextChanged(Kind box, const BoxState& state);
    KeyAnswer KeyPress(Kind box, int keyCode, const BoxState& state);
    // Hides the list; its rows stay for the box's Enter and digits.
    void FocusLost() { m_visible = false; }
    // The mouse released over the list at y pixels from its top.
    void MouseUp(int y);

    const BoxState& Box(Kind box) const { return m_boxes.at(Index(box)); }
    Kind Holds() const { return m_kind; }
    bool Visible() const { return m_visible; }
    // A list with nothing to choose from, which is not shown: a staff search that found nobody
    // (a visitor list always offers its "New Visitor" entry).
    bool IsEmpty() const { return m_kind != Kind::Visitors && m_matches.isEmpty(); }
    const QList<Match>& Matches() const { return m_matches; }
    // The surname and forename the last search asked for.
    const StaffSearchModel::SearchParts& LastSearch() const { return m_lastSearch; }
    int RowHeight() const { return m_rowHeight; }
    int NewVisitorLineTop() const { return m_newVisitorLineTop; }
    int ListHeight() const { return m_listHeight; }

    // Draws the list as the last search left it, on a white ground of the width.
    void Draw(QPainter& painter, int width) const;
    // Where the third column starts.
    static int DetailColumn(int width) { return width * 66 / 100; }

private:
    static int Index(Kind box) { return box == Kind::Staff ? 1 : 0; }
    void DoFastFind(Kind box, const QString& text);
    void Choose(int row);
    void SetBox(Kind box, const BoxState& state);
    void AddVisitorWith(QString text);

    std::array<BoxState, 2> m_boxes;
    Kind m_kind = Kind::None;
    bool m_visible = false;
    bool m_inFastFind = false;
    QList<Match> m_matches;
    StaffSearchModel::SearchParts m_lastSearch;
    QFont m_measureFont;
    QFont m_drawFont;
    int m_rowHeight = 18;
    int m_newVisitorLineTop = 0;
    int m_listHeight = 0;
};
