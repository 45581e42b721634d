// The corrector's undoable operations and batches: the labels, the kinds an
// operation alternates between, the slices of a batch on a test clock, its
// failure codes and its single alert. The groups of these cases run through a
// stand-in, so that each case decides what every group answers and how long
// it takes.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/corrector/OperationUndoCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/StockageReponse.h"

using soutien_quorvel::FenCorrecteurEnregistreuse;

namespace {

// QString::toStdString encodes as UTF-8, so labels with accents can be compared with plain char
// literals and printed in traces.
std::string Texte(UniChaine const &u) { return QString(u).toStdString(); }

// ---- The word in a label ----

TEST(LibellesOperations, LeMotEstCoupeSansJamaisSeparerUnePaire)
{
    // A word exactly at the limit of 30 units, which must come back whole; vingtNeuf is what
    // remains of a longer word once one unit is given up for the ellipsis.
    std::u16string const trente(30, u'a');
    std::u16string const vingtNeuf(29, u'a');
    // U+1D11E as a pair: its high half at the 29th unit.
    std::u16string const paireALaCoupe = std::u16string(28, u'a') + u"\U0001D11E" + u"bbbb";
    struct Cas {
        char const *nom;
        std::u16string mot;
        std::u16string attendu;
    };
    // Lengths are in UTF-16 units and the ellipsis counts as one of the 30. A word of 31 units
    // keeps 29 and gains the ellipsis, 30 in all. With the pair at units 29 and 30, keeping 29
    // would split it, so only 28 are kept and the result has 29 units. With 27 units before it,
    // the pair ends exactly at unit 29 and stays.
    for (Cas const &c : {
             Cas{"vide", u"", u""},
             Cas{"29 caractères", vingtNeuf, vingtNeuf},
             Cas{"30 caractères", trente, trente},
             Cas{"31 caractères", trente + u"b", vingtNeuf + u"\u2026"},
             Cas{"très long", std::u16string(5000, u'x'), std::u16string(29, u'x') + u"\u2026"},
             Cas{"paire à la coupe", paireALaCoupe, std::u16string(28, u'a') + u"\u2026"},
             Cas{"paire avant la coupe", std::u16string(27, u'a') + u"\U0001D11E" + u"cccc",
                 std::u16string(27, u'a') + u"\U0001D11E" + u"\u2026"},
         }) {
        SCOPED_TRACE(c.nom);
        UniChaine const coupe = OperationUndoCorrecteur::CoupeMot(UniChaine(c.mot), 30);
        EXPECT_EQ(coupe.Texte(), c.attendu);
        EXPECT_LE(coupe.Longueur(), 30);
        // An empty result has no last unit, and the index Longueur() - 1 below would be -1.
        if (!coupe.EstVide()) {
            // A result of one unit has nothing before its end; the letter used instead lies
            // outside the high-surrogate range, so the check below still holds.
            char16_t const avantDernier = coupe.Longueur() >= 2 ? coupe[coupe.Longueur() - 2] : u'a';
            EXPECT_FALSE(coupe[coupe.Longueur() - 1] == u'\u2026' && avantDernier >= 0xD800 && avantDernier <= 0xDBFF)
                << "half a pair before the ellipsis";
        }
    }
}

TEST(LibellesOperations, ChaqueGenreSInverseEtSonVerbe)
{
    struct Cas {
        eCommandesCorrecteur genre;
        bool reformulation;
        eCommandesCorrecteur oppose;
        char const *verbe;
    };
    // cmdRetablir is the one kind here whose opposite changes with the flag: it goes back to
    // cmdCorriger for a correction and to cmdRemplacer for a rephrasing. cmdSuivante cannot be
    // undone, so it is its own opposite and has an empty verb; cmdRemplacer without the flag is
    // its own opposite too.
    for (Cas const &c : {
             Cas{cmdCorriger, false, cmdRetablir, "Corriger"},
             Cas{cmdRetablir, false, cmdCorriger, "Rétablir"},
             Cas{cmdRetablir, true, cmdRemplacer, "Rétablir"},
             Cas{cmdIgnorer, false, cmdReactiver, "Ignorer"},
             Cas{cmdReactiver, false, cmdIgnorer, "Réactiver"},
             Cas{cmdTaire, false, cmdReactiverMotsTus, "Taire"},
             Cas{cmdReactiverMotsTus, false, cmdTaire, "Réactiver"},
             Cas{cmdRemplacer, true, cmdRetablir, "Remplacer"},
             Cas{cmdRemplacer, false, cmdRemplacer, "Remplacer"},
             Cas{cmdSuivante, false, cmdSuivante, ""},
         }) {
        SCOPED_TRACE(Texte(UniChaine(std::u16string_view(u"genre"))) + " " + std::to_string(uint64_t(c.genre)));
        EXPECT_EQ(OperationUndoCorrecteur::GenreOppose(c.genre, c.reformulation), c.oppose);
        EXPECT_EQ(Texte(OperationUndoCorrecteur::VerbeGenre(c.genre)), c.verbe);
        // Two flips give the kind back: undo then redo does the same again.
        if (c.oppose != c.genre) {
            // The second flip must get the same flag as the first. From cmdRemplacer with true the
            // first gives cmdRetablir, and only true leads back from there; false would give
            // cmdCorriger.
            EXPECT_EQ(OperationUndoCorrecteur::GenreOppose(c.oppose, c.reformulation), c.genre);
        }
    }
}

TEST(LibellesOperations, LibellesDesMacros)
{
    struct Cas {
        int portee;
        eCommandesCorrecteur genre;
        char const *libelle;
    };
    // An empty label stands for a pair of scope and kind that has no macro: a single case,
    // silencing over several cases, or ignoring over a whole prism. The prism scope also has its
    // own wording, "Tout corriger", and does not follow the pattern of verb plus complement.
    for (Cas const &c : {
             Cas{kPorteeUnCas, cmdCorriger, ""},
             Cas{kPorteePlusieurs, cmdCorriger, "Corriger plusieurs cas"},
             Cas{kPorteePlusieurs, cmdRetablir, "Rétablir plusieurs cas"},
             Cas{kPorteePlusieurs, cmdIgnorer, "Ignorer plusieurs cas"},
             Cas{kPorteePlusieurs, cmdReactiver, "Réactiver plusieurs cas"},
             Cas{kPorteePlusieurs, cmdUniformiser, "Uniformiser plusieurs cas"},
             Cas{kPorteePlusieurs, cmdTaire, ""},
             Cas{kPorteeCasIdentiques, cmdCorriger, "Corriger les cas identiques"},
             Cas{kPorteeCasIdentiques, cmdRetablir, "Rétablir les cas identiques"},
             Cas{kPorteeCasIdentiques, cmdIgnorer, "Ignorer les cas identiques"},
             Cas{kPorteeCasIdentiques, cmdReactiver, "Réactiver les cas identiques"},
             Cas{kPorteeCasIdentiques, cmdUniformiser, "Uniformiser les cas identiques"},
             Cas{kPorteePrisme, cmdCorriger, "Tout corriger"},
             Cas{kPorteePrisme, cmdRetablir, "Tout rétablir"},
             Cas{kPorteePrisme, cmdIgnorer, ""},
             Cas{kPorteeGraphiesIncoherentes, cmdIgnorer, "Ignorer les graphies incohérentes"},
             Cas{kPorteeGraphiesIncoherentes, cmdReactiver, "Réactiver les graphies incohérentes"},
             Cas{kPorteeGraphiesIncoherentes, cmdUniformiserGraphiesDifferentes,
                 "Uniformiser les graphies différentes"},
         }) {
        SCOPED_TRACE(std::to_string(c.portee) + " " + c.libelle);
        EXPECT_EQ(Texte(TraitementEnLot::LibelleMacro(c.portee, c.genre)), c.libelle);
    }
}

TEST(LibellesOperations, UneSeuleAlerteEnFinDeLot)
{
    UniChaine const titre(u"Correction");
    DAlerteInfo const une(DAlerteInfo::kErreur, UniChaine(u"Première"), UniChaine(u"Pourquoi"), titre);
    DAlerteInfo const deux(DAlerteInfo::kErreur, UniChaine(u"Seconde"), UniChaine(), titre);
    // An empty list still gives an alert, with a general text, so a caller that wants no alert
    // after a batch without errors has to decide that before calling.
    DAlerteInfo a = TraitementEnLot::AlerteFinale({}, titre);
    EXPECT_EQ(Texte(a.DonneMessage()), "Une erreur est survenue. L’opération n’a pas pu être complétée.");
    EXPECT_EQ(Texte(a.DonneExplication()), "Veuillez relancer le correcteur.");
    // A single error passes through with its own message and explanation; from two on, as checked
    // next, both are replaced by one general message and neither original text appears.
    a = TraitementEnLot::AlerteFinale({une}, titre);
    EXPECT_EQ(Texte(a.DonneMessage()), "Première");
    EXPECT_EQ(Texte(a.DonneExplication()), "Pourquoi");
    a = TraitementEnLot::AlerteFinale({une, deux}, titre);
    EXPECT_EQ(Texte(a.DonneMessage()), "Quorvel n’a pas pu corriger certaines détections.");
    EXPECT_EQ(Texte(a.DonneExplication()), "Veuillez effectuer les corrections manuellement.");
}

// ---- Batches ----

// A display of a document of a folder, and a row at a place of it.
class AffichageDoc : public Affichage {
public:
    // The document number is what orders rows of different displays in Ligne::EstAvantDansTexte;
    // the comparison reads the field directly.
    explicit AffichageDoc(int d) : document(d) {}
    int DonneNoDocument() const override { return document; }
    int document;
};

// A row's place is its display together with debut. Two rows with equal values of both share a
// place, which is what the grouping test relies on.
class Ligne : public ElementLDD {
public:
    Ligne(int d, Affichage *a) : debut(d), affichage(a) {}
    int DonneNbTextes() const override { return 1; }
    int DonneDebutDansPhrase() const override { return debut; }
    // Rows of different displays are ordered by document number, rows of one display by debut. The
    // comparison is strict: two rows at the same place are not before one another in either
    // direction, as a sort needs.
    bool EstAvantDansTexte(ElementLDD const &autre) const override
    {
        // The cast is unchecked, so the batches of this fixture may hold only Ligne objects, and
        // their displays must be AffichageDoc.
        auto const &l = static_cast<Ligne const &>(autre);
        if (affichage != l.affichage)
            return static_cast<AffichageDoc *>(affichage)->document < static_cast<AffichageDoc *>(l.affichage)->document;
        return debut < l.debut;
    }
    // Only cmdTaire can be refused, and it is refused by default, since permetTaire starts false;
    // this gives the tests a command that no row accepts.
    bool PermetCommande(eCommandesCorrecteur commande) const override { return commande != cmdTaire || permetTaire; }
    Affichage *DonneAffichage() const override { return affichage; }
    int debut;
    Affichage *affichage;
    bool permetTaire = false;
};

// Runs real batches of the controller with two things replaced: the clock, which moves only when a
// group is executed, and the execution of a group, which records what it was given and fails on
// request.
class Lots : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The link is made in both directions: the controller reports to the window, and the
        // window knows the controller it belongs to.
        ctrl.fenetre = &fenetre;
        fenetre.MetsCtrlCorrecteur(&ctrl);
        ctrl.horlogeLot = [this] { return temps; };
        // Each group takes half a second and answers what the case says.
        ctrl.executeurGroupe = [this](std::vector<Affichage::ElementCommande> const &groupe, bool &, int *code,
                                      std::vector<DAlerteInfo> *erreurs) {
            // The clock counts 60 to the second, so 30 is half a second. Slices are therefore
            // exact: four groups take 120, which is 2 s and not more, and the fifth brings 150.
            temps += 30;
            auto const *ligne = static_cast<Ligne const *>(groupe.front().element);
            // A group leaves one entry in faits, the place of its first row, however many rows it
            // has; its size goes to tailles at the same index.
            faits.push_back(ligne->debut);
            tailles.push_back(static_cast<int>(groupe.size()));
            EXPECT_TRUE(ctrl.occupay) << "the controller is busy during its batch";
            // Failures are looked up by place, so a test picks the failing group and its code by
            // filling echecs; a place that is absent succeeds.
            auto const echec = echecs.find(ligne->debut);
            if (echec == echecs.end())
                return true;
            *code = echec->second;
            // The place is part of the message, so that a test can tell which group's error ended
            // up in the alert.
            erreurs->push_back(DAlerteInfo(DAlerteInfo::kErreur,
                                           UniChaine(QString("Échec %1").arg(ligne->debut).toStdU16String()),
                                           UniChaine(), UniChaine()));
            return false;
        };
    }

    void TearDown() override { StockageReponse::LibereSingletons(); }

    // n rows, one per place, in the display of the document.
    std::vector<Affichage::ElementCommande> Cibles(int n, AffichageDoc *affichage, int premier = 0)
    {
        std::vector<Affichage::ElementCommande> cibles;
        for (int i = 0; i < n; ++i) {
            // The fixture owns the rows and the targets hold bare pointers. The unique_ptr keeps a
            // row's address fixed when lignes grows, so targets built earlier stay valid.
            lignes.push_back(std::make_unique<Ligne>(premier + i, affichage));
            cibles.push_back({lignes.back().get(), false});
        }
        return cibles;
    }

    // Declared before ctrl and so destroyed after it: the controller's pointer to the window stays
    // valid for its whole life.
    FenCorrecteurEnregistreuse fenetre;
    CtrlCorrecteur ctrl;
    uint64_t temps = 1000;
    std::vector<int> faits;
    std::vector<int> tailles;
    std::map<int, int> echecs;
    std::vector<std::unique_ptr<Ligne>> lignes;
    AffichageDoc doc0{0};
    AffichageDoc doc1{1};
};

