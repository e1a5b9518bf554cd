// The visitor pass that ships beside the programs ("lbx.bnl"), on both engines: drawn at 300 dpi
// with a recorded visit's fields and photo, every text matches the visit's values pixel for pixel
// and the barcode scans back to the visit's code; and a new desk, whose only visitor type is the
// built-in one, prints it from the program folder, also with the photo loaded into a new visitor.
#include "PassFixture.h"
#include "ShippedPassDrawing.h"

#include "database/LbxAdminDatabase.h"
#include "database/VisitorData.h"
#include "rendering/QorImage.h"
#include "visitors/EditVisitorModel.h"
#include "visitors/LbxBAS.h"
#include "visitors/LoginExpressionAdapter.h"
#include "visitors/PersonPictures.h"
#include "visitors/SwipeControl.h"

#include <QBuffer>
#include <QPainter>
#include <QStandardPaths>

namespace {

using namespace ShippedPassDrawing;

const QRgb PhotoColour = qRgb(200, 120, 40);

// A portrait photo: an orange face on a grey ground, so that its middle is orange however it is
// cropped.
QImage Photo()
{
    QImage photo(480, 600, QImage::Format_RGB32);
    photo.fill(qRgb(128, 128, 128));
    QPainter painter(&photo);
    painter.fillRect(QRect(90, 100, 300, 400), QColor(PhotoColour));
    return photo;
}

class ShippedVisitorPassTest : public PassTest
{
protected:
    void SetUp() override
    {
        PassTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) << "zbarimg is missing";
        LobbrixState::Program().StartupComplete = true;
        LbxAdminDatabase admin;
        admin.Init(Db());
        admin.SetAdminString(QStringLiteral("CompanyName"), QStringLiteral("Qor Ltd"));
    }

    // The texts the pass must show for the visit, by their field texts in the layout.
    static QHash<QString, QString> Expected(const EventData& visit)
    {
        return {
            {QStringLiteral("[LOCATION]"), QStringLiteral("Qor Ltd")},
            {QStringLiteral("[UCase(VISITORTYPE)]"), QStringLiteral("VISITOR")},
            {QStringLiteral("[NAME]"), QStringLiteral("Smith, John")},
            {QStringLiteral("[COMPANY]"), QStringLiteral("Acme")},
            {QStringLiteral("Visiting [STAFFNAME]"), QStringLiteral("Visiting Jones, Mary")},
            {QStringLiteral("Expires [EXPIRYDATE]"),
             QStringLiteral("Expires ") + LbxBAS::FormatShortDate(visit.Expires)},
            {QStringLiteral("[TRANSACTIONSWIPE]"), SwipeControl::MakeSwipeCode(3, visit.EventId)},
        };
    }
};

TEST_P(ShippedVisitorPassTest, DrawsTheVisitsFieldsAndPhotoAndScansBackToTheVisit)
{
    EventData visit;
    visit.Init(m_visitor, m_host);
    ASSERT_TRUE(LbxBASADO::LoginVisitor(visit)) << Messages().toStdString();
    QorImage photo;
    photo.SetPicture(Photo());
    LoginExpressionAdapter adapter;
    adapter.Init(visit, &photo);
    adapter.PrepareForUse();

    const QImage card = ExpectShipped(QStringLiteral("lbx.bnl"), adapter, false, Expected(visit), PhotoColour);
    EXPECT_EQ(Scanned(card, m_folder.filePath(QStringLiteral("pass.png"))),
              SwipeControl::MakeSwipeCode(3, visit.EventId));

    // Another visitor's pass shows other pixels: the texts are the visit's, not fixed ones.
    const qint32 other = AddVisitor(QStringLiteral("Brown!Ann"), QStringLiteral("Globex"));
    EventData otherVisit;
    otherVisit.Init(other, m_host);
    ASSERT_TRUE(LbxBASADO::LoginVisitor(otherVisit)) << Messages().toStdString();
    LoginExpressionAdapter otherAdapter;
    otherAdapter.Init(otherVisit, &photo);
    otherAdapter.PrepareForUse();
    Layout layout;
    ASSERT_TRUE(layout.LoadFrom(Installed(QStringLiteral("lbx.bnl"))));
    layout.SetExpressionAdapter(&otherAdapter);
    EXPECT_FALSE(Draw(layout) == card);
}

