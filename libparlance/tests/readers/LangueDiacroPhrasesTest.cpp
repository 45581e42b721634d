/*
 * Checks the words that introduce a language name in French and English, when a language counts as
 * never borrowed, and how parentheses are put around parts of a form. Langue builds a language
 * from names and flags, and each test runs a table of cases through its methods. Expected texts
 * are written in UTF-8 and go through N and S, so both sides are compared as UTF-16.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libparlance/readers/EnregistrementsDiacro.h"

namespace {

using diacro::eLangueDiacroAnglais;
using diacro::eLangueDiacroFrancais;

nbk::ChaineN N(char const *t)
{
    return nbk::ChaineN(t, nbk::ChaineN::kCodageUTF8);
}

// The copy owns its characters, so the result may outlive the string it was taken from.
std::u16string S(nbk::ChaineN const &c)
{
    return std::u16string(c.Prete());
}

// Names that are not given stay empty, so a case exercises only the names it passes.
diacro::Langue Langue(char const *nomLong, uint16_t drapeaux, char const *nomSimple = "", char const *nomAbrege = "")
{
    diacro::Langue l;
    l.nomLong = N(nomLong);
    l.nomAbrege = N(nomAbrege);
    l.langueSimple.nom = N(nomSimple);
    l.drapeaux = drapeaux;
    return l;
}

// The short introduction of the long name (generator flag false) and its long
// introduction, per language, name and flags.
TEST(LangueDiacroPhrases, IntroductionsOfTheLongName)
{
    // In French the first letters choose the article: "du " before a consonant, "de l’" before a
    // vowel or an h without 0x0020, "d’" before "un" or "une". "de la " needs 0x0001 and 0x0002
    // together; 0x0002 alone changes nothing. Flags that mean never borrowed remove "emprunt" or
    // "borrowing" from the long introduction. 0x0010 acts only in French and 0x0100 only in
    // English. 0x0040 changes the short form alone.
    struct Cas {
        char const *nom;
        diacro::eLangueDiacro langue;
        char const *nomLong;
        uint16_t drapeaux;
        char const *courte;
        char const *longue;
    } const kCas[] = {
        {"fr_latin", eLangueDiacroFrancais, "latin", 0, "du ", "emprunt au "},
        {"fr_italien", eLangueDiacroFrancais, "italien", 0, "de l’", "emprunt à l’"},
        {"fr_une_langue", eLangueDiacroFrancais, "une langue africaine", 0, "d’", "emprunt à "},
        {"fr_un_dialecte", eLangueDiacroFrancais, "un dialecte", 0, "d’", "emprunt à "},
        {"fr_feminin", eLangueDiacroFrancais, "langue d’oc", 0x0003, "de la ", "de la "},
        {"fr_feminin_sans_origine", eLangueDiacroFrancais, "langue d’oc", 0x0002, "du ", "emprunt au "},
        {"fr_h_consonne", eLangueDiacroFrancais, "hongrois", 0x0020, "du ", "emprunt au "},
        {"fr_h_muet", eLangueDiacroFrancais, "hongrois", 0, "de l’", "emprunt à l’"},
        {"fr_a_l", eLangueDiacroFrancais, "italien", 0x0040, "à l’", "emprunt à l’"},
        {"fr_jamais_abreviation", eLangueDiacroFrancais, "latin", 0x0004, "du ", "du "},
        {"fr_jamais_en_francais", eLangueDiacroFrancais, "latin", 0x0010, "du ", "du "},
        {"fr_marque_anglaise_ignoree", eLangueDiacroFrancais, "latin", 0x0100, "du ", "emprunt au "},
        {"en_latin", eLangueDiacroAnglais, "Latin", 0, "from ", "borrowing from "},
        {"en_an_african", eLangueDiacroAnglais, "an African language", 0, "of ", "borrowing from "},
        {"en_the", eLangueDiacroAnglais, "Vulgar Latin", 0x0001, "the ", "from the "},
        {"en_jamais_en_anglais", eLangueDiacroAnglais, "Latin", 0x0100, "", "from "},
        {"en_marque_francaise_ignoree", eLangueDiacroAnglais, "Latin", 0x0010, "from ", "borrowing from "},
        {"en_jamais", eLangueDiacroAnglais, "Latin", 0x0080, "", "from "},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        diacro::Langue const l = Langue(c.nomLong, c.drapeaux);
        // False is the generator flag; with it 0x0040 can still give "à l’", as in fr_a_l.
        EXPECT_EQ(S(l.DonneIntroCourteLong(c.langue, false)), S(N(c.courte)));
        EXPECT_EQ(S(l.DonneIntroLongueLong(c.langue)), S(N(c.longue)));
    }
}

TEST(LangueDiacroPhrases, AbbreviatedAndSimpleNames)
{
    // In French 0x0040 reaches the abbreviated introduction but not the simple one. In English
    // 0x0001 gives the simple name "the " in its short form, while the abbreviated and long forms
    // keep "from the ".
    struct Cas {
        char const *nom;
        diacro::eLangueDiacro langue;
        uint16_t drapeaux;
        char const *nomSimple;
        char const *abregee;
        char const *courteSimple;
        char const *longueSimple;
    } const kCas[] = {
        // French: the simple name's long introduction is its plain one (b set).
        {"fr_italien_a_l", eLangueDiacroFrancais, 0x0040, "italien", "à l’", "de l’", "de l’"},
        {"fr_latin", eLangueDiacroFrancais, 0, "latin", "du ", "du ", "du "},
        {"en_latin", eLangueDiacroAnglais, 0, "Latin", "from ", "from ", "from "},
        {"en_the", eLangueDiacroAnglais, 0x0001, "Latin", "from the ", "the ", "from the "},
        {"en_jamais", eLangueDiacroAnglais, 0x0080, "Latin", "from ", "", "from "},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // The same text serves as simple and abbreviated name, and the long name is empty, so no
        // introduction here can come from it.
        diacro::Langue const l = Langue("", c.drapeaux, c.nomSimple, c.nomSimple);
        EXPECT_EQ(S(l.DonneIntroAbregee(c.langue)), S(N(c.abregee)));
        EXPECT_EQ(S(l.DonneIntroCourteSimple(c.langue)), S(N(c.courteSimple)));
        EXPECT_EQ(S(l.DonneIntroLongueSimple(c.langue)), S(N(c.longueSimple)));
    }
    // The generator's flag: "de l’" when set, whatever 0x0040.
    EXPECT_EQ(S(Langue("italien", 0x0040).DonneIntroCourteLong(eLangueDiacroFrancais, true)), S(N("de l’")));
}

TEST(LangueDiacroPhrases, NeverBorrowedAndMarked)
{
    // 0x0001, 0x0004 and 0x0080 rule out borrowing in both languages, while 0x0010 and 0x0100 do
    // so in one language each. Only those last two also mark the language.
    struct Cas {
        char const *nom;
        uint16_t drapeaux;
        bool jamaisFr, jamaisEn, marqueeFr, marqueeEn;
    } const kCas[] = {
        {"aucun", 0, false, false, false, false},
        {"origine", 0x0001, true, true, false, false},
        {"abreviation", 0x0004, true, true, false, false},
        {"francais", 0x0010, true, false, true, false},
        {"toujours", 0x0080, true, true, false, false},
        {"anglais", 0x0100, false, true, false, true},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        diacro::Langue const l = Langue("x", c.drapeaux);
        EXPECT_EQ(l.EstJamaisEmprunt(eLangueDiacroFrancais), c.jamaisFr);
        EXPECT_EQ(l.EstJamaisEmprunt(eLangueDiacroAnglais), c.jamaisEn);
        EXPECT_EQ(l.EstMarqueePour(eLangueDiacroFrancais), c.marqueeFr);
        EXPECT_EQ(l.EstMarqueePour(eLangueDiacroAnglais), c.marqueeEn);
        // A language value other than French or English is not marked, whatever the flags.
        EXPECT_FALSE(l.EstMarqueePour(diacro::eLangueDiacro(7)));
    }
}

TEST(LangueDiacroPhrases, FormWithParentheses)
{
    // Packs an interval in 16 bits: start in the low byte, end, not included, in the high byte.
    // I(2, 4) is 0x0402 and covers the "mm" of "pomme".
    auto I = [](unsigned debut, unsigned fin) { return uint16_t(debut | (fin << 8)); };
    // Positions past the text are brought back to its end, so (3, 9) closes after the last letter
    // and (7, 9) leaves an empty pair there. (200, 210) needs both bytes read as unsigned. An
    // interval that ends before it starts, or starts inside the previous one, is skipped: after
    // (1, 3), (2, 4) adds nothing.
    struct Cas {
        char const *nom;
        char const *texte;
        std::vector<uint16_t> intervalles;
        char const *attendu;
    } const kCas[] = {
        {"milieu", "pomme", {I(2, 4)}, "po(mm)e"},
        {"aucun", "pomme", {}, "pomme"},
        {"au_dela_de_la_fin", "pomme", {I(3, 9)}, "pom(me)"},
        {"deux", "pomme", {I(0, 1), I(3, 5)}, "(p)om(me)"},
        {"debut_hors_texte", "pomme", {I(7, 9)}, "pomme()"},
        {"position_haute", "pomme", {I(200, 210)}, "pomme()"},
        {"a_rebours_saute", "pomme", {I(4, 2)}, "pomme"},
        {"chevauchement_saute", "pomme", {I(1, 3), I(2, 4)}, "p(om)me"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // The intervals are added in the order of the case; which of two overlapping ones is kept
        // depends on it.
        nbk::ListeT<uint16_t> intervalles;
        for (uint16_t i : c.intervalles)
            intervalles.Ajoute(i);
        EXPECT_EQ(S(diacro::DonneFormeAvecParentheses(N(c.texte), intervalles)), S(N(c.attendu)));
    }
}

} // namespace
