#include "Quorvel/online-account/InfosCompte.h"

#include <atomic>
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
    // Read once, by whichever caller asks first. The reading is kept out of
    // the record's static initialisation: it waits on the secret store in an
    // event loop, where a request of another program may ask again, and a
    // second entry into an initialisation under way never returns. That
    // caller gets the record as it stands, guarded by its own lock.
    static InfosCompte record;
    static std::atomic<bool> lu{false};
    if (!lu.exchange(true))
        record.Actualise();
    return record;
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
