// Saving and loading a pass layout of 40 elements (eight of each kind), as the main program does
// for every printed card, and the layout block's encoding and decoding without the file.
#include "foundation/ErrorDetails.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Element.h"
#include "layout/ElementFactory.h"
#include "layout/Layout.h"
#include "layout/SettingsBlocks.h"
#include "layout/TagList.h"
#include "rendering/MagData.h"
#include "rendering/PrintSettings.h"
#include "rendering/RenderingElementKinds.h"
#include "rendering/TextAttributes.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int ElementCount = 40;

void InstallKinds()
{
    static const bool installed = [] {
        RenderingElementKinds::Install();
        SettingsBlocks::Install<MagData, PrintSettings>();
        return true;
    }();
    (void)installed;
}

void FillPassLayout(Layout& layout)
{
    layout.SetSides(2);
    layout.SetComments(QStringLiteral("Visitor pass for the front desk"));
    for (int i = 0; i < ElementCount; ++i) {
        std::shared_ptr<Element> element = ElementFactory::Create(i % 5);
        CommonAttrbutes& attribs = *element->Element_Attribs();
        attribs.SetX(2 + i % 8 * 10);
        attribs.SetY(2 + i / 8 * 10);
        attribs.SetWidthValue(9.5);
        attribs.SetHeightValue(8);
        attribs.SetSide(static_cast<qint16>(1 + i % 2));
        attribs.SetIdString(QStringLiteral("Field%1").arg(i));
        if (TextAttributes* text = element->Element_GetTextAttributes())
            text->SetText(QStringLiteral("[Forename] [Surname] of [Company]"));
        layout.AddElement(element);
    }
    SettingsBlocks::DataOf<MagData>(layout.MagInfo()).SetTrackText(2, QStringLiteral(";[VisitorId]?"));
    layout.SetNamedProperty(QStringLiteral("NewFontDrawer"), Variant(true));
}

void BM_LayoutSave(benchmark::State& state)
{
    InstallKinds();
    QTemporaryDir folder;
    Layout layout;
    FillPassLayout(layout);
    const QString path = folder.filePath(QStringLiteral("Visitor.bnl"));
    for (auto _ : state)
        layout.SaveTo(path);
}
BENCHMARK(BM_LayoutSave)->Unit(benchmark::kMicrosecond);

void BM_LayoutLoad(benchmark::State& state)
{
    InstallKinds();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Visitor.bnl"));
    {
        Layout layout;
        FillPassLayout(layout);
        layout.SaveTo(path);
    }
    for (auto _ : state) {
        Layout layout;
        if (!layout.LoadFrom(path))
            state.SkipWithError("the layout did not load");
        benchmark::DoNotOptimize(layout.ElementCount());
    }
}
BENCHMARK(BM_LayoutLoad)->Unit(benchmark::kMicrosecond);

void BM_LayoutEncodeDecode(benchmark::State& state)
{
    InstallKinds();
    Layout source;
    FillPassLayout(source);
    for (auto _ : state) {
        TagList tags;
        source.Encode(tags);
        Layout copy;
        ErrorDetails errors;
        copy.Decode(tags, true, errors);
        benchmark::DoNotOptimize(copy.ElementCount());
    }
}
BENCHMARK(BM_LayoutEncodeDecode)->Unit(benchmark::kMicrosecond);

} // namespace
