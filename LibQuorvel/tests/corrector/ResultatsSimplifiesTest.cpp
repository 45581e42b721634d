// The simplified results of one sentence: the kind rules, the actions bits,
// the corrections, the merging of detections over one interval and the
// enclosed bodies, built from interface results and a table-driven source.

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LibQuorvel/corrector/ResultatsSimplifies.h"

namespace {

using namespace correcteur::async;
namespace ca = correcteur::analyse;
namespace sa = correcteur::analyse::simple;

nbk::ChaineN N(std::u16string const &t)
{
    return nbk::ChaineN(std::u16string_view(t));
}

std::u16string U(nbk::ChaineN const &t)
{
    return std::u16string(t.Prete());
}

// One detection of kind 0 or 1 or another kind, with its interval.
struct Det {
    int32_t id;
    int32_t debut;
    int32_t fin;
    ca::GenreDetection genre;
};

// Note index 0 names the first entry of the list that Analyse fills, so an unmodified Volet gets
// the title "apostille zéro". Its underline 1 differs from the 3 of Alerte, which lets a test tell
// which of the two supplied the value.
ca::DetectionVolet Volet(int32_t type, std::u16string texte = u"corps", int32_t idApostille = 0)
{
    ca::DetectionVolet v;
    // The type comes in as a plain number and goes through a cast, so a case can ask for 6 or -1,
    // which are expected to give no simple detection.
    v.type = static_cast<ca::TypeErreur>(type);
    v.texte = N(texte);
    v.idApostille = idApostille;
    v.typeSoulignement = static_cast<ca::TypeSoulignement>(1);
    return v;
}

// Note index 1 is the second entry of the list in Analyse, so the default title of an alert is
// "apostille un", distinct from that of a Volet.
ca::DetectionAlerte Alerte(std::u16string texte = u"alerte", int32_t idApostille = 1)
{
    ca::DetectionAlerte a;
    a.texte = N(texte);
    a.idApostilleInfobulle = idApostille;
    a.typeSoulignement = static_cast<ca::TypeSoulignement>(3);
    return a;
}

// The sentence's results: every detection in one shown tree, in the given
// order; the detections list ordered by identifier.
ca::ResultatsAnalyseInterface Analyse(std::vector<Det> const &dets)
{
    ca::ResultatsAnalyseInterface r;
    r.apostilles = {{0, N(u"apostille zéro")}, {1, N(u"apostille un")}};
    ca::Arbre arbre;
    for (Det const &d : dets) {
        ca::Detection x;
        x.id = d.id;
        x.intervalle = {d.debut, d.fin};
        x.genre = d.genre;
        r.detections.push_back(x);
        arbre.detections.push_back(d.id);
    }
    // The tree keeps the caller's order while this list is sorted, so the two can differ: ids
    // given as 5, 2, 7, 1 stay so in the tree but become 1, 2, 5, 7 here. A test that depends on
    // order must therefore look at the tree.
    std::sort(r.detections.begin(), r.detections.end(),
              [](ca::Detection const &a, ca::Detection const &b) { return a.id < b.id; });
    r.arbres.push_back(arbre);
    ca::Segment s;
    // The entry is an index into r.arbres, where the single tree just pushed sits at 0.
    s.arbres = {0};
    r.segments.push_back(s);
    return r;
}

// The engine's answers, by the list of identifiers asked.
struct Source {
    // The key is the exact list asked for, in its order. An entry under {1} does not answer a
    // request for {1, 2}, which gets nullopt; this is how a test gives a run of merged detections
    // a correction of its own, or none.
    std::map<std::vector<int32_t>, InfosCorrectionSimplifiee> corrections;
    // Stays an empty std::function unless a test sets it, and Donne passes it on as it is. Bodies
    // are then expected with their enclosing tags and nothing more.
    std::function<nbk::ChaineN(nbk::ChaineN const &)> transformation;

