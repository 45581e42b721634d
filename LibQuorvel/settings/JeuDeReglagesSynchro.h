#pragma once

// A settings set that the user keeps in the online account, as LibQuorvel holds
// it between two exchanges with the account: its stored content (a preference
// document whose attributes carry the set's identity: "Identifiant", "Nom",
// "Courant", "Heritage"), the changes made since the last successful push, and
// the value lists received to make them. The exchanged form of a set is the
// Base64 text of its document.
//
// Sets are made by the manager (GestionnaireJeuxDeReglagesSynchro.h) and shared
// through std::shared_ptr; a set has no lock and is used from one thread at a
// time, together with the personal context it works on. Several operations leave
// that context holding the set's settings: a caller that needs another state
// applies it again. Failures are logged after the trace's prefix; none throws.

#include <cstdint>
#include <memory>
#include <optional>

#include "LibQuorvel/ExportQuorvel.h"
#include "LibQuorvel/settings/ValeursReglages.h"
#include "libcorekit/settings/PrefsJson.h"
#include "libcorekit/strings/UniChaine.h"

class ContextePerso;
class StTrace;

namespace reglages {

class LIBQUORVEL_EXPORT JeuDeReglagesSynchro {
public:
    // What is pending on the set's content.
    enum eChangementContenu : int32_t {
        Aucun = 0,        // nothing pending
        Ajout = 1,        // created locally, not yet pushed
        Modification = 2, // content changed since the last push
        Suppression = 3,  // marked deleted
    };

    // The attributes of the set's document.
    enum eAttributPrefsJson : int32_t {
        kAttributIdentifiant = 0,
        kAttributNom = 1,
        kAttributCourant = 2,
        kAttributHeritage = 3,
    };

    // The attribute changes pending since the last push; an absent member is no
    // change.
    struct LIBQUORVEL_EXPORT ChangementAttributs {
        std::optional<UniChaine> nom;
        std::optional<bool> courant;
        std::optional<UniChaine> heritage; // the parent set's identifier; empty for none

        bool operator==(ChangementAttributs const &) const = default;
    };

    // A set created locally: pending as an addition, its name, current flag (as
    // given) and inheritance (when given) pending too. "Courant" is written only
    // when the flag is given and true.
    JeuDeReglagesSynchro(UniChaine const &identifiant, UniChaine const &nom, std::optional<bool> const &courant,
                         std::optional<UniChaine> const &heritage);
    // A set received from the account, nothing pending. A text that holds no
    // preference document gives a set without any attribute (so without
    // identifier, which the manager refuses); the trace form logs it.
    explicit JeuDeReglagesSynchro(UniChaine const &base64);
    JeuDeReglagesSynchro(StTrace const &trace, UniChaine const &base64);
    JeuDeReglagesSynchro(JeuDeReglagesSynchro const &);
    JeuDeReglagesSynchro(JeuDeReglagesSynchro &&) noexcept;
    JeuDeReglagesSynchro &operator=(JeuDeReglagesSynchro const &);
    JeuDeReglagesSynchro &operator=(JeuDeReglagesSynchro &&) noexcept;
    ~JeuDeReglagesSynchro();

    // ---- Reading ----
    std::optional<UniChaine> DonneId() const;
    std::optional<UniChaine> DonneNom() const;
    std::optional<UniChaine> DonneHeritage() const;
    // The attribute "Courant"; false (EstCourant) or none (EstCourantOpt) when absent.
    bool EstCourant() const;
    std::optional<bool> EstCourantOpt() const;
    eChangementContenu DonneChangementContenu() const { return changementContenu; }
    ChangementAttributs const &DonneChangementAttributs() const { return changementAttributs; }
    PrefsJson &PretePrefsJson() { return prefs; }
    PrefsJson const &PretePrefsJson() const { return prefs; }
    // Something is to be pushed: content or an attribute.
    bool EstModifiay() const;
    // Writes the document into its buffer and gives its Base64 text; none when it
    // cannot be written.
    std::optional<UniChaine> DonneChaineBase64PourNuvaris();
    // The document's preferences as they are stored (lists of pairs flat).
    ValeursReglages DonneValeursReglagesBrutes() const;
    // The context reset to the base settings with the set's preferences loaded:
    // the current values, with their engine types, of the settings the set
    // stores and the engine knows.
    ValeursReglages DonneValeursReglagesConnus(ContextePerso &contexte);
    // The web-edition delta of the set's values, combined first with the not
    // synchronised values when they are given.
    std::optional<ValeursReglages> DonneDeltaReglagesQW(StTrace const &trace, ContextePerso &contexte,
                                                        ValeursReglages const *nonSynchro);

    // The attribute key of a value; the null string outside the table.
    static UniChaine DonneCleAttributPrefsJson(eAttributPrefsJson attribut);
    // A new random (version 4) identifier for a set created locally.
    static UniChaine DonneNouvelId();

    // ---- Changing ----
    // Each given argument is recorded as pending and written to its attribute.
    void MetsAttributs(StTrace const &trace, std::optional<UniChaine> const &nom,
                       std::optional<bool> const &courant, std::optional<UniChaine> const &heritage);
    void MarqueCommeAjout();
    // Pending deletion; a current set stops being current.
    void MarqueCommeSupprimay();
    void FinaliseChangementsApresPushReussi();

    // Applies a web-edition delta over the set's content (base settings, the
    // set's preferences, the delta, advised values, the delta again) and stores
    // the result. When part of the delta is refused the set keeps its previous
    // content and nothing is recorded: false, after the log lines.
    bool AppliqueDeltaReglagesQW(StTrace const &trace, ContextePerso &contexte, ValeursReglages const &delta);
    // Applies the values over the set's content, without advised values; the
    // values refused are logged and the others kept.
    void AppliqueValeursReglagesConnus(StTrace const &trace, ContextePerso &contexte,
                                       ValeursReglages const &valeurs);
    // Replays on this set the changes pending on another copy of the same set.
    void AppliqueMemeChangements(StTrace const &trace, ContextePerso &contexte, JeuDeReglagesSynchro const &autre);
    // Adds the other set's preferences that this one lacks.
    void CopiePrefsJsonEnPlus(JeuDeReglagesSynchro const &autre);

private:
    std::optional<UniChaine> DonneAttributChaine(eAttributPrefsJson attribut) const;
    // The context's linguistic settings written into the document's preferences.
    void EnregistrePrefs(ContextePerso &contexte);
    void NoteModification();

    PrefsJson prefs;
    eChangementContenu changementContenu = Aucun;
    ChangementAttributs changementAttributs;
    ValeursReglages valeursRecues;
    bool valeursSontDeltaQW = false;
};

} // namespace reglages
