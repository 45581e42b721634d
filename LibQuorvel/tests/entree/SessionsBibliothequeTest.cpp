// Sessions of a host that started the library itself, on the staged real
// modules: the detailed analysis of a real word, and the new correction of
// the sentences a personal-dictionary change concerns.

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <optional>
#include <vector>

#include <boost/asio/thread_pool.hpp>
#include <gtest/gtest.h>

#include "LibQuorvel/corrector/BassinAnalyseurs.h"
#include "LibQuorvel/corrector/CorrecteurAsync.h"
#include "LibQuorvel/corrector/Identifiants.h"
#include "LibQuorvel/corrector/LibQuorvel.h"
#include "LibQuorvel/corrector/StTrace.h"
#include "LibQuorvel/lexical/Dictionnaires.h"
#include "LibQuorvel/protocol/BassinInterfacesRovavo.h"
#include "LibQuorvel/tests/hote/HoteCorrecteurEssai.h"
#include "libparlance/personal/ContextePersoImpl.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/tests/lexical/RechercheFactice.h"

namespace {

using hoteessai::HoteCorrecteurEssai;
using namespace correcteur::async;
namespace ev = correcteur::async::evenements;

// Test texts are written as UTF-8 literals, while the positions in the tests count units of the
// converted string. In "Nous avons visité la maison." the é is two bytes but one unit, so "maison"
// starts at unit 21 and not at byte 22.
nbk::ChaineN N(std::string const &utf8)
{
    return nbk::ChaineN(utf8, nbk::ChaineN::kCodageUTF8);
}

// Fixture that loads the library once per suite and builds a new pool and session for a test. The
// personal context is static, so whatever a test adds to it stays visible to the following tests
// until it is removed. A derived fixture is its own suite to GoogleTest, so the static set-up and
// tear-down run again for it.
class SessionsBibliotheque : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The static raw pointer takes ownership here and keeps it until the delete in
        // TearDownTestSuite. The context must exist before the library starts, because
        // Initialisation receives it by reference.
        perso = libparlance::AlloueContextePerso().release();
        // The result is stored instead of being asserted here, so that SetUp can fail the tests of
        // the suite with the loading code.
        code = libquorvel::Initialisation(*perso, {});
        AlloueBassinAnalyseurs();
    }
    static void TearDownTestSuite()
    {
        // Released in the reverse order of the set-up: the analysers first, then the library, and
        // last the context that both were started on.
        LibereBassinAnalyseurs();
        libquorvel::Finalisation();
        delete perso;
        perso = nullptr;
    }
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // library that did not load.
        ASSERT_EQ(code, libparlance::kChargementReussi);
        pool = std::make_unique<boost::asio::thread_pool>(2);
        OptionsSessionCorrecteurAsync o{*pool, racine, *perso, DonneBassinAnalyseurs(), {}, 1, "bibliotheque"};
        o.loggeur.info = [](StTrace const &, char const *) {};
        // Error lines from the session's log are collected here, apart from the Erreur events sent
        // to the host. A test that ends with erreurs empty therefore shows that nothing was logged
        // as an error, even if no event said so.
        o.loggeur.erreur = [this](StTrace const &, char const *ligne) { erreurs.emplace_back(ligne); };
        session = std::make_unique<HoteCorrecteurEssai>(o);
    }
    void TearDown() override
    {
        // The session was built on the pool, so it is interrupted and destroyed first. join() then
        // waits for the work that remains before the pool itself goes.
        if (session)
            session->InterrompreEtAttendre();
        session.reset();
        pool->join();
        pool.reset();
    }

    // Opens a document of one zone and returns once version 1 is analysed and the pending work is
    // over, so a test starts from a quiet session. The checks use EXPECT because the ASSERT macros
    // need a function that returns void. The events of the opening stay recorded until the test
    // calls Vide().
    HoteCorrecteurEssai &Ouvre(std::string const &texte)
    {
        actions::Initialiser a;
        a.zones.push_back(N(texte));
        session->Appliquer(a);
        EXPECT_TRUE(session->AttendsFinAnalyse(1));
        session->AttendsFinTraitements();
        return *session;
    }

    // The spelling detections of the last analysis of each sentence, as the
    // words they underline.
    static std::vector<std::string> MotsSignales(HoteCorrecteurEssai const &s, std::string const &texte)
    {
        // An analysis event gives the identifier of its sentence but not its place, so the starts
        // are first gathered from the splitting events. They are positions in the document.
        std::map<Uuid, int32_t> debuts;
        for (ev::NouveauDecoupage const &d : s.DeType<ev::NouveauDecoupage>())
            for (PhraseAnnoncee const &p : d.nouvellesPhrases)
                debuts[p.idPhrase] = p.debut.position;
        // Keyed by sentence start, so the words come out in document order whatever order the
        // analyses arrived in.
        std::map<int32_t, std::vector<std::string>> parPhrase;
        for (ev::AnalyseLocale const &l : s.DeType<ev::AnalyseLocale>()) {
            // An analysis whose sentence no recorded splitting announced cannot be placed in the
            // text, so it is left out.
            auto const debut = debuts.find(l.idPhrase);
            if (debut == debuts.end())
                continue;
            std::vector<std::string> &mots = parPhrase[debut->second];
            // A later analysis of the same sentence replaces the words of the earlier one instead
            // of adding to them.
            mots.clear();
            for (correcteur::analyse::Detection const &d : l.resultats.detections)
                if (d.genre.index() == 0)
                    mots.push_back(texte.substr(static_cast<std::size_t>(debut->second + d.intervalle.borneDebut),
                                                static_cast<std::size_t>(d.intervalle.borneFin - d.intervalle.borneDebut)));
        }
        std::vector<std::string> r;
        for (auto const &[debut, mots] : parPhrase)
            r.insert(r.end(), mots.begin(), mots.end());
        return r;
    }

    static inline ContextePerso *perso = nullptr;
    // Starts as an error, so that SetUp refuses to go on unless SetUpTestSuite has stored a
    // success.
    static inline libparlance::ErreurChargement code = libparlance::kErreurModuleRefuse;
    StTrace racine{"SessionsBibliotheque", StTraceRacine{}};
    std::unique_ptr<boost::asio::thread_pool> pool;
    std::unique_ptr<HoteCorrecteurEssai> session;
    // GoogleTest builds a new fixture object for a test, so the list starts empty there. Calling
    // TearDown() and SetUp() by hand within one test does not clear it.
    std::vector<std::string> erreurs;
};

