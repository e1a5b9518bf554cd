// Barcodes as drawn on a 300 dpi picture: what zbarimg reads back from Code 39, Code 128 and
// EAN-13 symbols (also turned), the failure mark for data a symbology cannot hold and for codes
// without a library equivalent, and the human-readable text with and without its check digit.
#include "layout/CommonAttrbutes.h"
#include "rendering/BarcodeAttributes.h"
#include "rendering/BarcodeSymbol.h"
#include "rendering/BarcodeSymbology.h"
#include "rendering/Surface.h"
#include "rendering/TextAttributes.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A 60 x 60 mm white card at 300 dpi with the barcode at (5, 5), 50 x 20 mm (20 x 50 when turned).
struct Card
{
    static constexpr double X = 5, Y = 5, W = 50, H = 20;

    QImage image{709, 709, QImage::Format_RGB32};
    bool drawn = false;

    Card(qint16 codeType, const QString& text, bool checkDigit = false, qint16 angle = 0)
    {
        image.fill(Qt::white);
        Surface surface;
        surface.Init(300, 300, 25.4, 25.4);
        surface.SetPictureBox(image);
        CommonAttrbutes attribs;
        attribs.SetX(X);
        attribs.SetY(Y);
        attribs.SetWidthValue(angle == 90 ? H : W);
        attribs.SetHeightValue(angle == 90 ? W : H);
        TextAttributes textAttributes;
        textAttributes.SetText(text);
        textAttributes.SetAngle(angle);
        BarcodeAttributes barcode;
        barcode.SetCodeType(codeType);
        barcode.SetCheckDigit(checkDigit);
        drawn = barcode.Draw(surface, attribs, textAttributes);
        surface.Finished();
    }

    bool BlackAt(double xmm, double ymm) const
    {
        return qGray(image.pixel(qRound(xmm * 300 / 25.4), qRound(ymm * 300 / 25.4))) < 128;
    }

    // What zbarimg reads, one symbol per line, or "" when it finds none.
    QString Decoded() const
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("card.png"));
        image.save(file);
        QProcess zbar;
        zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), file});
        zbar.waitForFinished(30000);
        return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
    }
};

bool HaveZbar()
{
    return !QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty();
}

} // namespace

TEST(BarcodeDrawingTest, ScannerReadsWhatWasDrawn)
{
    if (!HaveZbar())
        GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
    struct Case
    {
        qint16 code;
        QString text;
        bool checkDigit;
        qint16 angle;
        QString expected;
    };
    const Case cases[] = {
        {8, QStringLiteral("LBX-0042"), false, 0, QStringLiteral("LBX-0042")},
        {8, QStringLiteral("abc 12"), false, 0, QStringLiteral("ABC 12")}, // Code 39 takes upper case
        {8, QStringLiteral("ABC"), true, 0, QStringLiteral("ABCX")},       // mod-43 check digit X
        {9, QStringLiteral("Visitor 0042/b"), false, 0, QStringLiteral("Visitor 0042/b")},
        {9, QStringLiteral("PASS-17"), true, 90, QStringLiteral("PASS-17")},
        {0, QStringLiteral("400638133393"), true, 0, QStringLiteral("4006381333931")},
        {0, QStringLiteral("4006381333931"), true, 180, QStringLiteral("4006381333931")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const Card card(c.code, c.text, c.checkDigit, c.angle);
        EXPECT_TRUE(card.drawn);
        EXPECT_EQ(card.Decoded(), c.expected);
    }
}

TEST(BarcodeDrawingTest, DataTheSymbologyCannotHoldDrawsTheFailureMark)
{
    struct Case
    {
        qint16 code;
        QString text;
    };
    const Case cases[] = {
        {0, QStringLiteral("ABC")},           // EAN-13 takes digits only
        {0, QStringLiteral("4006381333932")}, // wrong EAN-13 check digit
        {8, QStringLiteral("PASS#1")},        // # is not a Code 39 character
        {9, QString()},                       // nothing to encode
        {47, QStringLiteral("12345")},        // SISAC: no library equivalent
        {27, QStringLiteral("12345")},        // no such code
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.text.toStdString());
        const Card card(c.code, c.text);
        EXPECT_FALSE(card.drawn);
        // Outline and both diagonals, which cross in the middle; nothing else is inked.
        EXPECT_TRUE(card.BlackAt(Card::X, Card::Y + Card::H / 2));
        EXPECT_TRUE(card.BlackAt(Card::X + Card::W / 2, Card::Y));
        EXPECT_TRUE(card.BlackAt(Card::X + Card::W / 2, Card::Y + Card::H / 2));
        EXPECT_TRUE(card.BlackAt(Card::X + Card::W / 4, Card::Y + Card::H / 4));
        EXPECT_FALSE(card.BlackAt(Card::X + Card::W / 2, Card::Y + Card::H / 4));
        EXPECT_FALSE(card.BlackAt(2, 2));
        if (HaveZbar()) {
            EXPECT_EQ(card.Decoded(), QString());
        }
    }
}

TEST(BarcodeDrawingTest, HumanReadableTextShowsTheCheckDigitOnlyWhenAsked)
{
    struct Case
    {
        bool checkDigit;
        bool showCheckDigit;
        QString expected;
    };
    const Case cases[] = {{false, false, QStringLiteral("*ABC*")},
                          {true, true, QStringLiteral("*ABCX*")},
                          {true, false, QStringLiteral("*ABC*")}};
    for (const Case& c : cases) {
        BarcodeSymbol symbol;
        BarcodeSymbol::Options options;
        options.checkDigit = c.checkDigit;
        options.showCheckDigit = c.showCheckDigit;
        options.printText = true;
        ASSERT_TRUE(symbol.Build(BarcodeSymbology::ForCode(8), QStringLiteral("ABC"), options));
        EXPECT_EQ(symbol.HumanReadableText(), c.expected);
    }
    BarcodeSymbol withoutText;
    ASSERT_TRUE(withoutText.Build(BarcodeSymbology::ForCode(8), QStringLiteral("ABC"), {}));
    EXPECT_EQ(withoutText.HumanReadableText(), QString());
}

TEST(BarcodeDrawingTest, SymbologyTable)
{
    EXPECT_EQ(BarcodeSymbology::ForCode(2).Data(QStringLiteral("12345678901212")), "123456789012+12");
    EXPECT_EQ(BarcodeSymbology::ForCode(3).Data(QStringLiteral("123456789012+12345")), "123456789012+12345");
    EXPECT_EQ(BarcodeSymbology::ForCode(32).Data(QStringLiteral("anything")), "B");
    for (const qint16 missing : {7, 27, 42, 47, 48, 49, 50, -1})
        EXPECT_FALSE(BarcodeSymbology::ForCode(missing).Supported()) << missing;
    int supported = 0;
    for (qint16 code = 0; code <= 49; ++code)
        supported += BarcodeSymbology::ForCode(code).Supported() ? 1 : 0;
    EXPECT_EQ(supported, 44);
}

TEST(BarcodeDrawingTest, OnlyRightAnglesTurnTheSymbol)
{
    for (const auto& [angle, orientation] : {std::pair{0, 0}, {45, 0}, {90, 90}, {180, 180}, {270, 270}, {360, 0}})
        EXPECT_EQ(BarcodeAttributes::Orientation(static_cast<qint16>(angle)), orientation) << angle;
    BarcodeAttributes code39;
    EXPECT_EQ(code39.SymbolText(QStringLiteral("abc")), "ABC");
    BarcodeAttributes code128;
    code128.SetCodeType(9);
    EXPECT_EQ(code128.SymbolText(QStringLiteral("abc")), "abc");
}
