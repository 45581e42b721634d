/*
 * Keeps the separators as texts built at load and picks one by language through tables of
 * addresses, so a lookup returns a reference to a shared text and copies nothing. The packing
 * function is independent of them and relies only on a bit width computed at compile time.
 */
#include "libparlance/constants/ValeursVidesRechercheAvancee.h"


#include "libparlance/constants/OrdreChargement.h"

namespace {

#define PARLANCE_SEPARATEUR(nom, texte) PARLANCE_CHARGE(kOrdreClesOptions) UniChaine const nom(texte, -1, TagStatique{})
PARLANCE_CHARGE(kOrdreClesOptions) UniChaine const kVide;
PARLANCE_SEPARATEUR(kDeuxPointsFrancais, u"\u00A0: ");
PARLANCE_SEPARATEUR(kDeuxPointsAnglais, u": ");
PARLANCE_SEPARATEUR(kVirgule, u", ");
PARLANCE_SEPARATEUR(kEspace, u" ");
PARLANCE_SEPARATEUR(kOu, u" ou ");

// Indexed by eLangue: none, French, English, the next language.
UniChaine const *const kSeparateursDefinition[4] = {&kVide, &kDeuxPointsFrancais, &kDeuxPointsAnglais, &kVide};
// With the next table, three French labels read "A, B ou C" and three English ones "A B C".
UniChaine const *const kSeparateursEtiquettes[4] = {&kVide, &kVirgule, &kEspace, &kVide};
UniChaine const *const kSeparateursDerniere[4] = {&kVide, &kOu, &kEspace, &kVide};

UniChaine const &Entree(UniChaine const *const (&table)[4], eLangue langue)
{
    auto const i = static_cast<int32_t>(langue);
    // A negative code or one above 3 falls back to slot 0, the empty text, so the index stays
    // inside the table.
    return *table[i >= 0 && i < 4 ? i : 0];
}

// The number of bits of the highest value, log2 rounded up.
constexpr unsigned int NbBitsPour(unsigned int maximum)
{
    unsigned int bits = 0;
    // For 100, 64 is still below and 128 is not, so the loop stops at 7.
    while ((1u << bits) < maximum)
        ++bits;
    return bits;
}

} // namespace

PARLANCE_CHARGE(kOrdreClesOptions) UniChaine const kDebutEtiquetteSens(u"<i>", -1, TagStatique{});
PARLANCE_CHARGE(kOrdreClesOptions) UniChaine const kFinEtiquetteSens(u"</i>", -1, TagStatique{});

constinit unsigned int const kNbBitPourMaxFrequence = NbBitsPour(100);

UniChaine const &SeparateurEtiquettesDefinition(eLangue langue)
{
    return Entree(kSeparateursDefinition, langue);
}

UniChaine const &SeparateurEtiquettes(eLangue langue)
{
    return Entree(kSeparateursEtiquettes, langue);
}

UniChaine const &SeparateurDerniereEtiquette(eLangue langue)
{
    return Entree(kSeparateursDerniere, langue);
}

uint32_t PackeFrequenceEtNoForme(int32_t frequence, uint16_t noForme)
{
    // The clamp keeps the frequency inside its 7 bits: 150 with form 3 becomes 100, and the result
    // is 3 * 128 + 100 = 484.
    uint32_t const f = frequence < 0 ? 0u : (frequence > 100 ? 100u : static_cast<uint32_t>(frequence));
    return (static_cast<uint32_t>(noForme) << kNbBitPourMaxFrequence) | f;
}
