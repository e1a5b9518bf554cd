// Each capture device's video format, kept in section Settings under "VideoFormat" followed by the
// letters of the device's name, as the capture control's format text. A text of 40 characters or
// fewer is no format and is never applied.
#pragma once

#include <QString>

class QorCapture;

namespace DeviceFormatSetting {

QString Key(const QString& deviceName);
// Applies the device's stored format to the control; throws LbxError for a stored text that is
// not hexadecimal.
void Load(QorCapture& capture, const QString& deviceName);
void Save(const QorCapture& capture, const QString& deviceName);

} // namespace DeviceFormatSetting
