/*
 * Keeps the program's monitor list and main window, and stores form positions in the registry as
 * whole twips. InitMultimon has to run before RestoreFormPosition, which throws without the
 * monitor list; CentreForm then does nothing. Saving and restoring share the same value names and
 * the same state numbers: 0 normal, 1 minimized, 2 maximized.
 */
#include "foundation/RUtilsPlacement.h"

#include "foundation/LbxError.h"
#include "foundation/Monitors.h"
#include "foundation/Registry.h"
#include "foundation/Twips.h"
#include "foundation/Variant.h"
#include "foundation/WindowPlacement.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace {

std::unique_ptr<Monitors> g_monitors;
// A QPointer turns null by itself when the window is destroyed, so MainWindow() gives null then,
// not a dangling pointer.
QPointer<QWidget> g_mainWindow;

qint32 StateOf(const QWidget& form)
{
    const Qt::WindowStates state = form.windowState();
    // Qt can set several state flags together; minimized is tested first, so a maximized form that
    // is minimized gives 1.
    if (state & Qt::WindowMinimized) {
        return 1;
    }
    // Full screen shares the number 2, so a form saved in full screen is restored as maximized.
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        return 2;
    }
    return 0;
}

Qt::WindowState QtStateOf(qint32 state)
{
    switch (state) {
    case 1:
        return Qt::WindowMinimized;
    case 2:
        return Qt::WindowMaximized;
    default:
        return Qt::WindowNoState;
    }
}

// Writes into the caller's own string, so after a save or restore the caller holds the name
// actually used.
void UseFormNameWhenEmpty(const QWidget& form, QString& section)
{
    if (section.isEmpty()) {
        section = form.objectName();
    }
}

qint32 RoundedTwips(double twips)
{
    return static_cast<qint32>(RoundHalfEven(twips));
}

} // namespace

namespace RUtils {

void InitMultimon(QWidget* mainWindow)
{
    // A second call destroys the earlier list, and pointers obtained from MonitorList() before it
    // become invalid.
    g_monitors = std::make_unique<Monitors>();
    g_mainWindow = mainWindow;
}

Monitors* MonitorList()
{
    return g_monitors.get();
}

QWidget* MainWindow()
{
    return g_mainWindow.data();
}

void CentreForm(QWidget* form)
{
    if (g_monitors) {
        g_monitors->CenterFormOnMonitor(form, g_mainWindow.data());
    }
}

void SafeUnload(QWidget* form)
{
    if (form != nullptr) {
        form->close();
        // Deletion waits for the event loop, so code of the form still on the call stack can
        // finish. It follows even when the form refuses to close.
        form->deleteLater();
    }
}

bool SaveFormPosition(QWidget* form, QString& section, bool withWindowState)
{
    if (form == nullptr) {
        throw LbxError(LbxError::ObjectNotSet);
    }
    UseFormNameWhenEmpty(*form, section);
    const qint32 state = StateOf(*form);
    // A minimized form has no useful position to store: the earlier values stay, and this counts
    // as success.
    if (!withWindowState && state == 1) {
        return true;
    }
    // pos() includes the frame while size() does not, which matches the move and resize used when
    // restoring.
    const QRect geometry(form->pos(), form->size());
    // The chain stops at the first failed write, leaving the values already written in place.
    const bool saved =
        Registry::SaveLong(section, QStringLiteral("Left"), RoundedTwips(Twips::FromPixelsX(geometry.x()))) &&
        Registry::SaveLong(section, QStringLiteral("Top"), RoundedTwips(Twips::FromPixelsY(geometry.y()))) &&
        Registry::SaveLong(section, QStringLiteral("Width"), RoundedTwips(Twips::FromPixelsX(geometry.width()))) &&
        Registry::SaveLong(section, QStringLiteral("Height"), RoundedTwips(Twips::FromPixelsY(geometry.height())));
    if (!saved || !withWindowState) {
        return saved;
    }
    return Registry::SaveLong(section, QStringLiteral("WindowState"), state);
}

void RestoreFormPosition(QWidget* form, QString& section, bool withWindowState)
{
    if (form == nullptr || !g_monitors) {
        throw LbxError(LbxError::ObjectNotSet);
    }
    UseFormNameWhenEmpty(*form, section);
    const auto read = [&](const char* name, double current) {
        return Registry::GetLong(section, QString::fromLatin1(name), RoundedTwips(current));
    };
    const QRect stored(Twips::ToPixelsX(read("Left", Twips::FromPixelsX(form->x()))),
                       Twips::ToPixelsY(read("Top", Twips::FromPixelsY(form->y()))),
                       Twips::ToPixelsX(read("Width", Twips::FromPixelsX(form->width()))),
                       Twips::ToPixelsY(read("Height", Twips::FromPixelsY(form->height()))));
    QList<QRect> screens;
    for (const Monitor& monitor : g_monitors->Items()) {
        screens.append(monitor.Area());
    }
    // Only a form in the normal state is moved; a minimized or maximized one keeps its geometry,
    // and the stored one is not applied.
    if (StateOf(*form) == 0) {
        const QRect placed = WindowPlacement::Clamp(stored, screens);
        form->move(placed.topLeft());
        form->resize(placed.size());
    }
    if (withWindowState) {
        // The state comes after the geometry, so a form maximized here has the placed rectangle to
        // return to.
        const qint32 state = Registry::GetLong(section, QStringLiteral("WindowState"), 0);
        // Comparing by number leaves a full-screen form as it is when 2 is stored.
        if (state != StateOf(*form)) {
            form->setWindowState(QtStateOf(state));
        }
    }
}

} // namespace RUtils
