// The procedures that the shared card engine calls but that each program defines for itself: unit
// conversions, length, ratio and colour texts, a message box, the hooks for grab points and print
// progress, and the bridges to the hosting program's pass fields, photos and program folder. The
// engine reaches them through BrlDummyDefs, which asks the installed host; each program (and each
// test that needs other answers) installs its own host at start-up, usually a DefaultEngineHost
// with a few members overridden.
#pragma once

#include "foundation/Variant.h"

#include <QString>
#include <QtGlobal>

class Element;
class QorImage;
class RList;
class Surface;

class EngineHost
{
public:
    virtual ~EngineHost();

    virtual Variant MmToInches(const Variant& x) = 0;
    virtual Variant InchesToMm(const Variant& x) = 0;
    virtual Variant PointsToMm(const Variant& x) = 0;
    virtual QString FormatLength(const Variant& x) = 0;
    virtual Variant FormatRatio(const Variant& a, const Variant& b) = 0;
    // Appends the grab points of a selected element to the list (the designer's canvas).
    virtual void FillElementGrabPoints(Element& element, Surface& surface, RList& grabPoints, qint16 flags) = 0;
    virtual qint32 TransparentToButtonFace(qint32 colour) = 0;
    virtual qint32 ButtonFaceToTransparent(qint32 colour) = 0;
    virtual QString OrientationName(bool landscape) = 0;
    virtual void ShowMessageBox(const QString& text, const QString& title) = 0;
    virtual QString ColourToText(qint32 colour) = 0;
    // Called by the print job with its progress in percent.
    virtual void ReportPrintProgress(qint32 percentage) = 0;
    virtual QString HexToDecimal(const QString& text) = 0;
    // Sounds the bell when the operator places an element where it cannot go. The engine has no
    // window system to ring, so only a host with windows rings it.
    virtual void Beep() {}

    // Whether the hosting program knows the name as a pass field, and its value (a text).
    virtual bool HostVariableExists(const QString& name) = 0;
    virtual Variant HostVariableValue(const QString& name) = 0;
    // The image control that shows an image field's picture, or nullptr.
    virtual QorImage* FindImageFieldControl(const QString& name) = 0;
    // When the file lies in the program folder, replaces the name by its full path there.
    virtual bool FindInProgramFolder(QString& fileName) = 0;
    // The field text expanded against a new, empty layout.
    virtual QString EvaluateFieldText(const QString& text) = 0;

    // The host that BrlDummyDefs asks; a DefaultEngineHost until another is installed.
    static EngineHost& Current();
    // Makes the host current without taking ownership; nullptr restores the DefaultEngineHost.
    static void Install(EngineHost* host);
};
