// The correction bubble, the margin and the rephrasing views, each beside a
// reference in the same run. The parts live beside this file:
// InfobulleMargePage.cpp (composing bubble pages beside one XSL
// transformation), InfobulleMargeMarge.cpp (the margin's layout and paint
// walk beside sorting the markers' rectangles) and
// InfobulleMargeReformulation.cpp (the four views of rephrasing alternatives
// beside the difference alone). Each prints its ratio.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "benchmarks/InfobulleMargeBanc.h"

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto const &fin : bancs::FinsInfobulleMarge())
        fin();
    return 0;
}
