// The page works of the dictionaries on the staged modules, each beside the
// engine's own work in the same run (MesureAlternee, the reference first):
// (a) the synonyms work's refresh for 1,000 frequent French and English words
//     (PrendsMot, then RafraichisSiNecessaire, the page ready) beside the
//     synonyms generator alone (DonneGenerateurSynAnt, DonneHTML), ratio
//     "synonymes_sur_generateur" (at most 1.3);
// (b) the conjugation work for 300 verbs beside DonneGenerateurConjugaisons and
//     its page alone, ratio "conjugaison_sur_generateur" (at most 1.2);
// (c) the family work's groups for the 1,000 words beside DonneFamillesMot
//     alone, ratio "famille_sur_moteur" (at most 1.5).

#include <benchmark/benchmark.h>

#include <list>
#include <memory>
#include <vector>

#include <QApplication>

#include "Quorvel/dictionaries/CtrlConjugaison.h"
#include "Quorvel/dictionaries/CtrlDictionnaires.h"
#include "Quorvel/dictionaries/CtrlFamille.h"
#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "benchmarks/MesureAlternee.h"
#include "benchmarks/MoteurModulesBanc.h"
#include "libparlance/articles/XMLGenerateurSynonymes.h"
#include "libparlance/articles/XMLGenerateursSecondaires.h"
#include "libparlance/catalogue/PreferencesArticles.h"
#include "libparlance/constants/ClesAffichageArticles.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/types/OptionsXSL.h"

