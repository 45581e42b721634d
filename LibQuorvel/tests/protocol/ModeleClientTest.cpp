// The client model over the mirror: the detection iterators and text components,
// the mirror's two correction queries, and the detections list with its edit
// iterators, replayed on a plain widget tree after every action.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LibQuorvel/protocol/ClientCorrecteurAsync.h"
#include "LibQuorvel/protocol/IterateursDetections.h"
#include "LibQuorvel/protocol/IterateursListeDetections.h"
#include "LibQuorvel/protocol/ListeDetections.h"
#include "LibQuorvel/tests/protocol/Outils.h"
#include "LibQuorvel/tests/protocol/Rejoueur.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/prisms/Prisme.h"

namespace {

using namespace essais_protocole;
using namespace correcteur::async;
using correcteur::analyse::Detection;
using correcteur::analyse::DetectionGlobale;
using correcteur::analyse::Segment;

IdPrisme P(int n)
{
    return IdPrisme(static_cast<ePrisme>(n));
}

constexpr eLangue FR = eLangue::Francais;
constexpr eLangue EN = eLangue::Anglais;

// The interval is empty on purpose: the language tests expect a position to be resolved from the
// segments' starts, so the end isn't worth giving.
Segment Seg(int32_t debut, eLangue langue)
{
    Segment s;
    s.langue = langue;
    s.intervalle = {debut, debut};
    return s;
}

// A single segment starting at 0 puts the whole sentence in one language, which is what decides
// under which language node its detections are listed.
evenements::AnalyseLocale AnalyseEn(int id, std::vector<Detection> detections, eLangue langue)
{
    evenements::AnalyseLocale a = Analyse(id, std::move(detections));
    a.resultats.segments = {Seg(0, langue)};
    return a;
}

// A detection of another kind, by its alternative.
template <class Genre> Detection DetectionDe(int32_t id, int32_t debut, int32_t fin, Genre genre)
{
    // The bounds count from the start of the sentence, not of the document: a detection at 3 in a
    // sentence that starts at 10 is found at 13.
    Detection d;
    d.id = id;
    d.intervalle = {debut, fin};
    d.genre = std::move(genre);
    return d;
}

correcteur::analyse::DetectionVoletStyleSimple Simple(int type)
{
    correcteur::analyse::DetectionVoletStyleSimple s;
    s.type = static_cast<correcteur::analyse::TypeErreur>(type);
    return s;
}

// A detection whose kind holds no alternative.
Detection Sans()
{
    // The conversion throws while emplace is building the new alternative, after the old one has
    // been destroyed, so the variant ends up valueless. Catching the exception here lets the tests
    // carry such a detection around like an ordinary one.
    struct Lance {
        operator correcteur::analyse::DetectionVolet() const { throw 1; }
    };
    Detection d;
    try {
        d.genre.emplace<correcteur::analyse::DetectionVolet>(Lance{});
    } catch (int) {
    }
    return d;
}

// Writes a place as "sentence:detection", for example "1:9", so that a failed comparison shows
// where the iterator stood. The end has to be tested first because it has no detection to read.
std::string Cible(IterateurDetectionsTexte const &it)
{
    if (it.EstFin())
        return "fin";
    return std::to_string(N(it.DonneIdPhrase())) + ":" + std::to_string(it->id);
}

// Sentences 1 [0,20] (numbers out of start order), 2 [21,30] without results,
// 3 [31,40] with no detection, 4 [41,60]. Type 7 is typography (pane 4), type 0
// spelling (pane 3).
ClientCorrecteurAsync Texte()
{
    ClientCorrecteurAsync c;
    // Document positions used by the searches follow from these starts: detection 1 of sentence 4
    // is at [41, 45], while those of sentence 1 keep their numbers since it starts at 0. Sorted by
    // (start, end), sentence 1 reads 9 [1, 2], 2 [1, 3], 5 [8, 10], 6 [12, 14]. Many expectations
    // below depend on this layout.
    c.Consomme(Decoupage(1, {{1, 0, 20}, {2, 21, 30}, {3, 31, 40}, {4, 41, 60}}));
    c.Consomme(Analyse(1, {DetectionVolet(5, 8, 10), DetectionVolet(2, 1, 3), DetectionVolet(9, 1, 2),
                           DetectionVolet(6, 12, 14, 0)}));
    c.Consomme(Analyse(3, {}));
    c.Consomme(Analyse(4, {DetectionVolet(1, 0, 4)}));
    return c;
}

TEST(IterateursDetections, LeTexteSeParcourtDansLOrdreDesPositions)
{
    ClientCorrecteurAsync const c = Texte();
    std::vector<std::string> avant, arriere;
    for (auto it = IterateurDetectionsTexte::Debut(c); it != IterateurDetectionsTexte::Fin(c); ++it)
        avant.push_back(Cible(it));
    EXPECT_EQ(avant, (std::vector<std::string>{"1:9", "1:2", "1:5", "1:6", "4:1"}));
    auto it = IterateurDetectionsTexte::Fin(c);
    // Stepping back from the end gives the last detection, and stepping back from the first gives
    // the end again. That is why a backward walk can stop on EstFin instead of comparing with
    // Debut.
    for (--it; !it.EstFin(); --it)
        arriere.push_back(Cible(it));
    EXPECT_EQ(arriere, (std::vector<std::string>{"4:1", "1:6", "1:5", "1:2", "1:9"}));
    // Back from the first detection: the end, never a place without detection.
    auto premier = IterateurDetectionsTexte::Debut(c);
    EXPECT_TRUE((--premier).EstFin());
    // Within a sentence, the same (start, end) order.
    std::vector<int> phrase;
    for (auto [d, f] = IterateurDetectionsPhrase::Intervalle(c, U(1)); d != f; ++d)
        phrase.push_back(d->id);
    EXPECT_EQ(phrase, (std::vector<int>{9, 2, 5, 6}));
    // Sentence 2 has never been analysed; its range must be empty rather than an error.
    EXPECT_EQ(IterateurDetectionsPhrase::Debut(c, U(2)), IterateurDetectionsPhrase::Fin(c, U(2)));
}

TEST(IterateursDetections, DebutSauteLesPhrasesSansDetection)
{
    struct Cas {
        char const *nom;
        std::function<void(ClientCorrecteurAsync &)> prepare;
        std::string attendu;
    };
    // Each change is applied after the common setup, where sentence 2 has one detection and
    // sentence 1 has no analysis at all. A missing analysis and an empty one must be skipped
    // alike, and erasing sentence 2's results leaves nothing to stop on.
    std::vector<Cas> const cas = {
        {"SansResultats", [](ClientCorrecteurAsync &) {}, "2:4"},
        {"ResultatsVides", [](ClientCorrecteurAsync &c) { c.Consomme(Analyse(1, {})); }, "2:4"},
        {"AucuneDetection", [](ClientCorrecteurAsync &c) { c.analysesLocales.erase(U(2)); }, "fin"},
    };
    for (Cas const &k : cas) {
        SCOPED_TRACE(k.nom);
        ClientCorrecteurAsync c;
        c.Consomme(Decoupage(1, {{1, 0, 10}, {2, 11, 20}}));
        c.Consomme(Analyse(2, {DetectionVolet(4, 1, 2)}));
        k.prepare(c);
        EXPECT_EQ(Cible(IterateurDetectionsTexte::Debut(c)), k.attendu);
        if (k.attendu == "fin") {
            // With no detection anywhere, the beginning has to equal the end, and a search has to
            // return the end too.
            EXPECT_EQ(IterateurDetectionsTexte::Debut(c), IterateurDetectionsTexte::Fin(c));
            EXPECT_TRUE(IterateurDetectionsTexte::TrouveDetectionSuivante(c, {0, 0}, P(4)).EstFin());
        }
    }
}

TEST(IterateursDetections, RecherchesDeLaSuivanteEtDeLaPrecedente)
{
    struct Cas {
        char const *nom;
        bool suivante;
        int32_t debut, fin;
        int volet;
        std::string attendu;
    };
    // Intervals are document positions, and the search goes strictly past the given one in (start,
    // end) order. From [1, 2], which is detection 9, the next is 2 at [1, 3]. From [8, 10] in pane
    // 4, detection 6 is passed over because it belongs to pane 3, so the answer is 4:1. Backwards
    // from [41, 45] the same detection is passed over and 1:5 comes out. A position after all
    // sentences finds nothing forwards but the last detection backwards.
    std::vector<Cas> const cas = {
        {"DuDebut", true, 0, 0, 4, "1:9"},
        {"ApresLaPlusCourte", true, 1, 2, 4, "1:2"},
        {"ApresLaPlusLongue", true, 1, 3, 4, "1:5"},
        {"AuMilieu", true, 5, 5, 4, "1:5"},
        {"RienApresDansLaPhrase", true, 15, 15, 4, "4:1"},
        {"LeVoletFiltre", true, 8, 10, 4, "4:1"},
        {"VoletLangue", true, 0, 0, 3, "1:6"},
        {"DansUnePhraseSansResultats", true, 25, 25, 4, "4:1"},
        {"ApresLaDerniere", true, 50, 50, 4, "fin"},
        {"HorsDesPhrases", true, 70, 70, 4, "fin"},
        {"AvantLaTroisieme", false, 8, 10, 4, "1:2"},
        {"AvantLaPlusLongue", false, 1, 3, 4, "1:9"},
        {"AvantLaPremiere", false, 1, 2, 4, "fin"},
        {"DebutDeLaQuatrieme", false, 41, 45, 4, "1:5"},
        {"HorsDesPhrasesDepuisLaFin", false, 70, 70, 4, "4:1"},
        {"DepuisUnePhraseSansResultats", false, 25, 25, 4, "1:5"},
        {"VoletSansRienAvant", false, 0, 0, 3, "fin"},
        {"VoletLangueDepuisLaFin", false, 50, 50, 3, "1:6"},
    };
    ClientCorrecteurAsync const c = Texte();
    for (Cas const &k : cas) {
        SCOPED_TRACE(k.nom);
        IntervalleDocument const i{k.debut, k.fin};
        auto const it = k.suivante ? IterateurDetectionsTexte::TrouveDetectionSuivante(c, i, P(k.volet))
                                   : IterateurDetectionsTexte::TrouveDetectionPrecedente(c, i, P(k.volet));
        EXPECT_EQ(Cible(it), k.attendu);
    }
}

// Two shown detections on exactly the same interval: the next search from it
// moves past both, so that walking from detection to detection always ends.
TEST(IterateursDetections, DeuxDetectionsSurLeMemeIntervalle)
{
    ClientCorrecteurAsync c;
    c.Consomme(Decoupage(1, {{1, 0, 20}}));
    c.Consomme(Analyse(1, {DetectionVolet(1, 2, 4), DetectionVolet(2, 2, 4), DetectionVolet(3, 6, 8)}));
    // Stopping on the twin would return the same interval again and the caller would never get
    // further. Backwards, the search from [6, 8] stops on detection 2, and the next one from [2,
    // 4] passes both twins and reaches the end.
    EXPECT_EQ(Cible(IterateurDetectionsTexte::TrouveDetectionSuivante(c, {2, 4}, P(4))), "1:3");
    EXPECT_EQ(Cible(IterateurDetectionsTexte::TrouveDetectionPrecedente(c, {6, 8}, P(4))), "1:2");
    EXPECT_EQ(Cible(IterateurDetectionsTexte::TrouveDetectionPrecedente(c, {2, 4}, P(4))), "fin");
}

// A sentence that starts where the previous one ends: from its first detection,
// the caret's position belongs to the earlier sentence, and the search still
// moves on (places compared in the text).
TEST(IterateursDetections, PhrasesContigues)
{
    ClientCorrecteurAsync c;
    c.Consomme(Decoupage(1, {{1, 0, 10}, {2, 10, 20}}));
    c.Consomme(Analyse(2, {DetectionVolet(1, 0, 3), DetectionVolet(2, 5, 6)}));
    // Detections 1 and 2 of sentence 2 lie at [10, 13] and [15, 16] in the document. Position 10
    // is also the end of sentence 1, which has no results, so a search that relied on the sentence
    // found at the caret could return detection 1 again.
    EXPECT_EQ(Cible(IterateurDetectionsTexte::TrouveDetectionSuivante(c, {10, 13}, P(4))), "2:2");
    EXPECT_EQ(Cible(IterateurDetectionsTexte::TrouveDetectionPrecedente(c, {10, 13}, P(4))), "fin");
    EXPECT_EQ(Cible(IterateurDetectionsTexte::TrouveDetectionPrecedente(c, {15, 16}, P(4))), "2:1");
}

TEST(IterateursDetections, LeVoletDUneDetection)
{
    Filtre const *motsRepetes = FiltreCommunPourId(ePrismeMotsRepetes);
    // The filter is dereferenced just below, so a null result has to end the test here.
    ASSERT_NE(motsRepetes, nullptr);
    correcteur::analyse::DetectionPrisme prisme;
    prisme.identPrisme = motsRepetes->DonneIdUnique();
    struct Cas {
        char const *nom;
        Detection d;
        std::vector<int> montree;
        std::vector<int> cachee;
    };
    // A detection with an error type is matched against its pane, not against the prism that
    // groups it in the list: type 0 is shown in 3 but not in 28, and an alert in 3 but not in 33.
    // Type 39 shows in 42 without showing in its parent 6, whereas a prism detection is shown in
    // its prism and in that prism's parents, 207, 42 and 6. Type 40 and a default prism id are
    // shown in none of the panes tried.
    std::vector<Cas> const cas = {
        {"Orthographe", DetectionVolet(1, 0, 1, 0), {3}, {4, 6, 28}},
        {"Typographie", DetectionVolet(1, 0, 1, 8), {4}, {3}},
        {"Repetitions", DetectionVolet(1, 0, 1, 39), {42}, {6}},
        {"Vigimel", DetectionVolet(1, 0, 1, 73), {7}, {3}},
        {"SansVolet", DetectionVolet(1, 0, 1, 40), {}, {3, 4, 6, 7, 42}},
        {"Alerte", DetectionDe(1, 0, 1, correcteur::analyse::DetectionAlerte{}), {3}, {4, 33}},
        {"PrismeEtSesParents", DetectionDe(1, 0, 1, prisme), {207, 42, 6}, {3, 208}},
        {"PrismeInconnu", DetectionDe(1, 0, 1, correcteur::analyse::DetectionPrisme{}), {}, {207, 3}},
        {"Style", DetectionDe(1, 0, 1, Simple(17)), {44}, {3}},
    };
    for (Cas const &k : cas) {
        SCOPED_TRACE(k.nom);
        for (int v : k.montree)
            EXPECT_TRUE(DetectionEstAfficheeDansVolet(k.d, P(v))) << v;
        for (int v : k.cachee)
            EXPECT_FALSE(DetectionEstAfficheeDansVolet(k.d, P(v))) << v;
    }
    EXPECT_THROW(DetectionEstAfficheeDansVolet(Sans(), P(3)), std::bad_variant_access);
}

TEST(IterateursDetections, StylesEtCouleurs)
{
    struct Cas {
        char const *nom;
        int souligne;
        bool manuelle;
        bool corrigee;
        uint8_t style;
        uint8_t couleur;
    };
    // Columns are the underline type, manual correction, correction already applied, then the
    // expected style byte and colour value. An applied correction changes the colour and keeps the
    // style: type 1 goes from 5 to 2 with style 13 both times. A manual correction changes the
    // style of type 5 from 17 to 21 and keeps its colour. An unlisted type such as 12 falls back
    // to style 1 and colour 0.
    std::vector<Cas> const cas = {
        {"Zero", 0, false, false, 1, 0},          {"Un", 1, false, false, 13, 5},
        {"UnCorrige", 1, false, true, 13, 2},     {"Deux", 2, false, false, 3, 5},
        {"Quatre", 4, false, false, 21, 5},       {"Cinq", 5, false, false, 17, 5},
        {"CinqManuelle", 5, true, false, 21, 5},  {"Six", 6, false, false, 21, 1},
        {"SixCorrige", 6, false, true, 21, 2},    {"Sept", 7, true, false, 21, 1},
        {"Huit", 8, false, true, 1, 4},           {"Dix", 10, false, false, 17, 4},
        {"Onze", 11, false, false, 13, 1},        {"Inconnu", 12, false, false, 1, 0},
    };
    for (Cas const &k : cas) {
        SCOPED_TRACE(k.nom);
        ClientCorrecteurAsync c;
        // The detection goes into the second sentence, which starts at 11, so that sentence
        // offsets and document positions differ: [2, 5] must come out as 13 and 16.
        c.Consomme(Decoupage(1, {{1, 0, 10}, {2, 11, 30}}));
        Detection d = DetectionVolet(1, 2, 5, 7);
        std::get<0>(d.genre).typeSoulignement = static_cast<correcteur::analyse::TypeSoulignement>(k.souligne);
        std::get<0>(d.genre).correctionManuelle = k.manuelle;
        c.Consomme(Analyse(2, {d}));
        if (k.corrigee)
            c.correctionsAppliquees.push_back({U(2), 2, 5, static_cast<correcteur::analyse::TypeErreur>(7)});
        DetectionComposantTexte const t = DonneDetectionComposantTexte(IterateurDetectionsPhrase::Debut(c, U(2)));
        EXPECT_EQ(t.debut.position, 13);
        EXPECT_EQ(t.fin.position, 16);
        EXPECT_EQ(t.style.DonneOctet(), k.style);
        EXPECT_EQ(t.couleur.DonneValeur(), k.couleur);
        EXPECT_FALSE(t.couleur.EstCouleurFiltre());
    }
    // The other kinds: an alert is red; a prism highlight takes its prism's colour.
    Filtre const *motsRepetes = FiltreCommunPourId(ePrismeMotsRepetes);
    correcteur::analyse::DetectionPrisme prisme;
    prisme.identPrisme = motsRepetes->DonneIdUnique();
    ClientCorrecteurAsync c;
    c.Consomme(Decoupage(1, {{1, 0, 10}}));
    // The starts 0, 2 and 4 fix the order in which the iterator meets the three kinds, and the
    // post-increments below rely on it.
    c.Consomme(Analyse(1, {DetectionDe(1, 0, 1, correcteur::analyse::DetectionAlerte{}), DetectionDe(2, 2, 3, prisme),
                           DetectionDe(3, 4, 5, correcteur::analyse::DetectionVoletRevision{})}));
    auto it = IterateurDetectionsPhrase::Debut(c, U(1));
    DetectionComposantTexte const alerte = DonneDetectionComposantTexte(it++);
    DetectionComposantTexte const surligne = DonneDetectionComposantTexte(it++);
    DetectionComposantTexte const revision = DonneDetectionComposantTexte(it);
    EXPECT_EQ(alerte.style.DonneOctet(), 1);
    EXPECT_EQ(alerte.couleur.DonneValeur(), kSouligneRouge);
    EXPECT_EQ(surligne.style.DonneOctet(), 0);
    EXPECT_EQ(surligne.couleur, CouleurDetection(motsRepetes->DonneCouleur()));
    EXPECT_EQ(revision.couleur.DonneValeur(), 0);
    EXPECT_EQ(StyleDetection::DepuisOctet(21).DonneOctet(), 21);
    // The stored detection is replaced directly, without an event, and the component must raise
    // the exception instead of falling back to a default colour.
    c.analysesLocales.at(U(1)).detections[0] = Sans();
    EXPECT_THROW(DonneDetectionComposantTexte(IterateurDetectionsPhrase::Debut(c, U(1))), std::bad_variant_access);
}

TEST(ClientCorrecteurAsync, DetectionsACorriger)
{
    ClientCorrecteurAsync c;
    c.Consomme(Decoupage(1, {{1, 10, 30}}));
    // Three detections share [3, 5] and differ in their correction. An idCorrection of 0 is a real
    // one, so detection 7 is expected; detection 3, where none is set, is left out.
    Detection a = DetectionVolet(7, 3, 5), b = DetectionVolet(2, 3, 5), sans = DetectionVolet(3, 3, 5);
    std::get<0>(a.genre).idCorrection = 0;
    std::get<0>(b.genre).idCorrection = 1;
    c.Consomme(Analyse(1, {a, sans, b, DetectionVolet(4, 6, 8)}));
    struct Cas {
        char const *nom;
        int32_t debut, fin;
        int volet;
        std::vector<int> attendu;
    };
    // The interval must match exactly: with the sentence at 10, [3, 5] is found at [13, 15] and
    // not at [13, 16]. The answer {7, 2} keeps the order in which the analysis gave the equal
    // intervals, not the order of the ids. [16, 18] is detection 4, which has no correction.
    std::vector<Cas> const cas = {
        {"LesDeuxAvecCorrection", 13, 15, 4, {7, 2}},
        {"UnAutreIntervalle", 13, 16, 4, {}},
        {"UnAutreVolet", 13, 15, 3, {}},
        {"SansCorrection", 16, 18, 4, {}},
        {"HorsDesPhrases", 40, 42, 4, {}},
    };
    for (Cas const &k : cas) {
        SCOPED_TRACE(k.nom);
        std::vector<int> ids;
        for (auto const &[phrase, id] : c.DonneDetectionsACorriger({k.debut, k.fin}, P(k.volet))) {
            EXPECT_EQ(phrase, U(1));
            ids.push_back(id);
        }
        EXPECT_EQ(ids, k.attendu);
        // The yes-or-no query has to agree with the list in each case, since callers may use
        // either.
        EXPECT_EQ(c.IntervalleCorrespondAUneSuggestionDeCorrection({k.debut, k.fin}, P(k.volet)), !k.attendu.empty());
    }
    // The component answers from the first pair only.
    std::optional<DetectionComposantTexte> const t = DonneDetectionComposantTexteAvecCorrection(c, {13, 15}, P(4));
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->debut.position, 13);
    EXPECT_FALSE(DonneDetectionComposantTexteAvecCorrection(c, {16, 18}, P(4)).has_value());
}

