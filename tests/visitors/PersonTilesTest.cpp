// The person tiles' models on both engines: what a visitor and a staff tile show after a load,
// that every show re-reads the record, the selected look, the label widths on resize, and the
// rogues-gallery tile's Blank.
#include "FrontDeskFixture.h"

#include "visitors/RoguesGalleryModel.h"
#include "visitors/StaffSmallPanelModel.h"
#include "visitors/VisitorSmallPanelModel.h"

#include <QPalette>

namespace {

using PersonTilesTest = FrontDeskTest;

// Loads a visitor, changes the row behind the tile's back and reloads, then hands the tile a
// record object loaded elsewhere.
TEST_P(PersonTilesTest, AVisitorTileShowsTheRecordAsItIsNow)
{
    VisitorSmallPanelModel tile;
    EXPECT_EQ(tile.NameCaption(), QStringLiteral("Visitor Name"));
    EXPECT_EQ(tile.CompanyCaption(), QStringLiteral("Company"));

    int shows = 0;
    // Set before the load so that the load itself is counted: filling name, company and photo
    // together must give one call, not one per field.
    tile.SetChangedHandler([&shows] { ++shows; });
    tile.LoadFromId(m_visitor);
    EXPECT_EQ(tile.VisitorId(), m_visitor);
    EXPECT_EQ(tile.NameCaption(), QStringLiteral("Smith, John"));
    EXPECT_EQ(tile.CompanyCaption(), QStringLiteral("Acme"));
    // No stored photo is an empty optional, not an empty byte array.
    EXPECT_EQ(tile.Photo(), std::nullopt);
    EXPECT_EQ(shows, 1);

    // A change made elsewhere shows on Reload: the record is read again, photo included.
    const QByteArray photo(40, '\x05');
    // Written straight to the table, so the tile can show it only by reading the row again. The
    // name is stored with "!" between its parts: "Brown!Ann" is shown as "Brown, Ann", while
    // RawName keeps the stored form.
    Connection().ExecuteText(QStringLiteral("UPDATE Visitor SET Name = ?, Company = ? WHERE Id = ?"),
                             {QStringLiteral("Brown!Ann"), QStringLiteral("Initech"), m_visitor});
    tile.Visitor()->SaveVisitorImage(photo);
    tile.Reload();
    EXPECT_EQ(tile.NameCaption(), QStringLiteral("Brown, Ann"));
    EXPECT_EQ(tile.CompanyCaption(), QStringLiteral("Initech"));
    EXPECT_EQ(tile.Photo(), std::optional<QByteArray>(photo));
    EXPECT_EQ(tile.Visitor()->RawName, QStringLiteral("Brown!Ann")) << "the shared record is re-read too";

    // A record handed over is kept by reference.
    auto visitor = std::make_shared<VisitorData>();
    visitor->Load(m_visitor);
    tile.Load(visitor);
    // Compares the pointers, so an equal copy of the record would fail.
    EXPECT_EQ(tile.Visitor(), visitor);
}

TEST_P(PersonTilesTest, AStaffTilesSecondLineJoinsDepartmentAndTelephone)
{
    struct Case
    {
        const char* dept;
        const char* tel;
        const char* shown;
    };
    // The brackets appear only when both parts are there: "Sales" and "0123" give "Sales [Tel:
    // 0123]", but without a department the line is plain "Tel: 0123". With both empty the line is
    // empty too, and the "Dept" placeholder must not stay.
    const Case cases[] = {
        {"Sales", "0123", "Sales [Tel: 0123]"},
        {"", "0123", "Tel: 0123"},
        {"Sales", "", "Sales"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Connection().ExecuteText(QStringLiteral("UPDATE Staff SET Dept = ?, Tel = ? WHERE Id = ?"),
                                 {QString::fromLatin1(c.dept), QString::fromLatin1(c.tel), m_host});
        // A new tile for each case starts from the placeholder again, so no text is left over from
        // the case before.
        StaffSmallPanelModel tile;
        EXPECT_EQ(tile.DeptCaption(), QStringLiteral("Dept"));
        tile.LoadFromId(m_host);
        EXPECT_EQ(tile.StaffId(), m_host);
        EXPECT_EQ(tile.NameCaption(), QStringLiteral("Jones, Mary"));
        EXPECT_EQ(tile.DeptCaption(), QString::fromLatin1(c.shown));
    }
}

TEST_P(PersonTilesTest, AStaffTileShowsTheStoredPhoto)
{
    const QByteArray photo(40, '\x04');
    // Saved before the tile loads, through a separate object that is told the staff id. The bytes
    // are compared as stored, so they need not form a real picture.
    StaffData().SaveStaffImage(photo, m_host);
    StaffSmallPanelModel tile;
    tile.LoadFromId(m_host);
    EXPECT_EQ(tile.Photo(), std::optional<QByteArray>(photo));
}

INSTANTIATE_TEST_SUITE_P(Engines, PersonTilesTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

TEST(VisitorTileLook, SelectingSwitchesTheBackgroundAndBothTexts)
{
    // Distinct colours for the three roles show which role each part of the look is taken from.
    QPalette palette;
    palette.setColor(QPalette::Highlight, QColor(10, 20, 30));
    palette.setColor(QPalette::HighlightedText, QColor(250, 240, 230));
    palette.setColor(QPalette::Button, QColor(200, 200, 200));
    struct Case
    {
        bool selected;
        QColor background;
        QColor name;
        QColor company;
    };
    // Selected, both texts take HighlightedText. Unselected, the background is Button, while the
    // name is dark blue and the company black, neither of them set in this palette. Going from
    // true to false on one tile also proves that the look changes back.
    const Case cases[] = {
        {true, QColor(10, 20, 30), QColor(250, 240, 230), QColor(250, 240, 230)},
        {false, QColor(200, 200, 200), QColor(0, 0, 128), QColor(0, 0, 0)},
    };
    VisitorSmallPanelModel tile;
    EXPECT_FALSE(tile.Selected());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        tile.SetSelected(c.selected);
        const VisitorSmallPanelModel::Colours look = tile.Look(palette);
        EXPECT_EQ(look.background, c.background);
        EXPECT_EQ(look.name, c.name);
        EXPECT_EQ(look.company, c.company);
    }
}

TEST(VisitorTileLook, HidingTheCheckBoxKeepsItsState)
{
    VisitorSmallPanelModel tile;
    tile.SetChecked(true);
    tile.SetShowCheck(false);
    EXPECT_FALSE(tile.ShowCheck());
    EXPECT_TRUE(tile.Checked());
}

TEST(VisitorTileLook, ALabelKeepsItsWidthWhenTheTileIsTooNarrow)
{
    struct Case
    {
        int tileWidth;
        int expected;
    };
    // Label left at 700, previous width 1500.
    const Case cases[] = {{730, 1500}, {731, 31}, {3000, 2300}, {500, 1500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tileWidth);
        EXPECT_EQ(VisitorSmallPanelModel::LabelWidth(c.tileWidth, 700, 1500), c.expected);
    }
}

TEST(RoguesGalleryTile, BlankLeavesAWhiteEmptyTileAndKeepsTheId)
{
    RoguesGalleryModel tile;
    // Each value is set to something other than its blank state first, so that Blank has something
    // to clear.
    tile.RogueId = 42;
    tile.SetColour(QColor(201, 0, 0));
    tile.SetImage(QByteArray(40, '\x04'));
    tile.SetToolTip(QStringLiteral("Smith, John"));
    // Without an image here, the HasImage check after Blank would pass even if Blank did nothing.
    ASSERT_TRUE(tile.HasImage());

    tile.Blank();
    EXPECT_EQ(tile.Colour(), QColor(Qt::white));
    EXPECT_FALSE(tile.HasImage());
    EXPECT_EQ(tile.ToolTip(), QString());
    EXPECT_EQ(tile.RogueId, 42);
}

TEST(RoguesGalleryTile, TheCaptionLiesAlongTheBottomAndThePhotoIsTheSquareAboveIt)
{
    const struct
    {
        int width, height, captionHeight;
        // For 1500 x 1500 with a caption of 300, the photo's side is 1500 - 300 = 1200, its left
        // (1500 - 1200) / 2 = 150 and the caption's top 1500 - 300 + 100 = 1300. At 1800 x 2250
        // the side is 1950, so the left becomes (1800 - 1950) / 2 = -75.
        RoguesGalleryModel::Layout expected;
    } cases[] = {
        {1500, 1500, 300, {1300, 1500, 150, 50, 1200, true}},
        // A tile higher than wide: the square is wider than the tile and overhangs both sides.
        {1800, 2250, 300, {2050, 1800, -75, 50, 1950, true}},
        // Too low for a photo: the photo keeps its size.
        {300, 300, 300, {100, 300, 150, 50, 0, false}},
        {300, 330, 300, {130, 300, 135, 50, 30, false}},
    };
    for (const auto& c : cases) {
        const RoguesGalleryModel::Layout layout = RoguesGalleryModel::Arrange(c.width, c.height, c.captionHeight);
        const std::string what = std::to_string(c.width) + " x " + std::to_string(c.height);
        EXPECT_EQ(layout.captionTop, c.expected.captionTop) << what;
        EXPECT_EQ(layout.captionWidth, c.expected.captionWidth) << what;
        EXPECT_EQ(layout.photoLeft, c.expected.photoLeft) << what;
        EXPECT_EQ(layout.photoTop, c.expected.photoTop) << what;
        EXPECT_EQ(layout.photoSide, c.expected.photoSide) << what;
        // A side of 0 or 30 clears this flag although the side and position are still filled in,
        // so a caller has to look at the flag before resizing the photo.
        EXPECT_EQ(layout.photoSized, c.expected.photoSized) << what;
    }
}
} // namespace
