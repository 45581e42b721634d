// Stepping from one rephrased passage to the next in the rephrasing prisms,
// the buttons of the rephrasing bubble, the word the bubble explains, and
// the rephrasing settings reached from a sentence break's bubble.

#include <algorithm>
#include <utility>
#include <vector>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/rephrasing/ReformulationsInfobulle.h"
#include "Quorvel/detections/Tooltip.h"
#include "Quorvel/rephrasing/CtrlReformulation.h"
#include "Quorvel/rephrasing/ElementsListeReformulation.h"
#include "Quorvel/rephrasing/InterfaceReformulation.h"
#include "Quorvel/rephrasing/Reformulation.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/settings/Reglage.h"
#include "libparlance/catalogue/ReglagesLinguistiques.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/Filtre.h"

namespace {

// True as soon as the two sets share one bit, so a mask of several commands would pass on a
// partial match. The calls below pass one command at a time.
bool Contient(eCommandesCorrecteur ensemble, eCommandesCorrecteur commande)
{
    return (static_cast<uint64_t>(ensemble) & static_cast<uint64_t>(commande)) != 0;
}

} // namespace

// ---- Stepping through the rephrased passages ----

bool CtrlCorrecteur::DonneReformulationVoisine(bool suivante, int &decalage, IntervalleNavigation &intervalle) const
{
    // On every false return both output arguments keep the caller's values, because they are
    // written only once a passage and its display have been found.
    if (!EstPrismeReformulation() || reformulation == nullptr)
        return false;
    std::vector<std::pair<int32_t, int32_t>> passages = reformulation->DonneIntervalles();
    // Pairs sort by start, then by end. Both searches need this order, since they stop at the
    // first match and take it for the nearest passage.
    std::sort(passages.begin(), passages.end());
    // Backwards, the passage that starts before the selection (the one the
    // caret stands in counts); forwards, the first one that starts at or after
    // the selection's end.
    std::pair<int32_t, int32_t> const *retenu = nullptr;
    // With passages 0-40, 60-90 and 120-150 and a selection of 70-75, forwards gives 120-150 (120
    // >= 75) and backwards gives 60-90 (60 < 70). If the selection is exactly 60-90, backwards
    // gives 0-40, because 60 < 60 fails. The test first < second skips empty passages.
    if (suivante) {
        auto const it = std::find_if(passages.begin(), passages.end(),
                                     [this](auto const &p) { return p.first >= finIntervalle && p.first < p.second; });
        if (it != passages.end())
            retenu = &*it;
    } else {
        // Walking from the end makes the first match the passage with the greatest start before
        // the selection.
        auto const it = std::find_if(passages.rbegin(), passages.rend(),
                                     [this](auto const &p) { return p.first < debutIntervalle && p.first < p.second; });
        if (it != passages.rend())
            retenu = &*it;
    }
    if (retenu == nullptr)
        return false;
    int index = -1;
    if (DonneAffichagePourPosition(retenu->first, false, &index) == nullptr)
        return false;
    // The bounds are copied out because retenu points into the local vector, which dies on return.
    intervalle = IntervalleNavigation{retenu->first, retenu->second, nullptr, nullptr, false};
    // The offset is relative to the current display: index 5 with display 3 current gives 2, and a
    // passage in an earlier display gives a negative number.
    decalage = index - DonneNoAffichageCourant();
    return true;
}

// Uses the same search as VaAReformulationVoisine, so a direction is offered only when a passage
// to step to is found. The offset and interval are discarded.
eCommandesCorrecteur CtrlCorrecteur::DonneCommandesReformulationVoisines() const
{
    eCommandesCorrecteur commandes = cmdAucune;
    int decalage = 0;
    IntervalleNavigation intervalle;
    if (DonneReformulationVoisine(false, decalage, intervalle))
        commandes |= cmdReformulationPrecedente;
    if (DonneReformulationVoisine(true, decalage, intervalle))
        commandes |= cmdReformulationSuivante;
    return commandes;
}

bool CtrlCorrecteur::VaAReformulationVoisine(bool suivante)
{
    int decalage = 0;
    IntervalleNavigation intervalle;
    if (!DonneReformulationVoisine(suivante, decalage, intervalle))
        return false;
    // The passage's sentence row, so that the bubble explains its rephrasing.
    InterfaceReformulation *liste = reformulation->DonneInterface();
    // The search has already established that reformulation is not null, but the list may be. The
    // row is then null and the move still takes place.
    ElementLDD *ligne = liste != nullptr ? liste->DonnePhraseOriginale(intervalle.debut, intervalle.fin, nullptr, true)
                                         : nullptr;
    VaAIntervalle(decalage, intervalle, ligne, true, true, true);
    // Must follow the move: the neighbour search reads the selection bounds and the current
    // display.
    MetsAJourCommandesPermises();
    return true;
}

// ---- The rephrasing bubble's buttons ----