// ---- The detections list ----

// A mirror, its list and the replayed widget trees; every walk replays each action
// and checks the replay and the invariants after it.
struct Monde {
    // The list is initialised from the client, so the client has to stay declared before it:
    // members are built in the order of their declaration.
    ClientCorrecteurAsync client;
    LDD ldd{client};
    // Display and global graph each have their own replayed tree. A walk feeds one of them, so
    // changes it makes to the other graph aren't replayed.
    Rejoueur affichage;
    Rejoueur global;

    // Takes a begin and end pair and returns one letter per step, which lets a test state a whole
    // walk as a short text. The flag chooses both the replayed tree and the graph it is compared
    // with.
    template <class Paire> std::string Marche(Paire paire, bool vue = true)
    {
        std::string kinds;
        auto [it, fin] = paire;
        for (int garde = 0; it != fin; ++it) {
            // An iterator that never reaches its end would hang the test run; the limit turns that
            // into a failure.
            if (++garde > 10000) {
                ADD_FAILURE() << "the walk does not end";
                break;
            }
            // Dereferencing yields the step's action, so it is done once and the result kept. The
            // graph must already agree with the replay at this point, before the iterator moves
            // on, because a real view applies each action as it comes.
            ActionLDD const a = *it;
            // The letter is picked by the variant's index: 0 is a no-op, 1 an insertion, 2 a
            // removal and 3 a move. A change in the order of the alternatives has to be repeated
            // in this text.
            kinds += "-ISD"[a.index()];
            Rejoueur &r = vue ? affichage : global;
            EXPECT_EQ(r.Rejoue(a), "");
            EXPECT_EQ(r.Compare(vue ? ldd.grapheAffichage : ldd.grapheGlobal), "");
            EXPECT_EQ(VerifieInvariantsLDD(ldd), "");
        }
        return kinds;
    }
    // The kinds of the display tree's children of a node, in order: "L1", "L2", "P", or
    // the detection's start.
    std::vector<std::string> Enfants(GrapheLDD const &g, Uuid const &id) const
    {
        std::vector<std::string> r;
        // The links give the children in their display order, and at() throws if a link leads to a
        // node that isn't in the graph. A detection is written as sentence@start, with the start
        // counted in its sentence, for example "2@3".
        auto [d, f] = g.Enfants(id);
        for (; d != f; ++d) {
            ELDD const &e = g.noeuds.at(d->second);
            if (auto const *l = std::get_if<AttributsLangue>(&e.attributs))
                r.push_back("L" + std::to_string(static_cast<int>(l->langue)));
            else if (auto const *x = std::get_if<AttributsDetection>(&e.attributs))
                r.push_back(std::to_string(N(UuidDeReference(x->phrase))) + "@" + std::to_string(x->borneDebut));
            else
                r.push_back("P");
        }
        return r;
    }
};

