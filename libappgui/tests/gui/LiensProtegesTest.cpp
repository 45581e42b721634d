// The protected links between two real processes: libappcore's fake component
// plays the connector agent's service program (started by the link from a
// temporary connector installation) or the desktop program, and answers by its
// script; failures of the lookups are injected through the agent's connection.
// Every report is checked in French as the box, the black box and the
// registry's last report hold it. The box is answered by the alerts' hook, so
// no modal loop runs.

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QWindow>

#include "SoutienAppgui.h"
#include "libappcore/tests/connector/SoutienComposant.h"

#include "libappcore/connector/DException.h"
#include "libappgui/gui/CommunicationProtegeeAgentVorlinkWin.h"
#include "libappgui/gui/CommunicationProtegeeQuorvelBureauWin.h"
#include "libappgui/gui/FinProtection_p.h"
#include "libcorekit/platform/CanalLocal.h"
#include "libcorekit/platform/Registre.h"
#include "libcorekit/settings/ReseauIni.h"
#include "libguikit/composites/CrochetAlertes.h"

namespace {

// The real agent connection, whose lookups are counted and can be made to
// raise a DException once.
struct EtatConnexionInjectee {
    int recherches = 0;
    std::optional<DException> echecRecherche;
    bool echecInstallay = false;
};

class ConnexionAgentInjectee : public ConnexionAgentVorlink {
public:
    explicit ConnexionAgentInjectee(std::shared_ptr<EtatConnexionInjectee> etat) : monEtat(std::move(etat)) {}
    bool RetourneServeurApplication(Pilote &pilote, bool lancer, bool commeServeur, eTypeLancement type,
                                    bool activer) override
    {
        ++monEtat->recherches;
        if (monEtat->echecRecherche) {
            DException const e = *monEtat->echecRecherche;
            monEtat->echecRecherche.reset();
            throw e;
        }
        return ConnexionAgentVorlink::RetourneServeurApplication(pilote, lancer, commeServeur, type, activer);
    }
    bool ApplicationEstInstallay() override
    {
        if (monEtat->echecInstallay)
            throw DException(UniChaine(u"installation illisible"), 7, 0);
        return ConnexionAgentVorlink::ApplicationEstInstallay();
    }

private:
    std::shared_ptr<EtatConnexionInjectee> monEtat;
};

class AgentProtege : public CommunicationProtegeeAgentVorlinkWin {
public:
    explicit AgentProtege(UniChaine const &contexte, std::shared_ptr<EtatConnexionInjectee> etat =
                                                         std::make_shared<EtatConnexionInjectee>())
        : CommunicationProtegeeAgentVorlinkWin(contexte, std::make_unique<ConnexionAgentInjectee>(etat)), etat(etat)
    {
    }
    std::shared_ptr<EtatConnexionInjectee> etat;
};

QString Faq()
{
    return QStringLiteral("Veuillez noter les codes d’erreur ci-dessus, puis vous référer à la rubrique FAQ de notre "
                          "site Web pour de plus amples informations (https://www.brenmar.com).");
}

class LiensProteges : public soutien::EnvironnementComposant {
protected:
    void SetUp() override
    {
        EnvironnementComposant::SetUp();
        monFacteur = 1;
        soutien_appgui::VideBoiteNoire();
        crochet = std::make_unique<CrochetAlertes>([this](AlerteInterceptee const &a) {
            if (pendantLaBoite)
                pendantLaBoite();
            (void)a;
            return CrochetAlertes::Reponse{DDialogue::kBoutonOk, false};
        });
    }
    void TearDown() override
    {
        crochet.reset();
        EnvironnementComposant::TearDown();
    }

    QString InstalleAgent()
    {
        QString const bin = InstalleVorlink(Chemin("Vorlink & co"));
        Ecris(false, QStringLiteral("Vorlink"), QStringLiteral("DossierVorlink"), bin);
        return bin;
    }
    static void EtatLanceOutil(QVariant const &valeur)
    {
        Ecris(true, QStringLiteral("Vorlink/12.0/Installation"), QStringLiteral("EtatDernierLanceOutil"), valeur);
    }

