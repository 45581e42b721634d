/*
 * Checks the search for the start of the sentence around a position, and the helpers that
 * recognise what can open a line or sentence: list labels, bullets and reply prefixes. Tables of
 * short texts drive three of the tests, and the bullet test walks over characters instead. Offsets
 * and positions count UTF-16 units, so an accented letter such as é written as one unit counts for
 * one. The tests share no state, so rows can be added or reordered freely.
 */
#include "libparlance/text/DebutPhrase.h"

#include <gtest/gtest.h>

#include <string>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/text/FinDePhrase.h"

namespace {

using finphrase::CommenceParPrefixeReponse;
using finphrase::DonneFinEtiquetteListe;
using finphrase::TrouveDebutPhraseInterne;

struct CasDebut {
    char const *nom;
    std::u16string texte;
    // May lie outside the text: 40 in an 18-unit text gives the same answer as the last unit, 17.
    int position;
    // When true, a break before a small letter also starts a sentence: "le chat\ndort ici" gives 8
    // instead of -1.
    bool tousRetours;
    // -1 rather than 0 when no sentence end comes before the position; a negative position comes
    // back unchanged, so -3 gives -3.
    int attendu;
};

TEST(DebutPhraseRecherche, FindsTheStartOfTheSentenceAroundAPosition)
{
    // The first period is at 7, the blank at 8, "Elle" at 9 and the last period at 17. A period
    // belongs to the sentence it closes, so 7 gives -1 and 17 gives 9.
    std::u16string const deux = u"Il dort. Elle lit.";
    CasDebut const cas[] = {
        {"dansLaSeconde", deux, 14, false, 9},
        {"surLePointFinal", deux, 17, false, 9},
        {"apresLeTexte", deux, 40, false, 9},
        {"surLePremierPoint", deux, 7, false, -1},
        {"dansLaPremiere", deux, 3, false, -1},
        {"surLePremierCaractere", deux, 9, false, 9},
        {"sansLimite", u"Bonjour tout le monde", 12, false, -1},
        {"positionNegative", deux, -3, false, -3},
        {"abreviation", u"M. Dupont est venu hier.", 15, false, -1},
        {"ellipse", u"Elle hésita... Puis partit.", 20, false, 15},
        {"retourEtCapitale", u"Titre\nLe texte suit", 10, false, 6},
        {"retourEtMinuscule", u"le chat\ndort ici", 10, false, -1},
        {"retourEtMinusculeTousRetours", u"le chat\ndort ici", 10, true, 8},
        {"retourApresPhrase", u"Il dort.\nelle lit", 12, false, 9},
        {"ligneVide", u"le chat\n\ndort ici", 12, false, 9},
        {"crlf", u"Titre\r\nLe texte", 10, false, 7},
        {"pointsSeuls", u"...", 2, false, -1},
        {"blancsApresPhrase", u"Il dort. Elle lit.   ", 20, false, 9},
    };
    for (CasDebut const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(TrouveDebutPhraseInterne(nullptr, c.position, int(c.texte.size()), c.texte.data(), c.tousRetours),
                  c.attendu);
    }
    EXPECT_EQ(TrouveDebutPhraseInterne(nullptr, 0, 0, u"", false), -1);
    // The length claims five units but the pointer is null, so the pointer has to be tested before
    // any unit is read.
    EXPECT_EQ(TrouveDebutPhraseInterne(nullptr, 3, 5, nullptr, false), -1);
}

struct CasEtiquette {
    char const *nom;
    std::u16string texte;
    bool etiquette;
    // Distance from the start of the text to the first unit after the label and its blank: "(iv)
    // texte" gives 4 + 1 = 5. Not compared when no label is expected.
    int decalage;
};

// A label counts only if a blank and then more text follow it: "2) texte" gives 3, while
// "2)texte", "2)" and "2) " are refused. Brackets must match, and "M." stays a title although M is
// also a Roman numeral.
TEST(DebutPhraseEtiquettes, ListLabelsAtTheStartOfASentence)
{
    CasEtiquette const cas[] = {
        {"chiffreParenthese", u"2) texte", true, 3},
        {"romainEntreParentheses", u"(iv) texte", true, 5},
        {"lettrePoint", u"b. texte", true, 3},
        {"puce", u"\u2022 texte", true, 2},
        {"tiret", u"- texte", true, 2},
        {"plusieursPuces", u"** texte", true, 3},
        {"numeroCompose", u"1.2.3 - texte", true, 8},
        {"crochets", u"[3] texte", true, 4},
        {"deuxPoints", u"3: texte", true, 3},
        {"degre", u"4° texte", true, 3},
        {"nombreEtTitre", u"2 Introduction", true, 2},
        {"romainMajuscule", u"IV. Chapitre", true, 4},
        {"tiretEtDeuxPoints", u"5 -: texte", true, 5},
        {"civilite", u"M. Dupont", false, 0},
        {"civilitePluriel", u"MM. Dupont et Durand", false, 0},
        {"initiales", u"a.b. texte", false, 0},
        {"capitaleNonRomaine", u"A) texte", false, 0},
        {"parentheseNonFermee", u"(3 texte", false, 0},
        {"crochetFermeParParenthese", u"[3) texte", false, 0},
        {"parentheseFermeeParCrochet", u"(3] texte", false, 0},
        {"motOrdinaire", u"Il est venu.", false, 0},
        {"sansBlancApres", u"2)texte", false, 0},
        {"finDansEtiquette", u"2)", false, 0},
        {"finApresEtiquette", u"2) ", false, 0},
        {"puceSeule", u"\u2022 ", false, 0},
        {"vide", u"", false, 0},
    };
    for (CasEtiquette const &c : cas) {
        SCOPED_TRACE(c.nom);
        // No row expects -7, so a call that returns true without setting the offset fails.
        int decalage = -7;
        bool const etiquette = DonneFinEtiquetteListe(c.texte.data(), c.texte.data() + c.texte.size(), decalage);
        EXPECT_EQ(etiquette, c.etiquette);
        if (c.etiquette) {
            EXPECT_EQ(decalage, c.decalage);
        }
    }
}

TEST(DebutPhraseEtiquettes, TheBulletIsTheListTest)
{
    // Each of these is a bullet by itself: the range passed holds one unit, with no blank after
    // it.
    std::u16string const oui = u"-#*+>_\u00B7\u00BB\u2022\u203A\u2013";
    for (char16_t const &c : oui)
        EXPECT_TRUE(finphrase::EstPuceDeListe(&c, &c + 1)) << int(c);
    std::u16string const lettres = u"o x\u00DF y\u2211 z";
    EXPECT_TRUE(finphrase::EstPuceDeListe(lettres.data(), lettres.data() + lettres.size()));
    EXPECT_TRUE(finphrase::EstPuceDeListe(lettres.data() + 3, lettres.data() + lettres.size()));
    EXPECT_TRUE(finphrase::EstPuceDeListe(lettres.data() + 6, lettres.data() + lettres.size()));
    // "o" needs the blank, which is past the end here.
    EXPECT_FALSE(finphrase::EstPuceDeListe(lettres.data(), lettres.data() + 1));
    EXPECT_FALSE(finphrase::EstPuceDeListe(lettres.data() + 2, lettres.data() + lettres.size()));
    std::u16string const non = u"a1.(";
    for (char16_t const &c : non)
        EXPECT_FALSE(finphrase::EstPuceDeListe(&c, &c + 1)) << int(c);
    // An empty range is no bullet, even though the unit at its start is one.
    EXPECT_FALSE(finphrase::EstPuceDeListe(oui.data(), oui.data()));
}

TEST(DebutPhrasePrefixes, ReplyAndForwardPrefixes)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        bool attendu;
    };
    // Case, accents, leading blanks and a blank before the colon make no difference, but the colon
    // is required and the whole word must match: "Reprise :" is refused although it begins with
    // "Rep".
    Cas const cas[] = {
        {"reEspace", u"Re : réunion", true},
        {"fwd", u"Fwd: note", true},
        {"trMajuscules", u"  TR:x", true},
        {"reexpAccent", u"Réexp : a", true},
        {"reexp", u"REEXP: a", true},
        {"fw", u"fw :", true},
        {"rep", u"RÉP: suite", true},
        {"reprise", u"Reprise : note", false},
        {"sansDeuxPoints", u"Re note", false},
        {"seul", u"RE", false},
        {"deuxPointsSeuls", u": note", false},
        {"autreMot", u"Objet : note", false},
        {"vide", u"", false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(CommenceParPrefixeReponse(nbk::ChaineN(std::u16string_view(c.texte))), c.attendu);
    }
}

} // namespace
