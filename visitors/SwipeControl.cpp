/*
 * Builds and checks the scanned codes, decides what a scanned visit does, and routes completed
 * codes by reader mode. InitSwipeReader opens the reader and sets the mode; Deliver later uses
 * that mode to find the function that SetReceiver stored. The mode and the receiver table are
 * shared by the whole program, so changing the mode redirects the next code at once. FindComPorts
 * keeps the COM numbers that the reader's port setting refers to stable.
 */
#include "visitors/SwipeControl.h"

#include "database/EventData.h"
#include "foundation/DateSerial.h"
#include "foundation/ComPorts.h"
#include "foundation/LbxError.h"
#include "foundation/RList.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/Registry.h"
#include "visitors/SwipeReader.h"
#include "visitors/VisitorTypeTable.h"

#include <QDate>
#include <QHash>
#include <cmath>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSerialPortInfo>
#include <algorithm>

namespace {

const QString Scanner = QStringLiteral("Scanner");

qint32 g_mode = 0;

// A function-local static is built on first use, so a receiver can be registered even while other
// static objects are still being initialized.
QHash<qint32, SwipeControl::Receiver>& Receivers()
{
    static QHash<qint32, SwipeControl::Receiver> receivers;
    return receivers;
}

} // namespace

namespace SwipeControl {

QString SwipeCheckChar(const QString& text)
{
    if (text.size() != 9)
        return QString();
    int value = 89;
    for (const QChar c : text)
        value ^= c.unicode() & 0xFF;
    // Five bits remain, so the value runs from 0 to 31 and gives '0' to '9' or 'A' to 'V'. For
    // "3000000FF" the equal characters cancel in pairs, leaving 89 xor 0x33 = 0x6A; masked, that
    // is 10, hence 'A'.
    value &= 0x1F;
    return QString(QChar(value < 10 ? '0' + value : 'A' + value - 10));
}

QString MakeSwipeCode(qint32 kind, qint32 id)
{
    // The kind must be a single digit: a longer one makes the body more than nine characters, and
    // SwipeCheckChar then returns nothing. Kind 3 with id 255 gives "3000000FF" and the full code
    // "3000000FFA".
    const QString body =
        QString::number(kind) + QStringLiteral("%1").arg(static_cast<quint32>(id), 8, 16, QChar('0')).toUpper();
    return body + SwipeCheckChar(body);
}

qint32 ParseSwipeCode(const QString& code, qint32& id)
{
    if (code.size() < 10)
        return 0;
    // A lower-case hexadecimal letter differs from its capital only in bit 0x20, which the check's
    // mask drops, so it still matches. The check character itself is compared with case.
    if (SwipeCheckChar(code.left(9)) != code.mid(9, 1))
        return 0;
    // The digits up to the first character that is no hexadecimal digit.
    quint32 value = 0;
    for (const QChar c : code.mid(1, 8)) {
        const int digit = QStringLiteral("0123456789abcdef").indexOf(c.toLower());
        if (digit < 0)
            break;
        value = value * 16 + static_cast<quint32>(digit);
    }
    // Eight digits fill exactly 32 bits, so none are lost, and FFFFFFFF turns back into the id -1
    // that MakeSwipeCode was given.
    id = static_cast<qint32>(value);
    const QChar kind = code.at(0);
    return kind >= u'0' && kind <= u'9' ? kind.unicode() - u'0' : 0;
}

VisitAction ActionForVisit(const EventData& visit, const QDate& today)
{
    const VisitorType type = VisitorTypeTable::Program().CopyFor(static_cast<qint16>(visit.Visitor.TypeId));
    if (visit.IsLoggedIn())
        return type.CanAutoLogout ? VisitAction::AutoLogout : VisitAction::LogoutDialog;
    // Tested before CanAutoLogin, so a type with both flags signs in whatever the old expiry is.
    if (type.CanAutoLoginAnyTime)
        return VisitAction::AutoLoginAnyTime;
    // The floor removes the time of day: an expiry at any hour today fails the test, and one just
    // after midnight tomorrow passes.
    if (type.CanAutoLogin && std::floor(visit.Expires) > DateSerial::FromDate(today))
        return VisitAction::AutoLoginKeepingExpiry;
    return VisitAction::SignInWindow;
}

qint32 SwipeReaderMode()
{
    return g_mode;
}

void SetSwipeReaderMode(qint32 mode)
{
    g_mode = mode;
}

void SetReceiver(qint32 mode, Receiver receiver)
{
    if (receiver)
        Receivers().insert(mode, std::move(receiver));
    else
        Receivers().remove(mode);
}

void Deliver(const QString& code)
{
    const auto found = Receivers().constFind(g_mode);
    if (found != Receivers().constEnd())
        (*found)(code);
}

void InitSwipeReader(SwipeReader& reader)
{
    // Reset first, so a disabled scanner or a failed open leaves the mode at 0.
    g_mode = 0;
    reader.Close();
    if (!Registry::GetBool(Scanner, QStringLiteral("Enabled"), false))
        return;
    const qint32 port = Registry::GetLong(Scanner, QStringLiteral("Port"), 1);
    try {
        reader.Open(port, Registry::GetString(Scanner, QStringLiteral("Settings"), QStringLiteral("9600,n,8,1")));
        // Reached only when Open did not throw. Errors other than LbxError pass on to the caller.
        g_mode = 1;
    } catch (const LbxError& error) {
        RUtils::ShowError(QStringLiteral("Could not open COM") + QString::number(port) +
                              QStringLiteral(" for the swipe reader. Error: ") + error.Description(),
                          QStringLiteral("Swipe"));
    }
}

QList<ComPort> FindComPorts()
{
    const QString section = QStringLiteral("SerialPorts");
    static const QRegularExpression comName(QStringLiteral("^COM([1-9][0-9]*)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression defaultName(QStringLiteral("^/dev/ttyS([0-9]+)$"));
    // The numbers the mapping gives, and the devices it names.
    QMap<qint32, QString> mapped;
    RList names;
    RList values;
    Registry::EnumSectionValues(section, names, values);
    // RList counts from 1. Names such as COM0 or COM01 do not match the pattern and are skipped.
    for (int i = 1; i <= names.Count(); ++i) {
        const QRegularExpressionMatch match = comName.match(names.Items(i).ToText());
        if (match.hasMatch())
            mapped.insert(match.captured(1).toInt(), values.Items(i).ToText());
    }
    QStringList available;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        available.append(info.systemLocation());
    QMap<qint32, QString> ports;
    // A mapped device that does not exist now is not listed, but its number stays reserved in
    // mapped, so no other port takes it.
    for (auto it = mapped.cbegin(); it != mapped.cend(); ++it) {
        if (QFileInfo::exists(it.value()))
            ports.insert(it.key(), it.value());
    }
    // A number is free when nothing is mapped to it and its default device is no port here.
    const auto isFree = [&](qint32 number) {
        return !mapped.contains(number) && !ports.contains(number) && !available.contains(ComPorts::DeviceName(number));
    };
    for (const QString& device : std::as_const(available)) {
        // A device already in the mapping was listed by the loop above if it exists, so it must
        // not get a second number.
        if (std::find(mapped.cbegin(), mapped.cend(), device) != mapped.cend())
            continue;
        // A port that is its number's default device ("/dev/ttyS0" for COM1) keeps that number.
        const QRegularExpressionMatch standard = defaultName.match(device);
        qint32 number = standard.hasMatch() ? standard.captured(1).toInt() + 1 : 0;
        // Zero means the name is not of the ttyS form. If COM1 is mapped elsewhere and /dev/ttyS1
        // is present as the default of COM2, an unmapped /dev/ttyUSB0 tries 1, then 2, and settles
        // on COM3.
        if (number == 0 || mapped.contains(number) || ports.contains(number)) {
            number = 1;
            while (!isFree(number))
                ++number;
            // Stored so that the port is found as mapped in the next call and keeps this number
            // when other devices come or go.
            Registry::SaveString(section, QStringLiteral("COM") + QString::number(number), device);
            mapped.insert(number, device);
        }
        ports.insert(number, device);
    }
    QList<ComPort> listed;
    // QMap iterates in key order, so the list comes out sorted by COM number.
    for (auto it = ports.cbegin(); it != ports.cend(); ++it)
        listed.append({it.key(), it.value()});
    return listed;
}

} // namespace SwipeControl
