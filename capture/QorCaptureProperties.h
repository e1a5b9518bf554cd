// The capture settings page, a control for the settings dialog and the set-up wizard: a thin
// widget over QorCapturePropertiesModel, whose test captures open the program's capture windows.
#pragma once

#include "capture/QorCapturePropertiesModel.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class QorCaptureProperties : public QWidget
{
    Q_OBJECT

public:
    // Without testers, the tests open the program's capture windows.
    explicit QorCaptureProperties(QWidget* parent = nullptr, QorCapturePropertiesModel::Testers testers = {});
    ~QorCaptureProperties() override;

    // Fills the page from the image's settings (loaded by the caller), the system's video devices
    // and the program's monitor list.
    void Init(LbxImage& image, LbxDatabase& database);
    // The same with the devices and monitors given.
    void Init(LbxImage& image, LbxDatabase& database, const QStringList& devices, const QList<Monitor>& monitors,
              qint32 mainMonitorHandle);
    void SaveSettings();
    int AdjustControlsBy() const { return QorCapturePropertiesModel::AdjustControlsBy; }

    QorCapturePropertiesModel& Model() { return m_model; }

private:
    void Do(const std::function<void()>& action);
    void Sync();

    QorCapturePropertiesModel m_model;
    QRadioButton* m_useWdm = nullptr;
    QRadioButton* m_useCanon = nullptr;
    QListWidget* m_deviceList = nullptr;
    QComboBox* m_grabStyle = nullptr;
    QComboBox* m_aspect = nullptr;
    QCheckBox* m_immediateGrab = nullptr;
    QPushButton* m_test = nullptr;
    QGroupBox* m_dualSettings = nullptr;
    QCheckBox* m_dualScreenMode = nullptr;
    QComboBox* m_dualMonitorList = nullptr;
    QLineEdit* m_message = nullptr;
    bool m_syncing = false;
};
