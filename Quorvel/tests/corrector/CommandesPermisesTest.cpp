// The commands the controller allows, on the staged French modules with the
// recording window and the test agent: what one detection allows in each of
// its states, what the read-only document and a running batch take away, the
// markers, what each kind of menu shows, the bubble's buttons, the clicks on
// rephrasing rows, the forced-language check marks, the menu texts, and the
// recomputation itself (held while the displays are rebuilt, followed by the
// automatic save of the correction state).

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/corrector/StockEtatsCorrection.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/DetectionsMultiples.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/DocumentMotsTusEssai.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libcorekit/settings/Reglage.h"
#include "libguikit/composites/StockageReponse.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/EtatDocumentCorrection.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/Profil.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

using soutien_quorvel::AgentTexteurEssai;
using soutien_quorvel::FenCorrecteurEnregistreuse;
using soutien_quorvel::MoteurCorrecteur;

namespace {

// An unknown word met twice (one group of identical cases), a doubled space,
// and an agreement error with a sure correction, as the staged modules find
// them; the last sentence is English.
std::u16string const kTexte = u"Les arbers du jardin sont grands. Les arbers du parc sont verts. Il fait beau  "
                              u"aujourd’hui. Les enfant joue dans la cour. The cat sleeps on the mat.";

// True as soon as one bit is common to both sets. With a combined mask one match is enough:
// A(0x40, cmdIgnorer | cmdCorriger) is true although bit 3 is absent. To demand the whole mask,
// compare (set & mask) with mask instead, as the state test below does.
bool A(eCommandesCorrecteur ensemble, eCommandesCorrecteur bit) { return (ensemble & bit) != cmdAucune; }

// Makes a set readable in a failure message, for instance 49 for bits 0, 3 and 6. Several tests
// compare these strings rather than the sets, so that a mismatch prints both sides in hexadecimal.
std::string Hex(eCommandesCorrecteur c) { return QString::number(static_cast<qulonglong>(c), 16).toStdString(); }

// The set of the numbered bits.
eCommandesCorrecteur Bits(std::vector<int> const &numeros)
{
    // Bits({0, 3}) gives 0x9. An empty list gives cmdAucune's empty word, a repeated number
    // changes nothing because of the OR, and a number must stay between 0 and 63 for the shift to
    // be defined.
    uint64_t e = 0;
    for (int n : numeros)
        e |= uint64_t(1) << n;
    return static_cast<eCommandesCorrecteur>(e);
}

// Goes from UTF-16 through QString to a UTF-8 byte string, which can be compared with plain
// literals and printed by the test framework.
std::string Utf8(UniChaine const &u) { return QString::fromStdU16String(u.Texte()).toStdString(); }

// Looks a setting up in the engine context that the tests share. Callers check the pointer before
// using it and put the former value back, since a changed setting would otherwise reach the tests
// that run afterwards.
Reglage *Pref(char16_t const *cle)
{
    return MoteurCorrecteur::Contexte()->DonneReglagesLing().ReglagePourCle(UniChaine(cle));
}

// Gives a test a fresh window, test agent and controller with the text already analysed and
// displayed. Tests then read or overwrite the controller's fields directly, and must ask for a
// recomputation themselves when they change a field such as documentModifiable.
class CommandesPermises : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the bodies can dereference
        // the context without checking it again.
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
        Ouvre({});
    }

    // The controller goes first because it was built on the window and attached to the agent, both
    // of which are still alive here. The shared singletons are released once it is gone.
    void TearDown() override
    {
        soutien_quorvel::DetruisCorrecteur(ctrl);
        StockageReponse::LibereSingletons();
    }

    // Rebuilds the whole trio. prepare acts on the agent before the controller exists; avant acts
    // on the controller after its creation but before the text is attached, which is the moment to
    // install something the first analysis must already see, such as a clock. Either may be empty.
    // A test that calls this again has to look its detections up afterwards.
    void Ouvre(std::function<void(AgentTexteurEssai &)> const &prepare,
               std::function<void(CtrlCorrecteur &)> const &avant = {}, std::u16string const &texte = kTexte)
    {
        // The old controller must go before the next two assignments free the window and the agent
        // it was using.
        soutien_quorvel::DetruisCorrecteur(ctrl);
        fenetre = std::make_unique<FenCorrecteurEnregistreuse>();
        agent = std::make_unique<AgentTexteurEssai>(std::vector<std::u16string>{texte});
        if (prepare)
            prepare(*agent);
        ctrl = soutien_quorvel::CreeCorrecteur(*MoteurCorrecteur::Contexte(), *fenetre);
        if (avant)
            avant(*ctrl);
        ctrl->AttacheTexteur(agent.get());
        // Waits until the displays are finished, because the helpers below search those displays.
        // The fatal assertion also requires this method to return void.
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    }

    // The word detections, listed, whose item is the text at its n-th
    // occurrence in the window.
    Detection *DetectionSur(std::u16string const &mot, int n = 0) const
    {
        // Record bounds are offsets into the window's text, so the search cuts the word out of
        // that text rather than out of kTexte.
        std::u16string const texte = soutien_quorvel::TexteFenetre(*fenetre);
        for (Affichage *a : ctrl->affichagesAffiches)
            for (auto const &record : a->DonneJetons())
                for (Detection *d : record->DonneDetections()) {
                    // Detections without a parent and those of the ruptures filter are passed over
                    // before any comparison, so they do not count towards n.
                    if (d->DonneParent() == nullptr || d->EstFiltreRuptures())
                        continue;
                    int s = 0, e = 0;
                    record->DonneBornes(s, e);
                    // Must come before substr: a negative start cast to size_t becomes huge and
                    // would make substr throw, and an empty range has no word to compare.
                    if (s < 0 || e > static_cast<int>(texte.size()) || s >= e)
                        continue;
                    // n is decremented only when the text matches, thanks to the short-circuit.
                    // With n = 1 the first match reads 1 and leaves 0, and the second match reads
                    // 0 and is returned. Two detections on the same word count as two matches.
                    if (texte.substr(static_cast<std::size_t>(s), static_cast<std::size_t>(e - s)) == mot && n-- == 0)
                        return d;
                }
        return nullptr;
    }

    // The style detection (repetitions and the like) over the word, at its
    // n-th occurrence.
    Detection *DetectionStyleSur(std::u16string const &mot, int n = 0) const
    {
        std::u16string const texte = soutien_quorvel::TexteFenetre(*fenetre);
        for (Affichage *a : ctrl->affichagesAffiches)
            for (Detection *d : a->DonneDetectionsStyle()) {
                // Style detections are asked for a first and a last token, not text offsets.
                // DonneBornesJetons turns that pair into s and e, which is why it has to run
                // before the range checks that follow it in the condition.
                int premier = 0, dernier = 0, s = 0, e = 0;
                d->DonneBornes(premier, dernier);
                if (d->DonneParent() == nullptr || !a->DonneBornesJetons(premier, dernier, s, e, false) || s < 0 ||
                    e > static_cast<int>(texte.size()))
                    continue;
                if (texte.substr(static_cast<std::size_t>(s), static_cast<std::size_t>(e - s)) == mot && n-- == 0)
                    return d;
            }
        return nullptr;
    }

    // Asks the controller what one element allows, without touching the current detection. depart
    // is the set the controller starts from: passing cmdPlusieursElements makes it answer as if
    // the element were one of several targets.
    eCommandesCorrecteur Commandes(ElementLDD *e, eCommandesCorrecteur depart = cmdAucune)
    {
        eCommandesCorrecteur c = depart;
        ctrl->DonneCommandesDetection(e, c, false, -1);
        return c;
    }

    // Steps to the detection of the word, which becomes current.
    bool VaSur(std::u16string const &mot)
    {
        // Puts the cursor back to the start and forgets the current detection, then steps forward
        // and reads the window's selection after each move. On success the loop stops at once, so
        // the detection found stays current for the caller. If no selection starts with the word,
        // the steps run out and the result is false.
        std::u16string const texte = soutien_quorvel::TexteFenetre(*fenetre);
        ctrl->curseurAffichageCourant.position = 0;
        ctrl->OublieDetectionCourante();
        while (ctrl->VaADetectionSuivante()) {
            int p = 0, q = 0;
            fenetre->DonneSelection(p, q);
            // The selection may be given end first, hence the min. Only as many characters as the
            // word has are compared, so this is a prefix test: "enfant" would also stop on
            // "enfants".
            if (texte.substr(static_cast<std::size_t>(std::min(p, q)), mot.size()) == mot)
                return true;
        }
        return false;
    }

    // Members are destroyed in reverse order, so the controller, declared last, would still go
    // before the agent and the window if TearDown had not already removed it.
    std::unique_ptr<FenCorrecteurEnregistreuse> fenetre;
    std::unique_ptr<AgentTexteurEssai> agent;
    std::unique_ptr<CtrlCorrecteur> ctrl;
};

