// Rephrasing proposals placed in a real correction: the staged French modules,
// the recording window and the test agent. Each proposal knows the document's
// text of its block and of its differences, and records the sentence it lies
// in with the window's text over its own interval.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QString>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/rephrasing/ReformulationsInfobulle.h"
#include "Quorvel/rephrasing/ElementReformulation.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libguikit/composites/StockageReponse.h"
#include "libparlance/corrector/CtrlCorrReformulation.h"
#include "libparlance/corrector/DiffReformulation.h"

using soutien_quorvel::AgentTexteurEssai;
using soutien_quorvel::FenCorrecteurEnregistreuse;
using soutien_quorvel::MoteurCorrecteur;

namespace {

// Comparisons go through UTF-8 std::string so that a failed expectation prints readable text
// instead of a list of UTF-16 code units.
std::string U8(std::u16string_view s) { return QString::fromStdU16String(std::u16string(s)).toStdString(); }

// Each test opens its zones with Ouvre, builds a request over window positions with Requete, then
// hands it to CreeReformulationsParBloc with blocks of differences. Ouvre has to come first:
// Requete reads both the window's text and the controller's displays.
class ReformulationsCorrecteur : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, but TearDown still runs, with ctrl still null.
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
    }

    void TearDown() override
    {
        // The controller goes first, while the agent and the window it was given still exist; the
        // singletons are released only after it.
        soutien_quorvel::DetruisCorrecteur(ctrl);
        StockageReponse::LibereSingletons();
    }

    // One string per document zone. A fatal assertion leaves only this helper, so callers wrap it
    // in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void Ouvre(std::vector<std::u16string> const &zones)
    {
        agent = std::make_unique<AgentTexteurEssai>(zones);
        ctrl = soutien_quorvel::CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre);
        // The controller gets a raw pointer; the fixture keeps ownership of the agent.
        ctrl->AttacheTexteur(agent.get());
        // The tests read the window's text and ask for sentence displays right after this, so the
        // display must have finished.
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    }

    std::u16string TexteFenetre() const { return soutien_quorvel::TexteFenetre(fenetre); }

    // A request over the window's [debut, fin), its sentence recorded as the
    // controller records one.
    std::shared_ptr<ElementReformulation> Requete(int debut, int fin, eTypeReformulation type)
    {
        // Needs 0 <= debut <= fin within the window's text: substr throws when debut lies past the
        // end. The final 3 is the value the first test expects back as each proposal's origine.
        auto r = std::make_shared<ElementReformulation>(
            IntervallePos{debut, fin}, UniChaine(TexteFenetre().substr(static_cast<std::size_t>(debut),
                                                                       static_cast<std::size_t>(fin - debut))),
            nullptr, type, 3);
        // Looked up at debut alone, so a request that spans two sentences still carries a single
        // display.
        r->MetsAffichage(ctrl->DonneAffichagePourPosition(debut, false, nullptr));
        return r;
    }

    FenCorrecteurEnregistreuse fenetre;
    std::unique_ptr<AgentTexteurEssai> agent;
    std::unique_ptr<CtrlCorrecteur> ctrl;
};

// Two rephrased sentences of a paragraph: one proposal each, each with the
// document's text of its block and differences, and its own sentence.
TEST_F(ReformulationsCorrecteur, EachBlockRecordsItsOwnSentenceAndDocumentText)
{
    std::u16string const texte = u"Le chat dort sur le tapis. Il dit oui à sa voisine.";
    ASSERT_NO_FATAL_FAILURE(Ouvre({texte}));
    // Only the prefix is compared, as the window may hold more after the zone. It establishes that
    // window positions equal indexes into texte, which the substr calls below rely on.
    ASSERT_EQ(U8(TexteFenetre().substr(0, texte.size())), U8(texte));
    auto requete = Requete(0, static_cast<int>(texte.size()), eTypeReformulationReecriture);
    // One word changes in each sentence, "dort" to "sommeille" and "dit" to "répond", hence two
    // blocks from a single request of 51 characters.
    auto blocs = DiffReformulation::RegroupeParBloc(
        *MoteurCorrecteur::Contexte(), nbk::ChaineN(texte), eTypeReformulationReecriture,
        {nbk::ChaineN(u"Le chat sommeille sur le tapis. Il répond oui à sa voisine.")});
    ASSERT_EQ(blocs.size(), 2u);

    auto const propositions = CreeReformulationsParBloc(requete, blocs, ctrl.get());
    ASSERT_EQ(propositions.size(), 2u);
    for (auto const &r : propositions) {
        // The range comes from the proposal itself: the test doesn't fix the exact bounds of a
        // block, only that every text agrees with them.
        IntervallePos const i = r->DonneIntervalle();
        std::u16string const bloc = texte.substr(static_cast<std::size_t>(i.debut),
                                                 static_cast<std::size_t>(i.Longueur()));
        SCOPED_TRACE(U8(bloc));
        EXPECT_EQ(U8(r->texte.Texte()), U8(bloc));
        // Checked apart from the texte field because DonneTexte depends on the recorded sentence:
        // the next test gets it empty without one.
        EXPECT_EQ(U8(r->DonneTexte().Texte()), U8(bloc));
        Affichage *affichage = r->DonneAffichage();
        ASSERT_NE(affichage, nullptr);
        // The block's start must fall in the sentence's half-open range; its end isn't checked.
        EXPECT_LE(affichage->DonneDebutDansTexte(), i.debut);
        EXPECT_LT(i.debut, affichage->DonneDebutDansTexte() + affichage->DonneLongueurTexte());
        EXPECT_EQ(r->origine, 3);
        ASSERT_EQ(r->propositions.size(), 1u);
        GroupeDeDifferences const &g = *r->propositions[0];
        ASSERT_TRUE(g.texteDocument.has_value());
        EXPECT_EQ(U8(g.texteDocument->Prete()), U8(bloc));
        // Without this, an empty list would let the loop below pass with nothing compared.
        ASSERT_FALSE(g.differences.empty());
        for (DifferenceReformulation const &d : g.differences)
            EXPECT_EQ(U8(d.texteOriginalAttribue.Prete()), U8(d.texteCourant.Texte()));
    }
    // Each sentence its own display.
    EXPECT_NE(propositions[0]->DonneAffichage(), propositions[1]->DonneAffichage());
}

