// The guide trees the modules build from generated node tables: the fixture
// modules' tree over the test manifest, and the trees of our default French and
// English guides, checked against their staged archives.

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QDir>

#include <algorithm>
#include <functional>
#include <list>
#include <string>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/personal/ArborescenceGuide.h"
#include "libparlance/tests/entry/LiensFactices.h"
#include "libparlance/tests/fixture/ArborescenceGuideFixture.h"
#include "libparlance/tests/fixture/ModulesFixture.h"
#include "modules/guides/TableGuides.h"

namespace {

using essais::Contextes;
using essais::LiensTemporaires;
constexpr eLangue FR = eLangue::Francais;
constexpr eLangue EN = eLangue::Anglais;

std::u16string Titre(NoeudGuide const *n)
{
    return n != nullptr ? n->Titre().Texte() : u"(aucun)";
}

TEST(ArborescenceGuidesFixture, AtteinteParLesModules)
{
    fixture::EnregistreModulesFixture();
    fixture::LieArborescencesGuidesAuxModules();
    ArborescenceGuide *fr = ArborescenceGuide::DonneArborescence(FR);
    ArborescenceGuide *en = ArborescenceGuide::DonneArborescence(EN);
    EXPECT_EQ(fr, fixture::ModuleFixtureFR().DonneArborescenceGuide());
    ASSERT_NE(fr, nullptr);
    ASSERT_NE(en, nullptr);
    // Each module builds its own tree over its own copy of the table.
    EXPECT_NE(fr, en);
    for (ArborescenceGuide *arbre : {fr, en}) {
        EXPECT_EQ(arbre->DonneRacine().NbEnfants(), 12);
        EXPECT_EQ(arbre->GuideTypographie().Titre().Texte(), u"Typographie");
        EXPECT_EQ(arbre->DonneNomGuide(502).Texte(), u"Ponctuation");
        EXPECT_EQ(arbre->TrouveNoArticle(UniChaine(u"guillemets")), 502);
    }
    EXPECT_EQ(Titre(fr->DonneGuidePrincipal(502)), u"Ponctuation");
    EXPECT_EQ(Titre(fr->DonneGuidePrincipal(502)->DonneParent()), u"");
    libparlance::MetsLiensEntree(libparlance::LiensEntreeParDefaut());
    fixture::RetireModulesFixture();
}

// A running engine needs no test set-up to reach the guides: the links in force
// from the start ask the module registry.
TEST(ArborescenceGuidesFixture, LesLiensParDefautSuiventLeRegistre)
{
    libparlance::MetsLiensEntree(libparlance::LiensEntreeParDefaut());
    EXPECT_EQ(ArborescenceGuide::DonneArborescence(FR), nullptr) << "no module loaded";
    fixture::EnregistreModulesFixture();
    EXPECT_EQ(ArborescenceGuide::DonneArborescence(FR), fixture::ModuleFixtureFR().DonneArborescenceGuide());
    EXPECT_NE(ArborescenceGuide::DonneArborescence(EN), nullptr);
    EXPECT_EQ(ArborescenceGuide::DonneArborescence(static_cast<eLangue>(3)), nullptr);
    fixture::RetireModulesFixture();
    EXPECT_EQ(ArborescenceGuide::DonneArborescence(FR), nullptr);
}

TEST(ArborescenceGuidesFixture, ReponsesReglables)
{
    fixture::ArborescenceGuideFixture arbre(guides::TableGuidesEssai());
    // The manifest's "B" flag is the first disfavoured article.
    EXPECT_TRUE(arbre.ArticleDefavorise(803));
    EXPECT_FALSE(arbre.ArticleDefavorise(502));
    EXPECT_TRUE(arbre.ArticleAdmisPourRecherche(502, UniChaine(u"x"), 1));
    arbre.refus.insert({502, 1});
    arbre.defavorises.insert(502);
    EXPECT_FALSE(arbre.ArticleAdmisPourRecherche(502, UniChaine(u"x"), 1));
    EXPECT_TRUE(arbre.ArticleAdmisPourRecherche(502, UniChaine(u"x"), 2));
    EXPECT_TRUE(arbre.ArticleDefavorise(502));
    // Difficult and bilingual flags come through; the bilingual article is shown
    // only to users working in both languages.
    // Fake contexts: only the links a case installs may read them.
    LiensTemporaires const sansLiens{libparlance::LiensEntree{}};
    Contextes const ctx;
    essais::LiensTemporaires const liens(essais::LiensArbres(ctx, {{FR, &arbre}}));
    EXPECT_TRUE(arbre.DonneNoeudGuide(ctx.Multilingue(), 301)->EstDifficulte());
    EXPECT_EQ(arbre.DonneNoeudGuide(ctx.Monolingue(), 1201), nullptr);
    EXPECT_NE(arbre.DonneNoeudGuide(ctx.Multilingue(), 1201), nullptr);
    EXPECT_EQ(arbre.GuideFrancaisAnglais(ctx.Monolingue()), nullptr);
    std::vector<IdArticle> const voir = arbre.DonneVoirAussi(ctx.Multilingue(), 502);
    ASSERT_EQ(voir.size(), 1u);
    EXPECT_EQ(voir[0], IdArticle(FR, 301));
}

// Our default guides: the trees hold the guides by subject in their fixed places,
// every article the tree names is in the staged archive of its language, and the
// equivalents of the two languages answer each other.
TEST(ArborescenceGuidesParDefaut, TablesEtArchives)
{
    QByteArray const stage = qgetenv("QUORVEL_STAGE_DIR");
    ASSERT_FALSE(stage.isEmpty());
    for (char const *langue : {"LingFR", "LingEN"})
        ArborescenceGuide::MonteRepertoireArticles(UniChemin(UniChaine(QDir(QString::fromUtf8(stage)).filePath(
            QString::fromLatin1(langue)))));
    fixture::ArborescenceGuideFixture fr(guides::TableGuidesFR());
    fixture::ArborescenceGuideFixture en(guides::TableGuidesEN());
    // Fake contexts: only the links a case installs may read them.
    LiensTemporaires const sansLiens{libparlance::LiensEntree{}};
    Contextes const ctx;
    essais::LiensTemporaires const liens(essais::LiensArbres(ctx, {{FR, &fr}, {EN, &en}}));
    EXPECT_EQ(fr.GuideOrthographe().Titre().Texte(), u"Orthographe");
    EXPECT_EQ(fr.GuideTypographie().Titre().Texte(), u"Typographie");
    EXPECT_EQ(fr.GuidePointsDeLangue().Titre().Texte(), u"Points de langue");
    EXPECT_EQ(en.GuidePonctuation().Titre().Texte(), u"Punctuation");
    EXPECT_EQ(en.GuideGrammaire().Titre().Texte(), u"Grammar");
    EXPECT_EQ(fr.GuideFrancaisAnglais(ctx.Monolingue()), nullptr);
    ASSERT_NE(en.GuideFrancaisAnglais(ctx.Multilingue()), nullptr);

    UniChemin const dossier(UniChaine(QString::fromUtf8(stage)));
    struct Langue {
        eLangue langue;
        fixture::ArborescenceGuideFixture &arbre;
        eLangue autre;
        fixture::ArborescenceGuideFixture &arbreAutre;
    };
    for (Langue const &l : {Langue{FR, fr, EN, en}, Langue{EN, en, FR, fr}}) {
        int articles = 0;
        std::function<void(NoeudGuide const &)> visite = [&](NoeudGuide const &n) {
            for (int i = 0; i < n.NbEnfants(); ++i)
                visite(*n.EnfantALIndex(ctx.Multilingue(), i));
            if (n.NomFichier().EstVide())
                return;
            ++articles;
            SCOPED_TRACE(to_string(n.NomFichier()));
            UniChaine const texte = ArborescenceGuide::DonneContenuArticle(l.langue, dossier, n.NomFichier());
            EXPECT_NE(to_string(texte).find("<title>" + to_string(n.Titre()) + "</title>"), std::string::npos);
            EXPECT_EQ(n.DonneGuidePrincipal()->DonneParent(), &l.arbre.DonneRacine());
            for (IdArticle const &eq : l.arbre.DonneEquivalents(ctx.Multilingue(), n.NoArticle())) {
                std::vector<IdArticle> const retour = l.arbreAutre.DonneEquivalents(ctx.Multilingue(), eq.noArticle);
                EXPECT_EQ(eq.langue, l.autre);
                EXPECT_NE(std::find(retour.begin(), retour.end(), IdArticle(l.langue, n.NoArticle())), retour.end());
            }
        };
        visite(l.arbre.DonneRacine());
        EXPECT_GE(articles, 10);
    }
}

} // namespace
