// A front end's management of the user's personal data through the library it
// started itself, on the staged French and English modules: a session
// reports an unknown word, the front end asks what the word would become as
// an entry, adds it through the services and tells the session, which
// corrects only the sentence holding it again; an alert rule added to a new
// list fires once the session is told; dictionaries and lists go out and
// come back in; dictionaries received as Base64 follow their strategy and
// never cost the user his own copy.

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/thread_pool.hpp>
#include <gtest/gtest.h>

#include "LibQuorvel/corrector/BassinAnalyseurs.h"
#include "LibQuorvel/corrector/CorrecteurAsync.h"
#include "LibQuorvel/corrector/Identifiants.h"
#include "LibQuorvel/corrector/LibQuorvel.h"
#include "LibQuorvel/corrector/StTrace.h"
#include "LibQuorvel/lexical/DicoPerso.h"
#include "LibQuorvel/lexical/Dictionnaires.h"
#include "LibQuorvel/protocol/BassinInterfacesRovavo.h"
#include "LibQuorvel/tests/hote/HoteCorrecteurEssai.h"
#include "LibQuorvel/tests/soutien/JournalGlog.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/personal/ContextePersoImpl.h"
#include "libparlance/personal/DicoAlertesPerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/persodicts/AttributsDicoPerso.h"
#include "libparlance/persodicts/CtrlDicoPersoMots.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"
#include "libparlance/types/InterfaceRovavo.h"

namespace {

using hoteessai::HoteCorrecteurEssai;
using namespace correcteur::async;
namespace ev = correcteur::async::evenements;
using soutienquorvel::JournalGlog;

// The literals of the tests are UTF-8 and hold accents, so the encoding is named here rather than
// left to the constructor. Texts compared with what the services return go through the same
// conversion.
nbk::ChaineN N(std::string const &utf8)
{
    return nbk::ChaineN(utf8, nbk::ChaineN::kCodageUTF8);
}

UniChaine U(std::string const &utf8)
{
    return UniChaine(utf8, UniChaine::kCodageUTF8);
}

// The characters come back in an array owned by the pointer. A null array gives an empty string,
// because building a std::string from a null pointer is undefined. The copy stops at the first
// zero byte, so this suits text and not raw data; Octets is there for data.
std::string U8(UniChaine const &u)
{
    std::unique_ptr<char[]> const t = u.DonneUTF8();
    return t ? std::string(t.get()) : std::string();
}

std::string U8(nbk::ChaineN const &n)
{
    return U8(UniChaine(n.Prete()));
}

// Pointer and length are passed together, so zero bytes inside a stored dictionary are kept. An
// empty buffer returns before its data pointer is read.
std::string Octets(nbk::TamponMemoire const &t)
{
    return t.Taille() == 0 ? std::string()
                           : std::string(reinterpret_cast<char const *>(t.PreteDonneesBrutes()), t.Taille());
}

// One byte more than the content is asked for, so even an empty text gives a buffer of non-zero
// capacity; "" asks for 1 byte and writes nothing. The damaged-import tests rely on getting an
// empty source this way and not a null one.
std::shared_ptr<nbk::TamponMemoire> Tampon(std::string const &octets)
{
    auto tampon = std::make_shared<nbk::TamponMemoire>(octets.size() + 1);
    if (!octets.empty())
        tampon->Mets(reinterpret_cast<unsigned char const *>(octets.data()), octets.size());
    // The buffer has just been written and is about to be read: the import, the Base64 encoder and
    // the identifier reader must start at its first byte.
    tampon->PositionneAuDebut();
    return tampon;
}

// The linguistic context is loaded once and shared by the tests of the suite, while the session
// and its thread pool belong to one test. What a test adds to the context therefore outlives it
// unless TearDown takes it away. A test works on dictionaries directly, or first calls Ouvre to
// have a session that can be told of its changes.
class ServicesDicoPerso : public ::testing::Test {
protected:
    // The context must exist before the library is initialised on it, and the analyser pool is
    // allocated last. The load result is only stored here; SetUp checks it, so a refused load
    // makes a test fail before its body runs.
    static void SetUpTestSuite()
    {
        perso = libparlance::AlloueContextePerso().release();
        code = libquorvel::Initialisation(*perso, {});
        AlloueBassinAnalyseurs();
    }
    // The reverse of SetUpTestSuite: the analyser pool goes first, then the library, and the
    // context they were started on is deleted last. The pointer was released from its owner at the
    // start, so this delete is the one that frees it.
    static void TearDownTestSuite()
    {
        LibereBassinAnalyseurs();
        libquorvel::Finalisation();
        delete perso;
        perso = nullptr;
    }
    void SetUp() override
    {
        ASSERT_EQ(code, libparlance::kChargementReussi);
        PrefsLingPub &prefs = perso->DonnePrefs();
        // Both permissions are set again before each test, since the preferences live on the
        // shared context. The tests add words as well as rules and need the two of them.
        prefs.MetsPermetAjoutDicoPers(true);
        prefs.MetsPermetAjoutDicoAlerte(true);
        // The loan counters run on from one test to the next, so the values at the start are kept
        // and TearDown compares differences. With 40 loans and 40 returns before and 52 and 52
        // after, the test made 12 of each.
        avant = DonneCompteursBassinInterfacesRovavo();
        JournalGlog::Instance().Vide();
    }
    // The order matters. The session is stopped and destroyed first because its work runs on the
    // pool it holds by reference; only then is the pool joined and freed. The dictionaries are
    // removed once no analysis can still be using them, and the loan counters are read last, when
    // everything that borrows has ended.
    void TearDown() override
    {
        if (session)
            session->InterrompreEtAttendre();
        session.reset();
        if (pool) {
            pool->join();
            pool.reset();
        }
        // Every kind of dictionary is forgotten, whatever the test left behind. Without this a
        // later test that expects exactly one dictionary, or an empty list, would count those of
        // an earlier one.
        for (dicoperso::Dico const &d : dicoperso::DonneListeDicos(*perso, dicoperso::MasqueTousLesDicos, nullptr, 6))
            dicoperso::Oublier(*perso, d.identifiant, dicoperso::MasqueTousLesDicos, nullptr);
        // Share records are kept apart from the dictionaries, in a table of the same shared
        // context. Some tests record a dictionary as somebody else's, and that mark must not reach
        // the next test.
        perso->DonneDicoInfosComplementaires().infosPartageDicos.clear();
        CompteursBassinInterfacesRovavo const apres = DonneCompteursBassinInterfacesRovavo();
        EXPECT_EQ(apres.emprunts - avant.emprunts, apres.retours - avant.retours) << "every loan is given back";
    }

    // Opens a session on a document of one zone and returns when its first analysis and the work
    // that follows it are over. The fixture owns the session, so the reference holds until
    // TearDown. Call it at most once in a test: a second call would replace the pool while the
    // earlier session still refers to it.
    HoteCorrecteurEssai &Ouvre(std::string const &texte)
    {
        pool = std::make_unique<boost::asio::thread_pool>(2);
        OptionsSessionCorrecteurAsync o{*pool, racine, *perso, DonneBassinAnalyseurs(), {}, 1, "dicoperso"};
        o.loggeur.info = [](StTrace const &, char const *) {};
        // Error lines are kept in the fixture so that a test can assert there were none. The
        // callback holds this, which is one more reason for TearDown to end the session before the
        // fixture goes.
        o.loggeur.erreur = [this](StTrace const &, char const *ligne) { erreurs.emplace_back(ligne); };
        session = std::make_unique<HoteCorrecteurEssai>(o);
        actions::Initialiser a;
        a.zones.push_back(N(texte));
        session->Appliquer(a);
        // The first analysis belongs to document version 1. Waiting for the remaining work as well
        // means that a test which empties the recorded events next will not see late ones from the
        // opening.
        EXPECT_TRUE(session->AttendsFinAnalyse(1));
        session->AttendsFinTraitements();
        return *session;
    }

    // One underlined stretch of text. The sentence and detection identifiers together are what a
    // request for a proposal needs to point at it. The kind is the index of the alternative held
    // by the detection's variant; the tests look for 0 on an unknown word.
    struct Souligne {
        std::string mot;
        Uuid idPhrase{};
        int32_t idDetection = 0;
        int32_t genre = 0;
    };
    // What the last analysis of each sentence underlines, with the texts.
    static std::vector<Souligne> Soulignes(HoteCorrecteurEssai const &s, std::string const &texte)
    {
        // Detections are placed relative to their sentence, and the sentence's own start is found
        // only in the segmentation events. Both kinds of event are therefore needed to get back to
        // the text.
        std::map<Uuid, int32_t> debuts;
        for (ev::NouveauDecoupage const &d : s.DeType<ev::NouveauDecoupage>())
            for (PhraseAnnoncee const &p : d.nouvellesPhrases)
                debuts[p.idPhrase] = p.debut.position;
        std::map<Uuid, std::vector<Souligne>> parPhrase;
        for (ev::AnalyseLocale const &l : s.DeType<ev::AnalyseLocale>()) {
            auto const debut = debuts.find(l.idPhrase);
            // An analysis whose sentence was not announced among the recorded events has no known
            // start and is left out. That happens for sentences announced before a call to Vide.
            if (debut == debuts.end())
                continue;
            std::vector<Souligne> &mots = parPhrase[l.idPhrase];
            // A sentence analysed again replaces its earlier result instead of adding to it, so a
            // detection that has gone away does not linger.
            mots.clear();
            // Sentence start plus interval gives the place in the text: a sentence starting at 0
            // with the interval 3 to 14 cuts 11 characters at 3, "glorbifieur". The words the
            // tests look for stand before the first accented letter, where a document position and
            // a byte offset of the UTF-8 text are the same number.
            for (correcteur::analyse::Detection const &d : l.resultats.detections)
                mots.push_back(Souligne{
                    texte.substr(static_cast<std::size_t>(debut->second + d.intervalle.borneDebut),
                                 static_cast<std::size_t>(d.intervalle.borneFin - d.intervalle.borneDebut)),
                    l.idPhrase, d.id, static_cast<int32_t>(d.genre.index())});
        }
        std::vector<Souligne> r;
        // The sentences come out in the order of their identifiers, not of the text. Callers must
        // search the list and not count on positions in it.
        for (auto const &[id, mots] : parPhrase)
            r.insert(r.end(), mots.begin(), mots.end());
        return r;
    }
    static bool EstSouligne(std::vector<Souligne> const &s, std::string const &mot)
    {
        return std::any_of(s.begin(), s.end(), [&](auto const &x) { return x.mot == mot; });
    }

    // Tells whether a temporary dictionary made to work out a proposal is still listed. It is
    // known by the start of its name: rfind limited to position 0 can match nowhere else, so this
    // is a prefix test.
    static bool TemporaireListe()
    {
        for (dicoperso::Dico const &d : dicoperso::DonneListeDicos(*perso, dicoperso::MasqueTousLesDicos, nullptr, 6))
            if (U8(d.nom).rfind("Dictionnaire interne temporaire", 0) == 0)
                return true;
        return false;
    }

    // The word a user reaches by typing it.
    static UniChaine Fragment(char const *texte)
    {
        // Goes through the change-of-language proposal, asked for French, because its answer
        // carries the word's fragment. The expectation is not fatal, since a fatal one cannot be
        // used in a function that returns a value; on failure the caller gets an empty fragment.
        std::optional<dictionnaires::Proposition> const p =
            dictionnaires::DonnePropositionChangerLangue(racineSuite, *perso, eLangue::Francais, U(texte));
        EXPECT_TRUE(p.has_value()) << texte;
        return p ? p->mot.fragmentEncoday : UniChaine();
    }

    // Reads the whole dictionary, with no filter, and sorts the written forms so that comparisons
    // do not depend on the engine's order. Duplicates stay: a duplicated word appears twice, which
    // the tests that count entries rely on.
    static std::vector<std::string> Formes(nbk::ChaineN const &id)
    {
        std::vector<std::string> r;
        for (dicoperso::MotDico const &m :
             dicoperso::DonneListeMots(racineSuite, *perso, id, DLocale(DLocale::kFrancaisCanada), nullptr))
            r.push_back(U8(m.forme));
        std::sort(r.begin(), r.end());
        return r;
    }

    // A French noun entry as the engine would make it of the text.
    static dicoperso::DetailMotFR Nom(char const *forme, char const *pluriel)
    {
        // The entry is built by hand, without asking the engine for inflections: number 1 carries
        // the form itself and number 2 the plural given. Invented words such as "zorblatte" can
        // thus be added with known content.
        dicoperso::DetailMotFR d;
        d.categorie = dicoperso::CategorieFR{0};
        d.graphie = N(forme);
        d.flexions = {{1, N(forme)}, {2, N(pluriel)}};
        return d;
    }

