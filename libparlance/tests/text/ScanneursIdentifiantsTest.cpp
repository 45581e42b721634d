/*
 * Checks scanners that look for proper nouns and technical identifiers at the start of UTF-16
 * text, against tables of literal cases. One answers yes or no; the others return how many units
 * they take, with 0 for no match. Each row's text goes through a Tampon, and its name goes to
 * SCOPED_TRACE so that a failure tells which row broke.
 */
#include "libparlance/text/ScanneursIdentifiants.h"

#include <gtest/gtest.h>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/tests/text/TroisFormes.h"

using namespace trois_formes;

namespace {

// A capital after a small prefix is not enough: "eBay" and "o'Neil" pass, but "eB" and "o'N", cut
// right after that capital, do not.
TEST(ScanneursIdentifiants, MayBeginAProperNoun)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        bool attendu;
    } const kCas[] = {
        {"eBay", u"eBay", true},     {"Paris", u"Paris", true},   {"alQaida", u"al-Qaida", true},
        {"oNeil", u"o'Neil", true},  {"ebay", u"ebay", false},    {"vide", u"", false},
        {"eCourt", u"eB", false},    {"oCourt", u"o'N", false},   {"chiffre", u"3M", false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        Tampon t(c.texte);
        EXPECT_EQ(ChainePeutEtreUnNP(t.debut(), t.n()), c.attendu);
    }
}

// What follows the name is left out of the length: a trailing hyphen, ® or half a surrogate pair
// after "Jean-Paul" or "Coca-Cola" still gives 9. One capitalised word gives 0, as "Paris" does,
// unless ® follows it: "Kodak®" gives 5.
TEST(ScanneursIdentifiants, PresumedProperNouns)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        int64_t longueur;
    } const kCas[] = {
        {"compose", u"Jean-Paul", 9},
        {"uneCapitale", u"Paris", 0},
        {"marqueDeposee", u"Coca-Cola\u00AE", 9},
        {"initiales", u"J.-P. Sartre", 5},
        {"sigleAPoints", u"U.S.A. et", 6},
        {"tiretFinal", u"Jean-Paul- ", 9},
        {"minuscules", u"jean-paul", 0},
        {"particule", u"al-Qaida", 8},
        {"vide", u"", 0},
        {"capitaleSeule", u"A", 0},
        {"surrogatCoupe", u"Jean-Paul\xD83D", 9},
        {"particuleOApostrophe", u"o'Neil", 6},
        {"uneCapitaleInterne", u"eBay", 0},
        {"marqueSeule", u"Kodak\u00AE", 5},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        Tampon t(c.texte);
        EXPECT_EQ(BouffeNPPresumay(t.debut(), t.fin()), c.longueur);
    }
}

// Closing punctuation is not counted: "fichier2.txt." gives 12 of its 13 units. Mixing digits and
// letters does not suffice, since "12-ans-plus" gives 0.
TEST(ScanneursIdentifiants, TechnicalIdentifiers)
{
    struct Cas {
        char const *nom;
        std::u16string texte, typay;
        int64_t longueur;
    } const kCas[] = {
        {"nomDeFichier", u"rapport2024.docx", u"rapport2024.docx", 16},
        {"reponse", u"re:sujet", u"Re:sujet", 0},
        {"sansLettre", u"1234.5678", u"1234.5678", 0},
        {"codeMixte", u"a3b4c5", u"A3B4C5", 6},
        {"motSeul", u"bonjour", u"bonjour", 0},
        {"pointFinal", u"fichier2.txt.", u"fichier2.txt.", 12},
        {"pointsDeSuspension", u"v2...", u"v2...", 2},
        {"doublePonctuation", u"a1--b", u"a1--b", 0},
        {"arobase", u"jean@exemple.fr", u"jean@exemple.fr", 15},
        {"compose", u"12-ans-plus", u"12-ans-plus", 0},
        {"reseau", u"//serveur1/partage", u"//serveur1/partage", 18},
        {"vide", u"", u"", 0},
        {"deuxPointsFinal", u"serveur2:", u"serveur2:", 8},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        Tampon t(c.texte), typay(c.typay);
        // Only the start of typay is passed, so each row must give it as many units as texte.
        EXPECT_EQ(ChaineAIdentificateur(t.debut(), t.fin(), typay.debut()), c.longueur);
    }
}

} // namespace