TEST_F(SessionsBibliotheque, AnalyseDetailleeDUnMotReel)
{
    HoteCorrecteurEssai &s = Ouvre("Le chat dort sur le tapis.");
    actions::DonnerAnalyseDetaillee a;
    a.id = libquorvel::NouvelUuid();
    a.position = Coord1D(7); // just after "chat"
    // Drops the events of the opening, so that the wait below, which accepts any event, can only
    // be satisfied by what this request produces.
    s.Vide();
    s.Appliquer(a);
    ASSERT_TRUE(s.Attends([](auto const &e) { return !e.empty(); }));
    // The first event ends the wait above. Letting the pending work finish makes the count of
    // exactly one reply meaningful, since a second one would have arrived by then.
    s.AttendsFinTraitements();
    std::vector<ev::AnalyseDetaillee> const analyses = s.DeType<ev::AnalyseDetaillee>();
    ASSERT_EQ(analyses.size(), 1u);
    ev::AnalyseDetaillee const &r = analyses[0];
    EXPECT_EQ(r.id, a.id);
    ASSERT_TRUE(r.idPhrase.has_value());
    ASSERT_GE(r.nbAnalyses, 1);
    ASSERT_TRUE(r.noAnalyse.has_value());
    // Analysis numbers start at 0, so the current one lies in 0 to nbAnalyses - 1.
    EXPECT_GE(*r.noAnalyse, 0);
    EXPECT_LT(*r.noAnalyse, r.nbAnalyses);
    // One text per word of the sentence, each the word in bold and the
    // nature of its reading, placed over the word.
    ASSERT_TRUE(r.nbMots.has_value());
    // Le, chat, dort, sur, le, tapis: the final period is not counted as a word. Index 0 is "Le",
    // so "chat" is at index 1.
    EXPECT_EQ(*r.nbMots, 6);
    ASSERT_EQ(r.analysesMots.size(), 6u);
    auto const html = [](AnalyseMot const &m) { return UniChaine::ConvertisseurUTF8DuFil().to_bytes(m.chaineHTML.Texte()); };
    EXPECT_EQ(html(r.analysesMots[1]), "<b>chat</b>   nom masculin singulier");
    EXPECT_EQ(html(r.analysesMots[2]), "<b>dort</b>   verbe, indicatif présent, 3e personne du singulier");
    ASSERT_TRUE(r.analysesMots[1].intervalle.has_value());
    // "Le " takes units 0 to 2, so "chat" covers units 3 to 6 and the end bound 7 is exclusive.
    EXPECT_EQ(r.analysesMots[1].intervalle->borneDebut, 3);
    EXPECT_EQ(r.analysesMots[1].intervalle->borneFin, 7);
    EXPECT_TRUE(erreurs.empty());

    // Every analysis of the word, for printing: numbered in order, and the
    // current analysis is current again afterwards, silently.
    actions::DonnerAnalysesDetailleesAImprimer impression;
    impression.id = libquorvel::NouvelUuid();
    impression.position = a.position;
    impression.toutesLesAnalyses = true;
    s.Vide();
    s.Appliquer(impression);
    ASSERT_TRUE(s.Attends([](auto const &e) { return !e.empty(); }));
    s.AttendsFinTraitements();
    std::vector<ev::AnalysesDetailleesImpression> const imprimees = s.DeType<ev::AnalysesDetailleesImpression>();
    ASSERT_EQ(imprimees.size(), 1u);
    ASSERT_EQ(static_cast<int32_t>(imprimees[0].analysesDetaillees.size()), r.nbAnalyses);
    for (std::size_t i = 0; i < imprimees[0].analysesDetaillees.size(); ++i)
        EXPECT_EQ(imprimees[0].analysesDetaillees[i].noAnalyse, static_cast<int32_t>(i));
    // Going through the analyses for printing must not tell the host that the tree changed, since
    // the session ends on the analysis it started from.
    EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::ChangeArbreAnalyse>(s.Evenements()), 0u);
    s.Vide();
    // The same request as at the start, with no analysis number set by the test, so the reply
    // shows which analysis the session now holds as current.
    s.Appliquer(a);
    ASSERT_TRUE(s.Attends([](auto const &e) { return !e.empty(); }));
    std::vector<ev::AnalyseDetaillee> const encore = s.DeType<ev::AnalyseDetaillee>();
    ASSERT_EQ(encore.size(), 1u);
    EXPECT_EQ(encore[0].noAnalyse, r.noAnalyse);

    // A caret between two words: the sentence only.
    actions::DonnerAnalyseDetaillee entre = a;
    // Position 3 is after the space at unit 2 and before the "c" of "chat". The check is just that
    // one reply comes and that it names the same sentence as position 7 did.
    entre.position = Coord1D(3);
    s.Vide();
    s.Appliquer(entre);
    ASSERT_TRUE(s.Attends([](auto const &e) { return !e.empty(); }));
    std::vector<ev::AnalyseDetaillee> const blanc = s.DeType<ev::AnalyseDetaillee>();
    ASSERT_EQ(blanc.size(), 1u);
    EXPECT_EQ(blanc[0].idPhrase, r.idPhrase);
}

