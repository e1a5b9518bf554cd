/*
 * Runs the modal dialogs of the design window, each on a model built just before it opens. Three
 * of them wrap their model in an ElementDialog and write to the layout, selection or settings only
 * after DoDialog returns true. NewCard builds its window by hand and changes no design; it only
 * returns the model's result as text.
 */
#include "designer/program/DesignerDialogs.h"

#include "controls/PropertyViewer.h"
#include "designer/dialogs/CardSetupModel.h"
#include "designer/dialogs/ElementDialog.h"
#include "designer/dialogs/NewCardModel.h"
#include "designer/dialogs/OptionsModel.h"
#include "designer/dialogs/PrecisionControlModel.h"
#include "designer/documents/DesignerSettings.h"
#include "designer/program/BrlMain.h"
#include "designer/program/DesignerProgram.h"
#include "foundation/PlainText.h"

#include <QTabWidget>

#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

bool DesignerDialogs::CardSetup(Layout& layout, int tab, QWidget* parent)
{
    CardSetupModel model(layout, tab);
    ElementDialog dialog(model, parent);
    dialog.setObjectName(QStringLiteral("PageProperties"));
    // All five tabs in sight.
    dialog.findChild<QTabWidget*>(QStringLiteral("Tabset"))->setUsesScrollButtons(false);
    if (!dialog.DoDialog())
        return false;
    model.Store(layout);
    return true;
}

bool DesignerDialogs::PrecisionControl(ShapeRList& selection, Layout& design, QWidget* parent)
{
    PrecisionControlModel model(selection, design);
    ElementDialog dialog(model, parent);
    dialog.setObjectName(QStringLiteral("PrecisionControl"));
    const bool confirmed = dialog.DoDialog();
    // The page is remembered before the result is looked at, so a cancelled dialog also reopens on
    // the page last used.
    PrecisionControlModel::Memory().page = dialog.CurrentPage();
    if (confirmed)
        model.Apply();
    return confirmed;
}

bool DesignerDialogs::Options(QWidget* parent)
{
    DesignerSettings& settings = DesignerSettings::Program();
    OptionsModel model(settings, OptionsModel::ManifestPath());
    ElementDialog dialog(model, parent);
    dialog.setObjectName(QStringLiteral("Options"));
    dialog.setMinimumWidth(460);
    if (!dialog.DoDialog())
        return false;
    // Store must come before the loop, which reads DesignsFolder back from the settings to pass it
    // to the open windows. Without a current program only the settings are updated.
    model.Store(settings);
    if (DesignerProgram* program = DesignerProgram::Current()) {
        for (BrlMain* window : program->GetDesignWindows())
            window->Model().SetLoadFolder(settings.DesignsFolder);
    }
    return true;
}

QString DesignerDialogs::NewCard(const QString& templatesFolder, QWidget* parent)
{
    NewCardModel model(templatesFolder);
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("NewCard"));
    dialog.setWindowTitle(QStringLiteral("New Card Design"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* columns = new QHBoxLayout;
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(PlainLabel(QStringLiteral("Template:")));
    auto* list = new QListWidget;
    list->setObjectName(QStringLiteral("TemplateList"));
    list->addItems(model.Entries());
    listColumn->addWidget(list);
    columns->addLayout(listColumn);
    auto* detail = new QGroupBox;
    detail->setObjectName(QStringLiteral("Detail"));
    auto* detailLayout = new QVBoxLayout(detail);
    auto* grid = new PropertyViewer(detail, PropertyViewer::Build::Designer);
    grid->setObjectName(QStringLiteral("PropGrid"));
    grid->setMinimumSize(260, 200);
    // The rows are created once here, and show() later fills them by name. The model must
    // therefore keep the same row names for whichever template is selected.
    for (const NewCardModel::Row& row : model.Rows()) {
        if (row.name == QLatin1String("Notes"))
            grid->AddMemoField(row.name, 4);
        else
            grid->AddInfoField(row.name);
    }
    grid->LayoutHasChanged();
    detailLayout->addWidget(grid);
    columns->addWidget(detail, 1);
    layout->addLayout(columns);
    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("Okay"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("Cancel"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);

    // The lambdas capture locals by reference, which holds because exec() below blocks until the
    // window is closed.
    const auto show = [&] {
        detail->setTitle(model.FrameCaption());
        for (const NewCardModel::Row& row : model.Rows())
            grid->SetRowValueByName(row.name, Variant(row.value));
        grid->Redraw();
    };
    QObject::connect(list, &QListWidget::currentRowChanged, &dialog, [&](int row) {
        model.Select(row);
        show();
    });
    // The signal is connected first, so this selection already reaches the model.
    list->setCurrentRow(model.Selected());
    // currentRowChanged fires only when the row really changes. If the row stays at -1, as with an
    // empty list, this call is what fills the frame and the grid.
    show();
    // exec() runs while the argument is evaluated, so Result sees the final selection together
    // with whether OK was chosen.
    return model.Result(dialog.exec() == QDialog::Accepted);
}
