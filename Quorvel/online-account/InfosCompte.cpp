#include "Quorvel/online-account/InfosCompte.h"

#include <string>

#include <QString>

#include "Quorvel/online-account/GestionnaireJetonAuthentification.h"
#include "Quorvel/online-account/ReponsesCompte.h"

bool InfosCompte::EstConnecte() const
{
    std::lock_guard<std::mutex> garde(verrou);
    return jetonNuvarisPresent;
}

bool InfosCompte::JetonNuvarisEstValide() const
{
    std::lock_guard<std::mutex> garde(verrou);
    return jetonNuvarisValide;
}

bool InfosCompte::EstRedacteur() const
{
    std::lock_guard<std::mutex> garde(verrou);
    return estRedacteur;
}

UniChaine InfosCompte::DonneIdentifiant() const
{
    std::lock_guard<std::mutex> garde(verrou);
    return identifiant;
}

UniChaine InfosCompte::DonneNomAffiche() const
{
    std::lock_guard<std::mutex> garde(verrou);
    return nomAffiche;
}

void InfosCompte::Actualise()
{
    // The token store takes its own lock: it is read before the record's.
    std::unique_ptr<GestionnaireJetonAuthentification> const magasin = CreeGestionnaireJetonAuthentification();
    std::optional<UniChaine> const jeton = magasin->DonneJetonNuvaris();
    std::optional<UniChaine> const session = magasin->DonneInfosSession();
    std::optional<InfosSessionNuvaris> const infos =
        session.has_value() ? LisInfosSessionNuvaris(*session) : std::nullopt;

    std::lock_guard<std::mutex> garde(verrou);
    jetonNuvarisPresent = jeton.has_value() && !jeton->EstVide();
    jetonNuvarisValide = magasin->JetonNuvarisEstValide();
    estRedacteur = infos.has_value() && infos->estRedacteur;
    identifiant = infos.has_value() ? infos->identifiant : UniChaine();
    nomAffiche = infos.has_value() ? infos->nomAffiche : UniChaine();
}

void InfosCompte::InvalideJetonNuvaris()
{
    CreeGestionnaireJetonAuthentification()->MetsJetonNuvarisEstValide(false);
    std::lock_guard<std::mutex> garde(verrou);
    jetonNuvarisValide = false;
}

InfosCompte &DonneInfosCompte()
{
    // Built and read once, whichever thread asks first.
    static InfosCompte &infos = []() -> InfosCompte & {
        static InfosCompte record;
        record.Actualise();
        return record;
    }();
    return infos;
}

void MemoriseSessionNuvaris(UniChaine const &jeton, std::optional<UniChaine> const &infosSession)
{
    {
        std::unique_ptr<GestionnaireJetonAuthentification> const magasin = CreeGestionnaireJetonAuthentification();
        magasin->SauveJetonNuvaris(jeton);
        if (infosSession.has_value())
            magasin->SauveInfosSession(*infosSession);
    }
    DonneInfosCompte().Actualise();
}

void InvalideJetonNuvaris() { DonneInfosCompte().InvalideJetonNuvaris(); }

void OublieSessionNuvaris()
{
    {
        std::unique_ptr<GestionnaireJetonAuthentification> const magasin = CreeGestionnaireJetonAuthentification();
        magasin->SupprimeJetonNuvaris();
        magasin->SupprimeInfosSession();
    }
    DonneInfosCompte().Actualise();
}
