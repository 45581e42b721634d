// The complete tooltip: the request sent to the host's rephrasing service,
// the tooltip XML of a rephrasing, and the session's answers (unknown
// sentence, failing or pending service, the style sheets).

#include <atomic>
#include <chrono>
#include <thread>

#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "libcorekit/markup/RapidJSONConfig.h"
#include <rapidjson/document.h>

#include "LibQuorvel/corrector/InfobulleReformulation.h"
#include "LibQuorvel/tests/corrector/SessionFixture.h"

namespace sessionessai {
namespace {

namespace asio = boost::asio;
namespace ev = correcteur::async::evenements;
using namespace std::chrono_literals;
using DiffReformulation::DifferenceRelative;
using DiffReformulation::ReformulationEtDiff;

// Copies the text into an owned UTF-16 string, so that the XML compares directly with an
// expectation assembled by concatenation.
std::u16string U(nbk::ChaineN const &t)
{
    return std::u16string(t.Prete());
}

TEST(RequeteReformulation, JsonCompactEtEchappe)
{
    struct Cas {
        char const *nom;
        nbk::ChaineN texte;
        std::string attendu;
    };
    std::vector<Cas> const cas = {
        {"simple", N(u"Le chat."), R"({"type":0,"texte":"Le chat."})"},
        {"guillemets et barre", N(u"Il dit \"oui\" \\ non"), R"({"type":0,"texte":"Il dit \"oui\" \\ non"})"},
        {"fins de ligne et tabulation", N(u"a\nb\tc\r"), R"({"type":0,"texte":"a\nb\tc\r"})"},
        {"caractère de contrôle", nbk::ChaineN(std::u16string_view(u"a\u0001b")), R"({"type":0,"texte":"a\u0001b"})"},
        {"accents en UTF-8", N(u"élève « ici »"), "{\"type\":0,\"texte\":\"élève « ici »\"}"},
        {"vide", N(u""), R"({"type":0,"texte":""})"},
    };
    // Each text is checked twice: the exact bytes fix the compact form and the escaping, then a
    // parse back shows that the escapes decode to what went in. A newline, for example, leaves as
    // a backslash and an n, and must return as one line feed.
    for (Cas const &c : cas) {
        std::string const json = DonneRequeteReformulation(c.texte);
        EXPECT_EQ(json, c.attendu) << c.nom;
        rapidjson::Document d;
        d.Parse(json.c_str(), json.size());
        ASSERT_FALSE(d.HasParseError()) << c.nom;
        EXPECT_EQ(d["type"].GetInt(), 0) << c.nom;
        EXPECT_EQ(d["texte"].GetString(), to_string(c.texte)) << c.nom;
    }
}

TEST(RequeteReformulation, LectureFausseLeveUneException)
{
    // RapidJSON's broken preconditions surface as exceptions, never an abort.
    rapidjson::Document d;
    // Valid JSON whose value has the wrong type: the parse succeeds, and it is GetInt that breaks
    // its precondition.
    d.Parse(R"({"type":"zéro"})");
    ASSERT_FALSE(d.HasParseError());
    EXPECT_THROW(d["type"].GetInt(), nbk::exceptions::OperationInvalide);
    // Indexing requires the member to exist, so a missing key throws before GetInt is reached.
    EXPECT_THROW(d["absent"].GetInt(), nbk::exceptions::OperationInvalide);
    rapidjson::Document tronque;
    // The input stops inside a string value. A failed parse leaves no partial object: the document
    // stays null, and indexing it breaks the precondition that the value is an object.
    tronque.Parse(R"({"type":0,"texte":"ab)");
    EXPECT_TRUE(tronque.HasParseError());
    EXPECT_THROW(tronque["texte"].GetString(), nbk::exceptions::OperationInvalide);
}

// Each difference pairs two half-open ranges: the replaced part, counted from the start of the
// block, then its replacement, counted from the start of the rephrasing. The text goes through a
// null-terminated pointer, so it must hold no null character.
ReformulationEtDiff Reformulation(std::u16string texte, std::vector<DifferenceRelative> differences)
{
    ReformulationEtDiff r;
    r.reformulation = N(texte.c_str());
    r.differences = std::move(differences);
    return r;
}

constexpr std::u16string_view kDebut = u"<infobulle reformulation-bloc=\"vrai\"><ligne icone=\"oui\">";
constexpr std::u16string_view kFin = u"<br /></ligne></infobulle>";

// Unchanged text comes from the sentence and changed text from the rephrasing. The
// reserved-characters case shows it: the rephrasing quotes c with apostrophes, yet the expected
// XML keeps the double quotes of the sentence, escaped.
TEST(InfobulleReformulation, XmlOctetPourOctet)
{
    struct Cas {
        char const *nom;
        std::u16string phrase;
        // Half-open range of the sentence that was rephrased: {4, 9} in "Un. Deux. Trois." is
        // "Deux.", and the text on both sides of it still goes into the XML.
        DiffReformulation::Intervalle bloc;
        ReformulationEtDiff reformulation;
        // Without a value, the input must be refused as a whole rather than yield partial XML.
        std::optional<std::u16string> corps; // between the opening and the closing
    };
    // For the block at 4, the difference {0, 4} covers 4 to 8 of the sentence, "Deux", and takes 0
    // to 6 of the rephrasing, "Second". A pure deletion, {3, 8} to {3, 3}, still yields an empty
    // element. Ranges that leave the sentence, the block or the rephrasing, go backwards or are
    // inverted give no XML.
    std::vector<Cas> const cas = {
        {"tout remplacé", u"Il faut que tu viens.", {0, 21}, Reformulation(u"Tu dois venir.", {{{0, 21}, {0, 14}}}),
         u"<texte_reformulation ajout=\"vrai\">Tu dois venir.</texte_reformulation>"},
        {"un mot", u"Il faut que tu viens.", {0, 21}, Reformulation(u"Il faut que tu viennes.", {{{15, 20}, {15, 22}}}),
         u"Il faut que tu <texte_reformulation ajout=\"vrai\">viennes</texte_reformulation>."},
        {"deux blocs contigus", u"abcdef", {0, 6},
         Reformulation(u"aXYdef", {{{1, 2}, {1, 2}}, {{2, 3}, {2, 3}}}),
         u"a<texte_reformulation ajout=\"vrai\">X</texte_reformulation><texte_reformulation ajout=\"vrai\">Y"
         u"</texte_reformulation>def"},
        {"un bloc au milieu de la phrase", u"Un. Deux. Trois.", {4, 9}, Reformulation(u"Second.", {{{0, 4}, {0, 6}}}),
         u"Un. <texte_reformulation ajout=\"vrai\">Second</texte_reformulation>. Trois."},
        {"caractères réservés", u"a<b & \"c\"", {0, 9}, Reformulation(u"a>b & 'c'", {{{1, 2}, {1, 2}}}),
         u"a<texte_reformulation ajout=\"vrai\">&gt;</texte_reformulation>b &amp; &quot;c&quot;"},
        {"suppression pure", u"Le très grand chat.", {0, 19}, Reformulation(u"Le grand chat.", {{{3, 8}, {3, 3}}}),
         u"Le <texte_reformulation ajout=\"vrai\"></texte_reformulation>grand chat."},
        {"bloc hors de la phrase", u"abc", {0, 9}, Reformulation(u"abc", {}), std::nullopt},
        {"différence hors du bloc", u"abcdef", {0, 3}, Reformulation(u"abX", {{{2, 5}, {2, 3}}}), std::nullopt},
        {"différence hors de la reformulation", u"abc", {0, 3}, Reformulation(u"ab", {{{1, 2}, {1, 9}}}),
         std::nullopt},
        {"différences à rebours", u"abcdef", {0, 6}, Reformulation(u"aXcdYf", {{{4, 5}, {4, 5}}, {{1, 2}, {1, 2}}}),
         std::nullopt},
        {"intervalle inversé", u"abcdef", {0, 6}, Reformulation(u"abc", {{{3, 1}, {0, 1}}}), std::nullopt},
    };
    for (Cas const &c : cas) {
        std::optional<nbk::ChaineN> const xml = DonneInfobulleReformulation(N(c.phrase.c_str()), c.bloc, c.reformulation);
        // Asserting equal presence first guarantees that corps holds a value wherever xml does, so
        // the dereference below is valid.
        ASSERT_EQ(xml.has_value(), c.corps.has_value()) << c.nom;
        if (xml) {
            EXPECT_EQ(U(*xml), std::u16string(kDebut) + *c.corps + std::u16string(kFin)) << c.nom;
        }
    }
}

TEST(InfobulleReformulation, CandidatsVidesOuEnormesRefuses)
{
    fixture::ContextePersoFake contexte;
    // 2^21 is 2,097,152 characters, for a sentence of thirteen.
    std::u16string const enorme(std::size_t{1} << 21, u'a');
    for (Reformulations const &candidats :
         {Reformulations{}, Reformulations{{N(u""), 1.0}}, Reformulations{{N(enorme.c_str()), 0.5}}}) {
        // Both results must be empty together, so a caller does not receive a rephrasing without
        // its tooltip or the reverse.
        auto const [chaine, xml] = DonneReformulationEtInfobulle(contexte, N(u"Le chat dort."), candidats);
        EXPECT_TRUE(chaine.EstVide());
        EXPECT_TRUE(xml.EstVide());
    }
}

// A rephrasing service that answers only once released, polling so that no
// other thread touches its timer.
FonctionReformulation ServiceRetenu(std::shared_ptr<std::atomic<bool>> libere, std::shared_ptr<std::atomic<int>> appels)
{
    // The captures live in the lambda object and not in the coroutine's frame, so the function
    // must outlive the coroutines it started. The shared pointers keep the flag and the counter
    // valid for both the test and the service.
    return [libere, appels](std::string) -> asio::awaitable<Reformulations, asio::any_io_executor> {
        // An asio awaitable starts its body when it is awaited, so a count of 1 means that the
        // request is under way, not merely that the function was called.
        ++*appels;
        asio::steady_timer minuterie(co_await asio::this_coro::executor);
        while (!*libere) {
            // The expiry must be set again on each turn: a wait on a timer already expired
            // completes at once and the loop would spin. With use_awaitable an aborted wait
            // throws, which leaves the loop even while libere is false.
            minuterie.expires_after(5ms);
            co_await minuterie.async_wait(asio::use_awaitable);
        }
        co_return Reformulations{};
    };
}

class InfobulleComplete : public SessionFixture {
protected:
    // Takes the fixture's options with the service replaced. The fixture owns the session through
    // a pointer, so the returned reference stays valid when later sessions are added, until
    // sessions is cleared.
    HoteCorrecteurEssai &SessionAvec(FonctionReformulation service)
    {
        OptionsSessionCorrecteurAsync o = Options();
        o.reformulation = std::move(service);
        sessions.push_back(std::make_unique<HoteCorrecteurEssai>(o));
        return *sessions.back();
    }
    // Reads the first sentence of the first segmentation event received, so call it once the
    // analysis has ended. Without such an event, or with no sentence in it, the id is a
    // value-initialised one.
    Uuid PremierePhrase(HoteCorrecteurEssai &s)
    {
        std::vector<ev::NouveauDecoupage> const d = s.DeType<ev::NouveauDecoupage>();
        return d.empty() || d.front().nouvellesPhrases.empty() ? Uuid{} : d.front().nouvellesPhrases.front().idPhrase;
    }
};

TEST_F(InfobulleComplete, PhraseInconnueReponseVide)
{
    auto appels = std::make_shared<std::atomic<int>>(0);
    // Already released: the service would answer at once if it were called, so a count of zero at
    // the end can only mean that it was not asked.
    auto libere = std::make_shared<std::atomic<bool>>(true);
    HoteCorrecteurEssai &s = SessionAvec(ServiceRetenu(libere, appels));
    s.Appliquer(Initialisation({N(u"Le chat dort sur le tapis.")}));
    ASSERT_TRUE(s.AttendsFinAnalyse(1));
    actions::DonnerInfobulleComplete demande;
    // An id made by hand instead of one taken from the session's events, as PremierePhrase does.
    demande.idPhrase.data[0] = 7;
    demande.idDetections = {3, 5};
    s.Appliquer(demande);
    ASSERT_TRUE(s.Attends([](auto const &j) { return HoteCorrecteurEssai::Compte<ev::InfobulleComplete>(j) == 1; }));
    ev::InfobulleComplete const r = s.DeType<ev::InfobulleComplete>().front();
    // The answer repeats the sentence and detection ids of the request, which lets the host match
    // it even though the description is empty.
    EXPECT_EQ(r.idPhrase, demande.idPhrase);
    EXPECT_EQ(r.idDetections, demande.idDetections);
    EXPECT_TRUE(r.description.EstVide());
    EXPECT_EQ(*appels, 0);
    EXPECT_EQ(s.DonneStatistiques().nbActions[12], 1u);
}

TEST_F(InfobulleComplete, ServiceEnEchecDonneLErreurDePostproduction)
{
    struct Cas {
        char const *nom;
        FonctionReformulation service;
    };
    // The first service has no coroutine keyword, so it throws during the call, before an
    // awaitable exists. The second has a co_await, so its exception comes out when it is awaited.
    // The last two succeed but bring no usable text: no candidate, then one empty candidate.
    std::vector<Cas> const cas = {
        {"lève en l'appelant", [](std::string) -> asio::awaitable<Reformulations, asio::any_io_executor> {
             throw std::runtime_error("service absent");
         }},
        {"lève en attendant", [](std::string) -> asio::awaitable<Reformulations, asio::any_io_executor> {
             co_await asio::this_coro::executor;
             throw std::runtime_error("réseau coupé");
         }},
        {"aucune reformulation", [](std::string) -> asio::awaitable<Reformulations, asio::any_io_executor> {
             co_return Reformulations{};
         }},
        {"reformulation vide", [](std::string) -> asio::awaitable<Reformulations, asio::any_io_executor> {
             co_return Reformulations{{nbk::ChaineN(), 1.0}};
         }},
    };
    for (Cas const &c : cas) {
        // A new session for each case, so that the single error expected below cannot come from an
        // earlier one.
        HoteCorrecteurEssai &s = SessionAvec(c.service);
        s.Appliquer(Initialisation({N(u"Le chat dort sur le tapis.")}));
        ASSERT_TRUE(s.AttendsFinAnalyse(1)) << c.nom;
        actions::DonnerInfobulleComplete demande;
        demande.idPhrase = PremierePhrase(s);
        s.Appliquer(demande);
        ASSERT_TRUE(s.AttendsErreur()) << c.nom;
        std::vector<ev::Erreur> const erreurs = s.DeType<ev::Erreur>();
        ASSERT_EQ(erreurs.size(), 1u) << c.nom;
        EXPECT_EQ(erreurs[0].erreur, "Un échec s'est produit lors de la postproduction d'une requete de reformulation.")
            << c.nom;
        EXPECT_EQ(s.DeType<ev::InfobulleComplete>().size(), 0u) << c.nom;
    }
}

TEST_F(InfobulleComplete, ArretSansAttendreLeService)
{
    auto appels = std::make_shared<std::atomic<int>>(0);
    // Not released until the end: the service stays pending while the session is stopped.
    auto libere = std::make_shared<std::atomic<bool>>(false);
    HoteCorrecteurEssai &s = SessionAvec(ServiceRetenu(libere, appels));
    s.Appliquer(Initialisation({N(u"Le chat dort sur le tapis.")}));
    ASSERT_TRUE(s.AttendsFinAnalyse(1));
    actions::DonnerInfobulleComplete demande;
    demande.idPhrase = PremierePhrase(s);
    s.Appliquer(demande);
    auto const limite = std::chrono::steady_clock::now() + 60s;
    // Stopping before the service is entered would not exercise a pending call, so the test first
    // waits for the counter, for at most 60 seconds.
    while (*appels == 0 && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(2ms);
    ASSERT_EQ(*appels, 1);
    auto const debut = std::chrono::steady_clock::now();
    s.InterrompreEtAttendre();
    // The service is still held here, so a stop that waited for its answer would not return.
    EXPECT_LT(std::chrono::steady_clock::now() - debut, 10s);
    EXPECT_EQ(s.DeType<ev::InfobulleComplete>().size(), 0u);
    EXPECT_EQ(s.DeType<ev::Erreur>().size(), 0u);
    // The service answers after the session stopped: nothing reaches it.
    *libere = true;
    // The session is destroyed here, so s must not be used past this line.
    sessions.clear();
}

// The direct method and the generic action must be equivalent: each brings its own event, with the
// same content, and both are counted in the same slot.
TEST_F(InfobulleComplete, StylesDesInfobullesAvecOuSansAction)
{
    HoteCorrecteurEssai &s = Session();
    s.DonnerStylesInfobulles();
    s.Appliquer(actions::DonnerStylesInfobulles{});
    ASSERT_TRUE(s.Attends([](auto const &j) { return HoteCorrecteurEssai::Compte<ev::StylesInfobulles>(j) == 2; }));
    std::vector<ev::StylesInfobulles> const styles = s.DeType<ev::StylesInfobulles>();
    EXPECT_EQ(styles[0], styles[1]);
    EXPECT_EQ(s.DonneStatistiques().nbActions[15], 2u);
}

} // namespace
} // namespace sessionessai
