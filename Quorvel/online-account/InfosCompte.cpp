#include "Quorvel/online-account/InfosCompte.h"

#include <string>

#include <QString>

#include "Quorvel/online-account/GestionnaireJetonAuthentification.h"
#include "Quorvel/online-account/JsonCompte.h"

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

std::optional<InfosSessionNuvaris> LisInfosSessionNuvaris(UniChaine const &texte)
{
    std::string const octets = QString(texte).toStdString();
    std::optional<nlohmann::json> const document = json_compte::Lis(octets);
    if (!document.has_value() || !document->is_object())
        return std::nullopt;
    InfosSessionNuvaris infos;
    if (auto const i = document->find("estRedacteur"); i != document->end()) {
        if (!i->is_boolean())
            return std::nullopt;
        infos.estRedacteur = i->get<bool>();
    }
    if (auto const i = document->find("identifiant"); i != document->end()) {
        std::optional<int32_t> const n = json_compte::EntierDe32Bits(*i);
        if (!n.has_value())
            return std::nullopt;
        infos.identifiant = UniChaine(QString::number(*n));
    }
    QString noms[2];
    char const *const membres[2] = {"prenom", "nom"};
    for (int k = 0; k < 2; ++k) {
        auto const i = document->find(membres[k]);
        if (i == document->end())
            continue;
        if (!i->is_string())
            return std::nullopt;
        noms[k] = QString::fromStdString(i->get<std::string>());
    }
    if (!noms[0].isEmpty() || !noms[1].isEmpty())
        infos.nomAffiche = UniChaine(noms[0] + u' ' + noms[1]);
    return infos;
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
