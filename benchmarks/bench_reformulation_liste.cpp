// The rephrasing lists and records on the sentences of Debian's reference
// manual (French):
//
// BM_AjouteResultats: 500 records of 4 differences each (the manual's
//   sentences with four words rewritten) added into the current list of a
//   rephrasing view, the list's visible rows rebuilt and every row's texts
//   composed, as the list reads them when it paints, through the zone's list
//   model in a laid-out, open QTreeView. Beside it, in the same run
//   (MesureAlternee): a QStandardItemModel tree of the same rows, two columns
//   of text each, in the same view. Counter: ajout_sur_qt (target at most 1.5).
// BM_MetsAJour: one keystroke in the middle of the text followed by 2,000
//   records; beside it, 2,000 QTextCursor positions of a QTextDocument of the
//   same text following the same insertion. Counter: suivi_sur_qt (target at
//   most 2).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QStandardItemModel>
#include <QTextCursor>
#include <QTextDocument>
#include <QTreeView>

#include "Quorvel/correction-zone/ListeCorrModele.h"
#include "Quorvel/rephrasing/ElementsListeReformulation.h"
#include "Quorvel/rephrasing/InterfaceReformulationQt.h"
#include "Quorvel/rephrasing/Reformulation.h"
#include "Quorvel/rephrasing/ReformulationsInfobulle.h"
#include "benchmarks/ManuelDebianBanc.h"
#include "benchmarks/MesureAlternee.h"

namespace {

// The manual's sentences of at least eight words.
std::vector<std::u16string> const &Phrases()
{
    static std::vector<std::u16string> const phrases = [] {
        std::vector<std::u16string> resultat;
        std::u16string const texte = bancs::TexteManuelDebian("fr", 2'000'000);
        std::size_t debut = 0;
        while (debut < texte.size()) {
            std::size_t fin = texte.find_first_of(u".\n", debut);
            if (fin == std::u16string::npos)
                fin = texte.size();
            std::u16string phrase = texte.substr(debut, fin - debut + (fin < texte.size() && texte[fin] == u'.'));
            debut = fin + 1;
            while (!phrase.empty() && phrase.front() == u' ')
                phrase.erase(phrase.begin());
            if (std::count(phrase.begin(), phrase.end(), u' ') >= 8)
                resultat.push_back(std::move(phrase));
        }
        return resultat;
    }();
    return phrases;
}

// The sentence's record at debut with its second, fourth, sixth and eighth
// words rewritten.
std::shared_ptr<Reformulation> Record(std::u16string const &phrase, int32_t debut)
{
    std::vector<std::size_t> blancs;
    for (std::size_t i = 0; i < phrase.size(); ++i)
        if (phrase[i] == u' ')
            blancs.push_back(i);
    DiffReformulation::ReformulationEtDiff alternative;
    std::u16string propose;
    std::size_t curseur = 0;
    for (std::size_t k = 0; k + 1 < blancs.size() && alternative.differences.size() < 4; k += 2) {
        auto const o0 = static_cast<int32_t>(blancs[k] + 1);
        auto const o1 = static_cast<int32_t>(blancs[k + 1]);
        propose += phrase.substr(curseur, static_cast<std::size_t>(o0) - curseur);
        auto const p0 = static_cast<int32_t>(propose.size());
        propose += u"autre";
        alternative.differences.push_back({{o0, o1}, {p0, p0 + 5}});
        curseur = static_cast<std::size_t>(o1);
    }
    propose += phrase.substr(curseur);
    alternative.reformulation = nbk::ChaineN(std::u16string_view(propose));
    auto record = std::make_shared<Reformulation>();
    record->MetsIntervalle({debut, debut + static_cast<int32_t>(phrase.size())});
    record->texte = UniChaine(std::u16string_view(phrase));
    auto g = CreeGroupeDeDifferences(record->texte, alternative, debut, false);
    if (g != nullptr)
        record->propositions.push_back(std::move(g));
    return record;
}

void BM_AjouteResultats(benchmark::State &etat)
{
    std::vector<std::u16string> const &phrases = Phrases();
    if (phrases.size() < 500) {
        etat.SkipWithError("the manual's text (debian-reference-fr) is missing");
        return;
    }
    std::vector<std::shared_ptr<Reformulation>> records;
    int32_t position = 0;
    for (std::size_t i = 0; i < 500; ++i) {
        records.push_back(Record(phrases[i], position));
        position += static_cast<int32_t>(phrases[i].size()) + 1;
    }
    bancs::MesureAlternee<2> mesure;
    std::size_t lignesQt = 0;
    std::size_t lignesListe = 0;
    // Every row of an open tree read as the view shows it.
    auto const parcours = [](QTreeView &arbre, int role) -> std::size_t {
        std::size_t n = 0;
        for (QModelIndex i = arbre.model()->index(0, 0); i.isValid(); i = arbre.indexBelow(i)) {
            benchmark::DoNotOptimize(arbre.model()->data(i, role));
            ++n;
        }
        return n;
    };
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                QStandardItemModel modele;
                modele.setColumnCount(2);
                for (auto const &record : records) {
                    auto const g = record->DonnePropositionCourante();
                    auto const [o, p] = g->DonneDifference(0).DonneTextes();
                    QList<QStandardItem *> phrase{new QStandardItem(QString(o)), new QStandardItem(QString(p))};
                    for (DifferenceReformulation const &d : g->differences) {
                        auto const [od, pd] = d.DonneTextes();
                        phrase[0]->appendRow({new QStandardItem(QString(od)), new QStandardItem(QString(pd))});
                    }
                    modele.appendRow(phrase);
                }
                QTreeView arbre;
                arbre.setUniformRowHeights(true);
                arbre.resize(400, 800);
                arbre.setModel(&modele);
                arbre.expandAll();
                arbre.doItemsLayout();
                lignesQt = parcours(arbre, Qt::DisplayRole);
            },
            [&] {
                // The zone's side: the current list filled, its model made
                // on the list's root as the refresh makes it, the tree laid
                // out and every row's texts composed.
                InterfaceReformulationQt vue(nullptr, nullptr);
                vue.ChoisisListe(nullptr);
                std::vector<std::shared_ptr<Reformulation>> lot = records;
                vue.AjouteResultats(lot);
                ListeCorrModele modele(vue.DonneListeCourante(), 1);
                QTreeView arbre;
                arbre.setUniformRowHeights(true);
                arbre.resize(400, 800);
                arbre.setModel(&modele);
                arbre.expandAll();
                arbre.doItemsLayout();
                // The delegate paints a row from its element's composed texts.
                lignesListe = 0;
                for (QModelIndex i = modele.index(0, 0); i.isValid(); i = arbre.indexBelow(i)) {
                    UniChaineFormatee texte;
                    std::list<UniChaineFormatee> parties;
                    int choix = 0;
                    modele.DonneElement(i)->ComposeTexte(texte, parties, choix);
                    benchmark::DoNotOptimize(texte);
                    ++lignesListe;
                }
            });
    }
    mesure.Ratio(etat, 1, "ajout_sur_qt");
    etat.counters["lignes"] = static_cast<double>(lignesListe);
    etat.counters["lignes_qt"] = static_cast<double>(lignesQt);
}

