// The staff search dialog "Find Staff Member" without its widgets: the operator types part of a
// name, every change of the text runs one FindStaff query, and a fast-match list of at most 21
// members drops down under the search box (name, telephone and a mark for a stored photo). A
// member is picked with the mouse, with Enter (the first match) or with the digit keys 1 to 9 and 0
// (matches 1 to 10); the picked member is shown in the dialog's staff tile. The search box is
// completed with the first match's name, the completed rest selected.
//
// The text is read as "Surname, Forename", "Forename Surname" or a surname alone. Digits are never
// typed into the box.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>

class QPainter;
class QFont;

class StaffSearchModel
{
public:
    static constexpr int MaximumMatches = 21;
    static constexpr int LabelledMatches = 10;

    struct Match
    {
        qint32 id = 0;
        QString storedName;
        QString tel;
        bool hasPhoto = false;
    };
    struct SearchParts
    {
        QString surname;
        QString forename;
    };
    // The box's text and its selection (from start, length characters; the caret stands at its
    // end).
    struct BoxState
    {
        QString text;
        int selectionStart = 0;
        int selectionLength = 0;
    };
    enum class KeyAnswer
    {
        Type, // the box applies the key as usual
        Drop
    };

    static SearchParts SplitSearchText(const QString& text);

    // DoModal: the member with the id is shown and becomes the selected one.
    void Open(qint32 staffId);
    // OK keeps the shown member; Cancel gives -1.
    void Cancel() { SelectedId = -1; }
    qint32 SelectedId = -1;

    // The box's text changed (by the operator or by the box itself) to the state.
    void TextChanged(const BoxState& box);
    // A key pressed in the box, before the box applies it; the box's state as it is then.
    KeyAnswer KeyPress(int keyCode, const BoxState& box);
    // The box lost the focus.
    void FocusLost() { ListVisible = false; }
    // The mouse released over the list at the height y (pixels from the list's top).
    void MouseUp(int y);
    // Picks the match at the 0-based index; beeps when there is none.
    void Pick(int index);

    // What the dialog shows.
    const BoxState& Box() const { return m_box; }
    bool ListVisible = false;
    int ListState = 0;
    const QList<Match>& Matches() const { return m_matches; }

    // Called when the search box's text is set by the dialog, when the shown member changes and
    // for the computer's beep.
    std::function<void()> BoxChanged;
    std::function<void(qint32 staffId)> StaffShown;
    std::function<void()> Beep;

    // The list's drawing: rows of the font's "|" height, at least 18 pixels; the mark column is 18
    // pixels wide; names start after " 8.  " and the mark, telephones at 66 % of the width. The
    // height of the list that Draw needs.
    static int RowHeight(const QFont& font);
    static int ListHeight(const QFont& font, int matchCount);
    // Draws the matches on a white ground of the list's width, with the photo mark before each
    // member who has a photo.
    static void Draw(QPainter& painter, const QFont& font, int width, const QList<Match>& matches);
    // The label of the match at the 0-based index: " 1." to " 9." and " 0." for the first ten,
    // none for the rest.
    static QString RowLabel(int index);
    // The list's font: 8 points.
    static QFont ListFont(const QFont& base);

private:
    void DoStaffFastFind(const QString& text);
    void SetBox(const BoxState& box);
    void SelectStaff(qint32 staffId);

    BoxState m_box;
    QList<Match> m_matches;
    bool m_suppress = false;
    int m_rowHeight = 18;
};