    // The last report of the registry, with its type.
    static nbk::registre::ValeurRegistre DernierRapport()
    {
        nbk::registre::Ruche ruche = nbk::registre::kRucheUtilisateur;
        QString chemin;
        nbk::registre::AnalyseCheminComplet(QString(EnvironnementConnexion::DonneCleProduit(true)), ruche, chemin);
        nbk::registre::CleRegistre cle;
        nbk::registre::ValeurRegistre v;
        if (cle.Ouvre(ruche, chemin + QStringLiteral("\\Installation")) == nbk::registre::kSucces)
            cle.LisValeur(QStringLiteral("MessageDernierFinProtection"), v);
        return v;
    }

    // The box shown, the black box's line and the registry's value all hold the report.
    void VerifieRapport(QString const &rapport)
    {
        ASSERT_EQ(crochet->Alertes().size(), 1u);
        AlerteInterceptee const &a = crochet->Alertes().front();
        EXPECT_EQ(a.presentation, AlerteInterceptee::kBoite);
        EXPECT_EQ(a.type, 4);
        EXPECT_EQ(a.message, rapport);
        EXPECT_TRUE(a.explication.isEmpty());
        QByteArray const boite = soutien_appgui::BoiteNoire();
        EXPECT_TRUE(boite.contains(soutien_appgui::EnOctetsBoiteNoire(rapport))) << boite.toStdString();
        EXPECT_TRUE(boite.endsWith("\r\n"));
        nbk::registre::ValeurRegistre const v = DernierRapport();
        EXPECT_EQ(v.type, nbk::registre::kTypeChaine);
        EXPECT_EQ(v.donnee.toString(), rapport);
    }
    void VerifieRienNEstSignale()
    {
        EXPECT_TRUE(crochet->Alertes().empty());
        EXPECT_TRUE(soutien_appgui::BoiteNoire().isEmpty());
        EXPECT_EQ(DernierRapport().type, nbk::registre::kTypeAucun);
    }

    std::unique_ptr<CrochetAlertes> crochet;
    std::function<void()> pendantLaBoite;
};

TEST_F(LiensProteges, UneDExceptionEstSignaleeEtLeDrapeauResteLeve)
{
    InstalleAgent();
    Script({{"reponses", QJsonObject{{"Bonjour", QJsonObject{{"_dib29", "salut"}}}}}});
    EtatLanceOutil(2);
    AgentProtege agent(UniChaine(u"Quorvel"));
    agent.etat->echecRecherche = DException(UniChaine(u"Le serveur a refusé"), 21, -2);

    EXPECT_TRUE(agent.ExecuteRequete(UniChaine(u"{\"message\":\"Bonjour\"}")).EstVide());
    VerifieRapport(QStringLiteral("Erreur Type 1\nQuorvel: 2,21,-2\n\n") + Faq() +
                   QStringLiteral("\n\nLe serveur a refusé"));
    EXPECT_TRUE(agent.DonneRenouvellementDispatch());
    EXPECT_EQ(agent.etat->recherches, 1);

    // The next call obtains a new connection, is answered and clears the flag.
    EXPECT_EQ(QString(agent.ExecuteRequete(UniChaine(u"{\"message\":\"Bonjour\"}"))),
              QStringLiteral("{\"_dib29\":\"salut\"}"));
    EXPECT_EQ(agent.etat->recherches, 2);
    EXPECT_FALSE(agent.DonneRenouvellementDispatch());
    EXPECT_EQ(crochet->Alertes().size(), 1u);

    // Each protected call renews the connection.
    agent.ExecuteRequete(UniChaine(u"{\"message\":\"Bonjour\"}"));
    EXPECT_EQ(agent.etat->recherches, 3);
    // An unprotected request of the base after a failure looks the agent up too.
    agent.etat->echecRecherche = DException(1, 1);
    agent.ExecuteRequete(UniChaine(u"{\"message\":\"Bonjour\"}"));
    ASSERT_TRUE(agent.DonneRenouvellementDispatch());
    EXPECT_EQ(agent.etat->recherches, 4);
    agent.ActiveJournalAgentVorlink(true);
    EXPECT_EQ(agent.etat->recherches, 5);
    EXPECT_FALSE(agent.DonneRenouvellementDispatch());
}

TEST_F(LiensProteges, UneDExceptionSansMessageNAjouteRien)
{
    InstalleAgent();
    Script({});
    AgentProtege agent(UniChaine(u"Quorvel"));
    agent.etat->echecRecherche = DException(5, 6);
    EXPECT_TRUE(agent.ExecuteRequeteLanceOutil(UniChaine(u"{\"message\":\"LanceOutil\"}"), nullptr, nullptr).EstVide());
    VerifieRapport(QStringLiteral("Erreur Type 1\nQuorvel: 0,5,6\n\n") + Faq());
    EXPECT_TRUE(agent.DonneRenouvellementDispatch());
}

TEST_F(LiensProteges, LesErreursDuCanalAvecEtSansMessage)
{
    InstalleAgent();
    EtatLanceOutil(3);
    struct Cas {
        char const *nom;
        QString message;
        QString rapport;
    } const cas[] = {
        {"avec message", QStringLiteral("  Le texte a changé\t\n"),
         QStringLiteral("Erreur Type 2\nQuorvel: \"Le texte a changé\", 3\n\n") + Faq()},
        {"blanc", QStringLiteral(" \t\r\n "), QStringLiteral("Erreur Type 3\nQuorvel: 3\n\n") + Faq()},
        {"vide", QString(), QStringLiteral("Erreur Type 3\nQuorvel: 3\n\n") + Faq()},
    };
    AgentProtege agent(UniChaine(u"Quorvel"));
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        crochet->Vide();
        soutien_appgui::VideBoiteNoire();
        Script({{"relu", true},
                {"erreurs", QJsonObject{{"Corrige", QJsonObject{{"code", 5}, {"message", c.message}}}}}});
        EXPECT_TRUE(agent.ExecuteRequete(UniChaine(u"{\"message\":\"Corrige\"}")).EstVide());
        VerifieRapport(c.rapport);
        EXPECT_TRUE(agent.DonneRenouvellementDispatch());
    }
}

