// The engine's groups of the style prisms (repeated words, heavy wording by
// repetition, repeated sentences) mirrored as group rows of the detections
// list: one row per engine group, whose children are interval detections in
// the sentence displays of the group's occurrences.

#include <algorithm>
#include <typeinfo>
#include <vector>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/DetectionsMultiples.h"
#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/results/IterateursTexte.h"
#include "libparlance/corrector/LourdeursParRepetition.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/corrector/Repetitions.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

namespace {

using correcteur::incremental::IterateurPhrases;

Affichage *AffichageDe(IterateurPhrases const &phrase)
{
    if (!phrase.EstValide() || phrase.DonnePhrase() == nullptr)
        return nullptr;
    return static_cast<Affichage *>(phrase.DonnePhrase()->DonneInfo());
}

Affichage *AffichageDe(Phrase const *phrase)
{
    return phrase != nullptr ? static_cast<Affichage *>(phrase->DonneInfo()) : nullptr;
}

// The row's children leave their displays, then the row destroys them. Each
// one leaves its own display's list, so the order they go in changes
// nothing: they are not sorted by position first (a row of a word repeated
// k times is emptied at each change of one member, and sorting it each time
// cost a batch of corrections k² log k).
void VideGroupe(DetectionMultiple *groupe)
{
    if (ElementLDD::EnsembleEnfants const *enfants = groupe->DonneEnsembleEnfants())
        for (ElementLDD *enfant : *enfants)
            if (auto *detection = dynamic_cast<Detection *>(enfant))
                if (Affichage *affichage = detection->DonneAffichage())
                    affichage->OublieDetectionStyle(detection);
    groupe->DetruisEnfants();
}

void SupprimeGroupe(CtrlCorrecteur::GroupesMoteur &groupes, uint64_t id)
{
    auto const trouve = groupes.find(id);
    if (trouve == groupes.end())
        return;
    DetectionMultiple *groupe = trouve->second;
    groupes.erase(trouve);
    VideGroupe(groupe);
    delete groupe;
}

// The row under the number: a new one, or the one there already (kept).
DetectionMultiple *GroupeGarde(CtrlCorrecteur::GroupesMoteur &groupes, uint64_t id)
{
    auto &place = groupes[id];
    if (place == nullptr)
        place = new DetectionMultipleIgnoreIndividuellement();
    return place;
}

void Rattache(DetectionMultiple *groupe, ElementLDDParent *parent)
{
    if (parent != nullptr && groupe->DonneParent() != parent)
        parent->AjouteEnfant(groupe);
}

// Whether a child of a row of repeated sentences is the detection that
// refilling the row would make again for the display: a whole-sentence
// interval of the filter, with nothing a new one lacks (a state, a key, an
// engine record, a bubble or a list object showing it).
bool EstCommeNeuve(ElementLDD *enfant, Affichage *affichage, int dernier, Filtre const *filtre)
{
    auto *detection = dynamic_cast<DetectionIntervalle *>(enfant);
    if (detection == nullptr || typeid(*detection) != typeid(DetectionIntervalle) ||
        detection->DonneAffichage() != affichage || detection->DonneFiltreDetection() != filtre ||
        detection->DonneContexte() != nullptr)
        return false;
    int premier = 0, fin = 0;
    detection->DonneBornes(premier, fin);
    return premier == 0 && fin == dernier && detection->DonneEtat() == ElementLDD::kATraiter &&
           detection->EstActive() && !detection->EstMarqueeSpeciale() && detection->DonneCle() == CleDM() &&
           detection->DonneErreurs().empty() && detection->DonneProprietaire() == nullptr &&
           detection->DonneObjetMonoplateforme() == nullptr && !affichage->EstDansDetectionsIgnorees(*detection);
}

// A row of repeated sentences brought to the members of the run, as
// emptying and refilling it would leave it, without remaking the detections
// of the members it already shows: a sentence joining a group of k would
// otherwise remake k detections, and a group built one sentence at a time
// cost k² of them. The children kept are those that stand, in creation
// order, for the members in the run's order; the others go, and the members
// left get new detections in the run's order, so the row's order (by
// creation) is the run's as after a refill, and each kept detection comes
// first in its display again, as a new one would. Changes nothing and
// answers false when a kept child would differ from a new one: the caller
// then refills the row.
template <class Iterateur>
bool SuisMembres(DetectionMultiple *groupe, Iterateur debut, Iterateur fin, Filtre const *filtre)
{
    struct Membre {
        Affichage *affichage;
        int dernier;
    };
    std::vector<Membre> membres;
    for (auto it = debut; it != fin; ++it) {
        Affichage *affichage = AffichageDe(it->second.phrase);
        if (affichage != nullptr && affichage->DonneNbJetons() > 0)
            membres.push_back({affichage, affichage->DonneNbJetons() - 1});
    }
    ElementLDD::EnsembleEnfants const *enfants = groupe->DonneEnsembleEnfants();
    if (enfants == nullptr)
        return false;
    std::vector<Detection *> gardes;
    std::vector<Detection *> partants;
    for (ElementLDD *enfant : *enfants) {
        std::size_t const suivant = gardes.size();
        auto *detection = dynamic_cast<Detection *>(enfant);
        if (detection == nullptr)
            return false;
        if (suivant < membres.size() && detection->DonneAffichage() == membres[suivant].affichage) {
            if (!EstCommeNeuve(detection, membres[suivant].affichage, membres[suivant].dernier, filtre))
                return false;
            gardes.push_back(detection);
        } else {
            partants.push_back(detection);
        }
    }
    for (Detection *partant : partants) {
        if (Affichage *affichage = partant->DonneAffichage())
            affichage->OublieDetectionStyle(partant);
        delete partant;
    }
    for (std::size_t i = 0; i < membres.size(); ++i) {
        if (i < gardes.size())
            membres[i].affichage->RemetDetectionStyleEnTete(gardes[i]);
        else
            membres[i].affichage->AjouteDetectionIntervalle(0, membres[i].dernier, groupe, filtre);
    }
    groupe->Invalide();
    return true;
}

} // namespace

