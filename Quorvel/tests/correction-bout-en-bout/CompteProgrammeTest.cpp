// The online account in the real program: an installation whose
// server-selection file names the fake account and cloud services on
// 127.0.0.1, the settings command of the menus (426) opens the settings
// window, the "Compte Brenmar" section is chosen in its list, and the user
// signs in with a password; the account page shows who is signed in. Without
// the file the section is not there.

#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QNetworkProxy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "Quorvel/application-core/ICApp.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/online-account/GestionnaireJetonAuthentification.h"
#include "Quorvel/online-account/InfosCompte.h"
#include "Quorvel/preferences-window/FenCompteBrenmar.h"
#include "Quorvel/preferences-window/FenPreferences.h"
#include "Quorvel/preferences-window/FrmAuthentification.h"
#include "Quorvel/preferences-window/VueListeReglages.h"
#include "Quorvel/tests/correction-bout-en-bout/ProgrammeEnProcessus.h"
#include "Quorvel/tests/soutien/ServiceCompteFactice.h"
#include "Quorvel/tests/soutien/ServiceNuvarisFactice.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libcorekit/platform/Identifiants.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libguikit/views/DLineEdit.h"
#include "libguikit/views/DTreeView.h"
#include "libnetkit/http/ConnexionInternetQt.h"

namespace {

using essais_correction::AttendsQue;
using soutien_quorvel::CompteFactice;
using soutien_quorvel::EtatServicesFactices;
using soutien_quorvel::ServiceCompteFactice;
using soutien_quorvel::ServiceNuvarisFactice;

// The program's installation swapped for a temporary one for the row (its
// folders 0700 and the file 0600, or the file is not trusted), and the
// program's own folder, proxy and secret store given back afterwards.
class InstallationCompte {
public:
    // The initialisers read the current application folder and proxy before the body replaces
    // them; reading them any later would save the temporary values as the ones to restore.
    InstallationCompte()
        : ancienDossier(QString(RoutinesGeneralesQt::DonneDossierApplicationCourant())), ancienProxy(QNetworkProxy::applicationProxy())
    {
        QDir().mkpath(racine.path() + QStringLiteral("/App"));
        QFile programme(racine.path() + QStringLiteral("/App/QuorvelConfig"));
        EXPECT_TRUE(programme.open(QIODevice::WriteOnly));
        programme.close();
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(racine.path() + QStringLiteral("/App")));
        // Asked for after the switch of application folder, so the path belongs to the temporary
        // installation; Ecris later puts its file in this same folder.
        dossier = RoutinesQuorvelQt::DonneDossierConfiguration();
        QDir().mkpath(dossier);
        ::chmod(QFile::encodeName(dossier).constData(), 0700);
        // The fake services listen on the local machine, so a proxy configured for the real
        // program must not stand between them and the requests.
        ConnexionInternetQt::MetsProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        MetsMagasinIdentifiants(magasin);
    }
    // Undoes the constructor's steps in reverse order. This also runs when an ASSERT leaves the
    // test early, so later tests in the process get the program's own settings back. The temporary
    // folder is deleted after this body, once nothing is set to it any more.
    ~InstallationCompte()
    {
        // Done first, while the in-memory store and the temporary folder are still the ones in
        // use.
        OublieSessionNuvaris();
        MetsMagasinIdentifiants(nullptr);
        ConnexionInternetQt::MetsProxy(ancienProxy);
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(ancienDossier));
    }
    // Replaces the whole content on each call. A failed ASSERT here returns from this method but
    // not from the calling test, so the caller has to check the effect of the file itself.
    void Ecris(QByteArray const &texte) const
    {
        QFile f(dossier + QStringLiteral("/serveur.json"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texte);
        f.close();
        ::chmod(QFile::encodeName(f.fileName()).constData(), 0600);
    }

private:
    QTemporaryDir racine;
    QString dossier;
    QString const ancienDossier;
    QNetworkProxy const ancienProxy;
    std::shared_ptr<MagasinIdentifiantsMemoire> magasin = std::make_shared<MagasinIdentifiantsMemoire>();
};

// Looks through the second level of the list: top-level rows are groups, their children the
// sections. The match is on the exact displayed text, and the first one wins. The item still
// belongs to the model. Null is the expected answer before the services are named and a failure
// afterwards.
QStandardItem *ElementCompte(FenPreferences *f)
{
    QStandardItemModel *modele = f->DonneListe()->DonneModele();
    for (int i = 0; i < modele->rowCount(); ++i)
        for (int j = 0; j < modele->item(i)->rowCount(); ++j)
            if (modele->item(i)->child(j)->text() == QStringLiteral("Compte Brenmar"))
                return modele->item(i)->child(j);
    return nullptr;
}

// The settings command of the program's menus; the window it shows.
FenPreferences *OuvreReglages()
{
    ICApp::Instance()->TraiteActionMenu(426, nullptr);
    if (!AttendsQue([] { return FenPreferences::FenetreSiExiste() != nullptr && FenPreferences::FenetreSiExiste()->isVisible(); }))
        return nullptr;
    // A known size, with the pending events handled next, lets the layout settle before a caller
    // computes where to click.
    FenPreferences::FenetreSiExiste()->resize(900, 760);
    QApplication::processEvents();
    return FenPreferences::FenetreSiExiste();
}

