#pragma once

// A benchmark program's main: Qt's core application, then Google Benchmark with
// its sides interleaved at random (so that a change in the machine's load falls
// on every side alike), after `prepare` has made what the sides read.

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <vector>

template<typename Prepare>
int runInterleaved(int argc, char **argv, Prepare prepare)
{
    QCoreApplication app(argc, argv);
    std::vector<char *> args(argv, argv + argc);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    prepare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
