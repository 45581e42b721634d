/*
 * Tests the two functions that identify words in a given context, with a fake controller in place
 * of the real analysis. The fixture installs a static factory that hands over one prepared
 * controller, the tests script what that controller answers, and the functions under test then
 * take, use and destroy it. Live counters, raised by the fakes' constructors and lowered by their
 * destructors, show what is still owned after the normal, empty and throwing paths. Expectations
 * must be set before the call under test, since the controller leaves the fixture when the factory
 * runs.
 */
#include "libparlance/text/IdentificationMots.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/types/CtrlCorrSimple.h"
#include "libparlance/types/MotAnalyse.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"

namespace {

using ::testing::_;
using ::testing::Invoke;

// A word result of the lexicon; what only the language modules answer is empty.
class MotLexique : public fixture::MotResultatImplNeutre {
public:
    using fixture::MotResultatImplNeutre::MotResultatImplNeutre;
    IdMot DonneIdMot() const override { return {}; }
    double DonneScorePertinence(uint32_t, uint32_t) const override { return 0; }
    eLangue DonneLangue() const override { return eLangue::Francais; }
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> Traductions(eLangue, InterfaceRovavo *) const override
    {
        return {};
    }
    int32_t DonneFreqTotaleDuMot() const override { return 0; }
};

// A word result that says whether a multi-word search keeps it and counts the
// live results, to see that every one is released.
class MotCompte : public MotLexique {
public:
    // Holds a reference to the test's counter, so the counter must outlive the object.
    // Construction adds one and destruction takes one away, which makes the balance equal to the
    // objects still owned.
    MotCompte(int &vivants, bool garde) : vivants(vivants), garde(garde) { ++vivants; }
    ~MotCompte() override { --vivants; }
    // Replaces the inherited answer by a scripted one, so that the filter of the multi-word search
    // is tested apart from the rule that the last test checks on MotLexique.
    bool AcceptePourRechercheMultimot() const override { return garde; }

private:
    int &vivants;
    bool garde;
};

class CtrlCorrSimpleFake : public CtrlCorrSimple {
public:
    // Counts itself like MotCompte. A count back at zero also means that gmock has checked the
    // expectations, because it verifies them when the mock is destroyed.
    explicit CtrlCorrSimpleFake(int &vivants) : vivants(vivants) { ++vivants; }
    ~CtrlCorrSimpleFake() override { --vivants; }
    MOCK_METHOD(std::unique_ptr<InterfaceRovavo_MotResultat>, IdentifieMot, (UniChaine const &, int &, int &),
                (override));
    MOCK_METHOD(void, AnalyseEtCollecteMots,
                (UniChaine const &, (std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> &)), (override));
    MOCK_METHOD(void, DonneMotsAnalyseLexicale, (UniChaine const &, (std::vector<std::unique_ptr<MotAnalyse>> &)),
                (override));
    MOCK_METHOD(void, DonneMotsAnalyses, (UniChaine const &, (std::vector<std::unique_ptr<MotAnalyse>> &)),
                (override));

private:
    int &vivants;
};

// Installs a factory that hands out one prepared controller, and counts controllers
// and word results alive.
struct IdentificationMotsContexte : ::testing::Test {
    IdentificationMotsContexte()
    {
        ctrl = std::make_unique<CtrlCorrSimpleFake>(ctrlsVivants);
        CtrlCorrSimple::MetsFabrique([this](ContextePerso const &c, eLangue l) -> std::unique_ptr<CtrlCorrSimple> {
            // Compares addresses: the context must reach the factory as the same object, not as a
            // copy.
            EXPECT_EQ(&c, &contexte);
            langueDemandee = l;
            // The move empties ctrl, so a second request would get a null controller. A test that
            // needs another one must prepare it first, as the exception case does.
            return std::move(ctrl);
        });
    }
    // Removes the factory, whose lambda holds a pointer to this fixture and would dangle in the
    // next test.
    ~IdentificationMotsContexte() override { CtrlCorrSimple::MetsFabrique({}); }