    // The correction callback captures this, so the Source must outlive the object returned. It
    // looks the map up at each call, which means that entries added to the map afterwards are seen
    // too.
    SourceResultatsSimplifies Donne() const
    {
        SourceResultatsSimplifies s;
        s.correction = [this](std::vector<int32_t> const &ids) -> std::optional<InfosCorrectionSimplifiee> {
            auto const it = corrections.find(ids);
            if (it == corrections.end())
                return std::nullopt;
            return it->second;
        };
        // Spells the ids into the text so that a test can see which run was asked for: {1, 2}
        // gives "expl:1:2". Each id becomes one character counted from '0', so only 0 to 9 read as
        // digits.
        s.apostille = [](std::vector<int32_t> const &ids) {
            std::u16string t = u"expl";
            for (int32_t id : ids)
                t += u":" + std::u16string(1, static_cast<char16_t>(u'0' + id));
            return N(t);
        };
        // The start is written as one digit in the same way, so a detection starting at 2 gives
        // "orig@2". Starts above 9 would not read as numbers.
        s.graphieOriginale = [](int32_t debut) {
            return N(u"orig@" + std::u16string(1, static_cast<char16_t>(u'0' + debut)));
        };
        s.titreRupture = [] { return N(u"RUPTURE"); };
        s.titreAmbiguiteWeb = [] { return N(u"AMBIG"); };
        s.descriptionAmbiguiteWeb = [] { return N(u"DESC"); };
        s.transformation = transformation;
        return s;
    }
};

// The values fill the struct by position. With Corr(2, 6, "s", "chats", "chat"), "s" is the
// replacement string, "chats" becomes the title and the correction tooltip, and "chat" appears in
// the restoring tooltip as "(*chat)".
InfosCorrectionSimplifiee Corr(int32_t debut, int32_t fin, std::u16string remplacement, std::u16string corrige,
                               std::u16string avant)
{
    return {debut, fin, N(remplacement), N(corrige), N(avant)};
}

// The default Source is a temporary that lives until the end of the caller's full expression. The
// pointer captured by Donne therefore stays valid for the whole build.
sa::Resultats Construis(std::vector<Det> const &dets, Source const &source = {})
{
    return ConstruisResultatsSimplifies(Analyse(dets), source.Donne());
}

// Expected form of a body that has text. An empty body stays empty and does not become a bare pair
// of tags.
std::u16string Enferme(std::u16string const &corps)
{
    return u"<infobulle>" + corps + u"</infobulle>";
}

TEST(ResultatsSimplifies, SansDetectionMontreeRienNeSort)
{
    ca::ResultatsAnalyseInterface vide;
    EXPECT_EQ(ConstruisResultatsSimplifies(vide, Source{}.Donne()), sa::Resultats{});
    // A segment without trees, a shown tree out of the list, an identifier that
    // names no detection: nothing, never a read out of range.
    ca::ResultatsAnalyseInterface r = Analyse({{1, 0, 3, Volet(0)}});
    // The segment lists one tree, so position 5 is past the end of that list.
    r.segments[0].arbreInitial = 5;
    EXPECT_TRUE(ConstruisResultatsSimplifies(r, Source{}.Donne()).detections.empty());
    // The field broken by the previous step is restored first, so the empty result can only come
    // from the next fault: the segment now names tree 7 while r.arbres holds one.
    r.segments[0].arbreInitial = 0;
    r.segments[0].arbres = {7};
    EXPECT_TRUE(ConstruisResultatsSimplifies(r, Source{}.Donne()).detections.empty());
    r.segments[0].arbres = {0};
    // The segment and the tree are valid again; only the id 42 has no match, since the list holds
    // id 1 alone.
    r.arbres[0].detections = {42};
    EXPECT_TRUE(ConstruisResultatsSimplifies(r, Source{}.Donne()).detections.empty());
    // With arbreInitial at 0 and no tree listed, even the first position does not exist.
    r.segments[0].arbres.clear();
    EXPECT_TRUE(ConstruisResultatsSimplifies(r, Source{}.Donne()).detections.empty());
}

TEST(ResultatsSimplifies, GenresEtTypesSansDetectionSimple)
{
    struct Cas {
        char const *nom;
        ca::GenreDetection genre;
    };
    ca::DetectionPrisme prisme;
    // The identifier is filled so that the absence of a result is due to the kind and not to an
    // empty field.
    prisme.identPrisme = N(u"p");
    // Types 0 to 5 do give a detection in the next test, so 6 is the first value past them.
    // Converted to an unsigned 32-bit number, -1 is 4294967295, which an upper bound alone would
    // exclude.
    std::vector<Cas> const cas = {
        {"type 6", Volet(6)},
        {"type négatif, non signé", Volet(-1)},
        {"courriel", ca::DetectionVoletVigimel{}},
        {"style simple", ca::DetectionVoletStyleSimple{}},
        {"style extraits", ca::DetectionVoletStyleExtraits{}},
        {"style infobulle", ca::DetectionVoletStyleInfobulle{}},
        {"cardinalité", ca::DetectionVoletStyleCardinalitay{}},
        {"prisme", prisme},
    };
    for (Cas const &c : cas)
        EXPECT_TRUE(Construis({{1, 0, 3, c.genre}}).detections.empty()) << c.nom;
}

// The kind rules: title, correction, underline, actions and completeness.
TEST(ResultatsSimplifies, ReglesDesGenres)
{
    struct Cas {
        char const *nom;
        ca::GenreDetection genre;
        bool correctionMoteur;
        std::u16string titre;
        std::u16string description; // before enclosing
        int32_t soulignement;
        // The rows add up bit by bit. 2 is in each of them; 1 comes with the detection's own
        // correction beside the engine's, 4 with estTaisable, 16 with actionAjouter, 32 with a
        // proposal and 128 with type 3. 8 appears when none of 1, 16, 32 and 128 does. For example
        // 162 is 128 + 32 + 2, and 14 is 8 + 4 + 2.
        uint32_t actions;
        bool incomplete;
        // Without a value, the row expects no correction at all: neither an index in the detection
        // nor an entry in the list.
        std::optional<std::u16string> retablissement; // of correction 0
    };
    // The callback changes the detection by reference before it is wrapped in the variant, so a
    // row states only the fields in which it departs from the defaults.
    auto volet = [](int32_t type, auto &&modifie) {
        ca::DetectionVolet v = Volet(type);
        modifie(v);
        return ca::GenreDetection(v);
    };
    auto alerte = [](auto &&modifie) {
        ca::DetectionAlerte a = Alerte();
        modifie(a);
        return ca::GenreDetection(a);
    };
    auto rien = [](auto &) {};
    // Read together, the rows fix where the title comes from. The engine's corrected word or the
    // proposal gives it when there is one; otherwise types 3 and 4 use their fixed titles and the
    // others their note. When the note index is outside the list, the type 5 row falls back on the
    // engine's explanation, while the alert row keeps an empty title.
    std::vector<Cas> const cas = {
        {"correction du moteur et la sienne", volet(0, [](auto &v) { v.idCorrection = 4; }), true, u"chats",
         u"corps", 1, 3, false, u"<retablir>(*chat)</retablir>"},
        {"idem, ajouter", volet(0, [](auto &v) { v.idCorrection = 4, v.actionAjouter = true; }), true, u"chats",
         u"corps", 1, 19, false, u"<retablir>(*chat)</retablir>"},
        {"correction du moteur seule", volet(1, rien), true, u"chats", u"corps", 1, 10, false,
         u"<retablir>(*chat)</retablir>"},
        {"apostille seule", volet(0, rien), false, u"apostille zéro", u"corps", 1, 10, false, std::nullopt},
        {"apostille, ajouter", volet(2, [](auto &v) { v.actionAjouter = true; }), false, u"apostille zéro",
         u"corps", 1, 18, false, std::nullopt},
        {"proposition", volet(0, [](auto &v) { v.propositionRemplacement = N(u"chien"); }), false, u"chien",
         u"corps", 1, 34, false, u"<retablir>(*orig@2)</retablir>"},
        {"rupture", volet(3, rien), false, u"RUPTURE", U(DonneCorpsDemandeInfobulleComplete()), 1, 130, true,
         std::nullopt},
        {"rupture avec proposition",
         volet(3, [](auto &v) { v.propositionRemplacement = N(u"chien"); }), false, u"chien",
         U(DonneCorpsDemandeInfobulleComplete()), 1, 162, true, u"<retablir>(*orig@2)</retablir>"},
        {"ambiguïté web", volet(4, rien), false, u"AMBIG", u"DESC", 2, 10, false, std::nullopt},
        {"apostille hors de la liste, explication du moteur", volet(5, [](auto &v) { v.idApostille = 9; }), false,
         u"expl:1", u"corps", 1, 10, false, std::nullopt},
        {"alerte taisable", alerte([](auto &a) { a.estTaisable = true; }), false, u"apostille un", u"alerte", 3, 14,
         false, std::nullopt},
        {"alerte taisable avec proposition",
         alerte([](auto &a) { a.estTaisable = true, a.propositionRemplacement = N(u"mieux"); }), false, u"mieux",
         u"alerte", 3, 38, false, u"<retablir>(*orig@2)</retablir>"},
        {"alerte, ajouter", alerte([](auto &a) { a.actionAjouter = true; }), false, u"apostille un", u"alerte", 3,
         18, false, std::nullopt},
        {"alerte, correction du moteur", alerte(rien), true, u"chats", u"alerte", 3, 10, false,
         u"<retablir>(*chat)</retablir>"},
        {"alerte, apostille hors de la liste", alerte([](auto &a) { a.idApostilleInfobulle = -3; }), false, u"",
         u"alerte", 3, 10, false, std::nullopt},
    };
    for (Cas const &c : cas) {
        // A new Source for each row keeps the correction registered under {1} from reaching the
        // rows that must do without one.
        Source source;
        if (c.correctionMoteur)
            source.corrections[{1}] = Corr(2, 6, u"s", u"chats", u"chat");
        sa::Resultats const r = Construis({{1, 2, 6, c.genre}}, source);
        // Stops here on a wrong count, because the next lines index element 0.
        ASSERT_EQ(r.detections.size(), 1u) << c.nom;
        sa::Detection const &d = r.detections[0];
        EXPECT_EQ(d.id, 1) << c.nom;
        EXPECT_EQ(d.intervalle.borneDebut, 2) << c.nom;
        EXPECT_EQ(d.intervalle.borneFin, 6) << c.nom;
        EXPECT_EQ(U(d.titre), c.titre) << c.nom;
        EXPECT_EQ(U(d.description), Enferme(c.description)) << c.nom;
        EXPECT_EQ(d.typeSoulignement, c.soulignement) << c.nom;
        EXPECT_EQ(d.actions, c.actions) << c.nom;
        EXPECT_EQ(d.estIncomplete, c.incomplete) << c.nom;
        // The index in the detection and the list of corrections must agree: both present or both
        // absent.
        EXPECT_EQ(d.idCorrection.has_value(), c.retablissement.has_value()) << c.nom;
        if (c.retablissement) {
            ASSERT_EQ(r.corrections.size(), 1u) << c.nom;
            EXPECT_EQ(U(r.corrections[0].infobulleRetablissement), *c.retablissement) << c.nom;
        } else {
            EXPECT_TRUE(r.corrections.empty()) << c.nom;
        }
    }
}

TEST(ResultatsSimplifies, CorrectionDuMoteurEtProposition)
{
    Source source;
    source.corrections[{1}] = Corr(2, 6, u"s", u"chats", u"chat");
    ca::DetectionVolet v = Volet(0);
    v.propositionRemplacement = N(u"chien");
    // Detection 1 has both an engine correction and a proposal, detection 2 has neither. A single
    // entry in the list therefore shows that the proposal is not added beside the engine's
    // correction.
    sa::Resultats const r = Construis({{1, 2, 6, v}, {2, 8, 9, Volet(0)}}, source);
    ASSERT_EQ(r.corrections.size(), 1u);
    // The engine's correction goes first: its interval and replacement.
    EXPECT_EQ(r.corrections[0].intervalle.borneDebut, 2);
    EXPECT_EQ(r.corrections[0].intervalle.borneFin, 6);
    // The inserted string "s" and the displayed word "chats" differ on purpose: swapping the two
    // fields would fail here.
    EXPECT_EQ(U(r.corrections[0].chaine), u"s");
    EXPECT_EQ(U(r.corrections[0].infobulleCorrection), u"chats");
    // A proposal: the detection's interval, the proposal both ways.
    ca::DetectionAlerte a = Alerte();
    a.propositionRemplacement = N(u"mieux");
    // The source has no entry for {3}, so the proposal is the only origin left for a correction.
    sa::Resultats const p = Construis({{3, 4, 7, a}});
    ASSERT_EQ(p.corrections.size(), 1u);
    EXPECT_EQ(p.corrections[0].intervalle.borneDebut, 4);
    EXPECT_EQ(p.corrections[0].intervalle.borneFin, 7);
    EXPECT_EQ(U(p.corrections[0].chaine), u"mieux");
    EXPECT_EQ(U(p.corrections[0].infobulleCorrection), u"mieux");
    EXPECT_EQ(p.detections[0].idCorrection, 0);
}

TEST(ResultatsSimplifies, TriStableParDebutPuisFin)
{
    // Given as 5, 2, 7, 1. Start 0 comes before start 4; at 0 the end 2 (id 7) precedes 3 (id 2),
    // and at 4 the end 6 (id 1) precedes 9 (id 5). No two intervals are equal, since equal ones
    // would merge into one detection.
    sa::Resultats const r =
        Construis({{5, 4, 9, Volet(0, u"a")}, {2, 0, 3, Volet(0, u"b")}, {7, 0, 2, Volet(0, u"c")},
                   {1, 4, 6, Volet(0, u"d")}});
    std::vector<int32_t> ids;
    for (sa::Detection const &d : r.detections)
        ids.push_back(d.id);
    EXPECT_EQ(ids, (std::vector<int32_t>{7, 2, 1, 5}));
}

// Detections sharing an interval become one.
TEST(ResultatsSimplifies, FusionDesCorps)
{
    struct Cas {
        char const *nom;
        std::u16string premier;
        std::u16string second;
        std::u16string attendu;
    };
    // The second body is either appended whole or dropped whole. It is dropped when the first
    // already contains it, when both hold a dictionary link, or when both hold the same guide
    // link, in which case its trailing "y" goes too. A different idArticle keeps both bodies, as
    // does a guide tag without its closing bracket.
    std::vector<Cas> const cas = {
        {"deux corps différents", u"un", u"deux", u"undeux"},
        {"le second déjà dans le premier", u"un deux", u"deux", u"un deux"},
        {"deux liens de dictionnaire", u"<lien_dico mot=\"a\">a</lien_dico>", u"<lien_dico mot=\"b\">b</lien_dico>",
         u"<lien_dico mot=\"a\">a</lien_dico>"},
        {"le même lien de guide",
         u"x<lien_guide langue=\"fr\" idArticle=\"3\">g</lien_guide>",
         u"<lien_guide langue=\"fr\" idArticle=\"3\">autre</lien_guide>y",
         u"x<lien_guide langue=\"fr\" idArticle=\"3\">g</lien_guide>"},
        {"deux liens de guide différents", u"<lien_guide langue=\"fr\" idArticle=\"3\">g</lien_guide>",
         u"<lien_guide langue=\"fr\" idArticle=\"4\">g</lien_guide>",
         u"<lien_guide langue=\"fr\" idArticle=\"3\">g</lien_guide><lien_guide langue=\"fr\" idArticle=\"4\">g</lien_guide>"},
        {"un lien de guide trop court pour compter", u"<lien_guide>", u"<lien_guide>", u"<lien_guide>"},
        {"lien de guide sans fin", u"<lien_guide langue", u"<lien_guide langue=", u"<lien_guide langue<lien_guide langue="},
    };
    for (Cas const &c : cas) {
        ca::DetectionAlerte second = Alerte(c.second);
        // 7 differs from the first's 1, so the assertion shows that the merged detection carries
        // the second's underline.
        second.typeSoulignement = static_cast<ca::TypeSoulignement>(7);
        // Adds bit 4 to the second's actions. Without it both would have 10 and the union could
        // not be told from the first's value.
        second.estTaisable = true;
        sa::Resultats const r = Construis({{1, 0, 4, Volet(0, c.premier)}, {2, 0, 4, second}});
        ASSERT_EQ(r.detections.size(), 1u) << c.nom;
        EXPECT_EQ(U(r.detections[0].description), Enferme(c.attendu)) << c.nom;
        EXPECT_EQ(r.detections[0].typeSoulignement, 7) << c.nom;
        // 10 | 14; the second's non-empty title calls for the run's explanation.
        EXPECT_EQ(r.detections[0].actions, 14u) << c.nom;
        EXPECT_EQ(U(r.detections[0].titre), u"expl:1:2") << c.nom;
    }
}

TEST(ResultatsSimplifies, TroisDetectionsDontDeuxCorrigees)
{
    Source source;
    // Before the merge A, B and D occupy slots 0, 1 and 2. The run of detections 1, 2 and 3 keeps
    // slot 0, overwritten by R; B's slot disappears, and D moves from 2 to 1.
    source.corrections[{1}] = Corr(0, 4, u"A", u"A", u"a");
    source.corrections[{2}] = Corr(0, 4, u"B", u"B", u"a");
    source.corrections[{4}] = Corr(6, 8, u"D", u"D", u"d");
    // The run's own correction replaces the first's.
    source.corrections[{1, 2, 3}] = Corr(0, 4, u"R", u"R", u"a");
    ca::DetectionVolet troisieme = Volet(0, u"c", 9); // empty title
    sa::Resultats const r =
        Construis({{1, 0, 4, Volet(0, u"a")}, {2, 0, 4, Volet(0, u"b")}, {3, 0, 4, troisieme}, {4, 6, 8, Volet(0)}},
                  source);
    ASSERT_EQ(r.detections.size(), 2u);
    ASSERT_EQ(r.corrections.size(), 2u);
    EXPECT_EQ(r.detections[0].idCorrection, 0);
    EXPECT_EQ(U(r.corrections[0].chaine), u"R");
    // The later index moved down by one.
    EXPECT_EQ(r.detections[1].idCorrection, 1);
    EXPECT_EQ(U(r.corrections[1].chaine), u"D");
    // None of the three bodies contains another, so they are joined in order.
    EXPECT_EQ(U(r.detections[0].description), Enferme(u"abc"));
}

TEST(ResultatsSimplifies, SansCorrectionPuisAvecCorrectionReprendLIndex)
{
    // The second deletes a repeated word: its corrected word, and so its
    // title, is empty, and the engine explains nothing more.
    Source source;
    source.corrections[{2}] = Corr(0, 4, u"", u"", u"le");
    SourceResultatsSimplifies muette = source.Donne();
    // Only the explanation is replaced; the correction callback still reads the named source,
    // which stays alive for the rest of the test.
    muette.apostille = [](std::vector<int32_t> const &) { return nbk::ChaineN(); };
    sa::Resultats r = ConstruisResultatsSimplifies(Analyse({{1, 0, 4, Volet(0, u"a")}, {2, 0, 4, Volet(0)}}), muette);
    ASSERT_EQ(r.detections.size(), 1u);
    // The first detection had no correction, so the merged one takes over the index of the second.
    EXPECT_EQ(r.detections[0].idCorrection, 0);
    EXPECT_EQ(U(r.detections[0].titre), u"apostille zéro");
    // By the kind rules both detections have 10, so their union is 10 as well.
    EXPECT_EQ(r.detections[0].actions, 10u);
    // A second with a title: the titles give way to the run's explanation,
    // and the correction stays with no detection.
    source.corrections[{2}] = Corr(0, 4, u"B", u"B", u"a");
    r = Construis({{1, 0, 4, Volet(0, u"a")}, {2, 0, 4, Volet(0)}}, source);
    ASSERT_EQ(r.detections.size(), 1u);
    EXPECT_FALSE(r.detections[0].idCorrection.has_value());
    EXPECT_EQ(U(r.detections[0].titre), u"expl:1:2");
    EXPECT_EQ(r.corrections.size(), 1u);
}

TEST(ResultatsSimplifies, UneDetectionDansDeuxArbresMontres)
{
    ca::ResultatsAnalyseInterface a = Analyse({{1, 0, 4, Volet(0, u"a")}});
    // Both segments list tree 0, so detection 1 is reached twice, each time over the same
    // interval. It must come out once, not as a run of two.
    a.segments.push_back(a.segments[0]);
    sa::Resultats const r = ConstruisResultatsSimplifies(a, Source{}.Donne());
    ASSERT_EQ(r.detections.size(), 1u);
    EXPECT_EQ(U(r.detections[0].description), Enferme(u"a"));
}

TEST(ResultatsSimplifies, CorpsVidesNonEnfermesEtEtapeXsl)
{
    Source source;
    // The brackets mark where the step applies: they are expected outside the enclosing tags, so
    // it receives the body already enclosed.
    source.transformation = [](nbk::ChaineN const &x) { return N(u"[" + U(x) + u"]"); };
    sa::Resultats const r = Construis({{1, 0, 4, Volet(0, u"")}, {2, 5, 6, Volet(0, u"b")}}, source);
    ASSERT_EQ(r.detections.size(), 2u);
    // An empty body skips both steps; passing through the transformation alone would have given
    // "[]".
    EXPECT_TRUE(r.detections[0].description.EstVide());
    EXPECT_EQ(U(r.detections[1].description), u"[" + Enferme(u"b") + u"]");
    // The request for the complete tooltip is enclosed like any other body.
    sa::Resultats const rupture = Construis({{1, 0, 4, Volet(3)}});
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // The body carries its own tag, hence two opening tags in a row.
    EXPECT_EQ(U(rupture.detections[0].description).rfind(u"<infobulle><infobulle reformulation-bloc=", 0), 0u);
    EXPECT_EQ(DonneCorpsDemandeInfobulleComplete().Longueur(), 100u);
}

TEST(ResultatsSimplifies, GenreSansValeur)
{
    // A conversion that throws while the kind is being replaced leaves it
    // valueless: the builder throws bad_variant_access.
    struct Lanceur {
        operator ca::DetectionAlerte() const { throw 1; }
    };
    ca::ResultatsAnalyseInterface a = Analyse({{1, 0, 4, Volet(0)}});
    ca::GenreDetection &g = a.detections[0].genre;
    try {
        // emplace destroys the value held, then builds the new one through the conversion, which
        // throws. Nothing is left to fall back on, so the variant has no value.
        g.emplace<ca::DetectionAlerte>(Lanceur{});
    } catch (int) {
    }
    // Must hold before going on: if the variant still had a value, the expectation below would
    // test an ordinary detection.
    ASSERT_TRUE(g.valueless_by_exception());
    EXPECT_THROW(ConstruisResultatsSimplifies(a, Source{}.Donne()), std::bad_variant_access);
}

} // namespace
