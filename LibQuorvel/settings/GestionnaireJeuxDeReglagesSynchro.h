#pragma once

// The settings sets of one user between exchanges with the online account, by
// identifier: it applies the events that reach a client (values received from
// the web edition for a set, a set received from the account, a deletion
// received from the account), marks local deletions, offers the sets to push and
// finalises a successful push. The exchange itself is the caller's.
//
// Sets are shared with the callers that receive them; a copy of the manager
// shares the same set objects. Every list is in identifier order. No lock: one
// thread at a time uses a manager, together with the personal context passed to
// it. Failures are logged after the trace's prefix and turned into a null set.

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "LibQuorvel/ExportQuorvel.h"
#include "LibQuorvel/settings/JeuDeReglagesSynchro.h"
#include "LibQuorvel/settings/ValeursReglages.h"
#include "libcorekit/strings/UniChaine.h"

class ContextePerso;
class StTrace;

namespace reglages {

class LIBQUORVEL_EXPORT GestionnaireJeuxDeReglagesSynchro {
public:
    using JeuPtr = std::shared_ptr<JeuDeReglagesSynchro>;

    GestionnaireJeuxDeReglagesSynchro();
    GestionnaireJeuxDeReglagesSynchro(GestionnaireJeuxDeReglagesSynchro const &);
    GestionnaireJeuxDeReglagesSynchro(GestionnaireJeuxDeReglagesSynchro &&) noexcept;
    GestionnaireJeuxDeReglagesSynchro &operator=(GestionnaireJeuxDeReglagesSynchro const &);
    GestionnaireJeuxDeReglagesSynchro &operator=(GestionnaireJeuxDeReglagesSynchro &&) noexcept;
    ~GestionnaireJeuxDeReglagesSynchro();

    // Values of a set received from the web edition: a new set (pending as an
    // addition) for an unknown identifier, else the known set with the attributes
    // given. Values of the current set are split: the synchronised ones are
    // applied to the set as a delta, the others stored in the map when it is
    // given. (the set, null on failure; whether it was added).
    std::pair<JeuPtr, bool> AjouteOuModifieJeuAvecValeursReglages(
        StTrace const &trace, ContextePerso &contexte, ValeursReglages const &valeurs, UniChaine const &identifiant,
        std::optional<UniChaine> const &nom, std::optional<bool> const &courant,
        std::optional<UniChaine> const &heritage,
        std::map<UniChaine, ValeursReglages> *deltaReglagesCourantsNonSynchroParId);
    // A set received from the account (its Base64 text) replaces the one held,
    // with the changes still pending on the held one replayed on it. Null when
    // the text holds no set with an identifier.
    JeuPtr AjouteOuModifieJeuExistantDeNuvaris(StTrace const &trace, ContextePerso &contexte,
                                               UniChaine const &base64);
    // A deletion received from the account: a set with local changes (not itself
    // deleted) stays, pending as an addition; any other leaves.
    void AppliqueSuppressionJeuDeNuvaris(UniChaine const &identifiant);
    // A local deletion: the set is marked deleted and no set inherits from it any
    // more. False for an unknown identifier.
    bool MarqueJeuCommeSupprimay(StTrace const &trace, UniChaine const &identifiant);

    std::vector<UniChaine> DonneIdsJeuxCourants() const;
    JeuPtr DonneJeuPtrPourId(UniChaine const &identifiant) const;
    std::vector<JeuPtr> DonneListeJeuxPtr() const;
    std::vector<JeuPtr> DonneListeJeuxPtrModifiays() const;
    // After a successful push: the deleted sets leave, the others have nothing
    // pending.
    void FinaliseChangementsApresPushReussi();

private:
    std::map<UniChaine, JeuPtr> jeux;
};

} // namespace reglages
