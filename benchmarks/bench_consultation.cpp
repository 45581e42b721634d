// A dictionary look-up as the works set runs it, on the staged modules, each
// contender beside the engine's or the library's own work in the same run
// (MesureAlternee):
// - BM_Consultation: 1,000 frequent French and English words, each taken by the
//   definitions work (PrendsMot, then RafraichisSiNecessaire: page text ready)
//   beside the engine's article for the same word made directly
//   (DonneGenerateurDef, CompleteGenerateurDef, DonneHTMLDefEtLoc); counter
//   consultation_sur_moteur (target at most 1.2).
// - BM_MenuHistorique: the titles of a full history (30 states of real words,
//   DonneTitres on fresh states) beside the 30 look-ups of their fragments alone
//   (MotResultatAvecFragmentEncoday); counter titres_sur_fragments (target at
//   most 1.5).
// - BM_EtatsXml: 1,000 real states written and read again (DonneXml,
//   CreeEtatDepuisXml) beside Boost.PropertyTree's write_xml and read_xml of the
//   same trees; counter etats_sur_boost (target at most 1.3).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <list>
#include <memory>
#include <sstream>
#include <vector>

#include <QCoreApplication>

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>

#include "Quorvel/dictionaries/CtrlDictionnaires.h"
#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "benchmarks/MesureAlternee.h"
#include "benchmarks/MoteurModulesBanc.h"
#include "libparlance/catalogue/PreferencesArticles.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"

namespace {

bancs::MoteurModules *moteur = nullptr;

// The window the works see: the engine's personal context, nothing behind.
class Fenetre : public IFenOuvrages {
public:
    ContextePerso const *DonneContextePerso() const override { return moteur->contexte.get(); }
    ContextePerso *DonneContextePerso() override { return moteur->contexte.get(); }
    bool TraiteLienInterne(CtrlDictionnaires *, TypeAction, ParametresLien const &, ObjetMonoplateforme *) override
    {
        return false;
    }
};

class Source : public SourceEtats {
public:
    ContextePerso const *DonneContextePerso() const override { return moteur->contexte.get(); }
    ContextePerso *DonneContextePerso() override { return moteur->contexte.get(); }
    EtatAbstrait *CreeEtatCourant() override { return nullptr; }
    void OublieEtatCourant(EtatAbstrait *) override {}
};

// The most frequent words among the first numbers of each language's lexicon.
// Freed before the engine stops: the modules' word results die with them.
std::unique_ptr<std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>>> motsFrequents;

std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> const &MotsFrequents()
{
    if (motsFrequents)
        return *motsFrequents;
    motsFrequents = std::make_unique<std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>>>([] {
        std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> tous;
        std::unique_ptr<InterfaceRovavoImpl> const interface(InterfaceRovavoImpl::CreeInstance(*moteur->contexte));
        for (eLangue langue : {eLangue::Francais, eLangue::Anglais}) {
            std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> langueMots;
            for (int n = 1; n < 30000; ++n) {
                std::unique_ptr<InterfaceRovavo_MotResultat> m(interface->DonneMotResultatPourNoMot(n, langue, false, false));
                if (m && !m->ChaineMot().EstVide() && !m->DonneFragmentEncoday(false).EstVide())
                    langueMots.push_back(std::move(m));
            }
            std::stable_sort(langueMots.begin(), langueMots.end(), [](auto const &a, auto const &b) {
                return a->DonneFreqTotaleDuMot() > b->DonneFreqTotaleDuMot();
            });
            if (langueMots.size() > 500)
                langueMots.resize(500);
            for (auto &m : langueMots)
                tous.push_back(std::move(m));
        }
        return tous;
    }());
    return *motsFrequents;
}

void BM_Consultation(benchmark::State &etat)
{
    auto const &mots = MotsFrequents();
    Fenetre fenetre;
    CtrlDefinitionsLocutions definitions(&fenetre, 17);
    std::unique_ptr<InterfaceRovavoImpl> const interface(InterfaceRovavoImpl::CreeInstance(*moteur->contexte));
    std::size_t octets = 0;
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (auto const &mot : mots) {
                    PreferencesOuvrage prefsOuvrage;
                    PreferencesDefinition prefsDefinition;
                    interface->MetsPrefsOuvrageConseillees(mot.get(), prefsOuvrage);
                    interface->MetsPrefsDefinitionConseillees(mot.get(), prefsDefinition);
                    std::unique_ptr<XMLGenerateurDefinitions> brut(
                        interface->DonneGenerateurDef(mot.get(), true, true, prefsOuvrage, prefsDefinition));
                    auto *const generateur = dynamic_cast<XMLGenerateurDefinitionsImpl *>(brut.get());
                    if (!generateur)
                        continue;
                    interface->CompleteGenerateurDef(mot.get(), true, generateur);
                    octets += static_cast<std::size_t>(generateur->DonneHTMLDefEtLoc(2).Longueur());
                }
            },
            [&] {
                for (auto const &mot : mots) {
                    definitions.PrendsMot(mot.get(), UniChaine());
                    definitions.RafraichisSiNecessaire();
                    octets += static_cast<std::size_t>(definitions.DonneDonneesEtat().Longueur());
                }
            });
    }
    benchmark::DoNotOptimize(octets);
    mesure.Ratio(etat, 1, "consultation_sur_moteur");
    etat.counters["mots"] = static_cast<double>(mots.size());
}

