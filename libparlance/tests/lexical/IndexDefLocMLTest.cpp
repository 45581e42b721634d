// The look-ups in the modules' index of definitions and locutions through the
// lexical interfaces: the engine answers nothing, the multilingual interface
// asks the interface of each language of the mask with that language's bit
// alone, in increasing order, and hands a hit to the interface of its
// language.

#include <list>
#include <memory>
#include <set>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/lexical/InterfaceRovavoML.h"
#include "libparlance/lexical/InterfaceRovavoSansLangue.h"
#include "libparlance/prisms/AnalogieLocution.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/FauxMoteur.h"
#include "libparlance/tests/lexical/MotFaux.h"
#include "libparlance/tests/lexical/RechercheFactice.h"

namespace {

using indexdefloc::AnalogieMot;
using indexdefloc::InfoLocutionAnalogie;
using testing::_;
using testing::NiceMock;
using testing::Return;

// Checks how a question put to the multilingual interface reaches two recording language
// interfaces and how their answers come back. The fixture registers a mock module per language,
// whose factory builds an InterfaceIndex and leaves its address in fr or en, so a test can read
// afterwards what was asked. Answers are computed from the language number, so 20 or 205 tells by
// itself that the English interface made it. Masks carry one bit per language number: French, 1,
// gives 2 and English, 2, gives 4. The final test puts the same questions to the interface that
// has no language.
unsigned Bit(eLangue l)
{
    return 1u << static_cast<unsigned>(l);
}

// A language's interface whose index answers one hit (article 10 × language)
// and one locution (100 × language + the word's number), and records what it
// was asked.
class InterfaceIndex : public lexicalfactice::InterfaceLangue {
public:
    using InterfaceLangue::InterfaceLangue;

    void DonneAnalogiesMot(InterfaceRovavo_MotResultat const *, std::list<AnalogieMot> &analogies,
                           unsigned masque) override
    {
        // The mask is kept as received, so a test can tell a mask reduced to one bit from the
        // caller's mask passed on whole.
        masques.push_back(masque);
        AnalogieMot a;
        a.MetsLangue(langue);
        a.noMot = 10 * static_cast<uint32_t>(langue);
        analogies.push_back(a);
    }
    // Appends to the caller's list without clearing it, so the answers of two languages add up.
    // Word 5 gives 100 × 1 + 5 = 105 in French and 100 × 2 + 5 = 205 in English.
    void DonneLocutionsNoMot(int32_t noMot, std::list<int32_t> &nos, unsigned masque) override
    {
        masques.push_back(masque);
        nos.push_back(100 * static_cast<int32_t>(langue) + noMot);
    }
    // The word is allocated here and the caller must delete it. The 7 written in the details shows
    // that the caller's own structure was filled, not a copy lost on the way.
    InterfaceRovavo_MotResultat *DonneMotAnalogie(AnalogieMot const &a, InfoLocutionAnalogie &details) override
    {
        demandes.push_back(a.noMot);
        details.noPremier = 7;
        return new lexicalfactice::MotFaux(u"tête", int32_t(a.noMot), langue);
    }

    // Adds a marker to the forms of the base class, so a set holding "en" proves that the English
    // override ran.
    void DonneFormesASurligner(InterfaceRovavo_MotResultat const *mot, std::set<UniChaine> &formes) override
    {
        InterfaceLangue::DonneFormesASurligner(mot, formes);
        formes.insert(UniChaine(langue == eLangue::Francais ? u"fr" : u"en"));
    }

