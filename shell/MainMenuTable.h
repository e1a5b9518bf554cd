// The main window's menus as one table: the menu bar's menus, the pop-up menus that other windows
// show, and every item with its name, designed caption ("&" marks the access key), shortcut and
// the command number it routes (MenuCommand::None for an item with an action of its own). The
// window builds its menus from it and finds items by name.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace MainMenuTable {

struct Menu
{
    QString name;
    QString caption;
    // Shown only as a pop-up menu by other windows, never on the menu bar.
    bool popupOnly = false;
};

struct Item
{
    enum class Kind
    {
        Action,
        Separator,
        SubMenu, // a menu of its own, named by name, inside menu
    };
    // The menu or sub-menu that holds the item.
    QString menu;
    QString name;
    QString caption;
    QString shortcut;
    qint32 command = -1;
    Kind kind = Kind::Action;
    // Why an action deliberately does nothing; every other action routes its command or is
    // connected to a handler by the window (a test walks the menus to keep it so).
    QString withoutHandler;
};

// The menus in the order of the menu bar, then the pop-up menus.
const QList<Menu>& Menus();
// The items of every menu and sub-menu, each menu's items in their order.
const QList<Item>& Items();

} // namespace MainMenuTable