TEST_F(Lots, TranchesDeDeuxPuisUneSecondeEtLaPageDeProgression)
{
    std::vector<int> parTranche;
    // The hook runs between slices, so each entry is the number of groups done when the batch gave
    // way.
    fenetre.avantTranche = [&](int) {
        parTranche.push_back(static_cast<int>(faits.size()));
    };
    // Twelve groups split as 5, 3, 3 and 1. After the first slice, two groups take 60, exactly 1 s
    // and not enough; the third makes 90 and ends the slice. The last group finishes the batch, so
    // there is no fourth entry.
    ctrl.TraiteCommandeSurElements(kOrigineMenus, Cibles(12, &doc0), false, cmdIgnorer, kPorteePlusieurs);
    ASSERT_EQ(faits.size(), 12u);
    // One page is shown for the whole batch, although it was interrupted three times.
    EXPECT_EQ(fenetre.NbProgressions(), 1);
    // The first slice yields once more than 2 s passed: after five
    // half-second groups; the later ones after three (more than 1 s).
    EXPECT_EQ(parTranche, (std::vector<int>{5, 8, 11}));
    EXPECT_FALSE(ctrl.occupay);
    EXPECT_EQ(ctrl.traitementEnLot, nullptr);
    // One macro around the whole batch.
    EXPECT_TRUE(fenetre.ARecu("DebuteMacroUndo \"Ignorer plusieurs cas\""));
    EXPECT_TRUE(fenetre.ARecu("TermineMacroUndo"));
}

