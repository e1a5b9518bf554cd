/*
 * Loads a theme and its elements, answers lookups by key or number, and stores them again. Both
 * loaders hand their result sets to InitFromRS, and colour and picture lookups share the search in
 * TThemeItem. Save puts a transaction around SaveRows, which writes the theme before its elements
 * because they are stored under its id.
 */
#include "diary/DiaryTheme.h"

#include "database/DatabaseTransaction.h"
#include "database/LbxDatabase.h"
#include "diary/DiaryGraphics.h"
#include "diary/DiaryProcedures.h"
#include "foundation/LbxError.h"

#include <QTransform>

DiaryThemeItem* DiaryTheme::TThemeItem(const QString& key)
{
    // The cast takes off only the const that the other overload added, since this object is not
    // const here.
    return const_cast<DiaryThemeItem*>(std::as_const(*this).TThemeItem(key));
}

const DiaryThemeItem* DiaryTheme::TThemeItem(const QString& key) const
{
    for (const DiaryThemeItem& item : m_items) {
        if (item.TKey().compare(key, Qt::CaseInsensitive) == 0)
            return &item;
    }
    return nullptr;
}

qint32 DiaryTheme::TColorByKey(const QString& key) const
{
    const DiaryThemeItem* item = TThemeItem(key);
    return item ? item->TColor : 0;
}

QImage DiaryTheme::TImageByKey(const QString& key) const
{
    const DiaryThemeItem* item = TThemeItem(key);
    if (item && !item->TImage.isNull())
        return item->TImage;
    return DiaryGraphics::Picture(DiaryGraphics::Fallback);
}

const QImage& DiaryTheme::TurnedHeader() const
{
    const QImage header = TImageByKey(HeaderKey);
    // The cache key changes with the picture's contents, so the turn is repeated only for a new
    // header picture. The returned reference is to the member and shows the new picture after such
    // a change.
    if (m_turnedHeader.isNull() || header.cacheKey() != m_turnedFrom) {
        m_turnedHeader = header.transformed(QTransform().rotate(90));
        m_turnedFrom = header.cacheKey();
    }
    return m_turnedHeader;
}

DiaryThemeItem* DiaryTheme::Item(int index)
{
    // Item(1) is the element at index 0; 0 and Count + 1 both give nullptr.
    if (index < 1 || index > Count())
        return nullptr;
    return &m_items[index - 1];
}

bool DiaryTheme::InitByName(const QString& name)
{
    // The length is passed in 16 bits, so it is capped: 32768 would otherwise turn into -32768.
    return InitFromRS(LbxDatabase::Instance().CreateQueryStringResults(QStringLiteral("OpenDiaryThemeByName"), name,
                                                                       qint16(qMin(name.size(), 32767))));
}

bool DiaryTheme::InitById(qint32 id)
{
    return InitFromRS(LbxDatabase::Instance().CreateQueryLongResults(QStringLiteral("OpenDiaryThemeById"), id));
}

bool DiaryTheme::InitFromRS(const QList<std::shared_ptr<RecordSet>>& results)
{
    // Pointers handed out earlier by TThemeItem and Item are no longer valid after this.
    m_items.clear();
    // value() gives a null pointer for a result set that is not there, so an empty list is
    // answered with false.
    const std::shared_ptr<RecordSet> theme = results.value(0);
    if (!theme || theme->AtEnd())
        return false;
    try {
        Name = theme->Field(QStringLiteral("Name")).ToText();
        TFontName = theme->Field(QStringLiteral("FontName")).ToText();
        TFontSize = theme->Field(QStringLiteral("FontSize")).ToInteger();
        m_id = theme->Field(QStringLiteral("Id")).ToLong();
        theme->Close();
        if (const std::shared_ptr<RecordSet> items = results.value(1)) {
            for (; !items->AtEnd(); items->MoveNext()) {
                DiaryThemeItem item;
                item.InitFromRS(items);
                m_items.push_back(std::move(item));
            }
            items->Close();
        }
        return true;
    } catch (const LbxError&) {
        return false;
    }
}

bool DiaryTheme::Save()
{
    // A failure thrown by SaveRows skips the commit below.
    DatabaseTransaction transaction(LbxDatabase::Instance().dbConn());
    const bool saved = SaveRows();
    transaction.Commit();
    return saved;
}

bool DiaryTheme::SaveRows(std::optional<qint32> rowVersion)
{
    DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("SaveDiaryTheme"));
    // A theme neither loaded nor stored yet carries -1 here.
    query.AddIntParameter(QStringLiteral("@Id"), m_id);
    query.AddStringParameter(QStringLiteral("@Name"), Name, Name.size() + 1);
    query.AddStringParameter(QStringLiteral("@FontName"), TFontName, TFontName.size() + 1);
    query.AddIntParameter(QStringLiteral("@FontSize"), TFontSize);
    if (rowVersion) {
        query.AddIntParameter(QStringLiteral("@RowVersion"), *rowVersion);
        // No answer means the row is gone or at another version; returning now keeps the elements
        // from being written.
        if (!DiaryProcedures::ReturnedIdIfAny(query))
            return false;
        for (DiaryThemeItem& item : m_items)
            item.Save(m_id);
        return true;
    }
    // A new theme gets its id here, and the elements below need it.
    m_id = DiaryProcedures::ReturnedId(query);
    if (m_id < 1)
        return false;
    for (DiaryThemeItem& item : m_items)
        item.Save(m_id);
    return true;
}

// A failure reaches the caller as an exception from Run, so the result is true whenever the call
// returns. The object keeps its id and elements.
bool DiaryTheme::Delete()
{
    DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("DeleteDiaryTheme"));
    query.AddIntParameter(QStringLiteral("@Id"), m_id);
    DiaryProcedures::Run(query);
    return true;
}

// The name and id stay this theme's own. The other theme must be a different object, because the
// list here is emptied before the copying.
void DiaryTheme::CopyLookFrom(const DiaryTheme& other)
{
    TFontName = other.TFontName;
    TFontSize = other.TFontSize;
    m_items.clear();
    for (const DiaryThemeItem& item : other.m_items)
        m_items.push_back(item.Unstored());
    // Dropped so that the next call of TurnedHeader starts from the copied picture.
    m_turnedHeader = QImage();
    m_turnedFrom = 0;
}

namespace LbxBASADO {

std::vector<std::shared_ptr<DiaryTheme>> GetDiaryThemes()
{
    std::vector<std::shared_ptr<DiaryTheme>> themes;
    const QList<std::shared_ptr<RecordSet>> results =
        DiaryProcedures::Run(LbxDatabase::Instance().CreateQuery(QStringLiteral("OpenDiaryThemes")));
    if (results.isEmpty())
        return themes;
    for (const std::shared_ptr<RecordSet>& rows = results.last(); !rows->AtEnd(); rows->MoveNext()) {
        auto theme = std::make_shared<DiaryTheme>();
        // The list supplies only the ids; each theme is then loaded with a query of its own.
        theme->InitById(rows->Field(QStringLiteral("Id")).ToLong());
        themes.push_back(std::move(theme));
    }
    return themes;
}

} // namespace LbxBASADO
