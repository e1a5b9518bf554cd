/*
 * Holds the themes in memory while they are edited and writes back only those that were changed.
 * LoadThemes reads the list and pairs each theme with a guard over its stored state, then
 * SelectTheme points m_current and m_colours into that list. The setters change the theme objects
 * directly and record them in m_edited, which Save walks, sending each recorded theme through its
 * guard. The raw pointers in m_edited, m_guards and m_colours refer to themes owned by m_themes,
 * so a reload has to renew all of them together.
 */
#include "diary/DiaryThemeEditorModel.h"

#include "database/DatabaseTransaction.h"
#include "database/ErrorLogging.h"
#include "database/LbxDatabase.h"
#include "database/RecordSet.h"
#include "foundation/LbxError.h"
#include "foundation/Notifier.h"
#include "foundation/Registry.h"
#include "shell/InputBox.h"

// A setting that reads back empty gives DiaryTheme::DefaultName, so callers need no case for a
// default that was not stored yet.
QString DiaryThemeEditorModel::DefaultThemeSetting()
{
    const QString name = Registry::GetString(QStringLiteral("Settings"), QStringLiteral("ThemeDefault"), QString());
    return name.isEmpty() ? DiaryTheme::DefaultName : name;
}

// The default name is read from the registry only here. LoadThemes leaves m_defaultName alone, so
// a default ticked but not yet stored survives the reload in NewTheme.
void DiaryThemeEditorModel::Fill()
{
    m_defaultName = DefaultThemeSetting();
    LoadThemes();
}

void DiaryThemeEditorModel::LoadThemes()
{
    m_themes = LbxBASADO::GetDiaryThemes();
    // Both containers are keyed by theme address. Entries of the old list must go, or a new theme
    // allocated at a reused address could pass for an edited one.
    m_edited.clear();
    m_guards.clear();
    for (const std::shared_ptr<DiaryTheme>& theme : m_themes) {
        RecordEditGuard guard = ThemeGuard(theme->Id());
        if (const std::shared_ptr<RecordSet> state = ThemeState(theme->Id()); state && !state->AtEnd())
            guard.Loaded(*state);
        // Every theme gets an entry, even when its state could not be read, because Save looks it
        // up with at(), which throws std::out_of_range for a missing key, and the catch there
        // takes only LbxError.
        m_guards.emplace(theme.get(), std::move(guard));
    }
    SelectTheme(m_themes.empty() ? -1 : 0);
}

QStringList DiaryThemeEditorModel::ThemeNames() const
{
    QStringList names;
    for (const std::shared_ptr<DiaryTheme>& theme : m_themes)
        names.append(theme->Name);
    return names;
}

// An index outside the list counts as -1. The colours are cleared before m_current changes, since
// they point into the theme it holds and that may be its last owner after a reload.
void DiaryThemeEditorModel::SelectTheme(int index)
{
    m_colours.clear();
    m_selectedColour = -1;
    m_selected = index >= 0 && index < int(m_themes.size()) ? index : -1;
    m_current = m_selected >= 0 ? m_themes[std::size_t(m_selected)] : nullptr;
    if (!m_current)
        return;
    // Items are numbered from 1, while m_colours counts from 0 and skips pictures: with a picture
    // as item 1 and a colour as item 2, m_colours[0] is item 2.
    for (int i = 1; i <= m_current->Count(); ++i) {
        DiaryThemeItem* item = m_current->Item(i);
        if (item->TItemType() == DiaryThemeItemType::Colour)
            m_colours.push_back(item);
    }
    if (!m_colours.empty())
        SelectColour(0);
}

QStringList DiaryThemeEditorModel::ColourNames() const
{
    QStringList names;
    for (const DiaryThemeItem* item : m_colours)
        names.append(item->TDescription());
    return names;
}

// Callers make sure a theme is shown: they test m_current, or hold a colour or header element that
// can only come from it. Repeated changes leave a single entry.
void DiaryThemeEditorModel::MarkEdited()
{
    m_edited.insert(m_current.get());
}

void DiaryThemeEditorModel::SelectColour(int index)
{
    m_selectedColour = index >= 0 && index < int(m_colours.size()) ? index : -1;
    if (m_selectedColour >= 0)
        m_previewColour = m_colours[std::size_t(m_selectedColour)]->TColor;
}

qint32 DiaryThemeEditorModel::PreviewColour() const
{
    return m_previewColour;
}

// With no element chosen only the preview colour changes, and no theme is marked for saving.
void DiaryThemeEditorModel::SetColour(qint32 colour)
{
    m_previewColour = colour;
    if (m_selectedColour >= 0) {
        m_colours[std::size_t(m_selectedColour)]->TColor = colour;
        MarkEdited();
    }
}

bool DiaryThemeEditorModel::IsDefaultTheme() const
{
    return m_current && m_current->Name.compare(m_defaultName, Qt::CaseInsensitive) == 0;
}

// Unticking falls back to DiaryTheme::DefaultName whichever theme is shown, so there is always a
// default name. Unticking while that theme itself is shown therefore leaves it the default.
void DiaryThemeEditorModel::SetIsDefaultTheme(bool ticked)
{
    if (ticked && m_current)
        m_defaultName = m_current->Name;
    else if (!ticked)
        m_defaultName = DiaryTheme::DefaultName;
}

void DiaryThemeEditorModel::SetFontName(const QString& name)
{
    if (m_current) {
        m_current->TFontName = name;
        MarkEdited();
    }
}

