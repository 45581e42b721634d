// Correcting, ignoring, undoing and redoing through the controller's commands,
// end to end on the staged French modules with the engine's worker threads,
// the recording window (its QUndoStack takes the operations) and the test
// agent. After every step the document, the window and the engine hold one
// text, and the controller's totals equal the counts made again from zero.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/corrector/OperationUndoCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/StockageReponse.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/results/ResAnalyse.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/Profil.h"
#include "Quorvel/detections/Souligne.h"
#include "Quorvel/tests/soutien/DocumentMotsTusEssai.h"

using soutien_quorvel::AgentTexteurEssai;
using soutien_quorvel::FenCorrecteurEnregistreuse;
using soutien_quorvel::MoteurCorrecteur;

namespace {

// Two unknown words (which can be ignored, not corrected), two agreement
// errors with a correction and two doubled spaces, as the staged modules find
// them.
std::u16string const kTexte = u"Les arbers du jardin sont grands. Qui a laissé la porte du  jardin ouverte cette "
                              u"nuit\u00a0? Il fait cahud  aujourd’hui. Les enfant joue dans la cour. Elle sont "
                              u"partie hier.";

// Comparisons go through UTF-8 so that a failing expectation prints both texts as readable
// strings; searches and cuts in the tests stay on the UTF-16 text, where offsets are counted.
std::string Utf8(std::u16string const &u) { return QString::fromStdU16String(u).toStdString(); }

class CorrectionsUndo : public ::testing::Test {
protected:
    // The order matters: the slice budget is set before any analysis starts, the agent exists
    // before the controller attaches to it, and the wait comes last because the tests look up
    // detections straight away. A fatal assertion here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        // The budget is static, so a value set by another controller in the same process would
        // otherwise carry over into these tests.
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
        agent = std::make_unique<AgentTexteurEssai>(std::vector<std::u16string>{kTexte});
        ctrl = soutien_quorvel::CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre);
        ctrl->AttacheTexteur(agent.get());
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    }

    void TearDown() override
    {
        // The controller goes first, while the agent and the window it was given are still alive,
        // and the shared singletons are released after it.
        soutien_quorvel::DetruisCorrecteur(ctrl);
        StockageReponse::LibereSingletons();
    }

    std::u16string TexteFenetre() const { return soutien_quorvel::TexteFenetre(fenetre); }

    std::u16string TexteMoteur() const { return soutien_quorvel::TexteMoteur(*ctrl); }

    // The three expectations are non-fatal, so one run shows which of the document, the window and
    // the engine has drifted from the others. Zone 0 is enough because the agent is built with a
    // single text.
    void VerifieTroisTextes(std::u16string const &attendu)
    {
        EXPECT_EQ(Utf8(agent->Zone(0).Texte()), Utf8(attendu));
        EXPECT_EQ(Utf8(TexteFenetre()), Utf8(attendu));
        EXPECT_EQ(Utf8(TexteMoteur()), Utf8(attendu));
    }

    void VerifieStatistiques(char const *etape) { soutien_quorvel::VerifieStatistiquesRecomptees(*ctrl, etape); }

    // What the totals count as to treat, over every prism.
    int ATraiter() const
    {
        // The tests compare this sum with an earlier value of itself, so it need not equal the
        // number of detections in the text.
        int n = 0;
        for (auto const &e : ctrl->statsTotales.compteursParFiltre)
            n += e.second.aTraiter;
        return n;
    }

    // The kind narrows the lookup to a detection that permits that command, and null means that
    // there is none. The tests use this to read a detection's state: an ignored word answers to
    // cmdReactiver and no longer to cmdIgnorer. They look the detection up again after a step
    // instead of keeping the earlier pointer.
    Detection *DetectionSur(std::u16string const &mot, eCommandesCorrecteur genre = cmdAucune) const
    {
        return soutien_quorvel::DetectionSurMot(*ctrl, fenetre, mot, genre);
    }

    // A fatal assertion ends the function it stands in, so a timeout here is recorded as a failure
    // while the calling test goes on to its next line.
    void Attends() { ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl)); }

    // Members are destroyed in reverse order, so the controller, declared last, goes before the
    // agent and the window.
    FenCorrecteurEnregistreuse fenetre;
    std::unique_ptr<AgentTexteurEssai> agent;
    std::unique_ptr<CtrlCorrecteur> ctrl;
};

