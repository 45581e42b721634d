/*
 * Drives typing, deletion, corrections and undo through the text view, then compares the text, the
 * undo stack and what the recording controller saw. A user's edit is put to the controller, and
 * only if accepted does it change the text and become, or join, a command on the stack.
 * Corrections are pushed as commands already carried out and run only when undone or redone. An
 * undo that is refused, fails or no longer fits the text leaves the stack empty. The view and
 * controller are new for each test, so counts start from zero.
 */
#include <QTest>
#include <QUndoStack>

#include "Quorvel/correction-zone/OperationUndoQt.h"
#include "Quorvel/tests/correction-zone/EssaisVue.h"

using namespace essais_zone;

namespace {

class EditionVue : public EssaiVue {
protected:
    void SetUp() override
    {
        EssaiVue::SetUp();
        // The base class must create the view first. Passing true does not block edits here: the
        // keys typed by the tests still change the text.
        vue->MetsLectureSeule(true);
        vue->setFocus();
    }
    // Equal bounds make an empty selection, which is simply the caret.
    void Place(int position) { vue->SelectionneIntervalle(position, position, false, false); }
    OperationUndoQt const *Commande(int i) const
    {
        // Gives null when the index is out of range or the command is of another type, so tests
        // assert the count before reading a command.
        return dynamic_cast<OperationUndoQt const *>(vue->DonnePileUndo()->command(i));
    }
    int NombreCommandes() const { return vue->DonnePileUndo()->count(); }
};

using UndoVue = EditionVue;

} // namespace

TEST_F(EditionVue, FrappeVetteeEtFusionnee)
{
    QString const texte = Remplis(Phrases("fr").mid(0, 1));
    int const p = PositionMot(texte, QStringLiteral("partira"));
    Place(p);
    QTest::keyClicks(vue, QStringLiteral("abc"));
    EXPECT_EQ(Texte(), texte.left(p) + QStringLiteral("abc") + texte.mid(p));
    EXPECT_EQ(ctrl.acceptations.size(), 3);
    // The controller records "start-end:text"; an insertion has equal bounds, so a letter typed at
    // 40 reads "40-40:a". Each letter is vetted on its own even though the three share one
    // command.
    EXPECT_EQ(ctrl.acceptations.value(0), QStringLiteral("%1-%1:a").arg(p));
    EXPECT_EQ(ctrl.notes.size(), 3);
    ASSERT_EQ(NombreCommandes(), 1);
    EXPECT_EQ(Commande(0)->DonneInsere(), QStringLiteral("abc"));
    EXPECT_TRUE(vue->MinuterieEdition().isActive());
    // Closes the current command to merging, so the next letter opens a second one although it
    // directly follows the others.
    vue->IncrementeCompteurUndo();
    QTest::keyClicks(vue, QStringLiteral("d"));
    EXPECT_EQ(NombreCommandes(), 2);
    EXPECT_EQ(vue->textCursor().position(), p + 4);
}

TEST_F(EditionVue, EffacementsEnArriereEtEnAvantFusionnent)
{
    QString const texte = Remplis(Phrases("en").mid(0, 1));
    int const p = 10;
    Place(p);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(vue, Qt::Key_Backspace);
    ASSERT_EQ(NombreCommandes(), 1);
    // Backspace from 10 removes the characters at 9, 8 and 7 in turn; the merged command holds
    // them in document order and starts at 7.
    EXPECT_EQ(Commande(0)->DonneRetire(), texte.mid(p - 3, 3));
    EXPECT_EQ(Commande(0)->DonnePosition(), p - 3);
    // A typed character at the deletion's position joins its command.
    QTest::keyClicks(vue, QStringLiteral("x"));
    EXPECT_EQ(NombreCommandes(), 1);
    // Without this step the deletions below would not be sure to start a command of their own.
    vue->IncrementeCompteurUndo();
    Place(20);
    QString const avant = Texte();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(vue, Qt::Key_Delete);
    ASSERT_EQ(NombreCommandes(), 2);
    // Delete leaves the caret in place, so the position stays 20 while the removed text grows to
    // the right.
    EXPECT_EQ(Commande(1)->DonneRetire(), avant.mid(20, 3));
    EXPECT_EQ(Commande(1)->DonnePosition(), 20);
}