    static inline ContextePerso *perso = nullptr;
    // Starts as a failure, so SetUp cannot pass unless the initialisation really ran and reported
    // success.
    static inline libparlance::ErreurChargement code = libparlance::kErreurModuleRefuse;
    // A trace root of its own for the static helpers, which have no fixture instance and cannot
    // reach racine.
    static inline StTrace racineSuite{"ServicesDicoPerso", StTraceRacine{}};
    StTrace racine{"ServicesDicoPerso", StTraceRacine{}};
    std::unique_ptr<boost::asio::thread_pool> pool;
    std::unique_ptr<HoteCorrecteurEssai> session;
    std::vector<std::string> erreurs;
    CompteursBassinInterfacesRovavo avant;
};

// Follows an unknown word through the whole exchange: detected, proposed, added, then no longer
// reported. Each stage uses what the one before returned, so the checks between them are fatal
// where a value is about to be dereferenced.
TEST_F(ServicesDicoPerso, MotInconnuPrevuAjoutePuisReconnu)
{
    std::string const texte = "Le glorbifieur est arrivé. Le chat dort sur le tapis.";
    HoteCorrecteurEssai &s = Ouvre(texte);
    std::vector<Souligne> const avantAjout = Soulignes(s, texte);
    // Both the text and the kind are compared, so that another sort of detection on the same word
    // is not taken for the unknown-word one.
    auto const inconnu = std::find_if(avantAjout.begin(), avantAjout.end(),
                                      [](auto const &x) { return x.mot == "glorbifieur" && x.genre == 0; });
    ASSERT_NE(inconnu, avantAjout.end());

    // The same detection twice is one proposal.
    actions::PrevoirAjoutsDicoPerso prevoir;
    for (int i = 0; i < 2; ++i) {
        AjoutDicoPersoDemanday demande;
        demande.idPhrase = inconnu->idPhrase;
        demande.idDetection = inconnu->idDetection;
        prevoir.demandes.push_back(demande);
    }
    // The recorded events are emptied before the request and not after it; the wait below then
    // answers to this request alone, and an event that arrives quickly is not lost.
    s.Vide();
    s.Appliquer(prevoir);
    ASSERT_TRUE(s.Attends([](auto const &e) { return HoteCorrecteurEssai::Compte<ev::PropositionAjoutsDicoPerso>(e) > 0; }));
    std::vector<ev::PropositionAjoutsDicoPerso> const propositions = s.DeType<ev::PropositionAjoutsDicoPerso>();
    ASSERT_EQ(propositions.size(), 1u);
    ASSERT_EQ(propositions[0].ajouts.size(), 1u);
    AjoutDicoPersoProposay const &ajout = propositions[0].ajouts[0];
    // The detail is a variant whose first alternative is the French word. The check is fatal
    // because std::get<0> just below would throw on another alternative.
    ASSERT_EQ(ajout.detailMot.index(), 0u) << "a French word";
    dicoperso::DetailMotFR const &detail = std::get<0>(ajout.detailMot);
    EXPECT_EQ(U8(detail.graphie), "glorbifieur");
    EXPECT_FALSE(detail.flexions.empty());
    EXPECT_FALSE(ajout.chaineCategorie.EstVide());
    // Working out the proposal needs a temporary dictionary. Its removal is checked in three
    // places: the list the services give, the dictionaries open on the controller, and the share
    // table.
    EXPECT_FALSE(TemporaireListe()) << "the temporary dictionary is gone";
    nbk::ListeC<nbk::ChaineN> ouverts;
    perso->DonneCtrlDicoPerso().ListeDicosPersosOuverts(ouverts);
    EXPECT_EQ(ouverts.Taille(), 0u);
    EXPECT_TRUE(perso->DonneDicoInfosComplementaires().infosPartageDicos[dicoperso::TypeDicoMots].empty())
        << "nothing is left for the online account to delete";
    EXPECT_TRUE(erreurs.empty());

    // The front end adds it as proposed.
    std::optional<nbk::ChaineN> const id = dicoperso::Creer(racine, *perso, U("Mes mots"), dicoperso::TypeDicoMots);
    ASSERT_TRUE(id);
    // The delegate collects the spellings changed by the service calls it is passed to. They are
    // what the session has to be told afterwards.
    dicoperso::DicoPersoDelegueMots delegue(*perso);
    // The proposed detail is passed on untouched, which shows that a proposal is a complete entry
    // and needs nothing added by the front end. The number returned is what reads the entry back.
    std::optional<unsigned int> const no = dicoperso::AjouterMot(racine, *perso, *id, ajout.detailMot,
                                                                 DLocale(DLocale::kFrancaisCanada), &delegue);
    ASSERT_TRUE(no);
    EXPECT_EQ(Formes(*id), std::vector<std::string>{"glorbifieur"});
    std::optional<dicoperso::DetailMot> const relu = dicoperso::DonneDetailMot(racine, *perso, *id, *no);
    ASSERT_TRUE(relu && relu->index() == 0);
    EXPECT_EQ(std::get<0>(*relu).graphie, detail.graphie);
    std::vector<nbk::ChaineN> const graphies = delegue.DonneChainesGraphiesModifiees(true);
    ASSERT_NE(std::find(graphies.begin(), graphies.end(), N("glorbifieur")), graphies.end());
    std::vector<dicoperso::Dico> const dicos = dicoperso::DonneListeDicos(*perso, dicoperso::MasqueDicoMots, nullptr, 6);
    ASSERT_EQ(dicos.size(), 1u);
    EXPECT_EQ(U8(dicos[0].nom), "Mes mots");
    EXPECT_EQ(dicos[0].nbMots, 1u);
    EXPECT_TRUE(dicos[0].actif);

    // Telling the session makes a new document version, so the number is read beforehand and the
    // wait is for the next one. After the opening at version 1, that is version 2.
    uint32_t const version = s.DonneVersionDocument();
    actions::MajDicoPerso maj;
    maj.chaines = graphies;
    // Emptied so that the analyses counted below are only those the update caused. The document
    // has two sentences, and a count of 1 shows that the second was left alone.
    s.Vide();
    s.MajDicoPerso(maj, [] { return true; });
    ASSERT_TRUE(s.AttendsFinAnalyse(version + 1));
    s.AttendsFinTraitements();
    std::vector<ev::AnalyseLocale> const refaites = s.DeType<ev::AnalyseLocale>();
    ASSERT_EQ(refaites.size(), 1u) << "only the sentence holding the word";
    for (correcteur::analyse::Detection const &d : refaites[0].resultats.detections)
        EXPECT_NE(texte.substr(static_cast<std::size_t>(d.intervalle.borneDebut), 11), "glorbifieur");
}

// Two ways for a request to bring nothing: a target that cannot be found still answers with an
// empty proposal, whereas an interval of no length is an error that ends the session. The
// erroneous request comes last because nothing more can be asked of the session after it.
TEST_F(ServicesDicoPerso, PrevisionsRefusees)
{
    std::string const texte = "Le glorbifieur est arrivé.";
    HoteCorrecteurEssai &s = Ouvre(texte);
    // A detection of no sentence and an interval of no zone: nothing to
    // propose, and still one event.
    actions::PrevoirAjoutsDicoPerso vide;
    AjoutDicoPersoDemanday absente;
    // A fresh identifier is well formed but belongs to no sentence of the document, so the lookup
    // fails and not the reading of the request.
    absente.idPhrase = libquorvel::NouvelUuid();
    absente.idDetection = 4;
    vide.demandes.push_back(absente);
    s.Vide();
    s.Appliquer(vide);
    ASSERT_TRUE(s.Attends([](auto const &e) { return HoteCorrecteurEssai::Compte<ev::PropositionAjoutsDicoPerso>(e) > 0; }));
    EXPECT_TRUE(s.DeType<ev::PropositionAjoutsDicoPerso>()[0].ajouts.empty());

    // An interval of the text is a word too; an empty one ends the session
    // with its message and sends no proposal, whatever else was asked.
    actions::PrevoirAjoutsDicoPerso mauvais;
    AjoutDicoPersoDemanday bon;
    // The valid interval is half open: 14 - 3 = 11, the length of "glorbifieur". It comes first in
    // the request, which shows that the good part is not proposed on its own when a later part is
    // wrong.
    bon.intervalle = IntervalleDocument{Coord1D(3), Coord1D(14)};
    AjoutDicoPersoDemanday nul;
    nul.intervalle = IntervalleDocument{Coord1D(5), Coord1D(5)};
    mauvais.demandes = {bon, nul};
    s.Vide();
    s.Appliquer(mauvais);
    ASSERT_TRUE(s.AttendsErreur());
    EXPECT_NE(s.DeType<ev::Erreur>()[0].erreur.find("a une longueur nulle"), std::string::npos);
    EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::PropositionAjoutsDicoPerso>(s.Evenements()), 0u);
    // The temporary dictionary must also go when the request fails half way.
    EXPECT_FALSE(TemporaireListe());
}

// The word is designated by its place in the document instead of by a detection, and the same
// entry must come of it. No detection identifier is set in the request.
TEST_F(ServicesDicoPerso, PrevisionParIntervalle)
{
    std::string const texte = "Le glorbifieur est arrivé.";
    HoteCorrecteurEssai &s = Ouvre(texte);
    actions::PrevoirAjoutsDicoPerso prevoir;
    AjoutDicoPersoDemanday demande;
    demande.intervalle = IntervalleDocument{Coord1D(3), Coord1D(14)};
    prevoir.demandes.push_back(demande);
    s.Vide();
    s.Appliquer(prevoir);
    ASSERT_TRUE(s.Attends([](auto const &e) { return HoteCorrecteurEssai::Compte<ev::PropositionAjoutsDicoPerso>(e) > 0; }));
    // The proposals are copied out, so the checks below do not depend on how long the vector
    // returned by DeType lives.
    std::vector<AjoutDicoPersoProposay> const ajouts = s.DeType<ev::PropositionAjoutsDicoPerso>()[0].ajouts;
    ASSERT_EQ(ajouts.size(), 1u);
    ASSERT_EQ(ajouts[0].detailMot.index(), 0u);
    EXPECT_EQ(U8(std::get<0>(ajouts[0].detailMot).graphie), "glorbifieur");
    EXPECT_FALSE(TemporaireListe());
}

