/*
 * Checks how a sentence converts between token numbers, positions and pieces of text, in the
 * analysed, displayed and text processor texts. ConstructeurPhrase builds each sentence from a
 * short description in which blanks separate tokens and a bar cuts two tokens that touch, so the
 * expected positions can be counted by hand. Calls that lend the sentence's own data, the token
 * records and the current spelling, are compared with the checked or copying calls that answer the
 * same question. The empty sentence and numbers past either end are covered beside the ordinary
 * cases, because their answers differ from one method to another.
 */
#include "libparlance/corrector/PhraseImpl.h"

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>

#include "libparlance/tests/fixture/ConstructeurPhrase.h"

namespace {

using fixture::ConstructeurPhrase;

std::string Texte(nbk::ChaineN const &c)
{
    return to_string(c);
}

TEST(PhraseImplTextes, ASentenceWithoutTokens)
{
    auto p = ConstructeurPhrase(u"").Construis();
    // With no token, each number, negative ones included, gives position 0 rather than an
    // exception, whereas looking up a token from a position gives -1.
    for (int32_t i : {-1, 0, 1, 5}) {
        EXPECT_EQ(p->DebutJetonDansTexteAffiche(i), 0) << i;
        EXPECT_EQ(p->FinJetonDansTexteAffiche(i, true), 0) << i;
        EXPECT_EQ(p->DebutJetonDansTexteOrigAnalyse(i), 0) << i;
        EXPECT_EQ(p->FinJetonDansTexteOrigAnalyse(i, false), 0) << i;
        EXPECT_EQ(p->DonneDebutJetDsTexteur(i), 0) << i;
    }
    EXPECT_EQ(p->DonneNoJetonSelonPosDansTexteur(0), -1);
    EXPECT_EQ(p->NoJetonPourPosDansTexteAffiche(0), -1);
    bool dedans = true;
    EXPECT_EQ(p->DonneNoJetonSelonPosOrigAnalyse(0, dedans), -1);
    EXPECT_TRUE(p->DonneBlancsOrig(0).EstVide());
    EXPECT_TRUE(p->DonneGraphieOrigDeA(0, 0, false, false).EstVide());
    EXPECT_EQ(p->DonneDernierCar(), u'\0');
    EXPECT_EQ(p->PremierCar(), u'\0');
}

TEST(PhraseImplTextes, TokensInTheAnalysedAndDisplayedTexts)
{
    // "Le  chat (gris) ." with two blanks after Le.
    auto p = ConstructeurPhrase(u"Le  chat (|gris|) .").Construis();
    // The bars are not part of the text, which has 17 units: Le at 0 to 2, chat at 4 to 8, the
    // parenthesis at 9, gris at 10 to 14, its closing mark at 14 and the full stop at 16.
    ASSERT_EQ(p->NbJetons(), 6);
    struct Cas {
        char const *nom;
        // Each result is turned into a string, so that positions, texts and characters fit in one
        // table.
        std::function<std::string()> calcul;
        std::string attendu;
    };
    // The bounds differ by method: DonneGraphieOrigDeA(1, 4) includes token 4, while
    // DonneChaineOrigAnalyse(2, 5) stops before token 5. Blanks belong to the token before them,
    // so displayed position 3, the second blank after Le, gives token 0.
    Cas const cas[] = {
        {"start past the tokens is the text's length", [&] { return std::to_string(p->DebutJetonDansTexteAffiche(6)); },
         "17"},
        {"end before two blanks", [&] { return std::to_string(p->FinJetonDansTexteAffiche(0, false)); }, "2"},
        {"end with the blanks is the next start", [&] { return std::to_string(p->FinJetonDansTexteAffiche(0, true)); },
         "4"},
        {"end of the last token", [&] { return std::to_string(p->FinJetonDansTexteAffiche(5, true)); }, "17"},
        {"end in the analysed text", [&] { return std::to_string(p->FinJetonDansTexteOrigAnalyse(1, false)); }, "8"},
        {"blanks after a token", [&] { return Texte(p->DonneBlancsOrig(0)); }, "  "},
        {"no blanks inside (gris", [&] { return Texte(p->DonneBlancsOrig(2)); }, ""},
        {"blanks out of range", [&] { return Texte(p->DonneBlancsOrig(6)); }, ""},
        {"spelling of a run", [&] { return Texte(p->DonneGraphieOrigDeA(1, 4, false, false)); }, "chat (gris)"},
        {"spelling from the previous end", [&] { return Texte(p->DonneGraphieOrigDeA(1, 1, true, false)); },
         "  chat"},
        {"spelling with the blanks after", [&] { return Texte(p->DonneGraphieOrigDeA(0, 0, false, true)); }, "Le  "},
        {"spelling of a reversed run", [&] { return Texte(p->DonneGraphieOrigDeA(3, 2, false, false)); }, ""},
        {"tokens a to b - 1", [&] { return Texte(p->DonneChaineOrigAnalyse(2, 5)); }, "(gris)"},
        {"with attributes", [&] { return Texte(p->DonneChaineOrigAnalyseAvecAttributs(2, 5).Chaine()); },
         "(gris)"},
        {"current spelling", [&] { return Texte(p->DonneGraphieCouranteDeA(0, 1)); }, "Le  chat"},
        {"token on the left", [&] { return Texte(p->DonneChaineJetonAGauche(3)); }, "("},
        {"last character before a token", [&] { return std::string(1, char(p->DernierCarJetonPrecedent(3))); },
         "("},
        {"last character of the sentence", [&] { return std::string(1, char(p->DonneDernierCar())); }, "."},
        {"displayed position to token", [&] { return std::to_string(p->NoJetonPourPosDansTexteAffiche(3)); }, "0"},
        {"analysed position inside a token",
         [&] {
             bool dedans = false;
             // Unit 6 is the a of chat, which covers 4 to 8, so the token is 1 and the flag is
             // set; the plus sign stands for that flag.
             int32_t const j = p->DonneNoJetonSelonPosOrigAnalyse(6, dedans);
             return std::to_string(j) + (dedans ? "+" : "");
         },
         "1+"},
        {"analysed position at the very end",
         [&] {
             bool dedans = false;
             // Position 17 is the length of the text and gives 6, the number of tokens. It is not
             // refused with -1 as in the empty sentence.
             return std::to_string(p->DonneNoJetonSelonPosOrigAnalyse(17, dedans));
         },
         "6"},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(c.calcul(), c.attendu) << c.nom;
}

// The modules' word cut reads the token records in place: each field and the
// ignored-for-analysis style bit are the checked accessors' own, whatever the
// other style bits beside it.
TEST(PhraseImplTextes, TokenRecordsReadInPlace)
{
    // Style takes a first token and an end that is left out, so each call styles one token. 0x3F
    // sets all six style bits, the ignore bit among them; token 3 gets the other five.
    auto p = ConstructeurPhrase(u"un deux trois quatre cinq six sept")
                 .Style(1, 2, PhraseImpl::kStyleIgnoreAnalyse)
                 .Style(2, 3, 0x3F)
                 .Style(3, 4, 0x3F & ~PhraseImpl::kStyleIgnoreAnalyse)
                 .Style(4, 5, 1)
                 .Style(5, 6, 32 | PhraseImpl::kStyleIgnoreAnalyse)
                 .Construis();
    // The span owns nothing: it reads the sentence's own records and is usable only while the
    // sentence keeps them.
    std::span<JetonPhrase const> const jetons = p->PreteJetons();
    ASSERT_EQ(static_cast<int32_t>(jetons.size()), p->NbJetons());
    ASSERT_EQ(p->NbJetons(), 7);
    // Counting guards against two accessors that agree but are both wrong, for instance by
    // answering false for each token.
    int ignores = 0;
    for (int32_t j = 0; j < p->NbJetons(); ++j) {
        JetonPhrase const &e = jetons[static_cast<std::size_t>(j)];
        EXPECT_EQ(e.posDansTexteOrig, p->PosDansTexteOrigAnalyse(j)) << j;
        EXPECT_EQ(e.lgDansTexteOrig, p->LgJetonDansTexteOrigAnalyse(j)) << j;
        EXPECT_EQ(PhraseImpl::IgnoreAnalyseDe(e), p->IgnoreAnalyse(j)) << j;
        ignores += p->IgnoreAnalyse(j) ? 1 : 0;
    }
    // Tokens 1, 2 and 5 carry the bit; 3 has every other one.
    EXPECT_EQ(ignores, 3);
}

// The per-word counts read the current spelling in place: over every span of
// tokens, in range or not, reversed or not, the lent text is the copy's.
TEST(PhraseImplTextes, TheLentCurrentSpellingIsTheCopys)
{
    for (char16_t const *description : {u"Le  chat (|gris|) .  ", u"", u"   ", u"mot", u"a\tb\n c"}) {
        SCOPED_TRACE(to_string(nbk::ChaineN(description)));
        auto p = ConstructeurPhrase(description).Construis();
        int32_t const nb = p->NbJetons();
        // Both bounds run from two below the first token to one past the token count. A sentence
        // without tokens still gets 16 spans, from -2 to 1 on each side.
        for (int32_t premier = -2; premier <= nb + 1; ++premier)
            for (int32_t dernier = -2; dernier <= nb + 1; ++dernier) {
                // Starts as a text that none of the descriptions contains, so a call that reports
                // success without setting the view is caught by the comparison.
                std::u16string_view vue{u"?"};
                std::string copie;
                bool copieLevee = false;
                try {
                    copie = Texte(p->DonneGraphieCouranteDeA(premier, dernier));
                } catch (...) {
                    // Whatever the copy throws counts as a refusal; the lending call must report
                    // the same refusal by returning false.
                    copieLevee = true;
                }
                bool const pretee = p->PreteGraphieCouranteDeA(premier, dernier, vue);
                // A span the copy refuses is not lent either.
                EXPECT_EQ(pretee, !copieLevee) << premier << ".." << dernier;
                if (pretee)
                    EXPECT_EQ(Texte(nbk::ChaineN(vue)), copie) << premier << ".." << dernier;
            }
    }
}

TEST(PhraseImplTextes, PositionsInTheTextProcessorText)
{
    // The text processor holds a soft hyphen the displayed text leaves out:
    // "x\u00ADyz w" against "xyz w".
    nbk::MapPos map = nbk::MapPos::DepuisBlocs({
        {0, 1, 0, 1, {true, true}},
        {1, 2, 1, 1, {false, false}},
        {2, 6, 1, 5, {true, true}},
    });
    // The hyphen is unit 1 of the text processor text and matches an empty range at 1 in the
    // displayed one. From there the two texts are one unit apart: y is 2 against 1, and w is 5
    // against 4.
    auto p = ConstructeurPhrase(u"xyz w").TexteTexteur(u"x\u00ADyz w", map).DebutDansTexteur(100).Construis();
    int32_t debut = 0, fin = 0;
    // These positions count from the start of the sentence. xyz ends at 4, not 3, because the
    // hyphen inside it is counted.
    p->DonnePosJetonsDansTexteTexteur(0, 0, debut, fin);
    EXPECT_EQ(debut, 0);
    EXPECT_EQ(fin, 4);
    // The shorter method name adds the sentence start: tokens 0 to 1 cover 0 to 6, hence 100 to
    // 106.
    p->DonnePosJetonsDansTexteur(0, 1, debut, fin);
    EXPECT_EQ(debut, 100);
    EXPECT_EQ(fin, 106);
    EXPECT_EQ(p->DonneDebutJetDsTexteur(1), 105);
    EXPECT_EQ(p->DonneNoJetonSelonPosDansTexteur(102), 0);
    EXPECT_EQ(p->DonneNoJetonSelonPosDansTexteur(105), 1);
    // 106 is the end of the sentence and gives 2, the number of tokens; one unit further, or one
    // before 100, gives -1.
    EXPECT_EQ(p->DonneNoJetonSelonPosDansTexteur(106), 2);
    EXPECT_EQ(p->DonneNoJetonSelonPosDansTexteur(99), -1);
    EXPECT_EQ(p->DonneNoJetonSelonPosDansTexteur(107), -1);
    // Displayed position 1 lies where the hyphen was left out, so it has two images. Taken as a
    // start it falls after the hyphen, at 102; taken as an end it falls before it, at 101.
    EXPECT_EQ(p->DebutDansTexteurPourDebutDansTexteAffiche(1), 102);
    EXPECT_EQ(p->FinDansTexteurPourFinDansTexteAffiche(1), 101);
}

TEST(PhraseImplTextes, PairedDelimitersAndSeparatingDashes)
{
    auto p = ConstructeurPhrase(u"a (|b|) c ) - d « e x-y")
                 .Intron(1, 3, eTypeIntronParentheses)
                 .IntronOuvertAvant(5, eTypeIntronParentheses)
                 .IntronFermeApres(8, eTypeIntronGuillemetsDoubles)
                 .Construis();
    // The twin's number also tells on which side a missing twin lies: -1 when the sign was opened
    // before the sentence, the number of tokens when it closes after it.
    int32_t jumeau = 0;
    EXPECT_TRUE(p->EstIntronJumele(1, jumeau));
    EXPECT_EQ(jumeau, 3);
    EXPECT_TRUE(p->EstIntronJumele(5, jumeau));
    EXPECT_EQ(jumeau, -1);
    EXPECT_TRUE(p->EstIntronJumele(8, jumeau));
    EXPECT_EQ(jumeau, p->NbJetons());
    EXPECT_FALSE(p->EstIntronJumele(0, jumeau));
    // The token count is a valid answer for a twin but not a valid token to ask about.
    EXPECT_THROW(p->EstIntronJumele(p->NbJetons(), jumeau), nbk::exceptions::IndexHorsBorne);

    // The hyphen between blanks separates; the one inside x-y does not; none at 0.
    int32_t const tiret = p->DebutJetonDansTexteOrigAnalyse(6);
    EXPECT_TRUE(p->ContexteOKPourTiretOuTDUSeparateur(tiret));
    // The text has 21 units, so this is unit 19, the hyphen of x-y, with a letter on each side.
    // The separating one, token 6, is at unit 10.
    EXPECT_FALSE(p->ContexteOKPourTiretOuTDUSeparateur(static_cast<int32_t>(p->DonneTexteOrigAnalyse().Longueur()) - 2));
    EXPECT_FALSE(p->ContexteOKPourTiretOuTDUSeparateur(0));
}

} // namespace