TEST_F(Lots, UnLotCourtNeMontrePasDePageEtUnCasSeulNOuvrePasDeMacro)
{
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    // Four groups take exactly 2 s, which does not exceed the first slice, so the batch ends
    // without giving way and without a progress page.
    ctrl.TraiteCommandeSurElements(kOrigineMenus, Cibles(4, &doc0), false, cmdCorriger, kPorteeUnCas);
    EXPECT_EQ(faits.size(), 4u);
    EXPECT_EQ(fenetre.NbProgressions(), 0);
    // The scope of a single case has an empty macro label, and no macro is opened for it.
    EXPECT_FALSE(fenetre.ARecu("DebuteMacroUndo"));
    EXPECT_TRUE(crochet.Alertes().empty());
}

TEST_F(Lots, LesCiblesDUnMemeEndroitFontUnGroupeDansLOrdreDuTexte)
{
    std::vector<Affichage::ElementCommande> cibles = Cibles(3, &doc0, 10);
    // A second row at place 11, and the rows given out of order.
    lignes.push_back(std::make_unique<Ligne>(11, &doc0));
    // The flag differs from that of the other row at place 11, yet both must land in the same
    // group: the place alone decides.
    cibles.push_back({lignes.back().get(), true});
    // The targets now run 12, 11, 10, 11, so neither the order nor the grouping can come from the
    // input.
    std::swap(cibles[0], cibles[2]);
    // A row that refuses the command is dropped.
    lignes.push_back(std::make_unique<Ligne>(5, &doc0));
    cibles.push_back({lignes.back().get(), false});
    ctrl.TraiteCommandeSurElements(kOrigineMenus, cibles, false, cmdTaire, kPorteePlusieurs);
    EXPECT_TRUE(faits.empty()) << "no row allows silencing";
    ctrl.TraiteCommandeSurElements(kOrigineMenus, cibles, false, cmdIgnorer, kPorteePlusieurs);
    EXPECT_EQ(faits, (std::vector<int>{5, 10, 11, 12}));
    // Place 11 holds two rows and is executed once, as a group of two; the row at 5, added last,
    // comes first.
    EXPECT_EQ(tailles, (std::vector<int>{1, 1, 2, 1}));
}

