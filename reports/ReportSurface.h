// The picture a report is drawn on, addressed in twips from its top-left corner: a QImage at the
// screen's logical resolution (15 twips per pixel at 96 dots per inch) with a font for its texts.
// Lengths are turned into whole pixels by rounding, so lines and fills meet as the twips say.
#pragma once

#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>
#include <QtGlobal>

class ReportSurface
{
public:
    ReportSurface(QSize pixels, double twipsPerPixelX, double twipsPerPixelY);

    // Keeps the drawing when the size is unchanged; a new size starts a blank picture.
    void Resize(QSize pixels);
    const QImage& Image() const { return m_image; }
    double TwipsPerPixelX() const { return m_twipsPerPixelX; }
    double TwipsPerPixelY() const { return m_twipsPerPixelY; }

    double Width() const { return m_image.width() * m_twipsPerPixelX; }
    double Height() const { return m_image.height() * m_twipsPerPixelY; }

    void SetFont(const QFont& font) { m_font = font; }
    const QFont& Font() const { return m_font; }
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;

    // Colours are stored colour values (0x00BBGGRR or system colours).
    void FillRect(double x1, double y1, double x2, double y2, qint32 colour);
    void Line(double x1, double y1, double x2, double y2, qint32 colour);
    // The text with its top-left corner at (x, y).
    void PrintText(double x, double y, const QString& text, qint32 colour);
    void DrawPicture(double x, double y, const QImage& picture);

private:
    int PixelX(double twips) const;
    int PixelY(double twips) const;

    QImage m_image;
    double m_twipsPerPixelX;
    double m_twipsPerPixelY;
    QFont m_font;
};
