/*
 * Mostly thin routes to the program-wide lists, records and regional settings, so that callers
 * need not know where these are kept. The real decisions lie in finding a layout file, where the
 * pass folder is tried before the program folder.
 */
#include "visitors/LbxBAS.h"

#include "database/LocationList.h"
#include "foundation/DateSerial.h"
#include "foundation/ProgramValues.h"
#include "foundation/RUtilsPaths.h"
#include "foundation/RegionalSettings.h"
#include "foundation/UTILFiles.h"
#include "visitors/LbxBASADO.h"
#include "visitors/LobbrixState.h"
#include "visitors/VisitorTypeTable.h"

#include <QDir>
#include <QFileInfo>

namespace LbxBAS {

QString FormatShortDate(double date)
{
    return RegionalSettings::Current().toString(DateSerial::ToDate(date), RegionalSettings::ShortDateFormat());
}

QString FormatShortTime(double dateTime)
{
    const QLocale locale = RegionalSettings::Current();
    return locale.toString(DateSerial::ToTime(dateTime), locale.timeFormat(QLocale::ShortFormat));
}

QString GetLocationName(qint16 id)
{
    const std::shared_ptr<Location> location = GetLocation(id);
    return location ? location->Name : QStringLiteral("Unknown Location");
}

std::shared_ptr<Location> GetLocation(qint16 id)
{
    return LocationList::Program().Find(id);
}

Variant QuoteSQLText(const QString& text)
{
    QString quoted = text;
    // Inner quotes are doubled before the outer pair is added, or the outer pair would be doubled
    // too: O'Brien becomes 'O''Brien'.
    quoted.replace(u'\'', QStringLiteral("''"));
    return Variant(u'\'' + quoted + u'\'');
}

VisitorData LoadVisitorData(qint32 id)
{
    VisitorData visitor;
    visitor.Load(id);
    return visitor;
}

StaffData LoadStaffData(qint32 id)
{
    StaffData staff;
    staff.Load(id);
    return staff;
}

QString ResolveLayoutPath(const QString& name)
{
    const bool hasFolder = name.contains(u'\\') || name.contains(u'/');
    // A path to some other folder is taken as it stands. Only bare names and paths beside the
    // programs go on to the pass folder look-up, which uses the file name alone.
    if (hasFolder && !IsBesideThePrograms(name))
        return name;
    const QString inPassFolder =
        RUtils::JoinPath(LobbrixState::Program().PassFolder, hasFolder ? RUtils::FileNameOf(name) : name);
    if (UTIL::FileExists(inPassFolder))
        return inPassFolder;
    return hasFolder ? name : RUtils::JoinPath(ProgramValues::ProgramPath(), name);
}

bool IsBesideThePrograms(const QString& path)
{
    const QString folder = QFileInfo(QDir::fromNativeSeparators(path)).absolutePath();
    const QString programs = ProgramValues::ProgramPath();
    // The text comparison also works for folders that do not exist.
    if (QDir::cleanPath(folder) == QDir::cleanPath(programs))
        return true;
    // The canonical form resolves links, so two spellings of one folder match. It is empty for a
    // missing folder, and the empty test keeps two missing folders from counting as the same.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(programs).canonicalFilePath();
}

void ReadVisitorTypes()
{
    VisitorTypeTable::Program().Read();
}

VisitorType* FindVisitorType(qint16 id)
{
    return VisitorTypeTable::Program().Find(id);
}

} // namespace LbxBAS