// The trigger is a word of the engine's own lexicon and not of a personal dictionary. The test
// covers adding the rule, reading it back, refusing two bad ones, and finally which sentence the
// session takes up again.
TEST_F(ServicesDicoPerso, AlerteSurUnMotDuLexique)
{
    std::string const texte = "Les fichiers sont là. Le chat dort sur le tapis.";
    HoteCorrecteurEssai &s = Ouvre(texte);
    std::vector<Souligne> const sansRegle = Soulignes(s, texte);
    // The starting point: without the rule nothing underlines the word, so the new analysis
    // further down can be put down to the rule.
    ASSERT_FALSE(EstSouligne(sansRegle, "fichiers"));

    std::optional<nbk::ChaineN> const liste =
        dicoperso::Creer(racine, *perso, U("Mes règles"), dicoperso::TypeDicoAlertes);
    ASSERT_TRUE(liste);
    dicoperso::DetailAlerte detail;
    detail.langue = 0;
    // Only the fragment is filled in. The spelling is left empty and yet reads back as "fichier"
    // further down, so the service works it out from the fragment.
    detail.declencheur = dicoperso::RefMot{Fragment("fichier"), nbk::ChaineN(), UniChaine()};
    detail.correction = nbk::ChaineN();
    // In these tests kind 1 goes with a trigger and an empty correction, and kind 3 with a text to
    // replace and its replacement. Keep the two together when writing another rule.
    detail.typeAlerte = static_cast<dicoperso::eTypeAlerte>(1);
    detail.titre = N("À vérifier");
    detail.explication = N("Préférer « document ».");
    dicoperso::ChangementsAlertes changements;
    // The set starts with an entry that means nothing. Finding it empty after the call shows that
    // the service replaces the content of the set instead of adding to it.
    std::set<nbk::ChaineN> dependants{N("rien")};
    std::optional<nbk::ChaineN> const regle = dicoperso::AjouterAlerte(
        *perso, *liste, detail, DLocale(DLocale::kFrancaisCanada), &changements, &dependants);
    ASSERT_TRUE(regle);
    EXPECT_TRUE(dependants.empty()) << "a lexicon word depends on no personal dictionary";
    EXPECT_EQ(changements.etatsParAlerte[*regle], dicoperso::kAlerteValide);
    ASSERT_EQ(changements.fragmentsDeclencheurs.size(), 1u);
    std::optional<std::vector<dicoperso::Alerte>> const lignes =
        dicoperso::DonneListeAlertes(*perso, *liste, DLocale(DLocale::kFrancaisCanada), nullptr);
    ASSERT_TRUE(lignes && lignes->size() == 1);
    EXPECT_EQ((*lignes)[0].identificateur, *regle);
    // The first alternative of the trigger is a reference to a word, the other form being a plain
    // text. The check must hold before std::get<0>.
    ASSERT_EQ((*lignes)[0].declencheur.index(), 0u);
    EXPECT_EQ(U8(std::get<0>((*lignes)[0].declencheur).graphie), "fichier");
    std::optional<dicoperso::DetailAlerte> const relu = dicoperso::DonneDetailAlerte(racine, *perso, *liste, *regle);
    ASSERT_TRUE(relu);
    EXPECT_EQ(U8(relu->explication), "Préférer « document ».");

    // A rule of no kind is refused and nothing is added.
    dicoperso::DetailAlerte sansGenre = detail;
    sansGenre.typeAlerte = static_cast<dicoperso::eTypeAlerte>(7);
    EXPECT_FALSE(dicoperso::AjouterAlerte(*perso, *liste, sansGenre, DLocale(DLocale::kFrancaisCanada), nullptr, nullptr));
    dicoperso::DetailAlerte perdu = detail;
    // The rule is complete apart from a fragment that designates no word, so the trigger alone
    // explains the refusal.
    perdu.declencheur = dicoperso::RefMot{U("fragment-inconnu"), nbk::ChaineN(), UniChaine()};
    EXPECT_FALSE(dicoperso::AjouterAlerte(*perso, *liste, perdu, DLocale(DLocale::kFrancaisCanada), nullptr, nullptr));
    EXPECT_EQ(dicoperso::DonneListeAlertes(*perso, *liste, DLocale(DLocale::kFrancaisCanada), nullptr)->size(), 1u);

    uint32_t const version = s.DonneVersionDocument();
    actions::MajDicoPerso maj;
    // The session receives the fragments of the triggers in mots, where the test of an added word
    // sends spellings in chaines. The changes returned by the service already hold them in that
    // form.
    maj.mots = std::vector<UniChaine>(changements.fragmentsDeclencheurs.begin(), changements.fragmentsDeclencheurs.end());
    s.Vide();
    s.MajDicoPerso(maj, [] { return true; });
    ASSERT_TRUE(s.AttendsFinAnalyse(version + 1));
    s.AttendsFinTraitements();
    // The rule's trigger word sends back to analysis the sentence that holds
    // one of its forms, and that one alone.
    std::vector<ev::AnalyseLocale> const refaites = s.DeType<ev::AnalyseLocale>();
    ASSERT_EQ(refaites.size(), 1u);
    std::vector<ev::NouveauDecoupage> const decoupages = s.DeType<ev::NouveauDecoupage>();
    ASSERT_FALSE(decoupages.empty());
    ASSERT_EQ(decoupages.back().nouvellesPhrases.size(), 1u);
    // The sentence at position 0 holds "fichiers" while the rule was given "fichier": the plural
    // is found through the word and not by comparing texts.
    EXPECT_EQ(decoupages.back().nouvellesPhrases[0].debut.position, 0);
}

// First the file name or the message for each pairing of dictionary kind and format, then a round
// trip. The originals are forgotten in between, so what is read at the end can only come from the
// exported bytes.
TEST_F(ServicesDicoPerso, ExportationPuisImportationDansUnProfilNeuf)
{
    std::optional<nbk::ChaineN> const mots = dicoperso::Creer(racine, *perso, U("Lexique"), dicoperso::TypeDicoMots);
    std::optional<nbk::ChaineN> const liste = dicoperso::Creer(racine, *perso, U("Règles"), dicoperso::TypeDicoAlertes);
    ASSERT_TRUE(mots && liste);
    DLocale const locale(DLocale::kFrancaisCanada);
    for (auto const &[forme, pluriel] : {std::pair{"glorbifieur", "glorbifieurs"}, std::pair{"zorblatte", "zorblattes"}})
        ASSERT_TRUE(dicoperso::AjouterMot(racine, *perso, *mots, Nom(forme, pluriel), locale, nullptr));
    dicoperso::DetailAlerte detail;
    detail.langue = 0;
    detail.declencheur = N("à la base");
    detail.correction = N("au départ");
    detail.typeAlerte = static_cast<dicoperso::eTypeAlerte>(3);
    detail.titre = N("Reformuler");
    detail.explication = N("Tournure familière.");
    ASSERT_TRUE(dicoperso::AjouterAlerte(*perso, *liste, detail, locale, nullptr, nullptr));

    // One case of export. The last field is the expected file name when the export succeeds and
    // the expected message when it does not, so a single comparison covers both.
    struct Cas {
        nbk::ChaineN id;
        dicoperso::eFormatFichier format;
        bool reussit;
        std::string nomOuErreur;
    };
    // The name comes from the dictionary and the extension from the format: "Lexique" gives
    // "Lexique.txt" by default and "Lexique.xml" in XML, while a list has ".aprs". The cases that
    // fail are a format of the other kind, a value outside the formats and an unknown identifier,
    // each with its own message.
    for (Cas const &c : std::vector<Cas>{
             {*mots, dicoperso::kFormatDefaut, true, "Lexique.txt"},
             {*mots, dicoperso::kFormatXML, true, "Lexique.xml"},
             {*mots, dicoperso::kFormatListeAlertes, false, "Ce format de sortie n’est pas disponible pour un dictionnaire de mots."},
             {*liste, dicoperso::kFormatDefaut, true, "Règles.aprs"},
             {*liste, dicoperso::kFormatXML, false, "Ce format de sortie n’est pas disponible pour une liste de règles."},
             {*liste, static_cast<dicoperso::eFormatFichier>(9), false, "Le format de sortie demandé est invalide."},
             {N("inconnu"), dicoperso::kFormatDefaut, false, "Le dictionnaire ou la liste de règles à exporter est introuvable."},
         }) {
        auto sortie = std::make_shared<nbk::TamponMemoire>(256);
        UniChaine erreur;
        std::optional<dicoperso::InfoExportation> const info = dicoperso::Exporte(
            racine, *perso, c.id, c.format, sortie, erreur, locale, dicoperso::MasqueTousLesDicos);
        EXPECT_EQ(info.has_value(), c.reussit) << c.nomOuErreur;
        EXPECT_EQ(info ? U8(info->nomFichier) : U8(erreur), c.nomOuErreur);
        if (info) {
            EXPECT_GT(sortie->Taille(), 0u) << c.nomOuErreur;
        }
    }

    // What goes out comes back, into new ones.
    std::map<dicoperso::eTypeDico, std::string> exports;
    for (auto const &[id, format] : {std::pair{*mots, dicoperso::kFormatXML}, std::pair{*liste, dicoperso::kFormatDefaut}}) {
        auto sortie = std::make_shared<nbk::TamponMemoire>(256);
        UniChaine erreur;
        std::optional<dicoperso::InfoExportation> const info =
            dicoperso::Exporte(racine, *perso, id, format, sortie, erreur, locale, dicoperso::MasqueTousLesDicos);
        ASSERT_TRUE(info) << U8(erreur);
        // Filed under the type the export reports and not the one asked for, so a wrong type would
        // leave the import further down with an empty source.
        exports[info->type] = Octets(*sortie);
    }
    // Both are forgotten before new ones of the same names are created, so neither the names nor
    // the identifiers stored in the files meet the originals.
    ASSERT_TRUE(dicoperso::Oublier(*perso, *mots, dicoperso::MasqueTousLesDicos, nullptr));
    ASSERT_TRUE(dicoperso::Oublier(*perso, *liste, dicoperso::MasqueTousLesDicos, nullptr));
    std::optional<nbk::ChaineN> const mots2 = dicoperso::Creer(racine, *perso, U("Lexique"), dicoperso::TypeDicoMots);
    std::optional<nbk::ChaineN> const liste2 = dicoperso::Creer(racine, *perso, U("Règles"), dicoperso::TypeDicoAlertes);
    ASSERT_TRUE(mots2 && liste2);
    dicoperso::DicoPersoDelegueMots delegue(*perso);
    auto const [typeMots, resultatMots] = dicoperso::Importe(*perso, *mots2, Tampon(exports[dicoperso::TypeDicoMots]),
                                                             locale, std::nullopt, &delegue, nullptr,
                                                             dicoperso::MasqueTousLesDicos);
    EXPECT_EQ(typeMots, dicoperso::TypeDicoMots);
    EXPECT_FALSE(resultatMots.ADesErreurs());
    EXPECT_EQ(resultatMots.motsImportes.size(), 2u);
    EXPECT_EQ(Formes(*mots2), (std::vector<std::string>{"glorbifieur", "zorblatte"}));
    dicoperso::ChangementsAlertes changements;
    std::string const octetsListe = exports[dicoperso::TypeDicoAlertes];
    // The limit given is exactly the size of the file and the import goes through: the limit is
    // inclusive. The next test refuses a source one byte longer than its limit.
    auto const [typeListe, resultatListe] =
        dicoperso::Importe(*perso, *liste2, Tampon(octetsListe), locale,
                           static_cast<uint64_t>(octetsListe.size()), nullptr, &changements, dicoperso::MasqueTousLesDicos);
    EXPECT_EQ(typeListe, dicoperso::TypeDicoAlertes);
    EXPECT_FALSE(resultatListe.ADesErreurs());
    ASSERT_EQ(resultatListe.alertesImportees.size(), 1u);
    // The text that triggers the imported rule is reported as changed, as it is for a rule added
    // by hand, so a session can be told of an import in the same way.
    EXPECT_EQ(changements.textesDeclencheurs, std::set<nbk::ChaineN>{N("à la base")});
    std::optional<std::vector<dicoperso::Alerte>> const regles =
        dicoperso::DonneListeAlertes(*perso, *liste2, locale, nullptr);
    ASSERT_TRUE(regles && regles->size() == 1);
    EXPECT_EQ((*regles)[0].declencheur, dicoperso::DesignationMot(N("à la base")));
    EXPECT_EQ((*regles)[0].correction, dicoperso::DesignationMot(N("au départ")));
}

// Refusals before reading come first, each with its own error value and no type. Then come
// contents the engine has to make what it can of, where a type is returned in any case.
TEST_F(ServicesDicoPerso, ImportationsRefuseesOuEndommagees)
{
    std::optional<nbk::ChaineN> const mots = dicoperso::Creer(racine, *perso, U("Lexique"), dicoperso::TypeDicoMots);
    ASSERT_TRUE(mots);
    DLocale const locale(DLocale::kFrancaisCanada);
    // Leaves out both the delegate and the changes, which are optional. The identifier remains a
    // parameter because one case aims at a dictionary that does not exist.
    auto const importe = [&](std::shared_ptr<nbk::FluxEntree> source, std::optional<uint64_t> limite,
                             nbk::ChaineN const &id) {
        return dicoperso::Importe(*perso, id, std::move(source), locale, limite, nullptr, nullptr,
                                  dicoperso::MasqueTousLesDicos);
    };
    std::string const deux = "glorbifieur\nzorblatte\n";
    {
        auto const [type, r] = importe(nullptr, std::nullopt, *mots);
        EXPECT_FALSE(type);
        ASSERT_EQ(r.erreurs.size(), 1u);
        EXPECT_EQ(r.erreurs[0].valeur, 2);
    }
    {
        // "glorbifieur" and "zorblatte" with their line ends make 11 + 1 + 9 + 1 = 22 bytes, so a
        // limit of 21 is passed by a single byte.
        auto const [type, r] = importe(Tampon(deux), deux.size() - 1, *mots);
        EXPECT_FALSE(type);
        ASSERT_EQ(r.erreurs.size(), 1u);
        EXPECT_EQ(r.erreurs[0].valeur, 8);
        EXPECT_EQ(U8(r.erreurs[0].chaine), "Le fichier source fourni est trop volumineux.");
    }
    {
        auto const [type, r] = importe(Tampon(deux), std::nullopt, N("inconnu"));
        EXPECT_FALSE(type);
        ASSERT_EQ(r.erreurs.size(), 1u);
        EXPECT_EQ(r.erreurs[0].valeur, 1);
    }
    // The three refusals must have left the dictionary empty, since the counts that follow start
    // from it.
    EXPECT_TRUE(Formes(*mots).empty()) << "nothing imported before the import";

    // Damaged streams: whatever the engine reports, the words it added are
    // exactly those the result lists, and every added number is a word.
    std::string const longue(10000, 'x');
    for (std::string const &contenu : std::vector<std::string>{
             "", "\xEF\xBB", "glorbi\xC3", "<?xml version=\"1.0\"?><dicoperso><mot", longue + "\n",
             "<b>glorbifieur</b>\n\x01\x02zorblatte\n", "\xFF\xFEg\0l\0o\0", "glorbifieur\tnom\tm\tbidule\t\t\t\n"}) {
        std::set<std::string> const avantImport(Formes(*mots).begin(), Formes(*mots).end());
        auto const [type, r] = importe(Tampon(contenu), std::nullopt, *mots);
        // The type comes from the dictionary aimed at and not from the content, so it is known
        // even when nothing in the source can be read.
        EXPECT_EQ(type, dicoperso::TypeDicoMots);
        std::vector<std::string> const apres = Formes(*mots);
        EXPECT_EQ(apres.size(), avantImport.size() + r.motsImportes.size()) << contenu.substr(0, 40);
    }
}

