// The import report: its counts, its lines by kind, and its sentences under the
// French, English and Canadian English interfaces.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/personal/ResultatImportationDicoPerso.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace {

// The explicit encoding argument matters because the literals here hold accented letters, as in
// "réservée", which are several bytes each in UTF-8.
nbk::ChaineN N(char const *t)
{
    return nbk::ChaineN(t, nbk::ChaineN::kCodageUTF8);
}

// GoogleTest builds a new object of this class for each test, so a test starts with an empty
// report and need not undo what another one fed in.
class RapportImportation : public ::testing::Test {
protected:
    // The localisation is filled before a test body runs, because the expectations compare whole
    // translated sentences.
    RapportImportation() { InitLocaleLibparlance(*contexte.localisationPartagee); }
    // Changes the context and leaves the report alone. The sentence methods take the context as an
    // argument, so one report can be read in several languages without feeding its lines again.
    void Locale(DLocale::eLocalesDisponibles l) { contexte.locale = DLocale(l); }
    // Converted to std::string so that an expectation compares plain UTF-8 text and a failure
    // prints it readably.
    std::string Ajoutes() const { return to_string(rapport.DonneChaineMotsAjoutes(contexte)); }

    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    ResultatImportationDicoPerso rapport;
};

TEST_F(RapportImportation, AFreshReport)
{
    // Zero has its own wording in each sentence ("Aucun mot", "no unrecognized line") instead of a
    // formatted 0, and without any "see below" pointer, since the full result has nothing to show.
    EXPECT_FALSE(rapport.ADesErreurs());
    Locale(DLocale::kFrancaisCanada);
    EXPECT_EQ(Ajoutes(), "Aucun mot n’a été ajouté.");
    EXPECT_EQ(to_string(rapport.DonneChaineMotsInterdits(contexte)), "aucun mot interdit détecté");
    EXPECT_EQ(to_string(rapport.DonneChaineLignesInconnues(contexte)), "aucune ligne non reconnue");
    EXPECT_TRUE(rapport.DonneResultatComplet(contexte).EstVide());
    Locale(DLocale::kAnglaisEtatsUnis);
    EXPECT_EQ(Ajoutes(), "No word was added.");
    EXPECT_EQ(to_string(rapport.DonneChaineLignesInconnues(contexte)), "no unrecognized line");
}

TEST_F(RapportImportation, WordsAddedWithTheirPlurals)
{
    // The two numbers are how many lines of each sort are fed in, not the numbers in the sentence.
    // With {3, 1} the sentence says 4 words, 1 of them modified, because a modified word is also
    // an added one.
    struct Cas {
        int ajoutes;
        int modifies;
        char const *francais;
        char const *anglais;
    } const cas[] = {
        {1, 0, "1 mot a été ajouté.", "1 word was added."},
        {0, 1, "1 mot a été ajouté et a été modifié.", "1 word was added and was modified."},
        {3, 0, "3 mots ont été ajoutés.", "3 words were added."},
        {3, 1, "4 mots ont été ajoutés, dont 1 a été modifié.", "4 words were added, 1 of which was modified."},
        {1, 2, "3 mots ont été ajoutés, dont 2 ont été modifiés.", "3 words were added, 2 of which were modified."},
        {1500, 1200, "2\u00A0700 mots ont été ajoutés, dont 1\u00A0200 ont été modifiés.",
         "2,700 words were added, 1,200 of which were modified."},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.francais);
        // The same report serves every row. Without this reset the second row would start from the
        // word of the first and count 2 instead of 1.
        rapport.Vide();
        for (int i = 0; i < c.ajoutes; ++i)
            rapport.AjoutLigneMotAjoutay();
        // A modified word enters through the error method, yet it still counts as added: 1500
        // plain lines and 1200 modified ones give 2700 words.
        for (int i = 0; i < c.modifies; ++i)
            rapport.AjoutLigneMotErr(ErrMotModifie, N("mot"));
        EXPECT_EQ(rapport.DonneNbDeLignesTraitees(), c.ajoutes + c.modifies);
        EXPECT_EQ(rapport.DonneNbDeMotsAjoutes(), c.ajoutes + c.modifies);
        Locale(DLocale::kFrancaisCanada);
        // Kept in a variable so that the thousands separator can be brought to one form before
        // comparing. The search restarts from the beginning after each replacement and ends
        // because the character put in is not the one searched for.
        std::string francais = Ajoutes();
        // The French number format may use a narrow or a plain no-break space.
        for (std::string const espace : {"\u202F"})
            for (std::size_t p = francais.find(espace); p != std::string::npos; p = francais.find(espace))
                francais.replace(p, espace.size(), "\u00A0");
        EXPECT_EQ(francais, c.francais);
        Locale(DLocale::kAnglaisEtatsUnis);
        EXPECT_EQ(Ajoutes(), c.anglais);
        // Canadian English must give the same text as American English, the comma in "2,700"
        // included.
        Locale(DLocale::kAnglaisCanada);
        EXPECT_EQ(Ajoutes(), c.anglais);
    }
}

