/*
 * Turns typing in the search box into a list of matches and a picked member. TextChanged runs the
 * query through DoStaffFastFind, which fills m_matches and may write a completed name back into
 * the box; KeyPress and MouseUp then lead to Pick, which selects the member and empties the box.
 * ListState is 2 while there is a search result to pick from and 0 otherwise, apart from
 * ListVisible, which only says whether the list is shown. The static functions at the end measure
 * and draw the list without touching this state.
 */
#include "staff/StaffSearchModel.h"

#include "database/DBQuery.h"
#include "database/ErrorLogging.h"
#include "database/LbxDatabase.h"
#include "database/RecordSet.h"
#include "rendering/Storage.h"
#include "visitors/LbxBAS.h"
#include "visitors/ReportedRoutine.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int MarkWidth = 18;
constexpr int MinimumRowHeight = 18;
constexpr int KeyBackspace = 8;
constexpr int KeyEnter = 13;
constexpr int KeyEscape = 27;

// Where the name column starts: after a label " 8.  " and the mark.
int NameColumn(const QFontMetrics& metrics)
{
    return metrics.horizontalAdvance(QStringLiteral(" 8.  ")) + MarkWidth;
}

} // namespace

// The comma is looked for first, so "van Berg, Jo" keeps its space inside the surname. Without
// one, the first space splits: "John Smith" gives surname "Smith" and forename "John", and "Anna
// Maria Berg" gives surname "Maria Berg" and forename "Anna".
StaffSearchModel::SearchParts StaffSearchModel::SplitSearchText(const QString& text)
{
    const qsizetype comma = text.indexOf(u',');
    if (comma >= 0)
        return {text.left(comma).trimmed(), text.mid(comma + 1).trimmed()};
    const qsizetype space = text.indexOf(u' ');
    if (space >= 0)
        return {text.mid(space + 1).trimmed(), text.left(space).trimmed()};
    return {text.trimmed(), QString()};
}

void StaffSearchModel::Open(qint32 staffId)
{
    SelectStaff(staffId);
}

void StaffSearchModel::SelectStaff(qint32 staffId)
{
    SelectedId = staffId;
    if (StaffShown)
        StaffShown(staffId);
}

void StaffSearchModel::SetBox(const BoxState& box)
{
    m_box = box;
    if (BoxChanged)
        BoxChanged();
}

void StaffSearchModel::TextChanged(const BoxState& box)
{
    // DoStaffFastFind sets the box itself, and the dialog may report that as another change.
    // Without this check the completion would start a new search for the completed name.
    if (m_suppress)
        return;
    m_box = box;
    if (box.text.isEmpty()) {
        ListVisible = false;
        // The old matches stay in m_matches; it is the state 0 that keeps digits, Enter and the
        // mouse from picking one of them. FocusLost hides the list but leaves this state alone.
        ListState = 0;
        return;
    }
    DoStaffFastFind(box.text);
}

StaffSearchModel::KeyAnswer StaffSearchModel::KeyPress(int keyCode, const BoxState& box)
{
    ErrorLogging::ResetTrace(QStringLiteral("StaffSearchBox_KeyPress ") + QString::number(keyCode));
    m_box = box;
    KeyAnswer answer = KeyAnswer::Type;
    ReportedRoutine::Run(QStringLiteral("StaffSearchBox_KeyPress"), [&] {
        if (keyCode == KeyEscape) {
            answer = KeyAnswer::Drop;
            SetBox({});
            TextChanged({});
        } else if (keyCode >= '0' && keyCode <= '9') {
            answer = KeyAnswer::Drop;
            // Key 1 gives index 0, key 9 index 8 and key 0 index 9. The digit is dropped even when
            // there is no list to pick from.
            if (ListState == 2)
                Pick(keyCode == '0' ? 9 : keyCode - '1');
        } else if (keyCode == KeyEnter) {
            answer = KeyAnswer::Drop;
            if (ListState == 2)
                Pick(0);
        } else if (keyCode == KeyBackspace && box.selectionLength > 0) {
            // The typed part loses its last character and is completed again while it still fits.
            const QString before = box.text.left(box.selectionStart);
            // With "Smith, John" in the box and all after "Smi" selected, before is "Smi" and the
            // new text is "Sm".
            BoxState shorter{before.left(before.size() - 1) + box.text.mid(box.selectionStart + box.selectionLength)};
            SetBox(shorter);
            TextChanged(m_box);
        }
    });
    ErrorLogging::PopTrace();
    return answer;
}

void StaffSearchModel::MouseUp(int y)
{
    ReportedRoutine::Run(QStringLiteral("FastMatchBox_MouseUp"), [&] {
        const int row = y / RowHeight(ListFont(QFont()));
        // The test of y is needed because integer division rounds towards zero: -5 / 18 would be
        // row 0. The row height comes from ListFont, so a click meets the right row only if the
        // list was drawn with a font of the same height.
        if (ListState == 2 && y >= 0 && row < m_matches.size())
            Pick(row);
    });
}

