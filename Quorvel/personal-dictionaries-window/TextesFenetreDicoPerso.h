/*
 * Holds no logic, only compile-time strings: message identifiers to look up in the catalogues, the
 * contexts that qualify them, and a few keys for remembered answers. Markers such as {1} are part
 * of the identifier, so they are filled after the lookup, in the text it returns. Texts that vary
 * by number, gender or kind of document are separate whole sentences, and the calling code picks
 * one. The tables kLibelles and kInfobulles share an index, the action number from 0 to 31, so an
 * entry must keep its position in both. The constants are inline, so several source files can
 * include them without duplicate definitions.
 */
#pragma once

// The user texts of the personal dictionaries window's logic: French message
// identifiers of the program's catalogues (context "Quorvel"; the menu labels
// under kContexteMenus, the section labels under kContexteSections), written
// once, byte for byte, as the catalogues hold them (U+2019 apostrophes, U+00A0
// before a colon, U+2026 ellipses).

namespace textes_fen_dico_perso {

// A context is part of the lookup, not a shown text: the same French label under another context
// is another message. A label of kLibelles therefore has to be looked up with this string and not
// without one.
inline constexpr char const kContexteMenus[] = "Gestion des dictionnaires personnels";
// The apostrophe is the straight one, unlike that of the texts shown to the user. Since the
// context takes part in the lookup, "correcting" it to U+2019 would make the section labels miss
// their translations.
inline constexpr char const kContexteSections[] = "Libellé d'une section dans la liste des dictionnaires personnels";

// Section labels.
inline constexpr char const kSectionPersonnelles[] = "Données personnelles";
inline constexpr char const kSectionReseau[] = "Données réseau";
inline constexpr char const kSectionPublications[] = "Publications";
inline constexpr char const kSectionAbonnements[] = "Abonnements";

// Rows.
inline constexpr char const kAucuneDonnee[] = "Aucune donnée";
inline constexpr char const kIntrouvable[] = "Ce dictionnaire est introuvable.";
inline constexpr char const kSynchroDesactivee[] =
    "La synchronisation est désactivée. Veuillez consulter les réglages de synchronisation pour en savoir plus.";
inline constexpr char const kLectureSeule[] = "Ce dictionnaire est en lecture seule.";
// A dictionary that is both inactive and read-only has a sentence of its own, so a choice between
// the three must test the pair first; testing one condition alone first would hide the other.
inline constexpr char const kInactifLectureSeule[] = "Ce dictionnaire est inactif et en lecture seule.";
inline constexpr char const kInactif[] = "Ce dictionnaire est inactif.";
inline constexpr char const kDocumentAbsent[] = "Document absent";

// Counts (singular, plural; the text for none).
inline constexpr char const kAucunMotPartage[] = "aucun mot partagé";
// The number goes into {1}: 1 gives "1 mot partagé" and 5 gives "5 mots partagés" with the plural
// below. For 0 the text is kAucunMotPartage, which has no marker and so takes no number.
inline constexpr char const kMotPartage[] = "{1} mot partagé";
inline constexpr char const kMotsPartages[] = "{1} mots partagés";
// The same three steps for words that are not shared: 0 gives "aucun mot", 1 gives "1 mot", 12
// gives "12 mots".
inline constexpr char const kAucunMot[] = "aucun mot";
inline constexpr char const kMot[] = "{1} mot";
inline constexpr char const kMots[] = "{1} mots";
// Rules need their own set, because "règle" is feminine and changes both the word for none and the
// participle; swapping the noun in the word forms would give wrong French.
inline constexpr char const kAucuneReglePartagee[] = "aucune règle partagée";
inline constexpr char const kReglePartagee[] = "{1} règle partagée";
inline constexpr char const kReglesPartagees[] = "{1} règles partagées";
inline constexpr char const kAucuneRegle[] = "aucune règle";
inline constexpr char const kRegle[] = "{1} règle";
inline constexpr char const kRegles[] = "{1} règles";
inline constexpr char const kFiltrerPar[] = "Filtrer par\u00A0: {1} ({2})";
inline constexpr char const kFrancais[] = "Français";
inline constexpr char const kAnglais[] = "Anglais";

// Kinds of the current entry.
inline constexpr char const kReglePartageeType[] = "Règle partagée";
inline constexpr char const kReglePersonnelle[] = "Règle personnelle";
inline constexpr char const kEntreePartagee[] = "Entrée partagée";
inline constexpr char const kEntreePersonnelle[] = "Entrée personnelle";

// Word commands.
inline constexpr char const kAucunMotAjoute[] = "Aucun mot n’a été ajouté.";
// The marker takes the list of refused words, so the words that were added can be left out of the
// message. kAucunMotAjoute has no marker and names no word.
inline constexpr char const kMotsNonAjoutes[] = "Ces mots n’ont pas pu être ajoutés\u00A0: {1}";
inline constexpr char const kImpossibleEnregistrer[] = "Impossible d’enregistrer les modifications pour ce mot.";
inline constexpr char const kSupprimer[] = "Supprimer";
inline constexpr char const kModifier[] = "Modifier";

// Speaks of some dictionaries only, so it fits a partial failure; kChargementEchoue further down
// is worded for the loading as a whole.
inline constexpr char const kEchecsChargement[] = "Certains dictionnaires personnels n’ont pas pu être ouverts.";

// Menu labels (context kContexteMenus): long forms, then the forms for a rule
// list and the short forms where they differ.
inline constexpr char const *const kLibelles[32] = {
    "Importer dans le dictionnaire…",
    "Exporter le dictionnaire…",
    "Fermer",
    "Quitter Quorvel",
    "Créer un dictionnaire de mots",
    "Créer une liste de règles",
    "Ajouter un dictionnaire de mots existant…",
    "Ajouter une liste de règles existante…",
    "Renommer le dictionnaire",
    "Activer",
    "Désactiver",
    "Ajouter un mot",
    "Copier",
    "Dupliquer",
    "Supprimer",
    "Supprimer",
    "Accepter la flexion",
    "Afficher le dictionnaire dans l’explorateur",
    "Reconstruire le dictionnaire",
    "",
    "Activer la synchronisation",
    "Désactiver la synchronisation",
    "Modifier les options de synchronisation",
    "Sélectionner…",
    "Publier…",
    "Publier les modifications",
    "Arrêter la publication…",
    "Attribuer à…",
    "Récupérer…",
    "S’abonner…",
    "Se désabonner…",
    "Lire les informations",
};
// The rule-list wording of kLibelles[0]. The table holds the dictionary wording only, so an action
// whose label names the document needs such a replacement: this one for 0, then kExporterListe for
// 1, kRenommerListe for 8, kAjouterRegle for 11 and kAfficherListeExplorateur for 17.
inline constexpr char const kImporterListe[] = "Importer dans la liste…";
inline constexpr char const kExporterListe[] = "Exporter la liste…";
inline constexpr char const kRenommerListe[] = "Renommer la liste";
inline constexpr char const kAjouterRegle[] = "Ajouter une règle";
inline constexpr char const kAfficherListeExplorateur[] = "Afficher la liste dans l’explorateur";
// Its wording fits a publication that already exists, where "Publier…" in kLibelles[24] proposes
// to make one.
inline constexpr char const kGererPublication[] = "Gérer la publication…";
// The short forms name no document, so one text serves both dictionaries and rule lists. They
// correspond to actions 0, 1, 8, 17 and 18 of kLibelles, in that order; the other labels have no
// short form here.
inline constexpr char const kImporterCourt[] = "Importer…";
inline constexpr char const kExporterCourt[] = "Exporter…";
inline constexpr char const kRenommerCourt[] = "Renommer";
inline constexpr char const kAfficherExplorateurCourt[] = "Afficher dans l’explorateur";
inline constexpr char const kReconstruireCourt[] = "Reconstruire";

} // namespace textes_fen_dico_perso

