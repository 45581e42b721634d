#pragma once

// A combinations controller for the tests: entries filed under a word's identity,
// each with its lexical field, citations and combinations, any of them censored,
// and a set of censored words. It applies the counting and filtering rules of a
// controller, so that the rule is tested on the controller itself as well as
// through the lexical interface; it counts the reads of each word's contents.

#include <algorithm>
#include <list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "libparlance/combinations/CitationAffichee.h"
#include "libparlance/combinations/Combi.h"
#include "libparlance/combinations/CtrlCombi.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"

namespace lexicalfactice {

// A quotation known by its number.
struct CitationFausse : CitationAffichee {
    explicit CitationFausse(int no) : no(no) {}
    int no;
};

// What a test combination holds: its text, the word it pairs the headword with
// (by language and word number; 0: none), its quotations (number, censored) and
// its stored translations.
struct DefinitionCombi {
    DefinitionCombi(UniChaine texte = UniChaine(), eLangue langueCollocatif = {}, int32_t noCollocatif = 0,
                    std::vector<std::pair<int, bool>> citations = {}, std::vector<TraductionCombi> traductions = {})
        : texte(std::move(texte)), langueCollocatif(langueCollocatif), noCollocatif(noCollocatif),
          citations(std::move(citations)), traductions(std::move(traductions))
    {
    }
    UniChaine texte;
    eLangue langueCollocatif{};
    int32_t noCollocatif = 0;
    std::vector<std::pair<int, bool>> citations;
    std::vector<TraductionCombi> traductions;
};

// Appends the quotations of the list, the censored ones left out under filtering.
inline void AjouteCitationsFausses(std::vector<std::pair<int, bool>> const &definies,
                                   std::list<CitationAffichee *> &citations, bool filtrage)
{
    for (auto const &[no, censuree] : definies)
        if (!filtrage || !censuree)
            citations.push_back(new CitationFausse(no));
}

// A combination made from its definition; the collocate is looked up in the
// interface given and lives as long as the combination.
class CombiFaux : public Combi {
public:
    CombiFaux(DefinitionCombi definition, InterfaceRovavo &interface) : definition(std::move(definition))
    {
        if (auto *impl = dynamic_cast<InterfaceRovavoImpl *>(&interface); impl && this->definition.noCollocatif)
            collocatif.reset(dynamic_cast<MotResultatImpl *>(impl->DonneMotResultatPourNoMot(
                this->definition.noCollocatif, this->definition.langueCollocatif, false, true)));
    }
    // No tree: these combinations are never cloned nor read.
    Combi *Clone() const override { return nullptr; }
    ArbreCombi *NouveauNoeud() override { return nullptr; }
    void DonneIdentDicoLocution(nbk::ChaineN &) const override {}
    UniChaine DonneTexteCombi(InterfaceRovavo_MotResultat const *) const override { return definition.texte; }
    MotResultatImpl const *DonneMotCollocatif() const override { return collocatif.get(); }
    void DonneCitationsCombi(std::list<CitationAffichee *> &citations, bool filtrage) const override
    {
        AjouteCitationsFausses(definition.citations, citations, filtrage);
    }
    void DonneTraductions(ContextePerso const &, nbk::ListeT<TraductionCombi> &traductions) const override
    {
        for (TraductionCombi const &t : definition.traductions)
            traductions.Ajoute(t);
    }

private:
    DefinitionCombi definition;
    std::unique_ptr<MotResultatImpl> collocatif;
};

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

    // The combinations of a word by its identity and their number, the
    // combinations by number alone, and the quotations of a word's entry.
    std::map<std::pair<IdMot, int32_t>, DefinitionCombi> combisDuMot;
    std::map<int32_t, DefinitionCombi> combisParNumero;
    std::map<IdMot, std::vector<std::pair<int, bool>>> citationsDuMot;

    std::unique_ptr<Combi> DonneCombiPourMot(InterfaceRovavo &interface, int32_t noCombi,
                                             InterfaceRovavo_MotResultat const *mot) const override
    {
        if (mot == nullptr)
            return nullptr;
        auto const it = combisDuMot.find({mot->DonneIdMot(), noCombi});
        return it == combisDuMot.end() ? nullptr : std::make_unique<CombiFaux>(it->second, interface);
    }
    std::unique_ptr<Combi> DonneCombi(InterfaceRovavo &interface, int32_t noCombi) const override
    {
        auto const it = combisParNumero.find(noCombi);
        return it == combisParNumero.end() ? nullptr : std::make_unique<CombiFaux>(it->second, interface);
    }
    void DonneCitationsMot(InterfaceRovavo_MotResultat const *mot, std::list<CitationAffichee *> &citations,
                           bool filtrage) const override
    {
        auto const it = mot ? citationsDuMot.find(mot->DonneIdMot()) : citationsDuMot.end();
        if (it != citationsDuMot.end())
            AjouteCitationsFausses(it->second, citations, filtrage);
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