void CtrlCorrecteur::MetsBoutonsInfobulleReformulation(ElementLDD *ligne)
{
    if (infobulle == nullptr)
        return;
    ElementReformulationPhraseOriginale *phrase = ConvertisEnElementReformulation(ligne).first;
    Reformulation const *record = phrase != nullptr ? phrase->DonneReformulation().get() : nullptr;
    // The prism shown, else the one the rephrasing was asked in.
    Filtre const *prisme = EstPrismeReformulation() ? prismeCourant : nullptr;
    if (prisme == nullptr && record != nullptr)
        prisme = record->prisme;
    UniChaine libelle;
    if (prisme != nullptr && contextePerso != nullptr)
        libelle = UniChaine(Localiser(*contextePerso, prisme->DonneChaine()));
    // Escaping comes before the wrapping below. A label holding & or < would otherwise break the
    // markup, and escaping afterwards would also alter the tags themselves.
    EchappeXML(libelle, {});
    UniChaine const entete(u"<Reformulation>" + libelle.Texte() + u"</Reformulation>");

    // Without a row this stays empty, so the bubble gets its header and no buttons.
    eCommandesCorrecteur permises = cmdAucune;
    if (ligne != nullptr)
        DonneCommandesDetection(ligne, permises, true, -1);
    std::vector<uint64_t> boutons;
    auto const ajoute = [&boutons](eCommandesCorrecteur c) { boutons.push_back(static_cast<uint64_t>(c)); };
    // Restoring wins over replacing when both are permitted, and reactivating wins over ignoring
    // below. At most three buttons result, in the order they are pushed: permitting replace, edit
    // and ignore gives exactly those three.
    if (Contient(permises, cmdRetablir))
        ajoute(cmdRetablir);
    else if (Contient(permises, cmdRemplacer))
        ajoute(cmdRemplacer);
    if (Contient(permises, cmdEditerTexte))
        ajoute(cmdEditerTexte);
    if (Contient(permises, cmdReactiver))
        ajoute(cmdReactiver);
    else if (Contient(permises, cmdIgnorer))
        ajoute(cmdIgnorer);
    infobulle->MetsBoutonsCommandes(entete, boutons);
}

// ---- The bubble's word ----

UniChaine CtrlCorrecteur::DonneMotInfobulle(InfoMot const **infoMot) const
{
    // Cleared first so that the early returns below leave the caller with null and not a stale
    // pointer.
    if (infoMot != nullptr)
        *infoMot = nullptr;
    if (infobulle == nullptr || !infobulle->EstVisible() || infobulle->DonneEtat() == Tooltip::kReformulation)
        return UniChaine();
    // Only a display the controller still lists at the bubble's place: the
    // bubble may point at one that was rebuilt since it opened.
    Affichage *affichage = infobulle->DonneAffichage();
    int const jeton = infobulle->DonneNoJeton();
    // The order of the tests matters: the pointer is compared with the listed display before
    // anything is called on it, and the token index is checked against the count before it is used
    // below.
    if (affichage == nullptr || DonneAffichagePourPosition(infobulle->DonneDebut(), false, nullptr) != affichage ||
        !affichage->EstAnalysee() || (affichage->DonneEtats() & Affichage::kEnDestruction) != 0 || jeton < 0 ||
        jeton >= affichage->DonneNbJetons())
        return UniChaine();
    // Both ends start on the bubble's token, and DonneEtendueItem can then widen them to the whole
    // item.
    int premier = jeton;
    int dernier = jeton;
    affichage->DonneEtendueItem(jeton, premier, dernier);
    if (infoMot != nullptr)
        affichage->PourChaqueMot([&](InfoMot const &mot, bool, int debut, int fin, int) {
            // Both ends are inclusive, so a word over tokens 4 to 6 matches token 6. The first
            // match is kept while the walk continues. If no word covers the token, the text is
            // still returned and *infoMot stays null.
            if (*infoMot == nullptr && debut <= jeton && jeton <= fin)
                *infoMot = &mot;
        });
    return affichage->DonneTexteJetons(premier, dernier);
}

// ---- Settings links ----

bool CtrlCorrecteur::OuvreReglageReformulationDeLien()
{
    Appli *appli = Appli::Instance();
    Affichage *courant = DonneAffichageCourant();
    // A current detection and a current break are both required, since indiceDetectionCourante is
    // used below as a token index in the current display.
    if (appli == nullptr || contextePerso == nullptr || courant == nullptr || !detectionCourante ||
        !ruptureCourante || reformulation == nullptr || !ReformulationEstActive())
        return false;
    Reglage const *reglage = contextePerso->DonneReglagesLinguistiques().DonneDesactiverReformulation();
    if (reglage == nullptr)
        return false;
    // A setting without a panel of its own is passed on directly.
    Reglage const *panneau = reglage->DonnePanneau() != nullptr ? reglage->DonnePanneau() : reglage;
    // The language is that of the detection's token, so a French passage in an English text opens
    // the French settings. Any language other than these two falls back to the main one.
    eLangue langueDetection = courant->DonneLangueJeton(indiceDetectionCourante);
    if (langueDetection != eLangue::Francais && langueDetection != eLangue::Anglais)
        langueDetection = languePrincipale;
    appli->OuvrePreferencesSurReglage(panneau, static_cast<int>(langueDetection));
    return true;
}
