/*
 * Checks which lexical interface gets built for the loaded language modules, and how the
 * multilingual one hands an operation to the interface of the right language. Fake modules enter
 * the global registry and note the interfaces they create in a shared list, so a test can compare
 * pointers with what the code returns. Modules are registered before the interface is built, and
 * their load order fixes the positions in that list. A table of cases runs the same routing test
 * over several operations. The last tests cover fragments, a change of context, neutral answers
 * without a language, and the random pick.
 */
#include "libparlance/lexical/InterfaceRovavoML.h"

#include <memory>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/lexical/InterfaceRovavoSansLangue.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/FauxMoteur.h"
#include "libparlance/tests/lexical/RechercheFactice.h"
#include "libparlance/text/IdentificateurMotUniversel.h"

namespace {

using lexicalfactice::InterfaceLangue;
using testing::_;
using testing::NiceMock;
using testing::Return;

// The registry of loaded modules holds the fake modules of a test, in load
// order, and is emptied again at the end.
class InterfaceRovavoCreation : public testing::Test {
protected:
    // The registry holds raw pointers to modules owned by the fixture. TearDown runs before the
    // fixture's members are destroyed, so the registry lets go of them while they still exist.
    void TearDown() override { libparlance::DechargeLib(); }

    // A fake module of a language whose interfaces are InterfaceLangue, recorded in
    // creees (owner included).
    NiceMock<fixture::ModuleFake> &Module(eLangue langue)
    {
        // Held through unique_ptr so that a module's address stays the same when the vector grows;
        // the registry and the returned reference both depend on it.
        auto &m = *modules.emplace_back(std::make_unique<NiceMock<fixture::ModuleFake>>());
        ON_CALL(m, DonneLangue()).WillByDefault(Return(langue));
        // A default action rather than an expectation, so a test may replace it with its own
        // EXPECT_CALL on the returned module.
        ON_CALL(m, CreeInterfaceRovavo(_, _))
            .WillByDefault([this, langue](ContextePerso const &c, InterfaceRovavoML *ml) {
                // Ownership leaves with the returned pointer. The copy in creees owns nothing and
                // is valid only while the interface lives.
                auto *i = new NiceMock<InterfaceLangue>(c, ml, langue);
                creees.push_back(i);
                return i;
            });
        DonneRegistreModulesDeLangue()->modules.push_back(&m);
        return m;
    }

