#pragma once

// The near words proposed for a word that no dictionary knows, from the main
// dictionary's search: the forms that differ from it only by case and
// accents, and the near words its error model reaches, best first by the
// search's bounded walk. They are ranked by what the edit costs (keyboard
// neighbours, doubled letters, swaps and accents cost less than any other
// letter, a sound spelt otherwise as its rewrite rule says; a capital the word
// lacks a little more), then by frequency, and written in the word's case:
// "Chein" gives "Chien", "CHEIN" "CHIEN"; a proper noun keeps its own
// capitals. The analysis asks for the few it keeps; the longer list of the
// "near words" command is the lexical interface's, made when it is asked for.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "modules/common/analyse/VerificateurMots.h"

class ContextePerso;
enum class eLangue : int32_t;
namespace rdico {
class InfoFormeDico;
class InterfaceRechercheDico;
}

namespace analyseur {

class ProposeurMots {
public:
    // The most near words given for one word.
    static constexpr std::size_t kNbPropositionsMax = 5;
    // Longer words get no proposition: they are no typing error of a word.
    static constexpr std::size_t kLongueurMax = 48;

    // The context must outlive the object; dico is its main dictionary of the
    // language (lent).
    ProposeurMots(ContextePerso const &contexte, rdico::InterfaceRechercheDico &dico, eLangue langue);

    // The near words of mot, best first, kNbPropositionsMax at most.
    std::vector<std::u16string> Propose(std::u16string_view mot) const;

    // The distance between a word and a form, in half edits: a letter inserted,
    // removed, replaced or two letters swapped count 2, a letter that differs by
    // its accent 1, by its case 0.
    static int Distance(std::u16string_view a, std::u16string_view b);

    // What a form costs as the replacement of mot (written in casse), in the
    // units of the search's edits: its search cost for a near word, its
    // accents for a form equal but for case and accents, and a little more
    // for a name proposed for a word in small letters.
    static constexpr double kCoutAccent = 1.0;
    static constexpr double kCoutNomPropre = 0.5;
    static double Cout(std::u16string_view mot, eCasse casse, rdico::InfoFormeDico const &forme);

private:
    ContextePerso const &contexte;
    rdico::InterfaceRechercheDico &dico;
    eLangue langue;
};

} // namespace analyseur