    // Filled by both look-ups, so one check after the two calls covers the masks of each.
    std::vector<unsigned> masques;
    std::vector<uint32_t> demandes;
};

// Builds the multilingual interface over two mock modules. The registry holds plain pointers to
// the modules, which the fixture owns, so they must outlive the unloading in TearDown.
class IndexDefLocML : public testing::Test {
protected:
    void SetUp() override
    {
        // English is registered first although the tests expect French answers first: the order of
        // the results must follow the language numbers, not the registration.
        for (eLangue langue : {eLangue::Anglais, eLangue::Francais}) {
            auto &m = *modules.emplace_back(std::make_unique<NiceMock<fixture::ModuleFake>>());
            ON_CALL(m, DonneLangue()).WillByDefault(Return(langue));
            ON_CALL(m, CreeInterfaceRovavo(_, _))
                .WillByDefault([this, langue](ContextePerso const &c, InterfaceRovavoML *ml) {
                    // fr and en only observe the interface. They are set when the factory runs, so
                    // they are null until the multilingual interface has asked the module for it.
                    auto *i = new NiceMock<InterfaceIndex>(c, ml, langue);
                    (langue == eLangue::Francais ? fr : en) = i;
                    return i;
                });
            DonneRegistreModulesDeLangue()->modules.push_back(&m);
        }
        interface.reset(InterfaceRovavoImpl::CreeInstance(contexte));
        ASSERT_TRUE(dynamic_cast<InterfaceRovavoML *>(interface.get()));
        // The tests dereference both pointers without a check, so setup stops here if a factory
        // was not called.
        ASSERT_TRUE(fr && en);
    }
    void TearDown() override
    {
        // The interface goes before the library is unloaded, while the modules it was built from
        // are still registered.
        interface.reset();
        libparlance::DechargeLib();
    }

