// The layout as expression adapter: its own "SerialNumber", the questions it passes to the host's
// adapter, and the host procedures it asks when no adapter is attached.
#include "LayoutTestSupport.h"

#include "expressions/LoaderFieldText.h"
#include "foundation/LbxError.h"
#include "layout/BrlDummyDefs.h"
#include "layout/DefaultEngineHost.h"
#include "layout/Layout.h"
#include "rendering/BoxElement.h"
#include "rendering/Surface.h"

#include <QMap>

using namespace LayoutTesting;

namespace {

// A host program that knows a few pass fields.
class PassFieldHost : public DefaultEngineHost
{
protected:
    // The lookup upper-cases the name, so "Surname" and "SURNAME" reach the same entry. The result
    // says whether the field is known and the value says what it holds. COMPANY is known with no
    // text, which lets the tests tell an empty field from an unknown one.
    bool GetFieldValue(const QString& name, QString& value) override
    {
        const QMap<QString, QString> fields = {{QStringLiteral("SURNAME"), QStringLiteral("Okafor")},
                                               {QStringLiteral("COMPANY"), QString()}};
        // An unknown name yields a default-constructed string, so text the caller left in the
        // value is overwritten even when the answer is false.
        value = fields.value(name.toUpper());
        return fields.contains(name.toUpper());
    }
};

// A host adapter that answers every question with a recognisable value and notes the names.
class RecordingAdapter : public ExpressionAdapter
{
public:
    // The three variable questions append here, each with a word naming the question. One list
    // comparison then shows which calls arrived, in what order, and that none came for names the
    // layout answered itself.
    QStringList asked;
    // Address of the design last passed for saving; not owned, and only compared.
    Layout* saved = nullptr;

    bool ExpressionAdapter_DoesVariableExist(const QString& name) override
    {
        asked << QStringLiteral("exists ") + name;
        // The comparison is case-sensitive and accepts this one name, so "Surname" is denied here
        // although the pass field host knows it.
        return name == QStringLiteral("Host");
    }
    Variant ExpressionAdapter_GetVariableValue(const QString& name) override
    {
        asked << QStringLiteral("value ") + name;
        return Variant(QStringLiteral("host:") + name);
    }
    bool ExpressionAdapter_IsVariableEmpty(const QString& name) override
    {
        asked << QStringLiteral("empty ") + name;
        return false;
    }
    ExpressionObject* ExpressionAdapter_GetExpressionObject(const QString&) override { return &object; }
    Variant ExpressionAdapter_GetImageList() override { return Variant(QStringLiteral("images")); }
    // Ten times the id shows that the id arrived unchanged: 52 comes back as 520. The arguments
    // play no part.
    Variant ExpressionAdapter_ProcessFunction(int id, const Variant&) override { return Variant(qint32(id * 10)); }
    void ExpressionAdapter_SaveDesign(Layout& design) override { saved = &design; }
    // The name is both input and output: "logo.bmp" goes in and "/found/logo.bmp" comes out.
    bool ExpressionAdapter_FindFile(QString& fileName) override
    {
        fileName = QStringLiteral("/found/") + fileName;
        return true;
    }

    // Handed out by address, so a caller's pointer is good only while this adapter lives.
    ExpressionObject object;
};

class LayoutAdapterTest : public LayoutFixture
{
protected:
    // The base set-up runs first, so this host is the last one it installs before the test body.
    // It is passed by address and, as a fixture member, exists for the whole of that body.
    void SetUp() override
    {
        LayoutFixture::SetUp();
        EngineHost::Install(&m_host);
    }

    PassFieldHost m_host;
};

// Packs several arguments into one array variant, since the function call takes a single variant.
Variant Arguments(std::initializer_list<Variant> values)
{
    return Variant::FromArray(QList<Variant>(values));
}

} // namespace