// ---- One detection, in its states and around it ----

TEST_F(CommandesPermises, UneErreurDeMotAvecAnalyseSelonSonEtat)
{
    Detection *d = DetectionSur(u"enfant");
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->EstErreurMotAvecAnalyse());
    // presentes must be there in full, absentes must be missing in full. A command in neither mask
    // is left unchecked for that state.
    struct Cas {
        char const *nom;
        int etat;
        eCommandesCorrecteur presentes;
        eCommandesCorrecteur absentes;
    } const cas[] = {
        {"active", ElementLDD::kATraiter, cmdCorriger | cmdIgnorer | cmdCeCas | cmdExplication,
         cmdRetablir | cmdReactiver},
        {"corrigee", ElementLDD::kCorrigee, cmdRetablir, cmdCorriger | cmdIgnorer | cmdReactiver | cmdTaire},
        {"ignoree", ElementLDD::kIgnoree, cmdCorriger | cmdReactiver, cmdIgnorer | cmdRetablir | cmdTaire},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        d->MetsEtat(c.etat, false, false);
        ASSERT_EQ(d->DonneEtat(), c.etat) << "the row takes the state";
        eCommandesCorrecteur const obtenues = Commandes(d);
        // Comparing with the mask itself demands every bit. For the active row the mask is 0x8049:
        // bits 0, 3, 6 and 15.
        EXPECT_EQ(obtenues & c.presentes, c.presentes) << Hex(obtenues);
        EXPECT_EQ(obtenues & c.absentes, cmdAucune) << Hex(obtenues);
    }
    // Leaves the detection in the state in which it was found.
    d->MetsEtat(ElementLDD::kATraiter, false, false);
}

