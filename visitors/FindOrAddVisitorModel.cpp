/*
 * Runs the visitor search, the duplicate choice and the name editing as plain state that a window
 * can show. A change to the name or company, or opening with a company, runs one search that
 * rebuilds the match list. Shortcut digits and clicks then pick by position in that list. A pick,
 * a created visitor or a cancel stores a result and raises the done flag.
 */
#include "visitors/FindOrAddVisitorModel.h"

#include "database/DBQuery.h"
#include "database/LbxDatabase.h"
#include "database/RecordSet.h"
#include "visitors/LbxBAS.h"
#include "visitors/LbxBASADO.h"

namespace {

constexpr int ShortcutCount = 10;
constexpr int TextParameterLength = 60;
constexpr qint64 PhotoMarkLength = 10;

// The shortcut digit's match, -1 for a key that is no digit.
int ShortcutIndex(QChar key)
{
    // isDigit also accepts digits of other scripts, which lie above '9' and would give an index
    // far out of range. Key '1' gives 0, '9' gives 8 and '0' gives 9.
    if (!key.isDigit() || key.unicode() > '9')
        return -1;
    return key == u'0' ? ShortcutCount - 1 : key.unicode() - '1';
}

} // namespace

void FindOrAddVisitorModel::Open(const QString& company)
{
    m_result = 0;
    m_done = false;
    // With an empty company no search runs, so the list stays empty until the operator types.
    m_matches.clear();
    m_company = company;
    if (!company.isEmpty())
        Search(QStringLiteral("FindVisitorByCompany"));
}

void FindOrAddVisitorModel::SetName(const QString& text)
{
    m_name = text;
    Search(QStringLiteral("FindVisitorByName"));
}

void FindOrAddVisitorModel::SetCompany(const QString& text)
{
    m_company = text;
    Search(QStringLiteral("FindVisitorByCompany"));
}

void FindOrAddVisitorModel::Search(const QString& procedure)
{
    QString stored;
    QString forename;
    // Both boxes go into each search, whichever one changed. A typed "John Smith" is sent as
    // surname Smith and forename John.
    LbxBASADO::ParseTypedName(m_name, stored, forename);
    DBQuery query = LbxDatabase::Instance().CreateQuery(procedure);
    query.AddStringParameter(QStringLiteral("@Surname"), LbxBAS::ExtractSurname(stored), TextParameterLength);
    query.AddStringParameter(QStringLiteral("@Forename"), forename, TextParameterLength);
    query.AddStringParameter(QStringLiteral("@Company"), m_company, TextParameterLength);
    m_matches.clear();
    const std::shared_ptr<RecordSet> rs = query.OpenQuery();
    for (; rs && !rs->AtEnd(); rs->MoveNext()) {
        Match match;
        const int count = int(m_matches.size()) + 1;
        // The tenth match gets "0." because 10 % 10 is 0. The eleventh and later ones have no
        // shortcut and can be picked by index only.
        if (count <= ShortcutCount)
            match.shortcut = QString::number(count % ShortcutCount) + u'.';
        const QString name = rs->Field(QStringLiteral("Name")).ToText();
        match.surname = LbxBAS::ExtractSurname(name);
        match.forename = LbxBAS::ExtractForename(name);
        const Variant company = rs->Field(QStringLiteral("Company"));
        match.company = company.IsNull() ? QString() : company.ToText();
        const Variant length = rs->Field(QStringLiteral("ImgLen"));
        // The null test comes first, so a visitor without a stored photo length simply gets no
        // photo mark.
        match.photo = !length.IsNull() && length.ToLong() > PhotoMarkLength;
        match.id = rs->Field(QStringLiteral("Id")).ToLong();
        m_matches.append(match);
    }
    if (rs)
        rs->Close();
    query.Destroy();
}

bool FindOrAddVisitorModel::KeyPressed(QChar key)
{
    if (key == u'+') {
        AddNewVisitor();
        return true;
    }
    const int index = ShortcutIndex(key);
    // With four matches, key 7 gives index 6 and is not used, so a digit without a match can still
    // be typed into the box.
    if (index < 0 || index >= m_matches.size())
        return false;
    Choose(index);
    return true;
}

void FindOrAddVisitorModel::Choose(int index)
{
    if (index < 0 || index >= m_matches.size())
        return;
    m_result = m_matches.at(index).id;
    m_done = true;
}

void FindOrAddVisitorModel::AddNewVisitor()
{
    const qint32 id = m_newVisitor ? m_newVisitor(m_name, m_company) : -1;
    // A cancelled editor, or no callback at all, leaves the result and the done flag alone, so the
    // search goes on.
    if (id == -1)
        return;
    m_result = id;
    m_done = true;
}

void FindOrAddVisitorModel::Cancel()
{
    m_result = 0;
    m_done = true;
}

const QString DuplicateVisitorsModel::Explanation = QStringLiteral(
    "It is important that duplicate visitors are not entered into the database. Please check the list below so see "
    "if the visitor is one of those listed. If the visitor is in the list then click them and press ' Use'");

void DuplicateVisitorsModel::Open(std::shared_ptr<RecordSet>& candidates)
{
    m_candidates.clear();
    m_selected = -1;
    m_result = -1;
    if (candidates) {
        // Row order is kept because Select and UseAt address a candidate by its position. A null
        // record set gives an empty list.
        for (; !candidates->AtEnd(); candidates->MoveNext())
            m_candidates.append(candidates->Field(QStringLiteral("Id")).ToLong());
        candidates->Close();
    }
    candidates.reset();
}

void DuplicateVisitorsModel::Select(int index)
{
    // An index outside the list clears the selection, which also turns UseEnabled off.
    m_selected = index >= 0 && index < m_candidates.size() ? index : -1;
}

void DuplicateVisitorsModel::Use()
{
    if (m_selected >= 0)
        m_result = m_candidates.at(m_selected);
}

void DuplicateVisitorsModel::UseAt(int index)
{
    // With an index outside the list, Use finds nothing selected and the earlier result stays.
    Select(index);
    Use();
}

namespace EditNameModel {

Parts Split(const QString& storedName)
{
    return {LbxBAS::ExtractSurname(storedName), LbxBAS::ExtractForename(storedName)};
}

QString Join(const Parts& parts)
{
    // The "!" is written even without a forename, so "Smith" and an empty box give "Smith!".
    return parts.surname.trimmed() + u'!' + parts.forename.trimmed();
}

} // namespace EditNameModel
