// The design window's end of the message channel with a peer in this process: the peer search
// and its title filter, the field values and pictures a layout asks for, the field list, the
// answers to a peer's requests and the refusal of another user's connections.
#include "../channel/PeerProcess.h"
#include "DesignerTestSupport.h"

#include "channel/ChannelFolder.h"
#include "channel/DesignerRequestAnswers.h"
#include "channel/RResponder.h"
#include "designer/canvas/DesignerEngineHost.h"
#include "designer/documents/SampleData.h"
#include "designer/program/DesignChannel.h"
#include "expressions/LoaderFieldText.h"
#include "foundation/StringList.h"
#include "layout/EngineHost.h"
#include "layout/LayoutFile.h"
#include "layout/TagList.h"
#include "rendering/ImageElement.h"
#include "rendering/Storage.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QVariant>
#include <functional>
#include <unistd.h>

using namespace DesignerTesting;

namespace {

// A peer end in this process: answers each entry by its code from the table (a code without
// an answer gets none), and counts the requests of each code.
struct Peer
{
    using Answerer = std::function<void(const Variant& value, TagList& reply)>;

    RResponder end;
    QObject form;
    QMap<qint16, Answerer> answers;
    QMap<qint16, int> asked;

    // SetParent comes last, when folder, identity, title and handler are in place, so no request
    // can meet a half-prepared end. The handler captures this, so a Peer has to stay at its
    // address.
    Peer(const QString& folder, qint16 identity, const QString& title)
    {
        end.SetFolder(folder);
        end.SetResponseId(identity);
        end.SetTimeout(1000);
        form.setProperty("windowTitle", QVariant(title));
        QObject::connect(&end, &RResponder::GotTaggedData, [this](TagList& request, TagList& reply, quint32&) {
            // The iterator is rewound first, and GetValue then belongs to the entry that
            // GetNextTag has just reached. A code is counted whether or not it has an answer, so a
            // test can also see requests that went unanswered.
            request.StartIterator();
            while (request.MoreTags()) {
                const qint16 code = request.GetNextTag();
                ++asked[code];
                if (answers.contains(code))
                    answers.value(code)(request.GetValue(), reply);
            }
        });
        EXPECT_TRUE(end.SetParent(&form));
    }

    // The reply carries the code of the request. The value is copied into the answerer, and a
    // second call for the same code replaces the first.
    void Answer(qint16 code, const Variant& value)
    {
        answers.insert(code, [code, value](const Variant&, TagList& reply) { reply.AddTag(code, value); });
    }
};

} // namespace

// Joins a real channel to a real window model, with both ends of the conversation in one thread. A
// field in the design goes from the layout to its container, the channel, and over the radio to a
// Peer in the same folder; without an answer the sample data steps in. Requests from a Peer travel
// the other way and reach the window through the callbacks set here, which record what they were
// asked.
class DesignChannelTest : public DesignerFixture
{
protected:
    void SetUp() override
    {
        DesignerFixture::SetUp();
        // The host is installed for the whole process by address, so TearDown has to take it out
        // again before m_host is destroyed.
        EngineHost::Install(&m_host);
        // The sample data is shared by the whole process. It is set aside and replaced by an empty
        // set, so that values from elsewhere can't answer a field, and TearDown puts it back.
        m_savedSamples = SampleData::Program();
        SampleData::Program() = SampleData();

        DesignChannel::Window window;
        window.design = [this]() -> Layout& { return m_window.Design(); };
        // This answer decides where a layout opens on a peer's request: true leads to loadHere,
        // false to openInNewWindow.
        window.canDiscardQuiet = [this] { return m_window.CanDiscardDrawingQuiet(); };
        window.loadHere = [this](const QString& file) {
            m_loadedHere << file;
            return m_window.LoadCardDesign(file);
        };
        // Nothing is opened here. The path is noted and success reported, so the peer gets a true
        // answer as it would for a real window.
        window.openInNewWindow = [this](const QString& file) {
            m_newWindows << file;
            return true;
        };
        // Picture name and tooltip are joined by a space, so one string compares both.
        window.showConnection = [this](const QString& picture, const QString& toolTip) {
            m_panel << picture + QLatin1Char(' ') + toolTip;
        };
        m_channel = std::make_shared<DesignChannel>(std::move(window));
        // Folder, timeout, logger and title are set before Attach, so the channel starts out in
        // the test's own folder and its first log line is caught.
        m_channel->Radio().SetFolder(Folder());
        m_channel->Radio().SetTimeout(1000);
        m_channel->Radio().SetLogger([this](const QString& line) { m_logged << line; });
        m_form.setProperty("windowTitle", QStringLiteral("Brinlay  -  Untitled"));
        ASSERT_TRUE(m_channel->Attach(&m_form));
        // The layout asks its container for fields and pictures; without this line the design
        // would not reach the channel.
        m_window.SetContainer(m_channel);
    }

