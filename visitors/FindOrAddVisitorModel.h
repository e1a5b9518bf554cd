// The small windows that keep visitor records free of duplicates, without their widgets:
// "Find Visitor" (search by name or company, pick a match by a click or its shortcut digit, or
// create a visitor), "Duplicate Visitor Records" (pick one of the records a new visitor may
// duplicate) and "Edit Name" (the surname and forename of a stored name).
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

class RecordSet;

class FindOrAddVisitorModel
{
public:
    struct Match
    {
        QString shortcut; // "1." to "9.", "0." for the tenth, empty after
        QString surname;
        QString forename;
        QString company;
        bool photo = false; // a stored photo longer than 10 bytes
        qint32 id = 0;
    };
    // The visitor editor for a new visitor filled with the typed name and company: the new id,
    // -1 when cancelled.
    using NewVisitor = std::function<qint32(const QString& typedName, const QString& company)>;

    explicit FindOrAddVisitorModel(NewVisitor newVisitor) : m_newVisitor(std::move(newVisitor)) {}

    // Clears the result and puts the company into its box, which searches by company when it is
    // not empty.
    void Open(const QString& company);

    // The operator's typing in the name and company boxes; each change searches again.
    void SetName(const QString& text);
    void SetCompany(const QString& text);
    const QString& Name() const { return m_name; }
    const QString& Company() const { return m_company; }

    const QList<Match>& Matches() const { return m_matches; }

    // A key the window sees first: a shortcut digit of a listed match picks it, "+" runs "New
    // Visitor". True when the key was used and must not reach the box.
    bool KeyPressed(QChar key);
    void Choose(int index);
    void AddNewVisitor();
    void Cancel();

    // The chosen or created visitor, 0 while none; Done once the window is to close.
    qint32 Result() const { return m_result; }
    bool Done() const { return m_done; }

private:
    void Search(const QString& procedure);

    NewVisitor m_newVisitor;
    QString m_name;
    QString m_company;
    QList<Match> m_matches;
    qint32 m_result = 0;
    bool m_done = false;
};

class DuplicateVisitorsModel
{
public:
    static const QString Explanation;

    // The candidates' Id column, in row order; the record set is closed and the reference cleared.
    void Open(std::shared_ptr<RecordSet>& candidates);
    const QList<qint32>& Candidates() const { return m_candidates; }

    void Select(int index);
    bool UseEnabled() const { return m_selected >= 0; }
    // "Use " (or a double-click on a candidate) takes the selected one.
    void Use();
    void UseAt(int index);
    // The chosen visitor, -1 when none.
    qint32 Result() const { return m_result; }

private:
    QList<qint32> m_candidates;
    int m_selected = -1;
    qint32 m_result = -1;
};

namespace EditNameModel {

struct Parts
{
    QString surname;
    QString forename;
};
// The two parts of a stored name as the boxes show them (a name without "!" is all surname).
Parts Split(const QString& storedName);
// The confirmed boxes as a stored name: the trimmed surname, "!" and the trimmed forename.
QString Join(const Parts& parts);

} // namespace EditNameModel
