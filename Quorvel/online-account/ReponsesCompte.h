#pragma once

// The readers of what the account's services answer and of what the program
// keeps of those answers. No reader throws; each gives nothing for a text it
// cannot read whole.

#include <map>
#include <optional>
#include <vector>

#include "Quorvel/cloud-sync/DErreur.h"
#include "libcorekit/strings/UniChaine.h"

// What the stored session information says, or nothing when it cannot be
// read: strict JSON, an object; "estRedacteur" a boolean, "identifiant" a
// number (or a boolean) within 32 bits, "prenom" and "nom" texts, each
// optional.
struct InfosSessionNuvaris {
    bool estRedacteur = false;
    UniChaine identifiant;
    UniChaine nomAffiche;
};
std::optional<InfosSessionNuvaris> LisInfosSessionNuvaris(UniChaine const &texte);

// ---- The account web service's answers ----
// Each reader takes the whole body of an answer and gives the record, or
// nothing: for the JSON null without a journal line, otherwise (a syntax
// error, a required member absent, a member of another kind, a number beyond
// 32 bits) with the reader's line in the journal category "Compte brenmar" at
// level Error. A partly read record is never given out.

// The account's description. A sign-in answer fills the first four fields.
struct InfosCompteBrenmar {
    UniChaine nom;
    UniChaine prenom;
    UniChaine courriel;
    UniChaine societe;
    UniChaine nomUtilisateur;
    // "nom" of the object "organisation".
    std::optional<UniChaine> organisation;

    friend bool operator==(InfosCompteBrenmar const &, InfosCompteBrenmar const &) = default;
};

struct ResultatAuthentification {
    InfosCompteBrenmar infos;
    // The account token; empty when the answer has none.
    UniChaine jeton;
};

// One external sign-in service; the icon is a PNG in standard Base64.
struct AuthentificationServiceExterne {
    UniChaine cle;
    UniChaine nom;
    UniChaine url;
    UniChaine icone;
};

// The sign-in type of a user name.
enum TypeAuthentification : int {
    kAuthentificationAutre = 0,
    kAuthentificationStandard = 1, // "standard": user name and password
    kAuthentificationSaml = 2,     // "saml": the organisation's web sign-in
};

// "Erreur désérialisation authentification"
std::optional<ResultatAuthentification> LisResultatAuthentification(UniChaine const &corps);
// "Erreur désérialisation infos compte brenmar"
std::optional<InfosCompteBrenmar> LisInfosCompteBrenmar(UniChaine const &corps);
// Application name to one-use code. "codesConsommables" null gives nothing
// without a line. "Erreur désérialisation jeton consommable"
std::optional<std::map<UniChaine, UniChaine>> LisJetonsConsommables(UniChaine const &corps);
// "Erreur désérialisation services externes"
std::optional<std::vector<AuthentificationServiceExterne>> LisServicesExternes(UniChaine const &corps);
// A "resultat" without "typeConnexion" gives nothing without a line.
// "Erreur désérialisation type authentification"
std::optional<TypeAuthentification> LisTypeAuthentification(UniChaine const &corps);
// The new account token. "Erreur désérialisation renouvellement jeton"
std::optional<UniChaine> LisJetonRenouvele(UniChaine const &corps);
// The service's code (key 0, decimal) and message (key 1) of an error body;
// an empty body gives nothing without a line. "Erreur désérialisation erreur"
std::optional<DErreur::Details> LisDetailsErreur(UniChaine const &corps);
