// The event messages, one table of named rows per group of events: the event
// built here, the message expected written by hand (identifiers as "#n", the
// identifier whose bytes are all 0xnn), both compared as parsed JSON values.

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Quorvel/simple-corrector/ConversionNlohmann.h"
#include "Quorvel/simple-corrector/MessagesEvenements.h"
#include "Quorvel/tests/simple-corrector/SoutienMessages.h"

namespace {

using namespace correcteur::simple::json;
using essaimessages::Attendu;
using essaimessages::Fais;
using essaimessages::Id;
namespace an = correcteur::analyse;
namespace as = correcteur::async;

// One check in a table. The event is kept as a function, so it is built when Verifie reaches the
// row, and `nom` is printed if the comparison fails.
struct Rangee {
    char const *nom;
    std::function<as::Evenement()> evenement;
    char const *attendu;
};

// Writes an event and returns it re-read as JSON, which the tests compare with their hand-written
// text. On the way it makes two checks of its own, so each test that goes through here also covers
// the conversion for the host and the message name. Both are EXPECT checks: a failure is recorded
// and the value is still returned.
nlohmann::json Ecrit(as::Evenement const &evenement)
{
    // The message is built with this document's allocator, so the document is declared first and
    // is destroyed after the message.
    Document document;
    Valeur const message = JSONEvenement(evenement, document.GetAllocator());
    nlohmann::json const relu = essaimessages::Relu(message);
    // The host's conversion walks the value into the same JSON.
    EXPECT_EQ(VersNlohmann(message), relu);
    // value() gives "" when the member is absent, so a message without a name fails this
    // comparison instead of throwing.
    EXPECT_EQ(relu.value("message", ""), NomMessage(evenement));
    return relu;
}

// Runs the rows in order. A failed row does not stop the following ones, and its name tells which
// one it was.
void Verifie(std::vector<Rangee> const &rangees)
{
    // The comparison is between nlohmann values: the order of an object's members does not count,
    // but the order of an array's elements does. An integer and a floating-point number of the
    // same value compare equal, so a row does not tell 12 from 12.0.
    for (Rangee const &r : rangees)
        EXPECT_EQ(Ecrit(r.evenement()), Attendu(r.attendu)) << r.nom;
}

// Shortens the literals given to ChaineN fields. It passes a bare pointer with no length, so a
// text holding a NUL goes through a string view instead, as in SurrogatSeulEcritFFFD.
nbk::ChaineN N(char16_t const *t)
{
    return nbk::ChaineN(t);
}

// The new text comes before the original one. Both have the same type, so swapping them still
// compiles: Diff(4, 6, u"la", u"le") must go out with "la" as texte and "le" as texteOriginal.
as::Diff Diff(int32_t debut, int32_t fin, char16_t const *texte, char16_t const *original)
{
    as::Diff d;
    d.intervalle = {as::Coord1D(debut), as::Coord1D(fin)};
    d.texte = N(texte);
    d.texteOriginal = N(original);
    return d;
}

// Takes the list by value and moves it into the event; {} gives an event with an empty list, which
// is still written as [].
ev::MajStatistiquesLisibilite Lisibilite(std::vector<double> indices)
{
    ev::MajStatistiquesLisibilite l;
    l.indicesDeLisibilite = std::move(indices);
    return l;
}

// Builds one end of an interval that may span two sentences: Borne(0x11, 2) is expected as
// {"idPhrase":"#1","indexChar":2}.
an::BorneMultiphrase Borne(uint8_t phrase, int32_t index)
{
    return {Id(phrase), index};
}

// Many rows come in pairs, one event left at its defaults and one filled in, which fixes what
// happens to unset fields. An unset search version or white-space index has no member at all,
// whereas empty lists of changes or sentences go out as [] and an unset idSession as "".
TEST(MessagesEvenements, DocumentDecoupageEtFinAnalyse)
{
    // The first version, 4000000000, is above 2147483647, the largest signed 32-bit value. Written
    // through a signed 32-bit integer it would come out as -294967296.
    Verifie({
        {"fin d'analyse", [] { return as::Evenement(ev::FinAnalyse{4000000000u}); },
         R"({"message":"finAnalyse","versionDocument":4000000000})"},
        {"erreur, octets tels quels",
         [] {
             // This field holds bytes that are already UTF-8, so é (c3 a9) must come out as é and
             // not be encoded a second time. When editing such literals, note that a \x escape
             // takes in all the hexadecimal digits that follow: a letter from a to f right after
             // one would become part of it.
             ev::Erreur e;
             e.erreur = "d\xc3\xa9j\xc3\xa0 ferm\xc3\xa9";
             e.idSession = "s-1";
             return as::Evenement(e);
         },
         R"({"message":"erreur","erreur":"déjà fermé","idSession":"s-1"})"},
        {"erreur, octet mal formé remplacé",
         [] {
             // The byte 0xff cannot occur in UTF-8. It is replaced by one U+FFFD, and the letters
             // on either side are kept.
             ev::Erreur e;
             e.erreur = "a\xffz";
             return as::Evenement(e);
         },
         R"({"message":"erreur","erreur":"a\ufffdz","idSession":""})"},
        {"styles", [] { return as::Evenement(Fais<ev::StylesInfobulles>([](auto &e) { e.css = N(u"p { color: red }"); })); },
         R"({"message":"stylesInfobulles","css":"p { color: red }"})"},
        {"recherche sans version", [] { return as::Evenement(ev::RechercheLinguistiqueAppliquee{}); },
         R"({"message":"rechercheLinguistiqueAppliquee"})"},
        {"recherche avec version", [] { return as::Evenement(Fais<ev::RechercheLinguistiqueAppliquee>([](auto &e) { e.versionRecherche = N(u"v2"); })); },
         R"({"message":"rechercheLinguistiqueAppliquee","versionRecherche":"v2"})"},
        {"nouveau texte récent",
         [] { return as::Evenement(Fais<ev::NouveauTexteRecent>([](auto &e) {
                 e.idSession = Id(0x11);
                 e.texte = N(u"Bonjour");
                 e.idNavigateur = Id(0x22);
                 e.nbTextesRecents = 3;
             })); },
         R"({"message":"nouveauTexteRecent","idSession":"#1","texte":"Bonjour","idNavigateur":"#2",
             "nbTextesRecents":3})"},
        {"mise à jour du texte", [] { return as::Evenement(Fais<ev::MiseAJourTexte>([](auto &e) {
                 // The message name here is majTexteRecent, which does not follow the C++ type's
                 // name.
                 e.idSession = Id(0x11);
                 e.texte = N(u"Été");
             })); },
         R"({"message":"majTexteRecent","idSession":"#1","texte":"Été"})"},
        {"modification vide", [] { return as::Evenement(ev::ModificationDocument{}); },
         R"({"message":"modificationDocument","changements":[]})"},
        {"deux modifications dans l'ordre",
         [] {
             ev::ModificationDocument m;
             // The change at 4 to 6 comes before the one at 0, and the expected array keeps that
             // order: changes are written as listed, not sorted by position. The second one is a
             // pure insertion, with an empty interval and an empty original text.
             m.changements.push_back(Diff(4, 6, u"la", u"le"));
             m.changements.push_back(Diff(0, 0, u"A", u""));
             return as::Evenement(m);
         },
         R"({"message":"modificationDocument","changements":[
             {"intervalle":{"borneDebut":4,"borneFin":6},"texte":"la","texteOriginal":"le"},
             {"intervalle":{"borneDebut":0,"borneFin":0},"texte":"A","texteOriginal":""}]})"},
        {"découpage sans phrase", [] { return as::Evenement(ev::NouveauDecoupage{}); },
         R"({"message":"nouveauDecoupage","versionDocument":0,"nouvellesPhrases":[],"suppressionsPhrases":[],
             "maLimiteCaracteresAtteinte":false})"},
        {"découpage, phrase ouverte et fermée, limite atteinte",
         [] {
             ev::NouveauDecoupage d;
             d.versionDocument = 7;
             // The last value is the open flag. It is written only when true, so this closed
             // sentence has no "ouverte" member and the next one has.
             d.nouvellesPhrases.push_back({Id(0x11), as::Coord1D(0), as::Coord1D(12), false});
             d.nouvellesPhrases.push_back({Id(0x22), as::Coord1D(13), as::Coord1D(20), true});
             d.suppressionsPhrases = {Id(0x33)};
             d.maLimiteCaracteresAtteinte = true;
             return as::Evenement(d);
         },
         R"({"message":"nouveauDecoupage","versionDocument":7,"nouvellesPhrases":[
             {"idPhrase":"#1","intervalle":{"borneDebut":0,"borneFin":12}},
             {"idPhrase":"#2","intervalle":{"borneDebut":13,"borneFin":20},"ouverte":true}],
             "suppressionsPhrases":["#3"],"maLimiteCaracteresAtteinte":true})"},
        {"normalisation sans exclusion ni blanc", [] { return as::Evenement(Fais<ev::Normalisation>([](auto &e) { e.idPhrase = Id(0x11); })); },
         R"({"message":"normalisation","idPhrase":"#1"})"},
        {"normalisation, exclusions et blanc 0",
         [] {
             ev::Normalisation n;
             n.idPhrase = Id(0x11);
             // Given out of order on purpose of the check: the expected array also starts with 3
             // to 5, so the writer must not sort the exclusions.
             n.resultats.exclusions = {{3, 5}, {1, 2}};
             // Index 0 is a real position and must be written. The row above leaves the field
             // unset and expects no member, so the writer has to test for presence, not for a
             // non-zero value.
             n.resultats.indexBlancConservay = 0;
             return as::Evenement(n);
         },
         R"({"message":"normalisation","idPhrase":"#1","exclusions":[{"borneDebut":3,"borneFin":5},
             {"borneDebut":1,"borneFin":2}],"indexBlancConservay":0})"},
        {"marqueurs",
         [] {
             ev::NouveauxMarqueurs m;
             // The marker starts in sentence #1 at index 2 and ends in sentence #2 at index 0, so
             // each bound carries its own sentence. The type mask goes out as the plain number 5.
             m.nouveauxMarqueurs.push_back({Id(0x44), {Borne(0x11, 2), Borne(0x22, 0)}, an::MasqueTypeMarqueur{5}});
             return as::Evenement(m);
         },
         R"({"message":"nouveauxMarqueurs","nouveauxMarqueurs":[{"identificateur":"#4",
             "intervalle":{"borneDebut":{"idPhrase":"#1","indexChar":2},"borneFin":{"idPhrase":"#2","indexChar":0}},
             "types":5}]})"},
        {"suppression de marqueurs", [] { return as::Evenement(Fais<ev::SuppressionMarqueurs>([](auto &e) { e.marqueurs = {Id(0x44), Id(0x55)}; })); },
         R"({"message":"suppressionMarqueurs","suppressionMarqueurs":["#4","#5"]})"},
    });
}

