// The analysis messages and their nested values: a sentence's local analysis,
// the detection object of each of its eleven kinds, trees, segments, personal
// words, complementary and detailed analyses, full tooltips, and the results of
// the simple analysis. Expected values written by hand, compared parsed.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Quorvel/simple-corrector/JsonResultatsPhrase.h"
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

// One value to write and the JSON expected for it. The writer is a function and not a ready value,
// because a JSON value needs an allocator, which EcritValeur supplies when the row runs.
struct Rangee {
    char const *nom;
    std::function<Valeur(Allocateur &)> ecrivain;
    char const *attendu;
};

// EXPECT_EQ lets the other rows run after a failure, and the row's name tells which one failed.
// The expected texts can be broken over several lines because their layout plays no part in the
// comparison.
void Verifie(std::vector<Rangee> const &rangees)
{
    for (Rangee const &r : rangees)
        EXPECT_EQ(EcritValeur(r.ecrivain), Attendu(r.attendu)) << r.nom;
}

nbk::ChaineN N(char16_t const *t)
{
    return nbk::ChaineN(t);
}

// The two optional arguments decide which keys appear: std::nullopt leaves "intervalle" or
// "indexAffiche" out of the JSON, while an index of 0 is written.
as::AnalyseMot AnalyseMot(char16_t const *html, std::optional<an::Intervalle<char>> intervalle,
                          std::optional<int64_t> index)
{
    as::AnalyseMot m;
    m.chaineHTML = UniChaine(html);
    m.intervalle = intervalle;
    m.indexAffiche = index;
    return m;
}

an::simple::Correction CorrectionSimple(an::Intervalle<char> intervalle, char16_t const *chaine,
                                        char16_t const *infobulle, char16_t const *retablissement)
{
    an::simple::Correction c;
    c.intervalle = intervalle;
    c.chaine = N(chaine);
    c.infobulleCorrection = N(infobulle);
    c.infobulleRetablissement = N(retablissement);
    return c;
}

// The id 4 and the interval 3 to 8 are fixed, so every expected detection carries the same two
// members after those of its kind. Changing them here means changing all those texts.
an::Detection De(an::GenreDetection genre, bool ignorer = false)
{
    an::Detection d;
    d.id = 4;
    d.intervalle = {3, 8};
    d.genre = std::move(genre);
    d.ignorer = ignorer;
    return d;
}

// The detection is built now and kept by value inside the lambda, so the row does not depend on
// the variables it came from. "ignorer" is a member of the detection and not of its kind, hence
// the separate argument.
Rangee Detection(char const *nom, an::GenreDetection genre, char const *attendu, bool ignorer = false)
{
    return {nom, [d = De(std::move(genre), ignorer)](Allocateur &a) { return DonneJson(d, a); }, attendu};
}

