// The account section of the settings window end to end, on the real
// libraries, offscreen: the server-selection file of a temporary installation
// names the fake account and cloud services on 127.0.0.1, the window opens
// through the application's command, the section is chosen in its list, and
// the user signs in and out only through the widgets. The credentials land in
// the in-memory secret store; the sign-out question is answered through the
// alerts' hook; the restart is seen by the recording application.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkProxy>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QUrlQuery>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/ICApp.h"
#include "Quorvel/cloud-sync/ClientNuvaris.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/online-account/EcouteurConnexion.h"
#include "Quorvel/online-account/GestionnaireJetonAuthentification.h"
#include "Quorvel/preferences-window/FenCompteBrenmar.h"
#include "Quorvel/preferences-window/FenPreferences.h"
#include "Quorvel/preferences-window/FrmAuthentification.h"
#include "Quorvel/preferences-window/VueListeReglages.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/tests/online-account/InstallationEssai.h"
#include "Quorvel/tests/preferences/EssaisPreferences.h"
#include "Quorvel/online-account/QuestionDonneesPersonnelles.h"
#include "Quorvel/online-account/ServiceCompteBrenmar.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/shell-windows/FenAProposDe.h"
#include "Quorvel/tests/soutien/ContexteAffichageEssai.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/GestionnaireNotesEssai.h"
#include "Quorvel/tests/soutien/NavigateurFactice.h"
#include "Quorvel/tests/soutien/ServiceCompteFactice.h"
#include "Quorvel/tests/soutien/ServiceNuvarisFactice.h"
#include "libcorekit/platform/Identifiants.h"
#include "libcorekit/settings/Reglage.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/core/DCheckBox.h"
#include "libguikit/views/DLineEdit.h"
#include "libguikit/views/DTreeView.h"
#include "libnetkit/http/ConnexionInternetQt.h"

namespace essais_section_compte {

using namespace essais_preferences;
using soutien_quorvel::CompteFactice;
using soutien_quorvel::EtatServicesFactices;
using soutien_quorvel::ServiceCompteFactice;
using soutien_quorvel::ServiceNuvarisFactice;

// Opens the real window and records the restarts asked.
class ApplicationCompte : public ICApp {
public:
    int OuvrePreferences(Reglage *reglage, int valeur) override
    {
        return FenPreferences::OuvrePourApplication(reglage, valeur);
    }
    bool DonneDrapeau() override { return false; }
    void InscrisFenModule(FenModule *) override {}
    void LibereSingletons() override {}
    void DemandeRelance(int drapeaux, bool fermeture, bool lancement) override
    {
        relances << QStringLiteral("%1 %2 %3").arg(drapeaux).arg(int(fermeture)).arg(int(lancement));
    }
    void TraiteResultatInitialisation(int) override {}
    UniChaine DonneCheminMentionsLegales() override { return {}; }
    void VerifiePresenceServiceVorlink() override {}

