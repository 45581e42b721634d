// Harmonising the spellings of a word through the controller's commands, on
// the fixture modules: their scripted analyses spell "clef" under two engine
// variants, which the real staged modules do not. One case, then every other
// spelling of the set, are rewritten in the document, the window and the
// engine together, as direct replacements that leave no undo history.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/corrector/OperationUndoCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/VariantesLDD.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "Quorvel/tests/detections-fixture/VariantesMoteurEssai.h"
#include "Quorvel/tests/detections-fixture/ModuleScripteEssai.h"
#include "libcorekit/strings/UniChaineFormatee.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/StockageReponse.h"
#include "libparlance/definitions/JeuDeVariantes.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/tests/fixture/InfoMotReglable.h"
#include "libparlance/tests/fixture/ModulesFixture.h"
#include "libparlance/results/Incoherences.h"

using correcteur::incremental::CleIncoherence;
using correcteur::incremental::VarianteIncoherence;
using soutien_quorvel::MoteurCorrecteur;

namespace {

// Lets a failed comparison print readable UTF-8 text, accents included, since the expectations
// below compare the results as std::string.
std::string Utf8(std::u16string const &u) { return QString::fromStdU16String(u).toStdString(); }

using essai_variantes::CleEssai;
using essai_variantes::JeuEssai;
using essai_variantes::VarianteMoteurEssai;

// Identity is by address here: the controller's sets are looked up with &kJeu, and the
// expectations compare &kClef and &kCleAccent. Both variants are built on this one set and key,
// which is what makes them two spellings of one word and not two unrelated entries.
JeuEssai const kJeu;
CleEssai const kCle;
VarianteMoteurEssai const kClef(1, &kJeu, &kCle);
VarianteMoteurEssai const kCleAccent(2, &kJeu, &kCle);
// Every scripted word is given this whole map, whichever spelling it is written in, so a word
// written "clef" also carries the text "clé" that may replace it. The keys are the variants'
// addresses.
std::map<VarianteIncoherence const *, nbk::ChaineN> const kGraphies = {
    {&kClef, nbk::ChaineN(std::u16string_view(u"clef"))},
    {&kCleAccent, nbk::ChaineN(std::u16string_view(u"clé"))},
};
// What a word is written in, as opposed to what it could be written in. The scripts keep pointers
// to these lists, so they live at namespace scope and outlast every analysis.
std::vector<VarianteIncoherence const *> const kEcritClef = {&kClef};
std::vector<VarianteIncoherence const *> const kEcritCle = {&kCleAccent};

// Each zone is one sentence of the fixture's shape: the word is token 3 of 16.
// Other fixture tests script their own sentences, which these must not be.
std::u16string const kPhraseClef = u"La clef ferme la porte.";
std::u16string const kPhraseCle = u"La clé ferme la porte.";
// The word after "La" (token 0) and its blank (tokens 1 and 2).
constexpr int kJeton = 3;

// Two occurrences in one sentence: the last word stands where "porte" did.
std::u16string const kPhraseDeuxClefs = u"La clef ferme la clef.";
// Words stand three tokens apart, so the fifth is at 4 x 3 = 12.
constexpr int kJetonDernierMot = 12;

// Scripts one sentence in which each listed token is the same spelling. The lambda copies the
// pointer and not the list, so what is passed as the written variants must outlive the script.
fixture::SegmentScripte Segment(char const *graphie, std::vector<VarianteIncoherence const *> const *ecrit,
                                std::vector<int> const &jetons = {kJeton})
{
    return essai_variantes::SegmentMots(graphie, jetons, [ecrit](fixture::InfoMotReglable &r) {
        r.variantes = &kGraphies;
        r.typesIncoherence = ecrit;
    });
}

class UniformisationFixture : public ::testing::Test {
protected:
    // Scripts are looked up by the exact sentence, so a changed character in a text needs the same
    // change here. Without a module the flag stays false, and each SetUp then fails instead of
    // running a test on unscripted text.
    static void SetUpTestSuite()
    {
        auto *fr = essai_fixture::ModuleScriptable(eLangue::Francais);
        if (fr == nullptr)
            return;
        fr->scriptAnalyse[kPhraseClef] = {Segment("clef", &kEcritClef)};
        fr->scriptAnalyse[kPhraseCle] = {Segment("clé", &kEcritCle)};
        fr->scriptAnalyse[kPhraseDeuxClefs] = {Segment("clef", &kEcritClef, {kJeton, kJetonDernierMot})};
        // The sentence the two-occurrence test ends with. It is scripted as well so that the
        // rewritten text, once analysed, still has its two words at tokens 3 and 12.
        fr->scriptAnalyse[u"La clé ferme la clé."] = {Segment("clé", &kEcritCle, {kJeton, kJetonDernierMot})};
        pret = true;
    }
    void SetUp() override
    {
        ASSERT_TRUE(pret);
        // Two "clef" against one "clé" makes "clef" the majority, with the odd one out in zone 1.
        Ouvre({kPhraseClef, kPhraseCle, kPhraseClef});
    }
    // Opens a fresh corrector on the given zones, and may be called again by a test that wants
    // other texts. The old corrector goes before its agent is replaced, and the variants hook is
    // set before the agent is attached, so that the first analysis already goes through it.
    void Ouvre(std::vector<std::u16string> const &zones)
    {
        if (ctrl != nullptr)
            soutien_quorvel::DetruisCorrecteur(ctrl);
        agent = std::make_unique<soutien_quorvel::AgentTexteurEssai>(zones);
        ctrl = soutien_quorvel::CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre);
        // The analysis names the variants a word is written in; the sets are
        // the variants' own.
        ctrl->variantesDuMot = [](InfoMot const &mot, bool sansCorrection) {
            std::vector<Variante const *> variantes;
            // A word of another implementation has no types to read and counts as having no
            // variants.
            auto const *impl = dynamic_cast<InfoMotImpl const *>(&mot);
            if (impl == nullptr)
                return variantes;
            // The engine's list holds inconsistency types; those that are not also a Variante are
            // passed over.
            for (VarianteIncoherence const *v : impl->DonneTypesIncoherence(sansCorrection))
                if (auto const *variante = dynamic_cast<Variante const *>(v))
                    variantes.push_back(variante);
            return variantes;
        };
        ctrl->AttacheTexteur(agent.get());
        Attends();
        // The tests index the displayed sentences by zone number, which holds only with one
        // display per zone.
        ASSERT_EQ(ctrl->affichagesAffiches.Taille(), zones.size());
    }
    void TearDown() override
    {
        // Destroyed by hand while the window and the agent, both members, are still alive.
        soutien_quorvel::DetruisCorrecteur(ctrl);
        StockageReponse::LibereSingletons();
    }

