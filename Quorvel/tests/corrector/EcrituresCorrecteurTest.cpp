// Corrections and typed edits carried into the document, end to end on the
// staged French modules with the engine's worker threads, the recording
// window and the test agent: stepping from detection to detection, correcting
// and restoring (the document, the window and the engine's sentences must
// always hold the same text), the write-back's refusals, the look-ups of
// displays by position, and the pending edit of typed text.

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/corrector/TexteurMultiDocument.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/FichiersMultiDoc.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/StockageReponse.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/PhraseImpl.h"

using soutien_quorvel::AgentTexteurEssai;
using soutien_quorvel::FenCorrecteurEnregistreuse;
using soutien_quorvel::MoteurCorrecteur;

namespace {

// A misspelling of the evaluation list ("arbers", "cahud") and a doubled space
// of the typography cases.
std::u16string const kParagraphe = u"Les arbers du jardin sont grands. Qui a laissé la porte du  jardin ouverte cette "
                                   u"nuit\u00a0? Il fait cahud aujourd’hui.";

// Returns a copy with only the first occurrence of `ancien` replaced; the by-value parameter
// leaves the caller's constant untouched. When `ancien` is absent the text comes back unchanged,
// so an expected text built from a mistyped needle would equal its source.
std::u16string Remplace(std::u16string texte, std::u16string const &ancien, std::u16string const &nouveau)
{
    std::size_t const p = texte.find(ancien);
    if (p != std::u16string::npos)
        texte.replace(p, ancien.size(), nouveau);
    return texte;
}

// Fixture that opens a controller on the recording window and the test agent. The controller is
// handed raw pointers to both, so they must outlive it. Tests change the document through the
// agent, act through the controller or a display, then compare what the document, the window and
// the engine hold.
class Ecritures : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in `SetUp` makes googletest skip the test body, so the bodies can
        // dereference the context without testing it again.
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
    }

    void TearDown() override
    {
        // The controller goes while the window and the agent, which are fixture members, still
        // exist; `TearDown` runs before the members are destroyed.
        Ferme();
        StockageReponse::LibereSingletons();
    }

    // Needs a closed fixture. Replacing `agent` destroys the old one while an open controller
    // would still point at it, and replacing `ctrl` would skip its withdrawal from the manager.
    // Tests that open in a loop therefore call `Ferme` at the end of each pass. The `ASSERT` at
    // the end leaves only this method, not the test that called it.
    void Ouvre(std::vector<std::u16string> const &zones)
    {
        agent = std::make_unique<AgentTexteurEssai>(zones);
        ctrl = std::make_unique<CtrlCorrecteur>(*MoteurCorrecteur::Contexte(), false);
        // Window and controller are wired to each other, and the controller is registered, before
        // `AttacheTexteur`: attaching already notifies the window and starts the analysis that
        // fills it.
        ctrl->fenetre = &fenetre;
        fenetre.MetsCtrlCorrecteur(ctrl.get());
        GestionnaireDeCorrecteurs::Instance()->AjouteCtrlCorrecteur(ctrl.get());
        ctrl->AttacheTexteur(agent.get());
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    }

    void Ferme()
    {
        // Does nothing when no controller is open, so `TearDown` may follow a test that closed its
        // own. The manager is given the raw pointer, hence the withdrawal must come before `reset`
        // frees the object. The agent stays until the next `Ouvre` or the end of the fixture.
        if (ctrl != nullptr)
            GestionnaireDeCorrecteurs::Instance()->RetireCtrlCorrecteur(ctrl.get());
        ctrl.reset();
    }

    // The window's text, paragraph marks read as the document's.
    std::u16string TexteFenetre() const { return soutien_quorvel::TexteFenetre(fenetre); }

    // What the engine's sentences hold of the document, and what they show.
    std::u16string TexteMoteur() const { return soutien_quorvel::TexteMoteur(*ctrl); }

    // Document, window and engine hold one text.
    void VerifieTroisTextes(std::u16string const &attendu)
    {
        // Only zone 0 is read from the document, while the window and engine texts cover whatever
        // the controller displays. The check therefore suits documents of one zone; the test with
        // two zones compares the zones one by one instead.
        EXPECT_EQ(QString::fromStdU16String(agent->Zone(0).Texte()).toStdString(),
                  QString::fromStdU16String(attendu).toStdString());
        EXPECT_EQ(QString::fromStdU16String(TexteFenetre()).toStdString(),
                  QString::fromStdU16String(attendu).toStdString());
        // The engine's sentences hold their text without the paragraph
        // breaks between them.
        std::u16string sansSauts = attendu;
        std::erase(sansSauts, u'\n');
        EXPECT_EQ(QString::fromStdU16String(TexteMoteur()).toStdString(),
                  QString::fromStdU16String(sansSauts).toStdString());
    }

    // The current detection: its display and token, and its window range.
    struct Position {
        // Null when a search failed; callers assert on it before using the rest.
        Affichage *affichage = nullptr;
        int jeton = -1;
        int debut = 0;
        int fin = 0;
    };
    // Combines two sources: the display and token come from the controller, the range from the
    // window's selection. The range is ordered here because the caret can stand at either end: a
    // caret at 4 with its anchor at 10, or the reverse, both give `debut` 4 and `fin` 10.
    Position Courante() const
    {
        Position p{ctrl->DonneAffichageCourant(), ctrl->indiceDetectionCourante, 0, 0};
        int position = 0, ancre = 0;
        fenetre.DonneSelection(position, ancre);
        p.debut = std::min(position, ancre);
        p.fin = std::max(position, ancre);
        return p;
    }

    // Steps from the start to the detection whose window text is the given one.
    Position VaA(std::u16string const &texte)
    {
        // Position 0 lies before the first display, since the cursor counts from 1. Resetting it
        // and forgetting the current detection makes the walk start at the top of the text
        // wherever an earlier walk stopped.
        ctrl->curseurAffichageCourant.position = 0;
        ctrl->OublieDetectionCourante();
        while (ctrl->VaADetectionSuivante()) {
            Position const p = Courante();
            if (TexteFenetre().substr(static_cast<std::size_t>(p.debut), static_cast<std::size_t>(p.fin - p.debut)) ==
                texte)
                return p;
        }
        // Records the failure without stopping the test, then returns a `Position` whose display
        // is null. That is why callers follow with `ASSERT_NE(p.affichage, nullptr)`.
        ADD_FAILURE() << "no detection over " << QString::fromStdU16String(texte).toStdString();
        return {};
    }

    // The first token with a typography entry: the language prism the
    // correction starts on does not step through them.
    Position JetonTypographie() const
    {
        // Reads the displays' token records directly and leaves the current detection where it
        // was. Only the display and token of the result mean something: the range stays 0, 0, so
        // it can't be used to cut the window's text.
        for (Affichage *a : ctrl->affichagesAffiches)
            for (auto const &record : a->DonneJetons())
                if (!record->DonneErreursTypo().EstVide())
                    return Position{a, record->DonneNoJeton(), 0, 0};
        ADD_FAILURE() << "no typography entry";
        return {};
    }

    // Members are destroyed in reverse order, so the controller goes before the agent and the
    // window it points to. The window also lives through several `Ouvre` and `Ferme` within one
    // test, which is why tests empty its journal before looking for a call.
    FenCorrecteurEnregistreuse fenetre;
    std::unique_ptr<AgentTexteurEssai> agent;
    std::unique_ptr<CtrlCorrecteur> ctrl;
};

