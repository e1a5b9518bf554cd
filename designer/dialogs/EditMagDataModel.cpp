/*
 * Loads the stripe's track texts and flags into the dialog model and stores them back, building
 * each control's name from a prefix and the track number.
 */
#include "designer/dialogs/EditMagDataModel.h"

#include "rendering/MagData.h"

EditMagDataModel::EditMagDataModel(const MagData& data)
    : ElementDialogModel(QStringLiteral("Magnetic Encoding Data Properties"))
{
    const QString page = QStringLiteral("Track Data");
    Control enable = Check(page, QStringLiteral("MagEnable"), QStringLiteral("Enabled"));
    enable.toolTip = QStringLiteral("Enable or disable all encoding data");
    Add(enable, data.MagEnable());
    // Tracks count from 1 to TrackCount inclusive, so the first pass adds "TrackInfo1" and
    // "TrackInfoEnabled1". Store builds the same names, and the two loops have to agree.
    for (int track = 1; track <= MagData::TrackCount; ++track) {
        const QString number = QString::number(track);
        Add(TextBox(page, QStringLiteral("TrackInfo") + number, QStringLiteral("Track %1:").arg(track)),
            data.TrackText(track));
        Add(Check(page, QStringLiteral("TrackInfoEnabled") + number, QStringLiteral("Enabled")), data.TrackOn(track));
    }
}

void EditMagDataModel::Store(MagData& data) const
{
    for (int track = 1; track <= MagData::TrackCount; ++track) {
        const QString number = QString::number(track);
        data.SetTrackText(track, Text(QStringLiteral("TrackInfo") + number));
        data.SetTrackOn(track, Checked(QStringLiteral("TrackInfoEnabled") + number));
    }
    // The overall flag is stored separately from the track flags, which keep their own state while
    // it is off.
    data.SetMagEnable(Checked(QStringLiteral("MagEnable")));
}
