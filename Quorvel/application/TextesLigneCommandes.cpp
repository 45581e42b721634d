// The command line's texts, through the program's catalogues.

#include <string_view>

#include "Quorvel/application/GestionLigneCommandes.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"

// francais must not be null: the view measures it up to its terminating zero.
UniChaine TraduisTexteLigneCommandes(char const *francais)
{
    return TraduisTexteQuorvel(std::string_view(francais));
}

UniChaine TraduisTexteLigneCommandes(char const *francais, QString const &valeur)
{
    // The value replaces a placeholder, written {1} in the texts.
    return FormateTexteQuorvel(std::string_view(francais), UniChaine(valeur));
}