TEST_F(CommandesPermises, SansEcritureNiPendantUnLotRienNeChangeLeTexte)
{
    Detection *d = DetectionSur(u"enfant");
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(VaSur(u"enfant"));
    // The commands that alter the document's text. The read-only case expects none of them, and
    // the batch case adds further commands to the same set.
    eCommandesCorrecteur const texte = cmdCorriger | cmdRetablir | cmdUniformiser | cmdRemplacer | cmdSupprimer |
                                       cmdEditerTexte | cmdToutCorrigerTypographie | cmdToutRetablirTypographie |
                                       cmdUniformiserGraphiesDifferentes | cmdModifierDansDocument;
    ctrl->MetsAJourCommandesPermises();
    // Baseline: the commands have to be present first, or their absence further down would prove
    // nothing.
    ASSERT_TRUE(A(ctrl->commandesPermises, cmdCorriger)) << Hex(ctrl->commandesPermises);
    ASSERT_TRUE(A(ctrl->commandesPermises, cmdToutCorrigerTypographie)) << "the doubled space";

    // The flag is written directly, so nothing is recomputed until the explicit call. It is set
    // back before the batch case so that each cause is tested alone.
    ctrl->documentModifiable = false;
    ctrl->MetsAJourCommandesPermises();
    EXPECT_EQ(ctrl->commandesPermises & texte, cmdAucune) << Hex(ctrl->commandesPermises);
    EXPECT_TRUE(A(ctrl->commandesPermises, cmdIgnorer)) << "ignoring leaves the text alone";
    ctrl->documentModifiable = true;

    ctrl->occupay = true;
    ctrl->MetsAJourCommandesPermises();
    eCommandesCorrecteur const occupe = texte | cmdIgnorer | cmdReactiver | cmdTaire | cmdForcerLangueTexte |
                                        cmdForcerLangueSelection | kCommandesLangue | cmdAjouterAuxDictionnaires |
                                        cmdMotAjoutable | cmdAjouterAuxRegles;
    // cmdModifierDansDocument is taken out of the comparison, so this test states nothing about it
    // while a batch runs.
    EXPECT_EQ(ctrl->commandesPermises & occupe & ~cmdModifierDansDocument, cmdAucune) << Hex(ctrl->commandesPermises);
    EXPECT_TRUE(A(ctrl->commandesPermises, cmdDictionnaires | cmdInhiberDansDialogues));
    ctrl->occupay = false;
    // Clearing occupay does not recompute anything, so both sides still hold the set from the last
    // call.
    EXPECT_EQ(fenetre->DernieresCommandes(), ctrl->commandesPermises) << "the window has each set";
}

TEST_F(CommandesPermises, UneCorrectionProposeeSansCorrectionSureSeRemplace)
{
    // The unknown word has no sure correction, but the engine proposes a
    // spelling: replacing by it, or editing the text, is what is offered.
    Detection *inconnu = DetectionSur(u"arbers");
    ASSERT_NE(inconnu, nullptr);
    ASSERT_FALSE(inconnu->EstErreurMotAvecAnalyse());
    // A proposal gives cmdRemplacer, whereas a sure correction gives cmdCorriger. The two are
    // checked as exclusive, here for the unknown word and further down for the doubled space.
    eCommandesCorrecteur const c = Commandes(inconnu);
    EXPECT_TRUE(A(c, cmdRemplacer)) << Hex(c);
    EXPECT_TRUE(A(c, cmdEditerTexte)) << Hex(c);
    EXPECT_EQ(c & (cmdCorriger | cmdRetablir | cmdSupprimer), cmdAucune) << Hex(c);
    // For several targets the proposal is not offered.
    EXPECT_EQ(Commandes(inconnu, cmdPlusieursElements) & (cmdRemplacer | cmdSupprimer | cmdEditerTexte), cmdAucune);
    // The doubled space is a word error with analysis: corrected, never
    // replaced through the proposal.
    Detection *espace = DetectionSur(u"aujourd’hui");
    // The doubled space is found through the word that follows it. The filter check next proves
    // that the detection is the typographic one and not some other detection on that word.
    ASSERT_NE(espace, nullptr);
    ASSERT_TRUE(espace->DonneFiltreDetection()->DescendantDeOuEgal(Prisme::FiltreCorrTypo()));
    eCommandesCorrecteur const t = Commandes(espace);
    EXPECT_TRUE(A(t, cmdCorriger)) << Hex(t);
    EXPECT_EQ(t & (cmdRemplacer | cmdSupprimer | cmdEditerTexte), cmdAucune) << Hex(t);
}

TEST_F(CommandesPermises, LesMarqueurs)
{
    Detection *premier = DetectionSur(u"arbers", 0);
    Detection *repetition = DetectionStyleSur(u"sont", 0);
    Detection *accord = DetectionSur(u"enfant");
    ASSERT_NE(premier, nullptr);
    ASSERT_NE(repetition, nullptr);
    ASSERT_NE(accord, nullptr);
    // One case: this case, never the identical cases.
    eCommandesCorrecteur const seul = Commandes(accord);
    EXPECT_TRUE(A(seul, cmdCeCas));
    EXPECT_FALSE(A(seul, cmdCasIdentiques));
    // The repeated verb's group stands for its two occurrences.
    DetectionMultiple *groupe = repetition->DonneGroupe();
    ASSERT_NE(groupe, nullptr) << "a repetition makes one group";
    ASSERT_NE(DetectionStyleSur(u"sont", 1), nullptr);
    ASSERT_EQ(groupe, DetectionStyleSur(u"sont", 1)->DonneGroupe());
    // The casts give both pointers one type, which the braced list needs. The group row and one of
    // its members must answer alike: identical cases, and not this case.
    for (ElementLDD *e : {static_cast<ElementLDD *>(groupe), static_cast<ElementLDD *>(repetition)}) {
        eCommandesCorrecteur const identiques = Commandes(e);
        EXPECT_TRUE(A(identiques, cmdCasIdentiques)) << Hex(identiques);
        EXPECT_FALSE(A(identiques, cmdCeCas)) << Hex(identiques);
    }
    // Two rows selected in the open list: several elements, and nothing
    // that asks for a single target.
    fenetre->MetsListeOuverte(true, {premier, accord});
    ctrl->MetsAJourCommandesPermises();
    eCommandesCorrecteur const deux = ctrl->commandesPermises;
    EXPECT_TRUE(A(deux, cmdPlusieursElements)) << Hex(deux);
    EXPECT_TRUE(A(deux, cmdIgnorer | cmdCorriger));
    // An explanation, silencing and editing make sense for one target only, so none of them may
    // survive the selection of two rows.
    EXPECT_EQ(deux & (cmdCeCas | cmdExplication | cmdTaire | cmdEditerTexte), cmdAucune) << Hex(deux);
    fenetre->MetsListeOuverte(true, {accord});
    ctrl->MetsAJourCommandesPermises();
    EXPECT_FALSE(A(ctrl->commandesPermises, cmdPlusieursElements));
    EXPECT_TRUE(A(ctrl->commandesPermises, cmdCeCas | cmdCorriger));
    fenetre->MetsListeOuverte(false);
}

