// A design window's channel end as the program makes it: every layout the window shows has the
// window's end as its container, a main program's answers reach the layout and the status bar,
// and a main program's request to show a layout opens it here or in a new window.
#include "designer/program/BrlMain.h"
#include "designer/program/DesignerProgram.h"

#include "DesignerTestSupport.h"
#include "DesignerWidgetsSupport.h"
#include "channel/ChannelFolder.h"
#include "channel/RResponder.h"
#include "layout/TagList.h"

#include <QLabel>
#include <QVariant>

namespace {

using DesignerTesting::AddBox;
using DesignerTesting::WriteLayout;

// Runs a real program with one design window and, in the same process, a responder that plays the
// main program. Tests drive the channel from both ends: a variable lookup in the layout is
// answered by the responder, and Open() sends a request the other way.
class DesignWindowChannelTest : public DesignerTesting::DesignerFixture
{
protected:
    void SetUp() override
    {
        DesignerFixture::SetUp();
        m_program = DesignerTesting::StartDesigner(PathIn(QStringLiteral("brinlay")));
        ASSERT_EQ(m_program->WindowCount(), 1);

        // A main program in the program's own channel folder.
        m_lobbrix.SetResponseId(2);
        m_lobbrix.SetTimeout(1000);
        // The status bar test expects only "Lobbrix" from this title, the part before the dash.
        m_lobbrixWindow.setProperty("windowTitle", QStringLiteral("Lobbrix - Reception"));
        // Walks the requested tags and answers tag 2 alone; a request without it leaves the reply
        // empty.
        QObject::connect(&m_lobbrix, &RResponder::GotTaggedData, [](TagList& request, TagList& reply, quint32&) {
            request.StartIterator();
            while (request.MoreTags()) {
                if (request.GetNextTag() == 2)
                    reply.AddTag(2, Variant(QStringLiteral("Jane Doe")));
            }
        });
        ASSERT_TRUE(m_lobbrix.SetParent(&m_lobbrixWindow));
    }
    void TearDown() override
    {
        // Detach before the members go: m_lobbrixWindow is declared after m_lobbrix, so it is
        // destroyed first. A test may already have detached the responder, so this can be a second
        // call.
        m_lobbrix.SetParent(nullptr);
        m_program.reset();
        DesignerFixture::TearDown();
    }

    // The front window stays the first one even after a second opens, which the tests rely on.
    BrlMain& Window() const { return *m_program->GetDesignWindows().front(); }
    BrlMainModel& Model() const { return Window().Model(); }
    bool ShowsWindowsEnd() const { return LayoutContainer::Of(Model().Design()) == &Window().Radio(); }
    // True only if the request was sent, exactly one tag came back and its value is true, so a
    // refusal and a missing answer look alike.
    bool Open(const QString& file)
    {
        TagList request;
        request.AddTag(8, Variant(file));
        TagList reply;
        return m_lobbrix.SendTagListTo(3, request, &reply) && reply.Count() == 1 && reply.Value(1).ToBoolean();
    }

    std::unique_ptr<DesignerProgram> m_program;
    RResponder m_lobbrix;
    QObject m_lobbrixWindow;
};

TEST_F(DesignWindowChannelTest, TheMainProgramsValuesReachTheLayoutAndTheStatusBar)
{
    EXPECT_TRUE(ShowsWindowsEnd());
    EXPECT_EQ(Model().Design().ExpressionAdapter_GetVariableValue(QStringLiteral("NAME")).ToText(),
              QStringLiteral("Jane Doe"));
    auto* panel = Window().findChild<QLabel*>(QStringLiteral("Panel4"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->toolTip(), QStringLiteral("Connection to Lobbrix"));
    EXPECT_FALSE(panel->pixmap().isNull());

    m_lobbrix.SetParent(nullptr);
    // The value is ignored; the lookup is made so that the window asks again with the responder
    // detached.
    Model().Design().ExpressionAdapter_GetVariableValue(QStringLiteral("NAME"));
    EXPECT_EQ(panel->toolTip(), QStringLiteral("Connection Broken"));
}

TEST_F(DesignWindowChannelTest, AShownLayoutOpensInACleanWindowOrInANewOne)
{
    const QString pass = PathIn(QStringLiteral("pass.bnl"));
    WriteLayout(pass, 1, 2);
    ASSERT_TRUE(Open(pass));
    EXPECT_EQ(Model().DesignFile(), pass);
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Brinlay  -  [") + pass + QLatin1Char(']'));
    EXPECT_TRUE(ShowsWindowsEnd()) << "a loaded layout keeps the window's end";
    EXPECT_EQ(m_program->WindowCount(), 1);

    // This recorded edit is what separates the two Open() calls, which name the same file: the
    // first reuses the window, the second must not.
    ASSERT_TRUE(Model().RecordEdit(QStringLiteral("Box"), [this] {
        AddBox(Model().Design(), 1, 1, 5, 5, 0);
        return true;
    }));
    ASSERT_TRUE(Open(pass));
    ASSERT_EQ(m_program->WindowCount(), 2);
    // The two elements loaded from the file plus the added box make 3; reloading in place would
    // have lost the box.
    EXPECT_EQ(Model().Design().ElementCount(), 3) << "the changed design stays";
    BrlMain* second = m_program->GetDesignWindows().at(1);
    EXPECT_EQ(second->Model().DesignFile(), pass);
    EXPECT_EQ(LayoutContainer::Of(second->Model().Design()), &second->Radio());
}

} // namespace
