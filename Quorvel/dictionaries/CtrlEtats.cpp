/*
 * Keeps two lists of reference-counted page states: the pages visited in order, with a position,
 * and the recent ones, newest last. AjouteEtat puts a state into both, and each list holds a
 * reference of its own. MemoriseEtatCourant refreshes the entry for the page on screen, which
 * stays marked current until it is replaced; Navigue and DonneTitres call it before they read the
 * history. While recording is suspended, a pending state stands in for the page and is added on
 * resuming if the page has changed. The methods ending in Verrouille expect the mutex to be held
 * already.
 */
#include "Quorvel/dictionaries/CtrlEtats.h"

#include <climits>
#include <cstdlib>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "Quorvel/preferences/Prefs.h"

SourceEtats::~SourceEtats() = default;

CtrlEtats::CtrlEtats(SourceEtats *s) : source(s) {}

CtrlEtats::~CtrlEtats()
{
    OubliePending();
    Vide();
}

void CtrlEtats::OublieSource(SourceEtats const *s)
{
    if (source == s)
        source = nullptr;
}

std::size_t CtrlEtats::TailleMaxRecents() const
{
    Prefs *const prefs = Prefs::Instance();
    int32_t const taille = prefs ? prefs->DonnePrefsBibliotheque().tailleListeHistorique : 50;
    // A list of no recents would drop the page just added to the history.
    return taille < 1 ? 1 : static_cast<std::size_t>(taille);
}

void CtrlEtats::OubliePending()
{
    // Once the lists have taken the pending state, its reference belongs to them, and releasing it
    // here would be one release too many.
    if (enAttente && !enAttenteEnregistray)
        enAttente->Libere();
    enAttente = nullptr;
    enAttenteEnregistray = false;
}

void CtrlEtats::MemoriseEtatCourant()
{
    if (!source)
        return;
    EtatAbstrait *nouveau = nullptr;
    // While recording is suspended the pending state is cloned, not handed over, since
    // MetsEnregistrement still has to compare it on resuming.
    if (enregistrement)
        nouveau = source->CreeEtatCourant();
    else if (enAttente)
        nouveau = enAttente->Clone();
    if (!nouveau)
        return;
    if (!historique.empty() && position < historique.size()) {
        EtatAbstrait *const actuel = historique[position];
        // An unmarked entry is a finished record, so an equivalent page adds nothing. A marked one
        // is provisional and gets replaced even by an equivalent state.
        if (!actuel->EstCourant() && nouveau->EstEquivalent(actuel)) {
            nouveau->Libere();
            return;
        }
    }
    nouveau->MetsCourant(true);
    // With pages ahead of the position the entry is swapped in place, because AjouteEtat would cut
    // them off: in A B C D at position 1, only B is replaced, and C and D stay reachable.
    if (!historique.empty() && position + 1 < historique.size()) {
        nbk::StVerrouilleDMutex verrou(&mutex);
        EtatAbstrait *const ancien = historique[position];
        nouveau->Retiens();
        historique[position] = nouveau;
        RetireDesRecentsVerrouille(ancien);
        recents.push_back(nouveau);
        if (ancien != nouveau)
            ancien->Libere();
        return;
    }
    AjouteEtat(nouveau);
}

void CtrlEtats::AjouteEtatCourant()
{
    if (!source || !enregistrement)
        return;
    if (EtatAbstrait *const etat = source->CreeEtatCourant())
        AjouteEtat(etat);
}

void CtrlEtats::AjouteEtat(EtatAbstrait *etat)
{
    if (!etat)
        return;
    nbk::StVerrouilleDMutex verrou(&mutex);
    AjouteEtatVerrouille(etat);
}

void CtrlEtats::AjouteEtatVerrouille(EtatAbstrait *etat)
{
    // Adding a page after going back drops the pages ahead: with A B C at position 0, B and C go
    // before the new page comes in.
    while (!historique.empty() && historique.size() > position + 1) {
        historique.back()->Libere();
        historique.pop_back();
    }
    // A last entry still marked current was provisional, so the new state takes its place in both
    // lists instead of following it.
    if (!historique.empty() && historique.back()->EstCourant()) {
        EtatAbstrait *const provisoire = historique.back();
        historique.pop_back();
        RetireDesRecentsVerrouille(provisoire);
        if (provisoire != etat)
            provisoire->Libere();
    }
    // An equivalent recent is taken out first, so a page seen again moves to the newest end
    // instead of appearing twice.
    RetireDesRecentsVerrouille(etat);
    if (etat == enAttente)
        enAttenteEnregistray = true;
    // One reference for each list: the caller's passes to the recents.
    etat->Retiens();
    historique.push_back(etat);
    recents.push_back(etat);
    while (historique.size() > kTailleMaxHistorique) {
        historique.front()->Libere();
        historique.pop_front();
    }
    std::size_t const maxRecents = TailleMaxRecents();
    while (recents.size() > maxRecents) {
        recents.front()->Libere();
        recents.pop_front();
    }
    position = static_cast<uint32_t>(historique.size() - 1);
}