namespace textes_fen_dico_perso {

// This context has the U+2019 apostrophe, whereas kContexteSections and kContexteChargement have
// the straight one. Each must stay as it is written, because the lookup compares the context too.
inline constexpr char const kContexteSuppression[] = "Dialogue à la suppression d’un dictionnaire personnel";
// Offers two outcomes, deleting the file or only taking the document off the list, so a plain yes
// or no cannot answer it. kSupprimer and kRetirer give the words for the two.
inline constexpr char const kSupprimerFichierUn[] =
    "Désirez-vous supprimer le fichier associé à votre sélection ou simplement le retirer de la liste?";
inline constexpr char const kSupprimerFichiers[] =
    "Désirez-vous supprimer les fichiers associés à votre sélection ou simplement les retirer de la liste?";
inline constexpr char const kRetirer[] = "Retirer";
// One inaccessible dictionary decides for the whole selection: the text promises that no
// associated file is deleted, not even those of the accessible dictionaries. Code that shows it
// must therefore only remove the entries from the sidebar.
inline constexpr char const kInaccessibleDicos[] =
    "Puisque votre sélection contient un dictionnaire inaccessible, les dictionnaires seront retirés de la barre "
    "latérale, mais les fichiers associés ne seront pas supprimés.";
// The same promise with another cause, a read-only dictionary in the selection. The cause is the
// only difference in meaning, so the two notices call for the same treatment of the files.
inline constexpr char const kProtegeDicos[] =
    "Puisque votre sélection contient un dictionnaire en lecture seule, les dictionnaires seront retirés de la "
    "barre latérale, mais les fichiers associés ne seront pas supprimés.";
// Kept apart from the notices, which state what will happen but ask nothing; the same question can
// thus follow whichever notice applies.
inline constexpr char const kContinuer[] = "Désirez-vous continuer?";
// Removing or deleting lists, or lists and dictionaries together.
inline constexpr char const kContexteSuppressionListe[] = "Dialogue à la suppression d’une liste de règles personnels";
inline constexpr char const kInaccessibleListes[] =
    "Puisque votre sélection contient une liste inaccessible, les listes seront retirées de la barre latérale, "
    "mais les fichiers associés ne seront pas supprimés.";
// For a selection that mixes lists and dictionaries: "éléments" is the neutral word, since neither
// "listes" nor "dictionnaires" would cover both.
inline constexpr char const kInaccessibleElements[] =
    "Puisque votre sélection contient un élément inaccessible, les éléments seront retirés de la barre latérale, "
    "mais les fichiers associés ne seront pas supprimés.";
inline constexpr char const kProtegeListes[] =
    "Puisque votre sélection contient une liste en lecture seule, les listes seront retirées de la barre latérale, "
    "mais les fichiers associés ne seront pas supprimés.";
inline constexpr char const kProtegeElements[] =
    "Puisque votre sélection contient un élément en lecture seule, les éléments seront retirés de la barre "
    "latérale, mais les fichiers associés ne seront pas supprimés.";
// The question asked when rules of other lists use words of the dictionaries
// (its singular message under kContexteSuppression), and the cloud's question.
inline constexpr char const kCleRappelSuppression[] = "NePlusAviserAlerteSupressionDicoPerso";
// A key for the user's remembered answer, not a text to show or translate. Spelling and letter
// case are part of it, including the lower-case first letter here: under a changed key, an answer
// stored earlier would no longer be found.
inline constexpr char const kCleRappelSuppressionSynchro[] = "nePlusMaviserSupprimeSynchro";
// Deactivating has its own key, separate from kCleRappelSuppression, so that silencing one
// question does not silence the other.
inline constexpr char const kCleRappelDesactivation[] = "NePlusAviserAlerteDesactivationDicoPerso";
// The choice depends on kind and number: one dictionary, several, one list, several lists, or a
// mixture. The mixture has no singular because it takes at least two items, one of each kind.
inline constexpr char const kSupprimerDicoUn[] = "Voulez-vous vraiment supprimer le dictionnaire sélectionné?";
inline constexpr char const kSupprimerDicosPlusieurs[] = "Voulez-vous vraiment supprimer les dictionnaires sélectionnés?";
inline constexpr char const kSupprimerListeUne[] = "Voulez-vous vraiment supprimer la liste sélectionnée?";
inline constexpr char const kSupprimerListesPlusieurs[] = "Voulez-vous vraiment supprimer les listes sélectionnées?";
inline constexpr char const kSupprimerElements[] = "Voulez-vous vraiment supprimer les éléments sélectionnés?";
// A warning to go with a question, not a question itself. It concerns rules stored elsewhere that
// rest on words of the dictionary; "ce dictionnaire" or "ces dictionnaires" must agree with the
// number used in that question.
inline constexpr char const kReglesDependentUn[] =
    "Certaines règles personnalisées dépendent de mots contenus dans ce dictionnaire et ne pourront plus "
    "s’appliquer lors de la correction.";
inline constexpr char const kReglesDependentPlusieurs[] =
    "Certaines règles personnalisées dépendent de mots contenus dans ces dictionnaires et ne pourront plus "
    "s’appliquer lors de la correction.";
// The plural forms keep the straight apostrophe the product has always shown.
inline constexpr char const kNuvarisDicoUn[] =
    "Cette action supprimera le dictionnaire de tous vos appareils et d’Quorvel Web.";
inline constexpr char const kNuvarisDicosPlusieurs[] =
    "Cette action supprimera les dictionnaires de tous vos appareils et d'Quorvel Web.";
inline constexpr char const kNuvarisListeUne[] = "Cette action supprimera la liste de tous vos appareils et d’Quorvel Web.";
inline constexpr char const kNuvarisListesPlusieurs[] =
    "Cette action supprimera les listes de tous vos appareils et d'Quorvel Web.";
// Unlike the plurals for dictionaries and for lists, this one has the U+2019 apostrophe, so the
// form of the apostrophe cannot be derived from the number.
inline constexpr char const kNuvarisElements[] =
    "Cette action supprimera les éléments de tous vos appareils et d’Quorvel Web.";
inline constexpr char const kDesactiverDicoUn[] = "Voulez-vous vraiment désactiver le dictionnaire sélectionné?";
inline constexpr char const kDesactiverListes[] = "Voulez-vous vraiment désactiver les listes sélectionnées?";
inline constexpr char const kDesactiverDicos[] = "Voulez-vous vraiment désactiver les dictionnaires sélectionnés?";
inline constexpr char const kRenommageImpossible[] = "Impossible de renommer le dictionnaire.";
inline constexpr char const kNomValide[] = "Veuillez spécifier un nom valide.";

} // namespace textes_fen_dico_perso

