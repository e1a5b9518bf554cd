/*
 * Points the five panel pictures at images the caller owns and replaces whatever they held with
 * blank white sheets.
 */
#include "rendering/SurfaceRenderDetails.h"

void SurfaceRenderDetails::EnsureImagesSizedCorrectly(QImage& cmy, QImage& k, QImage& overlay, QImage& uv,
                                                      QImage& preview)
{
    m_cmyImage = &cmy;
    m_kImage = &k;
    m_overlayImage = &overlay;
    m_uvImage = &uv;
    m_previewImage = &preview;
    // A size of 0 or less becomes 1, since a QImage without width or height is null.
    for (QImage* picture : {m_cmyImage, m_kImage, m_overlayImage, m_uvImage, m_previewImage}) {
        *picture = QImage(qMax<int>(1, m_pixelWidth), qMax<int>(1, m_pixelHeight), QImage::Format_RGB32);
        picture->fill(Qt::white);
    }
}
