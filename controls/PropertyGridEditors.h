// The editors of the property grid, children of the grid: the text box, the yes/no list, the
// numbered drop-down lists, suggestion boxes and memo boxes (each numbered from 1, with an unused
// template at 0 for the first two kinds), the two small buttons, the scroll bar and the hidden text
// box that holds the focus when a row has no editor.
#pragma once

#include "controls/GridRow.h"

#include <QList>
#include <QString>
#include <optional>

class QComboBox;
class QLineEdit;
class QObject;
class QPlainTextEdit;
class QScrollBar;
class QToolButton;
class QWidget;

class PropertyGridEditors
{
public:
    // Where the editing row's editor goes, in twips.
    struct Place
    {
        double valueLeft;  // the value column's left edge
        double valueRight; // the scroll bar's left edge
        qint32 rowTop;
        qint32 rowHeight; // the standard row height
    };

    // Every editor sends its events through the key filter first.
    PropertyGridEditors(QWidget* grid, QObject* keyFilter);

    QLineEdit* EditBox() const { return m_editBox; }
    QComboBox* YesNoCombo() const { return m_yesNoCombo; }
    QToolButton* ExpandButton() const { return m_expandButton; }
    QToolButton* Elipsis() const { return m_elipsis; }
    QScrollBar* VScroll() const { return m_vScroll; }
    QLineEdit* FocusTaker() const { return m_focusTaker; }

    // The boxes by number; nullptr for a number that has none.
    QComboBox* ListBox(int number) const;
    QComboBox* ComboBox(int number) const;
    QPlainTextEdit* MemoBox(int number) const;
    // The number of a memo box; 0 when it is none of them.
    int MemoBoxNumberOf(const QObject* object) const;

    // New boxes, numbered one above the last.
    QComboBox* AddListBox();
    QComboBox* AddComboBox();
    QPlainTextEdit* AddMemoBox();

    // The row's own drop-down list (list rows) or suggestion box (other rows); nullptr for none.
    QComboBox* BoxOf(const GridRow& row) const;
    // Appends an entry to a box; a box's first entry is not selected by itself.
    void AddItem(QComboBox& box, const QString& item);

    // Places, fills, shows and focuses the row's editor and button; a row without an editor
    // sends the focus to the focus taker when focusMoveAllowed.
    void Open(const GridRow& row, const Place& place, bool focusMoveAllowed);
    // On while an editor is being filled, so that the grid ignores the changes that makes.
    bool IsFilling() const { return m_filling; }
    // The text of the row's editor; nothing for rows whose editor stores nothing.
    std::optional<QString> TextOf(const GridRow& row) const;

    // Hides every editor and button; memo boxes stay, they show their rows' values.
    void HideControls();
    // Disposes of every box but the templates and the pre-made memo box 1, which is hidden.
    void DisposeBoxes();

    // The open look of the editing row's memo box (info colours, sunken, writable) or the flat,
    // locked look of the others; true when the look changed.
    static bool SetMemoLook(QPlainTextEdit& box, bool open);

private:
    QComboBox* NewDropDown(bool editable);
    // A drop-down placed across the value cell.
    void OpenDropDown(QComboBox& box, const Place& place);
    // The text box from the value column to right.
    void OpenTextBox(const QString& text, qint16 maxLen, const Place& place, double right);
    // A small button at the right end of the cell; returns its left edge.
    double PlaceButton(QWidget& button, const Place& place);
    void UseInfoColours(QWidget& editor, bool infoText);

    QWidget* m_grid;
    QObject* m_keyFilter;
    QLineEdit* m_editBox;
    QComboBox* m_yesNoCombo;
    QToolButton* m_expandButton;
    QToolButton* m_elipsis;
    QScrollBar* m_vScroll;
    QLineEdit* m_focusTaker;
    QList<QComboBox*> m_listBoxes;
    QList<QComboBox*> m_comboBoxes;
    // Element 0 is never used.
    QList<QPlainTextEdit*> m_memoBoxes;
    bool m_filling = false;
};
