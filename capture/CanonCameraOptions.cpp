/*
 * Shows the camera settings and passes each change to a CanonCameraOptionsModel, which holds the
 * choices until OK. The constructor builds and connects the controls once; Load then creates a
 * fresh model for the given settings, and Sync copies the model's state into the controls. Load
 * must run before the dialog is used, as DoModal does, because the OK handler needs a model.
 * Changes made by Sync itself are kept from the model by m_syncing.
 */
#include "capture/CanonCameraOptions.h"

#include "foundation/PlainText.h"
#include "foundation/RUtilsPlacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

CanonCameraOptions::CanonCameraOptions(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CanonCameraOptions"));
    setWindowTitle(QStringLiteral("Canon Camera Settings"));
    auto* column = new QVBoxLayout(this);

    auto* frame = new QGroupBox(QStringLiteral("Flash Settings"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* flashRows = new QFormLayout(frame);
    m_flash = new QListWidget(frame);
    m_flash->setObjectName(QStringLiteral("FlashList"));
    m_flash->setMaximumHeight(m_flash->fontMetrics().lineSpacing() * 4);
    auto* flashLabel = PlainLabel(QStringLiteral("Flash:"), frame);
    flashLabel->setObjectName(QStringLiteral("Label1"));
    flashRows->addRow(flashLabel, m_flash);
    m_redEye = new QCheckBox(QStringLiteral("Use Red Eye Reduction"), frame);
    m_redEye->setObjectName(QStringLiteral("RedEye"));
    flashRows->addRow(QString(), m_redEye);
    column->addWidget(frame);

    auto* rows = new QFormLayout;
    m_powerSave = new QComboBox(this);
    m_powerSave->setObjectName(QStringLiteral("PowerSave"));
    auto* powerLabel = PlainLabel(QStringLiteral("Powersave:"), this);
    powerLabel->setObjectName(QStringLiteral("Label2"));
    rows->addRow(powerLabel, m_powerSave);
    m_imageQuality = new QComboBox(this);
    m_imageQuality->setObjectName(QStringLiteral("ImageQuality"));
    m_imageQualityLabel = PlainLabel(QStringLiteral("Image Size:"), this);
    m_imageQualityLabel->setObjectName(QStringLiteral("lblImageQuality"));
    rows->addRow(m_imageQualityLabel, m_imageQuality);
    column->addLayout(rows);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("Okay"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("Cancel"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    column->addWidget(buttons);

    // These two lists are fixed, so they are filled once here, before the signals are connected.
    // The image sizes depend on the settings and are filled in Load.
    for (const auto& entry : CanonCameraOptionsModel::FlashEntries())
        m_flash->addItem(entry.text);
    for (const auto& entry : CanonCameraOptionsModel::PowerSaveEntries())
        m_powerSave->addItem(entry.text, entry.number);

    // Choosing a flash mode can also clear the red-eye choice in the model, so the controls are
    // refreshed afterwards. The other handlers change one value and need no refresh.
    connect(m_flash, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_syncing && m_model) {
            m_model->SelectFlash(row);
            Sync();
        }
    });
    connect(m_redEye, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_syncing && m_model)
            m_model->SetRedEye(on);
    });
    connect(m_powerSave, &QComboBox::currentIndexChanged, this, [this](int row) {
        if (!m_syncing && m_model)
            m_model->SelectPowerSave(row);
    });
    connect(m_imageQuality, &QComboBox::currentIndexChanged, this, [this](int row) {
        if (!m_syncing && m_model)
            m_model->SelectImageSize(row);
    });
    // The model writes the settings before the dialog closes, so they are up to date when exec
    // returns in DoModal. Cancel skips that step.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        m_model->Accept();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CanonCameraOptions::~CanonCameraOptions() = default;

// The model keeps a reference to the settings, so they must outlive it or the next Load.
void CanonCameraOptions::Load(CaptureSettings& settings)
{
    m_model = std::make_unique<CanonCameraOptionsModel>(settings);
    // Clearing and refilling the box changes its current index. The new model already exists, so
    // without the blocker the first added item would reach SelectImageSize as row 0 and overwrite
    // the size taken from the settings.
    const QSignalBlocker blocker(m_imageQuality);
    m_imageQuality->clear();
    for (const auto& entry : m_model->ImageSizes())
        m_imageQuality->addItem(entry.text, entry.number);
    Sync();
}

// Without the guard, setting the flash row would call SelectFlash. With flash off and red-eye on
// in the settings, that would clear red-eye before its box is set, and would run Sync again from
// inside itself.
void CanonCameraOptions::Sync()
{
    m_syncing = true;
    m_flash->setCurrentRow(m_model->Flash());
    m_redEye->setChecked(m_model->RedEye());
    m_powerSave->setCurrentIndex(m_model->PowerSave());
    // An index of -1 leaves the box without a selection, which is the case when there are no
    // sizes.
    m_imageQuality->setCurrentIndex(m_model->ImageSize());
    m_imageQualityLabel->setEnabled(m_model->ImageSizeEnabled());
    m_imageQuality->setEnabled(m_model->ImageSizeEnabled());
    m_syncing = false;
}

bool CanonCameraOptions::DoModal(CaptureSettings& settings)
{
    Load(settings);
    RUtils::CentreForm(this);
    return exec() == QDialog::Accepted;
}
