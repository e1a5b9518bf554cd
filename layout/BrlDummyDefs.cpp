/*
 * Passes host procedures on to whichever EngineHost is current at the moment of the call. The host
 * is looked up again each time and never kept here, so one installed later answers from the next
 * call on. Arguments and results go through unchanged, and an exception thrown by the host reaches
 * the card engine, since nothing here catches it.
 */
#include "layout/BrlDummyDefs.h"

#include "layout/EngineHost.h"

namespace BrlDummyDefs {

Variant MmToInches(const Variant& x)
{
    return EngineHost::Current().MmToInches(x);
}

Variant InchesToMm(const Variant& x)
{
    return EngineHost::Current().InchesToMm(x);
}

Variant PointsToMm(const Variant& x)
{
    return EngineHost::Current().PointsToMm(x);
}

QString FormatLength(const Variant& x)
{
    return EngineHost::Current().FormatLength(x);
}

Variant FormatRatio(const Variant& a, const Variant& b)
{
    return EngineHost::Current().FormatRatio(a, b);
}

// The list is handed on by reference, so points the host adds land in the caller's own list.
void FillElementGrabPoints(Element& element, Surface& surface, RList& grabPoints, qint16 flags)
{
    EngineHost::Current().FillElementGrabPoints(element, surface, grabPoints, flags);
}

qint32 TransparentToButtonFace(qint32 colour)
{
    return EngineHost::Current().TransparentToButtonFace(colour);
}

qint32 ButtonFaceToTransparent(qint32 colour)
{
    return EngineHost::Current().ButtonFaceToTransparent(colour);
}

QString OrientationName(bool landscape)
{
    return EngineHost::Current().OrientationName(landscape);
}

void ShowMessageBox(const QString& text, const QString& title)
{
    EngineHost::Current().ShowMessageBox(text, title);
}

QString ColourToText(qint32 colour)
{
    return EngineHost::Current().ColourToText(colour);
}

void ReportPrintProgress(qint32 percentage)
{
    EngineHost::Current().ReportPrintProgress(percentage);
}

void Beep()
{
    EngineHost::Current().Beep();
}

QString HexToDecimal(const QString& text)
{
    return EngineHost::Current().HexToDecimal(text);
}

bool HostVariableExists(const QString& name)
{
    return EngineHost::Current().HostVariableExists(name);
}

Variant HostVariableValue(const QString& name)
{
    return EngineHost::Current().HostVariableValue(name);
}

// The result can be null, as it is from DefaultEngineHost for an unknown name, so test it before
// use.
QorImage* FindImageFieldControl(const QString& name)
{
    return EngineHost::Current().FindImageFieldControl(name);
}

// The host may rewrite fileName in place; DefaultEngineHost does so when it finds the file.
bool FindInProgramFolder(QString& fileName)
{
    return EngineHost::Current().FindInProgramFolder(fileName);
}

QString EvaluateFieldText(const QString& text)
{
    return EngineHost::Current().EvaluateFieldText(text);
}

} // namespace BrlDummyDefs
