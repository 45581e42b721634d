// The silencing notice, the variant sets and harmonising them, on the staged
// French modules with the recording window (a real QUndoStack) and the test
// agent.
//
// The staged modules report no word as written in several accepted ways, so
// the variant sets are made here of the engine's own variant objects
// (JeuDeVariantesImpl, VarianteMinimale) and handed to the displays through
// the controller's hook for the variants of an analysed word.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/corrector/OperationUndoCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/ElementsStructureLDD.h"
#include "Quorvel/detections/VariantesLDD.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/composites/StockageReponse.h"
#include "libparlance/catalogue/PanneauxReglages.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/definitions/JeuDeVariantesImpl.h"
#include "libparlance/types/InfoMot.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/Prisme.h"

using soutien_quorvel::AgentTexteurEssai;
using soutien_quorvel::FenCorrecteurEnregistreuse;
using soutien_quorvel::MoteurCorrecteur;

namespace {

std::string Utf8(std::u16string const &u) { return QString::fromStdU16String(u).toStdString(); }
std::string Utf8(UniChaine const &u) { return QString(u).toStdString(); }

// "clef" and "clé" are one word written two ways; "enfant" is a known word of
// an agreement error the module finds.
std::u16string const kTexte = u"La clef est sur la table. Les enfant joue dans la cour. La clef ouvre la porte. "
                              u"Il cherche la clé du garage.";

// Each test gets one controller attached to one agent that holds kTexte, plus an engine set with
// two variants made by hand. The set is not known to the displays until a test calls
// DonneVariantes; before that, the controller's own hook answers for the words.
class Harmonisation : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        // Ticked answers outlive a controller, so they are forgotten before each test. Otherwise a
        // test that ticks the notice's box would leave the later notice tests with no alert to
        // intercept.
        DAlerteOublieToutesLesReponses(DDialogue::StockeurNePlusMAviser);
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
        jeu = std::make_unique<JeuDeVariantesImpl>(eLangue::Francais, 900, 1,
                                                   nbk::ChaineN(std::u16string_view(u"clef")));
        // The tests compare these two variants by address, so the same objects must serve in the
        // set, in the map of DonneVariantes and in the expectations. The fixture keeps plain
        // pointers to them and never deletes them itself.
        clef = new VarianteMinimale(jeu.get(), nbk::ChaineN(std::u16string_view(u"clef")),
                                    nbk::ChaineN(std::u16string_view(u"clef")), 901, 0);
        cle = new VarianteMinimale(jeu.get(), nbk::ChaineN(std::u16string_view(u"clé")),
                                   nbk::ChaineN(std::u16string_view(u"clé")), 902, 0);
        jeu->PreteVariantes().insert(clef);
        jeu->PreteVariantes().insert(cle);
        // A fatal assertion in a helper only returns from that helper. As the last step of SetUp
        // this is enough: gtest sees the failure and does not run the test's body.
        Ouvre();
    }

    void TearDown() override
    {
        // The controller goes first: its rows are keyed by the address of the engine set, and its
        // hook reads this fixture's map. The set is released only once nothing refers to it any
        // more.
        soutien_quorvel::DetruisCorrecteur(ctrl);
        jeu.reset();
        DAlerteOublieToutesLesReponses(DDialogue::StockeurNePlusMAviser);
        StockageReponse::LibereSingletons();
    }

    // Replacing the agent destroys the previous one, so a caller that already has a controller
    // must destroy it before calling this. The window is not replaced: its undo stack and journal
    // carry on under the new controller. The wait at the end lets the tests read the displays at
    // once.
    void Ouvre()
    {
        agent = std::make_unique<AgentTexteurEssai>(std::vector<std::u16string>{kTexte});
        ctrl = soutien_quorvel::CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre);
        ctrl->AttacheTexteur(agent.get());
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    }

    // A failed wait is recorded but only leaves this function; the calling test goes on with its
    // next line.
    void Attends() { ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl)); }

    // The words of the analyses written as one of the given texts are
    // occurrences of its variant; the displays take their occurrences again.
    void DonneVariantes(std::map<std::u16string, Variante const *> const &parTexte)
    {
        // The keys are addresses of words in the present analyses, so each call starts from an
        // empty map. The new mapping replaces the former one and is not added to it.
        variantesDesMots.clear();
        for (Affichage *a : ctrl->affichagesAffiches)
            a->PourChaqueMot([&](InfoMot const &mot, bool, int premier, int dernier, int) {
                // The text of the word's whole token range must equal a key exactly. In kTexte the
                // key "clef" matches two words and "clé" one; a word with no match gets no entry,
                // and the hook below then gives no variant for it.
                auto const trouve = parTexte.find(a->DonneTexteJetons(premier, dernier).Texte());
                if (trouve != parTexte.end())
                    variantesDesMots[&mot] = trouve->second;
            });
        // The lambda captures the fixture and not a copy of the map, so it answers from whatever
        // the map holds when a display asks.
        ctrl->variantesDuMot = [this](InfoMot const &mot, bool) -> std::vector<Variante const *> {
            auto const trouve = variantesDesMots.find(&mot);
            if (trouve == variantesDesMots.end())
                return {};
            return {trouve->second};
        };
        // This comes after the map is complete and the hook is in place, because it is here that
        // the displays ask for the variants again.
        for (Affichage *a : ctrl->affichagesAffiches)
            a->ActualiseVariantes();
    }

    // Finds the row by the identity of the engine set, not by its spellings. Null means the
    // controller keeps no row for the set, which some tests expect.
    DetectionJeuDeVariantes *LigneJeu() const
    {
        for (auto const &[j, ligne] : ctrl->jeuxDeVariantes)
            if (j == jeu.get())
                return ligne;
        return nullptr;
    }

    // Gives the first detection, in the order of displays, token records and detections, whose
    // full range reads exactly as the given text. A detection that covers more tokens than the
    // word does not match. The pointer belongs to the current controller's displays and must be
    // looked up again after a new one is opened.
    Detection *DetectionSur(std::u16string const &mot) const
    {
        for (Affichage *a : ctrl->affichagesAffiches)
            for (auto const &record : a->DonneJetons())
                for (Detection *d : record->DonneDetections()) {
                    int premier = 0;
                    int dernier = 0;
                    d->DonneBornes(premier, dernier);
                    if (a->DonneTexteJetons(premier, dernier).Texte() == mot)
                        return d;
                }
        return nullptr;
    }

    // Declared before the controller that is created on it, so it is destroyed after it, whatever
    // way the test ends.
    FenCorrecteurEnregistreuse fenetre;
    std::unique_ptr<JeuDeVariantesImpl> jeu;
    VarianteMinimale *clef = nullptr;
    VarianteMinimale *cle = nullptr;
    // The controller is attached to this agent by plain pointer, so the agent must outlive it; the
    // order of declaration and that of TearDown both see to this.
    std::unique_ptr<AgentTexteurEssai> agent;
    std::unique_ptr<CtrlCorrecteur> ctrl;
    std::map<InfoMot const *, Variante const *> variantesDesMots;
};

} // namespace

