/*
 * Finds heavy repetitions in a text by supplying the generic grouping engine with its rules.
 * Detections of the repetitions prism become occurrences, and two occurrences may join when their
 * filters are related and few enough sentences lie between them. A group of two is then held
 * insufficient unless it is a pair of touching adverbs. The engine gets these rules as functions
 * through the constructor, and they keep no state of their own.
 */
#include "libparlance/corrector/LourdeursParRepetition.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "libparlance/corrector/DrapeauxPhraseTexte.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/corrector/RegroupementsGeneriquesImpl.h"
#include "libparlance/corrector/Repetitions.h"
#include "libparlance/prisms/DetectPrisme.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/results/ResAnalyse.h"

template class regroupements::RegroupementsGeneriques<correcteur::incremental::IterateurJetonsTexte,
                                                      correcteur::incremental::OccurrenceLourdeur>;

namespace regroupements {

using correcteur::incremental::IterateurPhrases;

// Walks forward from gauche to droite, so gauche must not come after droite. A zone change, a
// title or a paragraph limit separates the two whatever the threshold.
bool SeuilPhrasesIntermediairesRespecte(IterateurPhrases const &gauche, IterateurPhrases const &droite, int seuil,
                                        Phrase const *exclue)
{
    using namespace correcteur::incremental;
    // Within one sentence nothing can separate the ends, so its title and paragraph flags are not
    // looked at.
    if (gauche == droite)
        return true;
    if (gauche.DonnePhrase()->IndexZone() != droite.DonnePhrase()->IndexZone())
        return false;
    if (EstFrontiereTitre(gauche) || EstFrontiereTitre(droite))
        return false;
    if ((gauche->drapeaux & kDrapeauPhraseAvecRC) != 0 || (droite->drapeaux & kDrapeauPhraseDebutParagraphe) != 0)
        return false;
    uint32_t const paragraphe = kDrapeauPhraseDebutParagraphe | kDrapeauPhraseAvecRC | kDrapeauPhraseFinDeBloc;
    int entre = 0;
    IterateurPhrases phrase = gauche;
    for (++phrase; phrase.EstValide() && phrase != droite; ++phrase) {
        // The excluded sentence is skipped before the flag tests: it neither counts nor breaks the
        // link.
        if (phrase.DonnePhrase() == exclue)
            continue;
        if (EstFrontiereTitre(phrase) || (phrase->drapeaux & paragraphe) != 0)
            return false;
        // With seuil 1, one sentence in between passes and the second fails; with seuil 0, only
        // neighbouring sentences pass.
        if (++entre > seuil)
            return false;
    }
    return true;
}

} // namespace regroupements

namespace correcteur::incremental {

namespace {

// Two adverbs of this kind side by side are already heavy; other heaviness needs
// three occurrences.
constexpr IdPrisme kFiltreAdverbesContigus = IdPrisme(ePrismeAdverbesEnLy);
// The prism whose detections are the occurrences (168).
constexpr IdPrisme kPrismeRepetitionsLourdeurs = IdPrisme(ePrismeStyleRepetitions);

// An unknown filter gives 0, the strictest threshold.
int SeuilPhrases(IdPrisme filtre)
{
    Filtre const *f = FiltrePourId(filtre);
    return f != nullptr ? f->DonneSeuilPhrasesIntermediaires() : 0;
}

int SeuilPaire(OccurrenceLourdeur const &a, OccurrenceLourdeur const &b)
{
    // The more tolerant filter decides: thresholds 0 and 2 give 2.
    return std::max(SeuilPhrases(a.data.filtre), SeuilPhrases(b.data.filtre));
}

void EnumereLourdeurs(IterateurPhrases phrase, OccurrenceLourdeur::Emission const &emets)
{
    // This shared pointer keeps the analysis alive while the raw detection pointers are read
    // below.
    std::shared_ptr<ResAnalyse> const analyse = phrase->analyse;
    if (analyse == nullptr)
        return;
    std::vector<DetectPrisme const *> gardees;
    std::vector<std::unique_ptr<DetectPrisme>> cedees;
    // The repetitions prism's filter and its descendants only.
    analyse->DetectionsPrisme(gardees, cedees, kPrismeRepetitionsLourdeurs);
    // cedees still owns these detections, so it has to outlive the loop over gardees.
    for (auto const &c : cedees)
        gardees.push_back(c.get());
    for (DetectPrisme const *detection : gardees) {
        Filtre const *filtre = detection->DonneFiltre();
        if (filtre == nullptr || !filtre->ProvientCalculIncremental())
            continue;
        emets(IterateurJetonsTexte(phrase, detection->DonneDebut()), IterateurJetonsTexte(phrase, detection->DonneFin()),
              3, DataOccurrenceLourdeur{IdPrisme(filtre)});
    }
}

bool SontRegroupablesLourdeurs(OccurrenceLourdeur const &gauche, OccurrenceLourdeur const &droite,
                               Phrase const *exclue)
{
    Filtre const *filtreGauche = FiltrePourId(gauche.data.filtre);
    Filtre const *filtreDroite = FiltrePourId(droite.data.filtre);
    // The test is one-way: the left filter must be the right one or descend from it, so swapping
    // the occurrences can change the answer.
    if (filtreGauche == nullptr || filtreDroite == nullptr || !filtreGauche->DescendantDeOuEgal(filtreDroite))
        return false;
    return regroupements::PredicatSeuilPhrasesIntermediaires()(gauche.fin, droite.debut, SeuilPaire(gauche, droite),
                                                               exclue);
}

bool EstGroupeLourdeursInsuffisant(regroupements::Groupe const &groupe,
                                   RegroupementsLourdeurs::TableAssociationsGroupeOccurrence const &associations,
                                   std::optional<RegroupementsLourdeurs::PlageAssociations> const &partantes)
{
    // One occurrence is insufficient and three are enough, whatever their filters; only a pair
    // needs the closer look below.
    if (groupe.nbOccurrences != 2)
        return groupe.nbOccurrences < 2;
    // Two occurrences: reportable only as two adjacent adverbs of the contiguous
    // kind. The occurrences about to leave do not count.
    auto debut = std::lower_bound(
        associations.begin(), associations.end(), groupe.id,
        [](RegroupementsLourdeurs::AssociationGroupeOccurrence const &a, uint64_t id) { return a.first < id; });
    // Two are read; a third says the count is not two.
    OccurrenceLourdeur const *restantes[3] = {};
    size_t nbRestantes = 0;
    for (auto a = debut; a != associations.end() && a->first == groupe.id && nbRestantes < 3; ++a) {
        // partantes is a half-open range of iterators into this same table, which is why positions
        // can be compared directly.
        if (partantes && a >= partantes->first && a < partantes->second)
            continue;
        restantes[nbRestantes++] = &a->second;
    }
    if (nbRestantes != 2 || restantes[0]->data.filtre != kFiltreAdverbesContigus)
        return true;
    // Adjacent means that the first ends exactly where the second starts: tokens [4, 5) and [5, 6)
    // make a sufficient group, [4, 5) and [6, 7) do not.
    return !(restantes[0]->fin == restantes[1]->debut);
}

} // namespace

LourdeursParRepetition::LourdeursParRepetition(ConteneurTexte *texte)
    : RegroupementsLourdeurs(texte, &EnumereLourdeurs, regroupements::PredicatSeuilPhrasesIntermediaires(),
                             &SontRegroupablesLourdeurs, &SeuilPaire, &EstGroupeLourdeursInsuffisant)
{
}

} // namespace correcteur::incremental