// Replaces what the field holds and validates it with Return. Selecting everything before
// Backspace empties the field in one key, and does no harm when it is already empty.
void Tape(QLineEdit *champ, QString const &texte)
{
    champ->setFocus();
    champ->selectAll();
    QTest::keyClick(champ, Qt::Key_Backspace);
    QTest::keyClicks(champ, texte);
    QTest::keyClick(champ, Qt::Key_Return);
}

TEST(CompteProgramme, LaCommandeDesReglagesMeneALaConnexionParMotDePasse)
{
    serveurs_test::Approuve();
    // Declared before the services, so it is destroyed after them.
    InstallationCompte installation;
    // One state shared by both services: the account added to it below is known to each.
    auto etat = std::make_shared<EtatServicesFactices>();
    CompteFactice anne;
    anne.nomUtilisateur = QStringLiteral("anne@essai");
    anne.motPasse = QStringLiteral("secret de Anne");
    anne.prenom = QStringLiteral("Anne");
    anne.nom = QStringLiteral("Roy");
    anne.courriel = QStringLiteral("anne@roy.essai");
    etat->AjouteCompte(anne);
    ServiceCompteFactice compte{etat};
    ServiceNuvarisFactice nuvaris{etat};

    // Without the services named, the section is not there.
    ASSERT_FALSE(EstSynchroNuvarisDisponible());
    FenPreferences *f = OuvreReglages();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(ElementCompte(f), nullptr);
    // The window is closed and seen hidden before the file is written, so the next opening shows
    // the list as it is with the services named.
    QTest::mouseClick(f->DonneBoutonAnnuler(), Qt::LeftButton);
    ASSERT_TRUE(AttendsQue([f] { return !f->isVisible(); }));

    // The addresses are known once the services are built, hence the text assembled here:
    // {"SiteWebCompteBrenmar":"X","ServiceNuvaris":"Y"}, X and Y being the two Url() values.
    installation.Ecris(QByteArray(R"({"SiteWebCompteBrenmar":")") + compte.Url().toUtf8() +
                       R"(","ServiceNuvaris":")" + nuvaris.Url().toUtf8() + "\"}");
    ASSERT_TRUE(EstSynchroNuvarisDisponible());
    f = OuvreReglages();
    ASSERT_NE(f, nullptr);
    QStandardItem *element = ElementCompte(f);
    ASSERT_NE(element, nullptr);
    DTreeView *vue = f->DonneListe()->DonneVue();
    // Scrolling comes first because visualRect gives a usable place only for a row that is laid
    // out in view; its coordinates are the viewport's, which is why the click goes there.
    vue->scrollTo(element->index());
    QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, vue->visualRect(element->index()).center());
    ASSERT_TRUE(AttendsQue([f] { return f->findChild<FenCompteBrenmar *>() != nullptr; }));
    FenCompteBrenmar *panneau = f->findChild<FenCompteBrenmar *>();
    // Page 0 holds the sign-in form; page 1, awaited below, shows the signed-in account.
    EXPECT_EQ(panneau->DonnePages()->currentIndex(), 0);
    FrmAuthentification *form = panneau->DonneFormulaire();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(AttendsQue([form] { return form->findChildren<BoutonAuthentificationServiceExterne *>().size() == 2; }));

    Tape(form->DonneCaseNomUtilisateur(), anne.nomUtilisateur);
    // The password field appears once the name has been validated, so typing into it must wait.
    ASSERT_TRUE(AttendsQue([form] { return form->DonneCaseMotDePasse()->isVisible(); }));
    Tape(form->DonneCaseMotDePasse(), anne.motPasse);
    // Waits for the page and for the address together: the page changing does not prove that its
    // lines are filled, and they are compared right after.
    ASSERT_TRUE(AttendsQue([panneau] {
        return panneau->DonnePages()->currentIndex() == 1 && !panneau->DonneLigneCourriel()->text().isEmpty();
    }));
    // First name and surname joined by a space: "Anne" and "Roy" give "Anne Roy".
    EXPECT_EQ(panneau->DonneLigneNom()->text(), QStringLiteral("Anne Roy"));
    EXPECT_EQ(panneau->DonneLigneCourriel()->text(), QStringLiteral("anne@roy.essai"));
    EXPECT_TRUE(CreeGestionnaireJetonAuthentification()->DonneJetonCompte().has_value());
    EXPECT_TRUE(AttendsQue([] { return !DonneInfosCompte().DonneIdentifiant().EstVide(); }));

    // The window closed with "Annuler": nothing of the sign-in is undone.
    QTest::mouseClick(f->DonneBoutonAnnuler(), Qt::LeftButton);
    ASSERT_TRUE(AttendsQue([f] { return !f->isVisible(); }));
    EXPECT_TRUE(CreeGestionnaireJetonAuthentification()->DonneJetonCompte().has_value());
}

} // namespace
