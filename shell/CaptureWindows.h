// The capture windows of the program, registered with the photo dispatcher, and the list dialog
// in which the capture control offers a device's video formats.
#pragma once

namespace CaptureWindows {

void Install();

} // namespace CaptureWindows