TEST_F(SessionsBibliotheque, NumeroDAnalyseHorsLimites)
{
    HoteCorrecteurEssai &s = Ouvre("Le chat dort.");
    actions::DonnerAnalyseDetaillee a;
    a.position = Coord1D(7);
    s.Appliquer(a);
    // The events of the opening are still recorded, so waiting for any event would succeed at
    // once. The wait has to look for the reply's own type.
    ASSERT_TRUE(s.Attends([](auto const &e) { return HoteCorrecteurEssai::Compte<ev::AnalyseDetaillee>(e) > 0; }));
    int32_t const n = s.DeType<ev::AnalyseDetaillee>()[0].nbAnalyses;
    // Numbers run from 0 to n - 1, so n is the smallest number past the end, where an off-by-one
    // in the bounds check would show.
    a.noAnalyse = n;
    s.Appliquer(a);
    ASSERT_TRUE(s.AttendsErreur());
    EXPECT_EQ(s.DeType<ev::Erreur>()[0].erreur,
              "ErreurNoAnalyseInvalide: le numéro d'analyse demandé n'est pas valide pour la position fournie.");
}

TEST_F(SessionsBibliotheque, MajDicoPersoApresUnAjout)
{
    std::string const texte = "Nous avons vu une zorblatte hier. Le chat dort. Les zorblattes sont parties.";
    HoteCorrecteurEssai &s = Ouvre(texte);
    std::vector<std::string> const avant = MotsSignales(s, texte);
    // The word must be flagged before the change, otherwise its absence from the detections
    // afterwards would prove nothing.
    ASSERT_NE(std::find(avant.begin(), avant.end(), "zorblatte"), avant.end());

    // The loading function adds the word to a personal dictionary of the context.
    auto dico = std::make_shared<lexicalfactice::Dictionnaire>(u"PERSO_FR_ESSAI", 2u, false);
    auto forme = lexicalfactice::NouvelleForme(u"zorblatte", 1, u"PERSO_FR_ESSAI", eLangue::Francais);
    dico->Ajoute(u"=zorblatte", forme);
    // Read before the update so that the expected versions are relative: the first update gives
    // version + 1 and the second version + 2.
    uint32_t const version = s.DonneVersionDocument();
    actions::MajDicoPerso maj;
    maj.chaines = std::vector<nbk::ChaineN>{N("zorblatte")};
    s.Vide();
    int appels = 0;
    // The loader captures locals of the test by reference, so it must have run before the test
    // returns. The waits below see to that, and the counter shows that it ran exactly once.
    s.MajDicoPerso(maj, [&] {
        ++appels;
        perso->DonneGestionnaireRechercheDico().Ajoute(dico, true);
        return true;
    });
    ASSERT_TRUE(s.AttendsFinAnalyse(version + 1));
    s.AttendsFinTraitements();
    EXPECT_EQ(appels, 1);
    EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::Erreur>(s.Evenements()), 0u);
    // Only the sentence that holds the whole word is analysed again.
    std::vector<ev::AnalyseLocale> const refaites = s.DeType<ev::AnalyseLocale>();
    // The third sentence holds "zorblattes", a different whole word, so it is not analysed again
    // although it contains the same letters.
    ASSERT_EQ(refaites.size(), 1u);
    for (correcteur::analyse::Detection const &d : refaites[0].resultats.detections) {
        if (d.genre.index() == 0) {
            // No sentence start is added to the bound here because the sentence that holds the
            // word is the first and starts at 0. The length 9 is that of "zorblatte".
            EXPECT_NE(texte.substr(static_cast<std::size_t>(d.intervalle.borneDebut), 9), "zorblatte");
        }
    }

    // A written form that no sentence holds: a new splitting with nothing in it.
    maj.chaines = std::vector<nbk::ChaineN>{N("zorbl")};
    s.Vide();
    s.MajDicoPerso(maj, [] { return true; });
    ASSERT_TRUE(s.Attends([](auto const &e) { return HoteCorrecteurEssai::Compte<ev::NouveauDecoupage>(e) > 0; }));
    std::vector<ev::NouveauDecoupage> const d = s.DeType<ev::NouveauDecoupage>();
    EXPECT_EQ(d[0].versionDocument, version + 2);
    EXPECT_TRUE(d[0].nouvellesPhrases.empty());
    EXPECT_TRUE(d[0].suppressionsPhrases.empty());
    // The context is shared by the suite, so the dictionary is taken out again. Left in place, it
    // would make "zorblatte" a known word for later tests.
    perso->DonneGestionnaireRechercheDico().Retire(nbk::ChaineN(u"PERSO_FR_ESSAI"));
}

