/*
 * Takes control of one opened camera, keeps its status, and passes SDK results on as true, false
 * or an error line. Init has to come first: it stores the source handle, sizes the back buffer and
 * sets the status to Idle, from which StartGrabMode moves to GrabMode and StopGrabMode moves back.
 * Frames are pushed into the back buffer through ViewfinderDataAvailable and pulled out later by
 * GetNextPreviewIntoPicture, so the two sides share just that buffer and the arrived flag.
 * Disconnect undoes whatever part of Init succeeded.
 */
#include "capture/CanonCamera.h"

#include "capture/CanonHelpers.h"
#include "foundation/ErrorDetails.h"
#include "foundation/RList.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/StringList.h"

#include <QHash>
#include <QPainter>
#include <QtEndian>
#include <cstring>

namespace {

// Where a viewfinder frame keeps its pixel count and its pixels: after the 14-byte file header
// and inside the 40-byte information header.
constexpr int SizeOfImageOffset = 14 + 20;
constexpr int PixelsOffset = 54;
// The release data kind "to the computer" and the automatic functions focus, exposure, balance.
constexpr quint32 ReleaseToComputer = 2;
constexpr quint32 AllAutoFunctions = 7;
constexpr quint32 ViewfinderBmpFormat = 1;

using CanonHelpers::AddCanonError;

// Lets callers pass no error list: the line is then dropped and the failure shows in the return
// value alone.
void AddLine(ErrorDetails* errors, const QString& line)
{
    if (errors != nullptr)
        errors->AddLine(line);
}

} // namespace

CanonCamera::CanonCamera(CanonSdk& sdk) : m_sdk(sdk) {}

CanonCamera::~CanonCamera()
{
    // The handle is 0 before Init and again after Disconnect, so a camera already given back is
    // not closed twice. Called from a destructor, Disconnect resolves to this class's own version.
    if (m_source != 0)
        Disconnect();
}

// Each early return leaves the status at NotInitialised, so StartGrabMode and TakePicture refuse
// to work. What was acquired up to that point stays recorded in m_source, m_callback and
// m_inReleaseControl for Disconnect to give back.
void CanonCamera::Init(quint32 sourceHandle, ErrorDetails* errors)
{
    m_source = sourceHandle;
    // The full size is also the sign that the buffer is usable: ViewfinderDataAvailable and
    // BackBuffer do nothing with a buffer of another size.
    m_backBuffer = QByteArray(BufferBytes, '\0');
    if (const auto code =
            m_sdk.RegisterEventCallbackFunction(m_source, CanonHelpers::CameraEventCallback, 100, m_callback)) {
        // A zero handle tells Disconnect that there is no callback to unregister.
        m_callback = 0;
        AddCanonError(errors, code, QStringLiteral("Callback could not be registered"));
        return;
    }
    if (!HasCapability(ReleaseCapabilities, RemoteReleaseBit)) {
        AddLine(errors, QStringLiteral("Release not supported on this camera"));
        return;
    }
    if (const auto code = m_sdk.EnterReleaseControl(m_source, CanonHelpers::ReleaseCallback, 0)) {
        AddCanonError(errors, code, QStringLiteral("Could not take control of camera"));
        return;
    }
    // Set before the viewfinder check, so that a camera without a viewfinder still leaves release
    // control in Disconnect.
    m_inReleaseControl = true;
    if (!HasCapability(ReleaseCapabilities, ViewfinderBit)) {
        AddLine(errors, QStringLiteral("Viewfinder not supported"));
        return;
    }
    m_maximumOpticalZoom = 1;
    m_maximumZoom = 1;
    // The result is not checked. Both limits are preset to 1, which stands if the call writes
    // nothing.
    m_sdk.GetMaximumZoomPos(m_source, m_maximumOpticalZoom, m_maximumZoom);
    m_status = Idle;
}

