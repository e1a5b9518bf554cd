/*
 * Runs a tethered camera through search, viewfinder, shutter release, crop and a timed stay on the
 * connection. m_state says which step Tick performs: SearchTick finds and opens a camera,
 * ViewfinderTick fetches live pictures, and KeptTick waits for the power-down time. GoLive starts
 * the viewfinder, Freeze replaces it with a full picture and its small copy, and CaptureSelection
 * cuts the photo out of the full one. Between a successful Open and Closed, m_settings points at
 * the caller's settings; afterwards it points at m_keptSettings, so Open has to come before calls
 * that use the settings.
 */
#include "capture/CanonGrabNosePointModel.h"

#include "capture/CapturePhoto.h"
#include "foundation/ErrorDetails.h"
#include "foundation/LbxError.h"
#include "foundation/RList.h"
#include "foundation/RPairList.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/RUtilsPaths.h"
#include "foundation/StringList.h"
#include "foundation/TextHelpers.h"

#include <QImageReader>
#include <cmath>

namespace {

// The number of a failure that is no LbxError, for the unexpected-error report.
constexpr int OtherFailure = 440;

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int Nearest(double value)
{
    return int(std::nearbyint(value));
}

} // namespace

// An empty factory or clock is replaced by the real cameras or the system time. The CanonCameras
// object itself is made later, on first need.
CanonGrabNosePointModel::CanonGrabNosePointModel(CamerasFactory cameras, Clock clock)
    : m_makeCameras(cameras ? std::move(cameras) : [] { return std::make_unique<CanonCameras>(); }),
      m_clock(clock ? std::move(clock) : [] { return QDateTime::currentDateTime(); })
{}

CanonGrabNosePointModel::~CanonGrabNosePointModel()
{
    if (m_state == KeptConnected && m_camera)
        m_camera->Disconnect();
}

QString CanonGrabNosePointModel::PictureFile()
{
    return RUtils::TempFilePath(QStringLiteral("pvtemp.jpg"));
}

QImage CanonGrabNosePointModel::LoadPicture(const QString& fileName)
{
    QImageReader reader(fileName);
    QSize size = reader.size();
    // Each step keeps 0.9 of both sides, so 0.81 of the pixels: 10000 x 8000 is 80 million, 9000 x
    // 7200 is 64.8 million, and 8100 x 6480 with 52.5 million ends the loop. The product is taken
    // in 64 bits so that it cannot overflow an int. An unknown size is -1 x -1, whose product of 1
    // skips the loop, and the picture is then read unscaled.
    for (int attempt = 0; attempt < 10 && qint64(size.width()) * size.height() > LargestPicturePixels; ++attempt)
        size = size * 0.9;
    if (size.isValid() && size != reader.size())
        reader.setScaledSize(size);
    return reader.read();
}

void CanonGrabNosePointModel::SetStatus(const QString& text)
{
    m_status = text;
    m_statusHistory.append(text);
}

bool CanonGrabNosePointModel::Open(CaptureSettings& settings, std::function<void(const QImage&)> liveView)
{
    m_result = false;
    m_hidden = false;
    m_unload = false;
    if (!m_cameras)
        m_cameras = m_makeCameras();
    // This return comes before m_settings is changed, so the model keeps no pointer to the
    // settings of a capture that never began.
    if (!m_cameras->IsCanonSDKPresent()) {
        settings.GrabStatusMessage = QStringLiteral("Canon SDK not present");
        return false;
    }
    CapturePhoto::Discard();
    m_settings = &settings;
    try {
        settings.InitPixelPositions(qint16(PictureSize.width()), qint16(PictureSize.height()));
        // Read after InitPixelPositions, which is given the 320 x 240 picture size.
        m_captureSize = Nearest(settings.Height);
        m_liveView = std::move(liveView);
        ResizeControls();
        // A camera kept from the last capture goes live without a search. The state leaves
        // KeptConnected first, so a GoLive that gives up early does not leave KeptTick running
        // with the window open.
        if (m_state == KeptConnected) {
            m_state = IdleState;
            GoLive();
        } else {
            m_state = SearchDue;
        }
    } catch (const LbxError& error) {
        ResetAfterProblem();
        RUtils::ReportUnexpectedError(error.Number(), error.Description(), QStringLiteral("performing capture"));
        // The caller gets its settings back on failure too, so the model goes on with a copy
        // instead of a pointer that may soon dangle.
        m_keptSettings = settings.Clone();
        m_settings = &m_keptSettings;
        return false;
    }
    // Armed here so that the first viewfinder tick can freeze by itself when DoImmediateGrab is
    // set.
    m_autoFreezeArmed = true;
    m_interval = OpenIntervalMs;
    return true;
}

