// Barcodes as drawn on a 300 dpi picture: what zbarimg reads back from Code 39, Code 128 and
// EAN-13 symbols (also turned), the failure mark for data a symbology cannot hold and for codes
// without a library equivalent, the human-readable text with and without its check digit, and the
// wide-to-narrow ratio measured on the bars of two-width symbologies.
#include "RecordingPrinter.h"
#include "foundation/LbxError.h"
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

#include <algorithm>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A 60 x 60 mm white card at 300 dpi with the barcode at (5, 5), 50 x 20 mm (20 x 50 when turned).
struct Card
{
    static constexpr double X = 5, Y = 5, W = 50, H = 20;

    QImage image{709, 709, QImage::Format_RGB32};
    bool drawn = false;

    Card(qint16 codeType, const QString& text, bool checkDigit = false, qint16 angle = 0, qint16 ratio = 0,
         bool printText = false, qint16 fontSize = 12)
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
        textAttributes.SetSize(fontSize);
        BarcodeAttributes barcode;
        barcode.SetPrintText(printText);
        barcode.SetCodeType(codeType);
        barcode.SetCheckDigit(checkDigit);
        barcode.SetRatio(ratio);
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

// The bars and spaces across the middle of an unturned symbol: where its first dark pixel is and
// the widths in pixels of the runs from there to its last dark pixel.
struct Runs
{
    int first = -1;
    std::vector<int> widths;

    int End() const { return first + std::accumulate(widths.begin(), widths.end(), 0); }
};

Runs RunsAcross(const QImage& image)
{
    const int row = qRound((Card::Y + Card::H / 2) * 300 / 25.4);
    Runs runs;
    bool dark = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool here = qGray(image.pixel(x, row)) < 128;
        if (runs.first < 0 && !here)
            continue;
        if (runs.first < 0)
            runs.first = x;
        if (runs.widths.empty() || here != dark)
            runs.widths.push_back(0);
        dark = here;
        ++runs.widths.back();
    }
    if (!runs.widths.empty() && !dark)
        runs.widths.pop_back(); // the white beyond the last bar
    return runs;
}

// The mean width of the wide elements over that of the narrow ones; the two kinds are told apart
// at the middle of the narrowest and the widest.
double MeasuredRatio(const std::vector<int>& runs)
{
    const auto [narrowest, widest] = std::minmax_element(runs.begin(), runs.end());
    const double split = (*narrowest + *widest) / 2.0;
    double narrow = 0, wide = 0;
    int narrowCount = 0, wideCount = 0;
    for (const int run : runs) {
        if (run < split) {
            narrow += run;
            ++narrowCount;
        } else {
            wide += run;
            ++wideCount;
        }
    }
    return narrowCount == 0 || wideCount == 0 ? 0 : (wide / wideCount) / (narrow / narrowCount);
}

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

