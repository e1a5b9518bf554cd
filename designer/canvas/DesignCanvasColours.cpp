// The design window's colour tools: the current colour on bFill, the quick palette of named
// colours, the full chooser and the colour pick from the canvas. They all set fill colours only.
#include "designer/canvas/DesignCanvasModel.h"

#include "designer/documents/DesignerSettings.h"
#include "designer/documents/DesignerUtilities.h"
#include "foundation/ColoursADO.h"
#include "foundation/Notifier.h"
#include "foundation/Registry.h"
#include "foundation/Variant.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Element.h"

#include <QPainter>

namespace {

const QString GeneralSection = QStringLiteral("General");
// The palette frame at design size (pixels at 96 dots per inch).
constexpr int PaletteFrameWidth = 113;
// The left edge, 8, also serves as the side margin of the frame and the gap below the last button
// in LayOutQuickPalette.
const QRect FirstSwatch(8, 16, 17, 17);
const QRect MoreColoursButton(8, 136, 89, 17);
// The swatch picture of bFill.
constexpr int SwatchSize = 16;

} // namespace

// Fits as many whole swatches as the frame allows, then shrinks the frame around them. With a
// width of 113, the two rectangles above and gaps of 1, both steps are 18: (113 - 16) / 18 gives 5
// columns and (136 - 16) / 18 gives 6 rows. The last row ends at 123, so the button moves from 136
// up to 125 and the frame becomes 106 by 150.
DesignCanvasModel::QuickPalette DesignCanvasModel::LayOutQuickPalette(int frameWidth, const QRect& firstSwatch,
                                                                      const QRect& moreColours, int gx, int gy)
{
    QuickPalette palette;
    const int stepX = firstSwatch.width() + gx;
    const int stepY = firstSwatch.height() + gy;
    palette.columns = (frameWidth - 2 * firstSwatch.left()) / stepX;
    palette.rows = (moreColours.top() - firstSwatch.top()) / stepY;
    for (int row = 1; row <= palette.rows; ++row) {
        for (int column = 1; column <= palette.columns; ++column) {
            Swatch swatch;
            swatch.place = QRect((column - 1) * stepX + firstSwatch.left(), (row - 1) * stepY + firstSwatch.top(),
                                 firstSwatch.width(), firstSwatch.height());
            palette.swatches.append(swatch);
        }
    }
    // QRect::bottom() is the last row of pixels inside the rectangle, so 1 is added to get the
    // edge below it.
    const int lastBottom = palette.swatches.isEmpty() ? firstSwatch.top() : palette.swatches.last().place.bottom() + 1;
    palette.frame.setWidth(palette.columns * stepX + 2 * firstSwatch.left());
    palette.moreColours = QRect(moreColours.left(), lastBottom + 2 * gy, moreColours.width(), moreColours.height());
    palette.frame.setHeight(palette.moreColours.bottom() + 1 + firstSwatch.left());
    return palette;
}

void DesignCanvasModel::CreateQuickPalette()
{
    ColoursADO::InitNamedColours();
    m_palette = LayOutQuickPalette(PaletteFrameWidth, FirstSwatch, MoreColoursButton, 1, 1);
    for (int n = 1; n <= m_palette.swatches.size(); ++n) {
        // Colours are numbered from 1 but the list is indexed from 0. The reference lets
        // GetNamedColour fill in the swatch in place.
        Swatch& swatch = m_palette.swatches[n - 1];
        ColoursADO::GetNamedColour(n, swatch.name, swatch.colour);
    }
}

