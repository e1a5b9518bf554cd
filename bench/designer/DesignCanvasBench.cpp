// The design canvas on a pass layout of 40 elements, all on the front: one step of a drag (the
// hit test under the pointer, a move of three selected elements with their outlines, the ruler
// markers and the repaint of the area that changed) and a full Redraw, at 100 % (3.78 pixels per
// millimetre, a 324-pixel canvas) and 400 % (1,294 pixels).
#include "bench/layout/PassLayout.h"
#include "bench/rendering/BenchApplication.h"
#include "designer/canvas/DesignCanvasModel.h"
#include "designer/canvas/DesignerEngineHost.h"
#include "designer/canvas/GrabPoint.h"
#include "designer/documents/BrlMainModel.h"
#include "rendering/Surface.h"

#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// The window's part of a drag step: the changed area copied to the screen.
class ScreenWindow : public CanvasWindow
{
public:
    explicit ScreenWindow(const DesignCanvasModel*& canvas) : m_canvas(canvas) {}
    void RefreshView(const QRect& area) override
    {
        if (m_screen.size() != m_canvas->View().size()) {
            m_screen = QImage(m_canvas->View().size(), QImage::Format_RGB32);
        }
        QPainter painter(&m_screen);
        painter.drawImage(area.topLeft(), m_canvas->View(), area);
    }

private:
    const DesignCanvasModel*& m_canvas;
    QImage m_screen;
};

struct Canvas
{
    explicit Canvas(int width)
    {
        BenchApplication::Ensure();
        PassLayout::InstallKinds();
        EngineHost::Install(&engine);
        PassLayout::FillPassLayout(window.Design());
        for (int position = 1; position <= window.Design().ElementCount(); ++position) {
            window.Design().GetElement(position)->Element_Attribs()->SetSide(1);
        }
        shown = &canvas;
        canvas.Form_Load();
        canvas.SetSizes(QSize(width, (width * 5398 + 8559) / 8560), 33, 33, true);
    }
    ~Canvas() { EngineHost::Install(nullptr); }

    DesignerEngineHost engine;
    BrlMainModel window;
    const DesignCanvasModel* shown = nullptr;
    ScreenWindow screen{shown};
    DesignCanvasModel canvas{window, screen};
};

void BM_CanvasDragStep(benchmark::State& state)
{
    Canvas c(static_cast<int>(state.range(0)));
    DesignCanvasModel& canvas = c.canvas;
    Layout& design = c.window.Design();
    canvas.SelectOne(design.GetElement(1));
    canvas.SelectAdd(design.GetElement(2));
    canvas.SelectAdd(design.GetElement(3));
    canvas.Redraw();
    // A click on the first element's move handle starts the move of all three.
    const auto handle = std::static_pointer_cast<GrabPoint>(canvas.GrabPoints().ItemsReference(1).Object());
    canvas.View_MouseDown(DesignCanvasModel::LeftButton, 0, handle->x, handle->y);
    canvas.View_MouseUp(DesignCanvasModel::LeftButton, 0, handle->x, handle->y);
    if (canvas.CanvasMode() != DesignCanvasModel::MoveSelection) {
        state.SkipWithError("the move did not start");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        const float x = handle->x + float(step % 40);
        const float y = handle->y + float(step % 25);
        ++step;
        double mmX = 0;
        double mmY = 0;
        canvas.CanvasSurface().PixelTomm(x, y, mmX, mmY);
        benchmark::DoNotOptimize(canvas.GetObjectsAt(mmX, mmY));
        canvas.View_MouseMove(DesignCanvasModel::LeftButton, 0, x, y);
    }
    state.counters["zoom"] = canvas.Zoom();
}
BENCHMARK(BM_CanvasDragStep)->Arg(324)->Arg(1294)->Unit(benchmark::kMillisecond);

void BM_CanvasRedraw(benchmark::State& state)
{
    Canvas c(static_cast<int>(state.range(0)));
    c.canvas.mGrid_Click();
    c.canvas.mSelectAll_Click();
    for (auto _ : state) {
        c.canvas.Redraw();
    }
    state.counters["zoom"] = c.canvas.Zoom();
}
BENCHMARK(BM_CanvasRedraw)->Arg(324)->Arg(1294)->Unit(benchmark::kMillisecond);

} // namespace
