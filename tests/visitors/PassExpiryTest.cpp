// One visit, three views of its expiry: the visitor editor's preview, the sign-in window's preview
// and the printed pass carry the same expiry text, for validities that end today, on Friday and
// after two days, for a sign-in in the morning and one late in the evening (when the visit's
// provisional expiry is two days away). The printed page is read back with pdftotext, from a PDF
// file printer and from a real CUPS queue.
#include "PassFixture.h"

#include "CupsTestQueue.h"
#include "PdfFilePrinter.h"
#include "foundation/DateSerial.h"
#include "rendering/TextElement.h"
#include "visitors/DoLoginModel.h"
#include "visitors/EditVisitorModel.h"
#include "visitors/LbxBAS.h"
#include "visitors/PassPreview.h"

#include <QStandardPaths>

namespace {

const QString ExpiryLayout = QStringLiteral("expiry.bnl");

// Answers every field with one text: the preview a pass with that expiry text must give.
class FixedText final : public ExpressionAdapter
{
public:
    explicit FixedText(QString text) : m_text(std::move(text)) {}
    bool ExpressionAdapter_DoesVariableExist(const QString&) override { return true; }
    Variant ExpressionAdapter_GetVariableValue(const QString&) override { return Variant(m_text); }

private:
    QString m_text;
};

class PassExpiryTest : public PassTest
{
protected:
    void SetUp() override
    {
        PassTest::SetUp();
        if (HasFatalFailure())
            return;
        Layout layout;
        auto text = std::make_shared<TextElement>();
        ElementTesting::PlaceAt(*text, 3, 20, 80, 10);
        text->Text().SetText(QStringLiteral("[EXPIRYDATE]"));
        layout.AddElement(text);
        layout.SaveTo(ProgramFolder() + u'/' + ExpiryLayout);
    }

    // Gives the visitor a new type of the validity code whose pass shows only the expiry date.
    void GiveVisitorValidity(qint16 code, bool periodCanVary = false)
    {
        VisitorType type;
        type.Name = VisitorType::ValidityText(code);
        type.ValidFor = code;
        type.PeriodCanVary = periodCanVary;
        type.SetFilename(ExpiryLayout);
        ASSERT_TRUE(type.Save(-1)) << Messages().toStdString();
        VisitorTypeTable::Program().Read();
        Connection().ExecuteText(QStringLiteral("UPDATE Visitor SET Type = ? WHERE Id = ?"),
                                 {qint32(type.Id), m_visitor});
    }

    static QImage Reference(const QString& expiryText)
    {
        FixedText adapter(expiryText);
        return PassPreview::ShowPreview(ExpiryLayout, &adapter, QSize(300, 190)).value_or(QImage());
    }

    // Both previews at the moment; the sign-in window stays open on m_visit for its Log-in.
    void CheckPreviews(DoLoginModel& signIn, const QDateTime& at, const QString& expected)
    {
        EditVisitorModel editor;
        editor.Clock = [at] { return at; };
        ASSERT_TRUE(editor.Open(m_visitor)) << Messages().toStdString();
        const QImage reference = Reference(expected);
        ASSERT_FALSE(reference.isNull());
        EXPECT_EQ(editor.Preview(), reference) << "the editor's preview";

        signIn.Clock = [at] { return at; };
        m_visit.Init(m_visitor, m_host);
        ASSERT_TRUE(signIn.Open(m_visit)) << Messages().toStdString();
        EXPECT_EQ(signIn.Preview(), reference) << "the sign-in preview";
    }

