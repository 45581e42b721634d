#pragma once

// Elision, apostrophes, locutions and word splitting: elidable words (le, que,
// jusque...), the normalisation and choice of apostrophes, every run of words of a
// locution, the cutting of texts into words and tokens, and an iterator over the
// pieces of a buffer. No state; any thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "libparlance/ExportParlance.h"
#include "libcorekit/strings/ChaineN.h"

class UniChaine;
namespace nbk {
template <typename T, int kCroissance, int kIncrement, typename TailleT, typename Alloc>
class ListeT;
template <typename T>
class ListeC;
} // namespace nbk

// One run of consecutive words of a locution: its text and the indexes of its first
// and last words, ordered by first index, then last index, then text.
struct LIBPARLANCE_EXPORT typAtomeLocution {
    nbk::ChaineN texte;
    int32_t premier = 0;
    int32_t dernier = 0;
    bool operator<(typAtomeLocution const &autre) const;
};

using ListeBornes = nbk::ListeT<uint64_t, 2, 1, uint64_t, std::allocator<uint64_t>>;

// A text of one unit that is an elidable letter (c d j l m n s t), or a text equal
// ignoring case to qu, lorsqu, puisqu, quoiqu or jusqu.
LIBPARLANCE_EXPORT bool EstChaineFormantMotEliday(char16_t const *texte, int n);
// The text begins with an elidable word; *longueur receives its length.
LIBPARLANCE_EXPORT bool ChaineCommenceParMotPouvantEtreEliday(char16_t const *texte, uint64_t n, int *longueur);
// The characters an elision replaces by the apostrophe: 2 for moi and toi, 0 for y, else 1.
LIBPARLANCE_EXPORT int DonneNbCarsAEnleverPourChaineAElider(nbk::ChaineN const &mot);

// Every apostrophe becomes cible, except in a text of one unit; *premiere receives
// the first apostrophe met (0 if none).
LIBPARLANCE_EXPORT void NormaliseApostrophes(nbk::ChaineN &texte, char16_t *premiere, char16_t cible);
LIBPARLANCE_EXPORT void NormaliseApostrophes(UniChaine &texte, char16_t *premiere, char16_t cible);
// The comparison form of a word: ligatures joined, apostrophes made U+2019 (not in a
// text of one unit), capitals lowered.
LIBPARLANCE_EXPORT void NormaliseCh(nbk::ChaineN &texte);
// Not empty and made only of apostrophes; *premiere receives the first (0 otherwise).
LIBPARLANCE_EXPORT bool ContientJusteApostrophes(nbk::ChaineN const &texte, char16_t *premiere);
// The text holds a word separator.
LIBPARLANCE_EXPORT bool EstLocution(nbk::ChaineN const &texte);
// Adds every run of consecutive words of texte (words: runs of alphanumerics and
// periods) to atomes; a text without such a run is one word.
LIBPARLANCE_EXPORT void SepareEnAtomeLocution(nbk::ChaineN const &texte, std::set<typAtomeLocution> &atomes);
// One plus the occurrences of separateur among the n units.
LIBPARLANCE_EXPORT int DonneNbJeton(char16_t const *texte, int n, char16_t separateur);
// The sentence splits a contracted word in two tokens only when autorise is true, and
// then for a word of more than one unit or for y and a in either case.
LIBPARLANCE_EXPORT bool MotEstDecontractable(nbk::ChaineN const &texte, uint64_t position, uint64_t longueur,
                                             bool autorise = true);

// The pieces of a buffer cut by one separator: a leading separator gives an empty
// first piece, two in a row an empty piece, a trailing one no empty last piece.
template <typename Car>
class IterChaineT {
public:
    // A negative longueur: the text ends at its first 0 (a null buffer then has none).
    IterChaineT(Car *texte, int longueur, Car separateur)
        : position(texte), reste(0), separateur(separateur)
    {
        if (longueur >= 0) {
            reste = longueur;
        } else if (texte) {
            while (texte[reste] != 0)
                ++reste;
        }
    }
    bool Suivant(Car **debut, int *longueur)
    {
        if (!position || reste <= 0)
            return false;
        int n = 0;
        while (n < reste && position[n] != separateur)
            ++n;
        if (debut)
            *debut = position;
        if (longueur)
            *longueur = n;
        int const avance = n < reste ? n + 1 : n;
        position += avance;
        reste -= avance;
        return true;
    }

private:
    Car *position;
    int32_t reste;
    Car separateur;
};

