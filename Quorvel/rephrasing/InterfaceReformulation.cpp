#include "Quorvel/rephrasing/InterfaceReformulation.h"

#include <algorithm>

#include "Quorvel/rephrasing/ElementReformulation.h"
#include "Quorvel/rephrasing/ElementsListeReformulation.h"
#include "libcorekit/foundation/Abonneur.h"

namespace {

// One counter for every sentence row of the process: rows keep their order of
// creation across lists.
uint64_t prochainNumeroPhrase = 0;

bool ADesResultats(Reformulation const *record)
{
    return record != nullptr && (!record->propositions.empty() || record->message.has_value());
}

} // namespace

InterfaceReformulation::~InterfaceReformulation()
{
    listeCourante = nullptr;
    for (auto &[prisme, liste] : listes) {
        (void)prisme;
        std::vector<ElementLDD *> const enfants(liste->DonneEnsembleEnfantsConst()->begin(),
                                                liste->DonneEnsembleEnfantsConst()->end());
        for (ElementLDD *enfant : enfants)
            if (auto *phrase = dynamic_cast<ElementReformulationPhraseOriginale *>(enfant))
                DetruisPhrase(phrase);
        delete liste;
    }
    listes.clear();
}

void InterfaceReformulation::ReafficheStatsRaccourcir(bool, UniChaine) {}

void InterfaceReformulation::ChoisisListe(Filtre const *prisme)
{
    ElementLDRParent *&liste = listes[prisme];
    bool const nouvelle = liste == nullptr;
    if (nouvelle)
        liste = new ElementLDRParent;
    ElementLDRParent *const avant = listeCourante;
    listeCourante = liste;
    if (nouvelle || avant != liste)
        DemandeRafraichissement();
}

ElementReformulationPhraseOriginale *InterfaceReformulation::CreePhraseOriginale(std::shared_ptr<Reformulation> record)
{
    if (record == nullptr)
        return nullptr;
    ElementLDRParent *&liste = listes[record->DonneFiltre()];
    if (liste == nullptr)
        liste = new ElementLDRParent;
    auto *phrase = new ElementReformulationPhraseOriginale(this, std::move(record), prochainNumeroPhrase++);
    liste->AjouteEnfant(phrase);
    return phrase;
}

void InterfaceReformulation::MetsEtatChargement(bool visible, bool enChargement, bool interrompu)
{
    if (listeCourante == nullptr)
        return;
    listeCourante->MetsEtatChargement(visible, enChargement, interrompu);
    listeCourante->Invalide();
    DemandeRafraichissement();
}

void InterfaceReformulation::MetsMessageListe(UniChaine const &message, UniChaine const &explication, bool interrompu)
{
    if (listeCourante == nullptr || !listeCourante->MetsMessageChargement(message, explication, interrompu))
        return;
    listeCourante->Invalide();
    DemandeRafraichissement();
}

void InterfaceReformulation::ReconstruisDifferences(ElementReformulationPhraseOriginale *phrase)
{
    if (phrase == nullptr)
        return;
    RefaisDifferences(phrase);
    DemandeRafraichissement();
}

void InterfaceReformulation::AjouteResultats(std::vector<std::shared_ptr<Reformulation>> &records)
{
    std::vector<std::shared_ptr<Reformulation>> pris;
    pris.swap(records);
    bool courante = false;
    for (auto const &record : pris)
        courante = AjouteResultat(record, false) || courante;
    if (courante)
        DemandeRafraichissement();
}

bool InterfaceReformulation::AjouteResultat(std::shared_ptr<Reformulation> const &record, bool rafraichis)
{
    if (record == nullptr)
        return false;
    ElementReformulationPhraseOriginale *phrase = DonneElement(record);
    if (phrase == nullptr)
        phrase = CreePhraseOriginale(record);
    RefaisDifferences(phrase);
    bool const courante = phrase->DonneParent() != nullptr && phrase->DonneParent() == listeCourante;
    if (courante && rafraichis)
        DemandeRafraichissement();
    return courante;
}

void InterfaceReformulation::RetireResultat(std::shared_ptr<Reformulation> const &record)
{
    if (record == nullptr || DonneListe(record->DonneFiltre()) == nullptr)
        return;
    if (ElementReformulationPhraseOriginale *phrase = DonneElement(record))
        DetruisPhrase(phrase);
}