// The received bytes are taken from a dictionary that then gets one word more. The user's copy
// holds two words and the received one a single word, so after each call the words alone tell
// which of the two is there.
TEST_F(ServicesDicoPerso, DicoRecuEnBase64SelonLaStrategie)
{
    DLocale const locale(DLocale::kFrancaisCanada);
    std::optional<nbk::ChaineN> const id = dicoperso::Creer(racine, *perso, U("Partagé"), dicoperso::TypeDicoMots);
    ASSERT_TRUE(id);
    ASSERT_TRUE(dicoperso::AjouterMot(racine, *perso, *id, Nom("glorbifieur", "glorbifieurs"), locale, nullptr));
    // The bytes the online account would send: the dictionary as stored.
    std::string recu;
    // Looks among the open dictionaries for the stream of this one and copies its bytes when it is
    // held in memory. If none matches, recu stays empty and the check below stops the test.
    for (rdico::InfoFluxDicoPerso const &f : perso->DonneCtrlDicoPerso().InfosFluxDicosPersosOuverts())
        if (f.identifiant == *id)
            if (auto const *t = dynamic_cast<nbk::TamponMemoire const *>(f.flux.sortieBinaire.get()))
                recu = Octets(*t);
    ASSERT_FALSE(recu.empty());
    UniChaine const base64 = dicoperso::EncodeDonneesBase64(*Tampon(recu));
    // The user's own copy moved on since.
    ASSERT_TRUE(dicoperso::AjouterMot(racine, *perso, *id, Nom("zorblatte", "zorblattes"), locale, nullptr));
    std::vector<std::string> const local{"glorbifieur", "zorblatte"};

    // The strategy is taken as a number so that a value outside the enumeration can be passed too.
    // Only the text, the strategy and the limit vary from one call to the next.
    auto const ajoute = [&](UniChaine const &texte, int32_t strategie, std::optional<uint64_t> limite = std::nullopt) {
        return dicoperso::AjouteDicoAvecDonneesBase64(racine, *perso, texte, dicoperso::TypeDicoMots,
                                                      static_cast<dicoperso::StrategieDoublonDico>(strategie), limite,
                                                      nullptr, nullptr);
    };
    // Owned by the user: strategies 0 and 1 report it and keep it.
    for (int32_t strategie : {0, 1}) {
        dicoperso::ReponseAjoutDico const r = ajoute(base64, strategie);
        EXPECT_EQ(r.statut, dicoperso::ReponseAjoutDico::kDejaPresent) << strategie;
        EXPECT_EQ(r.nomExistant, std::optional<UniChaine>(U("Partagé")));
        EXPECT_FALSE(r.identifiant);
        EXPECT_EQ(Formes(*id), local);
    }
    // An unknown strategy is an error and does not fall back on one of the others.
    EXPECT_EQ(ajoute(base64, 5).statut, dicoperso::ReponseAjoutDico::kEchec);

    // Bad texts change nothing.
    std::string const b = U8(base64);
    // In turn: the last character missing, four characters foreign to the alphabet in front, one
    // padding sign too many, and nothing at all. Strategy 2 is used because it would add a copy,
    // so a text wrongly accepted would show in the count of dictionaries below.
    for (std::string const &mauvais : {b.substr(0, b.size() - 1), std::string("%%%%") + b, b + "=", std::string()}) {
        EXPECT_EQ(ajoute(U(mauvais), 2).statut, dicoperso::ReponseAjoutDico::kEchec) << mauvais.substr(0, 10);
    }
    EXPECT_EQ(ajoute(base64, 2, recu.size() - 1).statut, dicoperso::ReponseAjoutDico::kTropGrand);
    // Twice the text stands for about twice the bytes allowed. It is not proper Base64 once joined
    // if the first half ends in padding, and the answer must still be about size: the length is
    // judged before decoding.
    EXPECT_EQ(ajoute(base64 + base64, 2, recu.size()).statut, dicoperso::ReponseAjoutDico::kTropGrand)
        << "refused from its length alone";
    EXPECT_EQ(dicoperso::DonneListeDicos(*perso, dicoperso::MasqueDicoMots, nullptr, 6).size(), 1u);

    // Strategy 2 adds a copy beside it.
    dicoperso::ReponseAjoutDico const copie = ajoute(base64, 2, recu.size());
    ASSERT_EQ(copie.statut, dicoperso::ReponseAjoutDico::kAjoute);
    ASSERT_TRUE(copie.identifiant);
    // The received data carry the identifier of the existing dictionary. The copy must take
    // another, or the two could not be told apart.
    EXPECT_NE(*copie.identifiant, *id);
    EXPECT_EQ(Formes(*copie.identifiant), std::vector<std::string>{"glorbifieur"});
    EXPECT_EQ(Formes(*id), local);
    // The copy is removed so that the count after the replacement is again 1.
    ASSERT_TRUE(dicoperso::Oublier(*perso, *copie.identifiant, dicoperso::MasqueDicoMots, nullptr));

    // Someone else's: strategy 0 replaces it, but only with data that read.
    dicoperso::AjouteInfoPartageDicoRecuHorsPull(racine, *perso, dicoperso::TypeDicoMots, *id, U("guid"), U("Partagé"),
                                                 1, false, true, false, false, U("autre"),
                                                 dicoperso::JournalErreursDicoPerso());
    std::string abime = recu;
    // Half of the stored bytes, encoded properly: the Base64 is valid and the failure comes from
    // the dictionary inside. The existing copy must not be given up before the new data have been
    // read.
    abime.resize(abime.size() / 2);
    EXPECT_EQ(ajoute(dicoperso::EncodeDonneesBase64(*Tampon(abime)), 0).statut, dicoperso::ReponseAjoutDico::kEchec);
    EXPECT_EQ(Formes(*id), local) << "the user's copy survives damaged data";
    dicoperso::ReponseAjoutDico const remplace = ajoute(base64, 0);
    ASSERT_EQ(remplace.statut, dicoperso::ReponseAjoutDico::kAjoute);
    // A replacement keeps the identifier, so whatever refers to the dictionary still finds it.
    // "zorblatte", added after the bytes were taken, is gone.
    EXPECT_EQ(remplace.identifiant, std::optional<nbk::ChaineN>(*id));
    EXPECT_EQ(Formes(*id), std::vector<std::string>{"glorbifieur"});
    EXPECT_EQ(dicoperso::DonneListeDicos(*perso, dicoperso::MasqueDicoMots, nullptr, 6).size(), 1u);

    // By file name.
    EXPECT_EQ(dicoperso::AjouteDicoRecuDuClient(racine, *perso, UniChemin(UniChaine(u"mots.txt")), base64, std::nullopt, nullptr,
                                                nullptr)
                  .statut,
              dicoperso::ReponseAjoutDico::kTypeInconnu);
    dicoperso::ReponseAjoutDico const client = dicoperso::AjouteDicoRecuDuClient(
        racine, *perso, UniChemin(UniChaine(u"Mots.ATQ")), base64, std::nullopt, nullptr, nullptr);
    EXPECT_EQ(client.statut, dicoperso::ReponseAjoutDico::kAjoute);
}

// The services return the type of what they acted on, and nothing when they did not act. Each
// expectation therefore checks both the effect and the kind of dictionary found.
TEST_F(ServicesDicoPerso, DicosEtListesGeres)
{
    std::optional<nbk::ChaineN> const mots = dicoperso::Creer(racine, *perso, U("Lexique"), dicoperso::TypeDicoMots);
    std::optional<nbk::ChaineN> const liste = dicoperso::Creer(racine, *perso, U("Règles"), dicoperso::TypeDicoAlertes);
    ASSERT_TRUE(mots && liste);
    EXPECT_EQ(dicoperso::Renommer(*perso, *mots, U("Vocabulaire"), dicoperso::MasqueTousLesDicos), dicoperso::TypeDicoMots);
    EXPECT_EQ(dicoperso::Renommer(*perso, *liste, U("Alertes"), dicoperso::MasqueTousLesDicos), dicoperso::TypeDicoAlertes);
    // The mask allows word dictionaries only, so a list is not found although its identifier
    // exists.
    EXPECT_FALSE(dicoperso::Renommer(*perso, *liste, U("x"), dicoperso::MasqueDicoMots));
    EXPECT_EQ(dicoperso::DonneNomDico(*perso, *mots, dicoperso::MasqueTousLesDicos), U("Vocabulaire"));
    EXPECT_EQ(dicoperso::DonneNomDico(*perso, *liste, dicoperso::MasqueTousLesDicos), U("Alertes"));

    EXPECT_EQ(dicoperso::Desactiver(*perso, *liste, dicoperso::MasqueTousLesDicos), dicoperso::TypeDicoAlertes);
    EXPECT_FALSE(dicoperso::Desactiver(*perso, *liste, dicoperso::MasqueTousLesDicos)) << "already inactive";
    EXPECT_EQ(dicoperso::Desactiver(*perso, *mots, dicoperso::MasqueTousLesDicos), dicoperso::TypeDicoMots);
    for (dicoperso::Dico const &d : dicoperso::DonneListeDicos(*perso, dicoperso::MasqueTousLesDicos, nullptr, 6))
        EXPECT_FALSE(d.actif) << U8(d.nom);
    EXPECT_EQ(dicoperso::Reactiver(*perso, *liste, dicoperso::MasqueTousLesDicos), dicoperso::TypeDicoAlertes);
    EXPECT_EQ(dicoperso::Reactiver(*perso, *mots, dicoperso::MasqueTousLesDicos), dicoperso::TypeDicoMots);

    // A filter limits the result to the identifiers it holds; a null one means no filter. A mask
    // of 0, below, admits no type and gives an empty list.
    std::set<nbk::ChaineN> const filtre{*liste};
    std::vector<dicoperso::Dico> const filtres =
        dicoperso::DonneListeDicos(*perso, dicoperso::MasqueTousLesDicos, &filtre, 6);
    ASSERT_EQ(filtres.size(), 1u);
    EXPECT_EQ(filtres[0].type, dicoperso::TypeDicoAlertes);
    EXPECT_TRUE(dicoperso::DonneListeDicos(*perso, static_cast<dicoperso::eMasqueTypeDico>(0), nullptr, 6).empty());

    // Someone else's dictionary imposed on the user: never renamed, never deactivated.
    dicoperso::AjouteInfoPartageDicoRecuHorsPull(racine, *perso, dicoperso::TypeDicoMots, *mots, U("g"), U("n"), 1,
                                                 false, true, true, false, std::nullopt,
                                                 dicoperso::JournalErreursDicoPerso());
    EXPECT_FALSE(dicoperso::Renommer(*perso, *mots, U("Autre"), dicoperso::MasqueTousLesDicos));
    EXPECT_FALSE(dicoperso::Desactiver(*perso, *mots, dicoperso::MasqueTousLesDicos));
    EXPECT_FALSE(dicoperso::AjouterMot(racine, *perso, *mots, Nom("glorbifieur", "glorbifieurs"),
                                       DLocale(DLocale::kFrancaisCanada), nullptr));
    EXPECT_EQ(dicoperso::DonneNomDico(*perso, *mots, dicoperso::MasqueTousLesDicos), U("Vocabulaire"));

    // The extension decides, whatever its capitals. An unknown extension and a name without one
    // both give no type, not a default one.
    for (auto const &[nom, type] : std::vector<std::pair<char16_t const *, std::optional<dicoperso::eTypeDico>>>{
             {u"Mots.ATQ", dicoperso::TypeDicoMots}, {u"Regles.Aprs", dicoperso::TypeDicoAlertes},
             {u"Mots.txt", std::nullopt}, {u"Mots", std::nullopt}})
        EXPECT_EQ(dicoperso::DonneTypeDicoPourNomFichier(UniChemin(UniChaine(nom))), type) << U8(UniChaine(nom));

    EXPECT_EQ(dicoperso::Supprimer(racine, *perso, *liste, dicoperso::MasqueTousLesDicos, nullptr),
              dicoperso::TypeDicoAlertes);
    EXPECT_FALSE(dicoperso::DonneNomDico(*perso, *liste, dicoperso::MasqueTousLesDicos));
}

