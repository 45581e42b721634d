/*
 * Builds a tree of nodes from the elements that a tolerant XML reader draws out of the text's
 * UTF-8 form. A stack of open nodes, with the root at its bottom, says where the next element
 * goes, and closing tags unwind it. Nodes still open when the input ends stay in the tree.
 */
#include "libcorekit/markup/ParseurHTML.h"

#include <list>
#include <unordered_map>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/markup/Balise.h"
#include "libcorekit/markup/ElementHtml.h"
#include "libcorekit/markup/ParseurXML.h"
#include "libcorekit/strings/HacheChaineN.h"

namespace nbk {

namespace {

// An open node and the name of its tag.
struct Ouvert {
    std::shared_ptr<ElementHtml> noeud;
    ChaineN nom;
};

} // namespace

std::shared_ptr<ElementHtml> ParseurHTML::Analyse(ChaineN const &texte) const
{
    auto racine = std::make_shared<ElementHtml>(Balise::ConstruitBalise(ChaineN(u"<Racine></Racine>")));
    // The root is not counted in nbOuverts, so no closing tag can pop it and the stack never
    // becomes empty.
    std::list<Ouvert> ouverts{Ouvert{racine, ChaineN()}};
    // How many open nodes, the root excepted, bear each name: a closing tag finds
    // whether it closes anything without walking the whole stack.
    std::unordered_map<ChaineN, std::size_t, FonctionDeHache<ChaineN>> nbOuverts;

    std::size_t taille = 0;
    std::unique_ptr<char const[]> utf8 = texte.PreteUTF8(0, nullptr, &taille);
    TamponMemoire tampon(256);
    if (utf8 && taille > 0)
        tampon.Mets(utf8.get(), taille);
    tampon.Positionne(0);
    utf8.reset();

    ParseurXML lecteur(&tampon, ParseurXML::Tolerante);
    while (lecteur.Prochain()) {
        std::shared_ptr<Element> element = lecteur.DonneElement();
        auto const *balise = element->EstBalise() ? dynamic_cast<Balise const *>(element.get()) : nullptr;
        if (balise && balise->EstOuvrante()) {
            auto noeud = std::make_shared<ElementHtml>(element);
            ouverts.back().noeud->AjouteEnfant(noeud);
            ouverts.push_back(Ouvert{noeud, balise->PreteMonNom()});
            ++nbOuverts[balise->PreteMonNom()];
        } else if (balise && balise->EstFermante()) {
            ChaineN const &nom = balise->PreteMonNom();
            auto const trouve = nbOuverts.find(nom);
            if (trouve == nbOuverts.end() || trouve->second == 0)
                continue;
            // The count proves that a match is on the stack, so this stops above the root. With a
            // then b open and a closing tag for a, b is popped first and passed to a, then a is
            // popped and matches.
            for (;;) {
                Ouvert ferme = std::move(ouverts.back());
                ouverts.pop_back();
                --nbOuverts[ferme.nom];
                if (ferme.nom == nom)
                    break;
                ouverts.back().noeud->AcquiersEnfantsDuNoeud(ferme.noeud);
            }
        } else {
            // Elements that neither open nor close become leaves: they are not pushed, so later
            // elements go beside them.
            ouverts.back().noeud->AjouteEnfant(std::make_shared<ElementHtml>(element));
        }
    }
    return racine;
}

} // namespace nbk
