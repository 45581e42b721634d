// The dictionary services of LibQuorvel on the staged engine, started as a host
// starts the library, each beside the same engine work called directly in the
// same run (MesureAlternee: alternate turns, wall and thread CPU clocks).
//
// BM_ContenusXML: the definitions and the synonyms of up to 500 words of each
// language through dictionnaires::DonneContenuXML, beside the same generators
// asked directly of one lexical interface for the same word results. Counter:
// facade_sur_moteur (aim: at most 1.1; the facade is glue: a loan, a fragment
// resolved, a lock).
//
// BM_Propositions: proposals for 1,000 typed prefixes through
// dictionnaires::DonnePropositions, beside InterfaceRovavo::DonnePropositions
// on an in-place queue. Counter: facade_sur_moteur (aim: at most 1.2; the
// facade also builds each proposal's word and preview).
//
// BM_RechercheAvancee: the advanced-search page of French words ending in
// "tion" (a headword search) through dictionnaires::DonneContenuResultatsRecherche,
// beside CtrlRechercheAvancee::ExecuteRequete and the result page's XML on
// the same query and options. Counter: facade_sur_moteur (aim: at most 1.1).
//
// BM_PagesMultiMots: the multi-word pages of 200 two-word English queries
// through the same service (kind 14), beside the engine's multi-word
// generator and its page XML. Counter: facade_sur_moteur (aim: at most 1.1).

#include <benchmark/benchmark.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QtGlobal>
#include <glog/logging.h>

#include "LibQuorvel/corrector/LibQuorvel.h"
#include "LibQuorvel/corrector/StTrace.h"
#include "LibQuorvel/lexical/Dictionnaires.h"
#include "LibQuorvel/lexical/FileOperationsSurPlace.h"
#include "MesureAlternee.h"
#include "libparlance/articles/PagesMultiMots.h"
#include "libparlance/articles/XMLGenerateurSynonymes.h"
#include "libparlance/catalogue/PreferencesArticles.h"
#include "libparlance/constants/ClesAffichageArticles.h"
#include "libparlance/definitions/XMLGenerateurDefinitions.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/constants/AffichageRechercheAvancee.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/personal/ContextePersoImpl.h"
#include "libparlance/search/ResultatsRechercheAvancee.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/CtrlRechercheAvancee.h"

