#include "staff/StaffRoutines.h"

#include "capture/LbxImage.h"
#include "database/StaffData.h"
#include "foundation/LbxError.h"
#include "foundation/LbxUtilsImageRecord.h"
#include "foundation/RUtilsPaths.h"
#include "rendering/QorImage.h"
#include "visitors/PersonPictures.h"

#include <QImage>
#include <QImageReader>

namespace {

// The chooser's own: the file dialog installed for the picture routines.
QString ChooseSaveFile()
{
    static const PersonPictures::FileDialog dialog{QStringLiteral("Save Picture"), QStringLiteral(".jpg"),
                                                   QStringLiteral("Pictures (*.jpg)|*.jpg"), 2};
    return PersonPictures::ChooseFile(dialog);
}

} // namespace

namespace StaffRoutines {

void StorePhoto(const LbxImage& picture, qint32 staffId)
{
    QImageReader reader(picture.SaveFileName);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    const QString jpeg = RUtils::TempFilePath(QStringLiteral("pvtemp.jpg"));
    if (image.isNull() || !image.save(jpeg, "JPG", 90))
        throw LbxError(LbxError::FileNotFound, QStringLiteral("The picture cannot be stored: ") + picture.SaveFileName);
    StaffData staff;
    staff.StaffId = staffId;
    staff.SaveStaffImage(LbxUtils::FileToImageRecord(jpeg));
}

bool LoadStaffPicture(qint32 staffId)
{
    QorImage holder;
    LbxImage target;
    target.ImageCtl = &holder;
    if (!LbxBASADO::LoadPictureFromFile(target))
        return false;
    StorePhoto(target, staffId);
    return true;
}

bool SaveStaffPicture(qint32 staffId)
{
    StaffData staff;
    staff.StaffId = staffId;
    QorImage holder;
    holder.DisplayADOField(staff.LoadStaffImage());
    if (holder.IsBlank())
        return false;
    const QString file = ChooseSaveFile();
    if (file.isEmpty())
        return false;
    if (!holder.Picture().save(file, "JPG", 90))
        throw LbxError(LbxError::FileNotFound, QStringLiteral("The picture cannot be written to ") + file);
    return true;
}

void MarkStaffAsLeft(qint32 staffId)
{
    StaffData staff;
    staff.MarkAsLeft(staffId);
}

} // namespace StaffRoutines