// ---- Stepping ----

TEST_F(Ecritures, LeParcoursDesDetectionsSuitLOrdreDuTexteEtSArreteSurLaDerniere)
{
    Ouvre({kParagraphe});
    VerifieTroisTextes(kParagraphe);
    std::vector<int> debuts;
    std::set<std::u16string> textes;
    while (ctrl->VaADetectionSuivante()) {
        Position const p = Courante();
        ASSERT_NE(p.affichage, nullptr);
        EXPECT_TRUE(ctrl->detectionCourante);
        debuts.push_back(p.debut);
        textes.insert(TexteFenetre().substr(static_cast<std::size_t>(p.debut), static_cast<std::size_t>(p.fin - p.debut)));
        // Bounds the loop: a step that kept answering true without advancing would otherwise hang
        // the run instead of failing it.
        ASSERT_LT(debuts.size(), 50u) << "the walk does not end";
    }
    ASSERT_GE(debuts.size(), 2u);
    // Strictly increasing starts mean that no detection is visited twice and none out of text
    // order.
    for (std::size_t i = 1; i < debuts.size(); ++i)
        EXPECT_LT(debuts[i - 1], debuts[i]) << "step " << i;
    EXPECT_TRUE(textes.count(u"arbers")) << "the misspelling is a detection";
    EXPECT_TRUE(textes.count(u"cahud"));
    // Stepping past the last one leaves it current.
    Position const derniere = Courante();
    // At the end the step answers false and moves nothing: the display and the start must still be
    // those of the last detection, not an empty position past it.
    EXPECT_FALSE(ctrl->VaADetectionSuivante());
    EXPECT_EQ(Courante().debut, derniere.debut);
    EXPECT_EQ(ctrl->DonneAffichageCourant(), derniere.affichage);
    // And back, in the opposite order, to the first.
    std::vector<int> retour{Courante().debut};
    // `retour` begins with the last detection, because the walk back only reports the ones before
    // it. Read in reverse it must equal the forward walk: starts 4, 50, 96 forward would come back
    // as 96, 50, 4.
    while (ctrl->VaADetectionPrecedente())
        retour.push_back(Courante().debut);
    EXPECT_EQ(std::vector<int>(retour.rbegin(), retour.rend()), debuts);
    // The document follows the current detection.
    EXPECT_EQ(agent->Zone(0).DonneDebutSelection(), static_cast<int>(kParagraphe.find(u"arbers")));
}

