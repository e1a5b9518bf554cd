// The card engine's host procedures as the designer answers them: grab points for the canvas,
// colour texts with the names of the named colour table, and field values from the sample data.
#pragma once

#include "layout/DefaultEngineHost.h"

#include <functional>

class DesignerSettings;

class DesignerEngineHost : public DefaultEngineHost
{
public:
    // The engine as the designer runs it: the element kinds and settings blocks, the stripe
    // encoder (without sentinels in HorvMag mode), the folders whose files the cards' file
    // functions may see (the current, program, templates and designs folders), and this host.
    void InstallCardEngine(const DesignerSettings& settings);

    void FillElementGrabPoints(Element& element, Surface& surface, RList& grabPoints, qint16 flags) override;
    QString ColourToText(qint32 colour) override;
    // In the designer's units.
    QString FormatLength(const Variant& x) override;
    // Rings the bell through the program's window system, when it has set one.
    void Beep() override;
    // The field answers when no peer program answers: every name exists; its value is the
    // sample value, or the name in italics ("<i>NAME</i>") when the sample data has none.
    bool HostVariableExists(const QString& name) override;
    Variant HostVariableValue(const QString& name) override;
    std::function<void()> m_beep;

protected:
    bool GetFieldValue(const QString& name, QString& value) override;
};