// Goes over the life of one entry by its number, then shows what happens to a delegate the host
// had already installed on the controller.
TEST_F(ServicesDicoPerso, MotsModifiesEtSupprimes)
{
    DLocale const locale(DLocale::kFrancaisCanada);
    std::optional<nbk::ChaineN> const mots = dicoperso::Creer(racine, *perso, U("Lexique"), dicoperso::TypeDicoMots);
    ASSERT_TRUE(mots);
    std::optional<unsigned int> const no =
        dicoperso::AjouterMot(racine, *perso, *mots, Nom("glorbifieur", "glorbifieurs"), locale, nullptr);
    ASSERT_TRUE(no);
    dicoperso::DetailMotFR change = Nom("glorbifieur", "glorbifieurx");
    change.definitionFR = N("Machine qui glorbifie.");
    // The entry is changed in place: the number it was added under reads the new definition just
    // below.
    EXPECT_TRUE(dicoperso::ModifierMot(racine, *perso, *mots, *no, change, locale, nullptr));
    std::optional<dicoperso::DetailMot> const relu = dicoperso::DonneDetailMot(racine, *perso, *mots, *no);
    ASSERT_TRUE(relu && relu->index() == 0);
    EXPECT_EQ(U8(std::get<0>(*relu).definitionFR), "Machine qui glorbifie.");

    // An unsupported category is refused with its line, and the word stays.
    dicoperso::DetailMotEN anglais;
    anglais.categorie = dicoperso::CategorieEN{7};
    anglais.graphie = N("glorb");
    // Emptied so that the count below concerns the two refusals only.
    JournalGlog::Instance().Vide();
    EXPECT_FALSE(dicoperso::AjouterMot(racine, *perso, *mots, anglais, locale, nullptr));
    EXPECT_FALSE(dicoperso::ModifierMot(racine, *perso, *mots, *no, anglais, locale, nullptr));
    std::size_t lignes = 0;
    // Each line adds 1 when it holds both the prefix and the message, and 0 otherwise. One refused
    // addition and one refused change must give exactly 2.
    for (JournalGlog::Ligne const &l : JournalGlog::Instance().Lignes())
        lignes += l.texte.find("DicoPerso: ") != std::string::npos &&
                  l.texte.find("La catégorie n'est pas supportée.") != std::string::npos;
    EXPECT_EQ(lignes, 2u);
    EXPECT_EQ(std::get<0>(*dicoperso::DonneDetailMot(racine, *perso, *mots, *no)).definitionFR, change.definitionFR);
    // The number is far beyond the only entry, so the change finds nothing to apply to.
    EXPECT_FALSE(dicoperso::ModifierMot(racine, *perso, *mots, *no + 1000, change, locale, nullptr));

    // A delegate the host keeps on the controller (a window of the same
    // process) is there again after a service call that installs its own.
    dicoperso::DicoPersoDelegueMots fenetre(*perso);
    perso->DonneCtrlDicoPerso().MetsDelegue(&fenetre);
    dicoperso::DicoPersoDelegueMots delegue(*perso);
    EXPECT_TRUE(dicoperso::SupprimerMot(racine, *perso, *mots, *no, locale, &delegue));
    // Service calls install their own delegate on the controller for as long as they run. The
    // host's must be back afterwards, or its window would stop hearing of changes.
    EXPECT_EQ(perso->DonneCtrlDicoPerso().Delegue(), &fenetre);
    // The delegate is a local object and the controller belongs to the shared context, so the
    // pointer has to be taken off before the object goes out of scope. The checks in between are
    // not fatal, so this line is reached even when one of them fails.
    perso->DonneCtrlDicoPerso().MetsDelegue(nullptr);
    EXPECT_TRUE(Formes(*mots).empty());
    EXPECT_FALSE(dicoperso::SupprimerMot(racine, *perso, *mots, *no, locale, nullptr));
    EXPECT_TRUE(delegue.DonneChainesGraphiesModifiees(true).empty()) << "a deleted word has no written form left";
}

// Two threads add words and list dictionaries while the session is told of a change, all on one
// context. The words added are distinct, so the final count shows whether an addition was lost.
TEST_F(ServicesDicoPerso, DeuxFilsSurUnContextePendantUneAnalyse)
{
    std::optional<nbk::ChaineN> const mots = dicoperso::Creer(racine, *perso, U("Lexique"), dicoperso::TypeDicoMots);
    ASSERT_TRUE(mots);
    HoteCorrecteurEssai &s = Ouvre("Le glorbifieur est arrivé. Les zorblattes dorment.");
    std::vector<std::thread> fils;
    for (int f = 0; f < 2; ++f)
        fils.emplace_back([&, f] {
            for (int i = 0; i < 10; ++i) {
                // The number of the thread and of the turn make each form unique, from "mot0x0" to
                // "mot1x9".
                std::string const forme = "mot" + std::to_string(f) + "x" + std::to_string(i);
                dicoperso::AjouterMot(racine, *perso, *mots, Nom(forme.c_str(), (forme + "s").c_str()),
                                      DLocale(DLocale::kFrancaisCanada), nullptr);
                dicoperso::DonneListeDicos(*perso, dicoperso::MasqueTousLesDicos, nullptr, 6);
            }
        });
    actions::MajDicoPerso maj;
    maj.premierIndicateur = maj.secondIndicateur = true;
    s.MajDicoPerso(maj, [] { return true; });
    // Both threads are joined before the words are counted and before the vector goes: destroying
    // a thread that can still be joined would end the program.
    for (std::thread &t : fils)
        t.join();
    s.AttendsFinTraitements();
    // Two threads of ten turns each make 20 entries.
    EXPECT_EQ(Formes(*mots).size(), 20u);
}

// One rule is changed, copied, moved and deleted across two lists. The identifiers returned by the
// copy and the move are the ones to use afterwards.
TEST_F(ServicesDicoPerso, AlertesModifieesDupliqueesDeplacees)
{
    DLocale const locale(DLocale::kFrancaisCanada);
    std::optional<nbk::ChaineN> const a = dicoperso::Creer(racine, *perso, U("A"), dicoperso::TypeDicoAlertes);
    std::optional<nbk::ChaineN> const b = dicoperso::Creer(racine, *perso, U("B"), dicoperso::TypeDicoAlertes);
    ASSERT_TRUE(a && b);
    dicoperso::DetailAlerte detail;
    detail.langue = 0;
    detail.declencheur = N("à la base");
    detail.correction = N("au départ");
    detail.typeAlerte = static_cast<dicoperso::eTypeAlerte>(3);
    detail.titre = N("Reformuler");
    detail.explication = N("Tournure familière.");
    std::optional<nbk::ChaineN> const regle = dicoperso::AjouterAlerte(*perso, *a, detail, locale, nullptr, nullptr);
    ASSERT_TRUE(regle);

    // A refused edit leaves the rule as it was.
    dicoperso::DetailAlerte refuse = detail;
    // Two separate reasons for refusal: a trigger that designates no word, then an empty
    // explanation on a rule otherwise valid. The second starts again from the original detail so
    // that it has a single defect.
    refuse.declencheur = dicoperso::RefMot{U("fragment-inconnu"), nbk::ChaineN(), UniChaine()};
    EXPECT_FALSE(dicoperso::ModifierAlerte(*perso, *a, *regle, refuse, locale, nullptr, nullptr));
    refuse = detail;
    refuse.explication = nbk::ChaineN();
    EXPECT_FALSE(dicoperso::ModifierAlerte(*perso, *a, *regle, refuse, locale, nullptr, nullptr));
    EXPECT_EQ(dicoperso::DonneDetailAlerte(racine, *perso, *a, *regle)->explication, detail.explication);

    dicoperso::DetailAlerte change = detail;
    change.declencheur = N("de base");
    dicoperso::ChangementsAlertes changements;
    EXPECT_TRUE(dicoperso::ModifierAlerte(*perso, *a, *regle, change, locale, &changements, nullptr));
    // Both texts are needed: sentences with the old trigger must lose their underlining and those
    // with the new one may gain it.
    EXPECT_EQ(changements.textesDeclencheurs, (std::set<nbk::ChaineN>{N("à la base"), N("de base")}))
        << "the old trigger and the new one are analysed again";
    EXPECT_EQ(dicoperso::DonneDetailAlerte(racine, *perso, *a, *regle)->declencheur, dicoperso::DesignationMot(N("de base")));
    EXPECT_FALSE(dicoperso::ModifierAlerte(*perso, *a, N("inconnue"), change, locale, nullptr, nullptr));

    dicoperso::ChangementsAlertes duplication;
    std::optional<nbk::ChaineN> const copie = dicoperso::DupliquerAlerte(*perso, *a, *regle, locale, &duplication);
    ASSERT_TRUE(copie);
    EXPECT_NE(*copie, *regle);
    EXPECT_TRUE(duplication.etatsParAlerte.contains(*copie));
    // The copy has the trigger of the original, so no sentence would be judged otherwise and there
    // is nothing to analyse again. Its state is reported all the same.
    EXPECT_TRUE(duplication.textesDeclencheurs.empty());
    EXPECT_EQ(dicoperso::DonneListeAlertes(*perso, *a, locale, nullptr)->size(), 2u);

    std::optional<nbk::ChaineN> const deplacee = dicoperso::DeplacerAlerte(racine, *perso, *a, *b, *copie, locale);
    ASSERT_TRUE(deplacee);
    EXPECT_EQ(dicoperso::DonneListeAlertes(*perso, *a, locale, nullptr)->size(), 1u);
    ASSERT_EQ(dicoperso::DonneListeAlertes(*perso, *b, locale, nullptr)->size(), 1u);
    EXPECT_EQ(dicoperso::DonneListeAlertes(*perso, *b, locale, nullptr)->front().identificateur, *deplacee);
    EXPECT_FALSE(dicoperso::DeplacerAlerte(racine, *perso, *a, *b, N("inconnue"), locale));
    // The filter may name rules that are not in the list; "ailleurs" is simply ignored.
    std::set<nbk::ChaineN> const garder{*regle, N("ailleurs")};
    EXPECT_EQ(dicoperso::DonneListeAlertes(*perso, *a, locale, &garder)->size(), 1u);
    // An empty filter keeps nothing, whereas a null one keeps everything. An unknown list, next,
    // gives no value at all, which is different from a list without rules.
    std::set<nbk::ChaineN> const aucune;
    EXPECT_TRUE(dicoperso::DonneListeAlertes(*perso, *a, locale, &aucune)->empty());
    EXPECT_FALSE(dicoperso::DonneListeAlertes(*perso, N("inconnue"), locale, nullptr));

    EXPECT_TRUE(dicoperso::SupprimerAlerte(*perso, *a, *regle, locale, nullptr));
    EXPECT_FALSE(dicoperso::SupprimerAlerte(*perso, *a, *regle, locale, nullptr));

    // Values the service does not know become 0: 4 and -1 here, and 2 and 3 for the letter case
    // below. Kinds 0, 1 and 3 are passed on as they are.
    for (auto const &[service, moteur] : std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {1, 1}, {3, 3}, {4, 0}, {-1, 0}})
        EXPECT_EQ(dicoperso::DonneTypeAlertePerso(static_cast<dicoperso::eTypeAlerte>(service)), moteur) << service;
    for (auto const &[service, moteur] : std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {1, 1}, {2, 0}, {3, 0}})
        EXPECT_EQ(dicoperso::DonneTypeCasseAlertePerso(static_cast<dicoperso::eTypeCasseAlerte>(service)), moteur);
}

