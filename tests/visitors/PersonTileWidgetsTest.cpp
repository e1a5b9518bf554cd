// The person tiles' wiring: the labels show the model, a click on the tile or its photo raises
// the tile's events, and a click on the check box only toggles it.
#include "FrontDeskFixture.h"

#include "controls/BigCheckBox.h"
#include "controls/QorImageWidget.h"
#include "visitors/RoguesGallery.h"
#include "visitors/StaffSmallPanel.h"
#include "visitors/VisitorSmallPanel.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {

using PersonTileWidgetsTest = FrontDeskTest;

// Looks the label up by object name among all the tile's descendants. A missing label gives a text
// that names it, so the comparison fails readably instead of following a null pointer.
QString LabelText(const QWidget& tile, const char* name)
{
    const auto* label = tile.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<no label %1>").arg(QLatin1String(name));
}

TEST_P(PersonTileWidgetsTest, AVisitorTileShowsTheVisitorAndRaisesItsClicks)
{
    VisitorSmallPanel tile;
    tile.resize(300, 48);
    // The tile must be on show for the later isVisible() check to mean anything: a child of a
    // hidden window reports false whatever its own setting.
    tile.show();
    tile.LoadFromId(m_visitor);
    EXPECT_EQ(LabelText(tile, "VisitorName"), QStringLiteral("Smith, John"));
    EXPECT_EQ(LabelText(tile, "VisitorCompany"), QStringLiteral("Acme"));
    EXPECT_TRUE(tile.findChild<QorImageWidget*>(QStringLiteral("Img"))->Image().ShowsNoPhoto());

    int clicks = 0;
    int doubleClicks = 0;
    QObject::connect(&tile, &VisitorSmallPanel::VisitorClick, [&clicks] { ++clicks; });
    QObject::connect(&tile, &VisitorSmallPanel::VisitorDblClick, [&doubleClicks] { ++doubleClicks; });
    auto* box = tile.findChild<BigCheckBox*>(QStringLiteral("SelectThis"));
    ASSERT_NE(box, nullptr);
    // Both counters are connected before this click, so a check box that passed its click on to
    // the tile would be caught. The point is in the box's own coordinates.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
    EXPECT_TRUE(tile.Model().Checked());
    EXPECT_EQ(clicks, 0) << "the check box raises nothing";

    // These clicks are delivered to the child widgets, not the tile, so each is counted only if
    // the tile passes it on: one for the label and one for the photo, 2 in all.
    QTest::mouseClick(tile.findChild<QLabel*>(QStringLiteral("VisitorCompany")), Qt::LeftButton);
    QTest::mouseClick(tile.findChild<QorImageWidget*>(QStringLiteral("Img")), Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    QTest::mouseDClick(&tile, Qt::LeftButton, {}, QPoint(tile.width() / 2, 40));
    EXPECT_EQ(doubleClicks, 1);

    // The earlier click left the box checked; hiding it through the model must remove it from view
    // without clearing that state.
    tile.Model().SetShowCheck(false);
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(box->Checked());
}

TEST_P(PersonTileWidgetsTest, AStaffTileShowsNameAndDepartmentLine)
{
    StaffSmallPanel tile;
    // Before a load the label holds this placeholder, so the name below can only come from the
    // record.
    EXPECT_EQ(LabelText(tile, "StaffName"), QStringLiteral("Staff Member"));
    tile.LoadFromId(m_host);
    EXPECT_EQ(tile.StaffId(), m_host);
    EXPECT_EQ(LabelText(tile, "StaffName"), QStringLiteral("Jones, Mary"));
    EXPECT_EQ(LabelText(tile, "StaffDept"), QStringLiteral("Sales [Tel: 0123]"));
}

INSTANTIATE_TEST_SUITE_P(Engines, PersonTileWidgetsTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

TEST(RoguesGalleryWidget, TheCaptionFollowsTheToolTipAndThePhotoClicks)
{
    RoguesGallery tile;
    tile.resize(120, 150);
    tile.show();
    tile.Model().SetToolTip(QStringLiteral("Smith, John"));
    auto* photo = tile.findChild<QorImageWidget*>(QStringLiteral("Img"));
    EXPECT_EQ(LabelText(tile, "PicInfo"), QStringLiteral("Smith, John"));
    EXPECT_EQ(photo->toolTip(), QStringLiteral("Smith, John"));
    QSignalSpy clicks(&tile, &RoguesGallery::Click);
    QTest::mouseClick(photo, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);

    // A caption too long for the tile shortens the name and keeps the date whole, inside the tile.
    const QString tail = QStringLiteral(" Excluded on 01/02/2026");
    // Name and tail are handed over separately, which lets the tile cut one and keep the other.
    // The tool tip still gets both in full.
    tile.Model().SetCaption(QStringLiteral("Featherstonehaugh-Montgomery, Maximilian Alexander"), tail);
    auto* caption = tile.findChild<QLabel*>(QStringLiteral("PicInfo"));
    // Where the name is cut depends on the font, so only the two ends of the caption are compared.
    EXPECT_TRUE(caption->text().endsWith(QStringLiteral(" 01/02/2026"))) << caption->text().toStdString();
    EXPECT_TRUE(caption->text().startsWith(QStringLiteral("Fea"))) << caption->text().toStdString();
    // Measured in the label's own font, so the check holds on machines with different fonts.
    EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()), caption->width());
    EXPECT_EQ(photo->toolTip(), QStringLiteral("Featherstonehaugh-Montgomery, Maximilian Alexander") + tail);
}

} // namespace
