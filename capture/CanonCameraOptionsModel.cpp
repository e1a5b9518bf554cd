/*
 * Holds the dialog's choices as row numbers, apart from the red-eye flag, and translates them to
 * and from the numbers kept in the settings. The constructor looks up the rows, the Select methods
 * change them, and Accept turns them back into numbers. Until Accept runs the settings are only
 * read.
 */
#include "capture/CanonCameraOptionsModel.h"

namespace {

// A number that is not listed falls back to the first row. A delay of 300 gives row 4, while 120
// gives row 0, and Accept would then store 0.
int RowOf(const QList<CanonCameraOptionsModel::Entry>& entries, qint32 number)
{
    for (int row = 0; row < entries.size(); ++row) {
        if (entries.at(row).number == number)
            return row;
    }
    return 0;
}

} // namespace

const QList<CanonCameraOptionsModel::Entry>& CanonCameraOptionsModel::FlashEntries()
{
    static const QList<Entry> entries{
        {QStringLiteral("Off"), 0}, {QStringLiteral("On"), 1}, {QStringLiteral("Automatic"), 2}};
    return entries;
}

const QList<CanonCameraOptionsModel::Entry>& CanonCameraOptionsModel::PowerSaveEntries()
{
    static const QList<Entry> entries{
        {QStringLiteral("Off"), 0},           {QStringLiteral("Immediate"), 1},   {QStringLiteral("30 seconds"), 30},
        {QStringLiteral("1 minute"), 60},     {QStringLiteral("5 minutes"), 300}, {QStringLiteral("10 minutes"), 600},
        {QStringLiteral("30 minutes"), 1800}, {QStringLiteral("1 hour"), 3600},
    };
    return entries;
}

CanonCameraOptionsModel::CanonCameraOptionsModel(CaptureSettings& settings) : m_settings(settings)
{
    m_flash = RowOf(FlashEntries(), settings.Flash);
    m_redEye = settings.RedEye;
    m_powerSave = RowOf(PowerSaveEntries(), settings.PowerDown);
    if (const RPairList* sizes = settings.ImageQualityValues.get()) {
        // The pair list counts from 1 and m_sizes from 0, so the row is taken from the size after
        // appending. If a code occurs twice, the later row wins.
        for (int i = 1; i <= sizes->Count(); ++i) {
            const qint32 code = sizes->Keys(i).ToLong();
            m_sizes.append({sizes->Values(i).ToText(), code});
            if (code == settings.ImageQuality)
                m_size = m_sizes.size() - 1;
        }
        // When no code matches, the last size is selected: row 2 of three. An empty list leaves
        // -1.
        if (m_size < 0)
            m_size = int(m_sizes.size()) - 1;
    }
}

void CanonCameraOptionsModel::SelectFlash(int row)
{
    m_flash = row;
    // A row outside the list, such as -1 for no selection, yields an empty entry with number 0 and
    // so counts as "Off".
    if (FlashEntries().value(row).number == 0)
        m_redEye = false;
}

void CanonCameraOptionsModel::Accept()
{
    m_settings.RedEye = m_redEye;
    m_settings.Flash = FlashEntries().value(m_flash).number;
    m_settings.PowerDown = PowerSaveEntries().value(m_powerSave).number;
    // Without a valid size row the stored image quality is left as it was, so a camera that lists
    // no sizes does not lose it.
    if (m_size >= 0 && m_size < m_sizes.size())
        m_settings.ImageQuality = qint16(m_sizes.at(m_size).number);
}
