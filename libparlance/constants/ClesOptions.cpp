// The option keys of dictionary search and the identifiers of the advanced-search
// criteria and operators: UniChaine texts built while the library loads, in one
// group, since look-ups and other units' initialisers may read them at load.

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/constants/OrdreChargement.h"

// No semicolon ends the expansion, so each use supplies its own. The text goes in as a narrow
// literal read as UTF-8, whereas PARLANCE_IDENT takes its text with TagStatique; both put the
// object in the same load group, kOrdreClesOptions.
#define PARLANCE_CLE(nom, texte) \
    PARLANCE_CHARGE(kOrdreClesOptions) UniChaine const nom(texte, UniChaine::kCodageUTF8, -1)
#define PARLANCE_IDENT(nom, texte) PARLANCE_CHARGE(kOrdreClesOptions) UniChaine const nom(texte, -1, TagStatique{})

namespace rdico {
// The operator # turns the entry's name into the key's text, so CLE(X) defines X holding "X".
// Renaming an entry in the .inc therefore also changes the key that look-ups compare.
#define CLE(nom) PARLANCE_CLE(nom, #nom);
#include "libparlance/constants/OptionsRechercheDico.inc"
#undef CLE

// Unlike the keys above, these ChaineN texts are constinit: the compiler rejects them if they need
// code at load, so an initialiser in any unit can read them whatever the load order.
constinit nbk::ChaineN const kIdentDicoQuorvelFR(u"FR", TagStatique{});
// The text is "EN" although the name ends in AN.
constinit nbk::ChaineN const kIdentDicoQuorvelAN(u"EN", TagStatique{});
constinit nbk::ChaineN const kJokerEtoile(u"*", TagStatique{});
constinit nbk::ChaineN const kJokerEtoileDouble(u"**", TagStatique{});
constinit nbk::ChaineN const kJokerPointInterrogation(u"?", TagStatique{});
constinit nbk::ChaineN const kJokerAccoladeOuvrante(u"{", TagStatique{});
constinit nbk::ChaineN const kJokerAccoladeFermante(u"}", TagStatique{});
constinit nbk::ChaineN const kIdentGlossaireParticulier(u"C0286EBD-786C-402C-A7B7-9D7E9814D0F7", TagStatique{});
constinit nbk::ChaineN const kVersionGlossaire134(u"1.3.4", TagStatique{});
constinit nbk::ChaineN const kVersionGlossaire15(u"1.5", TagStatique{});
} // namespace rdico

// Here the text is written out beside the name, at global scope rather than in rdico, so renaming
// the constant leaves the key unchanged.
PARLANCE_CLE(PhonetiqueProvientDeGenerateur, "PhonetiqueProvientDeGenerateur");
PARLANCE_CLE(RechercheApproximative, "RechercheApproximative");

#define CRITERE(nom, ident, code, nomCritere, etiquette, type, langues, options, min, max, commentaire) \
    PARLANCE_IDENT(nom, ident);
#include "libparlance/constants/CriteresRechercheAvancee.inc"
#undef CRITERE
#define OPERATEUR(nom, ident, code, etiquette, comparaison) PARLANCE_IDENT(nom, ident);
#include "libparlance/constants/OperateursRechercheAvancee.inc"
#undef OPERATEUR

constinit nbk::ChaineN const kMotifEtoile(u"*", TagStatique{});
constinit nbk::ChaineN const kMotifEtoileInterrogation(u"*?", TagStatique{});
constinit nbk::ChaineN const kMotifInterrogationEtoile(u"?*", TagStatique{});
constinit nbk::ChaineN const kMotifAccoladeOuvrante(u"{", TagStatique{});
constinit nbk::ChaineN const kMotifAccoladeFermante(u"}", TagStatique{});
constinit nbk::ChaineN const kDebutMarqueAnagramme(u"<no-b>", TagStatique{});
constinit nbk::ChaineN const kFinMarqueAnagramme(u"</no-b>", TagStatique{});
