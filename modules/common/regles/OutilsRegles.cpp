#include "modules/common/regles/OutilsRegles.h"

#include <algorithm>
#include <array>

#include "libcorekit/strings/UniCaractere.h"
#include "modules/common/regles/ReglesLangue.h"

namespace regles {

namespace {

// The access rights "ls -l" shows: "-rw-r--r--", "drwxr-xr-x", "crw------T".
bool EstDroitsFichier(std::u16string_view m)
{
    if (m.size() < 10 || m.size() > 11 || std::u16string_view(u"-dlcbps").find(m[0]) == std::u16string_view::npos)
        return false;
    for (std::size_t k = 1; k < 10; ++k)
        if (std::u16string_view(u"rwxsStT-").find(m[k]) == std::u16string_view::npos)
            return false;
    return m.size() == 10 || m[10] == u'+' || m[10] == u'.' || m[10] == u'@';
}

// One run of the text between blanks.
bool MorceauRessembleACode(std::u16string_view m)
{
    // An address ("https://exemple.com/page", "jean@exemple.org") is prose's.
    if (m.find(u"://") != std::u16string_view::npos || m.find(u'@') != std::u16string_view::npos ||
        m.starts_with(u"www."))
        return false;
    if (EstDroitsFichier(m))
        return true;
    auto const lettre = [&m](std::size_t k) { return k < m.size() && UniCaractere::EstLettre(m[k]); };
    auto const alnum = [&m, &lettre](std::size_t k) {
        return lettre(k) || (k < m.size() && UniCaractere::EstChiffre(m[k]));
    };
    for (std::size_t k = 0; k < m.size(); ++k) {
        switch (m[k]) {
        case u'=':
        case u'{':
        case u'}':
        case u'[':
        case u']':
        case u'<':
        case u'>':
        case u'|':
        case u'`':
        case u'\\':
            return true;
        case u'(':
        case u'_':
            // "range(10)", "package_name".
            if (k > 0 && alnum(k - 1))
                return true;
            break;
        case u'/':
        case u'$':
            // "/usr/bin", "$EDITOR"; not a date ("12/03").
            if (lettre(k + 1))
                return true;
            break;
        case u'-':
            // An option: "-i", "--install", "-rw-r--r--".
            if (k == 0 && (alnum(k + 1) || (k + 1 < m.size() && m[k + 1] == u'-')))
                return true;
            break;
        default:
            break;
        }
    }
    return false;
}

} // namespace

bool EstDansTable(std::span<std::u16string_view const> table, std::u16string_view mot)
{
    // The table words are short: a longer word is none of them.
    std::array<char16_t, 12> tampon{};
    if (mot.empty() || mot.size() > tampon.size())
        return false;
    // Most words asked have the length of no entry, or not its first letter:
    // only the first letter is put in small letters before an entry of the
    // word's length is met, and the rest once that letter matches too.
    auto const petite = [](char16_t c) { return UniCaractere::EstApostrophe(c) ? u'\'' : UniCaractere::Minuscule(c); };
    std::size_t const lg = mot.size();
    std::size_t mises = 0;
    for (std::u16string_view const entree : table) {
        if (entree.size() != lg)
            continue;
        if (mises == 0)
            tampon[mises++] = petite(mot[0]);
        if (entree.front() != tampon[0])
            continue;
        for (; mises < lg; ++mises)
            tampon[mises] = petite(mot[mises]);
        if (entree == std::u16string_view(tampon.data(), lg))
            return true;
    }
    return false;
}

Detection DetectionSurMot(eGenreRegle genre, uint16_t code, analyseur::MotSegment const &mot,
                          std::u16string correction, std::u16string_view explication)
{
    Detection d;
    d.genre = genre;
    d.code = code;
    d.jetonDebut = mot.jetonDebut;
    d.jetonFin = mot.jetonFin;
    d.correction = std::move(correction);
    d.explication = explication;
    d.mot = std::u16string(mot.texte);
    return d;
}

bool RessembleACode(std::u16string_view texte, std::size_t morceaux)
{
    // A shell prompt: "$ man man", "# apt-get update".
    if (texte.size() >= 2 && (texte[0] == u'$' || texte[0] == u'#') && UniCaractere::EstBlanc(texte[1]))
        return true;
    std::size_t k = 0;
    while (k < texte.size() && morceaux > 0) {
        while (k < texte.size() && UniCaractere::EstBlanc(texte[k]))
            ++k;
        std::size_t fin = k;
        while (fin < texte.size() && !UniCaractere::EstBlanc(texte[fin]))
            ++fin;
        if (fin > k && MorceauRessembleACode(texte.substr(k, fin - k)))
            return true;
        if (fin > k)
            --morceaux;
        k = fin;
    }
    return false;
}

std::u16string Redige(ContexteRegles const &contexte, std::u16string_view modele,
                      std::initializer_list<std::u16string_view> valeurs)
{
    std::u16string const traduit =
        contexte.perso == nullptr ? std::u16string(modele) : TraduisRedaction(*contexte.perso, contexte.langue, modele);
    std::u16string r;
    r.reserve(traduit.size());
    for (std::size_t i = 0; i < traduit.size(); ++i) {
        if (traduit[i] == u'{' && i + 2 < traduit.size() && traduit[i + 1] >= u'1' && traduit[i + 1] <= u'9' &&
            traduit[i + 2] == u'}') {
            auto const n = static_cast<std::size_t>(traduit[i + 1] - u'1');
            if (n < valeurs.size()) {
                r += *(valeurs.begin() + n);
                i += 2;
                continue;
            }
        }
        r += traduit[i];
    }
    return r;
}

} // namespace regles