    NiceMock<fixture::ContextePersoFake> contexte;
    std::vector<std::unique_ptr<NiceMock<fixture::ModuleFake>>> modules;
    InterfaceIndex *fr = nullptr;
    InterfaceIndex *en = nullptr;
    std::unique_ptr<InterfaceRovavo> interface;
};

TEST_F(IndexDefLocML, ChaqueLangueDuMasqueEstDemandeeASonInterface)
{
    lexicalfactice::MotFaux const mot(u"banque", 5);
    struct Cas {
        unsigned masque;
        std::vector<uint32_t> articles;
        std::vector<int32_t> locutions;
    };
    // With both bits, 2 | 4 = 6, the articles are 10 then 20 and the locutions 105 then 205. With
    // English alone, 4, French adds nothing. Bits of languages without an interface, and an empty
    // mask, give empty lists and no error.
    Cas const cas[] = {
        {Bit(eLangue::Francais) | Bit(eLangue::Anglais), {10, 20}, {105, 205}},
        {Bit(eLangue::Anglais), {20}, {205}},
        {Bit(eLangue::Invalide) | Bit(eLangue::Autre), {}, {}},
        {0, {}, {}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.masque);
        // The records are emptied for each case, otherwise masks from the previous case would be
        // checked again.
        fr->masques.clear();
        en->masques.clear();
        std::list<AnalogieMot> analogies;
        interface->DonneAnalogiesMot(&mot, analogies, c.masque);
        std::vector<uint32_t> articles;
        for (AnalogieMot const &a : analogies) {
            articles.push_back(a.noMot);
            // The number must agree with the language the hit carries, since that language later
            // decides which interface receives it.
            EXPECT_EQ(a.noMot, 10 * static_cast<uint32_t>(a.Langue()));
        }
        EXPECT_EQ(articles, c.articles);
        std::list<int32_t> nos;
        interface->DonneLocutionsNoMot(5, nos, c.masque);
        EXPECT_EQ(std::vector<int32_t>(nos.begin(), nos.end()), c.locutions);
        // Each interface is asked with its own bit alone.
        for (unsigned m : fr->masques)
            EXPECT_EQ(m, Bit(eLangue::Francais));
        for (unsigned m : en->masques)
            EXPECT_EQ(m, Bit(eLangue::Anglais));
    }
    std::list<AnalogieMot> analogies;
    // A null word gives no hit even with all the bits set.
    interface->DonneAnalogiesMot(nullptr, analogies, ~0u);
    EXPECT_TRUE(analogies.empty());
}

TEST_F(IndexDefLocML, UnResultatVaALInterfaceDeSaLangue)
{
    AnalogieMot a;
    a.noMot = 42;
    a.MetsLangue(eLangue::Anglais);
    InfoLocutionAnalogie details;
    // The test owns the word returned, hence the unique_ptr.
    std::unique_ptr<InterfaceRovavo_MotResultat> mot(interface->DonneMotAnalogie(a, details));
    ASSERT_NE(mot, nullptr);
    EXPECT_EQ(mot->DonneLangue(), eLangue::Anglais);
    EXPECT_EQ(details.noPremier, 7u);
    // The number 42 arrives unchanged at the English interface, and the French one is not
    // consulted.
    EXPECT_EQ(en->demandes, std::vector<uint32_t>{42});
    EXPECT_TRUE(fr->demandes.empty());
    // A hit of no language, or of another, has no interface: nothing, details
    // emptied.
    for (eLangue langue : {eLangue::Invalide, eLangue::Autre, static_cast<eLangue>(9)}) {
        a.MetsLangue(langue);
        // A leftover value is planted before each call, so the comparison with a fresh structure
        // proves that the details are emptied even when no word is found.
        details.noTroisieme = 3;
        EXPECT_EQ(interface->DonneMotAnalogie(a, details), nullptr);
        EXPECT_EQ(details, InfoLocutionAnalogie());
    }
}

TEST_F(IndexDefLocML, LesFormesDUnMotSontCellesDeSaLangue)
{
    lexicalfactice::MotFaux const bank(u"bank", 5, eLangue::Anglais, u"EN");
    // No interface is registered for this word's language. Its own spelling must still come out,
    // without a language's marker.
    lexicalfactice::MotFaux const autre(u"x", 5, eLangue::Autre, u"**");
    std::set<UniChaine> formes;
    interface->DonneFormesASurligner(&bank, formes);
    EXPECT_EQ(formes, (std::set<UniChaine>{UniChaine(u"bank"), UniChaine(u"en")}));
    // The forms are added to the set, so those of the first word have to be removed first.
    formes.clear();
    interface->DonneFormesASurligner(&autre, formes);
    EXPECT_EQ(formes, std::set<UniChaine>{UniChaine(u"x")});
}

TEST(IndexDefLocSansLangue, LeMoteurSeulNeTrouveRien)
{
    NiceMock<fixture::ContextePersoFake> contexte;
    InterfaceRovavoSansLangue interface(contexte);
    lexicalfactice::MotFaux const mot(u"banque", 5);
    std::list<AnalogieMot> analogies;
    // The mask asks for all languages, so the empty answer comes from the interface itself and not
    // from a missing bit.
    interface.DonneAnalogiesMot(&mot, analogies, ~0u);
    EXPECT_TRUE(analogies.empty());
    std::list<int32_t> nos;
    interface.DonneLocutionsNoMot(5, nos, ~0u);
    EXPECT_TRUE(nos.empty());
    AnalogieMot a;
    a.noMot = 5;
    a.MetsLangue(eLangue::Francais);
    InfoLocutionAnalogie details;
    // Set beforehand to show that a failed request resets the details here too.
    details.indicateur = 1;
    EXPECT_EQ(interface.DonneMotAnalogie(a, details), nullptr);
    EXPECT_EQ(details, InfoLocutionAnalogie());
    // The forms of a word to highlight: its spelling and its canonical form.
    lexicalfactice::MotFaux flechi(u"banques", 5);
    flechi.canonique = UniChaine(u"banque");
    std::set<UniChaine> formes;
    interface.DonneFormesASurligner(&flechi, formes);
    // A null word adds nothing and leaves the forms already collected in the set.
    interface.DonneFormesASurligner(nullptr, formes);
    EXPECT_EQ(formes, (std::set<UniChaine>{UniChaine(u"banque"), UniChaine(u"banques")}));
}

} // namespace
