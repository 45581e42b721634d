/*
 * Reads and writes a table of fixed-width entries sorted by key, followed by the records they
 * point to. LisEntete must run first: it checks the header and sets the positions that the
 * look-ups then use without changing them. A look-up finds the entry by key, reads its offset, and
 * lends the bytes from there to the end of the data area. The writer gathers records and plain
 * addresses in sorted maps, and lays everything out only in Ecris, once the widths can be known.
 */
#include "libparlance/engine/IndexParCle.h"

#include <algorithm>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"

namespace {

[[noreturn]] void Invalide(char const *explication)
{
    throw nbk::exceptions::TableNonValide(UniChaine(explication, UniChaine::kCodageUTF8));
}

// Counts the bytes needed to hold the value, with 1 as the least: 0 and 255 give 1, 256 gives 2.
// The bound of 8 also prevents a shift by 64 bits, which is undefined.
unsigned LargeurPour(uint64_t valeur)
{
    unsigned n = 1;
    while (n < 8 && (valeur >> (8 * n)) != 0)
        ++n;
    return n;
}

} // namespace

void IndexParCle::LisEntete(nbk::FluxEntreeMemoire &donnees, uint64_t debut)
{
    nbk::TamponMemoire lecteur = donnees.NouveauTamponEnPretantDonnees();
    octets = lecteur.PreteDonneesBrutes();
    taille = lecteur.Taille();
    // Also refuses empty data, where even a start of 0 is out of range.
    if (debut >= taille)
        Invalide("Index par clé : début hors des données");
    lecteur.Positionne(debut);
    nbk::SerialiseurVarElias::Lis(lecteur, &nbEntrees);
    uint8_t k = 0;
    uint8_t w = 0;
    nbk::Serialiseur<unsigned char>::Lis(lecteur, &k);
    nbk::Serialiseur<unsigned char>::Lis(lecteur, &w);
    nbk::SerialiseurVarElias::Lis(lecteur, &tailleDonnees);
    // Besides bounding what LisNombre assembles, this makes the entry width at least 2, so the
    // division below cannot be by zero.
    if (k < 1 || k > 8 || w < 1 || w > 8)
        Invalide("Index par clé : largeur invalide");
    largeurCle = k;
    largeurDecalage = w;
    debutTable = lecteur.DonnePosition();
    longueurEntete = debutTable - debut;
    uint64_t const reste = taille - debutTable;
    // Divides instead of multiplying, because a huge count could overflow the product and pass.
    // With 30 bytes left and entries of 2 + 3 bytes, at most 6 entries are accepted.
    if (nbEntrees > reste / (largeurCle + largeurDecalage))
        Invalide("Index par clé : table des entrées tronquée");
    debutDonnees = debutTable + nbEntrees * (largeurCle + largeurDecalage);
    // The subtraction cannot wrap, since the previous check keeps debutDonnees within the data.
    if (tailleDonnees > taille - debutDonnees)
        Invalide("Index par clé : zone de données tronquée");
}

uint64_t IndexParCle::LisNombre(uint64_t position, unsigned largeur) const
{
    uint64_t valeur = 0;
    // Lowest byte first: 0x2C then 0x01 gives 0x2C + 0x100 = 300. Each byte is widened before the
    // shift, which can reach 56 bits.
    for (unsigned i = 0; i < largeur; ++i)
        valeur |= static_cast<uint64_t>(octets[position + i]) << (8 * i);
    return valeur;
}

