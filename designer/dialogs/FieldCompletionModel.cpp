/*
 * Builds the sorted list of names that a field text box offers, and works out what an entry
 * replaces in the text. CallUp fills the entries, preselects one from the word before the caret
 * and marks the list visible; Highlight moves the selection and may change the hint; Insert turns
 * the selection into a replacement and hides the list. The text itself is never altered here: the
 * caller passes it in and gets back a start, a length and the new text.
 */
#include "designer/dialogs/FieldCompletionModel.h"

#include "expressions/Tokens.h"
#include "foundation/StringList.h"
#include "foundation/TextHelpers.h"
#include "layout/Layout.h"
#include "layout/LayoutContainer.h"

#include <algorithm>

namespace {

// Plain ASCII tests, so an accented letter, an underscore, a space or a bracket ends a word.
bool IsWordCharacter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// Gives an empty list when there is no layout, or when its container is not a LayoutContainer.
QStringList FieldNames(const Layout* layout)
{
    StringList names;
    if (layout != nullptr && layout->Container().IsObject()) {
        if (auto container = std::dynamic_pointer_cast<LayoutContainer>(layout->Container().Object()))
            container->GetVariableList(names);
    }
    QStringList result;
    // StringList counts from 1 to Count inclusive, unlike the Qt lists used elsewhere here.
    for (int index = 1; index <= names.Count(); ++index)
        result.append(names.Items(index));
    return result;
}

} // namespace

QString FieldCompletionModel::StandingHint()
{
    return QStringLiteral(
        "Remember that any variable information (i.e. fields) should be enclosed in square brackets.");
}

FieldCompletionModel::FieldCompletionModel(const Layout* layout, bool hintsPreselected)
    : m_layout(layout), m_hintsPreselected(hintsPreselected), m_hint(StandingHint())
{}

QString FieldCompletionModel::WordBefore(const QString& text, int caret)
{
    // A caret outside the text is pulled to its nearest end, so the loop's at(start - 1) stays in
    // range. With "[Name" and caret 3 the walk goes from 3 back to 1 and yields "Na".
    int start = std::clamp(caret, 0, static_cast<int>(text.size()));
    const int end = start;
    while (start > 0 && IsWordCharacter(text.at(start - 1)))
        --start;
    return text.mid(start, end - start);
}

FieldCompletionModel::TextKeyAction FieldCompletionModel::TextKey(int key, Qt::KeyboardModifiers modifiers,
                                                                  const QString& typed)
{
    if (!modifiers.testFlag(Qt::ControlModifier))
        return TextKeyAction::Pass;
    // The key is tested before the typed text, so Ctrl+Space calls up the list even when it also
    // delivers a space. The test below catches a space that arrives under another key code.
    if (key == Qt::Key_Space)
        return TextKeyAction::CallUp;
    return typed == QLatin1String(" ") ? TextKeyAction::Discard : TextKeyAction::Pass;
}

FieldCompletionModel::ListKeyAction FieldCompletionModel::ListKey(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return ListKeyAction::Insert;
    return key == Qt::Key_Escape ? ListKeyAction::Close : ListKeyAction::Pass;
}

QPoint FieldCompletionModel::Place(const QPoint& anchor, int lineHeight, const QSize& dialog, const QSize& list)
{
    // With an anchor of (350, 100), a line height of 16, a 400 by 300 dialog and a 120 by 90 list,
    // x is cut to 280 and y stays 116.
    return QPoint(std::min(anchor.x(), dialog.width() - list.width()),
                  std::min(anchor.y() + lineHeight, dialog.height() - list.height()));
}

void FieldCompletionModel::CallUp(const QString& text, int caret)
{
    m_entries.clear();
    for (const QString& name : FieldNames(m_layout))
        m_entries.append({name, Picture::Field});
    // The function table is filled on first need; a table that already has functions is left
    // alone.
    if (Tokens::FunctionCount() == 0)
        Tokens::InitTokens();
    for (int position = 0; position < Tokens::FunctionCount(); ++position) {
        const ExprFunction& function = Tokens::FunctionAt(position);
        if (!function.Hide)
            m_entries.append({function.Name, Picture::Function});
    }
    for (int position = 0; position < Tokens::KeywordCount(); ++position)
        m_entries.append({Tokens::KeywordAt(position), Picture::Keyword});
    // Ascending character codes, the order the preselection below relies on.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const Entry& a, const Entry& b) { return a.text < b.text; });

    // The first entry that starts with the word or sorts after it wins. Among "Age", "Name" and
    // "Now" the word "Nb" selects "Now" at position 2. A word beyond the last entry keeps position
    // 0, and an empty list keeps -1.
    const QString word = WordBefore(text, caret);
    m_selected = m_entries.isEmpty() ? -1 : 0;
    if (!word.isEmpty()) {
        const auto fits = std::find_if(m_entries.cbegin(), m_entries.cend(), [&word](const Entry& entry) {
            return RUtils::StartsWithText(entry.text, word) || entry.text > word;
        });
        if (fits != m_entries.cend())
            m_selected = static_cast<int>(fits - m_entries.cbegin());
    }
    m_visible = true;
    // With an empty list this passes -1, which Highlight ignores.
    if (m_hintsPreselected)
        Highlight(m_selected);
}

// A position outside the list changes nothing. A field or keyword moves the selection but leaves
// the hint as it was.
void FieldCompletionModel::Highlight(int position)
{
    if (position < 0 || position >= m_entries.size())
        return;
    m_selected = position;
    const Entry& entry = m_entries.at(position);
    if (entry.picture != Picture::Function)
        return;
    // Hidden functions count here: a name may stand for a hidden record too.
    for (int index = 0; index < Tokens::FunctionCount(); ++index) {
        const ExprFunction& function = Tokens::FunctionAt(index);
        if (function.Name == entry.text) {
            if (!function.Hint.isEmpty())
                m_hint = RUtils::PipesToNewLines(function.Hint);
            // The first record of that name settles the matter: if it has no description the
            // earlier hint stays, and later records are not looked at.
            return;
        }
    }
}

FieldCompletionModel::Replacement FieldCompletionModel::Insert(const QString& text, int caret, int selectionStart,
                                                               int selectionLength)
{
    Replacement replacement;
    if (m_selected >= 0 && m_selected < m_entries.size())
        replacement.text = m_entries.at(m_selected).text;
    // A selection takes precedence over the word before the caret. Without one, "[Fir" with caret
    // 4 gives length 3 and start 1, so the bracket stays in place.
    if (selectionLength > 0) {
        replacement.start = selectionStart;
        replacement.length = selectionLength;
    } else {
        replacement.length = static_cast<int>(WordBefore(text, caret).size());
        replacement.start = caret - replacement.length;
    }
    m_visible = false;
    return replacement;
}

void FieldCompletionModel::ClipStatus(int selectionLength, bool clipboardHasText)
{
    m_selectionLength = selectionLength;
    m_clipboardHasText = clipboardHasText;
}