namespace textes_fen_dico_perso {

// Written with the straight apostrophe, and to be kept so for the lookup. It describes the message
// for translators and is not meant for the user.
inline constexpr char const kContexteChargement[] =
    "Message pour le dialogue quand il y a un problème de chargement d'un dictionnaire personnel";
inline constexpr char const kChargementEchoueUn[] = "Le chargement de «\u00A0{1}\u00A0» a échoué.";
inline constexpr char const kFichierIncompatible[] =
    "Le fichier est manquant ou incompatible avec cette version d’Quorvel.";
// The form without a name, for when more than one document is concerned; its reason is
// kFichiersIncompatibles, which is in the plural as well.
inline constexpr char const kChargementEchoue[] = "Le chargement de vos données personnalisées a échoué.";
inline constexpr char const kFichiersIncompatibles[] =
    "Certains fichiers sont manquants ou incompatibles avec cette version d’Quorvel.";
// Another key for a remembered answer. The unusual ending is part of the key and has to be kept,
// or the stored answer is lost from view.
inline constexpr char const kCleNonCharges[] = "NePlusAfficherDialogueAideDicoPersoNonChargay";
inline constexpr char const kFichierIntrouvable[] = "Fichier introuvable";
inline constexpr char const kDicoIntrouvable[] = "Le dictionnaire suivant est introuvable\u00A0: «\u00A0{1}\u00A0».";

} // namespace textes_fen_dico_perso

