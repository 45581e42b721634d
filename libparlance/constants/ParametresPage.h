#pragma once

// Names of the link parameters of the engine's article pages, and the page actions.
// The links and script calls of a page come back to the program as a map of link
// parameters (ParametresLien, UTF-8 keys and values); the main program and the
// engine's generators read them under these names. Comparisons are exact: case and
// accents count.
//
// Built while the library loads, read-only afterwards.

#include <cstdint>
#include <string>

#include "libcorekit/settings/ParametresLien.h"
#include "libparlance/ExportParlance.h"

class UniChaine;

extern LIBPARLANCE_EXPORT UniChaine const kNomParamAfficheurPrincipal; // "afficheurPrincipal"
extern LIBPARLANCE_EXPORT UniChaine const kNomParamAncre;              // "ancre"
extern LIBPARLANCE_EXPORT UniChaine const kNomParamChaineSurlignement; // "surlignerChaine"
extern LIBPARLANCE_EXPORT UniChaine const kNomParamChaineTraduction;   // "chaineTraduction"
extern LIBPARLANCE_EXPORT UniChaine const kNomParamCheminRelatif;      // "cheminRelatif"
extern LIBPARLANCE_EXPORT UniChaine const kNomParamContexte;           // "contexte"
extern LIBPARLANCE_EXPORT UniChaine const kNomParamElementId;          // "elementId"
extern LIBPARLANCE_EXPORT UniChaine const kNomParamFichiersAudio;      // "fichiersAudios"
extern LIBPARLANCE_EXPORT UniChaine const kNomParamFragmentEncoday;    // "fragment"
extern LIBPARLANCE_EXPORT UniChaine const kNomParamIdArticle;          // "idArticle"
extern LIBPARLANCE_EXPORT UniChaine const kNomParamIdentAlertePerso;   // "identAlerte"
extern LIBPARLANCE_EXPORT UniChaine const kNomParamIdentDico;          // "identDico"
extern LIBPARLANCE_EXPORT UniChaine const kNomParamIdentifiant;        // "identifiant"
extern LIBPARLANCE_EXPORT UniChaine const kNomParamLangue;             // "langue"
extern LIBPARLANCE_EXPORT UniChaine const kNomParamMot;                // "mot"
extern LIBPARLANCE_EXPORT UniChaine const kNomParamNoMot;              // "noMot"
extern LIBPARLANCE_EXPORT UniChaine const kNomParamNomArticle;         // "nomArticle"
extern LIBPARLANCE_EXPORT std::string const kNomParamOuvrage;          // "ouvrage"
extern LIBPARLANCE_EXPORT UniChaine const kNomParamReglage;            // "reglage"
extern LIBPARLANCE_EXPORT UniChaine const kNomParamSurligner;          // "surligner"
extern LIBPARLANCE_EXPORT UniChaine const kNomParamTousLesResultats;   // "tousLesResultats"
extern LIBPARLANCE_EXPORT UniChaine const kNomParamTypeAudio;          // "typeAudio"
extern LIBPARLANCE_EXPORT UniChaine const kNomParamUrlExterne;         // "urlExterne"
extern LIBPARLANCE_EXPORT UniChaine const kNomParamUrlFichier;         // "urlFichier"
// A value of the "reglage" parameter: the access-control panel.
extern LIBPARLANCE_EXPORT UniChaine const kValeurParamReglageControleAcces; // "controle_acces"

// What the "action" parameter of a page of the dictionaries asks for.
enum TypeAction : int32_t {
    kActionChangementContenu = 0,
    kActionMotCliquay = 1,
    kActionGuides = 2,
    kActionPhylactere = 3,
    kActionMenuSelection = 4,
    kActionBasculePhonetique = 5,
    kActionExecuterJavaScript = 6,
    kActionRessource = 7,
    kActionChangementEtatAfficheur = 8,
    kActionRedimensionner = 9,
    kActionDicoPerso = 10,
    kActionSynonyme = 11,
    kActionAuxiliaire = 12,
    kActionPronominal = 13,
    kActionVariantePhonetique = 14,
    kActionCondensay = 15,
    kActionPhonetique = 17,
    kActionAgrandirRapetisser = 18,
    kActionChangementGroupe = 19,
    kActionChangementSens = 20,
    kActionChangeLangue = 21,
    kActionApercu = 22,
    kActionExecuteRecherche = 23,
    kActionAjouterAuDicoPerso = 24,
    kActionJavaScriptMajDynamique = 25,
    kActionContenuConnexe = 26,
    kActionMettreEnVedette = 27,
    kActionLireFichiersAudios = 28,
    kActionBoutonPlus = 29,
    kActionAfficherAlertePerso = 30,
    kActionAfficherReglages = 31,
    kActionAucune = 32, // no "action" parameter, or a value of no action
};

// What the "action" parameter of a page of the program's own tooltip window asks for.
enum TypeActionQorvinfobulle : int32_t {
    kQorvinfobulleAfficherDicosSelonFragment = 0,
    kQorvinfobulleAfficherDicosSelonMotCourant = 1,
    kQorvinfobulleAfficherGuides = 2,
    kQorvinfobulleMotDoubleCliquay = 3,
    kQorvinfobulleRedimensionner = 4,
    kQorvinfobulleAfficherReglages = 5,
    kQorvinfobulleAfficherAlertesPerso = 6,
    kQorvinfobulleAfficherLienURL = 7,
    kQorvinfobulleDevoiler = 8,
    kQorvinfobulleJouerPrononciation = 9,
    kQorvinfobulleAucune = 10,
};

// The action of the "action" parameter, compared exactly with each action's value
// ("Redimensionner" is an action of the dictionaries' pages, "redimensionner" one of
// the tooltip window's). Reentrant.
LIBPARLANCE_EXPORT TypeAction TypeActionAvecParametres(ParametresLien const &parametres);
LIBPARLANCE_EXPORT TypeActionQorvinfobulle TypeActionQorvinfobulleAvecParametres(ParametresLien const &parametres);
