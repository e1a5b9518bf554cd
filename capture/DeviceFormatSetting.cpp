/*
 * Stores and restores a device's video format text in the registry, under a key made from the
 * device's name.
 */
#include "capture/DeviceFormatSetting.h"

#include "capture/QorCapture.h"
#include "foundation/Registry.h"
#include "foundation/TextHelpers.h"

namespace {

const QString Settings = QStringLiteral("Settings");
constexpr int ShortestFormatText = 41;

} // namespace

namespace DeviceFormatSetting {

QString Key(const QString& deviceName)
{
    // Only letters count, so "Cam 1" and "Cam 2" share the key "VideoFormatCam".
    return QStringLiteral("VideoFormat") + RUtils::LettersOnly(deviceName);
}

void Load(QorCapture& capture, const QString& deviceName)
{
    const QString text = Registry::GetString(Settings, Key(deviceName), QString());
    // A missing entry reads as the empty default and leaves the control's format alone.
    if (text.size() >= ShortestFormatText)
        capture.SetVideoFormatSetting(text);
}

void Save(const QorCapture& capture, const QString& deviceName)
{
    Registry::SaveString(Settings, Key(deviceName), capture.VideoFormatSetting());
}

} // namespace DeviceFormatSetting