TEST_F(LayoutAdapterTest, SerialNumberIsTheNumberOverThePattern)
{
    struct Case
    {
        qint32 serial;
        const char* pattern;
        const char* text;
    };
    // The number replaces the rightmost characters of the pattern and what is left of it stays: 12
    // over "A-0000" covers the last two zeros and gives "A-0012". A minus sign counts as a
    // character, so -5 over "0000" gives "00-5". A number longer than the pattern appears whole,
    // and an empty pattern gives the plain number.
    const Case cases[] = {
        {1, "", "1"},
        {7, "0000", "0007"},
        {42, "00000", "00042"},
        {12, "A-0000", "A-0012"},
        {123456, "0000", "123456"},
        {-5, "0000", "00-5"},
        {1234, "0000", "1234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Layout layout;
        layout.SetNextSerial(c.serial);
        layout.SetSerialPattern(QString::fromLatin1(c.pattern));
        // The variable name is matched without regard to case.
        for (const char* name : {"SerialNumber", "serialnumber", "SERIALNUMBER"}) {
            EXPECT_TRUE(layout.ExpressionAdapter_DoesVariableExist(QString::fromLatin1(name)));
            EXPECT_EQ(layout.ExpressionAdapter_GetVariableValue(QString::fromLatin1(name)).ToText(),
                      QString::fromLatin1(c.text));
        }
        // Reading the variable must not use up a number, even after three reads.
        EXPECT_EQ(layout.NextSerial(), c.serial);
    }
}

TEST_F(LayoutAdapterTest, WithoutAHostAdapterTheHostProceduresAnswer)
{
    Layout layout;
    EXPECT_TRUE(layout.ExpressionAdapter_DoesVariableExist(QStringLiteral("Surname")));
    EXPECT_EQ(layout.ExpressionAdapter_GetVariableValue(QStringLiteral("Surname")).ToText(), QStringLiteral("Okafor"));
    EXPECT_FALSE(layout.ExpressionAdapter_IsVariableEmpty(QStringLiteral("Surname")));
    // A known field without text both exists and is empty.
    EXPECT_TRUE(layout.ExpressionAdapter_DoesVariableExist(QStringLiteral("Company")));
    EXPECT_TRUE(layout.ExpressionAdapter_IsVariableEmpty(QStringLiteral("Company")));

    EXPECT_FALSE(layout.ExpressionAdapter_DoesVariableExist(QStringLiteral("Nobody")));
    // An unknown name gives a string variant with no text, not a variant without a type.
    const Variant unknown = layout.ExpressionAdapter_GetVariableValue(QStringLiteral("Nobody"));
    EXPECT_TRUE(unknown.IsString());
    EXPECT_TRUE(unknown.Text().isEmpty());
    EXPECT_TRUE(layout.ExpressionAdapter_IsVariableEmpty(QStringLiteral("Nobody")));
    // The serial number is a variable of the layout, but its emptiness is the host's to say.
    EXPECT_TRUE(layout.ExpressionAdapter_IsVariableEmpty(QStringLiteral("SerialNumber")));

    EXPECT_EQ(layout.ExpressionAdapter_GetExpressionObject(QStringLiteral("Visit")), nullptr);
    EXPECT_EQ(layout.ExpressionAdapter_GetImageControl(QStringLiteral("Visitor")), nullptr);
    EXPECT_TRUE(layout.ExpressionAdapter_GetImageList().IsEmpty());
    // When no file is found the name must come back as it went in.
    QString file = QStringLiteral("CMakeCache.txt");
    EXPECT_FALSE(layout.ExpressionAdapter_FindFile(file));
    EXPECT_EQ(file, QStringLiteral("CMakeCache.txt"));

    // One text draws on both sources: the surname comes from the installed host, the number from
    // the layout, where a new one starts at 1.
    EXPECT_EQ(Loader::ExpandFieldText(QStringLiteral("[Surname] no. [SerialNumber]"), &layout, true, false),
              QStringLiteral("Okafor no. 1"));
}

TEST_F(LayoutAdapterTest, WithAHostAdapterEveryOtherQuestionGoesToIt)
{
    Layout layout;
    RecordingAdapter host;
    layout.SetExpressionAdapter(&host);
    EXPECT_EQ(layout.GetExpressionAdapter(), &host);

    // The layout answers this and the next question itself, so neither appears in the recorded
    // list below.
    EXPECT_TRUE(layout.ExpressionAdapter_DoesVariableExist(QStringLiteral("serialNumber")));
    EXPECT_EQ(layout.ExpressionAdapter_GetVariableValue(QStringLiteral("SerialNumber")).ToText(), QStringLiteral("1"));
    // The emptiness question is passed on even for the serial number. The adapter says false,
    // where the host procedures without an adapter lead to true.
    EXPECT_FALSE(layout.ExpressionAdapter_IsVariableEmpty(QStringLiteral("SerialNumber")));
    EXPECT_TRUE(layout.ExpressionAdapter_DoesVariableExist(QStringLiteral("Host")));
    // The host adapter's answer stands, even for a name the host procedures know.
    EXPECT_FALSE(layout.ExpressionAdapter_DoesVariableExist(QStringLiteral("Surname")));
    EXPECT_EQ(layout.ExpressionAdapter_GetVariableValue(QStringLiteral("Surname")).ToText(),
              QStringLiteral("host:Surname"));
    // Six questions were put and four were recorded; the two missing ones are the existence and
    // the value of the serial number.
    EXPECT_EQ(host.asked, (QStringList{QStringLiteral("empty SerialNumber"), QStringLiteral("exists Host"),
                                       QStringLiteral("exists Surname"), QStringLiteral("value Surname")}));

    EXPECT_EQ(layout.ExpressionAdapter_GetExpressionObject(QStringLiteral("Visit")), &host.object);
    EXPECT_EQ(layout.ExpressionAdapter_GetImageList().ToText(), QStringLiteral("images"));
    EXPECT_EQ(layout.ExpressionAdapter_ProcessFunction(52, Variant(qint16(99))).ToLong(), 520);
    QString file = QStringLiteral("logo.bmp");
    EXPECT_TRUE(layout.ExpressionAdapter_FindFile(file));
    EXPECT_EQ(file, QStringLiteral("/found/logo.bmp"));

    // A second layout is saved so that the address tells the design passed in from the layout that
    // was asked.
    Layout other;
    layout.ExpressionAdapter_SaveDesign(other);
    EXPECT_EQ(host.saved, &other);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(LayoutAdapterTest, WithoutAHostAdapterThreeFunctionsHaveFallbacks)
{
    Layout layout;
    // The third argument is the one functions 45 and 50 return. Its leading zeros show that it
    // comes back as text and not as a number.
    const Variant args = Arguments({Variant(qint16(1)), Variant(QStringLiteral("V")), Variant(QStringLiteral("0042"))});
    EXPECT_EQ(layout.ExpressionAdapter_ProcessFunction(45, args).ToText(), QStringLiteral("0042"));
    EXPECT_EQ(layout.ExpressionAdapter_ProcessFunction(50, args).ToText(), QStringLiteral("0042"));
    const Variant user = layout.ExpressionAdapter_ProcessFunction(49, Variant(QString()));
    EXPECT_TRUE(user.IsString());
    EXPECT_TRUE(user.Text().isEmpty());

    for (int id : {51, 52, 53, 0}) {
        SCOPED_TRACE(id);
        try {
            layout.ExpressionAdapter_ProcessFunction(id, Variant(qint16(99)));
            // Reached only if the call returns normally, so a missing exception fails the test
            // instead of passing unnoticed.
            ADD_FAILURE() << "no failure";
        } catch (const LbxError& error) {
            EXPECT_EQ(error.Number(), 1);
            EXPECT_EQ(error.Description(), QStringLiteral("Function not supported"));
        }
    }
    // An Identity call with fewer than three arguments has no third one to give.
    EXPECT_THROW(layout.ExpressionAdapter_ProcessFunction(45, Arguments({Variant(qint16(1))})), LbxError);
    // A single value that is not an array fails the same way as an array that is too short.
    EXPECT_THROW(layout.ExpressionAdapter_ProcessFunction(45, Variant(qint16(1))), LbxError);
}

TEST_F(LayoutAdapterTest, SaveDesignWithoutAHostSavesTheDesignToItsOwnFile)
{
    Layout design;
    const QString path = PathIn(QStringLiteral("Design.bnl"));
    // Saving once ties the design to this path. The file is then deleted, so finding it again at
    // the end proves that the adapter call wrote it.
    design.SaveTo(path);
    QFile::remove(path);
    Layout layout;
    layout.ExpressionAdapter_SaveDesign(design);
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(LayoutAdapterTest, LayoutAdapterAnswersWithWhatItWasGivenUnlessAHostReplacesIt)
{
    Layout layout;
    Surface surface;
    auto box = std::make_shared<BoxElement>();
    EXPECT_TRUE(layout.LayoutAdapter_AreYouEnabled());
    // Without an adapter the very same list and element come back, which is why addresses are
    // compared and not contents.
    EXPECT_EQ(layout.LayoutAdapter_ModifyLayout(layout.Elements(), surface, 1), &layout.Elements());
    EXPECT_EQ(layout.LayoutAdapter_ShapePreDraw(box, surface), box);

    // This adapter leaves the enabled question to its base class, which answers false.
    struct ReplacingAdapter : LayoutAdapter
    {
        ShapeRList replacement;
        std::shared_ptr<Element> element = std::make_shared<BoxElement>();
        qint16 side = 0;
        ShapeRList* LayoutAdapter_ModifyLayout(ShapeRList&, Surface&, qint16 forSide) override
        {
            // Noted to show that the side given to the layout reaches the adapter.
            side = forSide;
            return &replacement;
        }
        std::shared_ptr<Element> LayoutAdapter_ShapePreDraw(const std::shared_ptr<Element>&, Surface&) override
        {
            return element;
        }
    } host;
    layout.SetLayoutAdapter(&host);
    EXPECT_EQ(layout.GetLayoutAdapter(), &host);
    // The layout says it is enabled although the attached adapter says it is not, so this question
    // is not passed on.
    EXPECT_TRUE(layout.LayoutAdapter_AreYouEnabled());
    EXPECT_FALSE(host.LayoutAdapter_AreYouEnabled());
    EXPECT_EQ(layout.LayoutAdapter_ModifyLayout(layout.Elements(), surface, 2), &host.replacement);
    EXPECT_EQ(host.side, 2);
    EXPECT_EQ(layout.LayoutAdapter_ShapePreDraw(box, surface), host.element);
}

TEST_F(LayoutAdapterTest, EvaluateFieldTextUsesANewLayout)
{
    // No layout is handed in: the 1 is a new layout's first serial number, and the surname comes
    // from the host installed in the set-up.
    EXPECT_EQ(BrlDummyDefs::EvaluateFieldText(QStringLiteral("Pass [SerialNumber] for [Surname]")),
              QStringLiteral("Pass 1 for Okafor"));
    // At an unknown field the text before it is kept, the message takes the field's place, and the
    // rest, here " and more", is dropped.
    EXPECT_EQ(BrlDummyDefs::EvaluateFieldText(QStringLiteral("Hello [Nobody] and more")),
              QStringLiteral("Hello Unknown field: 'Nobody'"));
}
