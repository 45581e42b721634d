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
    {36, "Afficher les synonymes, hyponymes et hyperonymes de tout sens."},
    {37, "Afficher les synonymes, hyponymes et hyperonymes de sens fort ou péremptoire."},
    {38, "Afficher les synonymes, hyponymes et hyperonymes de sens ni fort ni faible."},
    {39, "Afficher les synonymes, hyponymes et hyperonymes de sens pauvre ou flou."},
    {40, "Afficher les synonymes, hyponymes et hyperonymes avec ou sans marque d’usage ou de domaine."},
    {41, "Afficher uniquement les synonymes, hyponymes et hyperonymes sans marque d’usage ou de domaine."},
    {78, "Afficher les guides"},
    {79, "Afficher les articles"},
    {81, "Afficher/masquer la liste de détections"},
    {83, "Appliquer la correction et passer à la suivante"},
    {84, "Défaire la correction"},
    {86, "Supprimer le texte sélectionné"},
    {88, "Désactiver l’alerte et passer à la suivante"},
    {89, "Réactiver l’alerte sur le mot sélectionné"},
    {90, "Ajouter le mot à un dictionnaire personnel"},
    {91, "Détection précédente"},
    {92, "Détection suivante"},
    {93, "Ouvrir la recherche linguistique"},
    {94, "Copier le texte corrigé et fermer la fenêtre du correcteur"},
    {95, "Retourner au document original"},
    {96, "Revenir au courriel"},
    {97, "Envoyer le courriel corrigé et fermer le correcteur"},
    {100, "Afficher l’analyse détaillée d’une phrase"},
    {130, "Cliquez ici pour remettre les valeurs de défaut sur le panneau courant."},
    {131, "Cliquez ici pour choisir un jeu prédéfini, ou pour créer ou choisir un jeu personnel. <b>Attention!</b> "
          "Chaque jeu modifie un ensemble de réglages sur plusieurs panneaux."},
    {133, "Cliquez sur ce bouton pour que le correcteur recommence à vous alerter sur le mot sélectionné dans la "
          "liste."},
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