TEST_F(CommandesPermises, LaSelectionDansLeTexteCompteSesDetections)
{
    std::u16string const texte = soutien_quorvel::TexteFenetre(*fenetre);
    // Selects from the start of the first fragment to the end of the last one. Counted in kTexte,
    // the first call below covers 0 to 64: "parc sont verts." begins at 48 and has 16 characters.
    // A fragment must exist in the text, since find's answer is used unchecked.
    auto const selectionne = [&](std::u16string const &debut, std::u16string const &fin) {
        int const s = static_cast<int>(texte.find(debut));
        int const e = static_cast<int>(texte.find(fin) + fin.size());
        // The end is passed first, as when a selection is dragged backwards, so the controller has
        // to put the two positions in order itself.
        fenetre->MetsSelection(e, s);
        // This call alone has to refresh the set: the test does not call
        // MetsAJourCommandesPermises.
        ctrl->TraiteChangementSelection();
    };
    // Both sentences with an unknown word: two detections.
    selectionne(u"Les arbers du jardin", u"parc sont verts.");
    ASSERT_TRUE(ctrl->selectionLibre);
    EXPECT_TRUE(A(ctrl->commandesPermises, cmdPlusieursElements)) << Hex(ctrl->commandesPermises);
    EXPECT_TRUE(A(ctrl->commandesPermises, cmdIgnorer | cmdForcerLangueSelection));
    EXPECT_TRUE(A(fenetre->DernieresCommandes(), cmdPlusieursElements)) << "the selection change recomputed the set";
    // Sentences in the middle of the text, one with an unknown word and one
    // with an agreement, around one without any: two detections again.
    selectionne(u"Les arbers du parc", u"dans la cour.");
    EXPECT_TRUE(A(ctrl->commandesPermises, cmdPlusieursElements)) << Hex(ctrl->commandesPermises);
    // A selection inside one sentence with one detection is a single target.
    selectionne(u"Les enfant", u"joue");
    // The range is short and holds one detection, so the scope falls back to a single case
    // although text is selected.
    EXPECT_FALSE(A(ctrl->commandesPermises, cmdPlusieursElements)) << Hex(ctrl->commandesPermises);
    EXPECT_TRUE(A(ctrl->commandesPermises, cmdCorriger | cmdCeCas));
    // An empty selection forces no language on a range.
    fenetre->MetsSelection(3, 3);
    ctrl->TraiteChangementSelection();
    // Forcing a language on the selection needs a non-empty range; forcing it on the whole text
    // does not, as the next line checks.
    EXPECT_FALSE(A(ctrl->commandesPermises, cmdForcerLangueSelection));
    EXPECT_TRUE(A(ctrl->commandesPermises, cmdForcerLangueTexte));
}

// Silencing needs three things in turn: a hidden-alerts document, its file, and a display that
// accepts the detection. The conditions are added one at a time so that each refusal has a single
// cause.
TEST_F(CommandesPermises, TairePasSansLeDocumentDesAlertesMasquees)
{
    Detection *d = DetectionSur(u"enfant");
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(A(Commandes(d), cmdTaire)) << "no hidden-alerts document";
    // Built on the same profile as the context. It stays alive until the end of the test, so the
    // checks below all run with a document present.
    soutien_quorvel::DocumentMotsTusEssai document(MoteurCorrecteur::Contexte()->DonneProfil());
    document.fichierExiste = false;
    EXPECT_FALSE(A(Commandes(d), cmdTaire)) << "a document whose file is missing";
    // With both, the command follows what the display answers.
    document.fichierExiste = true;
    int const jeton = d->DonnePosition();
    // The expected value is asked of the display instead of being fixed, so the test checks that
    // the command agrees with EstTaisable, whichever way it answers.
    bool const taisable = d->DonneAffichage()->EstTaisable(jeton, d, d->DonneSouligne(), -1);
    EXPECT_EQ(A(Commandes(d), cmdTaire), taisable);
    EXPECT_FALSE(A(Commandes(d, cmdPlusieursElements), cmdTaire)) << "a single target only";
}

// ---- The recomputation ----

TEST_F(CommandesPermises, RienPendantLaReconstructionDesAffichages)
{
    ASSERT_TRUE(VaSur(u"enfant"));
    eCommandesCorrecteur const avant = ctrl->commandesPermises;
    ASSERT_TRUE(A(avant, cmdCorriger));
    // Empties the window's journal so that the question about AjusteBoutonsEtMenus concerns only
    // what happens from here on.
    fenetre->ViderJournal();
    ctrl->reconstructionAffichages = true;
    // Changed on purpose while the rebuild flag is up: a recomputation would now drop cmdCorriger,
    // so an unchanged set proves that the call did nothing. Once the flag is down, the same call
    // must drop it and notify the window.
    ctrl->documentModifiable = false;
    ctrl->MetsAJourCommandesPermises();
    EXPECT_EQ(ctrl->commandesPermises, avant);
    EXPECT_FALSE(fenetre->ARecu("AjusteBoutonsEtMenus"));
    ctrl->reconstructionAffichages = false;
    ctrl->MetsAJourCommandesPermises();
    EXPECT_FALSE(A(ctrl->commandesPermises, cmdCorriger));
    EXPECT_TRUE(fenetre->ARecu("AjusteBoutonsEtMenus"));
    ctrl->documentModifiable = true;
}