EtatAbstrait *CtrlEtats::Navigue(int32_t pas, bool relatif)
{
    // Recording first can append the page on screen and move the position, and the target is
    // counted from there. With A and B recorded and C on screen, C becomes entry 2 and a step of
    // -1 lands on B.
    MemoriseEtatCourant();
    // Unsigned wrap does the range check: -1 from position 0 gives 4294967295, which the size test
    // refuses.
    uint32_t const cible = (relatif ? position : 0u) + static_cast<uint32_t>(pas);
    if (cible >= historique.size())
        return nullptr;
    if (position < historique.size())
        historique[position]->MetsCourant(false);
    position = cible;
    historique[position]->MetsCourant(true);
    apresNavigation = !(relatif && pas == 0);
    return historique[position];
}

bool CtrlEtats::MetsEnregistrement(bool actif)
{
    if (!source || actif == enregistrement)
        return false;
    if (!actif) {
        OubliePending();
        // Right after a navigation no pending state is made, so resuming has nothing to compare
        // and adds nothing; the flag serves once.
        if (apresNavigation) {
            apresNavigation = false;
        } else {
            enAttente = source->CreeEtatCourant();
            if (!enAttente && position < historique.size())
                historique[position]->MetsCourant(false);
        }
        enregistrement = false;
        return false;
    }
    EtatAbstrait *const actuel = source->CreeEtatCourant();
    bool ajoute = false;
    if (!actuel) {
        OubliePending();
    } else if (!enAttente) {
        // Nothing to compare with.
    } else if (enAttente->EstDifferent(actuel)) {
        // The page left behind while suspended is recorded only now that another one has replaced
        // it. The members are cleared first, since AjouteEtat takes the reference over.
        EtatAbstrait *const enAttenteAjoute = enAttente;
        bool const dejaEnregistray = enAttenteEnregistray;
        enAttente = nullptr;
        enAttenteEnregistray = false;
        if (!dejaEnregistray) {
            AjouteEtat(enAttenteAjoute);
            ajoute = true;
        }
    } else {
        OubliePending();
    }
    if (actuel)
        actuel->Libere();
    enregistrement = true;
    return ajoute;
}

std::vector<UniChaine> CtrlEtats::DonneTitres(int32_t &indexCourant)
{
    MemoriseEtatCourant();
    indexCourant = -1;
    std::vector<UniChaine> titres;
    ContextePerso const *const perso = source ? source->DonneContextePerso() : nullptr;
    if (!perso)
        return titres;
    titres.reserve(historique.size());
    for (std::size_t i = 0; i < historique.size(); ++i) {
        titres.push_back(historique[i]->DonneTitre(*perso));
        if (historique[i]->EstCourant())
            indexCourant = static_cast<int32_t>(i);
    }
    return titres;
}

EtatAbstrait *CtrlEtats::DonneEtatPourOuvrage(int32_t typeOuvrage)
{
    if (historique.empty() || !source || !source->DonneContextePerso())
        return nullptr;
    bool const deLaSource = enregistrement;
    // A state from the source is owned here, while the pending one is borrowed; hence the copies
    // below and a release in the first case only.
    EtatAbstrait *const actuel = deLaSource ? source->CreeEtatCourant() : enAttente;
    if (!actuel)
        return nullptr;
    ContextePerso const &perso = *source->DonneContextePerso();
    UniChaine const chaine = actuel->ChaineCourante;
    UniChaine const categorie = actuel->DonneCategorie(perso);
    eLangue const langue = actuel->DonneLangue(perso);
    if (deLaSource)
        actuel->Libere();
    // Walks back from the position and stops at the first page whose word, category or language
    // differs, so a match is found only within the unbroken run of pages on the same word.
    for (std::size_t i = std::min<std::size_t>(position, historique.size() - 1) + 1; i-- > 0;) {
        EtatAbstrait *const etat = historique[i];
        if (!etat->ChaineCourante.Egal(chaine) || !etat->DonneCategorie(perso).Egal(categorie) ||
            etat->DonneLangue(perso) != langue)
            return nullptr;
        if (!etat->EstCourant() && etat->TypeDictionnaire == typeOuvrage)
            return etat;
    }
    return nullptr;
}

bool CtrlEtats::RetireDesRecents(EtatAbstrait *etat, bool sansNotification)
{
    if (!etat)
        return false;
    if (!sansNotification && source) {
        bool dernier = false;
        {
            nbk::StVerrouilleDMutex verrou(&mutex);
            dernier = !recents.empty() && recents.back() == etat;
        }
        // Outside the mutex: the source may read the history back.
        if (dernier)
            source->OublieEtatCourant(etat);
    }
    nbk::StVerrouilleDMutex verrou(&mutex);
    return RetireDesRecentsVerrouille(etat);
}