// Reads a four-byte property. A failure is shown to the user and answered with 0, which
// HasCapability then takes as no capability bits set.
quint32 CanonCamera::GetDevicePropertyLong(quint32 propertyId)
{
    CanonSdk::Handle enumeration = 0;
    if (m_sdk.EnumDevicePropertyReset(m_source, 0, enumeration) != CanonSdk::Ok) {
        RUtils::ShowError(QStringLiteral("No enum handler"), QStringLiteral("Error"));
        return 0;
    }
    quint32 size = 4;
    quint32 value = 0;
    if (m_sdk.GetDevicePropertyData(m_source, propertyId, size, value, 0) != CanonSdk::Ok) {
        value = 0;
        RUtils::ShowInfo(QStringLiteral("No prop for %1").arg(propertyId), QStringLiteral("Error"));
    }
    // Reached whether or not the property was read, so that the enumeration opened above is
    // released on both paths.
    m_sdk.EnumDevicePropertyRelease(enumeration);
    return value;
}

bool CanonCamera::HasCapability(quint32 propertyId, quint32 mask)
{
    // Every bit of the mask must be set: a property value of 0x40000004 passes for both
    // ViewfinderBit and RemoteReleaseBit, while 0x40000000 fails for ViewfinderBit.
    return (GetDevicePropertyLong(propertyId) & mask) == mask;
}

// Gives things back in the reverse order of taking them: viewfinder, release control, callback,
// source. The source goes last because the other calls need its handle. Each step is guarded and
// resets its mark, so a half-finished Init or a second call does no harm.
void CanonCamera::Disconnect()
{
    // Done first, so that callbacks arriving during the shutdown no longer find this camera as the
    // current one.
    if (CanonHelpers::CurrentCamera() == this)
        CanonHelpers::SetCurrentCamera(nullptr);
    StopGrabMode();
    if (m_inReleaseControl) {
        m_sdk.ExitReleaseControl(m_source);
        m_inReleaseControl = false;
    }
    if (m_callback != 0) {
        m_sdk.UnregisterEventCallbackFunction(m_source, m_callback);
        m_callback = 0;
    }
    if (m_source != 0) {
        m_sdk.CloseSource(m_source);
        m_source = 0;
    }
    m_backBuffer.clear();
    m_frameArrived = false;
    m_status = Disconnected;
}

bool CanonCamera::StartGrabMode(ErrorDetails* errors, qint32 zoom)
{
    // A running viewfinder counts as success, but the zoom passed in is then not applied.
    if (m_status == GrabMode)
        return true;
    if (m_status != Idle) {
        AddLine(errors, QStringLiteral("Cannot enter grab mode, camera not idle"));
        return false;
    }
    // Zero or a negative zoom means leave the lens where it is. A zoom that fails stops the start,
    // unlike the compensation below, whose failure is ignored.
    if (zoom > 0 && !SetZoomLevel(zoom, errors))
        return false;
    // The value -1 stands for no level chosen yet.
    if (m_compensation != -1)
        SetCompensation(qint16(m_compensation), nullptr);
    if (const auto code = m_sdk.StartViewfinder(m_source, ViewfinderBmpFormat, CanonHelpers::ViewfinderCallback, 0)) {
        AddCanonError(errors, code, QStringLiteral("Cannot start viewfinder"));
        return false;
    }
    m_status = GrabMode;
    return true;
}

void CanonCamera::StopGrabMode()
{
    // After a disconnect event the status is no longer GrabMode, so the viewfinder is not
    // terminated and the status stays Disconnected.
    if (m_status != GrabMode)
        return;
    m_sdk.TermViewfinder(m_source);
    m_status = Idle;
}

void CanonCamera::ViewfinderDataAvailable(const uchar* frame)
{
    if (frame == nullptr || m_backBuffer.size() != BufferBytes)
        return;
    const quint32 size = qFromLittleEndian<quint32>(frame + SizeOfImageOffset);
    // The size comes from the frame itself and is capped at 320 * 240 * 3 = 230400 bytes, since a
    // larger one would write past the buffer. A smaller one leaves the tail of the previous frame
    // in place.
    std::memcpy(m_backBuffer.data(), frame + PixelsOffset, qMin<quint32>(size, BufferBytes));
    m_frameArrived = true;
}

