// Saving and reading back advanced-search queries in the text form with options,
// as favourites and page links keep them, beside Boost.PropertyTree's own JSON
// writer and reader on the property trees of the same queries. 10,000 queries of 1
// to 8 criteria made by the catalogue with their defaults, word criteria given a
// word; the ratio is the text form's time over the JSON round trip's.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include "MesureAlternee.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/DescriptionCritere.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace {

// The two vectors run in parallel: arbres[i] is the property tree of requetes[i], so both
// contenders handle the same queries in the same order.
struct RequetesBanc {
    std::vector<std::shared_ptr<CritereRechercheAvancee>> requetes;
    std::vector<boost::property_tree::ptree> arbres;
    CritereRechercheAvancee::TableOptionsRequete options;
    CritereRechercheAvancee::TableOptionsAffichage affichage;
};

// The set is built on the first call and kept for the process, so the benchmark can be entered
// several times without paying for it again.
RequetesBanc const &Requetes()
{
    static RequetesBanc const banc = [] {
        RequetesBanc b;
        ::testing::NiceMock<fixture::ContextePersoFake> contexte;
        ListeDescriptionsCritere const &catalogue = PreteDescriptionsCritere(contexte);
        // A fixed seed makes the draws repeat from run to run. Adding or moving a draw changes the
        // queries that follow it.
        std::mt19937 alea(149);
        std::uniform_int_distribution<int> nombre(1, 8);
        // The upper bound is inclusive, hence the - 1; the catalogue must hold at least one
        // description.
        std::uniform_int_distribution<uint64_t> quel(0, catalogue.Taille() - 1);
        nbk::ListeC<unsigned char> flexions;
        flexions.Ajoute(3);
        flexions.Ajoute(17);
        for (int i = 0; i < 10000; ++i) {
            auto groupe = std::make_shared<CritereGroupeRechercheAvancee>();
            // The number of criteria is drawn once, when the loop starts, then counted down; a
            // draw of 3 adds three criteria.
            for (int k = nombre(alea); k > 0; --k) {
                DescriptionCritere const &d = catalogue[quel(alea)];
                std::shared_ptr<CritereSimpleRechercheAvancee> c = d.CreerCritere(contexte.DonnePrefs());
                // Word and string criteria are given an expected result; the other kinds keep the
                // catalogue's defaults. The last argument, 1000 + i, makes the word value differ
                // from one query to the next.
                if (d.TypeResultatAttendu() == eTypeResultatAttendu::kMot)
                    c->MetsParametre(kParametreResultatAttendu,
                                     ValeurRechercheAvancee(UniChaine(u"bateau"), UniChaine(u"nom"), 1, flexions,
                                                            static_cast<eLangue>(1), 1000u + static_cast<unsigned>(i)));
                else if (d.TypeResultatAttendu() == eTypeResultatAttendu::kChaine)
                    c->MetsParametre(kParametreResultatAttendu, ValeurRechercheAvancee(UniChaine(u"*tion")));
                groupe->AjouteCritere(c);
            }
            boost::property_tree::ptree arbre;
            // The tree is written while groupe still owns the query; the move below leaves that
            // pointer empty.
            groupe->Serialise(arbre);
            b.arbres.push_back(std::move(arbre));
            b.requetes.push_back(std::move(groupe));
        }
        // Exactly two request options are set, and the read-back check counts on that number.
        // Adding one here means changing the check too.
        b.options[UniChaine(u"BitsLanguesActives")] = 6;
        b.options[UniChaine(u"AccepteNonAlpha")] = 1;
        b.affichage[UniChaine(u"kOptionAffichageRAOrdreTri")] = UniChaine(u"croissant");
        b.affichage[UniChaine(u"kOptionAffichageTitreEntete")] = UniChaine(u"kOptionAffichageRATitreEnteteMot");
        return b;
    }();
    return banc;
}

void BM_SauvegardeEtRelecture(benchmark::State &state)
{
    RequetesBanc const &banc = Requetes();
    bool juste = true;
    std::size_t octets = 0;
    auto json = [&] {
        for (boost::property_tree::ptree const &arbre : banc.arbres) {
            std::ostringstream sortie;
            // The last argument turns pretty printing off, so the JSON side is not charged for
            // indentation and line breaks.
            boost::property_tree::write_json(sortie, arbre, false);
            std::string const texte = sortie.str();
            std::istringstream entree(texte);
            boost::property_tree::ptree lu;
            boost::property_tree::read_json(entree, lu);
            // A light check, on the number of top-level children alone, keeps the comparison from
            // weighing on the measured time.
            juste = juste && lu.size() == arbre.size();
        }
    };
    auto texte = [&] {
        for (auto const &requete : banc.requetes) {
            UniChaine const t = requete->SerialiseDansChaineAvecOptions(banc.options, banc.affichage);
            octets += static_cast<std::size_t>(t.Longueur()) * 2;
            // Fresh tables for each query, so that the size tested below comes from this reading
            // and not from an earlier one.
            CritereRechercheAvancee::TableOptionsRequete options;
            CritereRechercheAvancee::TableOptionsAffichage affichage;
            std::shared_ptr<CritereRechercheAvancee> lu =
                CritereRechercheAvancee::DeserialiseDeChaineAvecOptions(t, options, affichage);
            // The reading is done before this test, so one failure does not shorten the work of
            // the following queries; it just leaves juste false until the loop ends.
            juste = juste && lu && options.Taille() == 2;
        }
    };
    bancs::MesureAlternee<2> mesure;
    for (auto _ : state) {
        mesure.Tour(json, texte);
        // The benchmark's own time is that of slot 1, the text form; the JSON time enters through
        // the ratio alone. This needs UseManualTime at registration.
        state.SetIterationTime(mesure.DernierReel(1));
    }
    if (!juste)
        state.SkipWithError("a query did not read back");
    mesure.Ratio(state, 1, "ratio");
    // octets has grown over all the rounds, at two bytes per character unit, which suits the
    // library: it expects the total and divides by the time itself.
    state.SetBytesProcessed(static_cast<int64_t>(octets));
    state.counters["requetes"] = static_cast<double>(banc.requetes.size());
}

} // namespace

BENCHMARK(BM_SauvegardeEtRelecture)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
