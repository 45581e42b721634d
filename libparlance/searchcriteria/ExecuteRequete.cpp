#include "libparlance/searchcriteria/ExecuteRequete.h"

#include <set>
#include <unordered_set>
#include <utility>

#include "libparlance/prisms/DelegueInterruptionRecherche.h"
#include "libparlance/prisms/PaireNoFormeNoMot.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"

OperateurRechercheAvancee::~OperateurRechercheAvancee() = default;

namespace {

bool Arrete(rdico::DelegueInterruptionRecherche *interruption)
{
    return interruption != nullptr && interruption->DoitInterrompre();
}

// The pairs one criterion selects, in a container like the caller's.
void Execute(CritereRechercheAvancee const &critere, OperateurRechercheAvancee &operateur,
             ConteneurPaireNoFormeNoMot &sortie, rdico::DelegueInterruptionRecherche *interruption)
{
    if (!critere.EstActif() || Arrete(interruption))
        return;
    if (!critere.EstUnGroupe()) {
        operateur.ExecuteCritereSimple(static_cast<CritereSimpleRechercheAvancee const &>(critere), sortie,
                                       interruption);
        return;
    }
    auto const &groupe = static_cast<CritereGroupeRechercheAvancee const &>(critere);
    bool const ou = groupe.TypeOperateurLogique() == CritereGroupeRechercheAvancee::eTypeOperateurLogique::kOu;
    bool premier = true;
    std::set<std::pair<uint64_t, uint32_t>> vues;
    auto const &sous = groupe.DonneCriteres();
    for (uint64_t i = 0; i < sous.Taille(); ++i) {
        if (!sous[i] || !sous[i]->PossedeAuMoinsUnCritereActif() || Arrete(interruption))
            continue;
        ConteneurPaireNoFormeNoMot partiel(sortie.Structure(), sortie.Infos());
        Execute(*sous[i], operateur, partiel, interruption);
        auto const &paires = partiel.Paires();
        if (ou) {
            for (uint64_t j = 0; j < paires.Taille(); ++j)
                if (vues.emplace(paires[j].Cle(), paires[j].noMot).second)
                    sortie.Ajoute(paires[j]);
        } else if (premier) {
            for (uint64_t j = 0; j < paires.Taille(); ++j)
                sortie.Ajoute(paires[j]);
        } else {
            std::unordered_set<uint32_t> mots;
            for (uint64_t j = 0; j < paires.Taille(); ++j)
                mots.insert(paires[j].noMot);
            ConteneurPaireNoFormeNoMot::ListePaires gardees(16);
            for (uint64_t j = 0; j < sortie.Paires().Taille(); ++j)
                if (mots.count(sortie.Paires()[j].noMot) != 0)
                    gardees.Ajoute(sortie.Paires()[j]);
            sortie.Paires().Echange(gardees);
        }
        premier = false;
    }
}

} // namespace

void ExecuteRequete(std::shared_ptr<CritereRechercheAvancee const> const &critere,
                    OperateurRechercheAvancee *operateur, ConteneurPaireNoFormeNoMot &conteneur,
                    rdico::DelegueInterruptionRecherche *interruption)
{
    if (!critere || operateur == nullptr)
        return;
    Execute(*critere, *operateur, conteneur, interruption);
}