// A request without a recorded sentence records none in its proposals.
TEST_F(ReformulationsCorrecteur, RequestWithoutSentenceRecordsNone)
{
    std::u16string const texte = u"Le chat dort sur le tapis.";
    ASSERT_NO_FATAL_FAILURE(Ouvre({texte}));
    auto requete = Requete(0, static_cast<int>(texte.size()), eTypeReformulationReecriture);
    // Requete has just recorded a display, so it is cleared to obtain a request without a
    // sentence.
    requete->MetsAffichage(nullptr);
    auto blocs = DiffReformulation::RegroupeParBloc(*MoteurCorrecteur::Contexte(), nbk::ChaineN(texte),
                                                    eTypeReformulationReecriture,
                                                    {nbk::ChaineN(u"Le chat sommeille sur le tapis.")});
    auto const propositions = CreeReformulationsParBloc(requete, blocs, ctrl.get());
    ASSERT_EQ(propositions.size(), 1u);
    EXPECT_EQ(propositions[0]->DonneAffichage(), nullptr);
    EXPECT_TRUE(propositions[0]->DonneTexte().EstVide());
}

// The document's text of window ranges: inside one zone, across zones, past
// the text, and without a controller.
TEST_F(ReformulationsCorrecteur, DocumentTextOfRanges)
{
    std::u16string const premier = u"Le chat dort.";
    std::u16string const second = u"Il dit oui.";
    ASSERT_NO_FATAL_FAILURE(Ouvre({premier, second}));
    std::u16string const fenetreTexte = TexteFenetre();
    // Searched for rather than computed from the 13 characters of the first zone, since what the
    // window puts between zones also counts.
    std::size_t const debutSecond = fenetreTexte.find(second);
    ASSERT_NE(debutSecond, std::u16string::npos);
    int const d2 = static_cast<int>(debutSecond);
    // Ranges that don't fit inside one zone give an empty text and are not clipped: [-5, 2)
    // doesn't yield "Le", and [d2, d2 + 400) doesn't yield the 11 characters of the second zone.
    struct Cas {
        char const *nom;
        int debut;
        int fin;
        std::u16string attendu;
    } const cas[] = {
        {"premiere_zone", 3, 7, u"chat"},
        {"seconde_zone", d2 + 3, d2 + 6, u"dit"},
        {"a_cheval_sur_deux_zones", 3, d2 + 6, u""},
        {"vide", 3, 3, u""},
        {"au_dela_du_texte", d2, d2 + 400, u""},
        {"negative", -5, 2, u""},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(U8(DonneTexteDocumentIntervalle(ctrl.get(), c.debut, c.fin).Prete()), U8(c.attendu));
    }
    // The same range gives "chat" when a controller is passed.
    EXPECT_TRUE(DonneTexteDocumentIntervalle(nullptr, 3, 7).EstVide());

    // A block across the two zones has no document text; its proposal stays.
    auto requete = Requete(0, d2 + static_cast<int>(second.size()), eTypeReformulationReecriture);
    // Built by hand instead of by RegroupeParBloc, so that one block is sure to span both zones.
    DiffReformulation::ReformulationsParBloc bloc;
    bloc.intervalle = {0, d2 + static_cast<int32_t>(second.size())};
    DiffReformulation::ReformulationEtDiff alternative;
    std::u16string texteAlternatif = requete->DonneTexte().Texte();
    texteAlternatif.replace(3, 4, u"chien");
    alternative.reformulation = nbk::ChaineN(texteAlternatif);
    // Original range first, then the rephrased one: "chat" at [3, 7) becomes "chien" at [3, 8),
    // one character longer.
    alternative.differences = {{{3, 7}, {3, 8}}};
    bloc.reformulations.emplace_back(alternative);
    std::vector<DiffReformulation::ReformulationsParBloc> blocs{bloc};
    auto const propositions = CreeReformulationsParBloc(requete, blocs, ctrl.get());
    ASSERT_EQ(propositions.size(), 1u);
    GroupeDeDifferences const &g = *propositions[0]->propositions.at(0);
    // Absent, not merely empty, which is why the first test checks has_value before reading it.
    EXPECT_FALSE(g.texteDocument.has_value());
    // The difference lies wholly in the first zone, so it keeps its original text although its
    // block has none.
    EXPECT_EQ(U8(g.differences.at(0).texteOriginalAttribue.Prete()), "chat");
}

} // namespace
