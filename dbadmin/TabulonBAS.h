// The administration tool's object-tracking hooks, which the grid's column and row classes call
// as their objects are made and destroyed. This program keeps no count: both do nothing.
#pragma once

#include <QtGlobal>

namespace TabulonBAS {

// The number the object keeps; always 0 here.
qint32 TrackObjectCreated(const void* object);
void TrackObjectDestroyed(qint32 number);

// Reports its owner's making and destruction: a member of each tracked class.
class TrackedObject
{
public:
    explicit TrackedObject(const void* owner) : m_number(TrackObjectCreated(owner)) {}
    ~TrackedObject() { TrackObjectDestroyed(m_number); }
    TrackedObject(const TrackedObject&) = delete;
    TrackedObject& operator=(const TrackedObject&) = delete;

private:
    qint32 m_number;
};

} // namespace TabulonBAS
