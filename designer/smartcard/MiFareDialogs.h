// The windows of the smart-card encoding dialogs over their models (designer/MiFareModels.h).
// Each shows its model, copies what the operator does into it and, at OK, shows the model's
// refusal or warning and stays open until the entries are taken or the dialog is cancelled.
#pragma once

#include <QAbstractTableModel>

class MiFareBlockSetupModel;
class MiFareEncodingRun;
class MiFareKeySettings;
class MiFareKeySettingsList;
class MiFareSettings;
class QWidget;

namespace MiFareDialogs {

// One data run; True when confirmed or deleted (a deleted run has length 0).
bool EditRun(MiFareEncodingRun& run, bool madInUse, QWidget* parent);
// One sector's keys; True when confirmed.
bool EditKeys(MiFareKeySettings& keys, QWidget* parent);
// The application directory: the mode and codes into the settings, the keys into the list.
bool EditDirectory(MiFareSettings& settings, MiFareKeySettingsList& keys, QWidget* parent);
// Sets a new password in the settings; True when one was set.
bool SetPassword(MiFareSettings& settings, QWidget* parent);
// The prompt; True only when the password was typed exactly. A wrong one is told and closes.
bool AskPassword(const MiFareSettings& settings, QWidget* parent);
// The block map; the runs, keys, card type and flag reach the settings only at OK.
bool BlockSetup(MiFareSettings& settings, QWidget* parent);

} // namespace MiFareDialogs

// The block map's 64 rows of four columns, read from the model.
class MiFareBlockTableModel : public QAbstractTableModel
{
public:
    explicit MiFareBlockTableModel(const MiFareBlockSetupModel& model, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The model's details changed.
    void Changed();

private:
    const MiFareBlockSetupModel& m_model;
};