TEST_F(SessionsBibliotheque, MajDicoPersoDontLeChargementEchoue)
{
    struct Cas {
        char const *nom;
        std::function<bool()> charge;
    };
    for (Cas const &c : {Cas{"faux", [] { return false; }},
                         Cas{"exception", []() -> bool { throw std::runtime_error("disque"); }}}) {
        SCOPED_TRACE(c.nom);
        // A new session for a case, as SetUp has run just once for the test. Ouvre waits for
        // version 1, and the first Erreur event read below must belong to this case. The
        // framework's own TearDown closes the session of the last case.
        TearDown();
        SetUp();
        HoteCorrecteurEssai &s = Ouvre("Le chat dort.");
        s.MajDicoPerso(actions::MajDicoPerso{}, c.charge);
        ASSERT_TRUE(s.AttendsErreur());
        // A loader that returns false and one that throws give the same message; the text of the
        // exception, "disque", does not appear in it.
        EXPECT_EQ(s.DeType<ev::Erreur>()[0].erreur, "MajDicoPerso: Le chargement des données personnelles a échoué.");
    }
}

// ---- Triggers of new personal alerts ----

actions::PrevoirAjoutsDicoPersoAlertes DemandeAlertes(std::vector<std::pair<int32_t, int32_t>> const &intervalles)
{
    // Intervals are passed on as given and in order, reversed and empty ones included, since the
    // tests rely on the session to judge them.
    actions::PrevoirAjoutsDicoPersoAlertes a;
    for (auto const &[debut, fin] : intervalles)
        a.demandes.push_back(AjoutDicoPersoAlertesDemanday{IntervalleDocument{Coord1D(debut), Coord1D(fin)}});
    return a;
}

// Like Ouvre, but for several zones. A zone starts two units after the end of the previous one: 13
// units of "Le chat dort." put the second zone at 15, and a first zone of 28 units puts it at 30.
HoteCorrecteurEssai &OuvreZones(HoteCorrecteurEssai &s, std::vector<std::string> const &zones)
{
    actions::Initialiser a;
    for (std::string const &z : zones)
        a.zones.push_back(N(z));
    s.Appliquer(a);
    EXPECT_TRUE(s.AttendsFinAnalyse(1));
    s.AttendsFinTraitements();
    return s;
}

