// The toolkit's flow layout in grid mode beside QGridLayout, in the same run: 2,000
// thumbnails of 96 × 72 pixels laid out by DFlowLayout::setGeometry at several
// widths (the reference: the same number of the same widgets in a QGridLayout of
// as many columns as the flow layout finds). Each round places every widget: the
// rectangle moves by one pixel from one round to the next. Shown, the widgets'
// moves (their repaint regions) take most of the time; hidden, the layouts' own
// arithmetic does. "rapport" is the flow layout's time over the grid's.

#include <benchmark/benchmark.h>

#include <algorithm>

#include <QApplication>
#include <QGridLayout>
#include <QWidget>

#include "ApplicationBancGui.h"
#include "MesureAlternee.h"
#include "libguikit/core/DFlowLayout.h"

namespace {

constexpr int kVignettes = 2000;
constexpr QSize kTailleVignette(96, 72);
constexpr int kEspace = 10;

struct Planche {
    QWidget hote;
    QLayout *disposition = nullptr;
    int colonnes = 0;
    int hauteur = 0;
    int tour = 0;

    Planche(bool flux, int largeur, bool montree)
    {
        colonnes = std::max(1, largeur / (kTailleVignette.width() + kEspace));
        int const rangees = (kVignettes + colonnes - 1) / colonnes;
        hauteur = rangees * (kTailleVignette.height() + kEspace);
        QGridLayout *grille = nullptr;
        if (flux) {
            disposition = new DFlowLayout(&hote, true, 0, kEspace, kEspace);
        } else {
            grille = new QGridLayout(&hote);
            grille->setContentsMargins(0, 0, 0, 0);
            grille->setSpacing(kEspace);
            disposition = grille;
        }
        for (int i = 0; i < kVignettes; ++i) {
            auto *vignette = new QWidget(&hote);
            vignette->setFixedSize(kTailleVignette);
            if (grille != nullptr)
                grille->addWidget(vignette, i / colonnes, i % colonnes);
            else
                static_cast<DFlowLayout *>(disposition)->addWidget(vignette);
        }
        hote.resize(largeur, hauteur);
        if (montree)
            hote.show();
        QApplication::processEvents();
    }

    void Place(int largeur)
    {
        ++tour;
        disposition->setGeometry(QRect(0, tour % 2, largeur, hauteur));
    }
};

void Mesure(benchmark::State &etat, bool montree)
{
    int const largeur = static_cast<int>(etat.range(0));
    Planche reference(false, largeur, montree);
    Planche flux(true, largeur, montree);
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        mesure.Tour([&] { reference.Place(largeur); }, [&] { flux.Place(largeur); });
        etat.SetIterationTime(mesure.DernierReel(1));
    }
    mesure.Ratio(etat, 1, "rapport");
    etat.counters["colonnes"] = flux.colonnes;
    etat.counters["vignettes"] = kVignettes;
}

void GrilleDeVignettes(benchmark::State &etat)
{
    Mesure(etat, true);
}

void GrilleDeVignettesCachees(benchmark::State &etat)
{
    Mesure(etat, false);
}

} // namespace

BENCHMARK(GrilleDeVignettes)->Arg(640)->Arg(1280)->Arg(2560)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(GrilleDeVignettesCachees)
    ->Arg(640)
    ->Arg(1280)
    ->Arg(2560)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1);

int main(int argc, char **argv)
{
    return LanceBancsGui(argc, argv);
}
