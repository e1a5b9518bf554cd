/*
 * Finds a menu by name, puts new captions on its items through the caller's lookups, and then
 * shows it.
 */
#include "reports/MainWindowPopUp.h"

#include "foundation/LbxError.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace MainWindowPopUp {

void Show(const QString& menuName, const QHash<QString, QString>& captions,
          const std::function<QMenu*(const QString&)>& menu, const std::function<QAction*(const QString&)>& item,
          const std::function<void(QMenu&)>& popUp)
{
    QMenu* shown = menu ? menu(menuName) : nullptr;
    if (!shown)
        throw LbxError(LbxError::ObjectNotSet, QStringLiteral("The main window has no menu named ") + menuName);
    // The hash gives its entries in no set order, so when an item is missing, any captions already
    // set stay changed and the menu is not shown.
    for (auto caption = captions.cbegin(); caption != captions.cend(); ++caption) {
        QAction* named = item ? item(caption.key()) : nullptr;
        if (!named)
            throw LbxError(LbxError::ObjectNotSet,
                           QStringLiteral("The main window has no menu item named ") + caption.key());
        named->setText(caption.value());
    }
    if (popUp)
        popUp(*shown);
    else
        shown->exec(QCursor::pos());
}

} // namespace MainWindowPopUp
