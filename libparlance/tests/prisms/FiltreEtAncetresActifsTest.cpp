// Which filters the linguistic settings switch on: each case sets a few settings
// of a test catalogue and asks FiltreEtAncetresActifs of a filter through a
// fixture personal context.

#include <functional>
#include <new>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libparlance/prisms/Filtre.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/ReglagesLingTest.h"

namespace {

using ::testing::ReturnRef;

// Settings by key, with the value to put in.
using Valeurs = std::vector<std::pair<char const *, int>>;

// ParCle looks these keys up in the test catalogue, and Mets fails with the key's text when one is
// absent, so a renamed setting shows by its name and not as a puzzling filter answer.
constexpr char const *kSensibilite = "reglages.semantique.sensibilite";
constexpr char const *kAdjectifs = "reglages.semantique.adjectifs";
constexpr char const *kAdverbes = "reglages.semantique.adverbes";
constexpr char const *kNoms = "reglages.semantique.noms";
constexpr char const *kVerbes = "reglages.semantique.verbes";
constexpr char const *kAutres = "reglages.semantique.autres";
constexpr char const *kPosNie = "reglages.semantique.posNie";
constexpr char const *kPassives = "reglages.style.passives.empan";
constexpr char const *kVerbesTernes = "reglages.style.verbesTernes.empan";
constexpr char const *kVerbeEtre = "reglages.style.verbesTernes.verbeEtre";
constexpr char const *kInclusivite = "reglages.inclusivite.empan";
constexpr char const *kOratoire = "reglages.inclusivite.texteOratoire";
constexpr char const *kCoordonnees = "reglages.pragmatique.ou.coordonnees";
constexpr char const *kSigles = "reglages.pragmatique.qui.sigles";

// One catalogue and one fake context serve a whole test. The context hands out the catalogue by
// reference, so what Mets or MetsTout writes is what the next Actif reads. Googletest builds a new
// fixture for each TEST_F, but the cases looped inside one test share it and have to reset it
// themselves.
class FiltreEtAncetresActifsTest : public ::testing::Test {
protected:
    FiltreEtAncetresActifsTest()
    {
        // Const picks the const overload of DonneReglagesLing, and ReturnRef binds to the member
        // itself and not to a copy, which is what lets later changes through.
        ON_CALL(::testing::Const(contexte), DonneReglagesLing()).WillByDefault(ReturnRef(reglages));
    }

    void Mets(Valeurs const &valeurs)
    {
        for (auto const &[cle, valeur] : valeurs) {
            Reglage *n = reglages.ParCle(cle);
            // A failed ASSERT leaves Mets alone, not the test that called it: the values after the
            // absent key stay unset and the caller goes on.
            ASSERT_NE(n, nullptr) << cle;
            n->MetsValeur(valeur);
        }
    }

    // Every boolean of the contract to the value, every integer to the level.
    void MetsTout(bool booleen, int niveau)
    {
        // A setting of a kind other than boolean or integer keeps the value it had.
        for (EntreeContratReglagesLing const &e : ContratReglagesLing()) {
            if (e.genre == eGenreReglageLing::Booleen)
                reglages.ParCle(e.cle)->MetsValeur(booleen);
            else if (e.genre == eGenreReglageLing::Entier)
                reglages.ParCle(e.cle)->MetsValeur(niveau);
        }
    }

    bool Actif(int no) const { return donneesFiltres[no].FiltreEtAncetresActifs(contexte); }