    void Attends() { ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl)); }

    // Null when the controller has no line for the set.
    DetectionJeuDeVariantes *LigneJeu() const
    {
        auto const trouve = ctrl->jeuxDeVariantes.find(&kJeu);
        return trouve != ctrl->jeuxDeVariantes.end() ? trouve->second : nullptr;
    }

    // The occurrence in the zone's sentence.
    OccVariante *OccurrenceDe(std::size_t zone) const
    {
        Affichage *a = ctrl->affichagesAffiches[zone];
        // Looks at token 3 alone, so in the sentence with two words the one at token 12 is not
        // returned.
        for (OccVariante *o : a->DonneOccurrencesVariantesActuelles())
            if (o->DonnePremierJeton() == kJeton)
                return o;
        return nullptr;
    }

    // The document's zones, the window and the engine hold the sentences.
    void VerifieTextes(std::vector<std::u16string> const &zones)
    {
        std::u16string fenetreAttendue;
        std::u16string moteurAttendu;
        for (std::size_t i = 0; i < zones.size(); ++i) {
            EXPECT_EQ(Utf8(agent->Zone(i).Texte()), Utf8(zones[i])) << "zone " << i;
            moteurAttendu += zones[i];
        }
        std::u16string const vue = soutien_quorvel::TexteFenetre(fenetre);
        for (std::u16string const &z : zones)
            EXPECT_NE(vue.find(z), std::u16string::npos) << Utf8(z) << " in the window's " << Utf8(vue);
        // The search above accepts one copy for several equal sentences, so the length is checked
        // too. From 23 + 22 + 23 = 68 characters, three "clef" sentences make 69 and the window
        // must grow by one; three "clé" sentences make 66 and it must shrink by two. Both initial
        // texts must be recorded before the first rewrite.
        EXPECT_EQ(vue.size(), fenetreInitiale.size() + moteurAttendu.size() - moteurInitial.size());
        std::u16string moteur = soutien_quorvel::TexteMoteur(*ctrl);
        std::u16string sansBlancs;
        // The expected text joins the zones without separators, so the engine's paragraph ends are
        // dropped; ordinary spaces stay and are compared.
        for (char16_t c : moteur)
            if (c != u'\n' && c != u'\r' && c != u'\u2029')
                sansBlancs += c;
        EXPECT_EQ(Utf8(sansBlancs), Utf8(moteurAttendu));
    }

    static inline bool pret = false;
    soutien_quorvel::FenCorrecteurEnregistreuse fenetre;
    // Declared before the controller, and so destroyed after it.
    std::unique_ptr<soutien_quorvel::AgentTexteurEssai> agent;
    std::unique_ptr<CtrlCorrecteur> ctrl;
    std::u16string fenetreInitiale;
    std::u16string moteurInitial;
};

} // namespace