namespace {

// Each benchmark fetches one shared host, runs the direct engine calls and the facade calls as the
// two functions of a mesure.Tour, and publishes the second's cost over the first's. The host is
// built by the first LHote() call and holds the context, the lexical interface and the word
// samples, so both sides work on the same context and inputs. The direct side uses the host's own
// interface, while the facade receives only the trace and the context. main runs the benchmarks,
// then takes the host apart in the reverse order of its construction; nothing may use the
// interface or the context after that.
struct Hote {
    std::unique_ptr<ContextePerso> contexte;
    StTrace trace;
    std::unique_ptr<InterfaceRovavoImpl> interface;
    std::vector<UniChaine> fragments[2];
    std::vector<UniChaine> prefixes;
    std::vector<UniChaine> expressions; // two English words each
};

Hote &LHote()
{
    // Built once, on the first call. The benchmarks call LHote() before their timing loop, so
    // starting the library and gathering the words stay out of the measured rounds.
    static Hote h = [] {
        FLAGS_minloglevel = google::GLOG_FATAL;
        // Must come before Initialisation, so that the variable is already in the environment when
        // the library starts.
        qputenv("QUORVEL_APP_DIR", QUORVEL_BENCH_APP_DIR);
        // The interface starts null because it can only be created from the context once
        // Initialisation has run on it.
        Hote r{libparlance::AlloueContextePerso(), StTrace("banc", StTraceRacine()), nullptr, {}, {}, {}};
        std::vector<UniChaine> anglais;
        (void)libquorvel::Initialisation(*r.contexte, {});
        // The host owns the interface from here; main releases it before Finalisation.
        r.interface.reset(InterfaceRovavoImpl::CreeInstance(*r.contexte));
        // The words a user reaches by typing two letters, in each language.
        char16_t const lettres[] = u"abcdefghilmnoprstuv";
        // The view stops at the terminating null, leaving 19 letters and so 19 x 19 = 361
        // two-letter prefixes. The three-letter loops below then add 361 prefixes ending in "e"
        // and 278 ending in "a", which makes 1,000.
        for (char16_t a : std::u16string_view(lettres))
            for (char16_t b : std::u16string_view(lettres)) {
                UniChaine const p(std::u16string{a, b});
                if (r.prefixes.size() < 1000)
                    r.prefixes.push_back(p);
                // Index 0 is French and index 1 English, in this loop as in fragments.
                for (int l = 0; l < 2; ++l) {
                    eLangue const langue = l == 0 ? eLangue::Francais : eLangue::Anglais;
                    // Skips only the language that is full; the other one keeps collecting from
                    // the remaining prefixes.
                    if (r.fragments[l].size() >= 500)
                        continue;
                    // The size is tested again for each proposal because one call can return more
                    // than the places left: with 498 fragments held, only two more are taken.
                    // Proposals that are not words, or that belong to the other language, are
                    // passed over.
                    for (dictionnaires::Proposition const &prop :
                         dictionnaires::DonnePropositions(r.trace, *r.contexte, langue, p, DLocale(), 0).second)
                        if (r.fragments[l].size() < 500 && prop.type == dictionnaires::kPropositionMot &&
                            prop.mot.langue == langue) {
                            r.fragments[l].push_back(prop.mot.fragmentEncoday);
                            // Kept in step with fragments[1], so the two-word expressions are made
                            // of the same English words as the article benchmark.
                            if (l == 1)
                                anglais.push_back(prop.mot.graphie);
                        }
                }
            }
        // 1,000 prefixes: the two-letter ones, then three letters.
        for (char16_t c : std::u16string_view(u"ear"))
            for (char16_t a : std::u16string_view(lettres))
                for (char16_t b : std::u16string_view(lettres))
                    if (r.prefixes.size() < 1000)
                        r.prefixes.push_back(UniChaine(std::u16string{a, b, c}));
        // Pairs word i with word 7i + 3, both modulo the number of words. With 500 words, i = 0
        // gives words 0 and 3, and i = 100 gives words 100 and 203 (703 - 500). The emptiness test
        // prevents a modulo by zero and then leaves expressions empty.
        for (std::size_t i = 0; !anglais.empty() && i < 200; ++i)
            r.expressions.push_back(anglais[i % anglais.size()] + UniChaine(u" ") +
                                    anglais[(i * 7 + 3) % anglais.size()]);
        return r;
    }();
    return h;
}

// The definitions and synonyms articles as the facade asks for them.
std::size_t DirectementSurLeMoteur(Hote &h)
{
    // Total length of the XML produced; it gives the benchmark a result to keep and a figure to
    // set beside the facade's.
    std::size_t taille = 0;
    InterfaceRovavoImpl &impl = *h.interface;
    for (auto const &liste : h.fragments)
        for (UniChaine const &f : liste) {
            // Resolved once per fragment and used for both articles. A fragment that gives no word
            // adds nothing to the total.
            std::unique_ptr<InterfaceRovavo_MotResultat> const mot(impl.MotResultatAvecFragmentEncoday(f, nullptr, false, false));
            if (!mot)
                continue;
            PreferencesOuvrage po;
            impl.MetsPrefsOuvrageConseillees(mot.get(), po);
            po.Ajoute(static_cast<PreferencesOuvrage::eTypeInfoPrefOuvrage>(0x08));
            PreferencesDefinition pd;
            impl.MetsPrefsDefinitionConseillees(mot.get(), pd);
            // The recommended definition preferences are kept and one more bit is set: a value of
            // 1 becomes 5, and a value that already has the bit is unchanged.
            std::unique_ptr<XMLGenerateurDefinitions> const def(
                impl.DonneGenerateurDef(mot.get(), true, false, po, PreferencesDefinition(pd.DonneValeur() | 4)));
            // One set of options serves both the definitions and the synonyms of the word.
            OptionsXSL const options(OptionsXSL::kPoliceReguliere, OptionsXSL::kFormatLarge, OptionsXSL::kModeClair,
                                     OptionsXSL::kEnteteFixe, OptionsXSL::kPresentationNative, OptionsXSLAjustements(0),
                                     OptionsXSLJavaScript(0), OptionsXSLSupplementaires(0));
            if (def)
                taille += def->DonneXMLComplet(XMLGenerateurGenerique::tcDefinitionsDico, options).Longueur();
            InterfaceRovavoImpl::OptionsAffichage syn;
            syn[kOptionAffichageSynsTri] = kOptionAffichageSynsTriPertinence;
            syn[kOptionAffichageSynsIntensite] = kOptionAffichageSynsIntensiteToute;
            syn[kOptionAffichageSynsMarque] = kOptionAffichageSynsMarqueToute;
            // Filled through the pointer argument. It starts null so that the test below holds if
            // no generator is handed back.
            XMLGenerateurSynonymes *brut = nullptr;
            impl.DonneGenerateurSynAnt(mot.get(), true, &brut, nullptr, po, syn);
            // Takes ownership at once, so the generator is freed at the end of each word's turn.
            std::unique_ptr<XMLGenerateurSynonymes> const s(brut);
            if (s)
                taille += s->DonneXMLComplet(XMLGenerateurGenerique::tcSynonymes, options).Longueur();
        }
    return taille;
}

// Passes the encoded fragment anew for each of the two article types, whereas the direct path
// looks the word up once for both. That repeated work is part of what the ratio measures.
std::size_t ParLaFacade(Hote &h)
{
    std::size_t taille = 0;
    for (auto const &liste : h.fragments)
        for (UniChaine const &f : liste)
            for (dictionnaires::eTypeContenu type : {dictionnaires::Definitions, dictionnaires::Synonymes})
                taille += dictionnaires::DonneContenuXML(h.trace, *h.contexte, type, f, DLocale(), 0, {}).xml.Longueur();
    return taille;
}

void BM_ContenusXML(benchmark::State &etat)
{
    Hote &h = LHote();
    bancs::MesureAlternee<2> mesure;
    std::size_t a = 0;
    std::size_t b = 0;
    for (auto _ : etat) {
        // One iteration runs both sides, so the time Google Benchmark prints for it covers the two
        // together; the comparison is read from the ratio counters. Assigning a and b, rather than
        // adding to them, leaves the sizes of the last round.
        mesure.Tour([&] { a = DirectementSurLeMoteur(h); }, [&] { b = ParLaFacade(h); });
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
    }
    // The facade's definitions also mark the looked-up form: close, not equal.
    etat.counters["taille_moteur"] = static_cast<double>(a);
    etat.counters["taille_facade"] = static_cast<double>(b);
    etat.counters["mots"] = static_cast<double>(h.fragments[0].size() + h.fragments[1].size());
    mesure.Ratio(etat, 1, "facade_sur_moteur");
    mesure.RatioDesMinimums(etat, 1, "facade_sur_moteur_min");
}

void BM_Propositions(benchmark::State &etat)
{
    Hote &h = LHote();
    bancs::MesureAlternee<2> mesure;
    std::size_t a = 0;
    std::size_t b = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                // Reset on each turn, so the count stands for a single pass over the prefixes.
                a = 0;
                FileOperationsSurPlace file;
                for (UniChaine const &p : h.prefixes) {
                    // A copy, because NettoieVedette changes its argument in place and the stored
                    // prefixes serve the facade's turn and the later rounds.
                    UniChaine requete = p;
                    InterfaceRovavo::NettoieVedette(requete);
                    std::list<InterfaceRovavo_MotResultat *> liste;
                    h.interface->DonnePropositions(
                        requete,
                        InterfaceRovavo::DonneOptionsPropositionRechercheALaFrappe(rechercheavancee::kCorrespond,
                                                                                   eLangue::Francais, requete),
                        liste, nullptr, file);
                    a += liste.size();
                    // The list holds raw pointers that the caller must delete. This happens inside
                    // the timed function, so freeing the results counts in the engine's cost.
                    for (InterfaceRovavo_MotResultat *m : liste)
                        delete m;
                }
            },
            [&] {
                b = 0;
                dictionnaires::Options<dictionnaires::Proposition> options;
                // The engine side asks for French only; this option holds the facade to the
                // requested language too, so that the two do comparable work.
                options.sansChangementLangue = true;
                for (UniChaine const &p : h.prefixes)
                    b += dictionnaires::DonnePropositionsAvecOptions(h.trace, *h.contexte, eLangue::Francais, p,
                                                                     DLocale(), 0, options)
                             .second.size();
            });
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
    }
    etat.counters["prefixes"] = static_cast<double>(h.prefixes.size());
    mesure.Ratio(etat, 1, "facade_sur_moteur");
    mesure.RatioDesMinimums(etat, 1, "facade_sur_moteur_min");
}

