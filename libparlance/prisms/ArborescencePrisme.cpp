/*
 * Keeps the tree of prisms as one shared multimap from parent to child, with a second map from
 * unique identifier to prism. The first call to Commun() builds both under a lock: common filters
 * first, then the relations of the loaded language modules, then the identifiers, which need the
 * finished relations. The order of equal keys in the multimap is the order of the children, and
 * the index methods rely on it. Questions about ancestors and levels are answered from the parent
 * stored in each filter's record, not from the multimap.
 */
#include "libparlance/prisms/ArborescencePrisme.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

namespace {

// Two more names under which older documents stored two prisms: the path of the
// parent followed by the prism's former name.
struct AliasIdUnique {
    ePrisme parent;
    char16_t const *suffixe;
    ePrisme prisme;
};

constexpr AliasIdUnique kAliasIdsUniques[] = {
    {ePrismeStyleRepetitions, u"_Répétitions", ePrismeMotsRepetes},
    {ePrismeStyleTournures, u"_Phrases non verbales", ePrismeAverbales},
};

// The mutex guards construction and reset. gArborescence owns the tree, while gArborescencePubliee
// is a plain copy of its address that readers can load without locking.
std::mutex gMutexConstruction;
std::unique_ptr<ArborescencePrisme> gArborescence;
std::atomic<ArborescencePrisme *> gArborescencePubliee{nullptr};

} // namespace

struct ConstructeurArborescence {
    static std::unique_ptr<ArborescencePrisme> Construis()
    {
        std::unique_ptr<ArborescencePrisme> arbre(new ArborescencePrisme());
        for (int n = ePrismeRacine; n < kNbFiltresCommuns; ++n) {
            Filtre const &filtre = donneesFiltres[n];
            // An invisible common filter gets no relation here, so it is not counted as a child
            // and the walk below does not reach it through this loop.
            if (!filtre.EstInvisible())
                arbre->AjouteRelation(filtre.DonneIdParent(), filtre.DonneId());
        }
        // Modules come after the common filters, so a child that a module adds with AjouteRelation
        // under a common parent lands behind that parent's common children.
        for (LibparlanceAbs *module : DonneModulesDeLangueCharges())
            if (module != nullptr)
                module->AjoutePrismes(*arbre);
        std::set<IdPrisme> vus;
        EnregistreIdsUniques(*arbre, IdPrisme(ePrismeRacine), vus);
        // Added after the walk, so an alias replaces a prism already registered under the same
        // text. Each key is the parent's unique identifier with the suffix appended, for example
        // that of ePrismeStyleRepetitions followed by "_Répétitions", which leads to
        // ePrismeMotsRepetes.
        for (AliasIdUnique const &alias : kAliasIdsUniques) {
            nbk::ChaineN id = donneesFiltres[alias.parent].DonneIdUnique();
            id += nbk::ChaineN(alias.suffixe);
            arbre->idsUniques[id] = IdPrisme(alias.prisme);
        }
        return arbre;
    }

    // Depth first, each prism before its children; a later prism with the same
    // identifier replaces the earlier one. A module relation that loops back is
    // walked once.
    static void EnregistreIdsUniques(ArborescencePrisme &arbre, IdPrisme parent, std::set<IdPrisme> &vus)
    {
        // Each parent is expanded once. With relations A to B and B to A, the second visit to A
        // stops here, which ends the recursion.
        if (!vus.insert(parent).second)
            return;
        auto [debut, fin] = arbre.DonneEnfants(parent);
        std::vector<IdPrisme> enfants;
        for (auto it = debut; it != fin; ++it)
            enfants.push_back(it->second);
        for (IdPrisme enfant : enfants) {
            // A child without a filter record gets no identifier, but its own children are still
            // walked. The starting prism is not registered, since identifiers are entered for
            // children.
            if (Filtre const *filtre = FiltrePourId(enfant))
                arbre.idsUniques[filtre->DonneIdUnique()] = enfant;
            EnregistreIdsUniques(arbre, enfant, vus);
        }
    }
};

ArborescencePrisme &ArborescencePrisme::Commun()
{
    // The acquire load pairs with the release store below: a thread that sees the pointer also
    // sees the fully built tree.
    if (ArborescencePrisme *arbre = gArborescencePubliee.load(std::memory_order_acquire))
        return *arbre;
    std::lock_guard<std::mutex> verrou(gMutexConstruction);
    // Tested again under the lock, because another thread may have built the tree while this one
    // waited. The mutex is not recursive, so a module's AjoutePrismes must work on the tree it is
    // given and not call Commun(). If construction throws, nothing is stored and the next call
    // starts over.
    if (gArborescence == nullptr) {
        gArborescence = ConstructeurArborescence::Construis();
        gArborescencePubliee.store(gArborescence.get(), std::memory_order_release);
    }
    return *gArborescence;
}

void ArborescencePrisme::PreChargement()
{
    Commun();
}

void ArborescencePrisme::ReinitialisePourTests()
{
    std::lock_guard<std::mutex> verrou(gMutexConstruction);
    // The published pointer is cleared before the tree is destroyed. References obtained earlier
    // from Commun() dangle after this call, so no other thread may be using the tree.
    gArborescencePubliee.store(nullptr, std::memory_order_release);
    gArborescence.reset();
}

void ArborescencePrisme::AjouteRelation(IdPrisme parent, IdPrisme enfant)
{
    // A multimap inserts an equal key after the existing ones.
    relations.emplace(parent, enfant);
}