TEST_F(CorrectionsUndo, CorrigerAnnulerRefaireSuitLesTroisTextesEtLesComptes)
{
    // Collects the alerts raised from here on; the last line of the test requires that no step
    // raised one.
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    VerifieStatistiques("au départ");
    // The walk reaches the agreement error.
    bool atteint = false;
    // The flag is tested first, so the walk stops on the detection it has reached instead of
    // moving one further. It also stops when there is no next detection, which the assertion after
    // the loop turns into a failure.
    while (!atteint && ctrl->VaADetectionSuivante()) {
        int position = 0;
        int ancre = 0;
        fenetre.DonneSelection(position, ancre);
        // The caret may stand at either end of the selection, so the lower of the two offsets is
        // its start. In the staged text "enfant" covers offsets 120 to 126: with 126 and 120 the
        // cut starts at 120 and its six characters are the word.
        atteint = TexteFenetre().substr(static_cast<std::size_t>(std::min(position, ancre)), 6) == u"enfant";
    }
    ASSERT_TRUE(atteint);
    EXPECT_EQ(DetectionSur(u"arbers", cmdCorriger), nullptr) << "an unknown word has no sure correction";
    Detection *d = DetectionSur(u"enfant", cmdCorriger);
    ASSERT_NE(d, nullptr);
    ctrl->TraiteCommandeSurElements(kOrigineMenus, {{d, false}}, false, cmdCorriger, kPorteeUnCas);
    Attends();
    std::u16string const corrige = agent->Zone(0).Texte();
    EXPECT_NE(Utf8(corrige), Utf8(kTexte));
    // The old wording is searched for instead of comparing with a fixed sentence, so the test
    // doesn't depend on which word the engine changes. "Les enfants joue", for example, no longer
    // contains "Les enfant joue".
    EXPECT_EQ(corrige.find(u"Les enfant joue"), std::u16string::npos);
    VerifieTroisTextes(corrige);
    ASSERT_EQ(fenetre.Pile().count(), 1);
    EXPECT_EQ(fenetre.Pile().text(0).toStdString(), "Corriger «\u00a0enfant\u00a0»");
    // A single case goes onto the stack as one operation of its own, with no macro opened around
    // it.
    EXPECT_FALSE(fenetre.ARecu("DebuteMacroUndo"));
    VerifieStatistiques("après la correction");

    fenetre.Annule();
    Attends();
    VerifieTroisTextes(kTexte);
    // Undoing moves the stack's index back from 1 to 0 but keeps the command, which is why its
    // label can still be read as the redo text.
    EXPECT_EQ(fenetre.Pile().index(), 0);
    EXPECT_EQ(fenetre.Pile().redoText().toStdString(), "Corriger «\u00a0enfant\u00a0»") << "the label stays";
    VerifieStatistiques("après l’annulation");
    EXPECT_NE(DetectionSur(u"enfant", cmdCorriger), nullptr) << "the error is found again";

    fenetre.Refais();
    Attends();
    VerifieTroisTextes(corrige);
    VerifieStatistiques("après le rétablissement");

    // And once more back: the operation alternates for as long as it lives.
    fenetre.Annule();
    Attends();
    VerifieTroisTextes(kTexte);
    VerifieStatistiques("après la seconde annulation");
    EXPECT_TRUE(crochet.Alertes().empty());
}