void BM_MetsAJour(benchmark::State &etat)
{
    std::vector<std::u16string> const &phrases = Phrases();
    if (phrases.size() < 2000) {
        etat.SkipWithError("the manual's text (debian-reference-fr) is missing");
        return;
    }
    std::u16string texte;
    std::vector<std::shared_ptr<Reformulation>> records;
    std::vector<int32_t> debuts;
    for (std::size_t i = 0; i < 2000; ++i) {
        debuts.push_back(static_cast<int32_t>(texte.size()));
        records.push_back(Record(phrases[i], debuts.back()));
        texte += phrases[i] + u" ";
    }
    QTextDocument document(QString::fromStdU16String(texte));
    std::vector<QTextCursor> curseurs;
    for (int32_t d : debuts) {
        QTextCursor c(&document);
        c.setPosition(d);
        curseurs.push_back(c);
    }
    auto const milieu = static_cast<int32_t>(texte.size() / 2);
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                QTextCursor c(&document);
                c.setPosition(milieu);
                c.insertText(QStringLiteral("a"));
            },
            [&] {
                for (auto &record : records)
                    record->MetsAJour(1, {milieu, milieu}, false);
            });
    }
    mesure.Ratio(etat, 1, "suivi_sur_qt");
    benchmark::DoNotOptimize(curseurs.back().position());
}

BENCHMARK(BM_AjouteResultats)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_MetsAJour)->Unit(benchmark::kMicrosecond)->Iterations(200)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // The views are laid out, never shown: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
