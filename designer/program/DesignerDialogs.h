// The design window's page-level and program dialogs built on ElementDialog: card setup,
// precise control and the options; and the new-design window over its template list. Each
// opens its window on its model and writes back only when confirmed.
#pragma once

class Layout;
class ShapeRList;
class QString;
class QWidget;

namespace DesignerDialogs {

// "Page Setup and Information" on the tab (0 General, 1 Front, 2 Back): True when confirmed and
// the layout was written.
bool CardSetup(Layout& layout, int tab, QWidget* parent = nullptr);

// "Precise Control" on the selected elements: True when OK applied the change.
bool PrecisionControl(ShapeRList& selection, Layout& design, QWidget* parent = nullptr);

// "Options": on OK the settings are stored and every design window's open dialog starts in the
// designs folder. True when confirmed.
bool Options(QWidget* parent = nullptr);

// "New Card Design" over the templates folder: empty when cancelled, "." for an empty design,
// else the chosen template's path.
QString NewCard(const QString& templatesFolder, QWidget* parent = nullptr);

} // namespace DesignerDialogs
