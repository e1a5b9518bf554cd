// Writes "<prefix><n>" = n for n from 0 to count - 1 into the hive, one write at a time, so that a
// test can run several writers on the same file at once.
// Usage: settings_store_writer <hive file> <key path> <prefix> <count>
#include "platform/SettingsStore.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 5) {
        std::fputs("usage: settings_store_writer <hive file> <key path> <prefix> <count>\n", stderr);
        return 2;
    }
    SettingsStore store(arguments.at(1), SettingsStore::Access::Private);
    const int count = arguments.at(4).toInt();
    for (int n = 0; n < count; ++n) {
        if (!store.Write(arguments.at(2), arguments.at(3) + QString::number(n), qint32{n})) {
            std::fprintf(stderr, "write %d failed\n", n);
            return 1;
        }
    }
    return 0;
}
