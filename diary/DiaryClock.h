// The diary's clock: what "now" and "today" are for new entries, today's colour and the ticker's
// heading. Tests fix it with a ScopedDiaryClock so that their expectations do not move with the
// wall clock.
#pragma once

#include <QDateTime>

namespace DiaryClock {

QDateTime Now();
inline QDate Today()
{
    return Now().date();
}

} // namespace DiaryClock

// Makes Now answer the given moment for the guard's lifetime, then puts the previous one back.
class ScopedDiaryClock
{
public:
    explicit ScopedDiaryClock(const QDateTime& now);
    ~ScopedDiaryClock();
    ScopedDiaryClock(const ScopedDiaryClock&) = delete;
    ScopedDiaryClock& operator=(const ScopedDiaryClock&) = delete;

private:
    QDateTime m_previous;
};
