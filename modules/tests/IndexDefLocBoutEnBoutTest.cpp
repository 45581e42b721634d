// The index of definitions and locutions of the real modules, built from the
// staged WordNet glosses and synonym groups, the French thesaurus and the
// multi-word entries of the lexicons, read through the lexical interface as
// the multi-word search reads it.

#include <algorithm>
#include <list>
#include <memory>
#include <set>
#include <string>

#include "libparlance/catalogue/PreferencesArticles.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/prisms/AnalogieLocution.h"
#include "modules/tests/InterfaceBoutEnBout.h"

namespace boutenbout {
namespace {

using indexdefloc::AnalogieMot;

// These tests go from words to hits and back to articles. A word found by the fixture is asked for
// its hits under a mask holding one bit per language, the bit's rank being the language's
// enumerator value. Hits of two words that differ at most in position are paired, then filtered by
// article number and kind of relation, and a hit is turned back into a word result to check which
// article it names. The expected senses of "bank" are computed from its definitions when the test
// runs, so they follow the staged data.
unsigned Masque(eLangue langue)
{
    return 1u << static_cast<unsigned>(langue);
}

std::string U8(UniChaine const &u)
{
    return u.DonneUTF8().get();
}

class IndexDefLocBoutEnBout : public BoutEnBoutAvecInterface {
protected:
    std::list<AnalogieMot> Analogies(InterfaceRovavo_MotResultat const &mot, unsigned masque)
    {
        std::list<AnalogieMot> analogies;
        interface->DonneAnalogiesMot(&mot, analogies, masque);
        return analogies;
    }

    // The hits of a and b in one place of one article, at different positions.
    std::list<std::pair<AnalogieMot, AnalogieMot>> Communes(InterfaceRovavo_MotResultat const &a,
                                                             InterfaceRovavo_MotResultat const &b)
    {
        std::list<std::pair<AnalogieMot, AnalogieMot>> communes;
        // Each word is asked only of the index of its own language.
        std::list<AnalogieMot> const ha = Analogies(a, Masque(a.DonneLangue()));
        std::list<AnalogieMot> const hb = Analogies(b, Masque(b.DonneLangue()));
        // Every hit of one word is compared with every hit of the other. A place holding one word
        // once and the other twice therefore gives two pairs, which is why callers gather results
        // in a set or a flag instead of counting pairs.
        for (AnalogieMot const &x : ha)
            for (AnalogieMot const &y : hb)
                if (x.EquivalentSaufPos(y))
                    communes.emplace_back(x, y);
        return communes;
    }

