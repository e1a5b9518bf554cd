/*
 * Fills a photo target from a chosen file, the scanner or a capture window, and turns picture
 * files into stored JPEG records. The three routes in LbxBASADO each end in LoadPictureFile, which
 * shares its size check with PhotoRecord. The file chooser and the capture windows are kept as
 * callbacks in function-local statics, so the program has to install them before a route can use
 * them. Without a chooser, loading behaves as if the operator had cancelled; without a matching
 * window, TakePicture tells the operator and gives up.
 */
#include "visitors/PersonPictures.h"

#include "capture/CaptureSettings.h"
#include "capture/LbxImage.h"
#include "database/LbxDatabase.h"
#include "foundation/LbxError.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/RUtilsPaths.h"
#include "foundation/Registry.h"
#include "platform/ScannerDevice.h"
#include "rendering/QorImage.h"
#include "rendering/Storage.h"
#include "visitors/LobbrixState.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <exception>

namespace {

PersonPictures::FileChooser& Chooser()
{
    static PersonPictures::FileChooser chooser;
    return chooser;
}

// Keyed by the CaptureWindow value as an int. A function-local static exists from its first use,
// so registration does not depend on the initialisation order of other source files.
QHash<int, PersonPictures::Capture>& CaptureWindows()
{
    static QHash<int, PersonPictures::Capture> windows;
    return windows;
}

const QString Settings = QStringLiteral("Settings");

} // namespace

namespace PersonPictures {

void SetFileChooser(FileChooser chooser)
{
    Chooser() = std::move(chooser);
}

QString ChooseFile(const FileDialog& dialog)
{
    // The empty string for a missing chooser is also the answer for a cancelled dialog, so callers
    // need only one test.
    return Chooser() ? Chooser()(dialog) : QString();
}

const FileDialog& LoadDialog()
{
    static const FileDialog dialog{QStringLiteral("Load Picture"), QStringLiteral(".jpg"),
                                   QStringLiteral("Pictures (*.bmp; *.jpg)|*.bmp;*.jpg"),
                                   FileDialogSetup::FileMustExist, false};
    return dialog;
}

const FileDialog& SaveDialog()
{
    static const FileDialog dialog{QStringLiteral("Save Picture"), QStringLiteral(".jpg"),
                                   QStringLiteral("Pictures (*.jpg)|*.jpg"),
                                   FileDialogSetup::OverwritePrompt | FileDialogSetup::PathMustExist, true};
    return dialog;
}

// Registering a window again replaces its callback, and an empty callback removes the entry, after
// which TakePicture treats that window as absent.
void RegisterCaptureWindow(CaptureWindow window, Capture capture)
{
    if (capture)
        CaptureWindows().insert(int(window), std::move(capture));
    else
        CaptureWindows().remove(int(window));
}

// The order of the tests matters: Style 0 wins over UseCanon, and UseCanon wins over the
// dual-screen mode. With Style 0, UseCanon set and two screens the answer is MultiScreenUser, not
// the Canon window.
CaptureWindow ChooseCaptureWindow(const CaptureSettings& settings, bool dualScreen)
{
    if (settings.Style == 0)
        return dualScreen ? CaptureWindow::MultiScreenUser : CaptureWindow::VisitorGrab;
    if (settings.UseCanon)
        return CaptureWindow::CanonGrabNosePoint;
    return dualScreen ? CaptureWindow::MultiGrabNosePoint : CaptureWindow::GrabNosePoint;
}

QString CaptureFile()
{
    return RUtils::TempFilePath(QStringLiteral("lbxtemp.jpg"));
}

namespace {

// Refuses a picture above the pixel limit from its header, before it is decoded.
void RequireDecodableSize(const QString& fileName)
{
    QImageReader reader(fileName);
    const QSize size = reader.size();
    // The product is taken in 64 bits because 50000 x 50000 would overflow an int. A picture of
    // 8000 x 8000 is exactly at the limit and passes. A header that yields no size passes too, and
    // is left to the reading that follows.
    if (size.isValid() && qint64(size.width()) * size.height() > MaximumPixels)
        throw LbxError(
            LbxError::OutOfMemory,
            QStringLiteral("The picture is too large to load (%1 x %2): ").arg(size.width()).arg(size.height()) +
                fileName);
}

} // namespace

void LoadPictureFile(LbxImage& target, const QString& fileName)
{
    // A target without an image control is left alone without an error, and the file is not even
    // opened.
    if (!target.ImageCtl)
        return;
    RequireDecodableSize(fileName);
    target.ImageCtl->LoadImage(fileName);
}

QByteArray PhotoRecord(const QString& pictureFile)
{
    RequireDecodableSize(pictureFile);
    const QString suffix = QFileInfo(pictureFile).suffix().toLower();
    const bool isJpeg = suffix == QStringLiteral("jpg") || suffix == QStringLiteral("jpeg");
    QImageReader reader(pictureFile);
    // A file named as a JPEG is stored without re-encoding, so its detected format must really be
    // JPEG; a PNG renamed to .jpg is refused here. Files with other suffixes only need to be
    // readable, since they are converted below.
    if (!reader.canRead() || (isJpeg && reader.format() != "jpeg"))
        throw LbxError(QorImage::NoPictureError, QStringLiteral("The photo cannot be read: ") + pictureFile);
    QString jpeg = pictureFile;
    if (!isJpeg) {
        jpeg = RUtils::TempFilePath(QStringLiteral("lbxphoto.jpg"));
        const QImage picture(pictureFile);
        // canRead looks little further than the header, so a damaged file can still fail here when
        // its pixels are decoded.
        if (picture.isNull() || !picture.save(jpeg, "JPEG"))
            throw LbxError(QorImage::NoPictureError, QStringLiteral("The photo cannot be read: ") + pictureFile);
    }
    QByteArray record;
    QorImage::SaveJPGToField(jpeg, record);
    // The paths differ only when a converted copy was made, so the caller's own file is never
    // deleted.
    if (jpeg != pictureFile)
        QFile::remove(jpeg);
    return record;
}

} // namespace PersonPictures

