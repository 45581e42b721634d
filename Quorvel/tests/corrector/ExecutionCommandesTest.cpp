// The corrector's commands as the window sends them (ExecuteCommande, the
// bubble's buttons, Enter, Tab and the key 0), end to end on the staged French
// modules with the engine's worker threads, the recording window (its
// QUndoStack takes the operations) and the test agent. After every step the
// document, the window and the engine hold one text, and the controller's
// totals equal the counts made again from zero.
//
// The allowed set is computed by the window's recomputation in the program;
// here each test sets the bits it needs from what the current detections allow.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/corrector/OperationUndoCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/StockageReponse.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/EtatDocumentCorrection.h"
#include "libparlance/catalogue/ReglagesLinguistiques.h"
#include "libparlance/engine/ContextePerso.h"
#include "libcorekit/settings/Reglage.h"

using soutien_quorvel::AgentTexteurEssai;
using soutien_quorvel::FenCorrecteurEnregistreuse;
using soutien_quorvel::MoteurCorrecteur;

namespace {

// Two unknown words (ignored, not corrected), two agreement errors with a
// correction and two doubled spaces, as the staged modules find them; the
// third sentence is English.
std::u16string const kTexte = u"Les arbers du jardin sont grands. Qui a laissé la porte du  jardin ouverte cette "
                              u"nuit\u00a0? Il fait cahud  aujourd’hui. Les enfant joue dans la cour. Elle sont "
                              u"partie hier.";

// Texts are compared as UTF-8 std::string so that a failing expectation prints them readably and
// they can be set against plain literals.
std::string Utf8(std::u16string const &u) { return QString::fromStdU16String(u).toStdString(); }

// The shift is made on 64 bits because the command set goes beyond 32: Bit(41) is used below, and
// 1 << 41 on an int would be undefined. n must stay between 0 and 63.
eCommandesCorrecteur Bit(int n) { return static_cast<eCommandesCorrecteur>(uint64_t(1) << n); }

// Gives each test its own window, host agent and running controller on the same text. A test
// brings a detection under the cursor (VaSur, RendsCourante or SelectionneTexte), sets
// commandesPermises, runs a command, calls Attends, and then compares texts, history and totals.
// Reading results before Attends would race with the engine's threads.
class ExecutionCommandes : public ::testing::Test {
protected:
    // The order matters: the agent must exist before it is attached, and the first display must be
    // finished before a test looks for detections. A fatal failure here makes GoogleTest skip the
    // test body.
    void SetUp() override
    {
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        // Set on the class, not on an object, so the value is in place before the controller below
        // exists and starts its first analysis.
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
        // The whole text goes into a single zone, which is why the tests read and write the host's
        // text through Zone(0).
        agent = std::make_unique<AgentTexteurEssai>(std::vector<std::u16string>{texte});
        ctrl = soutien_quorvel::CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre);
        // The controller gets a bare pointer; the fixture keeps ownership, so the agent has to
        // outlive the controller.
        ctrl->AttacheTexteur(agent.get());
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    }

    void TearDown() override
    {
        // The controller goes first, while the agent and the window it works with are still alive.
        // Recommence relies on this too: SetUp replaces the agent only once the old controller is
        // gone.
        soutien_quorvel::DetruisCorrecteur(ctrl);
        StockageReponse::LibereSingletons();
    }

    std::u16string TexteFenetre() const { return soutien_quorvel::TexteFenetre(fenetre); }

    // Compares the host's text, the window's and the engine's with the same expected text, one
    // expectation each, so that a failure shows which of the three drifted. Call it after Attends.
    void VerifieTroisTextes(std::u16string const &attendu)
    {
        EXPECT_EQ(Utf8(agent->Zone(0).Texte()), Utf8(attendu));
        EXPECT_EQ(Utf8(TexteFenetre()), Utf8(attendu));
        EXPECT_EQ(Utf8(soutien_quorvel::TexteMoteur(*ctrl)), Utf8(attendu));
    }

    // avecParagraphes is passed on to the recount; the target rows that change the host's text
    // behind the controller pass false.
    void VerifieStatistiques(char const *etape, bool avecParagraphes = true)
    {
        soutien_quorvel::VerifieStatistiquesRecomptees(*ctrl, etape, avecParagraphes);
    }

    // The window range of the first occurrence of the text; (-1, -1) when absent.
    std::pair<int, int> Plage(std::u16string const &mot) const
    {
        // Positions count UTF-16 units and the end is exclusive. In the initial text "arbers"
        // follows "Les ", so the result is {4, 10}. The search runs on the window's present text,
        // so a range taken before a correction may no longer fit after it.
        std::size_t const i = TexteFenetre().find(mot);
        if (i == std::u16string::npos)
            return {-1, -1};
        return {static_cast<int>(i), static_cast<int>(i + mot.size())};
    }

    // The genre lets a test ask for a state: with cmdIgnorer it looks for a case still active,
    // with cmdReactiver for one already ignored. The pointer is not owned and dies with its
    // display, so look the detection up again after anything that rebuilds displays.
    Detection *DetectionSur(std::u16string const &mot, eCommandesCorrecteur genre = cmdAucune) const
    {
        return soutien_quorvel::DetectionSurMot(*ctrl, fenetre, mot, genre);
    }

    // The window's selection, as text.
    std::u16string TexteSelection() const
    {
        // The caret may stand before or after the anchor, hence the min and max below. A caret
        // alone gives an empty text.
        int position = 0;
        int ancre = 0;
        fenetre.DonneSelection(position, ancre);
        int const s = std::min(position, ancre);
        int const e = std::max(position, ancre);
        return TexteFenetre().substr(static_cast<std::size_t>(s), static_cast<std::size_t>(e - s));
    }

    // Steps with "Détection suivante" from the start until the word is current.
    bool VaSur(std::u16string const &mot)
    {
        // Both resets are needed: without them the walk would go on from the last current
        // detection and could miss a word that stands before it.
        ctrl->curseurAffichageCourant.position = 0;
        ctrl->OublieDetectionCourante();
        // At the last detection "suivante" stays where it is, so an absent word would be sought
        // forever; the bound, well above the number of detections in the text, turns that into
        // false.
        for (int i = 0; i < 40; ++i) {
            ctrl->ExecuteCommande(cmdSuivante, kOrigineMenus);
            // rfind with position 0 is a prefix test: the selection must begin with the word but
            // may run further, so a detection covering more than "enfant" would still match
            // u"enfant".
            if (TexteSelection().rfind(mot, 0) == 0)
                return true;
        }
        return false;
    }