    // Declared before the context, so it is built first and destroyed last: the context refers to
    // it all its life.
    fixture::ReglagesLingTest reglages;
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
};

TEST_F(FiltreEtAncetresActifsTest, CasDeReglages)
{
    struct Cas {
        char const *nom;
        Valeurs valeurs;
        // Some rows write the number as a block start plus a place in the block. In 175 + 18, 18 /
        // 5 = 3 picks the verbs and 4 - 18 % 5 = 1 the threshold, so sensitivity 1 is just enough.
        // In 175 + 23, 23 / 5 = 4 picks the other words, whose switch is off in that row.
        int filtre;
        bool actif;
    };
    // A row names just the settings that matter to it, the rest being off or at 0. A semantic
    // filter is on when the sensitivity reaches its threshold and its word class is on: at
    // sensitivity 2, filter 74 (threshold 2) is on and filter 73 (threshold 3) is off.
    Cas const cas[] = {
        {"faible adjectifs seuil 0", {{kSensibilite, 0}, {kAdjectifs, 1}}, 76, true},
        {"faible adjectifs seuil 4 sous sensibilité 0", {{kSensibilite, 0}, {kAdjectifs, 1}}, 72, false},
        {"faible adjectifs seuil 4", {{kSensibilite, 4}, {kAdjectifs, 1}}, 72, true},
        {"faible adjectifs éteints", {{kSensibilite, 4}, {kAdjectifs, 0}}, 76, false},
        {"sensibilité 2: seuil 2", {{kSensibilite, 2}, {kAdjectifs, 1}}, 74, true},
        {"sensibilité 2: seuil 3", {{kSensibilite, 2}, {kAdjectifs, 1}}, 73, false},
        {"négatif nié sans positifs niés", {{kSensibilite, 3}, {kAdjectifs, 1}, {kPosNie, 0}}, 150, false},
        {"négatif nié avec positifs niés", {{kSensibilite, 3}, {kAdjectifs, 1}, {kPosNie, 1}}, 150, true},
        {"négatif simple sans positifs niés", {{kSensibilite, 3}, {kAdjectifs, 1}, {kPosNie, 0}}, 125, true},
        {"négatif nié seuil 4", {{kSensibilite, 3}, {kAdjectifs, 1}, {kPosNie, 1}}, 149, false},
        {"positif verbes seuil 1", {{kSensibilite, 1}, {kVerbes, 1}}, 175 + 18, true},
        {"positif verbes seuil 1, autres éteints", {{kSensibilite, 1}, {kVerbes, 1}, {kAutres, 0}}, 175 + 23, false},
        {"passives niveau 1: troisième", {{kPassives, 1}}, 217, false},
        {"passives niveau 2: troisième", {{kPassives, 2}}, 217, true},
        {"passives niveau 1: deuxième", {{kPassives, 1}}, 216, true},
        {"passives niveau 0: premier", {{kPassives, 0}}, 215, true},
        {"verbes ternes être éteint", {{kVerbesTernes, 2}, {kVerbeEtre, 0}}, 246, false},
        {"verbes ternes être", {{kVerbesTernes, 2}, {kVerbeEtre, 1}}, 248, true},
        {"verbes ternes sans être", {{kVerbesTernes, 2}, {kVerbeEtre, 0}}, 245, true},
        {"inclusivité oratoire: noms niés", {{kInclusivite, 2}, {kOratoire, 1}}, 272, false},
        {"inclusivité oratoire: noms", {{kInclusivite, 2}, {kOratoire, 1}}, 269, true},
        {"inclusivité écrite: noms niés", {{kInclusivite, 0}, {kOratoire, 0}}, 272, true},
        {"inclusivité écrite niveau 0: seuil 1", {{kInclusivite, 0}, {kOratoire, 0}}, 280, false},
        {"doublets oratoires", {{kOratoire, 1}}, 290, false},
        {"doublets écrits", {{kOratoire, 0}}, 292, true},
        {"doublets sans test", {{kOratoire, 1}}, 291, true},
        {"coordonnées éteintes", {{kCoordonnees, 0}}, 61, false},
        {"coordonnées", {{kCoordonnees, 1}}, 64, true},
        {"où sans test", {{kCoordonnees, 0}}, 59, true},
        {"racine", {}, 1, true},
        {"sigles éteints", {{kSigles, 0}}, 49, false},
        {"qui sans test", {{kSigles, 0}}, 48, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Without this reset a row would inherit the settings of the rows before it.
        MetsTout(false, 0);
        Mets(c.valeurs);
        EXPECT_EQ(Actif(c.filtre), c.actif);
    }
}

// Each block of 25 semantic sub-categories runs over the word classes, each over
// the thresholds 4 down to 0.
TEST_F(FiltreEtAncetresActifsTest, BlocsSemantiques)
{
    // Indexed by k / 5, so the order must be that of the word classes inside a block.
    char const *const classes[] = {kAdjectifs, kAdverbes, kNoms, kVerbes, kAutres};
    // The starts are unevenly spaced because 97, 123 and 174 lie between blocks without being part
    // of one, while the plain block 124 to 148 and the negated one 149 to 173 touch.
    for (int premier : {72, 98, 124, 149, 175})
        for (int k = 0; k < 25; ++k) {
            SCOPED_TRACE(std::to_string(premier) + "+" + std::to_string(k));
            // For k = 7 the threshold is 4 - 2 = 2 and the class is 7 / 5 = 1, the adverbs.
            int seuil = 4 - k % 5;
            // Every boolean is on, the one for negated positives included, so that the sensitivity
            // alone decides for the block at 149 as for the others.
            MetsTout(true, 0);
            Mets({{kSensibilite, seuil}});
            EXPECT_TRUE(Actif(premier + k));
            // For threshold 0 this writes -1, which has to switch off even the lowest filter.
            Mets({{kSensibilite, seuil - 1}});
            EXPECT_FALSE(Actif(premier + k));
            // The sensitivity goes back to the threshold so that the class switch alone explains
            // the answer. The class stays off until MetsTout runs for the next k.
            Mets({{kSensibilite, seuil}, {classes[k / 5], 0}});
            EXPECT_FALSE(Actif(premier + k));
        }
}

// With every setting off and every level at 0, the filters that have a test
// needing something on are off, and only they; with everything on, only the
// tests that want a written text fail.
TEST_F(FiltreEtAncetresActifsTest, SeulsLesFiltresAvecUnTestDependentDesReglages)
{
    auto suite = [](std::set<int> &s, int premier, int dernier) {
        for (int n = premier; n <= dernier; ++n)
            s.insert(n);
    };
    std::set<int> eteintsSansRien = {49, 244, 245, 246, 247, 248};
    suite(eteintsSansRien, 51, 54);
    suite(eteintsSansRien, 56, 58);
    suite(eteintsSansRien, 60, 67);
    suite(eteintsSansRien, 72, 96);
    suite(eteintsSansRien, 98, 122);
    suite(eteintsSansRien, 124, 173);
    suite(eteintsSansRien, 175, 199);
    // Each start is the first of three filters with rising thresholds 0, 1 and 2. At level 0 the
    // first stays on, so only the two after it go into the set: 216 and 217 for 215.
    for (int premier : {215, 219, 223, 228, 256, 260, 269, 272, 276, 279, 283, 286})
        suite(eteintsSansRien, premier + 1, premier + 2);
    // With everything on, the setting for spoken texts is on too, and it switches these off
    // whatever their level.
    std::set<int> const eteintsAvecTout = {272, 273, 274, 279, 280, 281, 286, 287, 288, 290, 292};

    for (auto const &[nom, booleen, niveau, attendus] :
         {std::tuple{"tout éteint", false, 0, eteintsSansRien}, std::tuple{"tout allumé", true, 2, eteintsAvecTout}}) {
        SCOPED_TRACE(nom);
        MetsTout(booleen, niveau);
        // Level 2 is enough for the groups of three, but the semantic thresholds go up to 4.
        if (booleen)
            Mets({{kSensibilite, 4}});
        // Filter 0 is asked as well; being in neither expected set, it has to be on in both
        // passes.
        std::set<int> eteints;
        for (int n = 0; n < kNbFiltresCommuns; ++n)
            if (!Actif(n))
                eteints.insert(n);
        EXPECT_EQ(eteints, attendus);
    }
}

// A filter without a test of its own is off below a filter that is off.
TEST_F(FiltreEtAncetresActifsTest, UnEnfantSuitSonAncetre)
{
    // A French module's record under the common "Sigles".
    alignas(Filtre) unsigned char memoire[sizeof(Filtre)];
    // The constructor takes the address of the table its record belongs to, here a table of one,
    // so the address must be known before the record exists.
    Filtre *table = reinterpret_cast<Filtre *>(memoire);
    Filtre *acronymes = new (memoire)
        Filtre(IdPrisme(ePrismeFR{0}), ChaineLocalisable(), ChaineLocalisable(), IdPrisme(ePrismeSigles),
               IdArticle(), kExplicationAucune, kPrefsLingAucun, kCouleurFiltreAucune, Filtre::kInvisible,
               IdPrisme(), table);
    MetsTout(true, 2);
    // The record has no setting of its own. Its parent, filter 49, depends on this one, so turning
    // it off and on again must be seen from the child.
    Mets({{kSigles, 0}});
    EXPECT_FALSE(acronymes->FiltreEtAncetresActifs(contexte));
    Mets({{kSigles, 1}});
    EXPECT_TRUE(acronymes->FiltreEtAncetresActifs(contexte));
    // Placement new leaves destruction to the caller, and the storage is plain bytes.
    acronymes->~Filtre();
}

} // namespace
