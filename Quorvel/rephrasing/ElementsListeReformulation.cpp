#include "Quorvel/rephrasing/ElementsListeReformulation.h"

#include "Quorvel/rephrasing/InterfaceReformulation.h"

// ---- The sentence as written ----

ElementReformulationPhraseOriginale::ElementReformulationPhraseOriginale(InterfaceReformulation *l,
                                                                         std::shared_ptr<Reformulation> r, uint64_t n)
    : liste(l), reformulation(std::move(r)), numero(n)
{
}

IntervallePos ElementReformulationPhraseOriginale::DonneIntervalle() const
{
    return reformulation != nullptr ? reformulation->DonneIntervalle() : IntervallePos(-1, -1);
}

bool ElementReformulationPhraseOriginale::EstAvant(ElementLDD const &autre) const
{
    auto const *phrase = dynamic_cast<ElementReformulationPhraseOriginale const *>(&autre);
    return phrase != nullptr ? numero < phrase->numero : ElementLDDParent::EstAvant(autre);
}

Filtre const *ElementReformulationPhraseOriginale::DonneFiltre() const
{
    return reformulation != nullptr ? reformulation->DonneFiltre() : nullptr;
}

CtrlCorrecteur *ElementReformulationPhraseOriginale::DonneCtrlCorrecteur() const
{
    return liste != nullptr ? liste->DonneCtrlCorrecteur() : nullptr;
}

bool ElementReformulationPhraseOriginale::DonneIntervalleMarque(int &debut, int &fin) const
{
    IntervallePos const intervalle = DonneIntervalle();
    debut = intervalle.debut;
    fin = intervalle.fin;
    return true;
}

void ElementReformulationPhraseOriginale::DonneBornesDansPhrase(int &debut, int &fin) const
{
    DonneIntervalleMarque(debut, fin);
}

ElementLDD *ElementReformulationPhraseOriginale::DonneRepresentant() const
{
    return const_cast<ElementReformulationPhraseOriginale *>(this);
}

bool ElementReformulationPhraseOriginale::EstCorrigee() const
{
    auto const proposition = reformulation != nullptr ? reformulation->DonnePropositionCourante() : nullptr;
    return proposition != nullptr && proposition->estAppliquee != 0;
}

// ---- One difference ----

ElementReformulationDifference::ElementReformulationDifference(uint64_t i) : index(i) {}

ElementReformulationPhraseOriginale *ElementReformulationDifference::DonnePhrase() const
{
    return dynamic_cast<ElementReformulationPhraseOriginale *>(DonneParent());
}

DifferenceReformulation const *ElementReformulationDifference::DonneDifference() const
{
    ElementReformulationPhraseOriginale const *phrase = DonnePhrase();
    if (phrase == nullptr || phrase->DonneReformulation() == nullptr)
        return nullptr;
    auto const proposition = phrase->DonneReformulation()->DonnePropositionCourante();
    if (proposition == nullptr || index >= proposition->differences.size())
        return nullptr;
    return &proposition->differences[index];
}

IntervallePos ElementReformulationDifference::DonneIntervalle() const
{
    DifferenceReformulation const *difference = DonneDifference();
    if (difference == nullptr || difference->position < 0)
        return {-1, -1};
    return {difference->position, difference->position + difference->texteCourant.Longueur()};
}

bool ElementReformulationDifference::EstAvant(ElementLDD const &autre) const
{
    auto const *difference = dynamic_cast<ElementReformulationDifference const *>(&autre);
    return difference != nullptr ? index < difference->index : ElementLDD::EstAvant(autre);
}

Filtre const *ElementReformulationDifference::DonneFiltre() const
{
    ElementReformulationPhraseOriginale const *phrase = DonnePhrase();
    return phrase != nullptr ? phrase->DonneFiltre() : nullptr;
}

CtrlCorrecteur *ElementReformulationDifference::DonneCtrlCorrecteur() const
{
    ElementReformulationPhraseOriginale const *phrase = DonnePhrase();
    return phrase != nullptr ? phrase->DonneCtrlCorrecteur() : nullptr;
}

bool ElementReformulationDifference::DonneIntervalleMarque(int &debut, int &fin) const
{
    IntervallePos const intervalle = DonneIntervalle();
    if (intervalle.debut < 0)
        return false;
    debut = intervalle.debut;
    fin = intervalle.fin;
    return true;
}

void ElementReformulationDifference::DonneBornesDansPhrase(int &debut, int &fin) const
{
    DonneIntervalleMarque(debut, fin);
}

ElementLDD *ElementReformulationDifference::DonneRepresentant() const
{
    return const_cast<ElementReformulationDifference *>(this);
}

bool ElementReformulationDifference::EstCorrigee() const
{
    DifferenceReformulation const *difference = DonneDifference();
    return difference != nullptr && difference->appliquee;
}

std::pair<ElementReformulationPhraseOriginale *, ElementReformulationDifference *>
ConvertisEnElementReformulation(ElementLDD *element)
{
    if (auto *difference = dynamic_cast<ElementReformulationDifference *>(element))
        return {difference->DonnePhrase(), difference};
    if (auto *phrase = dynamic_cast<ElementReformulationPhraseOriginale *>(element))
        return {phrase, nullptr};
    return {nullptr, nullptr};
}