    // A free selection over the range, as the user's hand makes it.
    void SelectionneTexte(int debut, int fin)
    {
        // The caret is given first and the anchor second, in the order DonneSelection returns
        // them, so the caret ends up at the end of the range. Equal bounds make a caret alone.
        fenetre.MetsSelection(fin, debut);
        // The controller is told of the change explicitly; this is what fills the recorded range
        // that the commands on a free selection work from.
        ctrl->TraiteChangementSelection();
    }

    // The state-changing commands the current detections allow, with the
    // markers: what the recomputation offers for them.
    eCommandesCorrecteur Permises() const
    {
        // The result is the union over the current detections, so it must be taken again when the
        // current detection or its state changes. On "enfant" it holds cmdCorriger; once the case
        // is corrected it holds cmdRetablir and no longer cmdCorriger. With nothing current, only
        // the cmdCeCas marker is left.
        eCommandesCorrecteur permises = cmdCeCas;
        for (Detection *d : ctrl->DonneDetectionsCourantes())
            for (eCommandesCorrecteur c :
                 {cmdCorriger, cmdRetablir, cmdIgnorer, cmdReactiver, cmdTaire, cmdRemplacer, cmdSupprimer})
                if (d->PermetCommande(c))
                    permises |= c;
        return permises;
    }

    // A fatal assertion leaves only the function it stands in: if the wait fails, the failure is
    // recorded but the calling test carries on with its next line.
    void Attends() { ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl)); }

    // A fresh correction of the same text in the same window.
    void Recommence()
    {
        // The old controller is taken down before the window is emptied, and the new one is
        // attached to a window without history, list, text, selection or journal. Pointers to
        // detections taken before this call are dead after it.
        TearDown();
        // Rows that call Recommence compare the stack with absolute counts (0 or 1), which holds
        // only if the stack starts empty.
        fenetre.Pile().clear();
        fenetre.MetsListeOuverte(false);
        fenetre.MetsTexte(QString());
        fenetre.MetsSelection(0, 0);
        fenetre.ViderJournal();
        SetUp();
    }

    // The first detection of the shown displays that allows the command.
    Detection *PremiereDetection(eCommandesCorrecteur genre) const
    {
        // Goes through the displays in their stored order and returns the first match, or nullptr.
        // A caller that needs one given case must make sure it is the only one in that state, as
        // after a single correction.
        for (Affichage *a : ctrl->affichagesAffiches)
            for (auto const &record : a->DonneJetons())
                for (Detection *d : record->DonneDetections())
                    if (d->PermetCommande(genre))
                        return d;
        return nullptr;
    }

    // The detection becomes the current one, as a click on it makes it
    // (stepping passes over ignored detections).
    void RendsCourante(Detection *d) { soutien_quorvel::RendsCourante(*ctrl, d); }

    std::u16string const texte = kTexte;
    // Declared before the agent and the controller, hence destroyed after them: members go in
    // reverse order of declaration.
    FenCorrecteurEnregistreuse fenetre;
    std::unique_ptr<AgentTexteurEssai> agent;
    std::unique_ptr<CtrlCorrecteur> ctrl;
};

// ---- The walk the user tries first ----

TEST_F(ExecutionCommandes, SuivantePuisPrecedenteParcourentLesDetectionsDansLOrdreDuTexte)
{
    // Collects the start of the selection after each step forward, then walks back and expects the
    // same starts in reverse.
    std::vector<int> aller;
    ctrl->curseurAffichageCourant.position = 0;
    ctrl->OublieDetectionCourante();
    for (int i = 0; i < 40; ++i) {
        int position = 0;
        int ancre = 0;
        ctrl->ExecuteCommande(cmdSuivante, kOrigineMenus);
        fenetre.DonneSelection(position, ancre);
        int const debut = std::min(position, ancre);
        // A step that leaves the start unchanged means the last detection was reached; the
        // repeated value is not stored.
        if (!aller.empty() && debut == aller.back())
            break;
        aller.push_back(debut);
    }
    ASSERT_GE(aller.size(), 4u) << "the unknown words, the agreement errors and the doubled spaces";
    EXPECT_TRUE(std::is_sorted(aller.begin(), aller.end()));
    EXPECT_EQ(std::adjacent_find(aller.begin(), aller.end()), aller.end()) << "each detection once";
    EXPECT_EQ(aller.front(), Plage(u"arbers").first);
    EXPECT_NE(std::find(aller.begin(), aller.end(), Plage(u"cahud").first), aller.end());
    EXPECT_NE(std::find(aller.begin(), aller.end(), Plage(u"enfant").first), aller.end());

    // The walk back begins on the last detection, already recorded here, so n detections take n -
    // 1 steps: six starts need five "précédente".
    std::vector<int> retour{aller.back()};
    for (std::size_t i = 1; i < aller.size(); ++i) {
        int position = 0;
        int ancre = 0;
        ctrl->ExecuteCommande(cmdPrecedente, kOrigineMenus);
        fenetre.DonneSelection(position, ancre);
        retour.push_back(std::min(position, ancre));
    }
    std::reverse(retour.begin(), retour.end());
    EXPECT_EQ(retour, aller) << "back over the same detections";
}

// Runs one correction through do, undo and redo, and checks the three texts and the totals at each
// stage.
TEST_F(ExecutionCommandes, CorrigerParLaCommandeSeDefaitEtSeRefaitAvecLesTroisTextes)
{
    // Takes the place of the user before any alert, answering OK, so that a dialog cannot block
    // the test, and keeps what was shown for the check at the end.
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    ASSERT_TRUE(VaSur(u"enfant"));
    ctrl->commandesPermises = Permises();
    ASSERT_TRUE(ctrl->commandesPermises & cmdCorriger);
    ctrl->ExecuteCommande(cmdCorriger | cmdCeCas, kOrigineMenuContextuel);
    Attends();
    std::u16string const corrige = agent->Zone(0).Texte();
    // The test does not fix the wording of the correction, only that the faulty words are gone;
    // the host's text then becomes the reference that the window and the engine must match.
    EXPECT_EQ(corrige.find(u"Les enfant joue"), std::u16string::npos) << Utf8(corrige);
    VerifieTroisTextes(corrige);
    ASSERT_EQ(fenetre.Pile().count(), 1) << "one labelled operation";
    // The label quotes the corrected word with no-break spaces inside the guillemets; ordinary
    // spaces would make the comparison fail.
    EXPECT_EQ(fenetre.Pile().text(0).toStdString(), "Corriger «\u00a0enfant\u00a0»");
    VerifieStatistiques("après la correction");

    fenetre.Annule();
    Attends();
    VerifieTroisTextes(kTexte);
    VerifieStatistiques("après l’annulation");

    // The redo must give exactly the text of the first correction, not merely a text without the
    // error.
    fenetre.Refais();
    Attends();
    VerifieTroisTextes(corrige);
    VerifieStatistiques("après le rétablissement");
    EXPECT_TRUE(crochet.Alertes().empty());
}

