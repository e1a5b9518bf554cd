// The ten-character scanned codes that passes carry (a kind digit, the record id as eight
// upper-case hexadecimal digits and a check character), and the serial reader that reads them
// back: opened from the per-user settings (section Scanner) and listed for the settings dialog.
//
// The reader mode is program-wide: 0 closed, 1 open for the main screen, 2 test mode (the
// scanner test window). A completed code goes to the receiver registered for the mode; with none
// it is dropped.
#pragma once

#include <QList>
#include <QString>
#include <QVector>
#include <QtGlobal>
#include <functional>

class EventData;
class QDate;
class SwipeReader;

namespace SwipeControl {

enum Kind : qint32
{
    StaffCode = 1,
    VisitorCode = 2,
    VisitCode = 3,
};

// The kind digit, the id as eight hexadecimal digits (two's complement for a negative id) and
// the check character.
QString MakeSwipeCode(qint32 kind, qint32 id);
// The kind of a read text, 0 when it is no valid code. Characters after the tenth are ignored;
// id is written only when the check character matches (also when the kind digit is no digit).
qint32 ParseSwipeCode(const QString& code, qint32& id);
// The check character of a nine-character text; empty for any other length.
QString SwipeCheckChar(const QString& text);

// What a scanned visit code does, by the visit's state and the visitor's type: a signed-in
// visit is signed out at once (CanAutoLogout) or through the sign-out window; a signed-out one
// signs the visitor in again with the expiry reset to the end of today (CanAutoLoginAnyTime) or
// kept while it lies after today (CanAutoLogin), or else takes the sign-in window's road.
enum class VisitAction
{
    AutoLogout,
    LogoutDialog,
    AutoLoginAnyTime,
    AutoLoginKeepingExpiry,
    SignInWindow,
};
VisitAction ActionForVisit(const EventData& visit, const QDate& today);

qint32 SwipeReaderMode();
void SetSwipeReaderMode(qint32 mode);

// Where completed codes go in a mode; an empty function removes the receiver.
using Receiver = std::function<void(const QString& code)>;
void SetReceiver(qint32 mode, Receiver receiver);
// Hands a completed code to the receiver of the current mode; dropped when there is none.
void Deliver(const QString& code);

// Closes the reader and opens it again from the settings; mode 1 when it opened. A port that
// cannot be opened, or line settings that cannot be used, give the box "Could not open COM<n>
// for the swipe reader. Error: ..." titled "Swipe", and the mode stays 0.
void InitSwipeReader(SwipeReader& reader);
// A serial port as the settings dialog lists it: its COM number and its device.
struct ComPort
{
    qint32 number = 0;
    QString device;
    bool operator==(const ComPort&) const = default;
};
// The system's serial ports and the existing devices mapped in section SerialPorts, by number,
// without opening any (a device in use stays undisturbed). A mapped device keeps its COM number,
// the number that stripe encoding and the reader open it by; "/dev/ttyS<k>" unmapped is COM<k+1>,
// as the mapping's default has it; any other port gets the lowest free number, stored in the
// mapping.
QList<ComPort> FindComPorts();

} // namespace SwipeControl
