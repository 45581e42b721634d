// The whole text's messages: global and multi-sentence detections by kind,
// their attributes and words, groups of multiple detections, graph updates and
// the proposals, with the word and dictionary-entry objects they embed.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Quorvel/simple-corrector/JsonMots.h"
#include "Quorvel/simple-corrector/MessagesEvenements.h"
#include "Quorvel/tests/simple-corrector/SoutienMessages.h"

namespace {

using namespace correcteur::simple::json;
using essaimessages::Attendu;
using essaimessages::Fais;
using essaimessages::EcritValeur;
using essaimessages::Id;
namespace an = correcteur::analyse;
namespace as = correcteur::async;

// The events in this file mix two text types, ChaineN and UniChaine; this helper serves the fields
// of the first.
nbk::ChaineN N(char16_t const *t)
{
    return nbk::ChaineN(t);
}

// Writes an event and returns it re-read, after checking that its "message" member agrees with
// NomMessage. The returned value stands on its own, so the local document can go away with the
// call.
nlohmann::json Ecrit(as::Evenement const &e)
{
    Document d;
    nlohmann::json j = essaimessages::Relu(JSONEvenement(e, d.GetAllocator()));
    EXPECT_EQ(j.value("message", ""), NomMessage(e));
    return j;
}

// Builds a detection with the fixed identifier #1 and the given attributes. The other fields keep
// their defaults, which the writer leaves out: with AucunAttribut the whole object is {"id":"#1"}.
an::DetectionGlobale Globale(an::AttributsDetectionGlobale attributs)
{
    an::DetectionGlobale d;
    d.id = Id(0x11);
    d.attributsSupplementaires = std::move(attributs);
    return d;
}

// Passes each kind of attribute through the same detection. When there is nothing to write, as
// with AucunAttribut or a default prism type, attributsSupplementaires is left out altogether. An
// empty string in AttributsChaine still counts as content and is written.
TEST(MessagesGlobales, DetectionGlobaleEtSesAttributs)
{
    struct Cas {
        char const *nom;
        an::AttributsDetectionGlobale attributs;
        char const *attendu;
    };
    an::AttributsTypePrisme prismeVide;
    // The leading 3 has no counterpart in the expected object; the four other values each have
    // their member.
    an::AttributsTypePrisme prisme{3, N(u"P2"), eLangue::Francais, Id(0x22), N(u"v1")};
    // 0.5f is exact in binary, so it reads back as 0.5. 0.1f is not: widened to a double it is
    // 0.10000000149011612, and the expected text has to carry that value, as 0.1 would not compare
    // equal.
    for (Cas const &c : std::vector<Cas>{
             {"0 aucun", an::AucunAttribut{}, R"({"id":"#1"})"},
             {"1 type d'erreur", an::AttributsTypeErreur{an::TypeErreur{12}},
              R"({"id":"#1","attributsSupplementaires":{"typeErreur":12}})"},
             {"2 variante", an::AttributsVariante{N(u"chat"), N(u"Chat")},
              R"({"id":"#1","attributsSupplementaires":{"formeCanonique":"chat","titre":"Chat"}})"},
             {"3 type de prisme vide", prismeVide, R"({"id":"#1"})"},
             {"3 type de prisme", prisme,
              R"({"id":"#1","attributsSupplementaires":{"identPrisme":"P2","langue":"fr","idMot":"#2",
                  "versionRecherche":"v1"}})"},
             {"4 chaîne", an::AttributsChaine{N(u"")}, R"({"id":"#1","attributsSupplementaires":{"chaine":""}})"},
             {"5 float 0.5", an::AttributsFloat{0.5f}, R"({"id":"#1","attributsSupplementaires":{"float":0.5}})"},
             {"5 float 0.1 élargi", an::AttributsFloat{0.1f},
              R"({"id":"#1","attributsSupplementaires":{"float":0.10000000149011612}})"},
             {"6 identifiant de prisme", an::AttributsIdentPrisme{N(u"P9")},
              R"({"id":"#1","attributsSupplementaires":{"identPrisme":"P9"}})"},
         })
        EXPECT_EQ(EcritValeur([&](Allocateur &a) { return DonneJson(Globale(c.attributs), a); }), Attendu(c.attendu))
            << c.nom;

    // Sets the optional members that the cases above leave out, to fix their names and nesting.
    an::DetectionGlobale pleine = Globale(an::AucunAttribut{});
    pleine.idParent = Id(0x22);
    // An occurrence lies in one sentence, so the sentence is named once and the bounds are plain
    // integers. In the multi-sentence interval set next, each bound names its own sentence.
    pleine.occurrence = an::Occurrence{Id(0x33), {1, 4}};
    pleine.occurrenceMultiphrase = an::IntervalleMultiphrase{{Id(0x33), 1}, {Id(0x44), 0}};
    pleine.ignorer = true;
    EXPECT_EQ(EcritValeur([&](Allocateur &a) { return DonneJson(pleine, a); }),
              Attendu(R"({"id":"#1","idParent":"#2","occurrence":{"idPhrase":"#3",
                  "intervalle":{"borneDebut":1,"borneFin":4}},"occurrenceMultiphrase":{
                  "borneDebut":{"idPhrase":"#3","indexChar":1},"borneFin":{"idPhrase":"#4","indexChar":0}},
                  "ignorer":true})"));
}

// `genre` is the value that decides the message name and which lists are written; the helper sets
// it along with both lists, whatever the kind.
ev::NouvellesDetectionsGlobales Nouvelles(int32_t genre, std::vector<an::DetectionGlobale> detections,
                                          std::vector<an::MotPourDetectionsGlobales> mots)
{
    ev::NouvellesDetectionsGlobales n;
    n.typeDetections = genre;
    n.detections = std::move(detections);
    n.nouveauxMots = std::move(mots);
    return n;
}

// Detections come before words. Both are lists of Uuid, so exchanging them compiles and would only
// show up in the compared JSON.
ev::SuppressionDetectionsGlobales Suppressions(int32_t genre, std::vector<Uuid> detections, std::vector<Uuid> mots)
{
    ev::SuppressionDetectionsGlobales s;
    s.typeDetections = genre;
    s.detections = std::move(detections);
    s.suppressionMots = std::move(mots);
    return s;
}

// Sends the same detection and words under each kind. Kinds 0, 1 and 5 use the plain name; 2 and 4
// have a prism name but keep the same list members. Kinds 3 and 6 have both a multi-sentence name
// and a list member of their own, and their messages carry no words even though words were
// supplied.
TEST(MessagesGlobales, MessagesParGenre)
{
    // The final {} is an empty list of origins, for which the word has no "origines" member.
    an::MotPourDetectionsGlobales mot{Id(0x55), UniChaine(u"chat"), 2, UniChaine(u"n.m."), eLangue::Francais, {}};
    an::MotPourDetectionsGlobales motOrigines = mot;
    // The same word with one origin: 1 goes out as naissance and 300 as noLangueSimple. 300 does
    // not fit in one byte, so a narrower conversion would change it.
    motOrigines.origines = {{1, 300}};
    // Null texts mean that the kind is checked just for its message names and the presence of its
    // lists, not against a complete message.
    struct Cas {
        int32_t genre;
        char const *nouvelles;
        char const *suppressions;
    };
    for (Cas const &c : {
             Cas{0, R"({"message":"nouvellesDetectionsGlobales","nouvellesDetectionsGlobales":[{"id":"#1"}],
                      "nouveauxMots":[{"id":"#5","formeCanonique":"chat","categorieGrossiere":2,"categorie":"n.m.",
                      "langue":"fr"},{"id":"#5","formeCanonique":"chat","categorieGrossiere":2,"categorie":"n.m.",
                      "langue":"fr","origines":[{"naissance":1,"noLangueSimple":300}]}]})",
                  R"({"message":"suppressionDetectionsGlobales","suppressionDetectionsGlobales":["#1"],
                      "suppressionMots":["#5"]})"},
             Cas{2, R"({"message":"nouvellesDetectionsPrismesGlobales","nouvellesDetectionsGlobales":[{"id":"#1"}],
                      "nouveauxMots":[{"id":"#5","formeCanonique":"chat","categorieGrossiere":2,"categorie":"n.m.",
                      "langue":"fr"},{"id":"#5","formeCanonique":"chat","categorieGrossiere":2,"categorie":"n.m.",
                      "langue":"fr","origines":[{"naissance":1,"noLangueSimple":300}]}]})",
                  R"({"message":"suppressionDetectionsPrismesGlobales","suppressionDetectionsGlobales":["#1"],
                      "suppressionMots":["#5"]})"},
             Cas{3, R"({"message":"nouvellesDetectionsMultiphrases","nouvellesDetectionsMultiphrases":[{"id":"#1"}]})",
                  R"({"message":"suppressionDetectionsMultiphrases","suppressionDetectionsMultiphrases":["#1"]})"},
             Cas{4, nullptr, nullptr},
             Cas{5, nullptr, nullptr},
             Cas{6, R"({"message":"nouvellesDetectionsMultiphrases","nouvellesDetectionsMultiphrases":[{"id":"#1"}]})",
                  R"({"message":"suppressionDetectionsMultiphrases","suppressionDetectionsMultiphrases":["#1"]})"},
         }) {
        // Both words go into each message, one without origins and one with, so the two forms are
        // compared side by side.
        auto const n = Nouvelles(c.genre, {Globale(an::AucunAttribut{})}, {mot, motOrigines});
        auto const s = Suppressions(c.genre, {Id(0x11)}, {Id(0x55)});
        nlohmann::json const nj = Ecrit(n);
        nlohmann::json const sj = Ecrit(s);
        if (c.nouvelles) {
            EXPECT_EQ(nj, Attendu(c.nouvelles)) << c.genre;
            EXPECT_EQ(sj, Attendu(c.suppressions)) << c.genre;
        } else {
            // 4 is a prism kind as 2, 5 a plain kind as 0.
            EXPECT_EQ(nj.at("message"), c.genre == 4 ? "nouvellesDetectionsPrismesGlobales" : "nouvellesDetectionsGlobales");
            EXPECT_EQ(sj.at("message"), c.genre == 4 ? "suppressionDetectionsPrismesGlobales" : "suppressionDetectionsGlobales");
            EXPECT_TRUE(nj.contains("nouvellesDetectionsGlobales") && nj.contains("nouveauxMots")) << c.genre;
        }
    }
    // With nothing to send, the list of detections is still written as [], but the list of words
    // is left out. The suppression message below follows the same rule.
    EXPECT_EQ(Ecrit(Nouvelles(1, {}, {})),
              Attendu(R"({"message":"nouvellesDetectionsGlobales","nouvellesDetectionsGlobales":[]})"));
    EXPECT_EQ(Ecrit(Suppressions(1, {}, {})),
              Attendu(R"({"message":"suppressionDetectionsGlobales","suppressionDetectionsGlobales":[]})"));
}

// A group whose detection is absent is skipped, and the groups around it keep their order.
TEST(MessagesGlobales, GroupesSansDetectionOmis)
{
    an::DetectionMultiphrase d1{Id(0x11), 2};
    // A detection number of 0 is valid and has to be written; what removes a group is the absence
    // of the detection, not a zero in it.
    an::DetectionMultiphrase d3{Id(0x33), 0};
    ev::NouvellesDetectionsMultiples n;
    // The middle group has no detection, so three additions give two elements, #a and then #c.
    n.ajouts = {{Id(0xaa), d1}, {Id(0xbb), std::nullopt}, {Id(0xcc), d3}};
    EXPECT_EQ(Ecrit(n), Attendu(R"({"message":"nouvellesDetectionsMultiples","nouvellesDetectionsMultiples":[
        {"idGroupe":"#a","detection":{"idPhrase":"#1","idDetection":2}},
        {"idGroupe":"#c","detection":{"idPhrase":"#3","idDetection":0}}]})"));
    ev::SuppressionDetectionsMultiples s;
    // The single group is skipped, yet the message still goes out with an empty list.
    s.suppressions = {{Id(0xbb), std::nullopt}};
    EXPECT_EQ(Ecrit(s),
              Attendu(R"({"message":"suppressionDetectionsMultiples","suppressionDetectionsMultiples":[]})"));
}

// The six lists of a graph update are written even when empty, unlike the optional lists of words
// in the detection messages.
TEST(MessagesGlobales, GrapheDesDetections)
{
    EXPECT_EQ(Ecrit(an::MajGraphe{}), Attendu(R"({"message":"majGraphe","majGraphe":{"suppressionRacines":[],
        "suppressionLiens":[],"suppressionNoeuds":[],"nouvellesRacines":[],"nouveauxLiens":[],"nouveauxNoeuds":[]}})"));
    an::MajGraphe m;
    m.suppressionRacines = {Id(0x11)};
    // A link is a pair with the parent first: {#1, #2} goes out as parent #1 and enfant #2.
    m.suppressionLiens = {{Id(0x11), Id(0x22)}};
    m.suppressionNoeuds = {Id(0x22)};
    // One node for each kind of attribute used here. A lexical field shares the "chaine" member
    // with a plain string and differs by its "force", and an occurrence is nested under a member
    // of its own. As in the detections, 0.1f appears widened to a double.
    m.nouveauxNoeuds = {{Id(0x33), an::AttributsChampLexical{N(u"mer"), 0.75}},
                        {Id(0x44), an::AttributsChaine{N(u"c")}},
                        {Id(0x55), an::AttributsFloat{0.1f}},
                        {Id(0x66), an::AttributsIdentPrisme{N(u"P1")}},
                        {Id(0x77), an::AttributsOccurrence{{Id(0x88), {0, 3}}}}};
    m.nouveauxLiens = {{Id(0x33), Id(0x44)}};
    m.nouvellesRacines = {Id(0x33)};
    EXPECT_EQ(Ecrit(m), Attendu(R"({"message":"majGraphe","majGraphe":{"suppressionRacines":["#1"],
        "suppressionLiens":[{"parent":"#1","enfant":"#2"}],"suppressionNoeuds":["#2"],"nouvellesRacines":["#3"],
        "nouveauxLiens":[{"parent":"#3","enfant":"#4"}],"nouveauxNoeuds":[
          {"ident":"#3","attributs":{"chaine":"mer","force":0.75}},
          {"ident":"#4","attributs":{"chaine":"c"}},
          {"ident":"#5","attributs":{"float":0.10000000149011612}},
          {"ident":"#6","attributs":{"identPrisme":"P1"}},
          {"ident":"#7","attributs":{"occurrence":{"idPhrase":"#8","intervalle":{"borneDebut":0,"borneFin":3}}}}]}})"));
}

