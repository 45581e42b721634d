/*
 * Gives the tooltip or the screen reader name that goes with a number, in the application's
 * language. Two constant tables hold the French texts, and a text's position in its table is its
 * number. Both public functions work alike: they check the number against the table's count, take
 * the row and pass it to Traduit, which asks for the translation. A number outside the table gives
 * an empty text, not an error. Nothing translated is kept here, so each call asks again.
 */
#include "Quorvel/online-account/TextesInfobulles.h"

#include <iterator>
#include <string_view>

#include "Quorvel/cloud-sync/LocalisationApplication.h"

namespace {

// The tooltips of the windows' buttons and controls, by number. The texts are
// the French message identifiers of the program's catalogues.
constexpr std::string_view kTextesInfobulles[] = {
    /* 0 */ "Imprimer cette fenêtre",
    /* 1 */ "Afficher la page suivante",
    /* 2 */ "Afficher la page précédente",
    /* 3 */ "Ouvrir les dictionnaires sur le mot sélectionné",
    /* 4 */ "Ouvrir les guides",
    /* 5 */ "Ajuster la taille du texte",
    /* 6 */ "Partager",
    /* 7 */ "Augmenter la taille du texte",
    /* 8 */ "Diminuer la taille du texte",
    /* 9 */ "Vedette de recherche",
    /* 10 */ "Afficher les barres latérales",
    /* 11 */ "Masquer les barres latérales",
    /* 12 */ "Afficher les actions sur les documents",
    /* 13 */ "Mode d’affichage de la barre latérale",
    /* 14 */ "Copier le texte dans le presse-papier et fermer ce document",
    /* 15 */ "Reporter les corrections dans le texte original",
    /* 16 */ "Lancer le correcteur",
    /* 17 */ "Italiser le texte",
    /* 18 */ "Barrer le texte",
    /* 19 */ "Afficher les dictionnaires",
    /* 20 */ "Masquer les dictionnaires",
    /* 21 */ "Remplacer la sélection dans le texte par le mot ci-contre",
    /* 22 */ "Choisir un mot au hasard dans le dictionnaire d’Quorvel",
    /* 23 */ "Effectuer une recherche par critères",
    /* 24 */ "Ajouter/retirer des favoris",
    /* 25 */ "Afficher le menu de l’historique",
    /* 26 */ "Afficher la barre latérale",
    /* 27 */ "Masquer la barre latérale",
    /* 28 */ "Afficher la liste de détections",
    /* 29 */ "Masquer la liste de détections",
    /* 30 */ "Masquer les cooccurrences",
    /* 31 */ "Afficher les cooccurrences",
    /* 32 */ "Masquer le champ lexical",
    /* 33 */ "Afficher le champ lexical",
    /* 34 */ "Masquer les rimes",
    /* 35 */ "Afficher les rimes",
    /* 36 */ "Afficher les synonymes, hyponymes et hyperonymes de tout sens.",
    /* 37 */ "Afficher les synonymes, hyponymes et hyperonymes de sens fort ou péremptoire.",
    /* 38 */ "Afficher les synonymes, hyponymes et hyperonymes de sens ni fort ni faible.",
    /* 39 */ "Afficher les synonymes, hyponymes et hyperonymes de sens pauvre ou flou.",
    /* 40 */ "Afficher les synonymes, hyponymes et hyperonymes avec ou sans marque d’usage ou de domaine.",
    /* 41 */ "Afficher uniquement les synonymes, hyponymes et hyperonymes sans marque d’usage ou de domaine.",
    /* 42 */ "Ne pas filtrer les cooccurrences selon leur sens positif ou négatif.",
    /* 43 */ "Afficher les cooccurrences où la vedette est accompagnée d’un mot de sens ou de connotation "
        "positive.",
    /* 44 */ "Afficher les cooccurrences où la vedette est accompagnée d’un mot de sens ou de connotation "
        "négative.",
    /* 45 */ "Ne pas filtrer les cooccurrences selon leur sens fort ou faible.",
    /* 46 */ "Afficher les cooccurrences où la vedette est accompagnée d’un mot de sens fort ou péremptoire.",
    /* 47 */ "Afficher les cooccurrences où la vedette est accompagnée d’un mot de sens pauvre ou flou.",
    /* 48 */ "Cliquer sur la traduction pour voir ses exemples.",
    /* 49 */ "Ne pas filtrer les mots selon leur sens positif ou négatif.",
    /* 50 */ "Afficher les mots de sens ou de connotation positive.",
    /* 51 */ "Afficher les mots de sens ou de connotation négative.",
    /* 52 */ "Ne pas filtrer les mots selon leur sens fort ou faible.",
    /* 53 */ "Afficher les mots de sens fort ou péremptoire.",
    /* 54 */ "Afficher les mots de sens pauvre ou flou.",
    /* 55 */ "Activer pour élargir les résultats à d’autres types de similitudes sonores, comme les assonances",
    /* 56 */ "Activer pour inclure les mots de même famille (ex. : fait et refait); de telles rimes sont "
        "toutefois déconseillées",
    /* 57 */ "Activer pour inclure les mots affectés de marques (ex. : FAMILIER, BIOLOGIE)",
    /* 58 */ "La poésie classique exige l’identité de genre des finales (distinct du genre grammatical), dont "
        "cette option permet le respect",
    /* 59 */ "Activer pour élargir les résultats aux rimes ayant une consonne d’appui identique ou une "
        "accentuation différente",
    /* 60 */ "Restreindre ou non les résultats affichés à une catégorie grammaticale donnée",
    /* 61 */ "Abaisser ou élever le seuil de fréquence des résultats affichés; un seuil bas affiche plus de "
        "résultats (mots rares)",
    /* 62 */ "Restreindre ou non les résultats affichés à un nombre donné de syllabes",
    /* 63 */ "Activer pour élargir les résultats à des suites de mots (ex. : la mine)",
    /* 64 */ "Choisir la variante de prononciation du mot vedette à laquelle doivent correspondre les résultats "
        "affichés",
    /* 65 */ "Choisir la région linguistique à laquelle doivent correspondre les résultats",
    /* 66 */ "Afficher les transcriptions phonétiques en alphabet phonétique international (API) ou en alphabet "
        "phonétique français (APF)",
    /* 67 */ "Afficher les transcriptions phonétiques en alphabet phonétique international (API) ou en "
        "transcription phonétique intuitive (TPI)",
    /* 68 */ "Passer au français en traduisant le mot en vedette (alt-clic pour ne pas traduire)",
    /* 69 */ "Passer à l’anglais en traduisant le mot en vedette (alt-clic pour ne pas traduire)",
    /* 70 */ "Passer au français (alt-clic pour traduire)",
    /* 71 */ "Passer à l’anglais (alt-clic pour traduire)",
    /* 72 */ "Passer à l’article équivalent en français (alt-clic pour passer au dernier article consulté)",
    /* 73 */ "Passer à l’article équivalent en anglais (alt-clic pour passer au dernier article consulté)",
    /* 74 */ "Passer au français (alt-clic pour afficher l’article équivalent)",
    /* 75 */ "Passer à l’anglais (alt-clic pour afficher l’article équivalent)",
    /* 76 */ "Afficher l’article suivant",
    /* 77 */ "Afficher l’article précédent",
    /* 78 */ "Afficher les guides",
    /* 79 */ "Afficher les articles",
    /* 80 */ "Modifier la présentation des guides",
    /* 81 */ "Afficher/masquer la liste de détections",
    /* 82 */ "Afficher/masquer la liste des volets",
    /* 83 */ "Appliquer la correction et passer à la suivante",
    /* 84 */ "Défaire la correction",
    /* 85 */ "Remplacer la sélection par la suggestion",
    /* 86 */ "Supprimer le texte sélectionné",
    /* 87 */ "Uniformiser l’orthographe de ce mot",
    /* 88 */ "Désactiver l’alerte et passer à la suivante",
    /* 89 */ "Réactiver l’alerte sur le mot sélectionné",
    /* 90 */ "Ajouter le mot à un dictionnaire personnel",
    /* 91 */ "Détection précédente",
    /* 92 */ "Détection suivante",
    /* 93 */ "Ouvrir la recherche linguistique",
    /* 94 */ "Copier le texte corrigé et fermer la fenêtre du correcteur",
    /* 95 */ "Retourner au document original",
    /* 96 */ "Revenir au courriel",
    /* 97 */ "Envoyer le courriel corrigé et fermer le correcteur",
    /* 98 */ "Afficher plus d’éléments",
    /* 99 */ "Afficher/masquer la liste des occurrences",
    /* 100 */ "Afficher l’analyse détaillée d’une phrase",
    /* 101 */ "Afficher les contrôles de lecture du texte",
    /* 102 */ "Passer au mode Correction",
    /* 103 */ "Passer au mode Reformulation",
    /* 104 */ "Lancer une reformulation à partir de la sélection actuelle",
    /* 105 */ "Reformulation précédente",
    /* 106 */ "Reformulation suivante",
    /* 107 */ "Remplacer par la reformulation",
    /* 108 */ "Rétablir le texte original",
    /* 109 */ "Ignorer la reformulation",
    /* 110 */ "Réactiver la reformulation",
    /* 111 */ "Afficher les jeux de réglages en vue d’adapter le comportement du correcteur",
    /* 112 */ "Ajuster à leur valeur maximale tous les réglages linguistiques et typographiques pertinents",
    /* 113 */ "Ajuster chaque réglage linguistique et typographique pour une vérification exhaustive",
    /* 114 */ "Ajuster chaque réglage linguistique pour une vérification permissive, et chaque réglage "
        "typographique pour ne signaler que les écarts flagrants",
    /* 115 */ "Ajuster à leur valeur minimale tous les réglages linguistiques et typographiques pertinents",
    /* 116 */ "Afficher/masquer les alertes (soulignés fins)",
    /* 117 */ "Ouvrir la fenêtre des réglages en vue d’adapter les détections du correcteur",
    /* 118 */ "Ouvrir la fenêtre des données personnalisées",
    /* 119 */ "Afficher le pourcentage du nombre de cas par rapport au nombre total de mots porteurs de sens",
    /* 120 */ "Afficher les pourcentages par rapport aux catégories affichées",
    /* 121 */ "Afficher les pourcentages",
    /* 122 */ "Afficher les pourcentages",
    /* 123 */ "Trier les résultats",
    /* 124 */ "Ouvrir l’article de guide correspondant",
    /* 125 */ "Analyse suivante",
    /* 126 */ "Analyse précédente",
    /* 127 */ "Nombre total d’analyses pour cette phrase",
    /* 128 */ "Statistiques pour la phrase",
    /* 129 */ "Rang de l’analyse affichée",
    /* 130 */ "Cliquez ici pour remettre les valeurs de défaut sur le panneau courant.",
    /* 131 */ "Cliquez ici pour choisir un jeu prédéfini, ou pour créer ou choisir un jeu personnel. "
        "<b>Attention!</b> Chaque jeu modifie un ensemble de réglages sur plusieurs panneaux.",
    /* 132 */ "Les motifs d’alerte sur le mot sélectionné dans la liste.",
    /* 133 */ "Cliquez sur ce bouton pour que le correcteur recommence à vous alerter sur le mot sélectionné dans "
        "la liste.",
    /* 134 */ "Ce panneau détermine le contenu du premier niveau du menu contextuel. Vous pouvez y faire glisser "
        "les dictionnaires et les guides que vous utilisez souvent pour les atteindre plus facilement.",
    /* 135 */ "Ce panneau détermine le contenu du sous-menu des dictionnaires.",
    /* 136 */ "Ce panneau détermine le contenu du sous-menu des guides.",
    /* 137 */ "Sélectionnez un dictionnaire ou un guide dans son sous-menu, et cliquez sur ce bouton pour le "
        "promouvoir au menu principal.",
    /* 138 */ "Sélectionnez un dictionnaire ou un guide dans le menu principal, et cliquez sur ce bouton pour le "
        "retourner à son sous-menu.",
    /* 139 */ "Cliquez sur ce bouton pour évaluer l’apparence du menu contextuel que vous avez bâti.",
    /* 140 */ "Si cette case est cochée, le premier niveau du menu contextuel contiendra seulement l’élément "
        "<i>Quorvel</i>, avec les ouvrages en sous-menus ; cela permet de limiter le contenu du menu "
        "contextuel.",
    /* 141 */ "Si cette case est cochée, le menu <i>Dictionnaires</i> contiendra un sous-menu avec les éléments "
        "contenus dans la liste <i>Sous-menu Dictionnaires</i>.",
    /* 142 */ "Si cette case est cochée, le menu <i>Guides</i> contiendra un sous-menu avec les éléments contenus "
        "dans la liste <i>Sous-menu Guides</i>.",
    /* 143 */ "Si cette case est cochée, Quorvel ajoute sa propre section dans le menu contextuel de nombreuses "
        "applications 64 bits, permettant ainsi l’accès direct au correcteur, aux dictionnaires et aux "
        "guides à partir de la sélection courante.",
    /* 144 */ "Si cette case est cochée, Quorvel synchronise les dictionnaires personnels et les listes de règles "
        "pour ce compte Brenmar, et permet de les partager avec d’autres utilisateurs de la même "
        "organisation.",
    /* 145 */ "Trier ou filtrer les éléments de la liste",
    /* 146 */ "Trier les éléments de la liste",
    /* 147 */ "Autres actions",
    /* 148 */ "Ajouter un dictionnaire de mots ou une liste de règles",
    /* 149 */ "Si ce réglage est activé, la règle ne se déclenchera que si la casse du texte et du déclencheur est "
        "identique.",
    /* 150 */ "Gras",
    /* 151 */ "Italique",
    /* 152 */ "Ajouter un lien",
    /* 153 */ "Ajouter un exemple",
    /* 154 */ "Ajouter un texte à signaler",
    /* 155 */ "Supprimer un exemple",
    /* 156 */ "Supprimer un texte à signaler",
    /* 157 */ "Ajouter des exemples affichés dans l'infobulle",
    /* 158 */ "Ajouter une liste de mots ou une liste d’articles",
};

// The names screen readers announce for controls without a visible text.
constexpr std::string_view kNomsAccessibles[] = {
    /* 0 */ "bouton",
    /* 1 */ "Afficher plus d’éléments",
    /* 2 */ "Agrandir",
    /* 3 */ "Réduire",
    /* 4 */ "Définition",
    /* 5 */ "Plus",
    /* 6 */ "Prononciation",
    /* 7 */ "Coché",
    /* 8 */ "Non coché",
    /* 9 */ "Sélectionné",
    /* 10 */ "Renommer",
    /* 11 */ "Liste des dictionnaires",
    /* 12 */ "Liste des guides",
    /* 13 */ "Liste des articles",
    /* 14 */ "Afficher en API",
    /* 15 */ "Vedette de recherche",
    /* 16 */ "Liste d’ouvrages",
    /* 17 */ "Basculer vers l’autre langue",
    /* 18 */ "Actions",
    /* 19 */ "Recherche multicritère",
    /* 20 */ "Taille du texte",
    /* 21 */ "Favoris",
    /* 22 */ "Options",
    /* 23 */ "Découvrir",
    /* 24 */ "Remplacer",
    /* 25 */ "Autres actions",
    /* 26 */ "Afficher le menu Favoris",
    /* 27 */ "Afficher le menu Découvrir",
    /* 28 */ "Afficher le menu Remplacer",
    /* 29 */ "Afficher la page précédente",
    /* 30 */ "Afficher la page suivante",
    /* 31 */ "Mode d’affichage de la barre latérale du correcteur",
    /* 32 */ "Afficher la page précédente ou l’historique de navigation",
    /* 33 */ "Afficher la page suivante ou l’historique de navigation",
    /* 34 */ "Accueil Découvertes",
    /* 35 */ "Historique",
    /* 36 */ "Poignée du feuillet",
    /* 37 */ "Toucher deux fois pour agrandir les précisions",
    /* 38 */ "Toucher deux fois pour minimiser les précisions",
    /* 39 */ "Nouvelle liste",
    /* 40 */ "Liste de mots",
    /* 41 */ "Liste d’articles",
    /* 42 */ "Dictionnaires",
    /* 43 */ "Guides",
    /* 44 */ "Plus",
    /* 45 */ "Plus d’homographes",
    /* 46 */ "Dévoilement",
    /* 47 */ "Dévoilement",
    /* 48 */ "Afficher",
    /* 49 */ "Masquer",
    /* 50 */ "Filtrer",
    /* 51 */ "Mettre en vedette",
    /* 52 */ "Valider",
    /* 53 */ "Indice",
    /* 54 */ "Clavier",
    /* 55 */ "Lire la catégorie du mot",
    /* 56 */ "Record : aucun",
    /* 57 */ "Menu de recherche à la frappe",
    /* 58 */ "Effacer le texte",
    /* 59 */ "Scanner du texte",
    /* 60 */ "Modes de recherche",
    /* 61 */ "Modes contient",
    /* 62 */ "Nombre de caractères : ",
    /* 63 */ "commence par",
    /* 64 */ "contient",
    /* 65 */ "se termine par",
    /* 66 */ "Remplacer dans le texte",
    /* 67 */ "Transcription phonétique",
    /* 68 */ "Bienvenue",
    // 69: not used by this program; the row keeps the numbering.
    "",
    /* 70 */ "Personnalisation",
    /* 71 */ "Intégration",
    /* 72 */ "Nouveautés",
    /* 73 */ "Menu Synonymes",
    /* 74 */ "Menu Mots proches",
    /* 75 */ "Afficher le menu",
    /* 76 */ "Afficher plus d’options",
    /* 77 */ "Afficher les options",
    /* 78 */ "Masquer les options",
    /* 79 */ "Recherche linguistique",
    /* 80 */ "Afficher plus d’options",
    /* 81 */ "Détection précédente",
    /* 82 */ "Détection suivante",
    /* 83 */ "Titre",
    /* 84 */ "Explication",
    /* 85 */ "Ajouter une traduction",
    /* 86 */ "Supprimer la traduction sélectionnée",
};

// The array has no written size, so std::size counts the rows really present: 0 to 158, hence 159.
// A row added or removed without changing kNombreTextesInfobulles stops the build, and so does a
// comma lost between two rows, since the compiler joins neighbouring literals and the count falls
// by one. Two rows exchanged go unnoticed, because the count stays the same and the numbers in
// front of the rows are only comments. A new text therefore goes at the end, together with a
// higher count.
static_assert(std::size(kTextesInfobulles) == kNombreTextesInfobulles);
// Rows 0 to 86 make 87. The empty row 69 is part of that count: without it, "Personnalisation"
// would answer to 69 instead of 70 and the rows after it would shift as well. Equal texts are
// separate rows for the same reason: 5 and 44 are both "Plus", 46 and 47 both "Dévoilement", and
// merging a pair would renumber what follows.
static_assert(std::size(kNomsAccessibles) == kNombreNomsAccessibles);

// Shared by both tables. The French text itself is what is looked up, so an edit to a row, be it
// one apostrophe or a space, also changes the identifier, and the catalogues have to follow. This
// covers markup inside a text, as in tooltip 131, and the space that ends name 62.
UniChaine Traduit(std::string_view texte)
{
    // An empty row never reaches the catalogues. Name 69 thus gives the same empty text as a
    // number outside the table, and a caller cannot tell the two apart. No tooltip row is empty,
    // so for tooltips an empty row is not a case that arises.
    return texte.empty() ? UniChaine() : UniChaine(TraduisPourApplication(texte));
}

} // namespace