QImage CanonCamera::BackBuffer() const
{
    if (m_backBuffer.size() != BufferBytes)
        return {};
    // This image only borrows the buffer's bytes. Mirroring it vertically turns the rows top-down
    // and also makes a copy, so the returned picture stays valid when the next frame overwrites
    // the buffer.
    const QImage bottomUp(reinterpret_cast<const uchar*>(m_backBuffer.constData()), BufferWidth, BufferHeight,
                          BufferWidth * 3, QImage::Format_BGR888);
    return bottomUp.mirrored(false, true);
}

// Answers false with an error line outside grab mode, but false without one while no frame has
// arrived yet, so a caller that polls can tell waiting from failure.
bool CanonCamera::GetNextPreviewIntoPicture(QImage& picture, ErrorDetails* errors)
{
    if (m_status != GrabMode) {
        AddLine(errors, QStringLiteral("Not in grab mode"));
        return false;
    }
    if (!m_frameArrived)
        return false;
    // Unscaled: a larger picture shows the frame in its top-left corner.
    if (picture.width() < BufferWidth || picture.height() < BufferHeight) {
        // A picture too small in either direction is replaced, not enlarged: one of 640 x 200
        // becomes 320 x 240, and so does an empty one.
        picture = BackBuffer().convertToFormat(QImage::Format_RGB32);
        return true;
    }
    QPainter painter(&picture);
    painter.drawImage(0, 0, BackBuffer());
    return true;
}

// Works with the viewfinder on or off and leaves the status alone. The order is fixed: choose the
// destination, release the shutter, then fetch the data that the release produced.
bool CanonCamera::TakePicture(const QString& fileName, ErrorDetails* errors)
{
    if (m_status != Idle && m_status != GrabMode) {
        AddLine(errors, QStringLiteral("Not in grab mode"));
        return false;
    }
    if (const auto code = m_sdk.SelectReleaseDataKind(m_source, ReleaseToComputer)) {
        AddCanonError(errors, code, QStringLiteral("Setting image kind"));
        return false;
    }
    quint32 numberOfData = 0;
    if (const auto code = m_sdk.Release(m_source, true, CanonHelpers::ReleaseCallback, 0, 1, numberOfData)) {
        AddCanonError(errors, code, QStringLiteral("Taking picture"));
        return false;
    }
    // The release can succeed and still report no data. Exactly one item is expected, because one
    // item is fetched below.
    if (numberOfData != 1) {
        AddLine(errors, QStringLiteral("Picture not taken"));
        return false;
    }
    CanonSdk::ReleaseImageInfo info;
    if (const auto code = m_sdk.GetReleasedData(m_source, CanonHelpers::ReleaseCallback, 0, 1, info, {fileName})) {
        AddCanonError(errors, code, QStringLiteral("Could not get transfered picture"));
        return false;
    }
    return true;
}

// Red-eye reduction adds 4 to the code: on is 2 or 6, and any mode other than 0 and 1 is 1 or 5.
// With mode 0 the red-eye choice has no effect.
quint32 CanonCamera::FlashCode(qint32 mode, bool redEye)
{
    switch (mode) {
    case 0:
        return 0;
    case 1:
        return redEye ? 6 : 2;
    default:
        return redEye ? 5 : 1;
    }
}

bool CanonCamera::SetFlashMode(qint32 mode, bool redEye, ErrorDetails* errors)
{
    quint32 current = 0;
    quint32 compensation = 0;
    // Read first because the setter takes mode and flash compensation together; the compensation
    // is handed back unchanged.
    if (const auto code = m_sdk.GetFlashSetting(m_source, current, compensation)) {
        AddCanonError(errors, code, QStringLiteral("Could not get existing flash mode"));
        return false;
    }
    if (const auto code = m_sdk.SetFlashSetting(m_source, FlashCode(mode, redEye), compensation)) {
        AddCanonError(errors, code, QStringLiteral("Could not set flash mode"));
        return false;
    }
    return true;
}

