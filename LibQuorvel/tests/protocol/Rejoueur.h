#pragma once

// A widget tree of the tests: parents and ordered children only, fed with the
// detections list's edit actions as an interface replays them, and compared with
// the list's tree. A parent that an insertion names and the tree does not hold yet
// is a root (roots come with no action).

#include <algorithm>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "LibQuorvel/corrector/Identifiants.h"
#include "LibQuorvel/protocol/ListeDetections.h"

namespace essais_protocole {

class Rejoueur {
public:
    // Applies one action; gives what did not fit (empty when it replayed).
    std::string Rejoue(correcteur::async::ActionLDD const &action)
    {
        using namespace correcteur::async;
        if (auto const *i = std::get_if<ActionInsereNoeud<ELDD>>(&action))
            return Insere(i->noeud, i->parent, i->indice);
        if (auto const *s = std::get_if<ActionSupprimeNoeud<ELDD>>(&action))
            return Retire(s->noeud, s->parent, s->indice, true);
        if (auto const *d = std::get_if<ActionDeplaceNoeud<ELDD>>(&action)) {
            if (std::string e = Retire(d->noeud, d->ancienParent, d->ancienIndice, false); !e.empty())
                return e;
            return Insere(d->noeud, d->nouveauParent, d->nouvelIndice);
        }
        return {};
    }

    // Whether the replayed tree is the list's tree: the same nodes under the same
    // parents, siblings in the same order (roots aside).
    std::string Compare(correcteur::async::GrapheLDD const &g) const
    {
        std::size_t nb = 0;
        for (auto const &[parent, liste] : enfants) {
            auto const [d, f] = g.Enfants(parent);
            std::vector<Uuid> attendus;
            for (auto l = d; l != f; ++l)
                attendus.push_back(l->second);
            if (attendus != liste)
                return "the children of " + libquorvel::TexteUuid(parent) + " differ";
            nb += liste.size();
        }
        if (nb != g.liens.size())
            return "the list has edges the replay never received";
        return {};
    }

    void Vide() { enfants.clear(); }
    std::size_t NbNoeuds() const
    {
        std::size_t n = 0;
        for (auto const &[p, l] : enfants)
            n += l.size();
        return n;
    }

private:
    using Uuid = boost::uuids::uuid;

    std::string Insere(Uuid const &noeud, Uuid const &parent, uint64_t indice)
    {
        auto &liste = enfants[parent];
        if (indice > liste.size())
            return "insertion past the end of " + libquorvel::TexteUuid(parent);
        liste.insert(liste.begin() + static_cast<std::ptrdiff_t>(indice), noeud);
        return {};
    }

    std::string Retire(Uuid const &noeud, Uuid const &parent, uint64_t indice, bool sousArbre)
    {
        auto it = enfants.find(parent);
        if (it == enfants.end() || indice >= it->second.size() || it->second[indice] != noeud)
            return "no such child at that place: " + libquorvel::TexteUuid(noeud);
        it->second.erase(it->second.begin() + static_cast<std::ptrdiff_t>(indice));
        if (it->second.empty())
            enfants.erase(it);
        if (sousArbre)
            RetireSousArbre(noeud);
        return {};
    }

    void RetireSousArbre(Uuid const &noeud)
    {
        auto it = enfants.find(noeud);
        if (it == enfants.end())
            return;
        std::vector<Uuid> const liste = it->second;
        enfants.erase(it);
        for (Uuid const &e : liste)
            RetireSousArbre(e);
    }

    std::map<Uuid, std::vector<Uuid>> enfants;
};

} // namespace essais_protocole
