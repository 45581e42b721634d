/*
 * Reads, writes and compares the records of the expression index, and decides which related words
 * a kind of dictionary shows. Each Lis takes the fields in the exact order in which the matching
 * Ecris puts them, so the two must change together. Numbers pass through a range check on reading,
 * and a record is assigned once all its fields have been read.
 */
#include "libparlance/prisms/AnalogieLocution.h"

#include <limits>
#include <string_view>
#include <tuple>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Flux.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/personal/PrefsLing.h"

namespace indexdefloc {

namespace {

// An Elias number read into a field of type T. The stream's own 32- and 16-bit
// readers keep the low bits of a larger number; a damaged file must not turn
// into another word number, so a number that does not fit is refused.
template <typename T>
T LisElias(nbk::FluxEntree &flux)
{
    uint64_t valeur = 0;
    nbk::SerialiseurVarElias::Lis(flux, &valeur);
    // The value is read at 64 bits so that this test sees all of it: for a 16-bit field 65535
    // passes and 65536 throws, where a plain cast would give 0.
    if (valeur > std::numeric_limits<T>::max())
        throw nbk::exceptions::ErreurDeserialisation(
            UniChaine(std::u16string_view(u"Nombre trop grand pour son champ dans l'index des locutions")));
    return static_cast<T>(valeur);
}

uint8_t LisOctet(nbk::FluxEntree &flux)
{
    unsigned char octet = 0;
    nbk::Serialiseur<unsigned char>::Lis(flux, &octet);
    return octet;
}

void EcrisOctet(nbk::FluxSortie &flux, uint8_t octet)
{
    nbk::Serialiseur<unsigned char>::Ecris(flux, octet);
}

} // namespace

uint64_t AnalogieMot::Ecris(nbk::FluxSortie &flux) const
{
    // The first write gives the start of the record, so noMot must stay first for the returned
    // position to be right.
    uint64_t const debut = nbk::SerialiseurVarElias::Ecris(flux, uint64_t(noMot));
    EcrisOctet(flux, typeRelation);
    EcrisOctet(flux, position);
    EcrisOctet(flux, indicateurs);
    nbk::SerialiseurVarElias::Ecris(flux, uint64_t(noSecondaire));
    return debut;
}

void AnalogieMot::Lis(nbk::FluxEntree &flux)
{
    // Read whole before anything is stored, so that a damaged record leaves this
    // one as it was.
    AnalogieMot lu;
    lu.noMot = LisElias<uint32_t>(flux);
    lu.typeRelation = LisOctet(flux);
    lu.position = LisOctet(flux);
    lu.indicateurs = LisOctet(flux);
    lu.noSecondaire = LisElias<uint16_t>(flux);
    // The whole record is assigned below, and the stream holds no language: without this copy, a
    // language set before the read would fall back to 0.
    lu.reserve = reserve;
    *this = lu;
}

bool AnalogieMot::operator==(AnalogieMot const &autre) const
{
    return noMot == autre.noMot && typeRelation == autre.typeRelation && position == autre.position &&
           noSecondaire == autre.noSecondaire;
}

bool AnalogieMot::EquivalentSaufPos(AnalogieMot const &autre) const
{
    // Never true together with operator==, since one needs equal positions and the other different
    // ones.
    return noMot == autre.noMot && typeRelation == autre.typeRelation && noSecondaire == autre.noSecondaire &&
           position != autre.position;
}

bool AnalogieMot::operator<(AnalogieMot const &autre) const
{
    // Indicators weigh more than position: for the same word and relation, indicators 0 at
    // position 9 sorts before indicators 4 at position 1.
    return std::tie(noMot, typeRelation, indicateurs, noSecondaire, position) <
           std::tie(autre.noMot, autre.typeRelation, autre.indicateurs, autre.noSecondaire, autre.position);
}

uint64_t InfoLocutionAnalogie::Ecris(nbk::FluxSortie &flux) const
{
    uint64_t const debut = nbk::SerialiseurVarElias::Ecris(flux, uint64_t(noPremier));
    nbk::SerialiseurVarElias::Ecris(flux, uint64_t(noSecond));
    nbk::SerialiseurVarElias::Ecris(flux, uint64_t(noTroisieme));
    EcrisOctet(flux, indicateur);
    return debut;
}

void InfoLocutionAnalogie::Lis(nbk::FluxEntree &flux)
{
    InfoLocutionAnalogie lu;
    lu.noPremier = LisElias<uint32_t>(flux);
    lu.noSecond = LisElias<uint32_t>(flux);
    lu.noTroisieme = LisElias<uint16_t>(flux);
    lu.indicateur = LisOctet(flux);
    *this = lu;
}

bool AnalogieMotEstOKPourDico(PrefsLingPub const &prefs, AnalogieMot const &analogie, eTypeDico type)
{
    // Both preference tests come before the kind, so a hidden word stays hidden in each kind. With
    // indicators 0xC, a word has to pass both.
    if ((analogie.indicateurs & AnalogieMot::kSoumisAuFiltrage) != 0 && prefs.DonneNiveauFiltrage() == 1)
        return false;
    if ((analogie.indicateurs & AnalogieMot::kPatrimoineMondial) != 0 && !prefs.AffichePatrimoinesMondiaux())
        return false;
    // A word of relation type 3 is shown for kTypeDicoRelies and refused for kTypeDicoRelationUn;
    // type 0 is refused by both.
    switch (type) {
    case kTypeDicoRelies: return analogie.typeRelation != 0;
    case kTypeDicoRelationUn: return analogie.typeRelation == 1;
    default: return false;
    }
}

bool EstTypeRelationLexicale(unsigned int type)
{
    return type >= 2 && type <= 7;
}

} // namespace indexdefloc
