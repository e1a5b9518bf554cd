// A register of 1,000,000 visitors whose surnames are as common as in a real register (about one in
// eighty is a Smith, every tenth has a photo), made once a process on an SQLite file and, under
// tools/with-postgres, on a PostgreSQL database of its own, for the benchmarks that read visitors.
#pragma once

#include "foundation/RecordingNotifier.h"

#include <QString>
#include <QTemporaryDir>

constexpr int RegisterVisitors = 1000000;

// The SQLite file's folder and the PostgreSQL database's connection, made once and filled once.
struct BenchDatabases
{
    QTemporaryDir folder;
    RecordingNotifier notifier;
    QString sqlite;
    QString postgres;
    QString postgresProblem;
};

// Makes the register at the first call; the application object must exist.
BenchDatabases& VisitorRegister();
