// One picture file of the bitmap cache: its name as asked for, how often it was drawn, when it
// was loaded or last drawn, and the image holder on the device-host window that keeps it.
#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

class QorImage;

class BitmapCacheEntry
{
public:
    // The file name as it was asked for (full path).
    QString Name;
    // Uses through Bitmap; 0 after loading. Stops counting at 32767, which only the contents
    // listing shows.
    qint16 Hits = 0;
    // When the picture was loaded or last drawn.
    QDateTime LastCacheHit;

    // Loads the file through the device-host window's imaging holder into this entry's holder.
    // Throws LbxError when the file cannot be read as a picture; the entry is then unchanged.
    void Load(const QString& fileName);
    void SetHolder(QorImage* holder) { m_holder = holder; }
    // Counts a use and gives the holder.
    QorImage* Bitmap();

private:
    QorImage* m_holder = nullptr;
};
