/*
 * Gathers records in a memory zone with a list of their starts, then writes header, index and data
 * as one block. Every start goes through AjouteDebut, which numbers the record and tracks the
 * largest start; the index width follows from that maximum. Ecris validates the whole before it
 * touches the output, so starts and zone may be filled in either order until then.
 */
#include "libcorekit/lexicon/EcrivainDonneesIndexeesParNo.h"

#include <algorithm>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Flux.h"
#include "libcorekit/foundation/FonctionMath.h"
#include "libcorekit/foundation/Serialiseur.h"

namespace nbk {

namespace {

[[noreturn]] void Refuse(std::u16string_view explication)
{
    throw exceptions::Exception(UniChaine(std::u16string_view(u"Données indexées non valides")),
                                UniChaine(explication));
}

// Least significant byte first: 300 on 4 bytes gives 2C 01 00 00. Higher bytes that do not fit are
// dropped, which is why Verifie bounds the values beforehand.
void MetsLE(unsigned char *p, uint64_t valeur, unsigned nbOctets)
{
    for (unsigned k = 0; k < nbOctets; ++k)
        p[k] = static_cast<unsigned char>(valeur >> (8 * k));
}

} // namespace

EcrivainDonneesIndexeesParNo::EcrivainDonneesIndexeesParNo(Version version_) : version(version_) {}

uint64_t EcrivainDonneesIndexeesParNo::AjouteDebut(uint64_t offset)
{
    debuts.push_back(offset);
    // Callers may give starts in any order, so the last one is not necessarily the largest.
    plusGrandDebut = std::max(plusGrandDebut, offset);
    return debuts.size() - 1;
}

uint64_t EcrivainDonneesIndexeesParNo::Ajoute(unsigned char const *octets, uint64_t n)
{
    zone.PositionneALaFin();
    // The start is the zone's size before writing. A record of no bytes therefore shares its start
    // with whatever is appended next.
    uint64_t const debut = zone.Taille();
    if (n)
        zone.Mets(octets, n);
    return AjouteDebut(debut);
}

uint64_t EcrivainDonneesIndexeesParNo::Ajoute(TamponMemoire const &enregistrement)
{
    return Ajoute(enregistrement.PreteDonneesBrutes(), enregistrement.Taille());
}

uint64_t EcrivainDonneesIndexeesParNo::AjouteInfos(std::span<uint32_t const> infos)
{
    zone.PositionneALaFin();
    // The position returned by EcrisInfos serves directly as the record's offset, since the zone
    // holds nothing but the data area.
    return AjouteDebut(EcrisInfos(zone, infos));
}

uint64_t EcrivainDonneesIndexeesParNo::EcrisInfos(FluxSortie &flux, std::span<uint32_t const> infos)
{
    uint64_t const debut = EcrisNbInfos(flux, infos.size());
    for (uint32_t info : infos)
        SerialiseurVarElias::Ecris(flux, uint64_t(info));
    return debut;
}

uint64_t EcrivainDonneesIndexeesParNo::EcrisNbInfos(FluxSortie &flux, uint64_t nbInfos)
{
    return SerialiseurVarElias::Ecris(flux, nbInfos);
}

uint8_t EcrivainDonneesIndexeesParNo::Largeur() const
{
    return debuts.empty() ? 0 : static_cast<uint8_t>(FonctionMath::NbOctetPourCoder(plusGrandDebut));
}

uint64_t EcrivainDonneesIndexeesParNo::TailleTotale() const
{
    // Changes with each addition, and a wider entry widens the whole index: 3 records, a largest
    // start of 300 and 310 data bytes give 13 + 3 x 2 + 310 = 329.
    return kTailleEntete + debuts.size() * Largeur() + zone.Taille();
}

// N and D each have 4 bytes in the header. Bounding the starts by the zone's size also keeps the
// width within the 4 bytes that the reader accepts. A start equal to the size passes.
void EcrivainDonneesIndexeesParNo::Verifie() const
{
    if (debuts.size() > 0xFFFFFFFFull)
        Refuse(u"Plus de 4 294 967 295 enregistrements.");
    if (zone.Taille() > 0xFFFFFFFFull)
        Refuse(u"La zone de données atteint 4 Gio.");
    if (plusGrandDebut > zone.Taille())
        Refuse(u"Un enregistrement commence hors de la zone de données.");
}

uint64_t EcrivainDonneesIndexeesParNo::Ecris(FluxSortie &sortie) const
{
    Verifie();
    uint64_t const n = debuts.size();
    uint64_t const d = zone.Taille();
    unsigned const w = Largeur();
    // Header and index in one piece, then the data area.
    std::vector<unsigned char> tete(kTailleEntete + n * w);
    std::copy(version.begin(), version.end(), tete.begin());
    // Offsets 4, 5 and 9 are those from which DonneesIndexeesParNo::Init reads W, N and D.
    tete[4] = static_cast<unsigned char>(w);
    MetsLE(&tete[5], n, 4);
    MetsLE(&tete[9], d, 4);
    unsigned char *p = tete.data() + kTailleEntete;
    for (uint64_t debut : debuts) {
        MetsLE(p, debut, w);
        p += w;
    }
    uint64_t const position = sortie.DonnePosition();
    sortie.Mets(tete.data(), tete.size());
    if (d)
        sortie.Mets(zone.PreteDonneesBrutes(), d);
    return position;
}

} // namespace nbk
