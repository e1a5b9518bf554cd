/*
 * Shows addresses as a column of tile widgets and leaves the layout and the selection to the
 * model. Add puts an entry into both m_tiles and m_model, so one index means the same address in
 * both, and Clear empties both. Redraw hands the widget's size to the model in twips and applies
 * the resulting places in pixels. Clicks on a tile and moves of the scroll bar go to the model
 * first and are then copied to the widgets.
 */
#include "consumables/ConsumablesOrderAddrList.h"

#include "consumables/ConsumablesOrderAddr.h"
#include "controls/ControlColours.h"
#include "foundation/Twips.h"

#include <QScrollBar>

namespace Consumables {

namespace {

// The tiles' left edge inside the list.
constexpr qint32 TileLeft = 120;

} // namespace

ConsumablesOrderAddrList::ConsumablesOrderAddrList(QWidget* parent)
    : QWidget(parent), m_scrollBar(new QScrollBar(Qt::Vertical, this)), m_backColor(ControlColours::ButtonFace)
{
    // Without this a child widget does not paint its own background, and the palette colour from
    // SetBackColor would not show.
    setAutoFillBackground(true);
    SetBackColor(m_backColor);
    m_scrollBar->hide();
    m_scrollBar->setSingleStep(1);
    // The bar counts tiles, not pixels: its value is the index of the first tile shown, so one
    // step scrolls by one tile.
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int value) {
        m_model.SetTopIndex(value);
        Redraw();
    });
}

void ConsumablesOrderAddrList::Add(const ConsumablesOrderAddrInfo& address, bool noRedraw)
{
    auto* tile = new ConsumablesOrderAddr(this);
    tile->setObjectName(QStringLiteral("AddressList_%1").arg(m_tiles.size()));
    const int height = tile->Init(address);
    // Taken before the tile is appended, this is the tile's own index. The click handlers may keep
    // it because tiles are only added at the end and only removed all together.
    const int index = m_tiles.size();
    m_model.Add(address, qint32(Twips::FromPixelsY(height)));
    connect(tile, &ConsumablesOrderAddr::AddressSelected, this, [this, index] { SetSelectedIndex(index); });
    connect(tile, &ConsumablesOrderAddr::AddressDblClick, this, [this, index] {
        // Selecting first means that listeners get AddressSelected before AddressDblClick.
        SetSelectedIndex(index);
        emit AddressDblClick(m_model.Item(index));
    });
    m_tiles.append(tile);
    if (!noRedraw)
        Redraw();
}

void ConsumablesOrderAddrList::AddById(qint32 id, bool)
{
    ConsumablesOrderAddrInfo address;
    address.InitFromId(id);
    Add(address, false);
}

void ConsumablesOrderAddrList::SetBackColor(qint32 colour)
{
    m_backColor = colour;
    QPalette shown = palette();
    shown.setColor(QPalette::Window, ControlColours::ToQColor(colour));
    setPalette(shown);
}

void ConsumablesOrderAddrList::Clear()
{
    // Deletes the widgets but leaves their pointers in the list, hence the clear that follows.
    // AddressSelected is not emitted.
    qDeleteAll(m_tiles);
    m_tiles.clear();
    m_model.Clear();
}

// The model settles which tile is selected, and each widget then takes its flag from there. The
// signal is sent even when the index has not changed, with a null address for -1.
void ConsumablesOrderAddrList::SetSelectedIndex(int index)
{
    const std::shared_ptr<ConsumablesOrderAddrInfo> address = m_model.SetSelectedIndex(index);
    for (int tile = 0; tile < m_tiles.size(); ++tile)
        m_tiles.at(tile)->SetSelected(m_model.TileAt(tile).selected);
    emit AddressSelected(address);
}

void ConsumablesOrderAddrList::Redraw()
{
    m_model.Redraw(qint32(Twips::FromPixelsX(width())), qint32(Twips::FromPixelsY(height())),
                   qint32(Twips::FromPixelsX(m_scrollBar->sizeHint().width())), TileLeft);
    const ConsumablesOrderAddrListModel::ScrollBar& scroll = m_model.Scroll();
    m_scrollBar->setVisible(scroll.visible);
    if (scroll.visible) {
        m_scrollBar->setGeometry(Twips::ToPixelsX(scroll.rect.left), 0, m_scrollBar->sizeHint().width(),
                                 Twips::ToPixelsY(scroll.rect.height));
        // A lower maximum can push the bar's value down, which runs Redraw again from inside this
        // call. The tiles are placed after this step so that they use the first tile that results.
        m_scrollBar->setMaximum(scroll.maximum);
    }
    for (int index = 0; index < m_tiles.size(); ++index) {
        const ConsumablesOrderAddrListModel::Tile& tile = m_model.TileAt(index);
        ConsumablesOrderAddr* widget = m_tiles.at(index);
        widget->setVisible(tile.visible);
        // The model does not update the place of a hidden tile, so only visible ones are moved.
        if (tile.visible)
            widget->setGeometry(PixelRect(tile.rect));
    }
}

void ConsumablesOrderAddrList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Redraw();
}

} // namespace Consumables
