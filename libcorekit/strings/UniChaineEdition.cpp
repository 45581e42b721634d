// Editing operations of UniChaine: appending and prepending, substrings, removals,
// replacement by position and line ends. Positions clamp, except in Remplace and
// Insere where a position past the length is the standard library's out_of_range.
// Each operation keeps the accent cache byte truthful: reset, kept or derived.

#include <cstdint>
#include <string>

#include "libcorekit/strings/EtatAccent_p.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libcorekit/strings/UniChaine.h"

namespace {

// The wide string's own size_type for an int, widened with its sign: a negative
// position is then past any length and a negative count reaches the end.
std::u16string::size_type Elargi(int v)
{
    return static_cast<std::u16string::size_type>(static_cast<std::ptrdiff_t>(v));
}

} // namespace

void UniChaine::DeriveEtatAccent(UniChaine const &s)
{
    if (etatAccentNonBase == 1) {
        etatAccentNonBase = 255;
    } else if (etatAccentNonBase == 0) {
        // s may be shared with other threads: its byte is read once and filled
        // as they fill it.
        uint8_t etat = nbk::detail::LisEtatAccent(s.etatAccentNonBase);
        if (etat == 255) {
            etat = 0;
            for (char16_t c : s.texte)
                if (UniCaractere::EstAccentuayNonBase(c)) {
                    etat = 1;
                    break;
                }
            nbk::detail::MetsEtatAccent(s.etatAccentNonBase, etat);
        }
        etatAccentNonBase = etat;
    }
}

// --- Appending and prepending --------------------------------------------------

UniChaine &UniChaine::AjouteFin(char const *p, Codage c, int n)
{
    if (p != nullptr)
        texte += DecodeOctets(p, n, c);
    etatAccentNonBase = 255;
    return *this;
}

UniChaine &UniChaine::AjouteFin(char16_t const *p, int n)
{
    if (p != nullptr) {
        // Copied first: p may point into this very text.
        UniChaine const ajout(p, n);
        texte += ajout.texte;
    }
    etatAccentNonBase = 255;
    return *this;
}

UniChaine &UniChaine::AjouteDebut(UniChaine const &s)
{
    texte.insert(0, s.texte);
    etatAccentNonBase = 255;
    return *this;
}

UniChaine &UniChaine::AjouteDebut(char const *p, Codage c, int n)
{
    if (p != nullptr)
        texte.insert(0, DecodeOctets(p, n, c));
    etatAccentNonBase = 255;
    return *this;
}

UniChaine &UniChaine::AjouteDebut(char16_t c)
{
    texte.insert(texte.begin(), c);
    etatAccentNonBase = 255;
    return *this;
}

UniChaine UniChaine::AjouteFin(UniChaine const &s) const
{
    UniChaine copie(*this);
    copie.AjouteFin(s);
    return copie;
}

UniChaine UniChaine::AjouteFin(char const *p, Codage c, int n) const
{
    UniChaine copie(*this);
    copie.AjouteFin(p, c, n);
    return copie;
}

UniChaine UniChaine::AjouteFin(char16_t const *p, int n) const
{
    UniChaine copie(*this);
    copie.AjouteFin(p, n);
    return copie;
}

UniChaine UniChaine::AjouteFin(char16_t c) const
{
    UniChaine copie(*this);
    copie.AjouteFin(c);
    return copie;
}

UniChaine UniChaine::AjouteDebut(UniChaine const &s) const
{
    UniChaine copie(*this);
    copie.AjouteDebut(s);
    return copie;
}

UniChaine UniChaine::AjouteDebut(char const *p, Codage c, int n) const
{
    UniChaine copie(*this);
    copie.AjouteDebut(p, c, n);
    return copie;
}

UniChaine UniChaine::AjouteDebut(char16_t c) const
{
    UniChaine copie(*this);
    copie.AjouteDebut(c);
    return copie;
}

// --- Substrings -------------------------------------------------------------------

