// The words of a segment, on sentences cut by the engine: the runs of touching
// tokens and their joiners, the full stop or apostrophe that touches a word,
// the daughters' tokens, the words a special form takes.

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/corrector/Segment.h"
#include "libparlance/tests/fixture/ConstructeurPhrase.h"
#include "modules/common/analyse/MotsSegment.h"
#include "modules/common/tests/regles/LexiquesReels.h"
#include "modules/common/tests/regles/ReglesSurPhrases.h"

namespace {

// The sentences are cut with the fixture's context and settings.
class MotsSegmentTest : public essais_regles::ReglesSurPhrases {
protected:
    // Each segment's words, segments apart with " / ": the word, "." or "'" for
    // the joiner that touches its end, "@" and its start in the analysed text,
    // "#" and its tokens.
    static std::string Mots(std::u16string const &texte)
    {
        fixture::ControleurPhraseFactice ctrl(*contexte);
        std::unique_ptr<PhraseImpl> const phrase = essais_regles::PhraseDecoupee(ctrl, texte);
        std::string r;
        for (Segment *segment : phrase->DonneSegments()) {
            if (!r.empty())
                r += " /";
            for (analyseur::MotSegment const &m : analyseur::DonneMotsSegment(*segment)) {
                r += " " + to_string(nbk::ChaineN(std::u16string_view(m.texte)));
                r += m.pointFinal ? "." : "";
                r += m.apostropheFinale ? "'" : "";
                r += "@" + std::to_string(m.debut) + "#" + std::to_string(m.jetonDebut) + "-" +
                     std::to_string(m.jetonFin);
            }
        }
        return r;
    }
};

TEST_F(MotsSegmentTest, RunsOfTouchingTokensAndTheirJoiners)
{
    struct Cas {
        std::u16string texte;
        std::string mots;
    };
    Cas const cas[] = {
        {u"Il dit l\u2019avion, peut-\u00EAtre, aujourd\u2019hui.", " Il@0#0-1 dit@3#3-4 l’avion@7#6-9 peut-être@16#12-17 aujourd’hui.@27#20-25"},
        {u"-abc- \u2019tis e.g. U.S.A. don\u2019t stop.", " abc@1#1-2 / / tis@7#6-7 e.g.@11#9-12 don’t@23#21-26 stop.@29#26-27"},
        {u"Il vient jusqu\u2019 \u00E0 demain, jusqu\' \u00E0 midi.", " Il@0#0-1 vient@3#3-4 jusqu'@9#6-7 à@16#10-11 demain@18#11-12 jusqu'@26#15-16 à@33#19-20 midi.@35#20-21"},
        {u"He was there... and then -- gone - away.", " He@0#0-1 was@3#3-4 there.@7#6-7 and@16#12-13 then@20#15-16 gone@28#20-21 / away.@35#24-25"},
        {u"Mr. Smith\u2019s cat, Mrs. Jones\u2019 dog.", " Mr.@0#0-1 Smith’s@4#4-9 cat@12#9-10 Mrs.@17#13-14 Jones'@22#17-18 dog.@29#21-22"},
        {u"The 3rd and 2nd A4 x86-64 pages.", " The@0#0-1 3rd@4#3-5 and@8#7-8 2nd@12#10-12 A4@16#14-18 x86-64@19#18-24 pages.@26#26-27"},
        {u"See www.example.com or mail jean.dupont@site.fr now.", " See@0#0-1 or@20#14-15 mail@23#17-18 now.@48#35-36"},
        {u"On 12/05/2020 at 10:30 we paid 1 000 euros, 3/4 of it.", " On@0#0-1 at@14#14-15 we@23#24-25 paid@26#27-28 euros@37#34-35 of@48#41-42 it.@51#44-45"},
        {u"Call 555-HELP today; #motclef @jean :-) ok.", " Call@0#0-1 today@14#10-11 / / / / ok.@40#25-26"},
        {u"J.-P. Sartre and J. P. Morgan met at C:\\dir\\file.txt here.", " Sartre@6#5-6 and@13#8-9 Morgan@23#15-16 met@30#18-19 at@34#21-22 / dir@40#27-28 here.@53#38-39"},
        {u"\u041F\u0440\u0438\u0432\u0435\u0442 \u043C\u0438\u0440 and more words.", " and@11#9-10 more@15#12-13 words.@20#15-16 /"},
        {u"He said (quite loudly) \u00AB\u00A0non\u00A0\u00BB and left.", " He@0#0-1 said@3#3-4 and@31#19-20 left.@35#22-23 / quite@9#7-8 loudly@15#10-11 / non@25#15-16"},
        {u"Elle a dit : \u00AB\u00A0Je viens.\u00A0\u00BB Puis elle est partie.", " Elle@0#0-1 a@5#3-4 dit@7#6-7 / Puis@27#19-20 elle@32#22-23 est@37#25-26 partie.@41#28-29 / Je@15#11-12 viens.@18#14-15"},
        // A time that would stop inside a word is none: "2 heure" keeps its
        // words, "14 h 30" and "2h30" are times.
        {u"Il est 2 heure, pas 14 h 30 ni 2h30.", " Il@0#0-1 est@3#3-4 heure@9#7-8 pas@16#11-12 ni@28#21-22"},
        {u"Il a vu 3 hommes.", " Il@0#0-1 a@3#3-4 vu@5#6-7 hommes.@10#10-11"},
        {u"Vers 14h30min ou 9h45mn ou 2 heures.", " Vers@0#0-1 ou@14#13-14 ou@24#24-25 heures.@29#28-29"},
        {u"Anticonstitutionnellement, extraordinarily long words.", " Anticonstitutionnellement@0#0-1 extraordinarily@27#4-5 long@43#7-8 words.@48#10-11"},
        {u"a--b a..b a\'\'b \'a\' .b. -b-", " a--b@0#0-6 a..b@5#6-12 a'@10#12-13 / b@13#17-18 a'@16#19-20 b.@20#24-25 b@24#27-28"},
        {u"Voir etc.- puis jusqu\u2019. et fin.\u2019", " Voir@0#0-1 etc.@5#3-4 / puis@11#8-9 jusqu'@16#11-12 / et@24#16-17 fin.@27#19-20"},
        {u"Room 12 is free, 007 too.", " Room@0#0-1 is@8#6-7 free@11#9-10 too.@21#16-17"},
        {u"The end", " The@0#0-1 end@4#3-4"},
        {u"Word.", " Word.@0#0-1"},
        {u"...", ""},
        {u"", ""},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(Mots(c.texte), c.mots) << to_string(nbk::ChaineN(std::u16string_view(c.texte)));
}

// A run of letters is a word when its first letter is Latin: the letters of
// the first 256 units are read without asking, the others are asked; each
// letter of those blocks and of the blocks around them gives what the
// plain question gives.
TEST_F(MotsSegmentTest, ALetterStartsAWordWhenItIsLatin)
{
    std::vector<char16_t> lettres;
    for (char32_t c = 0; c < 0x0500; ++c)
        lettres.push_back(static_cast<char16_t>(c));
    for (char16_t c : {u'\u1D00', u'\u1D6B', u'\u1E00', u'\u1EFF', u'\u1F00', u'\u2C60', u'\uA722', u'\uFF21'})
        lettres.push_back(c);
    int nbLatines = 0;
    int nbAutres = 0;
    for (char16_t const c : lettres) {
        if (!UniCaractere::EstLettre(c))
            continue;
        bool const latine = UniCaractere::EstCaractereLatin(c, true);
        (latine ? nbLatines : nbAutres) += 1;
        std::u16string const texte = std::u16string(1, c) + u"bra";
        // A word at the start of the text, or none there (the tokens of
        // letters of another script are cut from the Latin ones after them).
        std::string const mots = Mots(texte);
        EXPECT_EQ(mots.find("@0#") != std::string::npos, latine) << "U+" << std::hex << static_cast<int>(c) << mots;
    }
    // Both kinds were met, in and out of the first 256 units.
    EXPECT_GT(nbLatines, 300);
    EXPECT_GT(nbAutres, 100);
}

// A caller that keeps the list from one segment to the next gets the same words
// as a fresh list, whatever the list held before: longer or shorter segments,
// words taken by a special form, daughters, none at all.
TEST_F(MotsSegmentTest, AKeptListGivesTheWordsOfAFreshOne)
{
    std::u16string const textes[] = {
        u"Anticonstitutionnellement, extraordinarily long words and then some more of them here.",
        u"The end",
        u"See www.example.com or mail jean.dupont@site.fr now.",
        u"He said (quite loudly) \u00AB\u00A0non\u00A0\u00BB and left.",
        u"...",
        u"Mr. Smith\u2019s cat, Mrs. Jones\u2019 dog.",
        u"",
        u"Il vient jusqu\u2019 \u00E0 demain, jusqu\' \u00E0 midi.",
    };
    auto const memes = [](analyseur::MotSegment const &a, analyseur::MotSegment const &b) {
        return a.jetonDebut == b.jetonDebut && a.jetonFin == b.jetonFin && a.debut == b.debut && a.texte == b.texte &&
               a.pointFinal == b.pointFinal && a.apostropheFinale == b.apostropheFinale;
    };
    std::vector<analyseur::MotSegment> gardee(3);
    gardee[0].texte = u"reste";
    gardee[1].pointFinal = true;
    gardee[2].jetonFin = 99;
    fixture::ControleurPhraseFactice ctrl(*contexte);
    for (int tour = 0; tour < 2; ++tour)
        for (std::u16string const &texte : textes) {
            std::unique_ptr<PhraseImpl> const phrase = essais_regles::PhraseDecoupee(ctrl, texte);
            for (Segment *segment : phrase->DonneSegments()) {
                std::vector<analyseur::MotSegment> const fraiche = analyseur::DonneMotsSegment(*segment);
                analyseur::DonneMotsSegment(*segment, gardee);
                ASSERT_EQ(gardee.size(), fraiche.size()) << to_string(nbk::ChaineN(std::u16string_view(texte)));
                for (std::size_t i = 0; i < fraiche.size(); ++i)
                    EXPECT_TRUE(memes(gardee[i], fraiche[i]))
                        << to_string(nbk::ChaineN(std::u16string_view(texte))) << " word " << i;
            }
        }
}

// The place of a token read in the lent records is the checked accessors'; a
// number the sentence does not hold is refused as they refuse it.
TEST_F(MotsSegmentTest, TokenPlacesReadInPlace)
{
    fixture::ControleurPhraseFactice ctrl(*contexte);
    for (std::u16string const texte : {u"Il dit \u00AB\u00A0non\u00A0\u00BB, l\u2019avion\u00A0!", u"a", u"  x  y  "}) {
        std::unique_ptr<PhraseImpl> const phrase = essais_regles::PhraseDecoupee(ctrl, texte);
        std::span<JetonPhrase const> const jetons = phrase->PreteJetons();
        int32_t const n = phrase->NbJetons();
        ASSERT_GT(n, 0);
        for (int32_t j = 0; j < n; ++j) {
            analyseur::PlaceJeton const place = analyseur::LisPlaceJeton(*phrase, jetons, j);
            EXPECT_EQ(place.pos, phrase->PosDansTexteOrigAnalyse(j)) << j;
            EXPECT_EQ(place.lg, phrase->LgJetonDansTexteOrigAnalyse(j)) << j;
        }
        for (int32_t j : {-1, n, n + 5}) {
            bool refuse = false;
            try {
                phrase->PosDansTexteOrigAnalyse(j);
            } catch (...) {
                refuse = true;
            }
            ASSERT_TRUE(refuse) << j;
            EXPECT_ANY_THROW(analyseur::LisPlaceJeton(*phrase, jetons, j)) << j;
        }
    }
}

} // namespace