// ---- The silencing notice ----

TEST_F(Harmonisation, LExplicationDeLAvisNommeChaqueFormeUneFois)
{
    struct Cas {
        char const *nom;
        // A std::set sorts its strings and drops duplicates, which fixes the order of the
        // sentence: the case written b then a is expected as a « et » b.
        std::set<std::u16string> formes;
        char const *attendu;
    };
    for (Cas const &c : {
             // With no form the whole explanation is empty, rather than a sentence that names no
             // word.
             Cas{"aucune forme", {}, ""},
             Cas{"une forme",
                 {u"«\u00a0a\u00a0»"},
                 "Les alertes sur le mot «\u00a0a\u00a0» ne seront plus signalées."},
             Cas{"deux formes",
                 {u"«\u00a0b\u00a0»", u"«\u00a0a\u00a0»"},
                 "Les alertes sur les mots «\u00a0a\u00a0» et «\u00a0b\u00a0» ne seront plus signalées."},
             Cas{"trois formes, dans l'ordre de l'ensemble",
                 {u"«\u00a0c\u00a0»", u"«\u00a0a\u00a0»", u"«\u00a0b\u00a0»"},
                 "Les alertes sur les mots «\u00a0a\u00a0», «\u00a0b\u00a0» et «\u00a0c\u00a0» ne seront plus "
                 "signalées."},
         }) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Utf8(ctrl->ComposeExplicationMotsTus(c.formes)), c.attendu);
    }
}

