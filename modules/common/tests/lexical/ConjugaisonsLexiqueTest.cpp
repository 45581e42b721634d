// The modules' writer of the conjugation tables: every text of a table that
// comes from a lexicon or a catalogue is escaped where it lands, whatever its
// length, and a text with nothing to escape is written as it stands.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "modules/common/lexical/ConjugaisonsLexique.h"

namespace modules {
namespace {

std::string U8(std::u16string_view texte)
{
    return UniChaine(texte).DonneUTF8().get();
}

std::string Echappe(std::u16string_view texte)
{
    return U8(XMLGenerateurOuvrageImpl::EchappeTexteExterne(UniChaine(texte)).Texte());
}

// The tables of one tense whose every text is the given one.
std::string Article(fixture::ContextePersoFake const &contexte, std::u16string_view texte)
{
    TableConjugaison t;
    std::u16string_view const v = t.textes.Garde(texte);
    t.infinitif = v;
    t.prefixe = v;
    t.autreForme = v;
    t.auxiliaires.push_back(AuxiliaireConjugaison{v, 1, v, v, true, false, 0});
    t.OuvreMode(v, v);
    t.OuvreTemps(v, v, 0, true);
    t.AjouteFlexion(v, v, v, v);
    t.FermeTemps();
    t.FermeMode();
    t.notes.push_back(v);
    GenerateurConjugaisonsLexique g(contexte, nullptr, nullptr, std::move(t), {}, ReglagesConjugaison{});
    return g.DonneXMLPartiel(XMLGenerateurGenerique::tcConjugaisonTables).DonneUTF8().get();
}

// How many times the text occurs in the article.
std::size_t Compte(std::string const &article, std::string const &texte)
{
    std::size_t n = 0;
    for (std::size_t i = article.find(texte); i != std::string::npos; i = article.find(texte, i + texte.size()))
        ++n;
    return n;
}

TEST(EcrivainConjugaisons, EveryTextOfTheTableIsEscaped)
{
    testing::NiceMock<fixture::ContextePersoFake> contexte;
    // Each escaped character alone, at the start, the end, and inside texts
    // of every length the writer copies differently (up to 16 and beyond).
    std::u16string const longue(40, u'x');
    for (std::u16string const texte :
         {std::u16string(u"&"), std::u16string(u"<"), std::u16string(u">"), std::u16string(u"\""),
          std::u16string(u"'"), std::u16string(u"a\"b<c>&d'e"), std::u16string(u"mangé&"),
          std::u16string(u"<mangeât"), longue + u"&" + longue, longue + u">"}) {
        std::string const article = Article(contexte, texte);
        std::string const echappe = Echappe(texte);
        ASSERT_NE(echappe, U8(texte));
        // The infinitive, prefix, other form, the auxiliary's three texts, the
        // mode's two, the tense's two, the row's four and the note.
        EXPECT_EQ(Compte(article, echappe), 15u) << article;
    }
}

TEST(EcrivainConjugaisons, AnEscapedCharacterAnywhereInATextOfAnyLength)
{
    // The writer tests several units at once, a short text in overlapping
    // parts: one escaped character at each place of texts of 1 to 17 units.
    testing::NiceMock<fixture::ContextePersoFake> contexte;
    std::u16string const echappes = u"&<>\"'";
    std::size_t k = 0;
    for (std::size_t longueur = 1; longueur <= 17; ++longueur)
        for (std::size_t place = 0; place < longueur; ++place, ++k) {
            std::u16string texte(longueur, u'x');
            texte[place] = echappes[k % echappes.size()];
            std::string const article = Article(contexte, texte);
            EXPECT_EQ(Compte(article, Echappe(texte)), 15u) << longueur << " " << place;
        }
}

TEST(EcrivainConjugaisons, PlainTextsAreWrittenAsTheyStand)
{
    testing::NiceMock<fixture::ContextePersoFake> contexte;
    std::u16string const longue(40, u'é');
    // Letters whose low bits, or low byte, are those of an escaped character.
    std::u16string const voisines = u"fbg|~\u0126\u013C\u0122";
    for (std::u16string const texte : {std::u16string(u"ŷ"), std::u16string(u"mangeâmes"),
                                       std::u16string(u"j’aime ?#%;=@[]{}"), longue, voisines.substr(0, 3),
                                       voisines.substr(0, 5), voisines, voisines + voisines}) {
        std::string const article = Article(contexte, texte);
        EXPECT_EQ(Compte(article, U8(texte)), 15u) << article;
    }
}

} // namespace
} // namespace modules
