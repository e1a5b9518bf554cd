// Character widths from a face's design metrics: whole design units scaled to the point size on
// the surface, control characters measured as a space, widths in the exact ratio of two
// resolutions, and the errors for an empty text.
#include "rendering/PreciseFont.h"
#include "foundation/LbxError.h"
#include "rendering/FontMetric.h"
#include "rendering/GDIFont.h"
#include "rendering/LogFont.h"
#include "rendering/Surface.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>

namespace {

std::shared_ptr<GDIFont> FontOf(const QString& face, qint32 weight = 400)
{
    LogFont logFont;
    logFont.m_height = -42;
    logFont.m_weight = weight;
    logFont.SetFaceName(face);
    auto font = std::make_shared<GDIFont>();
    font->CreateFromLogFont(logFont);
    return font;
}

// A surface of the given pixels per millimetre, with no target.
struct MeasuringSurface
{
    Surface m_surface;
    explicit MeasuringSurface(qint16 pixelsPer10mm) { m_surface.Init(pixelsPer10mm, pixelsPer10mm, 10.0, 10.0); }
};

} // namespace

TEST(FontMetricTest, WidthsAreDesignUnitsScaledToThePointSize)
{
    MeasuringSurface twelvePerMm(120);
    FontMetric metric;
    metric.StudyFont(*FontOf(QStringLiteral("Arial")), twelvePerMm.m_surface, 10);
    ASSERT_GT(metric.EmSquare(), 0);
    EXPECT_EQ(metric.GetFontHeight(), -42);
    // 10 points at 12 pixels per mm are 10 / 72 x 25.4 x 12 = 42.33 pixels to the em.
    const double pixelsPerUnit = 10.0 / 72.0 * 25.4 * 12.0 / metric.EmSquare();
    for (const QString& ch :
         {QStringLiteral("a"), QStringLiteral("W"), QStringLiteral(" "), QStringLiteral("\u00e9")}) {
        const double units = metric.GetCharacterWidth(ch) / pixelsPerUnit;
        EXPECT_GT(units, 0) << ch.toStdString();
        EXPECT_NEAR(units, std::round(units), 1e-9) << ch.toStdString();
    }
    // The face stands in for Arial with the same advances: "a" is 1139 of 2048 units.
    if (metric.EmSquare() == 2048) {
        EXPECT_NEAR(metric.GetCharacterWidth(QStringLiteral("a")), 1139 * 42.3333333333 / 2048, 1e-6);
    }
}

TEST(FontMetricTest, ControlCharactersMeasureAsASpace)
{
    MeasuringSurface surface(118);
    FontMetric metric;
    metric.StudyFont(*FontOf(QStringLiteral("Arial")), surface.m_surface, 12);
    const double space = metric.GetCharacterWidth(QStringLiteral(" "));
    EXPECT_GT(space, 0);
    EXPECT_DOUBLE_EQ(metric.GetCharacterWidth(QStringLiteral("\t")), space);
    EXPECT_DOUBLE_EQ(metric.GetCharacterWidth(QString(QChar(1))), space);
    EXPECT_DOUBLE_EQ(metric.GetCharacterWidth(QStringLiteral("ab")), metric.GetCharacterWidth(QStringLiteral("a")));
    EXPECT_THROW(metric.GetCharacterWidth(QString()), LbxError);
}

TEST(FontMetricTest, CharactersOutsideTheCodePageTakeTheirOwnWidth)
{
    MeasuringSurface surface(118);
    FontMetric metric;
    metric.StudyFont(*FontOf(QStringLiteral("Arial")), surface.m_surface, 12);
    // A narrow letter that the code page lacks must not measure as the "?" it would be stored as.
    const double lStroke = metric.GetCharacterWidth(QStringLiteral("\u0142"));
    EXPECT_GT(lStroke, 0);
    EXPECT_LT(lStroke, metric.GetCharacterWidth(QStringLiteral("?")));
    EXPECT_DOUBLE_EQ(metric.GetCharacterWidth(QStringLiteral("\u0142")), lStroke);
}

TEST(FontMetricTest, WidthsFollowTheResolutionExactly)
{
    MeasuringSurface screen(38);   // about 96 dots per inch
    MeasuringSurface printer(118); // about 300 dots per inch
    for (const qint32 weight : {400, 700}) {
        PreciseFont onScreen;
        PreciseFont onPrinter;
        onScreen.Setup(FontOf(QStringLiteral("Times New Roman"), weight), screen.m_surface, 9);
        onPrinter.Setup(FontOf(QStringLiteral("Times New Roman"), weight), printer.m_surface, 9);
        for (const QChar ch : QStringLiteral("Reception desk 0123")) {
            const QString text(ch);
            EXPECT_NEAR(onPrinter.GetCharacterWidth(text) / onScreen.GetCharacterWidth(text), 118.0 / 38.0, 1e-12)
                << text.toStdString();
        }
    }
}

TEST(FontMetricTest, BoldIsMeasuredInItsOwnFace)
{
    MeasuringSurface surface(118);
    PreciseFont regular;
    PreciseFont bold;
    regular.Setup(FontOf(QStringLiteral("Arial")), surface.m_surface, 12);
    bold.Setup(FontOf(QStringLiteral("Arial"), 700), surface.m_surface, 12);
    double regularWidth = 0;
    double boldWidth = 0;
    for (const QChar ch : QStringLiteral("Reception")) {
        regularWidth += regular.GetCharacterWidth(QString(ch));
        boldWidth += bold.GetCharacterWidth(QString(ch));
    }
    EXPECT_GT(boldWidth, regularWidth);
    EXPECT_DOUBLE_EQ(bold.GetFontHeight(), -42.0);
    EXPECT_EQ(bold.GetGDIFont()->Font().m_font.weight(), QFont::Bold);
}
