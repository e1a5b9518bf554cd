// The main window's end of the message channel ("Radio", identity 2): while the designer runs
// beside the main program it asks here for the values and photos of the person on the main screen.
#pragma once

#include "channel/ChannelFolder.h"

#include <QString>

class QWidget;
class RResponder;

namespace DesignerChannel {

// Puts the channel end on the main window and starts listening; it answers with the photos of the
// main screen's visitor and staff images and the installed engine host's values, and stops
// listening when the program quits. A channel that cannot listen is logged and left detached.
RResponder* Attach(QWidget& mainWindow, const QString& folder = ChannelFolder::DefaultPath());

} // namespace DesignerChannel
