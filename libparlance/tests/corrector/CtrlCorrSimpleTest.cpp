// The engine's simple corrector on the fixture language modules: the scripted
// analysers hand over a word result and an analysed word for each word of their
// rules (MotsScriptes.h), and count the live ones, so that the tests see which
// words reach the caller and that every other one is destroyed.

#include "libparlance/corrector/CtrlCorrSimpleImpl.h"

#include <memory>
#include <string>
#include <vector>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/tests/corrector/CtrlCorrImplFixture.h"
#include "libparlance/tests/fixture/MotsScriptes.h"
#include "libparlance/types/MotAnalyse.h"

namespace {

using ctrlcorressais::CtrlCorrImplFixture;
using fixture::GenreRegle;
using fixture::MotsScriptesVivants;

using MotsResultats = std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>>;
using MotsAnalyses = std::vector<std::unique_ptr<MotAnalyse>>;

// Each test gets a corrector built in French over two modules that share the same three word
// rules, and the count of live scripted words is its ownership check. A test's local vectors and
// pointers go out of scope before TearDown runs, so the count read there must be zero whatever the
// test collected.
class CtrlCorrSimpleTest : public CtrlCorrImplFixture {
protected:
    void SetUp() override
    {
        CtrlCorrImplFixture::SetUp();
        // Both modules get the same rules, so a listed word can be answered in a French or an
        // English sentence, as with "The cat." after French text.
        for (fixture::ModuleFixture *module : {&fixture::ModuleFixtureFR(), &fixture::ModuleFixtureEN()})
            module->reglesAnalyse = {{u"chat", GenreRegle::MotAnalyseScripte, u""},
                                     {u"tapis", GenreRegle::MotAnalyseScripte, u""},
                                     {u"cat", GenreRegle::MotAnalyseScripte, u""}};
        simple = CtrlCorrSimple::CreeInstance(contexte(), eLangue::Francais);
        // A fatal failure here makes the framework skip the test body, so the tests use the
        // pointer without checking it; TearDown still runs.
        ASSERT_NE(simple, nullptr);
        ASSERT_NE(dynamic_cast<CtrlCorrSimpleImpl *>(simple.get()), nullptr);
    }
    void TearDown() override
    {
        // The corrector goes before the count is read, so that a word it alone still owned is not
        // taken for a leak.
        simple.reset();
        EXPECT_EQ(MotsScriptesVivants().load(), 0) << "a word was not destroyed";
        CtrlCorrImplFixture::TearDown();
    }

