#include <dlfcn.h>

#include <algorithm>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <QFile>
#include <QtGlobal>

#include <gtest/gtest.h>

#include "libparlance/entry/Libparlance.h"
#include "libparlance/entry/Libparlance_p.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/tests/entry/Installation.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/FauxMoteur.h"

namespace {

using libparlance::ErreurChargement;
using ::testing::_;
using ::testing::NiceMock;
using ::testing::Return;

// The calls the engine makes, in the order it makes them, from any thread.
class Journal {
public:
    void Note(std::string evenement)
    {
        std::lock_guard<std::mutex> verrou(mutex);
        evenements.push_back(std::move(evenement));
    }
    std::vector<std::string> Evenements()
    {
        std::lock_guard<std::mutex> verrou(mutex);
        return evenements;
    }
    void Vide()
    {
        std::lock_guard<std::mutex> verrou(mutex);
        evenements.clear();
    }

private:
    std::mutex mutex;
    std::vector<std::string> evenements;
};

// A test plug-in copied into the installation, opened by the test first so that
// its calls reach a fake before the engine loads it (the engine's dlopen of the
// same file gets the same copy).
class ModuleEspionne {
public:
    ModuleEspionne(essais::Installation const &installation, eLangue langue, char const *plugin, Journal &journal,
                   char const *nom)
    {
        installation.Module(langue, plugin);
        QString const chemin = DonneCheminModule(langue);
        handle = dlopen(chemin.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        EXPECT_NE(handle, nullptr) << dlerror();
        if (handle == nullptr)
            return;
        mets = reinterpret_cast<void (*)(LibparlanceAbs *)>(dlsym(handle, "MetsDelegueModuleTest"));
        std::string const n = nom;
        ON_CALL(fake, PrendsContextePerso(_)).WillByDefault([&journal, n](ContextePerso &) {
            journal.Note(n + ".PrendsContextePerso");
        });
        ON_CALL(fake, Initialise(_, _)).WillByDefault([&journal, n](ContextePerso &, bool option) {
            journal.Note(n + ".Initialise(" + std::to_string(option) + ")");
        });
        ON_CALL(fake, InitialiseContextePerso(_, _)).WillByDefault([&journal, n](ContextePerso &, bool option) {
            journal.Note(n + ".InitialiseContextePerso(" + std::to_string(option) + ")");
        });
        ON_CALL(fake, Finalise()).WillByDefault([&journal, n] { journal.Note(n + ".Finalise"); });
        ON_CALL(fake, FinaliseFermetureInterface()).WillByDefault([&journal, n] {
            journal.Note(n + ".FinaliseFermetureInterface");
        });
        ON_CALL(fake, RechargeFichiersSurDisque()).WillByDefault([&journal, n] {
            journal.Note(n + ".RechargeFichiersSurDisque");
        });
        mets(&fake);
    }
    ModuleEspionne(ModuleEspionne const &) = delete;
    ModuleEspionne &operator=(ModuleEspionne const &) = delete;
    ~ModuleEspionne()
    {
        if (mets != nullptr)
            mets(nullptr);
        if (handle != nullptr)
            dlclose(handle);
    }

    NiceMock<fixture::ModuleFake> fake;

private:
    void *handle = nullptr;
    void (*mets)(LibparlanceAbs *) = nullptr;
};

// A context and external services whose calls go into the journal.
class Demarrage : public ::testing::Test {
protected:
    Demarrage() : installes(&services)
    {
        libparlance::OublieDemarrage();
        ON_CALL(contexte.prefs, AjouteLanguesActives(_)).WillByDefault([this](uint32_t m) {
            journal.Note("AjouteLanguesActives(" + std::to_string(m) + ")");
        });
        ON_CALL(contexte.prefs, MetsPrefsConseillees(_)).WillByDefault([this](typPlateforme p) {
            journal.Note("MetsPrefsConseillees(" + std::to_string(p) + ")");
        });
        ON_CALL(contexte.prefs, MetsMoteurGDT(_)).WillByDefault([this](bool b) {
            journal.Note("MetsMoteurGDT(" + std::to_string(b) + ")");
        });
        ON_CALL(contexte.prefs, MetsMoteurTermium(_)).WillByDefault([this](bool b) {
            journal.Note("MetsMoteurTermium(" + std::to_string(b) + ")");
        });
        ON_CALL(contexte, InitialiseApresChargementLibparlance()).WillByDefault([this] {
            contexte.initialisay = true;
            journal.Note("InitialiseApresChargementLibparlance");
        });
        ON_CALL(contexte.reglages, InitialisationEnsembleReglages()).WillByDefault([this] {
            journal.Note("InitialisationEnsembleReglages");
        });
        ON_CALL(services, DonneValeurDefautGDTEtTermium(_)).WillByDefault([this](ContextePerso const &) {
            journal.Note("DonneValeurDefautGDTEtTermium");
            return true;
        });
        ON_CALL(services, AnnuleMettreEnCacheModeleLangue()).WillByDefault([this] {
            journal.Note("AnnuleMettreEnCacheModeleLangue");
        });
        ON_CALL(services, ArreteFilsAnalyse()).WillByDefault([this] { journal.Note("ArreteFilsAnalyse"); });
    }

