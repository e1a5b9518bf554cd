// The canvas's commands through the model: copy, cut, paste, duplicate and delete with their
// status texts and the clipboard block, the element menu's commands, the keys and nudging, the
// lock refusals, and every command's undo and redo.
#include "designer/canvas/DesignCanvasModel.h"
#include "designer/canvas/DesignerEngineHost.h"
#include "designer/documents/BrlMainModel.h"
#include "foundation/ErrorDetails.h"
#include "foundation/Windows1252.h"
#include "layout/Layer.h"
#include "layout/TagList.h"
#include "rendering/BitmapElement.h"
#include "rendering/ImageElement.h"
#include "rendering/RClipboard.h"
#include "rendering/Surface.h"
#include "rendering/TextElement.h"

#include "DesignerTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtEndian>
#include <functional>

using DesignerTesting::AddBox;

namespace {

// Short names for the modifier bits, which the tests combine with | just as the key handlers
// receive them.
constexpr int Shift = DesignCanvasModel::ShiftKey;
constexpr int Ctrl = DesignCanvasModel::CtrlKey;
constexpr int Alt = DesignCanvasModel::AltKey;
const QString Mime = RClipboard::MimeTypeFor(QStringLiteral("Brinlay"));

// Stands in for the window around the canvas. It counts the calls the model makes and keeps the
// last pointer shape, so a test can tell that a request was made without a real window.
class CommandsWindow : public CanvasWindow
{
public:
    void Form_Resize() override { ++resizes; }
    void SetPointerShape(int shape) override { pointer = shape; }
    bool GrabImage(Element&) override
    {
        ++grabs;
        return grabAnswer;
    }
    void CardSetup() override { ++cardSetups; }

    int resizes = 0;
    int pointer = 0;
    int grabs = 0;
    // The answer that GrabImage gives: true for a picture taken, false for one declined. A test
    // sets it before the command runs.
    bool grabAnswer = true;
    int cardSetups = 0;
};

// Puts raw bytes on the clipboard in the designer's format.
void PutBlock(const QByteArray& block)
{
    // The clipboard takes ownership in setMimeData, so the object is allocated here and not
    // deleted.
    auto* data = new QMimeData;
    data->setData(Mime, block);
    QGuiApplication::clipboard()->setMimeData(data);
}

// Builds a block as a four-byte little-endian count followed by the bytes. The count is passed
// separately and not checked, so that tests can make blocks whose count disagrees with their data.
// Block(6, "abcdef") is 06 00 00 00 and six letters, 10 bytes in all.
QByteArray Block(quint32 count, const QByteArray& bytes)
{
    QByteArray block(4, '\0');
    qToLittleEndian<quint32>(count, block.data());
    return block + bytes;
}

// Gives each test an empty design with its canvas, the engine the elements draw with, and a
// clipboard that knows the designer's format. Element positions count from 1 throughout.
class CanvasCommandsTest : public DesignerTesting::DesignerFixture
{
protected:
    void SetUp() override
    {
        DesignerFixture::SetUp();
        EngineHost::Install(&m_engine);
        RClipboard::Program().RegisterFormat(QStringLiteral("Brinlay"));
        // The clipboard is shared by the whole process, so what an earlier test left there must go
        // before a paste is tested.
        QGuiApplication::clipboard()->clear();
        DesignerTesting::OpenEmptyCanvas(m_window, m_canvas);
    }
    void TearDown() override
    {
        // The installed engine is a member of this fixture and is destroyed with it, so the global
        // pointer must be reset first.
        EngineHost::Install(nullptr);
        QGuiApplication::clipboard()->clear();
    }

    Layout& Design() { return m_window.Design(); }
    // Boxes at x = 1, 2, 3, ... so that each is told apart by its X.
    void Boxes(int count)
    {
        for (int index = 1; index <= count; ++index) {
            AddBox(Design(), index, 5, 10, 8, 0x00FF00);
        }
    }
    // Adds a text element at the given place in millimetres and returns it. It goes after the
    // elements already there, so the order of the calls decides its position.
    std::shared_ptr<TextElement> Text(double x, double y)
    {
        auto text = std::make_shared<TextElement>();
        text->SetText(QStringLiteral("Name"));
        text->Element_Attribs()->SetX(x);
        text->Element_Attribs()->SetY(y);
        Design().AddElement(text);
        return text;
    }
    // Selects the elements at these positions, in this order.
    void Select(const QList<int>& positions)
    {
        // Starts from an empty selection, since SelectAdd only adds. The order of the positions is
        // kept, and it matters for copying and for undo.
        m_canvas.SelectNone();
        for (int position : positions) {
            m_canvas.SelectAdd(Design().GetElement(position));
        }
    }
    CommonAttrbutes& At(int position) { return *Design().GetElement(position)->Element_Attribs(); }
    // The X values in layout order. As Boxes gives each box its own X, this list shows at once
    // which elements are left and in what order.
    QList<double> Xs()
    {
        QList<double> xs;
        for (int position = 1; position <= Design().ElementCount(); ++position) {
            xs.append(At(position).X());
        }
        return xs;
    }
    QString Status() const { return m_canvas.PanelText(3); }
    int Steps() const { return m_window.Undos().Count(); }
    // Reads the step at the current position in the undo list, which is the last one carried out
    // as long as nothing has been undone.
    QString LastCaption() const { return m_window.Undos().Step(m_window.Undos().Position()).Caption(); }

