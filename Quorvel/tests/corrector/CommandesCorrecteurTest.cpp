/*
 * Pins the numeric value of the command bits and of two small enumerations, menu kinds and
 * origins, so that a renumbering makes a test fail. The first test walks a table pairing a command
 * with its bit number, checks the value against a 64-bit shift, and gathers the numbers in a set
 * to prove that the table covers an unbroken range. The second works on combined values and masks,
 * which also exercises the |, &, ~, and &= operators on the command type. The third compares plain
 * integers. No controller or document is involved, and the tests share nothing but the constant
 * table.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <set>

#include "Quorvel/detections/CommandesCorrecteur.h"

namespace {

// One row of the table: the enumerator, the bit number written out by hand as the expected answer,
// and a label for failure messages. The number must not be computed from the enumerator, or the
// comparison would prove nothing.
struct Bit {
    eCommandesCorrecteur commande;
    int numero;
    char const *nom;
};

// Every command with the bit it must occupy: menus, keys and stored undo
// operations speak these numbers.
constexpr Bit kBits[] = {
    {cmdCeCas, 0, "cmdCeCas"},
    {cmdPlusieursElements, 1, "cmdPlusieursElements"},
    {cmdCasIdentiques, 2, "cmdCasIdentiques"},
    {cmdCorriger, 3, "cmdCorriger"},
    {cmdEditerTexte, 4, "cmdEditerTexte"},
    {cmdRetablir, 5, "cmdRetablir"},
    {cmdIgnorer, 6, "cmdIgnorer"},
    {cmdTaire, 7, "cmdTaire"},
    {cmdReactiver, 8, "cmdReactiver"},
    {cmdPrecedente, 9, "cmdPrecedente"},
    {cmdSuivante, 10, "cmdSuivante"},
    {cmdAjouterAuxDictionnaires, 11, "cmdAjouterAuxDictionnaires"},
    {cmdMotAjoutable, 12, "cmdMotAjoutable"},
    {cmdReglagesPrisme, 13, "cmdReglagesPrisme"},
    {cmdReglageDetection, 14, "cmdReglageDetection"},
    {cmdExplication, 15, "cmdExplication"},
    {cmdFermerExplication, 16, "cmdFermerExplication"},
    {cmdNatureEtFonction, 17, "cmdNatureEtFonction"},
    {cmdFermerNatureEtFonction, 18, "cmdFermerNatureEtFonction"},
    {cmdArticleGuides, 19, "cmdArticleGuides"},
    {cmdDictionnaires, 20, "cmdDictionnaires"},
    {cmdGuides, 21, "cmdGuides"},
    {cmdAnalyseDetaillee, 22, "cmdAnalyseDetaillee"},
    {cmdModifierDansDocument, 23, "cmdModifierDansDocument"},
    {cmdRetourCorrection, 24, "cmdRetourCorrection"},
    {cmdMarqueLangue, 25, "cmdMarqueLangue"},
    {cmdUniformiserGraphiesDifferentes, 26, "cmdUniformiserGraphiesDifferentes"},
    {cmdToutCorrigerTypographie, 27, "cmdToutCorrigerTypographie"},
    {cmdReveleAmbiguites, 28, "cmdReveleAmbiguites"},
    {cmdUniformiser, 29, "cmdUniformiser"},
    {cmdReactiverMotsTus, 30, "cmdReactiverMotsTus"},
    {cmdAfficherDansDictionnaires, 31, "cmdAfficherDansDictionnaires"},
    {cmdToutRetablirTypographie, 32, "cmdToutRetablirTypographie"},
    {cmdBasculerDetectionsIgnorees, 33, "cmdBasculerDetectionsIgnorees"},
    {cmdInhiberDansDialogues, 34, "cmdInhiberDansDialogues"},
    {cmdForcerLangueTexte, 35, "cmdForcerLangueTexte"},
    {cmdForcerLangueSelection, 36, "cmdForcerLangueSelection"},
    {cmdLangueAutomatique, 37, "cmdLangueAutomatique"},
    {cmdLangueFrancais, 38, "cmdLangueFrancais"},
    {cmdLangueAnglais, 39, "cmdLangueAnglais"},
    {cmdLangueAutre, 40, "cmdLangueAutre"},
    {cmdAjouterAuxFavoris, 41, "cmdAjouterAuxFavoris"},
    {cmdPropositionsDetection, 42, "cmdPropositionsDetection"},
    {cmdMotsProches, 43, "cmdMotsProches"},
    {cmdSynonymes, 44, "cmdSynonymes"},
    {cmdRemplacer, 45, "cmdRemplacer"},
    {cmdSupprimer, 46, "cmdSupprimer"},
    {cmdAfficherDansRegles, 47, "cmdAfficherDansRegles"},
    {cmdAjouterAuxRegles, 48, "cmdAjouterAuxRegles"},
    {cmdReformuler, 49, "cmdReformuler"},
    {cmdReformulationPrecedente, 50, "cmdReformulationPrecedente"},
    {cmdReformulationSuivante, 51, "cmdReformulationSuivante"},
};

TEST(CommandesCorrecteur, ChaqueCommandeOccupeSonBit)
{
    std::set<int> vus;
    for (Bit const &b : kBits) {
        SCOPED_TRACE(b.nom);
        // The 1 is widened to 64 bits before the shift because the numbers go past 31:
        // cmdToutRetablirTypographie, number 32, must equal 0x100000000, which a 32-bit shift
        // cannot produce.
        EXPECT_EQ(static_cast<uint64_t>(b.commande), uint64_t(1) << b.numero);
        EXPECT_EQ(std::popcount(static_cast<uint64_t>(b.commande)), 1);
        // insert answers false in second when the number is already in the set, so a row copied
        // without changing its number fails here under its own label.
        EXPECT_TRUE(vus.insert(b.numero).second);
    }
    // Bits 0 to 51, each once: nothing left out and nothing above.
    EXPECT_EQ(vus.size(), 52u);
    // The set is ordered, so rbegin is the largest number. With no negative number in the table,
    // 52 distinct values and a maximum of 51 leave room for no gap.
    EXPECT_EQ(*vus.rbegin(), 51);
}

TEST(CommandesCorrecteur, MotsComposesEtMasques)
{
    // The values the menus send: a command with its scope.
    EXPECT_EQ(static_cast<uint64_t>(cmdCorriger | cmdCeCas), 0x9u);
    // Bit 6 is 0x40 and bit 2 is 0x04, hence 0x44. The scope sits in the same word as the action
    // and does not disturb it.
    EXPECT_EQ(static_cast<uint64_t>(cmdIgnorer | cmdCasIdentiques), 0x44u);
    EXPECT_EQ(static_cast<uint64_t>(kCommandesPortee), 0x7u);
    // Four consecutive bits starting at 37: automatic, French, English and other, up to bit 40.
    EXPECT_EQ(static_cast<uint64_t>(kCommandesLangue), uint64_t(0xF) << 37);
    // Bit 35 with two operands keeps both; masking takes the scope off.
    eCommandesCorrecteur mot = cmdForcerLangueTexte | cmdLangueFrancais | cmdLangueAutre;
    EXPECT_EQ(mot & kCommandesLangue, cmdLangueFrancais | cmdLangueAutre);
    eCommandesCorrecteur porte = cmdCorriger | cmdPlusieursElements;
    porte &= ~kCommandesPortee;
    EXPECT_EQ(porte, cmdCorriger);
    // The Enter key's set: scopes, correct, restore, ignore, silence,
    // reactivate, the word to add, both harmonisings, replace and delete.
    eCommandesCorrecteur const entree = kCommandesPortee | cmdCorriger | cmdRetablir | cmdIgnorer | cmdTaire |
                                        cmdReactiver | cmdMotAjoutable | cmdUniformiserGraphiesDifferentes |
                                        cmdUniformiser | cmdRemplacer | cmdSupprimer;
    // Low part: 0xF is the three scopes plus bit 3, 0xE0 bits 5 to 7, 0x100 bit 8 and 0x1000 bit
    // 12, giving 0x11EF. Bits 26 and 29 add 0x24000000, and bits 45 and 46 add 0x600000000000.
    EXPECT_EQ(static_cast<uint64_t>(entree), 0x6000240011EFu);
}

TEST(CommandesCorrecteur, GenresDeMenuEtOrigines)
{
    struct Valeur {
        int valeur;
        int attendu;
    };
    // The enumerators convert to int inside the braces, so a row puts the real value beside the
    // expected one.
    Valeur const menus[] = {{kMenuCTexte, 0},          {kMenuCListeAvecSelection, 1}, {kMenuCListeDoubleClic, 2},
                            {kMenuCListeSansSelection, 3}, {kMenuCBarreControle, 4},   {kMenuCBarreControleSecond, 5},
                            {kMenuCMarge, 6},          {kMenuCTout, 7}};
    for (Valeur const &v : menus)
        EXPECT_EQ(v.valeur, v.attendu);
    Valeur const origines[] = {{kOrigineMenus, 0},     {kOrigineMenuContextuel, 1}, {kOrigineClavier, 2},
                               {kOrigineInfobulle, 3}, {kOrigineClicTexte, 4},      {kOrigineToucheEntree, 5},
                               {kOrigineControleur, 6}};
    for (Valeur const &v : origines)
        EXPECT_EQ(v.valeur, v.attendu);
}

} // namespace