namespace textes_fen_dico_perso {

// The labels of action 17 have a context of their own.
inline constexpr char const kContexteMenusExplorateur[] = "Gestion des dictionnaires personnels. Pour Windows/Linux.";

// Tooltips (no context): dictionary form, rule-list form, several selected.
inline constexpr char const *const kInfobulles[32][3] = {
    {"Importer dans le dictionnaire sélectionné", "Importer dans la liste sélectionnée", nullptr},
    {"Exporter le dictionnaire sélectionné", "Exporter la liste sélectionnée", nullptr},
    {"Fermer la fenêtre", nullptr, nullptr},
    {"Quitter Quorvel", nullptr, nullptr},
    {"Créer un dictionnaire de mots", nullptr, nullptr},
    {"Créer une liste de règles", nullptr, nullptr},
    {"Ajouter un dictionnaire de mots existant…", nullptr, nullptr},
    {"Ajouter une liste de règles existante…", nullptr, nullptr},
    {"Renommer le dictionnaire sélectionné", "Renommer la liste sélectionnée", nullptr},
    {"Activer le dictionnaire sélectionné", "Activer la liste sélectionnée", "Activer les éléments sélectionnés"},
    {"Désactiver le dictionnaire sélectionné", "Désactiver la liste sélectionnée",
     "Désactiver les éléments sélectionnés"},
    {"Ajouter une entrée personnelle", "Ajouter une règle personnelle", nullptr},
    {"", nullptr, nullptr},
    {"Dupliquer les entrées sélectionnées", "Dupliquer les règles sélectionnées", nullptr},
    {"Supprimer les entrées sélectionnées", "Supprimer les règles sélectionnées", nullptr},
    {"Supprimer le dictionnaire sélectionné", "Supprimer la liste sélectionnée", "Supprimer les éléments sélectionnés"},
    {"Accepter la flexion", nullptr, nullptr},
    {"", nullptr, nullptr},
    {"Reconstruire les index du dictionnaire sélectionné", nullptr, nullptr},
    {"", nullptr, nullptr},
    {"Activer la synchronisation {1} entre tous les appareils liés à votre compte Brenmar", nullptr, nullptr},
    {"Désactiver la synchronisation du dictionnaire sélectionné", "Désactiver la synchronisation de la liste sélectionnée",
     "Désactiver la synchronisation des éléments sélectionnés"},
    {"", nullptr, nullptr},
    {"Ajouter une liste de règles ou un dictionnaire déjà créés…", nullptr, nullptr},
    {"", nullptr, nullptr},
    {"", nullptr, nullptr},
    {"", nullptr, nullptr},
    {"", nullptr, nullptr},
    {"", nullptr, nullptr},
    {"", nullptr, nullptr},
    {"", nullptr, nullptr},
    {"Lire les informations", nullptr, nullptr},
};
// The fragments of action 20's tooltip.
inline constexpr char const kDuDico[] = "du dictionnaire sélectionné";
// Each fragment brings its own article, so the tooltip has none before {1}. With this one, action
// 20 reads "Activer la synchronisation de la liste sélectionnée entre tous les appareils…". A bare
// noun would leave the sentence without "de la".
inline constexpr char const kDeLaListe[] = "de la liste sélectionnée";
inline constexpr char const kDesElements[] = "des éléments sélectionnés";

// The add button and its menu.
inline constexpr char const kAjouter[] = "Ajouter";
// In lower case because it completes kAjouter: the button says "Ajouter" and the menu entry
// continues with "un dictionnaire".
inline constexpr char const kUnDictionnaire[] = "un dictionnaire";
inline constexpr char const kUneListe[] = "une liste de règles";

// Titles.
inline constexpr char const kTitreFenetre[] = "Données personnalisées";
inline constexpr char const kTitreInfos[] = "Informations sur {1}";
inline constexpr char const kTitreErreurImportation[] = "Erreur lors de l’importation";
inline constexpr char const kTitrePublicationsLibres[] = "Publications libres";
// The spaces inside the guillemets are thin ones, U+2009, while kTitreOptionsPublication just
// below has U+00A0. They look alike on screen but are different bytes, so making them uniform here
// would break a lookup.
inline constexpr char const kTitreAttribution[] = "Attribuer «\u2009{1}\u2009» à un autre utilisateur";
inline constexpr char const kTitreOptionsPublication[] = "Options de publication de «\u00A0{1}\u00A0»";
inline constexpr char const kTitrePublicationsNonAttribuees[] = "Publications non attribuées";

} // namespace textes_fen_dico_perso