void InterfaceReformulation::Abonne(Abonnay *abonne)
{
    if (abonne != nullptr && std::find(abonnes.begin(), abonnes.end(), abonne) == abonnes.end())
        abonnes.push_back(abonne);
}

void InterfaceReformulation::Desabonne(Abonnay *abonne)
{
    abonnes.erase(std::remove(abonnes.begin(), abonnes.end(), abonne), abonnes.end());
}

void InterfaceReformulation::AnnonceRetrait(ElementLDD *ligne)
{
    if (auto *parent = dynamic_cast<ElementLDDParent *>(ligne))
        if (ElementLDD::EnsembleEnfants const *enfants = parent->DonneEnsembleEnfantsConst())
            for (ElementLDD *enfant : *enfants)
                AnnonceRetrait(enfant);
    // A copy: a subscriber may leave while told.
    std::vector<Abonnay *> const tous = abonnes;
    for (Abonnay *abonne : tous)
        if (std::find(abonnes.begin(), abonnes.end(), abonne) != abonnes.end())
            abonne->TraiteAvis(kAvisRetraitLigne, ligne);
}

void InterfaceReformulation::DetruisPhrase(ElementReformulationPhraseOriginale *phrase)
{
    if (ElementLDDParent *liste = phrase->DonneParent())
        liste->RetireEnfant(phrase);
    AnnonceRetrait(phrase);
    phrase->DetruisEnfants();
    delete phrase;
}

void InterfaceReformulation::RefaisDifferences(ElementReformulationPhraseOriginale *phrase)
{
    if (ElementLDD::EnsembleEnfants const *enfants = phrase->DonneEnsembleEnfantsConst())
        for (ElementLDD *enfant : *enfants)
            AnnonceRetrait(enfant);
    phrase->DetruisEnfants();
    std::shared_ptr<Reformulation> const &record = phrase->DonneReformulation();
    auto const proposition = record != nullptr ? record->DonnePropositionCourante() : nullptr;
    if (proposition != nullptr)
        for (uint64_t i = 0; i < proposition->differences.size(); ++i)
            phrase->AjouteEnfant(new ElementReformulationDifference(i));
    phrase->MarqueChange();
    if (ElementLDDParent *liste = phrase->DonneParent())
        liste->Invalide();
}

// ---- Queries ----

ElementLDRParent *InterfaceReformulation::DonneListe(Filtre const *prisme) const
{
    auto const trouve = listes.find(prisme);
    return trouve != listes.end() ? trouve->second : nullptr;
}

std::vector<ElementLDRParent *> InterfaceReformulation::DonneListes() const
{
    std::vector<ElementLDRParent *> toutes;
    for (auto const &[prisme, liste] : listes) {
        (void)prisme;
        toutes.push_back(liste);
    }
    return toutes;
}

ElementLDD *InterfaceReformulation::DonnePhraseOriginale(int debut, int fin, Filtre const *prisme,
                                                         bool avecResultats) const
{
    ElementLDRParent *liste = prisme != nullptr ? DonneListe(prisme) : nullptr;
    if (liste == nullptr)
        liste = listeCourante;
    if (liste == nullptr)
        return nullptr;
    for (ElementLDD *enfant : *liste->DonneEnsembleEnfantsConst()) {
        auto *phrase = dynamic_cast<ElementReformulationPhraseOriginale *>(enfant);
        if (phrase == nullptr || (avecResultats && !ADesResultats(phrase->DonneReformulation().get())))
            continue;
        IntervallePos const i = phrase->DonneIntervalle();
        if (i.debut > debut || fin > i.fin)
            continue;
        if (std::optional<uint64_t> const rang = phrase->TrouveDifference(debut, fin))
            for (ElementLDD *ligne : *phrase->DonneEnsembleEnfantsConst())
                if (auto *difference = dynamic_cast<ElementReformulationDifference *>(ligne);
                    difference != nullptr && difference->DonneRang() == *rang)
                    return difference;
        return phrase;
    }
    return nullptr;
}

ElementReformulationPhraseOriginale *
InterfaceReformulation::DonneElementListe(std::shared_ptr<ElementReformulation> const &requete) const
{
    return requete != nullptr && requete->reformulation != nullptr ? DonneElement(requete->reformulation) : nullptr;
}

