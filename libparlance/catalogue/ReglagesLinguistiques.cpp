#include "libparlance/catalogue/ReglagesLinguistiques.h"

#include "libparlance/engine/ContextePerso.h"

ReglagesLinguistiques::~ReglagesLinguistiques() = default;

Reglage *ReglagesLinguistiques::DonneReglage(UniChaine const &cle, eTypeAccesReglages acces) const
{
    ConstruisIndexUneFois();
    if ((acces & kAccesReglagesLinguistiques) != 0) {
        auto const it = indexLinguistique.find(cle);
        if (it != indexLinguistique.end() && it->second != nullptr)
            return it->second;
    }
    if ((acces & kAccesReglagesControleDAcces) != 0) {
        auto const it = indexControleDAcces.find(cle);
        if (it != indexControleDAcces.end())
            return it->second;
    }
    return nullptr;
}

std::vector<Reglage *> ReglagesLinguistiques::DonneEnsembleReglages(eTypeAccesReglages acces) const
{
    std::vector<Reglage *> ensemble;
    if (!indexConstruits.load(std::memory_order_acquire))
        return ensemble;
    if ((acces & kAccesReglagesLinguistiques) != 0)
        for (auto const &[cle, reglage] : indexLinguistique)
            ensemble.push_back(reglage);
    if ((acces & kAccesReglagesControleDAcces) != 0)
        for (auto const &[cle, reglage] : indexControleDAcces)
            ensemble.push_back(reglage);
    return ensemble;
}

void ReglagesLinguistiques::InitialisationEnsembleReglages()
{
    ConstruisIndexUneFois();
}

void ReglagesLinguistiques::ConstruisIndexUneFois() const
{
    std::call_once(indexConstruitsUneFois, [this] {
        // The build attaches the loose roots to a temporary root and detaches
        // them again: the trees come out as they went in.
        const_cast<ReglagesLinguistiques *>(this)->ConstruisIndex();
        indexConstruits.store(true, std::memory_order_release);
    });
}

void ReglagesLinguistiques::ConstruisIndex()
{
    Reglage racine;
    // Detaches the temporary root's children whatever happens, so that no node
    // keeps a pointer to it.
    struct Detache {
        Reglage &racine;
        ~Detache()
        {
            while (racine.NbEnfants() > 0)
                racine.EnfantALIndex(0)->Supprime();
        }
    } detache{racine};

    CreeArborescence(&racine);
    AjouteReglageHorsArborescence(&racine);
    AjouteReglageHorsArborescenceMonolingue(&racine);

    // The extra roots are this object's own, so that a copy indexes its own
    // nodes and never those of the object it was copied from.
    std::vector<Reglage *> linguistiques{&racine};
    std::vector<Reglage *> controleDAcces;
    RacinesDesIndex(linguistiques, controleDAcces);
    Index lingue, controle;
    Indexe(linguistiques, lingue);
    Indexe(controleDAcces, controle);
    indexLinguistique.swap(lingue);
    indexControleDAcces.swap(controle);
}

void ReglagesLinguistiques::Indexe(std::vector<Reglage *> const &racines, Index &index)
{
    std::vector<Reglage *> trouves;
    for (Reglage *racine : racines) {
        if (racine == nullptr)
            continue;
        trouves.clear();
        ParcoursReglage(racine, trouves);
        for (Reglage *reglage : trouves)
            index.try_emplace(reglage->DonneCle(Reglage::DonneSeparateur()), reglage);
    }
}

void ReglagesLinguistiques::ParcoursReglage(Reglage *racine, std::vector<Reglage *> &resultat)
{
    if (!racine->DonneCle(u'/').EstVide())
        resultat.push_back(racine);
    int const n = racine->NbEnfants();
    for (int i = 0; i < n; ++i)
        ParcoursReglage(racine->EnfantALIndex(i), resultat);
}

namespace {

// Two settings differ when only one exists or their values differ.
bool Differe(Reglage const *a, Reglage const *b)
{
    if (a == nullptr || b == nullptr)
        return a != b;
    return !a->Egal(*b);
}

} // namespace

bool ReglagesLinguistiques::ComplementsDeRechercheOntChange(ReglagesLinguistiques const *avant,
                                                             ReglagesLinguistiques const *apres)
{
    if (avant == nullptr || apres == nullptr)
        return false;
    // Each setting through its accessor: the map engine lies under no indexed
    // root, so a look-up by key would never see it change.
    using Accesseur = Reglage *(ReglagesLinguistiques::*)() const;
    static constexpr Accesseur kCompares[] = {
        &ReglagesLinguistiques::DonneAccesComplementGlobal,
        &ReglagesLinguistiques::DonneAccesMoteurCartes,
        &ReglagesLinguistiques::MoteurCartes,
        &ReglagesLinguistiques::MoteurRechercheExterne,
        &ReglagesLinguistiques::MoteurGDT,
        &ReglagesLinguistiques::MoteurTermium,
        &ReglagesLinguistiques::MoteurGoogleNgrams,
        &ReglagesLinguistiques::MoteurGoogleTrends,
        &ReglagesLinguistiques::MoteurUNTerm,
        &ReglagesLinguistiques::MoteurAcademieMedecine,
        &ReglagesLinguistiques::MoteurAcademiePharmacie,
        &ReglagesLinguistiques::DonneAccesWikipedia,
        &ReglagesLinguistiques::PanneauMaisonComplementsUtilisateur,
    };
    for (Accesseur accesseur : kCompares)
        if (Differe((avant->*accesseur)(), (apres->*accesseur)()))
            return true;
    return false;
}

bool ReglagesLinguistiques::DonneValeurDefautGDTEtTermium(ContextePerso const &contexte)
{
    return contexte.LangueEstActive(eLangue::Francais) ||
           contexte.DonneLocale().Pays() != DLocale::kEtatsUnis;
}
