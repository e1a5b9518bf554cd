// The text dialog's model: the angle buttons and list, the lists' values, the background rule,
// values no control shows kept through OK, and the sample drawn as the card's text drawing does.
#include "designer/dialogs/EditTextModel.h"
#include "DesignerTestSupport.h"
#include "designer/canvas/DesignerEngineHost.h"
#include "layout/CommonAttrbutes.h"
#include "layout/TagList.h"
#include "rendering/Surface.h"
#include "rendering/TextAttributes.h"

namespace {

// The tests open the text dialog's model on text attributes and the colours in CommonAttrbutes,
// operate its controls by name and compare either what it shows or what Store writes. Confirm does
// the whole round trip on copies, so the fixture's settings stay the starting point for each case.
// The fixture installs an engine host for the time of a test, as the sample is drawn by the
// engine. A list position is often not the stored value itself, and much of the checking is about
// how one is turned into the other.
const QStringList Fonts{QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Serif"), QStringLiteral("Courier")};

QString Record(const TextAttributes& text, const CommonAttrbutes& common)
{
    TagList tags;
    text.Encode(tags);
    // The two colours are not part of the text attributes' own record, so they are appended.
    return tags.Serialise() + QStringLiteral("|%1|%2").arg(common.PenColour()).arg(common.FillColour());
}

class EditTextModelTest : public DesignerTesting::DesignerFixture
{
protected:
    void SetUp() override
    {
        DesignerFixture::SetUp();
        EngineHost::Install(&m_engine);
        m_common.SetFillColour(0);
        // A pen colour of -1 means no background; the fill colour is the colour of the text.
        m_common.SetPenColour(-1);
        m_text.SetText(QStringLiteral("12345678"));
    }
    // The host is a member of the fixture, so the program-wide pointer is cleared before the
    // member is destroyed.
    void TearDown() override { EngineHost::Install(nullptr); }

    // The model after the script, confirmed and stored into copies of the settings.
    std::pair<TextAttributes, CommonAttrbutes> Confirm(const std::function<void(EditTextModel&)>& script)
    {
        EditTextModel model(m_text, m_common, Fonts);
        if (script)
            script(model);
        model.Okay();
        TextAttributes text = m_text;
        CommonAttrbutes common = m_common;
        model.Store(text, common);
        return {text, common};
    }

    DesignerEngineHost m_engine;
    TextAttributes m_text;
    CommonAttrbutes m_common;
};

TEST_F(EditTextModelTest, AnglesOpenOnTheirPresetOrTheCustomList)
{
    struct Case
    {
        qint16 angle;
        int mode;
        int listPosition;
    };
    // The four presets have a button each: 0, 270, 90 and 180 are modes 0 to 3 in that order.
    // Another angle opens on mode 4 with the list enabled, where the position equals the angle;
    // 400 lies beyond the list and gives -1.
    const Case cases[] = {{0, 0, 0}, {270, 1, 270}, {90, 2, 90}, {180, 3, 180}, {45, 4, 45}, {400, 4, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        m_text.SetAngle(c.angle);
        EditTextModel model(m_text, m_common, Fonts);
        EXPECT_EQ(model.Position("AngleMode"), c.mode);
        EXPECT_EQ(model.Enabled("Angle"), c.mode == EditTextModel::CustomAngle);
        EXPECT_EQ(model.Position("Angle"), c.listPosition);
    }
}

TEST_F(EditTextModelTest, WhatAPickStores)
{
    struct Case
    {
        const char* what;
        std::function<void(EditTextModel&)> script;
        std::function<qint32(const TextAttributes&, const CommonAttrbutes&)> stored;
        qint32 expected;
    };
    using T = const TextAttributes&;
    using C = const CommonAttrbutes&;
    // Each list has its own conversion. A character gap is the position less 50, so 0 stores -50
    // and 100 stores 50; a width or shadow offset is the position itself; the first point size is
    // 4; position 14 of the line gaps is 150. Alignment swaps two numbers: position 1, the centre,
    // stores 2 and position 2, the right, stores 1.
    const Case cases[] = {
        {"Upside Down", [](EditTextModel& m) { m.Pick("AngleMode", 3); }, [](T t, C) { return t.Angle(); }, 180},
        {"Custom Angle after Upside Down",
         [](EditTextModel& m) {
             // Choosing the custom mode keeps the angle of the preset before it until the list is
             // used, so 180 remains.
             m.Pick("AngleMode", 3);
             m.Pick("AngleMode", 4);
         },
         [](T t, C) { return t.Angle(); }, 180},
        {"custom 33", [](EditTextModel& m) { m.Pick("AngleMode", 4), m.Pick("Angle", 33); },
         [](T t, C) { return t.Angle(); }, 33},
        {"gap Normal", [](EditTextModel& m) { m.Pick("CharGap", 50); }, [](T t, C) { return t.CharGap(); }, 0},
        {"gap -50", [](EditTextModel& m) { m.Pick("CharGap", 0); }, [](T t, C) { return t.CharGap(); }, -50},
        {"gap 50", [](EditTextModel& m) { m.Pick("CharGap", 100); }, [](T t, C) { return t.CharGap(); }, 50},
        {"width Normal", [](EditTextModel& m) { m.Pick("CharWidth", 0); }, [](T t, C) { return t.CharWidth(); }, 0},
        {"width 37", [](EditTextModel& m) { m.Pick("CharWidth", 37); }, [](T t, C) { return t.CharWidth(); }, 37},
        {"first shadow offset", [](EditTextModel& m) { m.Pick("ShadowOffset", 0); },
         [](T t, C) { return t.ShadowSize(); }, 0},
        {"last shadow offset", [](EditTextModel& m) { m.Pick("ShadowOffset", 39); },
         [](T t, C) { return t.ShadowSize(); }, 39},
        {"150%", [](EditTextModel& m) { m.Pick("LineGap", 14); }, [](T t, C) { return t.LineGap(); }, 150},
        {"size 4", [](EditTextModel& m) { m.Pick("PointSize", 0); }, [](T t, C) { return t.Size(); }, 4},
        {"Right Align", [](EditTextModel& m) { m.Pick("Justify", 2); }, [](T t, C) { return t.Justify(); }, 1},
        {"Centre", [](EditTextModel& m) { m.Pick("Justify", 1); }, [](T t, C) { return t.Justify(); }, 2},
        {"opaque red", [](EditTextModel& m) { m.SetValue("OpaqueBackground", true), m.SetValue("OpaqueColour", 0xFF); },
         [](T, C c) { return c.PenColour(); }, 0xFF},
        {"opaque then transparent",
         [](EditTextModel& m) {
             // A colour of -1 clears the check box by itself, so a background without a colour
             // does not stay marked as opaque.
             m.SetValue("OpaqueBackground", true);
             m.SetValue("OpaqueColour", -1);
             EXPECT_FALSE(m.Value("OpaqueBackground").toBool());
         },
         [](T, C c) { return c.PenColour(); }, -1},
        {"opaque cleared keeps no background",
         [](EditTextModel& m) {
             // A colour set while the check box is off is not stored: the pen colour stays at -1.
             m.SetValue("OpaqueColour", 0xFF);
             EXPECT_FALSE(m.Enabled("ChangeOpaqueColour"));
         },
         [](T, C c) { return c.PenColour(); }, -1},
        {"text colour untouched", [](EditTextModel& m) { m.SetValue("Text", QStringLiteral("Hello")); },
         [](T, C c) { return c.FillColour(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [text, common] = Confirm(c.script);
        EXPECT_EQ(c.stored(text, common), c.expected);
    }
}

TEST_F(EditTextModelTest, WrapAndShrinkExcludeEachOtherAndOkNeedsText)
{
    m_text.SetWordWrap(true);
    m_text.SetAutoShrink(true);
    // With both flags set in the stored text, shrinking wins as the model opens. Later the option
    // set last clears the other one.
    EditTextModel model(m_text, m_common, Fonts);
    EXPECT_FALSE(model.Value("WordWrap").toBool());
    EXPECT_TRUE(model.Value("AutoSize").toBool());
    model.SetValue("WordWrap", true);
    EXPECT_FALSE(model.Value("AutoSize").toBool());
    model.SetValue("AutoSize", true);
    EXPECT_FALSE(model.Value("WordWrap").toBool());

    EXPECT_TRUE(model.Enabled("Okay"));
    model.SetValue("Text", QString());
    EXPECT_FALSE(model.Enabled("Okay"));
    model.SetValue("Text", QStringLiteral("A"));
    EXPECT_TRUE(model.Enabled("Okay"));
}

TEST_F(EditTextModelTest, OkUntouchedKeepsValuesNoListShows)
{
    m_text.SetFontName(QStringLiteral("Arial"));
    m_text.SetSize(200);
    m_text.SetLineGap(115);
    m_text.SetAngle(400);
    m_text.SetCharWidth(120);
    m_text.SetCharGap(-70);
    m_text.SetShadowSize(45);
    m_text.SetJustify(1);
    m_text.SetBold(true);
    m_common.SetPenColour(0x00FF00);
    EditTextModel model(m_text, m_common, Fonts);
    // None of these seven values has an entry; a character gap of -70, for instance, lies below
    // the list's first value of -50. Confirm then opens a second model, which must write each of
    // them back unchanged.
    for (const char* list : {"FontSelector", "PointSize", "LineGap", "Angle", "CharWidth", "CharGap", "ShadowOffset"})
        EXPECT_EQ(model.Position(list), -1) << list;
    const QString before = Record(m_text, m_common);
    const auto [text, common] = Confirm(nullptr);
    EXPECT_EQ(Record(text, common), before);
}

TEST_F(EditTextModelTest, TheFontListIsSortedAndMatchesIgnoringCase)
{
    m_text.SetFontName(QStringLiteral("courier"));
    EditTextModel model(m_text, m_common, Fonts);
    EXPECT_EQ(model.ControlNamed("FontSelector").entries, QStringList({"Courier", "DejaVu Sans", "Liberation Serif"}));
    // Courier comes last in Fonts but first after sorting, and the lower case of the stored name
    // does not prevent the match.
    EXPECT_EQ(model.Position("FontSelector"), 0);
    model.Pick("FontSelector", 1);
    EXPECT_EQ(model.Value("FontSelector").toString(), "DejaVu Sans");
}

TEST_F(EditTextModelTest, TheSampleIsTheEngineDrawingAndWaitsForRefreshWithoutInstantRefresh)
{
    m_text.SetFontName(QStringLiteral("DejaVu Sans"));
    m_text.SetSize(20);
    m_common.SetFillColour(0x0000FF);
    EditTextModel model(m_text, m_common, Fonts);
    const QSize size(120, 120);

    QImage expected(size, QImage::Format_RGB32);
    Surface surface;
    surface.Init(120, 120, 30, 30);
    surface.SetPictureBox(expected);
    surface.Cls(0xFFFFFF);
    TextAttributes text = m_text;
    CommonAttrbutes box;
    box.SetY(5);
    box.SetWidthValue(20);
    box.SetHeightValue(20);
    box.SetFillColour(0x0000FF);
    box.SetPenColour(-1);
    text.Draw(surface, box);
    const QImage sample = model.Sample(size);
    EXPECT_EQ(sample, expected);

    // From here a change of the text leaves the sample at its last drawing until RefreshSample is
    // called.
    model.SetValue("InstantRefresh", false);
    model.SetValue("Text", QStringLiteral("Other words"));
    EXPECT_EQ(model.Sample(size), sample);
    model.RefreshSample();
    const QImage typed = model.Sample(size);
    EXPECT_NE(typed, sample);

    // A redraw another control asks for draws the text box as it stands; the clipping box does
    // not redraw.
    model.SetValue("Text", QStringLiteral("12345678"));
    model.SetValue("ClipLimits", true);
    EXPECT_EQ(model.Sample(size), typed);
    // The toggle makes sure the value really changes, so that a redraw follows. That redraw picks
    // up the restored text and the image matches the first sample again; without it the sample
    // would still show the other words.
    model.SetValue("ShadowAbove", !model.Value("ShadowAbove").toBool());
    EXPECT_EQ(model.Sample(size), sample);
}

TEST_F(EditTextModelTest, AnAlignmentOtherThanLeftOrRightShowsAndStoresCentred)
{
    for (const qint16 justify : {qint16(2), qint16(3), qint16(-1)}) {
        SCOPED_TRACE(justify);
        m_text.SetJustify(justify);
        EXPECT_EQ(EditTextModel(m_text, m_common, Fonts).Position("Justify"), 1);
        // Centred is stored as 2, so 3 and -1 are rewritten even when the operator touches
        // nothing.
        EXPECT_EQ(Confirm(nullptr).first.Justify(), 2);
    }
}

} // namespace