    // Puts back what SetUp changed for the whole process, as the next test runs in the same one.
    void TearDown() override
    {
        SampleData::Program() = m_savedSamples;
        EngineHost::Install(nullptr);
        Storage::Unload();
    }

    QString Folder() const { return PathIn(QStringLiteral("channel")); }
    // The peer lives as long as the returned pointer, so a test ends one in mid-conversation with
    // reset().
    std::unique_ptr<Peer> StartPeer(const QString& title, qint16 identity = DesignChannel::LobbrixId)
    {
        return std::make_unique<Peer>(Folder(), identity, title);
    }
    Layout& Design() { return m_window.Design(); }
    // Names in brackets are looked up through the design and so through the channel. Most tests
    // use this to set off a request.
    QString Expand(const QString& text) { return Loader::ExpandFieldText(text, &Design(), true, false); }

    // A request from the peer to the designer; the reply it got back.
    static TagList AskDesigner(Peer& peer, qint16 code, const Variant& value)
    {
        TagList request;
        request.AddTag(code, value);
        TagList reply;
        // Both ends live in this thread, so the designer's end is served while this call waits for
        // the reply. EXPECT is used because GoogleTest's ASSERT macros can't stand in a function
        // that returns a value.
        EXPECT_TRUE(peer.end.SendTagListTo(DesignChannel::OwnId, request, &reply));
        return reply;
    }

    DesignerEngineHost m_host;
    SampleData m_savedSamples;
    BrlMainModel m_window;
    QObject m_form;
    std::shared_ptr<DesignChannel> m_channel;
    QStringList m_loadedHere;
    QStringList m_newWindows;
    QStringList m_panel;
    QStringList m_logged;
};