TEST_F(LiensProteges, UnLongMessageEstCoupeA254Caracteres)
{
    InstalleAgent();
    QString const long_ = QStringLiteral("é") + QString(9999, u'x');
    Script({{"erreurs", QJsonObject{{"Corrige", QJsonObject{{"code", 5}, {"message", long_}}}}}});
    AgentProtege agent(UniChaine(u"Quorvel"));
    EXPECT_TRUE(agent.ExecuteRequete(UniChaine(u"{\"message\":\"Corrige\"}")).EstVide());
    VerifieRapport(QStringLiteral("Erreur Type 2\nQuorvel: \"") + long_.left(254) + QStringLiteral("\", 0\n\n") + Faq());
}

TEST_F(LiensProteges, UneAutreExceptionDonneUnRapportDeDeuxLignes)
{
    InstalleAgent();
    Script({});
    // Not JSON: sent as an ordinary protected request, whose parse fails.
    for (char16_t const *requete : {u"pas du json", u"[1,2]", u"{\"message\":"}) {
        SCOPED_TRACE(QString::fromUtf16(requete).toStdString());
        crochet->Vide();
        soutien_appgui::VideBoiteNoire();
        AgentProtege agent(UniChaine(u"Communication AgentVorlink"));
        EXPECT_TRUE(agent.ExecuteRequete(UniChaine(requete)).EstVide());
        VerifieRapport(QStringLiteral("Erreur indéfinie:\nCommunication AgentVorlink"));
    }
    EXPECT_TRUE(Evenements(QStringLiteral("appel")).empty());
}

TEST_F(LiensProteges, LesCasSilencieux)
{
    InstalleAgent();
    Script({{"erreurs", QJsonObject{{"RechargeFichierLibparlance", QJsonObject{{"code", 5}, {"message", "non"}}},
                                    {"", QJsonObject{{"code", 5}, {"message", "retrait refusé"}}}}}});
    AgentProtege agent(UniChaine(u"Quorvel"));

    // The reload request: an empty text, the flag untouched.
    EXPECT_TRUE(agent.ExecuteRequete(UniChaine(u"{\"message\":\"RechargeFichierLibparlance\"}")).EstVide());
    EXPECT_FALSE(agent.DonneRenouvellementDispatch());
    EXPECT_EQ(Evenements(QStringLiteral("appel")).size(), 1u);
    VerifieRienNEstSignale();

    // CO_E_SERVER_EXEC_FAILURE from the connection.
    agent.etat->echecRecherche = DException(UniChaine(u"démarrage"), fin_protection::kEchecExecutionServeur, 1);
    EXPECT_TRUE(agent.ExecuteRequete(UniChaine(u"{\"message\":\"Bonjour\"}")).EstVide());
    EXPECT_TRUE(agent.DonneRenouvellementDispatch());
    VerifieRienNEstSignale();

    // The withdrawal call (dispid 3) that fails.
    agent.ExecuteRequete(UniChaine(u"{\"message\":\"Bonjour\"}"));
    size_t const appels = Evenements(QStringLiteral("appel")).size();
    agent.DesenregistreCourrielOutlook(1, nullptr, true);
    auto const tous = Evenements(QStringLiteral("appel"));
    ASSERT_EQ(tous.size(), appels + 1);
    EXPECT_EQ(tous.back().value(QStringLiteral("dispid")).toInt(), 3);
    VerifieRienNEstSignale();
}