TEST_F(Lots, CodesDEchecDeuxEtTroisEtLAlerteUnique)
{
    struct Cas {
        char const *nom;
        std::map<int, int> echecs;
        std::vector<int> faits;
        char const *alerte; // "" for none
    };
    // Groups 0–3 in document 0, 4–6 in document 1.
    for (Cas const &c : {
             Cas{"sans échec", {}, {0, 1, 2, 3, 4, 5, 6}, ""},
             Cas{"code 2 : le groupe est passé", {{1, 2}}, {0, 1, 2, 3, 4, 5, 6}, "Échec 1"},
             Cas{"deux codes 2 : une seule alerte", {{1, 2}, {5, 2}}, {0, 1, 2, 3, 4, 5, 6},
                 "Quorvel n’a pas pu corriger certaines détections."},
             Cas{"code 3 : le reste du document est passé", {{1, 3}}, {0, 1, 4, 5, 6}, "Échec 1"},
             Cas{"code 3 dans le dernier document : échec", {{5, 3}}, {0, 1, 2, 3, 4, 5}, "Échec 5"},
             Cas{"autre échec : le lot s’arrête", {{2, 1}}, {0, 1, 2}, "Échec 2"},
         }) {
        SCOPED_TRACE(c.nom);
        // A new hook for each case, so that its alerts are counted from none.
        CrochetAlertes crochet(DDialogue::kBoutonOk);
        // The fixture lives through all the cases of the loop, so the record of the previous one
        // has to be emptied by hand.
        faits.clear();
        echecs = c.echecs;
        std::vector<Affichage::ElementCommande> cibles = Cibles(4, &doc0, 0);
        for (auto const &cible : Cibles(3, &doc1, 4))
            cibles.push_back(cible);
        ctrl.estMultiDocument = true;
        ctrl.TraiteCommandeSurElements(kOrigineMenus, cibles, false, cmdCorriger, kPorteePrisme);
        EXPECT_EQ(faits, c.faits);
        if (std::string(c.alerte).empty()) {
            EXPECT_TRUE(crochet.Alertes().empty());
        } else {
            ASSERT_EQ(crochet.Alertes().size(), 1u);
            EXPECT_EQ(crochet.Alertes()[0].message.toStdString(), c.alerte);
        }
        EXPECT_FALSE(ctrl.occupay);
    }
}

