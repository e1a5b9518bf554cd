// A live preview of a pass in a design window: 30 text fields and the visitor's photo, answered
// by the test peer in another process acting as the main program, and the same pass with no peer
// running. Reports milliseconds per preview and the requests each one sends.
#include "designer/canvas/DesignerEngineHost.h"
#include "designer/documents/BrlMainModel.h"
#include "designer/program/DesignChannel.h"
#include "layout/CommonAttrbutes.h"
#include "layout/EngineHost.h"
#include "layout/SettingsBlocks.h"
#include "rendering/ImageElement.h"
#include "rendering/MagData.h"
#include "rendering/PrintSettings.h"
#include "rendering/RenderingElementKinds.h"
#include "rendering/TextElement.h"

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Times how long a window takes to draw a whole pass when its fields are filled through a channel
// to another process. Preview sets up the design, the channel and the optional peer, which meet in
// one temporary folder. While the window draws, CountingContainer passes its requests on to the
// channel and counts them. RunPreviews needs the peer ready before the first drawing, and
// Preview's destructor ends the peer and uninstalls the engine host.
constexpr int Fields = 30;

// Counts what the layout sends through the window's channel.
class CountingContainer : public LayoutContainer
{
public:
    explicit CountingContainer(DesignChannel& channel) : m_channel(channel) {}
    bool SendTagList(const TagList& request, TagList* reply) override
    {
        ++requests;
        return m_channel.SendTagList(request, reply);
    }
    // Passed on without counting, so requests_per_preview covers only tag lists and field
    // pictures.
    void GetVariableList(StringList& list) override { m_channel.GetVariableList(list); }
    QImage FieldPicture(const QString& field) override
    {
        ++requests;
        return m_channel.FieldPicture(field);
    }
    qint64 requests = 0;

private:
    DesignChannel& m_channel;
};

struct Preview
{
    QTemporaryDir root;
    // Must stay below root, because members are initialised in the order of declaration and this
    // path is built from it.
    QString folder = root.filePath(QStringLiteral("channel"));
    QProcess peer;
    DesignerEngineHost host;
    BrlMainModel window;
    std::unique_ptr<DesignChannel> channel;
    std::shared_ptr<CountingContainer> counter;

    Preview()
    {
        RenderingElementKinds::Install();
        SettingsBlocks::Install<MagData, PrintSettings>();
        EngineHost::Install(&host);
        channel = std::make_unique<DesignChannel>(DesignChannel::Window{});
        // The same folder goes to the peer as --folder; with different folders the two would not
        // meet.
        channel->Radio().SetFolder(folder);
        counter = std::make_shared<CountingContainer>(*channel);
        window.SetContainer(counter);
        Layout& design = window.Design();
        for (int field = 0; field < Fields; ++field) {
            auto text = std::make_shared<TextElement>();
            text->SetText(QStringLiteral("[FIELD%1]").arg(field));
            CommonAttrbutes& a = *text->Element_Attribs();
            // Two columns, filled row by row: field 29 lands at x = 30 + 25 = 55 and y = 2 + 14 *
            // 3.3 = 48.2. The integer division gives both fields of a pair the same row.
            a.SetX(30 + (field % 2) * 25);
            a.SetY(2 + (field / 2) * 3.3);
            a.SetWidthValue(24);
            a.SetHeightValue(3);
            design.AddElement(text);
        }
        auto photo = std::make_shared<ImageElement>();
        photo->SetPictavoField(QStringLiteral("Visitor"));
        CommonAttrbutes& a = *photo->Element_Attribs();
        a.SetX(2);
        a.SetY(2);
        a.SetWidthValue(25);
        a.SetHeightValue(32);
        design.AddElement(photo);
    }

    // Returns true only once the peer's first output line starts with "ready ", so no preview is
    // timed against a peer that is still starting.
    bool StartPeer()
    {
        QImage picture(480, 640, QImage::Format_RGB32);
        picture.fill(QColor(40, 120, 200));
        const QString photo = root.filePath(QStringLiteral("visitor.jpg"));
        if (!picture.save(photo, "JPEG"))
            return false;
        peer.start(QStringLiteral(LBX_CHANNEL_PEER),
                   {QStringLiteral("--folder"), folder, QStringLiteral("--id"), QStringLiteral("2"),
                    QStringLiteral("--title"), QStringLiteral("Lobbrix - Jane Doe"), QStringLiteral("--photo"), photo,
                    QStringLiteral("--stdin"), QStringLiteral("answer"), QStringLiteral("2=Jane Doe")});
        if (!peer.waitForStarted(5000))
            return false;
        // readLine could return part of a line, so this waits for a complete one. The five seconds
        // apply to each wait for more output, not to the whole start.
        while (!peer.canReadLine())
            if (!peer.waitForReadyRead(5000))
                return false;
        return peer.readLine().startsWith("ready ");
    }

    ~Preview()
    {
        // Closing the peer's input lets it finish by itself; it is killed only if it still runs
        // after three seconds.
        if (peer.state() != QProcess::NotRunning) {
            peer.closeWriteChannel();
            if (!peer.waitForFinished(3000))
                peer.kill();
        }
        // Runs before the members are destroyed, so the installed pointer is cleared while host
        // still exists.
        EngineHost::Install(nullptr);
    }
};

void RunPreviews(benchmark::State& state, bool withPeer)
{
    Preview preview;
    if (withPeer && !preview.StartPeer()) {
        state.SkipWithError("the test peer did not start");
        return;
    }
    // One drawing outside the timing takes the first-time costs; the counter is then reset so that
    // its requests do not enter the average.
    preview.window.Picture(QSize(856, 540));
    preview.counter->requests = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(preview.window.Picture(QSize(856, 540)));
    state.counters["requests_per_preview"] =
        static_cast<double>(preview.counter->requests) / static_cast<double>(state.iterations());
}

void BM_LivePreviewWithPeer(benchmark::State& state)
{
    RunPreviews(state, true);
}
// Waiting for another process uses hardly any processor time here, so the wall clock has to set
// the iteration count and the reported time.
BENCHMARK(BM_LivePreviewWithPeer)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_LivePreviewNoPeer(benchmark::State& state)
{
    RunPreviews(state, false);
}
BENCHMARK(BM_LivePreviewNoPeer)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before the application object is made, since that is when Qt picks its
    // platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
