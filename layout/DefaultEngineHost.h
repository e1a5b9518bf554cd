// The engine host with the main program's own answers: the unit conversions and texts, an empty
// grab-point hook and print-progress hook, and bridges that take pass fields and photos from the
// hooks below. Without overrides the host knows no pass field and no photo, so a layout answers
// its own "SerialNumber" and nothing else. The main program overrides GetFieldValue, VisitorPhoto
// and StaffPhoto; the designer and tests override what they answer differently.
#pragma once

#include "layout/EngineHost.h"

class DefaultEngineHost : public EngineHost
{
public:
    // x / 25.4, x * 25.4, and points (1/72 inch) to millimetres. A value that is not a number
    // throws LbxError (type mismatch).
    Variant MmToInches(const Variant& x) override;
    Variant InchesToMm(const Variant& x) override;
    Variant PointsToMm(const Variant& x) override;
    // The number with at least one integer digit and exactly two decimals in the regional
    // settings, followed by "mm": 3 gives "3.00mm".
    QString FormatLength(const Variant& x) override;
    // "|b / a|:1" with two decimals when both are non-zero, else "none": 2 and 3 give "1.50:1".
    Variant FormatRatio(const Variant& a, const Variant& b) override;
    // Nothing: only the designer shows grab points.
    void FillElementGrabPoints(Element& element, Surface& surface, RList& grabPoints, qint16 flags) override;
    // -1 (transparent) and the system button-face colour 0x8000000F, each to the other.
    qint32 TransparentToButtonFace(qint32 colour) override;
    qint32 ButtonFaceToTransparent(qint32 colour) override;
    // "Landscape" or "Portrait".
    QString OrientationName(bool landscape) override;
    // A box with the text, an OK button and the title.
    void ShowMessageBox(const QString& text, const QString& title) override;
    // Upper-case hexadecimal digits of the 32 bits, no prefix or leading zeros: -1 gives FFFFFFFF.
    QString ColourToText(qint32 colour) override;
    // Nothing: the main program shows no progress of its own.
    void ReportPrintProgress(qint32 percentage) override;
    // The hexadecimal digits as a 32-bit signed number in decimal ("FFFFFFFF" gives "-1").
    // Throws LbxError: type mismatch for a text that is not hexadecimal, overflow past 32 bits.
    QString HexToDecimal(const QString& text) override;

    // The answers of GetFieldValue.
    bool HostVariableExists(const QString& name) override;
    Variant HostVariableValue(const QString& name) override;
    // "" or "Visitor" (letter case ignored): VisitorPhoto; "Staff": StaffPhoto; any other name
    // shows "Image field '<name>' not found" under the title "Image" and gives nullptr.
    QorImage* FindImageFieldControl(const QString& name) override;
    // Looks for the program folder followed by the name.
    bool FindInProgramFolder(QString& fileName) override;
    // Expands the text (expressions on, escape codes expanded) with a new Layout as adapter.
    QString EvaluateFieldText(const QString& text) override;

protected:
    // The hosting program's pass fields: True with the value when it knows the name, otherwise
    // False with the empty text. None here.
    virtual bool GetFieldValue(const QString& name, QString& value);
    // The controls that show the current visitor's and member of staff's photos. None here.
    virtual QorImage* VisitorPhoto() { return nullptr; }
    virtual QorImage* StaffPhoto() { return nullptr; }
};
