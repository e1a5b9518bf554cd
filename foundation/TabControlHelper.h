// Turns a window with one tab strip and several frames into a set of tabbed pages: each frame
// whose "tag" property holds a tab's caption becomes that tab's page, placed over the tab strip's
// page area, and only the pages of the selected tab are visible. The window calls Init when it
// is built and OnClick whenever the selected tab changes.
//
// The tab strip is a QTabWidget whose tabs only carry the captions (their pages stay empty). A
// frame is a widget of the class QFrame, QGroupBox or FramePlus with a non-empty text in its
// "tag" property (QObject::setProperty("tag", ...)).
#pragma once

#include <QList>
#include <QPointer>

class QTabWidget;
class QWidget;

class TabControlHelper
{
public:
    // Takes the last tab strip among the window's widgets and every tagged frame, in the order the
    // window holds them; takes away each page's border and caption, moves every page onto the tab
    // strip's page area (RUtils::MoveControl), then shows the selected tab's pages (OnClick).
    void Init(QWidget* window);

    // Shows every page whose tag equals the selected tab's caption (letter case counting) and
    // hides the others.
    void OnClick();

private:
    QPointer<QTabWidget> m_tabStrip;
    QList<QPointer<QWidget>> m_pages;
};
