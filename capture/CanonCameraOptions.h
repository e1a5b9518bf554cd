// The camera settings dialog, "Canon Camera Settings": a thin window over CanonCameraOptionsModel.
#pragma once

#include "capture/CanonCameraOptionsModel.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;

class CanonCameraOptions : public QDialog
{
    Q_OBJECT

public:
    explicit CanonCameraOptions(QWidget* parent = nullptr);
    ~CanonCameraOptions() override;

    // True after OK, with the settings updated; False after Cancel, with them unchanged.
    bool DoModal(CaptureSettings& settings);
    // Fills the controls from the settings without showing the window (DoModal's first steps).
    void Load(CaptureSettings& settings);
    CanonCameraOptionsModel* Model() { return m_model.get(); }

private:
    void Sync();

    std::unique_ptr<CanonCameraOptionsModel> m_model;
    QListWidget* m_flash = nullptr;
    QCheckBox* m_redEye = nullptr;
    QComboBox* m_powerSave = nullptr;
    QLabel* m_imageQualityLabel = nullptr;
    QComboBox* m_imageQuality = nullptr;
    bool m_syncing = false;
};
