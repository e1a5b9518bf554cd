// The main program's command line, read in lower case from its first character: "/site=" and a
// signed number sets the site code, "/maintmodenow" asks for the internal-use window at once,
// "/maintmode" shows its hidden menu item. Everything else is ignored.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

class CommandLine
{
public:
    // Throws LbxError for a "/site=" whose number cannot be read or does not fit 16 bits.
    explicit CommandLine(const QString& text);

    std::optional<qint16> SiteCode() const { return m_siteCode; }
    bool MaintenanceMode() const { return m_maintenanceMode; }
    bool MaintenanceModeNow() const { return m_maintenanceModeNow; }

private:
    std::optional<qint16> m_siteCode;
    bool m_maintenanceMode = false;
    bool m_maintenanceModeNow = false;
};
