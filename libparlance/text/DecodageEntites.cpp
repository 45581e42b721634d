// Decoding of character references for both entity classes, over their public
// name look-up, so that the tables stay private to their own unit.
#include <string>
#include <string_view>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/types/EntitesHTML.h"
#include "libparlance/text/ScanneursNombres.h"

namespace {

// The number of characters that the search for a closing ";" looks at from an "&".
constexpr std::size_t kFenetreEntite = 10;

// codesGardes is a list ended by a zero unit. A null pointer counts as an empty list, so nothing
// is kept back.
bool EstGarde(char16_t code, uint16_t const *codesGardes)
{
    for (uint16_t const *p = codesGardes; p && *p; ++p)
        if (*p == code)
            return true;
    return false;
}

// Appends the decoded form of entree to sortie and the source index of every unit
// appended to sources.
template <typename Classe>
void Decode(Classe const &classe, std::u16string_view entree, std::u16string &sortie, std::vector<uint64_t> &sources,
            uint16_t const *codesGardes)
{
    std::size_t const n = entree.size();
    // Each unit copied as it stands is paired with its own input index, which keeps sortie and
    // sources growing in step. EcrisPositions relies on that to turn sources into the position
    // map.
    auto copie = [&](std::size_t debut, std::size_t fin) {
        for (std::size_t k = debut; k < fin; ++k) {
            sortie.push_back(entree[k]);
            sources.push_back(k);
        }
    };
    std::size_t i = 0;
    while (i < n) {
        if (entree[i] != u'&') {
            copie(i, i + 1);
            ++i;
            continue;
        }
        // The window counts the "&" itself, so the ";" may stand at most nine units after it.
        // Without one in reach the "&" is plain text and only that unit is copied, so the scan
        // resumes right behind it.
        if (entree.substr(i, kFenetreEntite).find(u';') == std::u16string_view::npos) {
            copie(i, i + 1);
            ++i;
            continue;
        }
        enum { kNom, kDecimal, kHexadecimal } genre = kNom;
        std::size_t const j = i + 1;
        std::size_t corps = j, rechercheFin = j + 1;
        // Reading entree[j] needs no bounds test: the window has just shown a ";" after the "&",
        // so at least one more unit exists.
        if (entree[j] == u'#') {
            if (j + 1 < n && (entree[j + 1] == u'x' || entree[j + 1] == u'X')) {
                genre = kHexadecimal;
                // The body starts after the prefix. For "&#x41;" at index 0, j is 1, corps is 3
                // and fin is 5, so the body is "41" and the code is 0x41, "A".
                corps = rechercheFin = j + 2;
            } else if (j + 1 < n && entree[j + 1] >= u'0' && entree[j + 1] <= u'9') {
                genre = kDecimal;
                corps = rechercheFin = j + 1;
            } else {
                corps = rechercheFin = j + 1;
            }
        }
        std::size_t const fin = rechercheFin < n ? entree.find(u';', rechercheFin) : std::u16string_view::npos;
        if (fin == std::u16string_view::npos) {
            // Never closed: the text is the user's, so it stays.
            copie(i, n);
            // With no ";" left ahead, no later "&" could be closed either, so the scan can end
            // here.
            break;
        }
        std::u16string_view const texteCorps = entree.substr(corps, fin - corps);
        int64_t code = 0;
        switch (genre) {
        case kHexadecimal:
            code = ChaineHexadecimaleAEntier(nbk::ChaineN(texteCorps));
            // An overflowing number becomes 0, which the test below treats as no character, so the
            // reference stays as written.
            if (code == kEntierDebordement)
                code = 0;
            break;
        case kDecimal:
            code = ChaineAEntier(nbk::ChaineN(texteCorps));
            break;
        case kNom:
            code = classe.DonneUnicodePourEntite(UniChaine(texteCorps));
            break;
        }
        auto const unite = static_cast<char16_t>(code & 0xFFFF);
        // Zero and the guarded codes leave the whole reference in its source form, from "&" to
        // ";". Otherwise one unit replaces it, mapped to the index of the "&": if amp names "&",
        // "a&amp;b" gives "a&b" with sources 0, 1, 6.
        if (unite != 0 && !EstGarde(unite, codesGardes)) {
            sortie.push_back(unite);
            sources.push_back(i);
        } else {
            copie(i, fin + 1);
        }
        // The scan resumes after the ";", so decoded output is not read again: "&amp;lt;" becomes
        // "&lt;" and goes no further.
        i = fin + 1;
    }
}

// Checks the capacity of positions, then fills it: the output indexes from
// dejaLa on, and the input length after the last one.
void EcrisPositions(uint64_t *positions, std::size_t capacite, std::size_t dejaLa,
                    std::vector<uint64_t> const &sources, std::size_t lgEntree)
{
    // A null positions means that no map is wanted, and capacite is then ignored.
    if (!positions)
        return;
    std::size_t const longueur = dejaLa + sources.size();
    // The extra entry holds the closing input length. With 2 units already in sortie and 3
    // decoded, 6 entries are needed: 2 to 4 receive sources, 5 receives lgEntree, and 0 and 1 are
    // left alone.
    if (capacite < longueur + 1)
        nbk::exceptions::LanceIndexHorsBorne(longueur, 0, capacite);
    for (std::size_t k = 0; k < sources.size(); ++k)
        positions[dejaLa + k] = sources[k];
    positions[longueur] = lgEntree;
}

template <typename Classe>
void DecodeChaineN(Classe const &classe, nbk::ChaineN &sortie, nbk::ChaineN const &entree,
                   uint64_t *positions, std::size_t capacite, uint16_t const *codesGardes)
{
    std::u16string decode;
    std::vector<uint64_t> sources;
    Decode(classe, entree.Prete(), decode, sources, codesGardes);
    // This must come before the append, since sortie's length at this point is the offset of the
    // first new entry.
    EcrisPositions(positions, capacite, sortie.Longueur(), sources, entree.Longueur());
    sortie.AjouteFin(std::u16string_view(decode));
}

// Here the result replaces sortie, so the map starts at 0. Decoding into a local string first lets
// sortie and entree be the same object.
template <typename Classe>
void DecodeUniChaine(Classe const &classe, UniChaine &sortie, UniChaine const &entree,
                     uint64_t *positions, std::size_t capacite, uint16_t const *codesGardes)
{
    std::u16string decode;
    std::vector<uint64_t> sources;
    Decode(classe, entree.Texte(), decode, sources, codesGardes);
    EcrisPositions(positions, capacite, 0, sources, entree.Texte().size());
    sortie = UniChaine(decode);
}

} // namespace