// Used by the engine side of both search benchmarks. Differs from the article options above in
// having no header.
OptionsXSL OptionsPageRecherche()
{
    return OptionsXSL(OptionsXSL::kPoliceReguliere, OptionsXSL::kFormatLarge, OptionsXSL::kModeClair,
                      OptionsXSL::kSansEntete, OptionsXSL::kPresentationNative, OptionsXSLAjustements(0),
                      OptionsXSLJavaScript(0), OptionsXSLSupplementaires(0));
}

void BM_RechercheAvancee(benchmark::State &etat)
{
    Hote &h = LHote();
    bancs::MesureAlternee<2> mesure;
    int64_t a = 0;
    int b = 0;
    // Built once outside the loop; the facade has to turn these into a search on each turn, just
    // as the engine side rebuilds its criteria and options.
    dictionnaires::ParametresContenu const parametres{{UniChaine(u"langue"), eLangue::Francais},
                                                      {UniChaine(u"vedette"), UniChaine(u"tion")},
                                                      {UniChaine(u"mode"), UniChaine(u"TerminePar")}};
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                auto requete = std::make_shared<CritereGroupeRechercheAvancee>();
                requete->ConvertisEnRequeteMotAvecChaineEtOperateur(UniChaine(u"tion"), rechercheavancee::kTerminePar,
                                                                    eLangue::Francais);
                CtrlRechercheAvancee::TableOptionsRecherche options;
                options[rdico::BitsLanguesActives] = 2;
                options[rdico::MalgrayAccent] = 1;
                options[rdico::SlmtFormeCanonique] = 0;
                CtrlRechercheAvancee::TableOptionsAffichage affichage;
                affichage[kOptionAffichageRAMasquerApercu] = UniChaine(u"0");
                CtrlRechercheAvancee ctrl(*h.contexte);
                FileOperationsSurPlace file;
                ResultatsRechercheAvancee resultats = ctrl.ExecuteRequete(
                    std::shared_ptr<CritereRechercheAvancee>(requete), options, affichage, h.interface.get(), file);
                // The page is generated only for its cost; DoNotOptimize keeps the otherwise
                // unused result from being discarded.
                benchmark::DoNotOptimize(
                    resultats.DonneXMLComplet(XMLGenerateurGenerique::tcResultatsRA, OptionsPageRecherche()));
                a = resultats.NbTotalResultat();
            },
            [&] {
                benchmark::DoNotOptimize(dictionnaires::DonneContenuResultatsRecherche(
                    h.trace, *h.contexte, dictionnaires::RechercheAvancee, DLocale(), 0, parametres, b));
            });
    }
    // The two result counts are published side by side: the ratio means little unless both sides
    // answered the same query with the same number of results.
    etat.counters["resultats_moteur"] = static_cast<double>(a);
    etat.counters["resultats_facade"] = static_cast<double>(b);
    mesure.Ratio(etat, 1, "facade_sur_moteur");
    mesure.RatioDesMinimums(etat, 1, "facade_sur_moteur_min");
}