// A word is duplicated, then moved to another dictionary while a rule in a list refers to it. The
// rule has to stay valid and depend on the new dictionary.
TEST_F(ServicesDicoPerso, MotsDupliquesEtDeplaces)
{
    DLocale const locale(DLocale::kFrancaisCanada);
    std::optional<nbk::ChaineN> const a = dicoperso::Creer(racine, *perso, U("A"), dicoperso::TypeDicoMots);
    std::optional<nbk::ChaineN> const b = dicoperso::Creer(racine, *perso, U("B"), dicoperso::TypeDicoMots);
    std::optional<nbk::ChaineN> const liste = dicoperso::Creer(racine, *perso, U("Règles"), dicoperso::TypeDicoAlertes);
    ASSERT_TRUE(a && b && liste);
    std::optional<unsigned int> const no =
        dicoperso::AjouterMot(racine, *perso, *a, Nom("glorbifieur", "glorbifieurs"), locale, nullptr);
    ASSERT_TRUE(no);
    std::optional<unsigned int> const double_ = dicoperso::DupliquerMot(racine, *perso, *a, *no, locale, nullptr);
    ASSERT_TRUE(double_);
    EXPECT_NE(*double_, *no);
    // A dictionary accepts two entries of the same form; only their numbers tell them apart. The
    // second is deleted at once, so that a single word is left to move.
    EXPECT_EQ(Formes(*a), (std::vector<std::string>{"glorbifieur", "glorbifieur"}));
    ASSERT_TRUE(dicoperso::SupprimerMot(racine, *perso, *a, *double_, locale, nullptr));

    // A rule whose trigger is the word follows it.
    std::vector<dicoperso::MotDico> const lignes = dicoperso::DonneListeMots(racine, *perso, *a, locale, nullptr);
    ASSERT_EQ(lignes.size(), 1u);
    EXPECT_EQ(U8(lignes[0].forme), "glorbifieur");
    EXPECT_FALSE(lignes[0].categorieAbregee.EstVide());
    std::set<unsigned int> const aucun;
    EXPECT_TRUE(dicoperso::DonneListeMots(racine, *perso, *a, locale, &aucun).empty());
    std::vector<dicoperso::Alerte> regles;
    {
        // The block gives up the word's object before the word is moved. Its fragment, copied into
        // the rule's detail, is all that the rule needs.
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot = perso->DonneCtrlDicoPerso().DonneMotResultatPourMot(*no, *a);
        ASSERT_TRUE(mot);
        dicoperso::DetailAlerte detail;
        detail.langue = 0;
        detail.declencheur = dicoperso::RefMot{mot->DonneFragmentEncoday(false), nbk::ChaineN(), UniChaine()};
        detail.correction = nbk::ChaineN();
        detail.typeAlerte = static_cast<dicoperso::eTypeAlerte>(1);
        detail.titre = N("À vérifier");
        detail.explication = N("Mot de jargon.");
        std::set<nbk::ChaineN> dependants;
        ASSERT_TRUE(dicoperso::AjouterAlerte(*perso, *liste, detail, locale, nullptr, &dependants));
        // A trigger taken from a personal dictionary makes the list depend on that dictionary,
        // unlike the lexicon word of the earlier test.
        EXPECT_EQ(dependants, std::set<nbk::ChaineN>{*a});
    }
    std::map<nbk::ChaineN, std::set<nbk::ChaineN>> modifiees;
    std::optional<unsigned int> const deplace =
        dicoperso::DeplacerMot(racine, *perso, *a, *b, *no, locale, modifiees, nullptr);
    ASSERT_TRUE(deplace);
    EXPECT_TRUE(Formes(*a).empty());
    EXPECT_EQ(Formes(*b), std::vector<std::string>{"glorbifieur"});
    // The move reports the rules it had to touch, filed under their list. One list with one rule
    // gives one entry.
    ASSERT_EQ(modifiees.size(), 1u);
    EXPECT_EQ(modifiees.begin()->first, *liste);
    regles = *dicoperso::DonneListeAlertes(*perso, *liste, locale, nullptr);
    ASSERT_EQ(regles.size(), 1u);
    // The dependency has passed from the first dictionary to the second; had the rule kept the old
    // fragment, its trigger would designate a word that is no longer there.
    EXPECT_EQ(regles[0].dicosDependants, std::set<nbk::ChaineN>{*b});
    EXPECT_EQ(regles[0].etat, dicoperso::kAlerteValide);
    // The number belonged to the word in the first dictionary, which is now empty, so a second
    // move finds nothing.
    EXPECT_FALSE(dicoperso::DeplacerMot(racine, *perso, *a, *b, *no, locale, modifiees, nullptr));
}

// Rule lists go through the same two ways in as word dictionaries: as Base64, then as files
// imported into an existing list.
TEST_F(ServicesDicoPerso, ListesRecuesOuImporteesEndommagees)
{
    DLocale const locale(DLocale::kFrancaisCanada);
    std::optional<nbk::ChaineN> const liste = dicoperso::Creer(racine, *perso, U("Règles"), dicoperso::TypeDicoAlertes);
    ASSERT_TRUE(liste);
    dicoperso::DetailAlerte detail;
    detail.langue = 0;
    detail.declencheur = N("à la base");
    detail.correction = N("au départ");
    detail.typeAlerte = static_cast<dicoperso::eTypeAlerte>(3);
    detail.titre = N("Reformuler");
    detail.explication = N("Tournure familière.");
    ASSERT_TRUE(dicoperso::AjouterAlerte(*perso, *liste, detail, locale, nullptr, nullptr));
    auto sortie = std::make_shared<nbk::TamponMemoire>(256);
    UniChaine erreur;
    ASSERT_TRUE(dicoperso::Exporte(racine, *perso, *liste, dicoperso::kFormatDefaut, sortie, erreur, locale,
                                   dicoperso::MasqueTousLesDicos));
    std::string const fichier = Octets(*sortie);
    UniChaine const base64 = dicoperso::EncodeDonneesBase64(*Tampon(fichier));

    // The list received again: the user's own is reported, a copy is added.
    dicoperso::ChangementsAlertes changements;
    dicoperso::ReponseAjoutDico const doublon = dicoperso::AjouteDicoAvecDonneesBase64(
        racine, *perso, base64, dicoperso::TypeDicoAlertes, dicoperso::kSignalerDoublon, std::nullopt, nullptr, nullptr);
    EXPECT_EQ(doublon.statut, dicoperso::ReponseAjoutDico::kDejaPresent);
    EXPECT_EQ(doublon.nomExistant, std::optional<UniChaine>(U("Règles")));
    // The front end gives a file name and no strategy here, and the result is a copy beside the
    // original, as with the strategy that adds in every case.
    dicoperso::ReponseAjoutDico const copie = dicoperso::AjouteDicoRecuDuClient(
        racine, *perso, UniChemin(UniChaine(u"Règles.aprs")), base64, std::nullopt, nullptr, &changements);
    ASSERT_EQ(copie.statut, dicoperso::ReponseAjoutDico::kAjoute);
    ASSERT_TRUE(copie.identifiant);
    EXPECT_NE(*copie.identifiant, *liste);
    EXPECT_EQ(dicoperso::DonneListeAlertes(*perso, *copie.identifiant, locale, nullptr)->size(), 1u);
    EXPECT_EQ(changements.textesDeclencheurs, std::set<nbk::ChaineN>{N("à la base")});

    // Damaged list files: what the report lists is exactly what was added.
    std::optional<nbk::ChaineN> const cible = dicoperso::Creer(racine, *perso, U("Cible"), dicoperso::TypeDicoAlertes);
    ASSERT_TRUE(cible);
    // The contents vary from nothing to half a file, a rule of a kind out of range, two files end
    // to end and ten thousand opening brackets. They all go into the same list, so each turn
    // compares with the count just before it.
    for (std::string const &contenu :
         {std::string(), fichier.substr(0, fichier.size() / 2), std::string("{\"Alertes\":[{\"Type\":99}]}"),
          std::string("\xFF\xFE{\0\"\0"), fichier + fichier, std::string(10000, '[')}) {
        std::size_t const avant = dicoperso::DonneListeAlertes(*perso, *cible, locale, nullptr)->size();
        auto const [type, r] = dicoperso::Importe(*perso, *cible, Tampon(contenu), locale, std::nullopt, nullptr,
                                                  nullptr, dicoperso::MasqueTousLesDicos);
        EXPECT_EQ(type, dicoperso::TypeDicoAlertes);
        // The engine may keep some of the rules of a damaged file. What matters is that the report
        // names as many as were added, so that the front end can show or undo them.
        EXPECT_EQ(dicoperso::DonneListeAlertes(*perso, *cible, locale, nullptr)->size(), avant + r.alertesImportees.size())
            << contenu.substr(0, 30);
        ASSERT_TRUE(dicoperso::DonneListeAlertes(*perso, *liste, locale, nullptr));
    }
    // Data that are no list at all never reach the lists.
    for (std::string const &mauvais : {std::string("pas une liste"), fichier.substr(0, 20)})
        EXPECT_EQ(dicoperso::AjouteDicoAvecDonneesBase64(racine, *perso, dicoperso::EncodeDonneesBase64(*Tampon(mauvais)),
                                                         dicoperso::TypeDicoAlertes, dicoperso::kToujoursAjouter,
                                                         std::nullopt, nullptr, nullptr)
                      .statut,
                  dicoperso::ReponseAjoutDico::kEchec);
    // The original list, the copy received from the client and the target of the imports. The
    // refused data have created no fourth one.
    EXPECT_EQ(dicoperso::DonneListeDicos(*perso, dicoperso::MasqueDicoAlertes, nullptr, 6).size(), 3u);
}

