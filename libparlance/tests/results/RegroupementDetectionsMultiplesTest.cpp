/*
 * Drives the grouping of multiple detections through an in-memory text and checks the batches it
 * sends to its client. A bench fills analysis records per sentence, token and analysis number,
 * then inserts or releases sentences; the grouping reads the record back by identifier and calls
 * the addition or withdrawal callback, which the bench writes down as one text line. Scripted
 * scenarios compare these lines exactly, other tests cover options, batch sizes, copies and
 * incomplete records, and a random run replays the lines into a client view and compares it with
 * an independent recomputation. Records must be filled before the sentence is inserted.
 */
#include "libparlance/results/RegroupementDetectionsMultiples.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/types/IdPrisme.h"
#include "libparlance/types/CleDM.h"
#include "libparlance/tests/fixture/AnalyseNeutre.h"
#include "libparlance/tests/fixture/ErreurCleDM.h"
#include "libparlance/tests/results/TexteRegroupementFactice.h"

namespace {

using namespace essai_regroupement;
using correcteur::analyse::CleDetectionsMultiplesParType;
using correcteur::analyse::CleDetectionsMultiplesPrisme;
using correcteur::analyse::ResultatsAnalyseLibparlance;
using Uuid = boost::uuids::uuid;


// The key is derived from a fixture error, so the number and the rank are what tells two keys of
// these tests apart; the title and the number type are the same for all.
CleDM Cle(uint32_t numero, uint16_t rang)
{
    CleDM cle;
    fixture::ErreurCleDM const erreur(numero, int32_t(CleDM::kTypeNumerosErreurs), u"titre", rang);
    cle.MetsAJourSelonErreur(&erreur, true);
    return cle;
}

// Error type and prism are fixed, so two typed keys differ exactly when their number or rank does.
CleDetectionsMultiplesParType CleType(uint32_t numero, uint16_t rang)
{
    return {{correcteur::analyse::TypeErreur(1), IdPrisme(ePrismeStyle)}, Cle(numero, rang)};
}

// The rank is 0 here, yet prism groups do not follow the two-entry rule of rank 0: the scenarios
// below expect one sentence with two detections to be enough.
CleDetectionsMultiplesPrisme ClePrisme(uint32_t numero)
{
    return {IdPrisme(ePrismeStyle), Cle(numero, 0)};
}

// The current analysis number of each token is set by the test (0 otherwise).
class AnalyseNumeros : public fixture::AnalyseNeutre {
public:
    // A token without an entry answers 0, so records filed under analysis 0 are current until a
    // test changes the number.
    int DonneNoAnalyseCourant(int jeton) const override
    {
        auto trouve = numeros.find(jeton);
        return trouve == numeros.end() ? 0 : trouve->second;
    }
    std::map<int, int> numeros;
};

// The grouping over an in-memory text: sentences a, b, c... with their records,
// group identifiers G1, G2... in order of creation, each callback call recorded as
// one line: "+G1 +G1:a1 +G1:a2" (a group created, then two detections of a),
// "-G1:a1 -G1" (a detection leaving, then the group destroyed).
class Banc {
public:
    // The callbacks capture the bench itself, so it must stay at one address while the grouping
    // can call them. The third one looks the record up with at(), which throws for a sentence the
    // bench has not created. Options 0 leave both kinds of computation on.
    explicit Banc(correcteur::incremental::OptionsCalculsIncrementaux options = 0)
        : regroupement([this](std::vector<RegroupementDetectionsMultiples::Ajout> &&a) { Note('+', a); },
                       [this](std::vector<RegroupementDetectionsMultiples::Suppression> &&s) { Note('-', s); },
                       [this](Uuid const &id) -> ResultatsAnalyseLibparlance const & { return resultats.at(id); },
                       options)
    {
        // The first byte 0xA0 marks a group and the last byte holds the counter, which lets Nom
        // print G1, G2 and so on. One byte keeps the names distinct over 256 consecutive
        // creations.
        regroupement.MetsSourceUuid([this] {
            Uuid id{};
            id.data[0] = 0xA0;
            id.data[15] = static_cast<uint8_t>(++nbGroupes);
            return id;
        });
    }