// Follows one detection from its quoted form to the notice, then checks that the ticked box holds
// for this controller and for the next one. The two blocks keep the alert hooks apart, so that
// each counts only its own alerts.
TEST_F(Harmonisation, LAvisDesMotsTusMontreLaFormeCanoniqueEtSeSouvientDeSaCase)
{
    Detection *d = DetectionSur(u"enfant");
    ASSERT_NE(d, nullptr) << "the module's agreement error on a known word";
    // The forms come already wrapped in guillemets and no-break spaces; composing the explanation
    // only has to join them and choose singular or plural.
    std::set<std::u16string> const formes = ctrl->DonneFormesMotsTus(d);
    ASSERT_EQ(formes.size(), 1u);
    EXPECT_EQ(Utf8(*formes.begin()), "«\u00a0enfant\u00a0»");
    EXPECT_TRUE(ctrl->DonneFormesMotsTus(nullptr).empty());

    // The box as the user sees it, answered "OK" with its box ticked.
    {
        CrochetAlertes crochet(DDialogue::kBoutonOk, true);
        ctrl->AfficheDialogueCmdTaire(d);
        // Pending events are run before the alerts are counted, so that a notice raised through
        // the event loop is counted too.
        QCoreApplication::processEvents();
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        AlerteInterceptee const &a = crochet.Alertes().front();
        EXPECT_EQ(a.message.toStdString(), "Alerte masquée");
        EXPECT_EQ(a.explication.toStdString(),
                  "Les alertes sur le mot «\u00a0enfant\u00a0» ne seront plus signalées.");
        EXPECT_EQ(a.masque, DDialogue::kBoutonOk | DDialogue::kBoutonMaison1);
        EXPECT_EQ(a.defaut, DDialogue::kBoutonOk);
        // Escape is tied to no button, so closing the box that way gives kBoutonAucun. The next
        // test feeds that same answer and expects it to open nothing.
        EXPECT_EQ(a.echap, DDialogue::kBoutonAucun);
        ASSERT_FALSE(a.textes.empty());
        EXPECT_EQ(Utf8(a.textes.front()), "Alertes masquées…");
        EXPECT_TRUE(a.avecCaseACocher);
        EXPECT_TRUE(DAlerteRappelDejaCochay(DDialogue::StockeurNePlusMAviser,
                                            UniChaine(u"NePlusAfficherDialogueMotsTus")));
    }
    // Not shown again, by this controller nor by a new one on the same
    // preferences.
    {
        CrochetAlertes crochet(DDialogue::kBoutonOk);
        ctrl->AfficheDialogueCmdTaire(d);
        // This ends the life of the detection in d, hence the fresh search for "enfant" once the
        // new controller is open.
        soutien_quorvel::DetruisCorrecteur(ctrl);
        Ouvre();
        Detection *encore = DetectionSur(u"enfant");
        ASSERT_NE(encore, nullptr);
        ctrl->AfficheDialogueCmdTaire(encore);
        QCoreApplication::processEvents();
        EXPECT_TRUE(crochet.Alertes().empty());
    }
}