void ArborescencePrisme::DeplaceEnfantAvant(IdPrisme enfant, IdPrisme suivant)
{
    auto position = relations.end();
    // The map is keyed by parent, so finding a child means scanning all relations. The first match
    // is the one moved, and a child with no relation leaves the tree unchanged.
    for (auto it = relations.begin(); it != relations.end(); ++it)
        if (it->second == enfant) {
            position = it;
            break;
        }
    if (position == relations.end())
        return;
    IdPrisme const parent = position->first;
    relations.erase(position);
    auto [debut, fin] = relations.equal_range(parent);
    // Starting from the end of the range puts the child last when suivant is not under the same
    // parent. With children A, B, C, moving C before A gives C, A, B.
    auto avant = fin;
    for (auto it = debut; it != fin; ++it)
        if (it->second == suivant) {
            avant = it;
            break;
        }
    // The hint places an equal key just before it.
    relations.emplace_hint(avant, parent, enfant);
}

std::pair<ArborescencePrisme::IterRelation, ArborescencePrisme::IterRelation>
ArborescencePrisme::DonneEnfants(IdPrisme parent) const
{
    return relations.equal_range(parent);
}

unsigned int ArborescencePrisme::NbEnfants(Filtre const &filtre) const
{
    // Counts direct children only, not deeper descendants.
    return static_cast<unsigned int>(relations.count(filtre.DonneId()));
}

bool ArborescencePrisme::EstConteneur(Filtre const &filtre) const
{
    return relations.find(filtre.DonneId()) != relations.end();
}

Filtre const *ArborescencePrisme::EnfantALIndex(Filtre const &filtre, unsigned int n) const
{
    auto [it, fin] = DonneEnfants(filtre.DonneId());
    // Multimap iterators cannot jump, so the children are counted off one by one from 0. Null
    // means either that n is past the last child or that the child there has no filter record.
    for (unsigned int i = 0; it != fin; ++it, ++i)
        if (i == n)
            return FiltrePourId(it->second);
    return nullptr;
}

unsigned int ArborescencePrisme::DonneIndex(Filtre const &filtre) const
{
    // The largest unsigned value stands for "no index", so callers must test for it before using
    // the result as a position. ePrismeTypoTypographie gets it whatever its place in the tree.
    constexpr unsigned int kAucun = ~0u;
    if (filtre.DonneId() == IdPrisme(ePrismeTypoTypographie))
        return kAucun;
    auto [it, fin] = DonneEnfants(filtre.DonneIdParent());
    for (unsigned int i = 0; it != fin; ++it, ++i)
        if (it->second == filtre.DonneId())
            return i;
    return kAucun;
}

bool ArborescencePrisme::DescendantDe(Filtre const &filtre, Filtre const &ancetre) const
{
    // Bounded by the depth a 16-bit identifier space allows, should a module's
    // records ever form a loop.
    Filtre const *courant = &filtre;
    // Climbs from parent to parent, comparing each with the ancestor. The first comparison is with
    // the parent, so without a loop a filter is not its own descendant.
    for (int pas = 0; pas < 0x10000; ++pas) {
        IdPrisme const parent = courant->DonneIdParent();
        if (!parent.EstValide())
            return false;
        if (parent == ancetre.DonneId())
            return true;
        courant = FiltrePourId(parent);
        if (courant == nullptr)
            return false;
    }
    return false;
}

bool ArborescencePrisme::EstPremierNiveau(Filtre const &filtre) const
{
    return EstPremierNiveau(filtre.DonneId());
}

bool ArborescencePrisme::EstPremierNiveau(IdPrisme id) const
{
    Filtre const *filtre = FiltrePourId(id);
    // An identifier without a filter record is not first level, which lets EstDeuxiemeNiveau pass
    // a parent without checking it.
    return filtre != nullptr && filtre->DonneIdParent() == IdPrisme(ePrismeRacine);
}

bool ArborescencePrisme::EstDeuxiemeNiveau(Filtre const &filtre) const
{
    if (EstPremierNiveau(filtre))
        return false;
    IdPrisme const parent = filtre.DonneIdParent();
    // Children of ePrismeStyle count as second level wherever that prism itself hangs.
    return parent == IdPrisme(ePrismeStyle) || EstPremierNiveau(parent);
}

bool ArborescencePrisme::EstFiltreDeStyle(IdPrisme id) const
{
    return id == IdPrisme(ePrismeStyle);
}

IdPrisme ArborescencePrisme::DonnePrismeSelonIdUnique(nbk::ChaineN const &idUnique) const
{
    auto it = idsUniques.find(idUnique);
    // An unknown identifier gives a default-constructed IdPrisme, and the lookup adds nothing to
    // the map.
    return it == idsUniques.end() ? IdPrisme() : it->second;
}

// ---- What a module without prisms answers ----

void LibparlanceAbs::AjoutePrismes(ArborescencePrisme &) {}

Filtre const *LibparlanceAbs::FiltrePourIdPrisme(IdPrisme)
{
    return nullptr;
}

ChaineLocalisable LibparlanceAbs::DonneExplicationFiltre(Filtre const *)
{
    return ChaineLocalisable();
}

IdArticle LibparlanceAbs::DonneArticleGuidesPourFiltre(IdPrisme)
{
    return IdArticle();
}