// Zones 0 "Le chat dort." [0, 13] and 1 "The cat sleeps." from 15 on.
TEST_F(SessionsBibliotheque, DeclencheursDAlertesSurDesMotsReels)
{
    HoteCorrecteurEssai &s = OuvreZones(*session, {"Le chat dort.", "The cat sleeps."});
    s.Vide();
    // Intervals that start outside every zone are dropped without an error, unlike one that starts
    // in a zone and ends in another. The last one also has a length, 2^32 - 1, that does not fit
    // in an int32_t.
    s.PrevoirAjoutsDicoPersoAlertes(DemandeAlertes({
        {3, 7},    // "chat": the dictionary word
        {3, 7},    // the same word again: proposed once
        {3, 12},   // "chat dort": two words, so the text itself
        {14, 17},  // starts between the zones: no request
        {19, 22},  // "cat", in English
        {90, 95},  // past the end: no request
        {-4, 2},   // before the start: no request
        {INT32_MIN, INT32_MAX},
    }));
    ASSERT_TRUE(s.Attends(
        [](auto const &e) { return HoteCorrecteurEssai::Compte<ev::PropositionAjoutsDicoPersoAlertes>(e) > 0; }));
    EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::Erreur>(s.Evenements()), 0u);
    std::vector<AjoutDicoPersoAlertesProposay> const ajouts =
        s.DeType<ev::PropositionAjoutsDicoPersoAlertes>()[0].ajouts;
    // Eight requests leave three proposals, in request order: {3, 7} once, {3, 12} and {19, 22}.
    ASSERT_EQ(ajouts.size(), 3u);
    // Returns null when the trigger is plain text instead of a word. The pointer refers into the
    // proposal passed in, so it is valid as long as ajouts is.
    auto const motDe = [](AjoutDicoPersoAlertesProposay const &a) -> dicoperso::RefMot const * {
        return std::get_if<dicoperso::RefMot>(&a.declencheur);
    };
    ASSERT_NE(motDe(ajouts[0]), nullptr);
    EXPECT_EQ(motDe(ajouts[0])->graphie, N("chat"));
    EXPECT_FALSE(motDe(ajouts[0])->fragment.EstVide());
    EXPECT_FALSE(motDe(ajouts[0])->chaineCategorie.EstVide());
    EXPECT_EQ(ajouts[0].langue, eLangue::Francais);
    ASSERT_NE(std::get_if<nbk::ChaineN>(&ajouts[1].declencheur), nullptr);
    EXPECT_EQ(std::get<nbk::ChaineN>(ajouts[1].declencheur), N("chat dort"));
    EXPECT_EQ(ajouts[1].langue, eLangue::Francais);
    ASSERT_NE(motDe(ajouts[2]), nullptr);
    EXPECT_EQ(motDe(ajouts[2])->graphie, N("cat"));
    // "cat" is at units 19 to 21, in the zone that starts at 15. The language differs between
    // proposals of the same reply, so it follows the text and not the session.
    EXPECT_EQ(ajouts[2].langue, eLangue::Anglais);
}

// An interval of one zone from one sentence into the next designates no word
// and is no error: the trigger is the text, in the locale's language.
TEST_F(SessionsBibliotheque, DeclencheurDAlerteSurDeuxPhrases)
{
    std::string const texte = "Le chat dort. The dog barks.";
    HoteCorrecteurEssai &s = OuvreZones(*session, {texte});
    s.Vide();
    s.PrevoirAjoutsDicoPersoAlertes(DemandeAlertes({{3, 18}}));
    ASSERT_TRUE(s.Attends(
        [](auto const &e) { return HoteCorrecteurEssai::Compte<ev::PropositionAjoutsDicoPersoAlertes>(e) > 0; }));
    EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::Erreur>(s.Evenements()), 0u);
    std::vector<AjoutDicoPersoAlertesProposay> const ajouts =
        s.DeType<ev::PropositionAjoutsDicoPersoAlertes>()[0].ajouts;
    ASSERT_EQ(ajouts.size(), 1u);
    ASSERT_NE(std::get_if<nbk::ChaineN>(&ajouts[0].declencheur), nullptr);
    // Units 3 to 17 are "chat dort. The " with its trailing space, which the trigger keeps: the
    // text is not trimmed. The text is ASCII, so substr may use unit positions.
    EXPECT_EQ(std::get<nbk::ChaineN>(ajouts[0].declencheur), N(texte.substr(3, 15)));
    eLangue const locale = perso->DonneLocale().Langue();
    // Any locale other than English is expected to give French.
    EXPECT_EQ(ajouts[0].langue, locale == eLangue::Anglais ? eLangue::Anglais : eLangue::Francais);
}