// Checks the look-up of a display from a window position with chosen cases, then against a linear
// search, then the neighbouring look-ups by interval and by relative move. The expected indexes
// rely on the paragraph being cut into three displays.
TEST_F(Ecritures, LesRecherchesParPosition)
{
    Ouvre({kParagraphe});
    ASSERT_EQ(ctrl->affichagesAffiches.Taille(), 3u);
    Affichage *premier = ctrl->affichagesAffiches[0];
    Affichage *second = ctrl->affichagesAffiches[1];
    // The end of the first display counts its trailing line breaks as well as its text, so it is
    // the first position that no longer belongs to it.
    int const finPremier = premier->DonneDebutDansTexte() + premier->DonneLongueurTexte() + premier->DonneNbRCFinaux();
    int const longueur = static_cast<int>(fenetre.Texte().size());
    struct Cas {
        char const *nom;
        int position;
        bool finIncluse;
        int index;
    };
    // Positions outside the text are brought back to the nearest display: -10 gives index 0 and
    // 100 past the end gives index 2. At the exact end of the first sentence, the excluded end
    // gives the second display; the included end keeps the first, unless the second starts right
    // there.
    for (Cas const &c : {Cas{"avant le texte", -10, false, 0}, Cas{"au début", 0, false, 0},
                         Cas{"dans la deuxième phrase", second->DonneDebutDansTexte() + 3, false, 1},
                         Cas{"fin de la première, exclue", finPremier, false, 1},
                         Cas{"fin de la première, incluse", finPremier, true,
                             second->DonneDebutCourant() == finPremier ? 1 : 0},
                         Cas{"juste avant la fin", finPremier - 1, true, 0},
                         Cas{"à la fin du texte", longueur, true, 2}, Cas{"après le texte", longueur + 100, false, 2}}) {
        SCOPED_TRACE(c.nom);
        // A value no look-up returns, so a call that forgot to write the index would be noticed.
        int index = -7;
        Affichage *a = ctrl->DonneAffichagePourPosition(c.position, c.finIncluse, &index);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(a, ctrl->affichagesAffiches[static_cast<uint64_t>(c.index)]);
    }
    // Against a plain search over the starts, at every position.
    for (int p = 0; p < longueur; ++p) {
        // Reference answer: the last display whose block starts at or before `p`. The displays are
        // in text order, so the last assignment wins, and 0 stands when no start qualifies.
        int attendu = 0;
        for (int i = 0; i < 3; ++i)
            if (ctrl->affichagesAffiches[static_cast<uint64_t>(i)]->DonneDebutBloc() <= p)
                attendu = i;
        int index = -1;
        ctrl->DonneAffichagePourPosition(p, false, &index);
        EXPECT_EQ(index, attendu) << "position " << p;
    }
    int index = 5;
    CtrlCorrecteur::ListeAffichages vide{4};
    // A search that finds nothing returns null and also writes -1 over the 5 already in `index`,
    // so a caller never reads a stale index.
    EXPECT_EQ(CtrlCorrecteur::ChercheAffichage(vide, 0, 3, true, &index), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(CtrlCorrecteur::ChercheAffichage(ctrl->affichagesAffiches, -2, 3, true, &index), nullptr);
    Affichage *debut = nullptr;
    Affichage *fin = nullptr;
    ctrl->DonneAffichagesPourIntervalle(1, second->DonneDebutDansTexte() + 1, debut, fin);
    EXPECT_EQ(debut, premier);
    EXPECT_EQ(fin, second);

    // Moving the current display past either end.
    ctrl->curseurAffichageCourant.position = 2;
    // The cursor counts from 1, and its range is 0 to 4 for three displays, both ends being
    // outside the list. From 2, a move of 0 gives the second display; 3 more would be 5 and stops
    // at 4, with null; -1 gives 3, the third display; -5 stops at 0, with null; 1 more gives the
    // first.
    EXPECT_EQ(ctrl->DeplaceAffichageCourant(0), second);
    EXPECT_EQ(ctrl->DeplaceAffichageCourant(3), nullptr);
    EXPECT_EQ(ctrl->curseurAffichageCourant.position, 4);
    EXPECT_EQ(ctrl->DeplaceAffichageCourant(-1), ctrl->affichagesAffiches[2]);
    EXPECT_EQ(ctrl->DeplaceAffichageCourant(-5), nullptr);
    EXPECT_EQ(ctrl->curseurAffichageCourant.position, 0);
    EXPECT_EQ(ctrl->DeplaceAffichageCourant(1), premier);
}

// ---- Correcting and restoring ----

TEST_F(Ecritures, CorrigerPuisRetablirUneFauteEtUneFauteDeTypographie)
{
    // Applies a correction and takes it back, for a word and for a doubled space. Each step must
    // reach the document, the window and the engine, and shift the displays that follow. After the
    // restoration the paragraph is the initial one, so the second case starts from the same text
    // as the first.
    Ouvre({kParagraphe});
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    struct Cas {
        char const *nom;
        std::u16string faute;
        std::u16string correction;
        std::u16string contexte;
    };
    for (Cas const &c : {Cas{"orthographe", u"arbers", u"arbres", u"Les arbers du"},
                         Cas{"typographie", u"  ", u" ", u"du  jardin"}}) {
        SCOPED_TRACE(c.nom);
        // The typography case can't go through `VaA`, because stepping under the starting prism
        // passes over such tokens; it takes the token from the display's records.
        Position const p = c.faute == u"  " ? JetonTypographie() : VaA(c.faute);
        ASSERT_NE(p.affichage, nullptr);
        int const rang = p.affichage->rangAffiche;
        std::vector<int> debutsSuivants;
        for (uint64_t i = static_cast<uint64_t>(rang) + 1; i < ctrl->affichagesAffiches.Taille(); ++i)
            debutsSuivants.push_back(ctrl->affichagesAffiches[i]->DonneDebutDansTexte());
        // The shift expected of the later displays. "arbers" to "arbres" gives 0, so nothing after
        // it moves; two spaces to one gives -1, so the sentence after it must start one character
        // earlier.
        int const delta = static_cast<int>(c.correction.size()) - static_cast<int>(c.faute.size());
        // The fault is replaced inside its context, then the context inside the paragraph, which
        // ties the change to one place: "du  jardin" becomes "du jardin" and that is put back into
        // the whole text.
        std::u16string const corrige =
            Remplace(kParagraphe, c.contexte, Remplace(c.contexte, c.faute, c.correction));

        int const nbEcritures = agent->Zone(0).nbEcritures;
        // The second argument chooses the direction: true applies the correction, false further
        // down restores the text. The starts are compared right after the call, without running
        // the event loop, so the shift must be done by the time it returns. The same display and
        // token serve both calls.
        ASSERT_TRUE(p.affichage->AppliqueCorrection(p.jeton, true, false, {}, nullptr, nullptr));
        EXPECT_EQ(agent->Zone(0).nbEcritures, nbEcritures + 1);
        VerifieTroisTextes(corrige);
        for (std::size_t i = 0; i < debutsSuivants.size(); ++i)
            EXPECT_EQ(ctrl->affichagesAffiches[static_cast<uint64_t>(rang) + 1 + i]->DonneDebutDansTexte(),
                      debutsSuivants[i] + delta)
                << "display " << rang + 1 + static_cast<int>(i);

        ASSERT_TRUE(p.affichage->AppliqueCorrection(p.jeton, false, false, {}, nullptr, nullptr));
        VerifieTroisTextes(kParagraphe);
        for (std::size_t i = 0; i < debutsSuivants.size(); ++i)
            EXPECT_EQ(ctrl->affichagesAffiches[static_cast<uint64_t>(rang) + 1 + i]->DonneDebutDansTexte(),
                      debutsSuivants[i]);
    }
    EXPECT_TRUE(crochet.Alertes().empty());
}

TEST_F(Ecritures, UneCorrectionQueLaFenetreNaPasPuMontrerEstRelueDepuisLeDocument)
{
    // Once the document took the change, a window that failed to mirror it
    // would leave the three texts apart: the controller reads the document
    // again, tells the user and answers false.
    Ouvre({kParagraphe});
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    Position const p = VaA(u"arbers");
    ASSERT_NE(p.affichage, nullptr);
    // Armed only once the walk is over, so that the refusal falls on the replacement made by the
    // correction.
    fenetre.RefuseRemplacements(1);
    // False here does not mean the document is unchanged: it took the correction before the window
    // refused. The wait that follows lets the re-reading finish, and the three texts must then
    // agree on the corrected paragraph. `p` isn't used again, as the re-reading can replace the
    // displays.
    EXPECT_FALSE(p.affichage->AppliqueCorrection(p.jeton, true, false, {}, nullptr, nullptr));
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    VerifieTroisTextes(Remplace(kParagraphe, u"arbers", u"arbres"));
    ASSERT_EQ(crochet.Alertes().size(), 1u);
    EXPECT_EQ(crochet.Alertes()[0].message.toStdString(), "Quorvel n’a pas pu afficher la correction dans sa fenêtre.");
    EXPECT_EQ(crochet.Alertes()[0].type, DAlerteInfo::kErreur);
}

TEST_F(Ecritures, UnDocumentChangeDerriereLeCorrecteurRefuseLaCorrection)
{
    Ouvre({kParagraphe});
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    Position const p = VaA(u"arbers");
    ASSERT_NE(p.affichage, nullptr);
    // The host's text moved under the correction: never written at a
    // shifted place.
    std::u16string const hote = u"Hier, " + kParagraphe;
    // `MetsTexte` is called without `RelisDocumentModifie`, so the controller still works with the
    // old offsets. "Hier, " adds 6 characters: the word expected at 4 now stands at 10, and the
    // old place holds ", Les ", which a blind write would have overwritten.
    agent->Zone(0).MetsTexte(hote);
    EXPECT_FALSE(p.affichage->AppliqueCorrection(p.jeton, true, false, {}, nullptr, nullptr));
    EXPECT_EQ(agent->Zone(0).Texte(), hote);
    ASSERT_EQ(crochet.Alertes().size(), 1u);
    EXPECT_EQ(crochet.Alertes()[0].message.toStdString(),
              "Quorvel ne peut effectuer la correction, car un décalage de caractères en résulterait.");
    // The displays were made again from what the document now holds.
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    VerifieTroisTextes(hote);
}

// ---- Writing into the document ----

TEST_F(Ecritures, LEcritureDansLeDocumentEtSesRefus)
{
    // Calls the write-back directly, so only the document changes and the window is left out of
    // it. Failure is reported in two ways: a single correction shows its alert, while a batch
    // hands back a code and adds the alert to the caller's list.
    Ouvre({kParagraphe});
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    int code = 0;
    std::vector<DAlerteInfo> alertes;
    struct Cas {
        char const *nom;
        int zone;
        bool refus;
        bool lot;
        bool reussit;
        int code;
        std::size_t alertesCollectees;
        std::size_t alertesMontrees;
    };
    // A zone that doesn't exist fails quietly in both modes, with no code and no alert. A refusal
    // by the host gives one shown alert when single, or code 3 and one collected alert in a batch.
    // The successful row turns "Les" into "Ces", and the checks after the loop build on that text.
    for (Cas const &c : {Cas{"zone négative", -1, false, false, false, 0, 0, 0},
                         Cas{"zone au-delà des zones", 5, false, true, false, 0, 0, 0},
                         Cas{"refus de l'hôte, seule", 0, true, false, false, 0, 0, 1},
                         Cas{"refus de l'hôte, en lot", 0, true, true, false, 3, 1, 0},
                         Cas{"écriture", 0, false, false, true, 0, 0, 0}}) {
        SCOPED_TRACE(c.nom);
        code = 0;
        alertes.clear();
        crochet.Vide();
        agent->Zone(0).refuseEcriture = c.refus;
        std::u16string const avant = agent->Zone(0).Texte();
        // The code and the list are passed only for a batch. For a single correction both are
        // null, so the refusal must be handled without them.
        bool const ok = ctrl->EcrisCorrectionDansTexteur(c.zone, 0, 3, UniChaine(u"Ces"), c.lot, 1,
                                                         c.lot ? &code : nullptr, c.lot ? &alertes : nullptr);
        EXPECT_EQ(ok, c.reussit);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(alertes.size(), c.alertesCollectees);
        EXPECT_EQ(crochet.Alertes().size(), c.alertesMontrees);
        EXPECT_EQ(agent->Zone(0).Texte(), c.reussit ? u"Ces" + avant.substr(3) : avant);
        // The flag that marks a write in progress must be down again after refusals as well as
        // after the success.
        EXPECT_FALSE(ctrl->ecritureEnCours);
        agent->Zone(0).refuseEcriture = false;
    }
    // Kinds of insertion other than 1 and 2, and a change of a megabyte.
    std::u16string const long1Mo(1 << 20, u'a');
    // The insertion at 0 replaces nothing and adds 1,048,576 characters; the next call replaces
    // exactly that range with an empty string, which brings back the text from before. The unusual
    // kinds, 9 and -4, must not stop either write.
    EXPECT_TRUE(ctrl->EcrisCorrectionDansTexteur(0, 0, 0, UniChaine(long1Mo), true, 9, nullptr, nullptr));
    EXPECT_EQ(agent->Zone(0).Texte().size(), kParagraphe.size() + long1Mo.size());
    EXPECT_TRUE(ctrl->EcrisCorrectionDansTexteur(0, 0, 1 << 20, UniChaine(), true, -4, nullptr, nullptr));
    EXPECT_EQ(agent->Zone(0).Texte(), u"Ces" + kParagraphe.substr(3));
    // Beyond the zone's text: refused as a shift.
    EXPECT_FALSE(ctrl->EcrisCorrectionDansTexteur(0, 5, 100000, UniChaine(u"x"), true, 0, &code, &alertes));
    // An end at 100000 is past the text, and the batch gets the same code 3 as for a refusal by
    // the host.
    EXPECT_EQ(code, 3);
}

// Drives the window side alone: the document isn't written, so the texts are not compared here.
// Inverted ranges, ranges past the end and a refusal by the window itself must answer false.
TEST_F(Ecritures, LeRemplacementDansLaFenetre)
{
    Ouvre({kParagraphe});
    fenetre.ViderJournal();
    EXPECT_TRUE(ctrl->RemplaceDansFenetre(0, 3, UniChaine(u"Ces"), false, false));
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("RemplaceIntervalle 0 3 \"Ces\" 0")));
    EXPECT_FALSE(ctrl->selectionEnCours);
    EXPECT_FALSE(ctrl->RemplaceDansFenetre(5, 2, UniChaine(u"x"), false, false));
    EXPECT_FALSE(ctrl->RemplaceDansFenetre(0, 1 << 20, UniChaine(u"x"), false, false));
    fenetre.RefuseRemplacements(1);
    EXPECT_FALSE(ctrl->RemplaceDansFenetre(0, 1, UniChaine(u"x"), false, false));
    // The flags raised around the replacement must come down on the failing path too; one left up
    // would outlast the call and affect how later window events are taken.
    EXPECT_FALSE(ctrl->selectionEnCours);
    EXPECT_FALSE(ctrl->modificationInterne);
    // Another document of a folder is left to when it is shown.
    ctrl->estMultiDocument = true;
    fenetre.ViderJournal();
    // With several documents, a change meant for zone 1 while another is shown answers true though
    // the window receives nothing: there is nothing to mirror yet, which isn't a failure.
    EXPECT_TRUE(ctrl->RemplaceDansFenetreZone(1, 0, 1, UniChaine(u"x"), false, false));
    EXPECT_FALSE(fenetre.ARecu(QStringLiteral("RemplaceIntervalle")));
    ctrl->estMultiDocument = false;
}