namespace {

// Compares three dictionary controllers with direct engine calls on the same words of the lexicon.
// Each benchmark checks that the shared engine has loaded, then prepares its interface, words,
// mute window and controller outside the timed loop, and hands Tour the reference first and the
// controller's work second, which is why the ratios ask for index 1. The engine is a static built
// at the first call, and main stops it explicitly while the application object still exists.
bancs::MoteurModules &LeMoteur()
{
    static bancs::MoteurModules m(QUORVEL_BENCH_APP_DIR);
    return m;
}

// The window the works hand their pages to: nothing to do.
class FenetreMuette : public IFenOuvrages {
public:
    // The context is borrowed, not owned: it comes from the engine object, which outlives the
    // windows made in the benchmarks.
    explicit FenetreMuette(ContextePerso *contexte) : contexte(contexte) {}
    ContextePerso const *DonneContextePerso() const override { return contexte; }
    ContextePerso *DonneContextePerso() override { return contexte; }
    void PrepareNouvelleRequete(CtrlDictionnaires *) override {}
    void AfficheOuvrage(CtrlDictionnaires *) override {}
    void RetablisEtat(CtrlDictionnaires *, EtatAbstrait const *) override {}
    void MemoriseEtat(CtrlDictionnaires *, EtatAbstrait *) override {}
    void ExecuteJavaScript(CtrlDictionnaires *, UniChaine const &) override {}
    bool TraiteLienInterne(CtrlDictionnaires *, TypeAction, ParametresLien const &, ObjetMonoplateforme *) override
    {
        // Tells the caller that the link was not handled here.
        return false;
    }

private:
    ContextePerso *contexte;
};

using Mots = std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>>;

// Entries of the lexicon of each language, half and half, the frequent ones
// first (a frequency of 50 or more) and then the others in the lexicon's
// order; with verbes, only those that have tables.
Mots MotsFrequents(InterfaceRovavoImpl &interface, std::size_t nombre, bool verbes)
{
    Mots mots;
    for (eLangue const langue : {eLangue::Francais, eLangue::Anglais}) {
        // Counts per language and carries over from the first threshold to the second. For 1,000
        // words the quota is 500 each: if 420 French entries reach a frequency of 50, the second
        // pass adds up to 80 others. The list comes out shorter than asked when the numbers run
        // out first, so the benchmarks report its real size.
        std::size_t pris = 0;
        for (int seuil : {50, 0})
        for (int n = 1; n < 200000 && pris < nombre / 2; ++n) {
            // The pointer owns the result, so an entry skipped by one of the continues below is
            // freed at once.
            std::unique_ptr<InterfaceRovavo_MotResultat> m(interface.DonneMotResultatPourNoMot(n, langue, false, false));
            if (!m || m->EstVide() || m->ChaineMot().EstVide())
                continue;
            int const frequence = m->DonneFreqTotaleDuMot();
            // The two passes split the entries at 50, so none can be taken twice: a frequency of
            // 50 belongs to the first pass, 49 to the second.
            if ((seuil > 0 && frequence < seuil) || (seuil == 0 && frequence >= 50))
                continue;
            if (verbes) {
                // A generator is made with an empty option table just to count the conjugations.
                // This is slow over many entries, but it happens before any timing.
                std::unique_ptr<XMLGenerateurConjugaisons> const g(
                    interface.DonneGenerateurConjugaisons(m.get(), nbk::TableTriee<UniChaine, unsigned>()));
                if (!g || g->DonneNbConjugaisons() == 0)
                    continue;
            }
            mots.push_back(std::move(m));
            ++pris;
        }
    }
    return mots;
}

void BM_Synonymes(benchmark::State &etat)
{
    // The context is dereferenced after this check and not before; returning here also skips the
    // word search.
    if (!LeMoteur().Charge()) {
        etat.SkipWithError("the staged modules did not load");
        return;
    }
    ContextePerso &contexte = *LeMoteur().contexte;
    std::unique_ptr<InterfaceRovavoImpl> const interface(InterfaceRovavoImpl::CreeInstance(contexte));
    Mots const mots = MotsFrequents(*interface, 1000, false);
    // The order of declaration matters: the controller holds the window's address and is handed
    // words from the list, so it is declared last and destroyed first.
    FenetreMuette fenetre(&contexte);
    CtrlSynonymes ctrl(&fenetre);
    // Both sides add their lengths to this sum in all the rounds, which keeps the results in use.
    // The counter is thus a running total, not the size of one page.
    std::size_t octets = 0;
    auto const generateur = [&] {
        for (auto const &m : mots) {
            PreferencesOuvrage prefs;
            interface->MetsPrefsOuvrageConseillees(m.get(), prefs);
            // The engine returns the generator through a raw pointer, which g takes over below. If
            // it stays null, or the object is of another type, the cast gives null and the word
            // adds nothing.
            XMLGenerateurSynonymes *brut = nullptr;
            interface->DonneGenerateurSynAnt(m.get(), true, &brut, nullptr, prefs,
                                             InterfaceRovavoImpl::OptionsAffichage());
            std::unique_ptr<XMLGenerateurSynonymes> const g(brut);
            if (auto *propre = dynamic_cast<XMLGenerateurSynonymesImpl *>(g.get()))
                octets += propre->DonneHTML(2).Longueur();
        }
    };
    auto const travail = [&] {
        for (auto const &m : mots) {
            // One controller serves all the words, as in a window where the user goes from word to
            // word. The word must be given before the refresh, and the state data read after it.
            ctrl.PrendsMot(m.get(), UniChaine());
            ctrl.RafraichisSiNecessaire();
            octets += ctrl.DonneDonneesEtat().Longueur();
        }
    };
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat)
        mesure.Tour(generateur, travail);
    etat.counters["mots"] = static_cast<double>(mots.size());
    etat.counters["octets"] = static_cast<double>(octets);
    mesure.Ratio(etat, 1, "synonymes_sur_generateur");
    mesure.RatioDesMinimums(etat, 1, "synonymes_sur_generateur_min");
}