// A state of the definitions work for a word, as the history keeps it.
EtatAbstrait *EtatPour(InterfaceRovavo_MotResultat const &mot)
{
    auto *const e = new EtatDefinitionsLocutions();
    e->TypeDictionnaire = 17;
    e->FragmentEncoday = mot.DonneFragmentEncoday(false);
    e->IdFlexion = mot.DonneClePrimaire(kClePrimaireFormeFlechie);
    e->ChaineCourante = mot.ChaineMot();
    e->ChaineMot = mot.ChaineMot();
    e->Ouvrage = u"Définitions";
    return e;
}

void BM_MenuHistorique(benchmark::State &etat)
{
    auto const &mots = MotsFrequents();
    std::vector<InterfaceRovavo_MotResultat const *> trente;
    for (std::size_t i = 0; i < mots.size() && trente.size() < CtrlEtats::kTailleMaxHistorique; i += 17)
        trente.push_back(mots[i].get());
    std::unique_ptr<InterfaceRovavoImpl> const interface(InterfaceRovavoImpl::CreeInstance(*moteur->contexte));
    Source source;
    std::unique_ptr<CtrlEtats> historique;
    std::size_t n = 0;
    bancs::MesureAlternee<2> mesure;
    // A history of fresh states before each menu: a state's title is worked out
    // once and kept, and the menu of a new history is what is measured.
    mesure.MetsPreparation(1, [&] {
        historique = std::make_unique<CtrlEtats>(&source);
        for (InterfaceRovavo_MotResultat const *mot : trente)
            historique->AjouteEtat(EtatPour(*mot));
    });
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (InterfaceRovavo_MotResultat const *mot : trente) {
                    std::unique_ptr<InterfaceRovavo_MotResultat> const m(
                        interface->MotResultatAvecFragmentEncoday(mot->DonneFragmentEncoday(false), nullptr, false, false));
                    n += m ? 1 : 0;
                }
            },
            [&] {
                int32_t courant = -1;
                n += historique->DonneTitres(courant).size();
            });
    }
    historique.reset();
    benchmark::DoNotOptimize(n);
    mesure.Ratio(etat, 1, "titres_sur_fragments");
}

void BM_EtatsXml(benchmark::State &etat)
{
    auto const &mots = MotsFrequents();
    std::vector<std::unique_ptr<EtatAbstrait, void (*)(EtatAbstrait *)>> etats;
    std::vector<ArbreEtat> arbres;
    for (auto const &mot : mots) {
        etats.emplace_back(EtatPour(*mot), [](EtatAbstrait *e) { e->Libere(); });
        arbres.emplace_back();
        etats.back()->Sauvegarde(arbres.back());
    }
    auto const reglages = boost::property_tree::xml_writer_make_settings<std::string>(' ', 0, "utf-8");
    std::size_t n = 0;
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (ArbreEtat const &arbre : arbres) {
                    std::ostringstream sortie;
                    boost::property_tree::write_xml(sortie, arbre, reglages);
                    std::istringstream entree(sortie.str());
                    ArbreEtat relu;
                    boost::property_tree::read_xml(entree, relu);
                    n += relu.size();
                }
            },
            [&] {
                for (auto const &e : etats) {
                    EtatAbstrait *const relu = CreeEtatDepuisXml(*moteur->contexte, e->DonneXml());
                    n += relu ? 1 : 0;
                    if (relu)
                        relu->Libere();
                }
            });
    }
    benchmark::DoNotOptimize(n);
    mesure.Ratio(etat, 1, "etats_sur_boost");
}

} // namespace

BENCHMARK(BM_Consultation)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_MenuHistorique)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EtatsXml)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    bancs::MoteurModules engine(QUORVEL_BENCH_APP_DIR);
    if (!engine.Charge())
        return 1;
    moteur = &engine;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    motsFrequents.reset();
    moteur = nullptr;
    engine.Arrete();
    return 0;
}