bool CanonGrabNosePointModel::Closed()
{
    m_interval = ClosedIntervalMs;
    if (m_result)
        m_settings->GrabStatusMessage = QStringLiteral("Success");
    // A PowerDown of 1 gives the camera back now. Values below 1 keep it for seven days (604800
    // seconds); others are seconds, so 300 keeps it for five minutes.
    if (m_camera && m_settings->PowerDown != 1) {
        // After a cancel the viewfinder may still be running; after a successful Freeze it has
        // already been stopped.
        if (m_state == ViewfinderRunning)
            m_camera->StopGrabMode();
        const qint64 seconds = m_settings->PowerDown < 1 ? 7 * 24 * 3600 : m_settings->PowerDown;
        m_powerDownAt = m_clock().addSecs(seconds);
        m_state = KeptConnected;
    } else if (m_camera) {
        DropCamera();
        m_unload = true;
    }
    m_isLive = false;
    m_grabbed = QImage();
    m_darkened = QImage();
    m_clipper = QImage();
    m_fullResolution = QImage();
    // Dropping the callback ends this capture's hold on the visitor's monitor; the next Open
    // brings its own.
    m_liveView = {};
    // A later tick works on a copy, so the caller's settings are left as DoModal returned them.
    m_keptSettings = m_settings->Clone();
    m_keptSettings.GrabStatusMessage = m_settings->GrabStatusMessage;
    m_settings = &m_keptSettings;
    return m_result;
}

// Errors end here as status text, because Tick is called from a timer handler and exceptions must
// not pass through Qt's event loop. If the state was not changed before the error, the next tick
// tries the same step again.
void CanonGrabNosePointModel::Tick()
{
    try {
        switch (m_state) {
        case SearchDue:
            SearchTick();
            break;
        case ViewfinderRunning:
            ViewfinderTick();
            break;
        case KeptConnected:
            KeptTick();
            break;
        default:
            break;
        }
    } catch (const LbxError& error) {
        SetStatus(QStringLiteral("Error: ") + error.Description());
    } catch (const std::exception& error) {
        SetStatus(QStringLiteral("Error: ") + QString::fromLocal8Bit(error.what()));
    }
}

void CanonGrabNosePointModel::SearchTick()
{
    SetStatus(QStringLiteral("Looking for Canon cameras"));
    FindCameras();
    if (m_devices.isEmpty()) {
        m_freezeCaption = QStringLiteral("Live");
        RUtils::ShowInfo(QStringLiteral("There are no Canon devices on your system so images cannot be captured.||"
                                        "If you have previously used the camera on this system them ensure the "
                                        "camera is turned on.||If you have not used the camera on this system then "
                                        "ensure the driver is installed correctly."),
                         QStringLiteral("Problem"));
        SetStatus(QStringLiteral("Press 'Live' to connect to camera"));
        // Idle stops the search, so the message is not shown again at each tick; pressing Live
        // searches anew through EnsureCamera.
        m_state = IdleState;
        return;
    }
    SetStatus(QStringLiteral("Setting Device"));
    // The first camera is taken when the one named in the settings is not in the list.
    int row = 0;
    for (int i = 0; i < m_devices.size(); ++i) {
        if (RUtils::SameText(m_devices.at(i), m_settings->Device)) {
            row = i;
            break;
        }
    }
    SelectDevice(row);
    m_state = IdleState;
    // SelectDevice may have failed to open the camera, so the viewfinder starts only with one that
    // is open and idle.
    if (m_camera && m_camera->CurrentStatus() == CanonGeneric::Idle) {
        GoLive();
        m_autoFreezeArmed = true;
    }
}

// A fetched picture is passed on to the visitor's monitor. A failure without error text changes
// nothing and the next tick tries again. A failure with text drops the camera and opens one
// afresh, but leaves it to the user to press Live.
void CanonGrabNosePointModel::ViewfinderTick()
{
    if (m_camera) {
        ErrorDetails errors;
        if (m_camera->GetNextPreviewIntoPicture(m_preview, &errors)) {
            if (m_liveView)
                m_liveView(m_preview);
        } else if (errors.IsNotEmpty()) {
            m_state = IdleState;
            DropCamera();
            m_isLive = false;
            m_freezeCaption = QStringLiteral("Live");
            EnsureCamera();
            // Set last, as EnsureCamera writes status texts of its own that would cover the error.
            SetStatus(errors.ErrorMsg());
        }
    }
    if (m_autoFreezeArmed)
        FreezeIfRequired();
}

