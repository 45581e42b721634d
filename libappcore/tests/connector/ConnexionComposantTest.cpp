// The component connection between two real processes: the code under test
// starts the fake component itself, from temporary installations, in the roles
// of the main program, the connector agent's service program and the connector
// application, waits for it (pauses counted by the injected sleeper), attaches,
// calls, marks its closing, asks it to quit and ends it by force; every failure
// of the table of DException is produced by a real situation.

#include <QJsonArray>

#include "libappcore/connector/ConnexionQuorvelWin.h"
#include "libappcore/connector/RoutinesConnexionVorlink.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libcorekit/platform/CanalFenetres.h"
#include "libcorekit/platform/CanalLocal.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "SoutienComposant.h"

namespace {

using Pilote = ConnexionComposantQuorvelWin::Pilote;
using soutien::EcrisFichier;

bool Anglais()
{
    return Traductions::DonneLanguePourApplicationCourante() == eLangue::Anglais;
}

QJsonArray Requete(char const *message)
{
    return QJsonArray{QStringLiteral("{\"message\":\"%1\"}").arg(QLatin1String(message))};
}

// Runs f, which must raise a DException; gives it.
template <typename F>
DException Leve(F &&f)
{
    try {
        f();
    } catch (DException const &e) {
        return e;
    }
    ADD_FAILURE() << "no DException";
    return DException(0, 0);
}

class ConnexionComposant : public soutien::EnvironnementComposant {
protected:
    void SetUp() override
    {
        EnvironnementComposant::SetUp();
        monBin = InstalleProduit(Chemin("Produit Quorvel"));
        Ecris(true, QStringLiteral("Quorvel/12.0/Installation"), QStringLiteral("DossierQuorvelPrive"), monBin);
    }

    QStringList ArgumentsDuDernierDebut() const
    {
        QStringList args;
        auto const debuts = Evenements(QStringLiteral("debut"));
        if (!debuts.empty())
            for (QJsonValue const &a : debuts.back().value(QStringLiteral("args")).toArray())
                args.append(a.toString());
        return args;
    }
    QStringList Messages() const
    {
        QStringList noms;
        for (QJsonObject const &m : Evenements(QStringLiteral("message")))
            noms.append(m.value(QStringLiteral("nom")).toString());
        return noms;
    }
    int64_t DernierPid() const
    {
        auto const debuts = Evenements(QStringLiteral("debut"));
        return debuts.empty() ? 0 : static_cast<int64_t>(debuts.back().value(QStringLiteral("pid")).toDouble());
    }

