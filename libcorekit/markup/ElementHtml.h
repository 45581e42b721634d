#pragma once

#include <list>
#include <memory>

#include "libcorekit/strings/UniChaine.h"

namespace nbk {

class Element;

// A node of an element tree: one element (a tag, a text...) and its children in
// document order. Nodes are shared: copying a node shares its element and copies
// the list of child pointers, not the children.
class ElementHtml {
public:
    enum Type {
        TypeAutre = 0,
        TypeTexte = 1,
        TypeBalise = 2,
    };

    using ListeEnfants = std::list<std::shared_ptr<ElementHtml>>;

    explicit ElementHtml(std::shared_ptr<Element> element);
    ElementHtml(ElementHtml const &) = default;
    ElementHtml(ElementHtml &&) = default;
    ElementHtml &operator=(ElementHtml const &) = default;
    ElementHtml &operator=(ElementHtml &&) = default;
    // Releases the subtree without recursion, so that a tree nested as deep as
    // its input allows cannot exhaust the stack.
    ~ElementHtml();

    void AjouteEnfant(std::shared_ptr<ElementHtml> enfant);
    // Appends all of autre's children, in order, and empties autre's list.
    void AcquiersEnfantsDuNoeud(std::shared_ptr<ElementHtml> autre);
    ListeEnfants &PreteEnfants() { return mesEnfants; }
    ListeEnfants const &PreteEnfants() const { return mesEnfants; }
    std::shared_ptr<Element> const &PreteElement() const { return monElement; }

    // The tag name (empty for anything but a tag: declarations have none here).
    UniChaine DonneNom() const;
    // The text of a text or a comment; empty otherwise.
    UniChaine DonneTexte() const;
    Type DonneType() const;
    bool EstValide() const { return monElement != nullptr; }
    // The attribute's value for a tag; empty otherwise.
    UniChaine PreteValeurAttribut(UniChaine const &nom) const;

private:
    std::shared_ptr<Element> monElement;
    ListeEnfants mesEnfants;
};

} // namespace nbk