void StaffSearchModel::Pick(int index)
{
    if (index >= 0 && index < m_matches.size()) {
        SelectStaff(m_matches.at(index).id);
        // Emptying the box and reporting the empty text directly closes the list even when nothing
        // is attached to BoxChanged.
        SetBox({});
        TextChanged({});
    } else if (Beep) {
        Beep();
    }
}

void StaffSearchModel::DoStaffFastFind(const QString& text)
{
    m_suppress = true;
    ErrorLogging::PushTrace(QStringLiteral("DoStaffFastFind ") + text);
    ReportedRoutine::Run(QStringLiteral("DoStaffFastFind"), [&] {
        const SearchParts parts = SplitSearchText(text);
        DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("FindStaff"));
        query.AddStringParameter(QStringLiteral("@Surname"), parts.surname, 50);
        query.AddStringParameter(QStringLiteral("@Forename"), parts.forename, 50);
        const std::shared_ptr<RecordSet> rs = query.OpenQuery();
        ListVisible = true;
        ListState = 2;
        m_matches.clear();
        QString firstName;
        for (; rs && !rs->AtEnd() && m_matches.size() < MaximumMatches; rs->MoveNext()) {
            const QString stored = rs->Field(QStringLiteral("Name")).ToText();
            if (m_matches.isEmpty())
                firstName = stored;
            // The first surname that does not begin with the typed one ends the list, and later
            // rows are not looked at, so the result depends on the order in which the query
            // returns them.
            if (!LbxBAS::ExtractSurname(stored).startsWith(parts.surname, Qt::CaseInsensitive))
                break;
            const Variant tel = rs->Field(QStringLiteral("Tel"));
            m_matches.append({rs->Field(QStringLiteral("Id")).ToLong(), stored, tel.IsNull() ? QString() : tel.ToText(),
                              rs->Field(QStringLiteral("ImgLen")).ToText().size() > 5});
        }
        if (!m_matches.isEmpty()) {
            const QString completion =
                LbxBAS::ExtractSurname(firstName) + QStringLiteral(", ") + LbxBAS::ExtractForename(firstName);
            // The box is completed only if the typed text is how the completion begins, ignoring
            // case. Typing "smi" with "Smith, John" as first match gives that text with 8
            // characters selected from position 3. "John Smith" does not fit and stays as typed.
            if (completion.left(text.size()).compare(text, Qt::CaseInsensitive) == 0)
                SetBox({completion, int(text.size()), int(completion.size() - text.size())});
        }
    });
    ErrorLogging::PopTrace();
    m_suppress = false;
}

QString StaffSearchModel::RowLabel(int index)
{
    return index < LabelledMatches ? u' ' + QString::number((index + 1) % 10) + u'.' : QString();
}

QFont StaffSearchModel::ListFont(const QFont& base)
{
    QFont font(base);
    font.setPointSize(8);
    return font;
}

int StaffSearchModel::RowHeight(const QFont& font)
{
    return std::max(QFontMetrics(font).boundingRect(u'|').height(), MinimumRowHeight);
}

int StaffSearchModel::ListHeight(const QFont& font, int matchCount)
{
    const int row = RowHeight(font);
    // Half a row is left free at the bottom: 3 matches of 18 pixels give 54 + 9 = 63. A click in
    // that strip picks nothing.
    return matchCount * row + row / 2;
}

void StaffSearchModel::Draw(QPainter& painter, const QFont& font, int width, const QList<Match>& matches)
{
    const QFontMetrics metrics(font);
    const int row = RowHeight(font);
    painter.fillRect(QRect(0, 0, width, ListHeight(font, int(matches.size()))), Qt::white);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const int nameColumn = NameColumn(metrics);
    const int telColumn = width * 66 / 100;
    const QImage& mark = Storage::Instance().Photo();
    int top = 0;
    for (int index = 0; index < matches.size(); ++index, top += row) {
        const Match& match = matches.at(index);
        if (match.hasPhoto)
            painter.drawImage(QPoint(0, top + (row - mark.height()) / 2), mark);
        const QRect cell(0, top, width, row);
        painter.drawText(cell.adjusted(MarkWidth, 0, 0, 0), Qt::AlignVCenter, RowLabel(index));
        painter.drawText(cell.adjusted(nameColumn, 0, 0, 0), Qt::AlignVCenter,
                         LbxBAS::FormatPersonName(match.storedName));
        painter.drawText(cell.adjusted(telColumn, 0, 0, 0), Qt::AlignVCenter, match.tel);
    }
}