UniChaine UniChaine::SousChaine(int position, int nombre) const
{
    if (position < 0)
        position = 0;
    if (nombre < -1)
        nombre = -1;
    int64_t const longueur = static_cast<int64_t>(texte.size());
    if (position > longueur)
        return kUniChaineNulle;
    if (nombre == -1 || static_cast<int64_t>(position) + nombre > longueur)
        nombre = static_cast<int>(longueur - position);
    if (nombre == 0)
        return kUniChaineNulle;
    // The span is read as a zero-terminated text.
    std::u16string::size_type fin = texte.find(u'\0', static_cast<std::size_t>(position));
    std::size_t n = static_cast<std::size_t>(nombre);
    if (fin != std::u16string::npos && fin - static_cast<std::size_t>(position) < n)
        n = fin - static_cast<std::size_t>(position);
    UniChaine resultat(std::u16string_view(texte.data() + position, n));
    resultat.etatAccentNonBase = nbk::detail::LisEtatAccent(etatAccentNonBase) == 0 ? 0 : 255;
    return resultat;
}

UniChaine &UniChaine::AjouteSousChaine(UniChaine const &source, int position, int nombre)
{
    return AjouteFin(source.SousChaine(position, nombre));
}

UniChaine &UniChaine::AjouteSousChaine(UniChaine const &source, int position)
{
    int64_t const reste = static_cast<int64_t>(source.texte.size()) - position;
    int const nombre = reste < -1 ? -1 : reste > INT32_MAX ? INT32_MAX : static_cast<int>(reste);
    return AjouteFin(source.SousChaine(position, nombre));
}

UniChaine UniChaine::AjouteSousChaine(UniChaine const &source, int position, int nombre) const
{
    UniChaine copie(*this);
    copie.AjouteSousChaine(source, position, nombre);
    return copie;
}

UniChaine UniChaine::AjouteSousChaine(UniChaine const &source, int position) const
{
    UniChaine copie(*this);
    copie.AjouteSousChaine(source, position);
    return copie;
}

// --- Removing -------------------------------------------------------------------------

UniChaine &UniChaine::EnleveDebut(unsigned int nombre)
{
    texte.erase(0, nombre);
    etatAccentNonBase = 255;
    return *this;
}

UniChaine &UniChaine::EnleveFin(unsigned int nombre)
{
    std::size_t const n = nombre < texte.size() ? nombre : texte.size();
    texte.erase(texte.size() - n);
    etatAccentNonBase = 255;
    return *this;
}

UniChaine &UniChaine::EnleveIntervalle(unsigned int position, unsigned int nombre)
{
    if (position < texte.size())
        texte.erase(position, nombre);
    etatAccentNonBase = 255;
    return *this;
}

// --- Replacing by position -------------------------------------------------------------

UniChaine &UniChaine::Remplace(int position, int nombre, UniChaine const &s)
{
    if (&s == this) {
        UniChaine const copie(s);
        return Remplace(position, nombre, copie);
    }
    texte.replace(Elargi(position), Elargi(nombre), s.texte);
    DeriveEtatAccent(s);
    return *this;
}

UniChaine UniChaine::Remplace(int position, int nombre, UniChaine const &s) const
{
    UniChaine copie(*this);
    copie.Remplace(position, nombre, s);
    return copie;
}

UniChaine &UniChaine::Insere(int position, UniChaine const &s)
{
    return Remplace(position, 0, s);
}

UniChaine UniChaine::Insere(int position, UniChaine const &s) const
{
    UniChaine copie(*this);
    copie.Insere(position, s);
    return copie;
}

// --- Line ends --------------------------------------------------------------------------

// One space for each line end, so a CR LF pair gives two. A space holds no
// decomposed accent: the cache byte is derived as inserting a space derives it.
UniChaine &UniChaine::RemplaceRCParBlancs()
{
    bool change = false;
    for (char16_t &c : texte)
        if (UniCaractere::EstReturn(c)) {
            c = u' ';
            change = true;
        }
    if (change && etatAccentNonBase == 1)
        etatAccentNonBase = 255;
    return *this;
}

UniChaine &UniChaine::CoupeAuPremierRC()
{
    for (std::size_t i = 0; i < texte.size(); ++i)
        if (UniCaractere::EstReturn(texte[i])) {
            texte.erase(i);
            etatAccentNonBase = 255;
            break;
        }
    return *this;
}

UniChaine &UniChaine::CoupeAuDernierRC()
{
    for (std::size_t i = texte.size(); i-- > 0;)
        if (UniCaractere::EstReturn(texte[i])) {
            texte.erase(0, i + 1);
            etatAccentNonBase = 255;
            break;
        }
    return *this;
}
