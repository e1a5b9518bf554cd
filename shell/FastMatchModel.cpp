/*
 * Serves the find-as-you-type of the visitor and staff boxes without widgets of its own.
 * TextChanged runs DoFastFind, which queries the database, fills m_matches, fixes the layout that
 * Draw uses and completes the typed text through SetBox. KeyPress and MouseUp turn a digit, Enter,
 * plus or a click into Choose or AddVisitorWith, which empty the box and so close the list. One
 * list serves both boxes, and m_kind tells whose it is. The owner is told through the callbacks
 * BoxChanged, Chosen, AddVisitor and Beep, each of which may be unset.
 */
#include "shell/FastMatchModel.h"

#include "database/DBQuery.h"
#include "database/ErrorLogging.h"
#include "database/LbxDatabase.h"
#include "database/RecordSet.h"
#include "rendering/Storage.h"
#include "visitors/LbxBAS.h"
#include "visitors/ReportedRoutine.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int IconWidth = 18;
// These are character codes, compared with the same keyCode as the digits '0' to '9'.
constexpr int KeyBackspace = 8;
constexpr int KeyEnter = 13;
constexpr int KeyEscape = 27;
constexpr int KeyPlus = 43;

QString BoxName(FastMatchModel::Kind box)
{
    return box == FastMatchModel::Kind::Staff ? QStringLiteral("StaffSearchBox") : QStringLiteral("VisitSearchBox");
}

QFont Sized(QFont font, int points)
{
    font.setPointSize(points);
    return font;
}

int NameColumn(const QFont& font)
{
    return IconWidth + QFontMetrics(font).horizontalAdvance(QStringLiteral(" 8.  "));
}

} // namespace

void FastMatchModel::SetBox(Kind box, const BoxState& state)
{
    m_boxes.at(Index(box)) = state;
    if (BoxChanged)
        BoxChanged(box);
}

void FastMatchModel::TextChanged(Kind box, const BoxState& state)
{
    // The completion set during a search can come back here as a text change; it must not start
    // another search.
    if (m_inFastFind)
        return;
    m_boxes.at(Index(box)) = state;
    if (state.text.isEmpty()) {
        m_visible = false;
        // The old rows stay in m_matches, so KeyPress and MouseUp test m_kind before they take
        // one.
        m_kind = Kind::None;
        return;
    }
    DoFastFind(box, state.text);
}

void FastMatchModel::DoFastFind(Kind box, const QString& text)
{
    const bool visitors = box == Kind::Visitors;
    const QString routine = visitors ? QStringLiteral("DoVisitFastFind") : QStringLiteral("DoStaffFastFind");
    ErrorLogging::PushTrace(routine + u' ' + text);
    m_inFastFind = true;
    ReportedRoutine::Run(routine, [&] {
        m_lastSearch = StaffSearchModel::SplitSearchText(text);
        DBQuery query =
            LbxDatabase::Instance().CreateQuery(visitors ? QStringLiteral("FindVisitor") : QStringLiteral("FindStaff"));
        query.AddStringParameter(QStringLiteral("@Surname"), m_lastSearch.surname, 50);
        query.AddStringParameter(QStringLiteral("@Forename"), m_lastSearch.forename, 50);
        const std::shared_ptr<RecordSet> rs = query.OpenQuery();
        m_visible = true;
        m_kind = box;
        m_matches.clear();
        // The row height is measured in the font the previous search left: 12 points after a
        // visitor list, whose "New Visitor" entry is drawn last, 8 points after a staff list.
        m_rowHeight = StaffSearchModel::RowHeight(m_measureFont);
        const QString detail = visitors ? QStringLiteral("Company") : QStringLiteral("Tel");
        QString first;
        for (; rs && !rs->AtEnd() && m_matches.size() < MaximumMatches; rs->MoveNext()) {
            const QString stored = rs->Field(QStringLiteral("Name")).ToText();
            if (m_matches.isEmpty())
                first = stored;
            // Staff rows end at the first surname that no longer begins with the typed one.
            if (!visitors && !LbxBAS::ExtractSurname(stored).startsWith(m_lastSearch.surname, Qt::CaseInsensitive))
                break;
            const Variant value = rs->Field(detail);
            // The photo icon depends on the number of characters in ImgLen: "99999" gives none,
            // "100000" gives one.
            m_matches.append({rs->Field(QStringLiteral("Id")).ToLong(), stored,
                              value.IsNull() ? QString() : value.ToText(),
                              rs->Field(QStringLiteral("ImgLen")).ToText().size() > 5});
        }
        const int rowsBottom = int(m_matches.size()) * m_rowHeight;
        m_drawFont = Sized(m_measureFont, 8);
        if (visitors) {
            // With three matches and a row height of 20, the rows end at 60, the "New Visitor"
            // line starts at 70 and the list is 110 high; a staff list would be 70 high.
            m_newVisitorLineTop = rowsBottom + m_rowHeight / 2;
            m_listHeight = m_newVisitorLineTop + 2 * m_rowHeight;
            m_measureFont = Sized(m_measureFont, 12);
        } else {
            m_listHeight = rowsBottom + m_rowHeight / 2;
            m_measureFont = m_drawFont;
        }
        if (!m_matches.isEmpty()) {
            const QString completion =
                LbxBAS::ExtractSurname(first) + QStringLiteral(", ") + LbxBAS::ExtractForename(first);
            // Typing "smi" with Smith, John as the first match gives "Smith, John" with 8
            // characters selected from position 3. Typing "smith j" lacks the comma, so it is left
            // as it is. Text longer than the completion never matches, so the selection length
            // cannot be negative.
            if (completion.left(text.size()).compare(text, Qt::CaseInsensitive) == 0)
                SetBox(box, {completion, int(text.size()), int(completion.size() - text.size())});
        }
    });
    m_inFastFind = false;
    ErrorLogging::PopTrace();
}