    // Created on first use. The analysis is shared between the record, where the grouping reads
    // it, and the analyses map, where ChangeAnalyse alters it under its concrete type; both must
    // point to the same object for a change to be seen.
    PhraseMarquee &Phrase(char nom)
    {
        auto &phrase = phrases[nom];
        if (!phrase) {
            phrase = std::make_unique<PhraseMarquee>(nom, uint32_t(nom), "xxxx");
            auto analyse = std::make_shared<AnalyseNumeros>();
            analyses[nom] = analyse;
            resultats[phrase->DonneUUID()].analyse = analyse;
        }
        return *phrase;
    }
    // Going through Phrase first creates the record if needed, so at() finds it.
    ResultatsAnalyseLibparlance &Resultats(char nom) { return resultats.at(Phrase(nom).DonneUUID()); }
    // Inserts with emplace: a second call for the same token, analysis and key keeps the first set
    // of detections, whereas Prisme below replaces it.
    void Multiple(char nom, int jeton, int analyse, CleDetectionsMultiplesParType const &cle, std::set<int32_t> ids)
    {
        (*Resultats(nom).detectionsMultiples)[jeton][analyse].emplace(cle, std::move(ids));
    }
    void Revision(char nom, int jeton, int analyse, CleDetectionsMultiplesParType const &cle, std::set<int32_t> ids)
    {
        (*Resultats(nom).detectionsRevisionMultiples)[jeton][analyse].emplace(cle, std::move(ids));
    }
    void Prisme(char nom, int jeton, int analyse, CleDetectionsMultiplesPrisme const &cle, std::set<int32_t> ids)
    {
        (*Resultats(nom).detectionsPrismesMultiples)[jeton][analyse][cle] = std::move(ids);
    }
    // The analysis changed without the computations being told.
    void ChangeAnalyse(char nom, int jeton, int numero) { analyses.at(nom)->numeros[jeton] = numero; }

    void Insere(char nom) { regroupement.InserePhrase(texte.Ajoute(Phrase(nom))); }
    // The sentence is in the text when it leaves, inserted into the grouping or not.
    void Libere(char nom) { regroupement.LiberePhrase(texte.Ajoute(Phrase(nom))); }

    // Sentence identifiers start with the sentence's letter. Letters are ASCII, below 0x80, so
    // they cannot be mistaken for the 0xA0 of a group.
    std::string Nom(Uuid const &id) const
    {
        if (id.data[0] == 0xA0)
            return "G" + std::to_string(id.data[15]);
        return std::string(1, char(id.data[0]));
    }
    // Serves additions and withdrawals alike, as both carry a group identifier and an optional
    // detection. An element without detection stands for the group itself, created or destroyed.
    template <class Element>
    void Note(char signe, std::vector<Element> const &elements)
    {
        EXPECT_FALSE(elements.empty()) << "an empty batch is not sent";
        std::string ligne;
        for (Element const &e : elements) {
            if (!ligne.empty())
                ligne += ' ';
            ligne += signe + Nom(e.idGroupe);
            if (e.detection)
                ligne += ":" + Nom(e.detection->idPhrase) + std::to_string(e.detection->idDetection);
        }
        appels.push_back(ligne);
        // Counts elements, not detections: a new group with 300 detections makes 301.
        tailles.push_back(elements.size());
    }

