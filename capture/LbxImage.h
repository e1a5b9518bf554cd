// A window's photo target: the image holder that shows the person's photo, the capture settings
// of this reception PC, and the file through which a new photo reaches the record. The settings
// are the station's administrative settings in the shared database, one token per value, each
// token a prefix followed by the value's key.
#pragma once

#include "capture/CaptureSettings.h"

#include <QString>
#include <QtGlobal>

class LbxDatabase;
class QorImage;

class LbxImage
{
public:
    // The id of the record the photo belongs to; -1 until set.
    qint32 RecordId = -1;
    // The holder that shows the photo; set by the owning window, not owned.
    QorImage* ImageCtl = nullptr;
    CaptureSettings Settings;
    // Full path of the file holding the photo to store with the record.
    QString SaveFileName;

    // Reads the settings under the prefix. An empty prefix becomes the station's own,
    // "StationImg" + the site code (setting SiteCode of section Settings, default 1) + "_", and
    // the caller's text receives it. A token that is missing gives its default. Width is left as
    // it was until SetHeight.
    void LoadSettings(LbxDatabase& database, QString& name);
    // The capture area a station has before anyone calibrates it, as LoadSettings gives it when
    // nothing is stored: 64 % of the picture's height, one percent in from the top-left corner.
    void UseUncalibratedArea();
    // Writes the settings under the prefix (the same rule); positions and sizes are stored as
    // whole numbers, halves rounded to even.
    void SaveSettings(LbxDatabase& database, QString& name) const;

    // What the holder shows: "Blank", "Invalid" for a picture without pixels, else
    // "Image: <w>x<h>, Aspect: " and Square, Portrait, Landscape or "1:" and the height over the
    // width to two decimals; "Error <number>" when the holder cannot tell.
    QString ValueAsText() const;

    // The same holder and record id with a clone of the settings, and no file name.
    LbxImage Clone() const;

private:
    static QString StationPrefix(const QString& name);
};