ELDD Noeud(AttributsELDD a)
{
    // A fresh id for each node means that two nodes with equal attributes are still different
    // nodes, which the comparison of equal detections needs.
    ELDD e;
    e.id = libquorvel::NouvelUuid();
    e.attributs = std::move(a);
    return e;
}

TEST(ListeDetections, OrdreDesFreres)
{
    ClientCorrecteurAsync c;
    // Sentence 3 is left out on purpose, as the cases with an unknown sentence refer to it.
    c.Consomme(Decoupage(1, {{1, 0, 10}, {2, 20, 30}}));
    // A sentence number of 0 gives a detection without a sentence reference.
    auto det = [](int phrase, int32_t d, int32_t f, eLangue l) {
        return Noeud(AttributsDetection{phrase ? ReferenceIdentificateurPhrase(U(phrase)) : ReferenceIdentificateurPhrase(),
                                        d, f, l});
    };
    struct Cas {
        char const *nom;
        ELDD a, b;
        bool avant;
    };
    // Language nodes and detections are siblings, so the order has to place each language node
    // just before the detections of its language. Among detections, language counts first, then
    // the sentence's start, then the start and end. Offset 8 in sentence 1 comes before offset 0
    // in sentence 2, since these are positions 8 and 20 in the document. Pairs with no defined
    // order, such as a prism with a detection, two roots or an unknown sentence, give false.
    std::vector<Cas> const cas = {
        {"PrismesParPrisme", Noeud(AttributsIdPrisme{P(28)}), Noeud(AttributsIdPrisme{P(29)}), true},
        {"PrismesInverse", Noeud(AttributsIdPrisme{P(30)}), Noeud(AttributsIdPrisme{P(29)}), false},
        {"Langues", Noeud(AttributsLangue{FR}), Noeud(AttributsLangue{EN}), true},
        {"LangueAvantSesDetections", Noeud(AttributsLangue{EN}), det(1, 0, 1, EN), true},
        {"DetectionAvantLaLangueSuivante", det(2, 0, 1, FR), Noeud(AttributsLangue{EN}), true},
        {"DetectionApresSaLangue", det(1, 0, 1, EN), Noeud(AttributsLangue{EN}), false},
        {"SansPhraseEnDernier", det(0, 0, 1, FR), det(2, 5, 6, FR), false},
        {"AvantUneSansPhrase", det(2, 5, 6, FR), det(0, 0, 1, FR), true},
        {"ParLangue", det(2, 0, 1, FR), det(1, 0, 1, EN), true},
        {"ParDebutDePhrase", det(1, 8, 9, FR), det(2, 0, 1, FR), true},
        {"ParDebut", det(1, 2, 9, FR), det(1, 3, 4, FR), true},
        {"ParFin", det(1, 2, 4, FR), det(1, 2, 5, FR), true},
        {"Egales", det(1, 2, 4, FR), det(1, 2, 4, FR), false},
        {"PhraseInconnue", det(3, 0, 1, FR), det(1, 5, 6, FR), false},
        {"PhraseInconnueInverse", det(1, 5, 6, FR), det(3, 0, 1, FR), false},
        {"PrismeEtDetection", Noeud(AttributsIdPrisme{P(28)}), det(1, 0, 1, FR), false},
        {"Racines", Noeud(AttributsRacine{P(3)}), Noeud(AttributsRacine{P(4)}), false},
    };
    for (Cas const &k : cas) {
        SCOPED_TRACE(k.nom);
        EXPECT_EQ(ComparateurNoeuds(k.a, k.b, c), k.avant);
    }
}