FastMatchModel::KeyAnswer FastMatchModel::KeyPress(Kind box, int keyCode, const BoxState& state)
{
    ErrorLogging::ResetTrace(BoxName(box) + QStringLiteral("_KeyPress ") + QString::number(keyCode));
    m_boxes.at(Index(box)) = state;
    // A digit, Enter or plus may act on the list only when it belongs to the box that got the key.
    const bool holdsThisBox = m_kind == box;
    KeyAnswer answer = KeyAnswer::Type;
    ReportedRoutine::Run(BoxName(box) + QStringLiteral("_KeyPress"), [&] {
        if (keyCode == KeyEscape) {
            answer = KeyAnswer::Drop;
            SetBox(box, {});
            TextChanged(box, {});
        } else if (keyCode >= '0' && keyCode <= '9') {
            // Digits are never typed into the boxes.
            answer = KeyAnswer::Drop;
            // '1' takes row 0 and '0' the tenth row, index 9; Choose beeps when there is no such
            // row.
            if (holdsThisBox)
                Choose(keyCode == '0' ? 9 : keyCode - '1');
        } else if (keyCode == KeyEnter) {
            answer = KeyAnswer::Drop;
            if (holdsThisBox)
                Choose(0);
        } else if (keyCode == KeyPlus && box == Kind::Visitors && holdsThisBox) {
            answer = KeyAnswer::Drop;
            // The selected completion is cut off: "Smith, John" with its last 8 characters
            // selected passes "Smi".
            AddVisitorWith(state.text.left(state.text.size() - state.selectionLength));
        } else if (keyCode == KeyBackspace && state.selectionLength > 0) {
            // The completion goes with the last typed character; the shorter text searches again.
            const int start = state.selectionStart;
            // For "Smith, John" selected from position 3 to its end, this gives "Sm"; selected
            // from position 1, it gives an empty text, which closes the list.
            QString shorter = start > 1 ? state.text.left(start - 1) : QString();
            if (start + state.selectionLength < state.text.size())
                shorter += state.text.mid(start + state.selectionLength);
            SetBox(box, {shorter, int(shorter.size()), 0});
            TextChanged(box, Box(box));
        }
    });
    ErrorLogging::PopTrace();
    return answer;
}

// text is a copy, so it outlives the clearing of the box; the list is closed before AddVisitor
// runs.
void FastMatchModel::AddVisitorWith(QString text)
{
    SetBox(Kind::Visitors, {});
    TextChanged(Kind::Visitors, {});
    if (AddVisitor)
        AddVisitor(text);
}

void FastMatchModel::Choose(int row)
{
    if (row < 0 || row >= m_matches.size()) {
        if (Beep)
            Beep();
        return;
    }
    // Both are copied first: the Chosen handler may change the list, and kind is still needed to
    // clear the right box.
    const Kind kind = m_kind;
    const qint32 id = m_matches.at(row).id;
    if (Chosen)
        Chosen(kind, id);
    SetBox(kind, {});
    TextChanged(kind, {});
}

void FastMatchModel::MouseUp(int y)
{
    ReportedRoutine::Run(QStringLiteral("FastMatchBox_MouseUp"), [&] {
        // With three rows of 20, y 45 is row 2, 65 lies in the gap and does nothing, and 71 is on
        // the "New Visitor" line. A y of -5 would also divide to row 0, so y itself is tested.
        const int row = m_rowHeight > 0 ? y / m_rowHeight : -1;
        if (y >= 0 && row < m_matches.size() && m_kind != Kind::None)
            Choose(row);
        else if (m_kind == Kind::Visitors && y > m_newVisitorLineTop)
            AddVisitorWith(Box(Kind::Visitors).text);
    });
}

void FastMatchModel::Draw(QPainter& painter, int width) const
{
    painter.fillRect(QRect(0, 0, width, m_listHeight), Qt::white);
    painter.setFont(m_drawFont);
    painter.setPen(Qt::black);
    // The column comes from the small font, so "New Visitor" lines up with the names although it
    // is drawn larger.
    const int nameColumn = NameColumn(m_drawFont);
    const int detailColumn = DetailColumn(width);
    const QImage& photo = Storage::Instance().Photo();
    int top = 0;
    for (int index = 0; index < m_matches.size(); ++index, top += m_rowHeight) {
        const Match& match = m_matches.at(index);
        if (match.hasPhoto)
            painter.drawImage(QPoint(0, top), photo);
        const QRect cell(0, top, width, m_rowHeight);
        painter.drawText(cell.adjusted(IconWidth, 0, 0, 0), Qt::AlignVCenter, StaffSearchModel::RowLabel(index));
        painter.drawText(cell.adjusted(nameColumn, 0, 0, 0), Qt::AlignVCenter,
                         LbxBAS::FormatPersonName(match.storedName));
        painter.drawText(cell.adjusted(detailColumn, 0, 0, 0), Qt::AlignVCenter, match.detail);
    }
    if (m_kind != Kind::Visitors)
        return;
    const QFont large = Sized(m_drawFont, 12);
    painter.setFont(large);
    painter.setPen(QColor(0, 0, 255));
    const QRect line(0, m_newVisitorLineTop, width, 2 * m_rowHeight);
    painter.drawImage(QPoint(0, m_newVisitorLineTop), Storage::Instance().NewVisitor());
    painter.drawText(line.adjusted(IconWidth, 0, 0, 0), Qt::AlignTop, QStringLiteral("+."));
    painter.drawText(line.adjusted(nameColumn, 0, 0, 0), Qt::AlignTop, QStringLiteral("New Visitor"));
}
