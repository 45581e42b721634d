/*
 * Builds controllers directly and reads their members to pin the starting state, the display
 * lists, the scope guards, the notices and the document queries. Most tests share the engine's
 * context through the fixture, while the last one builds a controller with none. Where calls to
 * the window matter, a recording window is set in the controller and its journal shows which calls
 * came and in what order. The slice budget, the settings instance and the synchronous wait outlive
 * a controller, so tests that touch them compare with a saved level, put a setting back or release
 * the instance.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libappgui/gui/PatienceSynchro.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/settings/Reglage.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/Prisme.h"

namespace {

using soutien_quorvel::FenCorrecteurEnregistreuse;
using soutien_quorvel::MoteurCorrecteur;

// A display that tells when it is deleted.
class AffichageCompte : public Affichage {
public:
    // The display keeps a reference to the caller's counter, so the counter must outlive every
    // display that uses it.
    explicit AffichageCompte(int &detruits) : detruits(detruits) {}
    ~AffichageCompte() override { ++detruits; }

private:
    int &detruits;
};

class CtrlCorrecteurDonnees : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so Contexte() can dereference the
    // pointer without testing it again.
    void SetUp() override { ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr); }
    ContextePerso &Contexte() { return *MoteurCorrecteur::Contexte(); }
};

TEST_F(CtrlCorrecteurDonnees, ValeursInitiales)
{
    CtrlCorrecteur ctrl(Contexte(), false);
    EXPECT_EQ(ctrl.contextePerso, &Contexte());
    EXPECT_NE(ctrl.ctrlCorr, nullptr);
    // The controller points at the container held by ctrlCorr and has no copy of its own, hence
    // the comparison of addresses.
    EXPECT_EQ(ctrl.conteneurTexte, &ctrl.ctrlCorr->DonneConteneurTexte());
    EXPECT_TRUE(ctrl.sansTexteur);
    EXPECT_TRUE(ctrl.affichages.EstVide());
    EXPECT_TRUE(ctrl.affichagesAffiches.EstVide());
    // Cursor positions count from 1, so 0 means no current display. The other cursor starts at 1
    // even though its list is still empty.
    EXPECT_EQ(ctrl.curseurAffichageCourant.position, 0);
    EXPECT_EQ(ctrl.curseurAffichageCourant.liste, &ctrl.affichagesAffiches);
    EXPECT_EQ(ctrl.curseurAffichages.position, 1);
    EXPECT_EQ(ctrl.curseurAffichages.liste, &ctrl.affichages);
    EXPECT_EQ(ctrl.elementCourant, -1);
    EXPECT_EQ(ctrl.documentCourant, 0);
    EXPECT_TRUE(ctrl.listeAJour);
    EXPECT_EQ(ctrl.commandesPermises, cmdAucune);
    EXPECT_EQ(ctrl.commandesAffichees, cmdAucune);
    EXPECT_TRUE(ctrl.miseAJourGroupee);
    EXPECT_FALSE(ctrl.changementPrismeEnCours);
    EXPECT_FALSE(ctrl.changementListe);
    EXPECT_FALSE(ctrl.reconstructionAffichages);
    EXPECT_EQ(ctrl.debutIntervalle, 0);
    EXPECT_EQ(ctrl.finIntervalle, 0);
    for (bool drapeau : {ctrl.modificationInterne, ctrl.occupay, ctrl.remplacementEnLot, ctrl.analyseSuspendue,
                         ctrl.annulationDemandee, ctrl.fenetreMasquee, ctrl.reconstructionEnCours,
                         ctrl.lancementMultiDocument, ctrl.avecLangueSecondaire, ctrl.documentModifiable,
                         ctrl.etatLu, ctrl.etatToujoursConserve, ctrl.ignoreesModifiees, ctrl.modificationEnAttente,
                         ctrl.changementEnAttente, ctrl.estMultiDocument})
        EXPECT_FALSE(drapeau);
    EXPECT_TRUE(ctrl.sansTexteur);
    EXPECT_TRUE(ctrl.indicesLisibiliteACalculer);
    EXPECT_EQ(ctrl.modePrismeMots, 7);
    // Every language shown until the language control says otherwise: the
    // display work passes over the sentences of hidden languages.
    EXPECT_EQ(ctrl.languesAffichees, 14);
    EXPECT_EQ(ctrl.languesAAfficher, 14);
    EXPECT_EQ(ctrl.languesActives, 6);
    EXPECT_EQ(ctrl.pourcentagesLangues, (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(ctrl.langue, eLangue::Invalide);
    EXPECT_EQ(ctrl.typeDocument, 0);
    EXPECT_EQ(ctrl.debutCorrection, 0);
    EXPECT_EQ(ctrl.portayDerniereOperation, 0);
    EXPECT_EQ(ctrl.changementsEnAttente, 0u);
    EXPECT_EQ(ctrl.fenetre, nullptr);
    EXPECT_EQ(ctrl.texteur, nullptr);
    EXPECT_EQ(ctrl.infobulle, nullptr);
    EXPECT_EQ(ctrl.marqueurCourant, nullptr);
    EXPECT_EQ(ctrl.operationEnCours, nullptr);
    EXPECT_EQ(ctrl.dernierPrismeReformulation, nullptr);
    EXPECT_EQ(ctrl.statsTotales.nbParagraphes, 0);
    // No store folder and no document identifier until a text agent is attached.
    EXPECT_FALSE(ctrl.stockEtats.EstInitialisay());
    EXPECT_TRUE(ctrl.identificateur.EstVide());
    EXPECT_TRUE(ctrl.statsParDocument.empty());
    // The saved prism settings were read: every prism has its check state, a
    // tick or not.
    EXPECT_FALSE(ctrl.etatsCochePrismes.empty());
    for (auto const &[id, etat] : ctrl.etatsCochePrismes)
        EXPECT_LE(etat, 1);
    EXPECT_TRUE(ctrl.chemin.EstVide());
    // "Correcteur – Quorvel", "Correcteur" in the program's language.
    EXPECT_TRUE(QString(ctrl.titre).endsWith(QStringLiteral(" – Quorvel"))) << QString(ctrl.titre).toStdString();
    EXPECT_GT(ctrl.titre.Longueur(), 3);
    EXPECT_EQ(ctrl.DonneOptionsCalculsIncrementaux(), 17u);
}

TEST_F(CtrlCorrecteurDonnees, PrismeInitialSuitLeReglageLangueEtTypo)
{
    ReglagesQuorvel *reglages = ReglagesQuorvel::CreeInstance(&Contexte());
    ASSERT_NE(reglages, nullptr);
    ASSERT_NE(reglages->DonneReglagesLinguistiques(), nullptr);
    // The combined setting as the preferences store it.
    Reglage *r = MoteurCorrecteur::ReglageLing(2, 13);
    ASSERT_NE(r, nullptr);
    bool const initial = reglages->CorrigeLangueEtTypo();
    for (bool fusionnes : {true, false}) {
        SCOPED_TRACE(fusionnes);
        r->MetsValeur(fusionnes);
        ASSERT_EQ(reglages->CorrigeLangueEtTypo(), fusionnes);
        // The setting is taken up at construction, so each value gets a new controller: true gives
        // the combined language and typography prism in all three members, false the language
        // prism.
        CtrlCorrecteur ctrl(Contexte(), false);
        Filtre const *attendu = fusionnes ? Prisme::FiltreCorrLangueEtTypographie() : Prisme::FiltreCorrLing();
        EXPECT_EQ(ctrl.prismeCourant, attendu);
        EXPECT_EQ(ctrl.prismePrincipal, attendu);
        EXPECT_EQ(ctrl.prismeCorrection, attendu);
        EXPECT_EQ(ctrl.langueEtTypoFusionnees, fusionnes);
    }
    // The setting outlives this test, so its first value is put back before the instance is
    // released.
    r->MetsValeur(initial);
    ReglagesQuorvel::LibereInstance();
    // Without the application's settings the controller starts on the language prism.
    CtrlCorrecteur ctrl(Contexte(), false);
    EXPECT_EQ(ctrl.prismeCourant, Prisme::FiltreCorrLing());
    EXPECT_FALSE(ctrl.langueEtTypoFusionnees);
}

TEST_F(CtrlCorrecteurDonnees, BudgetDeTrancheAbaisseParUnMultiDocument)
{
    {
        // The block ends this controller before the next one is built, so the 6 read afterwards
        // can only come from the class's static budget.
        CtrlCorrecteur multi(Contexte(), true);
        EXPECT_TRUE(multi.estMultiDocument);
        EXPECT_EQ(CtrlCorrecteur::BudgetTrancheAnalyse(), 6);
    }
    // Not set back, and a single-document controller built afterwards finds 6.
    CtrlCorrecteur simple(Contexte(), false);
    EXPECT_EQ(CtrlCorrecteur::BudgetTrancheAnalyse(), 6);
}

TEST_F(CtrlCorrecteurDonnees, AccesseursDesAffichages)
{
    // Declared outside the block because the controller's destructor still increments it. Three
    // displays are created and two of them sit in both lists, so the final count of 3 shows that
    // each was deleted once; deletion through both lists would make it 5.
    int detruits = 0;
    {
        CtrlCorrecteur ctrl(Contexte(), false);
        // Outside an empty list.
        EXPECT_THROW(ctrl.DonneAffichage(0), nbk::exceptions::IndexHorsBorne);
        EXPECT_THROW(ctrl.DonneAffichageDocument(0), nbk::exceptions::IndexHorsBorne);
        EXPECT_EQ(ctrl.DonneAffichageCourant(), nullptr);
        EXPECT_EQ(ctrl.DonneDernierAffichage(), nullptr);

        Affichage *a[3];
        for (Affichage *&p : a) {
            p = new AffichageCompte(detruits);
            // The controller takes ownership here and the test deletes nothing itself.
            ctrl.affichages.Ajoute(p);
        }
        // The shown list borrows pointers from the full list. Leaving out a[1] makes the two
        // numberings differ: index 1 is a[1] in the full list and a[2] in the shown one.
        ctrl.affichagesAffiches.Ajoute(a[0]);
        ctrl.affichagesAffiches.Ajoute(a[2]);

        struct Cas {
            int64_t index;
            bool tousValide;
            bool affichesValide;
        };
        // Index 2 is the last of the three displays but already outside the two shown ones. The
        // low 32 bits of 2^40 are all zero, so an index cut to 32 bits would pass as 0 and return
        // a[0] instead of throwing.
        Cas const cas[] = {{-1, false, false}, {0, true, true}, {1, true, true}, {2, true, false}, {3, false, false},
                           {int64_t(1) << 40, false, false}};
        for (Cas const &c : cas) {
            SCOPED_TRACE(c.index);
            if (c.tousValide)
                EXPECT_EQ(ctrl.DonneAffichage(c.index), a[c.index]);
            else
                EXPECT_THROW(ctrl.DonneAffichage(c.index), nbk::exceptions::IndexHorsBorne);
            if (c.affichesValide)
                EXPECT_EQ(ctrl.DonneAffichageDocument(c.index), a[c.index == 0 ? 0 : 2]);
            else
                EXPECT_THROW(ctrl.DonneAffichageDocument(c.index), nbk::exceptions::IndexHorsBorne);
        }
        // The current display: none at 0 and beyond the shown list.
        struct Position {
            int64_t position;
            Affichage *attendu;
        };
        // Positions count from 1, unlike the indexes above: 2 is the second shown display, a[2]. A
        // position outside the list gives null here, not an exception.
        Position const positions[] = {{0, nullptr}, {1, a[0]}, {2, a[2]}, {3, nullptr}, {-4, nullptr}};
        for (Position const &p : positions) {
            ctrl.curseurAffichageCourant.position = p.position;
            EXPECT_EQ(ctrl.DonneAffichageCourant(), p.attendu) << p.position;
        }
        // The cursor still stands at -4 from the loop, so the last display doesn't depend on it.
        EXPECT_EQ(ctrl.DonneDernierAffichage(), a[2]);
    }
    // The controller owns every display once, the shown ones included.
    EXPECT_EQ(detruits, 3);
}

TEST_F(CtrlCorrecteurDonnees, GardesRestaurentAuRetourEtSurException)
{
    FenCorrecteurEnregistreuse fenetre;
    CtrlCorrecteur ctrl(Contexte(), false);
    // The window is declared before the controller and so outlives it.
    ctrl.fenetre = &fenetre;

    // Each guard, left by return and by an exception.
    for (bool parException : {false, true}) {
        SCOPED_TRACE(parException);
        // Called last in each guarded scope: it either throws or lets the scope end normally, so
        // one body covers both ways out.
        auto sors = [&] {
            if (parException)
                throw std::runtime_error("interrompu");
        };
        // The exception is caught outside the body, so the guards have been unwound by the time
        // the checks after the call run.
        auto dans = [&](auto &&corps) {
            try {
                corps();
            } catch (std::runtime_error const &) {
            }
        };
        // Each pass starts with an empty journal, because the whole journal is compared below.
        fenetre.ViderJournal();
        dans([&] {
            CtrlCorrecteur::StMisesAJourTexteSuspendues garde(ctrl);
            EXPECT_EQ(fenetre.NiveauSuspension(), 1);
            sors();
        });
        EXPECT_EQ(fenetre.NiveauSuspension(), 0);
        EXPECT_EQ(fenetre.Journal(), (QStringList{"SuspendsMisesAJourTexte", "ReprendsMisesAJourTexte"}));

        dans([&] {
            CtrlCorrecteur::StChangementPrisme garde(ctrl);
            EXPECT_TRUE(ctrl.changementPrismeEnCours);
            sors();
        });
        EXPECT_FALSE(ctrl.changementPrismeEnCours);

        // Both starting values are needed to show that the guard restores what it found and
        // doesn't simply clear the flag: from true, it sets false inside the scope and must come
        // back to true.
        for (bool initial : {false, true}) {
            ctrl.modificationInterne = initial;
            ctrl.miseAJourGroupee = initial;
            dans([&] {
                CtrlCorrecteur::StDrapeauSauve garde(ctrl.modificationInterne, !initial);
                CtrlCorrecteur::StDrapeauSauve garde2(ctrl.miseAJourGroupee, !initial);
                EXPECT_EQ(ctrl.modificationInterne, !initial);
                EXPECT_EQ(ctrl.miseAJourGroupee, !initial);
                sors();
            });
            EXPECT_EQ(ctrl.modificationInterne, initial);
            EXPECT_EQ(ctrl.miseAJourGroupee, initial);
        }

        // These flags are false on entry; the guard raises them for the scope and they must be
        // false again after it.
        for (bool *drapeau : {&ctrl.analyseSuspendue, &ctrl.changementListe, &ctrl.reconstructionAffichages}) {
            dans([&] {
                CtrlCorrecteur::StDrapeauLeve garde(*drapeau);
                EXPECT_TRUE(*drapeau);
                sors();
            });
            EXPECT_FALSE(*drapeau);
        }

        // The list follow-up: nested guards rebuild the list once, when the
        // outermost one ends; one entered while the list waits rebuilds nothing.
        fenetre.ViderJournal();
        ctrl.listeAJour = true;
        dans([&] {
            // The outer guard finds the list up to date, marks it as waiting and refreshes it on
            // leaving. The inner one finds it already waiting, so its end changes nothing.
            CtrlCorrecteur::StSuiviListe exterieur(ctrl);
            {
                CtrlCorrecteur::StSuiviListe interieur(ctrl);
                EXPECT_FALSE(ctrl.listeAJour);
            }
            EXPECT_FALSE(ctrl.listeAJour);
            EXPECT_FALSE(fenetre.ARecu("ActualiseListeDetections"));
            sors();
        });
        EXPECT_TRUE(ctrl.listeAJour);
        EXPECT_EQ(fenetre.Journal(), QStringList{"ActualiseListeDetections"});
    }

    // Without a window the guards only restore the members.
    ctrl.fenetre = nullptr;
    {
        CtrlCorrecteur::StMisesAJourTexteSuspendues garde(ctrl);
        CtrlCorrecteur::StSuiviListe suivi(ctrl);
    }
    EXPECT_TRUE(ctrl.listeAJour);
    // The single entry is the refresh left by the last pass of the loop; the two guards without a
    // window have added nothing.
    EXPECT_TRUE(fenetre.Journal().size() == 1);
}

TEST_F(CtrlCorrecteurDonnees, PatienceSynchroTermineUneFois)
{
    PatienceSynchro *patience = PatienceSynchro::Instance();
    // The instance is shared, so the test measures from the level it finds instead of assuming 0.
    int const niveau = patience->DonneImbrication();
    {
        StPatienceSynchro garde(nullptr);
        EXPECT_EQ(patience->DonneImbrication(), niveau + 1);
    }
    EXPECT_EQ(patience->DonneImbrication(), niveau);
    try {
        StPatienceSynchro garde(nullptr);
        // Ends the wait early, bringing the level back at once. The exception then runs the
        // guard's destructor, and a second decrease would show as niveau - 1.
        garde.Termine();
        EXPECT_EQ(patience->DonneImbrication(), niveau);
        throw std::runtime_error("fin");
    } catch (std::runtime_error const &) {
    }
    // Ended by Termine, the guard's destructor ends nothing more.
    EXPECT_EQ(patience->DonneImbrication(), niveau);
    // The pointer taken at the start must not be used after this release.
    PatienceSynchro::LibereSingleton();
}

TEST_F(CtrlCorrecteurDonnees, AvisDesPreferences)
{
    FenCorrecteurEnregistreuse fenetre;
    CtrlCorrecteur ctrl(Contexte(), false);
    ctrl.fenetre = &fenetre;
    ctrl.TraiteAvis(202, nullptr);
    EXPECT_EQ(fenetre.Journal(), QStringList{"ActualiseListeDetections"});
    // With the list marked as waiting, the same notice asks for no refresh. The flag is raised
    // again before notice 7, so that one is ignored because of its number and not because of the
    // flag. The journal therefore stays at one entry.
    ctrl.listeAJour = false;
    ctrl.TraiteAvis(202, nullptr);
    ctrl.listeAJour = true;
    ctrl.TraiteAvis(7, nullptr);
    EXPECT_EQ(fenetre.Journal().size(), 1);
}

// A plain TEST, because the fixture would demand the engine's context and this controller is built
// without one.
TEST(CtrlCorrecteurSansContexte, RequetesDeLaListeDesDocuments)
{
    CtrlCorrecteur ctrl;
    EXPECT_EQ(ctrl.contextePerso, nullptr);
    EXPECT_EQ(ctrl.DonneEtatAnalyseDocument(0), CtrlCorrecteur::kAnalyse);
    // The current prism in a document the controller holds nothing of
    // counts 0; a statistics prism without per-document counts gives -1.
    ASSERT_NE(ctrl.prismeCourant, nullptr);
    // The empty identifier stands for the current prism, which is why the assertion above requires
    // one to exist.
    EXPECT_EQ(ctrl.DonneNbDetectionsDocument({}, 0), 0);
    EXPECT_EQ(ctrl.DonneNbDetectionsDocument({IdPrisme(ePrismeCategoriesStats).DonneMot()}, 0), -1);
    // The two language flags together give the one label "BL", not a label for each language.
    EXPECT_EQ(ctrl.DonneEtiquettesEtatDocument(CtrlCorrecteur::kFrancais | CtrlCorrecteur::kAnglais),
              std::vector<QString>{QStringLiteral("BL")});
    // The queries have not moved the selection: there is still no current element.
    EXPECT_EQ(ctrl.elementCourant, -1);
}

} // namespace