namespace LbxBASADO {

bool LoadPictureFromFile(LbxImage& target)
{
    const QString file = PersonPictures::ChooseFile(PersonPictures::LoadDialog());
    if (file.isEmpty())
        return false;
    PersonPictures::LoadPictureFile(target, file);
    // Set only after the load, so a picture that throws leaves the target's earlier file name in
    // place. The error itself goes on to the caller, unlike in ScanPicture.
    target.SaveFileName = file;
    return true;
}

bool ScanPicture(LbxImage& target)
{
    // An LbxError or standard exception from the scanner or from loading the scanned file ends
    // here as a message and a False answer.
    try {
        Storage& storage = Storage::Instance();
        ScannerDevice* scanner = storage.Scanner();
        // The source manager is opened before its sources are counted below; a missing scanner
        // object and a count of zero give the same message.
        if (scanner)
            scanner->OpenDSM();
        if (!scanner || scanner->DataSourceCount() == 0) {
            RUtils::ShowInfo(QStringLiteral("No Scanner Devices Found."), QStringLiteral("Scan"));
            return false;
        }
        if (!storage.DoImageScan())
            return false;
        PersonPictures::LoadPictureFile(target, Storage::ScannedFile());
        return true;
    } catch (const LbxError& error) {
        RUtils::ShowError(QStringLiteral("The following error occured while scanning: ") + error.Description(),
                          QStringLiteral("Error ") + QString::number(error.Number()) + QStringLiteral(" in ScanImage"));
    } catch (const std::exception& error) {
        RUtils::ShowError(QStringLiteral("The following error occured while scanning: ") +
                              QString::fromLocal8Bit(error.what()),
                          QStringLiteral("Error 0 in ScanImage"));
    }
    return false;
}

// The settings are passed to the window by reference, so what it changes in them is what gets
// saved afterwards. Nothing is saved unless the window reports a photo.
bool TakePicture(LbxImage& target)
{
    QString prefix;
    target.LoadSettings(LbxDatabase::Instance(), prefix);
    const QString device = Registry::GetString(Settings, QStringLiteral("VideoDevice"), QString());
    const bool dualScreen = Registry::GetLong(Settings, QStringLiteral("DualScreenMode"), 0) != 0;
    // Assigned after LoadSettings, so that the current operator's rights and this station's device
    // replace whatever was loaded.
    target.Settings.IsSupervisor = LobbrixState::Program().OperatorIsSupervisor;
    target.Settings.Device = device;
    // The target keeps this name from here on, also when the window is missing or is cancelled.
    target.SaveFileName = PersonPictures::CaptureFile();
    const auto window =
        CaptureWindows().constFind(int(PersonPictures::ChooseCaptureWindow(target.Settings, dualScreen)));
    if (window == CaptureWindows().constEnd()) {
        RUtils::ShowInfo(QStringLiteral("There are no capture devices on your system so video cannot be captured."),
                         QStringLiteral("Lobbrix"));
        return false;
    }
    if (!(*window)(target.Settings))
        return false;
    // Only a supervisor's settings go back to the database; for other operators the changes stay
    // in the target.
    if (target.Settings.IsSupervisor) {
        prefix.clear();
        target.SaveSettings(LbxDatabase::Instance(), prefix);
    }
    PersonPictures::LoadPictureFile(target, target.SaveFileName);
    // Reached only once the photo has loaded, so a capture that cannot be read does not change the
    // remembered device. With UseCanon the stored device is left as it was.
    if (!target.Settings.UseCanon)
        Registry::SaveString(Settings, QStringLiteral("VideoDevice"), target.Settings.Device);
    return true;
}

} // namespace LbxBASADO