TEST_F(EditionVue, SautDeLigneAvaleLesEspacesHorizontauxSeulement)
{
    struct {
        char const *nom;
        QString texte;
        QString attendu;
        QString retire;
    } const cas[] = {
        {"devant des espaces", QStringLiteral("Bonjour   tout le monde"), QStringLiteral("Bonjour\ntout le monde"),
         QStringLiteral("   ")},
        {"devant une insecable et une tabulation", QStringLiteral("Bonjour\u00a0\ttout"),
         QStringLiteral("Bonjour\ntout"), QStringLiteral("\u00a0\t")},
        {"devant une lettre", QStringLiteral("Bonjourtout"), QStringLiteral("Bonjour\ntout"), QString()},
        // The Part's white space includes line breaks: Enter before blank lines
        // would delete them.
        {"devant des lignes vides", QStringLiteral("Bonjour\n\ntout"), QStringLiteral("Bonjour\n\n\ntout"), QString()},
    };
    for (auto const &c : cas) {
        // Empties the text and the stack, so that the count of one below belongs to this case
        // alone. Filling the view adds no command.
        vue->Reinitialise();
        Remplis({c.texte});
        // Position 7 is just after "Bonjour", before whatever the case puts there.
        Place(7);
        QTest::keyClick(vue, Qt::Key_Return);
        EXPECT_EQ(Texte(), c.attendu) << c.nom;
        ASSERT_EQ(NombreCommandes(), 1) << c.nom;
        // The swallowed spaces and the new line belong to one command: for three spaces, it
        // removes "   " and inserts a line feed.
        EXPECT_EQ(Commande(0)->DonneRetire(), c.retire) << c.nom;
        EXPECT_EQ(Commande(0)->DonneInsere(), QStringLiteral("\n")) << c.nom;
    }
}

TEST_F(EditionVue, EditionRefuseeLaisseTexteCurseurEtPile)
{
    QString const texte = Remplis(Phrases("fr").mid(0, 2));
    // Set after the filling, this makes the controller refuse every edit from here on.
    ctrl.accepte = [](int, int, QString const &) { return false; };
    Place(0);
    QTest::keyClicks(vue, QStringLiteral("z"));
    EXPECT_EQ(Texte(), texte);
    EXPECT_EQ(NombreCommandes(), 0);
    EXPECT_EQ(vue->textCursor().position(), 0);
    EXPECT_TRUE(ctrl.notes.isEmpty());
    // The forbidden cursor shows a moment; the thread goes on meanwhile.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
    EXPECT_TRUE(AttendsQue([] { return QApplication::overrideCursor() == nullptr; }));
    // Pasting a large text is refused whole too.
    QString gros(1 << 20, QLatin1Char('a'));
    vue->insertPlainText(gros);
    EXPECT_EQ(Texte(), texte);
    // The override cursor belongs to the whole application, so it must be gone before the next
    // test starts.
    AttendsQue([] { return QApplication::overrideCursor() == nullptr; });
}

TEST_F(EditionVue, EditionCommeUtilisateurVetteeEtReportee)
{
    QString const texte = Remplis(Phrases("en").mid(0, 1));
    // The last argument true treats the replacement as the user's own: it is vetted, reported and
    // can be undone.
    vue->RemplaceIntervalle(0, 3, UniChaine(QStringLiteral("One")), true);
    EXPECT_EQ(Texte(), QStringLiteral("One") + texte.mid(3));
    EXPECT_EQ(ctrl.acceptations.value(0), QStringLiteral("0-3:One"));
    EXPECT_EQ(ctrl.reports, 1);
    EXPECT_EQ(NombreCommandes(), 1);
}

TEST_F(UndoVue, CorrectionPasAppliqueeDeuxFoisParLEmpilement)
{
    Remplis(Phrases("fr").mid(0, 1));
    int executions = 0;
    vue->AjouteOperationUndo(new OperationComptee(&executions, {}, QStringLiteral("Corriger")));
    // QUndoStack runs redo as soon as a command is pushed. The correction is already in the text
    // by then, so that first redo must do nothing.
    EXPECT_EQ(executions, 0);
    EXPECT_EQ(vue->DonnePileUndo()->undoText(), QStringLiteral("Corriger"));
    // True undoes and false redoes; the counter rises for both.
    vue->AnnuleOuRetablis(true);
    EXPECT_EQ(executions, 1);
    EXPECT_EQ(ctrl.finsAnnulation, 1);
    vue->AnnuleOuRetablis(false);
    EXPECT_EQ(executions, 2);
    EXPECT_EQ(ctrl.finsAnnulation, 2);
    EXPECT_FALSE(vue->RienAAnnuler());
    EXPECT_FALSE(vue->PeutRetablir());
}

TEST_F(UndoVue, MacroDeCorrectionsEtAnnulationDUneFrappe)
{
    QString const texte = Remplis(Phrases("fr").mid(0, 1));
    int executions = 0;
    vue->DebuteMacroUndo(UniChaine(QStringLiteral("Tout corriger")));
    vue->AjouteOperationUndo(new OperationComptee(&executions, {}));
    vue->AjouteOperationUndo(new OperationComptee(&executions, {}));
    vue->TermineMacroUndo();
    vue->AnnuleOuRetablis(true);
    EXPECT_EQ(executions, 2);
    // The macro is one step: both corrections are undone, but the end of the undo is announced
    // once.
    EXPECT_EQ(ctrl.finsAnnulation, 1);
    vue->VideUndo();
    Place(3);
    QTest::keyClicks(vue, QStringLiteral("xy"));
    int const reports = ctrl.reports;
    QTest::keyClick(vue, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Texte(), texte);
    // Undoing typed text does not announce the end of a correction undo, so the count stays at 1,
    // while the reports still rise.
    EXPECT_EQ(ctrl.finsAnnulation, 1);
    EXPECT_EQ(ctrl.reports, reports + 2);
    QTest::keyClick(vue, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Texte(), texte.left(3) + QStringLiteral("xy") + texte.mid(3));
}

