/*
 * Builds the tree of nodes that mirrors the engine's prisms, and searches it by identifier.
 * ConstruisArbre makes the root, then AjouteEnfants asks the engine for the children of each node
 * and descends. Parents own their children through unique_ptr, so destroying the root ends every
 * node pointer handed out. The zone-services lookups at the end run the same search from the
 * zone's root.
 */
#include "Quorvel/correction-zone/EntreePrisme.h"

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

EntreePrisme::EntreePrisme(Filtre const *p, EntreePrisme *parentEntree) : prisme(p), parent(parentEntree) {}

EntreePrisme::~EntreePrisme() = default;

EntreePrisme *EntreePrisme::AjouteEnfant(Filtre const *prismeEnfant)
{
    // Nodes live on the heap, so when the vector grows only the unique_ptrs move: the returned
    // pointer and the children's parent pointers stay valid.
    enfants.push_back(std::make_unique<EntreePrisme>(prismeEnfant, this));
    return enfants.back().get();
}

EntreePrisme *EntreePrisme::DonneEnfant(int rang) const
{
    return rang >= 0 && rang < DonneNbEnfants() ? enfants[static_cast<std::size_t>(rang)].get() : nullptr;
}

QString EntreePrisme::IdentifiantDe(Filtre const *p)
{
    return p == nullptr ? QString() : QString(UniChaine(p->DonneIdUnique()));
}

QString EntreePrisme::DonneIdentifiant() const
{
    return IdentifiantDe(prisme);
}

EntreePrisme *EntreePrisme::TrouveParIdentifiant(QString const &identifiant)
{
    if (identifiant.isEmpty())
        return nullptr;
    // An explicit stack: a deep tree read from outside cannot exhaust the call stack.
    std::vector<EntreePrisme *> aVisiter{this};
    while (!aVisiter.empty()) {
        EntreePrisme *e = aVisiter.back();
        aVisiter.pop_back();
        if (e->prisme != nullptr && e->DonneIdentifiant() == identifiant)
            return e;
        // Pushed last to first, so that the first child is popped next and a whole branch is
        // searched before its next sibling.
        for (auto it = e->enfants.rbegin(); it != e->enfants.rend(); ++it)
            aVisiter.push_back(it->get());
    }
    return nullptr;
}

EntreePrisme *EntreePrisme::TrouvePourPrisme(Filtre const *prismeCherche)
{
    // Compares identifiers, not addresses: a different Filtre object with the same identifier is
    // found as well.
    return TrouveParIdentifiant(IdentifiantDe(prismeCherche));
}

namespace {

void AjouteEnfants(EntreePrisme &entree, int profondeur)
{
    // The prism tree has four levels; the bound guards against a cycle.
    if (entree.prisme == nullptr || profondeur > 16)
        return;
    std::vector<Filtre const *> enfants;
    // The children are gathered first, so that the recursion below does not run inside the
    // engine's enumeration.
    Prisme::TrouveEnfant(entree.prisme->DonneId(), ~0u, [&enfants](Filtre const *f) {
        enfants.push_back(f);
        return false;
    });
    for (Filtre const *f : enfants)
        AjouteEnfants(*entree.AjouteEnfant(f), profondeur + 1);
}

} // namespace

std::unique_ptr<EntreePrisme> EntreePrisme::ConstruisArbre(Filtre const *racine)
{
    auto arbre = std::make_unique<EntreePrisme>(racine != nullptr ? racine : Prisme::DonneRacinePrismes());
    AjouteEnfants(*arbre, 0);
    return arbre;
}

bool PrismeEstOuDescendDe(Filtre const *p, Filtre const *q)
{
    if (q == nullptr)
        return false;
    // Tests p itself, then at most 63 ancestors, so a loop in the parents ends with false.
    for (int garde = 0; p != nullptr && garde < 64; p = p->DonneParent(), ++garde)
        if (p == q)
            return true;
    return false;
}

// The zone-services interface's lookups, written once over its tree.
#include "Quorvel/correction-zone/IServicesZoneTexte.h"

EntreePrisme *IServicesZoneTexte::TrouveEntreePrisme(QString const &identifiant) const
{
    EntreePrisme *racine = DonneRacinePrismes();
    return racine != nullptr ? racine->TrouveParIdentifiant(identifiant) : nullptr;
}

Filtre const *IServicesZoneTexte::TrouvePrisme(QString const &identifiant) const
{
    // The search returns only nodes that have a prism, so null here means that the identifier was
    // not found or that the zone has no tree.
    EntreePrisme const *entree = TrouveEntreePrisme(identifiant);
    return entree != nullptr ? entree->prisme : nullptr;
}