    DesignerEngineHost m_engine;
    CommandsWindow m_host;
    BrlMainModel m_window;
    // Declared last because it refers to the window and the host: members are destroyed in reverse
    // order, so both outlive the canvas.
    DesignCanvasModel m_canvas{m_window, m_host};
};

TEST_F(CanvasCommandsTest, EachCommandTellsWhatItDidByKindOrCount)
{
    using Command = void (DesignCanvasModel::*)();
    struct Case
    {
        Command command;
        QList<int> selected;
        const char* message;
        // Null for a command that changes no element and therefore must leave the undo list empty.
        const char* caption;
        int countAfter;
    };
    // Layout: a text element, then three boxes.
    const Case cases[] = {
        {&DesignCanvasModel::mCopy_Click, {1}, "Text copied to clipboard.", nullptr, 4},
        {&DesignCanvasModel::mCopy_Click, {2, 3, 4}, "3 objects copied to clipboard.", nullptr, 4},
        {&DesignCanvasModel::mCut_Click, {2}, "Box cut to clipboard.", "Delete", 3},
        {&DesignCanvasModel::mCut_Click, {4, 1}, "2 objects cut to clipboard.", "Delete", 2},
        {&DesignCanvasModel::mDelete_Click, {2, 3, 4}, "3 objects deleted.", "Delete", 1},
        {&DesignCanvasModel::mDelete_Click, {1}, "Text deleted.", "Delete", 3},
        {&DesignCanvasModel::mDuplicate_Click, {1}, "Text duplicated.", "Duplicate", 5},
        {&DesignCanvasModel::mDuplicate_Click, {3, 4}, "2 objects duplicated.", "Duplicate", 6},
    };
    for (const Case& c : cases) {
        // A new design also empties the undo list, so each case can expect exactly one step or
        // none.
        ASSERT_TRUE(m_window.New());
        Text(1, 1);
        Boxes(3);
        Select(c.selected);
        (m_canvas.*c.command)();
        EXPECT_EQ(Status(), QString::fromLatin1(c.message));
        EXPECT_EQ(Design().ElementCount(), c.countAfter) << c.message;
        if (c.caption) {
            EXPECT_EQ(Steps(), 1) << c.message;
            EXPECT_EQ(LastCaption(), QString::fromLatin1(c.caption)) << c.message;
        } else {
            EXPECT_EQ(Steps(), 0) << c.message;
        }
    }
}

TEST_F(CanvasCommandsTest, PasteLandsOnTheOriginalsOnTheSideShownAsTheOnlySelection)
{
    Design().SetSides(2);
    Text(4, 6);
    Boxes(2);
    // Chosen against the layout order, so that the test can tell selection order from position:
    // the box with X = 2 is recorded first, then the text.
    Select({3, 1});
    m_canvas.mCopy_Click();
    const QList<double> before = Xs();

    for (qint16 side : {1, 2}) {
        // The elements were copied from one side. Pasting must put them on the side shown now, so
        // the same clipboard content is pasted on both.
        m_window.SetCurrentSide(side);
        const int count = Design().ElementCount();
        m_canvas.mPaste_Click();
        ASSERT_EQ(Design().ElementCount(), count + 2);
        // The first paste adds positions 4 and 5 and the second 6 and 7. The copied originals drop
        // out of the selection.
        EXPECT_EQ(m_canvas.Selection(), QList<int>({count + 1, count + 2})) << "in record order, after the rest";
        EXPECT_EQ(m_canvas.CanvasMode(), DesignCanvasModel::ElementsSelected);
        EXPECT_EQ(Status(), QStringLiteral("2 objects pasted from clipboard."));
        EXPECT_EQ(LastCaption(), QStringLiteral("Paste"));
        // Selection order was box 2 then the text.
        EXPECT_DOUBLE_EQ(At(count + 1).X(), At(3).X());
        EXPECT_DOUBLE_EQ(At(count + 1).Y(), At(3).Y());
        EXPECT_DOUBLE_EQ(At(count + 2).X(), 4);
        EXPECT_DOUBLE_EQ(At(count + 2).Y(), 6);
        EXPECT_EQ(Design().GetElement(count + 2)->Element_ElementName(), QStringLiteral("Text"));
        EXPECT_EQ(At(count + 1).Side(), side);
        EXPECT_EQ(At(count + 2).Side(), side);
    }
    EXPECT_EQ(Xs().mid(0, 3), before) << "the copied elements are unchanged";
}

TEST_F(CanvasCommandsTest, PlainTextPastesAsOneTextElement)
{
    // Setting text replaces the clipboard's content, so there is no block in the designer's format
    // and the paste has to fall back on the text.
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    m_canvas.mPaste_Click();
    ASSERT_EQ(Design().ElementCount(), 1);
    auto text = std::dynamic_pointer_cast<TextElement>(Design().GetElement(1));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text().Text(), QStringLiteral("abc"));
    EXPECT_EQ(m_canvas.Selection(), QList<int>({1}));
    EXPECT_EQ(Status(), QStringLiteral("Text pasted from clipboard."));
}