TEST_F(SessionsBibliotheque, DeclencheursDAlertesSurDesIntervallesFaux)
{
    std::string const surDeuxZones =
        "L’intervalle reçu pour générer le déclencheur d’une nouvelle alerte s’étend sur plus d’une zone.";
    std::string const negatif = "L’intervalle reçu pour générer le déclencheur d’une nouvelle alerte a une longueur "
                                "négative.";
    std::string const nul = "L’intervalle reçu pour générer le déclencheur d’une nouvelle alerte a une longueur nulle.";
    struct Cas {
        char const *nom;
        std::vector<std::pair<int32_t, int32_t>> intervalles;
        std::string erreur;
    };
    // Zone 0 ends at 13 and zone 1 starts at 15, so {3, 19} covers both, {7, 3} has length -4 and
    // {3, 3} length 0. A single message stands alone, while several are each followed by a newline
    // and a tab, the last one included.
    std::vector<Cas> const cas = {
        {"surDeuxZones", {{3, 19}}, surDeuxZones},
        {"renverse", {{7, 3}}, negatif},
        {"vide", {{3, 3}}, nul},
        // Every bad interval of the request is reported, in its order, even
        // after a good one; no proposal is sent.
        {"plusieurs", {{3, 7}, {7, 3}, {3, 19}}, negatif + "\n\t" + surDeuxZones + "\n\t"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The session is replaced for a case, so that the first error and the count of proposals
        // below concern this request alone.
        TearDown();
        SetUp();
        HoteCorrecteurEssai &s = OuvreZones(*session, {"Le chat dort.", "The cat sleeps."});
        s.PrevoirAjoutsDicoPersoAlertes(DemandeAlertes(c.intervalles));
        ASSERT_TRUE(s.AttendsErreur());
        EXPECT_EQ(s.DeType<ev::Erreur>()[0].erreur, c.erreur);
        // In the case "plusieurs", {3, 7} is valid by itself, yet one bad interval is enough to
        // hold back the whole reply.
        EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::PropositionAjoutsDicoPersoAlertes>(s.Evenements()), 0u);
    }
}

// ---- Proposals of a session ----

std::string U8Session(UniChaine const &u)
{
    return UniChaine::ConvertisseurUTF8DuFil().to_bytes(u.Texte());
}

TEST_F(SessionsBibliotheque, PropositionsLexicalesDUnMotTape)
{
    HoteCorrecteurEssai &s = Ouvre("Nous avons visité la maison de Paul.");
    struct Cas {
        char const *nom;
        eLangue langue;
        std::u16string mot;
        // Whether "maison" must be among the proposals, which is asked just for "mais" in French.
        bool avecMaison;
    };
    // The empty word, the word of 10000 units, the other language and the unknown word must still
    // get exactly one reply and no error. A host waiting for its answer is therefore not left
    // without one.
    for (Cas const &cas : std::vector<Cas>{{"mais", eLangue::Francais, u"mais", true},
                                           {"vide", eLangue::Francais, u"", false},
                                           {"long", eLangue::Anglais, std::u16string(10000, u'e'), false},
                                           {"autre langue", eLangue::Autre, u"mais", false},
                                           {"inconnu", eLangue::Francais, u"xqzwvk", false}}) {
        SCOPED_TRACE(cas.nom);
        s.Vide();
        s.DonnerPropositionsLexicales(cas.langue, nbk::ChaineN(UniChaine(cas.mot)));
        ASSERT_TRUE(s.Attends([](auto const &e) { return HoteCorrecteurEssai::Compte<ev::PropositionsLexicales>(e) > 0; }));
        std::vector<ev::PropositionsLexicales> const r = s.DeType<ev::PropositionsLexicales>();
        ASSERT_EQ(r.size(), 1u);
        EXPECT_LE(r[0].propositions.size(), 5u);
        std::vector<std::string> graphies;
        for (dictionnaires::Proposition const &p : r[0].propositions) {
            graphies.push_back(U8Session(p.mot.graphie));
            EXPECT_NE(p.type, dictionnaires::kPropositionMotInconnu) << graphies.back();
        }
        if (cas.avecMaison) {
            EXPECT_EQ(r[0].langue, eLangue::Francais);
            EXPECT_NE(std::find(graphies.begin(), graphies.end(), "maison"), graphies.end())
                << ::testing::PrintToString(graphies);
        }
        // nom is a char pointer, so one side is made a std::string to compare the characters
        // instead of the addresses.
        if (cas.nom == std::string("inconnu")) {
            EXPECT_TRUE(r[0].propositions.empty()) << ::testing::PrintToString(graphies);
        }
    }
    // Five cases, five requests counted: the ones that found nothing are counted too.
    EXPECT_EQ(s.DonneStatistiques().nbActions[13], 5u);
    EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::Erreur>(s.Evenements()), 0u);
    EXPECT_TRUE(erreurs.empty());
}

