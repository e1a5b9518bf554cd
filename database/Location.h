// A location: a site or reception point of the organisation. Its id is the site code that visits
// record.
#pragma once

#include <QString>
#include <QtGlobal>

struct Location
{
    qint32 Id = 0;
    QString Name;
};