// From the main menus one entry serves both ways: the same command word first corrects, then
// restores, according to the allowed set.
TEST_F(ExecutionCommandes, CorrigerDuMenuPrincipalRetablitUnCasDejaCorrige)
{
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    ASSERT_TRUE(VaSur(u"enfant"));
    ctrl->commandesPermises = Permises();
    // From the main menus the allowed set decides: correct first.
    ctrl->ExecuteCommande(cmdCorriger | cmdCeCas, kOrigineMenus);
    Attends();
    std::u16string const corrige = agent->Zone(0).Texte();
    // Stops here if nothing was corrected, since the second half would then find the original text
    // without having restored anything.
    ASSERT_NE(Utf8(corrige), Utf8(kTexte));
    // The corrected case allows restoring only: the same entry restores it.
    RendsCourante(PremiereDetection(cmdRetablir));
    // The set computed before the correction still holds cmdCorriger; kept as it was, it would
    // send the second command down the correcting path.
    ctrl->commandesPermises = Permises();
    ASSERT_FALSE(ctrl->commandesPermises & cmdCorriger);
    ASSERT_TRUE(ctrl->commandesPermises & cmdRetablir);
    ctrl->ExecuteCommande(cmdCorriger | cmdCeCas, kOrigineMenus);
    Attends();
    VerifieTroisTextes(kTexte);
    // Restoring through the command is a new operation, not an undo: the stack grows from 1 to 2.
    EXPECT_EQ(fenetre.Pile().count(), 2);
    VerifieStatistiques("après le rétablissement");
}

TEST_F(ExecutionCommandes, IgnorerPlusieursRangeesSelectionneesFaitUneMacroQuUneAnnulationDefait)
{
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    Detection *a = DetectionSur(u"arbers", cmdIgnorer);
    Detection *b = DetectionSur(u"cahud", cmdIgnorer);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The rows are handed over in the reverse of text order, cahud before arbers, and the macro
    // must take both all the same.
    fenetre.MetsListeOuverte(true, {b, a});
    ctrl->ExecuteCommande(cmdIgnorer | cmdPlusieursElements, kOrigineMenuContextuel);
    Attends();
    ASSERT_EQ(fenetre.Pile().count(), 1) << "one macro";
    EXPECT_EQ(fenetre.Pile().text(0).toStdString(), "Ignorer plusieurs cas");
    EXPECT_EQ(fenetre.Pile().command(0)->childCount(), 2);
    // The state is read through a fresh lookup and not through a and b, which may have gone if the
    // displays were made again.
    EXPECT_NE(DetectionSur(u"arbers", cmdReactiver), nullptr);
    EXPECT_NE(DetectionSur(u"cahud", cmdReactiver), nullptr);
    VerifieTroisTextes(kTexte);
    VerifieStatistiques("après ignorer");
    fenetre.MetsListeOuverte(false);

    // A single undo has to bring back both cases, since they are children of one macro.
    fenetre.Annule();
    Attends();
    EXPECT_NE(DetectionSur(u"arbers", cmdIgnorer), nullptr);
    EXPECT_NE(DetectionSur(u"cahud", cmdIgnorer), nullptr);
    VerifieStatistiques("après l’annulation");
}

TEST_F(ExecutionCommandes, ToutCorrigerParLaCommandeCorrigeLaTypographieEtSeDefaitEnUneFois)
{
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    // No detection is made current and no allowed set is prepared: the whole-text command works
    // without either.
    ctrl->ExecuteCommande(cmdToutCorrigerTypographie, kOrigineMenus);
    Attends();
    std::u16string const corrige = agent->Zone(0).Texte();
    // The text starts with two doubled spaces, in "du  jardin" and in "cahud  aujourd’hui";
    // neither may remain.
    EXPECT_EQ(corrige.find(u"  "), std::u16string::npos) << Utf8(corrige);
    VerifieTroisTextes(corrige);
    ASSERT_EQ(fenetre.Pile().count(), 1);
    EXPECT_EQ(fenetre.Pile().text(0).toStdString(), "Tout corriger");
    VerifieStatistiques("après tout corriger");
    fenetre.Annule();
    Attends();
    VerifieTroisTextes(kTexte);
    VerifieStatistiques("après l’annulation");
    // "Tout rétablir" after a redo.
    fenetre.Refais();
    Attends();
    // The original text comes back through the command this time, not through the history, so both
    // ways must lead to the same text and the same totals.
    ctrl->ExecuteCommande(cmdToutRetablirTypographie, kOrigineMenus);
    Attends();
    VerifieTroisTextes(kTexte);
    VerifieStatistiques("après tout rétablir");
}

// ---- Every bit in the states that must refuse it ----

