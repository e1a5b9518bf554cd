/*
 * Makes a photo record from the picture's saved file and stores it for the given member.
 */
#include "staff/StaffRoutines.h"

#include "capture/LbxImage.h"
#include "database/StaffData.h"
#include "visitors/PersonPictures.h"

namespace StaffRoutines {

void StorePhoto(const LbxImage& picture, qint32 staffId)
{
    StaffData().SaveStaffImage(PersonPictures::PhotoRecord(picture.SaveFileName), staffId);
}

} // namespace StaffRoutines
