// The operations the etymology's completion calls reach the interface of the
// language they name (or of the word's language); without it they answer
// neutrally.

#include <memory>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/lexical/InterfaceRovavoML.h"
#include "libparlance/lexical/InterfaceRovavoSansLangue.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/FauxMoteur.h"
#include "libparlance/tests/lexical/RechercheFactice.h"

namespace {

using lexicalfactice::InterfaceLangue;
using testing::_;
using testing::NiceMock;
using testing::Return;

// Registers mock modules for chosen languages, builds the multilingual interface over them and
// checks which language interface a call ends in. Module must run before the interface is built,
// since the interface takes its languages from the registry. The tests then fetch the mocks back
// through DonneInterfaceRovavoPourLangue and set expectations on them, so a call sent to the wrong
// language fails. The second test has only French, to see what is answered when the language is
// absent.
class InterfaceRovavoMLEtymologie : public testing::Test {
protected:
    // The registry holds plain pointers to the modules, so it is emptied before the fixture's
    // members are destroyed.
    void TearDown() override { libparlance::DechargeLib(); }

    void Module(eLangue langue)
    {
        auto &m = *modules.emplace_back(std::make_unique<NiceMock<fixture::ModuleFake>>());
        ON_CALL(m, DonneLangue()).WillByDefault(Return(langue));
        ON_CALL(m, CreeInterfaceRovavo(_, _))
            .WillByDefault([this, langue](ContextePerso const &c, InterfaceRovavoML *ml) {
                auto *i = new NiceMock<InterfaceLangue>(c, ml, langue);
                creees.push_back(i);
                return i;
            });
        DonneRegistreModulesDeLangue()->modules.push_back(&m);
    }

    NiceMock<fixture::ContextePersoFake> contexte;
    std::vector<std::unique_ptr<NiceMock<fixture::ModuleFake>>> modules;
    std::vector<InterfaceLangue *> creees;
};

TEST_F(InterfaceRovavoMLEtymologie, NumbersGoToTheLanguageNamed)
{
    Module(eLangue::Francais);
    Module(eLangue::Anglais);
    InterfaceRovavoML ml(contexte);
    // The cast gives access to the mock behind the interface, on which the expectations are set.
    auto *pf = dynamic_cast<InterfaceLangue *>(ml.DonneInterfaceRovavoPourLangue(eLangue::Francais));
    auto *pa = dynamic_cast<InterfaceLangue *>(ml.DonneInterfaceRovavoPourLangue(eLangue::Anglais));
    // Two distinct objects are required, or the expectations could not tell one language from the
    // other.
    ASSERT_TRUE(pf && pa && pf != pa);
    InterfaceLangue &francais = *pf;
    InterfaceLangue &anglais = *pa;
    // Both languages are present, so the French interface must stay silent when English is named;
    // it is not tried as a second choice.
    EXPECT_CALL(francais, DonneChaineMotPourNoMot(_, _)).Times(0);
    EXPECT_CALL(anglais, DonneChaineMotPourNoMot(7, eLangue::Anglais)).WillOnce(Return(UniChaine(u"tree")));
    EXPECT_CALL(anglais, DonneChaineCategPourNoMot(7, eLangue::Anglais, _)).WillOnce(Return(UniChaine(u"noun")));
    // The two flags differ, so exchanging them on the way would be noticed. The null answer is
    // enough, since only the route is tested here.
    EXPECT_CALL(francais, DonneMotResultatPourNoMot(9, eLangue::Francais, true, false)).WillOnce(Return(nullptr));
    EXPECT_EQ(std::u16string(ml.DonneChaineMotPourNoMot(7, eLangue::Anglais)), u"tree");
    bool masculin = false;
    EXPECT_EQ(std::u16string(ml.DonneChaineCategPourNoMot(7, eLangue::Anglais, &masculin)), u"noun");
    EXPECT_EQ(ml.DonneMotResultatPourNoMot(9, eLangue::Francais, true, false), nullptr);

    // Preparing a word goes to the word's language.
    MotResultatAmbi mot(UniChaine(u"mot"), UniChaine(), UniChaine(), 0, kMotResNormal,
                        1u << static_cast<int>(eLangue::Anglais));
    // The word carries no language argument: its mask has the English bit alone, and that decides
    // the destination. The same pointer must arrive, not a copy.
    EXPECT_CALL(anglais, PrepareMotResultat(&mot));
    EXPECT_CALL(francais, PrepareMotResultat(_)).Times(0);
    ml.PrepareMotResultat(&mot);
}

TEST_F(InterfaceRovavoMLEtymologie, WithoutTheLanguageTheAnswersAreNeutral)
{
    Module(eLangue::Francais);
    InterfaceRovavoML ml(contexte);
    // French is present but is not used in place of English: the answer is null, or an empty
    // string for the texts.
    EXPECT_EQ(ml.DonneMotResultatPourNoMot(3, eLangue::Anglais, true, true), nullptr);
    EXPECT_TRUE(ml.DonneChaineMotPourNoMot(3, eLangue::Anglais).EstVide());
    InterfaceRovavoSansLangue sans(contexte);
    EXPECT_EQ(sans.DonneMotResultatPourNoMot(3, eLangue::Francais, true, true), nullptr);
    // The pointer for the gender may be null.
    EXPECT_TRUE(sans.DonneChaineCategPourNoMot(3, eLangue::Francais, nullptr).EstVide());
    // A null word is accepted here; the call only has to return.
    sans.PrepareMotResultat(nullptr);
}

} // namespace