// The comparison ignores letter case, and a peer's name is not enough by itself: a designer window
// whose open file is named after a peer program is still refused, or two designers could take each
// other for peers.
TEST(DesignChannelTitles, OnlyLongTitlesNamingAPeerProgramAndNotTheDesignerQualify)
{
    const struct
    {
        const char* title;
        bool taken;
    } cases[] = {
        {"Lobbrix - Jane Smith", true},
        {"lobbrix - reception", true},
        {"PICTAVO Studio", true},
        {"Lobbrix1", false}, // 8 characters are never examined
        {"Lobbrix12", true}, // 9 are
        {"Brinlay - Lobbrix pass.bnl", false},
        {"Brinlay  -  Untitled", false},
        {"Some other program", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesignChannel::TitleQualifies(QString::fromUtf8(c.title)), c.taken) << c.title;
}

// The field name comes from the layout and ends up in a path, so it is turned into a plain file
// name first. Simple names go between "Brl" and "Temp.jpg" unchanged, as Staff_2 does; an empty
// one leaves just "BrlTemp.jpg".
TEST(DesignChannelPictures, FieldNamesBecomeNamesInsideThePicturesFolder)
{
    const struct
    {
        const char* field;
        const char* name; // the expected name; nullptr when only its shape is checked
    } cases[] = {
        {"Visitor", "BrlVisitorTemp.jpg"},
        {"Staff_2", "BrlStaff_2Temp.jpg"},
        {"", "BrlTemp.jpg"},
        {"../../etc/passwd", nullptr},
        {"a/b", nullptr},
        {"..", nullptr},
        {"back\\slash", nullptr},
        {"Émile", nullptr},
    };
    // The folder need not exist, as the test works on path texts and opens no file.
    const QDir folder(QStringLiteral("/run/pictures"));
    for (const auto& c : cases) {
        const QString field = QString::fromUtf8(c.field);
        const QString name = DesignChannel::PictureFileName(field);
        if (c.name != nullptr) {
            EXPECT_EQ(name, QString::fromUtf8(c.name));
            continue;
        }
        // A changed name keeps only safe characters and gains a hash.
        EXPECT_TRUE(name.startsWith(QStringLiteral("Brl")) && name.endsWith(QStringLiteral("Temp.jpg"))) << c.field;
        EXPECT_FALSE(name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
                     name.contains(QStringLiteral("..")))
            << c.field;
        // The parent of the resulting path must be the folder itself, which rules out both a way
        // up and a subfolder.
        EXPECT_EQ(QFileInfo(folder.filePath(name)).absolutePath(), folder.absolutePath()) << c.field;
    }
    // Fields that differ only in characters that are dropped still get files of their own.
    EXPECT_NE(DesignChannel::PictureFileName(QStringLiteral("a/b")),
              DesignChannel::PictureFileName(QStringLiteral("ab")));
    // Both names shrink to "ab", so the hash is what tells them apart. Without it one field's
    // picture would overwrite the other's.
    EXPECT_NE(DesignChannel::PictureFileName(QStringLiteral("a/b")),
              DesignChannel::PictureFileName(QStringLiteral("a.b")));
    // A long name is cut to 64 characters before its hash.
    const QString longName = DesignChannel::PictureFileName(QString(100, QLatin1Char('A')));
    EXPECT_TRUE(longName.startsWith(QStringLiteral("Brl") + QString(64, QLatin1Char('A')) + QLatin1Char('_')));
    // Prefix, 64 letters, underscore and "Temp.jpg" make 3 + 64 + 1 + 8 = 76 characters, which
    // leaves fewer than 24 for the hash.
    EXPECT_LT(longName.size(), 100);
    // A star would split the request's value: such a field asks for nothing.
    EXPECT_TRUE(DesignChannel::PictureFileName(QStringLiteral("Vis*itor")).isEmpty());
}

// A field the sample data doesn't know still exists and is not empty, and it shows its name. One
// that was added with an empty text does count as empty. The two cases have to stay apart.
TEST_F(DesignChannelTest, WithoutAPeerFieldsComeFromTheSampleDataOrShowTheirNameInItalics)
{
    EXPECT_EQ(Expand(QStringLiteral("[NAME]")), QStringLiteral("<i>NAME</i>"));
    EXPECT_FALSE(Design().ExpressionAdapter_IsVariableEmpty(QStringLiteral("NAME")));
    SampleData::Program().Add(QStringLiteral("NAME"), QStringLiteral("Jane Sample"));
    SampleData::Program().Add(QStringLiteral("EMPTY"), QString());
    EXPECT_EQ(Expand(QStringLiteral("[NAME]")), QStringLiteral("Jane Sample"));
    EXPECT_TRUE(Design().ExpressionAdapter_DoesVariableExist(QStringLiteral("UNKNOWN")));
    EXPECT_TRUE(Design().ExpressionAdapter_IsVariableEmpty(QStringLiteral("EMPTY")));
    // No peer was found, so the status panel was never touched.
    EXPECT_TRUE(m_panel.isEmpty());
}

TEST_F(DesignChannelTest, APeerAnswersFieldsAndTheLayoutAnswersItsSerialNumber)
{
    auto peer = StartPeer(QStringLiteral("Lobbrix - Jane Smith"));
    // Code 1 asks whether a field exists, code 2 asks for its value and code 7 whether it is
    // empty. This peer has no answer for 7, which makes the channel fall back for that question
    // alone.
    peer->answers.insert(1, [](const Variant& name, TagList& reply) {
        reply.AddTag(1, Variant(name.ToText() == QLatin1String("VISITORNAME")));
    });
    peer->Answer(2, Variant(QStringLiteral("Jane Doe")));
    // The empty sample value contradicts the peer's text on purpose, so the emptiness test below
    // shows which source was used.
    SampleData::Program().Add(QStringLiteral("VISITORNAME"), QString());
    Design().SetNextSerial(42);

    EXPECT_EQ(Expand(QStringLiteral("Hello [VISITORNAME]")), QStringLiteral("Hello Jane Doe"));
    // The peer's answer counts, where the sample data would say that every field exists.
    EXPECT_FALSE(Design().ExpressionAdapter_DoesVariableExist(QStringLiteral("OTHER")));
    // The main program does not answer the emptiness test: the sample data does.
    EXPECT_TRUE(Design().ExpressionAdapter_IsVariableEmpty(QStringLiteral("VISITORNAME")));
    // Several requests have gone out, but the panel got one line: it is told when the connection
    // changes, not at each request.
    EXPECT_EQ(m_panel, QStringList{QStringLiteral("LobbrixIcon Connection to Lobbrix")});

    // SerialNumber in any case is the layout's own, except for the emptiness test.
    peer->asked.clear();
    EXPECT_EQ(Design().ExpressionAdapter_GetVariableValue(QStringLiteral("sErIaLnUmBeR")).ToText(),
              QStringLiteral("42"));
    EXPECT_TRUE(Design().ExpressionAdapter_DoesVariableExist(QStringLiteral("SERIALNUMBER")));
    // QMap gives 0 for a code that was not counted, so a sum of 0 means that neither question left
    // the designer.
    EXPECT_EQ(peer->asked.value(1) + peer->asked.value(2), 0);
    // The result doesn't matter here, just that the question was sent to the peer.
    Design().ExpressionAdapter_IsVariableEmpty(QStringLiteral("SerialNumber"));
    EXPECT_EQ(peer->asked.value(7), 1);
}

// These requests expect exactly one entry back. A reply with two is dropped as a whole; the first
// entry is not used either.
TEST_F(DesignChannelTest, AReplyOfTwoEntriesIsIgnoredByEverySender)
{
    auto peer = StartPeer(QStringLiteral("Lobbrix - Jane Smith"));
    // Codes 2, 3 and 5 stand for a field's value, its picture and the question whether the peer
    // supports a feature. Each answer would be accepted if it came once.
    for (qint16 code : {2, 3, 5}) {
        peer->answers.insert(code, [code](const Variant&, TagList& reply) {
            reply.AddTag(code, code == 2 ? Variant(QStringLiteral("Jane Doe")) : Variant(true));
            reply.AddTag(code, code == 2 ? Variant(QStringLiteral("John Doe")) : Variant(true));
        });
    }
    EXPECT_EQ(Expand(QStringLiteral("[VISITORNAME]")), QStringLiteral("<i>VISITORNAME</i>"));
    EXPECT_FALSE(m_channel->DoesRemoteRadioSupport(QStringLiteral("iptFieldList")));
    EXPECT_TRUE(m_channel->FieldPicture(QStringLiteral("Visitor")).isNull());
    // One request, no more: a reply that is ignored does not cause a second attempt.
    EXPECT_EQ(peer->asked.value(2), 1);
}

TEST_F(DesignChannelTest, TheSearchTakesOnlyAnEndWhoseTitleNamesAPeerProgram)
{
    // Ends that must never be taken: a short title, the designer's name, another designer.
    auto shortTitle = StartPeer(QStringLiteral("Lobbrix1"));
    auto designerTitle = StartPeer(QStringLiteral("Brinlay - Lobbrix.bnl"));
    // This title would pass the filter by itself. What keeps the end from being taken is its
    // identity, the designer's own.
    auto otherDesigner = StartPeer(QStringLiteral("Lobbrix preview"), DesignChannel::OwnId);
    auto wanted = StartPeer(QStringLiteral("lobbrix - reception"));
    for (Peer* peer : {shortTitle.get(), designerTitle.get(), otherDesigner.get(), wanted.get()}) {
        // Each end answers with its own title, so the value that comes back tells which of the
        // four was taken.
        const QString title = peer->form.property("windowTitle").toString();
        peer->answers.insert(2, [title](const Variant&, TagList& reply) { reply.AddTag(2, Variant(title)); });
    }
    EXPECT_EQ(Design().ExpressionAdapter_GetVariableValue(QStringLiteral("X")).ToText(),
              QStringLiteral("lobbrix - reception"));
}

TEST_F(DesignChannelTest, APeerThatGoesAwayShowsBrokenAndAFreshOneIsFoundAgain)
{
    auto peer = StartPeer(QStringLiteral("Lobbrix - Jane Smith"));
    peer->Answer(2, Variant(QStringLiteral("Jane Doe")));
    EXPECT_EQ(Expand(QStringLiteral("[V]")), QStringLiteral("Jane Doe"));
    // The peer vanishes while the channel still counts on it. The next request finds that out,
    // reports the broken connection and falls back to the field's name within the same call.
    peer.reset();
    EXPECT_EQ(Expand(QStringLiteral("[V]")), QStringLiteral("<i>V</i>"));
    ASSERT_FALSE(m_panel.isEmpty());
    EXPECT_EQ(m_panel.last(), QStringLiteral("NoConnection Connection Broken"));
    // Nothing has to be attached again: the next request searches anew and finds this end.
    peer = StartPeer(QStringLiteral("Lobbrix - John Smith"));
    peer->Answer(2, Variant(QStringLiteral("John Doe")));
    EXPECT_EQ(Expand(QStringLiteral("[V]")), QStringLiteral("John Doe"));
    EXPECT_EQ(m_panel, (QStringList{QStringLiteral("LobbrixIcon Connection to Lobbrix"),
                                    QStringLiteral("NoConnection Connection Broken"),
                                    QStringLiteral("LobbrixIcon Connection to Lobbrix")}));
    // A photo-ID program gets its own picture; other identities change nothing.
    m_panel.clear();
    // The old peer has to go first, so that the photo-ID program is the one left to find.
    peer.reset();
    auto pictavo = StartPeer(QStringLiteral("Pictavo Studio"), DesignChannel::PictavoId);
    Expand(QStringLiteral("[V]"));
    ASSERT_FALSE(m_panel.isEmpty());
    // The last line is compared, as the loss of the previous peer may be reported before the new
    // connection.
    EXPECT_EQ(m_panel.last(), QStringLiteral("PictavoIcon Connection to Pictavo"));
}

// The channel first asks with code 5 whether "iptFieldList" is supported and sends code 6 after a
// yes. In the third case the peer has a name to offer but says no, so code 6 is not sent and
// nothing is listed.
TEST_F(DesignChannelTest, TheFieldListComesOnlyFromAPeerThatSupportsIt)
{
    const struct
    {
        bool supported;
        QStringList offered;
        QStringList listed;
        int listRequests;
    } cases[] = {
        {true,
         {QStringLiteral("VISITORNAME"), QStringLiteral("COMPANY")},
         {QStringLiteral("VISITORNAME"), QStringLiteral("COMPANY")},
         1},
        {true, {}, {}, 1}, // the main program: supported, but no names
        {false, {QStringLiteral("VISITORNAME")}, {}, 0},
    };
    for (const auto& c : cases) {
        // Each round gets a peer of its own, which ends with the round, so the request counts
        // start at zero again.
        auto peer = StartPeer(QStringLiteral("Lobbrix - Jane Smith"));
        peer->answers.insert(5, [&c](const Variant& key, TagList& reply) {
            reply.AddTag(5, Variant(c.supported && key.ToText() == QLatin1String("iptFieldList")));
        });
        // The names come back under code 1, not 6, and there may be several or none. The limit of
        // one entry does not hold for this reply.
        peer->answers.insert(6, [&c](const Variant&, TagList& reply) {
            for (const QString& name : c.offered)
                reply.AddTag(1, Variant(name));
        });
        StringList list;
        // GetVariableList adds to the caller's list, so an entry that was there before stays in
        // front.
        list.Add(QStringLiteral("KEPT"));
        m_channel->GetVariableList(list);
        QStringList names;
        // StringList counts from 1, so the loop includes Count().
        for (int index = 1; index <= list.Count(); ++index)
            names << list.Items(index);
        EXPECT_EQ(names, QStringList{QStringLiteral("KEPT")} + c.listed);
        EXPECT_EQ(peer->asked.value(6), c.listRequests);
    }
}

TEST_F(DesignChannelTest, ThePeersRequestsAreAnsweredWithoutChangingTheDesign)
{
    auto peer = StartPeer(QStringLiteral("Lobbrix - Jane Smith"));
    SampleData::Program().Add(QStringLiteral("NAME"), QStringLiteral("Jane Sample"));
    Design().SetNextSerial(7);
    const QString before = Design().GetLayoutAsString();

    // Code 0 expands a whole text, here with a sample value and the next serial number in it. Code
    // 1 is true even for a name the sample data doesn't hold, and code 2 gives that name back in
    // capitals. To the question about the field list the designer answers no.
    const struct
    {
        qint16 code;
        Variant value;
        Variant answer;
    } cases[] = {
        {0, Variant(QStringLiteral("[NAME] #[SerialNumber]")), Variant(QStringLiteral("Jane Sample #7"))},
        {1, Variant(QStringLiteral("anything")), Variant(true)},
        {2, Variant(QStringLiteral("visitorName")), Variant(QStringLiteral("VISITORNAME"))},
        {5, Variant(QStringLiteral("iptFieldList")), Variant(false)},
    };
    for (const auto& c : cases) {
        const TagList reply = AskDesigner(*peer, c.code, c.value);
        ASSERT_EQ(reply.Count(), 1) << c.code;
        EXPECT_EQ(reply.tag(1), c.code);
        EXPECT_EQ(reply.Value(1).ToText(), c.answer.ToText()) << c.code;
    }
    // Codes the designer does not answer get no entry.
    for (qint16 code : {3, 4, 6, 7, 99})
        EXPECT_EQ(AskDesigner(*peer, code, Variant(QStringLiteral("x"))).Count(), 0) << code;
    // The whole layout text is compared, so a request that altered any saved part of the design
    // would show, even if the window were not marked as changed.
    EXPECT_EQ(Design().GetLayoutAsString(), before);
    EXPECT_FALSE(m_window.IsDirty());
}

TEST_F(DesignChannelTest, OnlyAnAbsolutePathToARealLayoutFileIsOpened)
{
    auto peer = StartPeer(QStringLiteral("Lobbrix - Jane Smith"));
    WriteLayout(PathIn(QStringLiteral("pass.bnl")), 1, 2);
    WriteLayout(PathIn(QStringLiteral("upper.BNL")), 1, 1);
    WriteLayout(PathIn(QStringLiteral("layout.txt")), 1, 1);
    // An ASSERT inside the lambda leaves just the lambda, not the test. The file is closed when it
    // goes out of scope, so its bytes are written before the channel reads them.
    const auto write = [this](const QString& name, const QByteArray& bytes) {
        QFile file(PathIn(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write(QStringLiteral("notes.bnl"), "just some text\n");
    write(QStringLiteral("short.bnl"), "\xd1\xea");
    write(QStringLiteral("legacy.ccl"), QByteArray::fromHex("93190228") + QByteArray(12, '\0'));
    // Both .ccl files are 16 bytes long and differ in their first four. One is accepted and the
    // other refused, so the extension does not settle it.
    write(QStringLiteral("wrong.ccl"), QByteArray::fromHex("d1ea1301") + QByteArray(12, '\0'));
    const QString workingFolder = QDir::currentPath();
    // The relative "pass.bnl" must name a file that really exists, so that its refusal can come
    // from the missing folder part alone. The working folder belongs to the whole process and is
    // set back as soon as the paths are checked.
    QDir::setCurrent(m_folder.path());

    const struct
    {
        QString path;
        bool opened;
    } cases[] = {
        {QStringLiteral("pass.bnl"), false}, // relative
        {PathIn(QStringLiteral("missing.bnl")), false},
        {PathIn(QStringLiteral("layout.txt")), false},
        {PathIn(QStringLiteral("notes.bnl")), false},
        {PathIn(QStringLiteral("short.bnl")), false},
        {PathIn(QStringLiteral("wrong.ccl")), false},
        {m_folder.path(), false},
        {PathIn(QStringLiteral("legacy.ccl")), true},
        {PathIn(QStringLiteral("upper.BNL")), true},
        {PathIn(QStringLiteral("pass.bnl")), true},
    };
    // The rule is first checked directly, then once more through the channel for the refused
    // paths, where opening would have visible effects.
    for (const auto& c : cases)
        EXPECT_EQ(DesignChannel::IsOpenableLayout(c.path), c.opened) << c.path.toStdString();
    QDir::setCurrent(workingFolder);

    for (const auto& c : cases) {
        if (c.opened)
            continue;
        const TagList reply = AskDesigner(*peer, 8, Variant(c.path));
        // A refusal is an answer too: one entry holding false, unlike the codes the designer
        // doesn't handle, which get no entry.
        ASSERT_EQ(reply.Count(), 1);
        EXPECT_FALSE(reply.Value(1).ToBoolean()) << c.path.toStdString();
    }
    EXPECT_TRUE(m_loadedHere.isEmpty());
    EXPECT_TRUE(m_newWindows.isEmpty());

    // A clean window shows the design itself ...
    TagList reply = AskDesigner(*peer, 8, Variant(PathIn(QStringLiteral("pass.bnl"))));
    EXPECT_TRUE(reply.Value(1).ToBoolean());
    EXPECT_EQ(m_loadedHere, QStringList{PathIn(QStringLiteral("pass.bnl"))});
    EXPECT_EQ(Design().ElementCount(), 2);
    // ... one with changes keeps them and has a new window opened.
    ASSERT_TRUE(m_window.RecordEdit(QStringLiteral("Box"), [this] {
        AddBox(Design(), 1, 1, 5, 5, 0);
        return true;
    }));
    // The recorded box makes the window unwilling to discard its drawing, so the same request now
    // takes the other way.
    reply = AskDesigner(*peer, 8, Variant(PathIn(QStringLiteral("upper.BNL"))));
    EXPECT_TRUE(reply.Value(1).ToBoolean());
    EXPECT_EQ(m_newWindows, QStringList{PathIn(QStringLiteral("upper.BNL"))});
    // Two elements from pass.bnl and the added box: the design in the window was not replaced.
    EXPECT_EQ(Design().ElementCount(), 3);
}

TEST_F(DesignChannelTest, EndsOfAnotherUserAreRefusedBothWays)
{
    auto peer = StartPeer(QStringLiteral("Lobbrix - Jane Smith"));
    peer->Answer(2, Variant(QStringLiteral("Jane Doe")));
    // The probe makes the designer's radio believe that the other end runs under a different user.
    // The peer's own end is left as it is, so both refusals below come from the designer.
    m_channel->Radio().SetPeerUidProbe([](qintptr) { return std::optional<uid_t>(::geteuid() + 1); });
    // The designer does not take the peer ...
    EXPECT_EQ(Expand(QStringLiteral("[V]")), QStringLiteral("<i>V</i>"));
    EXPECT_EQ(peer->asked.value(2), 0);
    // ... and does not answer it.
    TagList request;
    request.AddTag(1, Variant(QStringLiteral("V")));
    TagList reply;
    EXPECT_FALSE(peer->end.SendTagListTo(DesignChannel::OwnId, request, &reply));
    EXPECT_EQ(reply.Count(), 0);
    // One line for the peer that was not taken and one for the request that was not answered;
    // there may be more.
    EXPECT_GE(m_logged.filter(QStringLiteral("refused")).size(), 2);
}

// Adds one picture element that covers the whole card and takes its image from the field
// "Visitor". A single pixel in the middle then tells which photo was drawn.
class DesignChannelPictureTest : public DesignChannelTest
{
protected:
    void SetUp() override
    {
        DesignChannelTest::SetUp();
        m_image = std::make_shared<ImageElement>();
        CommonAttrbutes& a = *m_image->Element_Attribs();
        a.SetX(0);
        a.SetY(0);
        a.SetWidthValue(Design().Width());
        a.SetHeightValue(Design().Height());
        a.SetBorderThickness(-1);
        // Stretched to the frame, the upright 60 by 80 photo fills the wide card. Kept in
        // proportion, it could leave parts uncovered.
        m_image->SetClipMode(ImageElement::Stretch);
        m_image->SetPictavoField(QStringLiteral("Visitor"));
        Design().AddElement(m_image);
    }

    // The colour in the middle of the drawn card.
    QRgb Middle()
    {
        // Each call draws the card again and so asks for the photo again, which lets a test change
        // visitors between two calls.
        const QImage picture = m_window.Picture(QSize(200, 130));
        return picture.pixel(100, 65);
    }

    static QImage Plain(const QColor& colour)
    {
        QImage photo(60, 80, QImage::Format_RGB32);
        photo.fill(colour);
        return photo;
    }

    // JPEG does not keep colours exactly, so each channel may be off by up to 23. The test colours
    // lie much further apart: red and blue here differ by 190 in two channels.
    static bool Near(QRgb pixel, const QColor& colour)
    {
        return qAbs(qRed(pixel) - colour.red()) < 24 && qAbs(qGreen(pixel) - colour.green()) < 24 &&
               qAbs(qBlue(pixel) - colour.blue()) < 24;
    }

    std::shared_ptr<ImageElement> m_image;
    // Stands for the photo on the main program's screen. It is read when a request is answered, so
    // assigning it is enough to change the visitor.
    QImage m_photo;
};

TEST_F(DesignChannelPictureTest, TheVisitorsPhotoIsDrawnAndANewVisitorsReplacesIt)
{
    auto peer = StartPeer(QStringLiteral("Lobbrix - Jane Smith"));
    // The main program's real answering code runs here, so the test covers both sides: one writes
    // the picture file and the other reads it.
    const DesignerRequestAnswers lobbrix(
        Folder(), [this] { return m_photo; }, [] { return QImage(); });
    QString requested;
    peer->answers.insert(3, [&](const Variant& value, TagList& reply) {
        requested = value.ToText();
        // The entry is packed into a request of its own, since Answer takes a whole request while
        // the peer's handler deals with one entry at a time.
        TagList one;
        one.AddTag(3, value);
        lobbrix.Answer(one, reply);
    });

    m_photo = Plain(QColor(220, 30, 30));
    EXPECT_TRUE(Near(Middle(), QColor(220, 30, 30)));
    const QString file = ChannelFolder::PicturesPath(Folder()) + QStringLiteral("/BrlVisitorTemp.jpg");
    // The value is the field, a star and the full path where the picture is to be written. The
    // star is the separator, which is why a field name can't contain one.
    EXPECT_EQ(requested, QStringLiteral("Visitor*") + file);
    EXPECT_TRUE(QFileInfo::exists(file));

    // The second photo goes to the same file name as the first, so the design has to read the file
    // again and not reuse what it drew before.
    m_photo = Plain(QColor(30, 30, 220));
    EXPECT_TRUE(Near(Middle(), QColor(30, 30, 220)));

    // No photo on the main screen: the element's sample picture, not the last visitor's.
    m_photo = QImage();
    // The blue photo was the last one drawn. It must not stay on the card once the peer has none
    // to give.
    const QRgb sample = Middle();
    EXPECT_FALSE(Near(sample, QColor(30, 30, 220)));
    // An element being dragged is not drawn at all.
    m_photo = Plain(QColor(220, 30, 30));
    m_image->Element_SetEdited(true);
    EXPECT_FALSE(Near(Middle(), QColor(220, 30, 30)));
}

TEST_F(DesignChannelPictureTest, APictureIsNeverReadThroughALink)
{
    auto peer = StartPeer(QStringLiteral("Lobbrix - Jane Smith"));
    // A peer that says it wrote the picture, where a link to another file lies.
    peer->Answer(3, Variant(true));
    const QString outside = PathIn(QStringLiteral("outside.jpg"));
    // The link leads to a good JPEG, so a null picture can't be put down to unreadable data.
    ASSERT_TRUE(Plain(QColor(220, 30, 30)).save(outside, "JPEG"));
    const QString pictures = ChannelFolder::PicturesPath(Folder());
    // The channel folder is prepared before the pictures folder inside it, and both must exist
    // before the link can be made.
    ASSERT_TRUE(ChannelFolder::Prepare(Folder()) && ChannelFolder::Prepare(pictures));
    ASSERT_TRUE(QFile::link(outside, pictures + QStringLiteral("/BrlVisitorTemp.jpg")));
    EXPECT_TRUE(m_channel->FieldPicture(QStringLiteral("Visitor")).isNull());
    // A field name with a path in it still asks for a file directly inside the folder.
    QString requested;
    peer->answers.insert(3, [&](const Variant& value, TagList& reply) {
        requested = value.ToText();
        reply.AddTag(3, Variant(false));
    });
    m_channel->FieldPicture(QStringLiteral("../../x"));
    // What follows the star is the path the peer is told to write to. For "../../x" its parent
    // must still be the pictures folder.
    const QString path = requested.mid(requested.indexOf(QLatin1Char('*')) + 1);
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(pictures).absoluteFilePath());
    // A field holding a star asks nothing.
    requested.clear();
    // The text was cleared just above, so it stays empty unless a request reaches the peer.
    m_channel->FieldPicture(QStringLiteral("a*b"));
    EXPECT_TRUE(requested.isEmpty());
}

// The test peer program in a second process, answering as the main program does, and asking.
class DesignChannelProcessTest : public DesignChannelPictureTest
{
protected:
    // Options such as --photo go before the word "answer", the code=value pairs after it. A failed
    // start leaves just this helper, so the test runs on and its own checks fail too.
    void StartAnswerer(const QStringList& options, const QStringList& answers)
    {
        QString error;
        ASSERT_TRUE(PeerProcess::Start(m_peer,
                                       QStringList{QStringLiteral("--folder"), Folder(), QStringLiteral("--id"),
                                                   QStringLiteral("2"), QStringLiteral("--title"),
                                                   QStringLiteral("Lobbrix - Jane Doe"), QStringLiteral("--stdin")} +
                                           options + QStringList{QStringLiteral("answer")} + answers,
                                       &error))
            << error.toStdString();
        // A second process answers later than an end of this one, the more so on a busy machine:
        // a photo is read, encoded and synced to disk before the answer.
        m_channel->Radio().SetTimeout(10000);
    }

    // Runs the peer's "ask" of one entry at the designer, serving it meanwhile; its printed reply.
    QString AskFromProcess(const QString& entry)
    {
        QProcess asker;
        asker.setProgram(PeerProcess::Program());
        asker.setArguments({QStringLiteral("--folder"), Folder(), QStringLiteral("--id"), QStringLiteral("2"),
                            QStringLiteral("ask"), QStringLiteral("--to"), QStringLiteral("3"), entry});
        asker.start();
        EXPECT_TRUE(asker.waitForStarted(5000));
        QElapsedTimer clock;
        clock.start();
        // Waiting in one blocking call would stop the designer's end, which lives in this thread,
        // and the asker would get no reply. Events are handled in short turns until the process
        // ends or ten seconds are over.
        while (asker.state() != QProcess::NotRunning && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return QString::fromUtf8(asker.readAllStandardOutput()).trimmed();
    }

    void TearDown() override
    {
        // The other process is stopped first, so it is no longer working in the channel folder
        // when the base class clears up.
        PeerProcess::Stop(m_peer);
        DesignChannelPictureTest::TearDown();
    }

    QProcess m_peer;
};

TEST_F(DesignChannelProcessTest, ALiveMainProgramAnswersFieldsAndThePhoto)
{
    const QString photo = PathIn(QStringLiteral("visitor.jpg"));
    ASSERT_TRUE(Plain(QColor(30, 160, 40)).save(photo, "JPEG"));
    // The fixed pairs answer fields and the support question, while the photo is read from the
    // file by the peer process and travels through the pictures folder.
    StartAnswerer({QStringLiteral("--photo"), photo},
                  {QStringLiteral("1=true"), QStringLiteral("2=Jane Doe"), QStringLiteral("5=true")});
    EXPECT_EQ(Expand(QStringLiteral("Welcome [VISITORNAME]")), QStringLiteral("Welcome Jane Doe"));
    EXPECT_TRUE(Design().ExpressionAdapter_DoesVariableExist(QStringLiteral("VISITORNAME")));
    EXPECT_TRUE(m_channel->DoesRemoteRadioSupport(QStringLiteral("iptFieldList")));
    EXPECT_TRUE(Near(Middle(), QColor(30, 160, 40)));
    // Text, questions and photo went over one connection: a break in between would have added
    // lines.
    EXPECT_EQ(m_panel, QStringList{QStringLiteral("LobbrixIcon Connection to Lobbrix")});
}

TEST_F(DesignChannelProcessTest, APeerProcessGetsCodeZeroExpandedAndOnlyRealLayoutsOpened)
{
    SampleData::Program().Add(QStringLiteral("NAME"), QStringLiteral("Jane Sample"));
    WriteLayout(PathIn(QStringLiteral("pass.bnl")), 1, 2);
    QFile notes(PathIn(QStringLiteral("notes.bnl")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("a text file");
    // Closed by hand, as the object lives to the end of the test and the text could otherwise
    // still be in its buffer when the designer reads the file.
    notes.close();
    QFile wrong(PathIn(QStringLiteral("wrong.bnl")));
    ASSERT_TRUE(wrong.open(QIODevice::WriteOnly));
    // The same first four bytes as the .ccl file that was accepted earlier, but under the name
    // .bnl: extension and content have to fit each other.
    wrong.write(QByteArray::fromHex("93190228") + QByteArray(20, '\0'));
    wrong.close();

    EXPECT_EQ(AskFromProcess(QStringLiteral("0=Hello [NAME]")), QStringLiteral("0=Hello Jane Sample"));
    // The file exists in the test's folder, but the request gives no folder. The asker prints
    // replies as code=value, with True or False for a yes or no.
    EXPECT_EQ(AskFromProcess(QStringLiteral("8=pass.bnl")), QStringLiteral("8=False"));
    EXPECT_EQ(AskFromProcess(QStringLiteral("8=") + PathIn(QStringLiteral("notes.bnl"))), QStringLiteral("8=False"));
    EXPECT_EQ(AskFromProcess(QStringLiteral("8=") + PathIn(QStringLiteral("wrong.bnl"))), QStringLiteral("8=False"));
    EXPECT_TRUE(m_loadedHere.isEmpty() && m_newWindows.isEmpty());
    // The refused requests left the window unchanged, so this layout is loaded here and not in a
    // new window.
    EXPECT_EQ(AskFromProcess(QStringLiteral("8=") + PathIn(QStringLiteral("pass.bnl"))), QStringLiteral("8=True"));
    EXPECT_EQ(m_loadedHere, QStringList{PathIn(QStringLiteral("pass.bnl"))});
}
