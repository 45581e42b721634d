// The detector's own members: construction, copies and assignment, the found
// forms, the boundary index, the identifier test and the modules' two checks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libparlance/tests/forms/DetecteurEssai.h"

namespace {

using nbk::ChaineN;
using Forme = DetecteurFormesSpeciales::_typForme;

// Copies the boundaries into a standard vector, which compares directly with a braced list of
// values.
std::vector<std::size_t> Valeurs(DetecteurFormesSpeciales::ListeFrontieres const &l)
{
    return std::vector<std::size_t>(l.begin(), l.end());
}

TEST(DetecteurFormesSpecialesBase, ConstructionTakesTextBoundariesAndFlags)
{
    // The escape takes exactly four hexadecimal digits, so the b after it is a letter of the text.
    // The five characters stand as five tokens, which gives six boundaries: their starts 0 to 4,
    // then 5, the end of the text.
    DetecteurEssai d(u"a\u00A0b-c", true, false);
    EXPECT_EQ(d.Texte(), ChaineN(u"a b-c"));
    EXPECT_EQ(Valeurs(d.Frontieres()), (std::vector<std::size_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(d.AccepteFormesEnTete());
    EXPECT_FALSE(d.OptionDetecteur());
    EXPECT_TRUE(d.FormesTrouvees().EstVide());

    DetecteurEssai vide;
    EXPECT_TRUE(vide.Texte().EstVide());
    EXPECT_TRUE(vide.Frontieres().EstVide());
    EXPECT_FALSE(vide.AccepteFormesEnTete());
}

TEST(DetecteurFormesSpecialesBase, CopiesAndAssignmentAreDeep)
{
    DetecteurEssai source(u"voir site.test ici", false, true);
    Forme f(5, 9, kCategFSURL, -1, true);
    f.contenu = ChaineN(u"contenu assez long pour un bloc");
    source.AjouteTrouvee(f);
    source.AjouteTrouvee(Forme(0, 4, kCategFSNombre, 2, false));

    // Equal values alone would not show a deep copy, so the boundary storage and the first form
    // must also lie at other addresses than the source's. The size check is an ASSERT because the
    // reads of the first and last forms depend on it; it leaves the lambda, not the test.
    auto verifie = [&](DetecteurEssai const &c) {
        EXPECT_EQ(c.Texte(), source.Texte());
        EXPECT_EQ(Valeurs(c.Frontieres()), Valeurs(source.Frontieres()));
        EXPECT_EQ(c.Frontieres().Capacite(), source.Frontieres().Capacite());
        EXPECT_NE(c.Frontieres().Donnees(), source.Frontieres().Donnees());
        EXPECT_TRUE(c.OptionDetecteur());
        ASSERT_EQ(c.FormesTrouvees().Taille(), 2u);
        EXPECT_EQ(c.FormesTrouvees().Premier().contenu, f.contenu);
        EXPECT_NE(&c.FormesTrouvees().Premier(), &source.FormesTrouvees().Premier());
        EXPECT_EQ(c.FormesTrouvees().Dernier().categ, kCategFSNombre);
    };
    DetecteurEssai copie(source);
    verifie(copie);

    // The target starts with a form of its own: an assignment that added to the list instead of
    // replacing it would leave three forms where two are expected.
    DetecteurEssai affecte(u"autre", true, false);
    affecte.AjouteTrouvee(Forme(1, 1, kCategFSDate, 11, true));
    affecte = source;
    verifie(affecte);

    // Self-assignment keeps everything.
    DetecteurEssai &meme = affecte;
    // The reference names the same object. An assignment that released its storage before copying
    // would lose the values here, and the comparison with the separate source would show it.
    affecte = meme;
    verifie(affecte);

    // The copy lives on without its source.
    DetecteurEssai *temporaire = new DetecteurEssai(source);
    DetecteurEssai survivant(*temporaire);
    // Deleted before the check, so storage shared with the temporary would be gone when survivant
    // is read.
    delete temporaire;
    verifie(survivant);

    // A source without boundary storage gives a copy without it.
    DetecteurEssai sansBornes;
    DetecteurEssai copieVide(sansBornes);
    EXPECT_EQ(copieVide.Frontieres().Donnees(), nullptr);
}

// A sought form is present when a listed one has the same start, length and category; sub-type and
// option play no part. A cardinal is also covered by a longer ordinal with the same start and no
// content: listed 5,8 covers 5,6 but not 5,9.
TEST(DetecteurFormesSpecialesBase, FormeEstPresente)
{
    struct Cas {
        char const *nom;
        Forme listee;
        Forme cherchee;
        bool presente;
    };
    // Differs from the listed form of the first row by its content alone, which is enough to turn
    // the answer to false.
    Forme avecContenu(5, 8, kCategFSNombreArabeOrdinal, -1, true);
    avecContenu.contenu = ChaineN(u"x");
    Cas const cas[] = {
        {"cardinal_shorter", Forme(5, 8, kCategFSNombreArabeOrdinal, -1, true), Forme(5, 6, kCategFSNombreArabeCardinal, -1, true), true},
        {"cardinal_longer", Forme(5, 8, kCategFSNombreArabeOrdinal, -1, true), Forme(5, 9, kCategFSNombreArabeCardinal, -1, true), false},
        {"other_categ_shorter", Forme(5, 8, kCategFSNombreArabeOrdinal, -1, true), Forme(5, 6, kCategFSNombre, -1, true), false},
        {"same", Forme(5, 8, kCategFSNombreArabeOrdinal, -1, true), Forme(5, 8, kCategFSNombreArabeOrdinal, -1, true), true},
        {"with_content", avecContenu, Forme(5, 6, kCategFSNombreArabeCardinal, -1, true), false},
        {"same_ignores_other_fields", Forme(2, 3, kCategFSURL, 4, false), Forme(2, 3, kCategFSURL, -1, true), true},
        {"other_start", Forme(2, 3, kCategFSURL, -1, true), Forme(3, 3, kCategFSURL, -1, true), false},
        {"cardinal_other_start", Forme(5, 8, kCategFSNombreArabeCardinal, -1, true), Forme(4, 6, kCategFSNombreArabeCardinal, -1, true), false},
        {"cardinal_listed_url", Forme(5, 8, kCategFSURL, -1, true), Forme(5, 6, kCategFSNombreArabeCardinal, -1, true), false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        DetecteurEssai d(u"un texte assez long");
        EXPECT_FALSE(d.FormeEstPresente(c.cherchee));
        // Starts at 0, where no sought form starts, so it cannot match; it makes the search go
        // past the first entry.
        d.AjouteTrouvee(Forme(0, 1, kCategFSDate, 11, true));
        d.AjouteTrouvee(c.listee);
        EXPECT_EQ(d.FormeEstPresente(c.cherchee), c.presente);
    }
}

// The index moves to the boundary just before the one equal to the position. With 0, 3, 4, 9, 10
// and position 9, which is at place 3, index 0 becomes 2. A position between boundaries, such as
// 5, leaves it alone, and it does not go back: from 3, position 9 keeps 3. Indexes at or past the
// last boundary stay as given, even SIZE_MAX, where adding one would wrap to 0.
TEST(DetecteurFormesSpecialesBase, AvanceIndexFrontiereJeton)
{
    struct Cas {
        char const *nom;
        std::size_t index;
        std::size_t position;
        std::size_t attendu;
    };
    Cas const cas[] = {
        {"to_before_9", 0, 9, 2},
        {"between_boundaries", 0, 5, 0},
        {"starts_after_current", 3, 9, 3},
        {"next_boundary", 0, 3, 0},
        {"last", 1, 10, 3},
        {"beyond_all", 0, 11, 0},
        {"index_at_end", 4, 10, 4},
        {"index_past_end", 9, 10, 9},
        {"index_largest", SIZE_MAX, 0, SIZE_MAX},
    };
    DetecteurFormesSpeciales::ListeFrontieres bornes{0, 3, 4, 9, 10};
    DetecteurEssai d(ChaineN(u"abc defgh."), bornes);
    for (Cas const &c : cas) {
        std::size_t i = c.index;
        d.AvanceIndexFrontiereJeton(i, c.position);
        EXPECT_EQ(i, c.attendu) << c.nom;
    }
    DetecteurEssai sansBornes;
    std::size_t i = 0;
    sansBornes.AvanceIndexFrontiereJeton(i, 0);
    EXPECT_EQ(i, 0u);
}

// One or two unaccented capitals must be followed by a space or the end of the text. A third
// capital, a tab or a hyphen in that place refuses it, as does an empty text.
TEST(DetecteurFormesSpecialesBase, PeutEtreIdentificateur)
{
    struct Cas {
        std::u16string texte;
        bool resultat;
    };
    Cas const cas[] = {
        {u"A", true},     {u"AB", true},    {u"A b", true},  {u"AB c", true}, {u"ABC", false},
        {u"Ab", false},   {u"a", false},    {u"\u00C9", false}, {u"A\tb", false}, {u"", false},
        {u"A-", false},   {u"AB-", false},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(DetecteurEssai::PeutEtreIdentificateur(c.texte.c_str()), c.resultat)
            << std::string(c.texte.begin(), c.texte.end());
}

// Letters are counted from debut until m is reached, a non-letter is met, or limite or the text
// ends. The answer is true for a count equal to n or to m, not for one between: ABC with 2 and 4
// counts 3 and gives false. limite is a position, not a length, so a start of 3 with limite 1
// counts nothing.
TEST(DetecteurFormesSpecialesBase, VerifierExistenceEntreNEtMLettres)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        std::size_t debut, n, m, limite;
        bool resultat;
        std::size_t nombre;
    };
    Cas const cas[] = {
        {"two_then_slash", u"AB/CD", 0, 2, 3, 5, true, 2},
        {"four_counted_three", u"ABCD", 0, 2, 3, 4, true, 3},
        {"three_of_two_four", u"ABC", 0, 2, 4, 3, false, 3},
        {"one", u"A/B", 0, 2, 3, 3, false, 1},
        {"limit_stops", u"ABCD", 0, 2, 3, 2, true, 2},
        {"start_at_limit", u"ABCD", 4, 2, 3, 4, false, 0},
        {"start_beyond_limit", u"ABCD", 3, 2, 3, 1, false, 0},
        {"limit_beyond_text", u"AB", 0, 2, 3, 100, true, 2},
        {"accented", u"\u00C9t\u00E9/", 0, 2, 3, 4, true, 3},
        {"from_middle", u"x/CD/", 2, 2, 3, 5, true, 2},
        {"start_beyond_text", u"AB", 9, 2, 3, 100, false, 0},
    };
    for (Cas const &c : cas) {
        DetecteurEssai d(c.texte);
        // A value no row expects, so a count of 0 has to be written by the method.
        std::size_t nombre = 99;
        EXPECT_EQ(d.VerifierExistenceEntreNEtMLettres(c.debut, c.n, c.m, c.limite, nombre), c.resultat) << c.nom;
        EXPECT_EQ(nombre, c.nombre) << c.nom;
    }
}

// Two separate reasons make a form valid. Two dots or two hyphens in a row suffice whatever the
// text holds, so 30m.. passes without an hour. Otherwise the form must be minutes, with 75
// refused, and the text before it must end with an hour and blanks: 10h, 12 hres or 1015H pass,
// 10150h and 10hx do not.
TEST(DetecteurFormesSpecialesBase, VerifierValiditayIdentificateur)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        std::u16string forme;
        // Start of the form in the text: in "de 10h 30m." the 3 stands at 7. It may lie beyond the
        // text, which refuses minutes but not a doubled sign.
        std::size_t position;
        bool resultat;
    };
    Cas const cas[] = {
        {"spaced_hour", u"\u00E0 10 h 30min", u"30min", 7, true},
        {"hour_full_stop", u"de 10h 30m.", u"30m.", 7, true},
        {"no_hour", u"de 10 30m", u"30m", 6, false},
        {"hrs", u"vers 9hrs 5mn", u"5mn", 10, true},
        {"hres", u"vers 12 hres 45min.", u"45min.", 13, true},
        {"capital_h", u"de 1015H 5m", u"5m", 9, true},
        {"five_digits", u"de 10150h 5m", u"5m", 10, false},
        {"hour_word", u"de 10hx 5m", u"5m", 8, false},
        {"many_blanks", u"de 10h   30m", u"30m", 9, true},
        {"minutes_75", u"de 10h 75m", u"75m", 7, false},
        {"minutes_mi", u"de 10h 45mi", u"45mi", 7, false},
        {"no_blank_before", u"de 10h,30m", u"30m", 7, false},
        {"double_dot", u"", u"a..b", 0, true},
        {"double_dot_anywhere", u"voir a..b", u"a..b", 5, true},
        {"single_dot", u"", u"a.b", 0, false},
        {"double_hyphen", u"x", u"a--b", 3, true},
        {"hyphen_dot", u"", u"a-.b", 0, false},
        {"position_beyond_text", u"ab", u"30min", 40, false},
        {"minutes_no_hour_two_dots", u"de 10 30m..", u"30m..", 6, true},
    };
    for (Cas const &c : cas) {
        DetecteurEssai d(c.texte);
        EXPECT_EQ(d.VerifierValiditayIdentificateur(ChaineN(c.forme), c.position), c.resultat) << c.nom;
    }
}

TEST(DetecteurFormesSpecialesBase, ScannerPositionBeyondTheTextIsRefused)
{
    DetecteurEssai d(u"a@b.cd");
    DetecteurFormesSpeciales::TableScanneur table;
    std::size_t index = 0;
    // The text has 6 characters, so this is 7, one more than the end position.
    std::size_t const loin = d.Texte().Longueur() + 1;
    // Never read: the pointer given for a position beyond the text plays no part.
    EXPECT_FALSE(d.ScanCourriel(nullptr, loin, index, table, false));
    EXPECT_FALSE(d.ScanURL(nullptr, SIZE_MAX, index, table, false));
    EXPECT_FALSE(d.ScanCheminWindows(nullptr, loin, index, table, false));
    EXPECT_FALSE(d.ScanCodePostal(nullptr, loin, index, table, false));
    EXPECT_TRUE(d.appels.empty());
}

} // namespace
