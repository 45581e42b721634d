// The corrector window's side parts, offscreen, each beside a plain Qt widget
// doing the same work in the same run.
//
// BM_AnalyseDetaillee: the detailed-analysis window shows the analysis of a
// 60-word sentence (one rich-text row per word, its tail in grey), beside a
// QListWidget given the same 60 lines as plain items. Every round shows a
// new sentence (other words), as when the user moves to the next sentence,
// so that nothing measured or laid out for the previous one serves again.
// Counter "analyse_sur_qlistwidget": wall time of the window over the
// list's (the "_cpu" twin on the thread's CPU clock).
//
// BM_AnalyseDetailleeMemePhrase: the same sentence shown again every round
// (a new analysis of the same words, or the zoom given again). Counter
// "meme_phrase_sur_qlistwidget".

#include <vector>

#include <QApplication>
#include <QListWidget>
#include <QTextDocumentFragment>

#include "Quorvel/corrector/FenAnaDet.h"
#include "benchmarks/ApplicationBancGui.h"
#include "benchmarks/MesureAlternee.h"

namespace {

// The engine's rows for a sentence of 60 words: the word in bold, its
// category, then its details after the first line break.
// The words of sentence n are "mot<n>x<i>".
std::vector<UniChaine> LignesPhrase60Mots(int phrase)
{
    std::vector<UniChaine> lignes;
    for (int i = 0; i < 60; ++i)
        lignes.emplace_back(QStringLiteral("<b>mot%2x%1</b> nom commun, masculin singulier<br />"
                                           "lemme : mot%2x%1 ; fonction : complément du nom ; genre : masculin")
                                .arg(i)
                                .arg(phrase));
    return lignes;
}

QStringList TextesSimples(std::vector<UniChaine> const &lignes)
{
    QStringList simples;
    for (UniChaine const &l : lignes)
        simples << QTextDocumentFragment::fromHtml(QString(l)).toPlainText();
    return simples;
}

void MesureAnalyseDetaillee(benchmark::State &etat, bool nouvellePhrase, char const *compteur)
{
    std::vector<UniChaine> lignes = LignesPhrase60Mots(0);
    QStringList simples = TextesSimples(lignes);

    FenAnaDet fenetre;
    fenetre.resize(520, 550);
    fenetre.show();
    QListWidget reference;
    reference.resize(520, 550);
    reference.show();
    QCoreApplication::processEvents();

    bancs::MesureAlternee<2> mesure;
    int phrase = 0;
    for (auto _ : etat) {
        if (nouvellePhrase) {
            lignes = LignesPhrase60Mots(++phrase);
            simples = TextesSimples(lignes);
        }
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
    mesure.Ratio(etat, 1, compteur);
}

void BM_AnalyseDetaillee(benchmark::State &etat)
{
    MesureAnalyseDetaillee(etat, true, "analyse_sur_qlistwidget");
}

void BM_AnalyseDetailleeMemePhrase(benchmark::State &etat)
{
    MesureAnalyseDetaillee(etat, false, "meme_phrase_sur_qlistwidget");
}

} // namespace

BENCHMARK(BM_AnalyseDetaillee)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_AnalyseDetailleeMemePhrase)->Unit(benchmark::kMillisecond)->Iterations(200);

int main(int argc, char **argv)
{
    return LanceBancsGui(argc, argv);
}