// Replacements of identifiers are applied in one batch that mixes good ones with others that
// cannot be carried out, then a public subscription is ended. One that fails must not hold back
// the rest.
TEST_F(ServicesDicoPerso, AjustementsEtResiliations)
{
    DLocale const locale(DLocale::kFrancaisCanada);
    std::optional<nbk::ChaineN> const mots = dicoperso::Creer(racine, *perso, U("Lexique"), dicoperso::TypeDicoMots);
    std::optional<nbk::ChaineN> const liste = dicoperso::Creer(racine, *perso, U("Règles"), dicoperso::TypeDicoAlertes);
    ASSERT_TRUE(mots && liste);
    ASSERT_TRUE(dicoperso::AjouterMot(racine, *perso, *mots, Nom("glorbifieur", "glorbifieurs"), locale, nullptr));

    using dicoperso::AjustementDicos;
    AjustementDicos const motsNeufs =
        AjustementDicos::DonneNouveauRemplacementIdDico(dicoperso::RemplacerIdDicoPourPush, dicoperso::TypeDicoMots, *mots);
    AjustementDicos const listeNeuve =
        AjustementDicos::DonneNouveauRemplacementIdDico(dicoperso::RemplacerIdDicoPourFusion, dicoperso::TypeDicoAlertes, *liste);
    // Aims at a dictionary that does not exist. There is nothing left to do, so it counts as
    // applied and need not be offered again.
    AjustementDicos absent = AjustementDicos::DonneNouveauRemplacementIdDico(dicoperso::RemplacerIdDicoPourPush,
                                                                            dicoperso::TypeDicoMots, N("disparu"));
    AjustementDicos inconnu = absent;
    // A changed first byte gives the copy an identifier of its own; otherwise it would pass for
    // the same adjustment as the one it was copied from.
    inconnu.id[0] ^= 0xFF;
    inconnu.type = dicoperso::BorneSuperieure;
    // The new identifier of a list that a word dictionary already has.
    AjustementDicos collision = AjustementDicos::DonneNouveauRemplacementIdDico(dicoperso::RemplacerIdDicoPourPush,
                                                                               dicoperso::TypeDicoAlertes, *liste);
    std::get<dicoperso::DetailsRemplacerIdDico>(collision.details).idDicoApres = *mots;
    // Dated just before the replacement that frees the identifier. Taken in order of date, this
    // one meets the word dictionary while it still bears that identifier; handled later, it would
    // find it free and there would be no collision.
    collision.dateCreation = motsNeufs.dateCreation - 1;

    std::vector<nbk::ChaineN> dicos;
    std::vector<nbk::ChaineN> listes;
    JournalGlog::Instance().Vide();
    std::vector<boost::uuids::uuid> const appliques = dicoperso::AppliqueAjustementsDicos(
        racine, *perso, {motsNeufs, listeNeuve, absent, inconnu, collision}, dicos, listes);
    EXPECT_EQ(appliques.size(), 3u) << "the two replacements and the one with nothing left to do";
    nbk::ChaineN const nouveauMots = *motsNeufs.DonneIdDicoApres();
    nbk::ChaineN const nouvelleListe = *listeNeuve.DonneIdDicoApres();
    EXPECT_EQ(dicos, std::vector<nbk::ChaineN>{nouveauMots});
    EXPECT_NE(std::find(listes.begin(), listes.end(), nouvelleListe), listes.end());
    EXPECT_EQ(Formes(nouveauMots), std::vector<std::string>{"glorbifieur"});
    EXPECT_FALSE(dicoperso::DonneNomDico(*perso, *mots, dicoperso::MasqueTousLesDicos));
    EXPECT_EQ(dicoperso::DonneNomDico(*perso, nouvelleListe, dicoperso::MasqueTousLesDicos), U("Règles"));
    // One line for the type that is not handled and one for the identifier already taken. With the
    // 3 applied, that accounts for the 5 adjustments of the batch.
    std::size_t refus = 0;
    for (JournalGlog::Ligne const &l : JournalGlog::Instance().Lignes())
        refus += l.texte.find("ne sait pas traiter le type de l'ajustement") != std::string::npos ||
                 l.texte.find("déjà utilisé par un autre dictionnaire existant") != std::string::npos;
    EXPECT_EQ(refus, 2u);
    // Never twice.
    dicos.clear();
    listes.clear();
    // An adjustment already applied is recognised and skipped: it is neither returned nor reported
    // as a change.
    EXPECT_TRUE(dicoperso::AppliqueAjustementsDicos(racine, *perso, {motsNeufs}, dicos, listes).empty());
    EXPECT_TRUE(dicos.empty());

    // A subscription ended by its document's identifier; an unknown one is skipped.
    dicoperso::PartageRecu abonnement;
    abonnement.guid = U("doc-public");
    abonnement.nom = U("Lexique");
    abonnement.estAbonnementPublic = true;
    dicoperso::AjouteInfoPartageDicoRecuHorsPull(racine, *perso, dicoperso::TypeDicoMots, nouveauMots, abonnement);
    ASSERT_TRUE(dicoperso::DonneInfoPartageDico(*perso, dicoperso::TypeDicoMots, nouveauMots));
    EXPECT_TRUE(dicoperso::DonneInfoPartageDico(*perso, dicoperso::TypeDicoMots, nouveauMots)->EstContenuRecuHorsPull());
    dicoperso::AccumulateurChangements accumulateur;
    // A text is put in beforehand to show what happens to it: once everything is marked as
    // changed, the detailed list is pointless and is emptied.
    accumulateur.textes.insert(N("reste"));
    // The unknown identifier comes first, so the known one is reached only if the loop goes on
    // after a miss.
    std::vector<nbk::ChaineN> resilies = dicoperso::ReagisAResiliationAbonnementsPublicsParGuidsNuvaris(
        racine, *perso, {U("inconnu"), U("doc-public")}, dicos, listes, accumulateur);
    EXPECT_EQ(resilies, std::vector<nbk::ChaineN>{nouveauMots});
    EXPECT_EQ(dicos, std::vector<nbk::ChaineN>{nouveauMots});
    EXPECT_TRUE(accumulateur.toutAChange);
    EXPECT_TRUE(accumulateur.textes.empty());
    EXPECT_FALSE(dicoperso::DonneNomDico(*perso, nouveauMots, dicoperso::MasqueTousLesDicos));
}

// A dictionary received with its share record and its description. It is taken only when the user
// has none under the identifier the data carry.
TEST_F(ServicesDicoPerso, DicoRecuHorsPull)
{
    DLocale const locale(DLocale::kFrancaisCanada);
    std::optional<nbk::ChaineN> const id = dicoperso::Creer(racine, *perso, U("Partagé"), dicoperso::TypeDicoMots);
    ASSERT_TRUE(id);
    ASSERT_TRUE(dicoperso::AjouterMot(racine, *perso, *id, Nom("glorbifieur", "glorbifieurs"), locale, nullptr));
    std::string recu;
    for (rdico::InfoFluxDicoPerso const &f : perso->DonneCtrlDicoPerso().InfosFluxDicosPersosOuverts())
        if (f.identifiant == *id)
            if (auto const *t = dynamic_cast<nbk::TamponMemoire const *>(f.flux.sortieBinaire.get()))
                recu = Octets(*t);
    UniChaine const base64 = dicoperso::EncodeDonneesBase64(*Tampon(recu));
    dicoperso::PartageRecu partage;
    partage.guid = U("doc");
    partage.nom = U("Partagé");
    partage.version = 3;
    partage.estPartageay = true;
    // The user's own copy is there: refused.
    EXPECT_FALSE(dicoperso::AjouteDicoRecuHorsPull(racine, *perso, dicoperso::TypeDicoMots, base64, std::nullopt,
                                                   partage, nullptr, nullptr));
    // The same call is refused before this line and accepted after it; the presence of the user's
    // copy is the only difference in what it finds.
    ASSERT_TRUE(dicoperso::Oublier(*perso, *id, dicoperso::MasqueTousLesDicos, nullptr));
    dicoperso::InfoDico info;
    info.informations = dicoperso::Informations{};
    info.informations->description = U("Reçu");
    std::optional<nbk::ChaineN> const ajoute = dicoperso::AjouteDicoRecuHorsPull(
        racine, *perso, dicoperso::TypeDicoMots, base64, info, partage, nullptr, nullptr);
    // The identifier comes from the data, so it is the one the forgotten dictionary had. The
    // description and the share record must then be found under it.
    ASSERT_EQ(ajoute, std::optional<nbk::ChaineN>(*id));
    EXPECT_EQ(dicoperso::DonneInfoDico(*perso, dicoperso::TypeDicoMots, *id), std::optional<dicoperso::InfoDico>(info));
    std::optional<dicoperso::InfoPartageDico> const p = dicoperso::DonneInfoPartageDico(*perso, dicoperso::TypeDicoMots, *id);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->guid, std::optional<UniChaine>(U("doc")));
    EXPECT_TRUE(p->EstContenuRecuHorsPull());
    // The text cannot be decoded, so no dictionary is added.
    EXPECT_FALSE(dicoperso::AjouteDicoRecuHorsPull(racine, *perso, dicoperso::TypeDicoMots, U("####"), std::nullopt,
                                                   partage, nullptr, nullptr));
}

// Covers what a rule editor needs to fill its choices: inflections and variants of the trigger
// word, then titles by language.
TEST_F(ServicesDicoPerso, SuggestionsPourUneRegle)
{
    UniChaine const fichier = Fragment("fichier");
    std::optional<std::vector<dicoperso::FlexionAlertePossible>> const flexions =
        dicoperso::DonneFlexionsAlertePossibles(*perso, fichier, dicoperso::VariantesChoisies{});
    // A word that resolves gives a value, even when the engine lists no
    // inflection of it (the staged modules give none here yet).
    ASSERT_TRUE(flexions);
    for (dicoperso::FlexionAlertePossible const &f : *flexions)
        EXPECT_FALSE(f.graphies.empty()) << f.noFlexion;
    ASSERT_TRUE(dicoperso::DonneVariantesAlertePossibles(*perso, fichier));
    // An empty fragment and an unknown one both give no value. That is not the same as a word that
    // resolves and has nothing to offer, which gives an empty list.
    for (char const *mauvais : {"", "pas-un-fragment"}) {
        EXPECT_FALSE(dicoperso::DonneFlexionsAlertePossibles(*perso, U(mauvais), dicoperso::VariantesChoisies{}));
        EXPECT_FALSE(dicoperso::DonneVariantesAlertePossibles(*perso, U(mauvais)));
    }

    dicoperso::TitresAlerteSuggeres const fr = dicoperso::DonneTitresAlerteSuggeresPourLangue(*perso, 0);
    EXPECT_EQ(fr.langue, 0);
    EXPECT_FALSE(fr.titresFixes.empty());
    for (UniChaine const &t : fr.titresFixes)
        EXPECT_EQ(U8(t).find("Autre"), std::string::npos) << "the catch-all title is not offered";
    // A language without titles still gets an answer that bears its number, so the caller has no
    // missing value to handle. The full table below lists languages 0 and 1 only.
    dicoperso::TitresAlerteSuggeres const aucune = dicoperso::DonneTitresAlerteSuggeresPourLangue(*perso, 2);
    EXPECT_EQ(aucune.langue, 2);
    EXPECT_TRUE(aucune.titresFixes.empty());
    std::map<int32_t, dicoperso::TitresAlerteSuggeres> const toutes = dicoperso::DonneTitresAlerteSuggeresToutesLangues(*perso);
    ASSERT_EQ(toutes.size(), 2u);
    EXPECT_TRUE(toutes.contains(0) && toutes.contains(1));
}

// Three services that report without changing anything: which lists depend on a selection, which
// identifier a file holds, and which inflections a form has.
TEST_F(ServicesDicoPerso, IdentifiantsDependancesEtFlexions)
{
    DLocale const locale(DLocale::kFrancaisCanada);
    std::optional<nbk::ChaineN> const mots = dicoperso::Creer(racine, *perso, U("Lexique"), dicoperso::TypeDicoMots);
    std::optional<nbk::ChaineN> const liste = dicoperso::Creer(racine, *perso, U("Règles"), dicoperso::TypeDicoAlertes);
    std::optional<nbk::ChaineN> const autre = dicoperso::Creer(racine, *perso, U("Autres"), dicoperso::TypeDicoAlertes);
    ASSERT_TRUE(mots && liste && autre);
    std::optional<unsigned int> const no =
        dicoperso::AjouterMot(racine, *perso, *mots, Nom("glorbifieur", "glorbifieurs"), locale, nullptr);
    ASSERT_TRUE(no);
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot = perso->DonneCtrlDicoPerso().DonneMotResultatPourMot(*no, *mots);
    ASSERT_TRUE(mot);
    dicoperso::DetailAlerte detail;
    detail.langue = 0;
    detail.declencheur = dicoperso::RefMot{mot->DonneFragmentEncoday(false), nbk::ChaineN(), UniChaine()};
    detail.correction = nbk::ChaineN();
    detail.typeAlerte = static_cast<dicoperso::eTypeAlerte>(1);
    detail.titre = N("À vérifier");
    detail.explication = N("Mot de jargon.");
    ASSERT_TRUE(dicoperso::AjouterAlerte(*perso, *liste, detail, locale, nullptr, nullptr));

    std::vector<nbk::ChaineN> nonTrouves;
    // The rule's trigger is a word of the dictionary selected, so its list is reported. The third
    // list has no rule and must not appear.
    EXPECT_EQ(dicoperso::DonneIdDicosDependantsHorsSelection(*perso, {*mots, N("inconnu")}, &nonTrouves),
              std::vector<nbk::ChaineN>{*liste});
    EXPECT_EQ(nonTrouves, std::vector<nbk::ChaineN>{N("inconnu")});
    EXPECT_TRUE(dicoperso::DonneIdDicosDependantsHorsSelection(*perso, {*mots, *liste}, nullptr).empty())
        << "a list in the selection is not reported";
    // Emptied first, so that the count below concerns the next call alone.
    nonTrouves.clear();
    EXPECT_TRUE(dicoperso::DonneIdDicosDependantsHorsSelection(*perso, {*liste, N("x")}, &nonTrouves).empty());
    EXPECT_EQ(nonTrouves.size(), 1u);

    // The identifiers stored in the files, read without opening them.
    std::string octetsMots;
    for (rdico::InfoFluxDicoPerso const &f : perso->DonneCtrlDicoPerso().InfosFluxDicosPersosOuverts())
        if (f.identifiant == *mots)
            if (auto const *t = dynamic_cast<nbk::TamponMemoire const *>(f.flux.sortieBinaire.get()))
                octetsMots = Octets(*t);
    auto sortie = std::make_shared<nbk::TamponMemoire>(256);
    UniChaine erreur;
    ASSERT_TRUE(dicoperso::Exporte(racine, *perso, *liste, dicoperso::kFormatDefaut, sortie, erreur, locale,
                                   dicoperso::MasqueTousLesDicos));
    std::string const octetsListe = Octets(*sortie);
    EXPECT_EQ(dicoperso::LisIdentificateurDicoPerso(racine, *perso, Tampon(octetsMots), dicoperso::TypeDicoMots), *mots);
    EXPECT_EQ(dicoperso::LisIdentificateurDicoPerso(racine, *perso, Tampon(octetsListe), dicoperso::TypeDicoAlertes),
              *liste);
    // Nothing, the first ten bytes of a real file, and text cut off before its value. Each is
    // tried as both types, and none may yield an identifier.
    for (std::string const &mauvais : {std::string(), octetsMots.substr(0, 10), std::string("{\"GUID\":")}) {
        EXPECT_FALSE(dicoperso::LisIdentificateurDicoPerso(racine, *perso, Tampon(mauvais), dicoperso::TypeDicoMots));
        EXPECT_FALSE(dicoperso::LisIdentificateurDicoPerso(racine, *perso, Tampon(mauvais), dicoperso::TypeDicoAlertes));
    }
    EXPECT_FALSE(dicoperso::LisIdentificateurDicoPerso(racine, *perso, nullptr, dicoperso::TypeDicoMots));
    EXPECT_FALSE(dicoperso::LisIdentificateurDicoPerso(*perso, std::filesystem::path("/nulle/part.atq"),
                                                       dicoperso::TypeDicoMots));

    // Inflections the engine makes of a form; none for a category that keeps them.
    std::vector<dicoperso::Flexion> const flexions = dicoperso::DonneFlexions(
        racine, *perso, dicoperso::CategorieFR{0}, U("glorbifieur"), std::nullopt);
    EXPECT_TRUE(dicoperso::DonneFlexions(racine, *perso, dicoperso::CategorieFR{7}, U("glorbifieur"), std::nullopt).empty());
    EXPECT_TRUE(dicoperso::DonneFlexions(racine, *perso, dicoperso::CategorieEN{9}, U("glorb"), std::nullopt).empty());
    // The engine may give no inflection for an invented word, and the loop then checks nothing.
    // Any that it does give must have a spelling.
    for (dicoperso::Flexion const &f : flexions)
        EXPECT_FALSE(f.graphie.EstVide());
}