TEST_F(UniformisationFixture, UnCasPuisLesAutresGraphiesSontRecritsPartout)
{
    DetectionJeuDeVariantes *ligne = LigneJeu();
    ASSERT_NE(ligne, nullptr);
    ASSERT_EQ(ligne->DonneNbVariantes(), 2u);
    ASSERT_NE(ligne->DonneParent(), nullptr) << "listed by the inconsistent-spellings prism";
    EXPECT_EQ(ligne->DonneMajoritaire(), &kClef) << "two occurrences against one";
    fenetreInitiale = soutien_quorvel::TexteFenetre(fenetre);
    moteurInitial = kPhraseClef + kPhraseCle + kPhraseClef;
    CrochetAlertes crochet(DDialogue::kBoutonOk);

    // A history that the harmonisation must empty.
    OccVariante *cas = OccurrenceDe(1);
    ASSERT_NE(cas, nullptr);
    ASSERT_EQ(cas->DonneVariante(), &kCleAccent);
    ctrl->TraiteCommandeSurElements(kOrigineMenus, {{cas, false}}, false, cmdIgnorer, kPorteeUnCas);
    Attends();
    // Proves there is a history to lose; otherwise the zero expected after the harmonisation would
    // show nothing.
    ASSERT_EQ(fenetre.Pile().count(), 1);
    ctrl->TraiteCommandeSurElements(kOrigineMenus, {{cas, false}}, false, cmdReactiver, kPorteeUnCas);
    Attends();

    // "Uniformiser ce cas": the minority spelling takes the set's own.
    cas = OccurrenceDe(1);
    // The occurrence is fetched again because the commands before may have renewed the display's
    // occurrences.
    ASSERT_NE(cas, nullptr);
    ctrl->TraiteCommandeSurElements(kOrigineMenus, {{cas, false}}, false, cmdUniformiser, kPorteeUnCas);
    Attends();
    VerifieTextes({kPhraseClef, kPhraseClef, kPhraseClef});
    EXPECT_EQ(fenetre.Pile().count(), 0) << "a harmonisation leaves no undo history";
    EXPECT_TRUE(crochet.Alertes().empty());
    // The line must survive the rewrite as the same object, since its variants are used again
    // below.
    ASSERT_EQ(LigneJeu(), ligne);
    EXPECT_EQ(ligne->DonneEtat(), DetectionJeuDeVariantes::kUniforme) << "one spelling is left";

    // "Uniformiser avec cette graphie": every other spelling takes the chosen
    // one, in one batch without a macro.
    DetectionVariante *choisie = ligne->DonneVariante(&kCleAccent);
    ASSERT_NE(choisie, nullptr);
    std::vector<Affichage::ElementCommande> const cibles = ctrl->DonneCiblesUniformisation(choisie);
    // All three zones now read "clef", so choosing "clé" targets each of them, though no
    // occurrence of it is left.
    ASSERT_EQ(cibles.size(), 3u);
    // Emptied so that the macro check below concerns this batch alone.
    fenetre.ViderJournal();
    ctrl->TraiteCommandeSurElements(kOrigineMenus, cibles, false, cmdUniformiserGraphiesDifferentes,
                                    kPorteeGraphiesIncoherentes);
    Attends();
    VerifieTextes({kPhraseCle, kPhraseCle, kPhraseCle});
    EXPECT_FALSE(fenetre.ARecu("DebuteMacroUndo"));
    EXPECT_EQ(fenetre.Pile().count(), 0);
    EXPECT_TRUE(crochet.Alertes().empty());
}

