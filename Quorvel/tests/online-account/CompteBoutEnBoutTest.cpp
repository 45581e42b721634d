// The account client end to end, on the real libraries: the server-selection
// file of a temporary installation names the stateful fake account service,
// and the client signs in, reads the account, asks one-use codes, meets an
// expired token and wrong credentials, as the program's windows will.

#include <atomic>
#include <mutex>

#include <QNetworkProxy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <QLabel>

#include "Quorvel/online-account/GestionnaireJetonAuthentification.h"
#include "Quorvel/online-account/InfosCompte.h"
#include "Quorvel/online-account/LiensCompte.h"
#include "Quorvel/online-account/ServiceCompteBrenmar.h"
#include "Quorvel/shell-windows/FenAProposDe.h"
#include "Quorvel/tests/application-core/noyau/SoutienNoyau.h"
#include "Quorvel/tests/online-account/InstallationEssai.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/ServiceCompteFactice.h"
#include "libcorekit/platform/Identifiants.h"
#include "libcorekit/platform/Ouvreur.h"
#include "libnetkit/http/ConnexionInternetQt.h"

namespace {

using soutien_quorvel::CompteFactice;
using soutien_quorvel::EtatServicesFactices;
using soutien_quorvel::ServiceCompteFactice;

// The first callback's value and error, awaited on the test's thread.
template <typename Valeur>
struct Attente {
    std::mutex verrou;
    std::atomic<bool> fait{false};
    std::optional<Valeur> valeur;
    std::optional<DErreur> erreur;
    auto Rappel()
    {
        return [this](std::optional<Valeur> const &v, std::optional<DErreur> const &e) {
            std::lock_guard<std::mutex> garde(verrou);
            valeur = v;
            erreur = e;
            fait = true;
        };
    }
    bool Attends() { return QTest::qWaitFor([this] { return fait.load(); }, 15000); }
};

// The opener of the desktop replaced by a recorder of what it was given.
class OuvreurEnregistreur : public Ouvreur {
public:
    explicit OuvreurEnregistreur(QStringList &ouverts) : ouverts(ouverts) {}
    bool Lance(QString const &programme, QStringList const &arguments) override
    {
        ouverts.append(programme + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')));
        return true;
    }

private:
    QStringList &ouverts;
};

// The program's application object over the recording Appli, its menu
// commands handled by the real code; the opener recorded; alerts silent.
class ProgrammeMenus {
public:
    explicit ProgrammeMenus(QStringList &ouverts)
    {
        EtatApplication::Reinitialise();
        ExecutionSilencieuse::Instance()->MetsSilencieuxApplicationCourante(true);
        Ouvreur::Remplace(std::make_unique<OuvreurEnregistreur>(ouverts));
        application = std::make_unique<soutien_noyau::CAppEssai>();
    }
    ~ProgrammeMenus()
    {
        Ouvreur::Remplace(nullptr);
        ICApp::MetsInstance(nullptr);
        // The application object deletes the Appli it finds: the fixture's
        // recording one is not its to delete.
        Appli *const appli = Appli::Instance();
        Appli::MetsInstance(nullptr);
        application.reset();
        Appli::MetsInstance(appli);
        EtatApplication::Reinitialise();
        ExecutionSilencieuse::Instance()->MetsSilencieuxApplicationCourante(false);
    }
    // The about window the help menu's command shows, and its identifier line.
    QString LigneIdentifiant()
    {
        EXPECT_TRUE(application->TraiteActionMenu(312, nullptr));
        FenAProposDe *fenetre = FenAProposDeExistante();
        if (fenetre == nullptr || !fenetre->isVisible())
            return QStringLiteral("<no about window>");
        QLabel const *ligne = fenetre->DonnePageDeveloppement()->findChild<QLabel *>(QStringLiteral("IdentifiantNuvaris"));
        QString const texte = ligne != nullptr ? ligne->text() : QStringLiteral("<no line>");
        // Hidden, as the user's click outside it does; the next showing reads again.
        fenetre->hide();
        return texte;
    }
    std::unique_ptr<soutien_noyau::CAppEssai> application;
};

class CompteBoutEnBout : public ::testing::Test {
protected:
    static void SetUpTestSuite() { serveurs_test::Approuve(); }
    void SetUp() override
    {
        ConnexionInternetQt::MetsProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        ConnexionInternetQt::Initialise(UniChaine(hsts.path()), false);
        MetsMagasinIdentifiants(magasin);
        CompteFactice anne;
        anne.nomUtilisateur = QStringLiteral("anne roy+&=@essai");
        anne.motPasse = QStringLiteral("p:/ss w&rd+");
        anne.nom = QStringLiteral("Roy");
        anne.prenom = QStringLiteral("Anne");
        anne.courriel = QStringLiteral("anne@roy.essai");
        anne.societe = QStringLiteral("Brenmar");
        etat->AjouteCompte(anne);
        installation.Ecris(QByteArray(R"({"SiteWebCompteBrenmar":")") + service.Url().toUtf8() + "\"}");
    }
    void TearDown() override
    {
        MetsMagasinIdentifiants(nullptr);
        ConnexionInternetQt::NettoieFermeture();
    }