ElementReformulationPhraseOriginale *InterfaceReformulation::DonneElement(std::shared_ptr<Reformulation> const &record) const
{
    if (record == nullptr)
        return nullptr;
    ElementLDRParent *liste = DonneListe(record->DonneFiltre());
    if (liste == nullptr)
        return nullptr;
    for (ElementLDD *enfant : *liste->DonneEnsembleEnfantsConst())
        if (auto *phrase = dynamic_cast<ElementReformulationPhraseOriginale *>(enfant);
            phrase != nullptr && phrase->DonneReformulation() == record)
            return phrase;
    return nullptr;
}

std::vector<ElementReformulationPhraseOriginale *>
InterfaceReformulation::DonneElements(std::vector<std::shared_ptr<Reformulation>> const &records) const
{
    std::vector<ElementReformulationPhraseOriginale *> lignes;
    for (auto const &record : records)
        if (ElementReformulationPhraseOriginale *phrase = DonneElement(record))
            lignes.push_back(phrase);
    return lignes;
}

std::vector<ElementReformulationPhraseOriginale *> InterfaceReformulation::DonnePhrasesOriginales(ElementLDRParent *liste,
                                                                                                 Filtre const *prisme) const
{
    if (liste == nullptr)
        liste = DonneListe(prisme);
    std::vector<ElementReformulationPhraseOriginale *> phrases;
    if (liste == nullptr)
        return phrases;
    for (ElementLDD *enfant : *liste->DonneEnsembleEnfantsConst())
        if (auto *phrase = dynamic_cast<ElementReformulationPhraseOriginale *>(enfant))
            phrases.push_back(phrase);
    return phrases;
}

int InterfaceReformulation::DonneNbElementsAffiches(Filtre const *prisme) const
{
    ElementLDRParent *liste = DonneListe(prisme);
    if (liste == nullptr)
        return 0;
    int n = 0;
    for (ElementLDD *enfant : *liste->DonneEnsembleEnfantsConst())
        if (!enfant->EstChargementDeResultats() && enfant->EstVisibleSelonRecherche())
            ++n;
    return n;
}

std::vector<IntervallePos> InterfaceReformulation::DonneIntervallesLignes() const
{
    std::vector<IntervallePos> intervalles;
    if (listeCourante == nullptr)
        return intervalles;
    for (ElementLDD *ligne : listeCourante->DonneVisibles()) {
        int debut = 0;
        int fin = 0;
        if (!ligne->DonneIntervalleMarque(debut, fin))
            debut = fin = 0;
        intervalles.emplace_back(debut, fin);
    }
    return intervalles;
}

IntervallePos InterfaceReformulation::DonneIntervallePrecedent(int position) const
{
    IntervallePos trouve(-1, -1);
    if (listeCourante == nullptr)
        return trouve;
    for (ElementLDD *ligne : listeCourante->DonneVisibles())
        if (auto *phrase = dynamic_cast<ElementReformulationPhraseOriginale *>(ligne);
            phrase != nullptr && phrase->DonneIntervalle().debut <= position - 1)
            trouve = phrase->DonneIntervalle();
    return trouve;
}

IntervallePos InterfaceReformulation::DonneIntervalleSuivant(int position) const
{
    if (listeCourante == nullptr)
        return {-1, -1};
    for (ElementLDD *ligne : listeCourante->DonneVisibles())
        if (auto *phrase = dynamic_cast<ElementReformulationPhraseOriginale *>(ligne);
            phrase != nullptr && phrase->DonneIntervalle().debut > position)
            return phrase->DonneIntervalle();
    return {-1, -1};
}

void InterfaceReformulation::RetirePhrasesEnErreur(IntervallePos plage)
{
    for (auto &[prisme, liste] : listes) {
        (void)prisme;
        std::vector<ElementReformulationPhraseOriginale *> aRetirer;
        for (ElementLDD *enfant : *liste->DonneEnsembleEnfantsConst())
            if (auto *phrase = dynamic_cast<ElementReformulationPhraseOriginale *>(enfant);
                phrase != nullptr && phrase->DonneReformulation() != nullptr &&
                phrase->DonneReformulation()->message.has_value() &&
                IntervallesSeChevauchent(phrase->DonneIntervalle(), plage))
                aRetirer.push_back(phrase);
        for (ElementReformulationPhraseOriginale *phrase : aRetirer)
            DetruisPhrase(phrase);
    }
}
