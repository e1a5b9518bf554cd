// The host procedures as the card engine calls them: each one asks the installed EngineHost, so
// the main program, the designer and the tests each give their own answers (see EngineHost.h and
// DefaultEngineHost.h for what each one does).
#pragma once

#include "foundation/Variant.h"

#include <QString>
#include <QtGlobal>

class Element;
class QorImage;
class RList;
class Surface;

namespace BrlDummyDefs {

Variant MmToInches(const Variant& x);
Variant InchesToMm(const Variant& x);
Variant PointsToMm(const Variant& x);
QString FormatLength(const Variant& x);
Variant FormatRatio(const Variant& a, const Variant& b);
void FillElementGrabPoints(Element& element, Surface& surface, RList& grabPoints, qint16 flags);
qint32 TransparentToButtonFace(qint32 colour);
qint32 ButtonFaceToTransparent(qint32 colour);
QString OrientationName(bool landscape);
void ShowMessageBox(const QString& text, const QString& title);
QString ColourToText(qint32 colour);
void ReportPrintProgress(qint32 percentage);
QString HexToDecimal(const QString& text);
void Beep();

bool HostVariableExists(const QString& name);
Variant HostVariableValue(const QString& name);
QorImage* FindImageFieldControl(const QString& name);
bool FindInProgramFolder(QString& fileName);
QString EvaluateFieldText(const QString& text);

} // namespace BrlDummyDefs
