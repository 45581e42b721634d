/*
 * Prepares, for each position of a typed word, the weighted edits a spelling search may try there:
 * keep, replace, drop, swap or insert a letter, plus learned rewrite rules when given. The
 * constructor does all the work, with the alphabet and keyboard of the language, and leaves one
 * sorted list per position. DonneTransformations then only hands out pointers to those lists, so
 * the positions it receives must be those of the word given at construction.
 */
#include "modules/common/recherche/EditionsClavier.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/prisms/ProximiteToucheClavier.h"
#include "libparlance/prisms/RecuperationGraphique.h"

namespace recherche {

namespace {

constexpr std::u16string_view kAlphabetFR = u"abcdefghijklmnopqrstuvwxyzàâäçéèêëîïôöùûüÿœ-'";
constexpr std::u16string_view kAlphabetEN = u"abcdefghijklmnopqrstuvwxyz-'";

// The letter keys of a French keyboard, row by row (0: no key).
constexpr char16_t kGrilleAZERTY[3 * 10] = {
    u'a', u'z', u'e', u'r', u't', u'y', u'u', u'i', u'o', u'p', //
    u'q', u's', u'd', u'f', u'g', u'h', u'j', u'k', u'l', u'm', //
    u'w', u'x', u'c', u'v', u'b', u'n', 0,    0,    0,    0,
};

bool Voisins(ProximiteToucheClavier const &clavier, char16_t a, char16_t b)
{
    char16_t const x = UniCaractere::Minuscule(a), y = UniCaractere::Minuscule(b);
    return clavier.DonneCarDroite(x) == y || clavier.DonneCarGauche(x) == y;
}

} // namespace

std::u16string_view EditionsClavier::Alphabet(eLangue langue)
{
    // Every language but French gets the unaccented alphabet, and likewise the QWERTY keyboard in
    // Clavier.
    return langue == eLangue::Francais ? kAlphabetFR : kAlphabetEN;
}

ProximiteToucheClavier const &EditionsClavier::Clavier(eLangue langue)
{
    static ProximiteToucheClavier const azerty(kGrilleAZERTY, 10, 3);
    if (langue == eLangue::Francais)
        return azerty;
    return *ProximiteToucheClavierQWERTY::Global();
}

EditionsClavier::EditionsClavier(std::u16string_view mot, eLangue langue,
                                 TransitionsErreursLexicales const *transitions)
{
    std::u16string_view const alphabet = Alphabet(langue);
    ProximiteToucheClavier const &clavier = Clavier(langue);
    // One list more than there are letters, so that a letter can still be inserted after the last:
    // "chat" has lists 0 to 4.
    listes.resize(mot.size() + 1);
    // The rewrite rules are read for the whole word at once.
    std::optional<TransitionsErreursLexicales::Prob> regles;
    if (transitions != nullptr && transitions->NombreRegles() != 0)
        regles.emplace(transitions->Transformation(nbk::ChaineN(mot)));
    std::vector<TR> trs;
    std::vector<uint32_t> ordre;
    for (std::size_t i = 0; i <= mot.size(); ++i) {
        trs.clear();
        // The 0 at the start of the word equals no letter of the alphabet, so no insertion there
        // counts as a doubling. In "balon", position 3 has 'l' before it, and inserting 'l' there
        // gives "ballon" at kDoublement.
        char16_t const precedent = i > 0 ? UniCaractere::Minuscule(mot[i - 1]) : 0;
        if (i < mot.size()) {
            char16_t const c = mot[i];
            char16_t const min = UniCaractere::Minuscule(c);
            char16_t const base = UniCaractere::DonneMinSansAccent(c);
            trs.emplace_back(1, nbk::ChaineN(c), 0.0);
            for (char16_t a : alphabet) {
                if (a == min)
                    continue;
                double score = kAutre;
                // Tested before the keyboard, so an accent difference such as 'e' for 'é' costs
                // kAccent even if the keys are neighbours.
                if (UniCaractere::DonneMinSansAccent(a) == base)
                    score = kAccent;
                else if (Voisins(clavier, min, a))
                    score = kVoisin;
                trs.emplace_back(1, nbk::ChaineN(a), score);
            }
            // A typed letter repeating the one before is a slip of the finger.
            trs.emplace_back(1, nbk::ChaineN(), min == precedent ? kDoublement : kAutre);
            // Swapping two equal letters would give the same word again. The swap consumes both
            // letters: "hcat" at 0 turns "hc" into "ch".
            if (i + 1 < mot.size() && mot[i + 1] != c) {
                char16_t const inverse[2] = {mot[i + 1], c};
                trs.emplace_back(2, nbk::ChaineN(inverse, 2), kTransposition);
            }
        }
        // A letter left out; a doubled letter left single is the likeliest.
        for (char16_t a : alphabet)
            trs.emplace_back(0, nbk::ChaineN(a), a == precedent ? kDoublement : kAutre);
        // The rules may cover fewer positions than the lists, hence the bound.
        if (regles && i < regles->NombrePositions())
            for (TR const &tr : regles->TransformationsPourPosition(i))
                if (tr.EstErreur())
                    trs.emplace_back(tr.consomme, tr.remplacement, std::clamp(4.0 * tr.score, kRegleMin, kRegleMax));
        // Best first, in the order made among equals. The numbers are sorted,
        // not the transformations: each move of one is a string's.
        ordre.resize(trs.size());
        for (std::size_t k = 0; k < ordre.size(); ++k)
            ordre[k] = static_cast<uint32_t>(k);
        std::stable_sort(ordre.begin(), ordre.end(), [&trs](uint32_t a, uint32_t b) { return trs[a] < trs[b]; });
        // The strings are moved out of trs only now, since the sort reads them.
        listes[i] = ListeTR(trs.size());
        for (uint32_t k : ordre)
            listes[i].Ajoute(std::move(trs[k]));
    }
}

void EditionsClavier::DonneTransformations(char16_t const *, uint64_t position, uint64_t, ListeTR const *&liste) const
{
    // Otherwise liste keeps the caller's value. The pointer is into this object and must not
    // outlive it.
    if (position < listes.size() && !listes[position].EstVide())
        liste = &listes[position];
}

} // namespace recherche