namespace chaineling {

LIBPARLANCE_EXPORT bool ContientApostrophe(nbk::ChaineN const &texte);
// droite, droiteSimple, autre: whether U+2019, U+0027 and another apostrophe occur;
// premiereAutre receives the first other one.
LIBPARLANCE_EXPORT bool ContientApostrophe(nbk::ChaineN const &texte, bool &droite, bool &simple, bool &autre,
                                           char16_t &premiereAutre);
// Gives the correction the apostrophe of the text it replaces (see the source).
LIBPARLANCE_EXPORT void AjusteApostropheDansCorrection(nbk::ChaineN &correction, nbk::ChaineN const &remplace,
                                                       bool typographique = true, bool garderAutre = false,
                                                       bool *nonTypographique = nullptr);
// The characters before the first word separator.
LIBPARLANCE_EXPORT nbk::ChaineN DonnePremierMotLocution(nbk::ChaineN const &texte);
// Neither alphanumeric nor a period.
LIBPARLANCE_EXPORT bool EstUnSeparateurDeMotAuMilieu(char16_t c);
LIBPARLANCE_EXPORT bool ContientUnSeparateurDeMotAuMilieu(nbk::ChaineN const &texte);
// The pieces of texte[debut, fin); attaches: apostrophes and hyphens stay with their
// words (l'homme gives l' and homme, porte-monnaie gives porte- and -monnaie).
LIBPARLANCE_EXPORT std::vector<nbk::ChaineN> SepareEnMots(nbk::ChaineN const &texte, bool attaches,
                                                         std::optional<uint64_t> debut = std::nullopt,
                                                         std::optional<uint64_t> fin = std::nullopt);
// The same pieces as views into texte, in morceaux (emptied first), so that a
// caller splitting many texts allocates no string.
LIBPARLANCE_EXPORT void SepareEnMorceaux(std::u16string_view texte, bool attaches,
                                         std::vector<std::u16string_view> &morceaux,
                                         std::optional<uint64_t> debut = std::nullopt,
                                         std::optional<uint64_t> fin = std::nullopt);
// Whether test answers true for one of the pieces of texte that
// SepareEnMorceaux gives, asked of them in order up to the first that passes:
// a search for one word does not split the rest of the text.
using TestMorceau = bool (*)(void const *contexte, std::u16string_view morceau);
LIBPARLANCE_EXPORT bool TrouveMorceau(std::u16string_view texte, bool attaches, TestMorceau test,
                                      void const *contexte);
// The words of texte (runs of letters and digits) after its first that begin
// with a capital, in order, given to voit; a text's other units are passed
// over eight at a time where none can begin such a word.
using VoitMot = void (*)(void *contexte, std::u16string_view mot);
LIBPARLANCE_EXPORT void PourChaqueMotCapitaliseApresLePremier(std::u16string_view texte, VoitMot voit,
                                                             void *contexte);
// Words, a number with its inner blanks, periods and commas counting as one.
LIBPARLANCE_EXPORT uint64_t CompteNbMots(nbk::ChaineN const &texte);
// The same count over a view, for a caller counting many texts in place.
LIBPARLANCE_EXPORT uint64_t CompteNbMotsDans(std::u16string_view texte);
LIBPARLANCE_EXPORT void JetonisePourFormesSpeciales(nbk::ChaineN const &texte, ListeBornes &bornes);
LIBPARLANCE_EXPORT void JetonisePourRechercheDico(nbk::ChaineN const &texte, ListeBornes &bornes);
LIBPARLANCE_EXPORT nbk::ListeC<nbk::ChaineN> JetonsSansSeparateurPourRechercheDicos(nbk::ChaineN const &texte,
                                                                                    bool sansDoublons,
                                                                                    bool avecVirgules);
LIBPARLANCE_EXPORT nbk::ChaineN PremierMotCommencantParUneLettre(nbk::ChaineN const &texte);
LIBPARLANCE_EXPORT nbk::ChaineN PremierMotCommencantParUneLettre(char16_t const *debut, char16_t const *fin);
LIBPARLANCE_EXPORT char16_t PremiereLettre(nbk::ChaineN const &texte);
LIBPARLANCE_EXPORT char16_t PremiereLettre(char16_t const *debut, char16_t const *fin);

} // namespace chaineling