TEST_F(CanvasCommandsTest, DeleteRemovesExactlyTheSelectedAndKeepsTheOrderOfTheRest)
{
    Boxes(6);
    // Not in ascending order and not adjacent. Removing one element shifts the positions after it,
    // so a deletion that ignored the shift would remove the wrong box.
    Select({5, 2});
    m_canvas.mDelete_Click();
    EXPECT_EQ(Xs(), QList<double>({1, 3, 4, 6}));
    EXPECT_TRUE(m_canvas.Selection().isEmpty());
    EXPECT_EQ(m_canvas.CanvasMode(), DesignCanvasModel::SelectNothing);

    // Reached only through code: an empty selection only clears.
    m_canvas.mDelete_Click();
    EXPECT_EQ(Design().ElementCount(), 4);
    // Still the one step of the first delete: a delete with nothing selected must not add an empty
    // step.
    EXPECT_EQ(Steps(), 1);
}

TEST_F(CanvasCommandsTest, CutLeavesTheRemovedOnTheClipboardAndDuplicateLeavesItAlone)
{
    Boxes(3);
    Select({2});
    m_canvas.mCut_Click();
    EXPECT_EQ(Xs(), QList<double>({1, 3}));
    ErrorDetails errors;
    // Kept as raw bytes for two uses: to decode what the cut put there, and to compare at the end
    // that duplicating did not write to the clipboard.
    const QByteArray block = QGuiApplication::clipboard()->mimeData()->data(Mime);
    const ClipboardElements::Decoded cut = ClipboardElements::FromBlock(block, errors);
    ASSERT_EQ(cut.outcome, ClipboardElements::Outcome::Decoded);
    ASSERT_EQ(cut.layout->ElementCount(), 1);
    EXPECT_DOUBLE_EQ(cut.layout->GetElement(1)->Element_Attribs()->X(), 2);

    // After the cut, positions 1 and 2 are the boxes with X = 1 and X = 3.
    Select({1, 2});
    m_canvas.mDuplicate_Click();
    EXPECT_EQ(Xs(), QList<double>({1, 3, 1, 3})) << "each copy on its source";
    EXPECT_EQ(m_canvas.Selection(), QList<int>({3, 4}));
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data(Mime), block);
}

// Every case goes through the real paste command. A block whose frame is wrong is ignored without
// a message, a broken tag list is reported, and an unknown tag is reported while the element after
// it is still pasted.
TEST_F(CanvasCommandsTest, ABlockThatDoesNotReadPastesNothing)
{
    TagList tags;
    TextElement text;
    text.Element_Encode(tags);
    // The block holds one byte per character of the Windows-1252 page, so the sizes used in the
    // cases below are byte counts.
    const QByteArray records = Windows1252::Encode(tags.Serialise());
    // The same records with a tag code no reader knows, written where the element begins.
    TagList unknown;
    unknown.AddTag(250, Variant(qint16(1)));
    const QByteArray withUnknown = Windows1252::Encode(unknown.Serialise()) + records;
    // One byte short, but sent with a count that matches its length: the frame is accepted and the
    // fault only shows when the tags are read.
    const QByteArray cutShort = records.left(records.size() - 1);
    struct Case
    {
        const char* what;
        QByteArray block;
        // Also the expected number of undo steps, since a paste that adds nothing must record
        // nothing.
        int pasted;
        // How the message shown must begin, or null if no message may appear.
        const char* box;
    };
    const Case cases[] = {
        {"a count beyond the data", Block(records.size() + 1, records), 0, nullptr},
        {"a count far beyond the data", Block(0xFFFFFFFFu, records), 0, nullptr},
        {"10 bytes", Block(6, "abcdef"), 0, nullptr},
        {"a header alone", Block(0, QByteArray()), 0, nullptr},
        {"a malformed list", Block(cutShort.size(), cutShort), 0, "Paste: DeSerialise error"},
        {"a count of 0", Block(0, QByteArray(7, '\0')), 0, nullptr},
        {"an unknown tag before the element", Block(withUnknown.size(), withUnknown), 1,
         "Paste: Paste\r\nUnknown tag: 250"},
        {"the count short of the data: the rest is ignored", Block(records.size(), records + "junk"), 1, nullptr},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(m_window.New());
        // Messages add up in the notifier, so those of the previous case have to be cleared.
        m_notifier.Clear();
        PutBlock(c.block);
        m_canvas.mPaste_Click();
        EXPECT_EQ(Design().ElementCount(), c.pasted) << c.what;
        EXPECT_EQ(Steps(), c.pasted) << c.what;
        if (c.box) {
            EXPECT_TRUE(m_notifier.Shown().startsWith(QString::fromLatin1(c.box)))
                << c.what << ": " << m_notifier.Shown().toStdString();
        } else {
            EXPECT_TRUE(m_notifier.Messages().empty()) << c.what << ": " << m_notifier.Shown().toStdString();
        }
    }
}