    std::optional<UniChaine> Consommable(UniChaine const &jeton, char16_t const *application, std::optional<DErreur> &erreur)
    {
        Attente<UniChaine> a;
        DonneJetonConsommableAccesService(jeton, UniChaine(application), eLangue::Francais, a.Rappel());
        EXPECT_TRUE(a.Attends());
        erreur = a.erreur;
        return a.valeur;
    }

    QTemporaryDir hsts;
    InstallationEssai installation;
    AppliEnregistreuse appli;
    std::shared_ptr<MagasinIdentifiantsMemoire> magasin = std::make_shared<MagasinIdentifiantsMemoire>();
    std::shared_ptr<EtatServicesFactices> etat = std::make_shared<EtatServicesFactices>();
    ServiceCompteFactice service{etat};
};

TEST_F(CompteBoutEnBout, ServicesDuCompte)
{
    // The web sign-in handed over a one-time code: it gives the account token.
    QString const code = etat->NouveauCodeConnexion(QStringLiteral("anne roy+&=@essai"));
    Attente<ResultatAuthentification> connexion;
    ServiceCompteBrenmar::AuthentificationSelonJeton(UniChaine(code), UniChaine(u"quorvelx"), UniChaine(u"poste"),
                                                     connexion.Rappel());
    ASSERT_TRUE(connexion.Attends());
    ASSERT_TRUE(connexion.valeur.has_value()) << (connexion.erreur ? QString(connexion.erreur->DonneTexte()).toStdString() : "");
    EXPECT_EQ(connexion.valeur->infos.prenom, UniChaine(u"Anne"));
    ASSERT_TRUE(CreeGestionnaireJetonAuthentification()->SauveJetonCompte(connexion.valeur->jeton));

    // The code works once.
    Attente<ResultatAuthentification> deuxieme;
    ServiceCompteBrenmar::AuthentificationSelonJeton(UniChaine(code), UniChaine(u"quorvelx"), UniChaine(u"poste"),
                                                     deuxieme.Rappel());
    ASSERT_TRUE(deuxieme.Attends());
    EXPECT_FALSE(deuxieme.valeur.has_value());

    // A new store reads the token back; the account's names and e-mail.
    std::optional<UniChaine> const jeton = CreeGestionnaireJetonAuthentification()->DonneJetonCompte();
    ASSERT_TRUE(jeton.has_value());
    Attente<InfosCompteBrenmar> infos;
    ServiceCompteBrenmar::RecupereInfosUtilisateur(*jeton, true, infos.Rappel());
    ASSERT_TRUE(infos.Attends());
    ASSERT_TRUE(infos.valeur.has_value());
    EXPECT_EQ(infos.valeur->nom, UniChaine(u"Roy"));
    EXPECT_EQ(infos.valeur->courriel, UniChaine(u"anne@roy.essai"));
    EXPECT_EQ(infos.valeur->nomUtilisateur, UniChaine(u"anne roy+&=@essai"));

    // One-use codes for the cloud and for rephrasing, each consumed once.
    std::optional<DErreur> erreur;
    std::optional<UniChaine> const nimbal = Consommable(*jeton, u"nimbal", erreur);
    ASSERT_TRUE(nimbal.has_value());
    std::optional<UniChaine> const reformulation = Consommable(*jeton, u"reformulation", erreur);
    ASSERT_TRUE(reformulation.has_value());
    EXPECT_EQ(etat->ConsommeCode(*nimbal, QStringLiteral("nimbal")), QStringLiteral("anne roy+&=@essai"));
    EXPECT_FALSE(etat->ConsommeCode(*nimbal, QStringLiteral("nimbal")).has_value());
    EXPECT_FALSE(etat->ConsommeCode(*reformulation, QStringLiteral("nimbal")).has_value());

    // The token expired: the service's code, and the "reconnect" message; the
    // renewal gives a token that works.
    etat->ExpireJeton(*jeton);
    EXPECT_FALSE(Consommable(*jeton, u"nimbal", erreur).has_value());
    ASSERT_TRUE(erreur.has_value());
    EXPECT_EQ(erreur->DonneCode(), 201);
    EXPECT_EQ(erreur->DonneDetailTexte(eCleErreurSousJacente), UniChaine(u"121"));
    EXPECT_EQ(QString(DonneMessageErreurCompte(*erreur)),
              QStringLiteral("Veuillez vous reconnecter à votre compte Brenmar (code d’erreur\u00a0: 121)."));
    Attente<UniChaine> renouvele;
    RenouveleJetonCompteBrenmar(*jeton, eLangue::Francais, renouvele.Rappel());
    ASSERT_TRUE(renouvele.Attends());
    ASSERT_TRUE(renouvele.valeur.has_value());
    EXPECT_TRUE(Consommable(*renouvele.valeur, u"nimbal", erreur).has_value());

    // Wrong credentials; then the right ones, with characters a form must encode.
    Attente<ResultatAuthentification> mauvais;
    ServiceCompteBrenmar::Authentification(UniChaine(u"anne roy+&=@essai"), UniChaine(u"faux"), UniChaine(u"quorvelx"),
                                           UniChaine(u"poste"), mauvais.Rappel());
    ASSERT_TRUE(mauvais.Attends());
    ASSERT_TRUE(mauvais.erreur.has_value());
    EXPECT_TRUE(EstErreurIdentifiantsIncorrects(*mauvais.erreur));
    Attente<ResultatAuthentification> bon;
    ServiceCompteBrenmar::Authentification(UniChaine(u"anne roy+&=@essai"), UniChaine(u"p:/ss w&rd+"),
                                           UniChaine(u"quorvelx"), UniChaine(u"poste é"), bon.Rappel());
    ASSERT_TRUE(bon.Attends());
    EXPECT_TRUE(bon.valeur.has_value());

    // The sign-in type of a user name holding "&", "+", "=" and a space arrives whole.
    std::atomic<bool> fait{false};
    std::optional<TypeAuthentification> type;
    ServiceCompteBrenmar::RecupereTypeAuthentification(
        UniChaine(u"anne roy+&=@essai"), eLangue::Invalide,
        [&](std::optional<TypeAuthentification> const &t, std::optional<DErreur> const &) {
            type = t;
            fait = true;
        });
    ASSERT_TRUE(QTest::qWaitFor([&] { return fait.load(); }, 15000));
    EXPECT_EQ(type, kAuthentificationStandard);

    // The record: every body encoded as the fake's strict rules want (none
    // refused), the account tokens ("jeton+<n>/=") never in an address.
    for (serveurs_test::RequeteRecue const &r : service.Serveur().Requetes()) {
        SCOPED_TRACE(r.cible.toStdString());
        EXPECT_TRUE(ServiceCompteFactice::DecodeFormulaire(r.corps).has_value()) << r.corps.toStdString();
        EXPECT_FALSE(r.cible.contains("jeton+") || r.cible.contains("jeton%2B"));
    }
}

// The program's windows over the account: signed in with the fake service,
// the about window's development page names the account of the cloud session,
// the help menu's "Espace client..." opens the configured site through
// xdg-open, and signing out clears the tokens and the identifier.
TEST_F(CompteBoutEnBout, FenetresDuProgramme)
{
    QStringList ouverts;
    ProgrammeMenus programme(ouverts);
    EXPECT_EQ(programme.LigneIdentifiant(), QStringLiteral("ID Nuvaris: "));

    Attente<ResultatAuthentification> connexion;
    ServiceCompteBrenmar::Authentification(UniChaine(u"anne roy+&=@essai"), UniChaine(u"p:/ss w&rd+"),
                                           UniChaine(u"quorvelx"), UniChaine(u"poste"), connexion.Rappel());
    ASSERT_TRUE(connexion.Attends());
    ASSERT_TRUE(connexion.valeur.has_value());
    ASSERT_TRUE(CreeGestionnaireJetonAuthentification()->SauveJetonCompte(connexion.valeur->jeton));
    // The cloud's sign-in stores its session information beside its token.
    MemoriseSessionNuvaris(UniChaine(u"jeton-nuage"), UniChaine(uR"({"identifiant":5120,"prenom":"Anne"})"));
    EXPECT_EQ(programme.LigneIdentifiant(), QStringLiteral("ID Nuvaris: 5120"));

    ASSERT_TRUE(EstSiteWebCompteConfigure());
    EXPECT_TRUE(programme.application->TraiteActionMenu(317, nullptr));
    EXPECT_EQ(ouverts, QStringList{QStringLiteral("xdg-open ") + service.Url()});

    // Signing out: every account token goes, and the page names no one.
    appli.DeconnecteCompte();
    auto const jetons = CreeGestionnaireJetonAuthentification();
    EXPECT_FALSE(jetons->DonneJetonCompte().has_value());
    EXPECT_FALSE(jetons->DonneJetonNuvaris().has_value());
    EXPECT_FALSE(jetons->DonneInfosSession().has_value());
    EXPECT_EQ(programme.LigneIdentifiant(), QStringLiteral("ID Nuvaris: "));
    for (auto const &[nom, valeur] : magasin->Contenu())
        EXPECT_FALSE(valeur.contains("jeton")) << nom.toStdString();
}

// No server-selection file, the fake still running: the account site's
// command opens nothing, every account operation answers at once with the
// message the user reads, and nothing reaches the service.
TEST_F(CompteBoutEnBout, SansService)
{
    installation.Efface();
    QStringList ouverts;
    ProgrammeMenus programme(ouverts);
    EXPECT_FALSE(EstSiteWebCompteConfigure());
    EXPECT_TRUE(programme.application->TraiteActionMenu(317, nullptr));
    EXPECT_TRUE(ouverts.isEmpty()) << ouverts.join(u'|').toStdString();

    std::vector<std::optional<DErreur>> erreurs;
    auto note = [&](auto const &, std::optional<DErreur> const &e) { erreurs.push_back(e); };
    ServiceCompteBrenmar::Authentification(UniChaine(u"anne roy+&=@essai"), UniChaine(u"p:/ss w&rd+"),
                                           UniChaine(u"quorvelx"), UniChaine(u"poste"), note);
    ASSERT_EQ(erreurs.size(), 1u) << "the answer comes before the call returns";
    ServiceCompteBrenmar::AuthentificationSelonJeton(UniChaine(etat->NouveauCodeConnexion(QStringLiteral("anne roy+&=@essai"))),
                                                     UniChaine(u"quorvelx"), UniChaine(u"poste"), note);
    ServiceCompteBrenmar::RecupereInfosUtilisateur(UniChaine(u"jeton"), true, note);
    ServiceCompteBrenmar::RecupereServicesExternes(eLangue::Francais, 16, note);
    ServiceCompteBrenmar::RecupereTypeAuthentification(UniChaine(u"anne roy+&=@essai"), eLangue::Invalide, note);
    std::optional<DErreur> erreur;
    EXPECT_FALSE(Consommable(UniChaine(u"jeton"), u"nimbal", erreur).has_value());
    erreurs.push_back(erreur);
    ASSERT_EQ(erreurs.size(), 6u);
    for (std::optional<DErreur> const &e : erreurs) {
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->DonneCode(), 990);
        EXPECT_EQ(QString(DonneMessageErreurCompte(*e)),
                  QStringLiteral("Aucun service en ligne n’est configuré pour cette installation."));
    }
    QTest::qWait(200);
    EXPECT_TRUE(service.Serveur().Requetes().isEmpty());
    EXPECT_EQ(programme.LigneIdentifiant(), QStringLiteral("ID Nuvaris: "));
}

// The fake's own rules: strict form bodies.
TEST(ServiceCompteFacticeRegles, FormulairesStricts)
{
    struct Cas {
        QByteArray corps;
        bool accepte;
    } const cas[] = {
        {"a=b&c=d%20e", true},       {"listeApplications[]=nimbal&langue=fr", true},
        {"", true},                  {"a=b+c", false},
        {"a=b c", false},            {"a=b&a=c", false},
        {"a", false},                {"=b", false},
        {"a=%2", false},             {"a=%zz", false},
        {"a=b&&c=d", false},         {"a=\xc3\xa9", false},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(ServiceCompteFactice::DecodeFormulaire(c.corps).has_value(), c.accepte) << c.corps.toStdString();
    EXPECT_EQ(ServiceCompteFactice::DecodeFormulaire("nom=a%20b%2Bc%26d")->at(QStringLiteral("nom")),
              QStringLiteral("a b+c&d"));
}

} // namespace
