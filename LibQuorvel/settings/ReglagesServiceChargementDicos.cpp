// Loading a dictionary folder into a personal context, saving the dictionaries
// that changed back to it, unloading them, and checking that nothing of them is
// left in memory. Word dictionaries are the controller's, alert-rule
// dictionaries the personal alerts'; both are read from stream pairs over the
// folder's files and saved from the memory buffer behind their output stream,
// through a temporary file renamed over the previous one.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <glog/logging.h>

#include "LibQuorvel/corrector/StTrace.h"
#include "LibQuorvel/settings/DossiersDicos_p.h"
#include "LibQuorvel/settings/ReglagesServiceLibparlance.h"
#include "LibQuorvel/settings/ReglagesService_p.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/persodicts/ServicesDicoPerso.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"

namespace fs = std::filesystem;

namespace {

using reglagesservice::Prefixe;

// These bits select the kind of dictionary. DechargeDicosPersos and SontDicosPersosDecharges take
// a mask that can carry both bits at once, and a bit left out means that kind is not touched or
// checked.
constexpr uint32_t kBitMots = dicoperso::MasqueDicoMots;
constexpr uint32_t kBitAlertes = dicoperso::MasqueDicoAlertes;

// Writes the buffer of one open dictionary to its file; false after the log
// line. The texts end with the kind's own words.
bool EnregistreUnDico(StTrace const &trace, fs::path const &dossier, nbk::ChaineN const &identifiant,
                      std::shared_ptr<nbk::FluxSortie> const &sortie, char const *fin)
{
    // The identifier is about to become a path component, so it has to pass the file-name rules
    // first. An identifier like "a/b" stops here and nothing is written for it.
    std::optional<std::string> const nom = dossiersdicos::NomFichierPourIdentifiant(identifiant);
    if (!nom) {
        LOG(ERROR) << Prefixe(trace) << "L'identificateur de dictionnaire personnel \"" << nbk::to_string(identifiant)
                   << "\" ne peut pas servir de nom de fichier; le dictionnaire n'est pas enregistré.";
        return false;
    }
    return dossiersdicos::EnregistreTampon(trace, dossier, *nom, sortie, fin);
}

} // namespace

// Hands the folder's stream pairs one by one to the controller and stops at the first refusal. The
// dictionaries added before a refusal stay in the context, since nothing here takes them out
// again; DechargeDicosPersos is what removes them. A missing folder counts as a failure, because
// RecupereFluxDicosPersos refuses it, while an existing folder without dictionaries succeeds.
bool ReglagesServiceLibparlance::InitialiseDicosPersosMots(StTrace const &trace, ContextePerso &contexte,
                                                           fs::path const &dossier)
{
    std::vector<rdico::FluxDicoPerso> flux;
    if (!RecupereFluxDicosPersos(trace, contexte, dossier, flux, kBitMots))
        return false;
    CtrlDicoPerso &ctrl = contexte.DonneCtrlDicoPerso();
    bool resultat = true;
    for (rdico::FluxDicoPerso const &paire : flux) {
        nbk::ChaineN identifiant;
        UniChaine erreur;
        bool ajoute = false;
        try {
            ajoute = ctrl.AjouteDicoPersoExistant(paire, &identifiant, &erreur, false);
        } catch (...) {
            // An exception becomes an ordinary refusal, so that it reaches the same log line and
            // OublieModifications still runs after the loop.
            ajoute = false;
        }
        // The engine's refusal shows in its text; a refusal without a text is one too.
        if (!erreur.EstVide() || !ajoute) {
            LOG(ERROR) << Prefixe(trace) << "L'ajout d'un dictionnaire de mots a échoué. Erreur : " << to_string(erreur);
            resultat = false;
            break;
        }
    }
    // This has to follow the last addition: whatever loading marked as modified must not pass
    // later for a change made to the dictionaries. It runs after a failed load too.
    ctrl.OublieModifications();
    return resultat;
}

// Follows the same steps as the word version, but gives the two streams of each pair separately to
// the personal alerts and gets the dictionary object back.
bool ReglagesServiceLibparlance::InitialiseDicosPersosAlertes(StTrace const &trace, ContextePerso &contexte,
                                                              fs::path const &dossier)
{
    std::vector<rdico::FluxDicoPerso> flux;
    if (!RecupereFluxDicosPersos(trace, contexte, dossier, flux, kBitAlertes))
        return false;
    AlertesPerso &alertes = contexte.DonneAlertesPerso();
    bool resultat = true;
    for (rdico::FluxDicoPerso const &paire : flux) {
        UniChaine erreur;
        std::shared_ptr<DicoAlertesPerso> dico;
        try {
            dico = alertes.AjouteDico(paire.entreeBinaire, paire.sortieBinaire, UniChaine(), erreur, true, false,
                                      false);
        } catch (...) {
            dico = nullptr;
        }
        // The returned pointer alone decides between success and refusal here; the text only
        // serves the log, and a refusal without a text returns false with no line written.
        if (dico == nullptr) {
            if (!erreur.EstVide())
                LOG(ERROR) << Prefixe(trace) << "L'ajout d'un dictionnaire d'alertes a échoué. Erreur : "
                           << to_string(erreur);
            resultat = false;
            break;
        }
    }
    alertes.OublieModifications();
    return resultat;
}

