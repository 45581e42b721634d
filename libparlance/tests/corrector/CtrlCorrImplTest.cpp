// The corrector controller's creation, options and one-line operations.

#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "libcorekit/strings/UniChemin.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/tests/corrector/CtrlCorrImplFixture.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"

namespace {

using ctrlcorressais::ClientEnregistreur;
using ctrlcorressais::CtrlCorrImplFixture;

// ---- Creation ----

// A module whose lexicon is missing fails its data check (code 100).
fixture::ModuleFixture &ModuleSansLexique(eLangue langue)
{
    // Both modules are built on the first call, whichever language is asked for, and live until
    // the process ends. They are static because registration below is given their address, which
    // must stay valid after this function returns.
    static fixture::ModuleFixture fr(eLangue::Francais, UniChemin(std::u16string_view(u"/absent/lexique.fr.qlx")));
    static fixture::ModuleFixture en(eLangue::Anglais, UniChemin(std::u16string_view(u"/absent/lexique.en.qlx")));
    return langue == eLangue::Francais ? fr : en;
}

// One row of the creation table. The two usable flags pick a working module or one without a
// lexicon, avecTable says whether the caller passes an error table, and cree is the expected
// outcome. echecs is compared only when a table is passed.
struct CasCreation {
    char const *nom;
    bool francaisUtilisable;
    bool anglaisUtilisable;
    bool avecTable;
    bool cree;
    // The languages the table lists under code 100, in load order.
    std::vector<eLangue> echecs;
};

// Modules are registered for the whole process, so the library is unloaded on both sides of each
// row: one row's modules must not serve the next.
class Creation : public ::testing::TestWithParam<CasCreation> {
protected:
    void SetUp() override { libparlance::DechargeLib(); }
    void TearDown() override
    {
        libparlance::DechargeLib();
        // The analysis threads are shared by the process too. The row's controller is a local of
        // the test body, so it is already destroyed when they are stopped here.
        CtrlFilsAnalyse::Commun()->ArreteFils();
    }
    ::testing::NiceMock<fixture::ContextePersoLexique> contexte;
};

TEST_P(Creation, SelonLesModules)
{
    CasCreation const &cas = GetParam();
    // French is registered before English. The row where both fail expects its languages in that
    // same order, so swapping these two calls means revisiting that row.
    libparlance::EnregistreModuleEnProcessus(cas.francaisUtilisable ? &fixture::ModuleFixtureFR()
                                                                    : &ModuleSansLexique(eLangue::Francais));
    libparlance::EnregistreModuleEnProcessus(cas.anglaisUtilisable ? &fixture::ModuleFixtureEN()
                                                                   : &ModuleSansLexique(eLangue::Anglais));
    libparlance::TableErreursChargement erreurs;
    std::unique_ptr<CtrlCorr> ctrl;
    // Only the row with no usable module and no table comes here. It needs its own branch because
    // creation reports the failure by throwing, and the common path below expects a pointer.
    if (!cas.avecTable && !cas.cree) {
        // The refusal is a standard exception carrying its message: a host
        // catching std::exception sees it.
        try {
            ctrl.reset(CtrlCorr::CreeInstance(contexte, nullptr, eLangue::Invalide, nullptr));
            // Without this line, a creation that returned normally would skip the handler and the
            // row would pass unnoticed.
            ADD_FAILURE() << "no exception";
        } catch (std::exception const &e) {
            // The exception is caught as its standard base, as a host would do, then its real type
            // is checked through the address of the caught object.
            EXPECT_NE(dynamic_cast<AucunModuleUtilisable const *>(&e), nullptr);
            EXPECT_STREQ(e.what(), "Aucun module de langue ne peut servir le contexte personnel.");
        }
        return;
    }
    ctrl.reset(CtrlCorr::CreeInstance(contexte, nullptr, eLangue::Invalide, cas.avecTable ? &erreurs : nullptr));
    EXPECT_EQ(ctrl != nullptr, cas.cree);
    // A cast of a null pointer gives null, so this comparison also holds for rows where nothing is
    // created.
    EXPECT_EQ(dynamic_cast<CtrlCorrImpl *>(ctrl.get()) != nullptr, cas.cree);
    if (!cas.avecTable)
        return;
    if (cas.echecs.empty()) {
        EXPECT_TRUE(erreurs.EstVide());
        return;
    }
    // These two checks stop the test on failure instead of continuing: the list is read only if
    // code 100 is present, and indexed only if its size matches the expected one.
    ASSERT_TRUE(erreurs.Contient(libparlance::kErreurVerificationDonnees));
    nbk::ListeC<eLangue> const &langues = erreurs.ValeurPour(libparlance::kErreurVerificationDonnees);
    ASSERT_EQ(langues.Taille(), cas.echecs.size());
    for (std::size_t i = 0; i < cas.echecs.size(); ++i)
        EXPECT_EQ(langues[i], cas.echecs[i]);
}

// One usable language is enough to get a controller, with or without a table. When none is usable,
// the table decides how the failure is told: null with both languages listed, or an exception
// without it.
INSTANTIATE_TEST_SUITE_P(
    Modules, Creation,
    ::testing::Values(CasCreation{"DeuxUtilisables", true, true, true, true, {}},
                      CasCreation{"DeuxUtilisablesSansTable", true, true, false, true, {}},
                      CasCreation{"AnglaisEnEchec", true, false, true, true, {eLangue::Anglais}},
                      CasCreation{"FrancaisEnEchecSansTable", false, true, false, true, {}},
                      CasCreation{"AucunUtilisable", false, false, true, false, {eLangue::Francais, eLangue::Anglais}},
                      CasCreation{"AucunUtilisableSansTable", false, false, false, false, {}}),
    [](auto const &info) { return std::string(info.param.nom); });

TEST(CreationSansModule, SansTableUneExceptionStandard)
{
    // Leaves no module registered, whatever test ran before. This differs from the rows above,
    // where modules exist but fail their check.
    libparlance::DechargeLib();
    ::testing::NiceMock<fixture::ContextePersoLexique> contexte;
    // The delete frees the controller if creation unexpectedly succeeds. The check accepts
    // std::runtime_error or any class derived from it.
    EXPECT_THROW(delete CtrlCorr::CreeInstance(contexte, nullptr, eLangue::Invalide, nullptr), std::runtime_error);
    libparlance::TableErreursChargement erreurs;
    EXPECT_EQ(CtrlCorr::CreeInstance(contexte, nullptr, eLangue::Invalide, &erreurs), nullptr);
    // No module was there to fail a check, so the table stays empty. An empty table therefore does
    // not mean success: the null pointer is what tells the caller.
    EXPECT_TRUE(erreurs.EstVide());
}

// ---- A new controller ----

using Lecture = std::function<bool(CtrlCorr const &)>;
// The getter is held as a function taking the CtrlCorr interface, so a single test body can read
// every option in the table.
struct CasInitial {
    char const *nom;
    Lecture lis;
    bool attendu;
};

// The fixture already brings the test base class, so only the parameter interface is added.
// TestWithParam would bring that base class in a second time.
class ControleurNeuf : public CtrlCorrImplFixture, public ::testing::WithParamInterface<CasInitial> {};

TEST_P(ControleurNeuf, ValeursDeDepart)
{
    CtrlCorrImpl &c = Cree();
    EXPECT_EQ(GetParam().lis(c), GetParam().attendu);
}

// The getter's name serves both as the call and as the test's name. Test names must be unique
// within a suite, so each getter can have one row only.
#define LECTURE(nom, attendu) CasInitial{#nom, [](CtrlCorr const &c) { return c.nom(); }, attendu}
// AnalyseEnCours starts true while EtatAnalyseActif starts false: they are separate facts. The
// first is the flag swapped by ArreteAnalyse and MarqueAnalyseEnCours; the second answers for the
// analysis state, which starts at 5, an inactive value.
INSTANTIATE_TEST_SUITE_P(
    Options, ControleurNeuf,
    ::testing::Values(LECTURE(AnalyseEnCours, true), LECTURE(EtatAnalyseActif, false),
                      LECTURE(EspaceFineDisponible, true), LECTURE(EspaceInsecDisponible, true),
                      LECTURE(SautDeLigneDisponible, true), LECTURE(DonneOptionAnalyse9, true),
                      LECTURE(EstAvantPremierTexte, true), LECTURE(OptionPropositionRemplacement, true),
                      LECTURE(EstAnalyseAvecCorrection, true), LECTURE(EstAnalyseVigimelActive, false),
                      LECTURE(EstTypeAnalyseSpecial, false), LECTURE(EstAnalyseSansFinalisation, false),
                      LECTURE(DonneOptionAnalyse1, false), LECTURE(DonneOptionAnalyse2, false),
                      LECTURE(EstOptionCapaciteSansVigimel, false), LECTURE(EstCorrectionSimple, false),
                      LECTURE(EstModeAnonymisation, false), LECTURE(DonneOptionAnalyse3, false),
                      LECTURE(EstAnalyseVigimelSeulement, false), LECTURE(EstOptionEntiere3Egale5, false),
                      LECTURE(EstCorrectionDeReformulation, false), LECTURE(EstOptionExclusionNeuronale, false),
                      LECTURE(DonneOptionAnalyse4, false), LECTURE(DonneOptionAnalyse5, false),
                      LECTURE(EstTypeAnalyse6a8, false), LECTURE(DonneOptionAnalyse6, false),
                      LECTURE(DonneOptionAnalyse7, false), LECTURE(DonneOptionAnalyse8, false),
                      LECTURE(TexteVientDUnCourriel, false), LECTURE(DonneIndicateurProtege, false)),
    [](auto const &info) { return std::string(info.param.nom); });
#undef LECTURE

TEST_F(CtrlCorrImplFixture, NouveauControleurValeursEntieresEtMasques)
{
    CtrlCorrImpl &c = Cree();
    EXPECT_EQ(c.DonneEtatAnalyse(), 5);
    // In binary, 0xE is 1110 and 6 is 0110: the display mask holds the two active bits and one
    // more.
    EXPECT_EQ(c.DonneLanguesAAfficher(), 0xEu);
    EXPECT_EQ(c.DonneLanguesActives(), 6u);
    EXPECT_EQ(c.DonneAlertesVigimel(), 0);
    EXPECT_EQ(c.NbMesures(), 0u);
    EXPECT_EQ(c.DonneTypeAnalyse(), 0);
    EXPECT_EQ(c.DonneOptionEntiere1(), 0);
    EXPECT_EQ(c.DonneOptionEntiere3(), 0);
    PrefsLing const &prefs = contexte().DonnePrefsPrivees();
    EXPECT_EQ(c.DonneOptionEntiere2(), static_cast<int32_t>(prefs.ModeleNeuroEN()));
    // The English restriction follows the preferences.
    c.MetsTypeAnalyse(0);
    // Type 0 matters here: types 2 and 3 would answer true for both languages and type 1 would
    // lift the restriction, either of which would hide the preference's value.
    EXPECT_EQ(c.EstAnalyseSansCorrectionPourLangue(eLangue::Anglais), prefs.CorrectionNeuronaleEN());
    // Asking about a zone before any text is taken is allowed and answers false.
    EXPECT_FALSE(c.EstZoneMarquee(0));
    EXPECT_EQ(c.DonneClientCorr(), &client);
    EXPECT_NE(c.DonneInterfaceRovavo(), nullptr);
    EXPECT_EQ(c.DonneCtrl(), &c);
    // Addresses are compared, not contents: the controller works on the caller's own context, so
    // that context must outlive it. The casts bring both sides to the same base type and choose
    // the const accessors.
    EXPECT_EQ(&c.DonneContextePerso(), &static_cast<ContextePerso const &>(contexte()));
    EXPECT_EQ(&c.DonnePrefs(), &static_cast<ContextePerso const &>(contexte()).DonnePrefs());
    EXPECT_EQ(&c.DonneProfil(), &static_cast<ContextePerso const &>(contexte()).DonneProfil());
    CtrlCorrImpl const &constant = c;
    EXPECT_EQ(constant.DonneConteneurTexte(), &c.DonneConteneurTexte());
    CtrlCorr::Phrases phrases;
    c.DonnePhrases(phrases);
    EXPECT_TRUE(phrases.empty());
}

// ---- Options: what a setter stores, the getter of the same row answers ----

struct CasOption {
    // Booleans travel as int32_t too, so that one table and one test body serve both kinds of
    // option.
    char const *nom;
    std::function<void(CtrlCorr &, int32_t)> mets;
    std::function<int32_t(CtrlCorr const &)> lis;
    std::vector<int32_t> valeurs;
};

class Options : public CtrlCorrImplFixture, public ::testing::WithParamInterface<CasOption> {};

TEST_P(Options, LeSetterEtLeGetter)
{
    CtrlCorrImpl &c = Cree();
    CasOption const &cas = GetParam();
    // The values go through the same controller one after the other, so each step also shows that
    // the previous value was replaced.
    for (int32_t v : cas.valeurs) {
        cas.mets(c, v);
        EXPECT_EQ(cas.lis(c), v) << v;
    }
}

// The sequence 1, 0, 1 makes the option change whatever its starting value. DonneOptionAnalyse9
// starts true, so its first step proves nothing and the 0 is what shows that the setter works.
#define BOOLEENNE(mets, lis)                                                                                           \
    CasOption{#lis, [](CtrlCorr &c, int32_t v) { c.mets(v != 0); }, [](CtrlCorr const &c) { return int32_t(c.lis()); }, \
              {1, 0, 1}}
// The values include a negative number and zero: the setter must store what it is given, without
// clamping or rejecting it.
#define ENTIERE(mets, lis)                                                                                             \
    CasOption{#lis, [](CtrlCorr &c, int32_t v) { c.mets(v); }, [](CtrlCorr const &c) { return c.lis(); },            \
              {7, -3, 0, 9}}
INSTANTIATE_TEST_SUITE_P(
    Options, Options,
    ::testing::Values(BOOLEENNE(MetsAnalyseVigimelActive, EstAnalyseVigimelActive),
                      BOOLEENNE(MetsCorrectionSimple, EstCorrectionSimple),
                      BOOLEENNE(MetsCorrectionDeReformulation, EstCorrectionDeReformulation),
                      BOOLEENNE(MetsOptionExclusionNeuronale, EstOptionExclusionNeuronale),
                      BOOLEENNE(MetsAnalyseSansFinalisation, EstAnalyseSansFinalisation),
                      BOOLEENNE(MetsOptionAnalyse1, DonneOptionAnalyse1),
                      BOOLEENNE(MetsOptionAnalyse2, DonneOptionAnalyse2),
                      BOOLEENNE(MetsOptionAnalyse3, DonneOptionAnalyse3),
                      BOOLEENNE(MetsOptionAnalyse4, DonneOptionAnalyse4),
                      BOOLEENNE(MetsOptionAnalyse5, DonneOptionAnalyse5),
                      BOOLEENNE(MetsOptionAnalyse6, DonneOptionAnalyse6),
                      BOOLEENNE(MetsOptionAnalyse7, DonneOptionAnalyse7),
                      BOOLEENNE(MetsOptionAnalyse8, DonneOptionAnalyse8),
                      BOOLEENNE(MetsOptionAnalyse9, DonneOptionAnalyse9),
                      BOOLEENNE(MetsAnalyseVigimelSeulement, EstAnalyseVigimelSeulement),
                      BOOLEENNE(MetsIndicateurProtege, DonneIndicateurProtege),
                      ENTIERE(MetsOptionEntiere1, DonneOptionEntiere1), ENTIERE(MetsOptionEntiere2, DonneOptionEntiere2),
                      ENTIERE(MetsOptionEntiere3, DonneOptionEntiere3), ENTIERE(MetsTypeAnalyse, DonneTypeAnalyse),
                      ENTIERE(MetsEtatAnalyse, DonneEtatAnalyse)),
    [](auto const &info) { return std::string(info.param.nom); });
#undef BOOLEENNE
#undef ENTIERE

TEST_F(CtrlCorrImplFixture, OptionsDeriveesDuTypeEtDeLOptionEntiere3)
{
    CtrlCorrImpl &c = Cree();
    // Expected answers for one analysis type. avecCorrection is not the opposite of
    // EstAnalyseSansCorrectionPourLangue: type 3 answers true here, yet the correction table below
    // expects true from that function for both languages.
    struct Cas {
        int32_t type;
        bool special, de6a8, avecCorrection;
    };
    for (Cas const cas : {Cas{0, false, false, true}, Cas{2, true, false, false}, Cas{3, true, false, true},
                          Cas{5, true, false, true}, Cas{6, true, true, true}, Cas{8, true, true, true},
                          Cas{9, true, false, true}}) {
        c.MetsTypeAnalyse(cas.type);
        EXPECT_EQ(c.EstTypeAnalyseSpecial(), cas.special) << cas.type;
        EXPECT_EQ(c.EstTypeAnalyse6a8(), cas.de6a8) << cas.type;
        EXPECT_EQ(c.EstAnalyseAvecCorrection(), cas.avecCorrection) << cas.type;
    }
    // 4 and 6 are the neighbours of 5, so a comparison by range instead of equality would fail.
    for (int32_t v : {4, 5, 6}) {
        c.MetsOptionEntiere3(v);
        EXPECT_EQ(c.EstOptionEntiere3Egale5(), v == 5);
    }
    c.MetsOptionAnalyse10(true); // kept only: nothing reads it
    // The fourth capability counts only while the e-mail check is off.
    c.MetsCapacitesTexteur(false, false, false, true);
    EXPECT_FALSE(c.EspaceFineDisponible());
    EXPECT_FALSE(c.EspaceInsecDisponible());
    EXPECT_FALSE(c.SautDeLigneDisponible());
    EXPECT_TRUE(c.EstOptionCapaciteSansVigimel());
    // Turning the check on is enough to change the answer; the capabilities are not sent again.
    c.MetsAnalyseVigimelActive(true);
    EXPECT_FALSE(c.EstOptionCapaciteSansVigimel());
    // Each call replaces all four capabilities. The true, false, true pattern shows that the
    // second one is stored apart from its neighbours.
    c.MetsCapacitesTexteur(true, false, true, false);
    EXPECT_TRUE(c.EspaceFineDisponible());
    EXPECT_FALSE(c.EspaceInsecDisponible());
    EXPECT_TRUE(c.SautDeLigneDisponible());
    c.MetsEtatAnalyse(5);
    EXPECT_FALSE(c.EtatAnalyseActif());
    c.MetsEtatAnalyse(0);
    EXPECT_TRUE(c.EtatAnalyseActif());
}

// ---- Analysis without correction and neural correction ----

struct CasCorrection {
    // The rule is applied to a controller prepared by the test body, then the three answers are
    // compared. English neural correction has no column because it is expected to be false in
    // every row.
    char const *nom;
    std::function<void(CtrlCorr &)> regle;
    bool sansCorrectionAnglais;
    bool sansCorrectionFrancais;
    bool neuronaleFrancais;
};

class Correction : public CtrlCorrImplFixture, public ::testing::WithParamInterface<CasCorrection> {};

TEST_P(Correction, SelonLesOptions)
{
    // French neural correction needs this setting on. Without it, the rows expecting true would
    // fail, as the separate test after this table shows.
    Reglage *neuronale = reglages.ParCle("reglages.correctionNeuronale");
    ASSERT_NE(neuronale, nullptr);
    neuronale->MetsValeur(true);
    CtrlCorrImpl &c = Cree();
    // A new controller takes this restriction from the preferences. Clearing it gives every row
    // the same start, and the rows about the restriction set it themselves.
    c.MetsOptionRestrictionAnglais(false);
    GetParam().regle(c);
    EXPECT_EQ(c.EstAnalyseSansCorrectionPourLangue(eLangue::Anglais), GetParam().sansCorrectionAnglais);
    EXPECT_EQ(c.EstAnalyseSansCorrectionPourLangue(eLangue::Francais), GetParam().sansCorrectionFrancais);
    EXPECT_EQ(c.CorrectionNeuronalePourLangue(eLangue::Francais), GetParam().neuronaleFrancais);
    // Never for English, whatever the options.
    EXPECT_FALSE(c.CorrectionNeuronalePourLangue(eLangue::Anglais));
}

// The two questions vary separately. Types 2 and 3 remove correction for both languages and neural
// correction with it, while type 6, simple correction, the exclusion option and the values 7 and 9
// remove only the neural part. Type 9 and the value 5 remove nothing.
INSTANTIATE_TEST_SUITE_P(
    Options, Correction,
    ::testing::Values(
        CasCorrection{"Normale", [](CtrlCorr &) {}, false, false, true},
        CasCorrection{"RestrictionAnglais", [](CtrlCorr &c) { c.MetsOptionRestrictionAnglais(true); }, true, false,
                      true},
        CasCorrection{"RestrictionSansFinalisation",
                      [](CtrlCorr &c) {
                          // The restriction is set first so that the row shows it being lifted:
                          // without finalisation, English is corrected again, but French loses its
                          // neural correction.
                          c.MetsOptionRestrictionAnglais(true);
                          c.MetsAnalyseSansFinalisation(true);
                      },
                      false, false, false},
        CasCorrection{"RestrictionType1",
                      [](CtrlCorr &c) {
                          // Type 1 lifts the English restriction as well, but unlike the previous
                          // row it leaves French neural correction on.
                          c.MetsOptionRestrictionAnglais(true);
                          c.MetsTypeAnalyse(1);
                      },
                      false, false, true},
        CasCorrection{"Type2", [](CtrlCorr &c) { c.MetsTypeAnalyse(2); }, true, true, false},
        CasCorrection{"Type3", [](CtrlCorr &c) { c.MetsTypeAnalyse(3); }, true, true, false},
        CasCorrection{"Type9", [](CtrlCorr &c) { c.MetsTypeAnalyse(9); }, false, false, true},
        CasCorrection{"Type6", [](CtrlCorr &c) { c.MetsTypeAnalyse(6); }, false, false, false},
        CasCorrection{"Simple", [](CtrlCorr &c) { c.MetsCorrectionSimple(true); }, false, false, false},
        CasCorrection{"Exclusion", [](CtrlCorr &c) { c.MetsOptionExclusionNeuronale(true); }, false, false, false},
        CasCorrection{"Entiere3Egale7", [](CtrlCorr &c) { c.MetsOptionEntiere3(7); }, false, false, false},
        CasCorrection{"Entiere3Egale9", [](CtrlCorr &c) { c.MetsOptionEntiere3(9); }, false, false, false},
        CasCorrection{"Entiere3Egale5", [](CtrlCorr &c) { c.MetsOptionEntiere3(5); }, false, false, true}),
    [](auto const &info) { return std::string(info.param.nom); });

TEST_F(CtrlCorrImplFixture, SansLeReglageAucuneCorrectionNeuronale)
{
    CtrlCorrImpl &c = Cree();
    EXPECT_FALSE(c.CorrectionNeuronalePourLangue(eLangue::Francais));
}

// ---- Display filters of the numeric detection types ----

TEST(DecodeTypeDetection, LesTreizeTypes)
{
    // The index is the numeric type. The null entries at 0 and 14 stand just outside the valid
    // range of 1 to 13, so both borders are tested.
    Filtre const *const attendus[] = {
        nullptr,
        Prisme::FiltreLingErreurs(),
        Prisme::FiltreLingIncoherences(),
        Prisme::FiltreLingMotsInconnus(),
        Prisme::FiltreLingRuptures(),
        Prisme::FiltreLingAmbiguites(),
        Prisme::FiltreLingAlertes(),
        Prisme::FiltreTypoTypographie(),
        Prisme::FiltreTypoGeneral(),
        Prisme::FiltreTypoEspaces(),
        Prisme::FiltreTypoConventions(),
        Prisme::FiltreStyleVocabulaire(),
        Prisme::FiltreStyleTournures(),
        Prisme::FiltreStyleRepetitions(),
        nullptr,
    };
    for (int32_t type = 0; type < static_cast<int32_t>(std::size(attendus)); ++type) {
        EXPECT_EQ(CtrlCorr::DecodeTypeDetection(type), attendus[type]) << type;
        if (type >= 1 && type <= 13) {
            // Two null pointers compare equal, so the comparison above would pass if a filter were
            // null on both sides. This check rules that out.
            EXPECT_NE(CtrlCorr::DecodeTypeDetection(type), nullptr) << type;
        }
    }
    EXPECT_EQ(CtrlCorr::DecodeTypeDetection(-1), nullptr);
}

// ---- Flags ----

TEST_F(CtrlCorrImplFixture, DrapeauxParEchangeAtomique)
{
    CtrlCorrImpl &c = Cree();
    // Both calls return the flag's value from before the change, so a caller learns whether it was
    // the one to change it. Starting from true, the first stop answers true and the second false;
    // marking then answers false and, repeated, true.
    EXPECT_TRUE(c.ArreteAnalyse());
    EXPECT_FALSE(c.ArreteAnalyse());
    EXPECT_FALSE(c.AnalyseEnCours());
    EXPECT_TRUE(c.DonneProchaineTache().EstVide());
    EXPECT_FALSE(c.MarqueAnalyseEnCours());
    EXPECT_TRUE(c.AnalyseEnCours());
    EXPECT_TRUE(c.MarqueAnalyseEnCours());
    EXPECT_FALSE(c.RazStatistiquesLanguesPretes());
    // The flag is raised directly in the controller's data because no analysis runs here. Reading
    // it through the reset clears it, so only the first of the next two calls answers true.
    CtrlCorrImplEssais::Donnees(c).statistiquesPretes = true;
    EXPECT_TRUE(c.RazStatistiquesLanguesPretes());
    EXPECT_FALSE(c.RazStatistiquesLanguesPretes());
}

// ---- Measures and zones: indexes are checked ----

TEST_F(CtrlCorrImplFixture, MesuresEtZonesHorsBornes)
{
    CtrlCorrImpl &c = Cree();
    // Writing does not create a measure: on an empty list even index 0 is refused, and only
    // AjouteMesure makes the list grow.
    EXPECT_THROW(c.DonneMesure(0), std::out_of_range);
    EXPECT_THROW(c.MetsMesure(0, 1.0), std::out_of_range);
    c.AjouteMesure(1.5);
    c.AjouteMesure(2.5);
    EXPECT_EQ(c.NbMesures(), 2u);
    c.MetsMesure(1, 4.0);
    EXPECT_DOUBLE_EQ(c.DonneMesure(0), 1.5);
    EXPECT_DOUBLE_EQ(c.DonneMesure(1), 4.0);
    // With two measures, 2 is the first index past the end. Negative indexes must be refused too,
    // not converted into large positions.
    for (int32_t i : {-1, 2, 1000}) {
        EXPECT_THROW(c.DonneMesure(i), std::out_of_range) << i;
        EXPECT_THROW(c.MetsMesure(i, 9.0), std::out_of_range) << i;
    }
    // The refused writes of 9.0 must have left the stored value alone.
    EXPECT_DOUBLE_EQ(c.DonneMesure(1), 4.0);

    CtrlCorrImplEssais::Donnees(c).zones.resize(2);
    CtrlCorrImplEssais::Donnees(c).zones[1].interlocuteur = true;
    EXPECT_FALSE(c.EstZoneMarquee(0));
    EXPECT_TRUE(c.EstZoneMarquee(1));
    // Zones follow a gentler rule than measures: an index out of range answers false instead of
    // throwing.
    for (int32_t zone : {-1, 2, 50})
        EXPECT_FALSE(c.EstZoneMarquee(zone)) << zone;

    // Nothing is compared after these two calls; the test only requires that they return without
    // throwing.
    c.NotifieFinTravail(3);
    c.NotifieDetectionTraitee(1, true, 2);
}

// ---- What is asked of the client ----

TEST_F(CtrlCorrImplFixture, QuestionsVigimelSeulementQuandActif)
{
    client.restrictions = 0x15;
    CtrlCorrImpl &c = Cree();
    // The restrictions come from the client bit for bit, and are available while the e-mail check
    // is still off.
    EXPECT_EQ(c.DonneRestrictionsCorrecteur(), 0x15u);
    EXPECT_FALSE(c.AnalyseVigimelAFaire(eAnalyseVigimelTonVexant));
    EXPECT_FALSE(c.AnalyseRapidePourPieceJointe());
    // The count shows that the client was not consulted at all, which a false answer alone would
    // not prove.
    EXPECT_EQ(client.nbQuestionsVigimel.load(), 0);
    c.MetsAnalyseVigimelActive(true);
    EXPECT_TRUE(c.AnalyseVigimelAFaire(eAnalyseVigimelTonVexant));
    EXPECT_FALSE(c.AnalyseVigimelAFaire(eAnalyseVigimelTypo));
    EXPECT_TRUE(c.AnalyseRapidePourPieceJointe());
    // Three calls, three questions: the one answered no counts as well, and the questions asked
    // while the check was off added nothing.
    EXPECT_EQ(client.nbQuestionsVigimel.load(), 3);
}

TEST_F(CtrlCorrImplFixture, SansClientFauxEtZero)
{
    CtrlCorrImpl &c = Cree(nullptr);
    // The check is turned on so that the false answers below come from the missing client and not
    // from the disabled option.
    c.MetsAnalyseVigimelActive(true);
    EXPECT_FALSE(c.AnalyseVigimelAFaire(eAnalyseVigimelTonVexant));
    EXPECT_FALSE(c.AnalyseRapidePourPieceJointe());
    EXPECT_EQ(c.DonneRestrictionsCorrecteur(), 0u);
    EXPECT_EQ(c.DonneClientCorr(), nullptr);
}

} // namespace
