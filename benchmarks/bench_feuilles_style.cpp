// The composition of the windows' style sheets beside a plain composition of the
// same resources: read with QFile at each call, decoded as Latin-1, and each
// registered theme variable replaced with QString::replace. Kind 17 is composed
// for every widget the focus tracker follows; kind 11 is the application's sheet.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QStyleFactory>

#include "MesureAlternee.h"

#include "libappgui/gui/RoutinesQuorvelQtGui.h"
#include "libguikit/core/ThemesQt.h"
#include "libguikit/style/DStyleProxy.h"

namespace {

QString CompositionSimpleBanc(QStringList const &noms)
{
    QString texte;
    for (QString const &nom : noms) {
        QFile f(QStringLiteral(":/Style/") + nom);
        if (f.open(QIODevice::ReadOnly))
            texte += QString::fromLatin1(f.readAll());
    }
    // Longer names first, so that no name is replaced inside a longer one.
    ThemesQt::Variables const &variables = ThemesQt::Instance()->DonneVariables();
    for (auto it = variables.crbegin(); it != variables.crend(); ++it)
        texte.replace(QLatin1Char('@') + it->first, it->second);
    return texte;
}

void Composition(benchmark::State &etat, RoutinesQuorvelQtGui::eFeuilleDeStyleQt type, QStringList const &noms)
{
    QFont police(QStringLiteral("DejaVu Sans"));
    police.setPixelSize(13);
    // The variables the composer registers, present for the reference too.
    (void)RoutinesQuorvelQtGui::FeuilleDeStyle(type, police);
    qsizetype taille = 0;
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        mesure.Tour([&] { taille = CompositionSimpleBanc(noms).size(); },
                    [&] { taille = RoutinesQuorvelQtGui::FeuilleDeStyle(type, police).size(); });
        benchmark::DoNotOptimize(taille);
        etat.SetIterationTime(mesure.DernierReel(1));
    }
    mesure.Ratio(etat, 1, "rapport");
    etat.counters["caracteres"] = static_cast<double>(taille);
}

void FeuilleSuiviFocus(benchmark::State &etat)
{
    Composition(etat, RoutinesQuorvelQtGui::kFeuilleSuiviFocus,
                {QStringLiteral("StyleGeneralGui.qss"), QStringLiteral("StyleGeneralGuiListes.qss"),
                 QStringLiteral("StyleGeneralWeb.qss")});
}

void FeuilleGenerale(benchmark::State &etat)
{
    Composition(etat, RoutinesQuorvelQtGui::kFeuilleGenerale,
                {QStringLiteral("StyleGeneral.qss"), QStringLiteral("StyleGeneralWindows.qss"),
                 QStringLiteral("StyleGeneralWin11.qss"), QStringLiteral("StyleGeneralGui.qss"),
                 QStringLiteral("StyleGeneralGuiListes.qss"), QStringLiteral("StyleGeneralWeb.qss")});
}

} // namespace

BENCHMARK(FeuilleSuiviFocus)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1);
BENCHMARK(FeuilleGenerale)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setStyle(new DStyleProxy(QStyleFactory::create(QStringLiteral("Fusion"))));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ThemesQt::DetruisToi();
    return 0;
}
