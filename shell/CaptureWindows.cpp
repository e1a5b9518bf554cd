/*
 * Gives the photo dispatcher one function for each of five kinds of capture window; each takes the
 * settings by reference and returns what the window's modal call returned. They are put together
 * from two templates, for the standard and the click-to-centre window, and a wrapper for captures
 * that also show a picture on the second monitor. The Canon window is a shared object of the
 * program, while the others are made anew for each capture.
 */
#include "shell/CaptureWindows.h"

#include "capture/CanonGrabNosePoint.h"
#include "capture/CaptureSettings.h"
#include "capture/GrabNosePoint.h"
#include "capture/MultiScreenGrab.h"
#include "capture/QorCapture.h"
#include "capture/VisitorGrab.h"
#include "foundation/RUtilsPlacement.h"
#include "visitors/PersonPictures.h"

#include <QApplication>
#include <QInputDialog>

namespace {

using PersonPictures::CaptureWindow;

// The standard windows store the device they used themselves; the settings carry it back, so
// that the dispatcher stores that device and not the one it started with.
template <typename... SecondMonitor> bool Standard(CaptureSettings& settings, SecondMonitor&... secondMonitor)
{
    // An empty pack leaves the main window as the only argument; with a model in the pack, the
    // window is given the second monitor first.
    VisitorGrab window(secondMonitor..., RUtils::MainWindow());
    const bool taken = window.DoModal();
    // The name is carried back after a cancelled capture too. An empty one leaves the device that
    // came in.
    if (!window.Model().DeviceName().isEmpty())
        settings.Device = window.Model().DeviceName();
    return taken;
}

template <typename... SecondMonitor> bool ClickToCentre(CaptureSettings& settings, SecondMonitor&... secondMonitor)
{
    GrabNosePoint window(secondMonitor..., RUtils::MainWindow());
    return window.DoModal(settings);
}

MultiScreenGrabModel& SecondMonitor()
{
    return MultiScreenGrab::Program().Model();
}

// A capture whose live picture faces the visitor; afterwards that window shows nobody.
template <typename Capture> bool FacingTheVisitor(MultiScreenGrab::Kind kind, Capture capture)
{
    // The picture is cleared only after the modal call has returned, and whether or not a photo
    // was taken. The kind has to match the window that was shown, Video or Canon.
    const bool taken = capture();
    MultiScreenGrab::ClearProgramPicture(kind);
    return taken;
}

} // namespace

namespace CaptureWindows {

void Install()
{
    PersonPictures::RegisterCaptureWindow(CaptureWindow::VisitorGrab,
                                          [](CaptureSettings& settings) { return Standard(settings); });
    PersonPictures::RegisterCaptureWindow(CaptureWindow::MultiScreenUser, [](CaptureSettings& settings) {
        return FacingTheVisitor(MultiScreenGrab::Kind::Video, [&] { return Standard(settings, SecondMonitor()); });
    });
    PersonPictures::RegisterCaptureWindow(CaptureWindow::GrabNosePoint,
                                          [](CaptureSettings& settings) { return ClickToCentre(settings); });
    PersonPictures::RegisterCaptureWindow(CaptureWindow::CanonGrabNosePoint, [](CaptureSettings& settings) {
        return FacingTheVisitor(MultiScreenGrab::Kind::Canon,
                                [&] { return CanonGrabNosePoint::Program().DoModal(settings, true, false); });
    });
    PersonPictures::RegisterCaptureWindow(CaptureWindow::MultiGrabNosePoint, [](CaptureSettings& settings) {
        return FacingTheVisitor(MultiScreenGrab::Kind::Video, [&] { return ClickToCentre(settings, SecondMonitor()); });
    });
    // A current format of -1 preselects the first entry. The list is not editable, so an accepted
    // text is one of the formats and its index is found; Cancel returns -1.
    QorCapture::SetFormatChooser([](const QStringList& formats, int current) {
        bool chosen = false;
        const QString format =
            QInputDialog::getItem(QApplication::activeWindow(), QStringLiteral("Format..."),
                                  QStringLiteral("Video format:"), formats, qMax(0, current), false, &chosen);
        return chosen ? int(formats.indexOf(format)) : -1;
    });
}

} // namespace CaptureWindows
