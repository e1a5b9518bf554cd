/*
 * Answers the engine's host calls without a user interface of its own: conversions and texts are
 * computed here, and messages go to the current Notifier. Pass fields and photos come from three
 * protected virtuals, so a derived host that overrides those also changes what HostVariableExists,
 * HostVariableValue and FindImageFieldControl return. No state is kept between calls.
 */
#include "layout/DefaultEngineHost.h"

#include "expressions/LoaderFieldText.h"
#include "foundation/LbxError.h"
#include "foundation/Notifier.h"
#include "foundation/ProgramValues.h"
#include "foundation/RegionalSettings.h"
#include "foundation/UTILFiles.h"
#include "layout/Layout.h"

#include <cmath>

namespace {

constexpr double MmPerInch = 25.4;
constexpr double PointsPerInch = 72.0;
// The system colour index of the button face, as colour pickers store it.
constexpr qint32 ButtonFaceColour = static_cast<qint32>(0x8000000Fu);

// Group separators are switched off on a local copy of the regional settings, so 1234.5 gives
// "1234.50" where the decimal sign is a point.
QString FormatTwoDecimals(double value)
{
    QLocale locale = RegionalSettings::Current();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', 2);
}

} // namespace

Variant DefaultEngineHost::MmToInches(const Variant& x)
{
    return Variant(x.ToDouble() / MmPerInch);
}

Variant DefaultEngineHost::InchesToMm(const Variant& x)
{
    return Variant(x.ToDouble() * MmPerInch);
}

// Goes through the virtual InchesToMm, so an override of that changes this result too. 72 points
// are 1 inch and give 25.4.
Variant DefaultEngineHost::PointsToMm(const Variant& x)
{
    return InchesToMm(Variant(x.ToDouble() / PointsPerInch));
}

QString DefaultEngineHost::FormatLength(const Variant& x)
{
    return FormatTwoDecimals(x.ToDouble()) + QStringLiteral("mm");
}

Variant DefaultEngineHost::FormatRatio(const Variant& a, const Variant& b)
{
    const double first = a.ToDouble();
    const double second = b.ToDouble();
    // Testing both values also keeps the division below away from zero. The sign is dropped
    // afterwards, so -4 and 3 give "0.75:1".
    if (first == 0 || second == 0)
        return Variant(QStringLiteral("none"));
    return Variant(FormatTwoDecimals(std::fabs(second / first)) + QStringLiteral(":1"));
}

void DefaultEngineHost::FillElementGrabPoints(Element&, Surface&, RList&, qint16) {}

qint32 DefaultEngineHost::TransparentToButtonFace(qint32 colour)
{
    return colour == -1 ? ButtonFaceColour : colour;
}

qint32 DefaultEngineHost::ButtonFaceToTransparent(qint32 colour)
{
    return colour == ButtonFaceColour ? -1 : colour;
}

QString DefaultEngineHost::OrientationName(bool landscape)
{
    return landscape ? QStringLiteral("Landscape") : QStringLiteral("Portrait");
}

void DefaultEngineHost::ShowMessageBox(const QString& text, const QString& title)
{
    Notifier::Current().Show(Notifier::Kind::Info, title, text);
}

// The unsigned cast makes a negative colour print as its 32-bit pattern instead of with a minus
// sign.
QString DefaultEngineHost::ColourToText(qint32 colour)
{
    return QString::number(static_cast<quint32>(colour), 16).toUpper();
}

void DefaultEngineHost::ReportPrintProgress(qint32) {}

QString DefaultEngineHost::HexToDecimal(const QString& text)
{
    if (text.isEmpty())
        throw LbxError(LbxError::TypeMismatch);
    quint64 value = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        int digit = -1;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        else if (u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        if (digit < 0)
            throw LbxError(LbxError::TypeMismatch);
        value = value * 16 + static_cast<quint64>(digit);
        // Checked after each digit, so the 64-bit total cannot wrap however long the text is;
        // leading zeros do no harm.
        if (value > 0xFFFFFFFFull)
            throw LbxError(LbxError::Overflow);
    }
    // The top bit becomes the sign: "7FFFFFFF" gives "2147483647" and "80000000" gives
    // "-2147483648".
    return QString::number(static_cast<qint32>(static_cast<quint32>(value)));
}

bool DefaultEngineHost::HostVariableExists(const QString& name)
{
    QString value;
    return GetFieldValue(name, value);
}

// An unknown name gives an empty text, the same as a known but empty field; HostVariableExists
// tells them apart.
Variant DefaultEngineHost::HostVariableValue(const QString& name)
{
    QString value;
    GetFieldValue(name, value);
    return Variant(value);
}

// A known name can also give nullptr, without a message, when the host has no such photo.
QorImage* DefaultEngineHost::FindImageFieldControl(const QString& name)
{
    if (name.isEmpty() || name.compare(QStringLiteral("Visitor"), Qt::CaseInsensitive) == 0)
        return VisitorPhoto();
    if (name.compare(QStringLiteral("Staff"), Qt::CaseInsensitive) == 0)
        return StaffPhoto();
    Notifier::Current().Show(Notifier::Kind::Error, QStringLiteral("Image"),
                             QStringLiteral("Image field '") + name + QStringLiteral("' not found"));
    return nullptr;
}

// The name is joined to the folder with no separator added, and fileName changes only on success,
// so a caller can go on using its own name after False.
bool DefaultEngineHost::FindInProgramFolder(QString& fileName)
{
    const QString candidate = ProgramValues::ProgramFolder() + fileName;
    if (!UTIL::FileExists(candidate))
        return false;
    fileName = candidate;
    return true;
}

// The temporary Layout lives just for this call, so the text is expanded without the caller's own
// layout.
QString DefaultEngineHost::EvaluateFieldText(const QString& text)
{
    Layout layout;
    return Loader::ExpandFieldText(text, &layout, true, false);
}

bool DefaultEngineHost::GetFieldValue(const QString&, QString& value)
{
    // Clearing first keeps an old value of the caller's from passing for an answer; an override
    // should do the same for names it does not know.
    value.clear();
    return false;
}