// ---- Typed edits ----

class EditionsTapees : public Ecritures {
protected:
    // Types the text at the position as the text view does: asked, applied,
    // noted; false when the controller refused it.
    bool Tape(int debut, int fin, std::u16string const &texte)
    {
        // The order matters: the controller is asked while the window still holds the old text,
        // the window then changes, and the edit is noted last. `debut` and `fin` are positions in
        // the window as it was before this edit, in all three calls, and include text typed
        // earlier but not yet written to the document.
        UniChaine const tape{std::u16string_view(texte)};
        if (!ctrl->AccepteModificationFenetre(debut, fin, tape))
            return false;
        fenetre.RemplaceIntervalle(debut, fin, tape, true);
        ctrl->NoteModificationFenetre(debut, fin, tape);
        return true;
    }
    // Gives -1 when the text isn't in the window; callers search for words they know to be there.
    int PositionFenetre(std::u16string const &texte) const { return static_cast<int>(TexteFenetre().find(texte)); }
};

TEST_F(EditionsTapees, UnMotTapeEstEcritEnUneFoisQuandLeCurseurPart)
{
    Ouvre({kParagraphe});
    // "grands" starts at 26, so `p` is 32, the place of the full stop.
    int const p = PositionFenetre(u"grands") + 6;
    int const nbEcritures = agent->Zone(0).nbEcritures;
    for (char16_t c : std::u16string(u" et beaux")) {
        // The pending text is already in the window, so the next character goes after it: 32 for
        // the first, 33 for the second, and so on up to 40 for the ninth.
        ASSERT_TRUE(Tape(p + static_cast<int>(ctrl->texteEnAttente.Longueur()),
                         p + static_cast<int>(ctrl->texteEnAttente.Longueur()), std::u16string(1, c)));
        ASSERT_TRUE(ctrl->modificationEnAttente);
    }
    // Two backspaces merge into the same edit.
    int const fin = p + static_cast<int>(ctrl->texteEnAttente.Longueur());
    // `fin` is 41, past the nine characters of " et beaux". The first backspace removes 40 to 41,
    // the second 39 to 40, which leaves " et bea". `fin` isn't computed again between them, hence
    // the ranges that step down.
    ASSERT_TRUE(Tape(fin - 1, fin, u""));
    ASSERT_TRUE(Tape(fin - 2, fin - 1, u""));
    EXPECT_EQ(ctrl->texteEnAttente.Texte(), u" et bea");
    EXPECT_EQ(agent->Zone(0).nbEcritures, nbEcritures) << "nothing written while typing";
    // A move of the selection is what sends the pending edit: eleven accepted edits end as a
    // single write.
    ctrl->SelectionFenetreAChange();
    EXPECT_FALSE(ctrl->modificationEnAttente);
    EXPECT_EQ(agent->Zone(0).nbEcritures, nbEcritures + 1);
    std::u16string const attendu = Remplace(kParagraphe, u"grands.", u"grands et bea.");
    EXPECT_EQ(agent->Zone(0).Texte(), attendu);
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    VerifieTroisTextes(attendu);
}