// The common word of the proposals. Its three keys go out as idMot, idMotVariante and
// idMotFlexion. The canonical form and the three flags stay unset and have no member, so a value
// added here must also be added to kMotSansLangue.
dictionnaires::Mot Mot(eLangue langue)
{
    dictionnaires::Mot m;
    m.clePrimaire1 = UniChaine(u"k1");
    m.clePrimaire2 = UniChaine(u"k2");
    m.clePrimaire3 = UniChaine(u"k3");
    m.fragmentEncoday = UniChaine(u"frag");
    m.langue = langue;
    m.graphie = UniChaine(u"chat");
    m.graphieSelonReglages = UniChaine(u"chat");
    m.categorie = UniChaine(u"n.");
    m.categorieLongue = UniChaine(u"nom");
    return m;
}

// What Mot(eLangue::Autre) must give. Autre leaves the language out of a word, whereas the
// languePrincipale event writes it as "?". The text is one complete object, so the tests below can
// splice it into larger messages; the line break inside it is ordinary JSON white space.
constexpr char kMotSansLangue[] = R"({"idMot":"k1","idMotVariante":"k2","idMotFlexion":"k3","fragment":"frag",
    "graphie":"chat","graphieSelonReglages":"chat","categorie":"n.","categorieLongue":"nom"})";

