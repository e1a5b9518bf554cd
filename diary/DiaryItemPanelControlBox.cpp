/*
 * Paints one of two pictures according to a flag its host sets; entering and leaving both go
 * through ShowMatching, which asks for a repaint only when the shown index changes.
 */
#include "diary/DiaryItemPanelControlBox.h"

#include <QPainter>

DiaryItemPanelControlBox::DiaryItemPanelControlBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DiaryItemPanelControlBox::MouseEnter()
{
    m_mouseOver = true;
    ShowMatching();
}

void DiaryItemPanelControlBox::MouseExit()
{
    m_mouseOver = false;
    ShowMatching();
}

void DiaryItemPanelControlBox::ShowMatching()
{
    const int index = m_mouseOver ? 1 : 0;
    if (index != m_shown) {
        m_shown = index;
        update();
    }
}

void DiaryItemPanelControlBox::paintEvent(QPaintEvent*)
{
    const QImage& picture = m_shown ? PictureHoverIcon : PictureIcon;
    if (picture.isNull())
        return;
    // Centred, measured on the normal picture.
    const QSize size = PictureIcon.isNull() ? picture.size() : PictureIcon.size();
    QPainter painter(this);
    // The hover picture is scaled into the normal picture's rectangle, so the button keeps its
    // size when the two differ.
    painter.drawImage(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size), picture);
}
