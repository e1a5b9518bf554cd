// The scanner source that both programs' Select TWAIN Source choose: kept as the per-user
// setting "Settings"\"ScannerDevice" of the program, and chosen from the listed devices in a
// small list box. Scanning then uses the stored device.
#pragma once

#include <QString>
#include <QStringList>

namespace ScannerSourceChoice {

QString Stored();
void Store(const QString& device);
// The device the operator picks from the list; empty when the box is cancelled.
QString Choose(const QStringList& devices);

} // namespace ScannerSourceChoice