TEST_F(EditionsTapees, UneFinDePhraseTapeeEstEcriteAussitot)
{
    Ouvre({kParagraphe});
    int const p = PositionFenetre(u"grands") + 6;
    ASSERT_TRUE(Tape(p, p, u" et"));
    ASSERT_TRUE(Tape(p + 3, p + 3, u"."));
    ASSERT_TRUE(Tape(p + 4, p + 4, u" "));
    ASSERT_TRUE(Tape(p + 5, p + 5, u"T"));
    // No selection change and no timer call comes before this check. The pending text has become "
    // et. T", an end of sentence followed by the start of another, and that alone must have sent
    // it to the document.
    EXPECT_FALSE(ctrl->modificationEnAttente) << "the pending text spans a sentence boundary";
    EXPECT_NE(agent->Zone(0).Texte().find(u"grands et. T."), std::u16string::npos);
}

TEST_F(EditionsTapees, LesEditionsRefusees)
{
    Ouvre({kParagraphe});
    // Position 20, just before the space that precedes "sont". That existing space is what makes
    // three more spaces a run of four.
    int const espace = PositionFenetre(u" sont");
    struct Cas {
        char const *nom;
        int debut, fin;
        std::u16string texte;
    };
    std::u16string nul(1, u'\0');
    std::u16string solitaire(1, static_cast<char16_t>(0xDC00));
    for (Cas const &c : {Cas{"un quatrième espace", espace, espace, u"   "},
                         Cas{"un saut de ligne au début du texte", 0, 0, u"\n"},
                         Cas{"un caractère de contrôle", espace, espace, nul},
                         Cas{"un caractère invisible", espace, espace, u"\u200b"},
                         Cas{"un demi-caractère", espace, espace, solitaire}}) {
        SCOPED_TRACE(c.nom);
        // Only the question is asked; nothing is applied or noted. The window keeps its text and
        // no edit becomes pending, so one case can't influence the next.
        EXPECT_FALSE(ctrl->AccepteModificationFenetre(c.debut, c.fin, UniChaine(std::u16string_view(c.texte))));
    }
    // Two added spaces make a run of three with the one already there, which is the longest
    // accepted.
    EXPECT_TRUE(ctrl->AccepteModificationFenetre(espace, espace, UniChaine(u"  ")));
    // A paste of 10 MB of letters is an edit like any other.
    EXPECT_TRUE(ctrl->AccepteModificationFenetre(espace + 1, espace + 1, UniChaine(std::u16string(10 << 20, u'a'))));
    // A line break inside the sentence, when the host takes line breaks.
    EXPECT_TRUE(ctrl->AccepteModificationFenetre(espace + 1, espace + 1, UniChaine(u"\n")));
    agent->acceptePassagesALaLigne = false;
    EXPECT_FALSE(ctrl->AccepteModificationFenetre(espace, espace, UniChaine(u"\n")));
    agent->acceptePassagesALaLigne = true;
    // The host's text no longer matches: the first keystroke is refused.
    agent->Zone(0).MetsTexte(u"Hier, " + kParagraphe);
    // The window hasn't changed, yet the answer is no: before an edit begins, the controller
    // compares the document with what it knows of it, so typing can't start on a text that has
    // moved.
    EXPECT_FALSE(ctrl->AccepteModificationFenetre(2, 2, UniChaine(u"x")));
    ctrl->documentModifiable = false;
    EXPECT_FALSE(ctrl->AccepteModificationFenetre(espace, espace, UniChaine(u"x")));
}