TEST_F(LiensProteges, LesRequetesDeLaBasePassentParLaProtection)
{
    InstalleAgent();
    Script({{"erreurs", QJsonObject{{"CorrectionAutomatiqueEstActivee", QJsonObject{{"code", 1}, {"message", "x"}}}}}});
    AgentProtege agent(UniChaine(u"Quorvel"));
    // No answer: the base's reading of an empty text, the switch's default.
    EXPECT_TRUE(agent.CorrectionAutomatiqueEstActivee());
    VerifieRapport(QStringLiteral("Erreur Type 2\nQuorvel: \"x\", 0\n\n") + Faq());
}

TEST_F(LiensProteges, DeuxEchecsDeSuiteNeLaissentQueLeSecond)
{
    InstalleAgent();
    Script({});
    AgentProtege agent(UniChaine(u"Quorvel"));
    agent.ExecuteRequete(UniChaine(u"premier"));
    agent.MetsContexteUtilisation(UniChaine(u"Second"));
    agent.ExecuteRequete(UniChaine(u"second"));
    EXPECT_EQ(DernierRapport().donnee.toString(), QStringLiteral("Erreur indéfinie:\nSecond"));
    EXPECT_EQ(crochet->Alertes().size(), 2u);
    QByteArray const boite = soutien_appgui::BoiteNoire();
    qsizetype const premier = boite.indexOf(soutien_appgui::EnOctetsBoiteNoire(QStringLiteral("Erreur indéfinie:\nQuorvel")));
    EXPECT_GE(premier, 0);
    EXPECT_LT(premier, boite.indexOf("Second"));
}

TEST_F(LiensProteges, LeLienDetruitPendantLaBoite)
{
    InstalleAgent();
    Script({{"relu", true}, {"erreurs", QJsonObject{{"Corrige", QJsonObject{{"code", 5}, {"message", "fin"}}}}}});
    auto lien = std::make_unique<AgentProtege>(UniChaine(u"Quorvel"));
    std::weak_ptr<EtatConnexionInjectee> const etat = lien->etat;
    pendantLaBoite = [&lien] { lien.reset(); };
    CommunicationProtegeeAgentVorlinkWin *const brut = lien.get();
    EXPECT_TRUE(brut->ExecuteRequete(UniChaine(u"{\"message\":\"Corrige\"}")).EstVide());
    EXPECT_EQ(lien, nullptr);
    EXPECT_TRUE(etat.expired());
    EXPECT_EQ(DernierRapport().donnee.toString(), QStringLiteral("Erreur Type 2\nQuorvel: \"fin\", 0\n\n") + Faq());

    // The same for a tool's launch answered by an error and a request whose
    // lookup fails.
    for (int operation = 0; operation < 2; ++operation) {
        SCOPED_TRACE(operation);
        Script({{"relu", true}, {"erreurs", QJsonObject{{"LanceOutil", QJsonObject{{"code", 5}, {"message", "fin"}}}}}});
        lien = std::make_unique<AgentProtege>(UniChaine(u"Quorvel"));
        CommunicationProtegeeAgentVorlinkWin *const l = lien.get();
        UniChaine resultat;
        if (operation == 0) {
            resultat = l->ExecuteRequeteLanceOutil(UniChaine(u"{\"message\":\"LanceOutil\"}"), nullptr, nullptr);
        } else {
            lien->etat->echecRecherche = DException(1, 2);
            resultat = l->ExecuteRequete(UniChaine(u"{\"message\":\"x\"}"));
        }
        EXPECT_TRUE(resultat.EstVide());
        EXPECT_EQ(lien, nullptr);
    }
}

TEST_F(LiensProteges, EstInstallayLaissePasserLesEchecsDeLaConnexion)
{
    AgentProtege agent(UniChaine(u"Quorvel"));
    EXPECT_FALSE(agent.EstInstallay());
    InstalleAgent();
    EXPECT_TRUE(agent.EstInstallay());
    agent.etat->echecInstallay = true;
    EXPECT_THROW(agent.EstInstallay(), DException);
    EXPECT_TRUE(crochet->Alertes().empty());
}

