// The disc burner over libburn and libisofs: the files added become an ISO 9660 image with Joliet
// names, written by libburn to the drive as one closed session. The drive is the first that
// libburn finds, or the one of a given address; "stdio:" followed by a file path is a pseudo-drive
// that writes the image into that file.
#pragma once

#include "staff/DiscBurner.h"

#include <QStringList>
#include <memory>

// libburn declares its C interface in a namespace of its own under C++.
namespace burn {
struct burn_drive;
struct burn_drive_info;
} // namespace burn

class LibburnBurner : public DiscBurner
{
public:
    // The burner on the drive, or none when libburn finds no drive or cannot grab it. An empty
    // address takes the first drive found.
    static std::unique_ptr<LibburnBurner> Open(const QString& address = QString());
    ~LibburnBurner() override;

    void AddFile(const QString& path) override;
    void Burn(const QString& volumeLabel) override;
    qint32 GetBurnStatus(qint32& done, qint32& total) override;
    bool IsBusy() override { return m_job != nullptr; }
    bool IsReady() override;
    void Reset() override;
    qint32 Status() const override { return m_status; }

    // Makes the drive take its media as written full, as a closed disc is: a pseudo-drive's file is
    // always blank, so this is how a test sees a drive without blank media.
    void TreatMediaAsFull();

private:
    struct Job;

    LibburnBurner(burn::burn_drive_info* infos, burn::burn_drive* drive);
    void EndJob();

    burn::burn_drive_info* m_infos;
    burn::burn_drive* m_drive;
    QStringList m_files;
    std::unique_ptr<Job> m_job;
    qint32 m_status = Idle;
};
