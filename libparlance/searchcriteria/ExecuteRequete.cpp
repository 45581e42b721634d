/*
 * Walks a tree of criteria depth first and fills one container with the pairs selected. The
 * overload for the base type finds the real kind of the criterion and passes on to the group or
 * simple overload, and a group calls back for its members. Simple criteria are the leaves, where
 * the operator does the searching. The default operator methods here let a dictionary implement
 * only the plain search.
 */
#include "libparlance/searchcriteria/ExecuteRequete.h"

#include <vector>

#include "libparlance/types/DelegueInterruptionRecherche.h"
#include "libparlance/text/PaireNoFormeNoMot.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"

OperateurRechercheAvancee::~OperateurRechercheAvancee() = default;

// Ignores the set gathered so far. The result stays right because the group intersects afterwards;
// an override may use that set to search less.
void OperateurRechercheAvancee::ExecuteRequeteSimpleContre(CritereSimpleRechercheAvancee const &critere,
                                                           ConteneurPaireNoFormeNoMot &conteneur,
                                                           ConteneurPaireNoFormeNoMot const &,
                                                           rdico::DelegueInterruptionRecherche *interruption)
{
    ExecuteRequeteSimple(critere, conteneur, interruption);
}

bool OperateurRechercheAvancee::ADesDonneesPour(UniChaine const &) const
{
    return true;
}

void ExecuteRequete(std::shared_ptr<CritereRechercheAvancee const> const &critere,
                    OperateurRechercheAvancee *operateur, ConteneurPaireNoFormeNoMot &conteneur,
                    rdico::DelegueInterruptionRecherche *interruption)
{
    if (!critere || operateur == nullptr)
        return;
    // The type of the cast pointer selects the overload; passing critere itself would call this
    // function again without end. A criterion of neither kind leaves the container as it was.
    if (auto groupe = std::dynamic_pointer_cast<CritereGroupeRechercheAvancee const>(critere))
        ExecuteRequete(groupe, operateur, conteneur, interruption);
    else if (auto simple = std::dynamic_pointer_cast<CritereSimpleRechercheAvancee const>(critere))
        ExecuteRequete(simple, operateur, conteneur, interruption);
}

void ExecuteRequete(std::shared_ptr<CritereSimpleRechercheAvancee const> const &critere,
                    OperateurRechercheAvancee *operateur, ConteneurPaireNoFormeNoMot &conteneur,
                    rdico::DelegueInterruptionRecherche *interruption)
{
    // An unticked criterion searches nothing, even alone at the root.
    if (!critere || operateur == nullptr || !critere->EstActif())
        return;
    operateur->ExecuteRequeteSimple(*critere, conteneur, interruption);
}

void ExecuteRequete(std::shared_ptr<CritereGroupeRechercheAvancee const> const &groupe,
                    OperateurRechercheAvancee *operateur, ConteneurPaireNoFormeNoMot &conteneur,
                    rdico::DelegueInterruptionRecherche *interruption)
{
    if (!groupe || operateur == nullptr || !groupe->EstActif())
        return;
    // Emptied before the members are examined, so an active group with no active member selects
    // nothing.
    conteneur.Paires().Vide();
    std::vector<std::shared_ptr<CritereRechercheAvancee const>> actifs;
    auto const &membres = groupe->DonneCriteres();
    for (uint64_t i = 0; i < membres.Taille(); ++i)
        if (membres[i] && membres[i]->EstActif())
            actifs.push_back(membres[i]);
    if (actifs.empty())
        return;
    ExecuteRequete(actifs.front(), operateur, conteneur, interruption);
    using Logique = CritereGroupeRechercheAvancee::eTypeOperateurLogique;
    Logique const logique = groupe->TypeOperateurLogique();
    for (std::size_t i = 1; i < actifs.size(); ++i) {
        // Each further member answers into its own container, since the gathered set is still
        // needed for the narrowed search and for the combination.
        ConteneurPaireNoFormeNoMot membre = conteneur.Apparente();
        auto const simple = std::dynamic_pointer_cast<CritereSimpleRechercheAvancee const>(actifs[i]);
        // Narrowing is valid only for an intersection: a union also needs the pairs outside the
        // gathered set.
        if (logique == Logique::kEt && simple)
            operateur->ExecuteRequeteSimpleContre(*simple, membre, conteneur, interruption);
        else
            ExecuteRequete(actifs[i], operateur, membre, interruption);
        if (logique == Logique::kEt)
            CombinePaires(conteneur, membre, false);
        else if (logique == Logique::kOu)
            CombinePaires(conteneur, membre, true);
        // Without operator the first member's set stands.
    }
}
