// One keystroke of the staff search over 10,000 members of staff on SQLite, a tenth of them with
// a photo: the FindStaff query, the completion of the search box and the fast-match list drawn,
// for a typed beginning that many surnames share, one that few do and a surname with a forename.
#include "bench/BenchDeskDatabase.h"
#include "staff/StaffSearchModel.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

constexpr int Members = 10000;

// The staff rows, after the creation script.
QString StaffRows()
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                          "INSERT INTO Staff (Name, Surname, Forename, Tel, Image) "
                          "SELECT S.surname || '!' || S.forename, S.surname, S.forename, 'x' || (i % 1000), "
                          "CASE WHEN i % 10 = 0 THEN randomblob(20000) ELSE NULL END "
                          "FROM (SELECT i, char(65 + i % 26) || char(97 + i / 26 % 26) || char(97 + i / 676 % 26) "
                          "|| 'son' || (i % 7) AS surname, 'Forename' || (i % 50) AS forename FROM n) AS S\n"
                          "GO\n")
        .arg(Members);
}

BenchDeskDatabase& Desk()
{
    static BenchDeskDatabase desk([] { MakeBenchApplication<QGuiApplication>("staff_bench"); }, StaffRows());
    return desk;
}

// Typing the text's last character: the search, the completion and the list drawn.
void Keystroke(benchmark::State& state, const QString& typed)
{
    Desk();
    StaffSearchModel search;
    const QFont font = StaffSearchModel::ListFont(QFont());
    QImage list(360, StaffSearchModel::ListHeight(font, StaffSearchModel::MaximumMatches), QImage::Format_RGB32);
    qsizetype drawn = 0;
    for (auto _ : state) {
        search.TextChanged({typed, int(typed.size()), 0});
        QPainter painter(&list);
        StaffSearchModel::Draw(painter, font, list.width(), search.Matches());
        painter.end();
        drawn = search.Matches().size();
        benchmark::DoNotOptimize(list.constBits());
    }
    state.counters["rows"] = double(drawn);
}

BENCHMARK_CAPTURE(Keystroke, ManySurnames, QStringLiteral("a"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Keystroke, FewSurnames, QStringLiteral("Kqz"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Keystroke, SurnameAndForename, QStringLiteral("Forename3 B"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Keystroke, NoMatch, QStringLiteral("Zzzz"))->Unit(benchmark::kMillisecond);

} // namespace
