// The Canon camera path's shared helpers: the SDK's error texts, the one line a failed SDK call
// adds to an error list, and the functions the SDK calls back, which address the current camera.
#pragma once

#include "capture/CanonSdk.h"

#include <QString>

class CanonGeneric;
class ErrorDetails;

namespace CanonHelpers {

// The text of the error number in the code's low ten bits; "Unknown error <code>" for a number
// without one.
QString CanonErrorText(quint32 code);

// Adds "<context> (<hex code>): <text>", or "Canon SDK Error <hex code>: <text>" without a
// context; adds nothing for the code 0 or without a list.
void AddCanonError(ErrorDetails* errors, quint32 code, const QString& context);

// The camera the SDK's callbacks address; not owned. The camera opening sets it, the camera's own
// Disconnect clears it.
CanonGeneric* CurrentCamera();
void SetCurrentCamera(CanonGeneric* camera);

// The callbacks registered with the SDK; each answers 0 so that the SDK goes on.
CanonSdk::Result CameraEventCallback(quint32 eventId, quint32 eventData, quint32 dataSize, quint32 context);
CanonSdk::Result ReleaseCallback(quint32 progress, quint32 status, quint32 context);
CanonSdk::Result ViewfinderCallback(const uchar* frame, quint32 size, quint32 format, quint32 context);

} // namespace CanonHelpers