TEST_F(LiensProteges, LesContextesDUtilisation)
{
    CommunicationProtegeeAgentVorlinkWin const parDefaut;
    EXPECT_EQ(QString(parDefaut.PreteContexteUtilisation()), QStringLiteral("Communication AgentVorlink"));
    CommunicationProtegeeAgentVorlinkWin const nomme(UniChaine(u"Quorvel"));
    EXPECT_EQ(QString(nomme.PreteContexteUtilisation()), QStringLiteral("Quorvel"));
    CommunicationProtegeeQuorvelBureauWin bureau;
    EXPECT_EQ(QString(bureau.PreteContexteUtilisation()), QStringLiteral("Communication Quorvel"));
    bureau.MetsContexteUtilisation(UniChaine(u"Outil"));
    CommunicationProtegeeQuorvelBureauWin const copie(bureau);
    EXPECT_EQ(QString(copie.PreteContexteUtilisation()), QStringLiteral("Outil"));
    ContexteUtilisation c(UniChaine(u"a"));
    c = ContexteUtilisation(UniChaine(u"b"));
    EXPECT_EQ(QString(c.PreteContexteUtilisation()), QStringLiteral("b"));
}

TEST_F(LiensProteges, LEtatDeLancementIllisibleDonne0)
{
    struct Cas {
        char const *nom;
        QVariant valeur; // invalid: absent
        int etat;
    } const cas[] = {
        {"entier", QVariant(7), 7},
        {"absent", QVariant(), 0},
        {"texte", QVariant(QStringLiteral("deux")), 0},
        {"binaire", QVariant(QByteArray("\x01\x02", 2)), 0},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        PrefsGeneralesQt prefs(EnvironnementConnexion::DonneCleVorlink(true) + UniChaine(u"/Installation"), eModeDirect,
                               eAccesLectureEcriture);
        prefs.Detruit(UniChaine(u"EtatDernierLanceOutil"));
        if (c.valeur.isValid())
            EtatLanceOutil(c.valeur);
        UniChaine const rapport = fin_protection::Rapport(std::make_exception_ptr(DException(1, 2)),
                                                          UniChaine(u"Quorvel"), fin_protection::TextesAgent());
        EXPECT_TRUE(QString(rapport).startsWith(QStringLiteral("Erreur Type 1\nQuorvel: %1,1,2\n\n").arg(c.etat)))
            << QString(rapport).toStdString();
    }
}

TEST(FinProtectionAppgui, LeMessageDuCanalEstCoupePuisNettoye)
{
    struct Cas {
        char const *nom;
        std::u16string message;
        std::u16string attendu;
    } const cas[] = {
        {"court", u"  abc  ", u"abc"},
        {"blancs seulement", u" \t\r\n ", u""},
        {"controles gardes", u"\x01" u"a\x02", u"\x01" u"a\x02"},
        {"254 exactement", std::u16string(254, u'a'), std::u16string(254, u'a')},
        {"255 coupe", std::u16string(255, u'a'), std::u16string(254, u'a')},
        {"10000", std::u16string(10000, u'z'), std::u16string(254, u'z')},
        {"blancs apres la coupe", std::u16string(250, u'a') + std::u16string(10, u' ') + u"b",
         std::u16string(250, u'a')},
        {"blanc au debut et coupe", u" " + std::u16string(300, u'a'), std::u16string(253, u'a')},
        {"paire coupee", std::u16string(253, u'a') + u"\U0001D11E" + u"b", std::u16string(253, u'a')},
        {"paire entiere", std::u16string(252, u'a') + u"\U0001D11E" + u"b", std::u16string(252, u'a') + u"\U0001D11E"},
        {"surrogat isole", u"a\xDC00" u"b", u"a\xDC00" u"b"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_TRUE(fin_protection::MessageCoupe(UniChaine(std::u16string_view(c.message))).Texte() == c.attendu);
    }
}

// The desktop link, with the fake as the main program.
class LiensProtegesBureau : public LiensProteges {
protected:
    void SetUp() override
    {
        LiensProteges::SetUp();
        QString const bin = InstalleProduit(Chemin("Produit Quorvel"));
        Ecris(true, QStringLiteral("Quorvel/12.0/Installation"), QStringLiteral("DossierQuorvelPrive"), bin);
        Ecris(true, QStringLiteral("Quorvel/12.0/Installation"), QStringLiteral("EtatDernierLanceOutil"), 4);
    }
};

TEST_F(LiensProtegesBureau, ErreursDuProgrammeEtRequeteIllisible)
{
    Script({{"reponses", QJsonObject{{"Bonjour", QJsonObject{{"_dib29", true}}}}},
            {"erreurs", QJsonObject{{"Corrige", QJsonObject{{"code", 5}, {"message", "refus"}}}}}});
    CommunicationProtegeeQuorvelBureauWin bureau;
    EXPECT_EQ(QString(bureau.ExecuteRequete(UniChaine(u"{\"message\":\"Bonjour\"}"))),
              QStringLiteral("{\"_dib29\":true}"));
    EXPECT_TRUE(crochet->Alertes().empty());
    EXPECT_TRUE(bureau.ExecuteRequete(UniChaine(u"{\"message\":\"Corrige\"}")).EstVide());
    VerifieRapport(QStringLiteral("Erreur Type 2\nCommunication Quorvel: \"refus\", 4\n\n") + Faq());

    crochet->Vide();
    soutien_appgui::VideBoiteNoire();
    EXPECT_TRUE(bureau.ExecuteRequete(UniChaine(u"{\"message\"")).EstVide());
    VerifieRapport(QStringLiteral("Erreur indéfinie:\nCommunication Quorvel"));
    // A forced quit raises nothing: no report.
    crochet->Vide();
    bureau.QuitterApplication(true);
    EXPECT_TRUE(crochet->Alertes().empty());
}

} // namespace

