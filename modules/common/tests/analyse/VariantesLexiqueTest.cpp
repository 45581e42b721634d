// The French module's spelling variants over the staged lexicon: which lemmas
// are one word written two ways, one object per variant whichever is asked
// first, and the forms a variant gives a word's features.

#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QString>

#include <gtest/gtest.h>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChemin.h"
#include "modules/common/lexical/VariantesLexique.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/lexique/TraitsLexique.h"

namespace {

std::string Utf8(std::u16string const &u) { return QString::fromStdU16String(u).toStdString(); }

class VariantesLexiqueTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        char const *stage = std::getenv("QUORVEL_STAGE_DIR");
        ASSERT_NE(stage, nullptr) << "QUORVEL_STAGE_DIR must name the staged tree";
        lexique = new lexique::Lexique(UniChemin(QString::fromStdString(std::string(stage) + "/LingFR/lexique.fr.qlx")));
    }
    static void TearDownTestSuite()
    {
        delete lexique;
        lexique = nullptr;
    }
    static inline lexique::Lexique *lexique = nullptr;
};

} // namespace

TEST(VariantesLexiqueRegles, LesGraphiesPliees)
{
    struct Cas {
        std::u16string lemme;
        std::u16string plie;
    };
    for (Cas const &c : {
             Cas{u"évènement", u"événement"}, Cas{u"événement", u"événement"}, Cas{u"connaître", u"connaitre"},
             Cas{u"coût", u"cout"}, Cas{u"porte-monnaie", u"portemonnaie"}, Cas{u"clef", u"clé"},
             Cas{u"pêche", u"pêche"}, Cas{u"", u""},
         }) {
        SCOPED_TRACE(Utf8(c.lemme));
        EXPECT_EQ(Utf8(modules::VariantesLexique::Plie(c.lemme)), Utf8(c.plie));
    }
    // Every candidate folds as the lemma does, and the lemma is not one.
    for (std::u16string const lemme : {u"évènement", u"connaître", u"porte-monnaie", u"clé", u"clef"}) {
        SCOPED_TRACE(Utf8(lemme));
        std::vector<std::u16string> const candidates = modules::VariantesLexique::Candidates(lemme);
        EXPECT_FALSE(candidates.empty());
        for (std::u16string const &c : candidates) {
            EXPECT_NE(c, lemme);
            EXPECT_EQ(Utf8(modules::VariantesLexique::Plie(c)), Utf8(modules::VariantesLexique::Plie(lemme)))
                << Utf8(c);
        }
    }
}

TEST_F(VariantesLexiqueTest, LesVariantesDuLexique)
{
    modules::VariantesLexique const variantes(eLangue::Francais, *lexique);
    using lexique::Categorie;
    struct Cas {
        char const *nom;
        std::u16string lemme;
        Categorie categorie;
        bool variante;
    };
    for (Cas const &c : {
             Cas{"un accent", u"événement", Categorie::Nom, true},
             Cas{"l'autre accent", u"évènement", Categorie::Nom, true},
             Cas{"une ancienne graphie", u"clef", Categorie::Nom, true},
             Cas{"un mot d'une graphie", u"table", Categorie::Nom, false},
             Cas{"une autre catégorie", u"près", Categorie::Preposition, false},
             Cas{"un mot absent", u"zzzyx", Categorie::Nom, false},
             Cas{"vide", u"", Categorie::Nom, false},
         }) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(variantes.Pour(c.lemme, c.categorie) != nullptr, c.variante);
    }
    // One set, one object per variant, whichever is asked first; asked again,
    // the same answer.
    modules::VarianteLexique const *aigu = variantes.Pour(u"événement", Categorie::Nom);
    modules::VarianteLexique const *grave = variantes.Pour(u"évènement", Categorie::Nom);
    ASSERT_NE(aigu, nullptr);
    ASSERT_NE(grave, nullptr);
    EXPECT_NE(aigu, grave);
    EXPECT_EQ(aigu->DonneCle(), grave->DonneCle());
    EXPECT_EQ(aigu->Jeu(), grave->Jeu());
    EXPECT_EQ(variantes.Pour(u"évènement", Categorie::Nom), grave);
    EXPECT_NE(variantes.Pour(u"clé", Categorie::Nom)->DonneCle(), aigu->DonneCle());
    EXPECT_TRUE(aigu->Precede(*grave) != grave->Precede(*aigu)) << "a strict order between the two";
    // An English module has no rules.
    modules::VariantesLexique const anglaises(eLangue::Anglais, *lexique);
    EXPECT_EQ(anglaises.Pour(u"événement", Categorie::Nom), nullptr);
}

