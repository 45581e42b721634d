// The correction bubble's variants as the controller walks them, over a word
// of three readings that the fixture module scripts (the staged modules give
// every token one reading): forward and back with wrapping, the bubble
// following, a choice by index, a choice from a row, and variants that
// changed since the bubble was filled.

#include <list>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/Tooltip.h"
#include "Quorvel/tests/detections-fixture/ModuleScripteEssai.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/TooltipEnregistreur.h"
#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/tests/fixture/ModulesFixture.h"

namespace {

// The word is token 3 of the 16 the fixture cuts the sentence into; the
// sentence is this suite's own.
constexpr int kJeton = 3;
constexpr int kNbJetons = 16;
constexpr int kLectures = 3;
std::u16string const kPhrase = u"Le motv voit le mur.";

fixture::SegmentScripte Lectures(int n)
{
    fixture::SegmentScripte segment;
    segment.debut = 0;
    segment.fin = kNbJetons;
    for (int i = 0; i < n; ++i) {
        fixture::ArbreScripte a;
        for (int j = 0; j < kNbJetons; ++j) {
            fixture::UniteScriptee u;
            u.debut = j;
            u.fin = j + 1;
            if (j == kJeton) {
                fixture::ErreurScriptee e;
                e.code = static_cast<uint16_t>(30 + i);
                u.erreurs.push_back(e);
                u.correction = u"variante" + std::u16string(1, static_cast<char16_t>(u'0' + i));
            }
            a.unites.push_back(u);
        }
        segment.arbres.push_back(a);
    }
    return segment;
}

class VariantesInfobulle : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        auto *fr = essai_fixture::ModuleScriptable(eLangue::Francais);
        if (fr == nullptr)
            return;
        fr->scriptAnalyse[kPhrase] = {Lectures(kLectures)};
        pret = true;
    }
    static void TearDownTestSuite() { CtrlFilsAnalyse::Commun()->ArreteFils(); }

    void SetUp() override
    {
        ASSERT_TRUE(pret);
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
        agent = std::make_unique<soutien_quorvel::AgentTexteurEssai>(std::vector<std::u16string>{kPhrase});
        ctrl = soutien_quorvel::CreeCorrecteur(*soutien_quorvel::MoteurCorrecteur::Contexte(), fenetre);
        ctrl->AttacheFenetre(&fenetre);
        ctrl->AttacheTexteur(agent.get());
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
        ASSERT_NE(fenetre.Infobulle(), nullptr);
        ASSERT_EQ(ctrl->affichagesAffiches.Taille(), 1u);
        a = ctrl->affichagesAffiches[0];
        ASSERT_EQ(a->DonneNbAnalyses(kJeton), kLectures);
    }

    void TearDown() override
    {
        soutien_quorvel::DetruisCorrecteur(ctrl);
    }

    // The word made current with the reading chosen first, and its bubble
    // opened.
    void OuvreSur(int lecture)
    {
        a->ChangeAnalyse(kJeton, lecture, false);
        ctrl->curseurAffichageCourant.position = a->rangAffiche + 1;
        ctrl->SelectionneItem(kJeton, true, true, true, true, false, true);
        ctrl->AfficheInfobulle(Tooltip::kCorrection, false, a->DonneSouligne(kJeton), true, nullptr, -1);
    }

    TooltipEnregistreur &Bulle() { return *fenetre.Infobulle(); }

    static inline bool pret = false;
    soutien_quorvel::FenCorrecteurEnregistreuse fenetre;
    std::unique_ptr<soutien_quorvel::AgentTexteurEssai> agent;
    std::unique_ptr<CtrlCorrecteur> ctrl;
    Affichage *a = nullptr;
};

} // namespace

TEST_F(VariantesInfobulle, LeParcoursReboucleDansLesDeuxSens)
{
    struct Cas {
        char const *nom;
        int depart;
        int pas;
        int arrivee;
    } const cas[] = {
        {"en avant", 0, 1, 1},
        {"en avant après la dernière", kLectures - 1, 1, 0},
        {"en arrière", 2, -1, 1},
        {"en arrière avant la première", 0, -1, kLectures - 1},
        {"un pas de zéro compte en arrière", 1, 0, 1},
    };
    for (Cas const &k : cas) {
        SCOPED_TRACE(k.nom);
        OuvreSur(k.depart);
        ASSERT_TRUE(Bulle().EstVisible());
        ASSERT_EQ(ctrl->nbVariantesInfobulle, kLectures);
        bool const change = k.arrivee != k.depart;
        EXPECT_TRUE(ctrl->ParcoursVariantesInfobulle(k.pas));
        EXPECT_EQ(a->DonneNoAnalyseCourante(kJeton), k.arrivee);
        EXPECT_EQ(ctrl->indiceDetectionCourante, kJeton);
        if (change) {
            EXPECT_EQ(Bulle().noAnalyse, k.arrivee) << "the bubble takes the reading";
            EXPECT_TRUE(Bulle().EstVisible()) << "and shows it again";
        }
    }
}

