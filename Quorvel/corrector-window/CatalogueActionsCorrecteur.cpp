/*
 * Builds two tables at compile time and gives read access to them. One lists the menu entries,
 * written through short helper functions that fill in the fields a row doesn't need. The other
 * maps an action identifier to an operation, a 64-bit command set and a context value. The
 * identifier is the only link between the two: a menu entry is found again in the dispatch table
 * through TrouveDispatch. That lookup is a binary search, so the dispatch rows must stay in
 * ascending order, which a compile-time check enforces. The catalogue has no such rule, and its
 * rows are grouped by menu instead.
 */
#include "Quorvel/corrector-window/CatalogueActionsCorrecteur.h"

#include <algorithm>
#include <array>

namespace catalogue_correcteur {

namespace {

// Makes a command set with a single bit. The 1 is widened before the shift because the tables use
// bits up to 49, beyond what a 32-bit int can hold. The bit must lie between 0 and 63; outside
// that range the tables no longer compile, since an oversized shift is not a constant expression.
constexpr uint64_t B(int bit) { return uint64_t(1) << bit; }

constexpr char kSans[] = "";
// Same wording as kElementDeMenu in the header. A disambiguation is part of the key under which Qt
// finds a translation, so the two must be changed together and character for character.
constexpr char kEM[] = "Élément de menu";

// The icons are Qt resource paths, resolved only at run time: the compiler accepts a misspelt one.
constexpr char kCorriger[] = ":/Images/boutonCorrecteurCorriger.svg";
// Shared by the entries that restore a correction (988 to 994) and by most of those that
// reactivate an ignored detection (1013 to 1016, 1018, 1019).
constexpr char kAnnulerIcone[] = ":/Images/actionAnnuler.svg";
constexpr char kIgnorer[] = ":/Images/boutonCorrecteurIgnorer_gris.svg";
constexpr char kRetourTexteur[] = ":/Images/boutonCorrecteurRetourTexteur.svg";
constexpr char kAjouter[] = ":/Images/boutonCorrecteurAjouter.svg";
constexpr char kDicoPerso[] = ":/Images/boutonDicoPerso.svg";
constexpr char kLoupe[] = ":/Images/iconeLoupe16.svg";
constexpr char kAvant[] = ":/Images/iconeCorrecteurNaviguerAvantActif.svg";
constexpr char kArriere[] = ":/Images/iconeCorrecteurNaviguerArriereActif.svg";
// Used by 1012 and 1017 only; the other reactivation entries that have an icon take kAnnulerIcone.
constexpr char kRetablirBulle[] = ":/Images/InfobulleRetablir.svg";
constexpr char kReglages[] = ":/Images/actionReglages.svg";
constexpr char kAnalyse[] = ":/Images/boutonCorrecteurAnalyseDetaillee.svg";
constexpr char kCopierIcone[] = ":/Images/actionCopier.svg";

constexpr Raccourci kAucun{};
// Shown by several entries at once, for instance 977 and 979. The rows that use this shortcut,
// kAltEntree, kTab or kMajTab therefore all carry kAffichageSeul: as live shortcuts of one window,
// identical sequences would be ambiguous to Qt and trigger none of the actions.
constexpr Raccourci kEntree{Touche(Qt::Key_Enter), Touche(Qt::Key_Return)};
// Only displayed, on 988, 990 and 992. The live Alt+Return and Alt+Enter belong to the textless
// actions 995 and 996, which both dispatch to kCommandeParDefautAlternee.
constexpr Raccourci kAltEntree{Touche(Qt::AltModifier, Qt::Key_Enter), Touche(Qt::AltModifier, Qt::Key_Return)};
constexpr Raccourci kTab{Touche(Qt::Key_Tab)};
constexpr Raccourci kMajTab{Touche(Qt::ShiftModifier, Qt::Key_Tab),
                            Touche(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_0)};

// One chord with modifiers; the second slot stays 0. For example, Ctrl and the slash key give
// 0x04000000 | 0x2F = 0x0400002F.
constexpr Raccourci R(Qt::KeyboardModifiers m, Qt::Key t) { return Raccourci{Touche(m, t), 0}; }
// One bare key, as for 1035 on plus and 1038 on minus.
constexpr Raccourci R(Qt::Key t) { return Raccourci{Touche(t), 0}; }

// An action.
constexpr EntreeCatalogue A(int id, int menu, char const *texte, char const *contexte, Raccourci raccourci = kAucun,
                            char const *icone = nullptr, int infobulle = 0, uint16_t drapeaux = kAucunDrapeau,
                            int contexteRaccourci = Qt::WindowShortcut)
{
    // The values are positional and must follow the field order of EntreeCatalogue; texteTableau,
    // texteInfobulle, donnees and sousMenu are left empty here. A null text therefore means an
    // action without any text, which exists for its shortcut, such as 1039 on F9. The last
    // parameter separates 1024 and 1025: both use Ctrl+Alt+U, the first in the window context and
    // the second in the widget context.
    return EntreeCatalogue{eGenreEntree::kAction, id,        menu,     texte,   contexte,          0, raccourci,
                           icone,                 infobulle, nullptr,  drapeaux, contexteRaccourci, 0, 0};
}
// An action whose text is the tooltip table's entry.
constexpr EntreeCatalogue AT(int id, int menu, int numero, Raccourci raccourci, char const *icone, uint16_t drapeaux)
{
    // The number goes in twice, as text and as tooltip: 1044 takes both from entry 92. The direct
    // text must stay null, which is what sends the reader to the table.
    return EntreeCatalogue{eGenreEntree::kAction, id,      menu,     nullptr, kSans,            numero, raccourci,
                           icone,                 numero,  nullptr,  drapeaux, Qt::WindowShortcut, 0, 0};
}
// A checkable entry of a language or markup sub-menu.
constexpr EntreeCatalogue AC(int id, int menu, char const *texte, uint64_t donnees = 0)
{
    // The language entries 1082 to 1088 have no dispatch row, so their command set travels in
    // donnees: 1086 carries B(36) | B(39). The markup entries leave it at 0 and are dispatched
    // through rows 1050 to 1054.
    return EntreeCatalogue{eGenreEntree::kAction, id, menu,    texte,     kSans, 0, kAucun, nullptr, 0, nullptr,
                           kCochable,             Qt::WindowShortcut, donnees, 0};
}
// A separator has no identifier or text; only its place among the rows of the same menu gives it
// meaning.
constexpr EntreeCatalogue S(int menu)
{
    return EntreeCatalogue{eGenreEntree::kSeparateur, 0, menu, nullptr, kSans, 0, kAucun, nullptr, 0, nullptr,
                           kAucunDrapeau,             Qt::WindowShortcut, 0, 0};
}
// Two menu keys meet here: menu is the parent that shows the title, cle the sub-menu being opened.
// Entries join the sub-menu by giving cle as their own menu, as 1050 to 1054 do with
// kMenuBalisage.
constexpr EntreeCatalogue SM(int menu, int cle, char const *titre, char const *contexte)
{
    return EntreeCatalogue{eGenreEntree::kSousMenu, 0, menu, titre, contexte, 0, kAucun, nullptr, 0, nullptr,
                           kAucunDrapeau,           Qt::WindowShortcut, 0, cle};
}

constexpr int M13 = kMenuCorrecteur;
constexpr int M14 = kMenuDetections;
constexpr int M0 = kMenuCatalogue;
// The value is 1 | 2 = 3: the shortcut is display only and the tooltip is kept among the saved
// ones.
constexpr uint16_t kAS = kAffichageSeul | kSauvegarde;

// Two rows are spelt out in full because no helper covers them: the kPrismes row, which marks
// where the prism sub-menus go, and 1026, which has a tooltip text of its own. Identical texts
// don't mean identical actions: 978 and 982 both read "Corriger ces cas" but dispatch with C1 and
// C2. Punctuation counts as part of a message to translate; 1024 ends with three dots, 1068 with
// one ellipsis character. Except for 1082 to 1088, a new action also needs a row in kDispatch.
constexpr auto kCatalogue = std::to_array<EntreeCatalogue>({
    // "&Correcteur"
    A(976, M13, "Basculer en mode Reformulation", kSans, R(Qt::ControlModifier, Qt::Key_Slash)),
    EntreeCatalogue{eGenreEntree::kPrismes, 0, M13, nullptr, kSans, 0, kAucun, nullptr, 0, nullptr, kAucunDrapeau,
                    Qt::WindowShortcut, 0, 0},
    S(M13),
    A(1073, M13, "Volet ou filtre suivant", kSans, R(Qt::AltModifier, Qt::Key_Down)),
    A(1074, M13, "Volet ou filtre précédent", kSans, R(Qt::AltModifier, Qt::Key_Up)),
    A(1075, M13, "Afficher la recherche linguistique", kSans, R(Qt::ControlModifier | Qt::AltModifier, Qt::Key_F)),
    S(M13),
    A(1032, M13, "Retour au texte", kSans, R(Qt::AltModifier, Qt::Key_R), kRetourTexteur, 95),
    A(1071, M13, "Envoyer", kSans, R(Qt::AltModifier, Qt::Key_S), ":/Images/boutonCorrecteurEnvoyerCourriel.svg", 97),
    A(1072, M13, "Copier et fermer", kSans, R(Qt::ControlModifier | Qt::AltModifier, Qt::Key_C),
      ":/Images/boutonCorrecteurCopierEtFermer.svg", 94),
    S(M13),
    SM(M13, kMenuLanguesAffichees, "Langues affichées", kSans),
    SM(M13, kMenuLanguesTraitees, "Langues traitées", kSans),
    S(M13),
    SM(M13, kMenuLangueSelection, "Langue de la sélection", kSans),
    AC(1085, kMenuLangueSelection, "Automatique", B(36) | B(37)),
    AC(1086, kMenuLangueSelection, "Anglais", B(36) | B(39)),
    AC(1087, kMenuLangueSelection, "Français", B(36) | B(38)),
    AC(1088, kMenuLangueSelection, "Autre", B(36) | B(40)),
    SM(M13, kMenuLangueDocument, "Langue du document", kSans),
    AC(1082, kMenuLangueDocument, "Automatique", B(35) | B(37)),
    AC(1083, kMenuLangueDocument, "Anglais", B(35) | B(39)),
    AC(1084, kMenuLangueDocument, "Français", B(35) | B(38)),
    SM(M13, kMenuBalisage, "Balisage", kEM),
    AC(1050, kMenuBalisage, "Texte"),
    AC(1051, kMenuBalisage, "LaTeX"),
    AC(1052, kMenuBalisage, "Markdown"),
    AC(1053, kMenuBalisage, "SubRip"),
    AC(1054, kMenuBalisage, "HTML"),

    // "&Détections"
    A(979, M14, "Corriger ce cas", kEM, kEntree, kCorriger, 83, kAS),
    A(977, M14, "Corriger ces cas", kEM, kEntree, kCorriger, 83, kAS),
    A(988, M14, "Rétablir ces cas", kEM, kAltEntree, kAnnulerIcone, 84, kAS),
    A(990, M14, "Rétablir ce cas", kEM, kAltEntree, kAnnulerIcone, 84, kAS),
    A(1020, M14, "Supprimer", kSans, kAucun, kCorriger, 86),
    A(1021, M14, "Supprimer les cas identiques", kSans, kAucun, kCorriger, 86),
    A(1002, M14, "Ignorer ces cas", kEM, kTab, kIgnorer, 88, kAS),
    A(1004, M14, "Ignorer ce cas", kEM, kTab, kIgnorer, 88, kAS),
    A(1014, M14, "Réactiver ces cas", kEM, kMajTab, kAnnulerIcone, 89, kAS),
    A(1015, M14, "Réactiver ce cas", kEM, kMajTab, kAnnulerIcone, 89, kAS),
    A(1033, M14, "Modifier dans le document original", kEM, kAucun, kRetourTexteur, 95),
    S(M14),
    A(1024, M14, "Ajouter à mes dictionnaires...", kEM, R(Qt::ControlModifier | Qt::AltModifier, Qt::Key_U), kAjouter,
      90),
    EntreeCatalogue{eGenreEntree::kAction, 1026, M14, "Afficher dans mes dictionnaires", kEM, 0,
                    R(Qt::ControlModifier, Qt::Key_U), kDicoPerso, 0, "Afficher dans mes dictionnaires",
                    kAucunDrapeau, Qt::WindowShortcut, 0, 0},
    A(1068, M14, "Ajouter à mes règles…", kSans, kAucun, kDicoPerso),
    A(1069, M14, "Afficher dans mes règles…", kSans, kAucun, kDicoPerso),
    A(1089, M14, "Ajouter le mot aux favoris", kSans),
    S(M14),
    A(1035, M14, "Explication", kEM, R(Qt::Key_Plus)),
    A(1038, M14, "Fermer l’explication", kEM, R(Qt::Key_Minus)),
    A(1036, M14, "Nature et fonction", kEM),
    A(1037, M14, "Fermer Nature et fonction", kEM),
    A(975, M14, "Analyse détaillée", kEM, R(Qt::ControlModifier | Qt::AltModifier, Qt::Key_A)),
    S(M14),
    A(1066, M14, "Trouver des mots proches", kSans, R(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_P), kLoupe),
    A(1067, M14, "Trouver des synonymes", kSans, R(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_S), kLoupe),
    SM(M14, kMenuAfficherDetections, "Afficher les détections", kSans),
    A(1027, M14, "Afficher les détections ignorées", kSans),
    A(1029, M14, "Masquer les détections ignorées", kSans),
    S(M14),
    AT(1044, M14, 92, R(Qt::AltModifier, Qt::Key_Right), kAvant, kAS),
    AT(1042, M14, 91, R(Qt::AltModifier, Qt::Key_Left), kArriere, kAS),

    // The hidden catalogue
    A(983, M0, "Corriger les cas identiques", kEM, kAucun, kCorriger, 83),
    A(1064, M0, "Tout corriger", kPanneauGauche),
    A(1065, M0, "Tout rétablir", kPanneauGauche),
    A(974, M0, "Analyse détaillée...", kSans, kAucun, kAnalyse, 100),
    A(973, M0, "&Copier", kEM, kAucun, kCopierIcone),
    A(978, M0, "Corriger ces cas", kEM, kAucun, kCorriger, 83),
    A(980, M0, "Corriger ce cas", kEM, kAucun, kCorriger, 83),
    A(989, M0, "Rétablir ces cas", kEM, kAucun, kAnnulerIcone, 84),
    A(991, M0, "Rétablir ce cas", kEM, kAucun, kAnnulerIcone, 84),
    A(992, M0, "Rétablir les cas identiques", kEM, kAltEntree, kAnnulerIcone, 84, kAffichageSeul),
    A(994, M0, "Rétablir les cas identiques", kEM, kAucun, kAnnulerIcone, 84),
    A(995, M0, nullptr, kSans, R(Qt::AltModifier, Qt::Key_Return)),
    A(1000, M0, "Ignorer", kEM, kTab, kIgnorer, 88, kAffichageSeul),
    A(996, M0, nullptr, kSans, R(Qt::AltModifier, Qt::Key_Enter)),
    A(1001, M0, "Ignorer", kEM, kAucun, kIgnorer, 88),
    A(1003, M0, "Ignorer ces cas", kEM, kAucun, kIgnorer, 88),
    A(1005, M0, "Ignorer ce cas", kEM, kAucun, kIgnorer, 88),
    A(1009, M0, "Taire", kEM, R(Qt::AltModifier, Qt::Key_0)),
    A(1010, M0, "Taire", kEM),
    A(1012, M0, "Réactiver", kEM, kAucun, kRetablirBulle),
    A(1013, M0, "Réactiver ces cas", kEM, kAucun, kAnnulerIcone),
    A(1016, M0, "Réactiver ce cas", kEM, kAucun, kAnnulerIcone),
    A(1034, M0, "Afficher toutes les détections", kEM),
    AT(1043, M0, 91, kAucun, kArriere, kAucunDrapeau),
    AT(1045, M0, 92, kAucun, kAvant, kAucunDrapeau),
    A(1047, M0, "Réglage...", kEM, kAucun, kReglages),
    A(1046, M0, "Réglage...", kEM, kAucun, kReglages),
    A(1048, M0, "Réglages...", kEM),
    A(1049, M0, "Révéler ambigüités", kEM),
    A(1030, M0, "Afficher les occurrences", kEM),
    A(1031, M0, "Masquer les occurrences", kEM),
    A(1023, M0, "Uniformiser avec cette graphie", kEM),
    A(985, M0, "Remplacer ce cas", kSans, kAucun, kCorriger),
    A(999, M0, "Uniformiser", kEM, kAucun, kCorriger),
    A(982, M0, "Corriger ces cas", kEM, kAucun, kCorriger, 83),
    A(993, M0, "Rétablir ces cas", kEM, kAucun, kAnnulerIcone, 84),
    A(1007, M0, "Ignorer ces cas", kEM, kAucun, kIgnorer, 88),
    A(1008, M0, "Ignorer les cas identiques", kEM, kAucun, kIgnorer, 88),
    A(1019, M0, "Réactiver les cas identiques", kEM, kAucun, kAnnulerIcone),
    A(1018, M0, "Réactiver ces cas", kEM, kAucun, kAnnulerIcone),
    A(1039, M0, nullptr, kSans, R(Qt::Key_F9)),
    A(1040, M0, nullptr, kSans, R(Qt::Key_F11)),
    A(1041, M0, "Inhiber certaines détections dans les dialogues", kSans, kAucun, nullptr, 0, kNonLocalise),
    A(1070, M0, "Voir la règle…", kSans, kAucun, kDicoPerso),
    A(986, M0, "Remplacer ce cas", kSans, kEntree, kCorriger, 83, kAS),
    A(987, M0, "Remplacer les cas identiques", kSans, kEntree, kCorriger, 83, kAS),
    A(998, M0, "Uniformiser ce cas", kSans, kEntree, kCorriger, 83, kAffichageSeul),
    A(984, M0, "Uniformiser les cas identiques", kSans, kEntree, kCorriger, 83, kAffichageSeul),
    A(981, M0, "Corriger les cas identiques", kEM, kEntree, kCorriger, 83, kAS),
    A(1006, M0, "Ignorer les cas identiques", kEM, kTab, kIgnorer, 88, kAS),
    A(1017, M0, "Réactiver les cas identiques", kEM, kAucun, kRetablirBulle),
    A(1025, M0, "Ajouter à un dictionnaire personnel", kEM, R(Qt::ControlModifier | Qt::AltModifier, Qt::Key_U),
      kAjouter, 90, kAucunDrapeau, Qt::WidgetShortcut),
    // The text menu offers adding the word to the favourites; its action lives
    // here beside the others of the context menus.
    A(1090, M0, "Ajouter le mot aux favoris", kEM),
    // The text menu's rephrasing of the selected passage's sentence.
    A(kActionReformuler, M0, "Reformuler", kEM, kAucun, ":/Images/reformulation.svg"),
});

using O = eOperation;
// The three lowest bits, combined by OR with a command bit from 3 upwards so that they never
// overlap. 979 gives B(3) | C0 = 9, 977 gives B(3) | C1 = 10 and 983 gives B(3) | C2 = 12.
constexpr uint64_t C0 = B(0), C1 = B(1), C2 = B(2);

// Row for a plain controller command; redessine is always true. The command comes before the
// context, and swapping them still compiles because both are integers.
constexpr EntreeDispatch D(int id, uint64_t commande, int contexte)
{
    return EntreeDispatch{id, O::kCommande, commande, contexte, true};
}
// Row for the other operations. Here the command comes last, so a row that needs one must also
// spell out the context and redessine, as 1042 does with 0, true, B(9). Passing B(9) third would
// compile silently and become context 512. Only 408 and 1071 to 1075 set redessine to false.
constexpr EntreeDispatch Op(int id, O operation, int contexte = 0, bool redessine = true, uint64_t commande = 0)
{
    return EntreeDispatch{id, operation, commande, contexte, redessine};
}

// Several identifiers may share one command, often differing only by context: 979 and 980 both run
// B(3) | C0, with 0 and 1. A command therefore can't be traced back to a single identifier.
// Contexts don't follow the identifiers either (1055 to 1058 give 0, 1, 5, 6), so they can't be
// computed from them. The table also holds identifiers absent from the catalogue, such as 203 to
// 469. The last row uses kActionReformuler, 1150; changing that constant may mean moving the row.
constexpr auto kDispatch = std::to_array<EntreeDispatch>({
    Op(203, O::kMetsLangue, 1),
    Op(204, O::kMetsLangue, 2),
    Op(206, O::kChangeLangue),
    Op(404, O::kNouveau),
    Op(405, O::kOuvrir),
    Op(406, O::kSelectionnerDossier),
    Op(407, O::kImprimer),
    Op(408, O::kQuitter, 0, false),
    Op(409, O::kFermer),
    Op(411, O::kEnregistrer),
    Op(412, O::kToutEnregistrer),
    Op(413, O::kExclureDocuments),
    Op(414, O::kAnnuler, 0),
    Op(415, O::kAnnuler, 1),
    Op(416, O::kCouper),
    Op(417, O::kCopier),
    Op(418, O::kColler),
    Op(419, O::kRechercher, 0),
    Op(420, O::kRechercher, 1),
    Op(421, O::kRechercher, 2),
    Op(422, O::kSelectionnerTout),
    D(425, B(31), 0),
    D(426, B(13), 0),
    Op(464, O::kBasculeListeDetections),
    Op(465, O::kAjouteFavori),
    Op(466, O::kRetireFavori),
    Op(467, O::kRetireFavoriBarre),
    Op(468, O::kRetablisBarreNavigation),
    Op(469, O::kConfigureBarreNavigation),
    Op(973, O::kCopieExplication),
    D(974, B(22), 0),
    Op(975, O::kClicAnalyseDetaillee),
    Op(976, O::kBasculeMode),
    D(977, B(3) | C1, 0),
    D(978, B(3) | C1, 1),
    D(979, B(3) | C0, 0),
    D(980, B(3) | C0, 1),
    D(981, B(3) | C2, 0),
    D(982, B(3) | C2, 1),
    D(983, B(3) | C2, 1),
    D(984, B(29) | C1, 0),
    D(985, B(45), 1),
    D(986, B(45), 0),
    D(987, B(45) | C1, 0),
    D(988, B(5) | C1, 0),
    D(989, B(5) | C1, 1),
    D(990, B(5) | C0, 0),
    D(991, B(5) | C0, 1),
    D(992, B(5) | C2, 0),
    D(993, B(5) | C2, 1),
    D(994, B(5) | C2, 1),
    Op(995, O::kCommandeParDefautAlternee),
    Op(996, O::kCommandeParDefautAlternee),
    D(998, B(29), 0),
    D(999, B(29), 1),
    D(1000, B(6), 0),
    D(1001, B(6), 1),
    D(1002, B(6) | C1, 0),
    D(1003, B(6) | C1, 1),
    D(1004, B(6) | C0, 0),
    D(1005, B(6) | C0, 1),
    D(1006, B(6) | C2, 0),
    D(1007, B(6) | C2, 1),
    D(1008, B(6) | C2, 1),
    D(1009, B(7), 0),
    D(1010, B(7), 1),
    D(1012, B(8), 1),
    D(1013, B(8) | C1, 1),
    D(1014, B(8) | C1, 1),
    D(1015, B(8) | C0, 0),
    D(1016, B(8) | C0, 1),
    D(1017, B(8) | C2, 0),
    D(1018, B(8) | C2, 1),
    D(1019, B(8) | C2, 1),
    D(1020, B(46) | C0, 0),
    D(1021, B(46) | C2, 0),
    D(1023, B(26), 1),
    Op(1024, O::kAjouteAuxDictionnaires),
    Op(1025, O::kAjouteAuxDictionnaires),
    D(1026, B(31), 0),
    Op(1027, O::kBasculeDetectionsIgnorees),
    Op(1029, O::kBasculeDetectionsIgnorees),
    Op(1030, O::kDeploieOccurrences, 1),
    Op(1031, O::kDeploieOccurrences, 0),
    Op(1032, O::kRetourTexte, 1, true, B(23)),
    Op(1033, O::kRetourTexte, 1, true, B(23)),
    D(1034, B(24), 1),
    Op(1035, O::kExplication),
    Op(1036, O::kNatureEtFonction, 0, true, B(17)),
    Op(1037, O::kFermeInfobulle),
    Op(1038, O::kFermeInfobulle),
    Op(1039, O::kFermeInfobulle),
    Op(1040, O::kFermeInfobulle),
    D(1041, B(34), 0),
    Op(1042, O::kNavigue, 0, true, B(9)),
    Op(1043, O::kNavigue, 1, true, B(9)),
    Op(1044, O::kNavigue, 0, true, B(10)),
    Op(1045, O::kNavigue, 1, true, B(10)),
    D(1046, B(14), 0),
    D(1047, B(14), 1),
    D(1048, B(13), 1),
    D(1049, B(28), 1),
    Op(1050, O::kBalisage, 3),
    Op(1051, O::kBalisage, 1),
    Op(1052, O::kBalisage, 2),
    Op(1053, O::kBalisage, 4),
    Op(1054, O::kBalisage, 5),
    Op(1055, O::kEncodage, 0),
    Op(1056, O::kEncodage, 1),
    Op(1057, O::kEncodage, 5),
    Op(1058, O::kEncodage, 6),
    Op(1059, O::kEncodage, 7),
    Op(1060, O::kEncodage, 8),
    Op(1061, O::kEncodage, 2),
    Op(1062, O::kEncodage, 3),
    Op(1063, O::kEncodage, 4),
    Op(1064, O::kToutCorrigerTypo, 0, true, B(27)),
    Op(1065, O::kToutCorrigerTypo, 0, true, B(32)),
    Op(1066, O::kMotsProches),
    Op(1067, O::kSynonymes),
    D(1068, B(48), 0),
    D(1069, B(47), 0),
    D(1070, B(47), 0),
    Op(1071, O::kEnvoyer, 0, false),
    Op(1072, O::kCopierEtFermer, 0, false),
    Op(1073, O::kVoletVoisin, 1, false),
    Op(1074, O::kVoletVoisin, 0, false),
    Op(1075, O::kRechercheLinguistique, 0, false),
    D(1089, B(41), 0),
    D(1090, B(41), 1),
    D(kActionReformuler, B(49), 1),
});

// Requires strictly ascending identifiers, so a duplicate fails as well as a misplaced row. Gaps
// are allowed: 996 is followed by 998.
constexpr bool EstTrie()
{
    // Starts at 1 because each row is compared with the one before it.
    for (size_t i = 1; i < kDispatch.size(); ++i)
        if (kDispatch[i - 1].identifiant >= kDispatch[i].identifiant)
            return false;
    return true;
}
// Without this check, a misplaced row could make the search miss identifiers that are present, and
// the second of two equal rows would never be found.
static_assert(EstTrie(), "the dispatch table is looked up by halves: keep it sorted");

} // namespace

// The view covers an array with static storage, so it stays valid for the whole run and callers
// neither own nor free anything. Rows come in the order written above.
std::span<EntreeCatalogue const> DonneCatalogue() { return kCatalogue; }

std::span<EntreeDispatch const> DonneDispatch() { return kDispatch; }

// Returns a pointer into the static table, which callers must test for null: the language entries
// 1082 to 1088 and the dynamic ranges from kPremierFiltreSemblable on have no row here.
EntreeDispatch const *TrouveDispatch(int identifiant)
{
    // Stops at the first row whose identifier is not below the one sought, which is not
    // necessarily a match: 997 stops on 998, and 1085 on 1089.
    auto const it = std::lower_bound(kDispatch.begin(), kDispatch.end(), identifiant,
                                     [](EntreeDispatch const &e, int id) { return e.identifiant < id; });
    // The end test must come first, since an identifier above 1150 leaves the iterator past the
    // last row, where it can't be read. The equality test then turns a near miss such as 997 into
    // null.
    return it != kDispatch.end() && it->identifiant == identifiant ? &*it : nullptr;
}

} // namespace catalogue_correcteur
