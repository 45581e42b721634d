// The panels that take the text's place, on the French text of Debian's
// reference manual (its first 400,000 characters, about 2,800 sentences),
// analysed by the staged modules:
// - switching between "Performances", "Tailles" and "Langue": the text hidden
//   and the performance panel shown and refreshed, then the sizes panel, then
//   the text back, each step painted; beside hiding a QTextEdit holding the
//   same text and showing a QWidget of QLabels holding the same figures, then
//   the reverse ("ratio_bascule", target at most 2);
// - the panels' refresh: each panel's Actualise, beside setting the same
//   texts on as many QLabels as the panel holds ("ratio_actualise", target at
//   most 1.5).
// The controller's figures are those of the analysed manual; the panels'
// refresh reads them again as a keystroke's refresh does (the figures
// themselves unchanged), while the reference's labels change their texts.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QTextEdit>
#include <QVBoxLayout>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/prism-panels/PanneauPerformance.h"
#include "Quorvel/prism-panels/PanneauTaille.h"
#include "benchmarks/CorrecteurManuelBanc.h"
#include "benchmarks/FenetreTexteBanc.h"
#include "benchmarks/MesureAlternee.h"
#include "benchmarks/MoteurEtManuelBanc.h"

namespace {

constexpr std::size_t kLongueurManuel = 400'000;

bancs::MoteurEtManuel &LesDonnees() { return bancs::MoteurEtManuelUnique(QUORVEL_BENCH_APP_DIR, "fr", kLongueurManuel); }

using Correction = bancs::CorrectionManuel;

Correction *LaCorrection(benchmark::State &etat) { return bancs::CorrectionManuelUnique(etat, LesDonnees); }

// The figures both panels show, as texts.
std::vector<QString> TextesPerformance(CtrlCorrecteur &ctrl)
{
    CtrlCorrecteur::TextesPerformance t;
    ctrl.DonneStatistiquesPerformance(t);
    return {QString(t.texteErreursParMots), QString(t.texteErreursPar100Mots), QString(t.texteErreursParPhrases),
            QString(t.texteErreursParPhrase), QString::number(t.niveau)};
}

std::vector<QString> TextesTaille(CtrlCorrecteur &ctrl)
{
    CtrlCorrecteur::TextesTaille t;
    ctrl.DonneStatistiquesTaille(t);
    std::vector<QString> textes;
    for (UniChaine const *u :
         {&t.libelleParagraphes, &t.texteParagraphes, &t.libellePhrases, &t.textePhrases, &t.libelleMots, &t.texteMots,
          &t.libelleCaracteresSansEspaces, &t.texteCaracteresSansEspaces, &t.libelleCaracteres, &t.texteCaracteres,
          &t.libellePhrasesParParagraphe, &t.textePhrasesParParagraphe, &t.libelleMotsParPhrase, &t.texteMotsParPhrase,
          &t.libelleCaracteresParMot, &t.texteCaracteresParMot, &t.libelleEnSilence, &t.texteTempsEnSilence,
          &t.libelleAHauteVoix, &t.texteTempsAHauteVoix})
        textes.push_back(QString(*u));
    return textes;
}

// A plain widget of as many labels as a panel holds, given the texts in turn.
struct Etiquettes {
    QWidget widget;
    std::vector<QLabel *> etiquettes;
    explicit Etiquettes(int n)
    {
        auto *disposition = new QVBoxLayout(&widget);
        for (int i = 0; i < n; ++i) {
            etiquettes.push_back(new QLabel(&widget));
            disposition->addWidget(etiquettes.back());
        }
    }
    void Mets(std::vector<QString> const &textes)
    {
        for (std::size_t i = 0; i < etiquettes.size(); ++i)
            etiquettes[i]->setText(textes.empty() ? QString() : textes[i % textes.size()]);
    }
};

int NbEtiquettes(QWidget const &w) { return static_cast<int>(w.findChildren<QLabel *>().size()); }

void BM_BasculePanneaux(benchmark::State &etat)
{
    Correction *c = LaCorrection(etat);
    if (c == nullptr)
        return;
    CtrlCorrecteur &ctrl = *c->ctrl;
    QString const texte = QString::fromStdU16String(LesDonnees().texte);

    // The program's side: the text and the two panels in one host, one shown.
    QWidget hote;
    auto *disposition = new QVBoxLayout(&hote);
    auto *vue = new QTextEdit(&hote);
    vue->setPlainText(texte);
    auto *performance = new PanneauPerformance(ctrl, &hote);
    auto *taille = new PanneauTaille(ctrl, &hote);
    for (QWidget *w : std::initializer_list<QWidget *>{vue, performance, taille})
        disposition->addWidget(w);
    performance->hide();
    taille->hide();
    hote.resize(640, 600);

    // The reference: the same text and a widget of labels with the figures.
    QWidget hoteReference;
    auto *dispositionReference = new QVBoxLayout(&hoteReference);
    auto *vueReference = new QTextEdit(&hoteReference);
    vueReference->setPlainText(texte);
    Etiquettes etiquettes(std::max(NbEtiquettes(*performance), NbEtiquettes(*taille)));
    etiquettes.widget.setParent(&hoteReference);
    dispositionReference->addWidget(vueReference);
    dispositionReference->addWidget(&etiquettes.widget);
    etiquettes.widget.hide();
    hoteReference.resize(640, 600);
    std::vector<QString> const figuresPerformance = TextesPerformance(ctrl);
    std::vector<QString> const figuresTaille = TextesTaille(ctrl);

    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                vueReference->hide();
                etiquettes.Mets(figuresPerformance);
                etiquettes.widget.show();
                benchmark::DoNotOptimize(hoteReference.grab());
                etiquettes.Mets(figuresTaille);
                benchmark::DoNotOptimize(hoteReference.grab());
                etiquettes.widget.hide();
                vueReference->show();
                benchmark::DoNotOptimize(hoteReference.grab());
            },
            [&] {
                vue->hide();
                performance->show();
                performance->Actualise();
                benchmark::DoNotOptimize(hote.grab());
                performance->hide();
                taille->show();
                taille->Actualise();
                benchmark::DoNotOptimize(hote.grab());
                taille->hide();
                vue->show();
                benchmark::DoNotOptimize(hote.grab());
            });
    }
    mesure.Ratio(etat, 1, "ratio_bascule");
}