    // The caller owns the result and must test it for null, because the check made in here does
    // not stop the test.
    std::unique_ptr<InterfaceRovavo_MotResultat> Article(AnalogieMot const &hit)
    {
        indexdefloc::InfoLocutionAnalogie details;
        // The 99 is there to be erased: the comparison below holds only if the call puts the
        // details back to their default values, even when they arrive filled.
        details.noPremier = 99;
        std::unique_ptr<InterfaceRovavo_MotResultat> mot(interface->DonneMotAnalogie(hit, details));
        EXPECT_EQ(details, indexdefloc::InfoLocutionAnalogie());
        return mot;
    }
};

TEST_F(IndexDefLocBoutEnBout, LesGlosesDeBankTiennentFinancialEtInstitution)
{
    auto const financial = Mot(u"financial", eLangue::Anglais, "adj");
    auto const institution = Mot(u"institution", eLangue::Anglais, "nom");
    auto const bank = Mot(u"bank", eLangue::Anglais, "nom");
    // All three words are dereferenced further down, so a missing one has to end the test here.
    ASSERT_TRUE(financial && institution && bank);
    std::unique_ptr<XMLGenerateurDefinitionsImpl> definitions(
        interface->DonneGenerateurDefImpl(bank.get(), true, false, PreferencesOuvrage(), PreferencesDefinition()));
    ASSERT_NE(definitions, nullptr);
    std::list<XMLGenerateurDefinitionsImpl::DefinitionPourIndex> sens;
    definitions->DonneListeDefinitions(sens);

    std::set<unsigned> sensCommuns;
    for (auto const &[a, b] : Communes(*financial, *institution)) {
        EXPECT_EQ(a.Langue(), eLangue::Anglais);
        // Other articles may hold both words as well. Only hits in the article of "bank" with
        // relation 1, the one compared with its definitions, are kept.
        if (a.noMot != uint32_t(bank->NoMot()) || a.typeRelation != 1)
            continue;
        // The set merges the pairs that fall in the same sense.
        sensCommuns.insert(a.noSecondaire);
        std::unique_ptr<InterfaceRovavo_MotResultat> const article = Article(a);
        ASSERT_NE(article, nullptr);
        EXPECT_EQ(U8(article->ChaineMot()), "bank");
    }
    // Exactly the senses whose gloss holds both words.
    std::set<unsigned> attendus;
    unsigned k = 0;
    for (auto const &s : sens) {
        UniChaine const *texte = s.TexteDefinition();
        std::string const t = texte ? U8(*texte) : std::string();
        // This is a case-sensitive substring search, so "institutions" counts as well.
        if (t.find("financial") != std::string::npos && t.find("institution") != std::string::npos)
            attendus.insert(k);
        // The count also advances for a sense without text or without the two words; otherwise the
        // later senses would be numbered too low.
        ++k;
    }
    // Two empty sets would be equal, so the comparison proves something only once a sense is
    // expected.
    EXPECT_FALSE(attendus.empty());
    EXPECT_EQ(sensCommuns, attendus);

    // The synonym "depository financial institution" of bank puts both words
    // in one of its synonym groups.
    bool groupe = false;
    // The same pairs are read again, this time for relation 3, where one match is enough.
    for (auto const &[a, b] : Communes(*financial, *institution))
        groupe = groupe || (a.noMot == uint32_t(bank->NoMot()) && a.typeRelation == 3);
    EXPECT_TRUE(groupe);
    // No hit of a word in its own article; none in the French index.
    for (AnalogieMot const &h : Analogies(*bank, Masque(eLangue::Anglais)))
        EXPECT_NE(h.noMot, uint32_t(bank->NoMot()));
    // The mask deliberately names the other language than the word's own.
    EXPECT_TRUE(Analogies(*financial, Masque(eLangue::Francais)).empty());
}

TEST_F(IndexDefLocBoutEnBout, TakeOffEstUneLocutionDeTakeEtDeOff)
{
    auto const take = Mot(u"take", eLangue::Anglais, "verbe");
    ASSERT_NE(take, nullptr);
    std::list<int32_t> locutionsTake;
    interface->DonneLocutionsNoMot(take->NoMot(), locutionsTake, Masque(eLangue::Anglais));
    std::set<std::string> formes;
    // Zero stands for "not found" until the loop meets the phrase.
    int32_t takeOff = 0;
    for (int32_t n : locutionsTake) {
        // The interface gives bare entry numbers, so a hit is built by hand around each one to
        // reach its word through Article.
        AnalogieMot hit;
        hit.MetsLangue(eLangue::Anglais);
        hit.noMot = uint32_t(n);
        hit.typeRelation = 2;
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Article(hit);
        ASSERT_NE(mot, nullptr);
        if (U8(mot->ChaineMot()) == "take off")
            takeOff = n;
    }
    ASSERT_NE(takeOff, 0);
    // "off" leads to it too, whatever its category.
    std::list<InterfaceRovavo_MotResultat *> offs;
    interface->DonneListeMotsSansRecuperation(UniChaine(u"off"), offs, false, true, true, false, true,
                                              Masque(eLangue::Anglais));
    bool parOff = false;
    for (InterfaceRovavo_MotResultat *off : offs) {
        std::list<int32_t> nos;
        interface->DonneLocutionsNoMot(off->NoMot(), nos, Masque(eLangue::Anglais));
        // Once parOff is true the search is skipped, but the loop goes on, because each remaining
        // result still has to be deleted.
        parOff = parOff || std::find(nos.begin(), nos.end(), takeOff) != nos.end();
        // The list holds raw pointers that this loop must free. A fatal assertion inside it would
        // leave the rest undeleted, so the flag is checked afterwards.
        delete off;
    }
    EXPECT_TRUE(parOff);
    // An empty mask asks no index.
    std::list<int32_t> aucune;
    interface->DonneLocutionsNoMot(take->NoMot(), aucune, 0);
    EXPECT_TRUE(aucune.empty());
}

TEST_F(IndexDefLocBoutEnBout, DeuxMotsDUnGroupeDuThesaurusFrancais)
{
    auto const cabane = Mot(u"cabane", eLangue::Francais, "nom");
    auto const hutte = Mot(u"hutte", eLangue::Francais, "nom");
    auto const maison = Mot(u"maison", eLangue::Francais, "nom");
    ASSERT_TRUE(cabane && hutte && maison);
    bool trouve = false;
    for (auto const &[a, b] : Communes(*cabane, *hutte)) {
        if (a.noMot != uint32_t(maison->NoMot()) || a.typeRelation != 3)
            continue;
        trouve = true;
        EXPECT_EQ(a.Langue(), eLangue::Francais);
        // The two words share the group but stand at different places in it.
        EXPECT_NE(a.position, b.position);
        std::unique_ptr<InterfaceRovavo_MotResultat> const article = Article(a);
        ASSERT_NE(article, nullptr);
        EXPECT_EQ(U8(article->ChaineMot()), "maison");
        EXPECT_EQ(article->DonneLangue(), eLangue::Francais);
    }
    EXPECT_TRUE(trouve);
    // A hit of a language without an index, or of no article, gives nothing.
    AnalogieMot autre;
    // Each case spoils one field: first the language, with a valid entry number, then the number,
    // with a valid language.
    autre.MetsLangue(eLangue::Autre);
    autre.noMot = uint32_t(maison->NoMot());
    indexdefloc::InfoLocutionAnalogie details;
    EXPECT_EQ(interface->DonneMotAnalogie(autre, details), nullptr);
    autre.MetsLangue(eLangue::Francais);
    autre.noMot = 0;
    EXPECT_EQ(interface->DonneMotAnalogie(autre, details), nullptr);
}

TEST_F(IndexDefLocBoutEnBout, FormesASurligner)
{
    auto const institution = Mot(u"institution", eLangue::Anglais, "nom");
    ASSERT_NE(institution, nullptr);
    std::set<UniChaine> formes;
    interface->DonneFormesASurligner(institution.get(), formes);
    EXPECT_EQ(formes.count(UniChaine(u"institution")), 1u);
    EXPECT_EQ(formes.count(UniChaine(u"institutions")), 1u);
    // A null word has to be accepted. The test only requires the call to return and does not look
    // at the set again.
    interface->DonneFormesASurligner(nullptr, formes);
}

} // namespace
} // namespace boutenbout
