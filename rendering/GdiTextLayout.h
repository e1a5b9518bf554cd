// One pass of the device-text path of a block of card text: expands the field text, breaks it
// into lines at line feeds and, with word wrap, at spaces, switches bold, italic and underline
// with the inline tags <b> </b> <i> </i> <u> </u> (letter case ignored; any other tag text is
// drawn as typed), justifies each line on the length a measuring pass recorded, turns the block
// by the angle about the middle of the element's top edge, and writes the text segment by
// segment on the surface. A measuring pass draws nothing and records one length per line.
//
// With word wrap, a word is placed with the space owed before it; the text after a tag inside a
// word, and the first word after a line feed, start without one.
#pragma once

#include "rendering/LogFont.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QtGlobal>
#include <memory>

class CommonAttrbutes;
class GDIFont;
class Surface;
class TextAttributes;
class TextDrawer;
class TextRenderResult;

class GdiTextLayout
{
public:
    GdiTextLayout(const TextDrawer& drawer, Surface& surface, CommonAttrbutes& attribs, bool measureOnly,
                  TextRenderResult& result);

    void Run();

private:
    void SetUp();
    void LayOut(const QString& text);
    void Finish();

    // The point at (along, down) pixels from the start of the first line.
    QPoint PointAt(qint32 along, qint32 down) const;
    void MoveAlong(qint32 distance);
    // Draws the segment at the pen (drawing pass only).
    void Write(const QString& segment);
    // Records the current line's length (measuring pass only).
    void Record(qint32 length);
    qint32 StartOfLine(qint16 line);
    qint32 Width(const QString& segment);

    void EndLine();
    // Writes (or, when only measuring, records) the buffered text at the pen, widens the bounds
    // to take it, and gives its width.
    qint32 PlaceBuffer();
    void WriteBeforeTag();
    void PlaceWord(bool forcedBreak, bool owesSpace);
    // Reads the tag whose "<" is at index; returns the index of the last character it used.
    int ReadTag(const QString& text, int index);
    bool ApplyTag(const QString& tag);

    const TextDrawer& m_drawer;
    const TextAttributes& m_attributes;
    Surface& m_surface;
    CommonAttrbutes& m_attribs;
    bool m_measureOnly;
    TextRenderResult& m_result;

    LogFont m_logFont;
    std::shared_ptr<GDIFont> m_font;
    double m_cos = 1;
    double m_sin = 0;
    qint32 m_pitch = 0;
    qint32 m_x0 = 0;
    qint32 m_y0 = 0;
    qint32 m_rightPx = 0;
    qint32 m_widthPx = 0;
    QRect m_clip;
    qint32 m_penX = 0;
    qint32 m_penY = 0;
    qint32 m_xOff = 0;
    qint32 m_yOff = 0;
    QString m_buffer;
    qint16 m_lineNo = 1;
    qint16 m_recordedLines = 0;
    bool m_pendingSpace = false;
    qint32 m_maxRight = 0;
    qint32 m_maxBottom = 0;
};
