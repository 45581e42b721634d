// The installation checks, the configuration program's launch, the overrides,
// the proxy and what the connector agent changes (resident after the last
// window, restart), with the fake component as the configuration program and
// as the agent.

#include <chrono>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QVariant>

#include "Quorvel/application-core/ConfigurateurSysteme.h"
#include "Quorvel/application-core/IdentificationFichiers.h"
#include "Quorvel/tests/application-core/noyau/SoutienNoyau.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "libappcore/tests/connector/SoutienComposant.h"
#include "libappgui/gui/CommunicationProtegeeAgentVorlinkWin.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/platform/Journal.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/settings/RoutinesGenerales.h"

using namespace soutien_noyau;

namespace {

// Gives each test the fake component's environment. The application object is not created by
// default, because several checks must also work without one.
class InstallationEssai : public soutien::EnvironnementComposant {
protected:
    void SetUp() override
    {
        soutien::EnvironnementComposant::SetUp();
        // The start-up and quitting flags are shared by the whole process, so they are reset on
        // both sides of a test.
        EtatApplication::Reinitialise();
        // In silent mode an alert does not wait for a user, who is absent here.
        ExecutionSilencieuse::Instance()->MetsSilencieuxApplicationCourante(true);
    }
    void TearDown() override
    {
        // The application goes first, while the folders and settings of the environment still
        // exist. The global pointer is then cleared so that nothing later finds the destroyed
        // object.
        app.reset();
        ICApp::MetsInstance(nullptr);
        EtatApplication::Reinitialise();
        // Silent mode is process-wide: the later tests see alerts again.
        ExecutionSilencieuse::Instance()->MetsSilencieuxApplicationCourante(false);
        soutien::EnvironnementComposant::TearDown();
    }

    // The program folder of a product installation, made the running one's.
    QString InstalleProgramme()
    {
        // Ends with a separator, so callers append a program name directly.
        QString const bin = InstalleProduit(Chemin("Produit"), false);
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(bin));
        return bin;
    }
    void CreeApplication()
    {
        app = std::make_unique<CAppEssai>();
        // The global instance is a plain pointer; ownership stays with the fixture's member.
        ICApp::MetsInstance(app.get());
    }
    // Arguments of the component's start number i, counted from 0. With fewer starts the list is
    // empty, so a comparison fails and nothing is read out of range.
    QStringList ArgumentsDebut(size_t i = 0) const
    {
        QStringList arguments;
        auto const debuts = Evenements(QStringLiteral("debut"));
        if (i < debuts.size())
            for (QJsonValue const &a : debuts[i].value(QStringLiteral("args")).toArray())
                arguments << a.toString();
        return arguments;
    }