namespace textes_fen_dico_perso {

inline constexpr char const kStatutsChanges[] = "Un ou plusieurs mots ont changé de statut.";
// Follows from kStatutsChanges, which reports the change without naming the words; this sentence
// tells the user where to find them.
inline constexpr char const kVerifierAlertes[] = "Vérifier les mots ayant une alerte dans la liste des mots.";

// The commands on several words.
inline constexpr char const kSupprimerMotUn[] = "Voulez-vous vraiment supprimer le mot sélectionné?";
inline constexpr char const kSupprimerMotsPlusieurs[] = "Voulez-vous vraiment supprimer les mots sélectionnés?";
inline constexpr char const kSupprimerRegleUne[] = "Voulez-vous vraiment supprimer la règle sélectionnée?";
inline constexpr char const kSupprimerReglesPlusieurs[] = "Voulez-vous vraiment supprimer les règles sélectionnées?";
inline constexpr char const kMotDejaPresent[] = "Ce mot est déjà présent dans un des dictionnaires.";
// The reason to give with kMotDejaPresent: a duplicate is discouraged because it can slow the
// corrector down, and the wording does not say that it is forbidden.
inline constexpr char const kEviterDoublons[] =
    "Assurez-vous de ne pas dédoubler des mots inutilement. Des mots identiques peuvent ralentir le correcteur d’Quorvel.";
// Covers words already in the target dictionary itself, whereas kMotDejaPresent speaks of a word
// found in one of the dictionaries, whichever it is.
inline constexpr char const kDejaPresents[] = "Déjà présents dans ce dictionnaire\u00A0: {1}";
inline constexpr char const kMotsNonSupprimes[] = "Ces mots n’ont pas pu être supprimés\u00A0: {1}";
// The text tells the user that the words it lists are still where they were. A move may thus
// remove a word from its source only once the target has taken it, or the message would be untrue.
inline constexpr char const kMotsNonDeplaces[] = "Ces mots n’ont pas pu être déplacés et restent à leur place\u00A0: {1}";

} // namespace textes_fen_dico_perso