TEST_F(VariantesInfobulle, DesVariantesQuiOntChangeNeBougentPas)
{
    OuvreSur(1);
    // The sentence was analysed again since the bubble was filled, with
    // another number of readings: the walk does nothing.
    for (int nombre : {0, 2, kLectures + 1}) {
        SCOPED_TRACE(nombre);
        ctrl->nbVariantesInfobulle = nombre;
        EXPECT_FALSE(ctrl->ParcoursVariantesInfobulle(1));
        EXPECT_FALSE(ctrl->ParcoursVariantesInfobulle(-1));
        EXPECT_EQ(a->DonneNoAnalyseCourante(kJeton), 1);
    }
    // A bubble on a token the display does not have, or on no display.
    ctrl->nbVariantesInfobulle = kLectures;
    Bulle().MetsCible(0, 0, a, nullptr, nullptr, kNbJetons + 5, false);
    EXPECT_FALSE(ctrl->ParcoursVariantesInfobulle(1));
    Bulle().MetsCible(0, 0, nullptr, nullptr, nullptr, kJeton, false);
    EXPECT_FALSE(ctrl->ParcoursVariantesInfobulle(1));
    EXPECT_EQ(a->DonneNoAnalyseCourante(kJeton), 1);
}

TEST_F(VariantesInfobulle, ChoisirUneVariante)
{
    OuvreSur(0);
    // The chosen one again, or one the word does not have: nothing.
    for (int n : {0, -1, kLectures, 1000}) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(ctrl->ChoisisVariante(n));
        EXPECT_EQ(a->DonneNoAnalyseCourante(kJeton), 0);
    }
    EXPECT_TRUE(ctrl->ChoisisVariante(2));
    EXPECT_EQ(a->DonneNoAnalyseCourante(kJeton), 2);
    EXPECT_EQ(Bulle().noAnalyse, 2);
    // Without a current detection nothing is chosen.
    ctrl->OublieDetectionCourante();
    EXPECT_FALSE(ctrl->ChoisisVariante(1));
    EXPECT_EQ(a->DonneNoAnalyseCourante(kJeton), 2);
}

TEST_F(VariantesInfobulle, UnChoixDepuisUneLigneEtDepuisLaBulle)
{
    AffichageJeton *record = a->DonneAffichageJeton(kJeton);
    ASSERT_NE(record, nullptr);
    ASSERT_FALSE(record->DonneDetections().empty());
    Detection *detection = record->DonneDetections().front();
    ctrl->OublieDetectionCourante();
    ctrl->ChoixMultipleModifiay(detection, 2, true);
    EXPECT_TRUE(ctrl->detectionCourante);
    EXPECT_EQ(ctrl->indiceDetectionCourante, kJeton);
    EXPECT_EQ(a->DonneNoAnalyseCourante(kJeton), 2);
    ctrl->ChoixMultipleModifiay(nullptr, 1, true);
    EXPECT_EQ(a->DonneNoAnalyseCourante(kJeton), 2);

    // A click on one of the bubble's variants chooses it, after making the
    // bubble's detection current.
    OuvreSur(0);
    ctrl->OublieDetectionCourante();
    ctrl->TraiteEvenementInfobulle(&Bulle(), true, 1, 1);
    EXPECT_EQ(ctrl->indiceDetectionCourante, kJeton);
    EXPECT_EQ(a->DonneNoAnalyseCourante(kJeton), 1);
    EXPECT_FALSE(ctrl->changementPrismeEnCours);
}

// A row keeps its composed texts between readings: another reading chosen from
// the row shows at once in its texts, as a fresh composition gives them.
TEST_F(VariantesInfobulle, UnChoixDepuisUneLigneSeVoitDansSesTextes)
{
    AffichageJeton *record = a->DonneAffichageJeton(kJeton);
    ASSERT_NE(record, nullptr);
    ASSERT_FALSE(record->DonneDetections().empty());
    Detection *detection = record->DonneDetections().front();
    auto const compose = [detection] {
        UniChaineFormatee texte;
        std::list<UniChaineFormatee> lignes;
        int choix = -1;
        detection->ComposeTexte(texte, lignes, choix);
        std::u16string tout = texte.DonneChaineFormatee().Texte();
        for (UniChaineFormatee const &ligne : lignes)
            tout += u" | " + ligne.DonneChaineFormatee().Texte();
        return std::make_pair(tout, choix);
    };
    auto const avant = compose();
    for (int variante : {2, 1}) {
        SCOPED_TRACE(variante);
        ctrl->ChoixMultipleModifiay(detection, variante, true);
        auto const memorise = compose();
        ElementLDD::MetsMemoireTextesActive(false);
        auto const frais = compose();
        ElementLDD::MetsMemoireTextesActive(true);
        EXPECT_EQ(memorise, frais);
        EXPECT_EQ(memorise.second, variante);
    }
    EXPECT_NE(compose().second, avant.second);
}