// On a printer a barcode that cannot be built stops the card with the reason, and on the screen
// the reason is there to be shown.
TEST(BarcodeDrawingTest, APrinterRefusesDataTheSymbologyCannotHold)
{
    RecordingPrinter printer(QStringLiteral("Card Printer"));
    Surface surface;
    surface.SetPrinter(printer, true, false);
    CommonAttrbutes attribs;
    attribs.SetWidthValue(50);
    attribs.SetHeightValue(20);
    TextAttributes text;
    text.SetText(QStringLiteral("HELLO"));
    BarcodeAttributes barcode;
    barcode.SetCodeType(0);
    const QString problem = barcode.Problem(attribs, text);
    EXPECT_FALSE(problem.isEmpty());
    try {
        barcode.Draw(surface, attribs, text);
        ADD_FAILURE() << "the barcode was printed";
    } catch (const LbxError& error) {
        EXPECT_EQ(error.Description(), QStringLiteral("The barcode cannot be printed: ") + problem);
    }
    text.SetText(QStringLiteral("123456789012"));
    EXPECT_TRUE(barcode.Problem(attribs, text).isEmpty());
    EXPECT_TRUE(barcode.Draw(surface, attribs, text));
    printer.AbortDoc();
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

// The printed text stands under the bars in the element's font, whatever its size: a white row
// parts the bars' feet from the text, and the bars fill the box down to the text's room.
TEST(BarcodeDrawingTest, TheTextStandsUnderTheBars)
{
    for (const qint16 size : {8, 12, 20}) {
        SCOPED_TRACE(size);
        const Card card(9, QStringLiteral("TRANSACTIONSWIPE"), false, 0, 0, true, size);
        ASSERT_TRUE(card.drawn);
        const int left = qRound(Card::X * 300 / 25.4);
        const int right = qRound((Card::X + Card::W) * 300 / 25.4) - 1;
        const auto row = [&](int y) {
            QString pattern;
            for (int x = left; x <= right; ++x)
                pattern += qGray(card.image.pixel(x, y)) < 128 ? u'#' : u' ';
            return pattern;
        };
        const int top = qRound((Card::Y + 1) * 300 / 25.4);
        const int bottom = qRound((Card::Y + Card::H) * 300 / 25.4);
        const QString bars = row(top);
        ASSERT_TRUE(bars.contains(u'#'));
        int feet = top;
        while (feet < bottom && row(feet) == bars)
            ++feet;
        EXPECT_FALSE(row(feet).contains(u'#')) << "the text touches the bars at row " << feet;
        bool text = false;
        for (int y = feet; y < bottom && !text; ++y)
            text = row(y).contains(u'#');
        EXPECT_TRUE(text) << "the text is printed in the box";
        // Text of 20 points (7 mm) leaves the bars over half of the 20 mm box.
        EXPECT_GT(feet - top, (Card::H / 2 - 1) * 300 / 25.4);
    }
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

TEST(BarcodeDrawingTest, TwoWidthSymbologiesDrawTheChosenRatioAndStillScan)
{
    struct Case
    {
        qint16 code;
        QString text;
        qint16 ratio;
        double expected; // the measured ratio; 0 where bearer bars stand beside the symbol
        QString decoded;
    };
    const Case cases[] = {
        {8, QStringLiteral("LBX-0042"), 1, 3.0, QStringLiteral("LBX-0042")},
        {8, QStringLiteral("LBX-0042"), 2, 2.5, QStringLiteral("LBX-0042")},
        {8, QStringLiteral("LBX-0042"), 3, 2.0, QStringLiteral("LBX-0042")},
        {8, QStringLiteral("LBX-0042"), 0, 2.0, QStringLiteral("LBX-0042")}, // zint's own
        {8, QStringLiteral("LBX-0042"), 4, 2.0, QStringLiteral("LBX-0042")},
        {12, QStringLiteral("12345678"), 2, 2.5, QStringLiteral("12345678")},
        {12, QStringLiteral("12345678"), 3, 2.0, QStringLiteral("12345678")},
        {12, QStringLiteral("12345678"), 0, 3.0, QStringLiteral("12345678")}, // zint's own
        {16, QStringLiteral("A40156B"), 1, 3.0, QStringLiteral("A40156B")},
        {16, QStringLiteral("A40156B"), 3, 2.0, QStringLiteral("A40156B")},
        {6, QStringLiteral("1234567890123"), 2, 0, QStringLiteral("12345678901231")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.text.toStdString() << " ratio " << c.ratio);
        const Card card(c.code, c.text, false, 0, c.ratio);
        ASSERT_TRUE(card.drawn);
        if (c.expected > 0) {
            const Runs runs = RunsAcross(card.image);
            ASSERT_FALSE(runs.widths.empty());
            EXPECT_NEAR(MeasuredRatio(runs.widths), c.expected, 0.1);
            // The symbol still fills the element's width: from its left edge to its right, less
            // the light module that some symbologies end with.
            const double left = Card::X * 300 / 25.4;
            const double right = (Card::X + Card::W) * 300 / 25.4;
            const int narrowest = *std::min_element(runs.widths.begin(), runs.widths.end());
            EXPECT_NEAR(runs.first, left, 1);
            EXPECT_LE(runs.End(), right + 1);
            EXPECT_GE(runs.End(), right - 1.5 * narrowest);
        }
        if (HaveZbar()) {
            EXPECT_EQ(card.Decoded(), c.decoded);
        }
    }
}

TEST(BarcodeDrawingTest, RatioLeavesOtherSymbologiesAsZintDrawsThem)
{
    for (const auto& [code, text] : {std::pair<qint16, QString>{9, QStringLiteral("PASS-17")},
                                     {0, QStringLiteral("4006381333931")},
                                     {36, QStringLiteral("VISITOR")}}) {
        SCOPED_TRACE(code);
        const Card own(code, text);
        for (const qint16 ratio : {1, 2, 3})
            EXPECT_EQ(Card(code, text, false, 0, ratio).image, own.image) << ratio;
    }
    EXPECT_EQ(BarcodeAttributes::WideToNarrow(1), 3.0);
    EXPECT_EQ(BarcodeAttributes::WideToNarrow(2), 2.5);
    EXPECT_EQ(BarcodeAttributes::WideToNarrow(3), 2.0);
    for (const qint16 other : {0, 4, -1})
        EXPECT_EQ(BarcodeAttributes::WideToNarrow(other), 0) << other;
}