// Number 16 gives "Lancer le correcteur", translated. Some rows, such as 131 and 140 to 142,
// contain bold or italic markup that is returned as it stands, so the tooltip has to be shown as
// rich text for these.
UniChaine DonneTexteInfobulle(int numero)
{
    // numero is signed, so both ends need a test: -1 and 159 give the empty text, 0 and 158 are
    // the first and last rows. The test has to come before the table is read, since a plain array
    // does not check its index and reading outside it is undefined behaviour.
    if (numero < 0 || numero >= kNombreTextesInfobulles)
        return UniChaine();
    return Traduit(kTextesInfobulles[numero]);
}

// Number 6 gives "Prononciation", translated. These numbers are independent of the tooltip
// numbers, even where the texts agree: "Vedette de recherche" is 15 here and 9 among the tooltips,
// and "Afficher la page suivante" is 30 here and 1 there. A number meant for one function must not
// be passed to the other, as it would often be in range and give an unrelated text.
UniChaine DonneNomAccessible(uint32_t numero)
{
    // An unsigned number needs only the upper test: a caller's -1 arrives as 4294967295 and is
    // refused like 87, the first number past the end. The cast puts the count in the same type as
    // numero, so that the comparison is made between two unsigned values.
    if (numero >= static_cast<uint32_t>(kNombreNomsAccessibles))
        return UniChaine();
    // The index is below 87 at this point, so the read stays inside the table; it may still be the
    // empty row 69, which Traduit handles.
    return Traduit(kNomsAccessibles[numero]);
}