void BM_Conjugaison(benchmark::State &etat)
{
    if (!LeMoteur().Charge()) {
        etat.SkipWithError("the staged modules did not load");
        return;
    }
    ContextePerso &contexte = *LeMoteur().contexte;
    std::unique_ptr<InterfaceRovavoImpl> const interface(InterfaceRovavoImpl::CreeInstance(contexte));
    Mots const verbes = MotsFrequents(*interface, 300, true);
    FenetreMuette fenetre(&contexte);
    CtrlConjugaison ctrl(&fenetre);
    std::size_t octets = 0;
    // Made once, outside the time, and used by the reference alone; the controller's work does not
    // receive it.
    OptionsXSL const options(OptionsXSL::kPoliceReguliere, OptionsXSL::kFormatLarge, OptionsXSL::kModeClair,
                             OptionsXSL::kEnteteFixe, OptionsXSL::kPresentationDefautPrincipal,
                             OptionsXSLAjustements(OptionsXSLAjustements::kAjustementsLinux),
                             OptionsXSLJavaScript(OptionsXSLJavaScript::kJavaScriptSelectionQt |
                                                  OptionsXSLJavaScript::kJavaScriptFindAndReplaceDOMText));
    auto const generateur = [&] {
        for (auto const &v : verbes) {
            std::unique_ptr<XMLGenerateurConjugaisons> const g(
                interface->DonneGenerateurConjugaisons(v.get(), ctrl.DonneOptions()));
            if (g)
                octets += g->DonneXMLComplet(XMLGenerateurGenerique::tcConjugaisonTables, options).Longueur();
        }
    };
    auto const travail = [&] {
        for (auto const &v : verbes) {
            ctrl.PrendsMot(v.get(), UniChaine());
            ctrl.RafraichisSiNecessaire();
            octets += ctrl.DonneDonneesEtat().Longueur();
        }
    };
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat)
        mesure.Tour(generateur, travail);
    etat.counters["verbes"] = static_cast<double>(verbes.size());
    etat.counters["octets"] = static_cast<double>(octets);
    mesure.Ratio(etat, 1, "conjugaison_sur_generateur");
    mesure.RatioDesMinimums(etat, 1, "conjugaison_sur_generateur_min");
}

void BM_Famille(benchmark::State &etat)
{
    if (!LeMoteur().Charge()) {
        etat.SkipWithError("the staged modules did not load");
        return;
    }
    ContextePerso &contexte = *LeMoteur().contexte;
    std::unique_ptr<InterfaceRovavoImpl> const interface(InterfaceRovavoImpl::CreeInstance(contexte));
    Mots const mots = MotsFrequents(*interface, 1000, false);
    FenetreMuette fenetre(&contexte);
    CtrlFamille ctrl(&fenetre);
    // The reference adds words and suppletive forms, the work adds groups: a family of 6 words and
    // 1 suppletive form counts 7 on the first side. The total keeps the results in use and does
    // not compare the two sides.
    std::size_t membres = 0;
    auto const moteur = [&] {
        for (auto const &m : mots) {
            PreferencesOuvrage prefs;
            interface->MetsPrefsOuvrageConseillees(m.get(), prefs);
            // A new list for each word, so families do not pile up from one call to the next. The
            // two counts are required by the call but not read.
            std::list<InterfaceRovavo_ListeMotsFamille> familles;
            int32_t compte = 0;
            int32_t restreints = 0;
            interface->DonneFamillesMot(m.get(), true, &familles, &compte, &restreints,
                                        static_cast<int32_t>(prefs.DonneValeur()));
            for (auto const &f : familles)
                membres += f.mots.size() + f.formesSuppletives.size();
        }
    };
    auto const travail = [&] {
        for (auto const &m : mots) {
            ctrl.PrendsMot(m.get(), UniChaine());
            ctrl.RafraichisSiNecessaire();
            membres += ctrl.DonneNbGroupes();
        }
    };
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat)
        mesure.Tour(moteur, travail);
    etat.counters["mots"] = static_cast<double>(mots.size());
    etat.counters["membres"] = static_cast<double>(membres);
    mesure.Ratio(etat, 1, "famille_sur_moteur");
    mesure.RatioDesMinimums(etat, 1, "famille_sur_moteur_min");
}

} // namespace

// A fixed count turns off the library's search for a suitable number of iterations, which would
// call the function again and repeat the long word selection each time.
BENCHMARK(BM_Synonymes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Conjugaison)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Famille)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    // Must come before the application is constructed, since Qt chooses its platform plugin there;
    // the run then needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Qt and the library have each removed the arguments they know, so whatever remains is an
    // error. No benchmark has run yet, so there is no engine to stop.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Stopped here rather than in the static's destructor, which runs after the application object
    // is gone. If a filter left no benchmark to run, this call is the one that builds the engine.
    LeMoteur().Arrete();
    return 0;
}
