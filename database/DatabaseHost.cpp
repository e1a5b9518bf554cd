#include "database/DatabaseHost.h"

#include <QCoreApplication>

namespace {

QString& FolderSetting()
{
    static QString folder;
    return folder;
}

qint16& SiteCodeSetting()
{
    static qint16 siteCode = 0;
    return siteCode;
}

} // namespace

namespace DatabaseHost {

QString ProgramFolder()
{
    QString folder = FolderSetting().isEmpty() ? QCoreApplication::applicationDirPath() : FolderSetting();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

void SetProgramFolder(const QString& folder)
{
    FolderSetting() = folder;
}

qint16 CurrentSiteCode()
{
    return SiteCodeSetting();
}

void SetCurrentSiteCode(qint16 siteCode)
{
    SiteCodeSetting() = siteCode;
}

} // namespace DatabaseHost