// Saves the open word dictionaries whose identifier is in identifiants and returns the identifiers
// of the open ones that are not in it. An empty optional means a failure, which differs from an
// empty vector, where each open dictionary was requested and saved. After a failure the files
// already written keep their new content, since each file is replaced on its own.
std::optional<std::vector<nbk::ChaineN>> ReglagesServiceLibparlance::EnregistreDicosPersosMotsModifies(
    StTrace const &trace, ContextePerso &contexte, fs::path const &dossier, std::vector<nbk::ChaineN> &identifiants)
{
    // The binary searches below need sorted input. The sort is done in the caller's own vector,
    // which therefore comes back in another order.
    std::sort(identifiants.begin(), identifiants.end());
    std::vector<nbk::ChaineN> nonDemandes;
    try {
        for (rdico::InfoFluxDicoPerso const &info : contexte.DonneCtrlDicoPerso().InfosFluxDicosPersosOuverts()) {
            // With A and B open and only B requested, A goes into the returned list without its
            // file being touched, and B is written.
            if (!std::binary_search(identifiants.begin(), identifiants.end(), info.identifiant)) {
                nonDemandes.push_back(info.identifiant);
                continue;
            }
            if (!EnregistreUnDico(trace, dossier, info.identifiant, info.flux.sortieBinaire,
                                  " pour l'enregistrement du dictionnaire personnel de mots a échoué."))
                return std::nullopt;
        }
    } catch (...) {
        return std::nullopt;
    }
    return nonDemandes;
}

// Works like the word version on the dictionary objects of the personal alerts: the identifier and
// the output stream come from each object instead of from a stream description.
std::optional<std::vector<nbk::ChaineN>> ReglagesServiceLibparlance::EnregistreDicosPersosAlertesModifies(
    StTrace const &trace, ContextePerso &contexte, fs::path const &dossier, std::vector<nbk::ChaineN> &identifiants)
{
    std::sort(identifiants.begin(), identifiants.end());
    std::vector<nbk::ChaineN> nonDemandes;
    try {
        for (std::shared_ptr<DicoAlertesPerso> const &dico : contexte.DonneAlertesPerso().DonneDicos()) {
            nbk::ChaineN const identifiant = dico->DonneIdentifiant();
            if (!std::binary_search(identifiants.begin(), identifiants.end(), identifiant)) {
                nonDemandes.push_back(identifiant);
                continue;
            }
            if (!EnregistreUnDico(trace, dossier, identifiant, dico->DonneFluxSortie(),
                                  " pour l'enregistrement du dictionnaire personnel d'alertes a échoué."))
                return std::nullopt;
        }
    } catch (...) {
        return std::nullopt;
    }
    return nonDemandes;
}

// Takes the dictionaries of the requested kinds out of the context, then the data kept beside
// them. A word dictionary that cannot be removed makes the result false but does not stop the
// work, so as much as possible is unloaded in one call.
bool ReglagesServiceLibparlance::DechargeDicosPersos(StTrace const &trace, ContextePerso &contexte, uint32_t masque)
{
    bool resultat = true;
    if ((masque & kBitMots) != 0) {
        CtrlDicoPerso &ctrl = contexte.DonneCtrlDicoPerso();
        // The identifiers are collected in a separate list first, so the loop does not walk the
        // controller's own data while SupprimeDico changes it.
        nbk::ListeC<nbk::ChaineN> ouverts;
        ctrl.ListeDicosPersosOuverts(ouverts);
        for (nbk::ChaineN const &identifiant : ouverts) {
            if (!ctrl.SupprimeDico(identifiant, false)) {
                LOG(ERROR) << Prefixe(trace) << "Le déchargement du dictionnaire personnel de mots "
                           << nbk::to_string(identifiant) << " a échoué.";
                resultat = false;
            }
        }
        // Comes after the removals, because SontDicosPersosDecharges also requires that the
        // controller no longer reports a modification.
        ctrl.OublieModifications();
    }
    if ((masque & kBitAlertes) != 0) {
        AlertesPerso &alertes = contexte.DonneAlertesPerso();
        // A copy of the list, which also shares ownership of each dictionary: the loop stays valid
        // while SupprimeDico changes the list of the personal alerts.
        std::vector<std::shared_ptr<DicoAlertesPerso>> const dicos = alertes.DonneDicos();
        for (std::shared_ptr<DicoAlertesPerso> const &dico : dicos)
            alertes.SupprimeDico(dico);
        alertes.OublieModifications();
    }
    // The information, sharing, synchronisation and adjustment data are unloaded separately from
    // the dictionaries. Each of these four calls has its counterpart among the checks of
    // SontDicosPersosDecharges, so a new kind of data needs a line in both methods.
    dicoperso::DechargeInfoDicos(contexte, masque);
    dicoperso::DechargeInfoPartageDicos(contexte, masque);
    dicoperso::DechargeConsignesSynchroDicos(contexte, masque);
    dicoperso::DechargeAjustementsDicos(contexte, masque);
    return resultat;
}