TEST(ListeDetections, CreationEtRetraitDesNoeuds)
{
    Monde m;
    m.client.Consomme(Decoupage(1, {{1, 0, 10}}));
    LDD &l = m.ldd;
    GrapheLDD &g = l.grapheAffichage;
    auto racine = l.AjouteRacine(g, P(3));
    EXPECT_TRUE(racine->second.options.estGroupe && racine->second.options.estEntete);
    EXPECT_EQ(l.TrouveRacine(g, P(3)), racine);
    // The id is copied out here, and the later steps name the root by it rather than through the
    // iterator.
    Uuid const idRacine = racine->first;
    // The root itself produced no action to replay; this insertion is the first the replayed tree
    // hears of, and it must cope with a parent it was never told about.
    ActionLDD const prisme = l.AjouteNoeud(g, P(28), idRacine);
    ASSERT_TRUE(std::holds_alternative<ActionInsereNoeud<ELDD>>(prisme));
    Uuid const idPrisme = std::get<1>(prisme).noeud;
    EXPECT_EQ(g.noeuds.at(idPrisme).texte, nbk::ChaineN(u"Erreurs"));
    EXPECT_EQ(l.TrouveNoeud(g, P(28))->first, idPrisme);
    EXPECT_EQ(m.affichage.Rejoue(prisme), "");
    // Equal detections: the new one goes before its equal.
    std::vector<Uuid> ids;
    std::vector<uint64_t> indices;
    // Indices are those at the moment of insertion: 5 goes to 0, then 2 goes in front of it at 0,
    // then the second 5 lands at 1, between them. The final order is ids[1], ids[2], ids[0].
    for (int32_t debut : {5, 2, 5}) {
        ActionLDD const a = l.AjouteNoeud({}, {Seg(0, FR)}, U(1), DetectionVolet(debut, debut, debut + 1, 0), idPrisme);
        EXPECT_EQ(m.affichage.Rejoue(a), "");
        ids.push_back(std::get<1>(a).noeud);
        indices.push_back(std::get<1>(a).indice);
    }
    EXPECT_EQ(indices, (std::vector<uint64_t>{0, 0, 1}));
    EXPECT_EQ(m.affichage.Compare(g), "");
    // Three detections hang under the prism node at this point, and the query answers false.
    EXPECT_TRUE(l.NoeudEstPrismeEtAUnEnfant(g, idPrisme) == false);
    // A known id again: no action under the same parent, a move to another.
    ELDD connu = g.noeuds.at(ids[0]);
    EXPECT_TRUE(std::holds_alternative<ActionNoOp>(g.Ajoute(connu, idPrisme)));
    ActionLDD const autre = l.AjouteNoeud(g, P(30), idRacine);
    EXPECT_EQ(m.affichage.Rejoue(autre), "");
    ActionLDD const deplace = g.Ajoute(connu, std::get<1>(autre).noeud);
    ASSERT_TRUE(std::holds_alternative<ActionDeplaceNoeud<ELDD>>(deplace));
    EXPECT_EQ(m.affichage.Rejoue(deplace), "");
    EXPECT_EQ(m.affichage.Compare(g), "");
    EXPECT_EQ(VerifieInvariantsLDD(l), "");
    // A node into its own subtree: nothing.
    EXPECT_TRUE(std::holds_alternative<ActionNoOp>(g.Ajoute(g.noeuds.at(idPrisme), ids[1])));
    // Removing a node with children: one action, the subtree gone.
    ActionLDD const retrait = g.SupprimeNoeud(idPrisme);
    // Two detections are still under the node, ids[0] having moved to the other prism. The view
    // receives one removal and has to drop the descendants by itself.
    ASSERT_TRUE(std::holds_alternative<ActionSupprimeNoeud<ELDD>>(retrait));
    EXPECT_EQ(m.affichage.Rejoue(retrait), "");
    EXPECT_EQ(m.affichage.Compare(g), "");
    EXPECT_EQ(g.noeuds.count(ids[1]), 0u);
    EXPECT_EQ(g.noeuds.count(ids[2]), 0u);
    // Removing an id that is gone already is a no-op, not an error.
    EXPECT_TRUE(std::holds_alternative<ActionNoOp>(g.SupprimeNoeud(idPrisme)));
    EXPECT_TRUE(std::holds_alternative<ActionNoOp>(g.RetireNoeud(idRacine))); // roots stay
    EXPECT_EQ(VerifieInvariantsLDD(l), "");
    // TrouveNoeud of a prism whose own root is missing: the end, even with a node
    // for it under another root.
    GrapheLDD &gg = l.grapheGlobal;
    Uuid const autreRacine = l.AjouteRacine(gg, P(4))->first;
    l.AjouteNoeud(gg, P(29), autreRacine);
    EXPECT_EQ(l.TrouveNoeud(gg, P(29)), gg.end());
    l.ViderAffichage();
    EXPECT_TRUE(g.noeuds.empty() && g.liens.empty() && g.racines.empty());
    EXPECT_EQ(LDD::NbLangueDansQuorvel(), 2);
}