void BM_ActualisePanneaux(benchmark::State &etat)
{
    Correction *c = LaCorrection(etat);
    if (c == nullptr)
        return;
    CtrlCorrecteur &ctrl = *c->ctrl;
    PanneauPerformance performance(ctrl, nullptr);
    PanneauTaille taille(ctrl, nullptr);
    performance.resize(640, 600);
    taille.resize(640, 600);
    Etiquettes pourPerformance(NbEtiquettes(performance));
    Etiquettes pourTaille(NbEtiquettes(taille));
    // A keystroke changes most figures (counts, lengths, times, rates): the
    // reference's labels take every other round texts that differ, since a
    // label given its own text again does nothing.
    auto const autres = [](std::vector<QString> textes) {
        for (QString &t : textes)
            t += QChar(u' ');
        return textes;
    };
    std::vector<QString> const figuresPerformance[2] = {TextesPerformance(ctrl), autres(TextesPerformance(ctrl))};
    std::vector<QString> const figuresTaille[2] = {TextesTaille(ctrl), autres(TextesTaille(ctrl))};
    std::size_t tour = 0;
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        ++tour;
        mesure.Tour(
            [&] {
                pourPerformance.Mets(figuresPerformance[tour % 2]);
                pourTaille.Mets(figuresTaille[tour % 2]);
            },
            [&] {
                performance.Actualise();
                taille.Actualise();
            });
    }
    etat.counters["etiquettes"] = static_cast<double>(pourPerformance.etiquettes.size() + pourTaille.etiquettes.size());
    mesure.Ratio(etat, 1, "ratio_actualise");
}

BENCHMARK(BM_BasculePanneaux)->Unit(benchmark::kMillisecond)->Iterations(60)->UseRealTime();
BENCHMARK(BM_ActualisePanneaux)->Unit(benchmark::kMicrosecond)->Iterations(300)->UseRealTime();

} // namespace

int main(int argc, char **argv) { return bancs::LanceBancsCorrecteur(argc, argv, LesDonnees); }