    std::unique_ptr<CtrlCorrSimple> simple;
};

std::vector<std::u16string> Textes(MotsResultats const &mots)
{
    std::vector<std::u16string> textes;
    for (auto const &m : mots)
        textes.push_back(m->ChaineMot().Texte());
    return textes;
}

// Same reading for analysed words, whose text comes from GraphieOrig and not ChaineMot; one
// expected list can then serve both kinds.
std::vector<std::u16string> Textes(MotsAnalyses const &mots)
{
    std::vector<std::u16string> textes;
    for (auto const &m : mots)
        textes.push_back(m->GraphieOrig().Texte());
    return textes;
}

using Attendus = std::vector<std::u16string>;

// One text and the words expected from it, the same for all three collecting calls.
struct Cas {
    char16_t const *texte;
    Attendus mots;
};

Cas const kCas[] = {
    {u"Le chat dort sur le tapis.", {u"chat", u"tapis"}},
    {u"Le chat dort. Il dit oui. The cat is here.", {u"chat", u"cat"}},
    {u"Il dit oui.", {}},
    // No sentence.
    {u"", {}},
    {u"   ", {}},
};

TEST_F(CtrlCorrSimpleTest, EachCollectionGivesTheWordsInTextOrder)
{
    for (Cas const &c : kCas) {
        SCOPED_TRACE(nbk::to_string(nbk::ChaineN(std::u16string_view(c.texte))));
        MotsResultats mots;
        simple->AnalyseEtCollecteMots(UniChaine(c.texte), mots);
        EXPECT_EQ(Textes(mots), c.mots);
        // Only the returned results may be alive here: 2 for the first text, so the analysed words
        // made with them are already gone.
        EXPECT_EQ(MotsScriptesVivants().load(), static_cast<int>(c.mots.size()));
        // Emptied so that the count at the end of the loop covers the two analysed-word lists
        // alone.
        mots.clear();

        MotsAnalyses analyses;
        simple->DonneMotsAnalyses(UniChaine(c.texte), analyses);
        EXPECT_EQ(Textes(analyses), c.mots);
        MotsAnalyses lexicales;
        simple->DonneMotsAnalyseLexicale(UniChaine(c.texte), lexicales);
        EXPECT_EQ(Textes(lexicales), c.mots);
        // Both lists are still held and own separate words: 2 + 2 = 4 for the first text.
        EXPECT_EQ(MotsScriptesVivants().load(), static_cast<int>(2 * c.mots.size()));
    }
}

TEST_F(CtrlCorrSimpleTest, WordsAreAppendedAfterWhatTheCallerHas)
{
    MotsResultats mots;
    simple->AnalyseEtCollecteMots(UniChaine(u"Le chat dort."), mots);
    // The second call gets a vector that already holds "chat" and must leave it in front.
    simple->AnalyseEtCollecteMots(UniChaine(u"Le tapis. The cat."), mots);
    EXPECT_EQ(Textes(mots), (Attendus{u"chat", u"tapis", u"cat"}));
}

TEST_F(CtrlCorrSimpleTest, IdentifiesTheWordAtAPosition)
{
    std::u16string const deux = u"Le chat dort. Sur le tapis.";
    struct CasPosition {
        std::u16string texte;
        // The end is exclusive: "chat" starts at 3 and ends at 7, the index of the space after it.
        int debut, fin;
        char16_t const *mot; // null: none
        int debutMot, finMot;
    } const cas[] = {
        {deux, 4, 4, u"chat", 3, 7},          // inside the word: its bounds are given back
        {deux, 22, 23, u"tapis", 21, 26},     // in the second sentence
        {deux, 0, 2, nullptr, 0, 2},          // a word without a result
        {deux, 200, 201, nullptr, 200, 201},  // outside every sentence
        {u"The cat.", 4, 7, u"cat", 4, 7},
        {u"", 0, 0, nullptr, 0, 0},           // no sentence
    };
    for (CasPosition const &c : cas) {
        SCOPED_TRACE(testing::Message() << nbk::to_string(nbk::ChaineN(std::u16string_view(c.texte))) << " @"
                                        << c.debut);
        // IdentifieMot takes both bounds by reference and may rewrite them, so it works on copies;
        // with no word found they must come back as given, such as 200 and 201.
        int debut = c.debut, fin = c.fin;
        std::unique_ptr<InterfaceRovavo_MotResultat> mot = simple->IdentifieMot(UniChaine(c.texte), debut, fin);
        if (c.mot == nullptr) {
            EXPECT_EQ(mot, nullptr);
        } else {
            ASSERT_NE(mot, nullptr);
            EXPECT_EQ(mot->ChaineMot().Texte(), std::u16string(c.mot));
        }
        EXPECT_EQ(debut, c.debutMot);
        EXPECT_EQ(fin, c.finMot);
        // The returned word is released first, so that anything still counted is an answer the
        // corrector did not hand over.
        mot.reset();
        EXPECT_EQ(MotsScriptesVivants().load(), 0) << "the answers that were not kept are destroyed";
    }
}

// The parenthesis is a segment of its own inside the sentence's; the scripted
// rules see the parenthesis's words from both, so both segments answer.
constexpr char16_t kDeuxSegments[] = u"Il dit (le chat dort sur le tapis) à sa voisine.";

TEST_F(CtrlCorrSimpleTest, ASentenceOfSeveralSegments)
{
    // Position 12 is the "h" of "chat", which spans 11 to 15 in this text.
    int debut = 12, fin = 12;
    std::unique_ptr<InterfaceRovavo_MotResultat> mot = simple->IdentifieMot(UniChaine(kDeuxSegments), debut, fin);
    ASSERT_NE(mot, nullptr);
    EXPECT_EQ(mot->ChaineMot().Texte(), u"chat");
    EXPECT_EQ(debut, 11);
    EXPECT_EQ(fin, 15);
    EXPECT_EQ(MotsScriptesVivants().load(), 1) << "the earlier segment's answer is destroyed";
    // Released so that the final count, 4, is that of the collected words alone.
    mot.reset();

    MotsResultats mots;
    simple->AnalyseEtCollecteMots(UniChaine(kDeuxSegments), mots);
    // Repeats are kept: each segment gives its two words in turn, with no merging by text or
    // position.
    EXPECT_EQ(Textes(mots), (Attendus{u"chat", u"tapis", u"chat", u"tapis"}));
    EXPECT_EQ(MotsScriptesVivants().load(), static_cast<int>(mots.size()));
}

TEST_F(CtrlCorrSimpleTest, OperationsInARowStartFromAnEmptyController)
{
    int debut = 3, fin = 3;
    // The returned word is a temporary, destroyed at the end of this statement.
    EXPECT_NE(simple->IdentifieMot(UniChaine(u"Le chat dort."), debut, fin), nullptr);
    MotsResultats mots;
    simple->AnalyseEtCollecteMots(UniChaine(u"Il dit oui. The cat."), mots);
    // "chat" from the previous call must not show up again.
    EXPECT_EQ(Textes(mots), (Attendus{u"cat"}));
    MotsAnalyses analyses;
    simple->DonneMotsAnalyses(UniChaine(u"Le tapis."), analyses);
    EXPECT_EQ(Textes(analyses), (Attendus{u"tapis"}));
}

TEST_F(CtrlCorrSimpleTest, WithoutALanguageModuleNoCorrectorIsMade)
{
    // The corrector made in SetUp already exists; the refusal concerns the two creations below,
    // where the factory returns null and the constructor throws.
    fixture::ModuleFixtureFR().refuseCorrection = true;
    fixture::ModuleFixtureEN().refuseCorrection = true;
    EXPECT_EQ(CtrlCorrSimple::CreeInstance(contexte(), eLangue::Francais), nullptr);
    EXPECT_THROW(CtrlCorrSimpleImpl(contexte(), eLangue::Francais), AucunModuleUtilisable);
}

} // namespace
