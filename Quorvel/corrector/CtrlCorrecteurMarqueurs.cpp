// The controller's side of the margin markers: which markers the margin lays
// out, the marker a click selects and how it is shown, and the language
// markers' connection once the text's main language is known.

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "Quorvel/corrector/CouleurSurlignage.h"
#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/GestionnaireMarqueurs.h"
#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/results/IterateursTexte.h"
#include "libparlance/types/Phrase.h"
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
    auto it = gestionnaireMarqueurs->TrouvePremierSegmentPhrase(itPremier);
    auto const apres = gestionnaireMarqueurs->TrouveSegmentApresPhrase(itDernier);
    auto const finSegments = gestionnaireMarqueurs->DonneFinSegments();
    // A marker spans several segments: it is judged once, where it is first
    // found, each marker noting the walk that saw it (no set nor sort of
    // them: the margin asks at every layout).
    static uint64_t marche = 0;
    ++marche;
    std::vector<std::shared_ptr<Marqueur> const *> trouves;
    for (; it != apres && it != finSegments; ++it)
        for (std::shared_ptr<Marqueur> const &m : it->second)
            if (m->PremierPassage(marche))
                trouves.push_back(&m);
    // The settings are read once per kind, not once per marker.
    std::map<eTypeMarqueur, bool> visibleParType;
    auto const estVisible = [&](eTypeMarqueur type) {
        auto const [trouve, nouveau] = visibleParType.try_emplace(type, false);
        if (nouveau)
            trouve->second = Marqueur::EstTypeVisible(type, contextePerso, reformulationCourante);
        return trouve->second;
    };
    // (start, kind, order found, marker): one marker per start and kind, the
    // first found. Markers of other kinds at one start all stay: a dialogue
    // opening a passage in the other language starts where the passage
    // does, and the segments' sets are ordered by address, so keeping one
    // per start alone dropped either of them depending on where each was
    // allocated. Two of one kind at one start would share a row's key.
    std::vector<std::tuple<int, int, std::size_t, std::shared_ptr<Marqueur> const *>> parDebut;
    parDebut.reserve(trouves.size());
    for (std::size_t rang = 0; rang < trouves.size(); ++rang) {
        std::shared_ptr<Marqueur> const &m = *trouves[rang];
        if (estVisible(m->DonneType()) && m->EstAfficheEnOrdre())
            if (int const debutMarqueur = m->DonneDebut(); debutMarqueur >= 0)
                parDebut.emplace_back(debutMarqueur, static_cast<int>(m->DonneType()), rang, &m);
    }
    auto const cle = [](auto const &e) { return std::tie(std::get<0>(e), std::get<1>(e), std::get<2>(e)); };
    std::sort(parDebut.begin(), parDebut.end(), [&cle](auto const &a, auto const &b) { return cle(a) < cle(b); });
    visibles.reserve(parDebut.size());
    for (std::size_t i = 0; i < parDebut.size(); ++i)
        if (i == 0 || std::get<0>(parDebut[i]) != std::get<0>(parDebut[i - 1]) ||
            std::get<1>(parDebut[i]) != std::get<1>(parDebut[i - 1]))
            visibles.push_back(*std::get<3>(parDebut[i]));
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
