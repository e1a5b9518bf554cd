// The staff commands that several windows share: storing a photo target's picture as a member's
// photo, loading one from a file the operator chooses, writing the stored photo to a file, and
// marking a member as left. Each works on the program-wide database object.
#pragma once

#include <QString>
#include <QtGlobal>

class LbxImage;

namespace StaffRoutines {

// Converts the target's picture file to the JPEG file "pvtemp.jpg" in the temporary folder and
// stores it, as an image record, as the member's photo. Throws LbxError when the picture cannot
// be read or converted.
void StorePhoto(const LbxImage& picture, qint32 staffId);
// The operator chooses a picture file, which becomes the member's photo; True when stored.
bool LoadStaffPicture(qint32 staffId);
// Writes the member's stored photo to a JPEG file that the operator chooses; False when the
// operator chose none or the member has no photo.
bool SaveStaffPicture(qint32 staffId);
void MarkStaffAsLeft(qint32 staffId);

} // namespace StaffRoutines