// The edit panels of a word and of a rule.
namespace textes_fen_dico_perso {

inline constexpr char const kIndicatifDeclencheur[] = "Rechercher un déclencheur";
inline constexpr char const kIndicatifCorrection[] = "Remplacer par…";
inline constexpr char const kLibelleTitre[] = "Titre\u00A0:";
inline constexpr char const kLibelleExplication[] = "Explication :";
inline constexpr char const kChoixAlerte[] = "Alerte";
// Ends with a colon, unlike kChoixAlerte, since a correction is completed by a replacement while a
// plain alert has none.
inline constexpr char const kChoixCorrection[] = "Correction\u00A0:";
inline constexpr char const kDeclencheursSupp[] = "Autres textes déclencheurs\u00A0:";
inline constexpr char const kExemples[] = "Exemples\u00A0:";
inline constexpr char const kTextuel[] = "Textuel";
// With kCorrect, names the two kinds of example a rule can carry: a sentence the rule should catch
// and one written properly.
inline constexpr char const kIncorrect[] = "Incorrect";
inline constexpr char const kCorrect[] = "Correct";
inline constexpr char const kEntrerNouveauMot[] = "Entrer un nouveau mot";
inline constexpr char const kInfobulleLangueRegle[] = "Sélectionner la langue d’une entrée textuelle";
inline constexpr char const kInfobulleTitre[] = "Choisir le titre à afficher devant l’explication dans l’infobulle";
inline constexpr char const kInfobulleAlerte[] = "Afficher la détection sous forme d’alerte";
inline constexpr char const kInfobulleCorrection[] = "Afficher la détection sous forme de correction";
inline constexpr char const kRespecterCasse[] = "Respecter la casse";
inline constexpr char const kAfficher[] = "Afficher\u00A0:";
// The sentence depends on what sets the rule off: a literal text here, a word in kSurDetectionMot.
// kAfficher is the wording that mentions neither.
inline constexpr char const kSurDetectionTexte[] = "Sur détection du texte, afficher\u00A0:";
inline constexpr char const kSurDetectionMot[] = "Sur détection du mot, afficher\u00A0:";
inline constexpr char const kVariantes[] = "Variantes :";
inline constexpr char const kFlexions[] = "Flexions\u00A0:";
// Introduces the forms that set a rule off, where kFlexions is a plain heading with no mention of
// detection.
inline constexpr char const kSurDetectionFormes[] = "Sur détection des formes suivantes\u00A0:";
inline constexpr char const kAjouterTraduction[] = "Ajouter une traduction";
inline constexpr char const kTraductions[] = "Traductions\u00A0:";
inline constexpr char const kDefinitionDe[] = "Définition de {1}";

} // namespace textes_fen_dico_perso

