// The request and result of drawing one card side into separate printer panels: the panel size
// in pixels and its resolution, which panels are wanted (colour, black resin, overlay, UV), an
// optional colour profile, the five pictures drawn into, which panels received anything and the
// bitmap files written.
#pragma once

#include <QImage>
#include <QString>
#include <QtGlobal>

class SurfaceRenderDetails
{
public:
    // The panel size of a landscape side (a portrait side swaps the two).
    qint16 m_pixelWidth = 0;
    qint16 m_pixelHeight = 0;
    // Dots per millimetre; 11.8 is about 300 dots per inch.
    float m_dpm = 11.8f;

    QImage* m_cmyImage = nullptr;
    bool m_printCMY = false;
    QString m_cmyBitmap;
    bool m_cmyImageContainsData = false;

    QImage* m_kImage = nullptr;
    bool m_kImageContainsData = false;
    bool m_printK = false;
    QString m_kBitmap;

    QImage* m_overlayImage = nullptr;
    bool m_overlayImageContainsData = false;
    bool m_printOverlay = false;
    QString m_overlayBitmap;

    QImage* m_uvImage = nullptr;
    bool m_uvImageContainsData = false;
    bool m_printUV = false;
    QString m_uvBitmap;

    QImage* m_previewImage = nullptr;
    QString m_previewBitmap;

    QString m_colourProfile;

    // Keeps the five pictures (not owned) and makes each a white picture of the panel size.
    void EnsureImagesSizedCorrectly(QImage& cmy, QImage& k, QImage& overlay, QImage& uv, QImage& preview);
};