// Gives the notice its three possible answers in turn. The box is left unticked, so the notice
// comes up again for each case.
TEST_F(Harmonisation, SeulLeBoutonAlertesMasqueesOuvreLesPreferences)
{
    AppliEnregistreuse appli;
    Reglage const *panneau = MoteurCorrecteur::Contexte()->DonneReglagesLing().PanneauPourID(
        kPanneauCorrecteurAlertesMasquees, eLangue::Invalide);
    ASSERT_NE(panneau, nullptr);
    Detection *d = DetectionSur(u"enfant");
    ASSERT_NE(d, nullptr);
    struct Cas {
        char const *nom;
        DDialogue::eBoutons reponse;
        bool ouvre;
    };
    for (Cas const &c : {Cas{"OK", DDialogue::kBoutonOk, false}, Cas{"Échap", DDialogue::kBoutonAucun, false},
                         Cas{"Alertes masquées…", DDialogue::kBoutonMaison1, true}}) {
        SCOPED_TRACE(c.nom);
        // The recording application is shared by the three cases, so its journal is emptied to
        // keep one case's call from counting in the next.
        appli.ViderJournal();
        CrochetAlertes crochet(c.reponse);
        ctrl->AfficheDialogueCmdTaire(d);
        QCoreApplication::processEvents();
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        if (c.ouvre) {
            ASSERT_EQ(appli.Journal().size(), 1);
            // The journal must show the panel's own key, its parts joined by '/', which proves
            // that the preferences open on the hidden alerts and not merely open.
            EXPECT_EQ(appli.Journal().front(),
                      QStringLiteral("OuvrePreferencesSurReglage %1 0").arg(QString(panneau->DonneCle(u'/'))));
        } else {
            EXPECT_TRUE(appli.Journal().isEmpty());
        }
    }
}

TEST_F(Harmonisation, TaireMontreLAvisAvantLeLot)
{
    Detection *d = DetectionSur(u"enfant");
    ASSERT_NE(d, nullptr);
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    // Whether silencing is permitted depends on the environment, so both outcomes are checked.
    // GTEST_SKIP returns from the test, and the lines after this block run only when the command
    // is allowed.
    if (!d->PermetCommande(cmdTaire)) {
        // Without the hidden-alerts document silencing is refused: no group,
        // no batch, and no notice either.
        ctrl->TraiteCommandeSurElements(kOrigineMenus, {{d, false}}, false, cmdTaire, kPorteeUnCas);
        QCoreApplication::processEvents();
        EXPECT_TRUE(crochet.Alertes().empty());
        GTEST_SKIP() << "the staged module refuses silencing this detection";
    }
    ctrl->TraiteCommandeSurElements(kOrigineMenus, {{d, false}}, false, cmdTaire, kPorteeUnCas);
    QCoreApplication::processEvents();
    // Only the first alert is examined: the notice has to come before any other, and further
    // alerts from the batch would not fail the test.
    ASSERT_FALSE(crochet.Alertes().empty());
    EXPECT_EQ(crochet.Alertes().front().message.toStdString(), "Alerte masquée");
}

// ---- Variant sets ----

TEST_F(Harmonisation, UnJeuNEstListeQuADeuxiemeGraphie)
{
    ElementLDDParent *noeud = ctrl->DonneNoeudPrisme(Prisme::FiltreLingIncoherences(), eLangue::Francais);
    ASSERT_NE(noeud, nullptr);
    // Only "clef" is mapped, so the "clé" of the last sentence counts for nothing here: the row
    // has one variant with two occurrences and stays without a parent.
    DonneVariantes({{u"clef", clef}});
    DetectionJeuDeVariantes *ligne = LigneJeu();
    ASSERT_NE(ligne, nullptr) << "the set is kept from its first spelling on";
    EXPECT_EQ(ligne->DonneNbVariantes(), 1u);
    EXPECT_EQ(ligne->DonneParent(), nullptr) << "one spelling is no inconsistency";
    ASSERT_NE(ligne->DonneVariante(clef), nullptr);
    EXPECT_EQ(ligne->DonneVariante(clef)->DonneNbOccurrences(), 2);

    // The mapping now covers both spellings. "clef" has two occurrences against one for "clé",
    // which makes it the majority, and the set has 2 + 1 = 3 occurrences in all.
    DonneVariantes({{u"clef", clef}, {u"clé", cle}});
    ASSERT_EQ(LigneJeu(), ligne) << "one row per engine set";
    EXPECT_EQ(ligne->DonneNbVariantes(), 2u);
    EXPECT_EQ(ligne->DonneParent(), noeud) << "listed once the second spelling is seen";
    EXPECT_EQ(ligne->DonneMajoritaire(), clef);
    EXPECT_EQ(ctrl->DonneOccurrencesJeu(ligne).size(), 3u);
    EXPECT_EQ(ctrl->DonneOccurrencesJeu(nullptr).size(), 0u);

    // Every other spelling aimed at the chosen one.
    std::vector<Affichage::ElementCommande> const cibles = ctrl->DonneCiblesUniformisation(ligne->DonneVariante(cle));
    // Aiming at "clé" gives two targets, the two "clef" occurrences; the word already written
    // "clé" is left out. Each target keeps its own variant and carries the chosen one beside it.
    ASSERT_EQ(cibles.size(), 2u);
    for (Affichage::ElementCommande const &c : cibles) {
        auto const *occurrence = dynamic_cast<OccVariante const *>(c.element);
        ASSERT_NE(occurrence, nullptr);
        EXPECT_EQ(occurrence->DonneVariante(), clef);
        EXPECT_EQ(occurrence->DonneVarianteCible(), cle);
        EXPECT_EQ(CtrlCorrecteur::DonneGraphieChoisie(occurrence), cle);
    }
}

