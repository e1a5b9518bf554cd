/*
 * Turns a catalogue heading or product into the state of one menu entry, and works out that
 * entry's look and layout. The hover and chosen flags are kept apart and merged into one look
 * after each change, from which the artwork is then picked by entry type.
 */
#include "consumables/ConsumablesMenuItemModel.h"

namespace Consumables {

namespace {

constexpr qint32 White = 0xFFFFFF;
constexpr qint32 IconInset = 50;

} // namespace

void ConsumablesMenuItemModel::InitByItem(const std::shared_ptr<ConsumablesItem>& item)
{
    item->LoadImageInto(Icon);
    ItemInfo = item;
    CaptionTxt = item->Name();
    MenuType = ProductEntry;
    Forecolor = White;
    FontSize = 10;
    FontBold = false;
}

void ConsumablesMenuItemModel::InitByCategoryItem(const ConsumablesCategory& category)
{
    CaptionTxt = category.Name();
    IconVisible = false;
    MenuType = CategoryEntry;
    FontSize = 11;
    FontBold = true;
    Forecolor = White;
}

void ConsumablesMenuItemModel::SetDown(bool down)
{
    m_down = down;
    ShowState();
}

void ConsumablesMenuItemModel::SetHovered(bool hover)
{
    m_hover = hover;
    ShowState();
}

void ConsumablesMenuItemModel::ShowState()
{
    // Hover wins over chosen: a chosen entry shows Hilight under the mouse and goes back to
    // Selected when the mouse leaves, because m_down is kept.
    m_shown = m_hover ? Look::Hilight : m_down ? Look::Selected : Look::Normal;
}

ConsumablesMenuItemModel::Artwork ConsumablesMenuItemModel::ShownArtwork() const
{
    const bool heading = MenuType == CategoryEntry;
    switch (m_shown) {
    case Look::Selected:
        return Artwork::Selected;
    case Look::Hilight:
        return heading ? Artwork::Category : Artwork::ProductHilight;
    case Look::Normal:
        break;
    }
    return heading ? Artwork::Category : Artwork::Product;
}

void ConsumablesMenuItemModel::Redraw(qint32 width, qint32 height, qint32 captionHeight, qint32 pixel)
{
    m_background.Move(pixel, pixel, width - 2 * pixel, height - 2 * pixel);
    // The icon is a square inset by 50 on each side: a height of 600 gives a side of 500, a right
    // edge at 550 and a caption starting at 560.
    const qint32 side = height - 2 * IconInset;
    m_icon.Move(IconInset, IconInset, side, side);
    m_caption.Move(m_icon.Right() + 10, (height - captionHeight) / 2, width - m_icon.Right(), -1);
    if (m_caption.height <= 30)
        m_caption.height = captionHeight;
}

} // namespace Consumables
