// Scanning a picture into a photo element of a saved design: the picture goes beside the design
// file, named after it, and the element shows it from then on.
#pragma once

#include <QString>

class ImageElement;

namespace ImageScanning {

// The design file without its extension, followed by ".Scanned.jpg".
QString ScannedFileFor(const QString& designFile);

// Scans one picture (Storage::DoScan) into the scanned file of the element's design; True when a
// picture was saved, and the element then uses it as its own picture. The bitmap cache forgets
// the file either way, so that the next drawing reads it afresh. False for an element of a design
// without a file name, and for any failure.
bool ScanImage(ImageElement& element);

} // namespace ImageScanning
