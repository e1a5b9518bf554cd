/*
 * Keeps a reception PC's capture settings in the database and describes the shown photo in words.
 * LoadSettings and SaveSettings share one prefix rule and the same keys, so a saved value is found
 * again under the same prefix. Both complete the caller's prefix first, because every key is built
 * from it. UseUncalibratedArea and the load defaults share their constants and so give the same
 * area.
 */
#include "capture/LbxImage.h"

#include "database/LbxAdminDatabase.h"
#include "foundation/LbxError.h"
#include "foundation/RegionalSettings.h"
#include "foundation/Registry.h"
#include "rendering/QorImage.h"

#include <cmath>
#include <cstdlib>

namespace {

// The capture area of a station that has not been calibrated, in percent of the picture's height.
constexpr qint32 UncalibratedHeight = 64;
constexpr qint32 UncalibratedCorner = 1;

// A stored whole percentage from a single value, halves to even.
qint32 Whole(float value)
{
    // The default rounding mode sends 32.5 to 32 and 33.5 to 34, where a plain cast would just
    // drop the fraction.
    return qint32(std::nearbyint(double(value)));
}

} // namespace

QString LbxImage::StationPrefix(const QString& name)
{
    // A prefix that is already filled in comes back unchanged, so the text one call returns can be
    // passed to the next.
    if (!name.isEmpty())
        return name;
    // Site code 7 gives "StationImg7_", and the height is then stored under "StationImg7_Height".
    const qint32 siteCode = Registry::GetLong(QStringLiteral("Settings"), QStringLiteral("SiteCode"), 1);
    return QStringLiteral("StationImg") + QString::number(siteCode) + u'_';
}

void LbxImage::UseUncalibratedArea()
{
    // Only the three area values change; style, zoom and the other settings stay as they are.
    Settings.Height = float(UncalibratedHeight);
    Settings.LeftPos = float(UncalibratedCorner);
    Settings.TopPos = float(UncalibratedCorner);
}

void LbxImage::LoadSettings(LbxDatabase& database, QString& name)
{
    // Must come first: the helpers below hold name by reference and put it before each key.
    name = StationPrefix(name);
    LbxAdminDatabase admin;
    admin.Init(database);
    const auto number = [&](const char* key, qint32 fallback) {
        return admin.GetAdminLong(name + QLatin1String(key), fallback);
    };
    const auto flag = [&](const char* key, bool fallback) {
        return admin.GetAdminBoolean(name + QLatin1String(key), fallback);
    };
    Settings.Style = number("Style", 0);
    Settings.Height = float(number("Height", UncalibratedHeight));
    Settings.LeftPos = float(number("LeftPos", UncalibratedCorner));
    Settings.TopPos = float(number("TopPos", UncalibratedCorner));
    Settings.AreaCanFloat = flag("CanFloat", false);
    Settings.UseCanon = flag("UseCanon", false);
    Settings.Zoom = qint16(number("Zoom", 1));
    Settings.Flash = number("Flash", 1);
    Settings.RedEye = flag("RedEye", true);
    Settings.PowerDown = number("PowerDown", 1);
    Settings.Compensation = number("Compensation", 16);
    Settings.DoImmediateGrab = flag("ImmediateGrab", false);
    Settings.ImageQuality = qint16(number("ImageQuality", 1));
    Settings.Aspect = number("Aspect", 0);
}

void LbxImage::SaveSettings(LbxDatabase& database, QString& name) const
{
    name = StationPrefix(name);
    LbxAdminDatabase admin;
    admin.Init(database);
    const auto number = [&](const char* key, qint32 value) { admin.SetAdminLong(name + QLatin1String(key), value); };
    const auto flag = [&](const char* key, bool value) { admin.SetAdminBoolean(name + QLatin1String(key), value); };
    number("Style", Settings.Style);
    // The rounding affects only the stored value: 64.4 stays 64.4 in memory but is 64 after the
    // next load.
    number("Height", Whole(Settings.Height));
    number("LeftPos", Whole(Settings.LeftPos));
    number("TopPos", Whole(Settings.TopPos));
    number("Zoom", Settings.Zoom);
    number("Flash", Settings.Flash);
    number("PowerDown", Settings.PowerDown);
    number("Compensation", Settings.Compensation);
    number("ImageQuality", Settings.ImageQuality);
    flag("RedEye", Settings.RedEye);
    flag("CanFloat", Settings.AreaCanFloat);
    flag("UseCanon", Settings.UseCanon);
    flag("ImmediateGrab", Settings.DoImmediateGrab);
    number("Aspect", Settings.Aspect);
}

QString LbxImage::ValueAsText() const
{
    // A missing holder and an LbxError from the holder itself both end as "Error <number>", so the
    // caller gets a text in either case.
    try {
        if (ImageCtl == nullptr)
            throw LbxError(LbxError::ObjectNotSet);
        if (ImageCtl->IsBlank())
            return QStringLiteral("Blank");
        const double width = ImageCtl->ImageWidth();
        const double height = ImageCtl->ImageHeight();
        // Tested before the division below, which needs a width other than zero.
        if (width == 0 || height == 0)
            return QStringLiteral("Invalid");
        QString aspect;
        const double ratio = height / width;
        // The first match wins. Square allows a difference of up to two whole pixels, so 480x482
        // is Square; the other two compare the ratio: 480x600 gives 1.25, Portrait, and 640x480
        // gives 0.75, Landscape. 640x360 fits none and becomes 1:0.56, with the decimal sign of
        // the regional settings.
        if (std::abs(width - height) < 3)
            aspect = QStringLiteral("Square");
        else if (std::abs(ratio - 1.25) < 0.02)
            aspect = QStringLiteral("Portrait");
        else if (std::abs(ratio - 0.75) < 0.02)
            aspect = QStringLiteral("Landscape");
        else
            aspect = QStringLiteral("1:") + RegionalSettings::Current().toString(ratio, 'f', 2);
        return QStringLiteral("Image: %1x%2, Aspect: %3").arg(int(width)).arg(int(height)).arg(aspect);
    } catch (const LbxError& error) {
        return QStringLiteral("Error ") + QString::number(error.Number());
    }
}

LbxImage LbxImage::Clone() const
{
    LbxImage clone;
    // Both objects point to the same holder, so it has to outlive the clone as well.
    clone.ImageCtl = ImageCtl;
    clone.Settings = Settings.Clone();
    clone.RecordId = RecordId;
    return clone;
}
