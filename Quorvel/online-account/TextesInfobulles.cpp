#include "Quorvel/online-account/TextesInfobulles.h"

#include <string_view>

#include "Quorvel/cloud-sync/LocalisationApplication.h"

namespace {

struct TexteInfobulleNumerote {
    int numero;
    std::string_view texte;
};

// Only the numbers the windows use so far.
constexpr TexteInfobulleNumerote kTextesInfobullesQuorvel[] = {
    {1, "Afficher la page suivante"},
    {2, "Afficher la page précédente"},
    {26, "Afficher la barre latérale"},
    {27, "Masquer la barre latérale"},
    {28, "Afficher la liste de détections"},
    {29, "Masquer la liste de détections"},
    {78, "Afficher les guides"},
    {79, "Afficher les articles"},
};

} // namespace

UniChaine DonneTexteInfobulle(int numero)
{
    for (auto const &entree : kTextesInfobullesQuorvel) {
        if (entree.numero == numero)
            return TraduisPourApplication(entree.texte);
    }
    return UniChaine();
}
