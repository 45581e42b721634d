/*
 * Works on inflection lists in place: Taille finds the end mark, and the functions that insert,
 * copy, search or convert build on it or test the mark themselves. Insertion relies on the list
 * being sorted already and keeps it so, whereas conversion from a plain list keeps the order it is
 * given. The functions at the end pack a sense and translation pair into one number and compute
 * the error budget of multi-word expressions.
 */
#include "libparlance/prisms/FlexionsDico.h"

#include <algorithm>

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcFlexionsDico, "quorvel.parlance.flexions", QtWarningMsg)

namespace rdico {

namespace {

uint8_t &No(typFlexionRegion &e)
{
    return e.octets[kOctetNoFlexion];
}
uint8_t No(typFlexionRegion const &e)
{
    return e.octets[kOctetNoFlexion];
}
uint8_t &Regions(typFlexionRegion &e)
{
    return e.octets[kOctetRegions];
}
uint8_t Regions(typFlexionRegion const &e)
{
    return e.octets[kOctetRegions];
}

// The number of entries before the end mark, at most nine: a list whose end mark
// was overwritten still stops at the ninth.
std::size_t Taille(typFlexionRegion const *entrees)
{
    // For inflections 3 and 7 followed by 255 the result is 2. The cap also means that a caller
    // writing an end mark at the returned index stays within the ten entries.
    std::size_t n = 0;
    while (n < kMaxNosFlexions && No(entrees[n]) != kFinListeNosFlexions)
        ++n;
    return n;
}

} // namespace

void AjouteUniqueEtTrieListeNosFlexions(ListeNosFlexions &liste, typFlexionRegion const &entree)
{
    // Adding 5 to the list 3, 9, 255 stops at place 1; 9 and the end mark each move one on, giving
    // 3, 5, 9, 255.
    std::size_t const taille = Taille(liste);
    std::size_t place = 0;
    while (place < taille && No(liste[place]) < No(entree))
        ++place;
    // Tested before the full-list check, because merging needs no room: a list of nine still gains
    // regions. Regions 1 and 2 become 3; the other bytes of the entry already present stay as they
    // were.
    if (place < taille && No(liste[place]) == No(entree)) {
        Regions(liste[place]) |= Regions(entree);
        return;
    }
    // Past this test the size is at most 8, so the end mark moves to index 9 at most, the last
    // entry of the array.
    if (taille >= kMaxNosFlexions) {
        qCWarning(lcFlexionsDico) << "Inflection" << No(entree) << "dropped: the list is full";
        return;
    }
    // The entries from that place to the end mark, included, move one place on.
    std::copy_backward(liste + place, liste + taille + 1, liste + taille + 2);
    liste[place] = entree;
}

void AjouteUniqueEtTrieListeNosFlexions(ListeNosFlexions &liste, ListeNosFlexions const &autre)
{
    // A copy first: the other list may be this one.
    ListeNosFlexions source;
    std::copy(autre, autre + kTailleListeNosFlexions, source);
    for (std::size_t i = 0, n = Taille(source); i < n; ++i)
        AjouteUniqueEtTrieListeNosFlexions(liste, source[i]);
}

bool CompareNosFlexions(ListeNosFlexions const &a, ListeNosFlexions const &b)
{
    return std::equal(a, a + kTailleListeNosFlexions, b);
}

void CopieListeNosFlexions(ListeNosFlexions &destination, ListeNosFlexions const &source)
{
    // Destination entries beyond the new end mark keep their former bytes, which
    // CompareNosFlexions still takes into account.
    std::size_t const n = Taille(source);
    std::copy(source, source + n, destination);
    No(destination[n]) = kFinListeNosFlexions;
}

bool ListeNosFlexionsAUneFlexion(ListeNosFlexions const &liste)
{
    return No(liste[1]) == kFinListeNosFlexions;
}

bool ListeNosFlexionsContient(ListeNosFlexions const &liste, uint8_t flexion)
{
    std::size_t const n = Taille(liste);
    return std::any_of(liste, liste + n, [flexion](typFlexionRegion const &e) { return No(e) == flexion; });
}

std::size_t ListeNosFlexionsTaille(unsigned char const *entrees)
{
    std::size_t n = 0;
    // Raw entries are four bytes apart with the inflection number first, hence the step of 4. A
    // null pointer leaves the size at 0, so the raw search that uses it answers false.
    if (entrees != nullptr)
        while (n < kMaxNosFlexions && entrees[4 * n] != kFinListeNosFlexions)
            ++n;
    return n;
}

bool ListeNosFlexionsContient(unsigned char const *entrees, uint8_t flexion)
{
    for (std::size_t i = 0, n = ListeNosFlexionsTaille(entrees); i < n; ++i)
        if (entrees[4 * i] == flexion)
            return true;
    return false;
}

bool ListeNosFlexionsEstVide(ListeNosFlexions const &liste)
{
    return No(liste[0]) == kFinListeNosFlexions;
}

std::size_t ListeNosFlexionsTaille(ListeNosFlexions const &liste)
{
    return Taille(liste);
}

void TrListeCEnListeNosFlexions(nbk::ListeC<uint8_t> const *source, ListeNosFlexions &liste)
{
    // Declared outside the loop because it then places the end mark: at 0 for a null or empty
    // source, at 9 at most. Values past the ninth are dropped.
    std::size_t n = 0;
    if (source != nullptr)
        for (; n < source->Taille() && n < kMaxNosFlexions; ++n)
            No(liste[n]) = (*source)[n];
    No(liste[n]) = kFinListeNosFlexions;
}

nbk::ListeC<uint8_t> TrListeNosFlexionsEnListeC(ListeNosFlexions const &liste)
{
    // Only the inflection numbers survive; regions and the other bytes are lost on the way.
    nbk::ListeC<uint8_t> r;
    for (std::size_t i = 0, n = Taille(liste); i < n; ++i)
        r.Ajoute(No(liste[i]));
    return r;
}

void VideListeNosFlexions(ListeNosFlexions &liste)
{
    No(liste[0]) = kFinListeNosFlexions;
}

bool ListeNosFlexionsPrecede(ListeNosFlexions const &a, ListeNosFlexions const &b)
{
    if (No(a[0]) == 0)
        return true;
    if (No(b[0]) == 0)
        return false;
    for (std::size_t i = 0; i < kMaxNosFlexions; ++i) {
        bool const finA = No(a[i]) == kFinListeNosFlexions;
        bool const finB = No(b[i]) == kFinListeNosFlexions;
        // At the first end mark, the list that ends alone comes first: 3 precedes 3, 5. When both
        // end together they are equal and neither precedes.
        if (finA || finB)
            return finA && !finB;
        if (No(a[i]) != No(b[i]))
            return No(a[i]) < No(b[i]);
    }
    return false;
}

uint16_t PaireNoSensIndexTradAPertinence(std::pair<uint8_t, uint8_t> paire)
{
    // Sense 3 with translation 5 gives 3 * 256 + 5 = 773. The largest pair, 255 and 255, gives
    // 65535, so the result always fits, and numbers sort by sense first.
    return static_cast<uint16_t>(paire.first * 256u + paire.second);
}

std::pair<uint8_t, uint8_t> PertinenceAPaireNoSensIndexTrad(uint16_t pertinence)
{
    // The high byte is the sense and the low byte the translation: 773 gives back 3 and 5.
    return {static_cast<uint8_t>(pertinence >> 8), static_cast<uint8_t>(pertinence & 0xFF)};
}

uint8_t AjusteNbErreursPourLocutions(uint8_t erreurs, std::size_t nbMots)
{
    // One error per word over three words allows 6; two errors would give 12, cut to 8. With no
    // error per word, two words allow 4 and four words are cut from 8 to 6. The minimum is taken
    // before narrowing to a byte.
    if (erreurs != 0)
        return static_cast<uint8_t>(std::min<std::size_t>(2u * erreurs * nbMots, 8));
    return static_cast<uint8_t>(std::min<std::size_t>(2u * nbMots, 6));
}

} // namespace rdico
