#pragma once

// A combinations controller for the tests: entries filed under a word's identity,
// each with its lexical field, citations and combinations, any of them censored,
// and a set of censored words. It applies the counting and filtering rules of a
// controller, so that the rule is tested on the controller itself as well as
// through the lexical interface; it counts the reads of each word's contents.

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "libparlance/combinations/CtrlCombi.h"
#include "libparlance/lexical/InterfaceRovavo.h"

namespace lexicalfactice {

class CtrlCombiFaux : public CtrlCombi {
public:
    struct Entree {
        // Each item with whether it is censored.
        std::vector<std::pair<ElementChampLexical, bool>> champ;
        std::vector<bool> citations;
        std::vector<std::pair<ElementCombi, bool>> combis;
    };

    std::map<IdMot, Entree> entrees;
    std::vector<IdMot> motsCensures;
    mutable int lectures = 0;

    int32_t DonneNbChampLexical(InterfaceRovavo_MotResultat const *mot, bool filtrage, int32_t *total) const override
    {
        return Compte(mot, filtrage, total, [](Entree const &e) {
            std::vector<bool> censures;
            for (auto const &c : e.champ)
                censures.push_back(c.second);
            return censures;
        });
    }
    int32_t DonneNbCitations(InterfaceRovavo_MotResultat const *mot, bool filtrage, int32_t *total) const override
    {
        return Compte(mot, filtrage, total, [](Entree const &e) { return e.citations; });
    }
    int32_t DonneNbCombis(InterfaceRovavo_MotResultat const *mot, bool filtrage, int32_t *total) const override
    {
        return Compte(mot, filtrage, total, [](Entree const &e) {
            std::vector<bool> censures;
            for (auto const &c : e.combis)
                censures.push_back(c.second);
            return censures;
        });
    }
    std::vector<ElementChampLexical> DonneChampLexical(InterfaceRovavo_MotResultat const &mot,
                                                       bool filtrage) const override
    {
        return Garde<ElementChampLexical>(mot, filtrage, [](Entree const &e) { return e.champ; });
    }
    std::vector<ElementCombi> DonneCombis(InterfaceRovavo_MotResultat const &mot, bool filtrage) const override
    {
        return Garde<ElementCombi>(mot, filtrage, [](Entree const &e) { return e.combis; });
    }

    bool EstCensure(IdMot const &id) const
    {
        return std::find(motsCensures.begin(), motsCensures.end(), id) != motsCensures.end();
    }

private:
    template <class Liste>
    int32_t Compte(InterfaceRovavo_MotResultat const *mot, bool filtrage, int32_t *total, Liste liste) const
    {
        if (total)
            *total = 0;
        if (mot == nullptr)
            return 0;
        auto const it = entrees.find(mot->DonneIdMot());
        if (it == entrees.end())
            return 0;
        std::vector<bool> const censures = liste(it->second);
        auto const n = static_cast<int32_t>(censures.size());
        if (total)
            *total = n;
        if (!filtrage)
            return n;
        if (EstCensure(mot->DonneIdMot()))
            return 0;
        return static_cast<int32_t>(std::count(censures.begin(), censures.end(), false));
    }

    template <class Element, class Liste>
    std::vector<Element> Garde(InterfaceRovavo_MotResultat const &mot, bool filtrage, Liste liste) const
    {
        ++lectures;
        std::vector<Element> gardes;
        auto const it = entrees.find(mot.DonneIdMot());
        if (it == entrees.end() || (filtrage && EstCensure(mot.DonneIdMot())))
            return gardes;
        for (auto const &[element, censure] : liste(it->second))
            if (!filtrage || !censure)
                gardes.push_back(element);
        return gardes;
    }
};

} // namespace lexicalfactice
