/*
 * Defines the model's special words and settles whether its file is to be cached. The answers are
 * gathered first, from the preference or else from the disk and the session, and
 * DecisionMiseEnCache combines them without touching the system. The result stays in a variable
 * guarded by a mutex until OublieDecision empties it.
 */
#include "libparlance/models/ModeleDeLangueConstantes.h"

#include <mutex>

#include "libcorekit/platform/RoutinesTerminalServer.h"
#include "libcorekit/platform/Stockage.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"

namespace modele_langue {

// constinit guarantees initialisation before any dynamic initialiser runs, so static objects of
// other files can use these texts at start-up.
#define TEXTE_STATIQUE(nom, texte) constinit nbk::ChaineN const nom(texte, TagStatique{})

TEXTE_STATIQUE(kSeparateurMotsNgram, u" ");
TEXTE_STATIQUE(kDernierMotGenerique, u"\u2297\u2297\u2297");
TEXTE_STATIQUE(kDebutPhrase, u"<s>");
TEXTE_STATIQUE(kFinPhrase, u"</s>");
TEXTE_STATIQUE(kMotInconnu, u"<UNK>");

UniChaine const kCleVersionMachine(u"HKEY_LOCAL_MACHINE\\Software\\Brenmar zuvivazoruzo inc.\\Quorvel\\12.0");
UniChaine const kValeurForcerCache("ContourForcerCacheMDLJ1", UniChaine::kCodageUTF8);

bool DecisionMiseEnCache(std::optional<bool> preference, bool surSSD, bool surReseau, bool serveurTerminal)
{
    if (preference.has_value())
        return *preference;
    return !surSSD && !surReseau && !serveurTerminal;
}

std::optional<bool> LisPreferenceForcerCache()
{
    PrefsGeneralesQt prefs(kCleVersionMachine, eModeDirect, eAccesLecture);
    if (!prefs.Existe(kValeurForcerCache))
        return std::nullopt;
    bool valeur = false;
    // A value that exists but cannot be read as a boolean counts as no preference, which leaves
    // the choice to the disk and session tests.
    if (!prefs.DonneBooleen(kValeurForcerCache, valeur))
        return std::nullopt;
    return valeur;
}

namespace {

std::mutex verrouCache;
// Empty until the first call decides; read and written with verrouCache held. Later calls get this
// answer whatever file they name.
std::optional<bool> decision;

} // namespace

} // namespace modele_langue

bool ModeleDeLangueJ1DonneesDisque::VautLaPeineDessayerDeMettreEnCacheLeModele(UniChemin const &fichierModele)
{
    using namespace modele_langue;
    std::lock_guard<std::mutex> verrou(verrouCache);
    if (decision.has_value())
        return *decision;
    std::optional<bool> const preference = LisPreferenceForcerCache();
    if (preference.has_value()) {
        // The three false values are fillers: a preference is returned before they are looked at,
        // so the disk is not probed.
        decision = DecisionMiseEnCache(preference, false, false, false);
    } else {
        bool connu = false;
        bool const ssd = PartitionEstSurDisqueSSDLocal(fichierModele, connu);
        bool const reseau = RoutinesFichier::SeSitueSurDisqueReseau(fichierModele);
        decision = DecisionMiseEnCache(std::nullopt, ssd, reseau, RoutinesTerminalServer::EstUnTerminalServer());
    }
    return *decision;
}

void ModeleDeLangueJ1DonneesDisque::OublieDecision()
{
    std::lock_guard<std::mutex> verrou(modele_langue::verrouCache);
    modele_langue::decision.reset();
}