TEST_F(EditionsTapees, UneEditionQueLeDocumentRefuseEstSignaleeEtLaFenetreRelue)
{
    // The typed text must never vanish silently: when the document refuses
    // it (its text moved) or its place cannot be found, the user is told
    // which text was lost and the window shows the document again.
    struct Cas {
        char const *nom;
        bool hoteChange;
        bool positionPerdue;
    };
    for (Cas const &c : {Cas{"le document a changé", true, false}, Cas{"la position est perdue", false, true}}) {
        SCOPED_TRACE(c.nom);
        Ouvre({kParagraphe});
        // Created in each pass, so the count of one alert below starts from zero for both cases.
        CrochetAlertes crochet(DDialogue::kBoutonOk);
        int const p = PositionFenetre(u"grands") + 6;
        ASSERT_TRUE(Tape(p, p, u" et beaux"));
        // What the window must show in the end. When only the position is lost it is the paragraph
        // as it was: the typed words leave the window too, since the document never took them.
        std::u16string document = kParagraphe;
        if (c.hoteChange) {
            document = u"Hier, " + kParagraphe;
            agent->Zone(0).MetsTexte(document);
        }
        // Moves the pending range far beyond the text, so that no display or zone can be found for
        // it.
        if (c.positionPerdue)
            ctrl->debutEnAttente = ctrl->finEnAttente = 1 << 20;
        EXPECT_FALSE(ctrl->ReporteModificationEnAttente());
        // A failed edit is dropped, not kept for another try; the alert that quotes it is then the
        // user's only trace of it.
        EXPECT_FALSE(ctrl->modificationEnAttente);
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_EQ(crochet.Alertes()[0].message.toStdString(),
                  "Votre modification «\u00a0 et beaux\u00a0» n’a pas pu être écrite dans le document.");
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
        VerifieTroisTextes(document);
        Ferme();
    }
}

TEST_F(EditionsTapees, UneLongueEditionEstCiteeCourte)
{
    Ouvre({kParagraphe});
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    int const p = PositionFenetre(u"grands") + 6;
    std::u16string longue = u" ";
    for (int i = 0; i < 30; ++i)
        longue += u"mot ";
    // Without its last space the edit has 120 characters: one space, then thirty words separated
    // by single spaces. The first 40 are the opening space and ten words, and the message must
    // quote those followed by an ellipsis.
    longue.pop_back();
    ASSERT_TRUE(Tape(p, p, longue));
    agent->Zone(0).refuseEcriture = true;
    EXPECT_FALSE(ctrl->ReporteModificationEnAttente());
    ASSERT_EQ(crochet.Alertes().size(), 1u);
    QString const message = crochet.Alertes()[0].message;
    EXPECT_TRUE(message.contains(QString::fromStdU16String(longue.substr(0, 40)) + QStringLiteral("…")))
        << message.toStdString();
}

// ---- View settings ----

TEST_F(Ecritures, MontrerSeulementLAnglaisCacheLesPhrasesFrancaises)
{
    std::u16string const texte = kParagraphe + u"\nThe childs play in the garden. It is a nice day.";
    Ouvre({texte});
    // Walks the detections from the top and returns their texts in order. It moves the current
    // detection and the selection, and resets the cursor first so that successive calls can be
    // compared. The limit of 50 stops a walk that wouldn't end.
    auto const detectionsParcourues = [this] {
        std::vector<std::u16string> textes;
        ctrl->curseurAffichageCourant.position = 0;
        ctrl->OublieDetectionCourante();
        while (ctrl->VaADetectionSuivante() && textes.size() < 50) {
            Position const p = Courante();
            textes.push_back(
                TexteFenetre().substr(static_cast<std::size_t>(p.debut), static_cast<std::size_t>(p.fin - p.debut)));
        }
        return textes;
    };
    std::vector<std::u16string> const toutes = detectionsParcourues();
    ASSERT_FALSE(toutes.empty());

    fenetre.ViderJournal();
    // The languages are a bit mask, and 14 is 2, 4 and 8 together. Asking for what is already
    // shown, or for no language, answers false and must leave the window's text alone.
    EXPECT_FALSE(ctrl->MetsLanguesAffichees(14)) << "already shown";
    EXPECT_FALSE(ctrl->MetsLanguesAffichees(0)) << "nothing shown";
    EXPECT_FALSE(fenetre.ARecu(QStringLiteral("SupprimeTexte")));

    // Stray bits are not languages.
    ASSERT_TRUE(ctrl->MetsLanguesAffichees(4 | 0x100));
    // 0x100 is filtered out before the value is stored, leaving 4, which shows the English
    // sentences only.
    EXPECT_EQ(ctrl->languesAffichees, 4);
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    EXPECT_FALSE(fenetre.Texte().contains(QStringLiteral("arbers")));
    EXPECT_TRUE(fenetre.Texte().contains(QStringLiteral("The childs play")));
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("ActualiseListeDetections")));
    for (std::u16string const &t : detectionsParcourues())
        EXPECT_NE(t, u"arbers");
    EXPECT_LT(detectionsParcourues().size(), toutes.size());

    ASSERT_TRUE(ctrl->MetsLanguesAffichees(14));
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    VerifieTroisTextes(texte);
    // Hiding sentences must lose nothing: once they are back, the same detections come in the same
    // order as before.
    EXPECT_EQ(detectionsParcourues(), toutes);
}

// ---- A document on disk ----

