// The JSON object of one alert rule: what is written for each shape of rule, round
// trips, members the reader does not know (kept, in order), old forms, members of
// the wrong type, and damaged or truncated objects.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/markup/DocumentJSON.h"
#include "libparlance/personal/AlertePerso.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/personal/LexiqueAlertes.h"

namespace {

using essai_alertes::RovavoAlertes;

// Moves rules between memory and JSON text through three helpers: one turns a document into bytes,
// one writes a rule into a new document, and one reads a rule from text. The tests compare the
// written text exactly, so the order of members is part of what they check. Reading takes the
// members it understands out of the document's object and the rule keeps the rest, to be written
// after its own. The last test feeds altered texts through the same read and write path.
std::string Texte(DocumentJSON const &document)
{
    // The string is built from the pointer and the size together, so the bytes need no terminating
    // zero.
    nbk::TamponMemoire tampon(256, false);
    EXPECT_TRUE(document.EcrisDans(tampon));
    return std::string(reinterpret_cast<char const *>(tampon.PreteDonneesBrutes()), tampon.Taille());
}

// Each call fills a new document, so nothing from an earlier write can end up in the text.
std::string Ecris(AlertePerso const &a)
{
    DocumentJSON document;
    a.Serialise(document.ObjetRacine());
    return Texte(document);
}

// The check is an EXPECT because the ASSERT macros cannot be used in a function that returns a
// value; reading goes on after a failure. The document ends with this function while the returned
// rule lives on, so members kept by the rule must not depend on it. With nouvelIdentifiant true,
// the identifier in the text is not taken over.
AlertePerso Lis(std::string const &texte, bool nouvelIdentifiant = false)
{
    DocumentJSON document(texte.c_str());
    EXPECT_TRUE(document.EstValide()) << texte;
    AlertePerso a;
    a.Deserialise(document.ObjetRacine(), nouvelIdentifiant);
    return a;
}

// Both this piece and the next end with a comma, so another member has to follow them in an
// expected text.
std::string const kDebutTexte = R"({"IdUnique":"id-1","DeclencheurTexte":"pallier à","Message":"Expl.",)";
std::string const kChoixTout = R"("Variantes":{"Tout":true},"Flexions":{"Tout":true},)";

// prepare changes a common base rule, so a row states just what makes its shape different.
struct CasForme {
    char const *nom;
    std::function<void(AlertePerso &)> prepare;
    std::string attendu;
};

// A trigger or a correction is written either as text or as a word with its code, never both in
// these rows. An empty text is still written, as "DeclencheurTexte":"" or "CorrectionTexte":"",
// and so is a choice of everything.
TEST(AlertePersoJSON, CeQuiEstEcritSelonLaForme)
{
    // Declared before the table because a lambda in it holds a reference to the lexicon and runs
    // later, in the loop.
    RovavoAlertes lexique;
    std::vector<CasForme> const cas = {
        {"textuelle simple",
         [](AlertePerso &) {},
         kDebutTexte + R"("Type":1,"Titre":"T","Casse":0,"Langue":2,)" + kChoixTout + R"("CorrectionTexte":""})"},
        {"declencheur texte vide",
         [](AlertePerso &a) { a.MetsDeclencheur(nullptr, u"", 4); },
         R"({"IdUnique":"id-1","DeclencheurTexte":"","Message":"Expl.","Type":1,"Titre":"T","Casse":0,"Langue":4,)" +
             kChoixTout + R"("CorrectionTexte":""})"},
        {"mots declencheur et correction",
         [&lexique](AlertePerso &a) {
             a.MetsType(kTypeAlertePersoRemplacementMot);
             // The language passed is 0, yet the expected text has "Langue":4: with a word as
             // trigger, the argument does not decide the language.
             a.MetsDeclencheur(lexique.Mot(u"EN:utilize").get(), u"", 0);
             a.MetsCorrection(lexique.Mot(u"EN:use").get(), u"");
             a.MetsAttributsCasse(kCasseAlertePersoRespectee);
         },
         R"({"IdUnique":"id-1","DeclencheurMot":"utilize","DeclencheurCode":"EN:utilize","Message":"Expl.",)"
         R"("Type":2,"Titre":"T","Casse":1,"Langue":4,)" +
             kChoixTout + R"("CorrectionMot":"use","CorrectionCode":"EN:use"})"},
        {"choix explicites, exemples et declencheurs",
         [](AlertePerso &a) {
             a.MetsType(kTypeAlertePersoRemplacementTexte);
             a.MetsCorrection(nullptr, u"remédier à");
             AlertePerso::Variantes v;
             // Starting from the default "everything", unchecking b among b, a, c leaves a and c,
             // written in sorted order and not in the order of the list.
             v.DecocheVariante(u"b", {u"b", u"a", u"c"});
             a.MetsVariantes(v);
             AlertePerso::Flexions f;
             // Unchecking 3 under "everything" also writes an entry for 1, still chosen. The
             // entries come out by number, 1 before 3, although the list gives 3 first.
             f.DecocheFlexion(3, {{3, {u"x"}}, {1, {u"y"}}});
             a.MetsFlexions(f);
             // Examples keep the order they were given in, unlike forms and inflections; the
             // negative kind is written as 1 and the positive as 0.
             a.MetsExemples({{u"Il pallie à ça.", AlertePerso::kExempleNegatif},
                             {u"Il y remédie.", AlertePerso::kExemplePositif}});
             // An additional trigger with an empty correction is written without
             // "CorrectionTexte", while the rule's main correction is written even when empty.
             a.MetsDeclencheursSupp({{u"palier à", u""}, {u"pallier a", u"remédier a"}});
         },
         kDebutTexte + R"("Type":3,"Titre":"T","Casse":0,"Langue":2,)"
                       R"("Variantes":{"Tout":false,"Formes":["a","c"]},)"
                       R"("Flexions":{"Tout":false,"TypesFlexion":[)"
                       R"({"TypeFlexion":1,"FlexionChoisie":true,"Variantes":{"Tout":true}},)"
                       R"({"TypeFlexion":3,"FlexionChoisie":false,"Variantes":{"Tout":true}}]},)"
                       R"("CorrectionTexte":"remédier à",)"
                       R"("Exemples":[{"MessageExemple":"Il pallie à ça.","TypeExemple":1},)"
                       R"({"MessageExemple":"Il y remédie.","TypeExemple":0}],)"
                       R"("DeclencheursSupplementaires":[{"DeclencheurTexte":"palier à"},)"
                       R"({"DeclencheurTexte":"pallier a","CorrectionTexte":"remédier a"}]})"},
        {"aucune variante ni flexion",
         [](AlertePerso &a) {
             // Choosing nothing has to be told apart from choosing everything, so the empty
             // "Formes" and "TypesFlexion" arrays are written out beside "Tout":false.
             AlertePerso::Variantes v;
             v.tout = false;
             a.MetsVariantes(v);
             AlertePerso::Flexions f;
             f.tout = false;
             a.MetsFlexions(f);
         },
         kDebutTexte + R"("Type":1,"Titre":"T","Casse":0,"Langue":2,)"
                       R"("Variantes":{"Tout":false,"Formes":[]},"Flexions":{"Tout":false,"TypesFlexion":[]},)"
                       R"("CorrectionTexte":""})"},
        {"explication enveloppee",
         [](AlertePerso &a) { a.MetsExplication(u"<html>Expl.</html>"); },
         kDebutTexte + R"("Type":1,"Titre":"T","Casse":0,"Langue":2,)" + kChoixTout + R"("CorrectionTexte":""})"},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        AlertePerso a;
        // The base values are set before prepare runs, so that a row can replace any of them; the
        // identifier is fixed because the expected text contains it.
        a.MetsIdUnique(u"id-1");
        a.MetsType(kTypeAlertePersoVerification);
        a.MetsDeclencheur(nullptr, u"pallier à", 2);
        a.MetsExplication(u"Expl.");
        a.MetsTitre(::testing::NiceMock<fixture::ContextePersoFake>(), u"T");
        c.prepare(a);
        std::string const ecrit = Ecris(a);
        EXPECT_EQ(ecrit, c.attendu);

        // Read back: the same rule, identity and written forms included, and the
        // same text once written again.
        AlertePerso const relue = Lis(ecrit);
        // The html wrapper is dropped in writing, so in that row the rule read back need not equal
        // the one in memory. The comparisons of the text below still apply to it.
        EXPECT_TRUE(relue == a || std::string(c.nom) == "explication enveloppee");
        EXPECT_EQ(relue.DonneIdUnique(), a.DonneIdUnique());
        EXPECT_EQ(relue.DonneIdEntier(), a.DonneIdEntier());
        EXPECT_EQ(relue.DonneFormeDeclencheurMot(), a.DonneFormeDeclencheurMot());
        EXPECT_EQ(relue.DonneFormeCorrectionMot(), a.DonneFormeCorrectionMot());
        // Reading the rule's own output must leave nothing over, which shows that the reader knows
        // each member the writer produced in these shapes.
        EXPECT_FALSE(relue.AClesConservees());
        EXPECT_EQ(Ecris(relue), ecrit);

        AlertePerso const importee = Lis(ecrit, true);
        EXPECT_NE(importee.DonneIdUnique(), a.DonneIdUnique()) << "an import keeps its own new identifier";
    }
}

// Unknown members are placed before, between and after known ones, with nested and null values, so
// that both their order and their content are tested.
TEST(AlertePersoJSON, LesMembresInconnusRestentDansLeurOrdre)
{
    std::string const texte =
        R"({"Zeta":1,"IdUnique":"id-9","Alpha":{"a":[1,{"b":null}]},"Type":1,"DeclencheurTexte":"x",)"
        R"("Titre":"T","Mid":"m","Langue":2,"Message":"E","Variantes":{"Tout":true},"Flexions":{"Tout":true},)"
        R"("Omega":[true,false],"CorrectionTexte":""})";
    DocumentJSON document(texte.c_str());
    // The object is held in a variable so that it can be examined after reading. Of its 13 members
    // the rule takes 9, which leaves the 4 unknown ones.
    ObjetJSON racine = document.ObjetRacine();
    AlertePerso a;
    a.Deserialise(racine, false);
    EXPECT_TRUE(a.AClesConservees());
    // The object is consumed: only what the rule did not read is left (in any
    // order: removing a member moves the last one into its place).
    EXPECT_EQ(racine.NbCles(), 4);
    for (char const *nom : {"Zeta", "Alpha", "Mid", "Omega"})
        EXPECT_TRUE(racine.ACle(nom)) << nom;

    // Known members come first in the writer's own order, then the unknown ones in the order of
    // the text. "Casse":0 appears although the text had no such member.
    std::string const attendu =
        R"({"IdUnique":"id-9","DeclencheurTexte":"x","Message":"E","Type":1,"Titre":"T","Casse":0,"Langue":2,)" +
        kChoixTout + R"("CorrectionTexte":"","Zeta":1,"Alpha":{"a":[1,{"b":null}]},"Mid":"m","Omega":[true,false]})";
    EXPECT_EQ(Ecris(a), attendu);

    // Copies share the kept members, which outlive the document they came from.
    AlertePerso copie = a;
    // Changing the title of the copy must leave the original's text as it was, while the copy
    // still writes the kept members.
    copie.MetsTitre(::testing::NiceMock<fixture::ContextePersoFake>(), u"U");
    EXPECT_NE(Ecris(copie).find(R"("Zeta":1,"Alpha")"), std::string::npos);
    EXPECT_EQ(Ecris(a), attendu);
}

// What the reader leaves aside depends on the shape of the rule: with a word code present,
// "DeclencheurTexte" is a known name that is not read. It must come back in the output without
// ever appearing twice.
TEST(AlertePersoJSON, UnMembreReconnuNEstPasDouble)
{
    // A text next to a word code is not read: kept, and written back once the rule
    // has become textual, after its own members.
    AlertePerso a = Lis(R"({"IdUnique":"i","DeclencheurMot":"chat","DeclencheurCode":"FR:chat",)"
                        R"("DeclencheurTexte":"vieux","Type":1,"Variantes":{"Tout":true},"Flexions":{"Tout":true}})");
    // The word form is available from the text alone; no lexicon takes part in this test.
    EXPECT_TRUE(a.EstDeclencheurMot());
    EXPECT_EQ(a.DonneFormeDeclencheurMot(), nbk::ChaineN(u"chat"));
    std::string const ecrit = Ecris(a);
    EXPECT_NE(ecrit.find(R"("CorrectionTexte":"","DeclencheurTexte":"vieux"})"), std::string::npos) << ecrit;

    // Now the rule writes a "DeclencheurTexte" of its own, so the kept member of that name has to
    // be left out, or the object would hold the name twice.
    a.MetsDeclencheur(nullptr, u"nouveau", 2);
    std::string const textuel = Ecris(a);
    EXPECT_NE(textuel.find(R"("DeclencheurTexte":"nouveau")"), std::string::npos) << textuel;
    EXPECT_EQ(textuel.find("vieux"), std::string::npos) << "the rule's own member wins over the kept one";
}

// Each row brings its own checks, since the texts touch different members and comparing whole
// rules would hide which one matters.
struct CasLecture {
    char const *nom;
    std::string texte;
    std::function<void(AlertePerso const &)> verifie;
};

// The html wrapper is removed just when the message starts with it: a leading space keeps the
// opening tag. In "<html>/html>" the opening tag goes and "/html>" stays, because the end tag may
// not borrow characters from the opening one.
TEST(AlertePersoJSON, FormesAnciennesEtTypesInattendus)
{
    std::vector<CasLecture> const cas = {
        {"enveloppe html", R"({"Message":"<html>Texte</html>"})",
         [](AlertePerso const &a) { EXPECT_EQ(a.DonneExplication(), nbk::ChaineN(u"Texte")); }},
        {"html precede d'un espace", R"({"Message":" <html>Texte</html>"})",
         [](AlertePerso const &a) { EXPECT_EQ(a.DonneExplication(), nbk::ChaineN(u" <html>Texte")); }},
        {"html seul", R"({"Message":"<html></html>"})",
         [](AlertePerso const &a) { EXPECT_TRUE(a.DonneExplication().EstVide()); }},
        {"balise de fin chevauchante", R"({"Message":"<html>/html>"})",
         [](AlertePerso const &a) { EXPECT_EQ(a.DonneExplication(), nbk::ChaineN(u"/html>")); }},
        {"type d'exemple inconnu", R"({"Exemples":[{"MessageExemple":"x","TypeExemple":5},{"MessageExemple":"y","TypeExemple":1}]})",
         [](AlertePerso const &a) {
             // Type 5 is unknown and becomes positive; the example itself is kept, and so is the
             // one after it.
             EXPECT_EQ(a.DonneExemples(), (std::vector<AlertePerso::Exemple>{{u"x", AlertePerso::kExemplePositif},
                                                                            {u"y", AlertePerso::kExempleNegatif}}));
         }},
        {"Tout en chaine", R"({"Variantes":{"Tout":"true"},"Flexions":{"Tout":1}})",
         [](AlertePerso const &a) {
             // Neither the string "true" nor the number 1 is taken for the boolean, so both
             // choices read as nothing chosen.
             EXPECT_TRUE(a.DonneVariantesChoisies().AucuneSelection());
             EXPECT_TRUE(a.DonneFlexionsChoisies().AucuneSelection());
         }},
        {"choix manquants", R"({"Type":1})",
         [](AlertePerso const &a) {
             // A missing choice reads as nothing chosen, although a newly made rule starts with
             // everything. Reading therefore does not simply leave the defaults in place.
             EXPECT_FALSE(a.DonneVariantesChoisies().tout);
             EXPECT_FALSE(a.DonneFlexionsChoisies().tout);
             EXPECT_TRUE(a.DonneIdUnique().EstVide()) << "no identifier stored";
             EXPECT_EQ(a.DonneLangue(), 0u);
         }},
        {"flexions en double", R"({"Flexions":{"Tout":false,"TypesFlexion":[)"
                               R"({"TypeFlexion":65538,"FlexionChoisie":true,"Variantes":{"Tout":true}},)"
                               R"({"TypeFlexion":2,"FlexionChoisie":false},"pas un objet"]}})",
         [](AlertePerso const &a) {
             // 65538 is 65536 + 2, so the first two entries share key 2 and the refusal in the
             // second is dropped; the string after them is skipped. The ASSERT ends the check if
             // the count is wrong, before the entry is looked up.
             auto const &types = a.DonneFlexionsChoisies().typesFlexion;
             ASSERT_EQ(types.size(), 1u) << "65538 keeps its low 16 bits, 2; the first one wins";
             EXPECT_TRUE(types.at(2).flexionChoisie);
             EXPECT_TRUE(types.at(2).variantes.tout);
         }},
        {"formes en double", R"({"Variantes":{"Tout":false,"Formes":["b","a","b"]}})",
         [](AlertePerso const &a) {
             EXPECT_EQ(a.DonneVariantesChoisies().formes, (std::set<nbk::ChaineN>{u"a", u"b"}));
         }},
        {"types faux", R"({"Type":"2","Titre":5,"Langue":"4","Casse":true,"Message":[],"Exemples":{},)"
                       R"("DeclencheursSupplementaires":"x","Variantes":[],"IdUnique":7})",
         [](AlertePerso const &a) {
             // A member of the wrong type gives the same value as a missing one: "2" in quotes is
             // not converted to a number, and true is not taken as a case setting.
             EXPECT_EQ(a.DonneType(), kTypeAlertePersoNonChoisi);
             EXPECT_TRUE(a.DonneTitre().EstVide());
             EXPECT_EQ(a.DonneLangue(), 0u);
             EXPECT_EQ(a.DonneAttributsCasse(), kCasseAlertePersoIgnoree);
             EXPECT_TRUE(a.DonneExplication().EstVide());
             EXPECT_TRUE(a.DonneExemples().empty());
             EXPECT_TRUE(a.DonneDeclencheursSupp().empty());
             EXPECT_TRUE(a.DonneVariantesChoisies().AucuneSelection());
         }},
        {"elements qui ne sont pas des objets", R"({"Exemples":[1,"a",null,{"MessageExemple":"ok"}],)"
                                                R"("DeclencheursSupplementaires":[[],{"DeclencheurTexte":"d"}]})",
         [](AlertePerso const &a) {
             // Elements that are not objects are passed over without ending the list, and the
             // example without a type counts as positive.
             EXPECT_EQ(a.DonneExemples(),
                       (std::vector<AlertePerso::Exemple>{{u"ok", AlertePerso::kExemplePositif}}));
             EXPECT_EQ(a.DonneDeclencheursSupp(), (std::vector<AlertePerso::DeclencheurSupp>{{u"d", u""}}));
         }},
        {"code vide ou d'un autre type", R"({"DeclencheurCode":7,"DeclencheurTexte":"t","CorrectionCode":"",)"
                                         R"("CorrectionTexte":"c"})",
         [](AlertePerso const &a) {
             // A code has to be a non-empty string to make a word. The number 7 and the empty
             // string both fall back to the text member beside them.
             EXPECT_TRUE(a.EstDeclencheurTextuel());
             EXPECT_EQ(a.DonneDeclencheurTexte(), nbk::ChaineN(u"t"));
             EXPECT_TRUE(a.EstCorrectionTextuelle());
             EXPECT_EQ(a.DonneSuggestion(), nbk::ChaineN(u"c"));
         }},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        c.verifie(Lis(c.texte));
    }
}

// Every prefix of a written rule, and every single-byte change of it, either
// fails to parse or reads into a rule that can be written again.
TEST(AlertePersoJSON, ObjetsTronquesOuAbimes)
{
    // The rule is given an example, an additional trigger and an explicit inflection choice, so
    // that its text has nested arrays and objects to cut and damage.
    AlertePerso a;
    a.MetsType(kTypeAlertePersoRemplacementTexte);
    a.MetsDeclencheur(nullptr, u"pallier à", 6);
    a.MetsCorrection(nullptr, u"remédier à");
    a.MetsExemples({{u"<x>", AlertePerso::kExempleNegatif}});
    a.MetsDeclencheursSupp({{u"palier", u""}});
    AlertePerso::Flexions f;
    f.DecocheFlexion(1, {{1, {u"a"}}, {2, {u"b"}}});
    a.MetsFlexions(f);
    std::string const complet = Ecris(a);
    // A refused text ends the attempt without failing the test. An accepted one must pass through
    // a rule into a second document and be written; the content is not compared, since a changed
    // byte may rightly give another rule.
    auto essaie = [](std::string const &texte) {
        DocumentJSON document(texte.c_str());
        if (!document.EstValide())
            return;
        AlertePerso b;
        b.Deserialise(document.ObjetRacine(), false);
        DocumentJSON sortie;
        b.Serialise(sortie.ObjetRacine());
        nbk::TamponMemoire tampon(256, false);
        EXPECT_TRUE(sortie.EcrisDans(tampon));
    };
    // Runs from the empty text to the complete one. The cuts are made by byte, so some fall inside
    // a letter such as à, which takes two bytes in UTF-8.
    for (std::size_t n = 0; n <= complet.size(); ++n)
        essaie(complet.substr(0, n));
    // These 12 bytes are JSON's structural signs, a digit, the escape sign, a space, a control
    // character and 0xFF, which does not occur in UTF-8. A text of n bytes thus gives 12 × n
    // attempts.
    std::string const octets = "\"{}[]:,0\\ \x01\xff";
    for (std::size_t i = 0; i < complet.size(); ++i)
        for (char const o : octets) {
            // A new copy for each attempt keeps the changes from adding up: at most one byte
            // differs from the complete text.
            std::string abime = complet;
            abime[i] = o;
            essaie(abime);
        }
    // A root that is not an object, and a deeply nested kept member.
    essaie("[1,2]");
    essaie("\"texte\"");
    // Builds one unknown member holding 400 arrays, one inside the other, the innermost empty.
    // Keeping and writing it back has to cope with that depth.
    std::string profond = "{\"Profond\":";
    for (int i = 0; i < 400; ++i)
        profond += "[";
    for (int i = 0; i < 400; ++i)
        profond += "]";
    profond += "}";
    essaie(profond);
    // essaie would accept a refusal to parse, so the text is read again through Lis, which expects
    // it to be valid. The rule must then report that it kept the member.
    AlertePerso c = Lis(profond);
    EXPECT_TRUE(c.AClesConservees());
}

} // namespace
