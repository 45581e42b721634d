#pragma once

// The store of the credentials the online services hand out, kept between runs
// of the program: the account token, the cloud token and the cloud session
// information, the rephrasing token and session, and the validity flags of the
// two service tokens. Every call of CreeGestionnaireJetonAuthentification
// builds a new store; stores share no memory and meet only in what they keep,
// so a value saved by one is read by the next, on any thread.
//
// The five credentials are secrets: they live in the secret store of the
// credential routines (DonneMagasinIdentifiants: the desktop's secret service,
// service "Quorvel"), filed under the names of their entries
// ("preferences/synchronisation/jetonCompte", ...), which does the
// enciphering. They never reach the preferences, a journal line or an error:
// the journal names the entry and the text's length only. The two validity
// flags are plain booleans of the user's preferences.
//
// Each item has a plain entry and an organisation twin; the store asks the
// application (Appli::TravaillePourOrganisation) at every access which one to
// use.
//
// A stored secret is a format byte (1) followed by the UTF-8 bytes of the
// text, so that an empty text is kept and reads back present and empty. A
// secret without a format byte, as the rephrasing token was first kept, reads
// as its UTF-8 text. Bytes that are not UTF-8, or that begin with another
// control byte, read as absent.
//
// Other names of the same operations:
//
//   SauveJetonReformulation    MetsJetonReformulation
//   SauveSessionReformulation  MetsConnexionReformulation

#include <memory>
#include <mutex>
#include <optional>

#include <QByteArray>

#include "libcorekit/strings/UniChaine.h"

class GestionnaireJetonAuthentification {
public:
    virtual ~GestionnaireJetonAuthentification() = default;

    // Readers give an absent value when nothing was saved or the secret store
    // cannot be read; a saved empty text reads back present and empty. Savers
    // answer whether the secret store took the value (a refusal is journalled
    // without the value). Removing an entry that does not exist succeeds.

    virtual std::optional<UniChaine> DonneJetonCompte() = 0;
    virtual bool SauveJetonCompte(UniChaine const &jeton) = 0;
    virtual void SupprimeJetonCompte() = 0;

    virtual std::optional<UniChaine> DonneJetonNuvaris() = 0;
    // Once saved, the cloud token is marked valid; a token the store refused
    // leaves the mark as it was.
    virtual bool SauveJetonNuvaris(UniChaine const &jeton) = 0;
    // Forgets the token, then marks it not valid.
    virtual void SupprimeJetonNuvaris() = 0;
    // False when never written.
    virtual bool JetonNuvarisEstValide() const = 0;
    // A change of the mark has the application refresh the personal
    // dictionaries window (posted to the main queue); the same value is
    // written again without a refresh.
    virtual void MetsJetonNuvarisEstValide(bool valide) const = 0;

    // The cloud session information (a JSON text read by the account record).
    virtual std::optional<UniChaine> DonneInfosSession() = 0;
    virtual bool SauveInfosSession(UniChaine const &infos) = 0;
    virtual void SupprimeInfosSession() = 0;

    virtual std::optional<UniChaine> DonneJetonReformulation() = 0;
    // As the cloud token's pair.
    virtual bool SauveJetonReformulation(UniChaine const &jeton) = 0;
    virtual void SupprimeJetonReformulation() = 0;
    virtual bool JetonReformulationEstValide() const = 0;
    virtual void MetsJetonReformulationEstValide(bool valide) const = 0;

    // The rephrasing service's connection data (a JSON text).
    virtual std::optional<UniChaine> DonneSessionReformulation() = 0;
    virtual bool SauveSessionReformulation(UniChaine const &session) = 0;
    virtual void SupprimeSessionReformulation() = 0;

    void MetsJetonReformulation(UniChaine const &jeton) { SauveJetonReformulation(jeton); }
    void MetsConnexionReformulation(UniChaine const &connexion) { SauveSessionReformulation(connexion); }
};

// The store over the secret store and the user's preferences.
class GestionnaireJetonAuthentificationQt : public GestionnaireJetonAuthentification {
public:
    std::optional<UniChaine> DonneJetonCompte() override;
    bool SauveJetonCompte(UniChaine const &jeton) override;
    void SupprimeJetonCompte() override;
    std::optional<UniChaine> DonneJetonNuvaris() override;
    bool SauveJetonNuvaris(UniChaine const &jeton) override;
    void SupprimeJetonNuvaris() override;
    bool JetonNuvarisEstValide() const override;
    void MetsJetonNuvarisEstValide(bool valide) const override;
    std::optional<UniChaine> DonneInfosSession() override;
    bool SauveInfosSession(UniChaine const &infos) override;
    void SupprimeInfosSession() override;
    std::optional<UniChaine> DonneJetonReformulation() override;
    bool SauveJetonReformulation(UniChaine const &jeton) override;
    void SupprimeJetonReformulation() override;
    bool JetonReformulationEstValide() const override;
    void MetsJetonReformulationEstValide(bool valide) const override;
    std::optional<UniChaine> DonneSessionReformulation() override;
    bool SauveSessionReformulation(UniChaine const &session) override;
    void SupprimeSessionReformulation() override;

    // The stored form of a text, and the text of stored bytes (absent for
    // bytes that are empty, not UTF-8 or of an unknown format).
    static QByteArray CodeSecret(UniChaine const &texte);
    static std::optional<UniChaine> DecodeSecret(QByteArray const &octets);

    // One item's entry names: plain and organisation.
    struct Entree {
        char16_t const *simple;
        char16_t const *organisation;
    };

private:

    std::optional<UniChaine> LisEntreeSecrete(Entree const &entree);
    bool EcrisEntreeSecrete(Entree const &entree, UniChaine const &texte);
    void DetruisEntree(Entree const &entree);
    static bool LisDrapeau(Entree const &entree);
    static void EcrisDrapeau(Entree const &entree, bool valeur);

    // Serialises this store's accesses to the secret store.
    std::mutex verrou;
};

std::unique_ptr<GestionnaireJetonAuthentification> CreeGestionnaireJetonAuthentification();