TEST_F(ExecutionCommandes, ChaqueBitOccupeEnLectureSeuleSansDetectionOuSansFenetreNeChangeNiTexteNiHistorique)
{
    // Crosses five refusing states with the 52 command bits. For each pair the command is sent
    // from three origins and from the bubble; the history, the three texts and ignoreesModifiees
    // must come out untouched.
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    AppliEnregistreuse appli;
    // Each state comes with its own way back, because the walk to "enfant" and the checks of the
    // next turn need a working controller.
    struct Etat {
        char const *nom;
        std::function<void(CtrlCorrecteur &)> prepare;
        std::function<void(CtrlCorrecteur &)> retablis;
    };
    // A copied pointer lets the restoring function put the fixture's window back after c.fenetre
    // was set to null.
    FenCorrecteurEnregistreuse *fen = &fenetre;
    // The state without a current detection has an empty way back: VaSur makes a detection current
    // again at the start of the next turn.
    std::vector<Etat> const etats = {
        {"occupé", [](CtrlCorrecteur &c) { c.occupay = true; }, [](CtrlCorrecteur &c) { c.occupay = false; }},
        {"en lecture seule", [](CtrlCorrecteur &c) { c.documentModifiable = false; },
         [](CtrlCorrecteur &c) { c.documentModifiable = true; }},
        {"sans détection courante", [](CtrlCorrecteur &c) { c.OublieDetectionCourante(); }, [](CtrlCorrecteur &) {}},
        {"sans fenêtre", [](CtrlCorrecteur &c) { c.fenetre = nullptr; },
         [fen](CtrlCorrecteur &c) { c.fenetre = fen; }},
        {"pendant la reconstruction des affichages", [](CtrlCorrecteur &c) { c.reconstructionAffichages = true; },
         [](CtrlCorrecteur &c) { c.reconstructionAffichages = false; }},
    };
    // The commands that leave the text and the history as they are in every
    // state: those that only show, move or open something.
    eCommandesCorrecteur const sansEcriture = cmdPrecedente | cmdSuivante | cmdAjouterAuxDictionnaires |
                                              cmdMotAjoutable | cmdReglagesPrisme | cmdReglageDetection |
                                              cmdExplication | cmdFermerExplication | cmdNatureEtFonction |
                                              cmdFermerNatureEtFonction | cmdArticleGuides | cmdDictionnaires |
                                              cmdGuides | cmdAnalyseDetaillee | cmdModifierDansDocument |
                                              cmdRetourCorrection | cmdMarqueLangue | cmdAfficherDansDictionnaires |
                                              cmdInhiberDansDialogues | cmdBasculerDetectionsIgnorees | Bit(41) |
                                              Bit(42) | Bit(43) | Bit(44) | Bit(47) | Bit(48) | Bit(49) | Bit(50) |
                                              Bit(51) | cmdEditerTexte | cmdReveleAmbiguites | cmdCeCas |
                                              cmdPlusieursElements | cmdCasIdentiques;
    // These bits are tried in the "occupé" state and skipped in the four others.
    eCommandesCorrecteur const forcage = cmdForcerLangueTexte | cmdForcerLangueSelection | kCommandesLangue;
    // Skipped in read-only only: cmdIgnorer, for example, is still tried in the states "occupé"
    // and "sans fenêtre".
    eCommandesCorrecteur const ignorer = cmdIgnorer | cmdReactiver | cmdTaire | cmdReactiverMotsTus;
    for (Etat const &etat : etats) {
        std::string const nom = etat.nom;
        // Covers bits 0 to 51, 51 being the highest one named in the table above. A new command
        // beyond it needs a higher bound here and, if it writes nothing, a place in sansEcriture.
        for (int n = 0; n < 52; ++n) {
            eCommandesCorrecteur const commande = Bit(n);
            // Only a batch refuses forcing a language; a read-only document
            // still takes ignoring (no text changes); the whole-text commands
            // need no current detection. Those rows are others'.
            if ((commande & sansEcriture) || ((commande & forcage) && nom != "occupé") ||
                ((commande & ignorer) && nom == "en lecture seule") ||
                ((commande & (cmdToutCorrigerTypographie | cmdToutRetablirTypographie)) &&
                 nom == "sans détection courante"))
                continue;
            SCOPED_TRACE(nom + ", bit " + std::to_string(n));
            // The walk must come before the state is prepared, since stepping itself needs the
            // window and a controller that is free.
            ASSERT_TRUE(VaSur(u"enfant"));
            // With every bit allowed, a refusal can come only from the state under test and not
            // from the allowed set.
            ctrl->commandesPermises = static_cast<eCommandesCorrecteur>(~uint64_t(0));
            fenetre.MetsListeOuverte(false);
            etat.prepare(*ctrl);
            // Cleared after the walk and the preparation, so that a true value at the end can come
            // only from the commands below.
            ctrl->ignoreesModifiees = false;
            int const avant = fenetre.Pile().count();
            // A forcing command without an operand names no language and would prove little, so
            // English is added. The bubble call below gets the bare bit.
            eCommandesCorrecteur const mot = (commande & forcage) ? commande | cmdLangueAnglais : commande;
            // The origins are not equivalent: from the main menus the allowed set can turn a
            // command into another, so each one has to refuse on its own. The casts give the list
            // a single element type.
            for (int origine : {int(kOrigineMenus), int(kOrigineMenuContextuel), int(kOrigineInfobulle)})
                ctrl->ExecuteCommande(mot, origine);
            ctrl->ExecuteCommandeInfobulle(commande);
            // The state is undone before waiting and checking, because both need the controller
            // whole again, its window included.
            etat.retablis(*ctrl);
            Attends();
            EXPECT_EQ(fenetre.Pile().count(), avant);
            VerifieTroisTextes(kTexte);
            EXPECT_FALSE(ctrl->ignoreesModifiees) << "no language forced, nothing ignored";
        }
    }
    EXPECT_TRUE(crochet.Alertes().empty());
}

// Scope bits joined to a single-valued command, or standing alone, must be dropped: cmdSuivante
// moves the selection in the walk above, but cmdSuivante | cmdCeCas leaves it in place.
TEST_F(ExecutionCommandes, UnPorteeAvecUneCommandeAValeurUniqueNeFaitRien)
{
    AppliEnregistreuse appli;
    ASSERT_TRUE(VaSur(u"arbers"));
    int position = 0;
    int ancre = 0;
    fenetre.DonneSelection(position, ancre);
    fenetre.ViderJournal();
    for (eCommandesCorrecteur commande : {cmdSuivante | cmdCeCas, cmdDictionnaires | cmdCasIdentiques,
                                          cmdReveleAmbiguites, cmdCeCas, cmdMarqueLangue}) {
        ctrl->ExecuteCommande(commande, kOrigineMenus);
        int p = 0;
        int a = 0;
        fenetre.DonneSelection(p, a);
        EXPECT_EQ(p, position) << std::hex << uint64_t(commande);
    }
    // The application's journal is not cleared during the test, so this also covers the walk to
    // "arbers".
    EXPECT_TRUE(appli.Journal().isEmpty()) << appli.Journal().join(u'\n').toStdString();
}

// ---- The targets ----