// Runs the same text and the same variants under two document types, with the state always kept.
// Type 0 must end with no row for the set and type 9 with one.
TEST_F(Harmonisation, UnDocumentAEtatToujoursConserveNeListeSesVariantesQueDeGenre9)
{
    for (int genre : {0, 9}) {
        SCOPED_TRACE(genre);
        // The steps of Ouvre are written out here because the two controller fields have to be set
        // after its creation and before the text is attached, when the analysis starts.
        soutien_quorvel::DetruisCorrecteur(ctrl);
        agent = std::make_unique<AgentTexteurEssai>(std::vector<std::u16string>{kTexte});
        ctrl = soutien_quorvel::CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre);
        ctrl->etatToujoursConserve = true;
        ctrl->typeDocument = genre;
        ctrl->AttacheTexteur(agent.get());
        Attends();
        DonneVariantes({{u"clef", clef}, {u"clé", cle}});
        EXPECT_EQ(LigneJeu() != nullptr, genre == 9);
    }
}

TEST_F(Harmonisation, IgnorerEtReactiverUnJeuEntier)
{
    DonneVariantes({{u"clef", clef}, {u"clé", cle}});
    DetectionJeuDeVariantes *ligne = LigneJeu();
    ASSERT_NE(ligne, nullptr);
    ASSERT_EQ(ligne->DonneEtat(), ElementLDD::kATraiter);
    // Cleared first, so that finding it true later can only be the work of the ignore command.
    ctrl->ignoreesModifiees = false;

    // The command takes the three occurrences together, yet it must leave a single entry on the
    // undo stack, so that one undo brings the whole set back.
    ctrl->TraiteCommandeSurElements(kOrigineMenus, ctrl->DonneOccurrencesJeu(ligne), false, cmdIgnorer,
                                    kPorteeGraphiesIncoherentes);
    Attends();
    ASSERT_EQ(fenetre.Pile().count(), 1);
    EXPECT_EQ(fenetre.Pile().text(0).toStdString(), "Ignorer les graphies incohérentes");
    EXPECT_EQ(ligne->DonneEtat(), ElementLDD::kIgnoree);
    EXPECT_TRUE(ctrl->ignoreesModifiees) << "an ignored set is kept with the document";
    ASSERT_EQ(ctrl->DonneJeuxIgnores().size(), 1u);
    EXPECT_EQ(ctrl->DonneJeuxIgnores().front(), jeu.get());

    fenetre.Annule();
    Attends();
    // Undoing must act on the existing row: the test goes on using the same pointer, and so would
    // a list that shows it.
    EXPECT_EQ(LigneJeu(), ligne);
    EXPECT_EQ(ligne->DonneEtat(), ElementLDD::kATraiter) << "one undo re-activates the set";
    EXPECT_TRUE(ctrl->DonneJeuxIgnores().empty());
    fenetre.Refais();
    Attends();
    EXPECT_EQ(ligne->DonneEtat(), ElementLDD::kIgnoree);

    ctrl->TraiteCommandeSurElements(kOrigineMenus, ctrl->DonneOccurrencesJeu(ligne), false, cmdReactiver,
                                    kPorteeGraphiesIncoherentes);
    Attends();
    // The redo put the ignore entry back in force, so the new command adds a second entry after it
    // instead of replacing it.
    ASSERT_EQ(fenetre.Pile().count(), 2);
    EXPECT_EQ(fenetre.Pile().text(1).toStdString(), "Réactiver les graphies incohérentes");
    EXPECT_EQ(ligne->DonneEtat(), ElementLDD::kATraiter);
    // Undoing the re-activation goes back one step only, to the ignored state, and not to the
    // state the set had at first.
    fenetre.Annule();
    Attends();
    EXPECT_EQ(ligne->DonneEtat(), ElementLDD::kIgnoree);
}