    ErreurChargement Init(uint32_t masque, bool signaleAbsents, libparlance::TableErreursChargement *table,
                          bool optionModules = true, bool noRafraichissement = true, bool optionContexte = false)
    {
        return libparlance::InitLib(contexte, typPlateformeLinux, masque, signaleAbsents, table, optionModules,
                                    noRafraichissement, optionContexte);
    }

    essais::Installation installation;
    Journal journal;
    NiceMock<fixture::ServicesExternesFake> services;
    fixture::ServicesInstalles installes;
    NiceMock<fixture::ContextePersoFake> contexte;
};

std::vector<std::pair<int, std::vector<eLangue>>> Contenu(libparlance::TableErreursChargement const &table)
{
    std::vector<std::pair<int, std::vector<eLangue>>> contenu;
    for (auto const &entree : table) {
        std::vector<eLangue> langues;
        for (eLangue const l : entree.second)
            langues.push_back(l);
        contenu.emplace_back(static_cast<int>(entree.first), langues);
    }
    return contenu;
}

using Contenu_t = std::vector<std::pair<int, std::vector<eLangue>>>;
constexpr eLangue FR = eLangue::Francais;
constexpr eLangue EN = eLangue::Anglais;

struct CasInitLib {
    char const *nom;
    char const *pluginFr; // null: no file
    char const *pluginEn;
    uint32_t masque;
    bool signaleAbsents;
    int resultat;
    Contenu_t table; // empty: the caller's table left as it was
    std::vector<eLangue> charges;
};

CasInitLib const kCasInitLib[] = {
    {"MasqueVide", "module_fr_bon", "module_en_bon", 0, true, 0, {}, {}},
    {"DeuxModules", "module_fr_bon", "module_en_bon", 6, true, 0, {}, {FR, EN}},
    {"FrancaisSeul", "module_fr_bon", "module_en_bon", 2, true, 0, {}, {FR}},
    {"AbsentEtRefuse", nullptr, "module_inutilisable", 6, true, 400, {{300, {FR}}, {400, {EN}}}, {}},
    {"InutilisableEtAbsent", "module_autre_version", nullptr, 6, true, 200, {{200, {FR}}, {300, {EN}}}, {}},
    {"RefuseAvantInutilisable", "module_sans_prete", "module_inutilisable", 6, false, 400,
     {{200, {FR}}, {400, {EN}}}, {}},
    {"AbsentSignale", nullptr, "module_en_bon", 6, true, 300, {{300, {FR}}}, {EN}},
    {"AbsentNonSignale", nullptr, "module_en_bon", 6, false, 0, {{300, {FR}}}, {EN}},
    {"DeuxAbsents", nullptr, nullptr, 6, true, 300, {{300, {FR, EN}}}, {}},
};

class InitLibScenario : public Demarrage, public ::testing::WithParamInterface<CasInitLib> {};

TEST_P(InitLibScenario, CodesTableAndModules)
{
    CasInitLib const &c = GetParam();
    if (c.pluginFr != nullptr)
        installation.Module(FR, c.pluginFr);
    if (c.pluginEn != nullptr)
        installation.Module(EN, c.pluginEn);
    libparlance::TableErreursChargement table;
    libparlance::AjouteErreurChargement(table, libparlance::kErreurVerificationDonnees, eLangue::Autre);
    Contenu_t const avant = Contenu(table);

    // Applied by each of the two starts below.
    EXPECT_CALL(contexte.prefs, MetsPrefsConseillees(typPlateformeLinux)).Times(2);
    EXPECT_EQ(static_cast<int>(Init(c.masque, c.signaleAbsents, &table)), c.resultat);

    EXPECT_EQ(Contenu(table), c.table.empty() ? avant : c.table);
    std::vector<eLangue> charges;
    for (LibparlanceAbs *m : DonneModulesDeLangueCharges())
        charges.push_back(m->DonneLangue());
    EXPECT_EQ(charges, c.charges);
    EXPECT_EQ(DonneRegistreModulesDeLangue()->essayes, c.masque & 6u);
    EXPECT_TRUE(contexte.initialisay) << "the context's first step runs whatever the modules did";

    // A second start tries nothing again and reports nothing.
    libparlance::TableErreursChargement seconde;
    libparlance::AjouteErreurChargement(seconde, libparlance::kErreurVerificationDonnees, eLangue::Autre);
    EXPECT_EQ(static_cast<int>(Init(c.masque, true, &seconde)), 0);
    EXPECT_EQ(Contenu(seconde), avant);
    EXPECT_EQ(DonneModulesDeLangueCharges().size(), c.charges.size());
}

INSTANTIATE_TEST_SUITE_P(Libparlance, InitLibScenario, ::testing::ValuesIn(kCasInitLib),
                         [](auto const &i) { return std::string(i.param.nom); });

// The engine's log lines of one category, while the object lives.
class TracesCapturees {
public:
    explicit TracesCapturees(char const *categorie)
    {
        nom = categorie;
        lignes.clear();
        precedent = qInstallMessageHandler([](QtMsgType, QMessageLogContext const &contexte, QString const &message) {
            if (contexte.category != nullptr && nom == contexte.category)
                lignes.push_back(message.toStdString());
        });
    }
    TracesCapturees(TracesCapturees const &) = delete;
    TracesCapturees &operator=(TracesCapturees const &) = delete;
    ~TracesCapturees() { qInstallMessageHandler(precedent); }

