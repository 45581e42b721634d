// Harmonising a spelling variant on the fixture modules: the script gives a
// word its spelling under two variants of the engine; the corrector, on the
// test agent, writes the chosen variant's spelling over the occurrence in the
// document and the window, and refuses what it must.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/VariantesLDD.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "Quorvel/tests/detections-fixture/VariantesMoteurEssai.h"
#include "Quorvel/tests/detections-fixture/ModuleScripteEssai.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/strings/UniChaineFormatee.h"
#include "libparlance/definitions/JeuDeVariantes.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/tests/fixture/InfoMotReglable.h"
#include "libparlance/tests/fixture/ModulesFixture.h"
#include "libparlance/results/Incoherences.h"
#include "libparlance/types/IdMot.h"

using correcteur::incremental::CleIncoherence;
using correcteur::incremental::VarianteIncoherence;
using soutien_quorvel::MoteurCorrecteur;

namespace {

using essai_variantes::CleEssai;
using essai_variantes::JeuEssai;
using essai_variantes::VarianteMoteurEssai;

// A variant of the sets the engine knows nothing of.
class VarianteEtrangere : public Variante {
public:
    // This class derives from Variante alone, not from VarianteIncoherence as VarianteMoteurEssai
    // does, so none of its objects can be a key of kGraphies.
    bool operator<(Variante const &) const override { return false; }
    bool AAfficher() const override { return true; }
    IdArticle ArticleGuides() const override { return {}; }
    int32_t DonneRangDeTri() const override { return 0; }
    UniChaineFormatee DonneTitre(ContextePerso const &, bool) const override { return {}; }
    nbk::ChaineN DonneTitreSemantique(ContextePerso const &) const override { return {}; }
    nbk::ChaineN const &FormeCanonique() const override { return forme; }
    JeuDeVariantes const *Jeu() const override { return nullptr; }
    void Trace() const override {}
    nbk::ChaineN forme;
};

// The three variants below share this set and this key and differ only by rank. They keep raw
// pointers to both, so the set and the key must live as long as they do.
JeuEssai const kJeu;
CleEssai const kCle;
// kGraphies is keyed by the address of the variant, not by its rank: a copy of kClef with rank 1
// would not be found there.
VarianteMoteurEssai const kClef(1, &kJeu, &kCle);
VarianteMoteurEssai const kCle_(2, &kJeu, &kCle);
// Left out of kGraphies on purpose: it has the same set and key as the other two, but the word has
// no spelling under it.
VarianteMoteurEssai const kSansGraphie(3, &kJeu, &kCle);
// The word's spelling under each engine variant.
std::map<VarianteIncoherence const *, nbk::ChaineN> const kGraphies = {
    {&kClef, nbk::ChaineN(std::u16string_view(u"clef"))},
    {&kCle_, nbk::ChaineN(std::u16string_view(u"clé"))},
};

// The fixture's cutter gives two tokens to each blank: "clef" is token 3 of
// the sentence's 16, as the other scripted sentences of this shape.
std::u16string const kPhrase = u"La clef ouvre la porte.";
// Counted from 0: "La" is token 0, the blank takes 1 and 2, so "clef" is 3.
constexpr int kJetonClef = 3;

fixture::SegmentScripte SegmentVariantes()
{
    // The word's record gets a pointer to kGraphies, not a copy, so the map has to outlive every
    // analysis that reads it; at namespace scope it does.
    return essai_variantes::SegmentMots("clef", {kJetonClef},
                                        [](fixture::InfoMotReglable &r) { r.variantes = &kGraphies; });
}

class VariantesFixture : public ::testing::Test {
protected:
    // Runs once, before the first SetUp, so the script is in place before a corrector is given the
    // sentence.
    static void SetUpTestSuite()
    {
        auto *fr = essai_fixture::ModuleScriptable(eLangue::Francais);
        // Leaving here keeps pret false, and the first assertion of SetUp then fails each test
        // instead of letting it run on an unscripted sentence.
        if (fr == nullptr)
            return;
        // The script is filed under the exact text of the sentence, so the agent must be given the
        // same kPhrase.
        fr->scriptAnalyse[kPhrase] = {SegmentVariantes()};
        pret = true;
    }
    void SetUp() override
    {
        ASSERT_TRUE(pret);
        // Each test gets its own document and corrector, because a successful replacement changes
        // the text.
        agent = std::make_unique<soutien_quorvel::AgentTexteurEssai>(std::vector<std::u16string>{kPhrase});
        ctrl = soutien_quorvel::CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre);
        ctrl->AttacheTexteur(agent.get());
        // The displays are read only once this wait has succeeded; the size check that follows
        // makes index 0 valid.
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
        ASSERT_EQ(ctrl->affichagesAffiches.Taille(), 1u);
        affichage = ctrl->affichagesAffiches[0];
        // Checks the token count that the tests rest on: if the sentence were cut otherwise, SetUp
        // would stop here and no occurrence would be built on the wrong word.
        ASSERT_EQ(QString(affichage->DonneTexteJetons(kJetonClef, kJetonClef)), QStringLiteral("clef"));
    }
    void TearDown() override
    {
        // The occurrences were built on a display obtained from the corrector, so they go before
        // it.
        occurrences.clear();
        soutien_quorvel::DetruisCorrecteur(ctrl);
    }
    // The fixture keeps ownership until TearDown. The vector holds pointers, so an occurrence
    // stays at its address when later calls make the vector grow. Both bounds are the same token,
    // as the range includes its end.
    OccVariante *Occurrence(Variante const *ecrite, Variante const *cible)
    {
        occurrences.push_back(std::make_unique<OccVariante>(ecrite, affichage, kJetonClef, kJetonClef, 0));
        occurrences.back()->MetsVarianteCible(cible);
        return occurrences.back().get();
    }

