// Storing a photo target's picture as a member's photo, which the staff editor does on OK.
#pragma once

#include <QtGlobal>

class LbxImage;

namespace StaffRoutines {

// Stores the target's picture file (converted to JPEG unless it is one) as the member's photo.
// Throws LbxError when the picture cannot be read.
void StorePhoto(const LbxImage& picture, qint32 staffId);

} // namespace StaffRoutines