    TexteFactice texte;
    std::map<char, std::unique_ptr<PhraseMarquee>> phrases;
    std::map<char, std::shared_ptr<AnalyseNumeros>> analyses;
    std::map<Uuid, ResultatsAnalyseLibparlance> resultats;
    int nbGroupes = 0;
    std::vector<std::string> appels;
    std::vector<std::size_t> tailles;
    // Declared last so that everything its callbacks use is constructed before it and destroyed
    // after it.
    RegroupementDetectionsMultiples regroupement;
};

// Rank 0 needs two entries before a group exists, any other rank needs one. The two keys of rank 1
// have different numbers, so they form separate groups.
CleDetectionsMultiplesParType const kRang0 = CleType(1, 0);
CleDetectionsMultiplesParType const kRang1 = CleType(2, 1);
CleDetectionsMultiplesParType const kAutreRang1 = CleType(3, 1);
CleDetectionsMultiplesPrisme const kPrisme = ClePrisme(4);

struct CasEvenements {
    // Becomes the name of the generated test, so it must be unique and made of letters, digits or
    // underscores.
    char const *nom;
    std::function<void(Banc &)> scenario;
    // One string per callback call, in order; how the elements are split into calls is checked
    // too.
    std::vector<std::string> appels;
};

CasEvenements const kCas[] = {
    {"Rang0DUnePhraseNeCreeRienPuisLaSecondeCreeLeGroupe",
     [](Banc &b) {
         b.Multiple('a', 0, 0, kRang0, {1, 2});
         b.Multiple('b', 0, 0, kRang0, {4});
         // Sends nothing: sentence a has two detections but they form a single entry, and rank 0
         // counts entries. The insertion of b brings the second entry, and the batch then also
         // carries the detections of a that were held back.
         b.Insere('a');
         b.Insere('b');
     },
     {"+G1 +G1:a1 +G1:a2 +G1:b4"}},
    {"RangNonNulCreeDesLaPremierePhrase",
     [](Banc &b) {
         b.Multiple('a', 0, 0, kRang1, {1});
         b.Multiple('b', 2, 0, kRang1, {3, 5});
         b.Insere('a');
         b.Insere('b');
     },
     {"+G1 +G1:a1", "+G1:b3 +G1:b5"}},
    {"RetraitDUneDesDeuxEntreesRang0DetruitPuisRecreeSousUnNouveauNom",
     [](Banc &b) {
         b.Multiple('a', 0, 0, kRang0, {1, 2});
         b.Multiple('b', 0, 0, kRang0, {4});
         b.Insere('a');
         b.Insere('b');
         // One entry remains, under the minimum of two, so b4 leaves along with a's detections and
         // the group is destroyed last. The entry of b is still remembered, which is why inserting
         // a again rebuilds the group with b4 first.
         b.Libere('a');
         b.Insere('a');
     },
     {"+G1 +G1:a1 +G1:a2 +G1:b4", "-G1:a1 -G1:a2 -G1:b4 -G1", "+G2 +G2:b4 +G2:a1 +G2:a2"}},
    {"TroisiemeEntreeAjouteeEtRetireeSeule",
     [](Banc &b) {
         b.Multiple('a', 0, 0, kRang0, {1});
         b.Multiple('b', 0, 0, kRang0, {2});
         b.Multiple('c', 0, 0, kRang0, {3});
         b.Insere('a');
         b.Insere('b');
         b.Insere('c');
         // Three entries become two, still enough for rank 0, so the group survives and only b2
         // leaves.
         b.Libere('b');
     },
     {"+G1 +G1:a1 +G1:b2", "+G1:c3", "-G1:b2"}},
    {"DeuxDetectionsPrismeDUnePhraseFontUnGroupe",
     [](Banc &b) {
         // Prism groups count detections instead of entries: 5 and 6 come from one entry and
         // suffice.
         b.Prisme('a', 0, 0, kPrisme, {5, 6});
         b.Insere('a');
         b.Libere('a');
     },
     {"+G1 +G1:a5 +G1:a6", "-G1:a5 -G1:a6 -G1"}},
    {"UnAppelPorteMultiplesPuisRevisionPuisPrismes",
     [](Banc &b) {
         // Filled in the reverse of the expected order, and with the multiple detection on a later
         // token, so the order of kinds in the batch cannot come from the filling order or from
         // the tokens.
         b.Prisme('a', 0, 0, kPrisme, {7, 8});
         b.Revision('a', 0, 0, kAutreRang1, {2});
         b.Multiple('a', 1, 0, kRang1, {1});
         b.Insere('a');
     },
     {"+G1 +G1:a1 +G2 +G2:a2 +G3 +G3:a7 +G3:a8"}},
    {"SeuleLEntreeDuNumeroDAnalyseCourantCompte",
     [](Banc &b) {
         // Filed under analysis 1 while token 0 is on analysis 0, so this detection is not
         // grouped.
         b.Multiple('a', 0, 1, kRang1, {1});
         b.Multiple('a', 2, 0, kRang1, {2});
         b.ChangeAnalyse('a', 2, 0);
         b.Insere('a');
     },
     {"+G1 +G1:a2"}},
    {"ChangeAnalyseSansMiseAJourNeLaissePasDeGroupePerime",
     [](Banc &b) {
         b.Multiple('a', 0, 0, kRang1, {1});
         b.Multiple('a', 0, 1, kAutreRang1, {2});
         b.Insere('a');
         b.ChangeAnalyse('a', 0, 1);
         // The withdrawal must rest on what was grouped at insertion, a1 under the old key.
         // Reading the current analysis here would look for a2 and leave G1 behind; the next
         // insertion does read it and groups a2.
         b.Libere('a');
         b.Insere('a');
     },
     {"+G1 +G1:a1", "-G1:a1 -G1", "+G2 +G2:a2"}},
    {"EnvoiCoupeInsertionPuisRetraitNEnvoientRien",
     [](Banc &b) {
         b.Prisme('a', 0, 0, kPrisme, {5, 6});
         b.regroupement.ChangeActivationEnvoiDetectionsPrismesMultiples(false);
         b.Insere('a');
         // The sentence leaves while its prism detections still wait, so they are dropped and the
         // switch back on has nothing to send.
         b.Libere('a');
         b.regroupement.ChangeActivationEnvoiDetectionsPrismesMultiples(true);
     },
     {}},
    {"EnvoiCoupeLesMultiplesPassentLesPrismesAttendent",
     [](Banc &b) {
         b.Prisme('a', 0, 0, kPrisme, {5, 6});
         b.Multiple('b', 0, 0, kRang1, {1});
         b.Revision('b', 0, 0, kAutreRang1, {3});
         // Holds back revision detections as well as prism ones: b3 arrives only with the wake-up,
         // while b1 goes out at once.
         b.regroupement.ChangeActivationEnvoiDetectionsPrismesMultiples(false);
         b.Insere('a');
         b.Insere('b');
         b.regroupement.ChangeActivationEnvoiDetectionsPrismesMultiples(false);
         // Both waiting sentences go out in one call, in text order here, a then b. The repeated
         // switch-off just before must not disturb the queue.
         b.regroupement.ChangeActivationEnvoiDetectionsPrismesMultiples(true);
         b.Libere('a');
     },
     {"+G1 +G1:b1", "+G2 +G2:a5 +G2:a6 +G3 +G3:b3", "-G2:a5 -G2:a6 -G2"}},
    {"LeCoupureNeRetireRienDejaEnvoye",
     [](Banc &b) {
         b.Prisme('a', 0, 0, kPrisme, {5, 6});
         b.Insere('a');
         b.regroupement.ChangeActivationEnvoiDetectionsPrismesMultiples(false);
         // Withdrawals are not held back by the switch: what the client has received is withdrawn
         // at once.
         b.Libere('a');
     },
     {"+G1 +G1:a5 +G1:a6", "-G1:a5 -G1:a6 -G1"}},
    {"UneCleDesDeuxSortesFaitDeuxGroupesRetiresChacun",
     [](Banc &b) {
         b.Multiple('a', 0, 0, kRang1, {1});
         // The same key in both kinds gives two groups, so the kind must take part in finding a
         // group.
         b.Revision('a', 0, 0, kRang1, {2});
         b.Insere('a');
         b.Libere('a');
     },
     {"+G1 +G1:a1 +G2 +G2:a2", "-G1:a1 -G1 -G2:a2 -G2"}},
    {"LibererUnePhraseJamaisInsereeNeFaitRien", [](Banc &b) { b.Libere('a'); }, {}},
    {"RazOublieToutSansRienEnvoyer",
     [](Banc &b) {
         b.Multiple('a', 0, 0, kRang1, {1});
         b.Insere('a');
         b.regroupement.Raz();
         // Nothing is withdrawn, as the grouping no longer knows the sentence. The name counter
         // belongs to the bench and is not reset, hence G2 afterwards.
         b.Libere('a');
         b.Insere('a');
     },
     {"+G1 +G1:a1", "+G2 +G2:a1"}},
};

class RegroupementDetectionsMultiplesEvenements : public ::testing::TestWithParam<CasEvenements> {};

TEST_P(RegroupementDetectionsMultiplesEvenements, AppelsDesRappels)
{
    // A new bench for every case restarts the group names at G1 and leaves no sentence from
    // another case.
    Banc banc;
    GetParam().scenario(banc);
    EXPECT_EQ(banc.appels, GetParam().appels);
}

INSTANTIATE_TEST_SUITE_P(Cas, RegroupementDetectionsMultiplesEvenements, ::testing::ValuesIn(kCas),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST(RegroupementDetectionsMultiplesOptions, SansAucunCalculRienNEstFait)
{
    using namespace correcteur::incremental;
    Banc banc(kSansDetectionsMultiples | kSansDetectionsMultiplesPrismes);
    banc.Multiple('a', 0, 0, kRang1, {1});
    banc.Prisme('a', 0, 0, kPrisme, {5, 6});
    // With both kinds disabled, even a sentence inserted while sending is off must not join the
    // waiting ones, as the final count checks.
    banc.regroupement.ChangeActivationEnvoiDetectionsPrismesMultiples(false);
    banc.Insere('a');
    banc.regroupement.ChangeActivationEnvoiDetectionsPrismesMultiples(true);
    banc.Libere('a');
    EXPECT_TRUE(banc.appels.empty());
    EXPECT_EQ(banc.regroupement.DonneNbPhrasesEnAttente(), 0u);
}

TEST(RegroupementDetectionsMultiplesOptions, ChaqueBitCoupeSaSorte)
{
    using namespace correcteur::incremental;
    for (auto [options, attendu] : {std::pair{kSansDetectionsMultiples, std::string("+G1 +G1:a5 +G1:a6")},
                                    std::pair{kSansDetectionsMultiplesPrismes, std::string("+G1 +G1:a1")}}) {
        // The record holds both kinds, and each option must leave the other one alone. The
        // remaining group is G1 in both rounds, so the disabled kind did not use up an identifier.
        Banc banc(options);
        banc.Multiple('a', 0, 0, kRang1, {1});
        banc.Prisme('a', 0, 0, kPrisme, {5, 6});
        banc.Insere('a');
        EXPECT_EQ(banc.appels, std::vector<std::string>{attendu});
    }
}

TEST(RegroupementDetectionsMultiplesEnvoi, LeReveilEnvoieDesLotsFermesPassesMilleAjoutsSansCouperUnePhrase)
{
    Banc banc;
    banc.regroupement.ChangeActivationEnvoiDetectionsPrismesMultiples(false);
    // Five sentences of 300 detections under a prism key of their own: 301
    // additions each.
    for (char nom = 'a'; nom <= 'e'; ++nom) {
        std::set<int32_t> ids;
        for (int32_t i = 0; i < 300; ++i)
            ids.insert(i);
        // A key per sentence keeps the groups apart, so each sentence adds one creation and its
        // 300 detections.
        banc.Prisme(nom, 0, 0, ClePrisme(uint32_t(100 + nom)), ids);
        banc.Insere(nom);
    }
    EXPECT_EQ(banc.regroupement.DonneNbPhrasesEnAttente(), 5u);
    banc.regroupement.ChangeActivationEnvoiDetectionsPrismesMultiples(true);
    // After three sentences the batch holds 903 elements, still under a thousand; the fourth
    // brings it to 1204 and closes it, and the fifth goes alone with 301. Cutting at exactly 1000
    // would split the fourth sentence.
    EXPECT_EQ(banc.tailles, (std::vector<std::size_t>{1204, 301}));
    EXPECT_EQ(banc.regroupement.DonneNbPhrasesEnAttente(), 0u);
}

TEST(RegroupementDetectionsMultiplesEchecs, UnRappelVideLeveBadFunctionCall)
{
    // All three callbacks are empty std::function objects, which throw std::bad_function_call when
    // called; inserting a sentence has to call one of them.
    RegroupementDetectionsMultiples regroupement({}, {}, {}, 0);
    TexteFactice texte;
    PhraseMarquee a('a', 1, "x");
    EXPECT_THROW(regroupement.InserePhrase(texte.Ajoute(a)), std::bad_function_call);
}

TEST(RegroupementDetectionsMultiplesCopie, UneCopieGardeSesGroupes)
{
    Banc banc;
    banc.Multiple('a', 0, 0, kRang1, {1});
    banc.Insere('a');
    RegroupementDetectionsMultiples copie = banc.regroupement;
    ASSERT_TRUE(copie.DonneGroupe(kRang1).has_value());
    copie.LiberePhrase(banc.texte.Position(banc.Phrase('a')));
    // A rank 1 group lives on one entry, so releasing its sole sentence ends it in the copy.
    EXPECT_FALSE(copie.DonneGroupe(kRang1).has_value());
    EXPECT_TRUE(banc.regroupement.DonneGroupe(kRang1).has_value()) << "the copy's tables are its own";
}

// Random insertions, releases, re-analyses, analysis changes the computations
// are not told of, and switches of sending. The client's view, replayed from the
// events, must always be well formed, and while nothing waits it must equal the
// groups rebuilt from scratch from what each sentence held when it was grouped.
TEST(RegroupementDetectionsMultiplesAleatoire, LaVueDuClientEgaleLeRecalculComplet)
{
    // Every draw of the test comes from this generator, so adding or removing one shifts all the
    // later ones.
    std::mt19937 alea(GraineAleatoire(4243));
    Banc banc;
    using Detection = std::pair<std::string, int32_t>;
    // Group name to the detections the client would hold for it, built from the recorded lines
    // alone.
    std::map<std::string, std::set<Detection>> vueClient;
    // A failed ASSERT in here leaves the lambda only, not the test; the loop below therefore
    // checks HasFatalFailure after replaying.
    auto rejoue = [&](std::string const &ligne) {
        std::istringstream flux(ligne);
        std::string element;
        while (flux >> element) {
            char const signe = element[0];
            auto const deuxPoints = element.find(':');
            // Takes the text between the sign and the colon: in "+G12:a5" the colon is at 4, so
            // three characters from 1 give G12. Without a colon the rest of the element is the
            // name.
            std::string const groupe =
                element.substr(1, deuxPoints == std::string::npos ? std::string::npos : deuxPoints - 1);
            if (deuxPoints == std::string::npos) {
                if (signe == '+') {
                    ASSERT_FALSE(vueClient.contains(groupe)) << element;
                    vueClient[groupe];
                } else {
                    ASSERT_TRUE(vueClient.contains(groupe)) << element;
                    ASSERT_TRUE(vueClient[groupe].empty()) << "destroyed before its detections left: " << element;
                    vueClient.erase(groupe);
                }
                continue;
            }
            ASSERT_TRUE(vueClient.contains(groupe)) << "detection of an unknown group: " << element;
            std::string const det = element.substr(deuxPoints + 1);
            // One letter for the sentence, then the number: "a12" gives sentence a, detection 12.
            Detection const d{det.substr(0, 1), std::stoi(det.substr(1))};
            if (signe == '+')
                ASSERT_TRUE(vueClient[groupe].insert(d).second) << element;
            else
                ASSERT_EQ(vueClient[groupe].erase(d), 1u) << element;
        }
    };

    // Keys: three typed keys for the multiple kind, two for revision, two prism
    // keys; each kind has detection numbers of its own.
    std::vector<CleDetectionsMultiplesParType> const clesMultiples = {CleType(1, 0), CleType(2, 1), CleType(3, 0)};
    // The revision kind shares a key with the multiple kind.
    std::vector<CleDetectionsMultiplesParType> const clesRevision = {CleType(4, 0), CleType(2, 1)};
    std::vector<CleDetectionsMultiplesPrisme> const clesPrismes = {ClePrisme(5), ClePrisme(6)};
    std::string const noms = "abcdefgh";
    for (char nom : noms) {
        banc.Phrase(nom);
        for (int jeton = 0; jeton < 2; ++jeton)
            for (int analyse = 0; analyse < 2; ++analyse) {
                auto tire = [&] { return std::uniform_int_distribution<int>(0, 2)(alea); };
                // Gives 0, 2, 4 or 6 for the four pairs of token and analysis, so detection
                // numbers do not repeat within a sentence. For token 1 and analysis 1 the multiple
                // detections are 16 and 17, the revision one 36, the prism ones 56 and 57. The
                // replay relies on this when it refuses duplicates.
                int32_t const base = (jeton * 2 + analyse) * 2;
                if (tire() != 0)
                    banc.Multiple(nom, jeton, analyse, clesMultiples[size_t(tire())], {10 + base, 11 + base});
                if (tire() == 0)
                    banc.Revision(nom, jeton, analyse, clesRevision[size_t(tire() % 2)], {30 + base});
                if (tire() != 0)
                    banc.Prisme(nom, jeton, analyse, clesPrismes[size_t(tire() % 2)], {50 + base, 51 + base});
            }
    }

    // What each grouped sentence held when it was grouped: (kind, key index,
    // detection, token) with kinds 0 multiple, 1 revision, 2 prism.
    using Entree = std::tuple<int, size_t, int32_t, int>;
    // A snapshot, not to be recomputed from the current analysis later: changes the grouping is
    // not told of must leave the existing groups as they are.
    std::map<char, std::vector<Entree>> grouees;
    std::set<char> presentes;
    // Sentences inserted while sending is off, whose revision and prism entries are not in grouees
    // yet.
    std::set<char> enAttente;
    bool envoi = true;
    // Lists what a sentence holds under its current analysis numbers. The two flags follow the
    // sending rule: multiple detections go at once, revision and prism ones may have to wait.
    auto courantes = [&](char nom, bool multiples, bool autres) {
        std::vector<Entree> entrees;
        ResultatsAnalyseLibparlance const &r = banc.Resultats(nom);
        auto const &analyse = *banc.analyses.at(nom);
        for (int jeton = 0; jeton < 2; ++jeton) {
            int const n = analyse.DonneNoAnalyseCourant(jeton);
            auto ajoute = [&](int sorte, auto const &table, auto const &cles) {
                auto t = table.find(jeton);
                if (t == table.end() || !t->second.contains(n))
                    return;
                // Turns each key into its index in the test's list. Keys are compared through
                // operator< both ways, the equivalence an ordered map uses.
                for (auto const &[cle, ids] : t->second.at(n))
                    for (size_t k = 0; k < cles.size(); ++k)
                        if (!(cle < cles[k]) && !(cles[k] < cle))
                            for (int32_t id : ids)
                                entrees.emplace_back(sorte, k, id, jeton);
            };
            if (multiples)
                ajoute(0, *r.detectionsMultiples, clesMultiples);
            if (autres) {
                ajoute(1, *r.detectionsRevisionMultiples, clesRevision);
                ajoute(2, *r.detectionsPrismesMultiples, clesPrismes);
            }
        }
        return entrees;
    };
    // Recomputes the expected groups from the snapshots, without using the grouping under test.
    auto reference = [&] {
        // (kind, key) -> entries (sentence, token) and detections
        std::map<std::pair<int, size_t>, std::pair<std::set<std::pair<char, int>>, std::set<Detection>>> parCle;
        for (auto const &[nom, entrees] : grouees)
            for (auto const &[sorte, k, id, jeton] : entrees) {
                auto &[phrasesCle, detections] = parCle[{sorte, k}];
                // An entry is a sentence and token pair, so one rank 0 key on both tokens of a
                // single sentence already counts as two.
                phrasesCle.insert({nom, jeton});
                detections.insert({std::string(1, nom), id});
            }
        // Group names depend on the order of creation, so contents alone are compared; a multiset
        // still reveals a surplus group with the same contents.
        std::multiset<std::set<Detection>> groupes;
        for (auto const &[cle, contenu] : parCle) {
            auto const &[phrasesCle, detections] = contenu;
            bool existe;
            if (cle.first == 2)
                existe = detections.size() >= 2;
            else {
                // The index is relative to the list of its own kind, so the kind picks the list
                // before the rank is read.
                bool const rangZero =
                    (cle.first == 0 ? clesMultiples : clesRevision)[cle.second].second.DonneRang() == 0;
                existe = phrasesCle.size() >= (rangZero ? 2u : 1u);
            }
            if (existe)
                groupes.insert(detections);
        }
        return groupes;
    };

    for (int pas = 0; pas < 300; ++pas) {
        char const nom = noms[size_t(std::uniform_int_distribution<int>(0, int(noms.size()) - 1)(alea))];
        int const choix = std::uniform_int_distribution<int>(0, 9)(alea);
        std::string operation;
        // The ranges overlap on purpose of the conditions: a sentence in the text is released for
        // 0 to 4, while an absent one is inserted for 0 to 2 and falls through to an analysis
        // change for 3 and 4.
        if (choix < 3 && !presentes.contains(nom)) {
            operation = std::string("insere ") + nom;
            banc.Insere(nom);
            presentes.insert(nom);
            grouees[nom] = courantes(nom, true, envoi);
            if (!envoi)
                enAttente.insert(nom);
        } else if (choix < 5 && presentes.contains(nom)) {
            operation = std::string("libere ") + nom;
            banc.Libere(nom);
            presentes.erase(nom);
            grouees.erase(nom);
            enAttente.erase(nom);
        } else if (choix < 8) {
            // An analysis change, told to the computations or not.
            int const jeton = std::uniform_int_distribution<int>(0, 1)(alea);
            bool const dit = choix == 7 && presentes.contains(nom);
            operation = std::string(dit ? "reanalyse " : "change ") + nom;
            // Telling the grouping means releasing before the change and inserting after it. The
            // sentence stays in presentes, and its snapshot is replaced below.
            if (dit) {
                banc.Libere(nom);
                enAttente.erase(nom);
            }
            // Toggles the token between analyses 0 and 1.
            banc.ChangeAnalyse(nom, jeton, 1 - banc.analyses.at(nom)->DonneNoAnalyseCourant(jeton));
            if (dit) {
                banc.Insere(nom);
                grouees[nom] = courantes(nom, true, envoi);
                if (!envoi)
                    enAttente.insert(nom);
            }
        } else {
            envoi = !envoi;
            operation = envoi ? "envoi" : "coupe";
            banc.regroupement.ChangeActivationEnvoiDetectionsPrismesMultiples(envoi);
            if (envoi) {
                for (char attente : enAttente) {
                    // Read at wake-up, not at insertion: if the analysis changed untold while the
                    // sentence waited, its revision and prism entries come from the new analysis
                    // and its multiple ones from the old. They are therefore appended to the
                    // snapshot, not put in its place.
                    auto autres = courantes(attente, false, true);
                    grouees[attente].insert(grouees[attente].end(), autres.begin(), autres.end());
                }
                enAttente.clear();
            }
        }
        SCOPED_TRACE("step " + std::to_string(pas) + ": " + operation);
        for (std::string const &ligne : banc.appels)
            rejoue(ligne);
        // Cleared at each step so that no line is replayed twice.
        banc.appels.clear();
        if (HasFatalFailure())
            return;
        std::multiset<std::set<Detection>> client;
        for (auto const &[groupe, detections] : vueClient)
            client.insert(detections);
        // Holds after every step, even while sentences wait, because the snapshots leave out what
        // has not been sent.
        ASSERT_EQ(client, reference());
    }
}

} // namespace

namespace {

// A moved-from record has neither tables nor analysis; a record may carry
// tables without the analysis that says which entries are current. Neither
// groups anything, nor fails.
TEST(RegroupementDetectionsMultiplesEntrees, EnregistrementSansTablesOuSansAnalyse)
{
    Banc banc;
    // Would form a group on its own, as would the two prism detections, so silence at the end can
    // only come from the missing analysis.
    banc.Multiple('a', 0, 0, kRang1, {1});
    banc.Prisme('a', 0, 0, kPrisme, {5, 6});
    banc.Resultats('a').analyse.reset();
    banc.Multiple('b', 0, 0, kRang1, {1});
    // Sentence b has to be filled before this move, since Multiple dereferences a table that the
    // moved-from record no longer has.
    ResultatsAnalyseLibparlance vide = std::move(banc.Resultats('b'));
    ASSERT_FALSE(banc.Resultats('b').detectionsMultiples);
    banc.Insere('a');
    banc.Insere('b');
    // Releasing sentences that grouped nothing must be silent too, with no empty batch.
    banc.Libere('a');
    banc.Libere('b');
    EXPECT_TRUE(banc.appels.empty());
}

} // namespace
