#pragma once

// The corrector's commands: one bit of a 64-bit set per action the user can take
// on the corrected text. Every menu entry, key, control-bar button and bubble
// button of a corrector window ends as one command word handed to the
// controller, with the origin of the request. Scope markers (this case, several
// elements, identical cases) and the language operands qualify another command
// and do nothing alone.
//
// Bits 52 to 63 are free. Bit 28 (reveal ambiguities) exists for the menu entry
// that sends it but has no availability rule yet: the controller never puts it
// in its allowed set and executing it does nothing.

#include <cstdint>

enum eCommandesCorrecteur : uint64_t {
    cmdAucune = 0,
    // Markers: the command applies to one case, to several targets, to the
    // identical cases too.
    cmdCeCas = uint64_t(1) << 0,
    cmdPlusieursElements = uint64_t(1) << 1,
    cmdCasIdentiques = uint64_t(1) << 2,
    cmdCorriger = uint64_t(1) << 3,
    // Selects the detection's text and gives the keyboard focus to the text view.
    cmdEditerTexte = uint64_t(1) << 4,
    cmdRetablir = uint64_t(1) << 5,
    cmdIgnorer = uint64_t(1) << 6,
    cmdTaire = uint64_t(1) << 7,
    cmdReactiver = uint64_t(1) << 8,
    cmdPrecedente = uint64_t(1) << 9,
    cmdSuivante = uint64_t(1) << 10,
    cmdAjouterAuxDictionnaires = uint64_t(1) << 11,
    // The same action as cmdAjouterAuxDictionnaires, allowed by the word itself.
    cmdMotAjoutable = uint64_t(1) << 12,
    cmdReglagesPrisme = uint64_t(1) << 13,
    cmdReglageDetection = uint64_t(1) << 14,
    cmdExplication = uint64_t(1) << 15,
    cmdFermerExplication = uint64_t(1) << 16,
    cmdNatureEtFonction = uint64_t(1) << 17,
    cmdFermerNatureEtFonction = uint64_t(1) << 18,
    cmdArticleGuides = uint64_t(1) << 19,
    cmdDictionnaires = uint64_t(1) << 20,
    cmdGuides = uint64_t(1) << 21,
    cmdAnalyseDetaillee = uint64_t(1) << 22,
    cmdModifierDansDocument = uint64_t(1) << 23,
    // Makes the correction prism current with all its detections and scrolls the
    // detections list to its selection.
    cmdRetourCorrection = uint64_t(1) << 24,
    // Marker: the correction view includes language.
    cmdMarqueLangue = uint64_t(1) << 25,
    cmdUniformiserGraphiesDifferentes = uint64_t(1) << 26,
    cmdToutCorrigerTypographie = uint64_t(1) << 27,
    // "Révéler ambigüités": never allowed yet (see above).
    cmdReveleAmbiguites = uint64_t(1) << 28,
    cmdUniformiser = uint64_t(1) << 29,
    // The inverse of cmdTaire, carried by undone operations; never offered.
    cmdReactiverMotsTus = uint64_t(1) << 30,
    cmdAfficherDansDictionnaires = uint64_t(1) << 31,
    cmdToutRetablirTypographie = uint64_t(1) << 32,
    cmdBasculerDetectionsIgnorees = uint64_t(1) << 33,
    // Toggles the dialogue setting of the current prism's family (style or not).
    cmdInhiberDansDialogues = uint64_t(1) << 34,
    cmdForcerLangueTexte = uint64_t(1) << 35,
    cmdForcerLangueSelection = uint64_t(1) << 36,
    // Language operands of the two forcing commands: codes 0 to 3.
    cmdLangueAutomatique = uint64_t(1) << 37,
    cmdLangueFrancais = uint64_t(1) << 38,
    cmdLangueAnglais = uint64_t(1) << 39,
    cmdLangueAutre = uint64_t(1) << 40,
    cmdAjouterAuxFavoris = uint64_t(1) << 41,
    cmdPropositionsDetection = uint64_t(1) << 42,
    cmdMotsProches = uint64_t(1) << 43,
    cmdSynonymes = uint64_t(1) << 44,
    cmdRemplacer = uint64_t(1) << 45,
    cmdSupprimer = uint64_t(1) << 46,
    cmdAfficherDansRegles = uint64_t(1) << 47,
    cmdAjouterAuxRegles = uint64_t(1) << 48,
    cmdReformuler = uint64_t(1) << 49,
    cmdReformulationPrecedente = uint64_t(1) << 50,
    cmdReformulationSuivante = uint64_t(1) << 51,
};

// Command words combine and mask as plain 64-bit sets.
constexpr eCommandesCorrecteur operator|(eCommandesCorrecteur a, eCommandesCorrecteur b)
{
    return static_cast<eCommandesCorrecteur>(static_cast<uint64_t>(a) | static_cast<uint64_t>(b));
}
constexpr eCommandesCorrecteur operator&(eCommandesCorrecteur a, eCommandesCorrecteur b)
{
    return static_cast<eCommandesCorrecteur>(static_cast<uint64_t>(a) & static_cast<uint64_t>(b));
}
constexpr eCommandesCorrecteur operator~(eCommandesCorrecteur a)
{
    return static_cast<eCommandesCorrecteur>(~static_cast<uint64_t>(a));
}
constexpr eCommandesCorrecteur &operator|=(eCommandesCorrecteur &a, eCommandesCorrecteur b) { return a = a | b; }
constexpr eCommandesCorrecteur &operator&=(eCommandesCorrecteur &a, eCommandesCorrecteur b) { return a = a & b; }

// The scope markers, which a single-value command must not carry.
inline constexpr eCommandesCorrecteur kCommandesPortee = cmdCeCas | cmdPlusieursElements | cmdCasIdentiques;
// The language operands of cmdForcerLangueTexte and cmdForcerLangueSelection.
inline constexpr eCommandesCorrecteur kCommandesLangue =
    cmdLangueAutomatique | cmdLangueFrancais | cmdLangueAnglais | cmdLangueAutre;

// The kind of menu for which the window asks the allowed commands.
enum eTypeMenuC : int32_t {
    kMenuCTexte = 0,                 // the text view's context menu
    kMenuCListeAvecSelection = 1,    // the detections list with rows selected, and the bubble's menu
    kMenuCListeDoubleClic = 2,       // a double click on a row of the detections list
    kMenuCListeSansSelection = 3,    // the detections list with no row selected
    kMenuCBarreControle = 4,         // the control bar's first command group
    kMenuCBarreControleSecond = 5,   // the control bar's second command group
    kMenuCMarge = 6,                 // the margin's context menu
    kMenuCTout = 7,                  // every command
};

// Where a command comes from; the controller passes it on to the operation that
// applies the command, which acts on the current state for main-menu requests.
enum eOrigineCommande : int32_t {
    kOrigineMenus = 0,         // the window's menus, the control bar and shortcuts
    kOrigineMenuContextuel = 1, // a context menu
    kOrigineClavier = 2,       // a keyboard handler of the text, list or bubble
    kOrigineInfobulle = 3,     // a button of the correction bubble
    kOrigineClicTexte = 4,     // a click in the text
    kOrigineToucheEntree = 5,  // the Enter key in the text view
    kOrigineControleur = 6,    // a command the controller sends itself
};