TEST(ListeDetections, LibellesLanguesEtPrismes)
{
    struct Libelle {
        int prisme;
        char16_t const *texte;
    };
    for (Libelle const &k : {Libelle{28, u"Erreurs"}, Libelle{29, u"Incohérences"}, Libelle{32, u"Ambigüités"},
                             Libelle{37, u"Conventions"}, Libelle{208, u"Adverbes en -ment"}, Libelle{3, u""},
                             Libelle{201, u""}})
        EXPECT_EQ(LibellePrisme(P(k.prisme)), nbk::ChaineN(k.texte)) << k.prisme;

    // A segment's language holds from its start up to the next start: 9 is still French and 10 is
    // English. A position before the first segment takes the first one's language, and without
    // segments the result is the zero-initialised value.
    std::vector<Segment> const segments = {Seg(0, FR), Seg(10, EN), Seg(20, FR)};
    for (auto const &[position, langue] : std::vector<std::pair<int32_t, eLangue>>{
             {-5, FR}, {0, FR}, {9, FR}, {10, EN}, {19, EN}, {25, FR}})
        EXPECT_EQ(LangueALaPosition(segments, position), langue) << position;
    EXPECT_EQ(LangueALaPosition({}, 3), eLangue{});

    struct TypePrisme {
        int type;
        int prisme;
    };
    // Several types can share a prism, as 0 and 77 do with 28. Types without a prism give prism 0,
    // known ones such as 37 and unknown ones such as 500 alike. The global lookup below differs:
    // it returns an empty optional.
    for (TypePrisme const &k : {TypePrisme{0, 28}, TypePrisme{77, 28}, TypePrisme{5, 33}, TypePrisme{8, 37},
                                TypePrisme{9, 207}, TypePrisme{39, 208}, TypePrisme{37, 0}, TypePrisme{40, 0},
                                TypePrisme{48, 0}, TypePrisme{62, 38}, TypePrisme{76, 212}, TypePrisme{500, 0}})
        EXPECT_EQ(PrismePourTypeErreur(static_cast<correcteur::analyse::TypeErreur>(k.type)), P(k.prisme)) << k.type;
    EXPECT_EQ(PrismePourDetectionsGlobales(0), P(29));
    EXPECT_EQ(PrismePourDetectionsGlobales(6), P(201));
    EXPECT_FALSE(PrismePourDetectionsGlobales(2).has_value());
    EXPECT_FALSE(PrismePourDetectionsGlobales(9).has_value());
    EXPECT_EQ(PrismeDeDetection(DetectionDe(1, 0, 1, correcteur::analyse::DetectionAlerte{})), P(33));
    EXPECT_THROW(PrismeDeDetection(Sans()), std::bad_variant_access);
}