TEST(MessagesGlobales, MotsEtPropositions)
{
    EXPECT_EQ(EcritValeur([](Allocateur &a) { return DonneJsonMot(Mot(eLangue::Autre), a); }), Attendu(kMotSansLangue));
    dictionnaires::Mot complet = Mot(eLangue::Anglais);
    complet.formeCanonique = UniChaine(u"cat");
    // These flags change name on the way out: vientDeDicoPerso becomes estPerso, graphieDifferente
    // becomes estLocutionAutreMot and estMotInconnu becomes estInconnu.
    complet.vientDeDicoPerso = complet.graphieDifferente = complet.estMotInconnu = true;
    EXPECT_EQ(EcritValeur([&](Allocateur &a) { return DonneJsonMot(complet, a); }),
              Attendu(R"({"idMot":"k1","idMotVariante":"k2","idMotFlexion":"k3","fragment":"frag","langue":"en",
                  "graphie":"chat","formeCanonique":"cat","graphieSelonReglages":"chat","categorie":"n.",
                  "categorieLongue":"nom","estPerso":true,"estLocutionAutreMot":true,"estInconnu":true})"));

    // `membres` is the tail added after the members common to the proposals. It starts with its
    // own comma, so an empty one still leaves valid JSON.
    struct Cas {
        dictionnaires::eTypeProposition type;
        std::optional<uint32_t> anagramme;
        char const *membres;
    };
    // The type and the anagram are independent. Multi-word and wildcard proposals add a flag, an
    // unknown word adds none, and typeAnagramme follows from the optional alone: 0 is written
    // because it is present. 3000000000 would turn negative in a signed 32-bit integer.
    for (Cas const &c : {Cas{dictionnaires::kPropositionMot, std::nullopt, ""},
                         Cas{dictionnaires::kPropositionMultiMots, std::nullopt, R"(,"multimot":true)"},
                         Cas{dictionnaires::kPropositionMotInconnu, 3000000000u, R"(,"typeAnagramme":3000000000)"},
                         Cas{dictionnaires::kPropositionJokers, 0u, R"(,"variables":true,"typeAnagramme":0)"}}) {
        dictionnaires::Proposition p;
        p.mot = Mot(eLangue::Autre);
        p.graphieFormatee = UniChaine(u"<b>chat</b>");
        p.apercu = UniChaine(u"…");
        p.type = c.type;
        p.typeAnagramme = c.anagramme;
        // The expected object is assembled around kMotSansLangue. The first piece is made a
        // std::string because two character arrays cannot be joined with +.
        EXPECT_EQ(EcritValeur([&](Allocateur &a) { return DonneJsonPropositionLexicale(p, a); }),
                  Attendu(std::string(R"({"mot":)") + kMotSansLangue + R"(,"graphieFormatee":"<b>chat</b>","apercu":"…")" +
                          c.membres + "}"))
            << c.type;
    }

    ev::PropositionsLexicales lexicales;
    lexicales.langue = eLangue::Anglais;
    EXPECT_EQ(Ecrit(lexicales), Attendu(R"({"message":"propositionsLexicales","langue":"en","propositions":[]})"));

    // Left at its defaults, the event gives just its name and an empty list; the word, its
    // interval and the exclusion flag appear once they are set below.
    ev::PropositionsSynonymiques synonymes;
    EXPECT_EQ(Ecrit(synonymes), Attendu(R"({"message":"propositionsSynonymiques","propositions":[]})"));
    // The replacement interval is a pair, 2 and 7, written as an object with borneDebut and
    // borneFin like the other intervals.
    synonymes.propositions = {Fais<as::PropositionSynonymique>([](auto &p) {
        p.mot = Mot(eLangue::Autre);
        p.marque = UniChaine(u"litt.");
        p.graphieFlechie = UniChaine(u"félins");
        p.graphieRemplacement = UniChaine(u"chats");
        p.intervalleRemplacement = {2, 7};
    })};
    synonymes.mot = Mot(eLangue::Autre);
    // Both bounds are above the signed 32-bit range, so they have to be written as unsigned
    // numbers.
    synonymes.intervalleMot = std::pair<uint32_t, uint32_t>{4000000000u, 4000000005u};
    synonymes.advEnMentExclus = true;
    // The same word text is spliced in twice, inside the proposal and again at the top level for
    // the word being replaced.
    EXPECT_EQ(Ecrit(synonymes),
              Attendu(std::string(R"({"message":"propositionsSynonymiques","propositions":[{"mot":)") + kMotSansLangue +
                      R"(,"marque":"litt.","graphieFlechie":"félins","graphieRemplacement":"chats",
                      "intervalleRemplacement":{"borneDebut":2,"borneFin":7}}],"mot":)" + kMotSansLangue +
                      R"(,"intervalleMot":{"borneDebut":4000000000,"borneFin":4000000005},"advEnMentExclus":true})"));
}

