// The refusal of a second running Lobbrix: the first instance holds a lock file in the user's
// runtime folder for as long as it runs. A lock left by an instance that died is taken over.
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

class SingleInstance
{
public:
    // The folder of the lock file; the user's runtime folder when empty.
    explicit SingleInstance(const QString& folder = QString());

    // True when this is the only running instance; the lock is then held until this object goes.
    bool TryLock();
    QString LockFilePath() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};