// Follows the two typographic batch commands through a full round trip. At first correcting is
// offered and restoring is not; after the batch and a new analysis it is the reverse; after
// restoring, correcting is offered again.
TEST_F(CommandesPermises, LaFinDUnLotRecalculeCeQueLaFenetreOffre)
{
    ctrl->MetsAJourCommandesPermises();
    ASSERT_TRUE(A(fenetre->DernieresCommandes(), cmdToutCorrigerTypographie));
    ASSERT_FALSE(A(fenetre->DernieresCommandes(), cmdToutRetablirTypographie));
    ctrl->CorrigeToutTypographie();
    // The end of the batch told the window at once, before any new analysis
    // came back: nothing is left to correct in typography.
    EXPECT_FALSE(A(fenetre->DernieresCommandes(), cmdToutCorrigerTypographie)) << Hex(fenetre->DernieresCommandes());
    EXPECT_EQ(fenetre->DernieresCommandes(), ctrl->commandesPermises);
    // Checked in two stages: the set right after the batch, then the set once the displays have
    // caught up. Restoring is only asserted in the second stage.
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    // What was corrected can be restored once the sentences are analysed again.
    EXPECT_FALSE(A(fenetre->DernieresCommandes(), cmdToutCorrigerTypographie)) << Hex(fenetre->DernieresCommandes());
    EXPECT_TRUE(A(fenetre->DernieresCommandes(), cmdToutRetablirTypographie)) << Hex(fenetre->DernieresCommandes());
    ctrl->RetablisToutTypographie();
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    EXPECT_TRUE(A(fenetre->DernieresCommandes(), cmdToutCorrigerTypographie)) << Hex(fenetre->DernieresCommandes());
}

// After the first step no explicit recomputation is made, so moving to a detection has to refresh
// the previous and next commands by itself.
TEST_F(CommandesPermises, LaNavigationSuitLesDetectionsDeChaqueCote)
{
    ctrl->curseurAffichageCourant.position = 0;
    ctrl->OublieDetectionCourante();
    ctrl->MetsAJourCommandesPermises();
    EXPECT_TRUE(A(ctrl->commandesPermises, cmdSuivante));
    ASSERT_TRUE(ctrl->VaADetectionSuivante());
    EXPECT_FALSE(A(ctrl->commandesPermises, cmdPrecedente)) << "the first detection";
    EXPECT_TRUE(A(ctrl->commandesPermises, cmdSuivante));
    // The body is empty because the move is made in the condition. The loop ends when there is
    // nowhere left to go, with the last detection current.
    while (ctrl->VaADetectionSuivante()) {
    }
    EXPECT_TRUE(A(ctrl->commandesPermises, cmdPrecedente));
    EXPECT_FALSE(A(ctrl->commandesPermises, cmdSuivante)) << "the last detection";
}

// Drives the automatic save with a clock the test controls. Once an ignored detection has marked
// the state as modified, a recomputation writes the file only if the interval has elapsed since
// debutCorrection.
TEST_F(CommandesPermises, LeRecalculEnregistreLEtatUneFoisLIntervallePasse)
{
    Reglage *intervalle = Pref(u"preferences/correcteur/caches/intervalleEnregistrement");
    ASSERT_NE(intervalle, nullptr);
    int const ancien = intervalle->ValeurEntier();
    // Set before the controller is rebuilt, so that the new one runs with this interval
    // throughout.
    intervalle->MetsValeur(10);
    int64_t t = 1000000;
    // The uid gives the document an identity, from which the file name below is built. The clock
    // captures t by reference, so adding to t moves the controller's time forward.
    Ouvre([](AgentTexteurEssai &a) { a.uid = UniChaine(u"doc-commandes-permises"); },
          [&t](CtrlCorrecteur &c) { c.horlogeEtat = [&t] { return t; }; });
    QString const chemin = MoteurCorrecteur::DossierEtats() + u'/' +
                           QString(IdentificateurDocument(UniChaine(u"doc-commandes-permises"), true)) +
                           QStringLiteral("_v5");
    // A file left by an earlier run would make the check that nothing is saved yet fail.
    QFile::remove(chemin);
    ctrl->debutCorrection = t;
    Detection *d = DetectionSur(u"arbers");
    ASSERT_NE(d, nullptr);
    // The second argument is true here, unlike the state changes in the other tests, and the next
    // assertion checks that the change was recorded in ignoreesModifiees.
    d->MetsEtat(ElementLDD::kIgnoree, true, false);
    ASSERT_TRUE(ctrl->ignoreesModifiees);
    // With an interval of 10, a clock 5000 further on is too early. The second step brings the
    // total to 11000, past the 10000 needed.
    t += 5000;
    ctrl->MetsAJourCommandesPermises();
    EXPECT_FALSE(QFile::exists(chemin)) << "the interval has not passed";
    t += 6000;
    ctrl->MetsAJourCommandesPermises();
    EXPECT_TRUE(QFile::exists(chemin));
    EXPECT_FALSE(ctrl->ignoreesModifiees);
    // The save restarts the count: debutCorrection moves from 1000000 to 1011000, and the modified
    // flag is cleared, so the next interval is measured from here.
    EXPECT_EQ(ctrl->debutCorrection, t);
    d->MetsEtat(ElementLDD::kATraiter, true, false);
    // The controller's clock refers to the local variable t, so the controller must be destroyed
    // before this body returns rather than in TearDown. The file is removed afterwards, when the
    // controller can no longer write it.
    soutien_quorvel::DetruisCorrecteur(ctrl);
    QFile::remove(chemin);
    intervalle->MetsValeur(ancien);
}

// ---- Menus ----

