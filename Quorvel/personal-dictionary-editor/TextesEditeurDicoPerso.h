#pragma once

// The user texts of the personal dictionaries window's widgets and dialogs:
// French message identifiers of the program's catalogues (context "Quorvel"),
// byte for byte as the catalogues hold them (U+202F before the colons of the
// choice messages, U+00A0 before the sort menu's colon, U+2019 apostrophes,
// U+2026 ellipses).

#include <cstdint>

#include <QString>

#include "Quorvel/cloud-sync/LocalisationApplication.h"

namespace textes_editeur_dico_perso {

// The sort menu.
inline constexpr char const kTrierPar[] = "Trier par\u00A0:";
inline constexpr char const kMot[] = "Mot";
inline constexpr char const kCategorie[] = "Catégorie";
inline constexpr char const kLangue[] = "Langue";
inline constexpr char const kAvertissement[] = "Avertissement";
inline constexpr char const kCroissant[] = "Croissant";
inline constexpr char const kDecroissant[] = "Décroissant";
inline constexpr char const kFiltre[] = "Filtre:";
inline constexpr char const kTous[] = "Tous";
inline constexpr char const kFrancais[] = "Français";
inline constexpr char const kAnglais[] = "Anglais";

// The menus.
inline constexpr char const kFichier[] = "Fichier";
inline constexpr char const kEdition[] = "Édition";

// The file dialogs.
inline constexpr char const kLegendeImportation[] = "Veuillez choisir un fichier pour l’importation";
inline constexpr char const kLegendeExportation[] = "Veuillez choisir un fichier pour l’exportation";

// The choice of a target.
inline constexpr char const kAjouterRegleDans[] = "Ajouter la règle dans\u202F:";
inline constexpr char const kAjouterMotsDans[] = "Ajouter les mots dans\u202F:";
inline constexpr char const kAjouterMotDans[] = "Ajouter le mot dans\u202F:";
inline constexpr char const kContexteSansPluriel[] = "contexte sans pluriel";
inline constexpr char const kTitreAjoutDico[] = "Ajouter à un dictionnaire personnel";
inline constexpr char const kBoutonAjouter[] = "&Ajouter";
inline constexpr char const kBoutonAnnuler[] = "&Annuler";

// The import result window.
inline constexpr char const kImportationReussie[] = "L’importation a été effectuée avec succès";
inline constexpr char const kOK[] = "OK";
inline constexpr char const kDetails[] = "Détails…";
inline constexpr char const kFermer[] = "Fermer";
inline constexpr char const kEnregistrer[] = "Enregistrer…";
inline constexpr char const kFormeIllegale[] = "Forme fléchie illégale ({1})";
inline constexpr char const kFormesIllegales[] = "Formes fléchies illégales ({1})";
inline constexpr char const kMotInterdit[] = "Mot interdit ({1})";
inline constexpr char const kMotsInterdits[] = "Mots interdits ({1})";
inline constexpr char const kRegleInterdite[] = "Règle interdite ({1})";
inline constexpr char const kReglesInterdites[] = "Règles interdites ({1})";
inline constexpr char const kLigneInconnue[] = "Ligne inconnue ({1})";
inline constexpr char const kLignesInconnues[] = "Lignes inconnues ({1})";
inline constexpr char const kEchecEnregistrement[] = "Le rapport n’a pas pu être enregistré.";

// The document information window.
inline constexpr char const kNom[] = "Nom\u00A0:";
inline constexpr char const kProprietaire[] = "Propriétaire\u00A0:";
inline constexpr char const kCreeLe[] = "Créé le\u00A0:";
inline constexpr char const kModifie[] = "Modifié\u00A0:";
inline constexpr char const kDescription[] = "Description\u00A0:";

inline QString Texte(char const *identifiant, char const *contexte = nullptr)
{
    return QString(TraduisPourApplication(identifiant, contexte != nullptr ? std::string_view(contexte) : std::string_view()));
}

// "{1}" of the singular or plural form replaced by the count.
inline QString TextePluriel(char const *singulier, char const *pluriel, uint64_t nombre)
{
    QString const forme = QString(LocaliserPourApplicationPluriel(ChaineLocalisablePluriel(singulier, pluriel, "", "Quorvel"), nombre));
    return QString(forme).replace(QStringLiteral("{1}"), QString::number(nombre));
}

} // namespace textes_editeur_dico_perso
