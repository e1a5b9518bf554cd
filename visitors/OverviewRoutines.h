// The menu commands that act on a person by id, from the main screen, the visitor list and the
// report and appointment windows: leave a message for a visitor, mark a member of staff as left,
// store a picture file as a person's photo and save a stored photo to a JPEG file. The message
// window and the file dialog are the program's, installed at start-up; tests install their own.
#pragma once

#include "visitors/EditMessageModel.h"

#include <QtGlobal>

namespace OverviewRoutines {

// The message window's modal step; without one no message is written.
void SetMessageWindow(EditMessageModel::ShowModal show);

// Shows the message window for a new message to the visitor; True once it is stored.
bool AddVisitorMessage(qint32 visitorId);
void MarkStaffAsLeft(qint32 staffId);
// Lets the operator choose a picture file and stores it as the person's photo; False when no file
// was chosen. A file that is no readable picture throws LbxError.
bool LoadVisitorPicture(qint32 visitorId);
bool LoadStaffPicture(qint32 staffId);
// Saves the person's stored photo to a JPEG file the operator names: "There is no image to save"
// without one, "Picture saved to " and the path once written.
void SaveVisitorPicture(qint32 visitorId);
void SaveStaffPicture(qint32 staffId);

} // namespace OverviewRoutines