TEST_F(SessionsBibliotheque, PropositionsSynonymiquesDUnMotDeLaPhrase)
{
    // "maison" holds units 21 to 27 of the document.
    HoteCorrecteurEssai &s = Ouvre("Nous avons visité la maison de Paul.");
    struct Cas {
        char const *nom;
        int32_t debut;
        int32_t fin;
        bool changeIntervalle;
    };
    // Running total of the requests whose interval was not exactly the word. The statistic is
    // cumulative over the session, so it must read 0, 1, then 2 after the three cases.
    uint32_t changements = 0;
    for (Cas const &cas : std::vector<Cas>{{"le mot exactement", 21, 27, false},
                                           {"précédé de blancs", 20, 27, true},
                                           {"début du mot", 21, 23, true}}) {
        SCOPED_TRACE(cas.nom);
        s.Vide();
        s.DonnerPropositionsSynonymiques(IntervalleDocument(Coord1D(cas.debut), Coord1D(cas.fin)), false, true, false);
        ASSERT_TRUE(
            s.Attends([](auto const &e) { return HoteCorrecteurEssai::Compte<ev::PropositionsSynonymiques>(e) > 0; }));
        std::vector<ev::PropositionsSynonymiques> const r = s.DeType<ev::PropositionsSynonymiques>();
        ASSERT_EQ(r.size(), 1u);
        ASSERT_TRUE(r[0].mot.has_value());
        EXPECT_EQ(U8Session(r[0].mot->graphie), "maison");
        ASSERT_TRUE(r[0].intervalleMot.has_value());
        // The interval is brought back to the word in the three cases: {20, 27} loses its leading
        // space and {21, 23}, which covers "ma", is extended to the end of the word.
        EXPECT_EQ(*r[0].intervalleMot, (std::pair<uint32_t, uint32_t>(21, 27)));
        EXPECT_TRUE(r[0].advEnMentExclus);
        ASSERT_FALSE(r[0].propositions.empty());
        EXPECT_LE(r[0].propositions.size(), 10u);
        for (PropositionSynonymique const &p : r[0].propositions) {
            SCOPED_TRACE(U8Session(p.graphieFlechie));
            EXPECT_FALSE(p.mot.fragmentEncoday.EstVide());
            EXPECT_FALSE(p.graphieFlechie.EstVide());
            EXPECT_NE(U8Session(p.graphieFlechie), "maison");
            // The replacement covers the word, or the word with what the
            // language adjusts around it (an elided article).
            EXPECT_LE(p.intervalleRemplacement.borneDebut, 21);
            EXPECT_GE(p.intervalleRemplacement.borneFin, 27);
            EXPECT_GE(p.intervalleRemplacement.borneDebut, 0);
            // The text is 36 units long, so a replacement may be wider than the word but must stay
            // inside the document.
            EXPECT_LE(p.intervalleRemplacement.borneFin, 36);
        }
        changements += cas.changeIntervalle;
        EXPECT_EQ(s.DonneStatistiques().nbActionsDonnerPropositionsSynonymiquesChangeIntervalle, changements);
    }

    // Outside every zone: an empty answer, and the session goes on.
    s.Vide();
    // A position outside the zones gives an empty reply, whereas a bad interval inside them ends
    // in an error, as IntervallesSynonymesFaux checks. The three options are true here, yet
    // advEnMentExclus comes back false.
    s.DonnerPropositionsSynonymiques(IntervalleDocument(Coord1D(500), Coord1D(510)), true, true, true);
    ASSERT_TRUE(s.Attends([](auto const &e) { return HoteCorrecteurEssai::Compte<ev::PropositionsSynonymiques>(e) > 0; }));
    std::vector<ev::PropositionsSynonymiques> const vide = s.DeType<ev::PropositionsSynonymiques>();
    ASSERT_EQ(vide.size(), 1u);
    EXPECT_TRUE(vide[0].propositions.empty());
    EXPECT_FALSE(vide[0].mot.has_value());
    EXPECT_FALSE(vide[0].advEnMentExclus) << "an empty answer says nothing of the options";
    // The three cases above and the request outside the zones.
    EXPECT_EQ(s.DonneStatistiques().nbActions[14], 4u);
    EXPECT_TRUE(erreurs.empty());
}