void CanonGrabNosePointModel::KeptTick()
{
    // The time itself still counts as kept: closed at 10:00:00 with 300 seconds, the camera goes
    // at the first tick after 10:05:00.
    const bool expired = m_clock() > m_powerDownAt;
    if (expired || !m_camera || m_camera->CurrentStatus() == CanonGeneric::Disconnected) {
        DropCamera();
        m_state = IdleState;
        m_unload = true;
    }
}

void CanonGrabNosePointModel::DropCamera()
{
    if (m_camera)
        m_camera->Disconnect();
    m_camera.reset();
}

// The SDK is shut down and started again before the cameras are listed. The selection is cleared
// with the old list, since its row could now mean another camera.
void CanonGrabNosePointModel::FindCameras()
{
    SetStatus(QStringLiteral("Looking for Canon Cameras"));
    if (!m_cameras)
        m_cameras = m_makeCameras();
    m_cameras->CanonSDKKill();
    StringList names;
    if (m_cameras->IsCanonSDKPresent() && m_cameras->CanonSDKInit()) {
        ErrorDetails ignored;
        m_cameras->GetCanonDevices(names, &ignored);
        m_devices.clear();
        m_selected = -1;
        // StringList counts from 1 and m_devices from 0, so Items(1) becomes row 0.
        for (int i = 1; i <= names.Count(); ++i)
            m_devices.append(names.Items(i));
    }
    SetStatus(QString::number(names.Count()) + QStringLiteral(" found"));
}

// With an open camera and a selected row this does nothing. Otherwise it searches and takes the
// first camera found; the result is still false when that one does not open.
bool CanonGrabNosePointModel::EnsureCamera()
{
    if (!m_camera || m_selected < 0) {
        FindCameras();
        if (m_devices.isEmpty()) {
            SetStatus(QStringLiteral("No Canon Devices Detected"));
            return false;
        }
        SelectDevice(0);
    }
    return bool(m_camera);
}

void CanonGrabNosePointModel::SelectDevice(int row)
{
    // Keeps m_selected a valid index, which CameraChoice relies on without a test of its own.
    if (row < 0 || row >= m_devices.size())
        return;
    m_selected = row;
    CameraChoice();
}

void CanonGrabNosePointModel::CameraChoice()
{
    if (m_isLive) {
        DropCamera();
        m_isLive = false;
    }
    // A camera still held (not live) is given back before the same or another is opened.
    DropCamera();
    const QString name = m_devices.at(m_selected);
    ErrorDetails errors;
    try {
        m_camera = m_cameras->GetCanonCamera(name, &errors);
        if (!m_camera) {
            m_grabItEnabled = false;
            ResizeControls();
            // Why the camera did not open; most often another program holds it.
            if (errors.IsNotEmpty())
                SetStatus(errors.ErrorMsg().trimmed());
            return;
        }
        // The maximum is at least 1, so the bounds in the next step cannot cross: a camera
        // reporting 0 with a saved zoom of 5 gives maximum 1 and zoom 1.
        m_zoomMaximum = qMax<int>(1, m_camera->MaximumZoom());
        SetZoom(qBound<int>(1, m_settings->Zoom, m_zoomMaximum));
        m_settings->Device = name;
        m_controlsCaption = name + QStringLiteral(" controls");
        RList levels;
        StringList texts;
        m_camera->GetCompensationLevels(levels, texts);
        m_compensations.clear();
        m_compensation = -1;
        // Levels and texts are matched by position, up to the end of the shorter list. The first
        // level equal to the saved one is selected: with levels 3, 0, -3 and a saved 0, the second
        // entry matches when the size is 2, giving index 1.
        for (int i = 1; i <= levels.Count() && i <= texts.Count(); ++i) {
            const auto level = qint16(levels.Items(i).ToLong());
            m_compensations.append({texts.Items(i), level});
            if (level == m_settings->Compensation && m_compensation < 0)
                m_compensation = int(m_compensations.size()) - 1;
        }
        if (m_compensation < 0 && !m_compensations.isEmpty())
            m_compensation = 0;
    } catch (const LbxError&) {
        m_grabItEnabled = false;
        ResizeControls();
    }
}

