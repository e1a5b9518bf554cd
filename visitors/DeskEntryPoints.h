// The front desk's dialog that windows of other subsystems open: the visitor editor. Each is a settable entry that the program fills at start-up with the
// window that implements it; an entry nobody set does nothing and answers "cancelled".
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

class QWidget;

namespace DeskEntryPoints {

struct Entries
{
    // The visitor editor: True when saved.
    std::function<bool(qint32 visitorId, QWidget* owner)> EditVisitor;
    // The visitor editor for a new visitor, its name and company filled from the typed texts: the
    // new id, -1 when cancelled.
    std::function<qint32(const QString& typedName, const QString& company, QWidget* owner)> NewVisitor;
};

// The program's entries, for start-up to fill.
Entries& Program();

// Replaces the program's entries for a scope (a test) and puts the old ones back.
class ScopedEntries
{
public:
    explicit ScopedEntries(Entries entries);
    ~ScopedEntries();
    ScopedEntries(const ScopedEntries&) = delete;
    ScopedEntries& operator=(const ScopedEntries&) = delete;

private:
    Entries m_saved;
};

bool EditVisitor(qint32 visitorId, QWidget* owner);
qint32 NewVisitor(const QString& typedName, QWidget* owner, const QString& company = QString());

} // namespace DeskEntryPoints
