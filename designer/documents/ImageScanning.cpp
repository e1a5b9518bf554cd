/*
 * Scans into a file named after the design and then points the element at it, so a failed scan
 * leaves the element's picture alone.
 */
#include "designer/documents/ImageScanning.h"

#include "designer/documents/DesignerUtilities.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Layout.h"
#include "rendering/BitmapCache.h"
#include "rendering/ImageElement.h"
#include "rendering/Storage.h"

#include <exception>

namespace ImageScanning {

QString ScannedFileFor(const QString& designFile)
{
    // The name depends on the design alone, so two elements of one design share the file.
    return RUtils::RemoveExtension(designFile) + QStringLiteral(".Scanned.jpg");
}

bool ScanImage(ImageElement& element)
{
    const Layout* design = element.Element_Attribs()->CardDesign();
    if (design == nullptr || design->Filename().isEmpty())
        return false;
    const QString target = ScannedFileFor(design->Filename());
    bool scanned = false;
    try {
        scanned = Storage::Instance().DoScan(target);
        if (scanned)
            element.SetPictureFile(target);
    } catch (const std::exception&) {
        // If SetPictureFile throws, scanned is already true and has to be reset.
        scanned = false;
    }
    BitmapCache::Instance().ExpireEntry(target);
    return scanned;
}

} // namespace ImageScanning
