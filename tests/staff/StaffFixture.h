// The staff tests' common ground: the front desk's fixture (operator "Anna" at site 1, host
// "Jones!Mary" of Sales) with a program folder of its own holding the staff pass layout
// "staff.bnl", whose barcode carries the member's surname, and a pass folder of its own, recording
// printers of which "Card Printer" is the stored staff pass printer, with previews off.
#pragma once

#include "visitors/FrontDeskFixture.h"

#include "foundation/LbxUtilsImageRecord.h"
#include "foundation/ProgramValues.h"
#include "foundation/Registry.h"
#include "foundation/SettingsSandbox.h"
#include "layout/ElementTestSupport.h"
#include "layout/Layout.h"
#include "rendering/BarcodeElement.h"
#include "rendering/Printers.h"
#include "rendering/RecordingPrinter.h"
#include "rendering/RenderingElementKinds.h"
#include "visitors/LbxBAS.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

inline const QString StaffPassPrinter = QStringLiteral("Card Printer");

class StaffTest : public FrontDeskTest
{
protected:
    void SetUp() override
    {
        FrontDeskTest::SetUp();
        if (HasFatalFailure())
            return;
        RenderingElementKinds::Install();
        QDir(m_folder.path()).mkpath(QStringLiteral("program"));
        QDir(m_folder.path()).mkpath(QStringLiteral("passes"));
        ProgramValues::SetProgramFolder(ProgramFolder() + u'/');
        LobbrixState::Program().PassFolder = PassFolder() + u'/';
        Registry::SaveString(QStringLiteral("Printing"), QStringLiteral("StaffPassPrinter"), StaffPassPrinter);
        Registry::SaveBool(QStringLiteral("Printing"), QStringLiteral("ShowStaffPassPreview"), false);
        Printers::Install(&m_printers);
        WriteStaffLayout(ProgramFolder() + QStringLiteral("/staff.bnl"));
    }
    void TearDown() override
    {
        Printers::Install(nullptr);
        ProgramValues::SetProgramFolder(QString());
        FrontDeskTest::TearDown();
    }

    QString ProgramFolder() const { return m_folder.filePath(QStringLiteral("program")); }
    QString PassFolder() const { return m_folder.filePath(QStringLiteral("passes")); }

    static void WriteStaffLayout(const QString& path)
    {
        Layout layout;
        auto barcode = std::make_shared<BarcodeElement>();
        ElementTesting::PlaceAt(*barcode, 5, 10, 75, 25);
        barcode->Text().SetText(QStringLiteral("[SURNAME]"));
        barcode->Barcode().SetCodeType(9); // Code 128
        layout.AddElement(barcode);
        layout.SaveTo(path);
    }

    // A picture file of one colour, and its image record.
    QString PictureFile(const QString& name, const QColor& colour)
    {
        QImage image(40, 50, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = m_folder.filePath(name);
        EXPECT_TRUE(image.save(path, "JPG"));
        return path;
    }
    std::optional<QByteArray> StoredPhoto(qint32 staffId)
    {
        const std::shared_ptr<RecordSet> rs = Db().OpenStaffRecord(staffId);
        return rs && !rs->AtEnd() ? rs->Binary(QStringLiteral("Image")) : std::nullopt;
    }
    void StorePhoto(qint32 staffId)
    {
        StaffData staff;
        staff.StaffId = staffId;
        staff.SaveStaffImage(LbxUtils::FileToImageRecord(PictureFile(QStringLiteral("photo.jpg"), Qt::red)));
    }

    SettingsSandbox m_settings;
    QTemporaryDir m_folder;
    RecordingPrinters m_printers{{QStringLiteral("Office Laser"), StaffPassPrinter}};
};
