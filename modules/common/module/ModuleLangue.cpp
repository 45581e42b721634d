#include "modules/common/module/ModuleLangue.h"

#include <dlfcn.h>

#include <utility>

#include <QLoggingCategory>

#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/personal/ContextePerso.h"
#include "libparlance/prisms/GestionnaireRechercheDico.h"
#include "libparlance/prisms/InterfaceRechercheDico.h"
#include "modules/common/analyse/FabriqueAnalyseur.h"
#include "modules/common/lexical/InterfaceRovavoLexique.h"
#include "modules/common/lexique/Lexique.h"

namespace modules {

namespace {

std::u16string_view NomLexique(eLangue langue)
{
    return langue == eLangue::Francais ? u"lexique.fr.qlx" : u"lexique.en.qlx";
}

} // namespace

EmplacementModule::EmplacementModule(eLangue langue_, UniChemin dossierLangue)
    : langue(langue_), dossier(std::move(dossierLangue))
{
}

UniChemin EmplacementModule::DonneNomDossierLangue()
{
    return UniChemin(std::u16string_view(langue == eLangue::Francais ? u"fr" : u"en"));
}

ModuleLangue::ModuleLangue(eLangue langue_, UniChemin dossierLangue)
    : langue(langue_), emplacement(langue_, std::move(dossierLangue))
{
}

ModuleLangue::~ModuleLangue() = default;

UniChemin ModuleLangue::CheminFichier(std::u16string_view nom) const
{
    UniChemin dossier = const_cast<EmplacementModule &>(emplacement).DonneCheminDeBaseLangue();
    if (dossier.EstVide())
        return UniChemin();
    return dossier.AjouteComposantChemin(UniChemin(nom));
}

lexique::Lexique const *ModuleLangue::DonneLexique()
{
    std::call_once(ouverture, [this] {
        UniChemin const chemin = CheminFichier(NomLexique(langue));
        try {
            lexique = std::make_unique<lexique::Lexique>(chemin);
        } catch (nbk::exceptions::Exception const &e) {
            qWarning() << "Language module: the lexicon cannot be opened:" << QString(chemin)
                       << QString(e.MessageComplet());
        }
    });
    return lexique.get();
}

std::shared_ptr<rdico::InterfaceRechercheDico> ModuleLangue::DonneRecherche()
{
    DonneLexique();
    return recherche;
}

void ModuleLangue::InitialiseContextePerso(ContextePerso &, bool) {}

void ModuleLangue::Initialise(ContextePerso &, bool) {}

void ModuleLangue::PrendsContextePerso(ContextePerso &contexte)
{
    if (auto r = DonneRecherche())
        contexte.DonneGestionnaireRechercheDico().Ajoute(std::move(r));
}

bool ModuleLangue::VerifieDonnees(ContextePerso &, libparlance::ErreurChargement &erreur)
{
    if (DonneLexique() != nullptr)
        return true;
    erreur = libparlance::kErreurModuleRefuse;
    return false;
}

void ModuleLangue::RechargeFichiersSurDisque() {}

void ModuleLangue::Finalise() {}

void ModuleLangue::FinaliseFermetureInterface() {}

UniChemin ModuleLangue::DonneCheminGuides()
{
    return UniChemin();
}

UniChemin ModuleLangue::DonneCheminRessourcesGuides()
{
    return UniChemin();
}

AnalyseurAbs *ModuleLangue::CreeAnalyseur(ContextePerso const &contexte)
{
    return CreeAnalyseurLexique(contexte, *this);
}

InterfaceRovavoImpl *ModuleLangue::CreeInterfaceRovavo(ContextePerso const &contexte, InterfaceRovavoML *proprietaire)
{
    return new InterfaceRovavoLexique(contexte, proprietaire, langue, DonneLexique());
}

UniChemin DossierLangueDuModule(void const *adresse)
{
    Dl_info info{};
    if (dladdr(adresse, &info) == 0 || info.dli_fname == nullptr)
        return UniChemin();
    return UniChemin(info.dli_fname, UniChaine::kCodageUTF8)
        .DonneChaineEnEnlevantDernierComposantChemin()
        .DonneChaineEnEnlevantDernierComposantChemin();
}

} // namespace modules
