// The main screen's road for scanned codes: a staff code shows the member, a visitor code the
// visitor, and a visit code acts on the visitor's open visit (signs it out, or signs the visitor in
// again as the visitor's type allows). It reaches the main screen through Screen and the desk
// window through Window, each only for what a scan needs.
#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

class EventData;

class OverviewSwipe
{
public:
    // What the main screen does for a scan: show a person, sign a visit out, report, refresh.
    class Screen
    {
    public:
        virtual ~Screen() = default;
        virtual void LoadInVisitor(qint32 visitorId) = 0;
        virtual void LoadInStaff(qint32 staffId) = 0;
        // The sign-out window on the visit (single or group).
        virtual void HandleLogout(EventData& visit) = 0;
        virtual void ShowStatus(const QString& text) = 0;
        virtual void RefreshScreen() = 0;
        virtual void ReloadLoggedInList() = 0;
        virtual QDateTime Now() const = 0;
    };
    // What the desk window does for a scan.
    class Window
    {
    public:
        virtual ~Window() = default;
        // The sign-in window with a prepared visit: True when signed in.
        virtual bool SignIn(EventData& visit) = 0;
        // The system beep that answers a scanned visit code.
        virtual void Beep() {}
        // Whether a scanned code may open the sign-in window now: start-up is complete and no
        // other modal window is open, so that a scan never stacks a window over an open dialog.
        virtual bool SignInWindowAllowed() { return true; }
    };

    OverviewSwipe(Screen& screen, Window& window) : m_screen(screen), m_window(window) {}

    // A scanned text: other kinds than staff, visitor and visit codes are refused with a
    // message, invalid codes ignored.
    void ProcessSwipeRequest(const QString& scanned);
    // The code of a visit, acting on the visitor's open visit when there is one: signs it out,
    // or signs the visitor in again, as the visitor's type allows (SwipeControl::ActionForVisit).
    // Signing in again first passes the sign-in refusals.
    void SwipeEvent(qint32 visitId);
    // What the barcode box hands on at Enter: its last 11 characters, in capitals.
    static QString BarcodeBoxCode(const QString& text);

private:
    Screen& m_screen;
    Window& m_window;
};