// Makes a colour the current one: saves it, redraws the bFill picture and rebuilds its tooltip. An
// empty name is replaced in the caller's own variable, which is how Form_Load gets a missing name
// into the settings.
void DesignCanvasModel::SetDefaultColourTool(qint32& colour, QString& name)
{
    if (name.isEmpty()) {
        name = Colours::ColourToText(colour);
    }
    Registry::SaveLong(GeneralSection, QStringLiteral("LastColour"), Variant(colour));
    Registry::SaveString(GeneralSection, QStringLiteral("LastColourName"), name);
    DesignerSettings& settings = DesignerSettings::Program();
    settings.LastColour = colour;
    settings.LastColourName = name;

    // An outlined square, filled unless the colour is transparent (or a system colour).
    QImage picture(SwatchSize, SwatchSize, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QColor(Qt::black));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(2, 2, 12, 12);
    // The outline covers pixels 2 to 14, so the 11 pixels from 3 fill exactly its inside. Red sits
    // in the lowest byte: 0x0000FF is red and 0xFF0000 is blue.
    if (colour >= 0) {
        painter.fillRect(3, 3, 11, 11, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    }
    painter.end();
    m_fillPicture = picture;

    if (colour == -1) {
        m_fillToolTip = QStringLiteral("(Transparent)");
    } else if (!name.startsWith(QLatin1Char('#'))) {
        // A name made from the colour's display text already ends in its code: not twice.
        const QString code = QStringLiteral(" (#") + Colours::ColourCode(colour) + QLatin1Char(')');
        m_fillToolTip = name.endsWith(code) ? name : name + code;
    } else {
        m_fillToolTip = QLatin1Char('#') + Colours::ColourCode(colour);
    }
    m_host.ShowColourTool(m_fillPicture, m_fillToolTip);
}

void DesignCanvasModel::FillSelection(qint32 colour)
{
    auto step = m_window.PrepareUndoStep();
    // Locked elements are coloured too: a lock only keeps position and size.
    for (int position = 1; position <= Selection().size(); ++position) {
        GetSelectedObject(position)->Element_Attribs()->SetFillColour(colour);
    }
    // The step was prepared before the first change and is completed after the last, so one undo
    // takes back the whole selection's colours.
    m_window.CookUndoItem(std::move(step), QStringLiteral("Fill Colour"));
    Redraw();
}

void DesignCanvasModel::ClosePalettes()
{
    m_colourSelectorOpen = false;
    m_alignSelectorOpen = false;
    m_host.ShowPalettes();
}

void DesignCanvasModel::bFill_Click()
{
    FillSelection(DesignerSettings::Program().LastColour);
    ClosePalettes();
}

// Toggles the colour palette and closes the alignment one, so the two are not open together.
void DesignCanvasModel::bFillDrop_Click()
{
    m_alignSelectorOpen = false;
    m_colourSelectorOpen = !m_colourSelectorOpen;
    m_host.ShowPalettes();
}

// Swatches count from 1, and a number outside the palette is ignored. The colour and name are
// copied because SetDefaultColourTool takes them by reference and may write a name.
void DesignCanvasModel::ColourPalette_Click(int swatch)
{
    if (swatch < 1 || swatch > m_palette.swatches.size()) {
        return;
    }
    qint32 colour = m_palette.swatches.at(swatch - 1).colour;
    QString name = m_palette.swatches.at(swatch - 1).name;
    FillSelection(colour);
    bFillDrop_Click();
    SetDefaultColourTool(colour, name);
}

// The chooser starts from the first selected element's colour, or the last used colour when
// nothing is selected. Cancelling it leaves the selection, the palette and the current colour as
// they were.
void DesignCanvasModel::MoreColours_Click()
{
    qint32 colour = Selection().isEmpty() ? DesignerSettings::Program().LastColour
                                          : GetSelectedObject(1)->Element_Attribs()->FillColour();
    if (!m_host.ChooseColour(colour)) {
        return;
    }
    FillSelection(colour);
    bFillDrop_Click();
    // Left empty so that SetDefaultColourTool makes the name from the colour.
    QString name;
    SetDefaultColourTool(colour, name);
}

void DesignCanvasModel::bPickColour_Click(int shift)
{
    // With Ctrl the first selected element's colour becomes current at once, with no change of
    // mode and no change to the design.
    if (shift & CtrlKey) {
        if (Selection().isEmpty()) {
            Notifier::Current().Show(Notifier::Kind::Info, QStringLiteral("Pick"),
                                     QStringLiteral("The are no objects to copy the colour from."));
            return;
        }
        qint32 colour = GetSelectedObject(1)->Element_Attribs()->FillColour();
        QString name;
        SetDefaultColourTool(colour, name);
        return;
    }
    // Comes first because CancelMode resets the mode, the pointer and the tool icon, which are all
    // set again below. An existing selection survives when the mode is ElementsSelected.
    CancelAnyActiveModes();
    m_canvasMode = PickColour;
    m_host.SelectModeIcon(QStringLiteral("bPickColour"));
    SetPointer(DropperPointer);
}
