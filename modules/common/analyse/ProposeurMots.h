#pragma once

// The near words proposed for a word that no dictionary knows, from the main
// dictionary's search: first the forms that differ from it only by case and
// accents, in the engine's order of dictionary forms (the more frequent
// first), then the near words its error model reaches, in the order of their
// cost. They are then ranked by how far each is from the word (an accent counts
// less than a letter, a capital the word lacks a little), the order above
// deciding among equals, and written in the word's case: "Chein" gives
// "Chien", "CHEIN" "CHIEN"; a proper noun keeps its own capitals.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class ContextePerso;
enum class eLangue : int32_t;
namespace rdico {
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

private:
    ContextePerso const &contexte;
    rdico::InterfaceRechercheDico &dico;
    eLangue langue;
};

} // namespace analyseur
