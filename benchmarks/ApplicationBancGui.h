// The entry of the toolkit's benchmarks: offscreen, one font and the product's
// style, so that the figures do not depend on the desktop they run on.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

#include "libguikit/core/ThemesQt.h"
#include "libguikit/style/DStyleProxy.h"

inline int LanceBancsGui(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QFont police(QStringLiteral("DejaVu Sans"));
    police.setPixelSize(13);
    QApplication::setFont(police);
    QApplication::setStyle(new DStyleProxy(QStyleFactory::create(QStringLiteral("Fusion"))));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ThemesQt::DetruisToi();
    return 0;
}