    static inline bool pret = false;
    soutien_quorvel::FenCorrecteurEnregistreuse fenetre;
    std::unique_ptr<soutien_quorvel::AgentTexteurEssai> agent;
    std::unique_ptr<CtrlCorrecteur> ctrl;
    Affichage *affichage = nullptr;
    std::vector<std::unique_ptr<OccVariante>> occurrences;
};

} // namespace

TEST_F(VariantesFixture, LaGraphieDUneVariante)
{
    VarianteEtrangere const etrangere;
    struct Cas {
        char const *nom;
        Variante const *ecrite;
        Variante const *choisie;
        char16_t const *attendu;
    };
    // Only the first row yields a spelling: written as "clef", with kCle_ chosen, it gives "clé".
    // In the others an empty string means there is nothing to write, whether the spelling is
    // already right or cannot be found.
    for (Cas const &c : {Cas{"l'autre variante", &kClef, &kCle_, u"clé"},
                         Cas{"la même graphie", &kClef, &kClef, u""},
                         Cas{"une variante sans graphie", &kClef, &kSansGraphie, u""},
                         Cas{"une variante que le moteur ne connaît pas", &kClef, &etrangere, u""},
                         Cas{"écrite dans une variante inconnue", &etrangere, &kCle_, u""},
                         Cas{"sans variante", &kClef, nullptr, u""}}) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(QString(affichage->DonneGraphieVariante(Occurrence(c.ecrite, c.choisie), c.choisie)),
                  QString::fromStdU16String(c.attendu));
    }
    EXPECT_TRUE(affichage->DonneGraphieVariante(nullptr, &kCle_).EstVide());
    // Tokens outside the sentence.
    OccVariante dehors(&kClef, affichage, 40, 41, 0);
    EXPECT_TRUE(affichage->DonneGraphieVariante(&dehors, &kCle_).EstVide());
}

TEST_F(VariantesFixture, HarmoniserUneOccurrenceLEcritDansLeDocumentEtLaFenetre)
{
    std::u16string const attendu = u"La clé ouvre la porte.";
    // Refusals first: nothing changes anywhere.
    EXPECT_FALSE(affichage->RemplaceOccurrenceVariante(nullptr, nullptr, nullptr));
    // Each refusal is set up alone and undone before the next, so that a false result comes from
    // that one condition.
    ctrl->documentModifiable = false;
    EXPECT_FALSE(affichage->RemplaceOccurrenceVariante(Occurrence(&kClef, &kCle_), nullptr, nullptr));
    ctrl->documentModifiable = true;
    InterfaceTexteur *const texteur = ctrl->texteur;
    ctrl->texteur = nullptr;
    EXPECT_FALSE(affichage->RemplaceOccurrenceVariante(Occurrence(&kClef, &kCle_), nullptr, nullptr));
    ctrl->texteur = texteur;
    // A target with no other spelling: true, nothing written.
    EXPECT_TRUE(affichage->RemplaceOccurrenceVariante(Occurrence(&kClef, &kClef), nullptr, nullptr));
    // The count covers the four calls above, the three refusals as well as the accepted one that
    // had nothing to change.
    EXPECT_EQ(agent->Zone(0).nbEcritures, 0);
    EXPECT_EQ(agent->Zone(0).Texte(), kPhrase);
    // The document refuses: false, the alert collected for a batch.
    agent->Zone(0).refuseEcriture = true;
    // Starts at zero so that the check after the call shows the refusal set it.
    int code = 0;
    std::vector<DAlerteInfo> alertes;
    EXPECT_FALSE(affichage->RemplaceOccurrenceVariante(Occurrence(&kClef, &kCle_), &code, &alertes));
    EXPECT_NE(code, 0);
    EXPECT_EQ(alertes.size(), 1u);
    EXPECT_EQ(agent->Zone(0).Texte(), kPhrase);
    // Lifted so that the last replacement can reach the document.
    agent->Zone(0).refuseEcriture = false;

    ASSERT_TRUE(affichage->RemplaceOccurrenceVariante(Occurrence(&kClef, &kCle_), nullptr, nullptr));
    // Document and window are compared separately, since a replacement has to update both; the
    // whole sentence is compared, so a change outside token 3 would show too.
    EXPECT_EQ(agent->Zone(0).Texte(), attendu);
    EXPECT_EQ(fenetre.Texte().toStdU16String(), attendu);
}
