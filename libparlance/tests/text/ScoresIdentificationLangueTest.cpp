#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

#include "libparlance/tests/text/IdentificationLangueFactices.h"
#include "libparlance/text/ConstantesIdentificationLangue.h"
#include "libparlance/text/ElisionMots.h"

namespace {

using identessais::ChaineN;
using identessais::OctetsModele;
using IL = IdentificateurLangue;

std::vector<std::pair<std::u16string, bool>> Ngrammes(char16_t const *texte)
{
    std::vector<std::pair<std::u16string, bool>> r;
    for (identlangue::Ngramme const &g : IL::ExtraisNgrammes(ChaineN(texte), 4))
        r.emplace_back(std::u16string(g.texte.Prete()), g.capitalise);
    return r;
}

TEST(ScoresIdentificationLangue, ExtractsFramedWindowsOfFour)
{
    using V = std::vector<std::pair<std::u16string, bool>>;
    EXPECT_EQ(Ngrammes(u"chat"), (V{{u"_c", false}, {u"_ch", false}, {u"_cha", false}, {u"chat", false},
                                    {u"hat_", false}}));
    EXPECT_EQ(Ngrammes(u"a"), (V{{u"_a", false}, {u"_a_", false}}));
    EXPECT_TRUE(Ngrammes(u"").empty());
    // Apostrophes join, a hyphen before a letter joins, digits separate.
    EXPECT_EQ(Ngrammes(u"l’a"), (V{{u"_l", false}, {u"_l'", false}, {u"_l'a", false}, {u"l'a_", false}}));
    EXPECT_EQ(Ngrammes(u"a-b"), (V{{u"_a", false}, {u"_a-", false}, {u"_a-b", false}, {u"a-b_", false}}));
    EXPECT_EQ(Ngrammes(u"a1b"), (V{{u"_a", false}, {u"_a_", false}, {u"_b", false}, {u"_b_", false}}));
    // The text is read in place, as if its apostrophes were U+0027 (when it
    // has two units or more) and "_" followed it: apostrophes alone, at a
    // word's end, side by side, a hyphen before the end, a capital after an
    // apostrophe and after an enumeration number.
    EXPECT_TRUE(Ngrammes(u"’").empty());
    EXPECT_EQ(Ngrammes(u"’’"), (V{{u"_'", false}, {u"_''", false}, {u"_''_", false}}));
    EXPECT_EQ(Ngrammes(u"a’"), (V{{u"_a", false}, {u"_a'", false}, {u"_a'_", false}}));
    EXPECT_EQ(Ngrammes(u"l'’a"), (V{{u"_l", false}, {u"_l'", false}, {u"_l''", false}, {u"l''a", false},
                                    {u"''a_", false}}));
    EXPECT_EQ(Ngrammes(u"a-"), (V{{u"_a", false}, {u"_a_", false}}));
    EXPECT_EQ(Ngrammes(u"x l’Ami"), (V{{u"_x", false}, {u"_x_", false}, {u"_l", false}, {u"_l'", false},
                                       {u"_l'a", false}, {u"l'am", false}, {u"'ami", false}, {u"ami_", false}}));
    EXPECT_EQ(Ngrammes(u"1. Maison"), (V{{u"_m", false}, {u"_ma", false}, {u"_mai", false}, {u"mais", false},
                                         {u"aiso", false}, {u"ison", false}, {u"son_", false}}));
    EXPECT_EQ(Ngrammes(u"x Maison"), (V{{u"_x", false}, {u"_x_", false}, {u"_m", true}, {u"_ma", true},
                                        {u"_mai", true}, {u"mais", true}, {u"aiso", true}, {u"ison", true},
                                        {u"son_", true}}));
}

// The window slides in a buffer of its own, moved back to the start when its
// end is reached: every window size, over words long enough to wrap it many
// times, and across words (the window starts again after a non-letter). Each
// n-gram is the end of the framed word "_word_" up to that unit, of n units
// (two at least: the frame's "_" and the first letter come together).
TEST(ScoresIdentificationLangue, EveryWindowSizeSlidesOverLongWords)
{
    std::u16string const mots[] = {u"abcdefghijklmnopqrstuvwxyzàéîõü", u"x", u"çklmnoprstuvwxyzœ"};
    std::u16string texte;
    for (std::u16string const &m : mots)
        texte += (texte.empty() ? u"" : u" ; ") + m;
    for (int n : {1, 2, 3, 4, 5, 7, 8, 9, 16}) {
        SCOPED_TRACE(n);
        std::vector<std::u16string> attendus;
        for (std::u16string const &m : mots) {
            std::u16string const cadre = u"_" + m + u"_";
            for (std::size_t e = 2; e <= cadre.size(); ++e) {
                std::size_t const longueur = std::min<std::size_t>(e, std::max(n, 2));
                attendus.push_back(cadre.substr(e - longueur, longueur));
            }
        }
        std::vector<std::u16string> lus;
        for (identlangue::Ngramme const &g : IL::ExtraisNgrammes(ChaineN(std::u16string_view(texte)), n))
            lus.emplace_back(g.texte.Prete());
        EXPECT_EQ(lus.size(), attendus.size());
        for (std::size_t k = 0; k < std::min(lus.size(), attendus.size()); ++k)
            EXPECT_EQ(to_string(ChaineN(std::u16string_view(lus[k]))), to_string(ChaineN(std::u16string_view(attendus[k]))))
                << k;
    }
}

TEST(ScoresIdentificationLangue, CapitalisedWordsAreMarkedButNotAfterAnEnumeration)
{
    auto capitalises = [](char16_t const *texte) {
        std::vector<std::u16string> mots;
        for (auto const &[g, c] : Ngrammes(texte))
            if (c && g.back() == u'_')
                mots.push_back(g);
        return mots;
    };
    EXPECT_EQ(capitalises(u"Le Monde de Paris"), (std::vector<std::u16string>{u"nde_", u"ris_"}));
    EXPECT_TRUE(capitalises(u"1. Maison").empty());
    EXPECT_EQ(capitalises(u"a Bc"), (std::vector<std::u16string>{u"_bc_"}));
    EXPECT_TRUE(capitalises(u"LE MONDE").empty());
}

// The scoring cuts words by a fast walk (plain ASCII units inside a word
// passed through one table, each word hashed as it is written); its plain
// form puts every unit through the whole test. Both must give the same words,
// flags and keys: on texts with each kind of unit at a word's edges, and on
// every unit 0-0xFFFF at the places where a word starts, goes on and ends.
TEST(ScoresIdentificationLangue, FastWordWalkAgreesWithItsPlainForm)
{
    auto const compare = [](std::u16string const &texte) {
        ChaineN const t{std::u16string_view(texte)};
        std::vector<identlangue::MotModele> const rapides = identlangue::MotsModele(t, true);
        std::vector<identlangue::MotModele> const simples = identlangue::MotsModele(t, false);
        if (rapides == simples)
            return true;
        ADD_FAILURE() << to_string(t) << ": " << rapides.size() << " words against " << simples.size();
        return false;
    };
    char16_t const *const textes[] = {
        u"", u"a", u"A", u"ab", u"Ab", u"AB", u"'", u"’", u"a'", u"’a", u"l’Ami", u"l'’a", u"a-", u"-a", u"a-b",
        u"a--b", u"a-B", u"x Maison", u"1. Maison", u"2) Maison", u"12 Maison", u"x'Y", u"Le Monde de Paris",
        u"it's don't", u"rock'n'roll", u"e-mail, re-do.", u"a1b", u"abc123def", u"x_y", u"x@y.com", u"a b  c",
        u"\tTab\u00A0nbsp", u"éléphant Éric", u"straße", u"naïve café", u"Œuvre œuvre", u"ΑΒΓ αβγ", u"日本語",
        u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa Bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
        u"The quick brown fox jumps over the lazy dog.", u"Qu'est-ce qu'il y a ? « Rien », dit-il.",
        u"a\u2010b a\u2011b a\u2019b a\u02BCb", u"x-\u00E9 x-1 x-' x- ", u"ABC-def Ghi-Jkl",
    };
    for (char16_t const *texte : textes)
        compare(texte);
    int echecs = 0;
    // Inside a word, letters are read eight units at a time: words of
    // letters (capitals among them) of 1 to 26 units with one other unit at
    // every place, so at every lane of a block, at its edges and in the tail,
    // and a second word after it.
    char16_t const autres[] = {u' ', u'-', u'\'', u'.', u'0', u'9', u'@', u'[', u'`', u'{', u'_', u'A', u'Z',
                               0x7F, 0x80, 0xC9, 0xE9, 0xA0, 0x2010, 0x2019, 0xFF21, 0xFFFF};
    for (std::size_t n = 1; n <= 26 && echecs < 5; ++n) {
        std::u16string base(n, u'a');
        for (std::size_t k = 2; k < n; k += 3)
            base[k] = u'R';
        for (std::u16string const &suite : {std::u16string(), std::u16string(u" Bcdefghij"), std::u16string(u"-z")}) {
            echecs += compare(base + suite) ? 0 : 1;
            for (std::size_t p = 0; p < n; ++p)
                for (char16_t const a : autres) {
                    std::u16string t = base + suite;
                    t[p] = a;
                    echecs += compare(t) ? 0 : 1;
                }
        }
    }
    for (uint32_t u = 0; u <= 0xFFFF && echecs < 5; ++u) {
        std::u16string const c(1, static_cast<char16_t>(u));
        // Before a word, as a word's second unit (after a capital too), inside
        // one, after a hyphen and an apostrophe, before its end, and last.
        std::u16string const a = c + u"Ab" + c + u"cd-" + c + u"e'" + c + u"F " + c;
        std::u16string const b = u"x" + c + c + u"y." + c + u"Z1" + c + u"m" + c + u"-" + c;
        std::u16string const d = u"B" + c + u"c " + c + u"D" + c;
        echecs += compare(a) ? 0 : 1;
        echecs += compare(b) ? 0 : 1;
        echecs += compare(d) ? 0 : 1;
    }
}

// The worker's table of words compares two words whose keys and lengths agree
// four units at a time, then unit by unit: it must say what a plain compare
// says, for words of every length up to beyond three blocks, equal or with
// one unit changed at any place (in its low byte, its high byte or both).
TEST(ScoresIdentificationLangue, WordsTableCompareAgreesWithThePlainCompare)
{
    char16_t const autres[] = {u'b', u'A', 0x0161, 0x0100, 0xE9, 0xFFFF, 0};
    for (std::size_t n = 0; n <= 14; ++n) {
        std::u16string base(n, u'a');
        for (std::size_t k = 0; k < n; ++k)
            base[k] = static_cast<char16_t>(u'a' + k);
        EXPECT_TRUE(identlangue::MemesUnitesMot(base, std::u16string(base))) << n;
        for (std::size_t p = 0; p < n; ++p)
            for (char16_t const a : autres) {
                std::u16string autre = base;
                autre[p] = a;
                bool const attendu = autre == base;
                EXPECT_EQ(identlangue::MemesUnitesMot(base, autre), attendu) << n << " " << p << " " << int(a);
                EXPECT_EQ(identlangue::MemesUnitesMot(autre, base), attendu) << n << " " << p << " " << int(a);
            }
        if (n > 0)
            EXPECT_FALSE(identlangue::MemesUnitesMot(base, std::u16string_view(base).substr(1))) << n;
    }
}

// The cue-word counts read tokens cut and looked at in one walk, which passes
// the tokens of units that are not alphanumeric unless one may be a single
// cue word; the plain form cuts the text first and looks at every token. Both
// must keep the same tokens, in the same order, with the same boundaries: on
// texts with each kind of token at a text's edges, and on every unit 0-0xFFFF
// before, inside, between and after cue words.
TEST(ScoresIdentificationLangue, FusedCueTokenWalkAgreesWithItsPlainForm)
{
    using I = identlangue::IndexIndices;
    I index;
    for (auto const &[mot, ensembles] : std::vector<std::pair<std::u16string, uint8_t>>{
             {u"the", I::kIndiceAnglais}, {u"and", I::kIndiceAnglais}, {u"march", I::kMoisAnglais},
             {u"March", I::kMoisAnglais}, {u"mars", I::kMoisFrancais}, {u"le", I::kMotOutilFrancais},
             {u"un", I::kMotOutilFrancais | I::kMotCourtAmbigu}, {u"été", I::kIndiceFrancais},
             {u"œuvre", I::kIndiceFrancais}, {u"x2", I::kIndiceAnglais}, {u"ǆa", I::kIndiceFrancais},
             // Held only with its capital, and longer than the first units'
             // filter by length.
             {u"May", I::kMoisAnglais}, {u"internationalisation", I::kIndiceAnglais}})
        index.Ajoute(mot, ensembles);
    auto const modele = std::make_unique<identlangue::ModeleLangues>();
    identlangue::RemplisEnsemblesIntegres(*modele);
    auto const compareSelon = [](I const &lIndex, std::u16string const &texte) {
        ChaineN const t{std::u16string_view(texte)};
        std::vector<uint64_t> bornesRapides;
        std::vector<uint64_t> bornesSimples;
        auto const rapides = identlangue::JetonsIndicesLus(t, lIndex, true, bornesRapides);
        auto const simples = identlangue::JetonsIndicesLus(t, lIndex, false, bornesSimples);
        if (rapides == simples && bornesRapides == bornesSimples)
            return true;
        ADD_FAILURE() << to_string(t) << ": " << rapides.size() << " tokens against " << simples.size() << ", "
                      << bornesRapides.size() << " boundaries against " << bornesSimples.size();
        return false;
    };
    auto const compare = [&](std::u16string const &texte) { return compareSelon(index, texte); };
    char16_t const *const textes[] = {
        u"", u"I", u"i", u"j", u"J", u" ", u".", u"I ", u" I", u"I'm", u"j'ai", u"J’ai", u"l'eau", u"L'été",
        u"et", u"Et al.", u"or", u"OR", u"The and the", u"THE AND", u"x.I", u"x/the", u"1 March 2020",
        u"le 3 mars", u"Un été", u"un-deux", u"œuvre", u"Œuvre", u"x2 y3", u"ǅa ǆa", u"the, and; le: un!",
        u"  the  ", u"«le»", u"(et)", u"-I-", u"I.", u".I.", u"the\u00A0and", u"été\u2019et",
        u"May may MAY", u"x.May /May 1May", u"internationalisation Internationalisation internationalisations",
        u"Ete ÉTÉ été2 2été", u"ma mars Mars MARS marse",
    };
    for (char16_t const *texte : textes)
        compare(texte);
    int echecs = 0;
    // The class changes are read eight ASCII units at a time: letters and
    // digits of 1 to 26 units with one other unit at every place, so that a
    // change falls at every lane of a block, at its edges and in the tail,
    // and a block holds a unit beyond ASCII at every lane.
    char16_t const autres[] = {u' ', u'.', u'0', u'9', u'/', u'@', u'[', u'`', u'{', u'\'', u'A', u'Z', u'I',
                               u'j', 0x7F, 0x80, 0xE9, 0xA0, 0x2019, 0xFF10, 0xFFFF};
    for (std::size_t n = 1; n <= 26 && echecs < 5; ++n) {
        std::u16string base(n, u'e');
        for (std::size_t k = 1; k < n; k += 4)
            base[k] = u't';
        echecs += compare(base) ? 0 : 1;
        for (std::size_t p = 0; p < n; ++p)
            for (char16_t const a : autres) {
                std::u16string t = base;
                t[p] = a;
                echecs += compare(t) ? 0 : 1;
                if (p + 2 < n) {
                    t[p + 2] = u' ';
                    echecs += compare(t) ? 0 : 1;
                }
            }
    }
    for (uint32_t u = 0; u <= 0xFFFF && echecs < 5; ++u) {
        std::u16string const c(1, static_cast<char16_t>(u));
        std::u16string const a = c + u"I " + c + u"j'" + c + u"et" + c + u"l" + c + c + u"or." + c + u"The" + c;
        std::u16string const b = u"I" + c + u"the" + c + c + u"un" + c + u"x";
        echecs += compare(c) ? 0 : 1;
        echecs += compare(a) ? 0 : 1;
        echecs += compare(b) ? 0 : 1;
    }
    // Tokens are left by their first two units (their one unit): every
    // token of one and two ASCII letters or digits, and of three whose first
    // two are those, alone, at the text's start and end and after a mark,
    // with the toy index and the built-in one.
    std::u16string alnums;
    for (char16_t c = 0; c < 0x80; ++c)
        if (UniCaractere::EstAlphaNumerique(c))
            alnums += c;
    for (I const *lIndex : {&index, &modele->indexIndices})
        for (char16_t const c0 : alnums) {
            std::u16string texte = std::u16string(1, c0);
            for (char16_t const c1 : alnums)
                texte += u" " + std::u16string{c0, c1} + u" x." + std::u16string{c0, c1, u'e'} + u" " + c0 + c1;
            echecs += compareSelon(*lIndex, texte) ? 0 : 1;
        }
    // Every built-in word and single cue, as it stands, in small letters, in
    // capitals and with a capital first, with the built-in index.
    std::u16string mots;
    auto const ajoute = [&mots](std::u16string_view v) {
        std::u16string bas(v), haut(v), initiale(v);
        for (char16_t &c : bas)
            c = UniCaractere::Minuscule(c);
        for (char16_t &c : haut)
            c = UniCaractere::Majuscule(c);
        initiale[0] = UniCaractere::Majuscule(initiale[0]);
        for (std::u16string const &m : {std::u16string(v), bas, haut, initiale})
            mots += m + u" 1" + m + u" " + m + u"s ";
    };
    for (ChaineN const &m : identlangue::kIndicesAnglais)
        ajoute(m.Prete());
    for (ChaineN const &m : identlangue::kMoisAnglais)
        ajoute(m.Prete());
    for (ChaineN const &m : identlangue::kIndicesFrancais)
        ajoute(m.Prete());
    for (ChaineN const &m : identlangue::kMoisFrancais)
        ajoute(m.Prete());
    for (ChaineN const &m : identlangue::kMotsOutilsFrancais)
        ajoute(m.Prete());
    for (ChaineN const &m : identlangue::kMotsCourtsAmbigus)
        ajoute(m.Prete());
    for (ChaineN const *m : {&identlangue::kIndiceI, &identlangue::kIndiceJ, &identlangue::kIndiceL,
                             &identlangue::kIndiceOr, &identlangue::kIndiceEt})
        ajoute(m->Prete());
    echecs += compareSelon(modele->indexIndices, mots) ? 0 : 1;
    std::vector<uint64_t> bornes;
    EXPECT_FALSE(identlangue::JetonsIndicesLus(ChaineN(std::u16string_view(mots)), modele->indexIndices, true, bornes)
                     .empty());
}

// The single cue words ("I", and "j", "l", "or", "et" in small letters) are
// kept for the counts as words or marks even when no set holds them, the
// longest of them as the shortest; a longer or other token is not.
TEST(ScoresIdentificationLangue, SingleCueWordsAreKeptWithoutASetHoldingThem)
{
    identlangue::IndexIndices const vide;
    struct Cas {
        char16_t const *texte;
        std::vector<std::u16string> gardes;
    };
    std::vector<Cas> const cas = {
        {u"or et I j l", {u"or", u"et", u"I", u"j", u"l"}},
        {u"OR Et J L", {u"OR", u"Et", u"J", u"L"}},
        {u"ore ett i x", {}},
        {u"j'ai l'or et", {u"j", u"l", u"or", u"et"}},
    };
    for (Cas const &c : cas) {
        std::vector<uint64_t> bornes;
        std::vector<std::u16string> gardes;
        for (identlangue::JetonIndiceLu const &j :
             identlangue::JetonsIndicesLus(ChaineN(std::u16string_view(c.texte)), vide, true, bornes))
            gardes.push_back(j.original);
        EXPECT_EQ(gardes, c.gardes) << to_string(ChaineN(std::u16string_view(c.texte)));
    }
}

class ModeleJouet : public ::testing::Test {
protected:
    // "chat" is French (8) and English (2) knows "_ch"; "_c" only French.
    identessais::ModeleEnMemoire m{OctetsModele::Ecris(
        {{u"_c", 8, -1.0f}, {u"_ch", 2, -2.0f}, {u"_ch", 8, -1.0f}, {u"_cha", 8, -1.0f}, {u"chat", 8, -1.0f},
         {u"hat_", 8, -1.0f}})};
    identessais::ContexteIdentification ctx;
    IL id{ctx.contexte, m.modele};
};

TEST_F(ModeleJouet, ScoresEachNgramAndChargesAbsentLanguagesBelowTheCheapest)
{
    UnSegmentAIdentifier u(ctx.contexte, ChaineN(u"chat"), false, 0);
    ScoresLangues s = NouveauxScoresLangues();
    id.ScoreNgrammes(u, s);
    // _c: French -1, others -1-35; _ch: English -2, French -1, others -2-35;
    // _cha, chat, hat_: French -1, others -36.
    EXPECT_FLOAT_EQ(s[8].score, -5.0f);
    EXPECT_FLOAT_EQ(s[2].score, -36.0f - 2.0f - 36.0f * 3);
    EXPECT_FLOAT_EQ(s[0].score, -36.0f - 37.0f - 36.0f * 3);
    EXPECT_EQ(u.poidsNgrammes, 5);
    // A reference is not scored.
    UnSegmentAIdentifier r(ctx.contexte, ChaineN(u"chat"), false, 0);
    r.marques |= UnSegmentAIdentifier::kMarqueReference;
    ScoresLangues const sr = id.ScoresSegment(r);
    EXPECT_EQ(sr[8].score, 0.0f);
    EXPECT_EQ(r.poidsNgrammes, 0);
}

// One n-gram's entries as they may come in a table: two of one language (each
// added, the first first), one above zero (no lower bound for the absent
// ones); and a scores' list shorter than the model's languages, whose missing
// languages neither add nor set the absent cost.
TEST(ScoresIdentificationLangue, AnNgramsEntriesEachAddedOnceAndOnlyKnownLanguagesSetTheAbsentCost)
{
    struct Cas {
        char const *nom;
        std::vector<OctetsModele::Entree> entrees;
        float francais;
        float anglais;
        float autre;
    };
    // "c" gives "_c" and "_c_"; "_c_" is in no table below (35 for everyone).
    std::vector<Cas> const cas = {
        {"one entry", {{u"_c", 8, -1.0f}}, -1.0f - 35.0f, -36.0f - 35.0f, -36.0f - 35.0f},
        {"two of French", {{u"_c", 8, -1.0f}, {u"_c", 8, -3.0f}}, -4.0f - 35.0f, -38.0f - 35.0f, -38.0f - 35.0f},
        {"French twice around English",
         {{u"_c", 8, -1.0f}, {u"_c", 2, -5.0f}, {u"_c", 8, -2.0f}},
         -3.0f - 35.0f,
         -5.0f - 35.0f,
         -40.0f - 35.0f},
        {"above zero", {{u"_c", 8, 2.0f}}, 2.0f - 35.0f, -35.0f - 35.0f, -35.0f - 35.0f},
        {"the last model language", {{u"_c", 19, -1.0f}}, -36.0f - 35.0f, -36.0f - 35.0f, -36.0f - 35.0f},
    };
    for (Cas const &c : cas) {
        identessais::ModeleEnMemoire m{OctetsModele::Ecris(c.entrees)};
        identessais::ContexteIdentification ctx;
        IL id{ctx.contexte, m.modele};
        UnSegmentAIdentifier u(ctx.contexte, ChaineN(u"c"), false, 0);
        ScoresLangues s = NouveauxScoresLangues();
        id.ScoreNgrammes(u, s);
        EXPECT_FLOAT_EQ(s[identlangue::kLangueModeleFrancais].score, c.francais) << c.nom;
        EXPECT_FLOAT_EQ(s[identlangue::kLangueModeleAnglais].score, c.anglais) << c.nom;
        EXPECT_FLOAT_EQ(s[0].score, c.autre) << c.nom;
        EXPECT_FLOAT_EQ(s[19].score, c.entrees.front().langue == 19 ? -1.0f - 35.0f : c.autre) << c.nom;
    }
    identessais::ModeleEnMemoire m{OctetsModele::Ecris({{u"_c", 8, -1.0f}, {u"_c", 2, -5.0f}, {u"_c", 8, -9.0f}})};
    identessais::ContexteIdentification ctx;
    IL id{ctx.contexte, m.modele};
    UnSegmentAIdentifier u(ctx.contexte, ChaineN(u"c"), false, 0);
    ScoresLangues court(5);
    for (int32_t k = 0; k < 5; ++k)
        court.Ajoute(ScoreLangue{1.0f, 0.0f, k});
    id.ScoreNgrammes(u, court);
    ASSERT_EQ(court.Taille(), 5u);
    EXPECT_FLOAT_EQ(court[identlangue::kLangueModeleAnglais].score, 1.0f - 5.0f - 35.0f);
    EXPECT_FLOAT_EQ(court[0].score, 1.0f - 40.0f - 35.0f);
    EXPECT_FLOAT_EQ(court[4].score, 1.0f - 40.0f - 35.0f);
}

TEST_F(ModeleJouet, UnknownNgramsCostEveryLanguageTheSameAndCapitalsWeighLess)
{
    UnSegmentAIdentifier u(ctx.contexte, ChaineN(u"zz"), false, 0);
    ScoresLangues s = NouveauxScoresLangues();
    id.ScoreNgrammes(u, s);
    for (int k = 0; k < 20; ++k)
        EXPECT_FLOAT_EQ(s[k].score, -35.0f * 3) << k;
    // 10 n-grams, 4 of them capitalised ("Zzz" gives 4): weight 10 - 4 + 2.
    UnSegmentAIdentifier c(ctx.contexte, ChaineN(u"zzzzz Zzz"), false, 0);
    ScoresLangues sc = NouveauxScoresLangues();
    id.ScoreNgrammes(c, sc);
    EXPECT_EQ(c.poidsNgrammes, 8);
    EXPECT_FLOAT_EQ(sc[0].score, -35.0f * 6 - 0.2f * 35.0f * 4);
}

// The cleaned text a unit keeps for its scoring follows the unit's text: a
// unit scored, given another text and scored again scores as a new unit of
// that text; and a copy scores as its original.
TEST_F(ModeleJouet, AUnitScoredAgainAfterItsTextChangedScoresItsNewText)
{
    auto const score = [this](UnSegmentAIdentifier &u) {
        ScoresLangues s = NouveauxScoresLangues();
        id.ScoreNgrammes(u, s);
        // (the weight adds up over the calls: only the scores are compared)
        return std::vector<float>{s[0].score, s[2].score, s[8].score};
    };
    UnSegmentAIdentifier neuve(ctx.contexte, ChaineN(u"zz"), false, 0);
    std::vector<float> const attendu = score(neuve);
    UnSegmentAIdentifier u(ctx.contexte, ChaineN(u"12 chat."), false, 0);
    std::vector<float> const chat = score(u);
    EXPECT_EQ(IL::TexteModele(u), ChaineN(u"chat"));
    u.texte = ChaineN(u"zz");
    EXPECT_EQ(score(u), attendu);
    EXPECT_EQ(IL::TexteModele(u), ChaineN(u"zz"));
    u.texte = ChaineN(u"12 chat.");
    UnSegmentAIdentifier copie = u;
    EXPECT_EQ(score(copie), chat);
    EXPECT_EQ(score(u), chat);
}

// Each new score list is a list of its own, in model-language order with
// both scores 0, whatever was done to the lists made before it.
TEST(ScoresIdentificationLangue, NewScoreListsAreFreshCopies)
{
    ScoresLangues a = NouveauxScoresLangues();
    for (ScoreLangue &s : a) {
        s.score = -3.0f;
        s.scoreNormalise = 0.5f;
    }
    IL::TrieParScore(a);
    a.Ajoute(ScoreLangue{1.0f, 1.0f, 99});
    for (int tour = 0; tour < 2; ++tour) {
        ScoresLangues const b = NouveauxScoresLangues();
        ASSERT_EQ(b.Taille(), 20u);
        for (int32_t k = 0; k < 20; ++k) {
            EXPECT_EQ(b[k].langue, k);
            EXPECT_EQ(b[k].score, 0.0f);
            EXPECT_EQ(b[k].scoreNormalise, 0.0f);
        }
        EXPECT_NE(b.Donnees(), a.Donnees());
    }
}

TEST(ScoresIdentificationLangue, PriorsAloneWithoutNgramsOrCues)
{
    identessais::ModeleEnMemoire m;
    struct Cas {
        char const *nom;
        bool francais, anglais;
    };
    for (Cas c : {Cas{"both", true, true}, Cas{"French only", true, false}}) {
        SCOPED_TRACE(c.nom);
        identessais::ContexteIdentification ctx(c.francais, c.anglais);
        IL id(ctx.contexte, m.modele);
        UnSegmentAIdentifier u(ctx.contexte, ChaineN(), false, UnSegmentAIdentifier::kOptionMotsCourts);
        ScoresLangues s = NouveauxScoresLangues();
        id.AjusteScores(u, s);
        float const fort = static_cast<float>(std::log10(0.4));
        float const faible = static_cast<float>(std::log10(1.0 / 90.0));
        EXPECT_FLOAT_EQ(s[8].score, fort);
        EXPECT_FLOAT_EQ(s[2].score, c.anglais ? fort : faible);
        EXPECT_FLOAT_EQ(s[5].score, faible);
        EXPECT_FLOAT_EQ(s[8].scoreNormalise, 1.0f);
        EXPECT_FLOAT_EQ(s[2].scoreNormalise, c.anglais ? 1.0f : fort / faible);
    }
}

// Each score takes exactly one prior, its language's when that language is
// active, the other languages' otherwise: from scores that differ, so that a
// prior added twice, added to the wrong entry or lost when kept aside shows
// up in the bits.
TEST(ScoresIdentificationLangue, EachScoreTakesItsOnePrior)
{
    identessais::ModeleEnMemoire m;
    struct Cas {
        char const *nom;
        bool francais, anglais;
    };
    for (Cas c : {Cas{"both", true, true}, Cas{"French only", true, false}, Cas{"English only", false, true},
                  Cas{"neither", false, false}}) {
        SCOPED_TRACE(c.nom);
        identessais::ContexteIdentification ctx(c.francais, c.anglais);
        IL id(ctx.contexte, m.modele);
        UnSegmentAIdentifier u(ctx.contexte, ChaineN(), false, 0);
        ScoresLangues s = NouveauxScoresLangues();
        std::vector<float> depart;
        for (int k = 0; k < 20; ++k) {
            s[k].score = -1.0f - 0.37f * static_cast<float>(k);
            depart.push_back(s[k].score);
        }
        id.AjusteScores(u, s);
        for (int k = 0; k < 20; ++k) {
            SCOPED_TRACE(k);
            float prior = identlangue::kPriorAutreLangue;
            if (k == 2 && c.anglais)
                prior = identlangue::kPriorAnglaisActif;
            else if (k == 8 && c.francais)
                prior = identlangue::kPriorFrancaisActif;
            EXPECT_EQ(s[k].score, depart[k] + prior);
        }
    }
}

TEST(ScoresIdentificationLangue, NormalisationDividesTheBestScore)
{
    ScoresLangues s = NouveauxScoresLangues();
    s[0].score = -2.0f;
    s[1].score = -4.0f;
    s[2].score = 0.0f;
    for (int k = 3; k < 20; ++k)
        s[k].score = -1.0f;
    IL::NormaliseScores(s);
    EXPECT_FLOAT_EQ(s[2].scoreNormalise, 1.0f); // a score of 0 is the best there is
    EXPECT_FLOAT_EQ(s[0].scoreNormalise, 0.0f);
    for (int k = 3; k < 20; ++k)
        s[k].score = -1.0f;
    s[2].score = -1.0f;
    IL::NormaliseScores(s);
    EXPECT_FLOAT_EQ(s[0].scoreNormalise, 0.5f);
    EXPECT_FLOAT_EQ(s[1].scoreNormalise, 0.25f);
}

// Cue words favour their language; the counts land in the unit.
TEST(ScoresIdentificationLangue, CueWordsAdjustTheScores)
{
    identessais::ModeleEnMemoire m;
    identessais::ContexteIdentification ctx;
    IL id(ctx.contexte, m.modele);
    struct Cas {
        char const *nom;
        char16_t const *texte;
        uint32_t anglais, francais;
    };
    Cas const cas[] = {
        {"English cues", u"the cat is on the mat", 3, 0},
        {"I at the start", u"I think so", 1, 0},
        {"French cues", u"il est avec cette amie", 0, 3},
        {"French articles", u"le chat et la souris", 0, 1},
        {"et al is no cue", u"Dupont et al", 0, 0},
        {"J'", u"J'ai vu", 0, 1},
        {"English month before a day", u"on May 5 we met", 1, 0},
        {"English month", u"we met on 5 May", 1, 0},
        {"French month", u"le 1er mai", 0, 1},
        {"capitalised French cue skipped", u"Voir Avec", 0, 0},
        // Tokens read in small letters from the worker's lower-case copy:
        // capitals, all capitals, a one-letter token, accented capitals, and
        // cues beside marks, at the text's start and end.
        {"capitalised English cue", u"The cat is on The mat", 3, 0},
        {"French cues in capitals", u"IL EST AVEC CETTE AMIE", 0, 3},
        {"J' in capitals", u"J'AI VU", 0, 1},
        {"cues beside marks", u"(the) cat, is \"on\" the", 3, 0},
        {"accented capitals", u"ÉTÉ AVEC ÇA", 0, 1},
        {"one-letter tokens", u"a b c I d", 1, 0},
        // Which tokens the French counts skip as names or acronyms: capitals
        // alone at the start, a small letter before capitals, capitals after
        // a mark, a one-unit mark between cues.
        {"all-capital first token skipped", u"AVEC cette amie", 0, 1},
        {"small letter before capitals", u"aVEC cette", 0, 2},
        {"capitals after a mark", u"«AVEC» cette", 0, 1},
        {"one mark between cues", u"cette - avec", 0, 2},
        // Only tokens that some count may use are kept: the longest words of
        // the sets, single cue letters after the first token, in capitals
        // (skipped as names) and in small letters, beside long words that no
        // set holds.
        {"longest English month", u"on September 5 we met", 1, 0},
        // A token whose first unit and length, as it stands and in small
        // letters, are no set word's is left unread: the capitalised months
        // are looked up as they stand, among them some whose small-letter
        // first unit and length are no other set word's.
        {"month alone of its first letter and length", u"met on 3 March 2020", 1, 0},
        {"another month alone of its kind", u"born 9 August 2001", 1, 0},
        {"month beside a French month of its kind", u"met on 3 July 2020", 1, 0},
        {"longest French month", u"le 3 septembre", 0, 1},
        {"longest words beside longer ones", u"extraordinary September 5 septembre extraordinaire", 1, 1},
        {"L' opening the text", u"L'homme est là", 0, 1},
        {"j' after the first token", u"et j'ai vu", 0, 2},
        {"J' after the first token is a name's", u"et J'ai vu", 0, 1},
        {"I after the first token", u"so I think", 1, 0},
        {"I before a mark", u"so I, then", 0, 0},
        // Tokens that are no words (after a slash) count only as single
        // cues, read as they stand ("I") or in small letters ("j").
        {"I after a slash", u"a/I think", 1, 0},
        {"small i after a slash", u"a/i think", 0, 0},
        {"j' after a slash", u"vu /j'ai", 0, 1},
        {"J' after a slash is a name's", u"vu /J'AI", 0, 0},
        {"J' after a slash in a text of capitals", u"VU /J'AI", 0, 1},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        UnSegmentAIdentifier u(ctx.contexte, ChaineN(c.texte), false, UnSegmentAIdentifier::kOptionMotsCourts);
        ScoresLangues s = NouveauxScoresLangues();
        id.AjusteScores(u, s);
        EXPECT_EQ(u.indicesAnglais, c.anglais);
        EXPECT_EQ(u.indicesFrancais, c.francais);
    }
}

TEST(ScoresIdentificationLangue, FrequentWordsFavourTheirLanguage)
{
    identessais::ModeleEnMemoire m;
    identlangue::EnsembleMots anglais;
    for (char16_t const *w : {u"of", u"don't", u"'t"})
        anglais.Ajoute(ChaineN(w));
    identlangue::EnsembleMots francais;
    for (char16_t const *w : {u"de", u"l'homme", u"maison"})
        francais.Ajoute(ChaineN(w));
    m.modele.ensemblesMotsFrequents.Ajoute(anglais);
    m.modele.ensemblesMotsFrequents.Ajoute(francais);
    identessais::ContexteIdentification ctx;
    IL id(ctx.contexte, m.modele);
    auto compte = [&](char16_t const *texte, int langue) {
        ChaineN t(texte);
        identlangue::ListeBornesTexte bornes;
        chaineling::JetonisePourRechercheDico(t, bornes);
        return id.CompteMotsFrequents(t, bornes, langue);
    };
    EXPECT_EQ(compte(u"La maison de l'homme", 8), 3);
    EXPECT_EQ(compte(u"une maison-de-ville", 8), 1);
    EXPECT_EQ(compte(u"I don't know of it", 2), 2);
    EXPECT_EQ(compte(u"www.de.fr", 8), 0);
    // Short text: d = 2 takes the French score to 0.4 of itself.
    UnSegmentAIdentifier u(ctx.contexte, ChaineN(u"maison de"), false, UnSegmentAIdentifier::kOptionMotsCourts);
    ScoresLangues s = NouveauxScoresLangues();
    id.AjusteScores(u, s);
    EXPECT_EQ(u.motsFrequentsFrancais, 2);
    EXPECT_EQ(u.motsFrequentsAnglais, 0);
    EXPECT_TRUE(u.texteCourt);
    EXPECT_FLOAT_EQ(s[8].score, static_cast<float>(std::log10(0.4)) * 0.4f);

    // The token boundaries are the worker's, kept from one text to the next:
    // a text adjusted after a longer one, or after one of other words, is
    // adjusted as it would be alone.
    auto const ajuste = [&](char16_t const *texte) {
        UnSegmentAIdentifier v(ctx.contexte, ChaineN(texte), false, UnSegmentAIdentifier::kOptionMotsCourts);
        ScoresLangues r = NouveauxScoresLangues();
        id.AjusteScores(v, r);
        std::vector<float> valeurs;
        for (ScoreLangue const &e : r)
            valeurs.insert(valeurs.end(), {e.score, e.scoreNormalise});
        return std::tuple(v.motsFrequentsFrancais, v.motsFrequentsAnglais, v.texteCourt, v.indicesFrancais,
                          v.indicesAnglais, valeurs);
    };
    auto const seul = ajuste(u"maison de");
    auto const seulAnglais = ajuste(u"I don't");
    EXPECT_EQ(std::get<0>(seul), 2);
    EXPECT_EQ(std::get<1>(seulAnglais), 1);
    std::u16string document;
    while (document.size() < 5000)
        document += u"of the maison de l'homme ";
    for (char16_t const *avant :
         {u"I don't know of it, and of the maison de l'homme, nor of what it was, and it was so",
          u"de de de de", u"", u"maison", document.c_str(), u"x y z w v u"}) {
        ajuste(avant);
        EXPECT_EQ(ajuste(u"maison de"), seul) << ChaineN(avant);
        ajuste(avant);
        EXPECT_EQ(ajuste(u"I don't"), seulAnglais) << ChaineN(avant);
    }
    // A text too long for the worker's list has a list of its own, and
    // leaves the worker's as it was.
    auto const long1 = ajuste(document.c_str());
    EXPECT_GT(std::get<0>(long1), 200);
    EXPECT_EQ(ajuste(u"maison de"), seul);
    EXPECT_EQ(ajuste(document.c_str()), long1);
}

} // namespace