TEST_F(CommandesPermises, ChaqueGenreDeMenuFiltreLesCommandes)
{
    // Allowed and displayed commands are kept disjoint, so a shown bit tells which of the two sets
    // it came from. Both are written straight into the controller, and no recomputation may follow
    // or they would be lost.
    eCommandesCorrecteur const permises = Bits({0, 2, 3, 6, 9, 10, 12, 20, 24, 25, 26, 33, 34, 41, 45, 46});
    eCommandesCorrecteur const affichees = Bits({5, 7, 29});
    ctrl->commandesPermises = permises;
    ctrl->commandesAffichees = affichees;
    eCommandesCorrecteur const c = permises | affichees;
    struct Cas {
        char const *nom;
        eTypeMenuC genre;
        // Where a row is written as c & Bits(...), the list holds the commands that kind of menu
        // lets through. Numbers such as 1, 8 or 47 are not in c, so they drop out of the expected
        // result.
        eCommandesCorrecteur montrees;
    } const cas[] = {
        {"texte", kMenuCTexte, c & ~Bits({9, 10, 24, 25, 34, 41})},
        {"liste_avec_selection", kMenuCListeAvecSelection,
         c & Bits({0, 1, 2, 3, 5, 6, 7, 8, 12, 13, 14, 20, 21, 23, 24, 25, 26, 29, 33, 45, 46, 47})},
        // Harmonising the set takes ignoring and silencing away; without
        // the setting of identical cases, "ces cas identiques" goes.
        {"double_clic", kMenuCListeDoubleClic, Bits({0, 3, 5, 12, 26, 29, 45, 46})},
        {"liste_sans_selection", kMenuCListeSansSelection, Bits({24, 33})},
        {"barre_1", kMenuCBarreControle, Bits({0, 2, 3, 5, 29, 45, 46})},
        {"barre_2", kMenuCBarreControleSecond, Bits({0, 2, 6, 7})},
        {"marge", kMenuCMarge, cmdInhiberDansDialogues},
        {"tout", kMenuCTout, c},
        {"inconnu", static_cast<eTypeMenuC>(42), c & ~cmdInhiberDansDialogues},
    };
    // The double-click row keeps bit 0 and drops bit 2, which is right only when identical cases
    // are not treated together. A missing settings instance counts as off.
    ASSERT_FALSE(ReglagesQuorvel::Instance() != nullptr && ReglagesQuorvel::Instance()->TraiteDetectionsMultiples())
        << "the rows below read the setting off";
    for (Cas const &k : cas) {
        SCOPED_TRACE(k.nom);
        eCommandesCorrecteur actives = cmdAucune;
        eCommandesCorrecteur const montrees = ctrl->DonneCommandesPermisesPourMenu(k.genre, actives);
        EXPECT_EQ(Hex(montrees), Hex(k.montrees));
        // A displayed command that is not allowed appears greyed. For the first control bar, bits
        // 5 and 29 are shown but not enabled, which leaves 0, 2, 3, 45 and 46 active.
        EXPECT_EQ(Hex(actives), Hex(montrees & permises)) << "only the allowed ones are enabled";
    }
}

// When both scopes are allowed, the setting decides which one a double click keeps: identical
// cases when it is on, this case when it is off. When only one scope is allowed it stays whatever
// the setting says, so the action is not left without a scope.
TEST_F(CommandesPermises, LeDoubleClicSuitLeReglageDesCasIdentiques)
{
    Reglage *identiques = Pref(u"preferences/interfaceCorrecteur/detectionsMultiples");
    ASSERT_NE(identiques, nullptr);
    bool const ancien = identiques->ValeurBooleen();
    // The test creates the instance itself and releases it at the end, so none may exist
    // beforehand. The menu test above relies on finding the setting off.
    ASSERT_EQ(ReglagesQuorvel::Instance(), nullptr);
    ReglagesQuorvel::CreeInstance(MoteurCorrecteur::Contexte());
    struct Cas {
        char const *nom;
        bool reglage;
        eCommandesCorrecteur permises, montrees;
    } const cas[] = {
        {"ensemble_ces_cas", true, cmdCeCas | cmdCasIdentiques | cmdCorriger, cmdCasIdentiques | cmdCorriger},
        {"ensemble_ce_cas_seul", true, cmdCeCas | cmdCorriger, cmdCeCas | cmdCorriger},
        {"un_a_un_ce_cas", false, cmdCeCas | cmdCasIdentiques | cmdCorriger, cmdCeCas | cmdCorriger},
        {"un_a_un_identiques_seuls", false, cmdCasIdentiques | cmdCorriger, cmdCasIdentiques | cmdCorriger},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        identiques->MetsValeur(c.reglage);
        // Confirms that the settings object sees the new value before the menu is judged by it.
        ASSERT_EQ(ReglagesQuorvel::Instance()->TraiteDetectionsMultiples(), c.reglage);
        ctrl->commandesPermises = c.permises;
        ctrl->commandesAffichees = cmdAucune;
        eCommandesCorrecteur actives = cmdAucune;
        EXPECT_EQ(Hex(ctrl->DonneCommandesPermisesPourMenu(kMenuCListeDoubleClic, actives)), Hex(c.montrees));
    }
    // The instance is released and the former value put back, so that later tests again find the
    // state this one started from.
    ReglagesQuorvel::LibereInstance();
    identiques->MetsValeur(ancien);
}

TEST_F(CommandesPermises, LesMenusDesPrismesDeReformulation)
{
    Filtre const *reformulation = Prisme::FiltreReformulation();
    ASSERT_NE(reformulation, nullptr);
    // Set directly, together with the two command sets, so the menus are filtered for this prism
    // without any new analysis.
    ctrl->prismeCourant = reformulation;
    ctrl->commandesPermises = Bits({0, 1, 3, 5, 6, 8, 24, 33, 34, 45});
    ctrl->commandesAffichees = cmdAucune;
    eCommandesCorrecteur actives = cmdAucune;
    // With a selection, bits 3, 24, 33 and 34 go: correcting is not offered under this prism,
    // replacing is. Without a selection only bit 34 is taken away.
    EXPECT_EQ(Hex(ctrl->DonneCommandesPermisesPourMenu(kMenuCListeAvecSelection, actives)),
              Hex(Bits({0, 1, 5, 6, 8, 45})));
    EXPECT_EQ(Hex(ctrl->DonneCommandesPermisesPourMenu(kMenuCListeSansSelection, actives)),
              Hex(Bits({0, 1, 3, 5, 6, 8, 24, 33, 45})));
    ctrl->commandesPermises = cmdPlusieursElements;
    // The scope bit in the allowed set decides between the plural and the singular wording.
    EXPECT_EQ(Utf8(ctrl->DonneTexteCommandeRemplacer()), "Remplacer ces cas");
    ctrl->commandesPermises = cmdCeCas;
    EXPECT_EQ(Utf8(ctrl->DonneTexteCommandeRemplacer()), "Remplacer ce cas");
    ctrl->prismeCourant = CtrlCorrecteur::PrismeInitial();
}