TEST_F(Ecritures, UnFichierDuDossierCorrigeEtEnregistreDansSonEncodage)
{
    // The folder agent over one Windows-1252 file: the correction goes
    // through the same operations, and once saved the file's bytes are the
    // original ones with the corrected word, in the same encoding.
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QString const chemin = dossier.filePath(QStringLiteral("lettre.txt"));
    QString const original = QString::fromStdU16String(kParagraphe);
    soutien_quorvel::EcrisFichier(chemin, soutien_quorvel::EncodeTexte(original, RoutinesEncodage::kWindows1252));
    QByteArray const octetsAvant = soutien_quorvel::LisFichier(chemin);

    // Built here instead of through `Ouvre`, which makes its own agent. This one is local to the
    // test and is declared after the temporary folder, so it is destroyed before the folder is.
    TexteurMultiDocument dossierAgent(UniChaine(u"CorrectionMultiDocument"), UniChaine(dossier.path()));
    ASSERT_TRUE(dossierAgent.EtablisLien(UniChaine(), UniChaine(), 0));
    ctrl = std::make_unique<CtrlCorrecteur>(*MoteurCorrecteur::Contexte(), false);
    ctrl->fenetre = &fenetre;
    fenetre.MetsCtrlCorrecteur(ctrl.get());
    GestionnaireDeCorrecteurs::Instance()->AjouteCtrlCorrecteur(ctrl.get());
    ctrl->AttacheTexteur(&dossierAgent);
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    ASSERT_EQ(TexteFenetre(), kParagraphe);

    Position const p = VaA(u"arbers");
    ASSERT_NE(p.affichage, nullptr);
    ASSERT_TRUE(p.affichage->AppliqueCorrection(p.jeton, true, false, {}, nullptr, nullptr));
    std::u16string const corrige = Remplace(kParagraphe, u"arbers", u"arbres");
    EXPECT_EQ(TexteFenetre(), corrige);
    EXPECT_EQ(dossierAgent.DonneDocument(0)->DonneTexte().toStdU16String(), corrige);
    ASSERT_TRUE(dossierAgent.EnregistreTousLesDocuments());
    QByteArray const octets = soutien_quorvel::LisFichier(chemin);
    EXPECT_EQ(octets, soutien_quorvel::EncodeTexte(QString::fromStdU16String(corrige), RoutinesEncodage::kWindows1252));
    // The second comparison starts from the bytes on disk before the correction. "arbers" and
    // "arbres" have the same length, so nothing but that word may differ: the accented letter, the
    // no-break space and the curly apostrophe keep their single Windows-1252 bytes, where UTF-8
    // would take two or three.
    QByteArray attendu = octetsAvant;
    attendu.replace(QByteArray("arbers"), QByteArray("arbres"));
    EXPECT_EQ(octets, attendu);
    // The folder agent dies at the end of this body, before `TearDown`. The controller must let go
    // of it and be closed here, or it would still hold a pointer to a destroyed agent.
    ctrl->DetacheTexteur();
    Ferme();
}

// ---- More writing ----

TEST_F(Ecritures, UneCorrectionEnLotRefuseeEstCollecteeSansAlerte)
{
    Ouvre({kParagraphe});
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    Position const p = VaA(u"arbers");
    ASSERT_NE(p.affichage, nullptr);
    agent->Zone(0).refuseEcriture = true;
    int code = 0;
    std::vector<DAlerteInfo> alertes;
    // The third argument marks a batch: the refusal goes to the code and the list, with a message
    // about continuing the corrections, and no alert is shown. The window and the engine must stay
    // on the old text along with the document.
    EXPECT_FALSE(p.affichage->AppliqueCorrection(p.jeton, true, true, {}, &code, &alertes));
    EXPECT_EQ(code, 3);
    ASSERT_EQ(alertes.size(), 1u);
    EXPECT_EQ(alertes[0].DonneMessage().Texte(),
              u"Quorvel ne peut poursuivre les corrections, car un décalage de caractères en résulterait.");
    EXPECT_TRUE(crochet.Alertes().empty());
    VerifieTroisTextes(kParagraphe);
    // Without permission to write, nothing happens.
    agent->Zone(0).refuseEcriture = false;
    ctrl->documentModifiable = false;
    EXPECT_FALSE(p.affichage->AppliqueCorrection(p.jeton, true, false, {}, nullptr, nullptr));
    VerifieTroisTextes(kParagraphe);
}

TEST_F(Ecritures, RemplacerDesJetons)
{
    Ouvre({kParagraphe});
    Position const p = VaA(u"cahud");
    ASSERT_NE(p.affichage, nullptr);
    // Both bounds are tokens and the range is inclusive, so the same token twice replaces one
    // word. The replacement may hold several words, here two for one.
    ASSERT_TRUE(p.affichage->RemplaceJetons(p.jeton, p.jeton, UniChaine(u"très chaud"), nullptr, nullptr));
    std::u16string const attendu = Remplace(kParagraphe, u"cahud", u"très chaud");
    EXPECT_EQ(agent->Zone(0).Texte(), attendu);
    EXPECT_EQ(TexteFenetre(), attendu);
    // The sentence is analysed again with its new words.
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    // Document and window agree right after the replacement, but the sentence is cut into words
    // again by the analysis. The engine's text is compared only after this merge and a second
    // wait.
    ctrl->ResynchroniseAffichages(1);
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    VerifieTroisTextes(attendu);
    // An inverted range and one past the last token are refused.
    EXPECT_FALSE(p.affichage->RemplaceJetons(5, 2, UniChaine(u"x"), nullptr, nullptr));
    EXPECT_FALSE(p.affichage->RemplaceJetons(0, 100000, UniChaine(u"x"), nullptr, nullptr));
}

// ---- The current position ----

TEST_F(Ecritures, LaSelectionDeLUtilisateurDevientLaPositionCourante)
{
    Ouvre({kParagraphe});
    // `p` is 96, and window and document offsets coincide here as there is one zone without line
    // breaks. The first selection covers 93 to 98, "it ca", which cuts across two words; the
    // second covers 96 to 101, exactly the misspelling.
    int const p = static_cast<int>(kParagraphe.find(u"cahud"));
    // A free range in the third sentence.
    fenetre.MetsSelection(p + 2, p - 3);
    ctrl->TraiteChangementSelection();
    // This number counts from 0, unlike the position of `curseurAffichageCourant`, which counts
    // from 1.
    EXPECT_EQ(ctrl->DonneNoAffichageCourant(), 2);
    EXPECT_TRUE(ctrl->selectionLibre);
    EXPECT_FALSE(ctrl->detectionCourante);
    EXPECT_EQ(ctrl->debutIntervalle, p - 3);
    EXPECT_EQ(ctrl->finIntervalle, p + 2);
    EXPECT_EQ(agent->Zone(0).DonneDebutSelection(), p - 3);
    EXPECT_EQ(agent->Zone(0).DonneFinSelection(), p + 2);
    // Exactly the underlined word: it becomes the current detection.
    fenetre.MetsSelection(p + 5, p);
    ctrl->TraiteChangementSelection();
    EXPECT_TRUE(ctrl->detectionCourante);
    EXPECT_FALSE(ctrl->selectionLibre);
    EXPECT_EQ(ctrl->debutIntervalle, p);
    // Its own selection coming back changes nothing.
    fenetre.ViderJournal();
    // The controller's own selection returns to it as a change notice. It must recognise it and
    // not select again, or each selection would call for another.
    ctrl->TraiteChangementSelection();
    EXPECT_FALSE(fenetre.ARecu(QStringLiteral("SelectionneIntervalle")));
}

