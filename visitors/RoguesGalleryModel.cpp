/*
 * Holds one tile's state and works out its layout. The setters store their values first and then
 * call the changed handler, so it sees the finished state.
 */
#include "visitors/RoguesGalleryModel.h"

RoguesGalleryModel::Layout RoguesGalleryModel::Arrange(int width, int height, int captionHeight)
{
    Layout layout;
    // With height 2000, width 1900 and caption height 300, the caption starts at 1800 and runs 100
    // below the tile; the photo's side is 1700 and its left edge 100.
    layout.captionTop = height - (captionHeight - 100);
    layout.captionWidth = width;
    layout.photoSide = layout.captionTop - 100;
    layout.photoSized = layout.photoSide > 30;
    layout.photoLeft = (width - layout.photoSide) / 2;
    layout.photoTop = 50;
    return layout;
}

void RoguesGalleryModel::SetColour(const QColor& colour)
{
    m_colour = colour;
    Changed();
}

void RoguesGalleryModel::SetImage(const std::optional<QByteArray>& field)
{
    m_image = field;
    // A field without a value still counts as an image; only blanking resets this.
    m_hasImage = true;
    Changed();
}

void RoguesGalleryModel::BlankImage()
{
    m_image.reset();
    m_hasImage = false;
    Changed();
}

void RoguesGalleryModel::Blank()
{
    m_image.reset();
    m_hasImage = false;
    m_toolTip.clear();
    m_colour = QColor(Qt::white);
    Changed();
}

void RoguesGalleryModel::SetToolTip(const QString& text)
{
    SetCaption(text, QString());
}

void RoguesGalleryModel::SetCaption(const QString& name, const QString& tail)
{
    m_captionName = name;
    m_captionTail = tail;
    m_toolTip = name + tail;
    Changed();
}

void RoguesGalleryModel::Changed() const
{
    // Changes made before a handler is set are stored without notice.
    if (m_changed)
        m_changed();
}