// Inserting, invalidating and freeing sentences in the display tree of the
// language pane: prism node, language nodes, detections, one action per step.
TEST(ListeDetections, PhrasesDansLAffichage)
{
    Monde m;
    ClientCorrecteurAsync &c = m.client;
    c.Consomme(Decoupage(1, {{1, 0, 30}, {2, 31, 60}, {3, 61, 80}}));
    // The detections are given out of order to show that the list sorts them, and the fourth has a
    // type of another pane.
    c.Consomme(AnalyseEn(1, {DetectionVolet(3, 20, 24, 0), DetectionVolet(1, 2, 5, 0), DetectionVolet(2, 10, 12, 0),
                             DetectionVolet(4, 1, 2, 7)},
                         FR));
    c.Consomme(AnalyseEn(2, {DetectionVolet(1, 3, 6, 0)}, EN));
    c.Consomme(AnalyseEn(3, {}, FR));
    IdPrisme const volet = P(3);
    // The root comes silently; the prism node, then the three French detections
    // (the typography one is not shown).
    EXPECT_EQ(m.Marche(m.ldd.InserePhrase(c, U(1), volet)), "IIII");
    Uuid const prisme = m.ldd.TrouveNoeud(m.ldd.grapheAffichage, P(28))->first;
    // English under French only: French node, English node, the detection.
    EXPECT_EQ(m.Marche(m.ldd.InserePhrase(c, U(2), volet)), "III");
    // The language nodes sit beside the detections, not above them. They appear once a second
    // language is shown and go when one is left, so the first sentence alone gave no French node.
    // Starts are relative to the sentence: 2@3 is position 34 in the document.
    EXPECT_EQ(m.Enfants(m.ldd.grapheAffichage, prisme),
              (std::vector<std::string>{"L1", "1@2", "1@10", "1@20", "L2", "2@3"}));
    EXPECT_EQ(m.Marche(m.ldd.InserePhrase(c, U(3), volet)), "");
    // The last English detection leaves: it, then the French node, then the English
    // one; then the end of its detections and its global entries (none), one no-op
    // each.
    EXPECT_EQ(m.Marche(m.ldd.InvalidePhrase(c, U(2), volet)), "SSS--");
    EXPECT_EQ(m.Enfants(m.ldd.grapheAffichage, prisme), (std::vector<std::string>{"1@2", "1@10", "1@20"}));
    // Nothing shown, no global entry: two no-ops.
    EXPECT_EQ(m.Marche(m.ldd.InvalidePhrase(c, U(3), volet)), "--");
    // The sentence's last detection takes its prism node with it; the root stays.
    EXPECT_EQ(m.Marche(m.ldd.InvalidePhrase(c, U(1), volet)), "SSSS--");
    // An emptied prism node is removed along with its last detection, while the root is kept so
    // that the next insertion can hang from it.
    EXPECT_EQ(m.ldd.TrouveNoeud(m.ldd.grapheAffichage, P(28)), m.ldd.grapheAffichage.end());
    EXPECT_NE(m.ldd.TrouveRacine(m.ldd.grapheAffichage, P(3)), m.ldd.grapheAffichage.end());
    // Again, then freed for good (its invalidated nodes last).
    EXPECT_EQ(m.Marche(m.ldd.InserePhrase(c, U(1), volet)), "IIII");
    // Four removals cover the three detections and the emptied prism node. Three no-ops follow
    // instead of the two that invalidation gives, the extra one closing the pass over the
    // invalidated nodes.
    EXPECT_EQ(m.Marche(m.ldd.LiberePhrase(c, U(1), volet)), "SSSS---");
    // A sentence set aside frees only its invalidated nodes.
    c.tamponPhrasesEnRedecoupage.insert(U(2));
    // Nothing of sentence 2 is on display any more, so each of the three passes ends at once with
    // its no-op.
    EXPECT_EQ(m.Marche(m.ldd.LiberePhrase(c, U(2), volet)), "---");
}

// Parent and occurrence are both optional. Leaving out the occurrence makes a detection that can't
// be placed yet, and leaving out the parent makes one that goes directly under its prism node or
// root.
DetectionGlobale Globale(int id, std::optional<int> parent, std::optional<std::tuple<int, int32_t, int32_t>> occurrence,
                         correcteur::analyse::AttributsDetectionGlobale attributs = {})
{
    DetectionGlobale g;
    g.id = U(id);
    if (parent)
        g.idParent = U(*parent);
    if (occurrence) {
        auto const [phrase, debut, fin] = *occurrence;
        g.occurrence = correcteur::analyse::Occurrence{U(phrase), {debut, fin}};
    }
    g.attributsSupplementaires = std::move(attributs);
    return g;
}

evenements::NouvellesDetectionsGlobales Nouvelles(int32_t type, std::vector<DetectionGlobale> d)
{
    // The type belongs to the event, so all its detections share it; it gives the prism when a
    // detection's own attributes don't.
    evenements::NouvellesDetectionsGlobales e;
    e.typeDetections = type;
    e.detections = std::move(d);
    return e;
}

correcteur::analyse::AttributsTypeErreur Repetition()
{
    // Type 9 is the one PrismePourTypeErreur sends to prism 207, which is shown in pane 42 through
    // its parents.
    return {static_cast<correcteur::analyse::TypeErreur>(9)};
}

// A group of repeated words anchored in sentence 1 with occurrences in 2 and 3.
void Groupe(Monde &m)
{
    // Prepares three sentences with empty analyses, 1 and 2 in French and 3 in English. Each test
    // then sends its own global detections, so whatever appears in a tree comes from them.
    ClientCorrecteurAsync &c = m.client;
    c.Consomme(Decoupage(1, {{1, 0, 30}, {2, 31, 60}, {3, 61, 80}}));
    for (int p : {1, 2, 3})
        c.Consomme(AnalyseEn(p, {}, p == 3 ? EN : FR));
}

TEST(ListeDetections, DetectionsGlobalesIncompletesPuisLeurDescendant)
{
    Monde m;
    Groupe(m);
    // 100 has no parent and 101 hangs from 100; neither says where it is in the text. The empty
    // view given to the iterators below makes them work on the global tree, hence the false passed
    // to Marche.
    auto const incompletes = Nouvelles(1, {Globale(100, std::nullopt, std::nullopt, Repetition()),
                                           Globale(101, 100, std::nullopt)});
    // Without occurrence: no-ops, and the detections wait.
    EXPECT_EQ(m.Marche(std::pair{IterateurInsereDetectionsGlobales::Debut(m.ldd, m.client, incompletes, std::nullopt),
                                 IterateurInsereDetectionsGlobales::Fin(m.ldd, m.client, incompletes, std::nullopt)},
                       false),
              "--");
    EXPECT_EQ(m.ldd.incompletsGlobaux.size(), 2u);
    // Their descendant comes: the root and the prism node of the repeated words
    // (the root silently), then the topmost ancestor, each level, the descendant.
    auto const descendant = Nouvelles(1, {Globale(102, 101, std::tuple{2, 4, 8}, Repetition())});
    // Four insertions for one detection received: the prism node, then 100, 101 and 102. A parent
    // has to be inserted before its child, or the view would have nowhere to put it.
    EXPECT_EQ(m.Marche(std::pair{IterateurInsereDetectionsGlobales::Debut(m.ldd, m.client, descendant, std::nullopt),
                                 IterateurInsereDetectionsGlobales::Fin(m.ldd, m.client, descendant, std::nullopt)},
                       false),
              "IIII");
    // Once placed, the ancestors must leave the waiting list, or a later event could insert them
    // again.
    EXPECT_TRUE(m.ldd.incompletsGlobaux.empty());
    GrapheLDD const &g = m.ldd.grapheGlobal;
    EXPECT_EQ(g.noeuds.at(U(102)).idParent, U(101));
    EXPECT_EQ(g.noeuds.at(U(101)).idParent, U(100));
    EXPECT_TRUE(g.noeuds.at(U(100)).options.estRepetition);
    // The ancestors take their descendant's place.
    auto const &a = std::get<AttributsDetection>(g.noeuds.at(U(100)).attributs);
    EXPECT_EQ(UuidDeReference(a.phrase), U(2));
    EXPECT_EQ(a.borneDebut, 4);
    // A detection whose parent never comes is dropped; the same event again changes
    // nothing.
    m.ldd.InsereDetectionsGlobales(Nouvelles(1, {Globale(103, 999, std::tuple{1, 0, 1})}), m.client);
    EXPECT_EQ(g.noeuds.count(U(103)), 0u);
    // The size is noted before the same event is sent again; known ids must not be added twice.
    std::size_t const avant = g.noeuds.size();
    m.ldd.InsereDetectionsGlobales(descendant, m.client);
    EXPECT_EQ(g.noeuds.size(), avant);
    EXPECT_EQ(VerifieInvariantsLDD(m.ldd), "");
}

