// The canvas's Properties command: the selected element's dialog through the installed editor,
// one "Edit" undo step for a confirmed change and none for a cancelled or untouched dialog.
#include "DesignerTestSupport.h"
#include "designer/canvas/DesignCanvasModel.h"
#include "designer/canvas/DesignerEngineHost.h"
#include "designer/dialogs/EditBarcodeModel.h"
#include "designer/dialogs/EditBitmapModel.h"
#include "designer/dialogs/EditBoxModel.h"
#include "designer/dialogs/EditImageModel.h"
#include "designer/dialogs/EditTextModel.h"
#include "designer/documents/BrlMainModel.h"
#include "layout/TagList.h"
#include "rendering/BarcodeElement.h"
#include "rendering/BitmapElement.h"
#include "rendering/ElementEditor.h"
#include "rendering/ImageElement.h"
#include "rendering/TextElement.h"

#include <functional>

namespace {

// An editor whose operator is a script run on the dialog's model before OK or Cancel.
class ScriptedEditor : public ElementEditor
{
public:
    // The model is filled from the element, the script alters the model, and the element itself is
    // written only by Store after a confirmed close. The return value tells the caller whether
    // that happened.
    bool EditBox(BoxElement& box) override
    {
        EditBoxModel model(box);
        return Finish(model, box);
    }
    bool EditImage(ImageElement& image, bool sourcePage) override
    {
        // Kept so that a test can check which page the canvas asked for.
        lastSourcePage = sourcePage;
        EditImageModel model(image, sourcePage);
        return Finish(model, image);
    }

    // This model works on the text and its attributes separately, so its Store takes two arguments
    // and is wrapped in a lambda here. The second parameter is ignored.
    bool EditText(TextElement& text, bool) override
    {
        EditTextModel model(text.Text(), text.Attribs(), {QStringLiteral("DejaVu Sans")});
        return Finish(model, [&] { model.Store(text.Text(), text.Attribs()); });
    }
    // Like EditText, stores into two parts of the element, so it needs its own lambda.
    bool EditBarcode(BarcodeElement& barcode) override
    {
        EditBarcodeModel model(barcode.Text(), barcode.Barcode(), {QStringLiteral("DejaVu Sans")});
        return Finish(model, [&] { model.Store(barcode.Text(), barcode.Barcode()); });
    }
    bool EditBitmap(BitmapElement& bitmap) override
    {
        EditBitmapModel model(bitmap);
        return Finish(model, bitmap);
    }

    // Left empty, it plays an operator who opens the dialog and touches nothing.
    std::function<void(ElementDialogModel&)> script;
    bool confirm = true;
    // Counts the dialogs run, so a test can prove that none was opened.
    int runs = 0;
    bool lastSourcePage = false;

private:
    // Runs the script, closes the model by OK or Cancel, and stores only if the model reports
    // itself confirmed. It asks the model and not the confirm flag, so the model has the last
    // word.
    bool Finish(ElementDialogModel& model, const std::function<void()>& store)
    {
        ++runs;
        if (script)
            script(model);
        confirm ? model.Okay() : model.Cancel();
        if (model.Confirmed())
            store();
        return model.Confirmed();
    }
    // Adapts models whose Store takes the whole element. The lambda passed on is a temporary and
    // cannot bind to Kind&, so the call reaches the std::function overload and does not recurse. A
    // lambda held in a named variable would pick this template instead.
    template <typename Model, typename Kind> bool Finish(Model& model, Kind& element)
    {
        return Finish(model, [&] { model.Store(element); });
    }
};

class ElementPropertiesCommandTest : public DesignerTesting::DesignerFixture
{
protected:
    // The engine is installed before the canvas is opened, and the base fixture is set up before
    // both.
    void SetUp() override
    {
        DesignerFixture::SetUp();
        EngineHost::Install(&m_engine);
        DesignerTesting::OpenEmptyCanvas(m_window, m_canvas);
    }
    // The installed engine is a member of this fixture, so the host must let go of it before the
    // fixture is destroyed.
    void TearDown() override { EngineHost::Install(nullptr); }

