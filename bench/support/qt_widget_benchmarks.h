#pragma once

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

// Runs the registered benchmarks inside a widget application on the offscreen platform, for
// the benchmarks that drive the real panels and windows (they link the window library).
inline int RunQtWidgetBenchmarks(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