    // The agent started apart by the test is usable once its window is published
    // (its process exists earlier: a quit broadcast before that reaches nobody).
    bool AttendsAgentAPartPublie() const
    {
        auto const limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < limite) {
            // Opened anew on each round to see the lines added since. A file that does not exist
            // yet just means another try.
            QFile f(Chemin("journal-a-part.jsonl"));
            // The agent may be in the middle of writing its last line. An incomplete line does not
            // parse, yields an empty object and matches nothing; the next round reads it whole.
            if (f.open(QIODevice::ReadOnly))
                for (QByteArray const &ligne : f.readAll().split('\n'))
                    if (!ligne.isEmpty() &&
                        QJsonDocument::fromJson(ligne).object().value(QStringLiteral("e")).toString() ==
                            QStringLiteral("publie"))
                        return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // Null until CreeApplication is called.
    std::unique_ptr<CAppEssai> app;
};

// ---- The configuration program ----

TEST_F(InstallationEssai, ConfigurateurAbsent)
{
    InstalleProgramme();
    // The path is asked for after the program folder has been set, because it depends on that
    // folder.
    QFile::remove(QString(DonneCheminConfigurateurSysteme()));
    // Starts at 0 so that the -1 expected below proves the launcher wrote it: no program ran, so
    // there is no exit code.
    int code = 0;
    EXPECT_EQ(LanceConfigurateurSysteme({QStringLiteral("/InstallationQuorvel")}, false, 1000, &code, true, true),
              kConfigurateurEchec);
    EXPECT_EQ(code, -1);
}

TEST_F(InstallationEssai, ConfigurateurLanceAttenduAvecSonCode)
{
    QString const bin = InstalleProgramme();
    CopieComposant(bin + QStringLiteral("QuorvelConfig"));
    // Sets the fake's exit code, which must come back unchanged through the code pointer.
    Script({{"codeSortie", 7}});
    int code = 0;
    // The second argument contains a space and must reach the program as one argument, not two.
    EXPECT_EQ(LanceConfigurateurSysteme({QStringLiteral("/InstallationQuorvel"), QStringLiteral("a b")}, false, 20000,
                                        &code, true, true),
              kConfigurateurLance);
    EXPECT_EQ(code, 7);
    EXPECT_EQ(ArgumentsDebut(), (QStringList{QStringLiteral("/InstallationQuorvel"), QStringLiteral("a b")}));
}

TEST_F(InstallationEssai, ConfigurateurSansAttente)
{
    QString const bin = InstalleProgramme();
    CopieComposant(bin + QStringLiteral("QuorvelConfig"));
    Script({{"dureeConfigurateurMs", 300}});
    int code = 0;
    // A wait of 0 returns as soon as the program is started. Its exit code is not known yet, so
    // the code is -1 although the launch succeeded.
    EXPECT_EQ(LanceConfigurateurSysteme({QStringLiteral("/ControleParental")}, false, 0, &code, false, true),
              kConfigurateurLance);
    EXPECT_EQ(code, -1);
    // The program outlives the call; its end is awaited so that it is not still running when the
    // environment is taken down.
    EXPECT_TRUE(AttendsEvenement(QStringLiteral("fin")));
}

TEST_F(InstallationEssai, ConfigurateurEnModeTestPerformance)
{
    QString const bin = InstalleProgramme();
    CopieComposant(bin + QStringLiteral("QuorvelConfig"));
    Script({});
    CreeApplication();
    app->MetsModeTestPerformance(true);
    // In performance test mode the launch reports success without starting anything, even with
    // elevation asked for. The empty journal is the proof.
    EXPECT_EQ(LanceConfigurateurSysteme({QStringLiteral("/InstallationQuorvel")}, true, 0, nullptr, true, false),
              kConfigurateurLance);
    EXPECT_TRUE(Journal().empty());
}

// ---- Installation repair ----

struct CasReparation {
    // Also used as the test's suffix, so it must be unique and made of letters, digits or
    // underscores only.
    char const *nom;
    int stamp;            // 0 none, 1 the running build's, 2 another
    char const *dossier;  // machine's private folder: null none, "=" the program's in upper case, else a path
    // When true, an application object in performance test mode is created; otherwise the check
    // runs with no application object at all.
    bool testPerformance;
    bool reparer;
};

class ReparationTable : public InstallationEssai, public ::testing::WithParamInterface<CasReparation> {};

TEST_P(ReparationTable, SelonLaRucheMachine)
{
    CasReparation const &c = GetParam();
    QString const bin = InstalleProgramme();
    // Taken from the running program, so the rows for the same build match whatever version is
    // being built.
    QString const stamp = QString(DonneStampProgrammeQuorvel());
    ASSERT_FALSE(stamp.isEmpty()) << "the test program carries a version record";
    // Kind 0 writes nothing, which differs from a stamp that does not match: the table expects no
    // repair for the one and a repair for the other.
    if (c.stamp != 0)
        Ecris(false, QStringLiteral("Quorvel"), QStringLiteral("DAI"), c.stamp == 1 ? stamp : QStringLiteral("9,9,9,9"));
    // "=" records the program's own folder in upper case, to check that the comparison of folders
    // ignores case.
    if (c.dossier != nullptr)
        Ecris(false, QStringLiteral("Quorvel"), QStringLiteral("DossierQuorvelPrive"),
              QString::fromUtf8(c.dossier) == QLatin1String("=") ? bin.toUpper() : QString::fromUtf8(c.dossier));
    if (c.testPerformance) {
        CreeApplication();
        app->MetsModeTestPerformance(true);
    }
    EXPECT_EQ(InstallationUtilisateurAReparer(), c.reparer);
}

// The stamp decides first. Without one nothing is repaired, even if another folder is recorded.
// With the same stamp, only a recorded folder that differs asks for a repair, as
// "/ailleurs/App/bin" does. Another stamp asks for it even with the right folder. Performance test
// mode answers no in spite of a foreign stamp.
INSTANTIATE_TEST_SUITE_P(Noyau, ReparationTable,
                         ::testing::Values(
                             // A staged tree or a checkout records nothing.
                             CasReparation{"RienEnregistre", 0, nullptr, false, false},
                             CasReparation{"AutreDossierSansStamp", 0, "/ailleurs/App/bin", false, false},
                             CasReparation{"MemeBuild", 1, nullptr, false, false},
                             CasReparation{"MemeBuildMemeDossierEnMajuscules", 1, "=", false, false},
                             CasReparation{"MemeBuildAutreDossier", 1, "/ailleurs/App/bin", false, true},
                             CasReparation{"AutreBuild", 2, "=", false, true},
                             CasReparation{"AutreBuildEnTestPerformance", 2, nullptr, true, false}),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST_F(InstallationEssai, MemoriseDossierPriveNettoyeDansLesDeuxRuches)
{
    // The path is cleaned before it is stored: "./" disappears, "bin/.." cancels out and the
    // closing slash is dropped, which leaves "/opt/Quorvel/App/bin".
    MemoriseDossierPrive(UniChaine(u"/opt/Quorvel/App/./bin/../bin/"));
    // The user's hive keeps it under the versioned installation key, the machine's hive directly
    // under the product. Both must hold the same text.
    EXPECT_EQ(Lis(true, QStringLiteral("Quorvel/12.0/Installation"), QStringLiteral("DossierQuorvelPrive")).toString(),
              QStringLiteral("/opt/Quorvel/App/bin"));
    EXPECT_EQ(Lis(false, QStringLiteral("Quorvel"), QStringLiteral("DossierQuorvelPrive")).toString(),
              QStringLiteral("/opt/Quorvel/App/bin"));
}

// ---- Overrides ----

TEST(ContournementsInstallation, ValeursDeMauvaisTypeDonnentLeDefaut)
{
    using namespace ContournementsInstallation;
    // The second argument is the default. Only booleans and numbers are read, so the rows pair
    // each value with the opposite default to show which of the two was returned.
    EXPECT_TRUE(LisBooleen(QVariant(true), false));
    EXPECT_TRUE(LisBooleen(QVariant(1), false));
    EXPECT_FALSE(LisBooleen(QVariant(0), true));
    // Texts are not converted. QVariant's own conversion would turn "oui" into true and the "0" of
    // the next row into false; here both give the default.
    EXPECT_FALSE(LisBooleen(QVariant(QStringLiteral("oui")), false));
    EXPECT_TRUE(LisBooleen(QVariant(QStringLiteral("0")), true));
    EXPECT_FALSE(LisBooleen(QVariant(), false));
    EXPECT_FALSE(LisBooleen(QVariant(QByteArray("\x01", 1)), false));

    // Levels 0 to 2 are accepted and anything else gives -1. The value -4294967296 has 32 low zero
    // bits, so cutting it to an int would give 0, a valid level; the range must be checked on the
    // full number.
    struct {
        QVariant valeur;
        int niveau;
    } const niveaux[] = {
        {QVariant(0), 0}, {QVariant(1), 1}, {QVariant(2), 2}, {QVariant(3), -1}, {QVariant(-1), -1},
        {QVariant(qlonglong(-4294967296LL)), -1}, {QVariant(QStringLiteral("1")), -1}, {QVariant(), -1},
    };
    for (auto const &c : niveaux)
        EXPECT_EQ(NiveauJournal(c.valeur), c.niveau) << qPrintable(c.valeur.toString());
}

TEST(ContournementsInstallation, ExtensionsDecoupees)
{
    // Empty pieces are dropped, so doubled, leading and closing bars add nothing: "txt||rtf" gives
    // two extensions and "|||" none.
    struct {
        char const *texte;
        QStringList attendues;
    } const cas[] = {
        {"txt||rtf", {QStringLiteral("txt"), QStringLiteral("rtf")}},
        {"|||", {}},
        {"", {}},
        {"md", {QStringLiteral("md")}},
        {"|html|", {QStringLiteral("html")}},
    };
    for (auto const &c : cas) {
        std::vector<UniChaine> extensions;
        // Returns true even for an empty text: an override with no extension is a valid one,
        // unlike a value of the wrong type.
        ASSERT_TRUE(ContournementsInstallation::LisExtensions(QVariant(QString::fromUtf8(c.texte)), extensions));
        QStringList obtenues;
        for (UniChaine const &e : extensions)
            obtenues << QString(e);
        EXPECT_EQ(obtenues, c.attendues) << c.texte;
    }
    // Filled beforehand to show that a wrong type returns false and leaves the caller's list as it
    // was.
    std::vector<UniChaine> inchangees{UniChaine(u"x")};
    EXPECT_FALSE(ContournementsInstallation::LisExtensions(QVariant(3), inchangees));
    EXPECT_EQ(inchangees.size(), 1u);
}

// Makes the reading of the overrides callable from the tests, without going through a whole start.
class CAppWinEssai : public AppEssaiT<CAppWin> {
public:
    using CAppWin::LisContournementsInstallation;
};

TEST_F(InstallationEssai, ContournementsLusDesRuches)
{
    // These settings are static. Identification starts enabled and the list empty, so a change can
    // only come from the overrides read below.
    IdentificationFichiers::MetsActivee(true);
    IdentificationFichiers::MetsExtensions({});
    IdentificationFichiers::MetsFenetresMinimales(false);
    Ecris(false, QStringLiteral("Quorvel/12.0"), QStringLiteral("ContournementDesactiveIdFichier"), true);
    Ecris(false, QStringLiteral("Quorvel/12.0"), QStringLiteral("ContournementExtensionsIdFichier"),
          QStringLiteral("txt||rtf"));
    // This override goes into the user's hive, the two before it into the machine's, so one
    // reading has to cover both.
    Ecris(true, QStringLiteral("Quorvel/12.0"), QStringLiteral("ContournementFenetreMinimale"),
          QStringLiteral("vrai"));
    {
        CAppWinEssai appWin;
        appWin.LisContournementsInstallation();
    }
    // The stored value has the opposite sense: true in "ContournementDesactiveIdFichier" turns
    // identification off.
    EXPECT_FALSE(IdentificationFichiers::EstActivee());
    ASSERT_EQ(IdentificationFichiers::DonneExtensions().size(), 2u);
    EXPECT_EQ(QString(IdentificationFichiers::DonneExtensions()[1]), QStringLiteral("rtf"));
    // A text where a boolean is read: the default.
    EXPECT_FALSE(IdentificationFichiers::FenetresMinimales());
    // Puts the static settings back, since they outlive this test.
    IdentificationFichiers::MetsActivee(true);
    IdentificationFichiers::MetsExtensions({});
}

// The trace journal asked for by "activerTrace" lives beside the permanent
// black box; it was written on the user's desktop.
TEST_F(InstallationEssai, LaTraceVaAvecLaBoiteNoireDansLeDossierDuProduit)
{
    // Written before the black box is prepared, as this value is what asks for the trace.
    Ecris(true, QStringLiteral("Quorvel/12.0/Installation"), QStringLiteral("activerTrace"), QStringLiteral("true"));
    QString const produit = QString(RoutinesConnexionQuorvel::DonneDossierUtilisateurQuorvel());
    QString const bureau = QString(RoutinesRepertoire::DonneDossierBureauUtilisateur());
    // An empty path would make QDir list the current folder, and the checks below would look in
    // the wrong place.
    ASSERT_FALSE(produit.isEmpty());
    auto const traces = [](QString const &dossier) {
        return QDir(dossier).entryList({QStringLiteral("JournalQuorvel*")}, QDir::Files);
    };
    // The desktop may already hold such files, so its content is compared before and after and not
    // expected to be empty.
    QStringList const avantBureau = traces(bureau);
    {
        CAppWinEssai appWin;
        JournalAbs *trace = PreteBoiteNoire();
        ASSERT_NE(trace, nullptr);
        trace->AjouteEntree(UniChaine(u"Trace d’essai"), true, true);
        EXPECT_FALSE(traces(produit).isEmpty()) << qPrintable(produit);
        // The journal is destroyed before its files are listed and removed; the pointer obtained
        // above must not be used past this call.
        DetruitBoiteNoire();
    }
    EXPECT_EQ(traces(bureau).join(u',').toStdString(), avantBureau.join(u',').toStdString()) << qPrintable(bureau);
    for (QString const &nom : traces(produit))
        QFile::remove(QDir(produit).filePath(nom));
    // Asks for no trace again, so the setting does not stay on after this test.
    Ecris(true, QStringLiteral("Quorvel/12.0/Installation"), QStringLiteral("activerTrace"), QStringLiteral("false"));
}

// ---- Proxy ----

TEST(ProxyDesReglages, SelonLeType)
{
    // Type 3 gives an HTTP proxy and type 4 a SOCKS5 one; types 1 and 5 give none. A plain cut to
    // 16 bits would turn 70000 into 4464 and -5 into 65531, both plausible ports, so a port out of
    // range must become 0.
    struct {
        int type;
        int port;
        QNetworkProxy::ProxyType genre;
        quint16 portAttendu;
    } const cas[] = {
        {3, 8080, QNetworkProxy::HttpProxy, 8080},
        {4, 1080, QNetworkProxy::Socks5Proxy, 1080},
        // A port above 65535 is used as 0.
        {3, 70000, QNetworkProxy::HttpProxy, 0},
        {4, -5, QNetworkProxy::Socks5Proxy, 0},
        {1, 8080, QNetworkProxy::NoProxy, 0},
        {5, 8080, QNetworkProxy::NoProxy, 0},
    };
    for (auto const &c : cas) {
        QNetworkProxy const proxy = ProxyDesReglages(c.type, QStringLiteral("mandataire.exemple"), c.port);
        EXPECT_EQ(proxy.type(), c.genre) << c.type << " " << c.port;
        // Host and port are checked only where a proxy is expected.
        if (c.genre != QNetworkProxy::NoProxy) {
            EXPECT_EQ(proxy.port(), c.portAttendu) << c.type << " " << c.port;
            EXPECT_EQ(proxy.hostName(), QStringLiteral("mandataire.exemple"));
        }
    }
}

// ---- The connector agent ----

TEST_F(InstallationEssai, ResidentTantQueLAgentEstInstalle)
{
    QString const bin = InstalleVorlink(Chemin("Vorlink"));
    // The agent counts as installed through this machine entry. It is not started here: its being
    // installed is enough to keep the program resident.
    Ecris(false, QStringLiteral("Vorlink"), QStringLiteral("DossierVorlink"), bin);
    Script({});
    CreeApplication();
    // The application object takes ownership and deletes it, so there is no delete here.
    auto *appli = new AppliEnregistreuse;
    (void)appli;
    // During start-up the event loop is not left anyway, which would hide the difference this test
    // looks for.
    EtatApplication::MetsDemarrageEnCours(false);
    app->PriseQuitterQuorvelToutesFenFermees();
    // With the agent installed a window can still be brought back, so no exit is asked for and the
    // cleaning timer starts instead. The preferences are written all the same.
    EXPECT_TRUE(app->sortiesBoucle.empty());
    EXPECT_TRUE(app->DonneMinuterieNettoyage().isActive());
    EXPECT_TRUE(appli->ARecu(QStringLiteral("EcritPreferences")));
}

// On a terminal server (libcorekit's override) the last window closing starts
// the 15 s close timer; its check closes a program without windows; a connector
// request meanwhile postpones it.
TEST_F(InstallationEssai, TerminalServerFermeApresLaMinuterie)
{
    QString const config = Chemin("Config.xml");
    soutien::EcrisFichier(config, "<Config><Choix><TerminalServer>1</TerminalServer></Choix></Config>");
    // The override must be loaded before the windows are closed, since it changes what the last
    // closing does.
    Contournement::CreeContournement(UniChaine(config));
    ASSERT_TRUE(Contournement::EstValide());
    CreeApplication();
    new AppliEnregistreuse;
    EtatApplication::MetsDemarrageEnCours(false);
    // Marks a window as open first, so the check after the closing shows that the mark was really
    // removed.
    app->FenetreOuverte();
    app->PriseQuitterQuorvelToutesFenFermees();
    EXPECT_FALSE(app->EstFenetreOuverte());
    EXPECT_TRUE(app->DonneMinuterieFermetureTerminal().isActive());
    EXPECT_EQ(app->DonneMinuterieFermetureTerminal().interval(), 15000);
    EXPECT_TRUE(app->sortiesBoucle.empty());
    // Raised well above 15 s so that the timer does not fire while the test runs.
    app->DonneMinuterieFermetureTerminal().setInterval(100000);
    app->ProlongeFermetureDifferee();
    // Postponing must keep the timer's current interval; a restart with a fixed 15000 ms would
    // leave less than 20000.
    EXPECT_GT(app->DonneMinuterieFermetureTerminal().remainingTime(), 20000);
    // Called directly instead of waiting for the timer. No window is registered, so exactly one
    // loop exit with code 0 is asked for.
    app->VerifieFermetureTerminal();
    EXPECT_EQ(app->sortiesBoucle, std::vector<int>{0});
}

// Terminal-server install mode: the start is refused after its (silent) alert,
// before any window or automation object.
TEST_F(InstallationEssai, ModeInstallationTerminalServerRefuseLeDemarrage)
{
    QString const config = Chemin("Config.xml");
    soutien::EcrisFichier(config, "<Config><Choix><TerminalServerInstallation>1</TerminalServerInstallation>"
                                  "<PermettreCompat>1</PermettreCompat></Choix></Config>");
    Contournement::CreeContournement(UniChaine(config));
    ASSERT_TRUE(Contournement::EstValide());
    InstalleProgramme();
    CAppWinEssai appWin;
    // The object lives on the stack, so the global pointer set here must be cleared before the
    // function returns.
    ICApp::MetsInstance(&appWin);
    // The start must give up early: no private window is published, and neither the application
    // nor the Appli object exists afterwards.
    EXPECT_FALSE(appWin.Demarre());
    EXPECT_FALSE(EtatApplication::FenetrePriveePubliee());
    EXPECT_EQ(appWin.DonneApplication(), nullptr);
    EXPECT_EQ(Appli::Instance(), nullptr);
    ICApp::MetsInstance(nullptr);
}

// An installation recorded by the machine that is not the running build: the
// configuration program repairs it (elevated) and this start ends.
TEST_F(InstallationEssai, ReparationLanceLeConfigurateurEtRefuseLeDemarrage)
{
    if (!RoutinesVista::DonneEstEleve())
        GTEST_SKIP() << "the elevated launch would go through pkexec";
    QString const config = Chemin("Config.xml");
    soutien::EcrisFichier(config, "<Config><Choix><PermettreCompat>1</PermettreCompat></Choix></Config>");
    Contournement::CreeContournement(UniChaine(config));
    QString const bin = InstalleProgramme();
    CopieComposant(bin + QStringLiteral("QuorvelConfig"));
    Script({});
    // A stamp other than the running build's, the same case as "AutreBuild" in the repair table.
    Ecris(false, QStringLiteral("Quorvel"), QStringLiteral("DAI"), QStringLiteral("9,9,9,9"));
    {
        CAppWinEssai appWin;
        ICApp::MetsInstance(&appWin);
        EXPECT_FALSE(appWin.Demarre());
        EXPECT_FALSE(EtatApplication::FenetrePriveePubliee());
        ICApp::MetsInstance(nullptr);
    }
    // The launched program writes its journal in its own time, so its start is awaited before its
    // arguments are read.
    ASSERT_TRUE(AttendsEvenement(QStringLiteral("debut")));
    EXPECT_EQ(ArgumentsDebut(), QStringList{QStringLiteral("/InstallationQuorvel")});
}

TEST_F(InstallationEssai, RelanceDeLAgentBitQuatre)
{
    QString const bin = InstalleVorlink(Chemin("Vorlink"));
    Ecris(false, QStringLiteral("Vorlink"), QStringLiteral("DossierVorlink"), bin);
    Script({});
    monFacteur = 1;
    // Keeps the identifier of the first agent, used below to see it end and to tell it from its
    // successor.
    int64_t const premier = LanceAPart(bin + QStringLiteral("ServiceVorlinkQuorvel"), {});
    ASSERT_TRUE(AttendsAgentAPartPublie());
    CommunicationProtegeeAgentVorlinkWin lien;
    ASSERT_TRUE(lien.EstEnExecution());
    CreeApplication();
    // The value 4 is the bit that asks for the agent's restart.
    app->DemandeRelance(4, false, false);
    EXPECT_TRUE(AttendsFin(premier));
    // The first agent writes to a journal of its own, so a start found in the ordinary journal
    // comes from the new one.
    ASSERT_TRUE(AttendsEvenement(QStringLiteral("debut")));
    // JSON numbers are doubles, so the identifier is converted back to an integer before the
    // comparison.
    EXPECT_NE(static_cast<int64_t>(Evenements(QStringLiteral("debut")).front().value(QStringLiteral("pid")).toDouble()),
              premier);
}

// The slots that open a tool hand it to the running agent, and do nothing
// without one.
TEST_F(InstallationEssai, OutilsParLAgent)
{
    Script({});
    CreeApplication();
    // No agent is installed or running yet, so both slots must return without starting a program.
    app->PriseNouvelleCorrection(UniChaine(u"Un texte"));
    app->PriseNouveauDocumentInterne();
    EXPECT_TRUE(Journal().empty());

    QString const bin = InstalleVorlink(Chemin("Vorlink"));
    Ecris(false, QStringLiteral("Vorlink"), QStringLiteral("DossierVorlink"), bin);
    monFacteur = 1;
    LanceAPart(bin + QStringLiteral("ServiceVorlinkQuorvel"), {});
    ASSERT_TRUE(AttendsAgentAPartPublie());
    CommunicationProtegeeAgentVorlinkWin lien;
    ASSERT_TRUE(lien.EstEnExecution());
    // Reads the whole file again at each call, so the counts before and after can be compared.
    auto appels = [this] {
        std::vector<QJsonObject> lignes;
        QFile f(Chemin("journal-a-part.jsonl"));
        if (f.open(QIODevice::ReadOnly))
            for (QByteArray const &l : f.readAll().split('\n'))
                if (l.contains("\"appel\""))
                    lignes.push_back(QJsonDocument::fromJson(l).object());
        return lignes;
    };
    // The checks made above may already have been recorded as calls, so only the difference is
    // tested.
    size_t const avant = appels().size();
    app->PriseNouvelleCorrection(UniChaine(u"Un texte"));
    app->PriseNouvelleCorrectionPressePapiers();
    // One call for each of the two slots. The file is read at once, with no wait, so a slot must
    // not return before the agent has recorded its call.
    EXPECT_EQ(appels().size(), avant + 2);
}

TEST_F(InstallationEssai, RelanceSansAgentNeFaitRien)
{
    Script({});
    CreeApplication();
    // The restart bit with both flags set still does nothing when there is no agent; in particular
    // it does not start one.
    app->DemandeRelance(4, true, true);
    EXPECT_TRUE(Journal().empty());
}

} // namespace