TEST_F(Harmonisation, UneUniformisationSansGraphieReussitSansRienEcrireEtVideLHistorique)
{
    DonneVariantes({{u"clef", clef}, {u"clé", cle}});
    DetectionJeuDeVariantes *ligne = LigneJeu();
    ASSERT_NE(ligne, nullptr);
    // Something in the history, which a harmonisation must empty.
    Detection *d = DetectionSur(u"enfant");
    ASSERT_NE(d, nullptr);
    // Ignoring one unrelated detection puts one entry on the stack. Without it, the empty stack
    // expected after the harmonisation would prove nothing.
    ctrl->TraiteCommandeSurElements(kOrigineMenus, {{d, false}}, false, cmdIgnorer, kPorteeUnCas);
    Attends();
    ASSERT_EQ(fenetre.Pile().count(), 1);

    CrochetAlertes crochet(DDialogue::kBoutonOk);
    // The journal is emptied so that the check on DebuteMacroUndo covers the harmonisation alone,
    // not the ignore command above.
    fenetre.ViderJournal();
    // The staged module knows no spelling under these variants: every
    // occurrence has nothing to write, which is no failure.
    ctrl->TraiteCommandeSurElements(kOrigineMenus, ctrl->DonneCiblesUniformisation(ligne->DonneVariante(cle)), false,
                                    cmdUniformiserGraphiesDifferentes, kPorteeGraphiesIncoherentes);
    Attends();
    EXPECT_EQ(Utf8(agent->Zone(0).Texte()), Utf8(kTexte));
    EXPECT_EQ(fenetre.Pile().count(), 0) << "the history went before the harmonisation";
    EXPECT_FALSE(fenetre.ARecu("DebuteMacroUndo")) << "this harmonisation opens no macro";
    EXPECT_TRUE(crochet.Alertes().empty());

    // One case, aimed at nothing: its set's majority spelling.
    std::vector<Affichage::ElementCommande> cas = ctrl->DonneOccurrencesJeu(ligne);
    ASSERT_FALSE(cas.empty());
    auto *occurrence = dynamic_cast<OccVariante *>(cas.back().element);
    ASSERT_NE(occurrence, nullptr);
    // Unlike the targets above, this occurrence comes from DonneOccurrencesJeu and has no chosen
    // spelling. The text must again stay as it was and no alert may appear.
    ctrl->TraiteCommandeSurElements(kOrigineMenus, {cas.back()}, false, cmdUniformiser, kPorteeUnCas);
    Attends();
    EXPECT_EQ(Utf8(agent->Zone(0).Texte()), Utf8(kTexte));
    EXPECT_TRUE(crochet.Alertes().empty());
}

// ---- The host's document key ----

TEST_F(Harmonisation, LaCleDuDocumentDonneeParLHoteVaAuxPreferences)
{
    // The preferences are a single shared instance that may exist already. The test notes whether
    // it made it, and releases it at the end only in that case.
    bool const creee = PrefsQt::InstanceSiExiste() == nullptr;
    PrefsQt *prefs = creee ? PrefsQt::Cree(MoteurCorrecteur::Contexte()) : PrefsQt::InstanceSiExiste();
    ASSERT_NE(prefs, nullptr);
    prefs->MetsCleDocument(UniChaine());
    struct Cas {
        char const *nom;
        char16_t const *cle;
        char const *attendue;
    };
    // The cases depend on their order, since they share one preferences instance: the last expects
    // the key that the second one stored.
    for (Cas const &c : {Cas{"sans clé", u"", ""}, Cas{"une clé", u"doc-7f3a", "doc-7f3a"},
                         Cas{"une clé vide ne l'efface pas", u"", "doc-7f3a"}}) {
        SCOPED_TRACE(c.nom);
        soutien_quorvel::DetruisCorrecteur(ctrl);
        agent = std::make_unique<AgentTexteurEssai>(std::vector<std::u16string>{kTexte});
        // Set before the text is attached, as it is the attaching controller that passes the
        // host's key on to the preferences.
        agent->cleDocument = UniChaine(c.cle);
        ctrl = soutien_quorvel::CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre);
        ctrl->AttacheTexteur(agent.get());
        Attends();
        EXPECT_EQ(Utf8(prefs->DonneCleDocument()), c.attendue);
    }
    // If the instance was there before the test, it lives on, so the key must not be left in it
    // for later tests.
    prefs->MetsCleDocument(UniChaine());
    if (creee)
        PrefsQt::LibereInstance();
}

