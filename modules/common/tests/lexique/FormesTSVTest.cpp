// The forms TSV reader: the contract's vocabulary, and every kind of bad line
// stopping the reading with the file, the line and the reason.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <string>

#include "modules/common/lexique/FormesTSV.h"

using lexique::Categorie;
using lexique::ErreurFormesTSV;
using lexique::Region;
namespace traits = lexique::traits;

// Reads lines of five fields separated by tabs: form, lemma, category, traits and region. The
// tests go from one line to a whole text, then to a file on disk. A good line gives an entry whose
// fields can be turned back into tokens; a bad one throws ErreurFormesTSV, which carries the file,
// the line number and the reason. One bad line is enough to stop the reading of the whole text.
TEST(FormesTSV, LigneCorrecte)
{
    // The three trait tokens become three bits joined by OR, and "*" means every region.
    auto const e = lexique::LisLigneFormes("chantions\tchanter\tverbe\tiimp 1 pl\t*", "f.tsv", 1);
    EXPECT_EQ(e.forme, u"chantions");
    EXPECT_EQ(e.lemme, u"chanter");
    EXPECT_EQ(e.categorie, Categorie::Verbe);
    EXPECT_EQ(e.traits, traits::kImparfait | traits::kPremierePersonne | traits::kPluriel);
    EXPECT_EQ(e.region, Region::Partout);
    // A word without traits keeps the empty field between its two tabs; it reads as 0.
    auto const sans = lexique::LisLigneFormes("hello\thello\tinterj\t\tus", "f.tsv", 1);
    EXPECT_EQ(sans.traits, 0u);
    EXPECT_EQ(sans.region, Region::US);
}

TEST(FormesTSV, ChaqueJetonDuVocabulaire)
{
    for (char const *c : {"nom", "nompr", "adj", "verbe", "aux", "adv", "prep", "conj", "det", "pron", "interj", "num",
                          "abrev", "autre"}) {
        SCOPED_TRACE(c);
        // Goes from token to category and back, so two tokens read as the same category would be
        // noticed.
        auto const e = lexique::LisLigneFormes(std::string("x\tx\t") + c + "\t\t*", "f.tsv", 1);
        EXPECT_EQ(lexique::JetonCategorie(e.categorie), c);
    }
    // The tokens are not in the order ChampTraits writes them: reading takes them in any order,
    // writing has a fixed one.
    std::string const tous =
        "m f epi sg pl inv inf ppr ppa ipre iimp ipsi ifut cpre spre simp impe 1 2 3 cmp sup invje";
    auto const e = lexique::LisLigneFormes("x\tx\tautre\t" + tous + "\tgb", "f.tsv", 1);
    // The list must cover every bit of kTous, so a trait added there needs its token in this text
    // and in the one expected below.
    EXPECT_EQ(e.traits, traits::kTous);
    EXPECT_EQ(lexique::ChampTraits(e.traits),
              "inf ppr ppa ipre iimp ipsi ifut cpre spre simp impe 1 2 3 m f epi sg pl inv cmp sup invje");
    EXPECT_EQ(lexique::ChampTraits(traits::kSingulier | traits::kTroisiemePersonne | traits::kIndicatifPresent),
              "ipre 3 sg");
    EXPECT_EQ(lexique::JetonRegion(e.region), "gb");
}

struct LigneFausse {
    char const *nom;
    char const *ligne;
    char const *raison; // a part of the expected reason
};

class FormesTSVFausses : public ::testing::TestWithParam<LigneFausse> {};

TEST_P(FormesTSVFausses, ArreteAvecFichierLigneEtRaison)
{
    // Two good lines, then the bad one on line 3, then a good one never reached.
    std::string texte = "a\ta\tnom\tm sg\t*\nb\tb\tadj\t\t*\n";
    // Placed third, so that a wrong starting number or a count of good lines alone would not give
    // the expected 3.
    texte += GetParam().ligne;
    texte += "\nc\tc\tnom\t\t*\n";
    try {
        lexique::LisTexteFormes(texte, "formes_fr.tsv");
        FAIL() << "ligne acceptée";
    } catch (ErreurFormesTSV const &e) {
        EXPECT_EQ(e.Fichier(), "formes_fr.tsv");
        EXPECT_EQ(e.Ligne(), 3u);
        // Looks for a part of the reason, so the rest of the message can be reworded freely.
        EXPECT_NE(e.Raison().find(GetParam().raison), std::string::npos) << e.Raison();
        EXPECT_NE(std::string(e.what()).find("formes_fr.tsv:3: "), std::string::npos);
    }
}