// Keys are strictly increasing integers, so two entries i < j hold keys at least
// j - i apart, and word numbers spread nearly evenly: a guess in proportion to
// the key between the bounds lands on or next to the entry, where a bisection
// would touch some seventeen cache lines of a large table. A few guesses, then
// bisection, so that an uneven or damaged table costs no more than a bisection
// and every read stays inside the table.
bool IndexParCle::TrouveEntree(uint64_t cle, uint64_t &position) const
{
    // Without this, the last index below would wrap around to a huge value.
    if (nbEntrees == 0)
        return false;
    uint64_t const largeurEntree = largeurCle + largeurDecalage;
    auto cleA = [&](uint64_t i) { return LisNombre(debutTable + i * largeurEntree, largeurCle); };
    uint64_t bas = 0;
    uint64_t haut = nbEntrees - 1;
    uint64_t cleBas = cleA(bas);
    uint64_t cleHaut = cleA(haut);
    for (int essai = 0; essai < 4; ++essai) {
        // Testing the bounds here means that later steps need only look strictly between them.
        if (cle == cleBas || cle == cleHaut) {
            position = debutTable + (cle == cleBas ? bas : haut) * largeurEntree;
            return true;
        }
        // A gap below 2 leaves no entry between the bounds, and the clamp below needs at least
        // one.
        if (cle < cleBas || cle > cleHaut || haut - bas < 2)
            return false;
        // Both differences are positive here. The guess needs no exactness: it is
        // kept strictly between the bounds.
        double const part = static_cast<double>(cle - cleBas) / static_cast<double>(cleHaut - cleBas);
        // With keys 10, 20, 30, 40, 50 and 40 sought, part is 30 / 40 = 0.75 and pas is 3, so the
        // first guess reads entry 3, which holds 40.
        auto const pas = static_cast<uint64_t>(part * static_cast<double>(haut - bas));
        // Excluding both bounds makes each failed guess shrink the interval, even when the
        // proportion rounds to 0.
        uint64_t const milieu = std::clamp<uint64_t>(bas + std::min(pas, haut - bas), bas + 1, haut - 1);
        uint64_t const lue = cleA(milieu);
        if (lue == cle) {
            position = debutTable + milieu * largeurEntree;
            return true;
        }
        if (lue < cle) {
            bas = milieu;
            cleBas = lue;
        } else {
            haut = milieu;
            cleHaut = lue;
        }
    }
    // Bisection strictly between the two bounds already read.
    uint64_t debut = bas + 1;
    // The end is exclusive: the entry at haut has already been compared.
    uint64_t fin = haut;
    while (debut < fin) {
        uint64_t const milieu = debut + (fin - debut) / 2;
        uint64_t const lue = cleA(milieu);
        if (lue < cle) {
            debut = milieu + 1;
        } else if (lue > cle) {
            fin = milieu;
        } else {
            position = debutTable + milieu * largeurEntree;
            return true;
        }
    }
    return false;
}

bool IndexParCle::ChercheOctets(uint64_t cle, unsigned char const *&debut, uint64_t &nb) const
{
    uint64_t position = 0;
    if (!TrouveEntree(cle, position))
        return false;
    // The offset is checked to be below the size of the data area, so at least one byte is lent.
    uint64_t const decalage = DecalageA(position);
    debut = octets + debutDonnees + decalage;
    nb = tailleDonnees - decalage;
    return true;
}

uint64_t IndexParCle::DecalageA(uint64_t position) const
{
    uint64_t const decalage = LisNombre(position + largeurCle, largeurDecalage);
    if (decalage >= tailleDonnees)
        Invalide("Index par clé : décalage hors de la zone de données");
    return decalage;
}

// The buffer starts at the beginning of the whole data, not at the record, so positions in it are
// absolute. The cast only satisfies the constructor's parameter type.
void IndexParCle::EnregistrementA(uint64_t position, nbk::TamponMemoire &enregistrement) const
{
    uint64_t const decalage = DecalageA(position);
    // The buffer ends with the data area: a record cannot be read past it.
    enregistrement = nbk::TamponMemoire(reinterpret_cast<char *>(const_cast<unsigned char *>(octets)),
                                        debutDonnees + tailleDonnees, false);
    enregistrement.Positionne(debutDonnees + decalage);
}