namespace textes_fen_dico_perso {

// Switching the synchronisation of documents: the question before it is
// switched off (singular and plural forms), its remembered answer, the
// notice for rule lists and the report of documents that could not be
// switched.
inline constexpr char const kCleRappelDesactivationSynchro[] = "nePlusMaviserSupprimeDeNuvaris";
inline constexpr char const kSynchroOffElements[] =
    "Voulez-vous vraiment désactiver la synchronisation des éléments sélectionnés?";
// Says "autres appareils", where the deletion text kNuvarisElements says "tous vos appareils":
// switching the synchronisation off leaves the copy on this device, deleting does not. The two
// families must not be exchanged.
inline constexpr char const kSynchroOffElementsExplication[] =
    "Cette action supprimera les éléments de tous vos autres appareils et d’Quorvel Web.";
inline constexpr char const kSynchroOffDicoUn[] = "Voulez-vous vraiment désactiver la synchronisation du dictionnaire sélectionné?";
inline constexpr char const kSynchroOffDicos[] =
    "Voulez-vous vraiment désactiver la synchronisation des dictionnaires sélectionnés?";
// Belongs to kSynchroOffDicoUn. Question and explanation are chosen by the same kind and number,
// so that one does not speak of a single dictionary and the other of several.
inline constexpr char const kSynchroOffDicoUnExplication[] =
    "Cette action supprimera le dictionnaire de tous vos autres appareils et d’Quorvel Web.";
inline constexpr char const kSynchroOffDicosExplication[] =
    "Cette action supprimera les dictionnaires de tous vos autres appareils et d’Quorvel Web.";
inline constexpr char const kSynchroOffListeUne[] = "Voulez-vous vraiment désactiver la synchronisation de la liste sélectionnée?";
inline constexpr char const kSynchroOffListes[] =
    "Voulez-vous vraiment désactiver la synchronisation des listes sélectionnées?";
inline constexpr char const kSynchroOffListeUneExplication[] =
    "Cette action supprimera la liste de tous vos autres appareils et d’Quorvel Web.";
inline constexpr char const kSynchroOffListesExplication[] =
    "Cette action supprimera les listes de tous vos autres appareils et d’Quorvel Web.";
inline constexpr char const kDependanceListeRegles[] =
    "Cette liste de règles dépend de mots contenus dans un ou plusieurs dictionnaires personnels.";
// The consequence of kDependanceListeRegles, in a sentence of its own: the first states that the
// list relies on words held elsewhere, this one what happens once those words are out of reach.
inline constexpr char const kReglesNePourrontPlus[] = "Certaines règles ne pourront plus s’appliquer lors de la correction.";
// The marker takes the names of the documents that failed, so a partial success can be reported
// without listing those that were switched.
inline constexpr char const kSynchroNonModifiee[] = "La synchronisation de ces éléments n’a pas pu être modifiée\u00A0: {1}";

} // namespace textes_fen_dico_perso

