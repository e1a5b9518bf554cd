/*
 * Turns the camera SDK's error codes into readable lines and passes its callbacks on to a camera
 * object. AddCanonError builds its line from CanonErrorText, which looks the code up in a fixed
 * table. The callbacks are free functions that carry no object of their own, so they reach the
 * camera through one shared pointer, which SetCurrentCamera must have set before events or
 * viewfinder frames can arrive anywhere.
 */
#include "capture/CanonHelpers.h"

#include "capture/CanonGeneric.h"
#include "foundation/ErrorDetails.h"

#include <QHash>

namespace {

// The SDK's error numbers with their texts; the odd spacing of two texts is the SDK's own.
const QHash<quint32, QString>& ErrorTexts()
{
    // Built once, on the first call, and then shared. The keys are decimal, while AddCanonError
    // prints codes in hexadecimal: "Device busy" is 129 here and 81 there. Numbers between the
    // groups, such as 82, have no entry and get the unknown text.
    static const QHash<quint32, QString> texts{
        {1, QStringLiteral("Not Implemented")},
        {2, QStringLiteral("Internal Error")},
        {3, QStringLiteral("Memory alloc failed")},
        {4, QStringLiteral("Memory free failed")},
        {5, QStringLiteral("Operation cancelled")},
        {6, QStringLiteral("Incompatible version")},
        {7, QStringLiteral("Not supported")},
        {8, QStringLiteral("Unexpected exception")},
        {9, QStringLiteral("Protection violation")},
        {10, QStringLiteral("Missing subcomponent")},
        {11, QStringLiteral("Selection unavailable")},
        {32, QStringLiteral("File I/O error")},
        {33, QStringLiteral("Too many open files")},
        {34, QStringLiteral("File not found")},
        {35, QStringLiteral("File open error")},
        {36, QStringLiteral("File close error")},
        {37, QStringLiteral("File seek error")},
        {38, QStringLiteral("File tell error")},
        {39, QStringLiteral("File read error")},
        {40, QStringLiteral("File write error")},
        {41, QStringLiteral("File permission error")},
        {42, QStringLiteral("Disk full")},
        {43, QStringLiteral("File already exists")},
        {44, QStringLiteral("File format unrecognised")},
        {45, QStringLiteral("File data corrupt")},
        {46, QStringLiteral("File name error")},
        {64, QStringLiteral("Directory not found")},
        {65, QStringLiteral("Directory I/O error")},
        {66, QStringLiteral("Directory entry not found")},
        {67, QStringLiteral("Directory entry exists")},
        {68, QStringLiteral("Directory not empty")},
        {80, QStringLiteral("Property unavailable")},
        {81, QStringLiteral("Property mismatch")},
        {83, QStringLiteral("Property not loaded")},
        {96, QStringLiteral("Parameter invalid")},
        {97, QStringLiteral("Handle invalid")},
        {98, QStringLiteral("Pointer invalid")},
        {99, QStringLiteral("Index invalid")},
        {100, QStringLiteral("Length invalid")},
        {101, QStringLiteral("Function pointer invalid")},
        {102, QStringLiteral("Sort function invalid")},
        {128, QStringLiteral("Device not found")},
        {129, QStringLiteral("Device busy")},
        {130, QStringLiteral("Device invalid")},
        {131, QStringLiteral("Device emergency")},
        {132, QStringLiteral("Device memory full")},
        {133, QStringLiteral("Device internal error")},
        {134, QStringLiteral("Device invalid parameter")},
        {135, QStringLiteral("Device no disk")},
        {136, QStringLiteral("Device disk error")},
        {137, QStringLiteral("Device CF gate changed")},
        {138, QStringLiteral("Device dial changed")},
        {139, QStringLiteral("Device not installed")},
        {140, QStringLiteral("Device stay awake error")},
        {141, QStringLiteral("Device not released")},
        {160, QStringLiteral("Stream I/O error")},
        {161, QStringLiteral("Stream not open")},
        {162, QStringLiteral("Stream already open")},
        {163, QStringLiteral("Stream open error")},
        {164, QStringLiteral("Stream close error")},
        {165, QStringLiteral("Stream seek error")},
        {166, QStringLiteral("Stream tell error")},
        {167, QStringLiteral("Stream read error")},
        {168, QStringLiteral("Stream write error")},
        {169, QStringLiteral("Stream permission error")},
        {170, QStringLiteral("Stream couldn't begin thread")},
        {171, QStringLiteral("Stream bad options")},
        {172, QStringLiteral("End of stream ")},
        {192, QStringLiteral("Communication port in use")},
        {193, QStringLiteral("Communication  disconnected")},
        {194, QStringLiteral("Communication device incompatible")},
        {195, QStringLiteral("Communication buffer is full")},
        {196, QStringLiteral("Communication USB BUS error")},
        {208, QStringLiteral("USB device is locked")},
        {209, QStringLiteral("USB device is unlocked")},
        {224, QStringLiteral("STI unknown error")},
        {225, QStringLiteral("STI internal error")},
        {226, QStringLiteral("STI device create error")},
        {227, QStringLiteral("STI device release error")},
        {228, QStringLiteral("Device not launched")},
        {240, QStringLiteral("Enum N/A")},
        {241, QStringLiteral("Invalid function call")},
        {242, QStringLiteral("Handle not found")},
        {243, QStringLiteral("Invalid ID")},
    };
    return texts;
}

// Not owned. The callbacks test it only for null, so it has to be reset before the camera it
// points to is destroyed.
CanonGeneric* g_currentCamera = nullptr;

} // namespace

