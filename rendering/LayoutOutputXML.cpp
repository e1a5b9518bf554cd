#include "rendering/LayoutOutputXML.h"

#include "foundation/LbxError.h"
#include "foundation/Notifier.h"
#include "foundation/NumberHelpers.h"
#include "foundation/RUtilsFileBytes.h"
#include "foundation/RUtilsPaths.h"
#include "layout/BureauConverter.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Element.h"
#include "layout/Layout.h"
#include "platform/WebBureau.h"
#include "rendering/LayoutDrawing.h"

#include <QImage>
#include <QRectF>
#include <cmath>
#include <stdexcept>

namespace {

constexpr double MillimetresPerInch = 25.4;
// "Path/File access error", the number of a file that cannot be written or read.
constexpr int FileAccessError = 75;

// Drawing a side makes it the layout's current side; the caller's side comes back however the
// card definition ends.
class CurrentSideKeeper
{
public:
    explicit CurrentSideKeeper(Layout& layout) : m_layout(layout), m_side(layout.CurrentSide()) {}
    ~CurrentSideKeeper() { m_layout.SetSide(m_side); }
    CurrentSideKeeper(const CurrentSideKeeper&) = delete;
    CurrentSideKeeper& operator=(const CurrentSideKeeper&) = delete;

private:
    Layout& m_layout;
    qint16 m_side;
};

// The side's background drawn into the picture box at the resolution and written as a JPEG
// file; returns the file's Base64 text.
QString SideBackground(Layout& layout, qint16 side, const QString& name, QImage& pictureBox, qint16 dpi,
                       WebBureau& bureau)
{
    const bool landscape = layout.Orientation(side);
    const double across = landscape ? layout.PlasticWidth() : layout.PlasticHeight();
    const double down = landscape ? layout.PlasticHeight() : layout.PlasticWidth();
    pictureBox = QImage(int(std::lround(across / MillimetresPerInch * dpi)),
                        int(std::lround(down / MillimetresPerInch * dpi)), QImage::Format_RGB32);
    // No preview margin: the picture is the side at the stated resolution, so that the bureau's
    // data lands where the element blocks place it.
    LayoutDrawing::DrawBackgroundPreview(layout, pictureBox, QRectF(0, 0, across, down), side, false);

    const QString bitmapPath = RUtils::TempFilePath(QStringLiteral("bureautemp.bmp"));
    if (!pictureBox.save(bitmapPath, "BMP"))
        throw LbxError(FileAccessError,
                       QStringLiteral("Cannot save the picture of side %1 to \"%2\"").arg(side).arg(bitmapPath));

    const QString jpegPath = name + QStringLiteral(" Side ") + QString::number(side) + QStringLiteral(".jpg");
    try {
        bureau.ConvertBmpJpg(bitmapPath, jpegPath);
    } catch (const std::runtime_error& error) {
        throw LbxError(FileAccessError, QString::fromStdString(error.what()));
    }
    return RUtils::Base64Encode(RUtils::ReadFileBytes(jpegPath));
}

} // namespace

namespace LayoutDrawing {

std::unique_ptr<XMLStringList> OutputXML(Layout& layout, const QString& name, QImage& pictureBox, qint16 dpi,
                                         BureauConverter& converter)
{
    const std::unique_ptr<WebBureau> bureau = WebBureau::Create();
    if (!bureau) {
        Notifier::Current().Show(Notifier::Kind::Info, QString(), QStringLiteral("WebBureau not registered"));
        return nullptr;
    }
    // A resolution of none would make empty pictures that fail only at saving, far from the cause.
    if (dpi < 1)
        throw LbxError(LbxError::InvalidCall,
                       QStringLiteral("A card definition needs a resolution of at least 1 dpi, not %1").arg(dpi));
    const CurrentSideKeeper keeper(layout);

    auto xml = std::make_unique<XMLStringList>();
    xml->AddOpenTag(QStringLiteral("carddef"));
    xml->AddOpenTag(QStringLiteral("card"));
    const double cardWidth = layout.PlasticWidth();
    const double cardHeight = layout.PlasticHeight();
    xml->AddTagAndValue(QStringLiteral("width"), Variant(cardWidth));
    xml->AddTagAndValue(QStringLiteral("height"), Variant(cardHeight));
    xml->AddTagAndValue(QStringLiteral("dpi"), Variant(dpi));
    xml->AddTagAndValue(QStringLiteral("widthpixels"), converter.BureauDistanceAsPixels(cardWidth));
    xml->AddTagAndValue(QStringLiteral("heightpixels"), converter.BureauDistanceAsPixels(cardHeight));
    xml->AddTagAndValue(QStringLiteral("filename"), Variant(RUtils::FileNameOf(layout.Filename())));

    for (qint16 side = 1; side <= layout.Sides(); ++side) {
        const QString background = SideBackground(layout, side, name, pictureBox, dpi, *bureau);
        xml->AddOpenTag(QStringLiteral("side number=\"%1\"").arg(side));
        xml->AddTagAndColour(QStringLiteral("bgcolor"), layout.FillColour(side));
        xml->AddTagAndValue(QStringLiteral("portrait"), Variant(qint32(layout.Orientation(side) ? 0 : 1)));
        xml->AddTagAndValue(QStringLiteral("background"), Variant(background),
                            QStringLiteral("mimetype=\"image/jpeg\" dpi=\"%1\"").arg(dpi));
        // Only the side counts: hidden elements and those of hidden layers are written too.
        const ShapeRList& elements = layout.Elements();
        for (int i = 1; i <= elements.Count(); ++i) {
            const std::shared_ptr<Element> element = elements.ItemsReference(i);
            if (element && element->Element_Attribs()->Side() == side)
                element->Element_OutputXML(*xml, converter);
        }
        xml->AddCloseTag(QStringLiteral("side"));
    }

    xml->AddCloseTag(QStringLiteral("card"));
    xml->AddCloseTag(QStringLiteral("carddef"));
    return xml;
}

} // namespace LayoutDrawing
