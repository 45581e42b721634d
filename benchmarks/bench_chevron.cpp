// The toolkit's chevron row beside QHBoxLayout, in the same run: 500 widgets of
// 30 to 79 pixels placed by LayoutHorizontalAvecChevron::setGeometry, followed by
// the dry-run count of the items a row of that width hides, at 50 widths from
// 400 to 25,000 pixels (the reference: QHBoxLayout::setGeometry placing the same
// number of the same widgets at the same widths). The rows are not shown, so that
// the layouts' own work is measured rather than repaints. "rapport" is the chevron
// row's time over the box layout's.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QToolButton>
#include <QWidget>

#include "ApplicationBancGui.h"
#include "MesureAlternee.h"
#include "libguikit/composites/LayoutHorizontalAvecChevron.h"

namespace {

constexpr int kBancChevronItems = 500;
constexpr int kBancChevronLargeurs = 50;
constexpr int kBancChevronHauteur = 24;

int LargeurBanc(int tour)
{
    return 400 + (tour % kBancChevronLargeurs) * 500;
}

struct RangeeBanc {
    QWidget hote;
    QLayout *disposition = nullptr;
    LayoutHorizontalAvecChevron *chevron = nullptr;
    int caches = 0;

    explicit RangeeBanc(bool avecChevron)
    {
        if (avecChevron) {
            auto *bouton = new QToolButton(&hote);
            bouton->setFixedSize(20, 20);
            chevron = new LayoutHorizontalAvecChevron(&hote, bouton, 0);
            chevron->setSpacing(4);
            disposition = chevron;
        } else {
            auto *boite = new QHBoxLayout(&hote);
            boite->setContentsMargins(0, 0, 0, 0);
            boite->setSpacing(4);
            disposition = boite;
        }
        for (int i = 0; i < kBancChevronItems; ++i) {
            auto *w = new QWidget(&hote);
            w->setFixedSize(30 + (i * 7) % 50, 20);
            disposition->addWidget(w);
        }
        hote.resize(LargeurBanc(0), kBancChevronHauteur);
        QApplication::processEvents();
    }

    // Every width once.
    void Place()
    {
        for (int t = 0; t < kBancChevronLargeurs; ++t) {
            QRect const rect(0, 0, LargeurBanc(t), kBancChevronHauteur);
            disposition->setGeometry(rect);
            if (chevron != nullptr)
                caches += chevron->TestDonneNombreItemMasque(rect.size(), &LayoutHorizontalAvecChevron::TailleParDefaut);
        }
    }
};

void RangeeChevron(benchmark::State &etat)
{
    RangeeBanc reference(false);
    RangeeBanc rangee(true);
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        mesure.Tour([&] { reference.Place(); }, [&] { rangee.Place(); });
        etat.SetIterationTime(mesure.DernierReel(1));
    }
    mesure.Ratio(etat, 1, "rapport");
    benchmark::DoNotOptimize(rangee.caches);
    etat.counters["items"] = kBancChevronItems;
    etat.counters["largeurs"] = kBancChevronLargeurs;
}

} // namespace

BENCHMARK(RangeeChevron)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

int main(int argc, char **argv)
{
    return LanceBancsGui(argc, argv);
}
