// A tag list of 10,000 mixed entries, as a large layout or message would hold, written to its
// text form and read back; both report entries per second.
#include "foundation/DateSerial.h"
#include "layout/TagList.h"

#include <benchmark/benchmark.h>

namespace {

// Measures both directions of the tag list's text form on the same generated list. MixedList
// depends only on the loop index, so each call builds equal content and runs stay comparable. Both
// benchmarks prepare their input before the loop, which leaves only the conversion in the timing,
// and count every entry as one item.
constexpr int EntryCount = 10000;

TagList MixedList()
{
    TagList list;
    const double created = DateSerial::FromDateAndTime(QDate(2024, 3, 5), QTime(14, 30, 15));
    for (int i = 0; i < EntryCount; ++i) {
        // Codes run from 0 to 118. As 119 and 10 share no factor, each case that uses the code
        // meets all of them.
        const qint16 code = static_cast<qint16>(i % 119);
        switch (i % 10) {
        case 0:
            list.AddTag(0, Variant(static_cast<qint32>(i % 5)));
            break;
        case 1:
            list.AddEmptyTag(7);
            break;
        case 2:
            // Mostly fractions without an exact binary form, such as 13.24 for i = 2.
            list.AddTag(code, Variant(12.5 + i * 0.37));
            break;
        case 3:
            // Covers both signs, from -4997 to 4993.
            list.AddTag(code, Variant(static_cast<qint16>(i - 5000)));
            break;
        case 4:
            list.AddTag(code, Variant(static_cast<qint32>(0x00FF8040 + i)));
            break;
        case 5:
            list.AddTag(code, Variant(i % 3 == 0));
            break;
        case 6:
            list.AddTag(code, Variant(QStringLiteral("Visitor name %1 {Surname}").arg(i)));
            break;
        case 7:
            list.AddTag(73, Variant::FromDate(created + i / 7.0));
            break;
        case 8:
            // Dividing by 8 is exact in a float here: 18 gives 2.25.
            list.AddTag(code, Variant(static_cast<float>(i) / 8.0f));
            break;
        default:
            list.AddEmptyTag(10);
            break;
        }
    }
    return list;
}

void TagListSerialise(benchmark::State& state)
{
    const TagList list = MixedList();
    for (auto _ : state) {
        QString text = list.Serialise();
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations() * EntryCount);
}
BENCHMARK(TagListSerialise)->Unit(benchmark::kMicrosecond);

void TagListDeSerialise(benchmark::State& state)
{
    const QString text = MixedList().Serialise();
    for (auto _ : state) {
        // A new list for each pass, so every reading starts from empty.
        TagList list;
        list.DeSerialise(text);
        benchmark::DoNotOptimize(list);
    }
    state.SetItemsProcessed(state.iterations() * EntryCount);
    state.counters["characters"] = static_cast<double>(text.size());
}
BENCHMARK(TagListDeSerialise)->Unit(benchmark::kMicrosecond);

} // namespace
