/*
 * Exercises a corrector window that records the calls it receives, with its text, selection and
 * undo stack, and the engine shared by the corrector tests. A small operation replaces a range and
 * changes direction at each run, so that undo and redo can be followed in the text, in the
 * window's journal and in a list of runs. The change is made in the text first and the operation
 * recorded afterwards, from which point the window's stack owns it. The last test links a
 * controller and the window to each other and counts the list refreshes.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"

namespace {

using soutien_quorvel::CommandeUndoCorrection;
using soutien_quorvel::FenCorrecteurEnregistreuse;
using soutien_quorvel::MoteurCorrecteur;

// An operation that replaces a range of the window's text and puts it back on
// every second run, as a correction and its undo do; it logs its runs.
class OperationRemplacement : public OperationUndo {
public:
    // The window and the list of runs are held by reference and must outlive the operation, whose
    // destructor still writes to the list.
    OperationRemplacement(FenCorrecteurEnregistreuse &f, int debut, QString avant, QString apres, bool groupe,
                          QStringList &execs)
        : fenetre(f), debut(debut), avant(std::move(avant)), apres(std::move(apres)), groupe(groupe), execs(execs)
    {
    }
    ~OperationRemplacement() override { execs.append(QStringLiteral("detruite")); }

    // Which text should be in place depends on the direction. If the range does not hold it,
    // nothing changes and the answer is false, so a shifted text is not overwritten.
    bool Execute() override
    {
        QString const &actuel = applique ? apres : avant;
        QString const &autre = applique ? avant : apres;
        if (fenetre.Texte().mid(debut, actuel.size()) != actuel)
            return false;
        // The end follows the text now in place, since both texts may differ in length: undoing
        // "mangé" at 5 replaces 5 to 10, and redoing from "manger" replaces 5 to 11.
        fenetre.RemplaceIntervalle(debut, debut + static_cast<int>(actuel.size()), UniChaine(autre), false);
        applique = !applique;
        execs.append(applique ? QStringLiteral("applique") : QStringLiteral("annule"));
        return true;
    }
    bool EstDansGroupe() const override { return groupe; }
    UniChaine DonneLibelle() const override { return UniChaine(QStringLiteral("Corriger « %1 »").arg(avant)); }

    // The operation has run once when it is recorded.
    bool applique = true;

private:
    FenCorrecteurEnregistreuse &fenetre;
    int debut;
    QString avant, apres;
    bool groupe;
    QStringList &execs;
};

TEST(FenCorrecteurEnregistreuse, OperationsDeTexte)
{
    FenCorrecteurEnregistreuse fenetre(QStringLiteral("Le chat dors."));
    struct Cas {
        char const *nom;
        int debut, fin;
        char const *texte;
        char const *attendu;
    };
    // The cases build on each other, each starting from the text the previous one left. In the
    // third, -1 means the end, so the full stop at 18 is replaced. In the last, 50 and 90 are
    // brought back to the length, 20, and the text is appended.
    Cas const cas[] = {
        {"remplace", 8, 12, "dort", "Le chat dort."},
        {"insere", 3, 3, "petit ", "Le petit chat dort."},
        {"jusqu'a la fin (-1)", 18, -1, " !", "Le petit chat dort !"},
        {"bornes hors du texte", 50, 90, ".", "Le petit chat dort !."},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        fenetre.RemplaceIntervalle(c.debut, c.fin, UniChaine(QString::fromUtf8(c.texte)), true);
        EXPECT_EQ(fenetre.Texte(), QString::fromUtf8(c.attendu));
        EXPECT_EQ(QString(fenetre.DonneToutLeTexte()), fenetre.Texte());
    }
    // Takes out " petit", the characters 2 to 7; the end is exclusive.
    fenetre.SupprimeTexte(2, 8);
    EXPECT_EQ(fenetre.Texte(), QStringLiteral("Le chat dort !."));
    EXPECT_EQ(QString(fenetre.DonneTexte(3, 7)), QStringLiteral("chat"));
    EXPECT_EQ(QString(fenetre.DonneTexte(8, -1)), QStringLiteral("dort !."));
    // The caret is placed before the anchor's counterpart in argument order, 7 then 3, and the
    // selected text is the same as for a forward selection.
    fenetre.MetsSelection(7, 3);
    EXPECT_EQ(QString(fenetre.DonneTexteSelectionne()), QStringLiteral("chat"));
    int position = -1, ancre = -1;
    fenetre.DonneSelection(position, ancre);
    EXPECT_EQ(position, 7);
    EXPECT_EQ(ancre, 3);
    fenetre.DeselectionneTexte();
    EXPECT_TRUE(fenetre.DonneTexteSelectionne().EstVide());
    EXPECT_EQ(fenetre.DonneLongueurTexte(), 15);
    // The journal keeps the arguments as text, the trailing 1 being the true passed in the loop
    // above.
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("RemplaceIntervalle 8 12 \"dort\" 1")));
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("SupprimeTexte 2 8")));
    fenetre.AjusteBoutonsEtMenus(cmdSuivante | cmdDictionnaires);
    EXPECT_EQ(fenetre.Journal().constLast(), QStringLiteral("AjusteBoutonsEtMenus 0x100400"));
}

TEST(FenCorrecteurEnregistreuse, AnnulerEtRetablirParLaPile)
{
    // The operations log into execs until the window's stack deletes them.
    QStringList execs;
    FenCorrecteurEnregistreuse fenetre(QStringLiteral("Il a manger."));
    // The controller has applied the correction, then records it.
    auto *op = new OperationRemplacement(fenetre, 5, QStringLiteral("manger"), QStringLiteral("mangé"), false, execs);
    fenetre.RemplaceIntervalle(5, 11, UniChaine(u"mangé"), false);
    // Clears the direct replacement from the journal, so the full comparison further down starts
    // with the recording of the operation.
    fenetre.ViderJournal();
    // QUndoStack runs redo as soon as a command is pushed. The correction is already in the text,
    // so that first redo must be skipped.
    fenetre.AjouteOperationUndo(op);
    // The push's redo does not run the operation again.
    EXPECT_TRUE(execs.isEmpty());
    EXPECT_EQ(fenetre.Texte(), QStringLiteral("Il a mangé."));
    ASSERT_EQ(fenetre.Pile().count(), 1);
    auto const *commande = dynamic_cast<CommandeUndoCorrection const *>(fenetre.Pile().command(0));
    ASSERT_NE(commande, nullptr);
    EXPECT_EQ(commande->Genre(), 2);
    EXPECT_EQ(commande->text(), QStringLiteral("Corriger « manger »"));
    // In Qt an id of -1 means that a command is never merged with its neighbour, so each
    // correction stays a separate undo step.
    EXPECT_EQ(commande->id(), -1);
    EXPECT_FALSE(fenetre.RienAAnnuler());

    fenetre.Pile().undo();
    EXPECT_EQ(fenetre.Texte(), QStringLiteral("Il a manger."));
    EXPECT_TRUE(fenetre.PeutRetablir());
    fenetre.Pile().redo();
    EXPECT_EQ(fenetre.Texte(), QStringLiteral("Il a mangé."));
    EXPECT_EQ(execs, (QStringList{"annule", "applique"}));
    // The queries about undo and redo are logged too, which is why they appear between the
    // replacements.
    EXPECT_EQ(fenetre.Journal(),
              (QStringList{QStringLiteral("AjouteOperationUndo \"Corriger « manger »\""), "RienAAnnuler",
                           QStringLiteral("RemplaceIntervalle 5 10 \"manger\" 0"), "PeutRetablir",
                           QStringLiteral("RemplaceIntervalle 5 11 \"mangé\" 0")}));
    // Clearing the stack deletes the command and with it the operation, as the last entry of the
    // list shows.
    fenetre.VideUndo();
    EXPECT_EQ(fenetre.Pile().count(), 0);
    EXPECT_EQ(execs.constLast(), QStringLiteral("detruite"));
}

TEST(FenCorrecteurEnregistreuse, MacroDOperationsGroupees)
{
    QStringList execs;
    FenCorrecteurEnregistreuse fenetre(QStringLiteral("aa bb"));
    fenetre.DebuteMacroUndo(UniChaine(u"Corriger ces cas"));
    // Both replacements keep the length, so the second position, 3, is still right after the first
    // one.
    for (int debut : {0, 3}) {
        QString const avant = fenetre.Texte().mid(debut, 2);
        fenetre.RemplaceIntervalle(debut, debut + 2, UniChaine(avant.toUpper()), false);
        fenetre.AjouteOperationUndo(new OperationRemplacement(fenetre, debut, avant, avant.toUpper(), true, execs));
    }
    fenetre.TermineMacroUndo();
    // A close without an open macro leaves the stack alone.
    fenetre.TermineMacroUndo();
    EXPECT_EQ(fenetre.Texte(), QStringLiteral("AA BB"));
    // Two operations, one step: the stack holds just the macro, and the operations are its
    // children.
    ASSERT_EQ(fenetre.Pile().count(), 1);
    EXPECT_EQ(fenetre.Pile().command(0)->text(), QStringLiteral("Corriger ces cas"));
    // Operations of a batch carry no label of their own.
    EXPECT_TRUE(fenetre.Pile().command(0)->child(0)->text().isEmpty());
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("AjouteOperationUndo -")));
    // A single undo reverts both replacements, and a single redo applies them again.
    fenetre.Pile().undo();
    EXPECT_EQ(fenetre.Texte(), QStringLiteral("aa bb"));
    fenetre.Pile().redo();
    EXPECT_EQ(fenetre.Texte(), QStringLiteral("AA BB"));
}

TEST(MoteurCorrecteur, MoteurDemarreSurLesModulesPreparesEtDossierDEtats)
{
    ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
    EXPECT_EQ(MoteurCorrecteur::CodeDemarrage(), libparlance::kChargementReussi);
    EXPECT_NE(DonneModuleDeLangue(eLangue::Francais), nullptr);
    EXPECT_NE(DonneModuleDeLangue(eLangue::Anglais), nullptr);
    QString const dossier = MoteurCorrecteur::DossierEtats();
    ASSERT_FALSE(dossier.isEmpty());
    // The engine must really use the prepared state folder, not merely report one.
    EXPECT_EQ(QString(MoteurCorrecteur::Contexte()->DonnePrefsPrivees().DonneCheminDossierEtatCorr()), dossier);
}

TEST(MoteurCorrecteur, ControleurSurLaFenetreEnregistreuse)
{
    FenCorrecteurEnregistreuse fenetre(QStringLiteral("Texte."));
    // Declared after the window, so it is destroyed first and its pointer to the window stays
    // valid throughout its life.
    CtrlCorrecteur ctrl(*MoteurCorrecteur::Contexte(), false);
    ctrl.fenetre = &fenetre;
    fenetre.MetsCtrlCorrecteur(&ctrl);
    EXPECT_EQ(fenetre.DonneCtrlCorrecteur(), &ctrl);
    {
        // The inner scope sets when the guard ends: the refresh requested while it lives is held
        // back until its destructor runs, before the count is taken.
        CtrlCorrecteur::StSuiviListe suivi(ctrl);
        ctrl.TraiteAvis(202, nullptr);
    }
    // Held while the guard ran, rebuilt once at its end.
    EXPECT_EQ(fenetre.Journal().count(QStringLiteral("ActualiseListeDetections")), 1);
}

} // namespace
