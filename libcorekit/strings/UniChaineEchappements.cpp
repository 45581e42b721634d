// Escapes of UniChaine text: HTML reserved characters and tags, backslashes,
// percent-encoding, ROT13.

#include <array>
#include <string>
#include <utility>

#include "libcorekit/strings/CopieEditee.h"
#include "libcorekit/strings/EntitesHTML.h"
#include "libcorekit/strings/NombresTexte.h"
#include "libcorekit/strings/UniChaine.h"

namespace {

using Paires = std::array<std::pair<UniChaine, UniChaine>, 6>;

bool EstNonReserve(unsigned char b)
{
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' || b == '.' ||
           b == '_' || b == '~';
}

void AjouteEchappe(std::string &sortie, unsigned char b)
{
    static char const kHex[] = "0123456789ABCDEF";
    sortie += '%';
    sortie += kHex[b >> 4];
    sortie += kHex[b & 0xF];
}

// Bytes of a UTF-8 sequence that starts with b (1 for a lone continuation byte).
std::size_t LongueurSequence(unsigned char b)
{
    if (b >= 0xF0)
        return 4;
    if (b >= 0xE0)
        return 3;
    if (b >= 0xC0)
        return 2;
    return 1;
}

bool EstBlancC(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The byte that the C library's "%x" scanning reads from the two characters a
// and b (blank, sign, digits); '?' when it can read no digit.
unsigned char OctetHex(char a, char b)
{
    int const ha = nbk::nombres::ValeurHex(static_cast<unsigned char>(a));
    int const hb = nbk::nombres::ValeurHex(static_cast<unsigned char>(b));
    if (ha >= 0)
        return static_cast<unsigned char>(hb >= 0 ? ha * 16 + hb : ha);
    if (hb >= 0 && (EstBlancC(a) || a == '+'))
        return static_cast<unsigned char>(hb);
    if (hb >= 0 && a == '-')
        return static_cast<unsigned char>(-hb);
    return '?';
}

} // namespace

UniChaine &UniChaine::EncodeCaracteresReservesHTML()
{
    static Paires const liste = nbk::detail::PairesEntitesHTML<UniChaine>(true);
    for (auto const &[cherchee, remplacement] : liste)
        Remplace(cherchee, remplacement);
    return *this;
}

UniChaine &UniChaine::DecodeCaracteresReservesHTML()
{
    // Every entity starts with "&": a text without one (most of them) is left
    // as it is, without a pass per entity.
    if (texte.find(u'&') == std::u16string::npos)
        return *this;
    static Paires const liste = nbk::detail::PairesEntitesHTML<UniChaine>(false);
    for (auto const &[cherchee, remplacement] : liste)
        Remplace(cherchee, remplacement);
    return *this;
}

// One pass: the units after a pending "<" are kept until its ">" drops them
// with it, so that a text of many tags costs no more than its length.
UniChaine &UniChaine::NettoieHTML()
{
    std::u16string resultat;
    resultat.reserve(texte.size());
    std::size_t debut = 0;
    bool enAttente = false;
    for (char16_t const c : texte) {
        if (!enAttente) {
            if (c == u'<') {
                debut = resultat.size();
                enAttente = true;
            }
            resultat.push_back(c);
        } else if (c == u'>') {
            resultat.resize(debut);
            enAttente = false;
        } else {
            resultat.push_back(c);
        }
    }
    if (resultat.size() != texte.size()) {
        texte = std::move(resultat);
        Modifiay();
    }
    return *this;
}

UniChaine UniChaine::ListeCaracteresTraitementBackslashAvecCaracteresSupplementaires() const
{
    UniChaine liste(std::u16string_view(u"\\"));
    for (char16_t c : texte)
        if (c != u'\\')
            liste.texte += c;
    return liste;
}

UniChaine &UniChaine::EncodeBackslash(UniChaine const &supplementaires)
{
    // The backslash comes first, so that the backslashes added next are not doubled.
    UniChaine const liste = supplementaires.ListeCaracteresTraitementBackslashAvecCaracteresSupplementaires();
    for (char16_t c : liste.texte) {
        std::u16string const echappe{u'\\', c};
        Remplace(UniChaine(std::u16string_view(&c, 1)), UniChaine(echappe));
    }
    return *this;
}

UniChaine UniChaine::EncodeBackslash(UniChaine const &supplementaires) const
{
    return nbk::detail::CopieEditee(*this, [&](UniChaine &copie) { copie.EncodeBackslash(supplementaires); });
}

UniChaine &UniChaine::DecodeBackslash(UniChaine const &supplementaires)
{
    UniChaine const liste = supplementaires.ListeCaracteresTraitementBackslashAvecCaracteresSupplementaires();
    for (char16_t c : liste.texte) {
        std::u16string const echappe{u'\\', c};
        Remplace(UniChaine(echappe), UniChaine(std::u16string_view(&c, 1)));
    }
    return *this;
}

UniChaine UniChaine::DecodeBackslash(UniChaine const &supplementaires) const
{
    return nbk::detail::CopieEditee(*this, [&](UniChaine &copie) { copie.DecodeBackslash(supplementaires); });
}

UniChaine UniChaine::DonneChaineEchappayPourcent(UniChaine const &aGarder, UniChaine const &aEchapper) const
{
    ConvertisseurUTF8 &convertisseur = ConvertisseurUTF8DuFil();
    std::string const octets = convertisseur.to_bytes(texte);
    std::string const gardes = ":/" + convertisseur.to_bytes(aGarder.texte);
    std::string const echappes = convertisseur.to_bytes(aEchapper.texte);
    auto garde = [&](unsigned char b) {
        if (echappes.find(static_cast<char>(b)) != std::string::npos)
            return false;
        return EstNonReserve(b) || gardes.find(static_cast<char>(b)) != std::string::npos;
    };
    std::string sortie;
    sortie.reserve(octets.size());
    for (std::size_t i = 0; i < octets.size();) {
        unsigned char const b = static_cast<unsigned char>(octets[i]);
        std::size_t n = LongueurSequence(b);
        if (n > octets.size() - i)
            n = octets.size() - i;
        // A character is kept whole or escaped whole: keeping only some bytes of
        // it would leave text that is not UTF-8.
        bool toutGarde = true;
        for (std::size_t k = 0; k < n; ++k)
            toutGarde = toutGarde && garde(static_cast<unsigned char>(octets[i + k]));
        for (std::size_t k = 0; k < n; ++k) {
            if (toutGarde)
                sortie += octets[i + k];
            else
                AjouteEchappe(sortie, static_cast<unsigned char>(octets[i + k]));
        }
        i += n;
    }
    return UniChaine(std::u16string_view(DecodeTaille(sortie.data(), sortie.size(), kCodageUTF8)));
}

UniChaine UniChaine::DonneChaineDesechappeePourcent(UniChaine const &) const
{
    std::string const octets = ConvertisseurUTF8DuFil().to_bytes(texte);
    std::string collectes;
    collectes.reserve(octets.size());
    for (std::size_t i = 0; i < octets.size();) {
        if (octets[i] != '%') {
            collectes += octets[i++];
            continue;
        }
        if (octets.size() - i < 3 || octets[i + 1] == '%' || octets[i + 2] == '%')
            return *this;
        collectes += static_cast<char>(OctetHex(octets[i + 1], octets[i + 2]));
        i += 3;
    }
    // Ill-formed sequences are dropped; decoded zero bytes stay as zero units.
    std::u16string unites;
    ConvertisseurUTF8DuFil().AjouteUnites(collectes, unites);
    return UniChaine(std::u16string_view(unites));
}

UniChaine &UniChaine::CrypterRot13()
{
    for (std::size_t i = 0; i < texte.size(); ++i) {
        char16_t const c = texte[i];
        char16_t r = c;
        if (c >= u'a' && c <= u'z')
            r = static_cast<char16_t>(u'a' + (c - u'a' + 13) % 26);
        else if (c >= u'A' && c <= u'Z')
            r = static_cast<char16_t>(u'A' + (c - u'A' + 13) % 26);
        else if (c >= u'0' && c <= u'9')
            r = static_cast<char16_t>(u'0' + (c - u'0' + 5) % 10);
        if (r != c)
            MetsCarAIndex(r, static_cast<unsigned int>(i));
    }
    return *this;
}
