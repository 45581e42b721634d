// Escapes of nbk::ChaineN text: HTML reserved characters and tags, JSON string
// escapes, percent-encoding.

#include <array>
#include <string>
#include <utility>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/ConvertisseurChaineN.h"
#include "libcorekit/strings/CopieEditee.h"
#include "libcorekit/strings/EntitesHTML.h"
#include "libcorekit/strings/NombresTexte.h"
#include "libcorekit/tables/ConstantesGlobales.h"

namespace nbk {

namespace {

using Paires = std::array<std::pair<ChaineN, ChaineN>, 6>;

// Each search text replaced everywhere, in the order of the list.
void RemplacePaires(ChaineN &s, Paires const &liste)
{
    // The order matters because each pass rereads the result of the one before. If "<" became
    // "&lt;" before "&" was handled, the new "&" would be escaped in turn, giving "&amp;lt;".
    for (auto const &[cherchee, remplacement] : liste)
        s.Remplace(cherchee, remplacement, ChaineN::kMalgrayRien, 0);
}

// Indexed by a value from 0 to 15, for the two digits of a percent escape.
char16_t const kHex[] = u"0123456789ABCDEF";

// An empty set contains nothing, so passing one as aGarder or aEchapper has no effect.
bool Dans(std::u16string_view ensemble, char16_t c)
{
    return ensemble.find(c) != std::u16string_view::npos;
}

} // namespace

ChaineN &ChaineN::EncodeCaracteresReservesHTML()
{
    // Built on the first call and kept, so the strings in it do not depend on the order in which
    // globals are initialised.
    static Paires const liste = detail::PairesEntitesHTML<ChaineN>(true);
    RemplacePaires(*this, liste);
    return *this;
}

ChaineN ChaineN::EncodeCaracteresReservesHTML() const
{
    return detail::CopieEditee(*this, [](ChaineN &c) { c.EncodeCaracteresReservesHTML(); });
}

ChaineN &ChaineN::DecodeCaracteresReservesHTML()
{
    // A list of its own, built with the flag reversed and also kept after the first call.
    static Paires const liste = detail::PairesEntitesHTML<ChaineN>(false);
    RemplacePaires(*this, liste);
    return *this;
}

ChaineN ChaineN::DecodeCaracteresReservesHTML() const
{
    return detail::CopieEditee(*this, [](ChaineN &c) { c.DecodeCaracteresReservesHTML(); });
}

ChaineN &ChaineN::EncodeCaracteresReservesJSON()
{
    // This view reads the string's own storage, so the result is built apart and stored only once
    // reading is over.
    std::u16string_view const texte = Prete();
    std::size_t i = 0;
    while (i < texte.size() && texte[i] >= 0x20 && texte[i] != u'"' && texte[i] != u'\\')
        ++i;
    if (i == texte.size())
        return *this; // nothing to escape: the storage stays shared
    std::u16string sortie(texte.substr(0, i));
    for (; i < texte.size(); ++i) {
        char16_t const c = texte[i];
        if (c == u'"' || c == u'\\') {
            sortie += u'\\';
            sortie += c;
        } else if (c < 0x20) {
            sortie += u"\\u00";
            sortie += static_cast<char16_t>(u'0' + (c >> 4));
            sortie += u"0123456789abcdef"[c & 0xF];
        } else {
            sortie += c;
        }
    }
    Mets(sortie.data(), sortie.size());
    return *this;
}

ChaineN ChaineN::EncodeCaracteresReservesJSON() const
{
    return detail::CopieEditee(*this, [](ChaineN &c) { c.EncodeCaracteresReservesJSON(); });
}

ChaineN &ChaineN::DecodeCaracteresReservesJSON()
{
    std::u16string_view const texte = Prete();
    // Without a backslash there is no escape to undo, and the string is not written.
    if (texte.find(u'\\') == std::u16string_view::npos)
        return *this;
    // Undoes the forms that EncodeCaracteresReservesJSON writes. Any other backslash sequence,
    // such as \n, is kept as it stands.
    std::u16string sortie;
    sortie.reserve(texte.size());
    std::size_t i = 0;
    while (i < texte.size()) {
        char16_t const c = texte[i];
        // A backslash in last place has nothing to escape and is kept.
        if (c != u'\\' || i + 1 >= texte.size()) {
            sortie += c;
            ++i;
            continue;
        }
        char16_t const suivant = texte[i + 1];
        if (suivant == u'\\' || suivant == u'"') {
            // The escaped character is taken as it is: it never starts an escape.
            sortie += suivant;
            i += 2;
            continue;
        }
        // An escape needs six units, the backslash, the u and four digits. The subtraction cannot
        // wrap because i is below the size.
        if (suivant == u'u' && texte.size() - i >= 6) {
            uint32_t valeur = 0;
            bool lu = true;
            for (std::size_t k = 2; k < 6 && lu; ++k) {
                int const h = nombres::ValeurHex(texte[i + k]);
                lu = h >= 0;
                valeur = valeur * 16 + static_cast<uint32_t>(h < 0 ? 0 : h);
            }
            if (lu) {
                // One escape gives one unit, so a surrogate pair written as two escapes comes back
                // as two adjacent units.
                sortie += static_cast<char16_t>(valeur);
                i += 6;
                continue;
            }
        }
        // Only the backslash is consumed here; the units after it are then read as ordinary text.
        sortie += c;
        ++i;
    }
    Mets(sortie.data(), sortie.size());
    return *this;
}

ChaineN ChaineN::DecodeCaracteresReservesJSON() const
{
    return detail::CopieEditee(*this, [](ChaineN &c) { c.DecodeCaracteresReservesJSON(); });
}

ChaineN &ChaineN::NettoieHTML()
{
    std::u16string_view const texte = Prete();
    std::u16string sortie;
    bool change = false;
    std::size_t debut = 0;
    bool enAttente = false;
    // Units before a pending "<" are final; a closed tag drops the pending range.
    for (std::size_t i = 0; i < texte.size(); ++i) {
        char16_t const c = texte[i];
        // A second "<" inside a pending range does not restart it: "a<b<c>d" gives "ad". A ">"
        // with nothing pending is ordinary text and stays.
        if (!enAttente) {
            if (c == u'<') {
                debut = i;
                enAttente = true;
            } else {
                sortie += c;
            }
        } else if (c == u'>') {
            enAttente = false;
            change = true;
        }
    }
    // A "<" that is never closed is not a change, so such a text is left alone.
    if (!change)
        return *this;
    // The last "<" was never closed, so its range is put back: "x<b>y < z" gives "xy < z".
    if (enAttente)
        sortie.append(texte.substr(debut));
    Mets(sortie.data(), sortie.size());
    return *this;
}

ChaineN ChaineN::NettoieHTML() const
{
    return detail::CopieEditee(*this, [](ChaineN &c) { c.NettoieHTML(); });
}

ChaineN ChaineN::DonneChaineEchappayPourcent(ChaineN const &aGarder, ChaineN const &aEchapper) const
{
    if (empty())
        return kChaineNNulle;
    std::u16string_view const texte = Prete();
    std::u16string_view const gardes = aGarder.Prete();
    std::u16string_view const echappes = aEchapper.Prete();
    std::u16string_view const nonEchappes = constantes::kCarsNonEchappesPourcent.Prete();
    ConvertisseurChaineN const &utf8 = ConvertisseurPourCodage(kCodageUTF8);
    std::u16string sortie;
    sortie.reserve(texte.size());
    for (std::size_t p = 0; p < texte.size();) {
        char16_t const u = texte[p];
        // aEchapper wins over both other sets, and aGarder only adds to the units left unescaped
        // by default.
        if (!Dans(echappes, u) && (Dans(gardes, u) || Dans(nonEchappes, u))) {
            sortie += u;
            ++p;
            continue;
        }
        char octets[8];
        std::size_t nbLus = 1;
        std::size_t const nb = utf8.ConvCar(texte.data() + p, texte.size() - p, &nbLus, octets);
        // Each UTF-8 byte gets its own escape: U+00E9 is the bytes C3 A9 and becomes "%C3%A9".
        for (std::size_t k = 0; k < nb; ++k) {
            unsigned char const b = static_cast<unsigned char>(octets[k]);
            sortie += u'%';
            sortie += kHex[b >> 4];
            sortie += kHex[b & 0xF];
        }
        // Moves on by at least one unit, so the loop ends even if the converter reports none read.
        p += nbLus > 0 ? nbLus : 1;
    }
    return ChaineN(sortie.data(), sortie.size());
}

ChaineN ChaineN::DonneChaineDesechappeePourcent() const
{
    if (empty())
        return kChaineNNulle;
    std::u16string_view const texte = Prete();
    ConvertisseurChaineN const &utf8 = ConvertisseurPourCodage(kCodageUTF8);
    // Bytes are gathered for the whole text and decoded once at the end, because one character may
    // be spread over several escapes: "%C3%A9" is a single unit.
    std::string octets;
    octets.reserve(texte.size());
    for (std::size_t p = 0; p < texte.size();) {
        // A percent sign with fewer than two units after it is ordinary text.
        if (texte[p] == u'%' && texte.size() - p >= 3) {
            int const a = nombres::ValeurHex(texte[p + 1]);
            int const b = nombres::ValeurHex(texte[p + 2]);
            octets += static_cast<char>((a < 0 ? 0 : a) * 16 + (b < 0 ? 0 : b));
            p += 3;
            continue;
        }
        // Unescaped units are turned into UTF-8 too, so that octets holds a single encoding.
        char tampon[8];
        std::size_t nbLus = 1;
        std::size_t const nb = utf8.ConvCar(texte.data() + p, texte.size() - p, &nbLus, tampon);
        octets.append(tampon, nb);
        p += nbLus > 0 ? nbLus : 1;
    }
    ChaineN resultat;
    utf8.DeConv(resultat, octets.data(), octets.size());
    return resultat;
}

} // namespace nbk