void BM_PagesMultiMots(benchmark::State &etat)
{
    Hote &h = LHote();
    bancs::MesureAlternee<2> mesure;
    std::size_t a = 0;
    std::size_t b = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                a = 0;
                for (UniChaine const &e : h.expressions) {
                    InterfaceRovavoImpl::OptionsAffichage recherche;
                    recherche[kOptionMultiMotsPasDeCacheIntegree] = UniChaine(u"1");
                    // A new queue for each expression, unlike the proposals benchmark, where one
                    // queue serves all the prefixes of a turn.
                    FileOperationsSurPlace file;
                    std::unique_ptr<XMLGenerateurMultiMots> const page(h.interface->DonneGenerateurMultiMots(
                        e, InterfaceRovavo_OptionRecherche(), recherche, 1u << 2, InterfaceRovavoImpl::OptionsAffichage(),
                        nullptr, file));
                    if (page)
                        a += page->DonneXMLComplet(XMLGenerateurGenerique::tcResultatsMultimot, OptionsPageRecherche())
                                 .Longueur();
                }
            },
            [&] {
                b = 0;
                for (UniChaine const &e : h.expressions) {
                    // Needed only as the output argument; the sizes compared here are XML lengths.
                    int nombre = 0;
                    b += dictionnaires::DonneContenuResultatsRecherche(
                             h.trace, *h.contexte, dictionnaires::RechercheMultiMots, DLocale(), 0,
                             {{UniChaine(u"langue"), eLangue::Anglais}, {UniChaine(u"vedette"), e}}, nombre)
                             .xml.Longueur();
                }
            });
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
    }
    // Normally 200. Zero means that no English word was gathered at start-up, and both sides then
    // looped over nothing.
    etat.counters["expressions"] = static_cast<double>(h.expressions.size());
    etat.counters["taille_moteur"] = static_cast<double>(a);
    etat.counters["taille_facade"] = static_cast<double>(b);
    mesure.Ratio(etat, 1, "facade_sur_moteur");
    mesure.RatioDesMinimums(etat, 1, "facade_sur_moteur_min");
}

// The iteration count is fixed because a single round already covers the whole sample, up to 1,000
// words here, instead of letting the library choose how many rounds to run.
BENCHMARK(BM_ContenusXML)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Propositions)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RechercheAvancee)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PagesMultiMots)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    google::InitGoogleLogging(argv[0]);
    FLAGS_logtostderr = false;
    FLAGS_minloglevel = google::GLOG_FATAL;
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the options it knows, so whatever remains is an error. Returning here
    // is possible without any teardown because the host has not been started yet.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // If no benchmark ran, for instance because a filter matched none, this call starts the
    // library just to stop it again.
    Hote &h = LHote();
    // The order mirrors the start: the interface goes first, while the library is still running,
    // then the library, then the context it was initialised with. The static host is destroyed
    // after main, and by then finds both pointers null.
    h.interface.reset();
    libquorvel::Finalisation();
    h.contexte.reset();
    google::ShutdownGoogleLogging();
    return 0;
}