TEST_F(CommandesPermises, LesTextesDesEntreesRemplacerEtUniformiser)
{
    ctrl->OublieDetectionCourante();
    EXPECT_TRUE(ctrl->DonneTexteCommandeRemplacer().EstVide()) << "no current detection";
    ASSERT_TRUE(VaSur(u"enfant"));
    UniChaine const remplacer = ctrl->DonneTexteCommandeRemplacer();
    // rfind with position 0 can match only at the very start, so a result of 0 means "starts
    // with". The character after the opening quotation mark is a no-break space.
    EXPECT_EQ(Utf8(remplacer).rfind("Remplacer ce cas par «\u00a0", 0), 0u) << Utf8(remplacer);
    EXPECT_NE(Utf8(remplacer).find("enfants"), std::string::npos) << Utf8(remplacer);
    // No variant set is selected or under the current detection.
    EXPECT_TRUE(ctrl->DonneTexteCommandeUniformiserAutres().EstVide());
    EXPECT_TRUE(ctrl->DonneTexteCommandeUniformiser(cmdCasIdentiques, 0).EstVide());
}

// ---- The bubble and the rephrasing rows ----

TEST_F(CommandesPermises, LesBoutonsDeLaBulleDansLeurOrdre)
{
    Detection *accord = DetectionSur(u"enfant");
    Detection *inconnu = DetectionSur(u"arbers");
    ASSERT_NE(accord, nullptr);
    ASSERT_NE(inconnu, nullptr);
    // Captured by reference in the lambda below: assigning another detection to it later changes
    // what lies under the bubble without installing a new callback.
    ElementLDD *sousBulle = accord;
    ctrl->surDonneEtatInfobulle = [&] {
        CtrlCorrecteur::EtatInfobulle e;
        e.visible = true;
        e.etat = 1;
        e.element = sousBulle;
        return e;
    };
    std::vector<eCommandesCorrecteur> const boutons = ctrl->DonneCommandesInfobulle(-1);
    // Fatal, because the elements are indexed right after.
    ASSERT_GE(boutons.size(), 2u);
    EXPECT_EQ(boutons[0], cmdCorriger) << "the correction first";
    EXPECT_NE(std::find(boutons.begin(), boutons.end(), cmdIgnorer), boutons.end());
    // Compares the two positions in the list, so the test fixes the order without fixing what may
    // stand between the two buttons.
    EXPECT_LT(std::find(boutons.begin(), boutons.end(), cmdCorriger) - boutons.begin(),
              std::find(boutons.begin(), boutons.end(), cmdIgnorer) - boutons.begin());
    EXPECT_EQ(std::count(boutons.begin(), boutons.end(), cmdEditerTexte), 0) << "one fix button only";
    // Ignored: re-activate instead of ignore, and the correction still first.
    accord->MetsEtat(ElementLDD::kIgnoree, false, false);
    // The list is asked for again after the state change. Only the ignore button gives way to
    // re-activate; the correction keeps its first place.
    std::vector<eCommandesCorrecteur> const ignoree = ctrl->DonneCommandesInfobulle(-1);
    EXPECT_EQ(ignoree.front(), cmdCorriger);
    EXPECT_NE(std::find(ignoree.begin(), ignoree.end(), cmdReactiver), ignoree.end());
    EXPECT_EQ(std::find(ignoree.begin(), ignoree.end(), cmdIgnorer), ignoree.end());
    accord->MetsEtat(ElementLDD::kATraiter, false, false);
    // An unknown word: no sure correction, the proposal first, then the
    // proposals of close words last.
    sousBulle = inconnu;
    std::vector<eCommandesCorrecteur> const inconnus = ctrl->DonneCommandesInfobulle(-1);
    ASSERT_GE(inconnus.size(), 3u);
    EXPECT_EQ(Hex(inconnus.front()), Hex(cmdRemplacer));
    EXPECT_EQ(Hex(inconnus[1]), Hex(cmdIgnorer));
    EXPECT_EQ(Hex(inconnus.back()), Hex(cmdPropositionsDetection));
    // The bubble's own question leaves the current detection's guide articles alone.
    ctrl->articlesGuidesSecondaires = {7};
    ctrl->DonneCommandesInfobulle(-1);
    EXPECT_EQ(ctrl->articlesGuidesSecondaires, std::vector<uint32_t>{7});
    // The callback refers to locals of this test, while the controller lives until TearDown, so it
    // has to be removed before the body ends.
    ctrl->surDonneEtatInfobulle = nullptr;
}

