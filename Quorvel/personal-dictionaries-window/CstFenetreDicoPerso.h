#pragma once

// What the personal dictionaries window, its controller and its two lists
// share: the window's commands, the kinds of list update, and the description
// of one document row that the controller hands to the list of dictionaries.

#include <cstdint>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

namespace CstFenetreDicoPerso {

// The window's commands; -1 marks a separator in the menu lists.
enum eActionDicoPerso : int32_t {
    kActionSeparateur = -1,
    kActionImporter = 0,
    kActionExporter = 1,
    kActionFermer = 2,
    kActionQuitter = 3,
    kActionCreerDico = 4,
    kActionCreerListeRegles = 5,
    kActionAjouterDicoExistant = 6,
    kActionAjouterListeReglesExistante = 7,
    kActionRenommer = 8,
    kActionActiver = 9,
    kActionDesactiver = 10,
    kActionAjouterMot = 11,
    kActionCopier = 12,
    kActionDupliquer = 13,
    kActionSupprimerMots = 14,
    kActionSupprimerDocuments = 15,
    kActionAccepterFlexion = 16,
    kActionAfficherDansExplorateur = 17,
    kActionReconstruire = 18,
    kActionOuvrirReglages = 19,
    kActionActiverSynchro = 20,
    kActionDesactiverSynchro = 21,
    kActionOptionsSynchro = 22,
    kActionSelectionnerDocument = 23,
    kActionPublier = 24,
    kActionPublierModifications = 25,
    kActionArreterPublication = 26,
    kActionAttribuer = 27,
    kActionRecuperer = 28,
    kActionAbonner = 29,
    kActionDesabonner = 30,
    kActionInformations = 31,
    kNbActions = 32,
};

// How a list changes: the whole list, one row added, removed or modified.
enum eActionActualisationListe : int32_t {
    eReconstruction = 0,
    eAjout = 1,
    eSuppression = 2,
    eModification = 3,
};

// One row of the list of dictionaries; a value, copied freely. The default
// record stands for no item.
struct ItemDicoPerso {
    bool glossaire = false;
    bool sansIdentifiant = true;
    bool lectureSeule = false;
    bool vide = true;
    bool modifiable = false;
    bool fichierExiste = false;
    bool actif = true;
    int64_t nbMots = 0;
    UniChaine nom;
    UniChaine cleTri;
    UniChaine iconeType;
    UniChaine iconeEtat;
    double opacite = 1.0;
    nbk::ChaineN identifiant;
    UniChaine infobulle;
    uint8_t rangSection = 0;
    bool supprimable = false;
    bool aPublier = false;
};

} // namespace CstFenetreDicoPerso
