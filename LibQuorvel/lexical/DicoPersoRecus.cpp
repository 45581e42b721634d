// What the online account orders for the user's personal data: dictionaries
// received outside the synchronisation's pull with their sharing, the
// replacements of identifiers, the end of public subscriptions and the
// transfer of a dictionary to another owner.

#include <algorithm>
#include <string>

#include <boost/uuid/uuid.hpp>
#include <glog/logging.h>

#include "LibQuorvel/corrector/StTrace.h"
#include "LibQuorvel/lexical/DicoPerso.h"
#include "LibQuorvel/lexical/DicoPerso_p.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"

namespace dicoperso {

namespace {

using namespace interne;

// Applies to the local dictionaries what the online account has decided: it takes in dictionaries
// with their sharing details, renames identifiers, ends public subscriptions and hands a
// dictionary to another owner. The public functions take the write lock, install the word delegate
// where words may change, and pass the work to the internal overloads or to the Base64 path. Batch
// functions go on after an item they cannot handle, log the problem, and return what succeeded.
// The content and the complementary information of a dictionary are kept apart, so both have to
// follow a change of identifier.
std::string Utf8(UniChaine const &texte)
{
    return serviceslexicaux::EnUTF8(texte);
}

std::string Utf8(nbk::ChaineN const &texte)
{
    return serviceslexicaux::EnUTF8(UniChaine(texte.Prete()));
}

// RienAFaire is not a failure: it means that the dictionary to rename is not there locally. The
// caller tests for Erreur alone, so such an adjustment is recorded as applied.
enum class Remplacement { Applique, RienAFaire, Erreur };

// Renames one dictionary from avant to apres, then moves its complementary information. All the
// refusals return before that last part, so the information never follows a rename that did not
// take place. The new identifier is added to dicosMots or listes only when the rename succeeded.
Remplacement AppliqueRemplacementIdDico(StTrace const &trace, ContextePerso &contexte, eTypeDico type,
                                        nbk::ChaineN const &avant, nbk::ChaineN const &apres,
                                        std::vector<nbk::ChaineN> &dicosMots, std::vector<nbk::ChaineN> &listes)
{
    if (!PeutModifierDictionnaire(contexte, type, avant)) {
        LOG(ERROR) << Prefixe(trace)
                   << "On essaie d'attribuer un nouvel identificateur à un dictionnaire qui, d'après les informations "
                      "de partage courantes, n'appartient pas à l'utilisateur (id = "
                   << Utf8(avant) << ").";
        return Remplacement::Erreur;
    }
    // The new identifier must be free among all types: a rule list already using it blocks the
    // renaming of a word dictionary too.
    if (DonneTypeDicoSiExiste(contexte, apres, MasqueTousLesDicos)) {
        LOG(ERROR) << Prefixe(trace) << "On essaie d'attribuer à un dictionnaire (" << Utf8(avant)
                   << ") un identificateur qui est déjà utilisé par un autre dictionnaire existant (" << Utf8(apres)
                   << ").";
        return Remplacement::Erreur;
    }
    if (type == TypeDicoAlertes) {
        std::shared_ptr<DicoAlertesPerso> const liste = contexte.DonneAlertesPerso().DonneDico(avant);
        if (!liste)
            return Remplacement::RienAFaire;
        if (!liste->ModifierIdentifiant(apres))
            return Remplacement::Erreur;
        listes.push_back(apres);
    } else if (type == TypeDicoMots) {
        CtrlDicoPerso &ctrl = contexte.DonneCtrlDicoPerso();
        // The dictionary must be open in the controller to be renamed. If it is not, neither the
        // output lists nor the complementary information are touched.
        if (!ctrl.DicoPersoEstOuvert(avant))
            return Remplacement::RienAFaire;
        nbk::ChaineN inutilise;
        // Success is judged by the identifier that comes back: anything other than apres is
        // treated as a failure.
        if (ctrl.ModifierUUID(avant, DonneIdDicosLocaux(contexte, TypeDicoAlertes), inutilise, apres, &listes) != apres)
            return Remplacement::Erreur;
        dicosMots.push_back(apres);
    } else {
        return Remplacement::Erreur;
    }
    // The complementary information follows the new identifier.
    DicoInfosComplementaires &infos = contexte.DonneDicoInfosComplementaires();
    auto &parType = infos.infosDicos[type];
    // The value is copied out of the old entry, so the erasure has to come last. If an entry
    // already stands under apres, emplace leaves it as it is. A dictionary with no entry is simply
    // passed over.
    if (auto const ancienne = parType.find(avant); ancienne != parType.end()) {
        parType.emplace(apres, ancienne->second);
        parType.erase(ancienne);
    }
    // Unlike the entry above, the sharing information is not carried over to the new identifier;
    // it is dropped with the old one.
    infos.infosPartageDicos[type].erase(avant);
    infos.consignes.ReagisARemplacementIdDico(type, avant);
    return Remplacement::Applique;
}

// Copies the sixteen bytes in their order, with no reordering, so the result names the same
// adjustment as the array did.
boost::uuids::uuid EnUuid(std::array<uint8_t, 16> const &octets)
{
    boost::uuids::uuid u{};
    std::copy(octets.begin(), octets.end(), u.begin());
    return u;
}

} // namespace

// Adds the dictionary first, then its information, then its sharing, because the last two are
// filed under the identifier that the first step returns. No size limit applies here. An empty
// result means the dictionary was not added, and in that case no information is stored for it.
std::optional<nbk::ChaineN> AjouteDicoRecuHorsPull(StTrace const &trace, ContextePerso &contexte, eTypeDico type,
                                                   UniChaine const &base64, std::optional<InfoDico> const &info,
                                                   PartageRecu const &partage, DicoPersoDelegueMots *delegue,
                                                   ChangementsAlertes *changements)
{
    ReponseAjoutDico const reponse = AjouteDicoAvecDonneesBase64(trace, contexte, base64, type, kRemplacerSiNonProprietaire,
                                                                 std::nullopt, delegue, changements);
    // With the replacement strategy, this status means that the local copy belongs to the user or
    // has no sharing information. It is logged apart from other failures because the local copy
    // was kept on purpose.
    if (reponse.statut == ReponseAjoutDico::kDejaPresent) {
        LOG(ERROR) << Prefixe(trace)
                   << "AjouteDicoRecuHorsPull(): impossible d'ajouter le dictionnaire reçu hors pull aux données "
                      "personnelles, car une version de ce dictionnaire (nommée « "
                   << Utf8(reponse.nomExistant.value_or(UniChaine()))
                   << " ») y est déjà présente et marquée comme appartenant à l'utilisateur. Cela ne devrait pas "
                      "arriver et suggère soit un cas mal traité dans l'interaction avec Nuvaris (ou "
                      "l'implémentation de celui-ci), soit un décalage exceptionnel entre la version des données "
                      "personnelles utilisée et l'état dans Nuvaris (ex.: document disponible en abonnement public "
                      "préalablement transféré à un autre utilisateur dans un deuxième onglet d'Quorvel Web).";
        return std::nullopt;
    }
    // Covers every other outcome, from invalid Base64 to a local dictionary of another type under
    // the same identifier.
    if (reponse.statut != ReponseAjoutDico::kAjoute || !reponse.identifiant) {
        LOG(ERROR) << Prefixe(trace)
                   << "AjouteDicoRecuHorsPull(): impossible d'ajouter le dictionnaire reçu hors pull aux données "
                      "personnelles. Ce problème a plusieurs causes possibles (par exemple un mauvais format des "
                      "données binaires).";
        return std::nullopt;
    }
    {
        // The braces end this lock before the sharing call below, which takes its own.
        Ecriture const verrou(contexte);
        AjouteInfoDicoRecueHorsPull(contexte, type, *reponse.identifiant, info);
    }
    // Uses the identifier from the reply and not one read from the data: a list that could not be
    // renamed after a replacement still stands under its provisional identifier.
    AjouteInfoPartageDicoRecuHorsPull(trace, contexte, type, *reponse.identifiant, partage);
    return reponse.identifiant;
}

// Takes the lock and spreads the received structure over the arguments of the longer overload,
// which does the work. The two share a name and are told apart by their arguments.
void AjouteInfoPartageDicoRecuHorsPull(StTrace const &trace, ContextePerso &contexte, eTypeDico type,
                                       nbk::ChaineN const &idDico, PartageRecu const &partage)
{
    Ecriture const verrou(contexte);
    AjouteInfoPartageDicoRecuHorsPull(trace, contexte, type, idDico, partage.guid, partage.nom, partage.version,
                                      partage.estProprietaire, partage.estPartageay, partage.estImposay,
                                      partage.estAbonnementPublic, partage.nomUtilisateur, JournalErreursDicoPerso());
}

// Applies identifier replacements and returns the identifiers of those now done. With three
// adjustments where the first was applied earlier, the second fails and the third succeeds, the
// result holds the third alone. The two output lists gather the new identifiers of the renamed
// dictionaries.
std::vector<boost::uuids::uuid> AppliqueAjustementsDicos(StTrace const &trace, ContextePerso &contexte,
                                                         std::set<AjustementDicos> const &ajustements,
                                                         std::vector<nbk::ChaineN> &dicosMots,
                                                         std::vector<nbk::ChaineN> &listes)
{
    Ecriture const verrou(contexte);
    std::vector<boost::uuids::uuid> appliques;
    // A reference into the context, not a copy: what is inserted below is remembered for the next
    // call, and also for a later item of this batch with the same id.
    std::set<AjustementDicos> &faits = contexte.DonneDicoInfosComplementaires().ajustements;
    for (AjustementDicos const &a : ajustements) {
        // The match is on the id alone, so an adjustment with a known id is refused even if its
        // other details differ.
        bool const dejaFait =
            std::any_of(faits.begin(), faits.end(), [&](AjustementDicos const &f) { return f.id == a.id; });
        if (dejaFait) {
            LOG(ERROR) << Prefixe(trace)
                       << "AppliqueAjustementsDicos() ne peut pas appliquer un ajustement qui a déjà été officiellement "
                          "appliqué ("
                       << a.DonneChainePourJournal() << ").";
            continue;
        }
        // Both accepted types are handled in the same way from here on; the difference between
        // them plays no part in the rename.
        if (a.type != RemplacerIdDicoPourPush && a.type != RemplacerIdDicoPourFusion) {
            LOG(ERROR) << Prefixe(trace) << "AppliqueAjustementsDicos() ne sait pas traiter le type de l'ajustement "
                       << a.DonneChainePourJournal() << ".";
            continue;
        }
        // The type and the stored variant are set separately, so they are checked against each
        // other. A null pointer here means they disagree, and the item is skipped.
        auto const *details = std::get_if<DetailsRemplacerIdDico>(&a.details);
        if (details == nullptr) {
            LOG(ERROR) << Prefixe(trace)
                       << "AppliqueAjustementsDicos(): La variante des détails de l'ajustement ne correspond pas à son "
                          "type ("
                       << a.DonneChainePourJournal() << ").";
            continue;
        }
        if (AppliqueRemplacementIdDico(trace, contexte, a.typeDico, details->idDicoAvant, details->idDicoApres,
                                       dicosMots, listes) == Remplacement::Erreur) {
            LOG(ERROR) << Prefixe(trace)
                       << "AppliqueAjustementsDicos(): Une erreur est survenue au moment d'appliquer un ajustement ("
                       << a.DonneChainePourJournal() << ").";
            continue;
        }
        // Recorded only after the rename went through or had nothing to do. A failed adjustment
        // stays out of the set, so it can be attempted again in a later call.
        faits.insert(a);
        appliques.push_back(EnUuid(a.id));
    }
    return appliques;
}

// Wraps the internal overload with the lock and the delegate, which both stay in place until the
// return value is ready. The result is the internal function's own.
bool ReagisAResiliationAbonnementPublic(ContextePerso &contexte, eTypeDico type, nbk::ChaineN const &idDico,
                                        bool supprimer, DicoPersoDelegueMots *delegue)
{
    Ecriture const verrou(contexte);
    DelegueInstalle const installe(contexte.DonneCtrlDicoPerso(), delegue);
    return ReagisAResiliationAbonnementPublic(contexte, type, idDico, supprimer, JournalErreursDicoPerso());
}

// Ends subscriptions known by the account's GUIDs and deletes the local copies. Each dictionary
// ended appears twice: in the returned vector, in the order of the GUIDs, and in dicosMots or
// listes according to its type.
std::vector<nbk::ChaineN> ReagisAResiliationAbonnementsPublicsParGuidsNuvaris(
    StTrace const &trace, ContextePerso &contexte, std::vector<UniChaine> const &guids,
    std::vector<nbk::ChaineN> &dicosMots, std::vector<nbk::ChaineN> &listes, AccumulateurChangements &accumulateur)
{
    Ecriture const verrou(contexte);
    std::vector<nbk::ChaineN> r;
    for (UniChaine const &guid : guids) {
        std::optional<std::pair<eTypeDico, nbk::ChaineN>> const dico = DonneTypeEtIdDicoPourGuidNuvaris(contexte, guid);
        // The GUID is matched through the sharing information. One that matches nothing is logged
        // and skipped, and the rest of the batch goes on.
        if (!dico) {
            LOG(ERROR) << Prefixe(trace) << "Impossible de trouver l'information de partage existante pour le GUID de Nuvaris "
                       << Utf8(guid) << ", qui devrait désigner un dictionnaire public dont on veut se désabonner.\n";
            continue;
        }
        // A new delegate for each dictionary, so that what the accumulator receives concerns this
        // one only and does not mix with words from the one before.
        DicoPersoDelegueMots delegue(contexte);
        bool resilie = false;
        {
            DelegueInstalle const installe(contexte.DonneCtrlDicoPerso(), &delegue);
            resilie = ReagisAResiliationAbonnementPublic(contexte, dico->first, dico->second, true,
                                                         JournalErreursDicoPerso());
        }
        // A dictionary that could not be ended is left out of all three vectors, and its delegate
        // is not passed to the accumulator.
        if (!resilie)
            continue;
        r.push_back(dico->second);
        (dico->first == TypeDicoMots ? dicosMots : listes).push_back(dico->second);
        // Done after the inner block, once the delegate is no longer installed and has received
        // what the deletion had to tell it. The type goes with it because a rule list passes
        // through here as well.
        accumulateur.AccumulePourSuppressionDico(dico->first, &delegue);
    }
    return r;
}

// The same wrapping for a change of owner: lock first, then the delegate, then the internal
// overload, which also receives nomUtilisateur. The choice in supprimer is passed on as it stands.
bool ReagisATransfertDico(StTrace const &trace, ContextePerso &contexte, eTypeDico type, nbk::ChaineN const &idDico,
                          bool supprimer, UniChaine const &nomUtilisateur, DicoPersoDelegueMots *delegue)
{
    Ecriture const verrou(contexte);
    DelegueInstalle const installe(contexte.DonneCtrlDicoPerso(), delegue);
    return ReagisATransfertDico(trace, contexte, type, idDico, supprimer, nomUtilisateur, JournalErreursDicoPerso());
}

} // namespace dicoperso
