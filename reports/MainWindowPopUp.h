// Shows one of the main window's pop-up menus for a section window: the items take the captions
// given by name, then the menu pops up and the chosen item runs before this returns.
#pragma once

#include <QHash>
#include <QString>
#include <functional>

class QAction;
class QMenu;

namespace MainWindowPopUp {

// A missing menu or item is an LbxError that names it. Without popUp the menu's own exec at the
// mouse shows it.
void Show(const QString& menuName, const QHash<QString, QString>& captions,
          const std::function<QMenu*(const QString&)>& menu, const std::function<QAction*(const QString&)>& item,
          const std::function<void(QMenu&)>& popUp);

} // namespace MainWindowPopUp