// Adds to what sortie already holds, and leaves the map entries for that earlier text to the
// caller.
void EntitesHTML::DecodeEntitesHTML(nbk::ChaineN &sortie, nbk::ChaineN const &entree, uint64_t *positions,
                                    std::size_t capacite, uint16_t const *codesGardes) const
{
    DecodeChaineN(*this, sortie, entree, positions, capacite, codesGardes);
}

void EntitesHTML::DecodeEntitesHTML(UniChaine &sortie, UniChaine const &entree, uint64_t *positions,
                                    std::size_t capacite, uint16_t const *codesGardes) const
{
    DecodeUniChaine(*this, sortie, entree, positions, capacite, codesGardes);
}

// The walk is the one used for HTML. Only the look-up of names differs, through the class passed
// as *this; numeric references decode alike.
void EntitesXML::DecodeEntites(nbk::ChaineN &sortie, nbk::ChaineN const &entree, uint64_t *positions,
                               std::size_t capacite, uint16_t const *codesGardes) const
{
    DecodeChaineN(*this, sortie, entree, positions, capacite, codesGardes);
}

void EntitesXML::DecodeEntites(UniChaine &sortie, UniChaine const &entree, uint64_t *positions,
                               std::size_t capacite, uint16_t const *codesGardes) const
{
    DecodeUniChaine(*this, sortie, entree, positions, capacite, codesGardes);
}
