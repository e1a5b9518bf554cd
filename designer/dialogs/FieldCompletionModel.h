// The completion list of a field text box in the text and barcode dialogs, without the window:
// the names a field reference may hold (the fields the layout's window offers, the visible
// functions, the keywords), the entry that fits the word before the caret, the description of
// a highlighted function, what the text box's and the list's keys do, and the enabled states of
// the text box's clipboard buttons.
#pragma once

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QtGlobal>

class Layout;

class FieldCompletionModel
{
public:
    // The small picture each entry shows.
    enum class Picture
    {
        Field = 1,
        Function = 2,
        Keyword = 3,
    };
    struct Entry
    {
        QString text;
        Picture picture;
    };
    enum class TextKeyAction
    {
        Pass,
        // Ctrl+Space: show the list.
        CallUp,
        // A space typed with Ctrl down, so Ctrl+Space never inserts one.
        Discard,
    };
    enum class ListKeyAction
    {
        Pass,
        Insert,
        Close,
    };
    // The part of the text box's text that inserting an entry replaces.
    struct Replacement
    {
        int start = 0;
        int length = 0;
        QString text;
    };

    // The hint area's text before any function was highlighted.
    static QString StandingHint();

    // layout: the element's layout, whose container offers the field names (may be null).
    // hintsPreselected: a function preselected at call-up shows its description at once, as
    // the text dialog does; the barcode dialog's hint changes only when the operator highlights.
    FieldCompletionModel(const Layout* layout, bool hintsPreselected);

    // The letters and digits (a to z, A to Z, 0 to 9) that run up to the caret; may be empty.
    static QString WordBefore(const QString& text, int caret);
    static TextKeyAction TextKey(int key, Qt::KeyboardModifiers modifiers, const QString& typed);
    static ListKeyAction ListKey(int key);
    // The list's top left corner inside the dialog: below the character at anchor (the dialog's
    // coordinates of that character's top left, lineHeight the height of one line), kept inside
    // the dialog's right and bottom edges; a list wider or taller than the dialog goes negative.
    static QPoint Place(const QPoint& anchor, int lineHeight, const QSize& dialog, const QSize& list);

    // Ctrl+Space: fills the entries afresh (sorted by character code), selects the one that
    // fits the word before the caret and shows the list.
    void CallUp(const QString& text, int caret);
    const QList<Entry>& Entries() const { return m_entries; }
    int Selected() const { return m_selected; }
    bool Visible() const { return m_visible; }
    // The operator moved the list's selection.
    void Highlight(int position);
    // Esc in the list or the list losing the focus.
    void Close() { m_visible = false; }
    // Enter or a click: the selected entry replaces the selection, or the word before the caret
    // when nothing is selected; the list closes. Nothing else is added.
    Replacement Insert(const QString& text, int caret, int selectionStart, int selectionLength);

    // The hint area; it keeps the last description shown.
    QString Hint() const { return m_hint; }
    void SetHint(const QString& hint) { m_hint = hint; }

    // The clipboard buttons follow the text box's selection and whether the clipboard holds
    // text, as last reported.
    void ClipStatus(int selectionLength, bool clipboardHasText);
    bool CanCopy() const { return m_selectionLength > 0; }
    bool CanCut() const { return CanCopy(); }
    bool CanPaste() const { return m_clipboardHasText; }

private:
    const Layout* m_layout;
    bool m_hintsPreselected;
    QList<Entry> m_entries;
    int m_selected = -1;
    bool m_visible = false;
    QString m_hint;
    int m_selectionLength = 0;
    bool m_clipboardHasText = false;
};
