/*
 * A dialog for choosing, changing and saving diary themes, in which the model holds the state and
 * the widgets mirror it. DoModal loads the model, Fill then builds the lists, and ShowTheme puts
 * the selected theme's values into the widgets and the preview. Handlers of user changes write to
 * the model first and refresh what depends on it afterwards. While lists are rebuilt, m_filling
 * keeps their signals from being taken for the user's choices. OK leads to accept, which has the
 * model save.
 */
#include "diary/DiaryThemeEditor.h"

#include "database/ErrorLogging.h"
#include "diary/DiaryClock.h"
#include "diary/DiaryDialogs.h"
#include "diary/DiaryItemList.h"
#include "foundation/LbxError.h"
#include "foundation/PlainText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

DiaryThemeEditor::DiaryThemeEditor(QWidget* parent)
    : QDialog(parent), m_themes(new QComboBox(this)), m_isDefault(new QCheckBox(QStringLiteral("Current"), this)),
      m_fonts(new QComboBox(this)), m_sizes(new QComboBox(this)), m_preview(new DiaryItemList(this)),
      m_colours(new QListWidget(this)), m_colourPreview(PlainLabel(this)), m_headerPreview(PlainLabel(this))
{
    setWindowTitle(QStringLiteral("Diary Theme Editor"));
    m_themes->setObjectName(QStringLiteral("SelectedTheme"));
    m_isDefault->setObjectName(QStringLiteral("IsDefaultTheme"));
    m_fonts->setObjectName(QStringLiteral("ItemFont"));
    m_sizes->setObjectName(QStringLiteral("ItemFontSize"));
    m_preview->setObjectName(QStringLiteral("DiaryPreview"));
    m_preview->Model().ReadOnly = true;
    // Off only until a theme is applied; ApplyToPreview switches it on.
    m_preview->Model().ShowDay = false;
    m_preview->Model().BackColor = 0xF0F0F0;
    m_preview->setMinimumSize(200, 260);
    m_colours->setObjectName(QStringLiteral("ColourList"));
    m_colourPreview->setObjectName(QStringLiteral("ColourPreview"));
    m_colourPreview->setFixedSize(40, 20);
    // The label must fill its own background, because ShowColour shows the colour through the
    // palette's window colour.
    m_colourPreview->setAutoFillBackground(true);
    m_headerPreview->setObjectName(QStringLiteral("HeaderImagePreview"));
    // Header pictures of any size are stretched to the label's fixed 160 by 30 pixels.
    m_headerPreview->setScaledContents(true);
    m_headerPreview->setFixedSize(160, 30);
    auto* newTheme = new QPushButton(QStringLiteral("New..."), this);
    newTheme->setObjectName(QStringLiteral("NewTheme"));
    auto* changeColour = new QPushButton(QStringLiteral("..."), this);
    changeColour->setObjectName(QStringLiteral("ChangeColour"));
    auto* changeImage = new QPushButton(QStringLiteral("..."), this);
    changeImage->setObjectName(QStringLiteral("btnChangeImage"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));

    auto* colourFrame = new QGroupBox(QStringLiteral("Code Colours"), this);
    colourFrame->setObjectName(QStringLiteral("ColourCode"));
    auto* colourLayout = new QGridLayout(colourFrame);
    colourLayout->addWidget(m_colours, 0, 0, 1, 3);
    colourLayout->addWidget(PlainLabel(QStringLiteral("Colour Preview:"), colourFrame), 1, 0);
    colourLayout->addWidget(m_colourPreview, 1, 1);
    colourLayout->addWidget(changeColour, 1, 2);
    auto* imageFrame = new QGroupBox(QStringLiteral("Header Image"), this);
    imageFrame->setObjectName(QStringLiteral("FramePlus2"));
    auto* imageLayout = new QHBoxLayout(imageFrame);
    imageLayout->addWidget(m_headerPreview);
    imageLayout->addWidget(changeImage);

    auto* layout = new QGridLayout(this);
    layout->addWidget(PlainLabel(QStringLiteral("Theme:"), this), 0, 0);
    layout->addWidget(m_themes, 0, 1);
    layout->addWidget(newTheme, 0, 2);
    layout->addWidget(m_isDefault, 0, 3);
    layout->addWidget(PlainLabel(QStringLiteral("Font:"), this), 1, 0);
    layout->addWidget(m_fonts, 1, 1);
    layout->addWidget(PlainLabel(QStringLiteral("Size:"), this), 1, 2);
    layout->addWidget(m_sizes, 1, 3);
    layout->addWidget(m_preview, 2, 0, 2, 2);
    layout->addWidget(colourFrame, 2, 2, 1, 2);
    layout->addWidget(imageFrame, 3, 2, 1, 2);
    layout->addWidget(buttons, 4, 0, 1, 4);

    // Clearing and refilling the box also changes its index. Without the check, Fill would pass
    // those passing indexes to SelectTheme and lose the model's selection.
    connect(m_themes, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_filling)
            return;
        m_model.SelectTheme(index);
        ShowTheme();
    });
    // ShowTheme rebuilds this list, so the same check keeps the model's selected colour from being
    // overwritten.
    connect(m_colours, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_filling)
            return;
        m_model.SelectColour(row);
        ShowColour();
    });
    connect(changeColour, &QPushButton::clicked, this, [this] {
        // The picker starts from the present colour and changes this local copy; the model takes
        // it only when the picker answers true.
        qint32 colour = m_model.PreviewColour();
        if (DiaryDialogs::Current().PickColour(colour))
            m_model.SetColour(colour);
        ShowColour();
        ApplyToPreview();
    });
    connect(changeImage, &QPushButton::clicked, this, [this] {
        // An empty file name leaves both the picture and the model as they are.
        const QString file = DiaryDialogs::Current().PickPicture();
        if (file.isEmpty())
            return;
        m_headerPreview->setPixmap(QPixmap(file));
        if (m_model.SetHeaderPicture(file))
            ApplyToPreview();
    });
    // activated is sent only for a choice by the user, unlike currentIndexChanged, so the values
    // ShowTheme sets are not written back to the model. The size box relies on the same.
    connect(m_fonts, &QComboBox::activated, this, [this] {
        m_model.SetFontName(m_fonts->currentText());
        ApplyToPreview();
    });
    connect(m_sizes, &QComboBox::activated, this, [this] {
        m_model.SetFontSize(m_sizes->currentText().toInt());
        ApplyToPreview();
    });
    // clicked is not sent by setChecked, so ShowTheme can set the tick without changing which
    // theme is the default.
    connect(m_isDefault, &QCheckBox::clicked, this, [this](bool ticked) { m_model.SetIsDefaultTheme(ticked); });
    connect(newTheme, &QPushButton::clicked, this, [this] {
        // Once the model has accepted the new theme, the whole list is rebuilt from it, with the
        // model's selection shown.
        if (m_model.NewTheme(DiaryDialogs::Current().Input()))
            Fill();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaryThemeEditor::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaryThemeEditor::reject);
}

