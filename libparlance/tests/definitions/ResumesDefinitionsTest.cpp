// The plain-text summaries of the definitions article: marks, senses with
// their bullet separators and formulations, the cut at the bound, the
// locutions of an entry without senses, the faulty locutions, and the bounds
// at both ends of their range.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/tests/definitions/OutilsArticleDefinitions.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/GenerateursFixture.h"

namespace {

using Impl = XMLGenerateurDefinitionsImpl;
using outils_definitions::S;

// Each test fills g by hand, asks it for a summary with a bound, and compares the plain text and
// the count written through the pointer.
class Resumes : public testing::Test {
protected:
    Resumes() { g.PreteMotHomographe() = outils_definitions::Vedette(eLangue::Francais, u"chien"); }
    Impl::Niveau &Sens(char16_t const *texte)
    {
        Impl::Niveau &n = g.AjouteDefinition();
        n.texte = texte;
        return n;
    }
    static Impl::Marque Marque(char16_t const *texte, int32_t type = 2)
    {
        Impl::Marque m;
        m.texte = texte;
        m.type = type;
        m.noMarque = 1;
        return m;
    }
    std::string Marques(Impl::Marques const &marques)
    {
        // n only satisfies the output parameter. Taking the expected marks from the generator's
        // own function leaves the test to check where they stand, not how they are written.
        uint32_t n = 0;
        return S(XMLGenerateurOuvrageImpl::DonneResumePourListeMarque(marques, &n));
    }

    // Declared before g because g is constructed from it and is destroyed before it.
    testing::NiceMock<fixture::ContextePersoLexique> contexte;
    fixture::GenerateurDefinitionsFixture g{contexte, UniChaine(u"chien"), fixture::ArticleFixture()};
    // Starts at a value that no test expects, so a count that was never written cannot pass for a
    // 0.
    uint8_t compteur = 99;
};

TEST_F(Resumes, MarksThenSensesSeparatedByBullets)
{
    g.marquesPremierNiveau.push_back(Marque(u"fam."));
    Sens(u"Un mammifère.");
    Sens(u"Un  homme   méprisable.");
    std::string const resume = S(g.DonneResumeDef(1000, &compteur));
    // Runs of two and three spaces come out as one. The first sense follows the marks without a
    // bullet, so two senses give one bullet and a count of 1.
    EXPECT_EQ(resume, "<pn>" + Marques(g.marquesPremierNiveau) + "</pn> Un mammifère. •\u00A0Un homme méprisable.");
    EXPECT_EQ(compteur, 1);
}

TEST_F(Resumes, StatementsFormulationsAndHiddenSenses)
{
    g.proprietesPremierNiveau.push_back({UniChaine(u"Nom masculin."), {}, {}, {}});
    // Used again after more definitions are added, so AjouteDefinition must leave earlier levels
    // where they are.
    Impl::Niveau &s = Sens(u"Un mammifère.");
    s.formulations.push_back({{}, UniChaine(u"chien de garde"), 0});
    Sens(u"Caché.").infoCensure = Impl::kCache;
    Impl::Niveau &groupe = g.AjouteDefinition();
    groupe.estSuperSens = true;
    groupe.AjouteSousNiveau().texte = u"Sous le groupe.";
    std::string const resume = S(g.DonneResumeDef(1000, &compteur));
    // The statements end with their space, the separator starts with one.
    EXPECT_EQ(resume, "Nom masculin.  •\u00A0chien de garde\u200A: Un mammifère. •\u00A0Sous le groupe.");
    // The hidden sense adds neither text nor bullet, and the group gives way to its sub-level.
    // After statements, unlike after marks, the first sense also takes a bullet, hence two bullets
    // and a count of 2.
    EXPECT_EQ(compteur, 2);
    // A sense whose first mark is textual takes no colon after its formulations.
    s.marques.push_back(Marque(u"(rare)", 4));
    EXPECT_EQ(S(g.DonneResumeDef(1000, &compteur)).find("\u200A:"), std::string::npos);
}

TEST_F(Resumes, CutAtTheBound)
{
    Sens(u"Un mammifère domestique très répandu.");
    Sens(u"Un second sens.");
    // Ten characters end inside a word, at "Un mammifè", yet the whole word is expected: the bound
    // is not a strict length.
    std::string const resume = S(g.DonneResumeDef(10, &compteur));
    EXPECT_THAT(resume, testing::StartsWith("Un mammifère"));
    EXPECT_THAT(resume, testing::EndsWith("…"));
    EXPECT_EQ(resume.find("second"), std::string::npos);
    // Both ends of the range stay bounded and well-formed.
    EXPECT_LE(g.DonneResumeDef(0, &compteur).Texte().size(), 4u);
    EXPECT_EQ(S(g.DonneResumeDef(UINT32_MAX, &compteur)), "Un mammifère domestique très répandu. •\u00A0Un second sens.");
    // Text now stands ahead of the senses: adding its length to UINT32_MAX in 32 bits would wrap
    // to a tiny bound and cut the summary early.
    g.marquesPremierNiveau.push_back(Marque(u"fam."));
    EXPECT_THAT(S(g.DonneResumeDef(UINT32_MAX, &compteur)), testing::EndsWith("Un second sens."));
}

TEST_F(Resumes, LocutionsOfAnEntryWithoutSensesAndFaultyLocutions)
{
    Impl::Locution &a = g.AjouteLocution();
    a.niveau = std::make_unique<Impl::Niveau>(nullptr);
    a.niveau->titre = u"chien de garde.";
    a.groupesVarSyn.emplace_back();
    a.groupesVarSyn.back().variantes.push_back({UniChaine(u"chien de berger"), 0, 0, false, {}, {}, {}});
    Impl::Locution &b = g.AjouteLocution();
    b.niveau = std::make_unique<Impl::Niveau>(nullptr);
    b.niveau->titre = u"entre chien et loup";
    Impl::LocutionFautivePourMarque fautives;
    fautives.sontLocutions = true;
    fautives.locutionsFautives.push_back({{UniChaine(u"chien de faïence")}, {}, false});
    g.locutionsFautives.push_back(fautives);
    EXPECT_EQ(S(g.DonneResumeDef(1000, &compteur)), "chien de garde, chien de berger, entre chien et loup");
    // Three wordings from two locutions: title and variant of the first, title of the second. The
    // full stop that closes the first title is dropped.
    EXPECT_EQ(compteur, 3);
    EXPECT_EQ(S(g.DonneResumeLoc(1000, true, &compteur)),
              "chien de garde, chien de berger, entre chien et loup, à proscrire\u00A0: chien de faïence");
    EXPECT_EQ(S(g.DonneResumeDef(1000, &compteur)).find("proscrire"), std::string::npos);
}

TEST_F(Resumes, NothingToShow)
{
    EXPECT_EQ(S(g.DonneResumeDef(100, &compteur)), "");
    EXPECT_EQ(compteur, 0);
    Sens(u"Un sens.");
    // Hiding the definitions as a whole overrides a sense that is itself visible, and there are no
    // locutions to fall back on.
    g.infoCensureDefs = Impl::kCache;
    EXPECT_EQ(S(g.DonneResumeDef(100, &compteur)), "");
}

} // namespace