// Runs the checks of the requested kinds in table order, logs the text of the first one that fails
// and returns false without trying the others. With a mask that has neither bit set no check runs
// and the result is true.
bool ReglagesServiceLibparlance::SontDicosPersosDecharges(StTrace const &trace, ContextePerso const &contexte,
                                                          uint32_t masque)
{
    struct Verification {
        uint32_t bit;
        // A plain function pointer is enough because the lambdas of the table capture nothing;
        // kBitMots and kBitAlertes are namespace constants and need no capture.
        bool (*verifie)(ContextePerso const &);
        char const *texte;
    };
    static Verification const verifications[] = {
        {kBitMots,
         [](ContextePerso const &c) {
             nbk::ListeC<nbk::ChaineN> ouverts;
             c.DonneCtrlDicoPerso().ListeDicosPersosOuverts(ouverts);
             return ouverts.Taille() == 0;
         },
         "Les dictionnaires personnels de mots ne sont pas tous déchargés."},
        {kBitMots, [](ContextePerso const &c) { return !c.DonneCtrlDicoPerso().EstModifie(); },
         "Des modifications précédentes aux dictionnaires personnels de mots sont restées en mémoire."},
        {kBitMots, [](ContextePerso const &c) { return dicoperso::EstInfoDicosDechargee(c, kBitMots); },
         "De l'information associée à certains dictionnaires personnels de mots est restée en mémoire."},
        {kBitMots, [](ContextePerso const &c) { return dicoperso::EstInfoPartageDicosDechargee(c, kBitMots); },
         "De l'information au sujet du partage de certains dictionnaires personnels de mots est restée en mémoire."},
        {kBitMots, [](ContextePerso const &c) { return dicoperso::SontConsignesSynchroDicosDechargees(c, kBitMots); },
         "Des consignes de synchronisation pour certains dictionnaires personnels de mots sont restées en mémoire."},
        {kBitMots, [](ContextePerso const &c) { return dicoperso::SontAjustementsDicosDecharges(c, kBitMots); },
         "Des informations d'ajustements déjà effectués pour certains dictionnaires personnels de mots sont restées "
         "en mémoire."},
        {kBitAlertes, [](ContextePerso const &c) { return c.DonneAlertesPerso().DonneDicos().empty(); },
         "Les dictionnaires personnels d'alertes ne sont pas tous déchargés."},
        {kBitAlertes, [](ContextePerso const &c) { return !c.DonneAlertesPerso().EstModifie(); },
         "Des modifications précédentes aux dictionnaires personnels d'alertes sont restées en mémoire."},
        {kBitAlertes, [](ContextePerso const &c) { return dicoperso::EstInfoDicosDechargee(c, kBitAlertes); },
         "De l'information associée à certains dictionnaires personnels d'alertes est restée en mémoire."},
        {kBitAlertes, [](ContextePerso const &c) { return dicoperso::EstInfoPartageDicosDechargee(c, kBitAlertes); },
         "De l'information au sujet du partage de certains dictionnaires personnels d'alertes est restée en "
         "mémoire."},
        {kBitAlertes,
         [](ContextePerso const &c) { return dicoperso::SontConsignesSynchroDicosDechargees(c, kBitAlertes); },
         "Des consignes de synchronisation pour certains dictionnaires personnels d'alertes sont restées en "
         "mémoire."},
        {kBitAlertes, [](ContextePerso const &c) { return dicoperso::SontAjustementsDicosDecharges(c, kBitAlertes); },
         "Des informations d'ajustements déjà effectués pour certains dictionnaires personnels d'alertes sont "
         "restées en mémoire."},
    };
    for (Verification const &v : verifications) {
        // A check of a kind that is not in the mask is skipped before its function is called: with
        // kBitAlertes alone, the six word checks are passed over and the first call is the one on
        // DonneDicos.
        if ((masque & v.bit) == 0 || v.verifie(contexte))
            continue;
        LOG(ERROR) << Prefixe(trace) << v.texte;
        return false;
    }
    return true;
}