// Checks the block format by itself and then the clipboard around it, with a clipboard object of
// its own so that the registration can be watched from the start.
TEST(RClipboardTest, BlocksCarryTheBytesAndRefuseWhatIsNotThere)
{
    struct Case
    {
        const char* what;
        QByteArray block;
        std::optional<QByteArray> bytes;
    };
    // Eleven bytes, a count of 7 and seven bytes, is the shortest block accepted here; ten are
    // refused even with a matching count. Surplus data is dropped, so a count of 3 gives "abc". A
    // count of 0xFFFFFFFF must be refused too, though adding the four header bytes to it in 32
    // bits would wrap round to 3.
    const Case cases[] = {
        {"empty", QByteArray(), std::nullopt},
        {"10 bytes", Block(6, "abcdef"), std::nullopt},
        {"11 bytes", Block(7, "abcdefg"), QByteArray("abcdefg")},
        {"a count short of the data", Block(3, "abcdefgh"), QByteArray("abc")},
        {"a count one beyond", Block(9, "abcdefgh"), std::nullopt},
        {"the highest count", Block(0xFFFFFFFFu, "abcdefgh"), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RClipboard::ReadBlock(c.block), c.bytes) << c.what;
    }
    EXPECT_EQ(RClipboard::MakeBlock("abcdefg"), Block(7, "abcdefg"));

    RClipboard clipboard;
    // Without a registered format there is no MIME type to store the data under, so the call
    // reports failure.
    EXPECT_FALSE(clipboard.PutDataFromString(QStringLiteral("unregistered")));
    clipboard.RegisterFormat(QStringLiteral("Brinlay"));
    clipboard.RegisterFormat(QStringLiteral("Other"));
    EXPECT_EQ(clipboard.MimeType(), QStringLiteral("application/x-brinlay")) << "the first name stays";
    // Every code of the page travels as its own byte.
    QString text;
    // Includes code 0, so a zero character must not end the text early.
    for (int code = 0; code < 256; ++code) {
        text += Windows1252::CharOf(code);
    }
    ASSERT_TRUE(clipboard.PutDataFromString(text));
    EXPECT_TRUE(clipboard.IsOurFormatAvailable());
    EXPECT_EQ(clipboard.GetDataAsString(), text);
    // The 256 characters take one byte each, and the count in front adds four.
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data(clipboard.MimeType()).size(), 260);
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    EXPECT_FALSE(clipboard.IsOurFormatAvailable()) << "putting replaces what the clipboard held";
    EXPECT_EQ(clipboard.GetDataAsString(), QString());
}