    QStringList relances;
};

// The test kind of notes, switched by the personal-data box as the personal
// dictionaries' manager is.
class NotesSelonReglages : public soutien_quorvel::GestionnaireNotesEssai {
public:
    using GestionnaireNotesEssai::GestionnaireNotesEssai;
    bool EstSynchroActive() const override { return EstSynchroDicosPersoEnService(); }
};

// Deletes the application's client at the row's end, before the kinds it
// holds are destroyed.
struct FinClientNuvaris {
    ~FinClientNuvaris() { AppliEssais()->TermineClientNuvaris(); }
};

bool AttendsQue(std::function<bool()> const &condition, int ms = 20000)
{
    QElapsedTimer chrono;
    chrono.start();
    while (!condition()) {
        if (chrono.elapsed() > ms)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

void Traite()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

class SectionCompte : public EssaiPreferences {
protected:
    static void SetUpTestSuite() { serveurs_test::Approuve(); }

    void SetUp() override
    {
        ConnexionInternetQt::MetsProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        ConnexionInternetQt::Initialise(UniChaine(hsts.path()), false);
        MetsMagasinIdentifiants(magasin);
        CompteFactice anne;
        anne.nomUtilisateur = QStringLiteral("anne roy+&=@essai");
        anne.motPasse = QStringLiteral("p:/ss w&rd+ é\"<>");
        anne.nom = QStringLiteral("Roy");
        anne.prenom = QStringLiteral("Anne");
        anne.courriel = QStringLiteral("anne@roy.essai");
        anne.organisation = QStringLiteral("<b>Brenmar</b> & fils");
        etat->AjouteCompte(anne);
        CompteFactice marc;
        marc.nomUtilisateur = QStringLiteral("marc & co+1@organisation");
        marc.typeConnexion = QStringLiteral("saml");
        marc.nom = QStringLiteral("Lenoir");
        marc.prenom = QStringLiteral("Marc");
        marc.courriel = QStringLiteral("marc@organisation.essai");
        etat->AjouteCompte(marc);
        compte.MetsCompteExterne(marc.nomUtilisateur);
        CompteFactice zoe;
        zoe.nomUtilisateur = QStringLiteral("zoe");
        zoe.motPasse = QStringLiteral("z");
        zoe.nom = QStringLiteral("Zed");
        zoe.prenom = QStringLiteral("Zoé");
        zoe.organisation = QString();
        etat->AjouteCompte(zoe);
        EssaiPreferences::SetUp();
        PrefsQt *prefs = PrefsQt::Cree(ContexteEssais());
        ReglagesQuorvel::Instance()->InitialisePolicesParDefaut();
        prefs->RechargeJeuDeReglages();
        precedente = ICApp::Instance();
        ICApp::MetsInstance(&application);
    }

    void TearDown() override
    {
        LibereFenAProposDe();
        FenPreferences::LibereFenetre();
        Traite();
        ICApp::MetsInstance(precedente);
        EssaiPreferences::TearDown();
        MetsMagasinIdentifiants(nullptr);
        ConnexionInternetQt::NettoieFermeture();
    }

    void Configure()
    {
        installation.Ecris(QByteArray(R"({"SiteWebCompteBrenmar":")") + compte.Url().toUtf8() +
                           R"(","ServiceNuvaris":")" + nuvaris.Url().toUtf8() + "\"}");
    }

    // The window opened through the application's "Réglages…" command.
    FenPreferences *Ouvre()
    {
        AppliEssais()->Appli::OuvrePreferencesSurPage(1, 0);
        FenPreferences *f = FenPreferences::FenetreSiExiste();
        if (f != nullptr)
            f->resize(900, 760);
        Traite();
        return f;
    }

    static QStandardItem *ElementCompte(FenPreferences *f)
    {
        QStandardItemModel *modele = f->DonneListe()->DonneModele();
        for (int i = 0; i < modele->rowCount(); ++i)
            for (int j = 0; j < modele->item(i)->rowCount(); ++j) {
                QStandardItem *element = modele->item(i)->child(j);
                if (element->text() == QStringLiteral("Compte Brenmar"))
                    return element;
            }
        return nullptr;
    }

    // The section clicked in the list, as the user does; its panel.
    static FenCompteBrenmar *ChoisisSection(FenPreferences *f)
    {
        QStandardItem *element = ElementCompte(f);
        if (element == nullptr)
            return nullptr;
        DTreeView *vue = f->DonneListe()->DonneVue();
        vue->scrollTo(element->index());
        QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, vue->visualRect(element->index()).center());
        Traite();
        return f->findChild<FenCompteBrenmar *>();
    }

    static void Tape(QLineEdit *champ, QString const &texte)
    {
        champ->setFocus();
        champ->selectAll();
        QTest::keyClick(champ, Qt::Key_Backspace);
        // QTest types ASCII only; the other characters arrive as an input
        // method would give them.
        for (QChar c : texte) {
            if (c.unicode() < 0x80)
                QTest::keyClick(champ, c.toLatin1());
            else
                champ->insert(QString(c));
        }
        QTest::keyClick(champ, Qt::Key_Return);
    }

    // The about window shown as its menu command does, its development page
    // added by Ctrl+Shift+I: the text of its account line.
    QString TextesPageDeveloppement()
    {
        FenAProposDe *apropos = MontreFenAProposDe(*ContexteEssais());
        QApplication::setActiveWindow(apropos);
        if (!QTest::qWaitForWindowActive(apropos))
            return QStringLiteral("<not active>");
        QTest::keyClick(apropos, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
        apropos->DonneBarreOnglets()->setCurrentIndex(apropos->DonneBarreOnglets()->count() - 1);
        QString texte;
        if (apropos->DonnePages()->currentWidget() == apropos->DonnePageDeveloppement())
            for (QLabel const *label : apropos->DonnePageDeveloppement()->findChildren<QLabel *>())
                if (label->text().startsWith(QStringLiteral("ID Nuvaris:")))
                    texte = label->text();
        apropos->hide();
        if (texte.isEmpty())
            return QStringLiteral("<tabs %1, page %2>").arg(apropos->DonneBarreOnglets()->count()).arg(apropos->DonnePages()->currentIndex());
        return texte;
    }

    QTemporaryDir hsts;
    QTemporaryDir dossierNotes;
    InstallationEssai installation;
    std::shared_ptr<MagasinIdentifiantsMemoire> magasin = std::make_shared<MagasinIdentifiantsMemoire>();
    std::shared_ptr<EtatServicesFactices> etat = std::make_shared<EtatServicesFactices>();
    ServiceCompteFactice compte{etat};
    ServiceNuvarisFactice nuvaris{etat};
    ApplicationCompte application;
    ICApp *precedente = nullptr;
};

TEST_F(SectionCompte, SansServiceConfigure)
{
    // No server-selection file: nothing could be offered but failures.
    EXPECT_FALSE(EstSynchroNuvarisDisponible());
    FenPreferences *f = Ouvre();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(ElementCompte(f), nullptr);
    EXPECT_EQ(f->findChild<FenCompteBrenmar *>(), nullptr);
    EXPECT_TRUE(compte.Serveur().Requetes().isEmpty());
    // The corrector works as before: the agreement is raised.
    f->hide();
    {
        soutien_quorvel::FenCorrecteurEnregistreuse fenetre;
        soutien_quorvel::AgentTexteurEssai agent({u"Le chat dort. Les enfant joue dans la cour."});
        std::unique_ptr<CtrlCorrecteur> ctrl = soutien_quorvel::CreeCorrecteur(*ContexteEssais(), fenetre);
        ctrl->AttacheTexteur(&agent);
        EXPECT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
        EXPECT_NE(soutien_quorvel::DetectionSurMot(*ctrl, fenetre, u"enfant"), nullptr);
        soutien_quorvel::DetruisCorrecteur(ctrl);
    }
    EXPECT_TRUE(compte.Serveur().Requetes().isEmpty());
    EXPECT_TRUE(nuvaris.Serveur().Requetes().isEmpty());
    // Nothing started a synchronisation thread.
    synchro::ClientNuvaris const *client = AppliEssais()->DonneClientNuvaris();
    EXPECT_TRUE(client == nullptr || !client->EstActif());
}

TEST_F(SectionCompte, ConnexionParMotDePasseEtDeconnexion)
{
    Configure();
    ASSERT_TRUE(EstSynchroNuvarisDisponible());
    FenPreferences *f = Ouvre();
    ASSERT_NE(f, nullptr);
    FenCompteBrenmar *panneau = ChoisisSection(f);
    ASSERT_NE(panneau, nullptr);

    // No account: the sign-in page, with the fake's two external services.
    EXPECT_EQ(panneau->DonnePages()->currentIndex(), 0);
    auto *titre = panneau->findChild<QLabel *>(QStringLiteral("Titre"));
    ASSERT_NE(titre, nullptr);
    EXPECT_EQ(titre->text(), QStringLiteral("Liez Quorvel à votre compte Brenmar"));
    FrmAuthentification *form = panneau->DonneFormulaire();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(AttendsQue([form] { return form->findChildren<BoutonAuthentificationServiceExterne *>().size() == 2; }));
    for (auto *bouton : form->findChildren<BoutonAuthentificationServiceExterne *>()) {
        EXPECT_EQ(bouton->size(), QSize(30, 30));
        EXPECT_FALSE(bouton->icon().isNull()) << bouton->DonneNom().toStdString();
    }
    EXPECT_TRUE(form->DonneCaseMotDePasse()->isHidden());

    // A "standard" name gets the password field, which grows in: its two
    // heights animated from 0 over 250 ms, the animations gone once ended.
    Tape(form->DonneCaseNomUtilisateur(), QStringLiteral("anne roy+&=@essai"));
    ASSERT_TRUE(AttendsQue([form] { return form->DonneCaseMotDePasse()->isVisible(); }));
    QList<QPropertyAnimation *> const animations = form->DonneCaseMotDePasse()->findChildren<QPropertyAnimation *>();
    ASSERT_EQ(animations.size(), 2);
    QSet<QByteArray> proprietes;
    for (QPropertyAnimation const *animation : animations) {
        proprietes << animation->propertyName();
        EXPECT_EQ(animation->duration(), 250);
        EXPECT_EQ(animation->easingCurve().type(), QEasingCurve::InOutCubic);
        EXPECT_EQ(animation->startValue().toInt(), 0);
        EXPECT_GT(animation->endValue().toInt(), 0);
    }
    EXPECT_EQ(proprietes, (QSet<QByteArray>{"maximumHeight", "minimumHeight"}));
    EXPECT_EQ(form->DonneCaseMotDePasse(), QApplication::focusWidget());
    EXPECT_TRUE(AttendsQue(
        [form] { return form->DonneCaseMotDePasse()->findChildren<QPropertyAnimation *>().isEmpty(); }, 5000));

    // A wrong password: the account layer's message, both fields marked, the
    // form usable again.
    Tape(form->DonneCaseMotDePasse(), QStringLiteral("faux"));
    ASSERT_TRUE(AttendsQue([form] { return form->DonneMessageErreur()->isVisible() && form->isEnabled(); }));
    EXPECT_EQ(form->DonneMessageErreur()->text(), QStringLiteral("Votre identifiant ou votre mot de passe est incorrect."));
    EXPECT_TRUE(form->DonneCaseNomUtilisateur()->EstEnErreur());
    EXPECT_TRUE(form->DonneCaseMotDePasse()->EstEnErreur());
    EXPECT_TRUE(form->DonneCaseMotDePasse()->text().isEmpty());

    // The right one (every character class): the account page.
    Tape(form->DonneCaseMotDePasse(), QStringLiteral("p:/ss w&rd+ é\"<>"));
    ASSERT_TRUE(AttendsQue([panneau] {
        return panneau->DonnePages()->currentIndex() == 1 && !panneau->DonneLigneCourriel()->text().isEmpty();
    }));
    EXPECT_EQ(panneau->DonneLigneNom()->text(), QStringLiteral("Anne Roy"));
    EXPECT_EQ(panneau->DonneLigneCourriel()->text(), QStringLiteral("anne@roy.essai"));
    // The organisation's markup is shown as written.
    EXPECT_TRUE(panneau->DonneLigneOrganisation()->isVisible());
    EXPECT_EQ(panneau->DonneLigneOrganisation()->textFormat(), Qt::PlainText);
    EXPECT_EQ(panneau->DonneLigneOrganisation()->text(), QStringLiteral("<b>Brenmar</b> & fils"));
    EXPECT_EQ(panneau->DonneLigneEtat()->text(), QStringLiteral("La synchronisation est désactivée."));
    std::unique_ptr<GestionnaireJetonAuthentification> const jetons = CreeGestionnaireJetonAuthentification();
    ASSERT_TRUE(jetons->DonneJetonCompte().has_value());
    EXPECT_TRUE(jetons->DonneJetonNuvaris().has_value());
    EXPECT_TRUE(jetons->DonneInfosSession().has_value());
    // The password never reached an address or a header.
    for (serveurs_test::RequeteRecue const &r : compte.Serveur().Requetes())
        EXPECT_FALSE(r.cible.contains("ss")) << r.cible.toStdString();

    // Sign-out answered no: nothing changes.
    {
        CrochetAlertes crochet(DDialogue::kBoutonAnnuler);
        QTest::mouseClick(panneau->DonneBoutonDeconnexion(), Qt::LeftButton);
        Traite();
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_EQ(crochet.Alertes()[0].message, QStringLiteral("Voulez-vous vraiment vous déconnecter d’Quorvel?"));
    }
    EXPECT_TRUE(application.relances.isEmpty());
    EXPECT_TRUE(jetons->DonneJetonCompte().has_value());
    EXPECT_EQ(panneau->DonnePages()->currentIndex(), 1);

    // Answered yes: the tokens are gone, the restart asked, the form back.
    {
        CrochetAlertes crochet(DDialogue::kBoutonMaison1);
        QTest::mouseClick(panneau->DonneBoutonDeconnexion(), Qt::LeftButton);
        Traite();
        ASSERT_EQ(crochet.Alertes().size(), 1u);
    }
    EXPECT_EQ(application.relances, QStringList{QStringLiteral("5 1 0")});
    EXPECT_FALSE(jetons->DonneJetonCompte().has_value());
    EXPECT_FALSE(jetons->DonneJetonNuvaris().has_value());
    EXPECT_EQ(panneau->DonnePages()->currentIndex(), 0);
}

// The browser's sign-in: a single-sign-on name opens the account site with
// the loopback server's port and etat; the browser comes back by itself and
// the program signs in, opens the cloud session and shows the account.
TEST_F(SectionCompte, ConnexionParLeNavigateur)
{
    Configure();
    soutien_quorvel::InstallationNavigateurFactice navigateur;
    FenPreferences *f = Ouvre();
    ASSERT_NE(f, nullptr);
    FenCompteBrenmar *panneau = ChoisisSection(f);
    ASSERT_NE(panneau, nullptr);
    FrmAuthentification *form = panneau->DonneFormulaire();
    Tape(form->DonneCaseNomUtilisateur(), QStringLiteral("marc & co+1@organisation"));
    ASSERT_TRUE(AttendsQue([panneau] {
        return panneau->DonnePages()->currentIndex() == 1 && !panneau->DonneLigneCourriel()->text().isEmpty();
    }));
    EXPECT_EQ(panneau->DonneLigneNom()->text(), QStringLiteral("Marc Lenoir"));
    EXPECT_EQ(panneau->DonneLigneCourriel()->text(), QStringLiteral("marc@organisation.essai"));
    EXPECT_TRUE(form->DonneCaseMotDePasse()->isHidden());

    // The program signs in as soon as the loopback server has the browser's
    // return: the browser may still be fetching the success page.
    EXPECT_TRUE(AttendsQue([&navigateur] {
        std::lock_guard<std::mutex> garde(navigateur.etat->verrou);
        return navigateur.etat->etapes.size() >= 3;
    }));
    {
        std::lock_guard<std::mutex> garde(navigateur.etat->verrou);
        // The opener got "xdg-open <address>", the address with its port and etat.
        ASSERT_EQ(navigateur.etat->lancements.size(), 1);
        QStringList const lancement = navigateur.etat->lancements.front();
        ASSERT_EQ(lancement.size(), 2);
        EXPECT_EQ(lancement[0], QStringLiteral("xdg-open"));
        QUrl const adresse(lancement[1]);
        QUrlQuery const requete(adresse);
        EXPECT_EQ(adresse.path(), QStringLiteral("/connexion/quorvel/"));
        EXPECT_EQ(requete.queryItemValue(QStringLiteral("nomUtilisateur"), QUrl::FullyDecoded),
                  QStringLiteral("marc & co+1@organisation"));
        EXPECT_EQ(requete.queryItemValue(QStringLiteral("etat")).size(), 43);
        int const port = requete.queryItemValue(QStringLiteral("port")).toInt();
        EXPECT_GE(port, 49152);
        EXPECT_LE(port, 65534);
        // The hops: the site's 302 to the loopback server, the server's 302 to
        // the success page in the program's language, the page.
        ASSERT_EQ(navigateur.etat->etapes.size(), 3);
        EXPECT_EQ(navigateur.etat->etapes[0].statut, 302);
        EXPECT_EQ(navigateur.etat->etapes[1].url.port(), port);
        EXPECT_EQ(navigateur.etat->etapes[1].statut, 302);
        EXPECT_TRUE(navigateur.etat->etapes[1].location.startsWith(compte.Url().toUtf8() + "/connexion/quorvel/succes?langue="))
            << navigateur.etat->etapes[1].location.toStdString();
        EXPECT_EQ(navigateur.etat->etapes[2].statut, 200);
    }
    std::unique_ptr<GestionnaireJetonAuthentification> const jetons = CreeGestionnaireJetonAuthentification();
    EXPECT_TRUE(jetons->DonneJetonCompte().has_value());
    ASSERT_TRUE(jetons->DonneJetonNuvaris().has_value());
    ASSERT_TRUE(jetons->DonneInfosSession().has_value());

    // The test kind stands for the personal dictionaries (kind 2) and follows
    // their switch, as the dictionaries' manager does. The client goes before
    // the kind, whatever the row's end.
    NotesSelonReglages notes(dossierNotes.path());
    notes.Ecris(QStringLiteral("essai"), QStringLiteral("une note"));
    AppliEssais()->InscrisGestionnaireSynchronise(NotesSelonReglages::kType, &notes);
    FinClientNuvaris const finClient;
    synchro::ClientNuvaris *client = AppliEssais()->DonneClientNuvaris();
    ASSERT_NE(client, nullptr);
    EXPECT_FALSE(client->EstActif());

    // The box checked and the settings saved by "OK": the client runs, pulls
    // the kind and pushes the note.
    DCheckBox *caseDonnees = panneau->DonneCaseDonneesPerso();
    EXPECT_EQ(caseDonnees->accessibleName(), QStringLiteral("Synchronisation des données personnalisées"));
    EXPECT_FALSE(caseDonnees->EstCochay());
    QTest::mouseClick(caseDonnees->PreteCase(), Qt::LeftButton);
    ASSERT_TRUE(caseDonnees->EstCochay());
    QTest::mouseClick(f->DonneBoutonOK(), Qt::LeftButton);
    Traite();
    EXPECT_TRUE(ReglagesQuorvel::Instance()->DonneSynchroDicosPersos());
    EXPECT_TRUE(AttendsQue([client] { return client->EstActif(); }, 5000));
    auto const requetes = [this](QByteArray const &chemin) {
        int n = 0;
        for (serveurs_test::RequeteRecue const &r : nuvaris.Serveur().Requetes())
            if (r.chemin == chemin) {
                std::optional<std::map<QString, QString>> const champs =
                    ServiceCompteFactice::DecodeFormulaire(r.cible.mid(r.cible.indexOf('?') + 1));
                n += champs && champs->count(QStringLiteral("types")) != 0 &&
                     (champs->at(QStringLiteral("types")).toInt() & NotesSelonReglages::kType) != 0;
            }
        return n;
    };
    QString const utilisateur = QStringLiteral("marc & co+1@organisation");
    auto const notePoussee = [this, &utilisateur] {
        for (soutien_quorvel::DocumentNuvarisFactice const &d : nuvaris.Documents(utilisateur))
            if (d.nom == QStringLiteral("essai") && d.type == NotesSelonReglages::kType && !d.supprime)
                return true;
        return false;
    };
    EXPECT_TRUE(AttendsQue([&] { return requetes("/nimbal/documents/pull") > 0 && notePoussee(); }, 60000))
        << "pulls of the kind: " << requetes("/nimbal/documents/pull");
    bool pousse = false;
    for (serveurs_test::RequeteRecue const &r : nuvaris.Serveur().Requetes())
        pousse = pousse || r.chemin == "/nimbal/documents/push";
    EXPECT_TRUE(pousse);

    // The settings window closed, the about window's development page names
    // the account the cloud session belongs to.
    EXPECT_FALSE(f->isVisible());
    QString const identifiant = QString::number(
        QJsonDocument::fromJson(QString(*jetons->DonneInfosSession()).toUtf8()).object().value(u"identifiant").toInt());
    EXPECT_NE(identifiant, QStringLiteral("0"));
    EXPECT_EQ(TextesPageDeveloppement(), QStringLiteral("ID Nuvaris: ") + identifiant);

    // Signing out from the section opened again: the client stops.
    f = Ouvre();
    ASSERT_NE(f, nullptr);
    panneau = ChoisisSection(f);
    ASSERT_NE(panneau, nullptr);
    ASSERT_EQ(panneau->DonnePages()->currentIndex(), 1);
    {
        CrochetAlertes crochet(DDialogue::kBoutonMaison1);
        QTest::mouseClick(panneau->DonneBoutonDeconnexion(), Qt::LeftButton);
        Traite();
        ASSERT_EQ(crochet.Alertes().size(), 1u);
    }
    EXPECT_EQ(application.relances, QStringList{QStringLiteral("5 1 0")});
    EXPECT_EQ(client->DonneEtat(), synchro::ClientNuvaris::kArrete);
    EXPECT_FALSE(notes.EstSynchroActive());
    EXPECT_FALSE(jetons->DonneJetonCompte().has_value());
    EXPECT_FALSE(jetons->DonneJetonNuvaris().has_value());
    // Signed out, the about window no longer names the account.
    EXPECT_EQ(TextesPageDeveloppement(), QStringLiteral("ID Nuvaris: "));
}

// While a web sign-in waits, other local clients reach the loopback server
// first: a made-up code without etat, the icon request, a connection that
// sends nothing. Each gets a 404 or is closed; only the browser's return,
// with the right etat, signs in.
TEST_F(SectionCompte, ConnexionAttaquee)
{
    Configure();
    EcouteurConnexion::MetsDelaiLectureMs(300);
    soutien_quorvel::InstallationNavigateurFactice navigateur;
    navigateur.etat->scenario.iconeAvant = true;
    navigateur.etat->scenario.autreClient = true;
    navigateur.etat->scenario.connexionMuette = true;
    FenPreferences *f = Ouvre();
    ASSERT_NE(f, nullptr);
    FenCompteBrenmar *panneau = ChoisisSection(f);
    ASSERT_NE(panneau, nullptr);
    Tape(panneau->DonneFormulaire()->DonneCaseNomUtilisateur(), QStringLiteral("marc & co+1@organisation"));
    EXPECT_TRUE(AttendsQue([panneau] {
        return panneau->DonnePages()->currentIndex() == 1 && !panneau->DonneLigneCourriel()->text().isEmpty();
    }));
    EcouteurConnexion::MetsDelaiLectureMs(0);
    std::lock_guard<std::mutex> garde(navigateur.etat->verrou);
    ASSERT_EQ(navigateur.etat->etapes.size(), 5);
    EXPECT_EQ(navigateur.etat->etapes[1].url.path(), QStringLiteral("/favicon.ico"));
    EXPECT_EQ(navigateur.etat->etapes[1].statut, 404);
    EXPECT_EQ(navigateur.etat->etapes[2].statut, 404);
    EXPECT_EQ(navigateur.etat->etapes[3].statut, 302);
    EXPECT_EQ(navigateur.etat->etapes[4].statut, 200);
}

// One web sign-in through the real xdg-open: with no desktop named, it starts
// $BROWSER with the address, here the fake browser as a program.
TEST_F(SectionCompte, NavigateurReel)
{
#ifndef QUORVEL_NAVIGATEUR_FACTICE
    GTEST_SKIP() << "the fake browser program is not built";
#else
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        GTEST_SKIP() << "xdg-open is not installed (xdg-utils)";
    Configure();
    QTemporaryDir dossier;
    QFile pem(dossier.filePath(QStringLiteral("autorite.pem")));
    ASSERT_TRUE(pem.open(QIODevice::WriteOnly));
    pem.write(serveurs_test::Autorite().autorite.toPem());
    pem.close();
    QString const etapes = dossier.filePath(QStringLiteral("etapes.txt"));
    // The environment xdg-open inherits, put back afterwards.
    std::vector<std::pair<char const *, std::optional<QByteArray>>> anciennes;
    auto mets = [&anciennes](char const *nom, std::optional<QByteArray> const &valeur) {
        anciennes.emplace_back(nom, qEnvironmentVariableIsSet(nom) ? std::optional<QByteArray>(qgetenv(nom))
                                                                  : std::nullopt);
        if (valeur)
            qputenv(nom, *valeur);
        else
            qunsetenv(nom);
    };
    mets("BROWSER", QByteArray(QUORVEL_NAVIGATEUR_FACTICE));
    mets("QUORVEL_ESSAI_AUTORITE", QFile::encodeName(pem.fileName()));
    mets("QUORVEL_NAVIGATEUR_ETAPES", QFile::encodeName(etapes));
    for (char const *nom : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION"})
        mets(nom, std::nullopt);

    FenPreferences *f = Ouvre();
    ASSERT_NE(f, nullptr);
    FenCompteBrenmar *panneau = ChoisisSection(f);
    ASSERT_NE(panneau, nullptr);
    Tape(panneau->DonneFormulaire()->DonneCaseNomUtilisateur(), QStringLiteral("marc & co+1@organisation"));
    bool const connecte = AttendsQue([panneau] {
        return panneau->DonnePages()->currentIndex() == 1 && !panneau->DonneLigneCourriel()->text().isEmpty();
    }, 60000);
    for (auto it = anciennes.rbegin(); it != anciennes.rend(); ++it) {
        if (it->second)
            qputenv(it->first, *it->second);
        else
            qunsetenv(it->first);
    }
    ASSERT_TRUE(connecte);
    EXPECT_EQ(panneau->DonneLigneNom()->text(), QStringLiteral("Marc Lenoir"));
    ASSERT_TRUE(AttendsQue([&etapes] { return QFileInfo(etapes).size() > 0; }, 20000));
    QFile lues(etapes);
    ASSERT_TRUE(lues.open(QIODevice::ReadOnly));
    QList<QByteArray> const lignes = lues.readAll().trimmed().split('\n');
    ASSERT_EQ(lignes.size(), 3) << lues.fileName().toStdString();
    EXPECT_TRUE(lignes[0].startsWith("302 "));
    EXPECT_TRUE(lignes[1].startsWith("302 http://127.0.0.1:"));
    EXPECT_TRUE(lignes[2].startsWith("200 "));
#endif
}

// A wrong etat: a 404, and the form still waits (nothing signed in).
TEST_F(SectionCompte, ConnexionEtatFaux)
{
    Configure();
    soutien_quorvel::InstallationNavigateurFactice navigateur;
    navigateur.etat->scenario.etatFaux = true;
    FenPreferences *f = Ouvre();
    ASSERT_NE(f, nullptr);
    FenCompteBrenmar *panneau = ChoisisSection(f);
    ASSERT_NE(panneau, nullptr);
    Tape(panneau->DonneFormulaire()->DonneCaseNomUtilisateur(), QStringLiteral("marc & co+1@organisation"));
    ASSERT_TRUE(AttendsQue([&navigateur] {
        std::lock_guard<std::mutex> garde(navigateur.etat->verrou);
        return navigateur.etat->parcours == 1;
    }));
    Traite();
    std::lock_guard<std::mutex> garde(navigateur.etat->verrou);
    ASSERT_EQ(navigateur.etat->etapes.size(), 2);
    EXPECT_EQ(navigateur.etat->etapes[1].statut, 404);
    EXPECT_EQ(panneau->DonnePages()->currentIndex(), 0);
    EXPECT_FALSE(CreeGestionnaireJetonAuthentification()->DonneJetonCompte().has_value());
}

// The panel on its own, over a display context, signed in as a user without
// an e-mail and with an empty organisation.
TEST_F(SectionCompte, PanneauLignesCasesEtSauvegarde)
{
    Configure();
    std::unique_ptr<GestionnaireJetonAuthentification> const jetons = CreeGestionnaireJetonAuthentification();
    ASSERT_TRUE(jetons->SauveJetonCompte(UniChaine(etat->NouveauJetonCompte(QStringLiteral("zoe")))));
    ContexteAffichageEssai affichage;
    QWidget conteneur;
    auto *panneau = new FenCompteBrenmar(ContexteEssais(), &conteneur, &affichage);
    // Laid out and shown, so that clicks land on the boxes.
    conteneur.resize(700, 600);
    conteneur.show();
    Traite();
    EXPECT_EQ(panneau->DonnePages()->currentIndex(), 1);
    ASSERT_TRUE(AttendsQue([panneau] { return !panneau->DonneLigneCourriel()->text().isEmpty(); }));
    EXPECT_EQ(panneau->DonneLigneNom()->text(), QStringLiteral("Zoé Zed"));
    EXPECT_EQ(panneau->DonneLigneCourriel()->text(), QStringLiteral("zoe"));
    EXPECT_TRUE(panneau->DonneLigneOrganisation()->isHidden());
    EXPECT_LE(panneau->maximumWidth(), 750);

    ReglagesQuorvel *edites = affichage.DonneReglagesModifiables();
    ReglagesQuorvel *vivants = ReglagesQuorvel::Instance();
    EXPECT_FALSE(panneau->DonneCaseNouvellesListes()->isEnabled());

    // The personal-data box: no question with at most one of each kind...
    {
        CrochetAlertes crochet(DDialogue::kBoutonNon);
        QTest::mouseClick(panneau->DonneCaseDonneesPerso()->PreteCase(), Qt::LeftButton);
        Traite();
        EXPECT_TRUE(crochet.Alertes().empty());
    }
    EXPECT_TRUE(edites->synchroniseDocumentsActuels);
    EXPECT_TRUE(panneau->DonneCaseNouvellesListes()->isEnabled());
    QTest::mouseClick(panneau->DonneCaseDonneesPerso()->PreteCase(), Qt::LeftButton);
    EXPECT_FALSE(edites->synchroniseDocumentsActuels);
    // ...and the question, answered no, with more.
    MetsTestPlusieursDocumentsSynchronisables([] { return true; });
    {
        CrochetAlertes crochet(DDialogue::kBoutonNon);
        QTest::mouseClick(panneau->DonneCaseDonneesPerso()->PreteCase(), Qt::LeftButton);
        Traite();
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_EQ(crochet.Alertes()[0].defaut, DDialogue::kBoutonOui);
        EXPECT_EQ(crochet.Alertes()[0].echap, DDialogue::kBoutonNon);
    }
    MetsTestPlusieursDocumentsSynchronisables(nullptr);
    EXPECT_FALSE(edites->synchroniseDocumentsActuels);

    // Nothing reaches the settings before the save; ignoring changes nothing.
    EXPECT_FALSE(edites->DonneSynchroDicosPersos());
    panneau->PriseIgnoreModifications();
    EXPECT_FALSE(edites->DonneSynchroDicosPersos());

    // Saved: the boxes in the edited copy only.
    QTest::mouseClick(panneau->DonneCaseFavoris()->PreteCase(), Qt::LeftButton);
    panneau->PriseSauvegardePreferences();
    EXPECT_TRUE(edites->DonneSynchroFavoris());
    EXPECT_TRUE(edites->DonneSynchroDicosPersos());
    EXPECT_FALSE(edites->DonneSynchroReglages());
    EXPECT_FALSE(edites->DonneSynchroAlertesMasquees());
    EXPECT_FALSE(vivants->DonneSynchroFavoris());
    Traite();

    // Every box off but the new lists one: the cloud sign-in is forgotten.
    ASSERT_TRUE(jetons->SauveJetonNuvaris(UniChaine(u"session")));
    QTest::mouseClick(panneau->DonneCaseFavoris()->PreteCase(), Qt::LeftButton);
    QTest::mouseClick(panneau->DonneCaseNouvellesListes()->PreteCase(), Qt::LeftButton);
    QTest::mouseClick(panneau->DonneCaseDonneesPerso()->PreteCase(), Qt::LeftButton);
    panneau->PriseSauvegardePreferences();
    EXPECT_TRUE(edites->DonneDicosPersosCreationAjout());
    EXPECT_FALSE(edites->DonneSynchroFavoris() || edites->DonneSynchroDicosPersos());
    EXPECT_TRUE(AttendsQue([&jetons] { return !jetons->DonneJetonNuvaris().has_value(); }, 5000));
    EXPECT_TRUE(jetons->DonneJetonCompte().has_value());
    delete panneau;
    Traite();
}

// Two clicks on an external service within the double-click interval start
// one web sign-in; the browser that never comes back leaves the form waiting
// and usable.
TEST_F(SectionCompte, DoubleClicServiceExterne)
{
    Configure();
    soutien_quorvel::InstallationNavigateurFactice navigateur;
    navigateur.etat->scenario.revient = false;
    ContexteAffichageEssai affichage;
    QWidget conteneur;
    auto *panneau = new FenCompteBrenmar(ContexteEssais(), &conteneur, &affichage);
    FrmAuthentification *form = panneau->DonneFormulaire();
    ASSERT_TRUE(AttendsQue([form] { return form->findChildren<BoutonAuthentificationServiceExterne *>().size() == 2; }));
    auto *bouton = form->findChildren<BoutonAuthentificationServiceExterne *>().front();
    EXPECT_EQ(bouton->toolTip(), QStringLiteral("Connexion avec apple"));
    QTest::mouseClick(bouton, Qt::LeftButton);
    QTest::mouseClick(bouton, Qt::LeftButton);
    Traite();
    {
        std::lock_guard<std::mutex> garde(navigateur.etat->verrou);
        EXPECT_EQ(navigateur.etat->lancements.size(), 1);
        ASSERT_FALSE(navigateur.etat->lancements.isEmpty());
        EXPECT_TRUE(navigateur.etat->lancements[0].back().contains(QStringLiteral("/externe/apple")));
    }
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(panneau->DonnePages()->currentIndex(), 0);
    delete panneau;
    Traite();
}

// The form's field checks and links: an empty name says so and still asks
// its sign-in type; editing the name hides the password again; "Réglages
// Internet" opens the proxy dialog by the keyboard; a code arriving once the
// form is gone finds no server.
TEST_F(SectionCompte, FormulaireChampsLiensEtCodeTardif)
{
    Configure();
    soutien_quorvel::InstallationNavigateurFactice navigateur;
    navigateur.etat->scenario.revient = false;
    int ouvertures = 0;
    FrmAuthentification::MetsOuvertureReglagesInternet([&ouvertures](ContextePerso *) { ++ouvertures; });
    ContexteAffichageEssai affichage;
    QWidget conteneur;
    auto *panneau = new FenCompteBrenmar(ContexteEssais(), &conteneur, &affichage);
    conteneur.resize(700, 600);
    conteneur.show();
    Traite();
    FrmAuthentification *form = panneau->DonneFormulaire();

    auto const typesDemandes = [this] {
        int n = 0;
        for (serveurs_test::RequeteRecue const &r : compte.Serveur().Requetes())
            n += r.chemin == "/api/v1/public/authentification/type";
        return n;
    };
    QTest::mouseClick(form->DonneBoutonConnexion(), Qt::LeftButton);
    EXPECT_EQ(form->DonneMessageErreur()->text(), QStringLiteral("Identifiant manquant."));
    EXPECT_TRUE(form->DonneCaseNomUtilisateur()->EstEnErreur());
    EXPECT_TRUE(AttendsQue([&] { return typesDemandes() == 1 && form->isEnabled(); }));

    Tape(form->DonneCaseNomUtilisateur(), QStringLiteral("anne roy+&=@essai"));
    ASSERT_TRUE(AttendsQue([form] { return form->DonneCaseMotDePasse()->isVisible(); }));
    QTest::keyClick(form->DonneCaseMotDePasse(), Qt::Key_Return);
    EXPECT_EQ(form->DonneMessageErreur()->text(), QStringLiteral("Mot de passe manquant."));
    QTest::keyClicks(form->DonneCaseNomUtilisateur(), QStringLiteral("x"));
    EXPECT_TRUE(form->DonneCaseMotDePasse()->isHidden());
    EXPECT_TRUE(form->DonneMessageErreur()->isHidden());

    QTest::keyClick(form->DonneLienReglagesInternet(), Qt::Key_Space);
    Traite();
    EXPECT_EQ(ouvertures, 1);
    FrmAuthentification::MetsOuvertureReglagesInternet(nullptr);

    // A web sign-in left waiting, then the form closed.
    ASSERT_TRUE(AttendsQue([form] { return form->findChildren<BoutonAuthentificationServiceExterne *>().size() == 2; }));
    QTest::mouseClick(form->findChildren<BoutonAuthentificationServiceExterne *>().back(), Qt::LeftButton);
    QString adresse;
    {
        std::lock_guard<std::mutex> garde(navigateur.etat->verrou);
        ASSERT_EQ(navigateur.etat->lancements.size(), 1);
        adresse = navigateur.etat->lancements[0].back();
    }
    QUrlQuery const requete{QUrl(adresse)};
    quint16 const port = static_cast<quint16>(requete.queryItemValue(QStringLiteral("port")).toInt());
    delete panneau;
    Traite();
    QTcpSocket tardif;
    tardif.connectToHost(QStringLiteral("127.0.0.1"), port);
    EXPECT_FALSE(tardif.waitForConnected(2000));
    EXPECT_FALSE(CreeGestionnaireJetonAuthentification()->DonneJetonCompte().has_value());
}

// The frame's close button while the section waits for the external
// services (the wait lets timers and posted events through): the window
// closes inside the wait, the late answer finds nothing, and the section
// opens again afterwards, its service added when the answer comes.
TEST_F(SectionCompte, FermetureDansLAttenteDesServices)
{
    Configure();
    serveurs_test::Reponse lente;
    lente.entetes = {{"Content-Type", "application/json"}};
    lente.corps = QJsonDocument(QJsonObject{
                                    {QStringLiteral("resultat"),
                                     QJsonObject{{QStringLiteral("liste"),
                                                  QJsonArray{QJsonObject{{QStringLiteral("cle"), QStringLiteral("apple")},
                                                                         {QStringLiteral("nom"), QStringLiteral("apple")},
                                                                         {QStringLiteral("url"), compte.Url()}}}}}}})
                      .toJson(QJsonDocument::Compact);
    lente.delaiMs = 2600;
    compte.Serveur().Reponds("/api/v1/public/authentification/servicesExternes",
                             [lente](serveurs_test::RequeteRecue const &) { return lente; });
    FenPreferences *f = Ouvre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->isVisible());
    QPointer<FenPreferences> const fenetre(f);
    bool fermee = false;
    QTimer::singleShot(300, f, [f, &fermee] {
        // What the window manager's close does: the window asks itself to
        // close, as "Annuler".
        f->close();
        fermee = true;
    });
    QElapsedTimer chrono;
    chrono.start();
    ChoisisSection(f);
    EXPECT_TRUE(fermee);
    EXPECT_LT(chrono.elapsed(), 2600);
    ASSERT_FALSE(fenetre.isNull());
    Traite();
    EXPECT_FALSE(f->isVisible());
    // The late answer arrives and is dropped.
    QTest::qWait(3000);
    Traite();

    f = Ouvre();
    ASSERT_NE(f, nullptr);
    FenCompteBrenmar *panneau = ChoisisSection(f);
    ASSERT_NE(panneau, nullptr);
    EXPECT_EQ(panneau->DonnePages()->currentIndex(), 0);
    FrmAuthentification *form = panneau->DonneFormulaire();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isEnabled());
    ASSERT_TRUE(AttendsQue([form] { return form->findChildren<BoutonAuthentificationServiceExterne *>().size() == 1; }, 10000));
    EXPECT_TRUE(form->findChildren<BoutonAuthentificationServiceExterne *>().front()->icon().isNull());
    Tape(form->DonneCaseNomUtilisateur(), QStringLiteral("anne roy+&=@essai"));
    EXPECT_TRUE(AttendsQue([form] { return form->DonneCaseMotDePasse()->isVisible(); }));
}

// What the account site sends is shown, never interpreted: a thousand
// external services whose names hold markup and whose icons are not Base64
// or not PNG; account names and an organisation of 10 KB.
TEST_F(SectionCompte, ReponsesDuServiceAfficheesTellesQuelles)
{
    Configure();
    QJsonArray liste;
    QByteArray const png = QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");
    QStringList const icones{QString::fromLatin1(png.toBase64()), QStringLiteral("pas du base64 !"),
                             QString::fromLatin1(QByteArray("GIF89a pas un PNG").toBase64()), QString()};
    for (int i = 0; i < 1000; ++i)
        liste.append(QJsonObject{{QStringLiteral("cle"), QStringLiteral("s%1").arg(i)},
                                 {QStringLiteral("nom"), QStringLiteral("<b>S%1</b> & <img src=x>").arg(i)},
                                 {QStringLiteral("url"), compte.Url() + QStringLiteral("/externe/apple")},
                                 {QStringLiteral("icone"), icones[i % icones.size()]}});
    serveurs_test::Reponse mille;
    mille.entetes = {{"Content-Type", "application/json"}};
    mille.corps = QJsonDocument(QJsonObject{{QStringLiteral("resultat"), QJsonObject{{QStringLiteral("liste"), liste}}}})
                      .toJson(QJsonDocument::Compact);
    compte.Serveur().Reponds("/api/v1/public/authentification/servicesExternes",
                             [mille](serveurs_test::RequeteRecue const &) { return mille; });
    {
        ContexteAffichageEssai affichage;
        QWidget conteneur;
        auto *panneau = new FenCompteBrenmar(ContexteEssais(), &conteneur, &affichage);
        FrmAuthentification *form = panneau->DonneFormulaire();
        ASSERT_TRUE(AttendsQue([form] { return form->findChildren<BoutonAuthentificationServiceExterne *>().size() == 1000; }));
        QList<BoutonAuthentificationServiceExterne *> const boutons =
            form->findChildren<BoutonAuthentificationServiceExterne *>();
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(boutons[i]->toolTip(),
                      QStringLiteral("Connexion avec &lt;b&gt;S%1&lt;/b&gt; &amp; &lt;img src=x&gt;").arg(i));
            EXPECT_EQ(boutons[i]->DonneNom(), QStringLiteral("<b>S%1</b> & <img src=x>").arg(i));
            EXPECT_EQ(boutons[i]->icon().isNull(), i % 4 != 0) << i;
        }
    }

    // Names of 10 KB with markup.
    QString const long10k = QStringLiteral("<i>x</i>").repeated(1280);
    CompteFactice lourd;
    lourd.nomUtilisateur = QStringLiteral("lourd");
    lourd.motPasse = QStringLiteral("l");
    lourd.prenom = long10k;
    lourd.nom = QStringLiteral("<script>");
    lourd.courriel = QStringLiteral("lourd@essai");
    lourd.organisation = long10k;
    etat->AjouteCompte(lourd);
    std::unique_ptr<GestionnaireJetonAuthentification> const jetons = CreeGestionnaireJetonAuthentification();
    ASSERT_TRUE(jetons->SauveJetonCompte(UniChaine(etat->NouveauJetonCompte(QStringLiteral("lourd")))));
    ContexteAffichageEssai affichage;
    QWidget conteneur;
    auto *panneau = new FenCompteBrenmar(ContexteEssais(), &conteneur, &affichage);
    ASSERT_TRUE(AttendsQue([panneau] { return !panneau->DonneLigneCourriel()->text().isEmpty(); }));
    EXPECT_EQ(panneau->DonneLigneNom()->textFormat(), Qt::PlainText);
    EXPECT_EQ(panneau->DonneLigneNom()->text(), long10k + QStringLiteral(" <script>"));
    EXPECT_EQ(panneau->DonneLigneOrganisation()->textFormat(), Qt::PlainText);
    EXPECT_EQ(panneau->DonneLigneOrganisation()->text(), long10k);
    // The page keeps the width of the settings window's panels.
    EXPECT_LE(panneau->maximumWidth(), 750);
}

// A service that cannot be reached: the section opens, the form is usable at
// most 2 s later, and a sign-in shows the connection message.
TEST_F(SectionCompte, ServiceInjoignable)
{
    quint16 port = 0;
    {
        QTcpServer libre;
        ASSERT_TRUE(libre.listen(QHostAddress::LocalHost, 0));
        port = libre.serverPort();
    }
    QByteArray const adresse = "https://127.0.0.1:" + QByteArray::number(port);
    installation.Ecris(R"({"SiteWebCompteBrenmar":")" + adresse + R"(","ServiceNuvaris":")" + adresse + "\"}");
    FenPreferences *f = Ouvre();
    ASSERT_NE(f, nullptr);
    QElapsedTimer chrono;
    chrono.start();
    FenCompteBrenmar *panneau = ChoisisSection(f);
    ASSERT_NE(panneau, nullptr);
    EXPECT_LT(chrono.elapsed(), 10000);
    FrmAuthentification *form = panneau->DonneFormulaire();
    EXPECT_TRUE(form->isEnabled());
    EXPECT_TRUE(form->findChildren<BoutonAuthentificationServiceExterne *>().isEmpty());
    Tape(form->DonneCaseNomUtilisateur(), QStringLiteral("quelqu'un"));
    ASSERT_TRUE(AttendsQue([form] { return form->DonneMessageErreur()->isVisible() && form->isEnabled(); }, 60000));
    EXPECT_EQ(form->DonneMessageErreur()->text(), QString(DonneMessageConnexionImpossible()));
}

} // namespace essais_section_compte