    // The controller collects these words: (kept by a multi-word search).
    void Collecte(std::vector<int> garde, bool puisEchoue = false)
    {
        // Expects one call, which fills the list from garde: a negative number adds a null result,
        // zero a result the search rejects, another number one it keeps. {1, 0, -1} thus gives
        // kept, rejected, null. With puisEchoue the list is filled first and the exception thrown
        // after, so results that already exist must be released during unwinding.
        EXPECT_CALL(*ctrl, AnalyseEtCollecteMots(_, _))
            .WillOnce(Invoke([this, garde, puisEchoue](UniChaine const &,
                                                       std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> &l) {
                for (int g : garde)
                    if (g < 0)
                        l.push_back(nullptr);
                    else
                        l.push_back(std::make_unique<MotCompte>(motsVivants, g != 0));
                if (puisEchoue)
                    throw std::runtime_error("analyse interrompue");
            }));
    }

    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    int ctrlsVivants = 0;
    int motsVivants = 0;
    // Starts at a value that no test asks for, so a match proves that the factory received the
    // language.
    eLangue langueDemandee = eLangue::Invalide;
    // Declared after ctrlsVivants and so destroyed before it: a controller that no call took still
    // has a live counter to lower.
    std::unique_ptr<CtrlCorrSimpleFake> ctrl;
};

TEST_F(IdentificationMotsContexte, LeMotIdentifieAppartientALAppelantEtLeControleurEstDetruit)
{
    EXPECT_CALL(*ctrl, IdentifieMot(_, _, _)).WillOnce(Invoke([this](UniChaine const &t, int &debut, int &fin) {
        EXPECT_EQ(t, UniChaine(u"Les portes claquent."));
        EXPECT_EQ(debut, 4);
        fin = 10; // the identification widens the word
        return std::make_unique<MotCompte>(motsVivants, true);
    }));
    // Both bounds go in by reference. fin starts at 9, and the 10 set by the fake must come back
    // to the caller.
    int debut = 4, fin = 9;
    // Belongs to the test and lives until its end, so it counts for one in motsVivants. With the
    // returned word this gives the 2 expected below, which also shows that the call did not
    // destroy it.
    MotCompte ignore(motsVivants, true);
    std::unique_ptr<InterfaceRovavo_MotResultat> mot(libparlance::IdentifieMotDansContexte(
        contexte, UniChaine(u"Les portes claquent."), debut, fin, eLangue::Francais, &ignore));
    ASSERT_NE(mot, nullptr);
    EXPECT_EQ(fin, 10);
    EXPECT_EQ(langueDemandee, eLangue::Francais);
    // The controller is already gone here while mot is still owned, so the returned word must not
    // depend on it.
    EXPECT_EQ(ctrlsVivants, 0);
    EXPECT_EQ(motsVivants, 2);
}

TEST_F(IdentificationMotsContexte, SansMotSansControleurOuSurExceptionRienNeFuit)
{
    EXPECT_CALL(*ctrl, IdentifieMot(_, _, _)).WillOnce(Invoke([](UniChaine const &, int &, int &) {
        return std::unique_ptr<InterfaceRovavo_MotResultat>();
    }));
    int debut = 0, fin = 3;
    EXPECT_EQ(libparlance::IdentifieMotDansContexte(contexte, UniChaine(u"Les"), debut, fin, eLangue::Anglais,
                                                    nullptr),
              nullptr);
    EXPECT_EQ(ctrlsVivants, 0);

    // The first call took the previous controller and destroyed it, so a new one is needed, with
    // its own expectation.
    ctrl = std::make_unique<CtrlCorrSimpleFake>(ctrlsVivants);
    EXPECT_CALL(*ctrl, IdentifieMot(_, _, _))
        .WillOnce(Invoke([](UniChaine const &, int &, int &) -> std::unique_ptr<InterfaceRovavo_MotResultat> {
            // The lambda states its return type because a body that just throws would be deduced
            // as void, which does not fit the mock.
            throw std::runtime_error("analyse interrompue");
        }));
    EXPECT_THROW(libparlance::IdentifieMotDansContexte(contexte, UniChaine(u"Les"), debut, fin, eLangue::Anglais,
                                                       nullptr),
                 std::runtime_error);
    EXPECT_EQ(ctrlsVivants, 0) << "the controller is destroyed when the identification throws";

    // With no factory there is no controller to ask, and the call is expected to return null
    // instead of throwing.
    CtrlCorrSimple::MetsFabrique({});
    EXPECT_EQ(libparlance::IdentifieMotDansContexte(contexte, UniChaine(u"Les"), debut, fin, eLangue::Anglais,
                                                    nullptr),
              nullptr);
}

TEST_F(IdentificationMotsContexte, LesMotsGardesSontNumerotesDansLOrdreDuTexte)
{
    // Six results: three kept, two rejected and one null. The numbers count kept words, not places
    // in the list, so the first, fourth and sixth get 1, 2 and 3. With the word already in mots
    // that makes four results, numbered 42, 1, 2, 3.
    Collecte({1, 0, -1, 1, 0, 1});
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> mots;
    mots.push_back(std::make_unique<MotCompte>(motsVivants, true)); // already there: kept, not renumbered
    static_cast<MotCompte &>(*mots[0]).MetsDebut(42);
    libparlance::IdentifieMotsDansContextePourRechercheMultimot(contexte, UniChaine(u"a b c d e"), eLangue::Francais,
                                                                mots);
    ASSERT_EQ(mots.size(), 4u);
    std::vector<int> numeros;
    for (auto const &m : mots)
        numeros.push_back(static_cast<MotResultatImpl const &>(*m).DonneDebut());
    EXPECT_EQ(numeros, (std::vector<int>{42, 1, 2, 3}));
    EXPECT_EQ(motsVivants, 4) << "the rejected results are destroyed";
    EXPECT_EQ(ctrlsVivants, 0);
}

TEST_F(IdentificationMotsContexte, UnResultatQuiNEstPasUnMotDuLexiqueEstRejete)
{
    // Built on MotResultatNeutre instead of MotResultatImplNeutre, so it answers the interface
    // without being a MotLexique. Its counter shows that the rejected object is destroyed, not
    // just left out of the list.
    struct MotEtranger : fixture::MotResultatNeutre {
        explicit MotEtranger(int &vivants) : vivants(vivants) { ++vivants; }
        ~MotEtranger() override { --vivants; }
        IdMot DonneIdMot() const override { return {}; }
        UniChaine ChaineMot() const override { return {}; }
        double DonneScorePertinence(uint32_t, uint32_t) const override { return 0; }
        eLangue DonneLangue() const override { return eLangue::Francais; }
        std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> Traductions(eLangue, InterfaceRovavo *) const override
        {
            return {};
        }
        nbk::ChaineN IdentDico() const override { return {}; }
        int32_t DonneFreqTotaleDuMot() const override { return 0; }
        UniChaine FormeCanonique() const override { return {}; }
        UniChaine FormeCanoniqueSansAffixes() const override { return {}; }
        UniChaine ChaineCategPourTri() const override { return {}; }
        int32_t NoMot() const override { return 1; }
        int32_t NoMotRepresentant() const override { return 1; }
        int &vivants;
    };
    EXPECT_CALL(*ctrl, AnalyseEtCollecteMots(_, _))
        .WillOnce(Invoke([this](UniChaine const &, std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> &l) {
            l.push_back(std::make_unique<MotEtranger>(motsVivants));
        }));
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> mots;
    libparlance::IdentifieMotsDansContextePourRechercheMultimot(contexte, UniChaine(u"a"), eLangue::Francais, mots);
    EXPECT_TRUE(mots.empty());
    EXPECT_EQ(motsVivants, 0);
}

TEST_F(IdentificationMotsContexte, UneAnalyseQuiEchoueLibereTout)
{
    // Three results, one of them to be rejected, exist when the exception leaves the controller.
    // The caller's list must stay empty, so nothing collected may reach it before the analysis has
    // ended.
    Collecte({1, 1, 0}, true);
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> mots;
    EXPECT_THROW(libparlance::IdentifieMotsDansContextePourRechercheMultimot(contexte, UniChaine(u"a b c"),
                                                                             eLangue::Francais, mots),
                 std::runtime_error);
    EXPECT_TRUE(mots.empty());
    EXPECT_EQ(motsVivants, 0);
    EXPECT_EQ(ctrlsVivants, 0);
}

TEST(IdentificationMotsParDefaut, UnMotDuLexiqueEstGardeUnMotSansNumeroNon)
{
    // MotLexique is used directly because MotCompte would hide the inherited rule behind its
    // scripted flag. The two cases differ in construction: one is given 12 and the text "porte",
    // the other nothing.
    EXPECT_TRUE(MotLexique(12, 12, UniChaine(u"porte"), 0, {}, {}, kMotResNormal, {}, nullptr)
                    .AcceptePourRechercheMultimot());
    EXPECT_FALSE(MotLexique().AcceptePourRechercheMultimot());
}

} // namespace