void CtrlCorrecteur::InstalleCallbacksGroupes()
{
    using correcteur::incremental::RegroupementsLourdeurs;
    using correcteur::incremental::RegroupementsRepetitions;
    using PhrasesRepetees = correcteur::incremental::AlgorithmeRepetitionPhraseIncremental;

    if (auto *repetitions = conteneurTexte->algorithmeRepetitions) {
        std::shared_ptr<GroupesMoteur> groupes = groupesRepetitions;
        auto cree = [this, groupes](regroupements::Groupe const &g, RegroupementsRepetitions::IterateurAssociation debut,
                                    RegroupementsRepetitions::IterateurAssociation fin) {
            // A second creation under a known number replaces the first row.
            SupprimeGroupe(*groupes, g.id);
            auto *groupe = new DetectionMultipleIgnoreIndividuellement();
            (*groupes)[g.id] = groupe;
            for (auto it = debut; it != fin; ++it) {
                auto const &mot = it->second.position;
                if (Affichage *affichage = AffichageDe(mot.DonneIterateurPhrases()))
                    affichage->AjouteDetectionIntervalle(mot.DonneNoJeton(), mot.DonneNoJeton(), groupe,
                                                         Prisme::FiltreStyleResRepetitions());
            }
            Rattache(groupe, DonneNoeudPrisme(Prisme::FiltreStyleResRepetitions(), groupe->DonneLangue()));
        };
        auto supprime = [groupes](regroupements::Groupe const &g, RegroupementsRepetitions::IterateurAssociation,
                                  RegroupementsRepetitions::IterateurAssociation) { SupprimeGroupe(*groupes, g.id); };
        repetitions->callbackCreationGroupe = cree;
        repetitions->callbackSuppressionGroupe = supprime;
        // Our own two steps, never the container's callbacks, which may be unset.
        repetitions->callbackModificationGroupe = [cree, supprime](regroupements::Groupe const &g,
                                                                   RegroupementsRepetitions::IterateurAssociation debut,
                                                                   RegroupementsRepetitions::IterateurAssociation fin) {
            supprime(g, debut, fin);
            cree(g, debut, fin);
        };
    }

    if (auto *lourdeurs = conteneurTexte->lourdeursParRepetition) {
        std::shared_ptr<GroupesMoteur> groupes = groupesLourdeurs;
        auto remplis = [this](DetectionMultiple *groupe, RegroupementsLourdeurs::IterateurAssociation debut,
                              RegroupementsLourdeurs::IterateurAssociation fin, bool rattacher) {
            if (debut == fin)
                return;
            Filtre const *filtre = FiltrePourId(debut->second.data.filtre);
            Filtre const *affiche = filtre != nullptr && filtre->DonneFiltreAffiche() != nullptr
                                        ? filtre->DonneFiltreAffiche()
                                        : filtre;
            if (rattacher) {
                Affichage *premier = AffichageDe(debut->second.debut.DonneIterateurPhrases());
                eLangue const langue =
                    premier != nullptr ? premier->DonneLangueJeton(debut->second.debut.DonneNoJeton()) : eLangue::Invalide;
                Rattache(groupe, DonneNoeudPrisme(affiche, langue));
            }
            for (auto it = debut; it != fin; ++it) {
                Affichage *affichage = AffichageDe(it->second.debut.DonneIterateurPhrases());
                if (affichage == nullptr)
                    continue;
                int const premier = it->second.debut.DonneNoJeton();
                int const dernier = std::max(premier, it->second.fin.DonneNoJeton() - 1);
                affichage->AjouteDetectionIntervalle(premier, dernier, groupe, filtre);
            }
        };
        lourdeurs->callbackCreationGroupe = [groupes, remplis](regroupements::Groupe const &g,
                                                               RegroupementsLourdeurs::IterateurAssociation debut,
                                                               RegroupementsLourdeurs::IterateurAssociation fin) {
            // A second creation under a known number keeps the first row.
            DetectionMultiple *groupe = GroupeGarde(*groupes, g.id);
            remplis(groupe, debut, fin, true);
        };
        lourdeurs->callbackSuppressionGroupe = [groupes](regroupements::Groupe const &g,
                                                         RegroupementsLourdeurs::IterateurAssociation,
                                                         RegroupementsLourdeurs::IterateurAssociation) {
            SupprimeGroupe(*groupes, g.id);
        };
        lourdeurs->callbackModificationGroupe = [groupes, remplis](regroupements::Groupe const &g,
                                                                   RegroupementsLourdeurs::IterateurAssociation debut,
                                                                   RegroupementsLourdeurs::IterateurAssociation fin) {
            auto const trouve = groupes->find(g.id);
            if (trouve == groupes->end())
                return; // a change for a number never created: nothing to follow
            VideGroupe(trouve->second);
            remplis(trouve->second, debut, fin, false);
        };
    }

    if (conteneurTexte->lourdeursParRepetition != nullptr && conteneurTexte->algorithmeRepetitionPhrases != nullptr) {
        PhrasesRepetees *phrases = conteneurTexte->algorithmeRepetitionPhrases;
        std::shared_ptr<GroupesMoteur> groupes = groupesRepetitionsPhrases;
        auto remplis = [](DetectionMultiple *groupe, PhrasesRepetees::IterateurTable debut,
                          PhrasesRepetees::IterateurTable fin) {
            Filtre const *filtre = FiltrePourId(IdPrisme(static_cast<ePrisme>(212)));
            for (auto it = debut; it != fin; ++it) {
                Affichage *affichage = AffichageDe(it->second.phrase);
                if (affichage == nullptr || affichage->DonneNbJetons() == 0)
                    continue;
                affichage->AjouteDetectionIntervalle(0, affichage->DonneNbJetons() - 1, groupe, filtre);
            }
        };
        phrases->callbackCreation = [this, groupes, remplis](uint64_t cle, PhrasesRepetees::IterateurTable debut,
                                                             PhrasesRepetees::IterateurTable fin) {
            DetectionMultiple *groupe = GroupeGarde(*groupes, cle);
            Filtre const *filtre = FiltrePourId(IdPrisme(static_cast<ePrisme>(212)));
            Filtre const *affiche = filtre != nullptr && filtre->DonneFiltreAffiche() != nullptr
                                        ? filtre->DonneFiltreAffiche()
                                        : filtre;
            Rattache(groupe, DonneNoeudPrisme(affiche, eLangue::Invalide));
            remplis(groupe, debut, fin);
        };
        phrases->callbackSuppression = [groupes](uint64_t cle, PhrasesRepetees::IterateurTable,
                                                 PhrasesRepetees::IterateurTable) { SupprimeGroupe(*groupes, cle); };
        phrases->callbackModification = [groupes, remplis](uint64_t cle, PhrasesRepetees::IterateurTable debut,
                                                           PhrasesRepetees::IterateurTable fin) {
            auto const trouve = groupes->find(cle);
            if (trouve == groupes->end())
                return;
            if (SuisMembres(trouve->second, debut, fin, FiltrePourId(IdPrisme(static_cast<ePrisme>(212)))))
                return;
            VideGroupe(trouve->second);
            remplis(trouve->second, debut, fin);
        };
    }
}

void CtrlCorrecteur::DetruisGroupesMoteur()
{
    for (auto *groupes : {groupesRepetitions.get(), groupesLourdeurs.get(), groupesRepetitionsPhrases.get()}) {
        if (groupes == nullptr)
            continue;
        // The rows go with their children; the displays forget them first.
        for (auto &[id, groupe] : *groupes) {
            VideGroupe(groupe);
            delete groupe;
        }
        groupes->clear();
    }
}