void CanonGrabNosePointModel::SetZoom(int value)
{
    m_zoom = qBound(0, value, m_zoomMaximum);
    // Without a camera only the displayed zoom changes; the saved zoom stays for the next camera.
    if (!m_camera)
        return;
    m_camera->SetZoomLevel(m_zoom, nullptr);
    m_settings->Zoom = qint16(m_zoom);
}

void CanonGrabNosePointModel::SelectCompensation(int row)
{
    // An empty list leaves m_compensation at -1, which GoLive passes on unchecked; it is ignored
    // here.
    if (row < 0 || row >= m_compensations.size())
        return;
    m_compensation = row;
    if (!m_camera)
        return;
    const qint16 level = m_compensations.at(row).level;
    m_camera->SetCompensation(level, nullptr);
    m_settings->Compensation = level;
}

void CanonGrabNosePointModel::OpenDeviceOptions(const OptionsDialog& dialog)
{
    // The levels are put into the settings before the dialog opens, because the dialog is given
    // nothing but the settings.
    if (m_camera && m_camera->IsFeatureSupported(CanonGeneric::ImageSizes))
        m_camera->GetImageQualityLevels(*m_settings->ImageQualityValues);
    if (dialog(*m_settings))
        ApplyCameraOptions();
}

void CanonGrabNosePointModel::ApplyCameraOptions()
{
    if (!m_camera)
        return;
    m_camera->SetZoomLevel(m_settings->Zoom, nullptr);
    m_camera->SetFlashMode(m_settings->Flash, m_settings->RedEye, nullptr);
    m_camera->SetCompensation(qint16(m_settings->Compensation), nullptr);
    m_camera->SetImageQuality(m_settings->ImageQuality);
}

void CanonGrabNosePointModel::GoLive()
{
    if (!EnsureCamera())
        return;
    m_freezeCaption = QStringLiteral("Freeze");
    m_showGrabbed = false;
    if (!m_camera)
        return;
    // The connection was lost since the camera was opened. The same device is opened again first;
    // EnsureCamera searches for others only if that leaves no camera.
    if (m_camera->CurrentStatus() == CanonGeneric::Disconnected) {
        CameraChoice();
        if (!EnsureCamera()) {
            m_freezeCaption = QStringLiteral("Live");
            return;
        }
    }
    SetStatus(QStringLiteral("Starting Grab Mode"));
    SelectCompensation(m_compensation);
    ErrorDetails errors;
    if (!m_camera->StartGrabMode(&errors, m_settings->Zoom)) {
        SetStatus(errors.ErrorMsg());
        ResetAfterProblem();
        return;
    }
    m_zoom = qBound<int>(0, m_settings->Zoom, m_zoomMaximum);
    ApplyCameraOptions();
    m_isLive = true;
    // Clearing m_isFrozen makes CaptureSelection do nothing until the next picture has been taken.
    m_isFrozen = false;
    m_grabItEnabled = false;
    m_sizerEnabled = false;
    m_calibrateEnabled = false;
    m_focus = Focus::FreezeCmd;
    ShowHint();
    m_state = ViewfinderRunning;
    SetStatus(QString());
}

void CanonGrabNosePointModel::FreezeIfRequired()
{
    if (m_settings->DoImmediateGrab)
        Freeze();
}

void CanonGrabNosePointModel::Freeze()
{
    m_freezeCaption = QStringLiteral("Live");
    if (!m_camera || m_camera->CurrentStatus() != CanonGeneric::GrabMode)
        return;
    try {
        // Leaving ViewfinderRunning first keeps later ticks from asking for live pictures during
        // and after the shot.
        m_state = IdleState;
        SetStatus(QStringLiteral("Taking Picture"));
        ErrorDetails errors;
        if (!m_camera->TakePicture(PictureFile(), &errors)) {
            errors.ShowAnyErrorMsg(QStringLiteral("Taking Image"));
            ResetAfterProblem();
            return;
        }
        SetStatus(QStringLiteral("Stopping Preview"));
        m_camera->StopGrabMode();
        m_fullResolution = LoadPicture(PictureFile());
        if (m_fullResolution.isNull())
            throw LbxError(481, QStringLiteral("The camera's picture cannot be read"));
        if (m_liveView)
            m_liveView(m_fullResolution);
        // The aspect ratio is ignored so that the whole picture fills 320 x 240 exactly;
        // CaptureSelection undoes this with separate factors for width and height.
        m_clipper = m_fullResolution.scaled(PictureSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_RGB32);
        SetStatus(QString());
        m_darkened = CapturePhoto::Darkened(m_clipper);
        ShowGrabbedArea();
        m_showGrabbed = true;
        m_isLive = false;
        m_isFrozen = true;
        m_calibrateEnabled = true;
        m_sizerEnabled = m_calibrate;
        // In calibrate mode the sizer is enabled instead, and neither the grab button nor the
        // focus is changed here.
        if (!m_calibrate) {
            m_grabItEnabled = true;
            m_focus = Focus::GrabIt;
        }
        ShowHint();
    } catch (const LbxError& error) {
        RUtils::ReportUnexpectedError(error.Number(), error.Description(),
                                      QStringLiteral("attempting to freeze image"));
        ResetAfterProblem();
    } catch (const std::exception& error) {
        RUtils::ReportUnexpectedError(OtherFailure, QString::fromLocal8Bit(error.what()),
                                      QStringLiteral("attempting to freeze image"));
        ResetAfterProblem();
    }
}