// A tab among the traits makes a sixth field, so it is reported as too many fields and not as a
// bad trait. The last four lines are not valid UTF-8: an overlong form, a surrogate, a sequence
// cut by the tab, and Latin-1 bytes.
const LigneFausse kLignesFausses[] = {
    {"QuatreChamps", "a\ta\tnom\tm sg", "4 champs"},
    {"SixChamps", "a\ta\tnom\tm sg\t*\tx", "plus de 5"},
    {"LigneVide", "", "ligne vide"},
    {"CategorieInconnue", "a\ta\tnoun\t\t*", "catégorie inconnue"},
    {"CategorieEnMajuscules", "a\ta\tNOM\t\t*", "catégorie inconnue"},
    {"TraitInconnu", "a\ta\tnom\tmasc\t*", "traits non valides"},
    {"DoubleEspace", "a\ta\tnom\tm  sg\t*", "traits non valides"},
    {"EspaceFinale", "a\ta\tnom\tm \t*", "traits non valides"},
    {"EspaceInitiale", "a\ta\tnom\t sg\t*", "traits non valides"},
    {"TabulationDansLesTraits", "a\ta\tnom\tm\tsg\t*", "plus de 5"},
    {"RegionInconnue", "a\ta\tnom\t\tfr", "région inconnue"},
    {"RegionVide", "a\ta\tnom\t\t", "région inconnue"},
    {"FormeVide", "\ta\tnom\t\t*", "forme vide"},
    {"LemmeVide", "a\t\tnom\t\t*", "lemme vide"},
    {"FinDeLigneCR", "a\ta\tnom\t\t*\r", "CR"},
    {"Utf8SurLong", "\xC0\xAF\ta\tnom\t\t*", "UTF-8"},
    {"Utf8Surrogat", "\xED\xA0\x80\ta\tnom\t\t*", "UTF-8"},
    {"Utf8Coupe", "a\xC3\ta\tnom\t\t*", "UTF-8"},
    {"Latin1", "\xE9t\xE9\ta\tnom\t\t*", "UTF-8"},
};
INSTANTIATE_TEST_SUITE_P(Lignes, FormesTSVFausses, ::testing::ValuesIn(kLignesFausses),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST(FormesTSV, NulEtFormeTropLongue)
{
    std::string nul = "a\ta\tnom\t\t*";
    // Set afterwards, because a string built from a literal with a NUL in it would end there.
    nul[0] = '\0';
    EXPECT_THROW(lexique::LisLigneFormes(nul, "f.tsv", 1), ErreurFormesTSV);
    // The limit is 2048 bytes for the form, that length included: 2049 is refused.
    EXPECT_THROW(lexique::LisLigneFormes(std::string(2049, 'a') + "\ta\tnom\t\t*", "f.tsv", 1), ErreurFormesTSV);
    EXPECT_NO_THROW(lexique::LisLigneFormes(std::string(2048, 'a') + "\ta\tnom\t\t*", "f.tsv", 1));
}

TEST(FormesTSV, DerniereLigneSansLFEtFichierAbsent)
{
    EXPECT_EQ(lexique::LisTexteFormes("a\ta\tnom\t\t*\nb\tb\tnom\t\t*", "f.tsv").size(), 2u);
    // An empty text has no line at all, so it gives an empty list and not the error for an empty
    // line.
    EXPECT_TRUE(lexique::LisTexteFormes("", "f.tsv").empty());
    // A byte order mark is refused. The literal is cut in two because the "a" after "\xBF" would
    // otherwise be read as one more hexadecimal digit.
    EXPECT_THROW(lexique::LisTexteFormes("\xEF\xBB\xBF" "a\ta\tnom\t\t*\n", "f.tsv"), ErreurFormesTSV);
    QTemporaryDir dossier;
    try {
        lexique::LisFichierFormes(dossier.filePath(QStringLiteral("absent.tsv")));
        FAIL();
    } catch (ErreurFormesTSV const &e) {
        EXPECT_EQ(e.Ligne(), 0u);
        EXPECT_NE(e.Raison().find("illisible"), std::string::npos);
    }
}