namespace textes_fen_dico_perso {

// Stopping a publication: the question, its explanation, and the sentence a
// dictionary adds (rules rest on its words).
inline constexpr char const kArreterPublication[] = "Voulez-vous vraiment arrêter la publication de «\u00A0{1}\u00A0»?";
inline constexpr char const kArreterPublicationExplication[] = "Cette publication sera supprimée de tous les appareils de vos abonnés.";
// Only makes sense for a dictionary, since a rule list contains no words for other rules to use;
// it is added to the explanation above rather than replacing it.
inline constexpr char const kArreterPublicationRegles[] =
    "Les règles utilisant ces mots ne pourront plus s’appliquer lors de la correction.";

} // namespace textes_fen_dico_perso

namespace textes_fen_dico_perso {

// Handing a publication over, and the publication and hand-over dialogs.
inline constexpr char const kAttribuerQuestion[] =
    "Voulez-vous vraiment attribuer «\u2009{1}\u2009» à «\u2009{2}\u2009»\u2009?";
// Takes the name of the publication alone, as {1}, the same position as in kAttribuerQuestion; the
// recipient, {2} there, is not repeated. It warns that the user can no longer edit the document
// after the hand-over.
inline constexpr char const kAttribuerExplication[] =
    "Une fois attribué à un autre utilisateur, «\u2009{1}\u2009» ne fera plus partie de la liste de vos publications "
    "et il ne vous sera plus possible de le modifier.";
inline constexpr char const kBoutonAttribuer[] = "Attribuer";
// Ends in three full stops, not in the single character U+2026 found in kLibelles. The text
// without them, kBoutonAttribuer, is a different identifier.
inline constexpr char const kBoutonAttribuerPoints[] = "Attribuer...";
// The three degrees of use go from none through recommended to required, as whole phrases so that
// each can be translated by itself.
inline constexpr char const kUsageAucun[] = "Aucun usage";
inline constexpr char const kUsageRecommande[] = "Usage recommandé";
inline constexpr char const kUsageRequis[] = "Usage requis";
inline constexpr char const kOffrirAbonnement[] = "Offrir en abonnement à tous";
inline constexpr char const kBoutonPublier[] = "Publier";
inline constexpr char const kBoutonEnregistrer[] = "Enregistrer";
inline constexpr char const kColonneGroupes[] = "Groupes";
inline constexpr char const kColonneUsage[] = "Usage";
inline constexpr char const kColonneIdentifiant[] = "Identifiant";
// The lower-case initial is part of the identifier, unlike the capitals of the other column
// titles; any capital wanted on screen has to come from elsewhere than this string.
inline constexpr char const kColonneNom[] = "nom";

} // namespace textes_fen_dico_perso
