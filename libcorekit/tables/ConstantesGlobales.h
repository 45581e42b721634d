#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

// Start times of the profiled stretches, by identifier (no lock of its own).
extern std::map<int32_t, int64_t> gPileTemps;

// Constants of libcorekit that exist from load to unload. Their users return references
// to them, never copies; none of them changes after load.
namespace nbk::constantes {

// Language codes.
extern UniChaine const kCodeISOInconnu; // "?"
extern UniChaine const kCodeISOMajEN;   // "EN"
extern UniChaine const kCodeISOMajFR;   // "FR"
extern UniChaine const kCodeISOEn;      // "en"
extern UniChaine const kCodeISOFr;      // "fr"

// Field labels and operator names of a serialised settings condition.
extern std::string const kEtiquetteOperateur; // "\toperateur: "
extern std::string const kEtiquetteValeur;    // "\tvaleur: "
extern std::string const kEtiquetteReglage;   // "\treglage: "
extern std::string const kOperateurEstEgal;   // "\"EstEgal\","
extern std::string const kOperateurEtBinaire; // "\"EtBinaire\","

// The standard Base64 alphabet (64 characters).
extern std::string const kAlphabetBase64;

// Texts of the engine string's formatting and output.
extern ChaineN const kPrefixeHexadecimal;  // "0x"
extern ChaineN const kGuillemet;           // "\""
extern ChaineN const kGuillemetEchappe;    // "\\\""
extern ChaineN const kSautLigne;           // "\n"
extern ChaineN const kSautLigneEchappe;    // "\\n"
extern ChaineN const kRetourChariot;       // "\r"
extern ChaineN const kRetourChariotEchappe; // "\\r"
// The characters that percent-escaping leaves as they are (83 characters).
extern ChaineN const kCarsNonEchappesPourcent;

// The tag of an attribute that has none, for each string class.
extern UniChaine const kUniChaineVide;
extern ChaineN const kChaineNVide;

} // namespace nbk::constantes