TEST(ListeDetections, AfficherSupprimerEtRessusciter)
{
    Monde m;
    Groupe(m);
    ClientCorrecteurAsync &c = m.client;
    // The group, anchored in sentence 1, its occurrences in 2 and 3.
    auto const groupe = Nouvelles(1, {Globale(100, std::nullopt, std::tuple{1, 2, 6}, Repetition()),
                                      Globale(101, 100, std::tuple{2, 4, 8}), Globale(102, 100, std::tuple{3, 0, 5})});
    // First the global tree is filled: prism node, 100, 101 and 102. The display is still empty
    // and is filled from it by the next walk.
    EXPECT_EQ(m.Marche(std::pair{IterateurInsereDetectionsGlobales::Debut(m.ldd, c, groupe, std::nullopt),
                                 IterateurInsereDetectionsGlobales::Fin(m.ldd, c, groupe, std::nullopt)},
                       false),
              "IIII");
    // Showing the repetitions: the root copied silently, one insertion per node depth
    // first (prism node, group, occurrences), and a no-op each time the walk climbs
    // back.
    std::string const montre = m.Marche(std::pair{IterateurAfficheDetectionsGlobales::Debut(m.ldd, P(42)),
                                                  IterateurAfficheDetectionsGlobales::Fin(m.ldd, P(42))});
    // Read in order: prism node, 100, 101, a step back up, 102, then four steps back until the
    // walk ends.
    EXPECT_EQ(montre, "III-I----");
    // Equal sizes also cover the root, which the walk copied without an action.
    EXPECT_EQ(m.ldd.grapheAffichage.noeuds.size(), m.ldd.grapheGlobal.noeuds.size());
    EXPECT_EQ(IterateurAfficheDetectionsGlobales::Debut(m.ldd, P(16)), IterateurAfficheDetectionsGlobales::Fin(m.ldd, P(16)));

    // Sentence 1 changes: the group is re-anchored on its first occurrence (a
    // move), not removed.
    c.Appliquer(ActionRemplacer(3, 4, u"x"));
    // The first no-op ends the sentence's own detections, of which there are none; the move is the
    // group passing from sentence 1 to 2; the last no-op ends the global entries. The display sees
    // the move, and the check below finds the new anchor in the global graph as well.
    EXPECT_EQ(m.Marche(m.ldd.InvalidePhrase(c, U(1), P(42))), "-D-");
    auto const &a = std::get<AttributsDetection>(m.ldd.grapheGlobal.noeuds.at(U(100)).attributs);
    EXPECT_EQ(UuidDeReference(a.phrase), U(2));

    // Sentence 3's occurrence is invalidated: kept among the invalidated nodes, and
    // brought back into the global tree when the sentence comes again.
    EXPECT_EQ(m.Marche(m.ldd.InvalidePhrase(c, U(3), P(42))), "-S-");
    // The removed node is stored under its sentence's reference, which is the key used to find it
    // again when that sentence is analysed or freed.
    EXPECT_EQ(m.ldd.noeudsInvalides.count(ReferenceIdentificateurPhrase(U(3))), 1u);
    EXPECT_EQ(m.ldd.grapheGlobal.noeuds.count(U(102)), 0u);
    // The invalidations were replayed on the display alone, so the global replay no longer matches
    // its graph. From here on the test walks only the display.
    m.global.Vide();
    m.ldd.RessuscitePhrase(c, U(3));
    EXPECT_EQ(m.ldd.grapheGlobal.noeuds.count(U(102)), 1u);
    // RessuscitePhrase put the node back in the global tree without touching the view; this second
    // walk is what brings it to the display, in one insertion.
    EXPECT_EQ(m.Marche(std::pair{IterateurRessusciteDetectionsGlobales::Debut(m.ldd, c, U(3), P(42)),
                                 IterateurRessusciteDetectionsGlobales::Fin(m.ldd, c, U(3), P(42))}),
              "I");
    // Sentence 2 had nothing invalidated, so there is nothing to bring back and the walk is empty.
    EXPECT_EQ(IterateurRessusciteDetectionsGlobales::Debut(m.ldd, c, U(2), std::nullopt),
              IterateurRessusciteDetectionsGlobales::Fin(m.ldd, c, U(2), std::nullopt));

    // Removal: from a view of another branch nothing happens; an unknown id gives a
    // no-op; the group goes with its subtree in one action.
    evenements::SuppressionDetectionsGlobales retrait;
    retrait.typeDetections = 1;
    // The unknown id comes first, to show that it doesn't stop the removal of the next one.
    retrait.detections = {U(999), U(100)};
    EXPECT_EQ(IterateurSupprimeDetectionsGlobales::Debut(m.ldd, retrait, P(3)),
              IterateurSupprimeDetectionsGlobales::Fin(m.ldd, retrait, P(3)));
    EXPECT_EQ(m.Marche(std::pair{IterateurSupprimeDetectionsGlobales::Debut(m.ldd, retrait, P(42)),
                                 IterateurSupprimeDetectionsGlobales::Fin(m.ldd, retrait, P(42))}),
              "-S");
    // The same event is given again without a view. Whichever of the two calls removed the group,
    // it must be gone from the global tree and the invariants must hold.
    m.ldd.SupprimeDetectionsGlobales(retrait);
    EXPECT_EQ(m.ldd.grapheGlobal.noeuds.count(U(100)), 0u);
    EXPECT_EQ(VerifieInvariantsLDD(m.ldd), "");
}

// The first between-quotes detection of the display tree: its root silently, then
// the detection; the first incoherence of a sub-prism: its prism node, then it.
TEST(ListeDetections, PremiereDetectionDUnPrisme)
{
    struct Cas {
        char const *nom;
        int32_t type;
        int vue;
        std::string pas;
    };
    // The detections carry no attributes, so the event's type decides: 6 leads to prism 201 and 0
    // to prism 29. In 201 the detection hangs straight from the root, one insertion; in 29 its
    // prism node comes first, two. Pane 3 contains 29 and gives the same two steps, but it doesn't
    // contain 201 and gets none.
    for (Cas const &k : {Cas{"EntreGuillemets", 6, 201, "I"}, Cas{"Incoherences", 0, 29, "II"},
                         Cas{"IncoherencesVueLangue", 0, 3, "II"}, Cas{"AutreBranche", 6, 3, ""}}) {
        SCOPED_TRACE(k.nom);
        Monde m;
        Groupe(m);
        auto const e = Nouvelles(k.type, {Globale(100, std::nullopt, std::tuple{1, 2, 6})});
        EXPECT_EQ(m.Marche(std::pair{IterateurInsereDetectionsGlobales::Debut(m.ldd, m.client, e, P(k.vue)),
                                     IterateurInsereDetectionsGlobales::Fin(m.ldd, m.client, e, P(k.vue))}),
                  k.pas);
    }
}