// Runs each command once on the same small layout and compares the complete serialised design
// before and after, so that a property the undo forgets shows up whichever command changed it.
TEST_F(CanvasCommandsTest, EveryCommandUndoesToTheLayoutAndSelectionBeforeAndRedoesToAfter)
{
    struct Case
    {
        const char* what;
        QList<int> selected;
        std::function<void(DesignCanvasModel&)> command;
    };
    // Positions are the text at 1, two boxes at 2 and 3, and a bitmap at 4. The paste case copies
    // first, and still only one step may result because copying records none.
    const Case cases[] = {
        {"cut", {3, 1}, [](DesignCanvasModel& c) { c.mCut_Click(); }},
        {"delete", {2}, [](DesignCanvasModel& c) { c.mDelete_Click(); }},
        {"paste",
         {4},
         [](DesignCanvasModel& c) {
             c.mCopy_Click();
             c.mPaste_Click();
         }},
        {"duplicate", {1, 4}, [](DesignCanvasModel& c) { c.mDuplicate_Click(); }},
        {"layer", {2}, [](DesignCanvasModel& c) { c.mContextLayerNum_Click(7); }},
        {"lock", {3}, [](DesignCanvasModel& c) { c.mContextLock_Click(); }},
        {"fill the card", {4}, [](DesignCanvasModel& c) { c.mContextResizeFillCard_Click(); }},
        {"nudge", {1, 2}, [](DesignCanvasModel& c) { c.Nudge(0.5, -0.1); }},
        {"layer nudge", {2, 3}, [](DesignCanvasModel& c) { c.LayerNudge(1); }},
        {"arrow key", {1}, [](DesignCanvasModel& c) { c.Form_KeyUp(Qt::Key_Down, Ctrl); }},
        {"L key", {2}, [](DesignCanvasModel& c) { c.Form_KeyPress(u'l'); }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(m_window.New());
        Text(1, 1);
        Boxes(2);
        auto bitmap = std::make_shared<BitmapElement>();
        Design().AddElement(bitmap);
        Select(c.selected);
        // Drawing fits a text element to its text: the layout before is the one shown.
        m_canvas.Redraw();
        const QString before = Design().GetLayoutAsString();
        c.command(m_canvas);
        ASSERT_EQ(Steps(), 1) << c.what;
        const QString after = Design().GetLayoutAsString();
        const QList<int> selectedAfter = m_canvas.Selection();
        // Makes sure that the command did something; otherwise the undo and redo comparisons would
        // pass without testing anything.
        EXPECT_NE(after.toStdString(), before.toStdString()) << c.what;
        // The count is passed as a variable and set to 1 again before the redo, so the redo does
        // not depend on what the undo leaves in it.
        int count = 1;
        m_canvas.Undo(count);
        EXPECT_EQ(Design().GetLayoutAsString().toStdString(), before.toStdString()) << c.what;
        // The order is compared as well: after the cut of {3, 1} the undo must select 3 first
        // again.
        EXPECT_EQ(m_canvas.Selection(), c.selected) << c.what;
        count = 1;
        m_canvas.Redo(count);
        EXPECT_EQ(Design().GetLayoutAsString().toStdString(), after.toStdString()) << c.what;
        EXPECT_EQ(m_canvas.Selection(), selectedAfter) << c.what;
    }
}

TEST_F(CanvasCommandsTest, TheLayerCommandAndLockRecordTheirSteps)
{
    Boxes(1);
    Select({1});
    m_canvas.mContextLayerNum_Click(At(1).LayerId());
    EXPECT_EQ(Steps(), 0) << "the layer it is on already";
    m_canvas.mContextLayerNum_Click(12);
    EXPECT_EQ(At(1).LayerId(), 12);
    EXPECT_EQ(LastCaption(), QStringLiteral("Change of Layer"));

    // The command toggles, so the first call locks and the second unlocks. With the change of
    // layer before them that makes three steps, numbered from 1.
    m_canvas.mContextLock_Click();
    m_canvas.mContextLock_Click();
    ASSERT_EQ(Steps(), 3);
    EXPECT_EQ(m_window.Undos().Step(2).Caption(), QStringLiteral("Lock"));
    EXPECT_EQ(m_window.Undos().Step(3).Caption(), QStringLiteral("Unlock"));
    EXPECT_FALSE(At(1).Locked());
}

TEST_F(CanvasCommandsTest, ResizeToFillCardCoversTheCardOnALockedLayerOne)
{
    Design().SetPlasticWidth(85.6);
    // Position and layer differ from what the command sets, so each of them is seen to change and
    // to come back on undo.
    Design().SetPlasticHeight(54);
    auto bitmap = std::make_shared<BitmapElement>();
    bitmap->Element_Attribs()->SetX(12);
    bitmap->Element_Attribs()->SetY(7);
    bitmap->Element_Attribs()->SetLayerId(4);
    Design().AddElement(bitmap);
    Select({1});
    m_canvas.mContextResizeFillCard_Click();
    const CommonAttrbutes& a = At(1);
    EXPECT_EQ(QRectF(a.X(), a.Y(), a.Width(), a.Height()), QRectF(0, 0, 85.6, 54));
    EXPECT_EQ(a.LayerId(), 1);
    EXPECT_EQ(a.ResizeInfo(), 2);
    EXPECT_TRUE(Design().GetLayer(1).Locked());
    EXPECT_EQ(m_notifier.Shown(),
              QStringLiteral("Resize: The picture has been moved onto 'Layer 1' and that layer locked. To select "
                             "this picture again you will have to unlock the layer."));
    EXPECT_EQ(LastCaption(), QStringLiteral("Resize to Fill Card"));

    // The command changed the element and locked the layer in one step, so a single undo must
    // restore the place, the size, the element's layer and the layer's lock. The width of 20 is
    // the one a new bitmap element had.
    int count = 1;
    m_canvas.Undo(count);
    EXPECT_DOUBLE_EQ(At(1).X(), 12);
    EXPECT_DOUBLE_EQ(At(1).Y(), 7);
    EXPECT_DOUBLE_EQ(At(1).Width(), 20);
    EXPECT_EQ(At(1).LayerId(), 4);
    EXPECT_FALSE(Design().GetLayer(1).Locked());
}

TEST_F(CanvasCommandsTest, TheMessageLineFollowsTheSelectionAfterASideSwitchAlignAndFillCard)
{
    struct Case
    {
        const char* name;
        std::function<void(DesignCanvasModel&)> command;
        // Whether elements are still selected afterwards. A side switch clears the selection,
        // while the other two commands keep it.
        bool selectionLeft;
    };
    const Case cases[] = {
        {"side switch", [](DesignCanvasModel& c) { c.PageSelector_Click(2); }, false},
        {"align left", [](DesignCanvasModel& c) { c.DoAlign(1); }, true},
        {"fill the card", [](DesignCanvasModel& c) { c.mContextResizeFillCard_Click(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_window.New());
        Design().SetSides(2);
        Boxes(2);
        Select({2, 1});
        // Puts an old message on the status line, so that a command that fails to refresh it is
        // noticed. The model adds the full stop itself, which is why the comparison below has one.
        m_canvas.Message(QStringLiteral("Box moved"));
        c.command(m_canvas);
        const QString shown = Status();
        EXPECT_NE(shown, QStringLiteral("Box moved."));
        EXPECT_EQ(m_canvas.Selection().isEmpty(), !c.selectionLeft);
        // Writes the line afresh from the present selection. If the text is the same as before,
        // the command had already brought it up to date.
        m_canvas.ShowSelectedObjInfo();
        EXPECT_EQ(shown, Status()) << "the selection as it now is";
    }
}

TEST_F(CanvasCommandsTest, GrabImageNeedsASavedDesignAndRecordsOnlyATakenPicture)
{
    auto image = std::make_shared<ImageElement>();
    Design().AddElement(image);
    Select({1});
    // The design has no file yet, so the command stops with a message before the host is asked for
    // a picture.
    m_canvas.mContextGrab_Click();
    EXPECT_EQ(m_notifier.Shown(),
              QStringLiteral("Scan: You must first save this card design before scanning an image."));
    EXPECT_EQ(m_host.grabs, 0);

    ASSERT_TRUE(m_window.SaveDesign(PathIn(QStringLiteral("card.bnl"))));
    m_canvas.SelectOne(Design().GetElement(1));
    m_host.grabAnswer = false;
    m_canvas.mContextGrab_Click();
    EXPECT_EQ(m_host.grabs, 1);
    EXPECT_EQ(Steps(), 0) << "a declined picture records nothing";
}

TEST_F(CanvasCommandsTest, ArrowsNudgeByModifierAndPageKeysMoveBetweenLayers)
{
    struct Nudged
    {
        int key;
        int shift;
        double dx;
        double dy;
    };
    // An arrow alone moves 0.5 mm. Ctrl makes it 0.1 mm, also together with Shift or Alt, while
    // Shift or Alt without Ctrl moves nothing.
    const Nudged nudges[] = {
        {Qt::Key_Right, 0, 0.5, 0},         {Qt::Key_Right, Ctrl, 0.1, 0},         {Qt::Key_Right, Shift, 0, 0},
        {Qt::Key_Right, Alt, 0, 0},         {Qt::Key_Left, Ctrl | Shift, -0.1, 0}, {Qt::Key_Up, 0, 0, -0.5},
        {Qt::Key_Down, Ctrl | Alt, 0, 0.1},
    };
    Boxes(1);
    for (const Nudged& n : nudges) {
        Select({1});
        const int steps = Steps();
        const double x = At(1).X();
        const double y = At(1).Y();
        // The key counts as handled even when the modifier keeps the element where it is.
        EXPECT_TRUE(m_canvas.Form_KeyUp(n.key, n.shift));
        // The moves add up over the cases and their steps have no exact binary form, so each is
        // measured from the position before it, with a small tolerance.
        EXPECT_NEAR(At(1).X() - x, n.dx, 1e-9) << n.key << " " << n.shift;
        EXPECT_NEAR(At(1).Y() - y, n.dy, 1e-9) << n.key << " " << n.shift;
        EXPECT_EQ(Steps(), steps + (n.dx != 0 || n.dy != 0 ? 1 : 0));
    }
    EXPECT_EQ(LastCaption(), QStringLiteral("Nudge"));
    // The sum of the moves above: X = 1 + 0.5 + 0.1 - 0.1 = 1.50, and Y = 5 - 0.5 + 0.1 = 4.60.
    EXPECT_TRUE(Status().startsWith(QStringLiteral("Box: Left=1.50mm  Top=4.60mm"))) << Status().toStdString();

    struct Layered
    {
        int key;
        qint16 from;
        qint16 to;
    };
    // Page Up goes one layer up to 10 at most, and Page Down one layer down to 1 at least. A layer
    // outside that range is brought to the nearer end, so 12 becomes 10 and 0 becomes 1.
    const Layered layers[] = {
        {Qt::Key_PageUp, 10, 10}, {Qt::Key_PageUp, 11, 10}, {Qt::Key_PageUp, 12, 10}, {Qt::Key_PageUp, 3, 4},
        {Qt::Key_PageDown, 1, 1}, {Qt::Key_PageDown, 0, 1}, {Qt::Key_PageDown, 5, 4},
    };
    for (const Layered& l : layers) {
        // Set directly on the element, which records no step, so only the key can change the count
        // below.
        At(1).SetLayerId(l.from);
        const int steps = Steps();
        m_canvas.Form_KeyUp(l.key, 0);
        EXPECT_EQ(At(1).LayerId(), l.to) << l.from;
        EXPECT_EQ(Steps(), steps + (l.from != l.to ? 1 : 0)) << "a step whenever the layout changed";
        if (l.from != l.to) {
            EXPECT_EQ(LastCaption(), QStringLiteral("Nudge Layer"));
        }
    }
    At(1).SetLayerId(5);
    m_canvas.Form_KeyUp(Qt::Key_PageUp, Shift);
    EXPECT_EQ(At(1).LayerId(), 5) << "Shift alone stops the Page keys";
    m_canvas.SelectNone();
    // An arrow is taken even with nothing selected, whereas Home is not one of the canvas's keys
    // and is left to others.
    EXPECT_TRUE(m_canvas.Form_KeyUp(Qt::Key_Right, 0));
    EXPECT_FALSE(m_canvas.Form_KeyUp(Qt::Key_Home, 0));
}

TEST_F(CanvasCommandsTest, NAndPStepTheFavouredElementAndSSwitchesSides)
{
    Boxes(3);
    m_canvas.mSelectAll_Click();
    QList<int> favoured;
    for (int press = 0; press < 3; ++press) {
        m_canvas.Form_KeyPress(u'n');
        favoured.append(m_canvas.FavouredIndex());
    }
    // After selecting all, the first element is the favoured one, so three presses give 2, 3 and
    // then 1 again. P from there wraps the other way, to 3.
    EXPECT_EQ(favoured, QList<int>({2, 3, 1}));
    m_canvas.Form_KeyPress(u'P');
    EXPECT_EQ(m_canvas.FavouredIndex(), 3);
    Select({1});
    EXPECT_FALSE(m_canvas.Form_KeyPress(u'N')) << "one element has nothing to step through";

    m_canvas.mSelectAll_Click();
    EXPECT_FALSE(m_canvas.Form_KeyPress(u's')) << "a one-sided card";
    EXPECT_EQ(m_window.CurrentSide(), 1);
    Design().SetSides(2);
    // Starting on side 1, the first press shows side 2 and the second returns to side 1.
    // Everything is selected again each time, because the switch clears the selection.
    for (qint16 side : {2, 1}) {
        m_canvas.mSelectAll_Click();
        const int resizes = m_host.resizes;
        EXPECT_TRUE(m_canvas.Form_KeyPress(u'S'));
        EXPECT_EQ(m_window.CurrentSide(), side);
        EXPECT_TRUE(m_canvas.Selection().isEmpty());
        EXPECT_EQ(m_host.resizes, resizes + 1);
    }
}

TEST_F(CanvasCommandsTest, MMovesTheSelectionWithThePointerUntilAClickOrEsc)
{
    Boxes(1);
    Select({1});
    m_canvas.SelectOne(Design().GetElement(1));
    Surface& surface = m_canvas.CanvasSurface();
    // Puts the pointer at (5, 9) mm, inside the box, which spans 1 to 11 mm across and 5 to 13 mm
    // down. M has no click to start from, so the move is measured from the last pointer position.
    m_canvas.View_MouseMove(0, 0, surface.ToPixelX(5), surface.ToPixelY(9));

    // Esc leaves the elements where they were.
    ASSERT_TRUE(m_canvas.Form_KeyPress(u'm'));
    EXPECT_EQ(m_canvas.CanvasMode(), DesignCanvasModel::MoveSelection);
    EXPECT_EQ(m_host.pointer, 5);
    m_canvas.View_MouseMove(0, 0, surface.ToPixelX(15), surface.ToPixelY(19));
    // Character 27 is Esc. It ends the move mode but keeps the selection.
    m_canvas.Form_KeyPress(QChar(27));
    EXPECT_EQ(m_canvas.CanvasMode(), DesignCanvasModel::ElementsSelected);
    EXPECT_DOUBLE_EQ(At(1).X(), 1);
    EXPECT_EQ(Steps(), 0);

    // A click completes the move from the last pointer position.
    m_canvas.Form_KeyPress(u'M');
    const float toX = surface.ToPixelX(25);
    const float toY = surface.ToPixelY(24);
    m_canvas.View_MouseMove(0, 0, toX, toY);
    m_canvas.View_MouseDown(DesignCanvasModel::LeftButton, 0, toX, toY);
    m_canvas.View_MouseUp(DesignCanvasModel::LeftButton, 0, toX, toY);
    // The pointer stood at (15, 19) mm when M was pressed and ends at (25, 24), so the box moves
    // by 10 and 5. Measuring from the earlier (5, 9) would give 20 and 15.
    EXPECT_NEAR(At(1).X(), 1 + 10, 0.11);
    EXPECT_NEAR(At(1).Y(), 5 + 5, 0.11);
    EXPECT_EQ(LastCaption(), QStringLiteral("Move"));

    // Not while a tool is active.
    m_canvas.Box_Click();
    // An element is selected as well, so that the refusal of M comes from the active tool and not
    // from an empty selection.
    m_canvas.SelectAdd(Design().GetElement(1));
    EXPECT_FALSE(m_canvas.Form_KeyPress(u'm'));
    EXPECT_EQ(m_canvas.CanvasMode(), DesignCanvasModel::AddFirstCorner);
}

TEST_F(CanvasCommandsTest, AltEnterOpensTheOneElementOrTheCardAndLettersNeedTheirElement)
{
    Boxes(2);
    m_canvas.SelectNone();
    // With nothing selected, Alt+Enter is about the card itself, so the host is asked for the card
    // setup.
    EXPECT_TRUE(m_canvas.Form_KeyUp(Qt::Key_Return, Alt));
    EXPECT_EQ(m_host.cardSetups, 1);
    Select({1, 2});
    // The key is taken, as the result shows, but two elements give no single one to open, and the
    // count of card setups stays at 1.
    EXPECT_TRUE(m_canvas.Form_KeyUp(Qt::Key_Enter, Alt | Shift));
    EXPECT_EQ(m_host.cardSetups, 1) << "two elements: nothing";
    EXPECT_FALSE(m_canvas.Form_KeyUp(Qt::Key_Return, 0));

    // G only for one image element; L only for one element.
    EXPECT_FALSE(m_canvas.Form_KeyPress(u'g'));
    EXPECT_FALSE(m_canvas.Form_KeyPress(u'l'));
    EXPECT_FALSE(m_canvas.Form_KeyPress(u'q'));
    EXPECT_EQ(Steps(), 0);
}

TEST_F(CanvasCommandsTest, LockedElementsRefuseEveryMoveButNotTheirLayer)
{
    // The notifier joins the title and the text with a colon, so this one string checks both.
    const QString lockBox = QStringLiteral("Lock: You cannot move or resize items that are locked.\r\n"
                                           "Locked items are shown with grey grab points.");
    struct Case
    {
        const char* what;
        std::function<void(DesignCanvasModel&)> command;
        bool refused;
    };
    const Case cases[] = {
        {"an arrow key", [](DesignCanvasModel& c) { c.Form_KeyUp(Qt::Key_Left, 0); }, true},
        {"Nudge", [](DesignCanvasModel& c) { c.Nudge(1, 1); }, true},
        {"M", [](DesignCanvasModel& c) { c.Form_KeyPress(u'M'); }, true},
        {"Resize to Fill Card", [](DesignCanvasModel& c) { c.mContextResizeFillCard_Click(); }, true},
        {"Page Up", [](DesignCanvasModel& c) { c.Form_KeyUp(Qt::Key_PageUp, 0); }, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(m_window.New());
        Boxes(2);
        // Only the second of two selected boxes is locked. That is enough to refuse the move for
        // the whole selection, so the unlocked box must stay in place too.
        At(2).SetLocked(true);
        // Selecting all takes in the locked element as well; without it the commands would have
        // nothing to refuse.
        m_canvas.mSelectAll_Click();
        m_notifier.Clear();
        const QString before = Design().GetLayoutAsString();
        c.command(m_canvas);
        if (c.refused) {
            EXPECT_EQ(m_notifier.Shown(), lockBox) << c.what;
            EXPECT_EQ(Design().GetLayoutAsString().toStdString(), before.toStdString()) << c.what;
            EXPECT_EQ(Steps(), 0) << c.what;
            // For M this shows that the move mode was not entered; the other commands must leave
            // the selection mode as it was.
            EXPECT_EQ(m_canvas.CanvasMode(), DesignCanvasModel::ElementsSelected) << c.what;
        } else {
            // A lock holds an element's place and size but not its layer, so Page Up goes through
            // without a message and records its step.
            EXPECT_TRUE(m_notifier.Messages().empty()) << c.what;
            EXPECT_EQ(Steps(), 1) << c.what;
        }
    }
}

} // namespace
