// The controller's side of the margin markers: which markers the margin lays
// out, the marker a click selects and how it is shown, and the language
// markers' connection once the text's main language is known.

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "Quorvel/correction-zone/CouleurSurlignage.h"
#include "Quorvel/correction-zone/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/GestionnaireMarqueurs.h"
#include "libparlance/corrector/ConteneurTexte.h"
#include "libparlance/corrector/IterateursTexte.h"
#include "libparlance/corrector/Phrase.h"
#include "libparlance/results/RegroupementIncremental.h"

using correcteur::incremental::IterateurPhrases;

std::vector<std::shared_ptr<Marqueur>> CtrlCorrecteur::DonneMarqueursVisibles(int debut, int fin) const
{
    std::vector<std::shared_ptr<Marqueur>> visibles;
    if (gestionnaireMarqueurs == nullptr || conteneurTexte == nullptr || affichagesAffiches.EstVide())
        return visibles;
    Affichage *premier = DonneAffichagePourPosition(debut, false, nullptr);
    Affichage *dernier = fin - 1 > debut ? DonneAffichagePourPosition(fin - 1, false, nullptr) : premier;
    if (premier == nullptr || dernier == nullptr || premier->DonnePhrase() == nullptr ||
        dernier->DonnePhrase() == nullptr)
        return visibles;
    if (!conteneurTexte->EstPhraseVisible(*premier->DonnePhrase()) ||
        !conteneurTexte->EstPhraseVisible(*dernier->DonnePhrase()))
        return visibles;
    IterateurPhrases const finTexte = conteneurTexte->FinTexte();
    IterateurPhrases const itPremier = conteneurTexte->DonneIterateurPhrases(premier->DonnePhrase());
    if (itPremier == finTexte)
        return visibles;
    IterateurPhrases itDernier = conteneurTexte->DonneIterateurPhrases(dernier->DonnePhrase());
    if (itDernier == finTexte)
        --itDernier;
    if (itDernier < itPremier)
        return visibles;
    bool const reformulationCourante = EstPrismeReformulation();
    // One marker per start: the first found wins.
    std::map<int, std::shared_ptr<Marqueur>> parDebut;
    auto it = gestionnaireMarqueurs->TrouvePremierSegmentPhrase(itPremier);
    auto const apres = gestionnaireMarqueurs->TrouveSegmentApresPhrase(itDernier);
    auto const finSegments = gestionnaireMarqueurs->DonneFinSegments();
    // The settings are read once per kind, not once per marker.
    std::map<eTypeMarqueur, bool> visibleParType;
    auto const estVisible = [&](eTypeMarqueur type) {
        auto const [trouve, nouveau] = visibleParType.try_emplace(type, false);
        if (nouveau)
            trouve->second = Marqueur::EstTypeVisible(type, contextePerso, reformulationCourante);
        return trouve->second;
    };
    // A marker spans several segments: it is judged once.
    std::set<Marqueur const *> vus;
    for (; it != apres && it != finSegments; ++it)
        for (std::shared_ptr<Marqueur> const &m : it->second)
            if (vus.insert(m.get()).second && estVisible(m->DonneType()) && !m->EstInvalide() && m->EstAffiche())
                if (int const debutMarqueur = m->DonneDebut(); debutMarqueur >= 0)
                    parDebut.try_emplace(debutMarqueur, m);
    visibles.reserve(parDebut.size());
    for (auto &[position, m] : parDebut)
        visibles.push_back(std::move(m));
    return visibles;
}

bool CtrlCorrecteur::EstMarqueurSelectionne(Marqueur const *marqueur,
                                            std::vector<std::pair<int32_t, int32_t>> const &intervalles) const
{
    return marqueur != nullptr && marqueur == marqueurCourant && intervalles == intervallesMarqueurCourant;
}

void CtrlCorrecteur::SelectionneMarqueur(std::vector<RangeeMarqueur const *> const &rangees)
{
    // A click on the margin walks the stack of rows under it.
    MarqueurSuivant(rangees);
}

void CtrlCorrecteur::AbonneMarqueursLangues()
{
    if (gestionnaireMarqueurs == nullptr || conteneurTexte == nullptr)
        return;
    if (conteneurTexte->regroupementLangueSecondaire != nullptr) {
        // The passages in the language that is not the text's main one.
        if (languePrincipale == eLangue::Francais)
            gestionnaireMarqueurs->AbonneRegroupement(eTypeMarqueur::PassageAnglais,
                                                      *conteneurTexte->regroupementLangueSecondaire);
        else if (languePrincipale == eLangue::Anglais)
            gestionnaireMarqueurs->AbonneRegroupement(eTypeMarqueur::PassageFrancais,
                                                      *conteneurTexte->regroupementLangueSecondaire);
    } else if (conteneurTexte->regroupementLangueSecondaireParZone != nullptr) {
        gestionnaireMarqueurs->AbonneRegroupementLangues(*conteneurTexte->regroupementLangueSecondaireParZone);
    }
}
