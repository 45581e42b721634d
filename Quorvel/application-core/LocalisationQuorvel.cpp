#include "Quorvel/application-core/LocalisationQuorvel.h"

#include <mutex>

#include <QString>

#include "libappgui/gui/LocalisationAppgui.h"
#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/strings/LanguesEtLocales.h"

// Outside any namespace, as the resource macro requires.
static void EnregistreCataloguesQuorvel()
{
    Q_INIT_RESOURCE(quorvel_catalogues);
}

std::shared_ptr<ContexteLocalisation> ContexteLocalisationQuorvel()
{
    static std::once_flag fait;
    static std::shared_ptr<ContexteLocalisation> contexte;
    std::call_once(fait, [] {
        EnregistreCataloguesQuorvel();
        contexte = std::make_shared<ContexteLocalisation>();
        InitLocaleLibNoyau(*contexte);
        contexte->AjouteDomaine("Quorvel", ":/fichiers/Quorvel");
    });
    return contexte;
}

LocalisateurContextuel TraduisTexteQuorvel(std::string_view identifiantFrancais)
{
    return LocalisateurContextuel(ChaineLocalisable(identifiantFrancais, std::string_view(), "Quorvel"),
                                  *ContexteLocalisationQuorvel(), Traductions::DonneLocalePourApplicationCourante());
}

UniChaine FormateTexteQuorvel(std::string_view identifiantFrancais, UniChaine const &valeur1,
                              UniChaine const &valeur2)
{
    QString const modele = TraduisTexteQuorvel(identifiantFrancais);
    return UniChaine(RemplaceParametresNumerotes(modele, valeur1, valeur2));
}