TEST_F(ExecutionCommandes, ChoixDesCibles)
{
    // Each row sets up rival targets and reads from the label of the recorded step which one was
    // taken: the bubble's detection wins over the list's rows, and these win over the current
    // detection.
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    struct Cas {
        char const *nom;
        std::function<void()> prepare;
        eCommandesCorrecteur commande;
        int origine;
        std::string libelle; // of the single step recorded; empty: none
        bool relu = false;   // the document was read again
    };
    // The rows hold functions and not detections, because Recommence replaces the controller
    // before each row: a pointer looked up while the table is built would be dead by the time its
    // row runs.
    std::vector<Cas> const cas = {
        {"la détection courante", [&] { ASSERT_TRUE(VaSur(u"arbers")); }, cmdIgnorer, kOrigineMenuContextuel,
         "Ignorer «\u00a0arbers\u00a0»"},
        {"la sélection de la liste plutôt que la détection courante",
         [&] {
             ASSERT_TRUE(VaSur(u"arbers"));
             // "arbers" is current and "cahud" is selected in the list, so the label names the
             // winner without doubt.
             fenetre.MetsListeOuverte(true, {DetectionSur(u"cahud", cmdIgnorer)});
         },
         cmdIgnorer, kOrigineMenuContextuel, "Ignorer «\u00a0cahud\u00a0»"},
        {"la bulle plutôt que la liste",
         [&] {
             ASSERT_TRUE(VaSur(u"arbers"));
             Detection *cahud = DetectionSur(u"cahud", cmdIgnorer);
             fenetre.MetsListeOuverte(true, {DetectionSur(u"arbers", cmdIgnorer)});
             // The pointer is captured by value because the callback is called after this
             // preparation has returned; a reference to the local variable would dangle.
             ctrl->surDonneEtatInfobulle = [cahud] {
                 CtrlCorrecteur::EtatInfobulle e;
                 e.visible = true;
                 e.etat = 1;
                 e.element = cahud;
                 return e;
             };
         },
         cmdIgnorer, kOrigineInfobulle, "Ignorer «\u00a0cahud\u00a0»"},
        {"les détections d’une sélection libre",
         [&] { SelectionneTexte(Plage(u"arbers").first, Plage(u"cahud").second); }, cmdIgnorer,
         kOrigineMenuContextuel, "Ignorer plusieurs cas"},
        {"une sélection libre sans détection", [&] { SelectionneTexte(Plage(u"grands").first, Plage(u"grands").second); },
         cmdIgnorer, kOrigineMenuContextuel, ""},
        {"une rangée de la liste dont l’affichage a été refait",
         [&] {
             Detection *arbers = DetectionSur(u"arbers", cmdIgnorer);
             fenetre.MetsListeOuverte(true, {arbers});
             // The host's first sentence changes: its display is made again,
             // and the row the list still holds went with the old one.
             std::u16string texte = kTexte;
             // Replaces the six letters at position 4 with five, "arbers" by "arbrs": still an
             // unknown word, but the text is one unit shorter and what follows shifts by one.
             texte.replace(4, 6, u"arbrs");
             agent->Zone(0).MetsTexte(texte);
             // The agent's text was changed directly, so the controller has to be told to read the
             // host again, from the place of the change.
             ctrl->ResynchroniseAffichages(4);
             Attends();
             // With no current detection and no free selection, the dead row is the only target
             // left: an operation recorded here would mean that it had been used.
             ctrl->OublieDetectionCourante();
             ctrl->selectionLibre = false;
         },
         cmdIgnorer, kOrigineMenuContextuel, "", true},
        {"une rangée de la liste dont la place est reprise par une autre détection",
         [&] {
             Detection *arbers = DetectionSur(u"arbers", cmdIgnorer);
             ASSERT_NE(arbers, nullptr);
             // The number is copied while the detection is alive; after the resynchronisation the
             // old pointer may no longer be read.
             uint64_t const numero = arbers->DonneNumeroCreation();
             std::u16string texte = kTexte;
             texte.replace(4, 6, u"arbrs");
             agent->Zone(0).MetsTexte(texte);
             ctrl->ResynchroniseAffichages(4);
             Attends();
             // The allocator handed the freed row's storage to a detection
             // alive now: the list holds that address with the old row's
             // number.
             Detection *autre = DetectionSur(u"cahud", cmdIgnorer);
             ASSERT_NE(autre, nullptr);
             // The case needs two different numbers: with equal ones the row would be a valid
             // selection of "cahud".
             ASSERT_NE(autre->DonneNumeroCreation(), numero);
             fenetre.MetsListeOuverte(true);
             // The row pairs a live address with the number of a dead detection. Checking the
             // address alone would accept it and ignore "cahud", which the user did not select.
             fenetre.MetsRangeesSelectionnees({{autre, numero}});
             ctrl->OublieDetectionCourante();
             ctrl->selectionLibre = false;
         },
         cmdIgnorer, kOrigineMenuContextuel, "", true},
        {"en lecture seule, corriger ne fait rien",
         [&] {
             ASSERT_TRUE(VaSur(u"enfant"));
             // Made read-only after the walk, so that the refusal concerns the command and not the
             // way to the word.
             ctrl->documentModifiable = false;
         },
         cmdCorriger, kOrigineMenuContextuel, ""},
        {"en lecture seule, ignorer reste possible",
         [&] {
             ASSERT_TRUE(VaSur(u"arbers"));
             ctrl->documentModifiable = false;
         },
         cmdIgnorer, kOrigineMenuContextuel, "Ignorer «\u00a0arbers\u00a0»"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // A fresh start for each row: a case ignored by the row before would no longer be a
        // target, and the stack has to start at 0.
        Recommence();
        c.prepare();
        // Allows everything after the preparation, so that the outcome depends on the target and
        // on the read-only flag alone.
        ctrl->commandesPermises = static_cast<eCommandesCorrecteur>(~uint64_t(0));
        if (c.origine == kOrigineInfobulle)
            ctrl->ExecuteCommandeInfobulle(c.commande);
        else
            ctrl->ExecuteCommande(c.commande, c.origine);
        Attends();
        // The callback holds a detection of this controller, which the next Recommence destroys,
        // so it is removed as soon as the row has run.
        ctrl->surDonneEtatInfobulle = nullptr;
        ctrl->documentModifiable = true;
        fenetre.MetsListeOuverte(false);
        if (c.libelle.empty()) {
            EXPECT_EQ(fenetre.Pile().count(), 0);
        } else {
            // Fatal, because text(0) on the next line has a meaning only if there is an operation.
            ASSERT_EQ(fenetre.Pile().count(), 1);
            EXPECT_EQ(fenetre.Pile().text(0).toStdString(), c.libelle);
        }
        VerifieStatistiques(c.nom, !c.relu);
    }
    EXPECT_TRUE(crochet.Alertes().empty());
}

// ---- The bubble and the settings ----

TEST_F(ExecutionCommandes, LaBulleSOuvreEtSeFermeParLesCommandes)
{
    std::vector<int> genres;
    // The callback records the kind of each opening, including the one caused by stepping, for
    // which parCommande must be true as well.
    ctrl->surAfficheInfobulle = [&](int genre, bool, Souligne *, bool parCommande, ElementLDD *, int) {
        EXPECT_TRUE(parCommande);
        genres.push_back(genre);
    };
    int fermetures = 0;
    ctrl->surFermeInfobulle = [&](Affichage const *, int) { ++fermetures; };
    // Nothing current: the explanation waits for a detection.
    ctrl->OublieDetectionCourante();
    ctrl->ExecuteCommande(cmdExplication, kOrigineMenus);
    EXPECT_TRUE(genres.empty());
    // Nature and function first makes the item at the selection current.
    auto const [debut, fin] = Plage(u"jardin");
    // A caret alone, with no width: the command has to find the item around it by itself, and the
    // selection then covers the whole of "jardin".
    SelectionneTexte(debut, debut);
    ctrl->ExecuteCommande(cmdNatureEtFonction, kOrigineMenus);
    EXPECT_TRUE(ctrl->detectionCourante);
    EXPECT_EQ(Utf8(TexteSelection()), "jardin");
    // Stepping onto the underlined word opens the correction bubble on it,
    // and the command opens it again.
    ASSERT_TRUE(VaSur(u"arbers"));
    ctrl->ExecuteCommande(cmdExplication, kOrigineMenus);
    // The 2 comes from nature and function on "jardin", the first 1 from stepping onto "arbers"
    // (the first detection, so a single step), the second 1 from the explicit command.
    EXPECT_EQ(genres, (std::vector<int>{2, 1, 1}));
    // Earlier steps may have closed a bubble; from here the count covers the two closing commands,
    // one through each entry.
    fermetures = 0;
    ctrl->ExecuteCommande(cmdFermerExplication, kOrigineMenus);
    ctrl->ExecuteCommandeInfobulle(cmdFermerNatureEtFonction);
    EXPECT_EQ(fermetures, 2);
    // The callbacks refer to local variables of this test, while the controller lives on until
    // TearDown: they must be gone before the test returns.
    ctrl->surAfficheInfobulle = nullptr;
    ctrl->surFermeInfobulle = nullptr;
}

// The setting belongs to the context shared by the tests, so the test compares with the value it
// found instead of a fixed one, and the second call puts that value back.
TEST_F(ExecutionCommandes, LeReglageDesDialoguesSInverseEtSAnnonce)
{
    AppliEnregistreuse appli;
    Reglage *reglage = MoteurCorrecteur::Contexte()->DonneReglagesLinguistiques().ReglageFiltreDialoguesLangue();
    ASSERT_NE(reglage, nullptr);
    bool const avant = reglage->ValeurBooleen();
    ctrl->ExecuteCommande(cmdInhiberDansDialogues, kOrigineMenus);
    EXPECT_EQ(reglage->ValeurBooleen(), !avant);
    EXPECT_TRUE(appli.ARecu(QStringLiteral("NotifieCorrecteursChangementReglages")));
    ctrl->ExecuteCommande(cmdInhiberDansDialogues, kOrigineMenus);
    EXPECT_EQ(reglage->ValeurBooleen(), avant);
}

// ---- The keys ----

TEST_F(ExecutionCommandes, ToucheEntree)
{
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    // A caret alone: nothing.
    SelectionneTexte(Plage(u"jardin").first, Plage(u"jardin").first);
    // With everything allowed, the false answer below can come only from the lack of a target at
    // the caret.
    ctrl->commandesPermises = static_cast<eCommandesCorrecteur>(~uint64_t(0));
    EXPECT_FALSE(ctrl->ExecuteCommandeParDefaut(false));
    EXPECT_EQ(fenetre.Pile().count(), 0);

    // Only editing allowed: the detection's text is selected for typing.
    ASSERT_TRUE(VaSur(u"arbers"));
    // Without cmdCorriger, Enter falls back to editing: it answers true and selects the word but
    // records nothing.
    ctrl->commandesPermises = cmdEditerTexte;
    fenetre.ViderJournal();
    EXPECT_TRUE(ctrl->ExecuteCommandeParDefaut(false));
    EXPECT_TRUE(fenetre.ARecu("DonneFocusTexte"));
    EXPECT_EQ(Utf8(TexteSelection()), "arbers");
    EXPECT_EQ(fenetre.Pile().count(), 0);

    // Correcting allowed: Enter corrects; Alt+Enter restores.
    ASSERT_TRUE(VaSur(u"enfant"));
    ctrl->commandesPermises = Permises();
    EXPECT_TRUE(ctrl->ExecuteCommandeParDefaut(false));
    Attends();
    std::u16string const corrige = agent->Zone(0).Texte();
    ASSERT_NE(Utf8(corrige), Utf8(kTexte));
    VerifieTroisTextes(corrige);
    // Alt+Enter without restoring allowed: answered, nothing done.
    ctrl->commandesPermises = cmdCorriger;
    // The argument stands for Alt. The answer is true although cmdRetablir is not allowed, so the
    // answer tells that the key was taken, not that something was done; the count staying at 1
    // shows the latter.
    EXPECT_TRUE(ctrl->ExecuteCommandeParDefaut(true));
    Attends();
    VerifieTroisTextes(corrige);
    EXPECT_EQ(fenetre.Pile().count(), 1);
    VerifieStatistiques("après Entrée");
}

// Each row gives the modifiers, the allowed set and the list's state, with the expected answer,
// number of new operations and move. The end of the test then checks the two ways of re-activating
// an ignored case.
TEST_F(ExecutionCommandes, ToucheTabulationEtToucheZero)
{
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    struct Cas {
        char const *nom;
        bool tab; // else the key 0
        bool ctrlEnfoncee;
        bool alt;
        bool majuscule;
        eCommandesCorrecteur permises;
        bool listeOuverte;
        bool reponse;
        int operations; // recorded on the stack
        bool deplace;   // the current detection moved
    };
    // The row that records an operation has to stay alone and first. count() includes undone
    // operations, so later rows start from 1; a new push after an undo discards the undone one,
    // and a second recording row would show a difference of 0 instead of 1.
    std::vector<Cas> const cas = {
        {"Tab ignore", true, false, false, false, cmdIgnorer, false, true, 1, false},
        {"Tab sans ignorer passe à la suivante", true, false, false, false, cmdAucune, false, true, 0, true},
        {"Maj+Tab sans réactiver revient à la précédente", true, false, false, true, cmdIgnorer, false, true, 0, true},
        {"Ctrl+Tab sans commande ne fait rien", true, true, false, false, cmdAucune, false, true, 0, false},
        {"Alt+Tab sans commande ne fait rien", true, false, true, false, cmdAucune, false, true, 0, false},
        {"Tab liste ouverte ne bouge pas", true, false, false, false, cmdAucune, true, true, 0, false},
        {"0 seul", false, false, false, false, static_cast<eCommandesCorrecteur>(~uint64_t(0)), false, false, 0, false},
        {"Ctrl+Maj+0 sans réactiver", false, true, false, true, cmdTaire, false, false, 0, false},
        {"Alt+0 sans taire", false, false, true, false, cmdReactiver, false, false, 0, false},
        {"Alt+0 taire", false, false, true, false, cmdTaire, false, true, 0, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Works for each row only because the loop at the end undoes what the row did: stepping
        // passes over ignored detections.
        ASSERT_TRUE(VaSur(u"cahud"));
        int p0 = 0;
        int a0 = 0;
        fenetre.DonneSelection(p0, a0);
        fenetre.MetsListeOuverte(c.listeOuverte);
        ctrl->commandesPermises = c.permises;
        int const avant = fenetre.Pile().count();
        bool const reponse = c.tab ? ctrl->CommandeIgnorerOuReactiver(c.ctrlEnfoncee, c.alt, c.majuscule)
                                   : ctrl->CommandeTaireOuReactiver(c.ctrlEnfoncee, c.alt, c.majuscule);
        Attends();
        fenetre.MetsListeOuverte(false);
        EXPECT_EQ(reponse, c.reponse);
        // Compared as a difference: the first row goes from 0 to 1, the following ones stay at 1
        // and give 0.
        EXPECT_EQ(fenetre.Pile().count() - avant, c.operations);
        int p = 0;
        int a = 0;
        fenetre.DonneSelection(p, a);
        // A move is judged by the start of the selection, so a change of direction or of end alone
        // does not count as one.
        EXPECT_EQ(std::min(p, a) != std::min(p0, a0), c.deplace);
        VerifieTroisTextes(kTexte);
        // The ignored case comes back for the next rows.
        while (fenetre.Pile().canUndo()) {
            // Undoing empties the applied part of the history but leaves the operation on the
            // stack as one that could be redone.
            fenetre.Annule();
            Attends();
        }
    }
    // Shift+Tab re-activates what Tab ignored.
    ASSERT_TRUE(VaSur(u"cahud"));
    ctrl->commandesPermises = cmdIgnorer;
    ASSERT_TRUE(ctrl->CommandeIgnorerOuReactiver(false, false, false));
    Attends();
    // "cahud" is ignored at this point, so VaSur could not reach it.
    RendsCourante(DetectionSur(u"cahud", cmdReactiver));
    ctrl->commandesPermises = Permises();
    ASSERT_TRUE(ctrl->commandesPermises & cmdReactiver);
    EXPECT_TRUE(ctrl->CommandeIgnorerOuReactiver(false, false, true));
    Attends();
    // index() counts the operations in force: the loop left it at 0, ignoring makes it 1 and
    // re-activating 2. So re-activating was recorded as a step of its own and is not an undo.
    EXPECT_EQ(fenetre.Pile().index(), 2);
    EXPECT_NE(DetectionSur(u"cahud", cmdIgnorer), nullptr);
    // Ctrl+Shift+0 re-activates too.
    ctrl->commandesPermises = cmdIgnorer;
    ASSERT_TRUE(VaSur(u"cahud"));
    ASSERT_TRUE(ctrl->CommandeIgnorerOuReactiver(false, false, false));
    Attends();
    RendsCourante(DetectionSur(u"cahud", cmdReactiver));
    ctrl->commandesPermises = Permises();
    // The arguments are Ctrl, Alt and Shift in that order, as for the Tab function; the case was
    // ignored with Tab and comes back through the other key.
    EXPECT_TRUE(ctrl->CommandeTaireOuReactiver(true, false, true));
    Attends();
    EXPECT_NE(DetectionSur(u"cahud", cmdIgnorer), nullptr);
    VerifieStatistiques("après les touches");
}

// ---- Forcing a language ----

TEST_F(ExecutionCommandes, LangueDesOperandes)
{
    struct Cas {
        eCommandesCorrecteur commande;
        eLangue attendue;
    };
    // Shows what wins when several operands are set: French and English over "autre", automatic
    // over English. Automatic and no operand at all both give Invalide.
    std::vector<Cas> const cas = {
        {cmdForcerLangueTexte, eLangue::Invalide},
        {cmdForcerLangueTexte | cmdLangueFrancais | cmdLangueAutre, eLangue::Francais},
        {cmdForcerLangueTexte | cmdLangueAnglais | cmdLangueAutre, eLangue::Anglais},
        {cmdForcerLangueTexte | cmdLangueAutre, eLangue::Autre},
        {cmdForcerLangueSelection | cmdLangueAutomatique | cmdLangueAnglais, eLangue::Invalide},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(CtrlCorrecteur::DonneLangueCommande(c.commande), c.attendue) << std::hex << uint64_t(c.commande);
}

// Forces English on a sentence through a recorded range that may no longer fit the text. A bad
// range must be refused whole: neither clipped to the text nor turned round when its start lies
// after its end.
TEST_F(ExecutionCommandes, ForcerUneLangueSurLaSelectionVerifieLaPlageContreLeTexte)
{
    int const longueur = fenetre.DonneLongueurTexte();
    auto const [debutPhrase, finPhrase] = Plage(u"Les enfant joue dans la cour.");
    // Plage gives (-1, -1) for an absent sentence, which would turn the valid row into another
    // invalid one.
    ASSERT_GE(debutPhrase, 0);
    struct Cas {
        char const *nom;
        int debut;
        int fin;
        bool force;
    };
    std::vector<Cas> const cas = {
        {"dans le texte", debutPhrase, finPhrase, true},
        {"début négatif", -5, finPhrase, false},
        {"fin au-delà du texte", debutPhrase, longueur + 40, false},
        {"début après la fin", finPhrase, debutPhrase, false},
        {"les deux au-delà du texte", longueur + 10, longueur + 20, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // A language forced by one row would otherwise still be there when the next one reads its
        // starting value.
        Recommence();
        SelectionneTexte(debutPhrase, finPhrase);
        PositionTexte d;
        PositionTexte f;
        // The sentence's bounds are taken while the recorded range is still good. They let the
        // languages be read before and after on the same stretch, even in rows where the range is
        // then spoilt.
        ASSERT_TRUE(ctrl->DonneBornesSelectionDansPhrases(d, f));
        uint32_t const avant = ctrl->ctrlCorr->DonneLanguesForceesIntervalle(d, f);
        // The recorded selection as a stale one may be.
        ctrl->debutIntervalle = c.debut;
        // Only the controller's record is overwritten; the window's selection still covers the
        // sentence, so a refusal shows that the record itself was checked.
        ctrl->finIntervalle = c.fin;
        ctrl->ignoreesModifiees = false;
        PositionTexte d2;
        PositionTexte f2;
        EXPECT_EQ(ctrl->DonneBornesSelectionDansPhrases(d2, f2), c.force);
        ctrl->ExecuteCommande(cmdForcerLangueSelection | cmdLangueAnglais, kOrigineMenus);
        Attends();
        // The flag serves as the sign that a language was forced; it was cleared just before the
        // command.
        EXPECT_EQ(ctrl->ignoreesModifiees, c.force);
        uint32_t const apres = ctrl->ctrlCorr->DonneLanguesForceesIntervalle(d, f);
        if (c.force)
            EXPECT_EQ(apres, 4u) << "English over the sentence, was " << avant;
        else
            EXPECT_EQ(apres, avant);
        VerifieTroisTextes(kTexte);
    }
}

// The same command is sent twice and only the batch flag differs, so the first refusal cannot be
// put down to the operand.
TEST_F(ExecutionCommandes, ForcerUneLangueSurLeTexteEtRefusPendantUnLot)
{
    ctrl->occupay = true;
    ctrl->ExecuteCommande(cmdForcerLangueTexte | cmdLangueAnglais, kOrigineMenus);
    // Released before the second call, which would otherwise be refused too.
    ctrl->occupay = false;
    EXPECT_FALSE(ctrl->ignoreesModifiees);
    EXPECT_FALSE(ctrl->ctrlCorr->EstLangueChoisie(eLangue::Anglais, std::nullopt));
    ctrl->ExecuteCommande(cmdForcerLangueTexte | cmdLangueAnglais, kOrigineMenus);
    Attends();
    EXPECT_TRUE(ctrl->ignoreesModifiees);
    EXPECT_TRUE(ctrl->ctrlCorr->EstLangueChoisie(eLangue::Anglais, std::nullopt));
    VerifieTroisTextes(kTexte);
    // The whole text is read again for the new language.
    VerifieStatistiques("après le forçage");
}

// ---- The actions that reach other windows ----

TEST_F(ExecutionCommandes, ActionsVersLesAutresFenetres)
{
    // Records what the controller asks of the application, so that no real dictionary or settings
    // window is needed.
    AppliEnregistreuse appli;
    ASSERT_TRUE(VaSur(u"arbers"));
    struct Cas {
        eCommandesCorrecteur commande;
        QString attendu; // the start of the journal line, in the application or the window
        bool fenetreCorrecteur;
    };
    std::vector<Cas> const cas = {
        {cmdAjouterAuxDictionnaires, QStringLiteral("AjouteMotsDansDicoPerso [\"arbers\"/1]"), false},
        {cmdMotAjoutable, QStringLiteral("AjouteMotsDansDicoPerso [\"arbers\"/1]"), false},
        {cmdAfficherDansDictionnaires, QStringLiteral("ChercheDansDicoPerso \"arbers\""), false},
        {cmdAjouterAuxRegles, QStringLiteral("AjouteRegleAlertePerso \"arbers\" 1"), false},
        {cmdDictionnaires, QStringLiteral("OuvreDictionnaires 0 \"arbers\""), false},
        {cmdReglagesPrisme, QStringLiteral("OuvrePreferences"), false},
        {cmdRetourCorrection, QStringLiteral("DefileVersSelectionListe"), true},
        {Bit(43), QStringLiteral("AffichePropositionsLexicales"), true},
        {Bit(44), QStringLiteral("AffichePropositionsSynonymes"), true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.attendu.toStdString());
        // Both journals are emptied for each row: the first two rows expect the same line, and the
        // second would otherwise pass on what the first left behind.
        appli.ViderJournal();
        fenetre.ViderJournal();
        ctrl->commandesPermises = static_cast<eCommandesCorrecteur>(~uint64_t(0));
        ctrl->ExecuteCommande(c.commande, kOrigineMenus);
        if (c.fenetreCorrecteur)
            EXPECT_TRUE(fenetre.ARecu(c.attendu)) << fenetre.Journal().join(u'\n').toStdString();
        else
            EXPECT_TRUE(appli.ARecu(c.attendu)) << appli.Journal().join(u'\n').toStdString();
    }
    // The rules' commands run only when the allowed set offers them.
    appli.ViderJournal();
    // cmdAjouterAuxRegles reached the application in the table above with every bit allowed; with
    // none, the same command must leave the journal empty.
    ctrl->commandesPermises = cmdAucune;
    ctrl->ExecuteCommande(cmdAjouterAuxRegles, kOrigineMenus);
    ctrl->ExecuteCommande(cmdAfficherDansRegles, kOrigineMenus);
    EXPECT_TRUE(appli.Journal().isEmpty());
    // Copy and close.
    fenetre.ViderJournal();
    ctrl->CopieEtFerme();
    // The filter counts the matching lines, so that a second copy would be noticed, which ARecu
    // alone would not show.
    EXPECT_EQ(fenetre.Journal().filter(QStringLiteral("CopieToutLeTexte")).size(), 1);
    EXPECT_TRUE(fenetre.ARecu("Ferme"));
}

} // namespace
