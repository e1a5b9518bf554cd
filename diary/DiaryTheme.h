// A diary theme: a named set of colour and picture elements with a font, with which the diary
// views paint. Views ask for a colour or a picture by key; a key the theme lacks answers black or
// the fallback picture, so a view can always paint. The header picture is kept scaled and turned
// for the views, made once per load.
#pragma once

#include "database/RecordSet.h"
#include "diary/DiaryThemeItem.h"

#include <QImage>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class DiaryTheme
{
public:
    inline static const QString DefaultName = QStringLiteral("Default");
    inline static const QString HeaderKey = QStringLiteral("HdrBackground");

    QString Name;
    qint16 TFontSize = 8;
    QString TFontName = QStringLiteral("Arial");

    qint32 Id() const { return m_id; }

    // The first element whose key equals the key ignoring case; nullptr when none.
    DiaryThemeItem* TThemeItem(const QString& key);
    const DiaryThemeItem* TThemeItem(const QString& key) const;
    qint32 TColorByKey(const QString& key) const;
    // The element's picture, or p1.bmp beside the program when it has none.
    QImage TImageByKey(const QString& key) const;
    // The header picture turned a quarter turn (for the side bars), made once per load.
    const QImage& TurnedHeader() const;

    qint16 Count() const { return qint16(m_items.size()); }
    // Counted from 1; nullptr outside 1 to Count.
    DiaryThemeItem* Item(int index);

    // False (nothing shown) when no theme has the name (letter case aside); the element list is
    // then empty and the other fields as they were.
    bool InitByName(const QString& name);
    bool InitById(qint32 id);
    // The theme's row in the first result set, its elements in the second.
    bool InitFromRS(const QList<std::shared_ptr<RecordSet>>& results);
    // Stores the theme and then its elements, in one transaction. False when the database
    // answered the theme with an id below 1, and then no element is stored. Throws LbxError on
    // failure, and then nothing is stored.
    bool Save();
    // The same without a transaction of its own, for a caller that holds one. With a row version
    // the stored theme is written only while it is at that version, and a deleted one is not made
    // again: False, with nothing stored.
    bool SaveRows(std::optional<qint32> rowVersion = std::nullopt);
    bool Delete();
    // Takes the other theme's font and a copy of each of its elements, to be stored as this
    // theme's own.
    void CopyLookFrom(const DiaryTheme& other);

private:
    qint32 m_id = -1;
    std::vector<DiaryThemeItem> m_items;
    mutable QImage m_turnedHeader;
    // The picture the turned one was made from, so a new header picture is turned again.
    mutable qint64 m_turnedFrom = 0;
};

namespace LbxBASADO {

// Every stored theme, each loaded by id, in the order of OpenDiaryThemes; a theme that fails to
// load is kept with its defaults. Throws LbxError when the themes cannot be listed.
std::vector<std::shared_ptr<DiaryTheme>> GetDiaryThemes();

} // namespace LbxBASADO
