/*
 * Gives each running process its own remembered printer name in a numbered slot of the user's
 * settings, beside one shared name. A slot is claimed at the first GetCardPrinter or
 * SaveCardPrinter by writing an owner mark made of process id and start time. A slot whose owner
 * no longer runs can be claimed again, so a process that ended without calling Release does not
 * block it.
 */
#include "designer/dialogs/CardPrinterSlots.h"

#include "foundation/Registry.h"
#include "platform/SettingsStore.h"

#include <QFile>
#include <QStringList>
#include <unistd.h>

namespace {

const QString Section = QStringLiteral("Printing");
const QString Shared = QStringLiteral("CardPrinter");

// Zero means that this process holds no slot; real slots count from 1.
int g_slot = 0;

QString SlotName(int slot)
{
    return QStringLiteral("CardPrinter-%1").arg(slot);
}

QString OwnerName(int slot)
{
    return SlotName(slot) + QStringLiteral("-Owner");
}

QString Text(const SettingsHive& hive, const QString& key, const QString& name)
{
    const std::optional<SettingsHive::Value> value = hive.Read(key, name);
    // A value that is missing or is not a string reads as empty text.
    const QString* text = value ? std::get_if<QString>(&*value) : nullptr;
    return text ? *text : QString();
}

// The start time of the process in clock ticks since boot (field 22 of its stat line).
QString StartTime(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return QString();
    }
    const QString line = QString::fromLatin1(stat.readAll());
    // The command name in parentheses may hold spaces; the fields after it are plain.
    const int close = line.lastIndexOf(QLatin1Char(')'));
    // Skipping the parenthesis and the space after it puts field 3 at index 0, so field 22 is at
    // index 22 - 3 = 19.
    const QStringList fields = line.mid(close + 2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Fields from the state (field 3) on; the start time is field 22.
    return fields.size() > 19 ? fields.at(19) : QString();
}

SettingsStore Store()
{
    return SettingsStore(SettingsStore::UserHiveFile(), SettingsStore::Access::Private);
}

} // namespace

QString CardPrinterSlots::OwnerOfThisProcess()
{
    // Process ids are reused, so the start time is added to tell this process from a later one
    // with the same number.
    const qint64 pid = ::getpid();
    const QString start = StartTime(pid);
    return start.isEmpty() ? QString() : QStringLiteral("%1 %2").arg(pid).arg(start);
}

bool CardPrinterSlots::OwnerAlive(const QString& owner)
{
    const QStringList parts = owner.split(QLatin1Char(' '));
    bool ok = false;
    const qint64 pid = parts.value(0).toLongLong(&ok);
    // An empty mark splits into a single part and so counts as not alive, which makes a slot
    // without an owner free.
    return parts.size() == 2 && ok && pid > 0 && StartTime(pid) == parts.at(1);
}

int CardPrinterSlots::Slot()
{
    return g_slot;
}

QString CardPrinterSlots::GetCardPrinter()
{
    if (g_slot >= 1) {
        return Registry::GetString(Section, SlotName(g_slot), QString());
    }
    // The first read also writes: it starts from the shared name and claims a slot by saving it.
    const QString name = SharedCardPrinter();
    SaveCardPrinter(name);
    return name;
}

void CardPrinterSlots::SaveCardPrinter(const QString& name)
{
    const QString key = Registry::BaseKey() + Section;
    const QString owner = OwnerOfThisProcess();
    SettingsStore store = Store();
    // The search for a slot and the claim stay within one Modify call, so both work on the same
    // hive contents.
    store.Modify([&](SettingsHive& hive) {
        if (g_slot < 1) {
            int slot = 1;
            // With live owners in slots 1 and 2 and a dead one in 3, slot 3 is taken and its mark
            // overwritten.
            while (OwnerAlive(Text(hive, key, OwnerName(slot)))) {
                ++slot;
            }
            g_slot = slot;
            hive.Write(key, OwnerName(slot), owner);
        }
        hive.Write(key, SlotName(g_slot), name);
        // The shared name follows each save, so a process without a slot starts from the name
        // saved last.
        hive.Write(key, Shared, name);
        return true;
    });
}

QString CardPrinterSlots::SharedCardPrinter()
{
    return Registry::GetString(Section, Shared, QString());
}

void CardPrinterSlots::SaveSharedCardPrinter(const QString& name)
{
    Registry::SaveString(Section, Shared, name);
}

void CardPrinterSlots::Release()
{
    if (g_slot < 1) {
        return;
    }
    const QString key = Registry::BaseKey() + Section;
    const int slot = g_slot;
    // With the slot forgotten, a later save claims one afresh.
    g_slot = 0;
    SettingsStore store = Store();
    // Only the owner mark goes; the slot's printer name stays until the next claimant overwrites
    // it.
    store.Modify([&](SettingsHive& hive) { return hive.DeleteValue(key, OwnerName(slot)); });
}
