// Giving people their photos: a photo target (LbxImage) filled from a picture file, from the
// scanner or from a capture window. The file dialog and the capture windows are the program's
// windows, installed at start-up; tests install their own.
//
// Picture files are read through QImageReader and refused above 64 megapixels before they are
// decoded. A capture window writes the photo it takes to "lbxtemp.jpg" in the program's private
// temporary folder.
#pragma once

#include "foundation/FileDialogSetup.h"

#include <QByteArray>
#include <QString>
#include <functional>

class CaptureSettings;
class LbxImage;

namespace PersonPictures {

// The largest picture file that is decoded.
constexpr qint64 MaximumPixels = 64LL * 1000 * 1000;

using FileDialog = FileDialogSetup;
// Shows the dialog; the chosen path, empty when nothing was chosen.
using FileChooser = std::function<QString(const FileDialog& dialog)>;
void SetFileChooser(FileChooser chooser);
// Asks the installed chooser; empty without one.
QString ChooseFile(const FileDialog& dialog);
// "Load Picture": an existing .bmp or .jpg file.
const FileDialog& LoadDialog();
// "Save Picture": a .jpg file, asking before one is replaced.
const FileDialog& SaveDialog();

// The capture windows, chosen by the capture settings and the dual-screen mode.
enum class CaptureWindow
{
    VisitorGrab,
    MultiScreenUser,
    CanonGrabNosePoint,
    GrabNosePoint,
    MultiGrabNosePoint,
};
// Shows the window modally; True when it wrote a photo to the capture file.
using Capture = std::function<bool(CaptureSettings& settings)>;
void RegisterCaptureWindow(CaptureWindow window, Capture capture);
CaptureWindow ChooseCaptureWindow(const CaptureSettings& settings, bool dualScreen);

// The file every capture window writes its photo to.
QString CaptureFile();

// Loads the picture file into the target's image control; throws LbxError when the file cannot
// be read or is too large.
void LoadPictureFile(LbxImage& target, const QString& fileName);

// The picture file as a stored photo record, converted to JPEG first unless it is one; throws
// LbxError when the file is no picture that can be read or is too large.
QByteArray PhotoRecord(const QString& pictureFile);

} // namespace PersonPictures

namespace LbxBASADO {

// The operator chooses a picture file; True when one was chosen and loaded (it becomes the
// target's SaveFileName).
bool LoadPictureFromFile(LbxImage& target);
// Scans one picture into the target's image control; "No Scanner Devices Found." without a
// scanner. True when a picture was scanned and loaded.
bool ScanPicture(LbxImage& target);
// Takes a photo with the capture window that the station's settings choose. True when one was
// taken and loaded; with no capture window "There are no capture devices on your system so video
// cannot be captured." and False.
bool TakePicture(LbxImage& target);

} // namespace LbxBASADO