// The last global node under a sub-prism node is invalidated: its removal, then
// the emptied prism node's; both wait among the invalidated nodes, the prism node
// first, and come back in that order.
TEST(ListeDetections, LeDernierNoeudDUnSousPrisme)
{
    Monde m;
    Groupe(m);
    ClientCorrecteurAsync &c = m.client;
    auto const e = Nouvelles(0, {Globale(100, std::nullopt, std::tuple{1, 2, 6})});
    // The global tree is filled first, without a view; the walk that follows then shows the same
    // event in the display.
    m.ldd.InsereDetectionsGlobales(e, c);
    EXPECT_EQ(m.Marche(std::pair{IterateurInsereDetectionsGlobales::Debut(m.ldd, c, e, P(29)),
                                 IterateurInsereDetectionsGlobales::Fin(m.ldd, c, e, P(29))}),
              "II");
    // The id is kept now because the node is about to leave both trees, and the checks below must
    // recognise that very node.
    Uuid const prisme = m.ldd.TrouveNoeud(m.ldd.grapheGlobal, P(29))->first;
    // Between the two closing no-ops, detection 100 goes first and its prism node second, once it
    // has no child left.
    EXPECT_EQ(m.Marche(m.ldd.InvalidePhrase(c, U(1), P(29))), "-SS-");
    EXPECT_EQ(m.ldd.grapheGlobal.noeuds.count(prisme), 0u);
    EXPECT_EQ(m.ldd.TrouveNoeud(m.ldd.grapheAffichage, P(29)), m.ldd.grapheAffichage.end());
    auto const [d, f] = m.ldd.noeudsInvalides.equal_range(ReferenceIdentificateurPhrase(U(1)));
    // Stops the test unless there are two entries, since the next lines read the first and the one
    // after it.
    ASSERT_EQ(std::distance(d, f), 2);
    EXPECT_EQ(d->second.id, prisme);
    EXPECT_EQ(std::next(d)->second.id, U(100));
    m.ldd.RessuscitePhrase(c, U(1));
    // The prism node returns under its old id, so 100 still names a valid parent. That is why it
    // has to be stored, and brought back, before its child.
    EXPECT_EQ(m.ldd.grapheGlobal.noeuds.at(U(100)).idParent, prisme);
    EXPECT_EQ(VerifieInvariantsLDD(m.ldd), "");
    // Both came back anchored in the sentence; freeing it drops them (the display
    // had not shown them again).
    EXPECT_EQ(m.ldd.noeudsGlobauxParPhrase.count(ReferenceIdentificateurPhrase(U(1))), 2u);
    std::string const pas = m.Marche(m.ldd.LiberePhrase(c, U(1), P(29)));
    // Only the kind of step is checked, not how many there are: the display must receive no
    // insertion, removal or move.
    EXPECT_EQ(pas.find_first_not_of('-'), std::string::npos) << pas;
    EXPECT_EQ(m.ldd.grapheGlobal.noeuds.count(U(100)), 0u);
    EXPECT_EQ(m.ldd.noeudsInvalides.count(ReferenceIdentificateurPhrase(U(1))), 0u);
}

// A view of the words prism over an event with no prism of its own skips the
// detections of the etymology prism, and the other way round.
TEST(ListeDetections, VuesDesMotsEtDeLEtymologie)
{
    Filtre const *etymologie = FiltreCommunPourId(ePrismeEtymologie);
    ASSERT_NE(etymologie, nullptr);
    correcteur::analyse::AttributsTypePrisme type;
    type.identPrisme = etymologie->DonneIdUnique();
    // Event type 2 has no prism of its own, so each detection is sorted by its attributes: 101
    // names the etymology prism and the other two name none. View 17 must show 100 and 102, view
    // 19 must show 101.
    for (auto const &[vue, attendus] : std::vector<std::pair<int, std::vector<int>>>{{17, {100, 102}}, {19, {101}}}) {
        SCOPED_TRACE(vue);
        Monde m;
        Groupe(m);
        auto const e = Nouvelles(2, {Globale(100, std::nullopt, std::tuple{1, 0, 2}),
                                     Globale(101, std::nullopt, std::tuple{1, 3, 4}, type),
                                     Globale(102, std::nullopt, std::tuple{2, 0, 2})});
        m.Marche(std::pair{IterateurInsereDetectionsGlobales::Debut(m.ldd, m.client, e, P(vue)),
                           IterateurInsereDetectionsGlobales::Fin(m.ldd, m.client, e, P(vue))});
        std::vector<int> montres;
        // What counts here is which detections reached the display; the walk's letters are
        // ignored, though Marche still checks each step.
        for (int id : {100, 101, 102})
            if (m.ldd.grapheAffichage.noeuds.count(U(id)))
                montres.push_back(id);
        EXPECT_EQ(montres, attendus);
    }
}

// A valueless variant raises std::bad_variant_access and leaves the list as it
// was.
TEST(ListeDetections, VariantSansValeur)
{
    // Same means as in Sans(): a conversion that throws while the alternative is being built
    // leaves the variant without a value.
    struct Lance {
        operator correcteur::analyse::AttributsVariante() const { throw 1; }
    };
    Monde m;
    Groupe(m);
    // Everything but the attributes is in order, so the exception can come from nothing else.
    DetectionGlobale g = Globale(100, std::nullopt, std::tuple{1, 2, 6});
    try {
        g.attributsSupplementaires.emplace<correcteur::analyse::AttributsVariante>(Lance{});
    } catch (int) {
    }
    ASSERT_TRUE(g.attributsSupplementaires.valueless_by_exception());
    auto const e = Nouvelles(1, {g});
    EXPECT_THROW(m.ldd.InsereDetectionsGlobales(e, m.client), std::bad_variant_access);
    // Creating the iterator succeeds, and the exception comes when the step is read.
    auto it = IterateurInsereDetectionsGlobales::Debut(m.ldd, m.client, e, P(42));
    EXPECT_THROW(*it, std::bad_variant_access);
    // Not even a root or an anchor by sentence may remain, so the kind has to be read before
    // anything is added to the trees.
    EXPECT_TRUE(m.ldd.grapheGlobal.noeuds.empty() && m.ldd.grapheAffichage.noeuds.empty());
    EXPECT_TRUE(m.ldd.noeudsGlobauxParPhrase.empty());
    m.client.analysesLocales.at(U(1)).detections = {Sans()};
    // Here the call that prepares the walk already throws, before there is an iterator to advance.
    EXPECT_THROW(m.ldd.InserePhrase(m.client, U(1), P(3)), std::bad_variant_access);
    EXPECT_TRUE(m.ldd.grapheAffichage.noeuds.empty());
}

TEST(ListeDetections, UneCopieAvanceSeule)
{
    ClientCorrecteurAsync c;
    c.Consomme(Decoupage(1, {{1, 0, 30}}));
    c.Consomme(AnalyseEn(1, {DetectionVolet(1, 2, 5, 0)}, FR));
    // The source lives on the heap so that it can be destroyed before the copy is used; a pointer
    // the copy still had into it would then be dangling.
    auto source = std::make_unique<LDD>(c);
    // The value isn't needed, but the dereference is: it is the step that produces the node.
    for (auto [it, fin] = source->InserePhrase(c, U(1), P(3)); it != fin; ++it)
        *it;
    LDD copie = *source;
    source.reset();
    // The sorting context points to the graph it belongs to. A copy that kept the source's pointer
    // would order its nodes by a graph that no longer exists.
    EXPECT_EQ(copie.grapheAffichage.contexteTri.graphe, &copie.grapheAffichage);
    c.Consomme(AnalyseEn(2, {}, FR));
    Detection d = DetectionVolet(2, 0, 1, 0);
    Uuid const prisme = copie.TrouveNoeud(copie.grapheAffichage, P(28))->first;
    // Inserting beside an existing detection makes the copy compare nodes through its own context.
    // The new one starts at 0 and the old one at 2, so it must land at index 0.
    ActionLDD const a = copie.AjouteNoeud({}, {Seg(0, FR)}, U(1), d, prisme);
    EXPECT_EQ(std::get<1>(a).indice, 0u);
    EXPECT_EQ(VerifieInvariantsLDD(copie), "");
}

} // namespace
