#include "diary/DiaryClock.h"

namespace {

// Invalid while the wall clock answers.
QDateTime& FixedNow()
{
    static QDateTime now;
    return now;
}

} // namespace

namespace DiaryClock {

QDateTime Now()
{
    return FixedNow().isValid() ? FixedNow() : QDateTime::currentDateTime();
}

} // namespace DiaryClock

ScopedDiaryClock::ScopedDiaryClock(const QDateTime& now) : m_previous(FixedNow())
{
    FixedNow() = now;
}

ScopedDiaryClock::~ScopedDiaryClock()
{
    FixedNow() = m_previous;
}
