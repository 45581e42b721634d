/*
 * Writes and reads a compact index that gives, for an entry, the places where it occurs. The bytes
 * are a fixed header, a table of nbEntrees + 1 offsets, then the encoded lists end to end, with
 * fixed-size numbers in little-endian order. EcrisIndexDefLoc builds all of it in memory. On the
 * reading side, Lis checks the header and keeps pointers into the bytes without copying them, so
 * they must outlive the index. Occurrences then decodes one list at each call, and Locutions
 * filters its result.
 */
#include "modules/common/indexdefloc/IndexDefLoc.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <tuple>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/FichierMMap.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

namespace defloc {

namespace {

// Bits of an occurrence's kind byte beside the kind (bits 0 to 2).
constexpr uint8_t kBitDetails = 0x08;
constexpr uint8_t kMasqueIndicateurs = 0x0C; // the flags kept, stored two bits up
// The kind byte holds the kind in bits 0 to 2, the details mark in bit 3 and the flags in bits 4
// and 5 (0x0C << 2 = 0x30). Bits 6 and 7 must be zero, or the reader refuses the byte.
constexpr uint8_t kBitsLibres = 0xC0;

[[noreturn]] void Abime(std::string const &raison)
{
    throw nbk::exceptions::TableNonValide(
        UniChaine(("Index des définitions et locutions : " + raison).c_str(), UniChaine::kCodageUTF8));
}

// Built byte by byte, so the result depends neither on the machine's byte order nor on the
// alignment of p.
uint32_t Lis32(unsigned char const *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Overwrites four bytes that must already exist. It takes a position rather than a pointer because
// the vector may move in memory as the lists grow.
void Mets32(std::vector<unsigned char> &v, uint64_t position, uint32_t n)
{
    for (int i = 0; i < 4; ++i)
        v[position + i] = static_cast<unsigned char>(n >> (8 * i));
}

// Seven bits a byte, lowest first, with the high bit set on all but the last: 300 gives 0xAC 0x02,
// and 0 gives a single zero byte.
void EcrisNombre(std::vector<unsigned char> &v, uint32_t n)
{
    while (n >= 0x80) {
        v.push_back(static_cast<unsigned char>(n | 0x80));
        n >>= 7;
    }
    v.push_back(static_cast<unsigned char>(n));
}

// A cursor over one entry's list: every read stays inside it.
struct Curseur {
    // The next byte to read, and one past the last; entree serves only the error messages.
    unsigned char const *p;
    unsigned char const *fin;
    uint32_t entree;

    [[noreturn]] void Faute(char const *raison) const
    {
        Abime("entrée " + std::to_string(entree) + " : " + raison);
    }
    uint8_t Octet()
    {
        if (p >= fin)
            Faute("liste tronquée");
        return *p++;
    }
    uint32_t Nombre(uint32_t max)
    {
        uint64_t valeur = 0;
        for (int decalage = 0;; decalage += 7) {
            // Five bytes at most, with shifts 0 to 28. The fifth can carry the value up to 35
            // bits, hence the 64-bit accumulator and the comparison with max before narrowing.
            if (decalage > 28)
                Faute("nombre trop long");
            uint8_t const o = Octet();
            valeur |= uint64_t(o & 0x7F) << decalage;
            if ((o & 0x80) == 0)
                break;
        }
        if (valeur > max)
            Faute("nombre hors de son champ");
        return static_cast<uint32_t>(valeur);
    }
};

} // namespace

// All the fields take part, so equal occurrences end up side by side for std::unique. The article
// number must stay first: the writer stores differences between successive numbers, and Locutions
// relies on that order to drop repeats.
bool Occurrence::operator<(Occurrence const &autre) const
{
    return std::tie(numero, genre, indicateurs, indice, position, locution, secondLocution, indiceLocution,
                    indicateursLocution) < std::tie(autre.numero, autre.genre, autre.indicateurs, autre.indice,
                                                    autre.position, autre.locution, autre.secondLocution,
                                                    autre.indiceLocution, autre.indicateursLocution);
}

std::vector<unsigned char> EcrisIndexDefLoc(uint8_t langue, uint32_t nbEntrees,
                                            std::vector<std::vector<Occurrence>> listes)
{
    // With this count the 32-bit loop below, n <= nbEntrees, would never end.
    if (nbEntrees == std::numeric_limits<uint32_t>::max())
        throw std::invalid_argument("index: too many entries");
    if (listes.size() > uint64_t(nbEntrees) + 1)
        throw std::invalid_argument("index: a list for entry " + std::to_string(listes.size() - 1) +
                                    " beyond the " + std::to_string(nbEntrees) + " entries");
    // One more offset than entries, so that a list is bounded by two neighbours: 3 entries put the
    // data at 24 + 4 * 4 = 40. The zero fill also supplies the first offset and the header bytes
    // that nothing below sets.
    uint64_t const debutDonnees = kTailleEntete + 4 * (uint64_t(nbEntrees) + 1);
    std::vector<unsigned char> octets(debutDonnees, 0);
    std::memcpy(octets.data(), kMagie, 4);
    octets[4] = kVersion & 0xFF;
    octets[5] = kVersion >> 8;
    octets[6] = langue;
    uint64_t total = 0;
    for (uint32_t n = 1; n <= nbEntrees; ++n) {
        if (n < listes.size() && !listes[n].empty()) {
            std::vector<Occurrence> &liste = listes[n];
            std::sort(liste.begin(), liste.end());
            liste.erase(std::unique(liste.begin(), liste.end()), liste.end());
            uint32_t precedent = 0;
            for (Occurrence const &o : liste) {
                auto const faute = [n](std::string const &raison) {
                    throw std::invalid_argument("index: entry " + std::to_string(n) + ": " + raison);
                };
                if (o.numero == 0 || o.numero > nbEntrees)
                    faute("an article numbered " + std::to_string(o.numero));
                if (o.genre < kDefinition || o.genre > kHistorique)
                    faute("a place of kind " + std::to_string(int(o.genre)));
                // Once shifted by two, a stray flag would fall on other bits: 0x1 would alter the
                // kind, and 0x2 would read as the details mark.
                if ((o.indicateurs & ~kMasqueIndicateurs) != 0)
                    faute("flags " + std::to_string(int(o.indicateurs)));
                bool const details = o.locution != 0 || o.secondLocution != 0 || o.indiceLocution != 0 ||
                                     o.indicateursLocution != 0;
                // Articles 5, 5, 9 are stored as 5, 0, 4. The sort keeps the difference from going
                // below zero, and the first is at least 1 because number 0 was refused.
                EcrisNombre(octets, o.numero - precedent);
                precedent = o.numero;
                // A locution (2) with flag 0x4 and details gives 0x02 | 0x08 | 0x10 = 0x1A.
                // Without details, the four fields below are not written and the reader leaves
                // them at zero.
                octets.push_back(static_cast<unsigned char>(o.genre | (details ? kBitDetails : 0) |
                                                            (o.indicateurs << 2)));
                EcrisNombre(octets, o.indice);
                octets.push_back(o.position);
                if (details) {
                    EcrisNombre(octets, o.locution);
                    EcrisNombre(octets, o.secondLocution);
                    EcrisNombre(octets, o.indiceLocution);
                    octets.push_back(o.indicateursLocution);
                }
            }
            total += liste.size();
        }
        uint64_t const fin = octets.size() - debutDonnees;
        if (fin > std::numeric_limits<uint32_t>::max() || total > std::numeric_limits<uint32_t>::max())
            throw std::invalid_argument("index: more than 4 GB of lists");
        // Written for an entry without a list too: its end then equals the previous end, which the
        // reader takes as an empty list.
        Mets32(octets, kTailleEntete + 4 * uint64_t(n), static_cast<uint32_t>(fin));
    }
    // The total and the size of the lists are known only now; the total counts occurrences after
    // duplicates are removed.
    Mets32(octets, 8, nbEntrees);
    Mets32(octets, 12, static_cast<uint32_t>(total));
    Mets32(octets, 16, static_cast<uint32_t>(octets.size() - debutDonnees));
    return octets;
}

IndexDefLoc::IndexDefLoc(unsigned char const *octets, uint64_t taille, uint32_t nbEntreesAttendu)
{
    Lis(octets, taille, nbEntreesAttendu);
}

std::unique_ptr<IndexDefLoc> IndexDefLoc::Ouvre(UniChemin const &chemin, uint32_t nbEntreesAttendu)
{
    auto fichier = std::make_unique<nbk::FichierMMap>(chemin, 0);
    // The default constructor is private, out of reach of std::make_unique.
    std::unique_ptr<IndexDefLoc> index(new IndexDefLoc());
    index->Lis(static_cast<unsigned char const *>(fichier->Ptr()), fichier->Taille(), nbEntreesAttendu);
    // Moving the unique_ptr does not move the mapping, so the pointers set by Lis stay valid. If
    // Lis throws, the file and the index are both released on the way out.
    index->fichier = std::move(fichier);
    return index;
}

// Defined here because the header only declares FichierMMap, and unique_ptr needs the complete
// type to delete it.
IndexDefLoc::~IndexDefLoc() = default;

// The order of the checks matters: the header size comes before any header field is read, and the
// total size before the offset table is touched. The members are set last, once all the checks
// have passed.
void IndexDefLoc::Lis(unsigned char const *octets, uint64_t taille, uint32_t nbEntreesAttendu)
{
    if (octets == nullptr || taille < kTailleEntete)
        Abime("fichier tronqué avant la fin de l'en-tête");
    if (std::memcmp(octets, kMagie, 4) != 0)
        Abime("ce n'est pas un index des définitions et locutions");
    uint16_t const version = uint16_t(octets[4] | octets[5] << 8);
    if (version != kVersion)
        Abime("version " + std::to_string(version) + " inconnue");
    if (octets[6] != 1 && octets[6] != 2)
        Abime("langue " + std::to_string(octets[6]) + " inconnue");
    uint32_t const n = Lis32(octets + 8);
    uint64_t const debut = kTailleEntete + 4 * (uint64_t(n) + 1);
    uint64_t const tailleListes = Lis32(octets + 16);
    // An exact match, so extra bytes are refused as well as missing ones. The sum is done in 64
    // bits and cannot wrap for a large n.
    if (debut + tailleListes != taille)
        Abime("taille " + std::to_string(taille) + " au lieu de " + std::to_string(debut + tailleListes));
    if (nbEntreesAttendu != 0 && n != nbEntreesAttendu)
        Abime("fait pour " + std::to_string(n) + " entrées, le lexique en a " + std::to_string(nbEntreesAttendu));
    // Only the two ends of the table are checked here; the offsets between them are checked by
    // Occurrences for the entry asked.
    if (Lis32(octets + kTailleEntete) != 0 || Lis32(octets + debut - 4) != tailleListes)
        Abime("table des listes abîmée");
    langue = octets[6];
    nbEntrees = n;
    nbOccurrences = Lis32(octets + 12);
    decalages = octets + kTailleEntete;
    donnees = octets + debut;
    tailleDonnees = tailleListes;
}

void IndexDefLoc::Occurrences(uint32_t noEntree, std::vector<Occurrence> &occurrences) const
{
    if (noEntree == 0 || noEntree > nbEntrees)
        return;
    uint64_t const debut = Lis32(decalages + 4 * uint64_t(noEntree - 1));
    uint64_t const fin = Lis32(decalages + 4 * uint64_t(noEntree));
    // The offsets are clamped first so that the cursor's pointers stay within the data even when
    // the check below refuses them.
    Curseur c{donnees + std::min(debut, tailleDonnees), donnees + std::min(fin, tailleDonnees), noEntree};
    if (debut > fin || fin > tailleDonnees)
        c.Faute("liste hors du fichier");
    uint32_t numero = 0;
    std::size_t const avant = occurrences.size();
    try {
        while (c.p < c.fin) {
            Occurrence o;
            uint32_t const ecart = c.Nombre(nbEntrees);
            // numero never exceeds nbEntrees, so the subtraction cannot wrap: with 10 entries and
            // numero at 8, a gap of 3 is refused. A zero gap means the same article again, which
            // makes no sense for the first occurrence.
            if (ecart > nbEntrees - numero || (ecart == 0 && numero == 0))
                c.Faute("numéro d'article hors de l'index");
            numero += ecart;
            o.numero = numero;
            uint8_t const g = c.Octet();
            if ((g & kBitsLibres) != 0 || (g & 0x07) < kDefinition || (g & 0x07) > kHistorique)
                c.Faute("genre inconnu");
            o.genre = static_cast<Genre>(g & 0x07);
            // Undoes the writer's shift: 0x1A >> 2 is 6, and the mask leaves 0x4, dropping the
            // details mark.
            o.indicateurs = static_cast<uint8_t>((g >> 2) & kMasqueIndicateurs);
            o.indice = static_cast<uint16_t>(c.Nombre(0xFFFF));
            o.position = c.Octet();
            if ((g & kBitDetails) != 0) {
                o.locution = c.Nombre(std::numeric_limits<uint32_t>::max());
                o.secondLocution = c.Nombre(std::numeric_limits<uint32_t>::max());
                o.indiceLocution = static_cast<uint16_t>(c.Nombre(0xFFFF));
                o.indicateursLocution = c.Octet();
            }
            occurrences.push_back(o);
        }
    } catch (...) {
        // A damaged list gives nothing of itself.
        occurrences.resize(avant);
        throw;
    }
}

void IndexDefLoc::Locutions(uint32_t noEntree, std::vector<uint32_t> &numeros) const
{
    // The list is decoded in full first, so a damaged one throws before numeros is touched.
    std::vector<Occurrence> occurrences;
    Occurrences(noEntree, occurrences);
    std::size_t const avant = numeros.size();
    // Comparing with the last number is enough because the list is sorted by article. The avant
    // test keeps what the caller already had out of the comparison: if numeros came in ending with
    // 12, a first locution 12 is still appended.
    for (Occurrence const &o : occurrences)
        if (o.genre == kLocution && (numeros.size() == avant || numeros.back() != o.numero))
            numeros.push_back(o.numero);
}

} // namespace defloc
