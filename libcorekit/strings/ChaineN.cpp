/*
 * Keeps UTF-16 text in one of four forms: null, borrowed static text, a short text held in the
 * object itself, or a reference-counted block that copies share until one of them writes.
 * Appending goes through Assure, which finds room, then AssureAccesExclusif, which detaches a
 * shared block, and only then writes the units, the terminator and the length. The length and the
 * form sit together in longueurEtType, so zeroing that field makes a string null. Reads work on
 * every form, while writes need the local or the block form.
 */
#include "libcorekit/strings/ChaineN.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/UnitesChaineN_p.h"

namespace nbk {

constinit ChaineN const kChaineNNulle;

namespace {

// Read by null strings: one zero unit.
constexpr char16_t kTexteVide[1] = {0};

// The smallest even capacity strictly greater than n: room for n units and a terminator.
std::size_t CapaciteAjustee(std::size_t n)
{
    // For 12 units this gives 14, and for 13 also 14: the terminator fits in both cases.
    return (n + 2) & ~std::size_t(1);
}

using detail::CopieUnites;
using detail::LongueurTexte;

StockageDynamique *NouveauBloc(std::size_t capacite)
{
    // Two header words plus the units, with no overflow of the byte count.
    constexpr std::size_t kCapaciteMax = (SIZE_MAX - sizeof(StockageDynamique)) / sizeof(char16_t);
    // Tested before the multiplication below, which could otherwise wrap and obtain a block far
    // too small.
    if (capacite > kCapaciteMax)
        throw std::bad_alloc();
    // The memory comes from malloc because Assure may later hand the block to realloc; RelacheBloc
    // therefore frees it with free, not delete.
    void *memoire = std::malloc(sizeof(StockageDynamique) + capacite * sizeof(char16_t));
    if (memoire == nullptr)
        throw std::bad_alloc();
    return new (memoire) StockageDynamique(capacite);
}

// Gives up one reference; the block is destroyed only when EnleveReference reports true, so other
// strings sharing it keep their text.
void RelacheBloc(StockageDynamique *bloc)
{
    if (bloc->EnleveReference()) {
        bloc->~StockageDynamique();
        std::free(bloc);
    }
}

void VerifieLongueur(std::size_t n)
{
    if (n > ChaineN::kLongueurMax)
        throw std::length_error("nbk::ChaineN: length beyond 2^62 - 1 units");
}

} // namespace

// --- Construction and destruction -------------------------------------------

ChaineN::ChaineN(char16_t c) : stockage{}, longueurEtType(0)
{
    // A zero c still gives a string of length 1: the length is stored, not found by looking for a
    // terminator.
    stockage.local[0] = c;
    MetsTypeEtLongueur(kStockageLocal, 1);
}

ChaineN::ChaineN(char16_t const *texte) : ChaineN(texte, LongueurTexte(texte)) {}

ChaineN::ChaineN(char16_t const *texte, std::size_t n) : stockage{}, longueurEtType(0)
{
    // Must come before n + 1 is computed: the largest std::size_t would wrap to 0 there and pass
    // for a short text.
    VerifieLongueur(n);
    char16_t *cars;
    // The terminator counts against the local buffer: 11 units stay in the object, 12 go to a
    // block of capacity 14.
    if (n + 1 > kSeuilStockageLocalOptimisay) {
        stockage.bloc = NouveauBloc(CapaciteAjustee(n));
        cars = stockage.bloc->Cars();
        MetsTypeEtLongueur(kStockageDynamique, n);
    } else {
        cars = stockage.local;
        MetsTypeEtLongueur(kStockageLocal, n);
    }
    if (n > 0)
        CopieUnites(cars, texte, n);
    cars[n] = 0;
}

ChaineN::ChaineN(std::u16string_view v) : ChaineN(v.data(), v.size()) {}

// Takes over the caller's reference without adding one. Neither units nor terminator are written
// here, so the block must already hold them. If the length is refused, the exception leaves the
// block with the caller.
ChaineN::ChaineN(StockageDynamique *bloc, std::size_t longueur) : stockage{}, longueurEtType(0)
{
    VerifieLongueur(longueur);
    stockage.bloc = bloc;
    MetsTypeEtLongueur(kStockageDynamique, longueur);
}

ChaineN::ChaineN(ChaineN const &autre) : stockage{}, longueurEtType(0)
{
    CopieChamps(autre);
}

ChaineN::ChaineN(ChaineN &&autre) noexcept : stockage(autre.stockage), longueurEtType(autre.longueurEtType)
{
    // The source becomes null, so its destructor does not release the block that now belongs to
    // this string.
    autre.longueurEtType = 0;
}

ChaineN::~ChaineN()
{
    Libere();
}

// Leaves the fields as they were, still naming the released block: a caller that goes on using the
// string must overwrite them at once.
void ChaineN::Libere()
{
    if (DonneTypeStockage() == kStockageDynamique)
        RelacheBloc(stockage.bloc);
}

// Overwrites the fields without releasing what they held, so any earlier block must have gone
// through Libere first. A block gains a reference, while a borrowed text is shared by pointer
// alone.
void ChaineN::CopieChamps(ChaineN const &autre)
{
    stockage = autre.stockage;
    longueurEtType = autre.longueurEtType;
    if (DonneTypeStockage() == kStockageDynamique)
        stockage.bloc->AjouteReference();
}

bool ChaineN::PointeDansStockage(char16_t const *p) const
{
    char16_t const *debut = Cars();
    // std::less_equal orders pointers even into unrelated arrays, where the built-in comparison
    // guarantees nothing.
    std::less_equal<char16_t const *> avantOuEgal;
    return avantOuEgal(debut, p) && !avantOuEgal(debut + Capacite(), p);
}

// --- Assignment and reset ---------------------------------------------------

ChaineN &ChaineN::operator=(ChaineN const &autre)
{
    Mets(autre);
    return *this;
}

ChaineN &ChaineN::operator=(ChaineN &&autre) noexcept
{
    // On a self-move, Libere could free the very block whose pointer is then copied back.
    if (this != &autre) {
        Libere();
        stockage = autre.stockage;
        longueurEtType = autre.longueurEtType;
        autre.longueurEtType = 0;
    }
    return *this;
}

void ChaineN::Mets(ChaineN const &autre)
{
    if (this == &autre)
        return;
    // Both already share the block, so dropping and retaking a reference would change nothing.
    // Appending detaches a shared block before it changes the length.
    if (DonneTypeStockage() == kStockageDynamique && autre.DonneTypeStockage() == kStockageDynamique &&
        stockage.bloc == autre.stockage.bloc)
        return;
    Libere();
    CopieChamps(autre);
}

void ChaineN::Mets(char16_t const *texte)
{
    if (texte == nullptr) {
        Vide();
        return;
    }
    Mets(texte, LongueurTexte(texte));
}

// Starts again from the null form, so the former capacity is not kept and a short text returns to
// the local buffer. An allocation that fails after Vide leaves the string null.
void ChaineN::Mets(char16_t const *texte, std::size_t n)
{
    // A text taken from this very string must outlive the release of its storage.
    if (n > 0 && PointeDansStockage(texte)) {
        std::u16string copie(texte, n);
        Vide();
        AjouteUniCars(copie.data(), n);
        return;
    }
    Vide();
    AjouteUniCars(texte, n);
}

void ChaineN::Vide()
{
    Libere();
    longueurEtType = 0;
}

// --- Storage ----------------------------------------------------------------

StockageDynamique *ChaineN::AlloueStockageDynamique(std::size_t n)
{
    // Only rounds up to even, 13 to 14 but 12 to 12: unlike CapaciteAjustee it adds nothing for a
    // terminator, which n must include.
    return NouveauBloc((n + 1) & ~std::size_t(1));
}

std::size_t ChaineN::Capacite() const
{
    switch (DonneTypeStockage()) {
    case kStockageLocal:
        return kSeuilStockageLocalOptimisay;
    case kStockageDynamique:
        return stockage.bloc->capacite;
    default:
        // Null and borrowed texts report their length alone, without the terminator; DonneUniCar
        // takes its bound from this.
        return Longueur();
    }
}

uint64_t ChaineN::NbReferences() const
{
    return DonneTypeStockage() == kStockageDynamique ? stockage.bloc->NbReferences() : 0;
}

// Checks the form but not the sharing: call AssureAccesExclusif before writing through the
// pointer.
char16_t *ChaineN::Cars()
{
    switch (DonneTypeStockage()) {
    case kStockageLocal:
        return stockage.local;
    case kStockageDynamique:
        return stockage.bloc->Cars();
    default:
        // Internal error: the writing protocol owns its storage before writing.
        throw 1;
    }
}

char16_t const *ChaineN::Cars() const
{
    switch (DonneTypeStockage()) {
    case kStockageNul:
        // A null string thus reads as an empty terminated text, never as a null pointer.
        return kTexteVide;
    case kStockageStatique:
        return stockage.statique;
    case kStockageLocal:
        return stockage.local;
    case kStockageDynamique:
    default:
        return stockage.bloc->Cars();
    }
}

// Moves the text, whatever its form, into a new block held by this string alone. The capacity must
// exceed the length, to leave room for the terminator.
void ChaineN::PasseEnBloc(std::size_t capacite)
{
    std::size_t const longueur = Longueur();
    // Allocated before anything is released: a failure leaves the string intact, and the old
    // storage is still there to copy from.
    StockageDynamique *bloc = NouveauBloc(capacite);
    // The const overload is needed, as the other one throws for null and borrowed texts.
    char16_t const *source = static_cast<ChaineN const *>(this)->Cars();
    if (longueur > 0)
        CopieUnites(bloc->Cars(), source, longueur);
    bloc->Cars()[longueur] = 0;
    Libere();
    stockage.bloc = bloc;
    MetsTypeEtLongueur(kStockageDynamique, longueur);
}

// Makes room for n units and a terminator, never shrinking. It may return with a block still
// shared, so it does not by itself permit writing.
void ChaineN::Assure(std::size_t n)
{
    if (n == 0)
        return;
    VerifieLongueur(n);
    std::size_t const longueur = Longueur();
    switch (DonneTypeStockage()) {
    case kStockageDynamique: {
        std::size_t const c = stockage.bloc->capacite;
        if (n < c)
            return;
        // Doubling keeps repeated appends from reallocating each time: capacity 14 asked for 40
        // units goes to 28, then 56. A zero capacity starts from 2, since doubling 0 would loop
        // forever. The limit on n keeps the doubling from overflowing.
        std::size_t nouvelle = c == 0 ? 2 : c;
        do {
            nouvelle *= 2;
        } while (nouvelle <= n);
        // Only a sole holder may use realloc, which can move the block and leave other holders'
        // pointers dangling.
        if (stockage.bloc->NbReferences() == 1) {
            if (nouvelle > (SIZE_MAX - sizeof(StockageDynamique)) / sizeof(char16_t))
                throw std::bad_alloc();
            void *memoire = std::realloc(static_cast<void *>(stockage.bloc), sizeof(StockageDynamique) + nouvelle * sizeof(char16_t));
            // On failure realloc keeps the old block, and stockage.bloc still points to it, so the
            // string is unchanged.
            if (memoire == nullptr)
                throw std::bad_alloc();
            stockage.bloc = static_cast<StockageDynamique *>(memoire);
            stockage.bloc->capacite = nouvelle;
        } else {
            PasseEnBloc(nouvelle);
        }
        return;
    }
    case kStockageLocal:
        if (n < kSeuilStockageLocalOptimisay)
            return;
        [[fallthrough]];
    case kStockageNul:
    case kStockageStatique:
    default: {
        // A borrowed text may be longer than the room asked for: 20 units with n = 3 need a block
        // of capacity 22, not 4.
        std::size_t const m = n > longueur ? n : longueur;
        if (n >= kSeuilStockageLocalOptimisay || longueur >= kSeuilStockageLocalOptimisay) {
            PasseEnBloc(CapaciteAjustee(m));
        } else {
            // A borrowed text (or none) of at most 11 units moves into the value.
            char16_t tampon[kSeuilStockageLocalOptimisay] = {};
            char16_t const *source = static_cast<ChaineN const *>(this)->Cars();
            CopieUnites(tampon, source, longueur);
            std::memcpy(stockage.local, tampon, sizeof tampon);
            stockage.local[longueur] = 0;
            MetsTypeEtLongueur(kStockageLocal, longueur);
        }
        return;
    }
    }
}

// Makes the storage writable without changing text or length. A null string becomes an empty local
// one, and a borrowed text goes to a block even when short.
void ChaineN::AssureAccesExclusif()
{
    switch (DonneTypeStockage()) {
    case kStockageNul:
        stockage = Stockage{};
        MetsTypeEtLongueur(kStockageLocal, 0);
        return;
    case kStockageLocal:
        return;
    case kStockageStatique:
        PasseEnBloc(CapaciteAjustee(Longueur()));
        return;
    case kStockageDynamique:
    default:
        if (stockage.bloc->NbReferences() > 1)
            PasseEnBloc(stockage.bloc->capacite);
        return;
    }
}

// Never shortens or frees anything, but a borrowed text moves into storage of its own unless n is
// 0 or equals the length.
void ChaineN::Reserve(std::size_t n)
{
    if (n != Longueur())
        Assure(n);
}

void ChaineN::AjouteUniCars(char16_t const *texte, std::size_t n)
{
    if (n == 0)
        return;
    std::size_t const longueur = Longueur();
    // Written as a subtraction because longueur + n could wrap.
    if (n > kLongueurMax - longueur)
        throw std::length_error("nbk::ChaineN: length beyond 2^62 - 1 units");
    // The text may lie inside this string's own storage, which Assure can move.
    if (PointeDansStockage(texte)) {
        // The copy lies outside the storage, so the call below does not come back here.
        std::u16string copie(texte, n);
        AjouteUniCars(copie.data(), n);
        return;
    }
    // Room first, then exclusivity: growing a shared block already yields a private one, which
    // saves a second copy. Cars is read after both, since either can move the text. For example, 3
    // units added to a null string stay local, 10 more make 13 and a block of 14, and one more
    // grows it to 28.
    Assure(longueur + n);
    AssureAccesExclusif();
    char16_t *cars = Cars();
    CopieUnites(cars + longueur, texte, n);
    cars[longueur + n] = 0;
    MetsLongueur(longueur + n);
}

// --- Access to units --------------------------------------------------------

char16_t ChaineN::DonneUniCar(std::size_t i) const
{
    // The bound is the capacity, not the length: in a local "ab", indexes 2 to 11 read 0 and 12
    // throws. In a borrowed text the index equal to the length already throws.
    if (i >= Capacite())
        exceptions::LanceIndexHorsBorne(i, 0, Longueur());
    // Past the terminator the storage holds no defined unit: read 0 there.
    if (i > Longueur())
        return 0;
    return Cars()[i];
}

char16_t const *ChaineN::DonneUniCarPtr(std::size_t i) const
{
    if (i >= Longueur())
        exceptions::LanceIndexHorsBorne(i, 0, Longueur());
    return Cars() + i;
}

char16_t ChaineN::PremierCar() const
{
    // The test for empty comes first because index 0 of a null string throws.
    return empty() ? 0 : DonneUniCar(0);
}

char16_t ChaineN::DernierCar() const
{
    return empty() ? 0 : DonneUniCar(Longueur() - 1);
}

char16_t ChaineN::CarDepuisFin(std::size_t k) const
{
    // k = 1 is the last unit. With length 3, k = 4 wraps to the largest index, which DonneUniCar
    // refuses.
    return DonneUniCar(Longueur() - k);
}

// Ignores null and borrowed texts without an error, before any check of the index. It does not
// detach a shared block: the caller does that first, as MetsCarAIndex does.
void ChaineN::MetsUniCar(std::size_t i, char16_t c)
{
    TypeStockage const type = DonneTypeStockage();
    if (type != kStockageLocal && type != kStockageDynamique)
        return;
    std::size_t const longueur = Longueur();
    // A 0 may be written over the terminator, any other unit only inside the text, so the
    // terminator survives. A 0 written inside does not shorten the string.
    if ((c != 0 && i >= longueur) || (c == 0 && i > longueur))
        exceptions::LanceIndexHorsBorne(i, 0, longueur);
    Cars()[i] = c;
}

void ChaineN::MetsCarAIndex(char16_t c, std::size_t i)
{
    // Only units of the text can be set: not its terminator, not past it, even
    // when the value written would be the 0 that reads there.
    if (i >= Longueur())
        exceptions::LanceIndexHorsBorne(i, 0, Longueur());
    // Writing the same unit returns early, which spares a shared or borrowed text a needless copy.
    if (c == DonneUniCar(i))
        return;
    AssureAccesExclusif();
    MetsUniCar(i, c);
}

void ChaineN::VerifieDebordement(std::size_t i, std::size_t marge) const
{
    // marge widens the range past the text: with 1, the position of the terminator is accepted
    // too.
    if (i >= Longueur() + marge)
        exceptions::LanceIndexHorsBorne(i, 0, Longueur());
}

// --- Views, copies, iterators, hash -----------------------------------------

std::u16string ChaineN::DonneWCString() const
{
    // The explicit length keeps zero units that lie inside the text.
    return std::u16string(Cars(), Longueur());
}

ChaineN::iterator ChaineN::begin()
{
    AssureAccesExclusif();
    return Cars();
}

ChaineN::iterator ChaineN::end()
{
    // Detaches just as begin does, so both pointers fall in the same storage whichever is called
    // first; the second call finds it already exclusive.
    AssureAccesExclusif();
    return Cars() + Longueur();
}

std::size_t ChaineN::hash() const
{
    std::size_t const longueur = Longueur();
    if (longueur == 0)
        return 0;
    // Starting from the length, the single unit 0x61 gives 0x61 ^ 0 ^ 0x10 = 0x71. Only length and
    // units count, so equal texts hash alike in any form.
    uint64_t h = longueur;
    char16_t const *cars = Cars();
    for (std::size_t i = 0; i < longueur; ++i)
        h = static_cast<uint64_t>(cars[i]) ^ (h >> 28) ^ (h << 4);
    return static_cast<std::size_t>(h);
}

} // namespace nbk