TEST(MessagesAnalyses, DetectionDeChaqueGenre)
{
    // Just the text is set, which shows what is written regardless of content: idApostille,
    // correctionManuelle and the two types appear with 0 or false, and the other optional members
    // are left out.
    an::DetectionVolet voletNu;
    voletNu.texte = N(u"t");
    an::DetectionVolet volet;
    volet.idApostille = 1;
    volet.idApostilleInfobulle = 2;
    volet.correctionManuelle = true;
    volet.graphieTresDifferente = volet.erreurPasSiSure = volet.nePlusSignaler = true;
    volet.texte = N(u"Accord");
    volet.type = an::TypeErreur{17};
    volet.typeSoulignement = an::TypeSoulignement{2};
    // Zero is a real value here. The key must appear as "idCorrection":0, because presence decides
    // and not the number; in voletNu, where nothing was assigned, the key is absent.
    volet.idCorrection = 0;
    volet.cleCM = N(u"cm");
    volet.intervalleContexte = an::Intervalle<int>{0, 9};
    volet.noEtage = 1;
    volet.visibleSsi = an::VisibiliteDetection::Orig;
    volet.propositionRemplacement = N(u"les");
    volet.identPrismeRegroupements = N(u"P12");
    volet.actionAjouter = volet.cmdMotsProches = volet.estTaisable = volet.estPerso = volet.cmdSupprimer =
        volet.estErreurPersoManuelle = true;

    an::DetectionAlerte alerte;
    alerte.idApostille = 3;
    // Another zero that must be written, since the member has been assigned.
    alerte.idApostilleInfobulle = 0;
    alerte.texte = N(u"Alerte");
    alerte.typeSoulignement = an::TypeSoulignement{4};
    // The number is cast straight to the enumeration, and the row expects the word "toujours" for
    // it. In the row for voletNu, where visibleSsi was left alone, no such key appears.
    alerte.visibleSsi = static_cast<an::VisibiliteDetection>(7);
    alerte.estPerso = true;

    // The article is one value in C++ but two keys in JSON: the number 523 becomes
    // "guideIdArticle" and the language becomes "guideLangue" with "en". Both are missing when the
    // article is std::nullopt, as in the next variable.
    an::DetectionVoletVigimel vigimel{N(u"VIG"), an::TypeErreur{40}, 6, IdArticle(eLangue::Anglais, 523)};
    an::DetectionVoletStyleSimple simple{an::TypeErreur{30}, 2, true, std::nullopt};
    // Each extract is written start, end, presentation, so {0, 2, 1} covers 0 to 2 with
    // presentation 1. The 3 after the list is the presentation of the detection itself, and the
    // false leaves "cmdSynonymes" out.
    an::DetectionVoletStyleExtraits extraits{an::TypeErreur{31}, {{0, 2, 1}, {5, 7, 0}}, 3, 1, false,
                                             IdArticle(eLangue::Francais, 12)};
    an::DetectionVoletStyleInfobulle infobulle;
    infobulle.type = an::TypeErreur{32};
    infobulle.idApostille = 1;
    infobulle.idApostilleInfobulle = 2;
    infobulle.texte = N(u"Style");
    infobulle.nePlusSignaler = infobulle.cmdSynonymes = true;
    // 5000000000 does not fit in 32 bits, so the row fails if the writer narrows the count on the
    // way.
    an::DetectionVoletStyleCardinalitay cardinalite{an::TypeErreur{33}, 5000000000, 4, std::nullopt};
    // The presentation 9 is set but must not be written, because this kind gives it just when it
    // has extracts. The visibility Aucune and the empty list of settings leave no key either.
    an::DetectionPrisme prismeSansExtraits{N(u"P7"), std::nullopt, an::VisibiliteDetection::Aucune, {}, 9};
    an::DetectionPrisme prisme{N(u"P7"), std::vector<an::Extrait>{{1, 2, 3}}, an::VisibiliteDetection::Corr,
                               {N(u"r1"), N(u"r2")}, 9};
    // The extracts are left empty on purpose. This kind writes "extraits":[] together with its
    // presentation, where the kind above leaves both out when it has no extracts.
    an::DetectionVoletStyleExtraitsEtInfobulle extraitsInfobulle;
    extraitsInfobulle.type = an::TypeErreur{34};
    extraitsInfobulle.presentation = 2;
    extraitsInfobulle.idApostille = 1;
    extraitsInfobulle.idApostilleInfobulle = 5;
    extraitsInfobulle.texte = N(u"EI");
    extraitsInfobulle.propositionRemplacement = N(u"x");
    extraitsInfobulle.cmdSupprimer = true;
    an::DetectionVoletInspectionInfobulle inspection{an::TypeErreur{36}, 1, 2, N(u"Insp"),
                                                     IdArticle(eLangue::Francais, 8)};

    // The number at the start of each row's name is the kind. Booleans such as "estNie" and
    // "ignorer" are written when true and left out when false, so kind 9 has a row for each case;
    // "correctionManuelle" in kind 0 is the exception and appears as false too.
    Verifie({
        Detection("0, le moins de membres", voletNu,
                  R"({"idApostille":0,"correctionManuelle":false,"texte":"t","type":0,"typeSoulignement":0,
                      "id":4,"intervalle":{"borneDebut":3,"borneFin":8}})"),
        Detection("0, tous les membres", volet,
                  R"({"idApostille":1,"idApostilleInfobulle":2,"correctionManuelle":true,
                      "graphieTresDifferente":true,"erreurPasSiSure":true,"nePlusSignaler":true,"texte":"Accord",
                      "type":17,"typeSoulignement":2,"idCorrection":0,"cleCM":"cm",
                      "intervalleContexte":{"borneDebut":0,"borneFin":9},"noEtage":1,"visibleSsi":"orig",
                      "propositionRemplacement":"les","identPrismeRegroupements":"P12","actionAjouter":true,
                      "cmdMotsProches":true,"estTaisable":true,"estPerso":true,"cmdSupprimer":true,
                      "estErreurPersoManuelle":true,"id":4,"intervalle":{"borneDebut":3,"borneFin":8}})"),
        Detection("1, type toujours 5, visibilité 7 toujours, ignorée", alerte,
                  R"({"idApostille":3,"idApostilleInfobulle":0,"texte":"Alerte","type":5,"typeSoulignement":4,
                      "visibleSsi":"toujours","estPerso":true,"id":4,"intervalle":{"borneDebut":3,"borneFin":8},
                      "ignorer":true})",
                  true),
        Detection("2, avec guide", vigimel,
                  R"({"identPrisme":"VIG","type":40,"idApostille":6,"guideIdArticle":523,"guideLangue":"en",
                      "id":4,"intervalle":{"borneDebut":3,"borneFin":8}})"),
        Detection("3, sans guide", simple,
                  R"({"type":30,"idApostille":2,"cmdSynonymes":true,"id":4,
                      "intervalle":{"borneDebut":3,"borneFin":8}})"),
        Detection("4", extraits,
                  R"({"type":31,"extraits":[{"intervalle":{"borneDebut":0,"borneFin":2},"presentation":1},
                      {"intervalle":{"borneDebut":5,"borneFin":7},"presentation":0}],"presentation":3,
                      "idApostille":1,"guideIdArticle":12,"guideLangue":"fr","id":4,
                      "intervalle":{"borneDebut":3,"borneFin":8}})"),
        Detection("5", infobulle,
                  R"({"type":32,"idApostille":1,"idApostilleInfobulle":2,"texte":"Style","nePlusSignaler":true,
                      "cmdSynonymes":true,"id":4,"intervalle":{"borneDebut":3,"borneFin":8}})"),
        Detection("6", cardinalite,
                  R"({"type":33,"cardinalitay":5000000000,"idApostille":4,"id":4,
                      "intervalle":{"borneDebut":3,"borneFin":8}})"),
        Detection("7 sans extraits: pas de présentation", prismeSansExtraits,
                  R"({"identPrisme":"P7","id":4,"intervalle":{"borneDebut":3,"borneFin":8}})"),
        Detection("7 avec extraits et réglages", prisme,
                  R"({"identPrisme":"P7","extraits":[{"intervalle":{"borneDebut":1,"borneFin":2},"presentation":3}],
                      "presentation":9,"visibleSsi":"corr","reglages":["r1","r2"],"id":4,
                      "intervalle":{"borneDebut":3,"borneFin":8}})"),
        Detection("8, extraits vides", extraitsInfobulle,
                  R"({"type":34,"extraits":[],"presentation":2,"idApostille":1,"idApostilleInfobulle":5,
                      "texte":"EI","propositionRemplacement":"x","cmdSupprimer":true,"id":4,
                      "intervalle":{"borneDebut":3,"borneFin":8}})"),
        Detection("9 non niée", an::DetectionVoletRevision{an::TypeErreur{35}, false},
                  R"({"type":35,"id":4,"intervalle":{"borneDebut":3,"borneFin":8}})"),
        Detection("9 niée", an::DetectionVoletRevision{an::TypeErreur{35}, true},
                  R"({"type":35,"estNie":true,"id":4,"intervalle":{"borneDebut":3,"borneFin":8}})"),
        Detection("10", inspection,
                  R"({"type":36,"idApostille":1,"idApostilleInfobulle":2,"texte":"Insp","guideIdArticle":8,
                      "guideLangue":"fr","id":4,"intervalle":{"borneDebut":3,"borneFin":8}})"),
    });
}

