#pragma once

// The application's numbered error messages and explanations, translated with
// the program's context and the application locale.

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

// The message of that number; an unknown number gives the empty text.
void DonneMessageErreurApplication(UniChaine &message, int numero);
