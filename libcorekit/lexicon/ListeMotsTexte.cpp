/*
 * Parses a UTF-8 word list and serves it as a list of words and as numbers per word. Lis fills a
 * vector, in order of first appearance, and a map keyed by the word; DonneMots converts the vector
 * and DonneesDe looks in the map. The serialiser keeps only a reference to the list and fetches a
 * word's numbers when asked to write them, so the list must outlive it.
 */
#include "libcorekit/lexicon/ListeMotsTexte.h"

#include <string>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Flux.h"
#include "libcorekit/foundation/Serialiseur.h"

namespace nbk {

namespace {

[[noreturn]] void Erreur(uint64_t ligne, char const *quoi)
{
    std::string const texte = "Liste de mots non valide, ligne " + std::to_string(ligne) + " : " + quoi;
    throw exceptions::ErreurDeserialisation(UniChaine(texte, UniChaine::kCodageUTF8));
}

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool DecodeUTF8(char const *p, char const *fin, std::u16string &sortie)
{
    auto const *u = reinterpret_cast<unsigned char const *>(p);
    auto const *f = reinterpret_cast<unsigned char const *>(fin);
    while (u < f) {
        uint32_t c = *u++;
        int suite = 0;
        uint32_t minimum = 0;
        if (c < 0x80) {
        } else if ((c & 0xE0) == 0xC0) {
            suite = 1, c &= 0x1F, minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            suite = 2, c &= 0x0F, minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            suite = 3, c &= 0x07, minimum = 0x10000;
        } else {
            return false;
        }
        // Tested before any continuation byte is read. The end given by Lis is the tab or the end
        // of the line, so a cut sequence cannot run into the data.
        if (f - u < suite)
            return false;
        for (int k = 0; k < suite; ++k) {
            if ((*u & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (*u++ & 0x3F);
        }
        // The minimum refuses overlong forms: the bytes C0 80 decode to 0, below the 0x80 that two
        // bytes must reach.
        if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        if (c >= 0x10000) {
            // For U+1F600 this leaves 0xF600, whose upper bits give D83D and lower ten bits DE00.
            c -= 0x10000;
            sortie.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            sortie.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            sortie.push_back(static_cast<char16_t>(c));
        }
    }
    return true;
}

} // namespace

void ListeMotsTexte::Lis(char const *octets, uint64_t n)
{
    // The old content goes first, so a throw further down leaves the lines accepted before the bad
    // one.
    mots.clear();
    donnees.clear();
    avecDonnees = false;
    char const *p = octets;
    char const *const fin = octets + n;
    if (n >= 3 && static_cast<unsigned char>(p[0]) == 0xEF && static_cast<unsigned char>(p[1]) == 0xBB &&
        static_cast<unsigned char>(p[2]) == 0xBF)
        p += 3;
    uint64_t noLigne = 0;
    while (p < fin) {
        ++noLigne;
        char const *finLigne = p;
        while (finLigne < fin && *finLigne != '\n')
            ++finLigne;
        // Saved before the CR is trimmed, which moves finLigne back. Without a final LF it equals
        // fin and ends the outer loop.
        char const *suivante = finLigne < fin ? finLigne + 1 : finLigne;
        if (finLigne > p && finLigne[-1] == '\r')
            --finLigne;
        // Without a tab this stops at finLigne, which the tests below read as a line without data.
        char const *tab = p;
        while (tab < finLigne && *tab != '\t')
            ++tab;
        for (char const *q = p; q < finLigne; ++q)
            if (*q == '\0')
                Erreur(noLigne, "caractère nul");
        std::u16string mot;
        if (!DecodeUTF8(p, tab, mot))
            Erreur(noLigne, "UTF-8 non valide");
        std::vector<uint64_t> nombres;
        if (tab < finLigne) {
            char const *q = tab + 1;
            while (q < finLigne) {
                if (*q == ' ' || *q == '\t') {
                    ++q;
                    continue;
                }
                uint64_t v = 0;
                char const *debut = q;
                while (q < finLigne && *q >= '0' && *q <= '9') {
                    uint64_t const chiffre = static_cast<uint64_t>(*q - '0');
                    // Tests before multiplying, so v cannot overflow. Were the maximum 99, a digit
                    // 5 would allow v up to 9, giving 95, and refuse 10.
                    if (v > (SerialiseurVarElias::kValeurMax - chiffre) / 10)
                        Erreur(noLigne, "nombre trop grand");
                    v = v * 10 + chiffre;
                    ++q;
                }
                // The first test catches a field that does not start with a digit, such as -3, on
                // which q would never advance; the second catches 12x.
                if (q == debut || (q < finLigne && *q != ' ' && *q != '\t'))
                    Erreur(noLigne, "les données doivent être des nombres");
                nombres.push_back(v);
            }
        }
        // Must come before the continue below, or an empty line would be read forever.
        p = suivante;
        if (mot.empty()) {
            if (!nombres.empty())
                Erreur(noLigne, "des données sans mot");
            continue;
        }
        // The tab alone counts, even with no number after it or on a repeated word whose numbers
        // are dropped.
        if (tab < finLigne)
            avecDonnees = true;
        // The key is a copy, so mot is still intact for the move into mots. For a repeated word
        // emplace inserts nothing: abc with 1, then abc with 2, gives one word with 1.
        if (donnees.emplace(mot, std::move(nombres)).second)
            mots.push_back(std::move(mot));
    }
}

// Nothing is sorted here: a caller that needs ascending words must order them itself.
ListeT<ChaineN> ListeMotsTexte::DonneMots() const
{
    ListeT<ChaineN> liste(mots.empty() ? 1 : mots.size());
    for (std::u16string const &m : mots)
        liste.Ajoute(ChaineN(std::u16string_view(m)));
    return liste;
}

std::vector<uint64_t> const &ListeMotsTexte::DonneesDe(ChaineN const &mot) const
{
    // Static, so that a reference can be returned for an absent word. A reference to a found entry
    // lasts until the next Lis clears the map.
    static std::vector<uint64_t> const kAucune;
    auto it = donnees.find(std::u16string(mot.Prete()));
    return it == donnees.end() ? kAucune : it->second;
}

uint64_t SerialiseurListeNombres::SerialiseMot(FluxSortie &flux, ChaineN const &mot)
{
    std::vector<uint64_t> const &nombres = liste.DonneesDe(mot);
    // Numbers 5 and 300 are written as 2, 5, 300; a word without data still gets a count of 0. The
    // value returned is the one Ecris gave for the count, the first item of the record.
    uint64_t const debut = SerialiseurVarElias::Ecris(flux, nombres.size());
    for (uint64_t v : nombres)
        SerialiseurVarElias::Ecris(flux, v);
    return debut;
}

} // namespace nbk