// Language codes and shares have cases of their own. Invalide and the unnamed value 9 give a
// message without the language member, while Autre gives "?". Shares are taken by position: in
// {0.0, 62.5, 37.5, 0.0, 9.0} index 1 goes out as fr and index 2 as en, and the others are not
// written. The list of three gives an empty object, even though it has values at both indexes.
TEST(MessagesEvenements, AlertesVigimelLangueEtStatistiques)
{
    // Four flags go in but three come out: `troisieme` has no member in the message, so the row
    // that sets it alone expects the other three as false.
    auto vigimel = [](bool erreurs, bool pj, bool troisieme, bool emotions) {
        an::Vigimel v;
        v.erreurs = erreurs;
        v.pieceJointe = pj;
        v.troisieme = troisieme;
        v.emotions = emotions;
        return as::Evenement(v);
    };
    // Rows that capture by reference use the local `vigimel`, which is still alive because Verifie
    // calls them before it returns.
    Verifie({
        {"alertes ignorées, sans mot",
         [] {
             ev::MajAlertes m;
             // The action becomes a boolean, true for Ignorer and false for NePlusIgnorer. With no
             // ignored word, infoMotsIgnores is left out, whereas an empty alert list is still
             // written in the next row.
             m.action = as::ActionMotsIgnores::Ignorer;
             m.alertes = {{Id(0x11), 2}, {Id(0x22), 0}};
             return as::Evenement(m);
         },
         R"({"message":"majAlertes","ignorer":true,"alertes":[{"idPhrase":"#1","idDetection":2},
             {"idPhrase":"#2","idDetection":0}]})"},
        {"alertes rétablies, un mot ignoré",
         [] {
             ev::MajAlertes m;
             m.action = as::ActionMotsIgnores::NePlusIgnorer;
             // The six strings are given by position and all differ, so two fields exchanged by
             // the writer would make the row fail.
             m.infoMotsIgnores.push_back({UniChaine(u"chat"), UniChaine(u"n."), UniChaine(u"a"), UniChaine(u"f"),
                                          UniChaine(u"m1"), UniChaine(u"m2")});
             return as::Evenement(m);
         },
         R"({"message":"majAlertes","ignorer":false,"alertes":[],"infoMotsIgnores":[{"formeCanonique":"chat",
             "categorie":"n.","alertes":"a","fragment":"f","idMot":"m1","idMotFlexion":"m2"}]})"},
        {"vigimel bit 2 seul", [&] { return vigimel(false, false, true, false); },
         R"({"message":"vigimel","erreurs":false,"pieceJointe":false,"emotions":false})"},
        {"vigimel bits 0, 1 et 3", [&] { return vigimel(true, true, false, true); },
         R"({"message":"vigimel","erreurs":true,"pieceJointe":true,"emotions":true})"},
        {"langue 0", [] { return as::Evenement(ev::LanguePrincipale{eLangue::Invalide}); },
         R"({"message":"languePrincipale"})"},
        {"langue 2", [] { return as::Evenement(ev::LanguePrincipale{eLangue::Anglais}); },
         R"({"message":"languePrincipale","languePrincipale":"en"})"},
        {"langue 3", [] { return as::Evenement(ev::LanguePrincipale{eLangue::Autre}); },
         R"({"message":"languePrincipale","languePrincipale":"?"})"},
        {"langue 9", [] { return as::Evenement(ev::LanguePrincipale{static_cast<eLangue>(9)}); },
         R"({"message":"languePrincipale"})"},
        {"totaux à zéro", [] { return as::Evenement(an::StatistiquesTotaux{}); },
         R"({"message":"statistiquesTotaux","statistiquesTotaux":{"nbParagraphes":0,"nbPhrases":0,"nbMots":0,
             "nbCaracteres":0,"nbCaracteresSansBlancs":0,"tempsDeLectureEnSilence":0,"tempsDeLectureAHauteVoix":0,
             "denominateurCategPrincipale":0,"denominateurVerbe":0}})"},
        {"totaux",
         [] {
             // Each total has a different value, so a number written under the wrong member is
             // noticed.
             an::StatistiquesTotaux t;
             t.nbPhrases = 2;
             t.nbMots = 9;
             t.nbCaracteres = 50;
             t.nbCaracteresSansBlancs = 42;
             t.tempsDeLectureEnSilence = 3;
             t.tempsDeLectureAHauteVoix = 5;
             t.nbParagraphes = 1;
             t.denominateurCategPrincipale = 8;
             // Above 4294967295, so it needs 64 bits all the way through; cut to 32 bits it would
             // read 1705032704.
             t.denominateurVerbe = 6000000000;
             return as::Evenement(t);
         },
         R"({"message":"statistiquesTotaux","statistiquesTotaux":{"nbParagraphes":1,"nbPhrases":2,"nbMots":9,
             "nbCaracteres":50,"nbCaracteresSansBlancs":42,"tempsDeLectureEnSilence":3,"tempsDeLectureAHauteVoix":5,
             "denominateurCategPrincipale":8,"denominateurVerbe":6000000000}})"},
        {"langues sans parts", [] { return as::Evenement(an::StatistiquesLangues{}); },
         R"({"message":"statistiquesLangues","statistiquesLangues":{}})"},
        {"langues, trop peu de parts", [] { return as::Evenement(an::StatistiquesLangues{{0.0, 60.0, 40.0}}); },
         R"({"message":"statistiquesLangues","statistiquesLangues":{}})"},
        {"langues, parts française et anglaise",
         [] { return as::Evenement(an::StatistiquesLangues{{0.0, 62.5, 37.5, 0.0, 9.0}}); },
         R"({"message":"statistiquesLangues","statistiquesLangues":{"pourcentagesLanguesReels":
             {"fr":62.5,"en":37.5}}})"},
        {"lisibilité", [] { return as::Evenement(Lisibilite({61.25, -3.0})); },
         R"({"message":"statistiquesLisibilite","indicesDeLisibilite":[61.25,-3.0]})"},
        {"lisibilité vide", [] { return as::Evenement(Lisibilite({})); },
         R"({"message":"statistiquesLisibilite","indicesDeLisibilite":[]})"},
    });
}

