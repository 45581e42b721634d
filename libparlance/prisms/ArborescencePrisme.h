#pragma once

// The shared prism tree: which prism is shown under which, in which order, and
// the stable unique identifier of every prism in the tree (its path of
// untranslated names, which saved documents store).
//
// The tree holds the visible prisms of the common table and those that the
// loaded language modules add. It is built once, on the first call of Commun()
// (libparlance::PreChargement makes that call), after the modules are loaded: a
// module loaded later does not add its prisms to the tree. Once built it is only
// read, by any thread, without a lock; the building methods (AjouteRelation,
// DeplaceEnfantAvant, MetsPrismeDAccord) are for the modules while they register
// their prisms.

#include <map>
#include <utility>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/IdPrisme.h"

class Filtre;

class LIBPARLANCE_EXPORT ArborescencePrisme {
public:
    // Parent to child; the children of one parent keep their insertion order.
    using Relations = std::multimap<IdPrisme, IdPrisme>;
    using IterRelation = Relations::const_iterator;

    // The shared tree, built on the first call (concurrent first calls build it
    // once).
    static ArborescencePrisme &Commun();
    // Builds the shared tree ahead of its first use.
    static void PreChargement();

    // Adds the child after the parent's existing children.
    void AjouteRelation(IdPrisme parent, IdPrisme enfant);
    // Moves the child just before a sibling among its parent's children; to the
    // end of its siblings when the second prism is not one of them; nothing when
    // the child is not in the tree.
    void DeplaceEnfantAvant(IdPrisme enfant, IdPrisme suivant);
    // The agreement prism (none until a module names one).
    void MetsPrismeDAccord(IdPrisme id) { prismeDAccord = id; }
    IdPrisme DonnePrismeDAccord() const { return prismeDAccord; }

    // The relations (parent, child) of one parent, in order.
    std::pair<IterRelation, IterRelation> DonneEnfants(IdPrisme parent) const;
    unsigned int NbEnfants(Filtre const &filtre) const;
    bool EstConteneur(Filtre const &filtre) const;
    // The n-th child (from 0) as a record; null past the last child.
    Filtre const *EnfantALIndex(Filtre const &filtre, unsigned int n) const;
    // The position among the parent's children; all bits set when the prism is not
    // in the tree, and always for the "Typographie" entry under "Typographie", which
    // its panes never show as a row of its own.
    unsigned int DonneIndex(Filtre const &filtre) const;

    // Whether a prism's parent identifiers, walked upwards, meet the other prism.
    bool DescendantDe(Filtre const &filtre, Filtre const &ancetre) const;
    bool EstPremierNiveau(Filtre const &filtre) const;
    bool EstPremierNiveau(IdPrisme id) const;
    // Not for a first-level prism; otherwise its parent is first-level or is
    // "Style".
    bool EstDeuxiemeNiveau(Filtre const &filtre) const;
    // Only "Style" itself.
    bool EstFiltreDeStyle(IdPrisme id) const;

    // The prism registered under a unique identifier; the invalid identifier when
    // none is.
    IdPrisme DonnePrismeSelonIdUnique(nbk::ChaineN const &idUnique) const;

    // Drops the shared tree so that the next Commun() builds it again, with the
    // modules registered then. Tests only: no other thread may hold the tree.
    static void ReinitialisePourTests();

private:
    friend struct ConstructeurArborescence;
    ArborescencePrisme() = default;

    std::map<nbk::ChaineN, IdPrisme> idsUniques;
    Relations relations;
    IdPrisme prismeDAccord;
};