// A double click acts without Ctrl, a single click acts with it; other combinations give no
// command. Alt turns replacing into ignoring, and the row's state turns either one into its
// opposite, restoring or re-activating. A sentence row does nothing on a double click but accepts
// a single click with Ctrl.
TEST_F(CommandesPermises, LesClicsSurLesLignesDeReformulation)
{
    Detection *difference = DetectionSur(u"enfant");
    ASSERT_NE(difference, nullptr);
    // A bare parent row stands for the sentence. It has no state to set, which is why the loop
    // touches only the detection's state.
    ElementLDDParent phrase;
    struct Cas {
        char const *nom;
        bool phrase;
        int etat;
        bool doubleClic, alt, ctrlTouche;
        eCommandesCorrecteur attendue;
    } const cas[] = {
        {"double", false, ElementLDD::kATraiter, true, false, false, cmdRemplacer},
        {"double_corrigee", false, ElementLDD::kCorrigee, true, false, false, cmdRetablir},
        {"double_alt", false, ElementLDD::kATraiter, true, true, false, cmdIgnorer},
        {"double_alt_ignoree", false, ElementLDD::kIgnoree, true, true, false, cmdReactiver},
        {"double_ctrl", false, ElementLDD::kATraiter, true, false, true, cmdAucune},
        {"double_ctrl_alt", false, ElementLDD::kATraiter, true, true, true, cmdAucune},
        {"simple_ctrl", false, ElementLDD::kATraiter, false, false, true, cmdRemplacer},
        {"simple_ctrl_corrigee", false, ElementLDD::kCorrigee, false, false, true, cmdRetablir},
        {"simple_ctrl_alt", false, ElementLDD::kATraiter, false, true, true, cmdIgnorer},
        {"simple_ctrl_alt_ignoree", false, ElementLDD::kIgnoree, false, true, true, cmdReactiver},
        {"simple", false, ElementLDD::kATraiter, false, false, false, cmdAucune},
        {"simple_alt", false, ElementLDD::kATraiter, false, true, false, cmdAucune},
        {"phrase_double", true, ElementLDD::kATraiter, true, false, false, cmdAucune},
        {"phrase_simple_ctrl", true, ElementLDD::kATraiter, false, false, true, cmdRemplacer},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        if (!c.phrase) {
            difference->MetsEtat(c.etat, false, false);
            // The corrected state is the row's own answer, not a text change.
            if (c.etat == ElementLDD::kCorrigee && difference->DonneEtat() != c.etat)
                continue;
        }
        ElementLDD *element = c.phrase ? static_cast<ElementLDD *>(&phrase) : difference;
        int debut = -5, fin = -5;
        EXPECT_EQ(Hex(ctrl->DonneCommandeReformulation(element, debut, fin, c.doubleClic, c.alt, c.ctrlTouche)),
                  Hex(c.attendue));
    }
    difference->MetsEtat(ElementLDD::kATraiter, false, false);
    int debut = 0, fin = 0;
    // No element under the click gives no command, even for a plain double click.
    EXPECT_EQ(ctrl->DonneCommandeReformulation(nullptr, debut, fin, true, false, false), cmdAucune);
}

// ---- Forcing a language ----

TEST_F(CommandesPermises, LaSelectionEnPositionsDePhrasesEtLesCochesDeLangue)
{
    std::u16string const texte = soutien_quorvel::TexteFenetre(*fenetre);
    int const s = static_cast<int>(texte.find(u"The cat"));
    int const e = static_cast<int>(texte.size());
    // The interval is written directly instead of going through the window's selection. It runs
    // from the English sentence to the end of the text, so both ends must fall in the same
    // sentence.
    ctrl->debutIntervalle = s;
    ctrl->finIntervalle = e;
    CtrlCorrecteur::PositionDansPhrase debut, fin;
    ASSERT_TRUE(ctrl->DonneBornesSelectionDansPhrases(debut, fin));
    EXPECT_EQ(debut.decalage, 0);
    EXPECT_EQ(debut.rang, fin.rang) << "one sentence";
    EXPECT_NE(debut.cle, 0u);
    EXPECT_EQ(Hex(static_cast<eCommandesCorrecteur>(ctrl->DonneEtatLangueForcee(cmdLangueAnglais))), "0")
        << "nothing forced yet";
    // Forced through the inner controller on exactly the bounds just computed, so the answers
    // below depend on the same sentence positions.
    ctrl->ctrlCorr->ForceLangueIntervalle(debut, fin, eLangue::Anglais);
    // Three answers are possible: 1 when the forced language is the one asked about, 0 when it is
    // not or when no language is named, and -1 when several languages are named at once.
    EXPECT_EQ(ctrl->DonneEtatLangueForcee(cmdLangueAnglais), 1);
    EXPECT_EQ(ctrl->DonneEtatLangueForcee(cmdLangueFrancais), 0);
    EXPECT_EQ(ctrl->DonneEtatLangueForcee(cmdLangueAnglais | cmdLangueFrancais), -1) << "overlap";
    EXPECT_EQ(ctrl->DonneEtatLangueForcee(cmdForcerLangueSelection), 0) << "no operand";
    // An empty selection names one position, twice.
    ctrl->finIntervalle = s + 2;
    ctrl->debutIntervalle = s + 2;
    ASSERT_TRUE(ctrl->DonneBornesSelectionDansPhrases(debut, fin));
    EXPECT_TRUE(debut == fin);
    EXPECT_EQ(debut.decalage, 2);
    // A selection the window's text no longer holds names no sentence.
    struct Borne {
        char const *nom;
        int debut, fin;
    } const hors[] = {{"negatif", -1, 3}, {"inverse", 10, 4}, {"au_dela", 0, e + 1}, {"loin", e + 100, e + 200}};
    for (Borne const &b : hors) {
        SCOPED_TRACE(b.nom);
        ctrl->debutIntervalle = b.debut;
        ctrl->finIntervalle = b.fin;
        EXPECT_FALSE(ctrl->DonneBornesSelectionDansPhrases(debut, fin));
        EXPECT_EQ(ctrl->DonneEtatLangueForcee(cmdLangueAnglais), 0);
    }
    // Back to an empty interval at the start, which is valid again, before the whole text's
    // language is tested.
    ctrl->debutIntervalle = ctrl->finIntervalle = 0;
    // The text's own language.
    ctrl->ctrlCorr->ForceLangue(eLangue::Francais, std::nullopt);
    // With the whole text forced to French, the question is put with a menu's operand. When two
    // languages are named together, French decides, so the combined word still counts as chosen.
    EXPECT_TRUE(ctrl->EstLangueForceeChoisie(cmdLangueFrancais));
    EXPECT_FALSE(ctrl->EstLangueForceeChoisie(cmdLangueAnglais));
    EXPECT_TRUE(ctrl->EstLangueForceeChoisie(cmdLangueAutre | cmdLangueFrancais)) << "French overrides other";
    EXPECT_FALSE(ctrl->EstLangueForceeChoisie(cmdForcerLangueTexte)) << "no operand";
}

} // namespace
