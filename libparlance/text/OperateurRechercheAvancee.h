#pragma once

// A dictionary that answers the simple criteria of the advanced search; the
// execution of a query (searchcriteria/ExecuteRequete.h) combines its answers
// along the tree of criteria. Declared here, with the pair sets, so that every
// kind of dictionary can be one.

#include "libparlance/ExportParlance.h"

class ConteneurPaireNoFormeNoMot;
class UniChaine;
class CritereSimpleRechercheAvancee;

namespace rdico {
class DelegueInterruptionRecherche;
} // namespace rdico

class LIBPARLANCE_EXPORT OperateurRechercheAvancee {
public:
    virtual ~OperateurRechercheAvancee();
    // Adds to the set the pairs that satisfy the criterion; the delegate
    // (possibly null) is the dictionary's to poll.
    virtual void ExecuteRequeteSimple(CritereSimpleRechercheAvancee const &critere,
                                      ConteneurPaireNoFormeNoMot &conteneur,
                                      rdico::DelegueInterruptionRecherche *interruption) = 0;
    // The same for a criterion whose set will be intersected with rencontre
    // (the set gathered so far in an "et" group): the operator may leave out
    // the pairs that cannot meet it, so as not to read what the intersection
    // would drop. By default, all of them are given.
    virtual void ExecuteRequeteSimpleContre(CritereSimpleRechercheAvancee const &critere,
                                            ConteneurPaireNoFormeNoMot &conteneur,
                                            ConteneurPaireNoFormeNoMot const &rencontre,
                                            rdico::DelegueInterruptionRecherche *interruption);
    // Whether the dictionary holds data for the criterion (its identifier,
    // "Definition"…): a criterion without data selects nothing in it, and the
    // page says so. By default, every criterion has data.
    virtual bool ADesDonneesPour(UniChaine const &identCritere) const;
};
