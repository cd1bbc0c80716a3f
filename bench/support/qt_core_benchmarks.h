#pragma once

#include <QCoreApplication>

#include <benchmark/benchmark.h>

// Runs the registered benchmarks inside a Qt core application (codecs, files and events
// need one), for the benchmarks that build no fixture before timing.
inline int RunQtCoreBenchmarks(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
