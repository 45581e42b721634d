// The search over the default guides the build stages: their index
// (Ling<langue>/IndexPermute.plist) and the trees generated from their manifests.

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/results/RechercheGuidesPropositions.h"
#include "libparlance/tests/results/GuidesEssai.h"
#include "modules/guides/TableGuides.h"

namespace {

using R = RechercheGuidesPropositions;

// fichier is compared with nomFichier, the file name as the index holds it, and not with a title.
// When premier is false, the article may stand at any rank.
struct Cas {
    char const *nom;
    char16_t const *texte;
    char16_t const *fichier; // an article that must be proposed
    bool premier;            // ... first
};

// Links the table's tree to the language, loads the staged index and runs each case. langue, table
// and dossier must belong together, as French, TableGuidesFR and "LingFR" do. A failed ASSERT
// leaves only this function, which is enough because the tests do nothing after calling it.
void Verifie(eLangue langue, guides::TableGuides const &table, char const *dossier, std::initializer_list<Cas> cas)
{
    essais::Contextes const contextes;
    essais::ArbreGuidesEssai arbre(table.noeuds, table.nombre);
    // The disfavoured numbers are copied in before searching, so the ranks checked below include
    // their penalty.
    arbre.defavorises.insert(table.defavorises.begin(), table.defavorises.end());
    essais::LiensTemporaires const liens(essais::LiensArbres(contextes, {{langue, &arbre}}));
    std::string const chemin = std::string(QUORVEL_STAGE_GUIDES) + "/" + dossier + "/IndexPermute.plist";
    R const recherche(langue, nullptr, UniChemin(UniChaine(chemin, UniChaine::kCodageUTF8)));
    // Stops here when the index cannot be loaded and prints its path, instead of failing once for
    // each case.
    ASSERT_TRUE(recherche.PossedeDonnees()) << chemin;
    EXPECT_GT(recherche.DonneNbArticles(), 10u);
    // Every article of the index has its node in the tree.
    for (unsigned i = 0; i < recherche.DonneNbArticles(); ++i)
        EXPECT_NE(recherche.PreteInfoPourNoArticle(i).NoArticleAbs(), 0) << i;

    essais::InterfaceGuidesEssai interface(contextes.Monolingue());
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        auto const l = recherche.TrouveArticlesPossibles(&interface, UniChaine(c.texte),
                                                         std::numeric_limits<unsigned>::max());
        // The checks below look up the article of the first result, which the placeholder for
        // "nothing found" does not have.
        ASSERT_FALSE(l.Premier()->vide);
        // A set is enough, since presence in the results is asked here; the rank is checked
        // separately on the first result.
        std::set<std::u16string> fichiers;
        for (auto const &r : l)
            fichiers.insert(recherche.PreteInfoPourNoArticle(r->noArticle).nomFichier.Texte());
        EXPECT_TRUE(fichiers.count(c.fichier)) << to_string(UniChaine(c.fichier));
        if (c.premier) {
            EXPECT_EQ(recherche.PreteInfoPourNoArticle(l.Premier()->noArticle).nomFichier.Texte(), c.fichier);
        }
        EXPECT_FALSE(l.Premier()->titreLong.EstVide());
        EXPECT_FALSE(l.Premier()->nomGuide.EstVide());
    }
}

TEST(RechercheGuidesStage, FrenchGuidesAreFoundByWordsPrefixesAndSigns)
{
    // Only the cases marked true fix the first place. "particip", for example, must bring
    // accord_participe_passe, but another article with a matching word may come before it.
    Verifie(eLangue::Francais, guides::TableGuidesFR(), "LingFR",
            {
                {"mot", u"guillemets", u"guillemets", true},
                // The French articles quote their examples between « », and some
                // titles do too: the sign finds the guillemets article, but
                // nothing yet ranks the article about a sign above those.
                {"chevron", u"\u00AB", u"guillemets", false},
                {"pourcent", u"%", u"signes_symboles", false},
                {"esperluette", u"&", u"signes_symboles", true},
                {"apostrophe", u"'", u"apostrophe", true},
                {"prefixe", u"particip", u"accord_participe_passe", false},
                {"nombre", u"1999", u"nombres", false},
                {"deuxMots", u"participe pass\u00E9", u"accord_participe_passe", false},
            });
}

TEST(RechercheGuidesStage, EnglishGuidesAreFoundByWordsPrefixesAndSigns)
{
    // The expectations are not a mirror of the French ones: the apostrophe sign need only bring
    // its article here, whereas in French that article must come first.
    Verifie(eLangue::Anglais, guides::TableGuidesEN(), "LingEN",
            {
                {"words", u"serial comma", u"serial_comma", true},
                {"percent", u"%", u"signs_symbols", false},
                {"ampersand", u"&", u"signs_symbols", true},
                {"apostrophe", u"'", u"apostrophes", false},
                {"prefix", u"quotat", u"quotation_marks", false},
                {"word", u"whom", u"who_whom", true},
                {"number", u"2024", u"numbers", false},
            });
}

} // namespace
