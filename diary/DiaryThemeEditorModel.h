// The theme editor's state ("Diary Theme Editor"): every stored theme, the one shown (which the
// preview paints with), its colour elements, the chosen colour, font and size, and the name to be
// stored as the default theme. Changes stay in memory until OK, which stores the themes edited
// here, each in a transaction of its own, and then the default; a new theme is stored at once.
#pragma once

#include "database/RecordEditGuard.h"
#include "diary/DiaryTheme.h"

#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <set>
#include <vector>

class InputBox;

class DiaryThemeEditorModel
{
public:
    // The setting that names the diary window's theme, in the section "Settings".
    static QString DefaultThemeSetting();

    // Loads the themes and the stored default name; the first theme is shown.
    void Fill();
    void LoadThemes();

    QStringList ThemeNames() const;
    int SelectedTheme() const { return m_selected; }
    // Shows the theme at the position (-1 for none): its colours, the first one chosen.
    void SelectTheme(int index);
    // The theme shown; nullptr when none.
    const std::shared_ptr<DiaryTheme>& Current() const { return m_current; }

    // The colour elements of the theme shown, in order: descriptions and ids.
    QStringList ColourNames() const;
    int SelectedColour() const { return m_selectedColour; }
    void SelectColour(int index);
    // The chosen element's colour, or the preview's own when none is chosen.
    qint32 PreviewColour() const;
    void SetColour(qint32 colour);

    bool IsDefaultTheme() const;
    void SetIsDefaultTheme(bool ticked);
    QString DefaultName() const { return m_defaultName; }

    void SetFontName(const QString& name);
    void SetFontSize(int size);
    static QStringList FontSizes();

    // Gives the theme's header element the picture of the file; False when the theme has no such
    // element or the file holds no readable picture.
    bool SetHeaderPicture(const QString& file);

    // "New...": asks for a name, refuses one already listed (letter case aside), stores the new
    // theme and loads the themes again. True when a theme was made.
    bool NewTheme(InputBox& input);
    // OK: stores the themes edited here, then the default name. A failure is reported and the
    // dialog is then to stay open. A theme that another desk saved since it was loaded asks the
    // operator whose values to keep, one deleted meanwhile is not made again (RecordEditGuard);
    // the dialog then stays open (False) and shows the themes as stored.
    bool Save();

private:
    // The theme shown was changed here.
    void MarkEdited();
    static std::shared_ptr<RecordSet> ThemeState(qint32 id);
    static RecordEditGuard ThemeGuard(qint32 id);

    std::vector<std::shared_ptr<DiaryTheme>> m_themes;
    std::set<const DiaryTheme*> m_edited;
    // Each theme as loaded.
    std::map<const DiaryTheme*, RecordEditGuard> m_guards;
    std::shared_ptr<DiaryTheme> m_current;
    int m_selected = -1;
    std::vector<DiaryThemeItem*> m_colours;
    int m_selectedColour = -1;
    qint32 m_previewColour = 0;
    QString m_defaultName = DiaryTheme::DefaultName;
};