TEST_F(CorrectionsUndo, IgnorerPlusieursCasFaitUneMacroQuUneAnnulationDefait)
{
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    Detection *a = DetectionSur(u"arbers", cmdIgnorer);
    Detection *b = DetectionSur(u"cahud", cmdIgnorer);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Taken before the command, as the reference for both the drop after ignoring and the exact
    // return after undoing.
    int const aTraiter = ATraiter();
    ASSERT_GT(aTraiter, 0);
    // Given out of text order: the command sorts them.
    ctrl->TraiteCommandeSurElements(kOrigineMenus, {{b, false}, {a, false}}, false, cmdIgnorer, kPorteePlusieurs);
    Attends();
    ASSERT_EQ(fenetre.Pile().count(), 1) << "one macro";
    EXPECT_EQ(fenetre.Pile().text(0).toStdString(), "Ignorer plusieurs cas");
    EXPECT_EQ(fenetre.Pile().command(0)->childCount(), 2);
    EXPECT_TRUE(fenetre.Pile().command(0)->child(0)->text().isEmpty()) << "operations of a batch have no label";
    // Ignored: re-activation is what they allow now.
    EXPECT_NE(DetectionSur(u"arbers", cmdReactiver), nullptr);
    EXPECT_NE(DetectionSur(u"cahud", cmdReactiver), nullptr);
    EXPECT_LT(ATraiter(), aTraiter) << "ignored detections are no longer to treat";
    VerifieStatistiques("après ignorer");
    // Ignoring changes the state of the detections and the totals, not the text.
    VerifieTroisTextes(kTexte);

    fenetre.Annule();
    Attends();
    EXPECT_NE(DetectionSur(u"arbers", cmdIgnorer), nullptr);
    EXPECT_NE(DetectionSur(u"cahud", cmdIgnorer), nullptr);
    // The undo must also take re-activation away again; finding cmdIgnorer alone would not show
    // that the ignored state is gone.
    EXPECT_EQ(DetectionSur(u"arbers", cmdReactiver), nullptr);
    EXPECT_EQ(ATraiter(), aTraiter);
    VerifieStatistiques("après l’annulation");

    fenetre.Refais();
    Attends();
    EXPECT_NE(DetectionSur(u"arbers", cmdReactiver), nullptr);
    EXPECT_NE(DetectionSur(u"cahud", cmdReactiver), nullptr);
    VerifieStatistiques("après le rétablissement");
    EXPECT_TRUE(crochet.Alertes().empty());
}

TEST_F(CorrectionsUndo, UneAnnulationQuiEchoueGardeSonGenreEtVideLHistorique)
{
    // The fault: a failed run turned its kind all the same, so the next
    // redo applied to a text that had not changed.
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    // The word occurs twice, in "sont grands" and in "Elle sont"; asking for cmdCorriger limits
    // the lookup to a detection that has a correction.
    Detection *d = DetectionSur(u"sont", cmdCorriger);
    ASSERT_NE(d, nullptr);
    ctrl->TraiteCommandeSurElements(kOrigineMenus, {{d, false}}, false, cmdCorriger, kPorteeUnCas);
    Attends();
    std::u16string const corrige = agent->Zone(0).Texte();
    EXPECT_NE(Utf8(corrige), Utf8(kTexte));
    VerifieTroisTextes(corrige);
    ASSERT_EQ(fenetre.Pile().count(), 1);
    auto const *commande =
        dynamic_cast<soutien_quorvel::CommandeUndoCorrection const *>(fenetre.Pile().command(0));
    ASSERT_NE(commande, nullptr);
    auto const *operation = dynamic_cast<OperationUndoCorrecteur const *>(commande->DonneOperation());
    ASSERT_NE(operation, nullptr);
    // An operation holds the kind of its next run, so once the correction has been carried out it
    // stands at cmdRetablir.
    EXPECT_EQ(operation->DonneGenre(), cmdRetablir);
    // The host's text moved: the restore is refused.
    std::u16string const hote = u"Hier. " + corrige;
    // Only the agent's zone changes here. The six characters of "Hier. " shift every later offset
    // by 6, so the positions kept by the operation no longer match the document.
    agent->Zone(0).MetsTexte(hote);
    fenetre.Annule();
    Attends();
    // An emptied QUndoStack has deleted its commands, so the command and operation pointers taken
    // above must not be used from here on.
    EXPECT_EQ(fenetre.Pile().count(), 0) << "the history no longer mirrors the text";
    ASSERT_FALSE(crochet.Alertes().empty()) << "the user sees the refusal";
    EXPECT_EQ(crochet.Alertes()[0].message.toStdString(),
              "Quorvel ne peut effectuer la correction, car un décalage de caractères en résulterait.");
    // After the refusal the window and the engine have taken over the host's text, although the
    // test changed it in the agent alone.
    VerifieTroisTextes(hote);
}

