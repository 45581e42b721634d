#pragma once

// The application's numbered error messages and explanations, translated with
// the program's context and the application locale.

#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/strings/UniChaine.h"

enum eMessageErreurApplication : int {
    kMessageConnexionImpossible = 30,      // "Impossible d’établir une connexion."
    kMessageDonneesPrononciation = 32,     // "Impossible de récupérer les données de prononciation."
    kMessageServicePrononciation = 33,     // "Impossible d’accéder au service de prononciation."
    kMessageErreurSurvenue = 34,           // "Une erreur est survenue."
    kMessageErreurLectureAudio = 35,       // "Une erreur est survenue lors de la lecture de l’audio."
    kMessageReessayerPlusTard = 36,        // "Veuillez réessayer plus tard."
    kMessageVerifierConnexion = 37,        // "Veuillez vous assurer que votre ordinateur est connecté à Internet."
    kMessageVerifierAudio = 39,            // "Veuillez vérifier que votre ordinateur peut correctement lire des fichiers audios."
};

// The message of that number, translated; a number outside the table (10 to
// 20 among them) gives the null text.
UniChaine DonneMessageErreurApplication(int numero);
void DonneMessageErreurApplication(UniChaine &message, int numero);

// The alert of a message, with the message of the complement number as its
// explanation (none for 0) followed by the error numbers that are not -1.
// The start-up's two-argument alert of Appli.h keeps its own texts.
DAlerteInfo DonneAlerteErreurApplication(DAlerteInfo::eTypeDialogue type, int numeroMessage, int numeroComplement,
                                         int erreur1, int erreur2, int erreur3);
