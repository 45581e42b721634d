/*
 * Works out the account addresses each time they are asked for and keeps no copy of them.
 * DonneAdresseServiceEnLigne chooses between the configuration file and the built-in value,
 * DonneUrlSiteWebCompte trims the result for the account service, and the page addresses go
 * through SurSite, which adds their path. An empty base therefore travels up as an empty address.
 */
#include "Quorvel/online-account/LiensCompte.h"

#include <QString>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libappcore/connector/SiteWeb.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/LecteurServeurJson.h"
#include "libcorekit/strings/LanguesEtLocales.h"

namespace {

bool InterfaceEnFrancais() { return Traductions::DonneLanguePourApplicationCourante() == eLangue::Francais; }

// The site's base followed by the text; empty without a site.
UniChaine SurSite(QString const &suite)
{
    // Tested before joining: without a site the result would otherwise be a bare path such as
    // "/connexion/...", which is not empty and would pass for an address.
    QString const base = DonneUrlSiteWebCompte();
    if (base.isEmpty())
        return {};
    return UniChaine(base + suite);
}

} // namespace

UniChaine DonneAdresseServiceEnLigne(adresses_services::eServiceEnLigne service)
{
    adresses_services::AdresseService const &ligne = adresses_services::DonneAdresseService(service);
    QString const dossier = RoutinesQuorvelQt::DonneDossierConfiguration();
    if (!dossier.isEmpty()) {
        UniChemin const chemin(dossier + QStringLiteral("/serveur.json"));
        QString const valeur = serveur_json::LisValeurFichier(chemin, UniChaine(ligne.cleServeurJson));
        // The reader takes a bare name as given; an address of ours must be
        // an https one, or the requests would leave in the clear.
        if (valeur.startsWith(QStringLiteral("https://")))
            return UniChaine(valeur);
    }
    return UniChaine(QString::fromUtf8(ligne.integree.data(), static_cast<qsizetype>(ligne.integree.size())));
}

UniChaine DonneUrlSiteWebCompte()
{
    QString base = DonneAdresseServiceEnLigne(adresses_services::eServiceEnLigne::Compte);
    // The paths added by SurSite begin with "/", so a base that kept its own would give "//" at
    // the join.
    if (base.endsWith(u'/'))
        base.chop(1);
    return UniChaine(base);
}

bool EstSiteWebCompteConfigure() { return !DonneUrlSiteWebCompte().EstVide(); }

UniChaine DonneUrlConnexionSaml() { return SurSite(QStringLiteral("/connexion/quorvel/?type=saml")); }

UniChaine DonneUrlAPropos()
{
    // The language segment follows the application locale, the page name the interface language;
    // they are two separate questions.
    QString const langue = siteweb::DonneParametreLangueInterface(DonneLocaleApplication());
    return SurSite(QStringLiteral("/") + langue +
                   (InterfaceEnFrancais() ? QStringLiteral("/a-propos") : QStringLiteral("/about")));
}

UniChaine DonneUrlReinitialisationMotDePasse(UniChaine const &nomUtilisateur)
{
    QString const debut = InterfaceEnFrancais()
                              ? QStringLiteral("/connexion/demande-reinitialisation?langue=fr&nomUtilisateur=")
                              : QStringLiteral("/connexion/demande-reinitialisation?langue=en&nomUtilisateur=");
    return SurSite(debut + QString(nomUtilisateur.DonneChaineEchappayPourcent(UniChaine(), UniChaine())));
}