// Matches by equivalence, not by pointer, from the newest end, and removes one entry at most. The
// entry released may be another object than etat.
bool CtrlEtats::RetireDesRecentsVerrouille(EtatAbstrait *etat)
{
    if (!etat)
        return false;
    for (std::size_t i = recents.size(); i-- > 0;) {
        if (recents[i]->EstEquivalent(etat)) {
            EtatAbstrait *const trouve = recents[i];
            recents.erase(recents.begin() + static_cast<std::ptrdiff_t>(i));
            trouve->Libere();
            return true;
        }
    }
    return false;
}

// Takes over the caller's reference and adds at the newest end without looking for an equivalent
// entry, so states must be loaded oldest first.
void CtrlEtats::AjouteAuxRecents(EtatAbstrait *etat)
{
    if (!etat)
        return;
    nbk::StVerrouilleDMutex verrou(&mutex);
    recents.push_back(etat);
    std::size_t const maxRecents = TailleMaxRecents();
    while (recents.size() > maxRecents) {
        recents.front()->Libere();
        recents.pop_front();
    }
}

// Looks pages up by pointer. With recents A B C, history A B C and position 1, the result is 0, 1,
// -2; a page missing from the recents gets their size, an index past their end.
std::vector<int32_t> CtrlEtats::DonneIndexHistorique() const
{
    std::vector<int32_t> index;
    index.reserve(historique.size());
    for (std::size_t i = 0; i < historique.size(); ++i) {
        std::size_t r = 0;
        while (r < recents.size() && recents[r] != historique[i])
            ++r;
        auto const valeur = static_cast<int32_t>(r);
        if (i > position)
            index.push_back(valeur == 0 ? INT32_MIN : -valeur);
        else
            index.push_back(valeur);
    }
    return index;
}

void CtrlEtats::RetablisHistorique(std::vector<int32_t> const &index)
{
    nbk::StVerrouilleDMutex verrou(&mutex);
    // Starts one below zero, so the first non-negative value wraps it to 0: from 0, 1, -2 it ends
    // at 1. It counts only pages added here, so the history must be empty beforehand.
    uint32_t pos = UINT32_MAX;
    for (int32_t const valeur : index) {
        int64_t const absolu = valeur == INT32_MIN ? 0 : std::llabs(static_cast<int64_t>(valeur));
        if (absolu >= static_cast<int64_t>(recents.size()))
            continue;
        EtatAbstrait *const etat = recents[static_cast<std::size_t>(absolu)];
        // A saved list longer than the history keeps its newest pages only.
        if (historique.size() >= kTailleMaxHistorique)
            continue;
        etat->Retiens();
        historique.push_back(etat);
        if (valeur >= 0)
            ++pos;
    }
    if (pos < historique.size())
        historique[pos]->MetsCourant(true);
    else
        pos = 0;
    position = pos;
}

// A state in both lists is released twice, once for each reference. The pending state, the source
// and the recording flag stay as they are.
void CtrlEtats::Vide()
{
    nbk::StVerrouilleDMutex verrou(&mutex);
    for (EtatAbstrait *const etat : historique)
        etat->Libere();
    for (EtatAbstrait *const etat : recents)
        etat->Libere();
    historique.clear();
    recents.clear();
    position = 0;
}

// ---- The dictionaries' history ----

namespace {

std::shared_ptr<CtrlEtats> HistoriqueDictionnaires()
{
    Appli *const appli = Appli::Instance();
    return appli ? appli->DonneCtrlBibliotheque(0) : nullptr;
}

} // namespace

std::vector<UniChaine> DonneXmlEtatsRecents()
{
    std::vector<UniChaine> textes;
    std::shared_ptr<CtrlEtats> const historique = HistoriqueDictionnaires();
    if (!historique)
        return textes;
    historique->MemoriseEtatCourant();
    nbk::StVerrouilleDMutex verrou(&historique->DonneMutex());
    for (EtatAbstrait const *const etat : historique->DonneRecents())
        textes.push_back(etat->DonneXml());
    return textes;
}

std::vector<int32_t> DonneIndexHistoriqueDictionnaires()
{
    std::shared_ptr<CtrlEtats> const historique = HistoriqueDictionnaires();
    return historique ? historique->DonneIndexHistorique() : std::vector<int32_t>();
}

// Must run before RetablisHistoriqueDictionnaires, whose indexes point into the recents filled
// here.
void ChargeEtatsRecents(ContextePerso const &perso, std::vector<UniChaine> const &xml)
{
    std::shared_ptr<CtrlEtats> const historique = HistoriqueDictionnaires();
    if (!historique)
        return;
    for (UniChaine const &texte : xml)
        if (EtatAbstrait *const etat = CreeEtatDepuisXml(perso, texte))
            historique->AjouteAuxRecents(etat);
}

void RetablisHistoriqueDictionnaires(std::vector<int32_t> const &index)
{
    if (std::shared_ptr<CtrlEtats> const historique = HistoriqueDictionnaires())
        historique->RetablisHistorique(index);
}