TEST_F(Ecritures, UneDetectionCouranteDontLaPhraseDisparaitNEstPlusCourante)
{
    Ouvre({kParagraphe});
    Position const p = VaA(u"arbers");
    ASSERT_NE(p.affichage, nullptr);
    ASSERT_TRUE(ctrl->detectionCourante);
    // Keeps the text from "Qui" on, so the first sentence goes together with its detection. `p`
    // must not be used after the re-reading, since its display may no longer exist.
    agent->ModifieZone(0, kParagraphe.substr(kParagraphe.find(u"Qui")));
    ctrl->RelisDocumentModifie();
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    EXPECT_FALSE(ctrl->detectionCourante);
    EXPECT_EQ(ctrl->indiceDetectionCourante, -1);
    // Stepping starts again from the current display.
    EXPECT_TRUE(ctrl->VaADetectionSuivante());
}

TEST_F(Ecritures, ItemParItemEtClicsDansLaMarge)
{
    Ouvre({kParagraphe});
    // Items are the words themselves, faulty or not: the first covers 0 to 3, "Les", whereas the
    // first detection starts at 4.
    ASSERT_TRUE(ctrl->VaAItemSuivant());
    Position const premier = Courante();
    EXPECT_EQ(premier.debut, 0);
    EXPECT_EQ(premier.fin, 3) << "the first word";
    ASSERT_TRUE(ctrl->VaAItemSuivant());
    Position const second = Courante();
    EXPECT_GE(second.debut, premier.fin) << "the next item follows the first";
    ASSERT_TRUE(ctrl->VaAItemPrecedent());
    EXPECT_EQ(Courante().debut, 0);
    // At the first item the step back answers true and stays in place, unlike the walk through
    // detections, which answers false at its end. A loop waiting for false would not stop here.
    ASSERT_TRUE(ctrl->VaAItemPrecedent()) << "nothing before the first item";
    EXPECT_EQ(Courante().debut, 0);
    // Walking every item reaches the last sentence and stops there.
    for (int i = 0; i < 100; ++i)
        ctrl->VaAItemSuivant();
    EXPECT_EQ(ctrl->DonneNoAffichageCourant(), 2);
    int const dernier = Courante().debut;
    ctrl->VaAItemSuivant();
    EXPECT_EQ(Courante().debut, dernier);

    // One line over the whole paragraph: the clicks go round its sentences.
    int const longueur = static_cast<int>(fenetre.Texte().size());
    std::vector<int> phrases;
    for (int i = 0; i < 4; ++i) {
        // The same line is given each time, so the sentence chosen depends on the current one. The
        // walk above left sentence 2 current; the clicks then give 0, 1, 2 and come back to 0.
        ctrl->SelectionnePhraseDeLigne(0, longueur);
        phrases.push_back(ctrl->DonneNoAffichageCourant());
        EXPECT_EQ(ctrl->debutIntervalle, ctrl->DonneAffichageCourant()->DonneDebutDansTexte());
    }
    EXPECT_EQ(phrases, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("DonneFocusTexte")));
}

TEST_F(EditionsTapees, UneEditionSurDeuxDocumentsEstRefusee)
{
    Ouvre({u"Le chat dort sur le tapis.", u"Les enfants jouent dans le jardin."});
    ASSERT_EQ(ctrl->affichagesAffiches.Taille(), 2u);
    Affichage *second = ctrl->affichagesAffiches[1];
    ASSERT_NE(ctrl->affichagesAffiches[0]->DonneIndexZone(), second->DonneIndexZone());
    // The start of the second document in the window. The break just before it belongs to neither
    // document, so an edit that reaches this position from the first one would need a character
    // the first document doesn't have.
    int const frontiere = second->DonneDebutDansTexte();
    // Over the paragraph mark between the two documents.
    EXPECT_FALSE(ctrl->AccepteModificationFenetre(frontiere - 3, frontiere + 3, UniChaine(u"x")));
    // Up to it: the break is the window's, not the first document's.
    EXPECT_FALSE(ctrl->AccepteModificationFenetre(frontiere - 3, frontiere, UniChaine(u"x")));
    // Inside the second one, and written there.
    int const p = frontiere + 3;
    ASSERT_TRUE(Tape(p, p, u"s"));
    // The timer is the other way a pending edit is sent, besides a selection change or a typed end
    // of sentence. The call is made directly, so the test doesn't wait for the delay.
    ctrl->MinuterieTexteEcoulee();
    EXPECT_FALSE(ctrl->modificationEnAttente);
    EXPECT_EQ(agent->Zone(1).Texte(), u"Less enfants jouent dans le jardin.");
    EXPECT_EQ(agent->Zone(0).Texte(), u"Le chat dort sur le tapis.");
    // The timer with nothing pending writes nothing.
    int const nbEcritures = agent->Zone(1).nbEcritures;
    // With nothing pending the timer must not write, not even the same text again, which the count
    // of writes would show.
    ctrl->MinuterieTexteEcoulee();
    EXPECT_EQ(agent->Zone(1).nbEcritures, nbEcritures);
}

// The line breaks that end a document are its own: a selection that takes
// them in (the whole text, or from inside a sentence to the end) is replaced,
// in the window and in the document; the breaks between paragraphs too.
TEST_F(EditionsTapees, UneEditionJusquALaFinDuDocumentEnPrendLesSautsFinaux)
{
    struct Cas {
        char const *nom;
        std::u16string avant;
        std::u16string depuis;
        std::u16string tape;
        std::u16string apres;
    };
    Cas const cas[] = {
        {"the whole text", u"Le chat dort.\nLe chien aussi.\n", u"", u"Bonjour", u"Bonjour"},
        {"from inside the first sentence", u"Le chat dort.\n\nLe chien aussi.\n", u"dort", u"", u"Le chat "},
        {"two final line breaks", u"Le chat dort.\n\n", u"", u"Oui", u"Oui"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Ouvre({c.avant});
        int const longueur = static_cast<int>(TexteFenetre().size());
        // Checks that the window holds the final breaks too, so that `longueur` is the true end of
        // the document: 30 for the first case, 13 and 15 characters plus two breaks.
        ASSERT_EQ(longueur, static_cast<int>(c.avant.size()));
        int const debut = c.depuis.empty() ? 0 : PositionFenetre(c.depuis);
        ASSERT_GE(debut, 0);
        // An empty `tape` is a deletion. In the second case it removes 8 to 31, from "dort"
        // through the last break, and leaves "Le chat " without any line break.
        ASSERT_TRUE(Tape(debut, longueur, c.tape));
        ctrl->MinuterieTexteEcoulee();
        EXPECT_FALSE(ctrl->modificationEnAttente);
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
        VerifieTroisTextes(c.apres);
        Ferme();
    }
}

} // namespace
