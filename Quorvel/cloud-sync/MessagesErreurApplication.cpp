#include "Quorvel/cloud-sync/MessagesErreurApplication.h"

#include <QString>

#include "Quorvel/cloud-sync/LocalisationApplication.h"

void DonneMessageErreurApplication(UniChaine &message, int numero)
{
    QString texte;
    switch (numero) {
    case kMessageConnexionImpossible:
        texte = TraduisPourApplication("Impossible d’établir une connexion.");
        break;
    case kMessageDonneesPrononciation:
        texte = TraduisPourApplication("Impossible de récupérer les données de prononciation.");
        break;
    case kMessageServicePrononciation:
        texte = TraduisPourApplication("Impossible d’accéder au service de prononciation.");
        break;
    case kMessageErreurSurvenue:
        texte = TraduisPourApplication("Une erreur est survenue.");
        break;
    case kMessageErreurLectureAudio:
        texte = TraduisPourApplication("Une erreur est survenue lors de la lecture de l’audio.");
        break;
    case kMessageReessayerPlusTard:
        texte = TraduisPourApplication("Veuillez réessayer plus tard.");
        break;
    case kMessageVerifierConnexion:
        texte = TraduisPourApplication("Veuillez vous assurer que votre ordinateur est connecté à Internet.");
        break;
    case kMessageVerifierAudio:
        texte = TraduisPourApplication("Veuillez vérifier que votre ordinateur peut correctement lire des fichiers "
                                       "audios.");
        break;
    default:
        break;
    }
    message = UniChaine(texte);
}
