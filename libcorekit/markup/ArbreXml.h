#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

namespace nbk {

// A mutable XML tree parsed from outside text by libxml2, for callers that
// must rewrite a document (drop attributes, turn elements into text) and write
// it back. The text is read as UTF-8 whatever its declaration says, with no
// network, no DTD loading and no entity expansion; a document carrying a DTD
// is refused, since its internal entities would be expanded by a later reader
// and could hide markup from the caller. CDATA sections become ordinary text.
// Nothing throws.
class ArbreXml {
public:
    // One element of the tree; valid while the tree lives and the element has
    // not been replaced.
    class Element {
    public:
        explicit Element(_xmlNode *noeud) : noeud(noeud) {}
        // The local name (without prefix).
        std::string Nom() const;
        // Whether an element of that local name encloses this one.
        bool ADansSesAncetres(std::string const &nom) const;
        // Whether the local name is that one, without making a string.
        bool ANom(char const *nom) const;
        bool AAttributs() const;
        // The local names of the attributes, in document order.
        std::vector<std::string> NomsAttributs() const;
        // The decoded value of the first attribute of that local name.
        std::string ValeurAttribut(std::string const &nom) const;
        // The attributes in document order, local names and decoded values.
        std::vector<std::pair<std::string, std::string>> Attributs() const;
        void RetireAttribut(std::string const &nom);
        // The element with its content, as markup.
        std::string Source() const;
        // Replaces the element by a text node of that content: the element and
        // its children leave the tree and the element becomes invalid.
        void RemplaceParTexte(std::string const &texte);

    private:
        _xmlNode *noeud;
    };

    ArbreXml();
    ArbreXml(ArbreXml const &) = delete;
    ArbreXml &operator=(ArbreXml const &) = delete;
    ~ArbreXml();

    // Parses the text; false, with an empty tree and Erreur set, when it is
    // not well-formed, is empty or carries a DTD.
    bool Lis(std::string_view utf8);
    std::string const &Erreur() const { return erreur; }

    // Visits every element in document order. The visitor answers whether
    // the element's children are to be visited; it may remove attributes of
    // the element, or replace it by text (then answering false). The walk is
    // iterative, so the depth of the tree does not matter.
    void Parcours(std::function<bool(Element &)> const &visiteur);

    // The document as UTF-8, without an XML declaration; empty without a tree.
    std::string Ecris() const;

private:
    _xmlDoc *document = nullptr;
    std::string erreur;
};

} // namespace nbk
