// One entry of the shop's product menu without its widget: a category heading or a product, its
// caption and look, which background shows for the hover and chosen flags, whether a click
// counts, and where its pictures and caption go for its size.
#pragma once

#include "consumables/ConsumablesCategory.h"
#include "consumables/TwipsRect.h"

#include <QImage>

namespace Consumables {

class ConsumablesMenuItemModel
{
public:
    enum Type : qint16
    {
        NoType = 0,
        CategoryEntry = 1,
        ProductEntry = 2,
    };
    enum class Look
    {
        Normal = 0,
        Selected = 1,
        Hilight = 2,
    };
    // The artwork behind the caption: product entries use the product strip, headings the
    // category strip for both the normal and the hover look.
    enum class Artwork
    {
        Product,
        Category,
        ProductHilight,
        Selected,
    };

    qint16 MenuType = NoType;
    // The catalogue's own product; none for a heading.
    std::shared_ptr<ConsumablesItem> ItemInfo;

    QString CaptionTxt;
    // 0x00BBGGRR.
    qint32 Forecolor = 0;
    int FontSize = 8;
    bool FontBold = false;
    bool IconVisible = true;
    QImage Icon;

    // The product's picture (kept as it was when it does not load), caption, look and type.
    void InitByItem(const std::shared_ptr<ConsumablesItem>& item);
    void InitByCategoryItem(const ConsumablesCategory& category);

    bool Down() const { return m_down; }
    void SetDown(bool down);
    bool Hovered() const { return m_hover; }
    void SetHovered(bool hover);
    Look Shown() const { return m_shown; }
    Artwork ShownArtwork() const;
    // Only product entries raise Click.
    bool RaisesClick() const { return MenuType == ProductEntry; }

    // Places the backgrounds, the square icon and the caption for the entry's size; a pixel is
    // the screen's twips per pixel.
    void Redraw(qint32 width, qint32 height, qint32 captionHeight, qint32 pixel);
    const TwipsRect& Background() const { return m_background; }
    const TwipsRect& IconRect() const { return m_icon; }
    const TwipsRect& CaptionRect() const { return m_caption; }

private:
    void ShowState();

    bool m_down = false;
    bool m_hover = false;
    Look m_shown = Look::Normal;
    TwipsRect m_background;
    TwipsRect m_icon;
    TwipsRect m_caption;
};

} // namespace Consumables
