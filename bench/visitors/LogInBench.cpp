// The sign-in window's Log-in as the receptionist waits for it: the visit recorded alone, the
// click until the window has closed, and the click until the pass job has been sent (drawn for
// a recording printer, which stands in for the card printer's queue). The window closes once
// the visit is recorded; the pass job follows it.
#include "SignInDesk.h"

#include "database/EventData.h"
#include "tests/rendering/RecordingPrinter.h"
#include "visitors/DoLogin.h"
#include "visitors/DoLoginModel.h"

#include <QPushButton>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

const QString CardPrinter = QStringLiteral("Card Printer");

class LogInBench
{
public:
    LogInBench()
    {
        LobbrixState::Program().PassFolder = m_desk.Desk().Folder() + u'/';
        Printers::Install(&m_printers);
    }
    ~LogInBench() { Printers::Install(nullptr); }

    EventData NewVisit() const
    {
        EventData visit;
        visit.Init(m_desk.Visitor(), m_desk.Host());
        return visit;
    }
    // Signs the visit out again, so that the next run signs in anew.
    static void SignOut(EventData& visit)
    {
        if (visit.EventId > 0 && !LbxBASADO::LogoutEvent(visit))
            qFatal("The visit could not be signed out");
    }
    qint64 PassesSent() { return qint64(m_printers.PrinterNamed(CardPrinter).Documents().size()); }
    QString Messages() const { return m_desk.Desk().Messages().Shown(); }

private:
    SignInDesk m_desk;
    RecordingPrinters m_printers{{CardPrinter}};
};

LogInBench& Bench()
{
    static LogInBench bench;
    return bench;
}

void BM_RecordTheVisitAlone(benchmark::State& state)
{
    LogInBench& bench = Bench();
    for (auto _ : state) {
        state.PauseTiming();
        EventData visit = bench.NewVisit();
        DoLoginModel model;
        if (!model.Open(visit))
            qFatal("The sign-in window could not be opened: %s", qPrintable(bench.Messages()));
        state.ResumeTiming();
        if (!model.Record())
            state.SkipWithError("the visit was not recorded");
        state.PauseTiming();
        LogInBench::SignOut(visit);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RecordTheVisitAlone)->Unit(benchmark::kMillisecond);

// From the click on Log-in: until the window has closed (withPass False), or until the pass job
// has been sent as well (True).
void LogIn(benchmark::State& state, bool withPass)
{
    LogInBench& bench = Bench();
    const qint64 sentBefore = bench.PassesSent();
    for (auto _ : state) {
        state.PauseTiming();
        EventData visit = bench.NewVisit();
        DoLogin window;
        if (!window.Fill(visit))
            qFatal("The sign-in window could not be opened: %s", qPrintable(bench.Messages()));
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("The sign-in window was not shown");
        auto* login = window.findChild<QPushButton*>(QStringLiteral("LoginButton"));
        state.ResumeTiming();
        QTest::mouseClick(login, Qt::LeftButton);
        if (window.isVisible() || !window.Model().Result())
            state.SkipWithError("the window did not close");
        if (withPass)
            window.Model().SendPass();
        state.PauseTiming();
        if (!withPass)
            window.Model().SendPass();
        LogInBench::SignOut(visit);
        state.ResumeTiming();
    }
    if (bench.PassesSent() - sentBefore != qint64(state.iterations()))
        state.SkipWithError(qPrintable(QStringLiteral("not every pass was sent: ") + bench.Messages()));
}

void BM_LogInUntilTheWindowHasClosed(benchmark::State& state)
{
    LogIn(state, false);
}
BENCHMARK(BM_LogInUntilTheWindowHasClosed)->Unit(benchmark::kMillisecond);

void BM_LogInUntilThePassJobHasBeenSent(benchmark::State& state)
{
    LogIn(state, true);
}
BENCHMARK(BM_LogInUntilThePassJobHasBeenSent)->Unit(benchmark::kMillisecond);

} // namespace
