// The staff pass that ships beside the programs ("staff.bnl"), on both engines: a portrait card
// whose texts, drawn at 300 dpi with a member's fields and photo, match the member's values pixel
// for pixel, and which the staff pass prints from the program folder with the member's photo.
#include "StaffFixture.h"
#include "visitors/ShippedPassDrawing.h"

#include "database/StaffData.h"
#include "rendering/QorImage.h"
#include "staff/StaffExpressionAdapter.h"
#include "staff/StaffPassModel.h"

#include <QFile>

namespace {

using namespace ShippedPassDrawing;

class ShippedStaffPassTest : public StaffTest
{
protected:
    void SetUp() override
    {
        StaffTest::SetUp();
        if (HasFatalFailure())
            return;
        const QString shipped = ProgramFolder() + QStringLiteral("/staff.bnl");
        ASSERT_TRUE(QFile::remove(shipped));
        ASSERT_TRUE(QFile::copy(Installed(QStringLiteral("staff.bnl")), shipped));
    }
};

TEST_P(ShippedStaffPassTest, DrawsTheMembersFieldsAndPhotoOnAPortraitCard)
{
    StaffData member;
    ASSERT_TRUE(member.Load(m_host));
    QorImage photo;
    QImage picture(400, 500, QImage::Format_RGB32);
    picture.fill(Qt::red);
    photo.SetPicture(picture);
    StaffExpressionAdapter adapter;
    adapter.Init(member, &photo);

    const QHash<QString, QString> expected{
        {QStringLiteral("STAFF"), QStringLiteral("STAFF")},
        {QStringLiteral("[NAME]"), QStringLiteral("Jones, Mary")},
        {QStringLiteral("[STAFFDEPT]"), QStringLiteral("Sales")},
        {QStringLiteral("Card No. [SerialNumber]"), QStringLiteral("Card No. 000001")},
    };
    ExpectShipped(QStringLiteral("staff.bnl"), adapter, true, expected, qRgb(255, 0, 0));
    adapter.Destroy();
}

TEST_P(ShippedStaffPassTest, PrintsFromTheProgramFolderWithTheMembersPhoto)
{
    StorePhoto(m_host);
    StaffPassModel pass;
    EXPECT_TRUE(pass.DoPrint(m_host, QString(), {})) << Messages().toStdString();
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
    const auto& documents = m_printers.PrinterNamed(StaffPassPrinter).Documents();
    ASSERT_EQ(documents.size(), 1u);
    const QImage page = documents.at(0).m_pages.at(0).m_image;
    EXPECT_TRUE(Near(At(page, 27, 34.75), qRgb(255, 0, 0))) << "the member's photo";
    Layout printed;
    ASSERT_TRUE(printed.LoadFrom(PassFolder() + QStringLiteral("/staff.bnl")));
    EXPECT_EQ(printed.SerialText(), QStringLiteral("000002"));
}

INSTANTIATE_TEST_SUITE_P(Engines, ShippedStaffPassTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