// A non-finite double (the readability of an empty text, a share of 0/0) cannot
// be written in JSON: it goes out as null and the rest of the message is sent.
TEST(MessagesEvenements, DoubleNonFiniEcritNul)
{
    // The expected side uses null, since NaN is not equal even to itself. The nulls keep their
    // places in the list: the index after NaN is still the second element. Ecrit also checks that
    // the host's conversion gives null for the same values.
    double const nan = std::numeric_limits<double>::quiet_NaN();
    double const inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Ecrit(Lisibilite({nan, 12.0, -inf})),
              Attendu(R"({"message":"statistiquesLisibilite","indicesDeLisibilite":[null,12.0,null]})"));
    // Four shares are enough for the object to be filled, unlike the three in the table above.
    // Neither fr nor en is dropped when its share is not finite.
    EXPECT_EQ(Ecrit(an::StatistiquesLangues{{0.0, nan, inf, 0.0}}),
              Attendu(R"({"message":"statistiquesLangues","statistiquesLangues":{"pourcentagesLanguesReels":
                  {"fr":null,"en":null}}})"));
}

// Texts are stored as UTF-16: a lone surrogate would make invalid UTF-8, which
// the envelope's serialiser refuses; it goes out as U+FFFD.
TEST(MessagesEvenements, SurrogatSeulEcritFFFD)
{
    // The text is a std::u16string so that its length travels with it. A null `attendu` marks the
    // case whose result holds a NUL, which a char pointer could not express because it would end
    // there.
    struct Cas {
        char const *nom;
        std::u16string texte;
        char const *attendu;
    };
    // In the third case the first D83D has no low half after it and becomes U+FFFD (ef bf bd). The
    // second pairs with DE00 to give U+1F600 (f0 9f 98 80), so a bad unit must not consume the
    // good pair that follows.
    for (Cas const &c : {Cas{"haut seul à la fin", u"a\xD83D", "a\xEF\xBF\xBD"},
                         Cas{"bas seul au début", u"\xDE00z", "\xEF\xBF\xBDz"},
                         Cas{"deux hauts puis un bas", u"\xD83D\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
                         Cas{"paire bien formée", u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
                         Cas{"NUL gardé", std::u16string(u"a\0b", 3), nullptr}}) {
        // The view passes the full length, so "a\0b" reaches the event as three units.
        nlohmann::json const m = Ecrit(Fais<ev::StylesInfobulles>([&](auto &e) { e.css = nbk::ChaineN(std::u16string_view(c.texte)); }));
        std::string const css = m.at("css").get<std::string>();
        // Without an expected pointer, the result is compared with a three-character std::string
        // built with an explicit length.
        if (c.attendu)
            EXPECT_EQ(css, c.attendu) << c.nom;
        else
            EXPECT_EQ(css, std::string("a\0b", 3)) << c.nom;
        // By default dump() throws on a string that is not valid UTF-8, so this confirms that the
        // text can be serialised again.
        EXPECT_NO_THROW((void)m.dump()) << c.nom;
    }
}

TEST(MessagesEvenements, IdentifiantEnMinusculesParGroupes)
{
    Uuid id{};
    // Gives 16 different bytes in steps of 0x11: 0x0a, 0x1b, up to 0xf8. The last is 15 * 17 + 10
    // = 265, which the cast reduces to 0x09. The text must therefore follow storage order, with no
    // bytes swapped inside a group, and keep the leading zero of the first and last bytes.
    for (std::size_t k = 0; k < 16; ++k)
        id.data[k] = static_cast<uint8_t>(k * 17 + 10);
    EXPECT_EQ(TexteUuid(id), "0a1b2c3d-4e5f-7081-92a3-b4c5d6e7f809");
    // Read in capitals between braces, written back in lower case.
    auto const lu = LisUuid("{0A1B2C3D-4E5F-7081-92A3-B4C5D6E7F809}");
    // Stops the test here if reading failed, since the next line dereferences the result.
    ASSERT_TRUE(lu.has_value());
    EXPECT_EQ(TexteUuid(*lu), "0a1b2c3d-4e5f-7081-92a3-b4c5d6e7f809");
}

TEST(MessagesEvenements, VariantSansValeurLeveBadVariantAccess)
{
    // A construction that throws while the variant changes alternative leaves it
    // without any.
    struct Lanceur {
        // Throws an int, which the handler below catches by that exact type; another exception
        // would leave the test and fail it.
        operator ev::Erreur() const { throw 1; }
    };
    as::Evenement e = ev::FinAnalyse{};
    try {
        // emplace converts the Lanceur to an Erreur in the variant's own storage, after the held
        // FinAnalyse has been destroyed, so there is no earlier value to return to.
        e.emplace<ev::Erreur>(Lanceur{});
    } catch (int) {
    }
    // The standard allows this state after a throw but does not promise it, so it is checked
    // before anything is concluded from it.
    ASSERT_TRUE(e.valueless_by_exception());
    Document d;
    // JSONEvenement is called directly rather than through Ecrit, so that the exception can come
    // only from the writer.
    EXPECT_THROW((void)JSONEvenement(e, d.GetAllocator()), std::bad_variant_access);
}

} // namespace
