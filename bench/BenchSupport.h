#pragma once
// What the benchmark programs share: the harness set-up without a window or sound, running
// the benchmarks named on the command line, and the fixed-point text of the figure lines.
#include <benchmark/benchmark.h>
#include <charconv>
#include <string>
#include "support/Harness.h"

namespace bench {

// Harness options with no audio and the given renderer ("null" draws nothing).
inline engine::test::HarnessOptions Options(const char* renderer = "null") {
    engine::test::HarnessOptions o;
    o.renderer = renderer;
    o.audio = false;
    return o;
}

// Console output without colour codes, so the figure lines stay plain text.
class PlainReporter : public benchmark::ConsoleReporter {
public:
    PlainReporter() : ConsoleReporter(OO_Tabular) {}
};

// Runs the benchmarks the command line names, through reporter (the library's own display
// when null).
inline void RunBenchmarks(int& argc, char** argv, benchmark::BenchmarkReporter* reporter = nullptr) {
    benchmark::Initialize(&argc, argv);
    if (reporter) benchmark::RunSpecifiedBenchmarks(reporter);
    else benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

// v with the given number of decimals.
inline std::string Fixed(double v, int decimals) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    return std::string(buf, r.ptr);
}

}  // namespace bench