TEST_F(VariantesLexiqueTest, LaFormeDUneVariantePourDesTraits)
{
    modules::VariantesLexique const variantes(eLangue::Francais, *lexique);
    modules::VarianteLexique const *grave = variantes.Pour(u"évènement", lexique::Categorie::Nom);
    ASSERT_NE(grave, nullptr);
    std::vector<lexique::Lexique::Lecture> lectures;
    lexique->Lectures(nbk::ChaineN(std::u16string_view(u"événements")), lectures);
    ASSERT_FALSE(lectures.empty());
    EXPECT_EQ(Utf8(variantes.Forme(*grave, lectures.front().traits)), "évènements");
    lectures.clear();
    lexique->Lectures(nbk::ChaineN(std::u16string_view(u"événement")), lectures);
    ASSERT_FALSE(lectures.empty());
    EXPECT_EQ(Utf8(variantes.Forme(*grave, lectures.front().traits)), "évènement");
}

// Each thread keeps the answers it read, but a variant is one object for every
// thread (the inconsistency groups compare them), and a registry made after
// another, on the same thread, answers with its own objects.
TEST_F(VariantesLexiqueTest, UneVarianteParRegistreQuelQueSoitLeFil)
{
    using lexique::Categorie;
    auto variantes = std::make_unique<modules::VariantesLexique>(eLangue::Francais, *lexique);
    std::vector<std::u16string> const lemmes = {u"événement", u"évènement", u"clef", u"clé", u"table", u"connaître"};
    std::vector<modules::VarianteLexique const *> ici;
    for (std::u16string const &l : lemmes)
        ici.push_back(variantes->Pour(l, Categorie::Nom));
    std::vector<std::vector<modules::VarianteLexique const *>> ailleurs(4);
    std::vector<std::thread> fils;
    for (std::size_t f = 0; f < ailleurs.size(); ++f)
        fils.emplace_back([&, f] {
            // Asked in another order, twice, by each thread.
            for (int tour = 0; tour < 2; ++tour) {
                ailleurs[f].assign(lemmes.size(), nullptr);
                for (std::size_t i = lemmes.size(); i-- > 0;)
                    ailleurs[f][i] = variantes->Pour(lemmes[i], Categorie::Nom);
            }
        });
    for (std::thread &t : fils)
        t.join();
    for (auto const &a : ailleurs)
        EXPECT_EQ(a, ici);
    EXPECT_NE(ici[0], nullptr);
    EXPECT_EQ(ici[4], nullptr) << "table";

    // A new registry, likely where the old one lay: its own objects, not the
    // freed ones this thread read before.
    variantes.reset();
    auto nouvelles = std::make_unique<modules::VariantesLexique>(eLangue::Francais, *lexique);
    modules::VarianteLexique const *const aigu = nouvelles->Pour(u"événement", Categorie::Nom);
    ASSERT_NE(aigu, nullptr);
    EXPECT_EQ(aigu->Registre(), nouvelles.get());
    EXPECT_EQ(Utf8(aigu->Lemme()), "événement");
    EXPECT_EQ(nouvelles->Pour(u"table", Categorie::Nom), nullptr);
}
