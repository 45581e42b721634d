#pragma once

// The user texts of the editable entries and of their word items: French
// message identifiers of the program's catalogues (context "Quorvel"), kept in
// one table so that each is written once, byte for byte, as the catalogues
// hold it (U+2019 apostrophes, U+2002 en space, U+2192 arrow).

#include "libcorekit/strings/UniChaine.h"

namespace textes_entrees {

inline constexpr char const kImpossibleEnregistrer[] = "Impossible d’enregistrer les modifications pour ce mot.";
inline constexpr char const kMotsIdentiques[] =
    "Des mots identiques peuvent ralentir le correcteur d’Quorvel. Assurez-vous de ne pas dédoubler des mots "
    "inutilement.";
inline constexpr char const kRegleInutilisable[] =
    "Cette règle ne peut être utilisée pour la correction. Certains champs obligatoires sont vides ou inconnus.";
inline constexpr char const kRegleDesactivee[] = "La règle est désactivée";
inline constexpr char const kMotReferenceIndisponible[] = "Le mot référencé par la règle n’est plus disponible.";
inline constexpr char const kMotCorrectionIndisponible[] = "Le mot utilisé pour la correction n’est plus disponible.";
inline constexpr char const kDictionnaireInexistant[] = "Le dictionnaire n’existe pas";
inline constexpr char const kTextuel[] = "textuel";
inline constexpr char const kInconnu[] = "inconnu";
inline constexpr char const kAlerte[] = "Alerte";
// Not translated: the separators of the word items' texts.
inline constexpr char16_t const kEspaceCadratinDemi[] = u"\u2002";
inline constexpr char16_t const kFleche[] = u" \u2192 ";

// Every identifier above that the catalogues translate, in order.
inline constexpr char const *const kIdentifiants[] = {
    kImpossibleEnregistrer, kMotsIdentiques, kRegleInutilisable, kRegleDesactivee,      kMotReferenceIndisponible,
    kMotCorrectionIndisponible, kDictionnaireInexistant, kTextuel, kInconnu, kAlerte,
};

// The identifier translated under the application's locale.
UniChaine Traduis(char const *identifiant);

} // namespace textes_entrees
