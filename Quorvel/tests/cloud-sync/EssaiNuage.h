#pragma once

// The cloud client's tests on the real network kit: a temporary installation
// whose server-selection file names the fake account service and the fake
// cloud service (sharing one state), an account with an account token in the
// in-memory secret store, and a wait for the first callback.

#include <atomic>
#include <mutex>

#include <QNetworkProxy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "Quorvel/cloud-sync/ServiceNuvaris.h"
#include "Quorvel/online-account/GestionnaireJetonAuthentification.h"
#include "Quorvel/online-account/InfosCompte.h"
#include "Quorvel/tests/online-account/InstallationEssai.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/ServiceCompteFactice.h"
#include "Quorvel/tests/soutien/ServiceNuvarisFactice.h"
#include "libcorekit/platform/Identifiants.h"
#include "libnetkit/http/ConnexionInternetQt.h"

namespace essai_nuage {

// The first callback's value and error, awaited on the test's thread.
template <typename Valeur>
struct Attente {
    std::mutex verrou;
    std::atomic<int> appels{0};
    std::optional<Valeur> valeur;
    std::optional<DErreur> erreur;
    std::function<void(std::optional<Valeur> const &, std::optional<DErreur> const &)> Rappel()
    {
        return [this](std::optional<Valeur> const &v, std::optional<DErreur> const &e) {
            {
                std::lock_guard<std::mutex> garde(verrou);
                valeur = v;
                erreur = e;
            }
            // Last: once the count is seen, the waiting test may let the
            // record go, so nothing of it is touched after.
            ++appels;
        };
    }
    bool Attends() { return QTest::qWaitFor([this] { return appels.load() > 0; }, 20000); }
    int64_t Code()
    {
        std::lock_guard<std::mutex> garde(verrou);
        return erreur ? erreur->DonneCode() : 0;
    }
};

inline QString Texte(std::optional<DErreur> const &e) { return e ? QString(e->DonneTexte()) : QStringLiteral("-"); }

class EssaiNuage : public ::testing::Test {
protected:
    static void SetUpTestSuite() { serveurs_test::Approuve(); }
    void SetUp() override
    {
        ConnexionInternetQt::MetsProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        ConnexionInternetQt::Initialise(UniChaine(hsts.path()), false);
        MetsMagasinIdentifiants(magasin);
        service_nuvaris_essais::OublieNotification413();
        soutien_quorvel::CompteFactice anne;
        anne.nomUtilisateur = QStringLiteral("anne");
        anne.motPasse = QStringLiteral("p");
        anne.nom = QStringLiteral("Roy");
        anne.prenom = QStringLiteral("Anne");
        anne.courriel = QStringLiteral("anne@roy.essai");
        etat->AjouteCompte(anne);
        Configure(true);
        jetonCompte = etat->NouveauJetonCompte(QStringLiteral("anne"));
        ASSERT_TRUE(Jetons()->SauveJetonCompte(UniChaine(jetonCompte)));
    }
    void TearDown() override
    {
        OublieSessionNuvaris();
        MetsMagasinIdentifiants(nullptr);
        ConnexionInternetQt::NettoieFermeture();
    }
    // The server-selection file, with or without the cloud.
    void Configure(bool avecNuage)
    {
        QByteArray texte = R"({"SiteWebCompteBrenmar":")" + compte.Url().toUtf8() + "\"";
        if (avecNuage)
            texte += R"(,"ServiceNuvaris":")" + nuage.Url().toUtf8() + "/\"";
        installation.Ecris(texte + "}");
    }
    static std::unique_ptr<GestionnaireJetonAuthentification> Jetons() { return CreeGestionnaireJetonAuthentification(); }
    // The cloud's requests, paths only, in order.
    QList<QByteArray> Chemins() const
    {
        QList<QByteArray> chemins;
        for (serveurs_test::RequeteRecue const &r : nuage.Serveur().Requetes())
            chemins.append(r.chemin);
        return chemins;
    }

    QTemporaryDir hsts;
    InstallationEssai installation;
    AppliEnregistreuse appli;
    std::shared_ptr<MagasinIdentifiantsMemoire> magasin = std::make_shared<MagasinIdentifiantsMemoire>();
    std::shared_ptr<soutien_quorvel::EtatServicesFactices> etat = std::make_shared<soutien_quorvel::EtatServicesFactices>();
    soutien_quorvel::ServiceCompteFactice compte{etat};
    mutable soutien_quorvel::ServiceNuvarisFactice nuage{etat};
    QString jetonCompte;
};

} // namespace essai_nuage