TEST(MessagesAnalyses, ValeursImbriquees)
{
    // Order matters in some lists and not in others. The detections of a tree and the trees of a
    // segment keep theirs, as in [5,1] and [3,1], while the floors to choose come out ascending,
    // {7, 2} as [2,7], and so do the trees of a personal word. For a segment, the language Autre
    // drops the key and Invalide writes an empty string. The 0 that starts each segment has no key
    // in the result.
    Verifie({
        {"arbre sans étage à choisir", [](Allocateur &a) { return DonneJson(an::Arbre{2, {5, 1}, {}}, a); },
         R"({"id":2,"detections":[5,1]})"},
        {"arbre, étages en ordre croissant", [](Allocateur &a) { return DonneJson(an::Arbre{2, {}, {7, 2}}, a); },
         R"({"id":2,"detections":[],"detectionsAvecEtagesAChoisir":[2,7]})"},
        {"segment autre langue", [](Allocateur &a) { return DonneJson(an::Segment{0, eLangue::Autre, {0, 4}, 1, {3, 1}}, a); },
         R"({"intervalle":{"borneDebut":0,"borneFin":4},"arbreInitial":1,"arbres":[3,1]})"},
        {"segment anglais", [](Allocateur &a) { return DonneJson(an::Segment{0, eLangue::Anglais, {0, 4}, 0, {}}, a); },
         R"({"langue":"en","intervalle":{"borneDebut":0,"borneFin":4},"arbreInitial":0,"arbres":[]})"},
        {"segment sans langue", [](Allocateur &a) { return DonneJson(an::Segment{0, eLangue::Invalide, {1, 2}, 0, {}}, a); },
         R"({"langue":"","intervalle":{"borneDebut":1,"borneFin":2},"arbreInitial":0,"arbres":[]})"},
        {"mot perso, arbres triés", [](Allocateur &a) { return DonneJson(an::MotPerso{{2, 6}, {9, 0, 4}}, a); },
         R"({"intervalle":{"borneDebut":2,"borneFin":6},"arbres":[0,4,9]})"},
        {"mot perso sans arbre", [](Allocateur &a) { return DonneJson(an::MotPerso{{2, 6}, {}}, a); },
         R"({"intervalle":{"borneDebut":2,"borneFin":6},"arbres":[]})"},
        {"correction",
         [](Allocateur &a) {
             // The large numbers test the types used for writing: 4000000000 written as a signed
             // 32-bit number would come out as -294967296, and 255 must appear as a number and not
             // as a character. The members left unset are still written, as 0.
             an::Correction c;
             c.id = 1;
             c.sousChaineARemplacer = N(u"le le");
             c.correction = N(u"le");
             c.nbBlancsSuiv = 1;
             c.typeEspaceSuiv = 255;
             c.attributs = 4000000000u;
             c.intervalle = {0, 5};
             return DonneJson(c, a);
         },
         R"({"id":1,"intervalle":{"borneDebut":0,"borneFin":5},"sousChaineARemplacer":"le le","correction":"le",
             "nbBlancsSuiv":1,"nbBlancsPrec":0,"typeEspaceSuiv":255,"typeEspacePrec":0,"attributs":4000000000})"},
        {"analyse de mot nue", [](Allocateur &a) { return DonneJson(AnalyseMot(u"<b>x</b>", std::nullopt, std::nullopt), a); },
         R"({"chaineHTML":"<b>x</b>"})"},
        {"analyse de mot complète",
         [](Allocateur &a) { return DonneJson(AnalyseMot(u"", an::Intervalle<char>{1, 2}, -5000000000), a); },
         R"({"chaineHTML":"","intervalle":{"borneDebut":1,"borneFin":2},"indexAffiche":-5000000000})"},
    });
}