bool IndexParCle::Cherche(uint64_t cle, nbk::TamponMemoire &enregistrement) const
{
    uint64_t position = 0;
    if (!TrouveEntree(cle, position))
        return false;
    EnregistrementA(position, enregistrement);
    return true;
}

uint64_t IndexParCle::CleEntree(uint64_t i) const
{
    if (i >= nbEntrees)
        Invalide("Index par clé : entrée hors de la table");
    return LisNombre(debutTable + i * (largeurCle + largeurDecalage), largeurCle);
}

void IndexParCle::EnregistrementEntree(uint64_t i, nbk::TamponMemoire &enregistrement) const
{
    if (i >= nbEntrees)
        Invalide("Index par clé : entrée hors de la table");
    EnregistrementA(debutTable + i * (largeurCle + largeurDecalage), enregistrement);
}

bool IndexParCle::ChercheAdresse(uint64_t cle, uint64_t &adresse) const
{
    uint64_t position = 0;
    if (!TrouveEntree(cle, position))
        return false;
    // Bypasses DecalageA on purpose, as that would throw on a value that is not an offset.
    adresse = LisNombre(position + largeurCle, largeurDecalage);
    return true;
}

void EcrivainIndexParCle::AjouteAdresse(uint64_t cle, uint64_t adresse)
{
    // A key lives in one map only, so the last call for it decides what Ecris writes.
    enregistrements.erase(cle);
    adresses.insert_or_assign(cle, adresse);
}

void EcrivainIndexParCle::Ajoute(uint64_t cle, nbk::TamponMemoire const &enregistrement)
{
    adresses.erase(cle);
    nbk::TamponMemoire copie;
    enregistrement.EcrisDonneesBrutes(copie);
    enregistrements.insert_or_assign(cle, std::move(copie));
}

uint64_t EcrivainIndexParCle::Ecris(nbk::FluxSortie &sortie) const
{
    uint64_t const debut = sortie.DonnePosition();
    // Every entry in key order: a record's offset, or an address given as it is.
    std::map<uint64_t, uint64_t> entrees(adresses);
    uint64_t tailleDonnees = 0;
    for (auto const &[cle, octets] : enregistrements) {
        // Offsets are the running total of the sizes: records of 5 and 3 bytes get 0 and 5, for an
        // area of 8 bytes.
        entrees[cle] = tailleDonnees;
        tailleDonnees += octets.Taille();
    }
    uint64_t plusGrandeAdresse = 0;
    uint64_t plusGrandeCle = 0;
    for (auto const &[cle, adresse] : entrees) {
        // The map is walked in ascending order, so the last key is the greatest. Addresses follow
        // no such order and need the maximum.
        plusGrandeCle = cle;
        plusGrandeAdresse = std::max(plusGrandeAdresse, adresse);
    }
    unsigned char const largeurCle = static_cast<unsigned char>(LargeurPour(plusGrandeCle));
    unsigned char const largeurDecalage = static_cast<unsigned char>(LargeurPour(plusGrandeAdresse));
    // The four header fields must keep the order in which LisEntete reads them. An empty index
    // still gets widths of 1, which the reader accepts.
    nbk::SerialiseurVarElias::Ecris(sortie, entrees.size());
    nbk::Serialiseur<unsigned char>::Ecris(sortie, largeurCle);
    nbk::Serialiseur<unsigned char>::Ecris(sortie, largeurDecalage);
    nbk::SerialiseurVarElias::Ecris(sortie, tailleDonnees);
    for (auto const &[cle, adresse] : entrees) {
        nbk::SerialiseNombreSurNbOctets::Ecris(sortie, cle, largeurCle);
        nbk::SerialiseNombreSurNbOctets::Ecris(sortie, adresse, largeurDecalage);
    }
    // Must walk the records in the same order as the loop that summed their sizes, or the offsets
    // would point to other records.
    for (auto const &[cle, octets] : enregistrements)
        octets.EcrisDonneesBrutes(sortie);
    return sortie.DonnePosition() - debut;
}