namespace CanonHelpers {

// Looks up only the low ten bits, so flags above them do not hide a known error: 0x481 is reduced
// to 0x81, or 129, "Device busy". An unknown code is shown whole, not reduced: 0x80000052 leaves
// 82, which is not in the table, and gives "Unknown error -2147483566".
QString CanonErrorText(quint32 code)
{
    const auto found = ErrorTexts().constFind(code & 0x3FF);
    // Both iterators must come from the same hash for this comparison; ErrorTexts returns a
    // reference to the one static table, not a copy.
    if (found != ErrorTexts().constEnd())
        return *found;
    // The code is the SDK's signed 32-bit number, so one with the top bit set reads negative.
    return QStringLiteral("Unknown error %1").arg(static_cast<qint32>(code));
}

// A code of 0 means success and adds nothing, so an SDK result can be passed in without testing it
// first. A null errors pointer is for callers that do not want the text.
void AddCanonError(ErrorDetails* errors, quint32 code, const QString& context)
{
    if (errors == nullptr || code == 0)
        return;
    // The whole code is printed, including the bits that the text lookup masks away, so errors
    // sharing one text can still be told apart.
    const QString hex = QString::number(code, 16).toUpper();
    const QString text = CanonErrorText(code);
    // Code 0x481 gives "Canon SDK Error 481: Device busy", or with the context "Taking Image" the
    // line "Taking Image (481): Device busy". The values go into one arg call, which fills the
    // places in a single pass, so a percent sign and digit inside the context is not taken for a
    // place.
    if (context.isEmpty())
        errors->AddLine(QStringLiteral("Canon SDK Error %1: %2").arg(hex, text));
    else
        errors->AddLine(QStringLiteral("%1 (%2): %3").arg(context, hex, text));
}

// Null until a camera has been set, and again after SetCurrentCamera(nullptr).
CanonGeneric* CurrentCamera()
{
    return g_currentCamera;
}

// Replaces the former camera without telling it; from then on, events and frames go to the new
// one. Null detaches the callbacks.
void SetCurrentCamera(CanonGeneric* camera)
{
    g_currentCamera = camera;
}

// Only the event number is passed on. With no current camera the event is dropped, and the SDK
// still gets 0, the success code.
CanonSdk::Result CameraEventCallback(quint32 eventId, quint32, quint32, quint32)
{
    if (g_currentCamera != nullptr)
        g_currentCamera->CameraEvent(eventId);
    return 0;
}

// Takes no action on release progress and simply reports success.
CanonSdk::Result ReleaseCallback(quint32, quint32, quint32)
{
    return 0;
}

// The camera gets the bare frame pointer without the other arguments, so it has to know the
// frame's layout itself. A null frame, or one arriving when no camera is set, is skipped and still
// answered with success.
CanonSdk::Result ViewfinderCallback(const uchar* frame, quint32, quint32, quint32)
{
    if (frame != nullptr && g_currentCamera != nullptr)
        g_currentCamera->ViewfinderDataAvailable(frame);
    return 0;
}

} // namespace CanonHelpers
