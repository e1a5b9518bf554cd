// A card of every drawn element kind for the rendering test and the benchmark: a gradient
// background box, a framed box with a shadow, the visitor's photo, a logo picture file and five
// text fields, on an 85.6 x 54 mm card. The pictures are written into the given folder.
#pragma once

#include "layout/CommonAttrbutes.h"
#include "layout/DefaultEngineHost.h"
#include "rendering/BitmapElement.h"
#include "rendering/BoxElement.h"
#include "rendering/ImageElement.h"
#include "rendering/QorImage.h"
#include "rendering/Shadow.h"
#include "rendering/Surface.h"
#include "rendering/TextElement.h"

#include <QImage>
#include <QPainter>
#include <QString>
#include <memory>
#include <vector>

namespace CardSample {

constexpr double CardWidth = 85.6;
constexpr double CardHeight = 54.0;

// The host that holds the visitor's photo.
class PhotoHost : public DefaultEngineHost
{
public:
    QorImage photo;

protected:
    QorImage* VisitorPhoto() override { return &photo; }
};

inline void Place(Element& element, double x, double y, double w, double h)
{
    CommonAttrbutes& attribs = *element.Element_Attribs();
    attribs.SetX(x);
    attribs.SetY(y);
    attribs.SetWidthValue(w);
    attribs.SetHeightValue(h);
}

// A 600 x 750 photo: a face-coloured oval on blue.
inline QImage Photo()
{
    QImage photo(600, 750, QImage::Format_RGB32);
    photo.fill(QColor(40, 70, 160));
    QPainter painter(&photo);
    painter.setBrush(QColor(230, 180, 150));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRect(150, 120, 300, 400));
    painter.drawRect(QRect(100, 550, 400, 200));
    return photo;
}

// A 400 x 200 logo on white: a red disc and a dark bar.
inline QImage Logo()
{
    QImage logo(400, 200, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter painter(&logo);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 20, 30));
    painter.drawEllipse(QRect(20, 20, 160, 160));
    painter.setBrush(QColor(30, 30, 30));
    painter.drawRect(QRect(200, 80, 180, 40));
    return logo;
}

// Writes "logo.png" into the folder (with its trailing separator) and the photo into the host;
// returns the elements in drawing order.
inline std::vector<std::shared_ptr<Element>> Make(const QString& folder, PhotoHost& host)
{
    host.photo.SetPicture(Photo());
    Logo().save(folder + "logo.png", "PNG");
    std::vector<std::shared_ptr<Element>> elements;

    auto background = std::make_shared<BoxElement>();
    Place(*background, 0, 0, CardWidth, 14);
    background->Element_Attribs()->SetFillColour(0x804000);
    background->Element_Attribs()->SetBorderThickness(-1);
    background->SetGradientFill(true);
    background->SetGradientDestColour(0xFFE0C0);
    background->SetGradientLeftRight(true);
    elements.push_back(background);

    auto panel = std::make_shared<BoxElement>();
    Place(*panel, 30, 40, 50, 10);
    panel->Element_Attribs()->SetFillColour(0xC0F0FF);
    panel->Element_Attribs()->SetPenColour(0x000080);
    panel->Element_Attribs()->SetBorderThickness(4);
    panel->GetShadowObject()->SetEnabled(true);
    panel->GetShadowObject()->SetColour(0x808080);
    panel->GetShadowObject()->SetTop(false);
    elements.push_back(panel);

    auto photo = std::make_shared<ImageElement>();
    Place(*photo, 4, 17, 24, 30);
    photo->Element_Attribs()->SetPenColour(0);
    photo->Element_Attribs()->SetBorderThickness(2);
    photo->OurShadow()->SetEnabled(true);
    photo->OurShadow()->SetColour(0x404040);
    photo->OurShadow()->SetTop(false);
    elements.push_back(photo);

    auto logo = std::make_shared<BitmapElement>();
    Place(*logo, 60, 2, 20, 10);
    logo->SetFilename(folder + "logo.png");
    logo->SetTransparency(true);
    elements.push_back(logo);

    struct Field
    {
        const char* text;
        double y;
        qint16 size;
        bool bold;
        qint16 justify;
    };
    const Field fields[] = {
        {"VISITOR", 3, 16, true, 0},       {"Jane Example", 18, 14, true, 0}, {"Example Company Ltd", 25, 10, false, 0},
        {"Host: John Smith", 31, 9, false, 0}, {"Valid 12/05/2025", 42, 9, true, 2},
    };
    for (const Field& field : fields) {
        auto text = std::make_shared<TextElement>();
        Place(*text, 31, field.y, 48, 6);
        text->SetText(QString::fromLatin1(field.text));
        text->Text().SetSize(field.size);
        text->Text().SetBold(field.bold);
        text->Text().SetJustify(field.justify);
        text->Text().SetAutoAdjustSize(field.justify != 2);
        if (field.y == 3) {
            text->Element_Attribs()->SetX(4);
            text->Element_Attribs()->SetFillColour(0xFFFFFF);
        }
        elements.push_back(text);
    }
    return elements;
}

// Resolution of the card pictures: 300 dots per inch.
inline void Init300Dpi(Surface& surface)
{
    surface.Init(300, 300, 25.4, 25.4);
}

// Paints the card white and draws the elements on it at 300 dpi.
inline void Render(QImage& card, const std::vector<std::shared_ptr<Element>>& elements)
{
    card.fill(Qt::white);
    Surface surface;
    Init300Dpi(surface);
    surface.SetPictureBox(card);
    for (const auto& element : elements)
        element->Element_Draw(surface);
    surface.Finished();
}

} // namespace CardSample
