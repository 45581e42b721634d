#include "modules/common/module/ModuleLangue.h"

#include <dlfcn.h>

#include <atomic>

#include <string>
#include <utility>

#include <QLoggingCategory>

#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/personal/ContextePerso.h"
#include "libparlance/prisms/GestionnaireRechercheDico.h"
#include "libparlance/prisms/InterfaceRechercheDico.h"
#include "libparlance/prisms/RecuperationGraphique.h"
#include "modules/common/analyse/FabriqueAnalyseur.h"
#include "modules/common/lexical/InterfaceRovavoLexique.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/module/ReglagesModule.h"
#include "modules/common/recherche/RechercheDicoLexique.h"

Q_LOGGING_CATEGORY(lcModuleLangue, "quorvel.modules.module", QtWarningMsg)

namespace modules {

struct ModuleLangue::Donnees {
    // The search owns the mapped lexicon.
    std::shared_ptr<recherche::RechercheDicoLexique> recherche;
    std::unique_ptr<typInfoErreurMatriceCout> matrices;
    std::shared_ptr<TransitionsErreursLexicales const> transitions;
    UniChaine raison;
};

namespace {

UniChaine Utf8(std::string const &texte)
{
    return UniChaine(texte, UniChaine::kCodageUTF8);
}

// The automaton's recovery takes a plain function: the matrices of each
// language are reached through these, set once before the language's search is
// made. Each plug-in has its own copy (its symbols stay inside it).
std::atomic<typInfoErreurMatriceCout const *> matricesFR{nullptr};
std::atomic<typInfoErreurMatriceCout const *> matricesEN{nullptr};

bool RecuperationFR(nbk::RecuperationFormeParams const &etape)
{
    return RecuperationGraphiqueFormeAccepte(etape, matricesFR.load(std::memory_order_acquire));
}

bool RecuperationEN(nbk::RecuperationFormeParams const &etape)
{
    return RecuperationGraphiqueFormeAccepte(etape, matricesEN.load(std::memory_order_acquire));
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

ModuleLangue::Donnees const &ModuleLangue::Ouvre()
{
    std::call_once(ouverture, [this] {
        auto ouvertes = std::make_unique<Donnees>();
        auto const &noms = langue == eLangue::Francais ? kFichiersFR : kFichiersEN;
        bool const fr = langue == eLangue::Francais;
        std::string const codeLangue = fr ? "fr" : "en";
        UniChemin chemin;
        try {
            if (emplacement.DonneCheminDeBaseLangue().EstVide())
                throw nbk::exceptions::OuvertureEchouee(UniChaine(u"dossier de la langue introuvable"));
            chemin = CheminFichier(noms[1]);
            ouvertes->matrices = std::make_unique<typInfoErreurMatriceCout>(ChargeMatricesCout(chemin));
            chemin = CheminFichier(noms[2]);
            ouvertes->transitions = std::make_shared<TransitionsErreursLexicales const>(chemin);
            chemin = CheminFichier(noms[0]);
            (fr ? matricesFR : matricesEN).store(ouvertes->matrices.get(), std::memory_order_release);
            // The near words' edits also take the language's rewrite rules.
            ouvertes->recherche = std::make_shared<recherche::RechercheDicoLexique>(
                std::make_shared<lexique::Lexique const>(chemin), langue, fr ? RecuperationFR : RecuperationEN,
                ouvertes->transitions);
            // A lexicon of the other language is well formed but foreign.
            std::string const langueLexique = ouvertes->recherche->Lexique().Langue();
            if (langueLexique != codeLangue)
                throw nbk::exceptions::TableNonValide(
                    Utf8("lexique de la langue « " + langueLexique + " », attendu « " + codeLangue + " »"));
        } catch (nbk::exceptions::Exception const &e) {
            (fr ? matricesFR : matricesEN).store(nullptr, std::memory_order_release);
            ouvertes = std::make_unique<Donnees>();
            ouvertes->raison = UniChaine(std::u16string(chemin) + u" : " + std::u16string(e.MessageComplet()));
            qCWarning(lcModuleLangue).noquote()
                << "Language module" << QString::fromStdString(codeLangue)
                << "without its data:" << QString(ouvertes->raison);
        }
        donnees = std::move(ouvertes);
    });
    return *donnees;
}

lexique::Lexique const *ModuleLangue::DonneLexique()
{
    Donnees const &d = Ouvre();
    return d.recherche ? &d.recherche->Lexique() : nullptr;
}

std::shared_ptr<rdico::InterfaceRechercheDico> ModuleLangue::DonneRecherche()
{
    return Ouvre().recherche;
}

typInfoErreurMatriceCout const *ModuleLangue::DonneMatricesCout()
{
    return Ouvre().matrices.get();
}

TransitionsErreursLexicales const *ModuleLangue::DonneTransitions()
{
    return Ouvre().transitions.get();
}

UniChaine ModuleLangue::RaisonEchecDonnees()
{
    return Ouvre().raison;
}

void ModuleLangue::InitialiseContextePerso(ContextePerso &, bool) {}

// The data are opened as soon as the module is accepted, so that they are only
// read afterwards, from any thread.
void ModuleLangue::Initialise(ContextePerso &, bool)
{
    Ouvre();
}

void ModuleLangue::PreChargement(ContextePerso const &)
{
    Ouvre();
}

void ModuleLangue::PrendsContextePerso(ContextePerso &contexte)
{
    if (contexte.DonneReglages(langue) == nullptr)
        contexte.AjouteReglagesMonolingues(std::make_unique<ReglagesModule>(langue), true);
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

// The data are mapped read-only and never change under a running process: a
// refresh has nothing to reread.
void ModuleLangue::RechargeFichiersSurDisque() {}

void ModuleLangue::Finalise() {}

void ModuleLangue::FinaliseFermetureInterface() {}

// No language guides yet.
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
    return new InterfaceRovavoLexique(contexte, proprietaire, langue);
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
