/*
 * Draws a picture push button from its current state at each paint. The setters store a value and
 * schedule a repaint; paintEvent then has CurrentLook gather the stored values and the live hover,
 * pressed and latched state into an RButtonState, which ChooseRButtonLook turns into face, edge,
 * picture and offset. The layers go on in that order, so the picture lies on top. AfterRelease
 * decides whether the hover look outlasts a click.
 */
#include "controls/RButton.h"

#include "controls/Edge3D.h"
#include "controls/PictureEffects.h"

#include <QApplication>
#include <QPainter>

RButton::RButton(QWidget* parent, Build build) : HoverControl(parent), m_build(build) {}

QPixmap RButton::PictureDisabled() const
{
    // Once the button has been painted with its disabled picture, this gives the recoloured
    // picture, as that paint changes the stored image.
    return QPixmap::fromImage(m_pictureDisabled);
}

void RButton::SetPictureDisabled(const QPixmap& picture)
{
    m_pictureDisabled = picture.toImage();
    update();
}

void RButton::SetPicture(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

void RButton::SetPictureDown(const QPixmap& picture)
{
    m_pictureDown = picture;
    update();
}

void RButton::SetBackColor(qint32 colour)
{
    m_backColor = colour;
    update();
}

void RButton::SetDotNet(bool dotNet)
{
    m_dotNet = dotNet;
    update();
}

RButtonLook RButton::CurrentLook() const
{
    RButtonState state;
    state.enabled = isEnabled();
    state.hover = IsHovered();
    state.pressed = IsPressed();
    state.down = Down();
    state.dotNet = m_dotNet;
    state.hasPicture = !m_picture.isNull();
    state.hasPictureDown = !m_pictureDown.isNull();
    // In the other two builds this stays false even when a disabled picture is set, which leads
    // ChooseRButtonLook to the embossed picture.
    state.hasPictureDisabled = m_build == Build::MainProgram && !m_pictureDisabled.isNull();
    state.backColour = m_build == Build::Designer ? ControlColours::ButtonFace : m_backColor;
    state.buttonFace = ControlColours::FromQColor(ControlColours::ToQColor(ControlColours::ButtonFace, palette()));
    return ChooseRButtonLook(state);
}

QSize RButton::sizeHint() const
{
    if (m_picture.isNull()) {
        return QSize(24, 24);
    }
    // Leaves four pixels on each side: a 16 by 16 picture asks for 24 by 24, the same as a button
    // without one.
    return m_picture.size() + QSize(8, 8);
}

void RButton::AfterRelease(bool overControl, const QWidget* activeBefore)
{
    // The hover look survives a click only while the mouse is still over the button and the
    // click opened or activated no other window; otherwise no leave would ever end it.
    if (!(overControl && IsHovered() && QApplication::activeWindow() == activeBefore)) {
        SetHovered(false);
    }
}

void RButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const RButtonLook look = CurrentLook();
    painter.fillRect(rect(), ControlColours::ToQColor(look.face, palette()));

    switch (look.edge) {
    case RButtonLook::Edge::None:
        break;
    case RButtonLook::Edge::Outline:
        painter.setPen(ControlColours::ToQColor(RButtonOutlineColour, palette()));
        // A one-pixel pen draws the right and bottom lines at x + width and y + height, so the
        // full size would put them outside the button.
        painter.drawRect(QRect(0, 0, width() - 1, height() - 1));
        break;
    case RButtonLook::Edge::Raised:
        Edge3D::Draw(painter, rect(), Edge3D::RaisedInner, Edge3D::AllSides, palette());
        break;
    case RButtonLook::Edge::Sunken:
        Edge3D::Draw(painter, rect(), Edge3D::SunkenOuter, Edge3D::AllSides, palette());
        break;
    }

    QImage picture;
    switch (look.picture) {
    case RButtonLook::Picture::None:
        return;
    case RButtonLook::Picture::Normal:
        picture = m_picture.toImage();
        break;
    case RButtonLook::Picture::Down:
        picture = m_pictureDown.toImage();
        break;
    case RButtonLook::Picture::Disabled:
        // The button's own back colour shows through the picture's background.
        PictureEffects::ReplaceKeyColour(m_pictureDisabled, ControlColours::ToQColor(m_backColor, palette()));
        picture = m_pictureDisabled;
        break;
    }
    if (look.embossed) {
        picture =
            PictureEffects::Embossed(picture, ControlColours::ToQColor(ControlColours::ButtonHighlight, palette()),
                                     ControlColours::ToQColor(ControlColours::ButtonShadow, palette()));
    }
    DrawPicture(painter, picture, look.offset);
}

void RButton::DrawPicture(QPainter& painter, const QImage& picture, int offset) const
{
    // A button 40 wide with a picture 24 wide and offset 2 gives 8 + 2 = 10. A picture larger than
    // the button gets a negative position and loses both ends.
    const int left = (width() - picture.width()) / 2 + offset;
    const int top = (height() - picture.height()) / 2 + offset;
    painter.drawImage(QPoint(left, top), picture);
}