// Beware of two numberings for "langue". In a dictionary entry the number follows the type of the
// detail: 0 for DetailMotFR, 1 for DetailMotEN, 2 for DetailMotML. In an alert it is the value of
// eLangue, where French is 1 and English is 2.
TEST(MessagesGlobales, EntreesDeDictionnaireEtDeclencheurs)
{
    dicoperso::DetailMotFR fr;
    fr.categorie = dicoperso::CategorieFR{7};
    fr.graphie = N(u"glorbinette");
    fr.definitionFR = N(u"déf");
    // The English entry has no definition, yet definitionEN is expected as "". It is the one entry
    // here with a "traductions" member.
    dicoperso::DetailMotEN en;
    en.categorie = dicoperso::CategorieEN{3};
    en.graphie = N(u"snarg");
    en.flexions = {{2, N(u"snargs")}};
    // Attributes are unsigned 32-bit numbers and keep their order, the large one first.
    en.attributs = {4000000000u, 1};
    // The variant and inflection identifiers are left unset; in a translation they go out as ""
    // instead of being omitted.
    dicoperso::TraductionMot t;
    t.idMot = UniChaine(u"a");
    t.fragment = UniChaine(u"f");
    t.graphie = UniChaine(u"glorb");
    t.estPerso = true;
    en.traductions = {t};
    // No category is set, and 0 is written for it. This kind carries both definitions, where the
    // French entry has definitionFR alone and the English one definitionEN alone.
    dicoperso::DetailMotML ml;
    ml.graphie = N(u"x");
    ml.definitionFR = N(u"fr");
    ml.definitionEN = N(u"en");

    ev::PropositionAjoutsDicoPerso ajouts;
    // The parameter is the variant itself, so one helper accepts the three kinds of entry. An
    // empty category text is still written.
    auto ajout = [](as::DetailMot detail, char16_t const *categorie) {
        as::AjoutDicoPersoProposay a;
        a.detailMot = std::move(detail);
        a.chaineCategorie = UniChaine(categorie);
        return a;
    };
    ajouts.ajouts = {ajout(fr, u"nom"), ajout(en, u"noun"), ajout(ml, u"")};
    EXPECT_EQ(Ecrit(ajouts), Attendu(R"({"message":"propositionAjoutsDicoPerso","ajouts":[
        {"detailMot":{"langue":0,"categorie":7,"graphie":"glorbinette","flexions":[],"attributs":[],
          "definitionFR":"déf"},"chaineCategorie":"nom"},
        {"detailMot":{"langue":1,"categorie":3,"graphie":"snarg","flexions":[{"id":2,"graphie":"snargs"}],
          "attributs":[4000000000,1],"definitionEN":"","traductions":[{"idMot":"a","idMotVariante":"",
          "idMotFlexion":"","fragment":"f","graphie":"glorb","estPerso":true}]},"chaineCategorie":"noun"},
        {"detailMot":{"langue":2,"categorie":0,"graphie":"x","flexions":[],"attributs":[],"definitionFR":"fr",
          "definitionEN":"en"},"chaineCategorie":""}]})"));

    ev::PropositionAjoutsDicoPersoAlertes alertes;
    // The trigger is either a reference to a word or a free text. The writer tells them apart with
    // "textuel", false for the reference and true for the text, and puts the spelling under
    // "graphie" in both cases.
    auto alerte = [](as::DeclencheurAlerte declencheur, eLangue langue) {
        as::AjoutDicoPersoAlertesProposay a;
        a.declencheur = std::move(declencheur);
        a.langue = langue;
        return a;
    };
    alertes.ajouts = {alerte(dicoperso::RefMot{UniChaine(u"fr1"), N(u"chat"), UniChaine(u"n.")}, eLangue::Anglais),
                      alerte(N(u"mot libre"), eLangue::Francais)};
    EXPECT_EQ(Ecrit(alertes), Attendu(R"({"message":"propositionAjoutsDicoPersoAlertes","ajouts":[
        {"declencheur":{"fragment":"fr1","graphie":"chat","chaineCategorie":"n.","textuel":false},"langue":2},
        {"declencheur":{"textuel":true,"graphie":"mot libre"},"langue":1}]})"));
}

} // namespace

