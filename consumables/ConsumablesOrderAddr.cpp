/*
 * Shows one address as a tile with a bold name, the address text and a billing tick, drawn as a
 * box with a shadow. Mouse presses only raise signals; the selected look changes when the owner
 * calls SetSelected. Init sets the texts and returns the height the tile needs, while the billing
 * box gets its place in resizeEvent, which uses the sizes Init has set.
 */
#include "consumables/ConsumablesOrderAddr.h"

#include "consumables/ConsumablesOrderAddrListModel.h"
#include "foundation/PlainText.h"
#include "foundation/Twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace Consumables {

ConsumablesOrderAddr::ConsumablesOrderAddr(QWidget* parent)
    : QWidget(parent), m_name(PlainLabel(this)), m_info(PlainLabel(this)),
      m_billing(new QCheckBox(QStringLiteral("Include as billing address"), this))
{
    m_name->setObjectName(QStringLiteral("AddrName"));
    m_info->setObjectName(QStringLiteral("AddrInfo"));
    m_billing->setObjectName(QStringLiteral("UseAsBillingAddress"));
    QFont bold = m_name->font();
    bold.setBold(true);
    m_name->setFont(bold);
    // The flag is shown only; nothing reads a tick on the tile.
    m_billing->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_billing->setFocusPolicy(Qt::NoFocus);
    // The labels let the mouse through, so a press on the text reaches the tile's own
    // mousePressEvent.
    m_name->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_info->setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::ClickFocus);
}

int ConsumablesOrderAddr::Init(const ConsumablesOrderAddrInfo& address)
{
    const int inset = Twips::ToPixelsX(100);
    m_name->setText(address.Name);
    m_name->move(inset, inset / 2);
    m_name->adjustSize();
    // The last character of the text is dropped, which needs a text of at least one character.
    m_info->setText(ConsumablesOrderAddrListModel::AddrInfoText(address).chopped(1));
    m_info->move(inset, m_name->y() + m_name->height());
    m_info->adjustSize();
    m_billing->setChecked(address.IsBillingAddress);
    m_billing->adjustSize();
    // The height must hold the longer of the address text and the billing box, which both start
    // below the name. With an inset of 6, a name 16 high, a text of 40 and a box of 20, the ends
    // are 59 and 39, so the result is 65.
    return std::max(m_info->y() + m_info->height(), m_name->y() + m_name->height() + m_billing->height()) + inset;
}

void ConsumablesOrderAddr::Clear()
{
    m_name->clear();
    m_info->clear();
    m_billing->setChecked(false);
    update();
}

bool ConsumablesOrderAddr::IsBillingAddress() const
{
    return m_billing->isChecked();
}

void ConsumablesOrderAddr::SetSelected(bool selected)
{
    m_selected = selected;
    const QColor text = selected ? palette().color(QPalette::HighlightedText) : QColor(Qt::black);
    for (QWidget* label :
         {static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_info), static_cast<QWidget*>(m_billing)}) {
        // Each child starts from its own palette, so only the text colours change and the rest of
        // its colours stay.
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, text);
        colours.setColor(QPalette::Text, text);
        label->setPalette(colours);
    }
    update();
}

void ConsumablesOrderAddr::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    emit AddressSelected();
}

void ConsumablesOrderAddr::mouseDoubleClickEvent(QMouseEvent* event)
{
    // QWidget's handler calls mousePressEvent, so AddressSelected is raised again here, ahead of
    // AddressDblClick. Receivers have to accept the repeat.
    QWidget::mouseDoubleClickEvent(event);
    emit AddressDblClick();
}

void ConsumablesOrderAddr::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The box is kept at the right edge, so its place depends on the tile's width and has to
    // follow each resize.
    m_billing->move(width() - Twips::ToPixelsX(100) - m_billing->width(), m_name->y() + m_name->height());
}

void ConsumablesOrderAddr::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int edge = Twips::ToPixelsX(80);
    const int in = Twips::ToPixelsX(50);
    // The box stops short of the right and bottom edges by the width of the shadow strips: a tile
    // 200 wide with an edge of 5 has its box in columns 0 to 194 and its shadow in 195 to 199.
    const QRect box(0, 0, width() - edge, height() - edge);
    const QColor fill = m_selected ? palette().color(QPalette::Highlight) : QColor(Qt::white);
    painter.fillRect(box, fill);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(in, 0, width(), 0);
    painter.fillRect(QRect(in, height() - edge, width() - in, edge), palette().color(QPalette::Shadow));
    painter.fillRect(QRect(width() - edge, in, edge, height() - in), palette().color(QPalette::Shadow));
    painter.setPen(Qt::black);
    // A one-pixel outline from drawRect reaches one pixel past the rectangle's width and height,
    // so the box is shrunk by one to keep the border off the shadow.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
}

} // namespace Consumables
