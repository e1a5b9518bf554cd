// The theme editor, "Diary Theme Editor": picks a theme, its colours one at a time, its header
// picture, font and size, makes new themes and marks the one the diary window uses ("Current"),
// with a day list as a live preview. A window over a DiaryThemeEditorModel, which decides.
#pragma once

#include "diary/DiaryThemeEditorModel.h"

#include <QDialog>

class DiaryItemList;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;

class DiaryThemeEditor : public QDialog
{
    Q_OBJECT

public:
    explicit DiaryThemeEditor(QWidget* parent = nullptr);

    // True after OK.
    static bool DoModal(QWidget* owner = nullptr);
    // Fills the window (DoModal does it before showing).
    void Fill();
    DiaryThemeEditorModel& Model() { return m_model; }
    DiaryItemList& Preview() { return *m_preview; }

    void accept() override;

private:
    void ShowTheme();
    void ShowColour();
    void ApplyToPreview();

    DiaryThemeEditorModel m_model;
    QComboBox* m_themes;
    QCheckBox* m_isDefault;
    QComboBox* m_fonts;
    QComboBox* m_sizes;
    DiaryItemList* m_preview;
    QListWidget* m_colours;
    QLabel* m_colourPreview;
    QLabel* m_headerPreview;
    bool m_filling = false;
};
