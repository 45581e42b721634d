#pragma once

// The one record of the signed-in account, read from any thread: whether a
// cloud token is stored and whether the cloud service still accepts it, and
// what the stored session information says of the account (editor of shared
// documents, identifier, display name). It is filled from the token store and
// refreshed whenever the stored cloud sign-in changes through the operations
// below. One mutex guards every field; readers receive copies.

#include <mutex>
#include <optional>

#include "libcorekit/strings/UniChaine.h"

class InfosCompte {
public:
    InfosCompte() = default;
    InfosCompte(InfosCompte const &) = delete;
    InfosCompte &operator=(InfosCompte const &) = delete;

    // A cloud token is stored and is not empty.
    bool EstConnecte() const;
    // The token store's validity flag of the cloud token.
    bool JetonNuvarisEstValide() const;
    bool EstRedacteur() const;
    // The account identifier in decimal; the null text when none is known.
    UniChaine DonneIdentifiant() const;
    // "<first name> <last name>", the blank always there; the null text when
    // both names are empty or absent.
    UniChaine DonneNomAffiche() const;

    // Rereads everything from the token store. Session information that
    // cannot be read leaves the editor flag false and both texts null; the
    // token flags are kept.
    void Actualise();

    // Sets the validity of the cloud token to false, in the store and here.
    void InvalideJetonNuvaris();

private:
    mutable std::mutex verrou;
    bool jetonNuvarisPresent = false;
    bool jetonNuvarisValide = false;
    bool estRedacteur = false;
    UniChaine identifiant;
    UniChaine nomAffiche;
};


// The single record; the first call builds it and reads the token store once.
InfosCompte &DonneInfosCompte();

// The cloud service accepted the account: the token (marked valid) and, when
// given, the session information are saved, then the record is reread.
void MemoriseSessionNuvaris(UniChaine const &jeton, std::optional<UniChaine> const &infosSession);
// The cloud service refused the stored sign-in: signed in, not accepted.
void InvalideJetonNuvaris();
// The cloud sign-in is forgotten (token and session information); the account
// token stays.
void OublieSessionNuvaris();
