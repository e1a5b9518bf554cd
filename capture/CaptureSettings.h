// The capture settings of one reception PC: which capture dialog takes photos, the capture
// rectangle (its size and position as percentages of the frozen picture's height, and in pixels
// once placed on a picture) and the Canon camera's options. LbxImage loads and saves them as the
// station's administrative settings in the shared database.
#pragma once

#include "foundation/RPairList.h"

#include <QString>
#include <QtGlobal>
#include <memory>

class CaptureSettings
{
public:
    enum CaptureStyle
    {
        StandardStyle = 0,   // live video, the whole frame
        DefinedAreaStyle = 1 // freeze, then click to centre the rectangle
    };
    enum CaptureAspect
    {
        SquareAspect = 0,
        PortraitAspect = 1,
        IrregularAspect = 2
    };

    qint32 Style = StandardStyle;
    qint32 Aspect = SquareAspect;
    // True: the rectangle follows the mouse on the frozen picture; False: it stays where stored.
    bool AreaCanFloat = false;
    // Percentages of the frozen picture's height; Width follows Height through SetHeight.
    float LeftPos = 0;
    float TopPos = 0;
    float Width = 0;
    float Height = 0;
    // The video capture device as the capture window lists it.
    QString Device;
    bool IsSupervisor = false;
    // The rectangle in pixels of the frozen picture: working values, never stored.
    qint16 pX = 0;
    qint16 pY = 0;
    qint16 pW = 0;
    qint16 pH = 0;
    bool UseCanon = false;
    qint16 Zoom = 1;
    qint32 Flash = 0;
    bool RedEye = false;
    qint32 PowerDown = 0;
    qint32 Compensation = 24;
    // The Canon capture dialog's status text: never stored, never copied.
    QString GrabStatusMessage;
    bool DoImmediateGrab = false;
    // The camera's image quality levels, filled by the Canon dialog; shared by clones.
    std::shared_ptr<RPairList> ImageQualityValues = std::make_shared<RPairList>();
    qint16 ImageQuality = 1;

    // Copies every field but GrabStatusMessage into the target; the target then shares this
    // object's image quality list.
    void AssignTo(CaptureSettings& target) const;
    CaptureSettings Clone() const;

    // Sets Height, and Width to 0.8 of it for the portrait aspect, else to the same.
    void SetHeight(float height);
    // Places the rectangle on a frozen picture of that height in pixels (the width is not
    // needed: every value is a percentage of the height), rounding halves to even.
    void InitPixelPositions(qint16 frameWidth, qint16 frameHeight);
    // Moves the rectangle inside a picture of that size; a rectangle wider or higher than the
    // picture is put at its left or top edge.
    void EnsureInBounds(qint16 maxWidth, qint16 maxHeight);
};
