/*
 * Turns message numbers into translated texts and alerts. A number is looked up in a constant
 * table whose French text is also the translation identifier, so rewording an entry means changing
 * the catalogues with it. The alert builder performs the same lookup for the message and for its
 * explanation, then passes both on with the context, the locale and the error numbers.
 */
#include "Quorvel/cloud-sync/MessagesErreurApplication.h"

#include <string_view>

#include <QString>

#include "Quorvel/cloud-sync/LocalisationApplication.h"

namespace {

// The view points at a string literal, which lives as long as the program; a temporary string here
// would leave it dangling.
struct MessageNumerote {
    int numero;
    std::string_view texte;
};

// The French message identifiers of the program's catalogues; 10 to 20 are
// not used.
constexpr MessageNumerote kMessages[] = {
    {0, "Une erreur de type indéfini s’est produite (code 0)."},
    {1, "Une erreur de type indéfini s’est produite."},
    {2, "Votre écran est trop petit."},
    {3, "Pour utiliser Quorvel avec plus d’efficacité, il est recommandé d’utiliser un écran d’au moins "
        "800 x 600."},
    {4, "Impossible d’ouvrir les dictionnaires."},
    {5, "Impossible d’ouvrir le correcteur."},
    {6, "Impossible d’ouvrir les guides."},
    {7, "Impossible d’ouvrir les données personnalisées."},
    {8, "Impossible d’ouvrir les favoris."},
    {9, "Les guides ne peuvent être utilisés."},
    {21, "Impossible d’écrire les préférences."},
    {22, "Impossible d’accéder aux préférences système ou à celles de l’utilisateur. Assurez-vous de "
        "posséder les privilèges d’accès appropriés."},
    {23, "Placez bien le curseur dans votre document ou sélectionnez le texte à corriger et réessayez."},
    {24, "Le correcteur n’a pas reçu de texte."},
    {25, "Voici les lignes du fichier importé dont le mot a été modifié avant son ajout. Veuillez revoir "
        "ces mots dans la fenêtre des données personnalisées (chaque mot y est marqué d’une alerte)."},
    {26, "Voici les lignes du fichier importé dont le mot est interdit aux dictionnaires personnels. Ces "
        "lignes n’ont pas été traitées."},
    {27, "Voici les lignes du fichier importé qui n’ont pas été reconnues. Ces lignes n’ont pas été "
        "traitées."},
    {28, "Un ou plusieurs mots ont changé de statut."},
    {29, "Vérifier les mots ayant une alerte dans la liste des mots."},
    {30, "Impossible d’établir une connexion."},
    {31, "Le délai de connexion a expiré."},
    {32, "Impossible de récupérer les données de prononciation."},
    {33, "Impossible d’accéder au service de prononciation."},
    {34, "Une erreur est survenue."},
    {35, "Une erreur est survenue lors de la lecture de l’audio."},
    {36, "Veuillez réessayer plus tard."},
    {37, "Veuillez vous assurer que votre ordinateur est connecté à Internet."},
    {38, "Veuillez vous assurer que votre appareil est connecté à Internet."},
    {39, "Veuillez vérifier que votre ordinateur peut correctement lire des fichiers audios."},
};

} // namespace

UniChaine DonneMessageErreurApplication(int numero)
{
    // The scan compares numbers and does not use them as positions, so gaps are harmless: 21 is
    // the eleventh entry, while 15 matches nothing and gives the empty text. If a number appeared
    // twice, the first entry would win.
    for (MessageNumerote const &m : kMessages)
        if (m.numero == numero)
            return UniChaine(TraduisPourApplication(m.texte));
    return UniChaine();
}

void DonneMessageErreurApplication(UniChaine &message, int numero) { message = DonneMessageErreurApplication(numero); }

DAlerteInfo DonneAlerteErreurApplication(DAlerteInfo::eTypeDialogue type, int numeroMessage, int numeroComplement,
                                         int erreur1, int erreur2, int erreur3)
{
    UniChaine const message = DonneMessageErreurApplication(numeroMessage);
    // A complement of 0 means no explanation, so entry 0 of the table can be a message but not an
    // explanation. For example, 30 with 37 gives the failed connection, explained by the advice to
    // check the Internet link.
    UniChaine const explication = numeroComplement != 0 ? DonneMessageErreurApplication(numeroComplement) : UniChaine();
    return DAlerteInfoErreur(DonneContexteLocalisationApplication(), DonneLocaleApplication(), type, message,
                             explication, erreur1, UniChaine(), erreur2, erreur3);
}
