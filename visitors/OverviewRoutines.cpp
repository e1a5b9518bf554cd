/*
 * Carries out menu commands for a person given by id, handing the storing to StaffData,
 * VisitorData and EditMessageModel. Loading a picture goes from the file dialog through
 * PersonPictures to the person's record. Saving one goes the other way: the record's photo is
 * shown in the image control shared through Storage, read back from there and written as a JPEG.
 * The message window is a function kept for the whole run, which SetMessageWindow must install
 * before a message can be written.
 */
#include "visitors/OverviewRoutines.h"

#include "database/LbxDatabase.h"
#include "database/RecordSet.h"
#include "database/StaffData.h"
#include "database/VisitorData.h"
#include "foundation/LbxError.h"
#include "foundation/RUtilsMessages.h"
#include "rendering/QorImage.h"
#include "rendering/Storage.h"
#include "visitors/PersonPictures.h"

#include <QImageWriter>
#include <QSaveFile>
#include <memory>

namespace {

// Empty until SetMessageWindow fills it, which AddVisitorMessage tests for.
EditMessageModel::ShowModal& MessageWindow()
{
    static EditMessageModel::ShowModal show;
    return show;
}

// Shows the record's photo in the device-host window's image control; a missing record shows
// nothing.
void ShowStoredPhoto(const std::shared_ptr<RecordSet>& record)
{
    QorImage& img = Storage::Instance().Img();
    if (!record || record->AtEnd()) {
        // The control is shared and SavePhoto reads its picture back, so without blanking, the
        // photo shown before could be saved under this person's name.
        img.Blank();
        return;
    }
    img.DisplayADOField(record->Binary(QStringLiteral("Image")));
}

// Writes the picture as a JPEG file, in full or not at all: an existing file is replaced only once
// the new one is complete.
void WriteJpeg(const QImage& picture, const QString& fileName)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw LbxError(75, file.errorString());
    QImageWriter writer(&file, "JPEG");
    if (!writer.write(picture))
        throw LbxError(75, writer.errorString());
    if (!file.commit())
        throw LbxError(75, file.errorString());
}

void SavePhoto(const std::shared_ptr<RecordSet>& record)
{
    // Runs outside the try below, so an LbxError from reading the record goes to the caller, while
    // one from choosing or writing the file is shown to the operator.
    ShowStoredPhoto(record);
    const QorImage& img = Storage::Instance().Img();
    if (img.IsBlank()) {
        RUtils::ShowInfo(QStringLiteral("There is no image to save"), QStringLiteral("Note"));
        return;
    }
    try {
        const QString file = PersonPictures::ChooseFile(PersonPictures::SaveDialog());
        // A cancelled dialog ends the command without a message.
        if (file.isEmpty())
            return;
        Storage::Instance().FlashImg() = img.Picture();
        WriteJpeg(Storage::Instance().FlashImg(), file);
        RUtils::ShowInfo(QStringLiteral("Picture saved to ") + file, QStringLiteral("Saved"));
    } catch (const LbxError& error) {
        RUtils::ShowError(QStringLiteral("Error saving image: ") + error.Description(), QStringLiteral("Error"));
    }
}

} // namespace

namespace OverviewRoutines {

void SetMessageWindow(EditMessageModel::ShowModal show)
{
    MessageWindow() = std::move(show);
}

bool AddVisitorMessage(qint32 visitorId)
{
    // False therefore means either that no window is installed or that no message was stored.
    if (!MessageWindow())
        return false;
    return EditMessageModel().DoAddNewMessage(visitorId, MessageWindow());
}

void MarkStaffAsLeft(qint32 staffId)
{
    StaffData().MarkAsLeft(staffId);
}

bool LoadVisitorPicture(qint32 visitorId)
{
    const QString file = PersonPictures::ChooseFile(PersonPictures::LoadDialog());
    if (file.isEmpty())
        return false;
    // The file is turned into a photo record before the save is called, so a file that throws
    // leaves the stored photo as it was.
    VisitorData().SaveVisitorImage(PersonPictures::PhotoRecord(file), visitorId);
    return true;
}

bool LoadStaffPicture(qint32 staffId)
{
    const QString file = PersonPictures::ChooseFile(PersonPictures::LoadDialog());
    if (file.isEmpty())
        return false;
    StaffData().SaveStaffImage(PersonPictures::PhotoRecord(file), staffId);
    return true;
}

void SaveVisitorPicture(qint32 visitorId)
{
    // A visitor whose record is missing ends in the same "no image" note as one without a photo.
    SavePhoto(LbxDatabase::Instance().OpenVisitorRecord(visitorId));
}

void SaveStaffPicture(qint32 staffId)
{
    SavePhoto(LbxDatabase::Instance().OpenStaffRecord(staffId));
}

} // namespace OverviewRoutines
