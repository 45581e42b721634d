#pragma once

// The corrector window's catalogue of actions, as constant tables: every entry
// of the "&Correcteur" and "&Détections" menus and of the hidden catalogue menu
// that the context menus and the control bar draw from, then what each action
// identifier does when it fires. The builders and the dispatcher read these
// tables; nothing else describes the entries.

#include <cstdint>
#include <span>

#include <Qt>

#include "Quorvel/detections/CommandesCorrecteur.h"

namespace catalogue_correcteur {

// Menu keys of the window's menu bar.
inline constexpr int kMenuCatalogue = 0;
inline constexpr int kMenuEdition = 4;
inline constexpr int kMenuAffichage = 100;
inline constexpr int kMenuCorrecteur = 13;
inline constexpr int kMenuDetections = 14;
inline constexpr int kMenuBalisage = 15;
inline constexpr int kMenuAfficherDetections = 16;
inline constexpr int kMenuLangueDocument = 17;
inline constexpr int kMenuLangueSelection = 18;
inline constexpr int kMenuLanguesAffichees = 19;
inline constexpr int kMenuLanguesTraitees = 20;

// Dynamic ranges. Each range is bounded on both sides so that what the menus
// make and what the dispatcher accepts are the same identifiers.
inline constexpr int kPremierFiltreSemblable = 1091;
inline constexpr int kDernierFiltreSemblable = 1141;
inline constexpr int kPremierArticleGuides = 2141;
inline constexpr int kDernierArticleGuides = 2190;
inline constexpr int kPremierePrisme = 3191;
// The data of a filter-of-similar-detections action.
inline constexpr uint64_t kDonneeFiltreSemblable = 0x2000000;
// The property of a filter-of-similar-detections action that keeps the
// filter's unique identifier (never its address: the list may be rebuilt
// between the opening of the menu and the choice).
inline constexpr char kProprieteFiltre[] = "Filtre";

// Disambiguations (message contexts) of the texts.
inline constexpr char kElementDeMenu[] = "Élément de menu";
inline constexpr char kPanneauGauche[] = "CORR - Menu contextuel sur panneau gauche de fenêtre du correcteur";

enum class eGenreEntree : uint8_t {
    kAction,
    kSeparateur,
    kSousMenu,        // a sub-menu of the key `sousMenu`, titled by `texte`
    kPrismes,         // the prism sub-menus, built from the prism tree
};

// The flags of an entry.
enum eDrapeauxEntree : uint16_t {
    kAucunDrapeau = 0,
    kAffichageSeul = 1,     // the shortcut is only shown after a tab
    kSauvegarde = 2,        // the tooltip is kept among the saved tooltips
    kNonLocalise = 4,       // the text is shown as written
    kCochable = 8,          // checkable, exclusive within its menu
    kVisibleBarre = 16,     // a sub-menu title made visible in the bar
};

// A key sequence of at most two chords, as Qt key combinations.
struct Raccourci {
    int premier = 0;
    int second = 0;
};

constexpr int Touche(Qt::Key touche) { return touche; }
constexpr int Touche(Qt::KeyboardModifiers modificateurs, Qt::Key touche)
{
    return (modificateurs | touche).toCombined();
}

struct EntreeCatalogue {
    eGenreEntree genre;
    int identifiant;        // the action identifier (actions), else 0
    int menu;               // the key of the menu the entry goes into
    char const *texte;      // the French message; null: no text, or see texteTableau
    char const *contexte;   // the disambiguation, "" for none
    int texteTableau;       // the text comes from the numbered tooltip table (0: no)
    Raccourci raccourci;
    char const *icone;      // resource path, null: none
    int infobulle;          // number in the tooltip table, 0: none
    char const *texteInfobulle; // a tooltip of its own (French, same context as the text)
    uint16_t drapeaux;
    int contexteRaccourci;  // a Qt::ShortcutContext
    uint64_t donnees;       // a command set for the language entries, 0: none
    int sousMenu;           // the key of the sub-menu (kSousMenu)
};

// The actions made after their menu is built: a shortcut given in the widget
// context (973 gets Ctrl+C; 1010 takes the shortcut of 1009).
inline constexpr int kActionCopierCatalogue = 973;
inline constexpr int kActionTaire = 1009;
inline constexpr int kActionTaireWidget = 1010;
inline constexpr int kActionInhiberDialogues = 1041;
// Between the filters of similar detections and the guides' articles.
inline constexpr int kActionReformuler = 1150;

std::span<EntreeCatalogue const> DonneCatalogue();

// ---- Dispatch ----

enum class eOperation : uint8_t {
    kCommande,                 // the controller runs `commande` with `contexte`
    kMetsLangue,               // the window's language: `contexte` (1 French, 2 English)
    kChangeLangue,             // the other of the controller's two languages
    kNouveau,
    kOuvrir,
    kSelectionnerDossier,
    kImprimer,
    kQuitter,
    kFermer,
    kEnregistrer,
    kToutEnregistrer,
    kExclureDocuments,
    kAnnuler,                  // undo; `contexte` 1: redo
    kCouper,
    kCopier,
    kColler,
    kRechercher,               // `contexte`: 0 find, 1 next, 2 previous
    kSelectionnerTout,
    kBasculeListeDetections,
    kAjouteFavori,
    kRetireFavori,
    kRetireFavoriBarre,
    kRetablisBarreNavigation,
    kConfigureBarreNavigation,
    kCopieExplication,
    kClicAnalyseDetaillee,
    kBasculeMode,
    kCommandeParDefautAlternee,
    kAjouteAuxDictionnaires,
    kBasculeDetectionsIgnorees,
    kDeploieOccurrences,       // `contexte` 1: expand, 0: collapse
    kRetourTexte,              // folder window: the source text, else `commande`
    kExplication,
    kNatureEtFonction,
    kFermeInfobulle,
    kNavigue,                  // the text takes the focus, then `commande`
    kBalisage,                 // the markup format `contexte`
    kEncodage,                 // the encoding `contexte`
    kToutCorrigerTypo,         // the typography prism, then `commande`
    kMotsProches,
    kSynonymes,
    kEnvoyer,
    kCopierEtFermer,
    kVoletVoisin,              // `contexte` 1: next, 0: previous
    kRechercheLinguistique,
};

struct EntreeDispatch {
    int identifiant;
    eOperation operation;
    uint64_t commande;
    int contexte;
    bool redessine;
};

std::span<EntreeDispatch const> DonneDispatch();
// The row of an identifier, null when it has none.
EntreeDispatch const *TrouveDispatch(int identifiant);

} // namespace catalogue_correcteur
