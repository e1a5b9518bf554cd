// What one pass of text layout found out: the pixel box of the text, its size in millimetres and
// the length of each of its lines, which a measuring pass records and the drawing pass reads back
// to justify every line.
#pragma once

#include <QtGlobal>
#include <vector>

class TextRenderResult
{
public:
    TextRenderResult();

    qint32 PixelW() const { return m_pixelW; }
    void SetPixelW(qint32 value) { m_pixelW = value; }
    qint32 PixelH() const { return m_pixelH; }
    void SetPixelH(qint32 value) { m_pixelH = value; }
    qint32 PixelX() const { return m_pixelX; }
    void SetPixelX(qint32 value) { m_pixelX = value; }
    qint32 PixelY() const { return m_pixelY; }
    void SetPixelY(qint32 value) { m_pixelY = value; }
    double Width() const { return m_width; }
    void SetWidth(double value) { m_width = value; }
    double Height() const { return m_height; }
    void SetHeight(double value) { m_height = value; }
    qint16 NumLines() const { return m_numLines; }

    // Records the length of a new line.
    void AddLine(qint32 length);
    // Replaces the length of the last line recorded.
    void UpdateLine(qint32 length);
    // The length of line index (from 1); 0 for a line never recorded. An index below 1 throws
    // LbxError (subscript out of range).
    qint32 GetLineLength(int index);
    // A message box with the lines and the size, for diagnosis.
    void Show() const;
    // Width, height and the line count go back to 0; the pixel box and the stored lengths stay.
    void Clear();

private:
    void EnsureIndex(int index);

    qint32 m_pixelW = 0;
    qint32 m_pixelH = 0;
    qint32 m_pixelX = 0;
    qint32 m_pixelY = 0;
    double m_width = 0;
    double m_height = 0;
    qint16 m_numLines = 0;
    // Slot 0 is unused; lines are numbered from 1.
    std::vector<qint32> m_lineLengths;
};