    void Corps();
    QString monBin;
};

TEST_F(ConnexionComposant, ProgrammePrincipalLanceAttenduAppeleMarqueEtQuitte)
{
    try {
        Corps();
    } catch (DException const &e) {
        FAIL() << "DException " << e.code << " " << e.detail << " " << QString(e.message).toStdString();
    } catch (canal::ErreurAutomatisation const &e) {
        FAIL() << "ErreurAutomatisation " << e.Code() << " " << e.Texte().toStdString();
    }
}

void ConnexionComposant::Corps()
{
    Script(
        {{"attenteAvantPublicationMs", 300}, {"reponses", QJsonObject{{"bonjour", QJsonObject{{"_dib29", "salut"}}}}}});
    monFacteur = 1;
    ConnexionQuorvelWin lien;
    EXPECT_TRUE(lien.ApplicationEstInstallay());
    EXPECT_FALSE(lien.ApplicationEstEnExecution());
    ASSERT_TRUE(lien.LanceApplication(true, true, true, {QStringLiteral("--texte é & co")},
                                      ConnexionComposantQuorvelWin::kLancementPourOuvrirCorrecteur, false));
    EXPECT_EQ(ArgumentsDuDernierDebut(), (QStringList{"-activex", "--texte é & co", "-pourOuvrirCorrecteur"}));
    ASSERT_FALSE(mesPauses.empty());
    EXPECT_EQ(mesPauses.front(), 100);
    EXPECT_EQ(Pauses(100), 1);
    EXPECT_GE(Pauses(250), 1);
    EXPECT_LT(Pauses(250), 48);
    EXPECT_TRUE(lien.CommunicationCOMEstDisponible());

    Pilote pilote;
    ASSERT_TRUE(
        lien.RetourneServeurApplication(pilote, false, true, ConnexionComposantQuorvelWin::kLancementNormal, false));
    ASSERT_TRUE(pilote);
    EXPECT_EQ(pilote->Appelle(1, Requete("bonjour")).toObject().value("_dib29").toString(), QStringLiteral("salut"));

    // Already open and usable: nothing is started; only activer brings it forward.
    ASSERT_TRUE(lien.LanceApplication(true, true, true, {}, ConnexionComposantQuorvelWin::kLancementNormal, false));
    EXPECT_TRUE(Evenements(QStringLiteral("premierPlan")).empty());
    ASSERT_TRUE(lien.LanceApplication(true, true, true, {}, ConnexionComposantQuorvelWin::kLancementNormal, true));
    EXPECT_TRUE(AttendsEvenement(QStringLiteral("premierPlan")));
    EXPECT_EQ(Evenements(QStringLiteral("debut")).size(), 1u);

    // The closing mark hides the window from the lookups; its removal brings it back.
    EXPECT_FALSE(lien.EstEnFermeture());
    pilote->Appelle(1, Requete("fermeture"));
    EXPECT_EQ(lien.DonneFenetreApplication(), 0u);
    EXPECT_FALSE(lien.CommunicationCOMEstDisponible());
    EXPECT_TRUE(lien.EstEnFermeture());
    EXPECT_TRUE(lien.ApplicationEstEnExecution());
    pilote->Appelle(1, Requete("reouverture"));
    EXPECT_NE(lien.DonneFenetreApplication(), 0u);
    EXPECT_TRUE(lien.CommunicationCOMEstDisponible());
    EXPECT_FALSE(lien.EstEnFermeture());

    pilote.reset();
    mesPauses.clear();
    int64_t const pid = DernierPid();
    EXPECT_TRUE(lien.QuitterApplication());
    EXPECT_EQ(Messages(), QStringList{"Quorvel_FermerQuorvelSlmt"});
    EXPECT_FALSE(lien.ApplicationEstEnExecution());
    EXPECT_TRUE(AttendsFin(pid));
    EXPECT_EQ(mesPauses.front(), 100);

    // Started again, asked to close silently.
    ASSERT_TRUE(
        lien.LanceApplication(true, true, true, {}, ConnexionComposantQuorvelWin::kLancementSansServeur, false));
    EXPECT_EQ(ArgumentsDuDernierDebut(), QStringList{"-activex"});
    EXPECT_TRUE(lien.QuitterQuorvel(10000, true));
    EXPECT_EQ(Messages(), (QStringList{"Quorvel_FermerQuorvelSlmt", "Quorvel_FermerQuorvelSlmtSilencieusement"}));
    EXPECT_EQ(ConnexionQuorvelWin::DonneMessageFermeQuorvel(true),
              canal::EnregistreMessageFenetre(QStringLiteral("Quorvel_FermerQuorvelSlmtSilencieusement")));
    EXPECT_EQ(lien.DonneMessageFermeApplication(false),
              canal::EnregistreMessageFenetre(QStringLiteral("Quorvel_FermerQuorvelSlmt")));
}

TEST_F(ConnexionComposant, LancementEtFermetureAvecLeVraiDormeur)
{
    Script({});
    EnvironnementConnexion::MetsDormeur({});
    ConnexionQuorvelWin lien;
    ASSERT_TRUE(lien.LanceApplication(false, true, false, {}, ConnexionComposantQuorvelWin::kLancementVigimel, false));
    EXPECT_EQ(ArgumentsDuDernierDebut(), QStringList{"-lancementVigimel"});
    EXPECT_TRUE(lien.CommunicationCOMEstDisponible());
    // The older close message, still understood.
    EXPECT_TRUE(lien.NePlusUtiliser_QuitterQuorvelRetrocompatible(10000));
    EXPECT_EQ(Messages(), QStringList{"Quorvel_FermerQuorvel"});
    EXPECT_EQ(ConnexionQuorvelWin::NePlusUtiliser_DonneMessageFermeQuorvelRetrocompatibilitay(),
              canal::EnregistreMessageFenetre(QStringLiteral("Quorvel_FermerQuorvel")));
    // Nothing left to close.
    EXPECT_TRUE(lien.NePlusUtiliser_QuitterQuorvelRetrocompatible(10000));
}

TEST_F(ConnexionComposant, UnEtatDeLancementQuiMonteDonneUneSecondeSerie)
{
    Script({{"attenteAvantPublicationMs", 60000}, {"etatsLancement", QJsonArray{QJsonArray{0, 1}}}});
    // The first series must end after the program wrote its state.
    monCrochetPause = [this](int n) {
        if (n == 2)
            AttendsEvenement(QStringLiteral("etat"));
    };
    ConnexionQuorvelWin lien;
    DException const e = Leve(
        [&] { lien.LanceApplication(true, true, true, {}, ConnexionComposantQuorvelWin::kLancementNormal, false); });
    EXPECT_EQ(e.code, 21);
    EXPECT_EQ(e.detail, -2);
    EXPECT_EQ(QString(e.message), Anglais()
                                      ? QStringLiteral("Unable to start the application “Quorvel”")
                                      : QStringLiteral("Impossible de lancer l’application «\u00a0Quorvel\u00a0»"));
    EXPECT_EQ(Pauses(100), 1);
    EXPECT_EQ(Pauses(250), 96);
    // Without raising: false after the same two series.
    mesPauses.clear();
    monCrochetPause = nullptr;
    EXPECT_FALSE(lien.AttendreOuvertureQuorvel());
    EXPECT_EQ(Pauses(250), 96);
}

TEST_F(ConnexionComposant, ExecutableIntrouvableOuQuiNeDemarrePas)
{
    QFile::remove(monBin + "Quorvel");
    ConnexionQuorvelWin lien;
    EXPECT_FALSE(lien.ApplicationEstInstallay());
    EXPECT_FALSE(lien.LanceApplication(true, true, false, {}, ConnexionComposantQuorvelWin::kLancementNormal, false));
    DException const introuvable = Leve(
        [&] { lien.LanceApplication(true, true, true, {}, ConnexionComposantQuorvelWin::kLancementNormal, false); });
    EXPECT_EQ(introuvable.code, 21);
    EXPECT_EQ(introuvable.detail, -2);
    EXPECT_EQ(QString(introuvable.message),
              Anglais() ? QStringLiteral("The folder of “Quorvel” cannot be found.\n\nPlease start Quorvel from the "
                                         "“Start | Programs | Quorvel” menu in an administrator account.")
                        : QStringLiteral("Le dossier de «\u00a0Quorvel\u00a0» est introuvable.\n\nVeuillez lancer "
                                         "Quorvel à partir du menu «\u00a0Démarrer | Programmes | Quorvel\u00a0» dans "
                                         "un compte administrateur."));

    // A file that cannot be run.
    EcrisFichier(monBin + "Quorvel", "pas un programme\n", QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_TRUE(lien.ApplicationEstInstallay());
    EXPECT_FALSE(lien.LanceApplication(true, false, false, {}, ConnexionComposantQuorvelWin::kLancementNormal, false));
    DException const echec = Leve(
        [&] { lien.LanceApplication(true, false, true, {}, ConnexionComposantQuorvelWin::kLancementNormal, false); });
    EXPECT_EQ(echec.code, 20);
    EXPECT_EQ(echec.detail, -1);
    EXPECT_TRUE(echec.message.EstVide());
}

TEST_F(ConnexionComposant, UneCopieSansFenetreQuiNeQuittePas)
{
    Script({{"sansFenetre", true}, {"obeitFermeture", false}});
    ConnexionQuorvelWin lien;
    ASSERT_TRUE(lien.LanceApplication(false, false, true, {}, ConnexionComposantQuorvelWin::kLancementNormal, false));
    ASSERT_TRUE(AttendsEvenement(QStringLiteral("verrou")));
    EXPECT_TRUE(lien.ApplicationEstEnExecution());
    EXPECT_EQ(lien.DonneFenetreApplication(), 0u);

    mesPauses.clear();
    DException const e = Leve(
        [&] { lien.LanceApplication(false, true, true, {}, ConnexionComposantQuorvelWin::kLancementNormal, false); });
    EXPECT_EQ(e.code, 22);
    EXPECT_EQ(e.detail, -1);
    // Asked to quit for 10 s: 100 ms, then 40 pauses.
    EXPECT_EQ(Pauses(100), 1);
    EXPECT_EQ(Pauses(250), 40);
    EXPECT_FALSE(lien.LanceApplication(false, true, false, {}, ConnexionComposantQuorvelWin::kLancementNormal, false));
    EXPECT_EQ(Evenements(QStringLiteral("debut")).size(), 1u);

    // A delay under 250 ms, or a negative one, still makes one pause.
    for (int64_t delai : {int64_t{100}, int64_t{-5}, int64_t{0}}) {
        SCOPED_TRACE(delai);
        mesPauses.clear();
        EXPECT_FALSE(lien.QuitterQuorvel(delai, false));
        EXPECT_EQ(mesPauses, (std::vector<int>{100, 250}));
    }
}

TEST_F(ConnexionComposant, FinForceeEpargneLesHomonymesHorsDuDossier)
{
    Script({{"obeitFermeture", false}, {"ignoreTerme", true}});
    QString const ailleurs = Chemin("autre dossier/Quorvel");
    CopieComposant(ailleurs);
    int64_t const homonyme = LanceAPart(ailleurs, {{"inerte", true}});
    monFacteur = 1;
    ConnexionQuorvelWin lien;
    ASSERT_TRUE(lien.LanceApplication(true, true, true, {}, ConnexionComposantQuorvelWin::kLancementNormal, false));
    int64_t const pid = DernierPid();
    monFacteur = 0;
    EXPECT_FALSE(lien.QuitterApplication());
    // The message is posted: the fake notes it in its own time.
    EXPECT_TRUE(AttendsEvenement(QStringLiteral("message")));
    EXPECT_EQ(Messages(), QStringList{"Quorvel_FermerQuorvelSlmt"});
    EXPECT_TRUE(ProcessusVivant(pid));
    // It ignores SIGTERM: SIGKILL after the grace.
    EXPECT_TRUE(lien.QuitterViolemmentApplication());
    EXPECT_FALSE(ProcessusVivant(pid));
    EXPECT_FALSE(lien.ApplicationEstEnExecution());
    EXPECT_TRUE(ProcessusVivant(homonyme));
}

TEST_F(ConnexionComposant, ObjetAbsentEtElevationDifferente)
{
    ConnexionQuorvelWin lien;
    // Not running, no launch: false, and the failure is recorded.
    Pilote pilote;
    EXPECT_FALSE(
        lien.RetourneServeurApplication(pilote, false, true, ConnexionComposantQuorvelWin::kLancementNormal, false));
    EXPECT_FALSE(pilote);
    EXPECT_EQ(Lis(true, QStringLiteral("Quorvel/12.0/Installation/EchecConnexion"), QStringLiteral("Quorvel")).toInt(),
              1);

    // A copy that publishes its window but no automation object.
    Script({{"sansObjet", true}});
    monFacteur = 1;
    DException const absent = Leve([&] {
        lien.RetourneServeurApplication(pilote, true, true, ConnexionComposantQuorvelWin::kLancementNormal, false);
    });
    EXPECT_EQ(absent.code, -1);
    EXPECT_EQ(absent.detail, 14);
    EXPECT_EQ(Evenements(QStringLiteral("debut")).size(), 1u);

    std::vector<int64_t> lus;
    EnvironnementConnexion::MetsLecteurElevation([&lus](int64_t pid) {
        lus.push_back(pid);
        return pid == 0 ? 2 : 1;
    });
    DException const eleve = Leve([&] {
        lien.RetourneServeurApplication(pilote, true, true, ConnexionComposantQuorvelWin::kLancementNormal, false);
    });
    EXPECT_EQ(eleve.code, 0);
    EXPECT_EQ(eleve.detail, 12);
    EXPECT_EQ(lus, (std::vector<int64_t>{0, DernierPid()}));
    EXPECT_EQ(QString(eleve.message),
              Anglais() ? QStringLiteral("Check that:\n\n– Quorvel and the word processor are not run “as "
                                         "administrator”.\n\n– Quorvel and the word processor have no compatibility "
                                         "options in their shortcut.")
                        : QStringLiteral("Vérifiez que:\n\n– Quorvel et le texteur ne sont pas lancés «\u00a0en tant "
                                         "qu’administrateur\u00a0».\n\n– Quorvel et le texteur n’ont pas d’options de "
                                         "compatibilité dans leur raccourci."));
}

// A link whose identity the test chooses.
class LienFactice : public ConnexionComposantQuorvelWin {
public:
    explicit LienFactice(UniChaine progId)
        : ConnexionComposantQuorvelWin(std::move(progId), UniChaine(u"Prive_QuorvelQ"), UniChaine(u"Quorvel"),
                                       UniChaine(u"Quorvel"), UniChaine())
    {
    }
    UniChaine DonneDossierApplication(bool) override { return RoutinesConnexionQuorvel::DonneDossierQuorvel(false); }
    unsigned DonneMessageFermeApplication(bool) override { return 0; }

protected:
    UniChaine DonneNomMessageFermeApplication(bool) override { return UniChaine(u"Quorvel_FermerQuorvelSlmt"); }
};

TEST_F(ConnexionComposant, RechercheDeLObjetQuiEchoue)
{
    Pilote pilote;
    DException const nom = Leve([&] {
        LienFactice(UniChaine())
            .RetourneServeurApplication(pilote, false, true, ConnexionComposantQuorvelWin::kLancementNormal, false);
    });
    EXPECT_EQ(nom.code, canal::codes::kProgIdInvalide);
    EXPECT_EQ(nom.detail, 1);

    // The object of another user's program: a failure, not an absence.
    Script({});
    monFacteur = 1;
    ConnexionQuorvelWin lien;
    ASSERT_TRUE(lien.LanceApplication(true, true, true, {}, ConnexionComposantQuorvelWin::kLancementNormal, false));
    canal::MetsLecteurUidPair([](int) { return std::optional<uid_t>(::geteuid() + 1); });
    DException const autre = Leve([&] {
        lien.RetourneServeurApplication(pilote, false, true, ConnexionComposantQuorvelWin::kLancementNormal, false);
    });
    EXPECT_EQ(autre.detail, 2);
    EXPECT_EQ(autre.code, canal::codes::kAccesRefuse);
}

TEST_F(ConnexionComposant, EnRootLaValeurDeLUtilisateurNeChoisitPasLeProgramme)
{
    QString const machine = InstalleProduit(Chemin("Machine"), false);
    Ecris(false, QStringLiteral("Quorvel"), QStringLiteral("DossierQuorvelPrive"), machine);
    Script({});
    ConnexionQuorvelWin lien;
    EnvironnementConnexion::MetsTestRoot([] { return true; });
    EXPECT_EQ(QString(RoutinesConnexionQuorvel::DonneDossierQuorvel(false)), monBin);
    EXPECT_EQ(QString(RoutinesConnexionQuorvel::DonneDossierQuorvelPourLancement()), machine);
    DException const e = Leve(
        [&] { lien.LanceApplication(false, false, true, {}, ConnexionComposantQuorvelWin::kLancementNormal, false); });
    EXPECT_EQ(e.code, 21);
    EXPECT_TRUE(Journal().empty());

    EnvironnementConnexion::MetsTestRoot([] { return false; });
    EXPECT_EQ(QString(RoutinesConnexionQuorvel::DonneDossierQuorvelPourLancement()), monBin);
    EXPECT_TRUE(lien.LanceApplication(false, false, true, {}, ConnexionComposantQuorvelWin::kLancementNormal, false));
    EXPECT_TRUE(AttendsEvenement(QStringLiteral("debut")));
}

TEST_F(ConnexionComposant, RienNeDemarreDansUneInstallationVirtualisee)
{
    soutien::VariableTemporaire virtuel("SFT_MNT", "/");
    Script({});
    InstalleVorlink(Chemin("Vorlink"));
    Ecris(false, QStringLiteral("Vorlink"), QStringLiteral("DossierVorlink"), Chemin("Vorlink/Application/Bin64"));
    ConnexionQuorvelWin lien;
    EXPECT_FALSE(lien.LanceApplication(true, true, true, {}, ConnexionComposantQuorvelWin::kLancementNormal, false));
    EXPECT_FALSE(RoutinesConnexionVorlink::LanceVorlink(UniChaine(u"x")));
    EXPECT_TRUE(Journal().empty());
}

TEST_F(ConnexionComposant, ServiceDeLAgent)
{
    QString const bin = InstalleVorlink(Chemin("Vorlink & co"));
    Ecris(false, QStringLiteral("Vorlink"), QStringLiteral("DossierVorlink"), bin);
    Script({{"reponses", QJsonObject{{"EstActif", QJsonObject{{"_dib29", true}}}}}});
    monFacteur = 1;
    ConnexionAgentVorlink agent;
    EXPECT_TRUE(agent.ApplicationEstInstallay());
    ASSERT_TRUE(agent.LanceApplication(true, true, true, {}, ConnexionComposantQuorvelWin::kLancementNormal, false));
    EXPECT_EQ(ArgumentsDuDernierDebut(), QStringList{"-activex"});
    EXPECT_NE(canal::TrouveFenetreCanal(QStringLiteral("QorvQPalette"), QStringLiteral("ServiceVorlinkQuorvel")), 0u);
    Pilote pilote;
    ASSERT_TRUE(
        agent.RetourneServeurApplication(pilote, false, true, ConnexionComposantQuorvelWin::kLancementNormal, false));
    EXPECT_TRUE(pilote->Appelle(2, Requete("EstActif")).toObject().value("_dib29").toBool());
    pilote.reset();
    EXPECT_TRUE(agent.QuitterApplication());
    EXPECT_EQ(Messages(), QStringList{"Quorvel_QuitterAgent"});
    EXPECT_EQ(agent.DonneMessageFermeApplication(true), agent.DonneMessageFermeApplication(false));
    EXPECT_EQ(ConnexionAgentVorlink::DonneMessageFermeAgentVorlink(),
              canal::EnregistreMessageFenetre(QStringLiteral("Quorvel_QuitterAgent")));

    // Its launch state stays 0: one series, then the failure names it.
    Script({{"attenteAvantPublicationMs", 60000}});
    monFacteur = 0;
    mesPauses.clear();
    DException const e = Leve(
        [&] { agent.LanceApplication(true, true, true, {}, ConnexionComposantQuorvelWin::kLancementNormal, false); });
    EXPECT_EQ(e.code, 21);
    EXPECT_TRUE(QString(e.message).contains(QStringLiteral("ServiceVorlinkQuorvel")));
    EXPECT_EQ(Pauses(250), 48);
}

TEST_F(ConnexionComposant, ApplicationDuConnecteur)
{
    QString const bin = InstalleVorlink(Chemin("Vorlink"));
    Ecris(false, QStringLiteral("Vorlink"), QStringLiteral("DossierVorlink"), bin);
    // No window: true at once.
    EXPECT_TRUE(RoutinesConnexionVorlink::QuitterVorlink(false, 1000));
    EXPECT_TRUE(mesPauses.empty());

    Script({});
    monFacteur = 1;
    ASSERT_TRUE(RoutinesConnexionVorlink::LanceVorlink(UniChaine()));
    ASSERT_TRUE(AttendsEvenement(QStringLiteral("publie")));
    EXPECT_EQ(ArgumentsDuDernierDebut(), QStringList{QString()});
    EXPECT_TRUE(RoutinesConnexionVorlink::ApplicationEstEnExecution());
    EXPECT_TRUE(RoutinesConnexionVorlink::QuitterVorlink(false, 10000));
    EXPECT_EQ(Messages(), QStringList{"Vorlink_FermerVorlink"});
    EXPECT_EQ(RoutinesConnexionVorlink::DonneMessageFermeVorlink(),
              canal::EnregistreMessageFenetre(QStringLiteral("Vorlink_FermerVorlink")));

    // A copy that refuses: four polls for 1 s, then false; with force it is ended.
    Script({{"obeitFermeture", false}});
    ASSERT_TRUE(RoutinesConnexionVorlink::LanceVorlink(UniChaine(u"--accompagnement")));
    ASSERT_TRUE(AttendsEvenement(QStringLiteral("publie"), 2));
    EXPECT_EQ(ArgumentsDuDernierDebut(), QStringList{"--accompagnement"});
    int64_t const pid = DernierPid();
    monFacteur = 0;
    mesPauses.clear();
    EXPECT_FALSE(RoutinesConnexionVorlink::QuitterVorlink(false, 1000));
    EXPECT_EQ(mesPauses, (std::vector<int>{100, 250, 250, 250, 250}));
    EXPECT_TRUE(ProcessusVivant(pid));
    mesPauses.clear();
    EXPECT_FALSE(RoutinesConnexionVorlink::QuitterVorlink(true, 100));
    EXPECT_EQ(mesPauses, (std::vector<int>{100, 250}));
    EXPECT_FALSE(ProcessusVivant(pid));
    EXPECT_FALSE(RoutinesConnexionVorlink::ApplicationEstEnExecution());
    EXPECT_EQ(Evenements(QStringLiteral("terme")).size(), 1u);
}

} // namespace