TEST_F(RapportImportation, ForbiddenAndUnrecognisedLines)
{
    // A forbidden word is counted twice over: as a forbidden word and as an unrecognised line.
    // That is why the list of unknown lines below begins with "interdit".
    rapport.AjoutLigneMotErr(ErrMotInterdit, N("interdit"));
    rapport.AjoutLigneMotErr(ErrReservee, N("réservée"));
    rapport.AjoutLigneMotErr(ErrMotModifie, N("modifié\t1"));
    // An ignored line raises the number of lines processed and nothing else checked here: 4
    // processed, against 3 entries in the flat list and 2 unknown lines.
    rapport.AjoutLigneIgnoree();
    EXPECT_TRUE(rapport.ADesErreurs());
    EXPECT_EQ(rapport.DonneNbTotalDeLignesInconnues(), 2);
    EXPECT_EQ(rapport.DonneNbDeLignesTraitees(), 4);
    EXPECT_EQ(to_string(rapport.DonneLignesInconnues()), "interdit\nréservée\n");
    // The flat list does not follow the order of insertion: ErrMotModifie comes second although
    // the ErrReservee line was fed before it.
    auto const aPlat = rapport.DonneLignesErrAPlat();
    // Asserted rather than expected, since the indexing that follows would read out of range on a
    // shorter list.
    ASSERT_EQ(aPlat.size(), 3u);
    EXPECT_EQ(aPlat[0].first, ErrMotInterdit);
    EXPECT_EQ(aPlat[1].first, ErrMotModifie);

    Locale(DLocale::kFrancaisCanada);
    EXPECT_EQ(to_string(rapport.DonneChaineMotsInterdits(contexte)), "1 mot interdit détecté (voir ci-dessous)");
    EXPECT_EQ(to_string(rapport.DonneChaineLignesInconnues(contexte)), "2 lignes non reconnues (voir ci-dessous)");
    // Sections come in a fixed order, modified words first, although the forbidden word was fed
    // first. "interdit" appears under two headings, in line with its double count.
    EXPECT_EQ(to_string(rapport.DonneResultatComplet(contexte)),
              "//// --- Mots modifiés pour l’ajout ---\nmodifié\t1\n"
              "//// --- Mots interdits ---\ninterdit\n"
              "//// --- Lignes non reconnues ---\ninterdit\nréservée\n");
    Locale(DLocale::kAnglaisCanada);
    EXPECT_EQ(to_string(rapport.DonneChaineMotsInterdits(contexte)), "1 forbidden word detected (see below)");
    EXPECT_EQ(to_string(rapport.DonneChaineLignesInconnues(contexte)), "2 unrecognized lines (see below)");
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // first heading without spelling out the rest.
    EXPECT_EQ(to_string(rapport.DonneResultatComplet(contexte)).rfind("//// --- Words modified to be added ---\n", 0),
              0u);
}

TEST_F(RapportImportation, HelpAsksForTheLanguageWhenEveryLineLackedIt)
{
    // The "{1}" stays in the expected text: the message is returned with its placeholder unfilled.
    std::string const aide = " Pour plus d’information, veuillez consulter la documentation disponible sur notre "
                             "<a href=\"{1}\">site Web</a>";
    std::string const langue = " Vous devez spécifier la langue des mots à importer.";
    std::string const section = ", section «\u00A0Langue des mots\u00A0»";
    Locale(DLocale::kFrancaisCanada);
    // No line processed: 0 equals 0.
    EXPECT_EQ(to_string(rapport.DonneMessageErreurSpecifiqueLignesInconnues(contexte)), langue + aide + section + ".");
    // Two lines processed and two without a managed language: the counts are equal, so the request
    // for the language and the pointer to the section are both kept.
    rapport.AjoutLigneMotErr(ErrLangueNonGeree, N("l1"));
    rapport.AjoutLigneMotErr(ErrLangueNonGeree, N("l2"));
    EXPECT_EQ(to_string(rapport.DonneMessageErreurSpecifiqueLignesInconnues(contexte)), langue + aide + section + ".");
    // When the comment already carries the language information, both the request and the section
    // pointer go, even though the counts are still equal.
    rapport.MetsCommentaireContientInfoLangue(true);
    EXPECT_EQ(to_string(rapport.DonneMessageErreurSpecifiqueLignesInconnues(contexte)), aide + ".");
    // The flag is put back so that the next result depends on the counts alone: 2 lines lacking
    // the language out of 3 processed, hence the short message.
    rapport.MetsCommentaireContientInfoLangue(false);
    rapport.AjoutLigneMotAjoutay();
    EXPECT_EQ(to_string(rapport.DonneMessageErreurSpecifiqueLignesInconnues(contexte)), aide + ".");
    Locale(DLocale::kAnglaisEtatsUnis);
    EXPECT_EQ(to_string(rapport.DonneMessageErreurSpecifiqueLignesInconnues(contexte)),
              " For more information, please see the documentation on our <a href=\"{1}\">website</a>.");
}

} // namespace
