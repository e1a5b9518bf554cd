/*
 * Init collects the tab strip and the tagged frames of a window, strips the frames of their
 * decoration and lays them over the strip's page area; OnClick then matches each frame's tag
 * against the current tab's caption. Both work on the same guarded pointers, so a widget destroyed
 * in the meantime reads as null and is skipped. Until Init has run there are no pages, and OnClick
 * does nothing.
 */
#include "foundation/TabControlHelper.h"

#include "foundation/RUtilsControls.h"
#include "foundation/Twips.h"
#include "foundation/Variant.h"

#include <QFrame>
#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTabWidget>

namespace {

QString TagOf(const QWidget& widget)
{
    return widget.property("tag").toString();
}

bool IsFrame(const QWidget& widget)
{
    // The exact class name is compared because a cast to QFrame would also accept its subclasses,
    // such as QLabel, and a tagged label would then become a page.
    const QLatin1StringView className(widget.metaObject()->className());
    return className == QLatin1StringView("QFrame") || className == QLatin1StringView("QGroupBox") ||
           className == QLatin1StringView("FramePlus");
}

void RemoveBorderAndCaption(QWidget& page)
{
    // QGroupBox does not derive from QFrame, so each needs its own cast.
    if (auto* group = qobject_cast<QGroupBox*>(&page)) {
        group->setFlat(true);
        group->setTitle(QString());
    } else if (auto* frame = qobject_cast<QFrame*>(&page)) {
        frame->setFrameShape(QFrame::NoFrame);
    }
}

// The tab strip's page area, worked out by the style as the tab widget lays itself out, so that
// it is right before the window is first shown.
QRect PageArea(const QTabWidget& tabStrip)
{
    QStyleOptionTabWidgetFrame option;
    option.initFrom(&tabStrip);
    option.rect = tabStrip.rect();
    option.lineWidth = tabStrip.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &tabStrip);
    option.shape = tabStrip.tabShape() == QTabWidget::Rounded ? QTabBar::RoundedNorth : QTabBar::TriangularNorth;
    // The size hint is used because the tab bar may not have its final size before the first
    // layout.
    option.tabBarSize = tabStrip.tabBar()->sizeHint();
    return tabStrip.style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, &tabStrip);
}

qint32 WholeTwips(double twips)
{
    return static_cast<qint32>(RoundHalfEven(twips));
}

} // namespace

void TabControlHelper::Init(QWidget* window)
{
    if (window == nullptr) {
        return;
    }
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (auto* tabStrip = qobject_cast<QTabWidget*>(widget)) {
            m_tabStrip = tabStrip;
        } else if (IsFrame(*widget) && !TagOf(*widget).isEmpty()) {
            m_pages.append(widget);
            RemoveBorderAndCaption(*widget);
        }
    }
    if (m_tabStrip) {
        const QRect area = PageArea(*m_tabStrip);
        // Global coordinates link the strip to pages that may have other parents; each page
        // converts the point back into its own parent's coordinates.
        const QPoint globalTopLeft = m_tabStrip->mapToGlobal(area.topLeft());
        for (const QPointer<QWidget>& page : m_pages) {
            if (!page) {
                continue;
            }
            const QPoint topLeft =
                page->parentWidget() != nullptr ? page->parentWidget()->mapFromGlobal(globalTopLeft) : globalTopLeft;
            RUtils::MoveControl(
                page, WholeTwips(Twips::FromPixelsX(topLeft.x())), WholeTwips(Twips::FromPixelsY(topLeft.y())),
                WholeTwips(Twips::FromPixelsX(area.width())), WholeTwips(Twips::FromPixelsY(area.height())));
            // Siblings overlap in stacking order, so a page that is not raised could stay hidden
            // behind the tab strip.
            page->raise();
        }
    }
    OnClick();
}

void TabControlHelper::OnClick()
{
    // With no tab strip or no current tab the caption is empty, which hides every page, including
    // one whose tag has been emptied since.
    const QString caption = m_tabStrip ? m_tabStrip->tabText(m_tabStrip->currentIndex()) : QString();
    for (const QPointer<QWidget>& page : m_pages) {
        if (page) {
            page->setVisible(!caption.isEmpty() && TagOf(*page) == caption);
        }
    }
}