void CanonGrabNosePointModel::ResetAfterProblem()
{
    DropCamera();
    m_isLive = false;
    // The next tick searches from the start, with a restarted SDK and a new device list.
    m_state = SearchDue;
    SetStatus(QStringLiteral("Problem, reseting device list"));
    m_freezeCaption = QStringLiteral("Live");
}

void CanonGrabNosePointModel::LeaveCalibrateMode()
{
    if (m_calibrate)
        SetCalibrateMode(false);
}

void CanonGrabNosePointModel::FreezeCmd()
{
    LeaveCalibrateMode();
    // Once the user has taken over, DoImmediateGrab must not act again, or a viewfinder started by
    // Live would freeze at its first tick.
    m_autoFreezeArmed = false;
    if (!m_isLive)
        GoLive();
    else
        Freeze();
    ShowHint();
}

void CanonGrabNosePointModel::GrabIt()
{
    LeaveCalibrateMode();
    CaptureSelection();
}

// Only marks the capture as over: Sync then closes the window, and Closed deals with the camera.
// m_result stays false, so Closed leaves this message in place.
void CanonGrabNosePointModel::Cancel()
{
    LeaveCalibrateMode();
    m_settings->GrabStatusMessage = QStringLiteral("User cancelled");
    m_hidden = true;
}

void CanonGrabNosePointModel::Key(QChar key)
{
    if (key == QChar(8)) {
        // Backspace only returns from a frozen picture to the viewfinder; it does not freeze a
        // live one.
        if (!m_isLive)
            FreezeCmd();
    } else if (key == QLatin1Char('F') || key == QLatin1Char('f')) {
        if (m_camera)
            m_camera->ReFocus();
    } else if (key == QLatin1Char('+') || key == QLatin1Char('-')) {
        const int step = key == QLatin1Char('+') ? 1 : -1;
        SetCaptureSize(
            qBound(CanonGrabNosePointModel::SizerMinimum, m_captureSize + step, CanonGrabNosePointModel::SizerMaximum));
    }
}

void CanonGrabNosePointModel::CaptureSelection()
{
    if (!m_isFrozen)
        return;
    CaptureSettings& s = *m_settings;
    if (m_calibrate) {
        const double height = PictureSize.height();
        s.LeftPos = float(s.pX / height * 100);
        s.TopPos = float(s.pY / height * 100);
        return;
    }
    // Cleared before writing, so a second click cannot write the same picture again.
    m_isFrozen = false;
    m_areaMoved = false;
    // Scales the rectangle from the small picture to the full one. For a 3000 x 2000 picture the
    // factors are 9.375 and 8.333, so a 90 x 120 rectangle at 100, 60 becomes 844 x 1000 at 938,
    // 500.
    const double sx = double(m_fullResolution.width()) / PictureSize.width();
    const double sy = double(m_fullResolution.height()) / PictureSize.height();
    const QRect area(Nearest(s.pX * sx), Nearest(s.pY * sy), Nearest(s.pW * sx), Nearest(s.pH * sy));
    try {
        // On a failed write m_result and m_hidden stay false, so the window remains open after the
        // message.
        CapturePhoto::Write(m_fullResolution.copy(area), PhotoQuality);
    } catch (const LbxError& error) {
        RUtils::ShowError(error.Description(), QStringLiteral("Image Capture"));
        return;
    }
    m_result = true;
    m_hidden = true;
}
