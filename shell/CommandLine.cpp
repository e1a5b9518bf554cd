/*
 * Scans position by position, so a switch counts even inside other text, and of several site codes
 * the last one stays. In "x/site=5" the switch starts at 2 and its number is read from 8.
 */
#include "shell/CommandLine.h"

#include "foundation/LbxError.h"
#include "foundation/TextHelpers.h"

CommandLine::CommandLine(const QString& text)
{
    const QString line = text.toLower();
    int position = 1; // 1-based, as the number reader takes it
    while (position <= line.size()) {
        const QStringView rest = QStringView(line).mid(position - 1);
        if (rest.startsWith(u"/site=")) {
            position += 6;
            qint32 value = 0;
            UTIL::ParseSignedInteger(line, position, value);
            // 40000 fits the 32-bit value but not the site code; without this test the cast would
            // change it.
            if (value < -32768 || value > 32767)
                throw LbxError(LbxError::Overflow);
            m_siteCode = static_cast<qint16>(value);
        } else if (rest.startsWith(u"/maintmodenow")) {
            // Tested before "/maintmode", which is its beginning.
            m_maintenanceModeNow = true;
            position += 13;
        } else if (rest.startsWith(u"/maintmode")) {
            m_maintenanceMode = true;
            position += 10;
        } else {
            ++position;
        }
    }
}
