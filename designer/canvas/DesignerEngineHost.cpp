/*
 * Connects the card engine to the designer. InstallCardEngine sets up the engine's static hooks
 * and ends by registering this object as the host, after which the overrides answer by passing
 * calls on to the drawing helpers, the colour table and the sample data. Field look-ups meet in
 * GetFieldValue, and HostVariableValue adds a visible fallback to it.
 */
#include "designer/canvas/DesignerEngineHost.h"

#include "designer/canvas/DrawingHelpers.h"
#include "designer/documents/DesignerSettings.h"
#include "designer/documents/DesignerUtilities.h"
#include "designer/documents/SampleData.h"
#include "expressions/ExpressionFileAccess.h"
#include "layout/Layout.h"
#include "layout/SettingsBlocks.h"
#include "rendering/LayoutDrawing.h"
#include "rendering/MagData.h"
#include "rendering/RenderingElementKinds.h"

#include <QDir>

void DesignerEngineHost::InstallCardEngine(const DesignerSettings& settings)
{
    RenderingElementKinds::Install();
    MagData::SetNoMagSentinels(settings.HorvMagMode);
    LayoutDrawing::SetStripeEncoder([](Layout& layout, Surface& surface, StatusSink& status) {
        // The mag data is looked up from the layout passed in at each call, so the encoder
        // captures nothing and works for whichever layout is being drawn.
        return SettingsBlocks::DataOf<MagData>(layout.MagInfo()).ProcessEncoding(surface, layout, status);
    });
    ExpressionFileAccess::SetAllowedFolders(
        {QDir::currentPath(), settings.AppFolder, settings.TemplatesFolder, settings.DesignsFolder});
    EngineHost::Install(this);
}

void DesignerEngineHost::FillElementGrabPoints(Element& element, Surface& surface, RList& grabPoints, qint16 flags)
{
    DrawingHelpers::FillElementGrabPoints(element, surface, grabPoints, flags);
}

QString DesignerEngineHost::ColourToText(qint32 colour)
{
    return Colours::ColourToText(colour);
}

QString DesignerEngineHost::FormatLength(const Variant& x)
{
    return DrawingHelpers::FormatLength(x.ToDouble());
}

void DesignerEngineHost::Beep()
{
    // Calling an empty std::function would throw, so without a bell this does nothing.
    if (m_beep) {
        m_beep();
    }
}

bool DesignerEngineHost::GetFieldValue(const QString& name, QString& value)
{
    const SampleData& sample = SampleData::Program();
    if (!sample.Exists(name)) {
        // Clearing keeps a caller from reading text left over from an earlier look-up.
        value.clear();
        return false;
    }
    value = sample.Value(name);
    return true;
}

bool DesignerEngineHost::HostVariableExists(const QString&)
{
    return true;
}

Variant DesignerEngineHost::HostVariableValue(const QString& name)
{
    QString value;
    // A field that exists with an empty sample value gives empty text; the italic name appears
    // only when the field is missing.
    if (GetFieldValue(name, value))
        return Variant(value);
    return Variant(QStringLiteral("<i>") + name + QStringLiteral("</i>"));
}