TEST_F(CorrectionsUndo, TaireSeulementAvecLeDocumentDesAlertesMasqueesEtSonFichier)
{
    Detection *d = DetectionSur(u"arbers", cmdTaire);
    ASSERT_NE(d, nullptr);
    Affichage *a = d->DonneAffichage();
    int const jeton = d->DonnePosition();
    Souligne const *souligne = d->DonneSouligne();
    EXPECT_FALSE(a->EstTaisable(jeton, d, souligne, -1)) << "no document";
    Profil &profil = MoteurCorrecteur::Contexte()->DonneProfil();
    {
        // The document counts for as long as this object lives; the check after the block relies
        // on its destruction.
        soutien_quorvel::DocumentMotsTusEssai document(profil);
        document.fichierExiste = false;
        EXPECT_FALSE(a->EstTaisable(jeton, d, souligne, -1)) << "a document whose file is missing";
        // With both, the engine decides for the token's entries.
        document.fichierExiste = true;
        AffichageJeton const *record = a->DonneAffichageJeton(jeton);
        ASSERT_NE(record, nullptr);
        std::vector<ErrInfo *> entrees;
        record->DonneErreursPour(entrees, d, souligne, -1);
        ASSERT_FALSE(entrees.empty());
        // The expected value is asked of the engine with the same token, analysis number and
        // entries, so the test pins the delegation and not a verdict that depends on the engine's
        // data.
        EXPECT_EQ(a->EstTaisable(jeton, d, souligne, -1),
                  a->DonneResAnalyse()->EstTaisable(jeton, record->DonneNoAnalyseCourante(), entrees))
            << "a document with its file";
    }
    EXPECT_FALSE(a->EstTaisable(jeton, d, souligne, -1)) << "the document went";
}

TEST_F(CorrectionsUndo, ToutCorrigerLaTypographieSeDefaitEnUneFois)
{
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    ASSERT_EQ(ctrl->DonneDetectionsTypographie(cmdCorriger).size(), 2u) << "the two doubled spaces";
    EXPECT_TRUE(ctrl->DonneDetectionsTypographie(cmdRetablir).empty());
    // The agent's counter is compared as a difference, so calls made before this point don't
    // matter.
    int const debuts = agent->nbDebutsCorrection;
    ctrl->CorrigeToutTypographie();
    // Checked before the wait: the agent has been told by the time the command returns, once for
    // the batch and not once for each of the two corrections.
    EXPECT_EQ(agent->nbDebutsCorrection, debuts + 1) << "the agent is told once that corrections begin";
    Attends();
    std::u16string const corrige = agent->Zone(0).Texte();
    EXPECT_EQ(corrige.find(u"  "), std::u16string::npos) << Utf8(corrige);
    VerifieTroisTextes(corrige);
    ASSERT_EQ(fenetre.Pile().count(), 1) << "one macro";
    EXPECT_EQ(fenetre.Pile().text(0).toStdString(), "Tout corriger");
    EXPECT_EQ(fenetre.Pile().command(0)->childCount(), 2);
    EXPECT_TRUE(ctrl->DonneDetectionsTypographie(cmdCorriger).empty());
    VerifieStatistiques("après tout corriger");

    fenetre.Annule();
    Attends();
    VerifieTroisTextes(kTexte);
    EXPECT_EQ(ctrl->DonneDetectionsTypographie(cmdCorriger).size(), 2u);
    VerifieStatistiques("après l’annulation");

    fenetre.Refais();
    Attends();
    VerifieTroisTextes(corrige);
    // "Tout rétablir" is the other way back, as one more undoable step.
    EXPECT_EQ(ctrl->DonneDetectionsTypographie(cmdRetablir).size(), 2u);
    ctrl->RetablisToutTypographie();
    Attends();
    VerifieTroisTextes(kTexte);
    // Restoring is pushed as a second command, at index 1, above "Tout corriger" at index 0. The
    // text is back to its start without an undo.
    EXPECT_EQ(fenetre.Pile().text(1).toStdString(), "Tout rétablir");
    VerifieStatistiques("après tout rétablir");
    EXPECT_TRUE(crochet.Alertes().empty());
}

TEST_F(CorrectionsUndo, UnGenreNonEnregistreNeLaissePasDOperation)
{
    // The lookup asks for cmdRemplacer because this unknown word offers no cmdCorriger.
    Detection *d = DetectionSur(u"arbers", cmdRemplacer);
    ASSERT_NE(d, nullptr);
    // A replacement outside rephrasing is carried out directly.
    ctrl->TraiteCommandeSurElements(kOrigineMenus, {{d, false}}, false, cmdRemplacer, kPorteeUnCas);
    Attends();
    EXPECT_FALSE(fenetre.ARecu("AjouteOperationUndo"));
    VerifieStatistiques("après le remplacement");
}

} // namespace
