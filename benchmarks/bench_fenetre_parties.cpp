// The corrector window's side parts, offscreen, each beside a plain Qt widget
// doing the same work in the same run.
//
// BM_AnalyseDetaillee: the detailed-analysis window shows the analysis of a
// 60-word sentence (one rich-text row per word, its tail in grey), beside a
// QListWidget given the same 60 lines as plain items. Counter
// "analyse_sur_qlistwidget": wall time of the window over the list's (the
// "_cpu" twin on the thread's CPU clock).

#include <vector>

#include <QApplication>
#include <QListWidget>
#include <QTextDocumentFragment>

#include "Quorvel/corrector-window/FenAnaDet.h"
#include "benchmarks/ApplicationBancGui.h"
#include "benchmarks/MesureAlternee.h"

namespace {

// The engine's rows for a sentence of 60 words: the word in bold, its
// category, then its details after the first line break.
std::vector<UniChaine> LignesPhrase60Mots()
{
    std::vector<UniChaine> lignes;
    for (int i = 0; i < 60; ++i)
        lignes.emplace_back(QStringLiteral("<b>mot%1</b> nom commun, masculin singulier<br />"
                                           "lemme : mot%1 ; fonction : complément du nom ; genre : masculin")
                                .arg(i));
    return lignes;
}

void BM_AnalyseDetaillee(benchmark::State &etat)
{
    std::vector<UniChaine> const lignes = LignesPhrase60Mots();
    QStringList simples;
    for (UniChaine const &l : lignes)
        simples << QTextDocumentFragment::fromHtml(QString(l)).toPlainText();

    FenAnaDet fenetre;
    fenetre.resize(520, 550);
    fenetre.show();
    QListWidget reference;
    reference.resize(520, 550);
    reference.show();
    QCoreApplication::processEvents();

    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                reference.clear();
                for (QString const &s : simples)
                    reference.addItem(s);
                QCoreApplication::processEvents();
            },
            [&] {
                fenetre.AfficheLignes(lignes);
                QCoreApplication::processEvents();
            });
    }
    mesure.Ratio(etat, 1, "analyse_sur_qlistwidget");
}

} // namespace

BENCHMARK(BM_AnalyseDetaillee)->Unit(benchmark::kMillisecond)->Iterations(200);

int main(int argc, char **argv)
{
    return LanceBancsGui(argc, argv);
}