    DesignerEngineHost m_engine;
    CanvasWindow m_host;
    BrlMainModel m_window;
    // Refers to the window and the host, so it is declared after them and destroyed before them.
    DesignCanvasModel m_canvas{m_window, m_host};
    ScriptedEditor m_editor;
    // Must follow m_editor, which it refers to.
    ScopedElementEditor m_useEditor{m_editor};
};

TEST_F(ElementPropertiesCommandTest, OnlyAConfirmedChangeRecordsAnEditStep)
{
    struct Case
    {
        const char* what;
        bool confirm;
        std::function<void(ElementDialogModel&)> script;
        // Undo steps the command is expected to add, not the total on the stack.
        int steps;
        qint16 thickness;
    };
    // Picks Border entry 5, which stores a thickness of 4.
    const auto thicker = [](ElementDialogModel& model) { model.Pick("Border", 5); };
    const Case cases[] = {
        {"changed and confirmed", true, thicker, 1, 4},
        {"changed and cancelled", false, thicker, 0, 0},
        {"untouched and confirmed", true, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(m_window.New());
        auto box = DesignerTesting::AddBox(m_window.Design(), 10, 10, 20, 10, 0x00FFFF);
        // Starts from 0 so that a stored 4 is a real change, while the cancelled and untouched
        // cases must still read 0.
        box->Attribs().SetBorderThickness(0);
        m_canvas.SelectOne(box);
        // Taken after the box is added and selected, so only what the command records is counted.
        const int before = m_window.Undos().Count();
        m_editor.confirm = c.confirm;
        m_editor.script = c.script;
        m_canvas.mContextEdit_Click();
        EXPECT_EQ(m_window.Undos().Count() - before, c.steps);
        EXPECT_EQ(box->Attribs().BorderThickness(), c.thickness);
        if (c.steps == 1) {
            EXPECT_EQ(m_window.Undos().UndoCaption(), "Undo Edit");
        }
    }
}

TEST_F(ElementPropertiesCommandTest, AnImageIsEditedOnItsGeneralPageAndUndoBringsItBack)
{
    auto image = std::make_shared<ImageElement>();
    image->Attribs().SetX(5);
    image->Attribs().SetY(5);
    m_window.Design().AddElement(image);
    m_canvas.SelectOne(image);
    // Sets a field that was empty, so undoing the edit must leave it empty again.
    m_editor.script = [](ElementDialogModel& model) { model.SetValue("PictavoField", QStringLiteral("Staff")); };
    m_canvas.mContextEdit_Click();
    EXPECT_FALSE(m_editor.lastSourcePage);
    ASSERT_EQ(m_window.Undos().Count(), 1);
    int count = 1;
    m_window.Undo(count);
    // Fetched afresh through the selection, because after an undo the design need not hold the
    // same object as image. This also checks that the element is still selected.
    auto restored = std::dynamic_pointer_cast<ImageElement>(m_canvas.GetSelectedObject(1));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->PictavoField(), QString());
}

TEST_F(ElementPropertiesCommandTest, NothingSelectedOpensNoDialog)
{
    m_canvas.mContextEdit_Click();
    EXPECT_EQ(m_editor.runs, 0);
    EXPECT_EQ(m_window.Undos().Count(), 0);
}

// Encodes the elements in layout order, one line each, so comparing two results covers their
// number, order and encoded tags. Positions count from 1.
QString Records(Layout& layout)
{
    QString text;
    for (int position = 1; position <= layout.ElementCount(); ++position) {
        TagList tags;
        layout.GetElement(position)->Element_Encode(tags);
        text += tags.Serialise() + QLatin1Char('\n');
    }
    return text;
}

TEST_F(ElementPropertiesCommandTest, EveryKindIsEditedAsOneStepAndTheDesignReadsBackEqual)
{
    struct Case
    {
        std::shared_ptr<Element> element;
        std::function<void(ElementDialogModel&)> script;
    };
    // Each script changes one value from the new element's default, since an untouched dialog
    // would record no step.
    const Case cases[] = {
        {std::make_shared<BoxElement>(), [](ElementDialogModel& m) { m.Pick("Border", 9); }},
        {std::make_shared<ImageElement>(), [](ElementDialogModel& m) { m.Pick("Clipping", 2); }},
        {std::make_shared<TextElement>(), [](ElementDialogModel& m) { m.SetValue("Text", QStringLiteral("Hello")); }},
        {std::make_shared<BarcodeElement>(), [](ElementDialogModel& m) { m.Pick("Ratio", 3); }},
        {std::make_shared<BitmapElement>(),
         [](ElementDialogModel& m) { m.SetValue("SourceFile", QStringLiteral("logo.png")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element->Element_ElementName().toStdString());
        c.element->Element_Attribs()->SetX(10);
        c.element->Element_Attribs()->SetY(10);
        // The design is not renewed between cases, so all five kinds end up in the one file saved
        // below.
        m_window.Design().AddElement(c.element);
        m_canvas.SelectOne(c.element);
        const int before = m_window.Undos().Count();
        m_editor.script = c.script;
        m_canvas.mContextEdit_Click();
        // Steps pile up over the loop, so the count is compared with the one just before the
        // command.
        EXPECT_EQ(m_window.Undos().Count(), before + 1);
        EXPECT_EQ(m_window.Undos().UndoCaption(), "Undo Edit");
    }
    const QString path = PathIn(QStringLiteral("edited.bnl"));
    m_window.Design().SaveTo(path);
    Layout readBack;
    ASSERT_TRUE(readBack.LoadFrom(path));
    // Compares the full records and not just the edited values, so a tag lost or altered in saving
    // or loading shows up for any of the five kinds.
    EXPECT_EQ(Records(readBack), Records(m_window.Design()));
}

} // namespace