namespace {

// A construction that throws while a variant changes alternative leaves it
// without any: its writer raises std::bad_variant_access, for the host to catch
// for that event alone.
struct Lanceur {
    // One conversion for each alternative emplaced below. Each throws before giving a value, so
    // the target object is never built.
    operator an::AttributsVariante() const { throw 1; }
    operator nbk::ChaineN() const { throw 1; }
    operator dicoperso::DetailMotML() const { throw 1; }
};

// Repeats the same three steps for the attributes, the trigger and the entry detail: break the
// variant, confirm that it is empty, call its writer. The writers are called directly, without a
// surrounding event, so each is shown to throw by itself.
TEST(MessagesGlobales, VariantsSansValeurLevent)
{
    Document d;
    auto &a = d.GetAllocator();
    an::AttributsDetectionGlobale attributs;
    try {
        // The alternative is named explicitly, so the failing conversion runs while the variant is
        // being changed and the former value is already gone.
        attributs.emplace<an::AttributsVariante>(Lanceur{});
    } catch (int) {
    }
    // Without this check, a variant that had kept its former value would make the next line fail
    // for a misleading reason.
    ASSERT_TRUE(attributs.valueless_by_exception());
    EXPECT_THROW((void)DonneJson(attributs, a), std::bad_variant_access);

    as::DeclencheurAlerte declencheur;
    try {
        declencheur.emplace<nbk::ChaineN>(Lanceur{});
    } catch (int) {
    }
    ASSERT_TRUE(declencheur.valueless_by_exception());
    EXPECT_THROW((void)DonneJsonDeclencheur(declencheur, a), std::bad_variant_access);

    as::DetailMot detail;
    try {
        // The same for the detail of an entry, whose writer picks its members by the kind held and
        // so has nothing to pick from here.
        detail.emplace<dicoperso::DetailMotML>(Lanceur{});
    } catch (int) {
    }
    ASSERT_TRUE(detail.valueless_by_exception());
    EXPECT_THROW((void)DonneJsonDetailMot(detail, a), std::bad_variant_access);
}

} // namespace
