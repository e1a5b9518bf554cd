// A designer-style request (one entry, one field's variable) sent to the test peer in another
// process and its reply read back; reports requests per second. A pass layout asks once per
// field, so 30 fields cost 30 round trips.
#include "channel/RResponder.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Members are destroyed in reverse order, so the process object goes before the temporary folder
// that the peer works in. The folder path is derived from root, so root must stay declared above
// it.
struct PeerProcess
{
    QTemporaryDir root;
    QString folder = root.filePath(QStringLiteral("channel"));
    QProcess process;

    // True only once the peer has printed a line that begins with "ready ", so no request is sent
    // before that.
    bool Start()
    {
        process.start(QStringLiteral(LBX_CHANNEL_PEER),
                      {QStringLiteral("--folder"), folder, QStringLiteral("--id"), QStringLiteral("2"),
                       QStringLiteral("--stdin"), QStringLiteral("answer"), QStringLiteral("2=Jane Doe")});
        if (!process.waitForStarted(5000))
            return false;
        // A read may bring only part of a line, hence the loop. The 5,000 ms limit is for each
        // wait, not for the whole start.
        while (!process.canReadLine())
            if (!process.waitForReadyRead(5000))
                return false;
        return process.readLine().startsWith("ready ");
    }

    ~PeerProcess()
    {
        // Closing the peer's standard input gives it an end of file, and it then has three seconds
        // to exit before it is killed.
        process.closeWriteChannel();
        if (!process.waitForFinished(3000))
            process.kill();
    }
};

void BM_RequestRoundTrip(benchmark::State& state)
{
    PeerProcess peer;
    if (!peer.Start()) {
        state.SkipWithError("the test peer did not start");
        return;
    }
    RResponder designer;
    designer.SetFolder(peer.folder);
    designer.SetResponseId(3);
    TagList request;
    request.AddTag(2, Variant(QStringLiteral("VISITORNAME")));
    TagList reply;
    for (auto _ : state) {
        const int fields = static_cast<int>(state.range(0));
        for (int field = 0; field < fields; ++field) {
            // The reply object is used again for each request, so the check holds only if every
            // call leaves exactly one tag in it.
            if (!designer.SendTagList(request, &reply) || reply.Count() != 1) {
                state.SkipWithError("no reply");
                return;
            }
        }
    }
    // One iteration sends all the fields, so 10 iterations at 30 fields count as 300 requests.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["requests_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)), benchmark::Counter::kIsRate);
}
// Wall-clock time is used because this process mostly waits for the peer, whose work its own CPU
// time would not show.
BENCHMARK(BM_RequestRoundTrip)->Arg(1)->Arg(30)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