TEST_F(Lots, LArretGardeLesGroupesFaitsEtMontreLesAlertesRecueillies)
{
    // The fault: a stop dropped the alerts collected before it.
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    // Both failures have code 2, which lets the batch go on; two errors are thus waiting when the
    // stop arrives after the fifth group.
    echecs = {{0, 2}, {2, 2}};
    fenetre.avantTranche = [&](int n) {
        if (n == 0) {
            // The stop is asked for from inside the batch, at its first pause, which is the moment
            // a click on the progress page could be handled.
            EXPECT_TRUE(ctrl.InterromptsTraitement());
        }
    };
    ctrl.TraiteCommandeSurElements(kOrigineMenus, Cibles(20, &doc0), false, cmdIgnorer, kPorteePlusieurs);
    EXPECT_EQ(faits.size(), 5u) << "the first slice's groups stay done";
    // Two collected errors give the single general alert, as at the normal end of a batch.
    ASSERT_EQ(crochet.Alertes().size(), 1u);
    EXPECT_EQ(crochet.Alertes()[0].message.toStdString(), "Quorvel n’a pas pu corriger certaines détections.");
    EXPECT_FALSE(ctrl.occupay);
    // The request must not outlive its batch, or the next one would stop at its first pause.
    EXPECT_FALSE(ctrl.annulationDemandee);
    // The macro is closed after a stop too; left open, it would swallow the operations that
    // follow.
    EXPECT_TRUE(fenetre.ARecu("TermineMacroUndo"));
}

TEST_F(Lots, UneCommandePendantUnLotEstRefusee)
{
    // The second command is sent only at the first pause. Its rows start at place 100, so any of
    // them that ran would show among the places 0 to 7.
    fenetre.avantTranche = [&](int n) {
        if (n == 0)
            ctrl.TraiteCommandeSurElements(kOrigineMenus, Cibles(3, &doc1, 100), false, cmdIgnorer,
                                           kPorteePlusieurs);
    };
    ctrl.TraiteCommandeSurElements(kOrigineMenus, Cibles(8, &doc0), false, cmdIgnorer, kPorteePlusieurs);
    EXPECT_EQ(faits, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(Lots, SansCibleRienNeSePasse)
{
    ctrl.TraiteCommandeSurElements(kOrigineMenus, {}, false, cmdCorriger, kPorteePlusieurs);
    // A target without a row is dropped like a refused one, and what remains is an empty batch: no
    // group runs, and the window hears of no macro and no progress page.
    ctrl.TraiteCommandeSurElements(kOrigineMenus, {{nullptr, false}}, false, cmdCorriger, kPorteePlusieurs);
    EXPECT_TRUE(faits.empty());
    EXPECT_TRUE(fenetre.Journal().isEmpty());
}

} // namespace
