// The camera settings dialog: flash, red-eye reduction, power saving and, when the camera offers
// a choice, the image size, copied from the capture settings when it opens and back on OK.
#pragma once

#include "capture/CaptureSettings.h"

#include <QList>
#include <QString>

class CanonCameraOptionsModel
{
public:
    struct Entry
    {
        QString text;
        qint32 number;
    };
    static const QList<Entry>& FlashEntries();
    // The delays in seconds; 0 keeps the camera connected, 1 disconnects it at once.
    static const QList<Entry>& PowerSaveEntries();

    explicit CanonCameraOptionsModel(CaptureSettings& settings);

    int Flash() const { return m_flash; }
    bool RedEye() const { return m_redEye; }
    int PowerSave() const { return m_powerSave; }
    const QList<Entry>& ImageSizes() const { return m_sizes; }
    // -1 when none is selected.
    int ImageSize() const { return m_size; }
    // Whether the image size row is enabled: only a camera that lists sizes has a choice.
    bool ImageSizeEnabled() const { return !m_sizes.isEmpty(); }

    // Choosing "Off" clears the red-eye tick.
    void SelectFlash(int row);
    void SetRedEye(bool on) { m_redEye = on; }
    void SelectPowerSave(int row) { m_powerSave = row; }
    void SelectImageSize(int row) { m_size = row; }
    // OK: the choices go into the settings.
    void Accept();

private:
    CaptureSettings& m_settings;
    int m_flash = 0;
    bool m_redEye = false;
    int m_powerSave = 0;
    QList<Entry> m_sizes;
    int m_size = -1;
};
