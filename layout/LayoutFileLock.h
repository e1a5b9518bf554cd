// The lock that makes one layout file's serial number a single counter for every program that
// prints from it or saves it, on this PC or on another one that opens the file through a shared
// folder: whoever reads the serial, prints and writes it back holds the lock from the read to the
// write, so no two passes ever get one serial.
//
// The lock is a POSIX record lock (an open-file-description lock where the system has them) on a
// companion file beside the layout, "<layout file>.lock". Record locks are carried to the server by
// NFS and SMB mounts, are let go by the system when a program ends or crashes (a lock file made
// with O_EXCL would outlive a crash and keep every desk waiting), and, being held by an open file
// rather than by the process, two layouts of one program exclude each other too. The lock is not
// taken on the layout file itself because a save replaces that file with a new one (write and
// rename), and a waiter would then hold the lock of a file that is no longer there. The companion
// file is never removed: removing it would let two programs lock two different files.
#pragma once

#include <QString>

class LayoutFileLock
{
public:
    // Waits until the lock of the layout at the path is held. Throws LbxError with the path and
    // the reason when the lock cannot be taken (a folder that cannot be written, a file system
    // without locks).
    explicit LayoutFileLock(const QString& layoutPath);
    ~LayoutFileLock();
    LayoutFileLock(const LayoutFileLock&) = delete;
    LayoutFileLock& operator=(const LayoutFileLock&) = delete;

    // The companion file that carries the lock of the layout at the path.
    static QString LockPath(const QString& layoutPath);

private:
    int m_descriptor = -1;
};
