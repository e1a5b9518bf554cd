// One request to the update server and what its transfer reported; a fresh record for each request.
#pragma once

#include <QString>
#include <QUrl>
#include <QtGlobal>

struct DownloadDetails
{
    enum State
    {
        New = 0,
        Cancelled = 1,
        Requesting = 2,
        Receiving = 3,
        Finished = 4
    };

    // Only a cancel sets Cancelled, and nothing replaces it afterwards.
    void SetDownloadState(State state)
    {
        if (DownloadState != Cancelled || state == Cancelled)
            DownloadState = state;
    }

    State DownloadState = New;
    int Status = 0;
    QString StatusAsString;
    bool ErrorOccured = false;
    qint64 Size = 0;
    qint64 DownloadedAmount = 0;
    QUrl RemoteFile;
    QString LocalFile; // empty when the request cannot be made
    QString RunParams;
};
