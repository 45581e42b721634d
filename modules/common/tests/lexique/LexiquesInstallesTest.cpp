// The staged lexicons built from the Debian dictionaries, on a table of real
// words of each language. Skipped while the tree has no staged lexicon (the
// extraction that feeds them is a separate build step).

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "libcorekit/strings/UniChemin.h"
#include "modules/common/lexique/Lexique.h"

using lexique::Categorie;
using lexique::Lexique;
using lexique::Region;
using nbk::ChaineN;
namespace traits = lexique::traits;

namespace {

// Looks up real words in the installed French and English lexicons, in both directions:
// VerifieMots goes from a form to its lemma and features, Genere from a lemma and features to a
// form. LexiqueInstalle builds the path from an environment variable and returns null when there
// is nothing to open, which each test must check before any other use. A file that exists is
// opened without a try, so an exception from the reader fails the test instead of skipping it.
std::unique_ptr<Lexique> LexiqueInstalle(char const *dossier, char const *nom)
{
    QString const stage = qEnvironmentVariable("QUORVEL_STAGE_DIR");
    QString const chemin = stage + QChar(u'/') + QLatin1String(dossier) + QChar(u'/') + QLatin1String(nom);
    // Without the test for an empty variable, the path would begin at the root directory, as in
    // "/LingFR/lexique.fr.qlx".
    if (stage.isEmpty() || !QFileInfo::exists(chemin))
        return nullptr;
    return std::make_unique<Lexique>(UniChemin(chemin));
}

ChaineN N(char16_t const *s) { return ChaineN(std::u16string_view(s)); }

struct Mot {
    char const *nom;
    char16_t const *forme;
    char16_t const *lemme;
    std::set<Categorie> categories; // one reading of the lemma has one of them
    uint32_t traits;                // and at least these features
    // Compared for equality, not as a minimum: a word whose reading is regional must name its
    // region here, or the row fails.
    Region region = Region::Partout;
};

void VerifieMots(Lexique const &lex, std::vector<Mot> const &mots)
{
    for (Mot const &m : mots) {
        SCOPED_TRACE(m.nom);
        // A new vector for each word, so that readings of an earlier row cannot satisfy this one.
        std::vector<Lexique::Lecture> l;
        lex.Lectures(N(m.forme), l);
        bool const trouve = std::any_of(l.begin(), l.end(), [&](Lexique::Lecture const &x) {
            // One single reading must meet all four conditions. Features are tested as a mask, so
            // extra ones are allowed: "est" needs the present indicative and the third person
            // together, whatever else it carries, and a mask of 0 accepts any features.
            return x.lemme == m.lemme && m.categories.count(x.categorie) && (x.traits & m.traits) == m.traits &&
                   x.region == m.region;
        });
        EXPECT_TRUE(trouve) << l.size() << " lectures";
    }
}

bool Genere(Lexique const &lex, char16_t const *lemme, uint32_t t, char16_t const *forme)
{
    std::vector<Lexique::Lecture> l;
    // No category is given, so for "be" the form may come from a verb or an auxiliary reading.
    // With no reading at all, any_of gives false.
    lex.Formes(N(lemme), t, l);
    return std::any_of(l.begin(), l.end(), [&](Lexique::Lecture const &x) { return x.forme == forme; });
}

} // namespace