TEST_F(UndoVue, ContexteChangeVideLaPile)
{
    QString const texte = Remplis(Phrases("en").mid(0, 1));
    Place(10);
    QTest::keyClicks(vue, QStringLiteral("abc"));
    // The text right after the edit changes behind the command's back.
    vue->RemplaceIntervalle(13, 15, UniChaine(QStringLiteral("ZZ")), false);
    QString const avant = Texte();
    vue->AnnuleOuRetablis(true);
    // The command no longer finds the text it was made in, so the undo writes nothing and drops
    // the stack.
    EXPECT_EQ(Texte(), avant);
    EXPECT_EQ(NombreCommandes(), 0);
}

TEST_F(UndoVue, CorrectionEnEchecTermineLAnnulation)
{
    Remplis(Phrases("fr").mid(0, 1));
    int executions = 0;
    vue->DebuteMacroUndo(UniChaine(QStringLiteral("Tout corriger")));
    vue->AjouteOperationUndo(new OperationComptee(&executions, {}));
    // The function's result decides the outcome: false makes the operation fail, but its run is
    // still counted.
    vue->AjouteOperationUndo(new OperationComptee(&executions, [] { return false; }));
    vue->AjouteOperationUndo(new OperationComptee(&executions, {}));
    vue->TermineMacroUndo();
    vue->AnnuleOuRetablis(true);
    // Undone from the last: the second fails, the first is not run, and the
    // stack is cleared at the end of the run.
    EXPECT_EQ(executions, 2);
    EXPECT_EQ(NombreCommandes(), 0);
    EXPECT_TRUE(vue->RienAAnnuler());
}

TEST_F(UndoVue, RefusPendantUneAnnulationVideLaPile)
{
    QString const texte = Remplis(Phrases("fr").mid(0, 1));
    Place(5);
    QTest::keyClicks(vue, QStringLiteral("ab"));
    // The letters are accepted first and only their removal is refused, since an undo is vetted
    // like any other edit.
    ctrl.accepte = [](int, int, QString const &) { return false; };
    vue->AnnuleOuRetablis(true);
    EXPECT_EQ(Texte(), texte.left(5) + QStringLiteral("ab") + texte.mid(5));
    EXPECT_EQ(NombreCommandes(), 0);
    AttendsQue([] { return QApplication::overrideCursor() == nullptr; });
}

// A write of the corrector (a proposal, a correction) reads back from the
// view as the document holds it: the view's copy takes the edit in place
// when the document keeps the text as it is, and is read again otherwise.
TEST_F(EditionVue, UneEcritureDuCorrecteurSeLitCommeLeDocument)
{
    // Bounds of -1 stand for the end of the text, whose length is known only once the view is
    // filled.
    struct Cas {
        char const *nom;
        int debut, fin;
        QString texte;
    };
    for (Cas const &c : {Cas{"a word", 3, 7, QStringLiteral("sage")}, Cas{"an insertion", 0, 0, QStringLiteral("Oui. ")},
                         Cas{"a removal", 2, 9, QString()}, Cas{"a line feed", 10, 11, QStringLiteral("\n")},
                         Cas{"a carriage return", 10, 11, QStringLiteral("\r")},
                         Cas{"a paragraph separator", 10, 11, QString(QChar::ParagraphSeparator)},
                         Cas{"at the very end", -1, -1, QStringLiteral(" Fin.")}}) {
        SCOPED_TRACE(c.nom);
        vue->Reinitialise();
        Remplis(Phrases("fr").mid(0, 2));
        int const longueur = vue->DonneLongueurTexte();
        int const debut = c.debut < 0 ? longueur : c.debut;
        int const fin = c.fin < 0 ? longueur : c.fin;
        vue->RemplaceIntervalle(debut, fin, UniChaine(c.texte), false);
        // The raw text keeps characters such as no-break spaces, which toPlainText would turn into
        // plain ones. It separates paragraphs with U+2029, replaced below by the line feed the
        // view uses.
        QString lu = vue->document()->toRawText();
        lu.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        EXPECT_EQ(Texte(), lu);
        // The length is checked apart from the text, as the view gives it through its own method.
        EXPECT_EQ(vue->DonneLongueurTexte(), static_cast<int>(lu.size()));
    }
}
