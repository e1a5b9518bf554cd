// The barcode dialog's model: the type list and its descriptions, the angle buttons, values no
// control shows kept through OK, and the sample drawn as the card's barcode drawing does.
#include "designer/dialogs/EditBarcodeModel.h"
#include "designer/canvas/DesignerEngineHost.h"
#include "designer/documents/SampleData.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Layout.h"
#include "layout/TagList.h"
#include "rendering/BarcodeAttributes.h"
#include "rendering/BarcodeElement.h"
#include "rendering/Surface.h"
#include "rendering/TextAttributes.h"

#include <gtest/gtest.h>

namespace {

// The tests open the barcode dialog's model on an element's text and barcode settings, make
// choices with Pick, which takes a place in a list, or with SetValue, and read back what the
// dialog would show. Changes stay in the model until Store writes them to the element. Record
// turns the element's encoded form into one string, so that an untouched OK can be compared before
// and after. The sample test depends on two things shared by the program, the installed engine
// host and the sample data, and resets both at its end.
const QStringList Fonts{QStringLiteral("DejaVu Sans"), QStringLiteral("Courier")};

QString Record(BarcodeElement& element)
{
    TagList tags;
    element.Element_Encode(tags);
    return tags.Serialise();
}

TEST(EditBarcodeModelTest, TheTypeListIsSortedAndDescribesEachType)
{
    BarcodeElement element;
    EditBarcodeModel model(element.Text(), element.Barcode(), Fonts);
    const QStringList names = model.ControlNamed("BarcodeList").entries;
    ASSERT_EQ(names.size(), 49);
    EXPECT_EQ(names.first(), "2 of 5");
    EXPECT_LT(names.indexOf("Code 128"), names.indexOf("Code 39"));
    EXPECT_FALSE(EditBarcodeModel::Types().end() != std::find_if(EditBarcodeModel::Types().begin(),
                                                                 EditBarcodeModel::Types().end(),
                                                                 [](const auto& type) { return type.code == 27; }));

    // A new barcode: "Code 39", ratio "Default", check digit on, print text off.
    EXPECT_EQ(model.Value("InfoFrame").toString(), "Code 39");
    EXPECT_EQ(model.Position("Ratio"), 0);
    EXPECT_TRUE(model.Value("CheckDigit").toBool());
    EXPECT_FALSE(model.Value("PrintCode").toBool());
    EXPECT_EQ(model.Value("Text").toString(), "1234567890");

    model.Pick("BarcodeList", names.indexOf("EAN13"));
    EXPECT_EQ(model.Value("BarcodeInfo").toString().split('\n').size(), 5);
    EXPECT_TRUE(model.Value("BarcodeInfo").toString().endsWith("variants."));
    model.Pick("BarcodeList", names.indexOf("ITF-14"));
    EXPECT_TRUE(model.Value("BarcodeInfo").toString().endsWith("leading 0.."));
    // Value gives the type's code while Pick takes its place in the sorted list; the two are
    // separate numbers, and the code of ITF-14 is 6.
    EXPECT_EQ(model.Value("BarcodeList").toInt(), 6);
}

// Text the chosen type cannot hold is said in the info panel, as the text or the type changes.
TEST(EditBarcodeModelTest, TheInfoPanelSaysWhenTheTextCannotBeMadeIntoTheType)
{
    BarcodeElement element;
    EditBarcodeModel model(element.Text(), element.Barcode(), Fonts);
    const QStringList names = model.ControlNamed("BarcodeList").entries;
    const QString refusal = QStringLiteral("This text cannot be made into this barcode: ");
    struct Case
    {
        const char* type;
        const char* text;
        bool refused;
    };
    // EAN13 takes digits, so HELLO is refused and twelve digits are not; Code 128 takes the
    // letters; an empty text is not reported here. One model goes through the cases in order, so
    // the second also shows that an earlier refusal disappears.
    const Case cases[] = {
        {"EAN13", "HELLO", true},
        {"EAN13", "123456789012", false},
        {"Code 128", "HELLO", false},
        {"EAN13", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.text);
        model.Pick("BarcodeList", names.indexOf(QLatin1String(c.type)));
        model.SetValue("Text", QString::fromLatin1(c.text));
        const QString info = model.Value("BarcodeInfo").toString();
        EXPECT_EQ(info.contains(refusal), c.refused) << info.toStdString();
        EXPECT_EQ(model.Problem().isEmpty(), !c.refused);
        // The refusal is added after the type's description and does not replace it.
        EXPECT_TRUE(info.startsWith(EditBarcodeModel::Description(qint16(model.Value("BarcodeList").toInt()))));
    }
}

TEST(EditBarcodeModelTest, OkUntouchedKeepsValuesNoControlShowsAndPicksAreStored)
{
    BarcodeElement element;
    // Code 27 is not in the type list and 45 is not one of the angle buttons, so both read as
    // position -1. Store must leave such a value alone instead of writing a position or a default
    // over it.
    element.Barcode().SetCodeType(27);
    element.Text().SetAngle(45);
    element.Text().SetFontName(QStringLiteral("Arial"));
    element.Text().SetSize(200);
    const QString before = Record(element);
    {
        EditBarcodeModel model(element.Text(), element.Barcode(), Fonts);
        EXPECT_EQ(model.Position("BarcodeList"), -1);
        EXPECT_EQ(model.Position("AngleMode"), -1);
        EXPECT_EQ(model.Value("InfoFrame").toString(), QString());
        model.Store(element.Text(), element.Barcode());
    }
    EXPECT_EQ(Record(element), before);

    EditBarcodeModel model(element.Text(), element.Barcode(), Fonts);
    model.Pick("AngleMode", 3);
    model.Pick("Ratio", 2);
    model.SetValue("Text", QString());
    EXPECT_FALSE(model.Enabled("Okay"));
    model.SetValue("Text", QStringLiteral("[STAFFNAME]"));
    EXPECT_TRUE(model.Enabled("Okay"));
    model.Store(element.Text(), element.Barcode());
    EXPECT_EQ(element.Text().Angle(), 180);
    EXPECT_EQ(element.Barcode().Ratio(), 2);
    EXPECT_EQ(element.Text().Text(), "[STAFFNAME]");
}

// The sample is the card's own drawing, fields resolved through the element's layout as on the
// canvas; without a layout a field cannot be resolved.
TEST(EditBarcodeModelTest, TheSampleIsTheEngineDrawing)
{
    DesignerEngineHost engine;
    EngineHost::Install(&engine);
    const QList<SampleData::Field> before = SampleData::Program().Fields();
    SampleData::Program().Add(QStringLiteral("COMPANY"), QStringLiteral("ACME123"));
    for (const char* code : {"", "[COMPANY]"}) {
        SCOPED_TRACE(code);
        Layout layout;
        BarcodeElement element;
        element.Barcode().SetPrintText(true);
        if (*code != '\0')
            element.Text().SetText(QString::fromLatin1(code));
        EditBarcodeModel model(element.Text(), element.Barcode(), Fonts, &layout);
        const QSize size(160, 180);
        QImage expected(size, QImage::Format_RGB32);
        Surface surface;
        // The scale has to match the sample's for the images to be equal; it is 160 / 32 = 180 /
        // 36 = 5 in both directions.
        surface.Init(160, 180, 32, 36);
        surface.SetPictureBox(expected);
        // A new QImage holds undefined pixels, so the background has to be painted before the two
        // images can be compared.
        surface.Cls(0xFFFFFF);
        CommonAttrbutes box;
        box.SetX(5);
        box.SetY(5);
        box.SetWidthValue(20);
        box.SetHeightValue(10);
        box.SetCardDesign(&layout);
        // Drawing uses copies, so the element stays as it was for the model opened on it below.
        TextAttributes text = element.Text();
        BarcodeAttributes barcode = element.Barcode();
        ASSERT_TRUE(barcode.Draw(surface, box, text));
        EXPECT_EQ(model.Sample(size), expected);
        if (*code != '\0') {
            EXPECT_NE(EditBarcodeModel(element.Text(), element.Barcode(), Fonts).Sample(size), expected);
        }
    }
    QString error;
    SampleData::Program().Load(QString(), error);
    for (const SampleData::Field& field : before)
        SampleData::Program().Add(field.name, field.value);
    // The host is a local object, so the program-wide pointer to it has to be cleared before it
    // goes out of scope.
    EngineHost::Install(nullptr);
}

} // namespace
