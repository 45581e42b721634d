// Which fields take part in the equality of the analysis records, and the
// similarity of detections whose texts differ only by their markup.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/types/Correction.h"
#include "libparlance/types/Detection.h"
#include "libparlance/types/DetectionGlobale.h"
#include "libparlance/types/ResultatsAnalyse.h"

namespace {

using namespace correcteur::analyse;

// One field changed on a copy of a record, and whether the copy stays equal
// (and similar) to the original.
template <typename T>
struct CasChamp {
    char const *champ;
    std::function<void(T &)> change;
    bool egal;
    bool semblable = egal;
};

template <typename T>
void VerifieChamps(T const &base, std::vector<CasChamp<T>> const &cas)
{
    for (CasChamp<T> const &c : cas) {
        SCOPED_TRACE(c.champ);
        T autre = base;
        c.change(autre);
        EXPECT_EQ(base == autre, c.egal);
        EXPECT_EQ(autre == base, c.egal);
        if constexpr (requires { base.EstSemblable(autre); }) {
            EXPECT_EQ(base.EstSemblable(autre), c.semblable);
            EXPECT_EQ(autre.EstSemblable(base), c.semblable);
        }
    }
}

TEST(AnalysisRecordEquality, IdentifiersStayOut)
{
    VerifieChamps<Apostille>({1, u"note"}, {
                                               {"id", [](Apostille &a) { a.id = 2; }, true},
                                               {"texte", [](Apostille &a) { a.texte = u"autre"; }, false},
                                           });
    VerifieChamps<Arbre>({1, {1, 2}, {3}}, {
                                               {"id", [](Arbre &a) { a.id = 9; }, true},
                                               {"detections", [](Arbre &a) { a.detections = {2, 1}; }, false},
                                               {"etages", [](Arbre &a) { a.detectionsAvecEtagesAChoisir.clear(); },
                                                false},
                                           });
    Correction c;
    c.id = 1;
    c.correction = u"chat";
    VerifieChamps<Correction>(c, {
                                     {"id", [](Correction &x) { x.id = 4; }, true},
                                     {"attributs", [](Correction &x) { x.attributs = 1; }, false},
                                     {"sousChaine", [](Correction &x) { x.sousChaineARemplacer = u"c"; }, false},
                                     {"nbBlancsPrec", [](Correction &x) { x.nbBlancsPrec = 1; }, false},
                                     {"typeEspaceSuiv", [](Correction &x) { x.typeEspaceSuiv = 2; }, false},
                                     {"borneFin", [](Correction &x) { x.intervalle.borneFin = 3; }, false},
                                 });
    correcteur::analyse::Segment s;
    s.numero = 1;
    s.arbres = {0, 1};
    VerifieChamps<correcteur::analyse::Segment>(
        s, {
               {"numero", [](correcteur::analyse::Segment &x) { x.numero = 2; }, true},
               {"langue", [](correcteur::analyse::Segment &x) { x.langue = eLangue::Anglais; }, false},
               {"arbreInitial", [](correcteur::analyse::Segment &x) { x.arbreInitial = 1; }, false},
               {"arbres", [](correcteur::analyse::Segment &x) { x.arbres.pop_back(); }, false},
           });
    VerifieChamps<RefMotIgnore>({u"chat", u"Chat (nom)"},
                                {
                                    {"formeCanonique", [](RefMotIgnore &r) { r.formeCanonique = u"chats"; }, true},
                                    {"titre", [](RefMotIgnore &r) { r.titre = u"Chat"; }, false},
                                });
}

TEST(AnalysisRecordEquality, PaneKindsWithFieldsOutOfEquality)
{
    VerifieChamps<DetectionVoletVigimel>(
        {u"p", TypeErreur{3}, 1, std::nullopt},
        {
            {"idApostille", [](DetectionVoletVigimel &d) { d.idApostille = 5; }, true},
            {"guide", [](DetectionVoletVigimel &d) { d.guide = IdArticle(); }, true},
            {"identPrisme", [](DetectionVoletVigimel &d) { d.identPrisme = u"q"; }, false},
            {"type", [](DetectionVoletVigimel &d) { d.type = TypeErreur{4}; }, false},
        });
    VerifieChamps<DetectionVoletStyleCardinalitay>(
        {TypeErreur{3}, 12, 1, std::nullopt},
        {
            {"idApostille", [](DetectionVoletStyleCardinalitay &d) { d.idApostille = 2; }, true},
            {"cardinalitay", [](DetectionVoletStyleCardinalitay &d) { d.cardinalitay = 13; }, false},
        });
    VerifieChamps<DetectionVoletStyleExtraits>(
        {TypeErreur{3}, {{0, 2, 1}}, 4, 1, false, std::nullopt},
        {
            {"idApostille", [](DetectionVoletStyleExtraits &d) { d.idApostille = 2; }, true},
            {"cmdSynonymes", [](DetectionVoletStyleExtraits &d) { d.cmdSynonymes = true; }, true},
            {"guide", [](DetectionVoletStyleExtraits &d) { d.guide = IdArticle(); }, true},
            {"extraits", [](DetectionVoletStyleExtraits &d) { d.extraits[0].presentation = 2; }, false},
            {"presentation", [](DetectionVoletStyleExtraits &d) { d.presentation = 5; }, false},
        });
}

TEST(AnalysisRecordEquality, DetectionsAndTheirSimilarity)
{
    DetectionAlerte alerte;
    alerte.texte = u"Mot <b>interdit</b>";
    VerifieChamps<DetectionAlerte>(
        alerte, {
                    {"cmdSupprimer", [](DetectionAlerte &d) { d.cmdSupprimer = true; }, true},
                    {"markup", [](DetectionAlerte &d) { d.texte = u"Mot interdit"; }, false, true},
                    {"texte", [](DetectionAlerte &d) { d.texte = u"Mot interdits"; }, false},
                    // Present and absent differ even when the present value is the default one.
                    {"noEtage", [](DetectionAlerte &d) { d.noEtage = 0; }, false},
                    {"estPerso", [](DetectionAlerte &d) { d.estPerso = true; }, false},
                });
    DetectionVolet volet;
    volet.texte = u"<r>accord</r>";
    VerifieChamps<DetectionVolet>(
        volet, {
                   {"cmdSupprimer", [](DetectionVolet &d) { d.cmdSupprimer = true; }, false, true},
                   {"persoManuelle", [](DetectionVolet &d) { d.estErreurPersoManuelle = true; }, false, true},
                   {"markup", [](DetectionVolet &d) { d.texte = u"accord"; }, false, true},
                   {"cleCM", [](DetectionVolet &d) { d.cleCM = nbk::ChaineN(); }, false},
                   {"intervalleContexte", [](DetectionVolet &d) { d.intervalleContexte = Intervalle<int>{}; }, false},
               });
    DetectionVoletStyleInfobulle style;
    style.texte = u"<i>lourd</i>";
    VerifieChamps<DetectionVoletStyleInfobulle>(
        style, {
                   {"markup", [](DetectionVoletStyleInfobulle &d) { d.texte = u"lourd"; }, false, true},
                   {"cmdSupprimer", [](DetectionVoletStyleInfobulle &d) { d.cmdSupprimer = true; }, false},
               });
    VerifieChamps<DetectionVoletStyleExtraitsEtInfobulle>(
        {}, {
                {"markup", [](DetectionVoletStyleExtraitsEtInfobulle &d) { d.texte = u"<br/>"; }, false, true},
                {"idApostille", [](DetectionVoletStyleExtraitsEtInfobulle &d) { d.idApostille = 1; }, false},
            });
    VerifieChamps<DetectionVoletInspectionInfobulle>(
        {}, {
                {"markup", [](DetectionVoletInspectionInfobulle &d) { d.texte = u"<p></p>"; }, false, true},
                {"guide", [](DetectionVoletInspectionInfobulle &d) { d.guide = IdArticle(); }, false},
            });

    Detection d;
    d.id = 3;
    d.intervalle = {4, 9};
    d.genre = volet;
    VerifieChamps<Detection>(
        d, {
               {"id", [](Detection &x) { x.id = 4; }, true},
               {"ignorer", [](Detection &x) { x.ignorer = true; }, true},
               {"borneDebut", [](Detection &x) { x.intervalle.borneDebut = 5; }, false},
               {"genre", [](Detection &x) { x.genre = DetectionAlerte(); }, false},
               {"markup", [](Detection &x) { std::get<DetectionVolet>(x.genre).texte = u"accord"; }, false, true},
               {"cmdSupprimer", [](Detection &x) { std::get<DetectionVolet>(x.genre).cmdSupprimer = true; }, false,
                true},
           });
    // A kind without a text of its own is similar when equal.
    d.genre = DetectionVoletVigimel{u"p", TypeErreur{1}, 0, std::nullopt};
    VerifieChamps<Detection>(
        d, {
               {"idApostille", [](Detection &x) { std::get<DetectionVoletVigimel>(x.genre).idApostille = 7; }, true},
               {"identPrisme", [](Detection &x) { std::get<DetectionVoletVigimel>(x.genre).identPrisme = u"q"; },
                false},
           });
}

TEST(AnalysisRecordEquality, TextsWithoutMarkup)
{
    struct Cas {
        char16_t const *a;
        char16_t const *b;
        bool semblables;
    } const cas[] = {
        {u"le <b>chat</b> dort", u"le chat dort", true},
        {u"chat", u"chats", false},
        {u"chats", u"chat", false},
        {u"", u"<br/><i></i>", true},
        {u"", u"a", false},
        {u"a > b", u"a  b", true},
        // A '<' that opens no complete tag is text: what follows it counts.
        {u"a < b", u"a < c", false},
        {u"x <y", u"x <z", false},
        {u"x <y", u"x ", false},
        {u"<a<b>c", u"<ac", true},
        {u"un <lien vers=\"x\">mot</lien>", u"un mot", true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(UniChaine(std::u16string(c.a) + u" | " + c.b).PreteUTF8());
        EXPECT_EQ(MemeTexteSansBalises(nbk::ChaineN(c.a), nbk::ChaineN(c.b)), c.semblables);
        EXPECT_EQ(MemeTexteSansBalises(nbk::ChaineN(c.b), nbk::ChaineN(c.a)), c.semblables);
    }
}

TEST(AnalysisRecordEquality, WholeRecords)
{
    ResultatsAnalyseInterface a;
    a.idPhrase.data[0] = 1;
    a.apostilles.push_back({0, u"note"});
    ResultatsAnalyseInterface b = a;
    b.idPhrase.data[0] = 2;
    b.apostilles[0].id = 5;
    EXPECT_EQ(a, b); // another sentence, the same content
    b.motsPerso.emplace_back();
    EXPECT_NE(a, b);

    ResultatsAnalyseInterfaceComplementaires c, d;
    d.idPhrase.data[15] = 1;
    EXPECT_NE(c, d);

    // The default engine part holds three new empty tables, never empty pointers.
    ResultatsAnalyseLibparlance const e, f;
    for (auto const *r : {&e, &f}) {
        ASSERT_TRUE(r->detectionsMultiples && r->detectionsRevisionMultiples && r->detectionsPrismesMultiples);
        EXPECT_TRUE(r->detectionsMultiples->empty() && r->detectionsRevisionMultiples->empty() &&
                    r->detectionsPrismesMultiples->empty());
        EXPECT_TRUE(r->detections.empty() && r->premierArbreParSegment.empty() && !r->analyse);
        EXPECT_EQ(r->vigimel, Vigimel());
    }
    EXPECT_NE(e, f); // equal but distinct tables
    ResultatsAnalyseLibparlance g = e;
    EXPECT_EQ(e, g);
    g.vigimel.pieceJointe = true;
    EXPECT_NE(e, g);

    ResultatsAnalyseComplets h;
    ResultatsAnalyseComplets i = h;
    i.normalisation.indexBlancConservay = 2; // not compared
    i.interface.idPhrase.data[3] = 9;
    EXPECT_EQ(h, i);
}

} // namespace