TEST(MessagesAnalyses, Messages)
{
    // The parameter is the variant of events, so each message below converts to it, and the test
    // goes through the same entry point for all of them.
    auto ecrit = [](as::Evenement const &e) {
        // The document lends its allocator, which owns the memory of the value written. The value
        // is therefore read back inside the lambda, before the document is destroyed.
        Document d;
        return essaimessages::Relu(JSONEvenement(e, d.GetAllocator()));
    };
    // The identifier is set both on the event and on its results, but appears once in the JSON,
    // inside the "analyseLocale" object. Of the empty lists, "segments" alone is written, as [].
    ev::AnalyseLocale vide;
    vide.idPhrase = Id(0x11);
    vide.resultats.idPhrase = Id(0x11);
    EXPECT_EQ(ecrit(vide), Attendu(R"({"message":"analyseLocale","analyseLocale":{"idPhrase":"#1","segments":[]}})"));

    ev::AnalyseLocale pleine = vide;
    // A reference, so that the assignments below fill the event itself; a copy would leave it
    // empty.
    auto &r = pleine.resultats;
    r.apostilles = {{1, N(u"Note")}};
    r.arbres = {{0, {4}, {}}};
    // Unset members of a correction are written with 0 or an empty string, so even this short one
    // gives a complete object.
    an::Correction c;
    c.correction = N(u"le");
    c.intervalle = {0, 5};
    r.corrections = {c};
    r.detections = {De(an::DetectionVoletRevision{an::TypeErreur{1}, false})};
    r.segments = {{0, eLangue::Francais, {0, 9}, 0, {0}}};
    r.intervallesLangueEtrangere = {{6, 9}};
    r.motsPerso = {{{0, 2}, {0}}};
    EXPECT_EQ(ecrit(pleine), Attendu(R"({"message":"analyseLocale","analyseLocale":{"idPhrase":"#1",
        "apostilles":[{"id":1,"texte":"Note"}],"arbres":[{"id":0,"detections":[4]}],
        "corrections":[{"id":0,"intervalle":{"borneDebut":0,"borneFin":5},"sousChaineARemplacer":"",
            "correction":"le","nbBlancsSuiv":0,"nbBlancsPrec":0,"typeEspaceSuiv":0,"typeEspacePrec":0,"attributs":0}],
        "detections":[{"type":1,"id":4,"intervalle":{"borneDebut":3,"borneFin":8}}],
        "segments":[{"langue":"fr","intervalle":{"borneDebut":0,"borneFin":9},"arbreInitial":0,"arbres":[0]}],
        "intervallesLangueEtrangere":[{"borneDebut":6,"borneFin":9}],
        "motsPerso":[{"intervalle":{"borneDebut":0,"borneFin":2},"arbres":[0]}]}})"));

    // This event shares its message name with the full analysis above but has another shape:
    // "idPhrase" stands at the root, the content is under "resultats", and both empty lists are
    // written.
    EXPECT_EQ(ecrit(Fais<ev::AnalyseLocaleSimple>([](auto &e) { e.idPhrase = Id(0x22); })),
              Attendu(R"({"message":"analyseLocale","idPhrase":"#2","resultats":{"corrections":[],"detections":[]}})"));

    // Here empty lists leave no key at all, in contrast to the simple results just above. The
    // object with the identifier remains.
    an::ResultatsAnalyseInterfaceComplementaires complementaires{Id(0x33), {}, {}};
    EXPECT_EQ(ecrit(complementaires),
              Attendu(R"({"message":"detectionsComplementaires","detectionsComplementaires":{"idPhrase":"#3"}})"));
    // A tree without detections still writes "detections":[], even though an empty list of trees
    // would have been left out one level higher.
    complementaires.arbres = {{1, {}, {}}};
    complementaires.detections = {De(an::DetectionVoletRevision{an::TypeErreur{2}, true})};
    EXPECT_EQ(ecrit(complementaires),
              Attendu(R"({"message":"detectionsComplementaires","detectionsComplementaires":{"idPhrase":"#3",
                  "arbres":[{"id":1,"detections":[]}],
                  "detections":[{"type":2,"estNie":true,"id":4,"intervalle":{"borneDebut":3,"borneFin":8}}]}})"));

    EXPECT_EQ(ecrit(ev::ChangeArbreAnalyse{Id(0x11), 2, std::nullopt}),
              Attendu(R"({"message":"changeArbre","idPhrase":"#1","idArbre":2})"));
    // The tree number is signed, and -1 must be written as it is, not dropped or turned into a
    // large positive number.
    EXPECT_EQ(ecrit(ev::ChangeArbreAnalyse{Id(0x11), -1, Id(0x44)}),
              Attendu(R"({"message":"changeArbre","idPhrase":"#1","idArbre":-1,"idAnalyseDetaillee":"#4"})"));

    // With just the identifier and the count set, "analysesMots" is written as an empty array and
    // the other members are left out.
    ev::AnalyseDetaillee detaillee;
    detaillee.id = Id(0x55);
    detaillee.nbAnalyses = 3;
    EXPECT_EQ(ecrit(detaillee),
              Attendu(R"({"message":"analyseDetaillee","id":"#5","nbAnalyses":3,"analysesMots":[]})"));
    detaillee.idPhrase = Id(0x11);
    // The number 0 counts as present, like the index 0 of the word below; a writer that tested for
    // zero instead of absence would lose both keys.
    detaillee.noAnalyse = 0;
    detaillee.nbMots = 2;
    detaillee.idArbre = 1;
    detaillee.analysesMots = {AnalyseMot(u"a", std::nullopt, 0)};
    EXPECT_EQ(ecrit(detaillee),
              Attendu(R"({"message":"analyseDetaillee","id":"#5","idPhrase":"#1","noAnalyse":0,"nbAnalyses":3,
                  "nbMots":2,"analysesMots":[{"chaineHTML":"a","indexAffiche":0}],"idArbre":1})"));

    ev::AnalysesDetailleesImpression impression;
    impression.id = Id(0x66);
    // Both entries start with default values and the first stays so, which gives
    // {"analysesMots":[]}. The entries in this list carry no "id" or "nbAnalyses", although the
    // single message above writes both.
    impression.analysesDetaillees.resize(2);
    impression.analysesDetaillees[1].noAnalyse = 2;
    impression.analysesDetaillees[1].analysesMots = {AnalyseMot(u"m", std::nullopt, std::nullopt)};
    EXPECT_EQ(ecrit(impression),
              Attendu(R"({"message":"analysesDetailleesImpression","id":"#6","analysesDetaillees":[
                  {"analysesMots":[]},{"noAnalyse":2,"analysesMots":[{"chaineHTML":"m"}]}]})"));

    ev::InfobulleComplete infobulle;
    infobulle.idPhrase = Id(0x11);
    // The order is kept as given; sorting would break the expected [3,1].
    infobulle.idDetections = {3, 1};
    // The largest unsigned 32-bit value. Written as signed it would appear as -1. The title, the
    // description and the two tooltip texts are left unset and must still be written, as empty
    // strings.
    infobulle.actions = 4294967295u;
    infobulle.intervalle = {2, 7};
    infobulle.chaine = N(u"chat");
    EXPECT_EQ(ecrit(infobulle),
              Attendu(R"({"message":"infobulleComplete","idPhrase":"#1","idDetections":[3,1],"titre":"",
                  "description":"","actions":4294967295,"intervalle":{"borneDebut":2,"borneFin":7},"chaine":"chat",
                  "infobulleCorrection":"","infobulleRetablissement":""})"));
}

TEST(MessagesAnalyses, ResultatsDePhraseSimples)
{
    namespace si = correcteur::analyse::simple;
    // With nothing set, both arrays are still written, empty.
    si::Resultats r;
    EXPECT_EQ(EcritValeur([&](Allocateur &a) { return DonneJsonResultatsPhrase(r, a); }),
              Attendu(R"({"corrections":[],"detections":[]})"));
    // Each correction leaves at least one text empty, and every such text must still appear as "".
    r.corrections = {CorrectionSimple({0, 5}, u"le", u"Corriger", u""), CorrectionSimple({7, 8}, u"", u"", u"Rétablir")};
    si::Detection complete;
    complete.id = 0;
    complete.intervalle = {0, 5};
    complete.typeSoulignement = 1;
    complete.titre = N(u"le");
    // Zero refers to a correction and must be written. The second detection leaves this member
    // unset, and its JSON has no "idCorrection".
    complete.idCorrection = 0;
    // Above 2147483647, so a signed 32-bit writer would give -1294967296.
    complete.actions = 3000000000u;
    si::Detection incomplete;
    incomplete.id = 1;
    incomplete.intervalle = {7, 8};
    // "estIncomplete" appears just for this detection; the first one, where it is false, has no
    // such key.
    incomplete.estIncomplete = true;
    r.detections = {complete, incomplete};
    EXPECT_EQ(EcritValeur([&](Allocateur &a) { return DonneJsonResultatsPhrase(r, a); }),
              Attendu(R"({"corrections":[
                  {"intervalle":{"borneDebut":0,"borneFin":5},"chaine":"le","infobulleCorrection":"Corriger",
                   "infobulleRetablissement":""},
                  {"intervalle":{"borneDebut":7,"borneFin":8},"chaine":"","infobulleCorrection":"",
                   "infobulleRetablissement":"Rétablir"}],
                "detections":[
                  {"id":0,"intervalle":{"borneDebut":0,"borneFin":5},"typeSoulignement":1,"titre":"le",
                   "description":"","idCorrection":0,"actions":3000000000},
                  {"id":1,"intervalle":{"borneDebut":7,"borneFin":8},"typeSoulignement":0,"titre":"",
                   "description":"","actions":0,"estIncomplete":true}]})"));
}

// A variant can lose its value when building a new alternative throws. Writing a detection in that
// state must raise the standard exception and not give a half-filled object.
TEST(MessagesAnalyses, GenreSansValeurLeveBadVariantAccess)
{
    // Converting this type to the alternative throws, which makes emplace fail after the old value
    // has been given up.
    struct Lanceur {
        operator an::DetectionVolet() const { throw 1; }
    };
    an::Detection d;
    try {
        // The variant builds the alternative directly from the argument, so the conversion, and
        // with it the exception, happens inside emplace. The int is caught below and has no other
        // role.
        d.genre.emplace<an::DetectionVolet>(Lanceur{});
    } catch (int) {
    }
    // This checks the set-up. If the variant had kept a value, the expectation below would test an
    // ordinary detection.
    ASSERT_TRUE(d.genre.valueless_by_exception());
    Document document;
    // The cast to void shows that the result is dropped on purpose, as just the exception counts
    // here.
    EXPECT_THROW((void)DonneJson(d, document.GetAllocator()), std::bad_variant_access);
}

} // namespace
