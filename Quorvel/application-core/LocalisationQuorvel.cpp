#include "Quorvel/application-core/LocalisationQuorvel.h"

#include <mutex>
#include <vector>

#include <QString>

#include "libappgui/gui/LocalisationAppgui.h"
#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/strings/LanguesEtLocales.h"

// Outside any namespace, as the resource macro requires.
static void EnregistreCataloguesQuorvel()
{
    Q_INIT_RESOURCE(quorvel_catalogues);
}

namespace {

// The current context and every one it replaced: a reader on another thread may
// still hold a reference to an earlier one, which therefore lives (unchanged)
// until the process ends. Completing happens a few times at start-up.
struct ContextesQuorvel {
    std::mutex verrou;
    std::shared_ptr<ContexteLocalisation> courant;
    std::vector<std::shared_ptr<ContexteLocalisation>> remplaces;
};

ContextesQuorvel &Contextes()
{
    static ContextesQuorvel *contextes = [] {
        EnregistreCataloguesQuorvel();
        auto *c = new ContextesQuorvel;
        c->courant = std::make_shared<ContexteLocalisation>();
        InitLocaleLibNoyau(*c->courant);
        c->courant->AjouteDomaine("Quorvel", ":/fichiers/Quorvel");
        return c;
    }();
    return *contextes;
}

} // namespace

std::shared_ptr<ContexteLocalisation> ContexteLocalisationQuorvel()
{
    ContextesQuorvel &c = Contextes();
    std::lock_guard<std::mutex> garde(c.verrou);
    return c.courant;
}

void CompleteContexteLocalisationQuorvel(std::function<void(ContexteLocalisation &)> const &complete)
{
    ContextesQuorvel &c = Contextes();
    std::lock_guard<std::mutex> garde(c.verrou);
    // The copy is completed before anyone sees it: a context is never changed
    // while it may be read.
    auto suivant = std::make_shared<ContexteLocalisation>(*c.courant);
    complete(*suivant);
    c.remplaces.push_back(std::move(c.courant));
    c.courant = std::move(suivant);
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
