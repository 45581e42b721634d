/*
 * Wraps one shared markup element as a tree node and answers questions about its name, text, kind
 * and attributes by testing the element's kind before casting. A missing element or one of the
 * wrong kind gives an empty string or TypeAutre, so callers can ask without checking first.
 * Children sit in a list of shared pointers that can be moved whole between nodes, and destruction
 * walks that list with an explicit stack.
 */
#include "libcorekit/markup/ElementHtml.h"

#include <vector>

#include "libcorekit/markup/Balise.h"

namespace nbk {

namespace {

Balise const *CommeBalise(std::shared_ptr<Element> const &e)
{
    return e && e->EstBalise() ? dynamic_cast<Balise const *>(e.get()) : nullptr;
}

} // namespace

ElementHtml::ElementHtml(std::shared_ptr<Element> element) : monElement(std::move(element)) {}

ElementHtml::~ElementHtml()
{
    // Children held by this node alone are emptied here before they die, so each
    // destructor below finds no grandchildren to release recursively.
    std::vector<std::shared_ptr<ElementHtml>> aLiberer;
    for (auto &enfant : mesEnfants)
        if (enfant)
            aLiberer.push_back(std::move(enfant));
    mesEnfants.clear();
    while (!aLiberer.empty()) {
        std::shared_ptr<ElementHtml> noeud = std::move(aLiberer.back());
        aLiberer.pop_back();
        // A count of one means that this stack holds the last reference. A node still held
        // elsewhere keeps its children and merely loses one reference.
        if (noeud.use_count() == 1) {
            for (auto &enfant : noeud->mesEnfants)
                if (enfant)
                    aLiberer.push_back(std::move(enfant));
            noeud->mesEnfants.clear();
        }
    }
}

void ElementHtml::AjouteEnfant(std::shared_ptr<ElementHtml> enfant)
{
    mesEnfants.push_back(std::move(enfant));
}

void ElementHtml::AcquiersEnfantsDuNoeud(std::shared_ptr<ElementHtml> autre)
{
    if (!autre || autre.get() == this)
        return;
    // Splicing relinks the list cells, so no child pointer is copied. The test above also excludes
    // the node itself, as splicing a whole list into itself is undefined.
    mesEnfants.splice(mesEnfants.end(), autre->mesEnfants);
}

UniChaine ElementHtml::DonneNom() const
{
    Balise const *balise = CommeBalise(monElement);
    return balise ? T(balise->PreteMonNom()) : UniChaine();
}

UniChaine ElementHtml::DonneTexte() const
{
    if (!monElement || !monElement->EstTexte())
        return UniChaine();
    auto const *texte = dynamic_cast<Texte const *>(monElement.get());
    return texte ? T(texte->PreteTexte()) : UniChaine();
}

ElementHtml::Type ElementHtml::DonneType() const
{
    if (!monElement)
        return TypeAutre;
    // A Commentaire also answers true to EstTexte, so comments are reported as TypeTexte.
    if (monElement->EstTexte())
        return TypeTexte;
    if (monElement->EstBalise())
        return TypeBalise;
    return TypeAutre;
}

UniChaine ElementHtml::PreteValeurAttribut(UniChaine const &nom) const
{
    Balise const *balise = CommeBalise(monElement);
    return balise ? T(balise->PreteValeurAttribut(T(nom))) : UniChaine();
}

} // namespace nbk
