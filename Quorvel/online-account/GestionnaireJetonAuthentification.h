#pragma once

// The store of the credentials the online services hand out, kept between runs
// of the program. Every call of CreeGestionnaireJetonAuthentification builds a
// new store; stores share no memory and meet only in what they keep, so a value
// saved by one is read by the next, on any thread.
//
// The token and the session of the rephrasing service are secrets: they live in
// the secret store of the credential routines (DonneMagasinIdentifiants: the
// desktop's secret service, service "Quorvel"), filed under the names of their
// entries ("preferences/synchronisation/reformulation",
// "preferences/synchronisation/sessionReformulation"), as their UTF-8 bytes. They
// never reach the preferences nor a journal line. The token's validity mark is a
// plain boolean of the user's preferences
// ("preferences/synchronisation/jetonReformulationValide").
//
// This is what the rephrasing token's hand-over needs; the account and cloud
// tokens, the organisation entries and the refresh of the personal
// dictionaries window after a change of validity come with the online account.
//
// Other names of the same operations:
//
//   SauveJetonReformulation    MetsJetonReformulation
//   SauveSessionReformulation  MetsConnexionReformulation

#include <memory>
#include <mutex>
#include <optional>

#include "libcorekit/strings/UniChaine.h"

class GestionnaireJetonAuthentification {
public:
    virtual ~GestionnaireJetonAuthentification() = default;

    // The rephrasing token; absent when none was saved or the secret store
    // cannot be read.
    virtual std::optional<UniChaine> DonneJetonReformulation() = 0;
    // Saves the token, then marks it valid (even when the save failed, which
    // is journalled without the token).
    virtual void SauveJetonReformulation(UniChaine const &jeton) = 0;
    // Forgets the token, then marks it not valid.
    virtual void SupprimeJetonReformulation() = 0;
    // False when never written.
    virtual bool JetonReformulationEstValide() const = 0;
    virtual void MetsJetonReformulationEstValide(bool valide) const = 0;
    // The rephrasing service's connection data (a JSON text).
    virtual std::optional<UniChaine> DonneSessionReformulation() = 0;
    virtual void SauveSessionReformulation(UniChaine const &session) = 0;
    virtual void SupprimeSessionReformulation() = 0;

    void MetsJetonReformulation(UniChaine const &jeton) { SauveJetonReformulation(jeton); }
    void MetsConnexionReformulation(UniChaine const &connexion) { SauveSessionReformulation(connexion); }
};

// The store over the secret store and the user's preferences.
class GestionnaireJetonAuthentificationQt : public GestionnaireJetonAuthentification {
public:
    std::optional<UniChaine> DonneJetonReformulation() override;
    void SauveJetonReformulation(UniChaine const &jeton) override;
    void SupprimeJetonReformulation() override;
    bool JetonReformulationEstValide() const override;
    void MetsJetonReformulationEstValide(bool valide) const override;
    std::optional<UniChaine> DonneSessionReformulation() override;
    void SauveSessionReformulation(UniChaine const &session) override;
    void SupprimeSessionReformulation() override;

private:
    std::optional<UniChaine> LisEntreeSecrete(char16_t const *entree);
    void EcrisEntreeSecrete(char16_t const *entree, UniChaine const &texte);
    void DetruisEntreeSecrete(char16_t const *entree);

    // Serialises this store's accesses to the secret store.
    std::mutex verrou;
};

std::unique_ptr<GestionnaireJetonAuthentification> CreeGestionnaireJetonAuthentification();
