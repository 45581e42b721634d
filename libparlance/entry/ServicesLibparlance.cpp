// The engine's service entry points: each gathers what it needs from the
// personal context and forwards to the service that does the work.

#include "libcorekit/settings/RoutinesGenerales.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/types/EntitesHTML.h"
#include "libparlance/engine/FormesPresumees.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/entry/LiensPreChargement.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"
#include "libparlance/prisms/ArborescencePrisme.h"
#include "libparlance/text/DebutPhrase.h"
#include "libparlance/text/IdentificateurLangue.h"

namespace libparlance {

namespace {

// The set is built from the defaults on the first call, so it is ready whichever entry point runs
// first. Callers get the one shared object by reference, and no lock is taken here around later
// replacements.
LiensPreChargement &Liens()
{
    static LiensPreChargement liens = LiensPreChargementParDefaut();
    return liens;
}

// An unset step is skipped, because calling an empty std::function would throw
// std::bad_function_call.
void Lance(std::function<void()> const &etape)
{
    if (etape)
        etape();
}

} // namespace

// The steps tablesResAnalyse, huffmanCombinaisons and huffmanDiacritiques are not assigned here
// and keep whatever LiensPreChargement itself gives them.
LiensPreChargement LiensPreChargementParDefaut()
{
    LiensPreChargement liens;
    liens.verifieModules = [](ContextePerso const &contexte) {
        // The modules' data check reads the context; the preloading only wants
        // its side effects (the modules' data mapped and checked).
        VerifieModulesDeLangue(const_cast<ContextePerso &>(contexte), nullptr);
    };
    liens.entitesHTML = [] { EntitesHTML::instance(); };
    liens.arborescencePrisme = [] { ArborescencePrisme::PreChargement(); };
    // The date itself is thrown away; the step exists only for what the call does along the way.
    liens.dateLocale = [] {
        int annee = 0;
        int mois = 0;
        int jour = 0;
        DonneDateLocale(annee, mois, jour, nullptr);
    };
    liens.formesPresumees = [] { FormesPresumees::Instance(); };
    liens.identificationLangue = [] { IdentificateurLangue::Initialise(); };
    // After the modules are loaded: building it asks each of them for its content.
    liens.structuresDicosPerso = [] { rdico::StructuresDicosPerso::Partage(); };
    liens.modules = [] { return DonneModulesDeLangueCharges(); };
    liens.prechargeModule = [](LibparlanceAbs &module, ContextePerso const &contexte) {
        module.PreChargement(contexte);
    };
    return liens;
}

// The whole set is replaced, not merged with the defaults: a link left empty in the argument
// switches its step off. References already obtained from DonneLiensPreChargement see the new
// links.
void MetsLiensPreChargement(LiensPreChargement liens)
{
    Liens() = std::move(liens);
}

LiensPreChargement const &DonneLiensPreChargement()
{
    return Liens();
}

void PreChargement(ContextePerso const &contexte)
{
    // The order matters: the modules are checked first, and structuresDicosPerso, which asks them
    // for their content, comes well after.
    LiensPreChargement const &liens = Liens();
    if (liens.verifieModules)
        liens.verifieModules(contexte);
    Lance(liens.entitesHTML);
    Lance(liens.arborescencePrisme);
    Lance(liens.tablesResAnalyse);
    Lance(liens.dateLocale);
    Lance(liens.huffmanCombinaisons);
    Lance(liens.huffmanDiacritiques);
    Lance(liens.formesPresumees);
    Lance(liens.identificationLangue);
    Lance(liens.structuresDicosPerso);
    // Both links are needed, one to list the modules and one to preload each; null entries in the
    // list are passed over.
    if (liens.modules && liens.prechargeModule)
        for (LibparlanceAbs *module : liens.modules())
            if (module != nullptr)
                liens.prechargeModule(*module, contexte);
}

void LibereMemoireCache()
{
    // Only FormesPresumees is emptied; what the other preloading steps built is left alone.
    FormesPresumees::Instance()->Vide();
}

int TrouveDebutPhrase(ContextePerso const &contexte, int position, int longueur, char16_t const *texte)
{
    // The setting is read on each call, so a change in the context counts from the next search.
    bool const retourEstFin = contexte.DonneReglagesLing().RetourDeChariotEstFinDePhrase();
    return finphrase::TrouveDebutPhraseInterne(nullptr, position, longueur, texte, retourEstFin);
}

} // namespace libparlance
