// The main program's answers to the designer, directly and through two ends of the channel.
#include "ChannelTestFolder.h"

#include "channel/ChannelFolder.h"
#include "channel/DesignerRequestAnswers.h"
#include "layout/DefaultEngineHost.h"

#include <QElapsedTimer>
#include <QFile>

namespace {

// The shown visitor's pass fields.
class ShownVisitorHost : public DefaultEngineHost
{
protected:
    // The name matches in any case. Another name leaves the value empty and returns False, which
    // is how the tests get a field that does not exist.
    bool GetFieldValue(const QString& name, QString& value) override
    {
        value = name.compare(QLatin1String("VISITORNAME"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Jane Doe")
                                                                                     : QString();
        return !value.isEmpty();
    }
};

class DesignerAnswersTest : public ChannelTest
{
protected:
    void SetUp() override
    {
        EngineHost::Install(&m_host);
        ASSERT_TRUE(ChannelFolder::Prepare(Folder()));
        m_pictures = ChannelFolder::PicturesPath(Folder());
        ASSERT_TRUE(ChannelFolder::Prepare(m_pictures));
        // The two pictures differ in size (10 by 12 and 4 by 4), so the size of a written file
        // tells which of them it came from.
        m_visitor = QImage(10, 12, QImage::Format_RGB32);
        m_visitor.fill(Qt::blue);
        m_staff = QImage(4, 4, QImage::Format_RGB32);
        m_staff.fill(Qt::green);
    }
    // The installed host is a member of the fixture, so it is taken out before the fixture and the
    // host with it are destroyed.
    void TearDown() override { EngineHost::Install(nullptr); }

    // The pictures are handed over as functions that read the members when called, so a test can
    // change m_visitor and the answers follow. They capture this fixture, so the result must not
    // outlive it.
    DesignerRequestAnswers Answers()
    {
        return DesignerRequestAnswers(
            Folder(), [this] { return m_visitor; }, [this] { return m_staff; },
            [this](const QString& line) { m_logged << line; });
    }

    // The main program's end, answering with the answers given.
    std::unique_ptr<RResponder> AnsweringLobbrix(const DesignerRequestAnswers& answers)
    {
        auto lobbrix = MakeEnd(2, true, QStringLiteral("Lobbrix"));
        // The handler keeps a reference to the answers, not a copy: the caller must hold them in a
        // variable that lives longer than the returned end. The tests declare the answers first,
        // so the end is destroyed before them.
        QObject::connect(lobbrix.get(), &RResponder::GotTaggedData,
                         [&answers](TagList& request, TagList& reply, quint32&) { answers.Answer(request, reply); });
        return lobbrix;
    }

    ShownVisitorHost m_host;
    QString m_pictures;
    QImage m_visitor;
    QImage m_staff;
};

} // namespace

TEST_F(DesignerAnswersTest, CodesAreAnsweredInRequestOrderAndUnknownOnesSkipped)
{
    // Ten entries go in and eight come out: codes 42 and 6 get no entry. A field that does not
    // exist is different, as code 2 still gets an entry with an empty text. The two entries of
    // code 5 differ in case alone and get different answers, so that name is compared exactly,
    // while field names are not.
    TagList request;
    request.AddTag(1, Variant(QStringLiteral("VISITORNAME")));
    request.AddTag(42, Variant(QStringLiteral("skipped")));
    request.AddTag(2, Variant(QStringLiteral("VisitorName")));
    request.AddTag(0, Variant(QStringLiteral("Hello")));
    request.AddTag(1, Variant(QStringLiteral("NOSUCHFIELD")));
    request.AddTag(2, Variant(QStringLiteral("NOSUCHFIELD")));
    request.AddEmptyTag(4);
    request.AddTag(5, Variant(QStringLiteral("iptFieldList")));
    request.AddTag(5, Variant(QStringLiteral("iptfieldlist")));
    request.AddEmptyTag(6);
    TagList reply;
    Answers().Answer(request, reply);
    const struct
    {
        qint16 code;
        QString text;
    } expected[] = {
        {1, QStringLiteral("True")},
        {2, QStringLiteral("Jane Doe")},
        {0, QStringLiteral("Hello")},
        {1, QStringLiteral("False")},
        {2, QString()},
        {4, QStringLiteral("0")},
        {5, QStringLiteral("True")},
        {5, QStringLiteral("False")},
    };
    ASSERT_EQ(reply.Count(), static_cast<qint16>(std::size(expected)));
    for (qint16 i = 0; i < reply.Count(); ++i) {
        // Reply positions start at one and the expected array at zero, hence the added one.
        EXPECT_EQ(reply.tag(i + 1), expected[i].code) << i;
        EXPECT_EQ(reply.Value(i + 1).ToText(), expected[i].text) << i;
    }
}

TEST_F(DesignerAnswersTest, PhotosAreWrittenOnlyForKnownFieldsInsideThePicturesFolder)
{
    const QString inside = m_pictures + QStringLiteral("/p.jpg");
    const QString outside = m_root.filePath(QStringLiteral("p.jpg"));
    // A value is a picture name, a star and the path to write. With the star alone the visitor's
    // picture is written, and "staff" shows that the name's case does not matter. The refused
    // cases are no shown picture, a path outside the folder, a path that starts in the folder but
    // climbs out through "..", an unknown name, and a value without a star.
    const struct
    {
        QString value;
        bool visitorShown;
        bool answer;
        QSize size;
    } cases[] = {
        {QStringLiteral("Visitor*") + inside, true, true, QSize(10, 12)},
        {QStringLiteral("*") + inside, true, true, QSize(10, 12)},
        {QStringLiteral("staff*") + inside, true, true, QSize(4, 4)},
        {QStringLiteral("Visitor*") + inside, false, false, QSize(0, 0)},
        {QStringLiteral("Visitor*") + outside, true, false, QSize(0, 0)},
        {QStringLiteral("Visitor*") + m_pictures + QStringLiteral("/../p.jpg"), true, false, QSize(0, 0)},
        {QStringLiteral("Logo*") + inside, true, false, QSize(0, 0)},
        {QStringLiteral("Visitor") + inside, true, false, QSize(0, 0)},
    };
    for (const auto& c : cases) {
        // A picture written by an earlier case would otherwise satisfy the size check of a later
        // one.
        QFile::remove(inside);
        // The shown picture is put aside and restored after the answer, so a case without a
        // visitor does not affect the ones after it.
        const QImage shown = m_visitor;
        if (!c.visitorShown)
            m_visitor = QImage();
        TagList request;
        request.AddTag(3, Variant(c.value));
        TagList reply;
        Answers().Answer(request, reply);
        m_visitor = shown;
        ASSERT_EQ(reply.Count(), 1);
        EXPECT_EQ(reply.Value(1).ToBoolean(), c.answer) << c.value.toStdString();
        // Loading a file that does not exist gives a null image of size 0 by 0, so this also
        // proves that a refused case wrote nothing to the path.
        EXPECT_EQ(QImage(inside, "JPEG").size(), c.size) << c.value.toStdString();
    }
    EXPECT_FALSE(QFile::exists(outside));
    EXPECT_TRUE(LoggedContaining(QStringLiteral("'Logo'")));
}

TEST_F(DesignerAnswersTest, TheDesignerEndGetsTheAnswersOverTheChannel)
{
    const DesignerRequestAnswers answers = Answers();
    auto lobbrix = AnsweringLobbrix(answers);
    auto designer = MakeEnd(3, false);
    TagList request;
    // The reply brings back just a truth value; the picture itself passes between the two sides as
    // the file at this path.
    request.AddTag(3, Variant(QStringLiteral("Visitor*") + m_pictures + QStringLiteral("/shown.jpg")));
    TagList reply;
    ASSERT_TRUE(designer->SendTagList(request, &reply));
    ASSERT_EQ(reply.Count(), 1);
    EXPECT_TRUE(reply.Value(1).ToBoolean());
    EXPECT_EQ(QImage(m_pictures + QStringLiteral("/shown.jpg"), "JPEG").size(), QSize(10, 12));
}

TEST_F(DesignerAnswersTest, AFieldTextThatWouldGrowPastTheLimitIsAnsweredAtOnceWithAnError)
{
    const DesignerRequestAnswers answers = Answers();
    auto lobbrix = AnsweringLobbrix(answers);
    auto designer = MakeEnd(3, false);
    // About 2 KB of request: each Replace makes 600 characters of every one.
    const QString many = u'"' + QString(600, u'a') + u'"';
    // The text would grow from 600 characters to 360,000, then 216 million, then 129.6 billion.
    // The answer can come in time only if the size is checked before the text is built.
    const QString expression =
        QStringLiteral("[Replace(Replace(Replace(%1, \"a\", %1), \"a\", %1), \"a\", %1)]").arg(many);
    TagList request;
    request.AddTag(0, Variant(expression));
    TagList reply;
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(designer->SendTagList(request, &reply));
    // The bound is far below the 1000 ms timeout that MakeEnd sets, so a request that merely ran
    // into the timeout cannot pass.
    EXPECT_LT(clock.elapsed(), 100);
    // The failure arrives as the text of an ordinary entry, so the send itself succeeds and the
    // asker must look at the text to notice it.
    ASSERT_EQ(reply.Count(), 1);
    EXPECT_TRUE(reply.Value(1).ToText().contains(QStringLiteral("Out of string space")))
        << reply.Value(1).ToText().left(200).toStdString();

    // The end answers the next request as before.
    TagList next;
    next.AddTag(2, Variant(QStringLiteral("VisitorName")));
    ASSERT_TRUE(designer->SendTagList(next, &reply));
    ASSERT_EQ(reply.Count(), 1);
    EXPECT_EQ(reply.Value(1).ToText(), QStringLiteral("Jane Doe"));
}