// ---- The variants' occurrences across prism changes ----

// A change of prism leaves the words of the analyses as they are: the displays
// keep their variant occurrences without reading every word again. A text
// analysed again reads its words anew.
TEST_F(Harmonisation, UnChangementDePrismeNeRelitPasLesMots)
{
    // The test counts the calls of the variants' hook around each change of prism, and compares
    // the occurrences before and after by address.
    DonneVariantes({{u"clef", clef}, {u"clé", cle}});
    Attends();
    int lectures = 0;
    // A copy of the hook is needed: the wrapper below takes its place, and calling the member from
    // inside the wrapper would call the wrapper itself without end.
    auto const reel = ctrl->variantesDuMot;
    ctrl->variantesDuMot = [&lectures, reel](InfoMot const &mot, bool sansCorrection) {
        ++lectures;
        return reel(mot, sansCorrection);
    };
    std::vector<std::vector<OccVariante *>> avant;
    std::size_t occurrences = 0;
    for (Affichage *a : ctrl->affichagesAffiches) {
        avant.push_back(a->DonneOccurrencesVariantesActuelles());
        occurrences += avant.back().size();
    }
    // Makes sure there is something to compare; two empty lists would be equal whatever the
    // changes of prism did.
    ASSERT_GE(occurrences, 3u);
    Filtre const *initial = ctrl->prismeCourant;
    // Within the same mode of correction (a change of mode rebuilds the
    // tokens' records, and so reads the words again).
    std::vector<int> lecturesParChangement;
    // Two round trips between the same two prisms: four changes, which end on the prism the test
    // began with.
    for (Filtre const *prisme : {Prisme::FiltreStyleRepetitions(), initial, Prisme::FiltreStyleRepetitions(), initial}) {
        // The count is taken as a difference for each change, and only after the wait, so that
        // reads made while the display is refreshed belong to the change that caused them.
        int const avantChangement = lectures;
        ctrl->ChoisisPrisme(false, prisme, false, false, false);
        Attends();
        lecturesParChangement.push_back(lectures - avantChangement);
    }
    // The first change after the search above may read the words once more
    // (it rebuilds records the search did not see); the next ones never do.
    ASSERT_EQ(lecturesParChangement.size(), 4u);
    // The first of the four figures is left out and the other three must be 0. The size check
    // before it is what makes begin() + 1 valid.
    EXPECT_EQ(std::vector<int>(lecturesParChangement.begin() + 1, lecturesParChangement.end()),
              (std::vector<int>{0, 0, 0}));
    std::vector<std::vector<OccVariante *>> apres;
    for (Affichage *a : ctrl->affichagesAffiches)
        apres.push_back(a->DonneOccurrencesVariantesActuelles());
    // The occurrences are the same objects (the list's rows point at them).
    EXPECT_EQ(apres, avant);
    // The variants' set row still counts its occurrences.
    ASSERT_NE(LigneJeu(), nullptr);
    EXPECT_GE(LigneJeu()->DonneNbTotal(), 3);

    // The counterpart of the zeros above: forcing the language starts a new analysis, which must
    // raise the count. It also shows that the counting hook is still the one being called.
    int const avantAnalyse = lectures;
    ctrl->ForceLangueCommande(cmdForcerLangueTexte | cmdLangueFrancais);
    Attends();
    EXPECT_GT(lectures, avantAnalyse);
}
