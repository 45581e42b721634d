// Editing operations of nbk::ChaineN: appending and prepending, substrings,
// removals, replacement by position, reversing, joining, lengthening and padding.
// Every position is checked before anything changes, so a string is intact after
// an out-of-range exception. Every write keeps a zero unit after the text.

#include <cstring>
#include <stdexcept>
#include <string>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/ConvertisseurChaineN.h"
#include "libcorekit/strings/CopieEditee.h"
#include "libcorekit/strings/UnitesChaineN_p.h"

namespace nbk {

namespace {

using detail::CopieUnites;
using detail::LongueurTexte;

// position + nombre, saturated so that a wrapped sum still reads as out of range.
std::size_t FinIntervalle(std::size_t position, std::size_t nombre)
{
    // Without saturation, position 5 and a count of SIZE_MAX would wrap to 4 and pass a range
    // check.
    return nombre > SIZE_MAX - position ? SIZE_MAX : position + nombre;
}

void VerifieCroissance(std::size_t longueur, std::size_t ajout)
{
    // Compares by subtraction so that the test itself cannot overflow; longueur must already be
    // within kLongueurMax.
    if (ajout > ChaineN::kLongueurMax - longueur)
        throw std::length_error("nbk::ChaineN: length beyond 2^62 - 1 units");
}

// Zero-terminated little-endian UTF-16 bytes, read byte by byte (no alignment assumed).
std::u16string UnitesUTF16LE(char const *octets, std::size_t nbUnites)
{
    std::u16string unites(nbUnites, u'\0');
    // The unsigned casts keep a byte of 0x80 or more from spreading its sign into the other half
    // of the unit.
    for (std::size_t i = 0; i < nbUnites; ++i)
        unites[i] = static_cast<char16_t>(static_cast<unsigned char>(octets[2 * i]) |
                                          (static_cast<unsigned char>(octets[2 * i + 1]) << 8));
    return unites;
}

std::size_t NbUnitesUTF16LE(char const *octets)
{
    std::size_t n = 0;
    // Only two zero bytes in the same unit end the text, since a single zero byte is common in
    // UTF-16. The input must hold such a unit.
    while (octets[2 * n] != 0 || octets[2 * n + 1] != 0)
        ++n;
    return n;
}

// The separator goes between the elements, never before the first or after the last.
template <typename Liste>
ChaineN JoindreElements(ChaineN const &separateur, Liste const &liste)
{
    ChaineN resultat;
    // A flag is used rather than a test for an empty result, so that an empty first element still
    // counts: "" and "b" joined by "," give ",b". An empty list gives an empty string.
    bool premier = true;
    for (ChaineN const &element : liste) {
        if (!premier)
            resultat.AjouteFin(separateur);
        resultat.AjouteFin(element);
        premier = false;
    }
    return resultat;
}

} // namespace

// --- Appending ---------------------------------------------------------------

ChaineN &ChaineN::AjouteFin(ChaineN const &s)
{
    // An empty receiver is assigned s as a whole through Mets; an empty s changes nothing.
    if (EstVide())
        Mets(s);
    else if (!s.EstVide())
        AjouteUniCars(s.PreteUniCString(), s.Longueur());
    return *this;
}

ChaineN &ChaineN::AjouteFin(char const *texte, Codage codage)
{
    AjouteTexte(texte, codage);
    return *this;
}

ChaineN &ChaineN::AjouteFin(char const *octets, Codage codage, std::size_t nbOctets)
{
    // nbOctets counts bytes, not units, whatever the code page.
    AjouteOctets(octets, codage, nbOctets);
    return *this;
}

ChaineN &ChaineN::AjouteFin(char16_t const *texte)
{
    // LongueurTexte would have to read the text, so null is ruled out first and adds nothing.
    if (texte != nullptr)
        AjouteUniCars(texte, LongueurTexte(texte));
    return *this;
}

ChaineN &ChaineN::AjouteFin(char16_t const *texte, std::size_t n)
{
    if (texte != nullptr)
        AjouteUniCars(texte, n);
    return *this;
}

ChaineN &ChaineN::AjouteFin(std::u16string_view v)
{
    AjouteUniCars(v.data(), v.size());
    return *this;
}

ChaineN &ChaineN::AjouteFin(char16_t c)
{
    // c is a by-value parameter, so its address stays valid even if the append moves the string's
    // storage.
    AjouteUniCars(&c, 1);
    return *this;
}

ChaineN &ChaineN::AjouteFin(char16_t c, std::size_t n)
{
    if (n == 0)
        return *this;
    std::size_t const longueur = Longueur();
    // The length check comes first, so a refused growth leaves the string as it was.
    VerifieCroissance(longueur, n);
    // Room is made and sharing is ended before Cars() is read, because either step may move the
    // storage and leave an earlier pointer stale.
    Assure(longueur + n);
    AssureAccesExclusif();
    char16_t *cars = Cars();
    for (std::size_t i = 0; i < n; ++i)
        cars[longueur + i] = c;
    cars[longueur + n] = 0;
    // The length is raised only after the new units and the closing zero are in place.
    MetsLongueur(longueur + n);
    return *this;
}

ChaineN ChaineN::AjouteFin(ChaineN const &s) const
{
    // The const forms below run the editing member of the same name on a copy and return that
    // copy; this string does not change.
    return detail::CopieEditee(*this, [&](ChaineN &copie) { copie.AjouteFin(s); });
}

ChaineN ChaineN::AjouteFin(char const *texte, Codage codage) const
{
    return detail::CopieEditee(*this, [&](ChaineN &copie) { copie.AjouteFin(texte, codage); });
}

ChaineN ChaineN::AjouteFin(char const *octets, Codage codage, std::size_t nbOctets) const
{
    return detail::CopieEditee(*this, [&](ChaineN &copie) { copie.AjouteFin(octets, codage, nbOctets); });
}

ChaineN ChaineN::AjouteFin(char16_t const *texte) const
{
    return detail::CopieEditee(*this, [&](ChaineN &copie) { copie.AjouteFin(texte); });
}

ChaineN ChaineN::AjouteFin(char16_t const *texte, std::size_t n) const
{
    return detail::CopieEditee(*this, [&](ChaineN &copie) { copie.AjouteFin(texte, n); });
}

ChaineN ChaineN::AjouteFin(std::u16string_view v) const
{
    return detail::CopieEditee(*this, [&](ChaineN &copie) { copie.AjouteFin(v); });
}

ChaineN ChaineN::AjouteFin(char16_t c) const
{
    return detail::CopieEditee(*this, [&](ChaineN &copie) { copie.AjouteFin(c); });
}

ChaineN ChaineN::AjouteFin(char16_t c, std::size_t n) const
{
    return detail::CopieEditee(*this, [&](ChaineN &copie) { copie.AjouteFin(c, n); });
}

// gauche is taken by value and moved out on return, so in a chain such as a + b + c the temporary
// result is extended rather than copied at each step.
ChaineN operator+(ChaineN gauche, ChaineN const &droite)
{
    gauche.AjouteFin(droite);
    return gauche;
}

// --- Prepending --------------------------------------------------------------

ChaineN &ChaineN::AjouteDebut(ChaineN const &s)
{
    // Inserting is a replacement of zero units at position 0. Remplace copies a source that lies
    // in its own storage, so a string can be prepended to itself.
    if (EstVide())
        Mets(s);
    else if (!s.EstVide())
        Remplace(0, 0, s.PreteUniCString(), s.Longueur());
    return *this;
}

ChaineN &ChaineN::AjouteDebut(char const *texte, Codage codage)
{
    if (texte == nullptr)
        return *this;
    // The length passed on is in bytes, so the count of units is doubled.
    if (codage == kCodageUTF16LE)
        return AjouteDebut(texte, codage, 2 * NbUnitesUTF16LE(texte));
    return AjouteDebut(texte, codage, std::strlen(texte));
}

ChaineN &ChaineN::AjouteDebut(char const *octets, Codage codage, std::size_t nbOctets)
{
    if (octets == nullptr || nbOctets == 0)
        return *this;
    if (codage == kCodageUTF16LE) {
        // An odd last byte is dropped by the division. The units are decoded apart, then inserted
        // like any other text.
        std::u16string const unites = UnitesUTF16LE(octets, nbOctets / 2);
        Remplace(0, 0, unites.data(), unites.size());
        return *this;
    }
    // The bytes are decoded straight into room made at the front.
    ConvertisseurChaineN const &convertisseur = ConvertisseurPourCodage(codage);
    // The units are counted before decoding, so the gap opened at the front has exactly the size
    // that the decoded text fills.
    std::size_t const n = convertisseur.NbUniCarsDeConv(reinterpret_cast<unsigned char const *>(octets), nbOctets);
    if (n == 0)
        return *this;
    std::size_t const longueur = Longueur();
    VerifieCroissance(longueur, n);
    Assure(longueur + n);
    AssureAccesExclusif();
    char16_t *cars = Cars();
    // The old text moves out of the way before DeConv writes over its place. The two ranges can
    // overlap, so CopieUnites must cope with that. Putting one byte "a" before "bc" moves "bc" to
    // 1 and 2, sets the zero at 3, then decodes "a" at 0.
    CopieUnites(cars + n, cars, longueur);
    cars[longueur + n] = 0;
    convertisseur.DeConv(cars, n, octets, nbOctets);
    MetsLongueur(longueur + n);
    return *this;
}

ChaineN &ChaineN::AjouteDebut(char16_t const *texte)
{
    if (texte != nullptr)
        Remplace(0, 0, texte, LongueurTexte(texte));
    return *this;
}

ChaineN &ChaineN::AjouteDebut(char16_t const *texte, std::size_t n)
{
    if (texte != nullptr && n > 0)
        Remplace(0, 0, texte, n);
    return *this;
}

ChaineN &ChaineN::AjouteDebut(std::u16string_view v)
{
    if (!v.empty())
        Remplace(0, 0, v.data(), v.size());
    return *this;
}

ChaineN &ChaineN::AjouteDebut(char16_t c)
{
    // The address is that of the parameter, not of a unit inside the string.
    Remplace(0, 0, &c, 1);
    return *this;
}

ChaineN ChaineN::AjouteDebut(ChaineN const &s) const
{
    return detail::CopieEditee(*this, [&](ChaineN &copie) { copie.AjouteDebut(s); });
}

ChaineN ChaineN::AjouteDebut(char const *texte, Codage codage) const
{
    return detail::CopieEditee(*this, [&](ChaineN &copie) { copie.AjouteDebut(texte, codage); });
}

ChaineN ChaineN::AjouteDebut(char const *octets, Codage codage, std::size_t nbOctets) const
{
    return detail::CopieEditee(*this, [&](ChaineN &copie) { copie.AjouteDebut(octets, codage, nbOctets); });
}

ChaineN ChaineN::AjouteDebut(char16_t const *texte) const
{
    return detail::CopieEditee(*this, [&](ChaineN &copie) { copie.AjouteDebut(texte); });
}

ChaineN ChaineN::AjouteDebut(char16_t const *texte, std::size_t n) const
{
    return detail::CopieEditee(*this, [&](ChaineN &copie) { copie.AjouteDebut(texte, n); });
}

ChaineN ChaineN::AjouteDebut(std::u16string_view v) const
{
    return detail::CopieEditee(*this, [&](ChaineN &copie) { copie.AjouteDebut(v); });
}

ChaineN ChaineN::AjouteDebut(char16_t c) const
{
    return detail::CopieEditee(*this, [&](ChaineN &copie) { copie.AjouteDebut(c); });
}

// --- Substrings ----------------------------------------------------------------

ChaineN ChaineN::SousChaine(std::size_t position, std::size_t nombre) const
{
    std::size_t const longueur = Longueur();
    // An empty range is accepted up to and including the end. With length 5, (5, 0) gives the null
    // string, (5, 1) throws, and (3, 3) throws because it ends at 6.
    if (nombre == 0 && position <= longueur)
        return kChaineNNulle;
    // Asking for the whole text returns a copy of this string, which can share its block instead
    // of duplicating the units.
    if (position == 0 && nombre == longueur)
        return *this;
    if (position >= longueur)
        exceptions::LanceIndexHorsBorne(position, 0, longueur);
    if (FinIntervalle(position, nombre) > longueur)
        exceptions::LanceIndexHorsBorne(FinIntervalle(position, nombre), 0, longueur);
    return ChaineN(PreteUniCString() + position, nombre);
}

ChaineN ChaineN::SousChaine(std::size_t position) const
{
    std::size_t const longueur = Longueur();
    // Checked before the subtraction, which would otherwise wrap. A position equal to the length
    // is valid and gives the null string.
    if (position > longueur)
        exceptions::LanceIndexHorsBorne(position, 0, longueur);
    return SousChaine(position, longueur - position);
}

ChaineN &ChaineN::AjouteSousChaine(ChaineN const &source, std::size_t position, std::size_t nombre)
{
    std::size_t const longueurSource = source.Longueur();
    // Both ends are checked against the source, not this string. A position at its very end is
    // accepted with a zero count and appends nothing.
    if (position > longueurSource)
        exceptions::LanceIndexHorsBorne(position, 0, longueurSource);
    if (FinIntervalle(position, nombre) > longueurSource)
        exceptions::LanceIndexHorsBorne(FinIntervalle(position, nombre), 0, longueurSource);
    if (nombre > 0)
        AjouteUniCars(source.PreteUniCString() + position, nombre);
    return *this;
}

ChaineN &ChaineN::AjouteSousChaine(ChaineN const &source, std::size_t position)
{
    std::size_t const longueurSource = source.Longueur();
    // Guards the subtraction below, which needs position to be no greater than the length.
    if (position > longueurSource)
        exceptions::LanceIndexHorsBorne(position, 0, longueurSource);
    return AjouteSousChaine(source, position, longueurSource - position);
}

ChaineN ChaineN::AjouteSousChaine(ChaineN const &source, std::size_t position, std::size_t nombre) const
{
    return detail::CopieEditee(*this, [&](ChaineN &copie) { copie.AjouteSousChaine(source, position, nombre); });
}

ChaineN ChaineN::AjouteSousChaine(ChaineN const &source, std::size_t position) const
{
    return detail::CopieEditee(*this, [&](ChaineN &copie) { copie.AjouteSousChaine(source, position); });
}

// --- Removing --------------------------------------------------------------------

ChaineN &ChaineN::EnleveIntervalle(std::size_t position, std::size_t nombre)
{
    std::size_t const longueur = Longueur();
    // Removing nothing at a valid position returns early, so the storage stays shared.
    if (nombre == 0 && position <= longueur)
        return *this;
    if (position >= longueur)
        exceptions::LanceIndexHorsBorne(position, 0, longueur);
    if (FinIntervalle(position, nombre) > longueur)
        exceptions::LanceIndexHorsBorne(FinIntervalle(position, nombre), 0, longueur);
    // The text only gets shorter, so no room has to be ensured, just exclusive access.
    AssureAccesExclusif();
    char16_t *cars = Cars();
    // The tail slides left over the gap; the checks above keep its count from wrapping. Removing 2
    // units at 1 from "abcdef" moves "def" to 1 and sets the zero at 4, leaving "adef".
    CopieUnites(cars + position, cars + position + nombre, longueur - position - nombre);
    cars[longueur - nombre] = 0;
    MetsLongueur(longueur - nombre);
    return *this;
}

// The differences wrap in size_t on purpose: a count past the length becomes a
// huge position, which the range check refuses.
ChaineN &ChaineN::EnleveDebut(std::size_t nombre)
{
    return EnleveIntervalle(0, nombre);
}

ChaineN &ChaineN::EnleveFin(std::size_t nombre)
{
    // With length 3, a count of 5 gives the position SIZE_MAX - 1, which is refused. A count of 0
    // gives the position 3 and removes nothing.
    return EnleveIntervalle(Longueur() - nombre, nombre);
}

ChaineN &ChaineN::EnleveDepuisFin(std::size_t distance, std::size_t nombre)
{
    // distance is measured from the end back to the start of the range: in "abcdef", distance 3
    // and count 2 remove "de". A count greater than distance would run past the end and throws.
    return EnleveIntervalle(Longueur() - distance, nombre);
}

ChaineN ChaineN::EnleveDebut(std::size_t nombre) const
{
    return detail::CopieEditee(*this, [&](ChaineN &copie) { copie.EnleveDebut(nombre); });
}

ChaineN ChaineN::EnleveFin(std::size_t nombre) const
{
    return detail::CopieEditee(*this, [&](ChaineN &copie) { copie.EnleveFin(nombre); });
}

ChaineN ChaineN::EnleveIntervalle(std::size_t position, std::size_t nombre) const
{
    return detail::CopieEditee(*this, [&](ChaineN &copie) { copie.EnleveIntervalle(position, nombre); });
}

ChaineN ChaineN::EnleveDepuisFin(std::size_t distance, std::size_t nombre) const
{
    return detail::CopieEditee(*this, [&](ChaineN &copie) { copie.EnleveDepuisFin(distance, nombre); });
}

// --- Replacing by position ---------------------------------------------------------

void ChaineN::Remplace(std::size_t position, std::size_t nombre, char16_t const *texte, std::size_t n)
{
    // The other forms of replacement by position, and most of the prepending ones, end up here.
    // With nombre at 0 it inserts, and with n at 0 it removes.
    std::size_t const longueur = Longueur();
    if (position > longueur)
        exceptions::LanceIndexHorsBorne(position, 0, longueur);
    if (FinIntervalle(position, nombre) > longueur)
        exceptions::LanceIndexHorsBorne(FinIntervalle(position, nombre), 0, longueur);
    if (nombre == 0 && n == 0)
        return;
    // Only the net growth counts: a text no longer than the range it replaces cannot pass the
    // limit.
    if (n > nombre)
        VerifieCroissance(longueur, n - nombre);
    // A text taken from this very string must survive the storage moving.
    std::u16string copie;
    // copie is declared outside this block because texte points into it until the last write.
    if (n > 0 && PointeDansStockage(texte)) {
        copie.assign(texte, n);
        texte = copie.data();
    }
    // nombre is taken off first; the range check has shown it to be no greater than longueur.
    std::size_t const nouvelle = longueur - nombre + n;
    Assure(nouvelle);
    AssureAccesExclusif();
    char16_t *cars = Cars();
    std::size_t const reste = longueur - position - nombre;
    // The new text fits inside the removed range, so writing it leaves the tail intact, and the
    // tail can be pulled left afterwards.
    if (n < nombre) {
        CopieUnites(cars + position, texte, n);
        CopieUnites(cars + position + n, cars + position + nombre, reste);
    } else {
        // Here the tail must move first, or the longer text would overwrite its start. Replacing
        // "X" in "abXcd" by "123" moves "cd" from 3 to 5, then writes at 2, giving "ab123cd" with
        // length 7. With equal lengths the tail stays in place.
        if (n > nombre)
            CopieUnites(cars + position + n, cars + position + nombre, reste);
        CopieUnites(cars + position, texte, n);
    }
    cars[nouvelle] = 0;
    MetsLongueur(nouvelle);
}

ChaineN &ChaineN::Remplace(std::size_t position, std::size_t nombre, ChaineN const &s)
{
    // s may be this very string; the copy made in the call handles that case.
    Remplace(position, nombre, s.PreteUniCString(), s.Longueur());
    return *this;
}

ChaineN &ChaineN::Remplace(std::size_t position, std::size_t nombre, char16_t c)
{
    Remplace(position, nombre, &c, 1);
    return *this;
}

ChaineN &ChaineN::RemplaceDepuisFin(std::size_t distance, std::size_t nombre, ChaineN const &s)
{
    // A distance beyond the length wraps to a position past the end, which Remplace refuses before
    // changing anything. A nombre greater than distance is refused as well.
    return Remplace(Longueur() - distance, nombre, s);
}

ChaineN &ChaineN::RemplaceDepuisFin(std::size_t distance, std::size_t nombre, char16_t c)
{
    return Remplace(Longueur() - distance, nombre, c);
}

ChaineN &ChaineN::RemplaceFin(std::size_t nombre, ChaineN const &s)
{
    // A nombre of 0 puts the position at the end, so s is simply appended.
    return Remplace(Longueur() - nombre, nombre, s);
}

ChaineN &ChaineN::RemplaceFin(std::size_t nombre, char16_t c)
{
    return Remplace(Longueur() - nombre, nombre, c);
}

ChaineN ChaineN::Remplace(std::size_t position, std::size_t nombre, ChaineN const &s) const
{
    return detail::CopieEditee(*this, [&](ChaineN &copie) { copie.Remplace(position, nombre, s); });
}

ChaineN ChaineN::Remplace(std::size_t position, std::size_t nombre, char16_t c) const
{
    return detail::CopieEditee(*this, [&](ChaineN &copie) { copie.Remplace(position, nombre, c); });
}

ChaineN ChaineN::RemplaceDepuisFin(std::size_t distance, std::size_t nombre, ChaineN const &s) const
{
    return detail::CopieEditee(*this, [&](ChaineN &copie) { copie.RemplaceDepuisFin(distance, nombre, s); });
}

ChaineN ChaineN::RemplaceDepuisFin(std::size_t distance, std::size_t nombre, char16_t c) const
{
    return detail::CopieEditee(*this, [&](ChaineN &copie) { copie.RemplaceDepuisFin(distance, nombre, c); });
}

ChaineN ChaineN::RemplaceFin(std::size_t nombre, ChaineN const &s) const
{
    return detail::CopieEditee(*this, [&](ChaineN &copie) { copie.RemplaceFin(nombre, s); });
}

ChaineN ChaineN::RemplaceFin(std::size_t nombre, char16_t c) const
{
    return detail::CopieEditee(*this, [&](ChaineN &copie) { copie.RemplaceFin(nombre, c); });
}

// --- Reversing, joining, lengthening, padding ----------------------------------------

// Unit by unit (a surrogate pair comes out swapped); a palindrome is not written,
// so its storage stays shared.
ChaineN &ChaineN::Inverse()
{
    std::size_t const longueur = Longueur();
    char16_t const *lus = PreteUniCString();
    char16_t *ecrits = nullptr;
    // Each step handles both ends, so half the length is enough, and the middle unit of an odd
    // length stays in place.
    for (std::size_t i = 0; i < longueur / 2; ++i) {
        char16_t const a = lus[i];
        char16_t const b = lus[longueur - 1 - i];
        if (a == b)
            continue;
        // Exclusive access is taken at the first pair that differs. It may move the text, so
        // reading switches to the new place as well. In "abca" the outer pair is equal and
        // skipped, then b and c are exchanged, giving "acba".
        if (ecrits == nullptr) {
            AssureAccesExclusif();
            ecrits = Cars();
            lus = ecrits;
        }
        ecrits[i] = b;
        ecrits[longueur - 1 - i] = a;
    }
    return *this;
}

ChaineN ChaineN::Inverse() const
{
    return detail::CopieEditee(*this, [&](ChaineN &copie) { copie.Inverse(); });
}

ChaineN ChaineN::Joindre(ListeC<ChaineN> const &liste) const
{
    // This string is the separator; the three overloads differ only in the type of list they walk.
    return JoindreElements(*this, liste);
}

ChaineN ChaineN::Joindre(ListeT<ChaineN, 2, 1, std::size_t, std::allocator<ChaineN>> const &liste) const
{
    return JoindreElements(*this, liste);
}

ChaineN ChaineN::Joindre(std::vector<ChaineN> const &liste) const
{
    return JoindreElements(*this, liste);
}

void ChaineN::Agrandis(std::size_t longueur, char16_t remplissage)
{
    std::size_t const actuelle = Longueur();
    if (longueur == actuelle)
        return;
    // A longueur below the current one cuts the text: the fill loop does not run, and the zero and
    // the length are set at the shorter place.
    Assure(longueur);
    AssureAccesExclusif();
    char16_t *cars = Cars();
    for (std::size_t i = actuelle; i < longueur; ++i)
        cars[i] = remplissage;
    cars[longueur] = 0;
    MetsLongueur(longueur);
}

void ChaineN::AjoutePadding(char16_t const *texte, std::size_t longueur, std::size_t largeur, bool zeros, bool apres)
{
    // largeur is a minimum: a longer text is kept whole with no filling. The test also keeps the
    // subtraction from wrapping.
    std::size_t const nbRemplissage = longueur <= largeur ? largeur - longueur : 0;
    char16_t const remplissage = zeros ? u'0' : u' ';
    std::u16string copie;
    // The result replaces the whole content, so a text that lies in this string must be copied
    // before it is overwritten.
    if (longueur > 0 && PointeDansStockage(texte)) {
        copie.assign(texte, longueur);
        texte = copie.data();
    }
    // The old content is discarded, so growth is counted from the length of texte, not from that
    // of this string.
    VerifieCroissance(longueur, nbRemplissage);
    std::size_t const total = longueur + nbRemplissage;
    Assure(total);
    AssureAccesExclusif();
    char16_t *cars = Cars();
    // The text and the filling swap places according to apres. For "42" with width 5 and zeros,
    // the text starts at 3 and gives "00042"; with apres it starts at 0, the filling starts at 2,
    // and the result is "42000".
    std::size_t const debutTexte = apres ? 0 : nbRemplissage;
    std::size_t const debutRemplissage = apres ? longueur : 0;
    CopieUnites(cars + debutTexte, texte, longueur);
    for (std::size_t i = 0; i < nbRemplissage; ++i)
        cars[debutRemplissage + i] = remplissage;
    cars[total] = 0;
    MetsLongueur(total);
}

} // namespace nbk