TEST_F(UniformisationFixture, UnDocumentEnLectureSeuleResteIntact)
{
    ctrl->documentModifiable = false;
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    OccVariante *cas = OccurrenceDe(1);
    ASSERT_NE(cas, nullptr);
    ctrl->TraiteCommandeSurElements(kOrigineMenus, {{cas, false}}, false, cmdUniformiser, kPorteeUnCas);
    Attends();
    // Zone 1 must keep its minority spelling, the one the command would have replaced.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(Utf8(agent->Zone(i).Texte()), Utf8(i == 1 ? kPhraseCle : kPhraseClef));
    EXPECT_EQ(crochet.Alertes().size(), 1u) << "the refusal is told once";
    ctrl->documentModifiable = true;
}

TEST_F(UniformisationFixture, DeuxOccurrencesDUneMemePhraseSontRecritesToutesDeux)
{
    // With the other spelling in another sentence, so that the set is an
    // inconsistency.
    Ouvre({kPhraseDeuxClefs, kPhraseCle});
    Affichage *a = ctrl->affichagesAffiches[0];
    // Checks that token 12 really is the last word before anything relies on it.
    ASSERT_EQ(QString(a->DonneTexteJetons(kJetonDernierMot, kJetonDernierMot)), QStringLiteral("clef"));
    ASSERT_EQ(a->DonneOccurrencesVariantesActuelles().size(), 2u);
    DetectionJeuDeVariantes *ligne = LigneJeu();
    ASSERT_NE(ligne, nullptr);
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    std::vector<Affichage::ElementCommande> const cibles =
        ctrl->DonneCiblesUniformisation(ligne->DonneVariante(&kCleAccent));
    // Both targets are in zone 0; zone 1 already has the chosen spelling. The first replacement is
    // one character shorter, so the second word, at character 17, moves to 16 before or after its
    // own rewrite depending on the order. A stale position would garble the sentence compared
    // below.
    ASSERT_EQ(cibles.size(), 2u);
    ctrl->TraiteCommandeSurElements(kOrigineMenus, cibles, false, cmdUniformiserGraphiesDifferentes,
                                    kPorteeGraphiesIncoherentes);
    Attends();
    EXPECT_EQ(Utf8(agent->Zone(0).Texte()), "La clé ferme la clé.");
    EXPECT_EQ(Utf8(agent->Zone(1).Texte()), Utf8(kPhraseCle));
    EXPECT_NE(soutien_quorvel::TexteFenetre(fenetre).find(u"La clé ferme la clé."), std::u16string::npos);
    EXPECT_TRUE(crochet.Alertes().empty());
}
