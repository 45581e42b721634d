/*
 * Defines the constant strings and the profiling map that other sources share, each tied to a
 * place in the library's load order. Language codes come first (113), then gPileTemps (115), the
 * Base64 alphabet (116), the ChaineN texts (118) and the two empty strings (119 and 122). Code run
 * at load may therefore read a group only if its own priority is higher. Definitions with the same
 * number are built from top to bottom.
 */
#include "libcorekit/tables/ConstantesGlobales.h"

#include "libcorekit/tables/OrdreChargement.h"

// Each group is built at its place in the load order; destruction runs in reverse.
namespace nbk::constantes {

COREKIT_CHARGE(kOrdreCodesLangue) UniChaine const kCodeISOInconnu(u"?", -1, TagStatique{});
COREKIT_CHARGE(kOrdreCodesLangue) UniChaine const kCodeISOMajEN(u"EN", -1, TagStatique{});
COREKIT_CHARGE(kOrdreCodesLangue) UniChaine const kCodeISOMajFR(u"FR", -1, TagStatique{});
COREKIT_CHARGE(kOrdreCodesLangue) UniChaine const kCodeISOEn(u"en", -1, TagStatique{});
COREKIT_CHARGE(kOrdreCodesLangue) UniChaine const kCodeISOFr(u"fr", -1, TagStatique{});

// Short enough to be built at compile time (see COREKIT_CONSTINIT_CHAINE): only their
// destruction waits for unload.
COREKIT_CONSTINIT_CHAINE std::string const kEtiquetteOperateur = "\toperateur: ";
// These five texts have 12 characters at most, which fits the string's internal buffer (15 in
// libstdc++). A text that needed the heap would not compile as constinit.
COREKIT_CONSTINIT_CHAINE std::string const kEtiquetteValeur = "\tvaleur: ";
COREKIT_CONSTINIT_CHAINE std::string const kEtiquetteReglage = "\treglage: ";
COREKIT_CONSTINIT_CHAINE std::string const kOperateurEstEgal = "\"EstEgal\",";
COREKIT_CONSTINIT_CHAINE std::string const kOperateurEtBinaire = "\"EtBinaire\",";

} // namespace nbk::constantes

// Outside the namespace, like its extern declaration; inside, it would be a different object.
COREKIT_CHARGE(kOrdrePileTemps) std::map<int32_t, int64_t> gPileTemps;

namespace nbk::constantes {

COREKIT_CHARGE(kOrdreAlphabetBase64)
std::string const kAlphabetBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

COREKIT_CHARGE(kOrdreConstantesChaineN) ChaineN const kPrefixeHexadecimal(u"0x", TagStatique{});
COREKIT_CHARGE(kOrdreConstantesChaineN) ChaineN const kGuillemet(u"\"", TagStatique{});
COREKIT_CHARGE(kOrdreConstantesChaineN) ChaineN const kGuillemetEchappe(u"\\\"", TagStatique{});
COREKIT_CHARGE(kOrdreConstantesChaineN) ChaineN const kSautLigne(u"\n", TagStatique{});
COREKIT_CHARGE(kOrdreConstantesChaineN) ChaineN const kSautLigneEchappe(u"\\n", TagStatique{});
COREKIT_CHARGE(kOrdreConstantesChaineN) ChaineN const kRetourChariot(u"\r", TagStatique{});
COREKIT_CHARGE(kOrdreConstantesChaineN) ChaineN const kRetourChariotEchappe(u"\\r", TagStatique{});
// '%' is not in the set, so escaping an already escaped text turns "%20" into "%2520".
COREKIT_CHARGE(kOrdreConstantesChaineN)
ChaineN const kCarsNonEchappesPourcent(u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789;/?:@&=+$,[]-_.!~*'()",
                                       TagStatique{});

COREKIT_CHARGE(kOrdreUniChaineVide) UniChaine const kUniChaineVide;
COREKIT_CHARGE(kOrdreChaineNNulle) ChaineN const kChaineNVide;

} // namespace nbk::constantes
