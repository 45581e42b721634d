#include "libcorekit/tables/TableUniCaractere.h"

#include <cstdint>

#include "libcorekit/tables/OrdreChargement.h"

namespace {

// A run of equal flag words.
struct SuiteDrapeaux {
    uint16_t longueurMoinsUn;
    uint16_t indice;
};

// A run of a mapping field: for i < nombre, the field of debut + i * pas is valeur when
// constante is set, else debut + i * pas + valeur modulo 2^16.
struct PlageCorrespondance {
    uint16_t debut;
    uint16_t nombre;
    uint8_t pas;
    uint8_t constante;
    uint16_t valeur;
};

} // namespace

#include "libcorekit/tables/DonneesUniCaractere.inc"

alignas(64) InfoUniCaractere gInfoUniCaractere[kNbInfoUniCaractere];
int const gTailleListeSeparateurMots = kNbSeparateursMots;

namespace {

template <std::size_t N>
void Applique(InfoUniCaractere *table, PlageCorrespondance const (&plages)[N], char16_t InfoUniCaractere::*champ)
{
    for (PlageCorrespondance const &p : plages) {
        unsigned c = p.debut;
        for (unsigned i = 0; i < p.nombre; ++i, c += p.pas)
            table[c].*champ = p.constante ? p.valeur : static_cast<char16_t>(c + p.valeur);
    }
}

} // namespace

void nbk::DeploieTableUniCaractere(InfoUniCaractere *table)
{
    unsigned c = 0;
    for (SuiteDrapeaux const &s : kSuitesDrapeaux) {
        uint64_t const d = kPaletteDrapeaux[s.indice];
        for (unsigned fin = c + s.longueurMoinsUn + 1u; c < fin; ++c) {
            char16_t const u = static_cast<char16_t>(c);
            table[c] = InfoUniCaractere{d, u, u, u, u, u, u, u};
        }
    }
    Applique(table, kPlages_majuscule, &InfoUniCaractere::majuscule);
    Applique(table, kPlages_minuscule, &InfoUniCaractere::minuscule);
    Applique(table, kPlages_sansAccent, &InfoUniCaractere::sansAccent);
    Applique(table, kPlages_substitut, &InfoUniCaractere::substitut);
    Applique(table, kPlages_normaliseBlancsEtPonct, &InfoUniCaractere::normaliseBlancsEtPonct);
    Applique(table, kPlages_normaliseBlancs, &InfoUniCaractere::normaliseBlancs);
    // The comparison form is, by definition, these three mappings in a row.
    for (unsigned k = 0; k < kNbInfoUniCaractere; ++k)
        table[k].normaliseVariante = table[table[table[k].minuscule].sansAccent].normaliseBlancsEtPonct;
}

namespace {

struct DeploiementAuChargement {
    DeploiementAuChargement() { nbk::DeploieTableUniCaractere(gInfoUniCaractere); }
};

COREKIT_CHARGE(kOrdreTableCaracteres) DeploiementAuChargement sDeploiement;

} // namespace