TEST_P(ShippedVisitorPassTest, ANewDeskPrintsTheBuiltInTypesPassFromTheProgramFolder)
{
    ASSERT_TRUE(QFile::copy(Installed(QStringLiteral("lbx.bnl")), ProgramFolder() + QStringLiteral("/lbx.bnl")));
    Connection().ExecuteText(QStringLiteral("DELETE FROM VisitorTypes"), {});
    Connection().ExecuteText(QStringLiteral("UPDATE Visitor SET Type = 0"), {});
    VisitorTypeTable::Program().Read();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && Photo().save(&buffer, "JPEG"));
    VisitorData visitor;
    ASSERT_TRUE(visitor.Load(m_visitor));
    visitor.SaveVisitorImage(jpeg, m_visitor);

    const qint32 visit = RecordedVisit();
    LbxBASADO::PrintPassForVisit(visit);
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
    ASSERT_EQ(CardsSent(), 1);
    const QImage page = m_printers.PrinterNamed(PassPrinter).Documents().at(0).m_pages.at(0).m_image;
    EXPECT_EQ(Scanned(page, m_folder.filePath(QStringLiteral("page.png"))), SwipeControl::MakeSwipeCode(3, visit));
    EXPECT_TRUE(Near(At(page, 16, 29.5), PhotoColour)) << "the visitor's photo";
    EXPECT_EQ(SerialIn(PassFolder() + QStringLiteral("/lbx.bnl")), 2);
    EXPECT_EQ(Bytes(ProgramFolder() + QStringLiteral("/lbx.bnl")), Bytes(Installed(QStringLiteral("lbx.bnl"))));
}

TEST_P(ShippedVisitorPassTest, APhotoLoadedIntoANewVisitorIsOnItsFirstPass)
{
    ASSERT_TRUE(QFile::copy(Installed(QStringLiteral("lbx.bnl")), ProgramFolder() + QStringLiteral("/lbx.bnl")));
    Connection().ExecuteText(QStringLiteral("DELETE FROM VisitorTypes"), {});
    VisitorTypeTable::Program().Read();
    const QString picture = m_folder.filePath(QStringLiteral("face.jpg"));
    ASSERT_TRUE(Photo().save(picture, "JPEG"));
    PersonPictures::SetFileChooser([&picture](const PersonPictures::FileDialog&) { return picture; });
    EditVisitorModel model;
    model.OpenNew(QStringLiteral("Smith, Jane"), QStringLiteral("Acme"));
    model.LoadPicture();
    const bool saved = model.SaveAndClose(nullptr);
    PersonPictures::SetFileChooser(nullptr);
    ASSERT_TRUE(saved) << Messages().toStdString();

    EventData visit;
    visit.Init(model.VisitorId(), m_host);
    ASSERT_TRUE(LbxBASADO::LoginVisitor(visit)) << Messages().toStdString();
    LbxBASADO::PrintPassForVisit(visit.EventId);
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
    ASSERT_EQ(CardsSent(), 1);
    const QImage page = m_printers.PrinterNamed(PassPrinter).Documents().at(0).m_pages.at(0).m_image;
    EXPECT_TRUE(Near(At(page, 16, 29.5), PhotoColour)) << "the new visitor's photo";
}

INSTANTIATE_TEST_SUITE_P(Engines, ShippedVisitorPassTest, testing::Values(Engine::Sqlite, Engine::Postgres),
                         EngineName);

} // namespace