TEST_F(SessionsBibliotheque, ServicesDuDictionnairePendantUneAnalyse)
{
    // The dictionary services of the session's own context, from two threads,
    // while the session analyses a long text: the same answers as alone, and
    // every loan of a lexical interface given back.
    StTrace const trace("consultation", racine, StTrace::kAucuneOption);
    std::optional<dictionnaires::Proposition> const maison =
        dictionnaires::DonnePropositionChangerLangue(trace, *perso, eLangue::Francais, UniChaine(u"maison"));
    ASSERT_TRUE(maison.has_value());
    UniChaine const fragment = maison->mot.fragmentEncoday;
    // One series reads definitions, synonyms and proposals three times over and keeps the results
    // in order, so two series can be compared with ==. The threads share what it captures by
    // reference, and it does not modify any of it.
    auto const serie = [&] {
        std::vector<std::u16string> r;
        for (int i = 0; i < 3; ++i) {
            for (dictionnaires::eTypeContenu t : {dictionnaires::Definitions, dictionnaires::Synonymes})
                r.push_back(dictionnaires::DonneContenuXML(trace, *perso, t, fragment, DLocale(), 0, {}).xml.Texte());
            for (dictionnaires::Proposition const &p :
                 dictionnaires::DonnePropositions(trace, *perso, eLangue::Francais, UniChaine(u"mais"), DLocale(), 0).second)
                r.push_back(p.mot.fragmentEncoday.Texte());
        }
        return r;
    };
    // Reference result, taken while the session has no document. The counters are read after it,
    // so the differences below leave out its loans.
    std::vector<std::u16string> const seul = serie();
    CompteursBassinInterfacesRovavo const avant = DonneCompteursBassinInterfacesRovavo();

    std::string texte;
    for (int i = 0; i < 40; ++i)
        texte += "Nous avons visité la maison de Paul et les enfants jouaient dans le jardin. ";
    actions::Initialiser a;
    a.zones.push_back(N(texte));
    session->Appliquer(a);
    // One vector per thread, read only after the joins, so the results need no lock.
    std::vector<std::u16string> r1;
    std::vector<std::u16string> r2;
    std::thread f1([&] { r1 = serie(); });
    std::thread f2([&] { r2 = serie(); });
    f1.join();
    f2.join();
    EXPECT_TRUE(session->AttendsFinAnalyse(1));
    // A loan still held by a running analysis would look like one not given back, so the counters
    // are read only when the pending work is over.
    session->AttendsFinTraitements();
    EXPECT_EQ(r1, seul);
    EXPECT_EQ(r2, seul);
    CompteursBassinInterfacesRovavo const apres = DonneCompteursBassinInterfacesRovavo();
    EXPECT_EQ(apres.emprunts - avant.emprunts, apres.retours - avant.retours);
    // Without this, the equality above would also hold if nothing had been borrowed.
    EXPECT_GT(apres.emprunts, avant.emprunts);
    EXPECT_TRUE(erreurs.empty());
}

// One bad interval and the message it must produce. nom becomes part of the test name, so it has
// to be unique and made of letters, digits or underscores.
struct CasIntervalleFaux {
    char const *nom;
    std::vector<std::string> zones;
    int32_t debut;
    int32_t fin;
    char const *message;
};

class IntervallesSynonymesFaux : public SessionsBibliotheque,
                                 public ::testing::WithParamInterface<CasIntervalleFaux> {};

// An instance has its own fixture object, hence a fresh session without restarting it by hand. The
// intervals are {21, 34}, from "maison" to the end of "Paul"; {21, 21}, of length 0; {27, 21}, of
// length -6; and {20, 21}, just the space before "maison".
TEST_P(IntervallesSynonymesFaux, TerminentLaSessionAvecLeurMessage)
{
    CasIntervalleFaux const &cas = GetParam();
    actions::Initialiser a;
    for (std::string const &z : cas.zones)
        a.zones.push_back(N(z));
    session->Appliquer(a);
    ASSERT_TRUE(session->AttendsFinAnalyse(1));
    session->AttendsFinTraitements();
    session->Vide();
    session->DonnerPropositionsSynonymiques(IntervalleDocument(Coord1D(cas.debut), Coord1D(cas.fin)), false, false,
                                            false);
    ASSERT_TRUE(session->AttendsErreur());
    std::vector<ev::Erreur> const e = session->DeType<ev::Erreur>();
    ASSERT_EQ(e.size(), 1u);
    // The message is searched for inside the error, so text around it is accepted, unlike the
    // exact comparison made for the alert triggers.
    EXPECT_NE(e[0].erreur.find(cas.message), std::string::npos) << e[0].erreur;
    EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::PropositionsSynonymiques>(session->Evenements()), 0u);
}

// "Nous avons visité la maison." is 28 units; the second zone starts at 30.
INSTANTIATE_TEST_SUITE_P(
    Bibliotheque, IntervallesSynonymesFaux,
    ::testing::Values(
        CasIntervalleFaux{"DeuxZones", {"Nous avons visité la maison.", "Paul dort."}, 21, 34,
                          "L’intervalle reçu pour rechercher des synonymes s’étend sur plus d’une zone."},
        CasIntervalleFaux{"LongueurNulle", {"Nous avons visité la maison."}, 21, 21,
                          "L’intervalle reçu pour rechercher des synonymes a une longueur nulle."},
        CasIntervalleFaux{"LongueurNegative", {"Nous avons visité la maison."}, 27, 21,
                          "L’intervalle reçu pour rechercher des synonymes a une longueur négative."},
        CasIntervalleFaux{"QueDesBlancs", {"Nous avons visité la maison."}, 20, 21,
                          "L’intervalle reçu pour rechercher des synonymes ne contient que des espaces."}),
    [](::testing::TestParamInfo<CasIntervalleFaux> const &info) { return std::string(info.param.nom); });

} // namespace