bool CanonCamera::SetZoomLevel(qint32 level, ErrorDetails* errors)
{
    quint32 position = 0;
    if (const auto code = m_sdk.GetZoomPos(m_source, position)) {
        AddCanonError(errors, code, QStringLiteral("Cannot get zoom level"));
        return false;
    }
    // Compared in 64 bits, so that a level of -1 does not match position 4294967295. An equal
    // position saves the call to the camera.
    if (qint64(position) == level)
        return true;
    if (const auto code = m_sdk.SetZoomPos(m_source, quint32(level))) {
        AddCanonError(errors, code, QStringLiteral("Cannot set zoom level"));
        return false;
    }
    return true;
}

bool CanonCamera::SetCompensation(qint16 level, ErrorDetails* errors)
{
    quint32 current = 0;
    if (const auto code = m_sdk.GetExposureComp(m_source, current)) {
        AddCanonError(errors, code, QStringLiteral("Cannot get compensation level"));
        return false;
    }
    if (qint64(current) == level)
        return true;
    const auto code = m_sdk.SetExposureComp(m_source, quint32(level));
    // Kept even when refused, so that the next grab mode tries it again.
    m_compensation = level;
    if (code != CanonSdk::Ok) {
        AddCanonError(errors, code, QStringLiteral("Cannot set compensation level"));
        return false;
    }
    return true;
}

// Within a step, thirds lie 3 and 5 codes from the whole number and the half lies 4 away. From "+
// 1" at 16, code 13 is "+ 1 1/3", 12 is "+ 1 1/2" and 11 is "+ 1 2/3". Codes in the gaps, such as
// 1, give "(Error)".
QString CanonCamera::CompensationText(quint32 code)
{
    static const QHash<quint32, QString> texts{
        {0, QStringLiteral("+ 3")},      {3, QStringLiteral("+ 2 2/3")},  {4, QStringLiteral("+ 2 1/2")},
        {5, QStringLiteral("+ 2 1/3")},  {8, QStringLiteral("+ 2")},      {11, QStringLiteral("+ 1 2/3")},
        {12, QStringLiteral("+ 1 1/2")}, {13, QStringLiteral("+ 1 1/3")}, {16, QStringLiteral("+ 1")},
        {19, QStringLiteral("+ 2/3")},   {20, QStringLiteral("+ 1/2")},   {21, QStringLiteral("+ 1/3")},
        {24, QStringLiteral("0")},       {27, QStringLiteral("- 1/3")},   {28, QStringLiteral("- 1/2")},
        {29, QStringLiteral("- 2/3")},   {32, QStringLiteral("- 1")},     {35, QStringLiteral("- 1 1/3")},
        {36, QStringLiteral("- 1 1/2")}, {37, QStringLiteral("- 1 2/3")}, {40, QStringLiteral("- 2")},
        {43, QStringLiteral("- 2 1/3")}, {44, QStringLiteral("- 2 1/2")}, {45, QStringLiteral("- 2 2/3")},
        {48, QStringLiteral("- 3")},     {255, QStringLiteral("(NA)")},
    };
    return texts.value(code, QStringLiteral("(Error)"));
}

// Adds each level to both lists in the same pass, so that a value and its text share a position.
// The lists are not cleared first, and they stay untouched when the enumeration cannot start.
void CanonCamera::GetCompensationLevels(RList& values, StringList& texts)
{
    CanonSdk::Handle enumeration = 0;
    if (m_sdk.EnumExposureCompReset(m_source, enumeration) != CanonSdk::Ok)
        return;
    quint32 level = 0;
    while (m_sdk.EnumExposureCompNext(enumeration, level) == CanonSdk::Ok) {
        values.Add(Variant(qint32(level)));
        texts.Add(CompensationText(level));
    }
    m_sdk.EnumExposureCompRelease(enumeration);
}

void CanonCamera::ReFocus()
{
    m_sdk.ActViewfinderAutoFunctions(m_source, AllAutoFunctions);
}

void CanonCamera::CameraEvent(quint32 eventId)
{
    // Records the loss and nothing more. The handles are kept, so Disconnect must still be called
    // to release them.
    if (eventId == DisconnectedEvent)
        m_status = Disconnected;
}