    NiceMock<fixture::ContextePersoFake> contexte;
    std::vector<std::unique_ptr<NiceMock<fixture::ModuleFake>>> modules;
    std::vector<InterfaceLangue *> creees;
};

TEST_F(InterfaceRovavoCreation, NoModuleGivesTheNoLanguageInterface)
{
    std::unique_ptr<InterfaceRovavo> const i = InterfaceRovavo::CreeInstanceUnique(contexte);
    EXPECT_TRUE(dynamic_cast<InterfaceRovavoSansLangue *>(i.get()));
    // Addresses are compared, so the interface must refer to the caller's context and not to a
    // copy of it.
    EXPECT_EQ(&i->DonneContextePerso(), &contexte);
}

TEST_F(InterfaceRovavoCreation, OneModuleGivesItsOwnStandaloneInterface)
{
    Module(eLangue::Anglais);
    std::unique_ptr<InterfaceRovavo> const i = InterfaceRovavo::CreeInstanceUnique(contexte);
    ASSERT_EQ(creees.size(), 1u);
    EXPECT_EQ(i.get(), creees[0]);
    // A null multilingual parent marks an interface that stands alone.
    EXPECT_EQ(creees[0]->DonneInterfaceML(), nullptr);
}

TEST_F(InterfaceRovavoCreation, TwoModulesGiveAMultilingualInterfaceOwningOnePerLanguage)
{
    Module(eLangue::Anglais);
    Module(eLangue::Francais);
    std::unique_ptr<InterfaceRovavo> const i(InterfaceRovavoImpl::CreeInstance(contexte));
    auto *ml = dynamic_cast<InterfaceRovavoML *>(i.get());
    ASSERT_TRUE(ml);
    // An assertion, not an expectation: the lines below index creees and must not run if an
    // interface is missing.
    ASSERT_EQ(creees.size(), 2u);
    EXPECT_EQ(creees[0]->DonneInterfaceML(), ml);
    EXPECT_EQ(ml->DonneInterfaceRovavoPourLangue(eLangue::Anglais), creees[0]);
    EXPECT_EQ(ml->DonneInterfaceRovavoPourLangue(eLangue::Francais), creees[1]);
    // None and other stand for the first module's language.
    EXPECT_EQ(ml->DonneInterfaceRovavoPourLangue(eLangue::Invalide), creees[0]);
    EXPECT_EQ(ml->DonneInterfaceRovavoPourLangue(eLangue::Autre), creees[0]);
    // Neither 7 nor -1 is the language of a loaded module. Unlike Invalide and Autre, they get
    // null and do not fall back to the first module.
    EXPECT_EQ(ml->DonneInterfaceRovavoPourLangue(static_cast<eLangue>(7)), nullptr);
    EXPECT_EQ(ml->DonneInterfaceRovavoPourLangue(static_cast<eLangue>(-1)), nullptr);
}

TEST_F(InterfaceRovavoCreation, MissingInterfaceIsAskedAgainAndUnloadedLanguageStaysNull)
{
    auto &fr = Module(eLangue::Francais);
    Module(eLangue::Autre);
    // The French module has nothing to give at first.
    EXPECT_CALL(fr, CreeInterfaceRovavo(_, _)).WillOnce(Return(nullptr)).WillRepeatedly([this](auto const &c, auto *ml) {
        // The expectation replaces the default action of Module, so it has to record the new
        // interface in creees itself.
        auto *i = new NiceMock<InterfaceLangue>(c, ml, eLangue::Francais);
        creees.push_back(i);
        return i;
    });
    InterfaceRovavoML ml(contexte);
    // Building ml already asks the modules for their interfaces, which uses up the single null
    // answer. This lookup therefore has to ask the French module a second time.
    InterfaceRovavo *francais = ml.DonneInterfaceRovavoPourLangue(eLangue::Francais);
    ASSERT_NE(francais, nullptr);
    // Another request would produce a new object, so an equal pointer proves that the late
    // interface was kept.
    EXPECT_EQ(ml.DonneInterfaceRovavoPourLangue(eLangue::Francais), francais) << "created once";
    EXPECT_EQ(ml.DonneInterfaceRovavoPourLangue(eLangue::Anglais), nullptr);
}

// Which per-language interface receives each forwarded operation.
struct CasAiguillage {
    // Becomes part of the generated test name, so it must be unique in the table and hold only
    // characters GoogleTest accepts there.
    char const *nom;
    // Runs the operation on the multilingual interface with arguments of the language.
    std::function<void(InterfaceRovavoML &, eLangue)> appel;
    // Expects the call on the interface that must receive it.
    std::function<void(InterfaceLangue &)> attente;
};

class InterfaceRovavoMLAiguillage : public InterfaceRovavoCreation,
                                    public testing::WithParamInterface<CasAiguillage> {};

TEST_P(InterfaceRovavoMLAiguillage, TheInterfaceOfTheLanguageConcernedGetsTheCall)
{
    Module(eLangue::Francais);
    Module(eLangue::Anglais);
    InterfaceRovavoML ml(contexte);
    // Both languages are tried on the same ml, so each interface is once the receiver and once the
    // one that must stay silent.
    for (eLangue langue : {eLangue::Francais, eLangue::Anglais}) {
        SCOPED_TRACE(static_cast<int>(langue));
        // French was loaded first and sits at index 0. For Anglais, recoit is creees[1] and autre
        // is creees[0].
        InterfaceLangue &recoit = *creees[langue == eLangue::Francais ? 0 : 1];
        InterfaceLangue &autre = *creees[langue == eLangue::Francais ? 1 : 0];
        GetParam().attente(recoit);
        // Without an argument list the expectation matches any arguments, so a single stray call
        // to the other language fails the test.
        EXPECT_CALL(autre, CreeMotResultatPourForme).Times(0);
        EXPECT_CALL(autre, DonneClasseMot).Times(0);
        EXPECT_CALL(autre, DonneChainesPourHomographes).Times(0);
        EXPECT_CALL(autre, DonneListeHomographes).Times(0);
        EXPECT_CALL(autre, MotResultatAvecFragmentEncoday).Times(0);
        GetParam().appel(ml, langue);
        // Expectations must be dropped before the roles swap: a Times(0) left from the French pass
        // would fail the English one. The default actions survive this call.
        testing::Mock::VerifyAndClearExpectations(&recoit);
        testing::Mock::VerifyAndClearExpectations(&autre);
    }
}

// Builds a word whose last argument is a language mask with the single bit of langue set. The enum
// value must be non-negative and smaller than the width of unsigned, or the shift is undefined.
MotResultatAmbi MotDeLangue(eLangue langue)
{
    return MotResultatAmbi(UniChaine(u"mot"), UniChaine(), UniChaine(), 0, kMotResNormal,
                           1u << static_cast<int>(langue));
}

// Gives an encoded fragment that carries its language in its first two units, the part that a
// later test overwrites to change the language.
UniChaine FragmentDeLangue(eLangue langue)
{
    return IdentificateurMotUniversel(langue, nbk::ChaineN(u"D"), 3, 0, UniChaine(), UniChaine(u"mot"), UniChaine(),
                                      UniChaine(), UniChaine(), 0, 0, {})
        .FragmentEncoday();
}

CasAiguillage const kCasAiguillage[] = {
    {"ClasseSelonLeMot",
     [](InterfaceRovavoML &ml, eLangue l) {
         MotResultatAmbi const m = MotDeLangue(l);
         // The 5 comes from the mock and differs from the 3 given when no language answers, so a
         // call that was not forwarded cannot pass.
         EXPECT_EQ(ml.DonneClasseMot(&m), 5);
     },
     [](InterfaceLangue &i) { EXPECT_CALL(i, DonneClasseMot(_)).WillOnce(Return(5)); }},
    {"ResultatSelonLaForme",
     [](InterfaceRovavoML &ml, eLangue l) {
         // The expectation of this case sets no action, so the result comes from the default
         // behaviour of InterfaceLangue, and the caller owns it.
         std::unique_ptr<InterfaceRovavo_MotResultat> const m(ml.CreeMotResultatPourForme(
             lexicalfactice::NouvelleForme(u"forme", 1, u"X", l), 0x100, nbk::ChaineN(u"t")));
         ASSERT_TRUE(m);
         EXPECT_EQ(m->MasqueFormat(), 0x100u);
     },
     [](InterfaceLangue &i) { EXPECT_CALL(i, CreeMotResultatPourForme(_, 0x100u, _)); }},
    {"HomographesSelonLeMot",
     [](InterfaceRovavoML &ml, eLangue l) {
         MotResultatAmbi const m = MotDeLangue(l);
         std::set<UniChaine> chaines;
         ml.DonneChainesPourHomographes(m, chaines);
         std::list<InterfaceRovavo_MotResultat *> liste;
         ml.DonneListeHomographes(m, UniChaine(u"mot"), liste, true, 6);
     },
     [](InterfaceLangue &i) {
         EXPECT_CALL(i, DonneChainesPourHomographes(_, _));
         EXPECT_CALL(i, DonneListeHomographes(_, _, _, true, 6u));
     }},
    {"FragmentSelonSonPrefixe",
     [](InterfaceRovavoML &ml, eLangue l) {
         // Percent-escaped as in a link.
         UniChaine const echappe = FragmentDeLangue(l).DonneChaineEchappayPourcent(UniChaine(), UniChaine(u"+/="));
         // The last argument is true here, where the fragment is escaped, and false in the tests
         // that pass a raw fragment.
         EXPECT_EQ(ml.MotResultatAvecFragmentEncoday(echappe, nullptr, false, true), nullptr);
     },
     [](InterfaceLangue &i) {
         EXPECT_CALL(i, MotResultatAvecFragmentEncoday(_, nullptr, false, true))
             .WillOnce([](UniChaine const &f, UniChaine *, bool, bool) {
                 EXPECT_TRUE(IdentificateurMotUniversel::DecodeFragment(f)) << "unescaped before forwarding";
                 return nullptr;
             });
     }},
};
INSTANTIATE_TEST_SUITE_P(Cas, InterfaceRovavoMLAiguillage, testing::ValuesIn(kCasAiguillage),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST_F(InterfaceRovavoCreation, FragmentsOfNoLanguageAreRebuiltHereOthersRefused)
{
    Module(eLangue::Francais);
    Module(eLangue::Anglais);
    InterfaceRovavoML ml(contexte);
    // Set for both languages: neither the ambiguous fragment nor the one with a foreign prefix may
    // reach a language interface.
    for (InterfaceLangue *i : creees)
        EXPECT_CALL(*i, MotResultatAvecFragmentEncoday).Times(0);
    MotResultatAmbi const ambi(UniChaine(u"zorglub"), UniChaine(), UniChaine(), 0, kMotResNormal, 2);
    std::unique_ptr<InterfaceRovavo_MotResultat> const r(
        ml.MotResultatAvecFragmentEncoday(ambi.DonneFragmentEncoday(false), nullptr, false, false));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->ChaineMot().Texte(), u"zorglub");
    // Swaps the two-unit French prefix for one whose language has no module here and leaves the
    // rest of the fragment intact.
    UniChaine const allemand(u"DE" + FragmentDeLangue(eLangue::Francais).Texte().substr(2));
    EXPECT_EQ(ml.MotResultatAvecFragmentEncoday(allemand, nullptr, false, false), nullptr);
}

TEST_F(InterfaceRovavoCreation, LanguageFragmentIsRefusedByTheEngineItself)
{
    InterfaceRovavoSansLangue sans(contexte);
    EXPECT_EQ(sans.MotResultatAvecFragmentEncoday(FragmentDeLangue(eLangue::Francais), nullptr, false, false), nullptr);
    Module(eLangue::Francais);
    NiceMock<InterfaceLangue> seule(contexte, nullptr, eLangue::Francais);
    // The qualified name bypasses virtual dispatch, and with it the mock, so the base class's own
    // implementation is what runs.
    EXPECT_EQ(seule.InterfaceRovavoImpl::MotResultatAvecFragmentEncoday(FragmentDeLangue(eLangue::Francais), nullptr,
                                                                        false, false),
              nullptr);
}

TEST_F(InterfaceRovavoCreation, RebindingReachesEveryLanguage)
{
    Module(eLangue::Francais);
    Module(eLangue::Anglais);
    InterfaceRovavoML ml(contexte);
    NiceMock<fixture::ContextePersoFake> autre;
    // Each expectation wants exactly one call with the address of the new context, and must be set
    // before ml is rebound.
    for (InterfaceLangue *i : creees)
        EXPECT_CALL(*i, MetsContextePerso(&autre));
    ml.MetsContextePerso(&autre);
    EXPECT_EQ(&ml.DonneContextePerso(), &autre);
}

TEST_F(InterfaceRovavoCreation, UnloadedLanguageAnswersNeutrally)
{
    // Two modules are loaded but neither is English, so the English word and form below have no
    // interface to go to.
    Module(eLangue::Francais);
    Module(eLangue::Autre);
    InterfaceRovavoML ml(contexte);
    MotResultatAmbi const anglais = MotDeLangue(eLangue::Anglais);
    EXPECT_EQ(ml.DonneClasseMot(&anglais), 3);
    EXPECT_EQ(ml.CreeMotResultatPourForme(lexicalfactice::NouvelleForme(u"x", 1, u"EN", eLangue::Anglais), 0,
                                          nbk::ChaineN()),
              nullptr);
    std::set<UniChaine> chaines;
    ml.DonneChainesPourHomographes(anglais, chaines);
    EXPECT_TRUE(chaines.empty());
}

TEST_F(InterfaceRovavoCreation, NoLanguageAnswersNeutrally)
{
    InterfaceRovavoSansLangue sans(contexte);
    MotResultatAmbi const m = MotDeLangue(eLangue::Francais);
    EXPECT_EQ(sans.DonneClasseMot(&m), 3);
    EXPECT_EQ(sans.CreeMotResultatPourForme(lexicalfactice::NouvelleForme(u"x", 1), 0, nbk::ChaineN()), nullptr);
    EXPECT_EQ(sans.DonneInterfaceRovavoPourLangue(eLangue::Francais), nullptr);
    EXPECT_FALSE(sans.AHomographe(m));
    EXPECT_FALSE(sans.AMotsComposes(0));
}

TEST_F(InterfaceRovavoCreation, RandomPickTriesEachLanguageOnceUntilOneAnswers)
{
    Module(eLangue::Francais);
    Module(eLangue::Anglais);
    InterfaceRovavoML ml(contexte);
    std::vector<InterfaceRovavo *> essayees;
    // A non-null marker that is compared but never dereferenced. Finding null afterwards proves
    // that the pick reset the result itself.
    InterfaceRovavo_MotResultat *resultat = reinterpret_cast<InterfaceRovavo_MotResultat *>(1);
    // Mask 6 is 2 + 4, the bits of the two loaded languages. The callback leaves resultat alone,
    // so the pick must go on to the second one.
    ml.ChoisisSelonLanguesAuHasard(6, [&](InterfaceRovavo &i) { essayees.push_back(&i); }, resultat);
    EXPECT_EQ(resultat, nullptr) << "no language found a word";
    ASSERT_EQ(essayees.size(), 2u);
    // The order is random, so the test can only require that the two differ.
    EXPECT_NE(essayees[0], essayees[1]);

    MotResultatAmbi trouve = MotDeLangue(eLangue::Anglais);
    essayees.clear();
    ml.ChoisisSelonLanguesAuHasard(
        6,
        [&](InterfaceRovavo &i) {
            essayees.push_back(&i);
            // The callback writes the same variable that is passed as the last argument, which is
            // how the pick learns that a word was found.
            resultat = &trouve;
        },
        resultat);
    EXPECT_EQ(resultat, &trouve);
    EXPECT_EQ(essayees.size(), 1u) << "the first answer ends the pick";

    essayees.clear();
    // resultat still points to trouve on entry, yet the callback must run: an old result does not
    // count as an answer.
    ml.ChoisisSelonLanguesAuHasard(1u << 3, [&](InterfaceRovavo &i) { essayees.push_back(&i); }, resultat);
    ASSERT_EQ(essayees.size(), 1u);
    EXPECT_EQ(essayees[0], creees[0]) << "other stands for the first module's language";
}

} // namespace