bool DiaryThemeEditor::DoModal(QWidget* owner)
{
    DiaryThemeEditor editor(owner);
    // The themes are loaded before the dialog appears. If that fails, the error is logged and the
    // caller gets false, the same answer as for a cancelled dialog.
    try {
        editor.m_model.Fill();
    } catch (const LbxError& error) {
        ErrorLogging::LogError(error.Number(), error.Description(), QStringLiteral("DoModal"));
        return false;
    }
    editor.Fill();
    return editor.exec() == Accepted;
}

void DiaryThemeEditor::Fill()
{
    m_filling = true;
    // Fill runs again after each new theme, but the fonts and sizes do not change with the themes
    // and are added once.
    if (m_fonts->count() == 0) {
        m_fonts->addItems(QFontDatabase::families());
        m_sizes->addItems(DiaryThemeEditorModel::FontSizes());
    }
    m_themes->clear();
    m_themes->addItems(m_model.ThemeNames());
    // The handler is silenced here, so the ShowTheme call at the end does the refresh it would
    // have done.
    m_themes->setCurrentIndex(m_model.SelectedTheme());
    m_filling = false;
    // The preview shows tomorrow's entries.
    try {
        const QDateTime tomorrow = DiaryClock::Now().addDays(1);
        m_preview->LoadByDate(tomorrow, qint16(DiaryClock::Today().month()));
    } catch (const LbxError& error) {
        // Entries that cannot be loaded do not stop the editing of themes; the error is logged and
        // the theme is still shown.
        ErrorLogging::LogError(error.Number(), error.Description(), QStringLiteral("Fill"));
    }
    ShowTheme();
}

void DiaryThemeEditor::ShowTheme()
{
    m_filling = true;
    m_colours->clear();
    m_colours->addItems(m_model.ColourNames());
    m_colours->setCurrentRow(m_model.SelectedColour());
    // The guard can end here, since the font, size and tick handlers below respond only to the
    // user.
    m_filling = false;
    const std::shared_ptr<DiaryTheme>& theme = m_model.Current();
    // With no current theme the remaining widgets keep what they show.
    if (!theme)
        return;
    // A value not listed leaves the list without a choice.
    m_fonts->setCurrentIndex(m_fonts->findText(theme->TFontName, Qt::MatchFixedString));
    // As with the font above, this match ignores letter case, so a stored "arial" finds "Arial".
    // With no match findText gives -1, which clears the choice.
    m_sizes->setCurrentIndex(m_sizes->findText(QString::number(theme->TFontSize), Qt::MatchFixedString));
    m_headerPreview->setPixmap(QPixmap::fromImage(theme->TImageByKey(DiaryTheme::HeaderKey)));
    m_isDefault->setChecked(m_model.IsDefaultTheme());
    ShowColour();
    ApplyToPreview();
}

void DiaryThemeEditor::ShowColour()
{
    // The palette is a copy, so the changed one has to be set on the label again.
    QPalette palette = m_colourPreview->palette();
    palette.setColor(QPalette::Window, DiaryColour(m_model.PreviewColour()));
    m_colourPreview->setPalette(palette);
    m_colourPreview->update();
}

// The preview receives the model's current theme object, so changes are seen before they are
// saved. It has to be called after each change to the theme's font, colours or header picture.
void DiaryThemeEditor::ApplyToPreview()
{
    if (!m_model.Current())
        return;
    m_preview->Model().ShowDay = true;
    m_preview->Model().SideHeaderText = QStringLiteral("Weekly Text");
    m_preview->ApplyTheme(m_model.Current());
}

// Closing through the base class ends exec with Accepted, which DoModal turns into true.
void DiaryThemeEditor::accept()
{
    // A failure is reported and the dialog stays open.
    if (m_model.Save())
        QDialog::accept();
}
