// The stripe dialog's model and its way in from the layout: the three tracks and the overall
// flag, written back as they stand on OK and not at all otherwise.
#include "designer/dialogs/EditMagDataModel.h"
#include "DesignerTestSupport.h"
#include "layout/Layout.h"
#include "layout/SettingsBlocks.h"
#include "layout/TagList.h"
#include "rendering/ElementEditor.h"
#include "rendering/MagData.h"

namespace {

// The stripe's settings travel through an installed editor here: the layout's Edit call reaches
// ScriptedStripeEditor, which opens the dialog's model on the data, runs the case's script on it
// and ends it with Okay or Cancel. Store is called just for a confirmed model, so a cancelled edit
// leaves the data alone. Record gives the encoded data as one string, and comparing it before and
// after shows whether something was written.
QString Record(const MagData& data)
{
    TagList tags;
    data.Encode(tags);
    return tags.Serialise();
}

// An editor whose operator runs the script on the stripe dialog's model and then confirms or not.
class ScriptedStripeEditor : public ElementEditor
{
public:
    bool EditMagData(MagData& data) override
    {
        EditMagDataModel model(data);
        if (script)
            script(model);
        confirm ? model.Okay() : model.Cancel();
        if (model.Confirmed())
            model.Store(data);
        // The caller learns from the result whether the operator confirmed, even if nothing in the
        // data changed.
        return model.Confirmed();
    }
    std::function<void(EditMagDataModel&)> script;
    bool confirm = true;
};

using EditMagDataModelTest = DesignerTesting::DesignerFixture;

TEST_F(EditMagDataModelTest, ANewStripeOpensWithEveryFlagSetAndEmptyTexts)
{
    MagData data;
    EditMagDataModel model(data);
    EXPECT_EQ(model.Caption(), "Magnetic Encoding Data Properties");
    EXPECT_EQ(model.ToolTip("MagEnable"), "Enable or disable all encoding data");
    EXPECT_FALSE(model.EscapeCancels());
    EXPECT_TRUE(model.Value("MagEnable").toBool());
    for (const char* track : {"1", "2", "3"}) {
        EXPECT_TRUE(model.Value(QStringLiteral("TrackInfoEnabled") + track).toBool());
        EXPECT_EQ(model.Value(QStringLiteral("TrackInfo") + track).toString(), QString());
    }
}

TEST_F(EditMagDataModelTest, TheLayoutsStripeIsEditedThroughTheInstalledEditor)
{
    struct Case
    {
        const char* what;
        bool confirm;
        std::function<void(EditMagDataModel&)> script;
        bool changed;
        bool anyData;
    };
    const auto editAll = [](EditMagDataModel& m) {
        m.SetValue("TrackInfo1", QStringLiteral("%B123"));
        m.SetValue("TrackInfo2", QStringLiteral(";456"));
        m.SetValue("TrackInfo3", QStringLiteral("[STAFFNAME]"));
    };
    // AnyData needs the overall flag and at least one track that is on and has text. In the last
    // case track 1 is on but empty, track 2 is switched off here and track 3 was switched off at
    // the start, so nothing is left to encode.
    const Case cases[] = {
        {"confirmed untouched", true, nullptr, false, true},
        {"cancelled after editing", false, editAll, false, true},
        {"confirmed after editing", true, editAll, true, true},
        {"encoding switched off", true, [](EditMagDataModel& m) { m.SetValue("MagEnable", false); }, true, false},
        {"track on with no text", true,
         [](EditMagDataModel& m) {
             m.SetValue("TrackInfo1", QString());
             m.SetValue("TrackInfoEnabled2", false);
         },
         true, false},
    };
    ScriptedStripeEditor editor;
    // Declared after the editor, so it is taken down before the editor it refers to is destroyed.
    ScopedElementEditor useEditor(editor);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Layout layout;
        // This refers to the layout's own data, so what Edit stores through the editor is visible
        // here afterwards.
        MagData& data = SettingsBlocks::DataOf<MagData>(layout.MagInfo());
        data.SetTrackText(1, QStringLiteral("%A1"));
        data.SetTrackOn(3, false);
        const QString before = Record(data);
        editor.confirm = c.confirm;
        editor.script = c.script;
        layout.MagInfo().Edit();
        EXPECT_EQ(Record(data) != before, c.changed);
        EXPECT_EQ(layout.MagInfo().AnyData(), c.anyData);
        if (QString(c.what) == "encoding switched off") {
            EXPECT_EQ(data.TrackText(1), "%A1");
            EXPECT_TRUE(data.TrackOn(1));
        }
    }
}

} // namespace