// Writes forced to fail, through the engine's own refusals: a word dictionary
// made read only, a rule list whose writes wait for a bulk operation. Memory
// must then still be what the stored data hold.
TEST_F(ServicesDicoPerso, EcrituresRefuseesLaissentTout)
{
    DLocale const locale(DLocale::kFrancaisCanada);
    std::optional<nbk::ChaineN> const mots = dicoperso::Creer(racine, *perso, U("Lexique"), dicoperso::TypeDicoMots);
    std::optional<nbk::ChaineN> const liste = dicoperso::Creer(racine, *perso, U("Règles"), dicoperso::TypeDicoAlertes);
    ASSERT_TRUE(mots && liste);
    std::optional<unsigned int> const no =
        dicoperso::AjouterMot(racine, *perso, *mots, Nom("glorbifieur", "glorbifieurs"), locale, nullptr);
    ASSERT_TRUE(no);
    dicoperso::DetailAlerte detail;
    detail.langue = 0;
    detail.declencheur = N("à la base");
    detail.correction = N("au départ");
    detail.typeAlerte = static_cast<dicoperso::eTypeAlerte>(3);
    detail.titre = N("Reformuler");
    detail.explication = N("Tournure familière.");
    std::optional<nbk::ChaineN> const regle = dicoperso::AjouterAlerte(*perso, *liste, detail, locale, nullptr, nullptr);
    ASSERT_TRUE(regle);
    // Gives the stored content as bytes, to compare before and after. Its own result is not
    // checked, so the names and the definition or explanation are also read back directly for the
    // list.
    auto const exporte = [&](nbk::ChaineN const &id) {
        auto sortie = std::make_shared<nbk::TamponMemoire>(256);
        UniChaine erreur;
        dicoperso::Exporte(racine, *perso, id, dicoperso::kFormatDefaut, sortie, erreur, locale,
                           dicoperso::MasqueTousLesDicos);
        return Octets(*sortie);
    };
    std::string const motsAvant = exporte(*mots);
    std::string const listeAvant = exporte(*liste);

    CtrlDicoPerso &ctrl = perso->DonneCtrlDicoPerso();
    // Makes the engine refuse each write to the dictionary. The service has already prepared its
    // change by then, and must leave no part of it behind.
    ASSERT_TRUE(ctrl.MetsInfoAttributDicoPerso(*mots, CtrlDicoPerso::AttributLectureSeule, true));
    dicoperso::DetailMotFR change = Nom("glorbifieur", "glorbifieurs");
    change.definitionFR = N("Autre chose.");
    EXPECT_FALSE(dicoperso::AjouterMot(racine, *perso, *mots, Nom("zorblatte", "zorblattes"), locale, nullptr));
    EXPECT_FALSE(dicoperso::ModifierMot(racine, *perso, *mots, *no, change, locale, nullptr));
    EXPECT_FALSE(dicoperso::SupprimerMot(racine, *perso, *mots, *no, locale, nullptr));
    EXPECT_EQ(exporte(*mots), motsAvant);
    // The attribute is put back so that the dictionary is an ordinary one again for the rest of
    // the test and for TearDown.
    ctrl.MetsInfoAttributDicoPerso(*mots, CtrlDicoPerso::AttributLectureSeule, false);

    std::shared_ptr<DicoAlertesPerso> const moteur = perso->DonneAlertesPerso().DonneDico(*liste);
    ASSERT_TRUE(moteur);
    // While a bulk operation is open the list does not write at once, which the services take as a
    // failed write. Both the change of a rule and the renaming must then be undone in memory.
    moteur->MetsOperationEnBloc(true);
    dicoperso::DetailAlerte autre = detail;
    autre.explication = N("Autre explication.");
    EXPECT_FALSE(dicoperso::ModifierAlerte(*perso, *liste, *regle, autre, locale, nullptr, nullptr));
    EXPECT_FALSE(dicoperso::Renommer(*perso, *liste, U("Nouveau nom"), dicoperso::MasqueTousLesDicos));
    // The operation is closed before the checks, so the name, the explanation and the export are
    // read from a list in its normal state.
    moteur->MetsOperationEnBloc(false);
    EXPECT_EQ(dicoperso::DonneNomDico(*perso, *liste, dicoperso::MasqueTousLesDicos), U("Règles"));
    EXPECT_EQ(dicoperso::DonneDetailAlerte(racine, *perso, *liste, *regle)->explication, detail.explication);
    EXPECT_EQ(exporte(*liste), listeAvant);
}

// Two options of one exclusive group (a gender, say) on one entry would be
// exported, then refused by the import: the second is not set.
TEST_F(ServicesDicoPerso, UnSeulAttributParGroupeExclusif)
{
    DLocale const locale(DLocale::kFrancaisCanada);
    // The first French category whose attributes hold such a group (the
    // proper nouns' kinds, on the staged modules).
    std::vector<uint32_t> options;
    uint32_t categ = 0;
    // The search stops at the first category with a suitable group. The group loop goes on after a
    // find, hence the second test on options, which keeps a later group from mixing its traits in.
    for (uint32_t c = 1; c <= 9 && options.empty(); ++c)
        for (rdico::AttributsDicoPerso const &groupe :
             rdico::StructuresDicosPerso::Partage().AttributsPourCateg(2, c).PreteListe())
            if (groupe.TypeGroupe() == rdico::AttributsDicoPerso::GroupeExclusif && options.empty()) {
                for (rdico::AttributDicoPerso const &a : groupe.ListeAttributs())
                    if (options.size() < 2 && a.Trait() != 0)
                        options.push_back(a.Trait());
                // A group with a single usable trait cannot show the conflict, so it is dropped
                // and the search continues.
                if (options.size() < 2)
                    options.clear();
                categ = c;
            }
    // What the staged modules offer decides whether the case can be built at all. Without such a
    // group the test is skipped and not failed.
    if (options.size() < 2)
        GTEST_SKIP() << "no exclusive group of two options for a French word";
    std::optional<nbk::ChaineN> const mots = dicoperso::Creer(racine, *perso, U("Lexique"), dicoperso::TypeDicoMots);
    ASSERT_TRUE(mots);
    dicoperso::DetailMotFR detail;
    // The structures number the categories from 1 and the entry from 0, so a group found under
    // category 5 gives CategorieFR{4}.
    detail.categorie = dicoperso::CategorieFR{static_cast<int32_t>(categ) - 1};
    detail.graphie = N("Glorbifieur");
    detail.flexions = dicoperso::DonneFlexions(racine, *perso, detail.categorie, U("Glorbifieur"), std::nullopt);
    detail.attributs = options;
    std::optional<unsigned int> const no = dicoperso::AjouterMot(racine, *perso, *mots, detail, locale, nullptr);
    ASSERT_TRUE(no);
    std::optional<dicoperso::DetailMot> const relu = dicoperso::DonneDetailMot(racine, *perso, *mots, *no);
    ASSERT_TRUE(relu && relu->index() == 0);
    std::vector<uint32_t> const &attributs = std::get<0>(*relu).attributs;
    // The entry is accepted even though it asks for both options. The first is kept and the second
    // dropped, so the order of the list decides.
    EXPECT_NE(std::find(attributs.begin(), attributs.end(), options[0]), attributs.end());
    EXPECT_EQ(std::find(attributs.begin(), attributs.end(), options[1]), attributs.end());

    // Both formats are taken back in, since each has its own writing and reading of the
    // attributes. The copy is forgotten at the end of each turn so that the next starts afresh.
    for (dicoperso::eFormatFichier format : {dicoperso::kFormatTexte, dicoperso::kFormatXML}) {
        auto sortie = std::make_shared<nbk::TamponMemoire>(256);
        UniChaine erreur;
        ASSERT_TRUE(dicoperso::Exporte(racine, *perso, *mots, format, sortie, erreur, locale, dicoperso::MasqueTousLesDicos));
        std::optional<nbk::ChaineN> const copie = dicoperso::Creer(racine, *perso, U("Copie"), dicoperso::TypeDicoMots);
        ASSERT_TRUE(copie);
        auto const [type, r] = dicoperso::Importe(*perso, *copie, Tampon(Octets(*sortie)), locale, std::nullopt,
                                                  nullptr, nullptr, dicoperso::MasqueTousLesDicos);
        EXPECT_FALSE(r.ADesErreurs()) << "what goes out comes back, format " << format;
        EXPECT_EQ(r.motsImportes.size(), 1u);
        dicoperso::Oublier(*perso, *copie, dicoperso::MasqueTousLesDicos, nullptr);
    }
}

TEST_F(ServicesDicoPerso, PrevisionSurDeuxZones)
{
    // The session is set up here because Ouvre makes a document of a single zone. The options are
    // the same, and TearDown ends this session like the others.
    pool = std::make_unique<boost::asio::thread_pool>(2);
    OptionsSessionCorrecteurAsync o{*pool, racine, *perso, DonneBassinAnalyseurs(), {}, 1, "dicoperso"};
    o.loggeur.info = [](StTrace const &, char const *) {};
    o.loggeur.erreur = [this](StTrace const &, char const *ligne) { erreurs.emplace_back(ligne); };
    session = std::make_unique<HoteCorrecteurEssai>(o);
    actions::Initialiser init;
    init.zones = {N("Le glorbifieur."), N("Le zorblatte.")};
    session->Appliquer(init);
    ASSERT_TRUE(session->AttendsFinAnalyse(1));
    session->AttendsFinTraitements();
    std::vector<ev::NouveauDecoupage> const d = session->DeType<ev::NouveauDecoupage>();
    ASSERT_FALSE(d.empty());
    ASSERT_GE(d.back().nouvellesPhrases.size(), 2u);
    // The start of the second zone is taken from the segmentation and not worked out from the
    // lengths, as zones may be separated in the document by more than their texts.
    int32_t const debutSecond = d.back().nouvellesPhrases.back().debut.position;
    actions::PrevoirAjoutsDicoPerso prevoir;
    AjoutDicoPersoDemanday bon;
    bon.intervalle = IntervalleDocument{Coord1D(3), Coord1D(14)};
    AjoutDicoPersoDemanday deuxZones;
    // Begins inside the first zone and ends 3 positions into the second. Its length is not zero,
    // so the only thing wrong with it is that it crosses from one zone to the other.
    deuxZones.intervalle = IntervalleDocument{Coord1D(3), Coord1D(debutSecond + 3)};
    prevoir.demandes = {bon, deuxZones};
    session->Vide();
    session->Appliquer(prevoir);
    ASSERT_TRUE(session->AttendsErreur());
    EXPECT_NE(session->DeType<ev::Erreur>()[0].erreur.find("s’étend sur plus d’une zone"), std::string::npos)
        << session->DeType<ev::Erreur>()[0].erreur;
    // As with the interval of no length, the valid request beside it gives no proposal and no
    // temporary dictionary stays behind.
    EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::PropositionAjoutsDicoPerso>(session->Evenements()), 0u);
    EXPECT_FALSE(TemporaireListe());
}

} // namespace
