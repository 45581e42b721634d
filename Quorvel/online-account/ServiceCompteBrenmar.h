#pragma once

// The face of the account web service that the account's windows use: five
// operations that add the application's language where the window gives none
// and guarantee that the callback receives a record or an error (999 when the
// request gave neither), and the texts that show an account failure.

#include "Quorvel/online-account/RequetesCompte.h"

class ServiceCompteBrenmar {
public:
    ServiceCompteBrenmar() = delete;

    static void Authentification(UniChaine const &nomUtilisateur, UniChaine const &motPasse,
                                 UniChaine const &cleApplication, UniChaine const &nomAppareil,
                                 RappelAuthentification rappel);
    static void AuthentificationSelonJeton(UniChaine const &code, UniChaine const &cleApplication,
                                           UniChaine const &nomAppareil, RappelAuthentification rappel);
    static void RecupereInfosUtilisateur(UniChaine const &jeton, bool avecOrganisation,
                                         RappelInfosCompteBrenmar rappel);
    static void RecupereServicesExternes(eLangue langue, int largeurIcone, RappelServicesExternes rappel);
    static void RecupereTypeAuthentification(UniChaine const &nomUtilisateur, eLangue langue,
                                             std::function<void(std::optional<TypeAuthentification> const &,
                                                                std::optional<DErreur> const &)>
                                                 rappel);
};

// The caller's callback, given the error 999 (services domain, no details)
// when the request gave neither a value nor an error.
template <typename Valeur>
auto GarantitValeurOuErreur(std::function<void(std::optional<Valeur> const &, std::optional<DErreur> const &)> rappel)
{
    return [rappel = std::move(rappel)](std::optional<Valeur> const &valeur, std::optional<DErreur> const &erreur) {
        if (!valeur.has_value() && !erreur.has_value())
            rappel(valeur, DErreur(kDomaineServicesBrenmar, 999));
        else
            rappel(valeur, erreur);
    };
}

// The message to show for an error of the online services (the services
// domain; the null text for another), translated for the application.
UniChaine DonneMessageErreurCompte(DErreur const &erreur);
// The account service refused the user name or the password (service code 128).
bool EstErreurIdentifiantsIncorrects(DErreur const &erreur);
// "Impossible d’établir une connexion. Veuillez vous assurer que votre
// ordinateur est connecté à Internet.", translated.
UniChaine DonneMessageConnexionImpossible();
