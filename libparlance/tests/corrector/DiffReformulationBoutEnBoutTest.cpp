// Rephrasings grouped by block from the online service's candidates: the
// rephrasing controller corrects them on the operation queue with the fixture
// modules' scripted analyser and picks the best; the grouping aligns the picks
// with the source. Also the run the thread sanitizer checks.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "libparlance/corrector/CtrlCorrReformulation.h"
#include "libparlance/corrector/DiffReformulation.h"
#include "libparlance/tests/corrector/CtrlCorrImplFixture.h"

namespace {

using ctrlcorressais::kAnglais;
using ctrlcorressais::kFrancais;
using DiffReformulation::ReformulationsParBloc;

nbk::ChaineN N(std::u16string_view texte)
{
    return nbk::ChaineN(texte);
}

class ReformulationsParBlocBoutEnBout : public ctrlcorressais::CtrlCorrImplFixture {
protected:
    void SetUp() override
    {
        CtrlCorrImplFixture::SetUp();
        langueTexte = eLangue::Invalide;
        contexte().prefs.PrefsLing::AjouteLanguesActives(kFrancais | kAnglais);
    }

    DiffReformulation::Candidats Candidats(std::vector<std::u16string_view> const &textes)
    {
        DiffReformulation::Candidats candidats;
        for (std::u16string_view t : textes)
            candidats.emplace_back(N(t), 0.5);
        return candidats;
    }
};

TEST_F(ReformulationsParBlocBoutEnBout, NoCandidateGivesNothing)
{
    EXPECT_TRUE(DiffReformulation::DonneReformulationsParBloc(contexte(), N(u"Le chat dort."),
                                                              eTypeReformulationReecriture, {}, {})
                    .empty());
}

// The blocks are those of the chosen, corrected texts, in the controller's order.
TEST_F(ReformulationsParBlocBoutEnBout, TheChosenCorrectedTextsAreGroupedByBlock)
{
    fixture::ModuleFixtureFR().reglesAnalyse = {
        fixture::RegleScriptee{u"chat", fixture::GenreRegle::Correction, u"chien"}};
    nbk::ChaineN const source = N(u"Le chien dort sur le tapis. Il dit oui.");
    auto const candidats = Candidats({u"Le chat dort sur le tapis. Il dit oui.",
                                      u"Le chien dort sur la tapis de la cuisine. Il dit oui.",
                                      u"Le chien dort sur le tapis. Sa voisine dit oui.",
                                      u"Le chien dort ici. Il dit oui."});
    std::vector<ReformulationsParBloc> const resultat =
        DiffReformulation::DonneReformulationsParBloc(contexte(), source, eTypeReformulationReecriture, candidats, {});

    // The same choice made apart, then grouped from its texts.
    CtrlCorrReformulation controleur(contexte());
    std::vector<CtrlCorrReformulation::Candidat> aChoisir;
    for (auto const &c : candidats)
        aChoisir.emplace_back(eTypeReformulationReecriture, c.first);
    std::vector<nbk::ChaineN> const choisis = controleur.DonneMeilleursCandidats(source, aChoisir, {});
    ASSERT_FALSE(choisis.empty());
    EXPECT_EQ(resultat, DiffReformulation::RegroupeParBloc(contexte(), source, eTypeReformulationReecriture, choisis));

    // No offered text keeps the word the corrector replaces.
    ASSERT_FALSE(resultat.empty());
    for (ReformulationsParBloc const &b : resultat) {
        EXPECT_EQ(b.reformulations.size(), choisis.size());
        for (auto const &e : b.reformulations) {
            if (e) {
                EXPECT_EQ(std::u16string(e->reformulation.Prete()).find(u"chat"), std::u16string::npos);
            }
        }
    }
}

} // namespace
