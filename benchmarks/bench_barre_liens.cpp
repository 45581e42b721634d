// The lexical field's history bar rebuilt with 50 words (links, bullets and
// the final stretch; the old widgets deleted), beside the reference of 50
// QPushButtons made again in a QHBoxLayout, in the same run, offscreen and
// shown, so that both lay out their rows. "rapport" is the bar's time over
// the reference's.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>

#include "ApplicationBancGui.h"
#include "MesureAlternee.h"
#include "Quorvel/works/BarreLiensChampsLexicaux.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"

namespace {

constexpr int kBancMots = 50;

// A word of the bar: its text only, as the bar reads it.
class MotBanc final : public fixture::MotResultatNeutre {
public:
    explicit MotBanc(UniChaine texte) : texte(std::move(texte)) {}
    UniChaine ChaineMot() const override { return texte; }
    InterfaceRovavo_MotResultat *Clone() const override { return new MotBanc(texte); }

private:
    UniChaine texte;
};

BarreLiensChampsLexicaux::ListeMots MotsBanc()
{
    BarreLiensChampsLexicaux::ListeMots mots;
    for (int i = 0; i < kBancMots; ++i)
        mots.push_back(std::make_unique<MotBanc>(UniChaine(QStringLiteral("mot%1").arg(i))));
    return mots;
}

void Vide()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

struct ReferenceBoutons {
    QWidget hote;
    QHBoxLayout *boite = new QHBoxLayout(&hote);
    std::vector<QPushButton *> boutons;

    ReferenceBoutons()
    {
        hote.resize(600, 30);
        hote.show();
    }
    void Reconstruis()
    {
        for (QPushButton *b : boutons)
            b->deleteLater();
        boutons.clear();
        for (int i = 0; i < kBancMots; ++i) {
            auto *const b = new QPushButton(QStringLiteral("mot%1").arg(i), &hote);
            boite->addWidget(b);
            boutons.push_back(b);
        }
        Vide();
    }
};

void BarreLiens(benchmark::State &etat)
{
    ReferenceBoutons reference;
    BarreLiensChampsLexicaux barre;
    barre.resize(600, 30);
    barre.show();
    int position = 0;
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        BarreLiensChampsLexicaux::ListeMots mots = MotsBanc();
        position = (position + 7) % kBancMots;
        mesure.Tour([&] { reference.Reconstruis(); },
                    [&] {
                        barre.MetsHistorique(std::move(mots), position, true);
                        Vide();
                    });
        etat.SetIterationTime(mesure.DernierReel(1));
    }
    mesure.Ratio(etat, 1, "rapport");
    benchmark::DoNotOptimize(barre.DonneLiens().size());
    etat.counters["mots"] = kBancMots;
}

} // namespace

BENCHMARK(BarreLiens)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

int main(int argc, char **argv)
{
    return LanceBancsGui(argc, argv);
}