TEST(LexiquesInstalles, Francais)
{
    auto lex = LexiqueInstalle("LingFR", "lexique.fr.qlx");
    // GTEST_SKIP returns from the test body, so the pointer is not null past this point.
    if (!lex)
        GTEST_SKIP() << "pas de LingFR/lexique.fr.qlx dans l'arbre installé";
    EXPECT_EQ(lex->Langue(), "fr");
    // Verbs such as "être" may be filed under either category; the rows that use this set accept
    // both.
    std::set<Categorie> const verbe = {Categorie::Verbe, Categorie::Auxiliaire};
    VerifieMots(*lex, {
                          {"PlurielIrregulier", u"chevaux", u"cheval", {Categorie::Nom}, traits::kPluriel},
                          {"PlurielIrregulierOeil", u"yeux", u"œil", {Categorie::Nom}, traits::kPluriel},
                          {"Etre", u"est", u"être", verbe, traits::kIndicatifPresent | traits::kTroisiemePersonne},
                          {"Aller", u"vont", u"aller", verbe, traits::kIndicatifPresent | traits::kPluriel},
                          {"PasseSimple", u"fîmes", u"faire", verbe, traits::kPasseSimple},
                          {"Feminin", u"belle", u"beau", {Categorie::Adjectif}, traits::kFeminin},
                          {"Adverbe", u"peut-être", u"peut-être", {Categorie::Adverbe}, 0},
                      });
    std::vector<Lexique::Lecture> l;
    lex->Lectures(N(u"l'"), l);
    lex->Lectures(N(u"l’"), l);
    EXPECT_FALSE(l.empty()) << "l'élision « l' »";
    // The straight or the typographic apostrophe will do; the test does not fix which one the
    // lexicon stores.
    EXPECT_TRUE(lex->Existe(N(u"aujourd'hui")) || lex->Existe(N(u"aujourd’hui")));
    // Both options are needed: the capitals differ from the stored spelling by case, and the
    // missing accents by letter.
    EXPECT_TRUE(lex->Existe(N(u"ELEVE"), ChaineN::kMalgrayCasse | ChaineN::kMalgrayAccent));
    // A word-final accented letter is found like any other: the search without
    // accents must not stop one letter short of the word's end.
    for (auto [mot, options] : std::vector<std::pair<std::u16string, uint32_t>>{
             {u"ete", ChaineN::kMalgrayAccent},
             {u"ETE", ChaineN::kMalgrayCasse | ChaineN::kMalgrayAccent},
             {u"cafe", ChaineN::kMalgrayAccent},
             {u"annee", ChaineN::kMalgrayAccent},
             {u"deja", ChaineN::kMalgrayAccent},
         }) {
        // Readings left from the previous word could hide a miss, since the check below only asks
        // that the vector is not empty.
        l.clear();
        lex->Lectures(N(mot.c_str()), l, options);
        EXPECT_FALSE(l.empty()) << "sans accents : " << QString::fromStdU16String(mot).toStdString();
    }
    // The same word was found above with accents ignored; here it must be missing, which shows
    // that the option made the match and not a stored "ete".
    EXPECT_FALSE(lex->Existe(N(u"ete")));
    // The regular plural must not exist beside the irregular "chevaux".
    EXPECT_FALSE(lex->Existe(N(u"chevals")));
    EXPECT_TRUE(Genere(*lex, u"cheval", traits::kPluriel, u"chevaux"));
    EXPECT_TRUE(Genere(*lex, u"être", traits::kIndicatifPresent | traits::kPremierePersonne | traits::kPluriel,
                       u"sommes"));
    EXPECT_NO_THROW(lex->Verifie());
}

TEST(LexiquesInstalles, Anglais)
{
    auto lex = LexiqueInstalle("LingEN", "lexique.en.qlx");
    // Same guard as in the French test: nothing below may run on a null pointer.
    if (!lex)
        GTEST_SKIP() << "pas de LingEN/lexique.en.qlx dans l'arbre installé";
    EXPECT_EQ(lex->Langue(), "en");
    std::set<Categorie> const verbe = {Categorie::Verbe, Categorie::Auxiliaire};
    // "colour" and "color" are each their own lemma and must carry their own region; a reading
    // valid everywhere would not satisfy either row.
    VerifieMots(*lex, {
                          {"Be", u"is", u"be", verbe, traits::kIndicatifPresent | traits::kTroisiemePersonne},
                          {"Preterit", u"went", u"go", verbe, traits::kPasseSimple},
                          {"PlurielIrregulier", u"children", u"child", {Categorie::Nom}, traits::kPluriel},
                          {"Comparatif", u"better", u"good", {Categorie::Adjectif}, traits::kComparatif},
                          {"Britannique", u"colour", u"colour", {Categorie::Nom}, 0, Region::GB},
                          {"Americain", u"color", u"color", {Categorie::Nom}, 0, Region::US},
                      });
    EXPECT_TRUE(lex->Existe(N(u"don't")) || lex->Existe(N(u"don’t")));
    // The way back from the rows "Be" and "PlurielIrregulier" above: the lemma and the features
    // must give the irregular form.
    EXPECT_TRUE(Genere(*lex, u"be", traits::kIndicatifPresent | traits::kTroisiemePersonne, u"is"));
    EXPECT_TRUE(Genere(*lex, u"child", traits::kPluriel, u"children"));
    // The lookups above touch only a few words; Verifie must also accept the installed file
    // without throwing.
    EXPECT_NO_THROW(lex->Verifie());
}