void DiaryThemeEditorModel::SetFontSize(int size)
{
    if (m_current) {
        // The theme keeps its size in 16 bits; the sizes offered by FontSizes fit easily.
        m_current->TFontSize = qint16(size);
        MarkEdited();
    }
}

// The list runs without gaps from 4 to 36, 33 entries, so a size stands at position size - 4: 10
// is at position 6.
QStringList DiaryThemeEditorModel::FontSizes()
{
    QStringList sizes;
    for (int size = 4; size <= 36; ++size)
        sizes.append(QString::number(size));
    return sizes;
}

bool DiaryThemeEditorModel::SetHeaderPicture(const QString& file)
{
    DiaryThemeItem* header = m_current ? m_current->TThemeItem(DiaryTheme::HeaderKey) : nullptr;
    // LoadLbxPicture also succeeds for a name that is no file, by taking the default header
    // picture, and the theme then counts as edited too.
    if (!header || !header->LoadLbxPicture(file))
        return false;
    MarkEdited();
    return true;
}

bool DiaryThemeEditorModel::NewTheme(InputBox& input)
{
    const QString title = QStringLiteral("New Theme");
    const QString typed = input.Ask(QStringLiteral("Enter new Theme Name"), title);
    // An empty answer ends quietly, while one made only of spaces gets past this test and is
    // answered with a message below.
    if (typed.isEmpty())
        return false;
    const QString name = typed.trimmed();
    if (name.isEmpty()) {
        Notifier::Current().Show(Notifier::Kind::Info, title,
                                 QStringLiteral("A theme name cannot be blank.  Please enter a name"));
        return false;
    }
    // The trimmed name is compared, so " Blue " is refused when "blue" is listed.
    if (ThemeNames().contains(name, Qt::CaseInsensitive)) {
        Notifier::Current().Show(Notifier::Kind::Info, title,
                                 QStringLiteral("This Theme already exists.  Please enter a different name"));
        return false;
    }
    // A theme of no elements would list no colours to change and paint the diary black: it
    // starts as a copy of the Default theme's look.
    DiaryTheme theme;
    DiaryTheme model;
    if (model.InitByName(DiaryTheme::DefaultName))
        theme.CopyLookFrom(model);
    theme.Name = name;
    try {
        theme.Save();
    } catch (const LbxError& error) {
        ErrorLogging::LogError(error.Number(), error.Description(), QStringLiteral("NewTheme"));
        return false;
    }
    // The reload gives the new theme its place in the list and its guard; the first theme is shown
    // afterwards, not necessarily the new one.
    LoadThemes();
    return true;
}

std::shared_ptr<RecordSet> DiaryThemeEditorModel::ThemeState(qint32 id)
{
    return LbxDatabase::Instance().CreateQueryLong(QStringLiteral("OpenDiaryThemeState"), id);
}

RecordEditGuard DiaryThemeEditorModel::ThemeGuard(qint32 id)
{
    // The function captures the id by value because the guard outlives this call, and it queries
    // the database afresh whenever it is called.
    return RecordEditGuard(
        {
            {QStringLiteral("Name"), QStringLiteral("Name")},
            {QStringLiteral("Font"), QStringLiteral("FontName")},
            {QStringLiteral("Font size"), QStringLiteral("FontSize")},
            {QStringLiteral("Colours"), QStringLiteral("Elements")},
        },
        [id] { return ThemeState(id); });
}

bool DiaryThemeEditorModel::Save()
{
    // Only the themes edited here, each only while nobody saved it since it was loaded: the others
    // may have been changed at another desk, and writing them would undo that. Each theme is
    // written in a transaction of its own, so that no question waits inside one.
    bool showStored = false;
    try {
        for (const std::shared_ptr<DiaryTheme>& theme : m_themes) {
            if (!m_edited.count(theme.get()))
                continue;
            const RecordEditGuard::Outcome outcome =
                m_guards.at(theme.get()).Save(theme->Name, [&theme](qint32 version) {
                    DatabaseTransaction transaction(LbxDatabase::Instance().dbConn());
                    // The version handed in by the guard goes on to SaveRows. When that answers
                    // false, the transaction goes out of scope without a commit.
                    const bool saved = theme->SaveRows(version);
                    if (saved)
                        transaction.Commit();
                    return saved;
                });
            // Throwing sends this case through the same logging as a database error. The remaining
            // themes and the default name are then not written.
            if (outcome == RecordEditGuard::Outcome::Failed)
                throw LbxError(LbxError::ObjectNotSet,
                               QStringLiteral("The theme ") + theme->Name + QStringLiteral(" could not be saved"));
            // Once set, the flag stays set: the outcomes Saved, another, Saved still end in a
            // reload, and the loop goes on to the themes after the one not saved.
            showStored = showStored || outcome != RecordEditGuard::Outcome::Saved;
        }
    } catch (const LbxError& error) {
        ErrorLogging::LogError(error.Number(), error.Description(), QStringLiteral("btnOK_Click"));
        return false;
    }
    // Reached also when a theme was not saved as edited here, so the chosen default is stored even
    // if the dialog then stays open.
    Registry::SaveString(QStringLiteral("Settings"), QStringLiteral("ThemeDefault"), m_defaultName);
    // The other desk's theme kept, or one it deleted: the dialog stays and shows what is stored.
    if (showStored) {
        LoadThemes();
        return false;
    }
    m_edited.clear();
    return true;
}