namespace {

TEST(RequeteRechargementAppgui, SeulLeMessageExactEstLaRequeteDeRechargement)
{
    struct Cas {
        char const *nom;
        std::u16string requete;
        bool rechargement;
    } const cas[] = {
        {"exacte", u"{\"message\":\"RechargeFichierLibparlance\"}", true},
        {"avec d'autres membres", u"{\"_dib105\":\"requeteQuorvel\",\"message\":\"RechargeFichierLibparlance\",\"x\":[1]}",
         true},
        {"blancs autour", u"  {\"message\" : \"RechargeFichierLibparlance\"}\n", true},
        {"autre message", u"{\"message\":\"Bonjour\"}", false},
        {"casse", u"{\"message\":\"rechargefichierlibparlance\"}", false},
        {"espace final", u"{\"message\":\"RechargeFichierLibparlance \"}", false},
        {"message nombre", u"{\"message\":3}", false},
        {"message objet", u"{\"message\":{\"message\":\"RechargeFichierLibparlance\"}}", false},
        {"sans message", u"{}", false},
        {"tableau", u"[\"RechargeFichierLibparlance\"]", false},
        {"texte nu", u"\"RechargeFichierLibparlance\"", false},
        {"tronquee", u"{\"message\":\"RechargeFichierLibparlance\"", false},
        {"tronquee dans la cle", u"{\"mess", false},
        {"vide", u"", false},
        {"deux objets", u"{\"message\":\"RechargeFichierLibparlance\"}{}", false},
        {"surrogat isole", u"{\"message\":\"Recharge\xD800\"}", false},
        {"controle", u"{\"message\":\"RechargeFichierLibparlance\x01\"}", false},
        {"imbrication profonde", u"{\"a\":" + std::u16string(5000, u'[') + u"}", false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(CommunicationProtegeeAgentVorlinkWin::EstRequeteRechargement(UniChaine(std::u16string_view(c.requete))),
                  c.rechargement);
    }
}

// The library gives the agent link its reader of Shift when it loads: the
// key reads as the keyboard holds it, where it always read up before.
TEST(ToucheMajAppgui, ShiftSeLitDuClavierDeLApplication)
{
    ReseauIni::LibereSingleton();
    AgentProtege agent(UniChaine(u"Quorvel"));
    QWindow fenetre;
    fenetre.resize(40, 40);
    fenetre.show();
    QTest::keyPress(&fenetre, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_TRUE(agent.DonneSiToucheMajEnfoncee());
    // Another thread never asks the platform: up.
    bool autreFil = true;
    std::thread([&] { autreFil = agent.DonneSiToucheMajEnfoncee(); }).join();
    EXPECT_FALSE(autreFil);
    QTest::keyRelease(&fenetre, Qt::Key_Shift, Qt::NoModifier);
    EXPECT_FALSE(agent.DonneSiToucheMajEnfoncee());
}

} // namespace