    static inline std::string nom;
    static inline std::vector<std::string> lignes;

private:
    QtMessageHandler precedent = nullptr;
};

// A result of 0 that hides failed languages still leaves a trace: absent modules
// not reported, and languages that failed at an earlier start.
TEST_F(Demarrage, SilentFailuresAreLogged)
{
    installation.Module(EN, "module_inutilisable");
    TracesCapturees traces("quorvel.parlance.entree");
    EXPECT_EQ(Init(6, false, nullptr), libparlance::kErreurModuleRefuse);
    EXPECT_TRUE(TracesCapturees::lignes.empty());
    EXPECT_EQ(Init(6, true, nullptr), libparlance::kChargementReussi);
    ASSERT_EQ(TracesCapturees::lignes.size(), 2u);
    EXPECT_NE(TracesCapturees::lignes[0].find("Language 1 failed"), std::string::npos) << TracesCapturees::lignes[0];
    EXPECT_NE(TracesCapturees::lignes[1].find("Language 2 failed"), std::string::npos) << TracesCapturees::lignes[1];

    libparlance::DechargeLib();
    TracesCapturees::lignes.clear();
    EXPECT_EQ(Init(2, false, nullptr), libparlance::kChargementReussi);
    ASSERT_EQ(TracesCapturees::lignes.size(), 1u);
    EXPECT_NE(TracesCapturees::lignes[0].find("not reported: 300: 1;"), std::string::npos) << TracesCapturees::lignes[0];
}

TEST_F(Demarrage, NullTableIsAllowed)
{
    installation.Module(EN, "module_inutilisable");
    EXPECT_EQ(Init(6, true, nullptr), libparlance::kErreurModuleRefuse);
}

struct CasDonnees {
    char const *nom;
    char const *fichier;
    bool supprime; // else one byte is added
};

TEST_F(Demarrage, FailedDataCheckTriesNoModule)
{
    for (CasDonnees const c : {CasDonnees{"Supprime01", "Ling/Merlace.01.CM.psi", true},
                               CasDonnees{"Allonge02", "Ling/Merlace.02.CM.psi", false}}) {
        SCOPED_TRACE(c.nom);
        essais::Installation autre;
        autre.Module(FR, "module_fr_bon");
        if (c.supprime) {
            ASSERT_TRUE(QFile::remove(autre.Chemin(c.fichier)));
        } else {
            QFile f(autre.Chemin(c.fichier));
            ASSERT_TRUE(f.open(QIODevice::Append));
            f.write("x");
        }
        libparlance::TableErreursChargement table;
        libparlance::AjouteErreurChargement(table, libparlance::kErreurModuleAbsent, eLangue::Autre);
        journal.Vide();
        EXPECT_EQ(Init(6, true, &table), libparlance::kErreurVerificationDonnees);
        EXPECT_EQ(Contenu(table), (Contenu_t{{300, {eLangue::Autre}}}));
        EXPECT_EQ(DonneRegistreModulesDeLangue()->essayes, 0u);
        EXPECT_EQ(journal.Evenements(), (std::vector<std::string>{"MetsPrefsConseillees(5)"}));
    }
}

TEST_F(Demarrage, StartAndStopCallOrder)
{
    ModuleEspionne fr(installation, FR, "module_fr_bon", journal, "fr");
    ModuleEspionne en(installation, EN, "module_en_bon", journal, "en");
    EXPECT_EQ(Init(6, true, nullptr, true, false, true), libparlance::kChargementReussi);
    libparlance::FinaliseLibFermetureInterface();
    libparlance::FinaliseLib();

    // The refresh runs on a worker, in parallel with the rest: it is checked apart.
    std::vector<std::string> const tout = journal.Evenements();
    std::vector<std::string> sequence;
    std::vector<std::string> rafraichissements;
    for (std::string const &e : tout)
        (e.ends_with(".RechargeFichiersSurDisque") ? rafraichissements : sequence).push_back(e);
    EXPECT_EQ(sequence, (std::vector<std::string>{
                            "AjouteLanguesActives(2)", "fr.PrendsContextePerso", "fr.Initialise(1)",
                            "AjouteLanguesActives(4)", "en.PrendsContextePerso", "en.Initialise(1)",
                            "AjouteLanguesActives(2)", "AjouteLanguesActives(4)",
                            "InitialiseApresChargementLibparlance", "fr.InitialiseContextePerso(1)",
                            "en.InitialiseContextePerso(1)", "InitialisationEnsembleReglages",
                            "DonneValeurDefautGDTEtTermium", "MetsMoteurGDT(1)", "MetsMoteurTermium(1)",
                            "MetsPrefsConseillees(5)",
                            // the last window closes
                            "ArreteFilsAnalyse", "fr.FinaliseFermetureInterface", "en.FinaliseFermetureInterface",
                            // exit
                            "AnnuleMettreEnCacheModeleLangue", "ArreteFilsAnalyse", "fr.Finalise", "en.Finalise"}));
    // Each module refreshed once, in load order, and before it was finalised.
    EXPECT_EQ(rafraichissements,
              (std::vector<std::string>{"fr.RechargeFichiersSurDisque", "en.RechargeFichiersSurDisque"}));
    auto const position = [&tout](std::string const &e) { return std::find(tout.begin(), tout.end(), e) - tout.begin(); };
    EXPECT_LT(position("en.RechargeFichiersSurDisque"), position("fr.Finalise"));

    // The modules stay registered until DechargeLib.
    EXPECT_EQ(DonneModulesDeLangueCharges().size(), 2u);
    libparlance::DechargeLib();
    EXPECT_TRUE(DonneModulesDeLangueCharges().empty());
}

namespace {

// The journal the host's stop writes to while a test watches; the stop stays
// registered for the rest of the program.
Journal *gJournalArret = nullptr;

void ArretHoteEspion()
{
    if (gJournalArret != nullptr)
        gJournalArret->Note("ArretHote");
}

} // namespace

// The host's searches read the modules: its stop runs before anything of the
// engine goes, once however often it was registered.
TEST_F(Demarrage, HostStopsRunFirstAndOnce)
{
    ModuleEspionne fr(installation, FR, "module_fr_bon", journal, "fr");
    ASSERT_EQ(Init(2, true, nullptr), libparlance::kChargementReussi);
    libparlance::InscrisArretAvantFinalisation(&ArretHoteEspion);
    libparlance::InscrisArretAvantFinalisation(&ArretHoteEspion);
    libparlance::InscrisArretAvantFinalisation(nullptr);
    journal.Vide();
    gJournalArret = &journal;
    libparlance::FinaliseLib();
    gJournalArret = nullptr;
    EXPECT_EQ(journal.Evenements(), (std::vector<std::string>{"ArretHote", "AnnuleMettreEnCacheModeleLangue",
                                                              "ArreteFilsAnalyse", "fr.Finalise"}));
    libparlance::DechargeLib();
}

TEST_F(Demarrage, RefreshOfTheMaskOnly)
{
    ModuleEspionne fr(installation, FR, "module_fr_bon", journal, "fr");
    ModuleEspionne en(installation, EN, "module_en_bon", journal, "en");
    ASSERT_EQ(Init(6, true, nullptr), libparlance::kChargementReussi);
    EXPECT_CALL(fr.fake, RechargeFichiersSurDisque()).Times(0);
    EXPECT_CALL(en.fake, RechargeFichiersSurDisque()).Times(1);
    libparlance::RechargeFichiersSurDisque(4);
    libparlance::FinaliseLib();
}

TEST_F(Demarrage, FirstStartStepsOnlyOnce)
{
    ModuleEspionne fr(installation, FR, "module_fr_bon", journal, "fr");
    EXPECT_CALL(services, DonneValeurDefautGDTEtTermium(_)).Times(1);
    EXPECT_CALL(fr.fake, RechargeFichiersSurDisque()).Times(1);
    EXPECT_EQ(Init(2, true, nullptr, true, false, false), libparlance::kChargementReussi);
    libparlance::FinaliseLib();
    libparlance::DechargeLib();
    EXPECT_EQ(Init(2, true, nullptr, true, false, false), libparlance::kChargementReussi);
    libparlance::FinaliseLib();
}

TEST_F(Demarrage, NoRefreshWithoutTheModuleOptionOrWhenAskedNot)
{
    ModuleEspionne fr(installation, FR, "module_fr_bon", journal, "fr");
    EXPECT_CALL(fr.fake, RechargeFichiersSurDisque()).Times(0);
    EXPECT_EQ(Init(2, true, nullptr, false, false, false), libparlance::kChargementReussi);
    libparlance::OublieDemarrage();
    libparlance::DechargeLib();
    EXPECT_EQ(Init(2, true, nullptr, true, true, false), libparlance::kChargementReussi);
    libparlance::FinaliseLib();
}

TEST_F(Demarrage, ExceptionOfAModulePassesAndPrefsAreStillApplied)
{
    ModuleEspionne fr(installation, FR, "module_fr_bon", journal, "fr");
    EXPECT_CALL(fr.fake, Initialise(_, _)).WillOnce([](ContextePerso &, bool) { throw std::runtime_error("module"); });
    EXPECT_CALL(contexte.prefs, MetsPrefsConseillees(typPlateformeLinux)).Times(1);
    EXPECT_THROW(Init(2, true, nullptr), std::runtime_error);
}

TEST_F(Demarrage, ContextStepsRunOncePerContext)
{
    ModuleEspionne fr(installation, FR, "module_fr_bon", journal, "fr");
    ASSERT_EQ(Init(2, true, nullptr), libparlance::kChargementReussi);
    journal.Vide();
    libparlance::InitialiseContextePersoEtape1(contexte, true);
    EXPECT_TRUE(journal.Evenements().empty()) << "already initialised";

    NiceMock<fixture::ContextePersoFake> second;
    EXPECT_CALL(second.prefs, AjouteLanguesActives(2u)).Times(1);
    EXPECT_CALL(fr.fake, InitialiseContextePerso(::testing::Ref(second), true)).Times(1);
    EXPECT_CALL(second.reglages, InitialisationEnsembleReglages()).Times(1);
    libparlance::InitialiseContextePersoEtape1(second, true);
}

TEST(LectureDesPrefs, PersonalDocumentsInOrder)
{
    NiceMock<fixture::ContextePersoFake> contexte;
    ::testing::InSequence ordre;
    EXPECT_CALL(contexte.alertes, InitialiseListeDocumentsACharger());
    EXPECT_CALL(contexte.dicos, InitialiseListeDocumentsACharger());
    EXPECT_CALL(contexte.profil, Initialise());
    EXPECT_CALL(contexte.dicos, OuvreDictionnairesPersonnels(_)).WillOnce([](UniChaine &message) {
        message = UniChaine(QString("problème"));
        return false;
    });
    EXPECT_CALL(contexte.dicos, OublieModifications());
    EXPECT_CALL(contexte.alertes, LisLesDicosSurDisque(_)).WillOnce([](UniChaine &message) {
        EXPECT_EQ(QString(message), "problème") << "one message shared by both readers";
        return true;
    });
    EXPECT_CALL(contexte.alertes, OublieModifications());
    libparlance::InitialiseContextePersoEtape2(contexte);
}

// A personal dictionary that did not open at start was skipped in silence:
// the user is told through the host's alert and the journal, once per process
// however many contexts open the same documents.
TEST(LectureDesPrefs, DocumentsNotOpenedAreToldOnce)
{
    NiceMock<fixture::ServicesExternesFake> services;
    fixture::ServicesInstalles installes(&services);
    UniChaine const echec(QString("Le dictionnaire « abîmé » n’a pas pu être ouvert : fichier tronqué"));
    std::vector<std::u16string> alertes;
    ON_CALL(services, AlerteParDeleguay(_)).WillByDefault([&alertes](DAlerteInfo const &alerte) {
        alertes.push_back(alerte.DonneMessage().Texte());
        return 0;
    });
    TracesCapturees traces("quorvel.parlance.entree");
    for (int i = 0; i < 2; ++i) {
        NiceMock<fixture::ContextePersoFake> contexte;
        ON_CALL(contexte.dicos, OuvreDictionnairesPersonnels(_)).WillByDefault([&echec](UniChaine &message) {
            message = echec;
            return false;
        });
        libparlance::InitialiseContextePersoEtape2(contexte);
    }
    ASSERT_EQ(alertes.size(), 1u);
    EXPECT_NE(QString(UniChaine(alertes[0])).indexOf("abîmé"), -1);
    EXPECT_NE(QString(UniChaine(alertes[0])).indexOf("fichier tronqué"), -1);
    ASSERT_EQ(TracesCapturees::lignes.size(), 1u);
    EXPECT_NE(TracesCapturees::lignes[0].find("abîmé"), std::string::npos) << TracesCapturees::lignes[0];

    // Everything opened: nothing to tell.
    NiceMock<fixture::ContextePersoFake> sain;
    ON_CALL(sain.dicos, OuvreDictionnairesPersonnels(_)).WillByDefault(::testing::Return(true));
    libparlance::InitialiseContextePersoEtape2(sain);
    EXPECT_EQ(alertes.size(), 1u);
}

TEST(Reglages, ForwardedToTheirOwners)
{
    NiceMock<fixture::ContextePersoFake> contexte;
    EXPECT_CALL(contexte.dicos, MetsOuvertureEnLectureSeule(true));
    EXPECT_CALL(contexte.alertes, MetsOuvertureEnLectureSeule(true));
    libparlance::MetsOuvertureDocumentsPersonnelsEnLectureSeule(contexte, true);

    ::testing::StrictMock<fixture::ServicesExternesFake> services;
    fixture::ServicesInstalles installes(&services);
    EXPECT_CALL(services, MetsNbAnalyseursFixe(3));
    libparlance::MetsNbAnalyseursFixe(3);
    EXPECT_CALL(services, AnnuleMettreEnCacheModeleLangue());
    libparlance::InterrompsToucheMDL();
}

TEST(Reglages, WithoutExternalServicesNothingBreaks)
{
    libparlance::MetsNbAnalyseursFixe(2);
    libparlance::InterrompsToucheMDL();
    libparlance::FinaliseLibFermetureInterface();
    libparlance::FinaliseLib();
}

TEST(ErreurChargement, WrittenAsAnInteger)
{
    std::ostringstream flux;
    flux << libparlance::kErreurModuleRefuse << ' ' << libparlance::kChargementReussi;
    EXPECT_EQ(flux.str(), "400 0");
}

} // namespace
