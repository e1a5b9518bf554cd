// Two sides of a comparison (the raw query and the program's own road to the same rows) run
// alternately in one benchmark, A B A B, each call timed on the wall clock, so that every ratio is
// of two calls made side by side under the same load of a shared machine. The case reports each
// side's median and the ratios' median, least and greatest (raw_ms, ours_ms, ratio, ratio_min,
// ratio_max).
#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

class PairedTimes
{
public:
    // One pair a benchmark iteration: the raw side first, then ours; settle, untimed, after each
    // side (a side that writes rows takes them away again there).
    template <typename Raw, typename Ours, typename Settle>
    void Run(benchmark::State& state, Raw raw, Ours ours, Settle settle)
    {
        for (auto _ : state) {
            const double rawMs = Timed(raw);
            settle();
            const double oursMs = Timed(ours);
            settle();
            m_raw.push_back(rawMs);
            m_ours.push_back(oursMs);
            m_ratios.push_back(rawMs > 0 ? oursMs / rawMs : 1.0);
        }
        if (m_ratios.empty())
            return;
        state.counters["raw_ms"] = Median(m_raw);
        state.counters["ours_ms"] = Median(m_ours);
        state.counters["ratio"] = Median(m_ratios);
        state.counters["ratio_min"] = *std::min_element(m_ratios.begin(), m_ratios.end());
        state.counters["ratio_max"] = *std::max_element(m_ratios.begin(), m_ratios.end());
    }

    template <typename Raw, typename Ours> void Run(benchmark::State& state, Raw raw, Ours ours)
    {
        Run(state, raw, ours, [] {});
    }

    static double Median(std::vector<double> values)
    {
        std::sort(values.begin(), values.end());
        const size_t n = values.size();
        return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }

private:
    template <typename Call> static double Timed(Call& call)
    {
        const auto start = std::chrono::steady_clock::now();
        call();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    std::vector<double> m_raw;
    std::vector<double> m_ours;
    std::vector<double> m_ratios;
};