    EventData m_visit;
};

struct Moment
{
    const char* name;
    QTime time;
};
const Moment Moments[] = {{"morning", QTime(9, 0)}, {"late evening", QTime(23, 30)}};
// A Thursday: "Until Friday" adds one day.
const QDate SignInDay(2026, 12, 17);

TEST_P(PassExpiryTest, PreviewsAndThePrintedPassShowTheExpiryTheVisitStores)
{
    struct Case
    {
        qint16 code;
        int days;
    };
    const Case cases[] = {{1, 0}, {2, 1}, {6, 1}};
    for (const Case& c : cases) {
        GiveVisitorValidity(c.code);
        for (const Moment& moment : Moments) {
            SCOPED_TRACE(VisitorType::ValidityText(c.code).toStdString() + " in the " + moment.name);
            const QDateTime at(SignInDay, moment.time);
            const QString expected = LbxBAS::FormatShortDate(DateSerial::FromDate(SignInDay.addDays(c.days)));
            DoLoginModel signIn;
            CheckPreviews(signIn, at, expected);
            signIn.ProducePrintedPass = false;
            ASSERT_TRUE(signIn.Login(at)) << Messages().toStdString();
            EXPECT_EQ(LbxBAS::FormatShortDate(m_visit.Expires), expected) << "the stored expiry";

            const QString pdf = m_folder.filePath(QStringLiteral("pass-%1.pdf").arg(m_visit.EventId));
            {
                PdfFilePrinters printers(pdf);
                Registry::SaveString(QStringLiteral("Printing"), QStringLiteral("PassPrinter"),
                                     printers.Pdf().DeviceName());
                LbxBASADO::PrintPassForVisit(m_visit.EventId);
            }
            const QStringList pages = PdfText::PagesOf(pdf);
            ASSERT_EQ(pages.size(), 1) << Messages().toStdString();
            EXPECT_EQ(pages.first().simplified(), expected) << "the printed pass";
            ASSERT_TRUE(LbxBASADO::LogoutEvent(m_visit));
        }
    }
}

// The chosen validity reaches the preview at once, before Log-in.
TEST_P(PassExpiryTest, TheSignInPreviewFollowsTheValidityChoice)
{
    GiveVisitorValidity(1, true);
    const QDateTime at(SignInDay, QTime(14, 10));
    DoLoginModel signIn;
    signIn.Clock = [at] { return at; };
    m_visit.Init(m_visitor, m_host);
    ASSERT_TRUE(signIn.Open(m_visit));
    ASSERT_TRUE(signIn.ExpiryVisible());
    const struct
    {
        int position;
        int days;
    } choices[] = {{2, 3}, {5, 1}, {0, 0}};
    for (const auto& choice : choices) {
        signIn.ChooseValidity(choice.position);
        EXPECT_EQ(signIn.Preview(),
                  Reference(LbxBAS::FormatShortDate(DateSerial::FromDate(SignInDay.addDays(choice.days)))))
            << signIn.ValidityEntries().at(choice.position).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PassExpiryTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

// The same pass on a real queue: the scheduler runs in this process, the printing of the visit
// recorded late in the evening in a second run of the test program.
class PassExpiryQueueTest : public PassExpiryTest
{
};

TEST_P(PassExpiryQueueTest, APassFromARealQueueShowsThePreviewsExpiry)
{
    if (PrintedOnQueueRun())
        return;
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "pdftotext is missing";
    CupsTesting::TestQueue queue;
    const QString failure = queue.StartScheduler();
    if (!failure.isEmpty())
        GTEST_SKIP() << "The private CUPS scheduler could not be started: " << failure.toStdString();
    const QString added = queue.AddQueue(QStringLiteral("ExpiryQueue"));
    ASSERT_TRUE(added.isEmpty()) << added.toStdString();

    GiveVisitorValidity(2);
    const QDateTime at(SignInDay, QTime(23, 30));
    const QString expected = LbxBAS::FormatShortDate(DateSerial::FromDate(SignInDay.addDays(1)));
    DoLoginModel signIn;
    CheckPreviews(signIn, at, expected);
    signIn.ProducePrintedPass = false;
    ASSERT_TRUE(signIn.Login(at)) << Messages().toStdString();

    SetQueueRunVariables(m_visit.EventId);
    const QString printing = queue.PrintInSecondRun(
        QueueRun::Queue, QStringLiteral("*PassExpiryQueueTest.APassFromARealQueueShowsThePreviewsExpiry*"));
    UnsetQueueRunVariables();
    ASSERT_TRUE(printing.isEmpty()) << printing.toStdString();
    ASSERT_TRUE(queue.Received().startsWith("%PDF"));
    const QString pdf = m_folder.filePath(QStringLiteral("queued.pdf"));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(queue.Received());
    file.close();
    const QStringList pages = PdfText::PagesOf(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages.first().simplified(), expected);
}

INSTANTIATE_TEST_SUITE_P(Engines, PassExpiryQueueTest, testing::Values(Engine::Sqlite), EngineName);

} // namespace
