#pragma once

// The navigation states of the advanced-search work and of the unknown-word
// page.
//
// A search state keeps its query and the two option tables of its page: the
// display options (text to text) and the request options (text to unsigned
// 64 bits). Its ChaineCourante holds the short form of the query's minimal
// request, its ChaineMot the short form of the whole query; the language
// searched is the language of its OptionRecherche.
//
// The unknown-word page keeps the typed text in Chaines[0] and the page text
// in Chaines[1]; flag 0 of its OptionRecherche is the quick search, flag 4 the
// near-words mode.

#include <memory>

#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"

struct EtatRecherche : EtatOuvrageHTML {
    using TableOptionsAffichage = CritereRechercheAvancee::TableOptionsAffichage;
    using TableOptionsRequete = CritereRechercheAvancee::TableOptionsRequete;

    EtatRecherche();
    EtatRecherche(EtatRecherche const &) = default;
    EtatRecherche &operator=(EtatRecherche const &) = default;
    ~EtatRecherche() override;

    // A search has no headword.
    bool EstSansVedette() const override;
    // The same entry, the same query and the same two tables.
    bool EstEquivalent(EtatAbstrait const *autre) const override;
    // Base fields and tables copied; the query shared.
    EtatAbstrait *Clone() const override;
    // The query and its tables (only with a query), then the page's keys.
    void Sauvegarde(ArbreEtat &arbre) const override;
    // Text of an odd number of parts, or a value that is no unsigned 64-bit
    // decimal, leaves that table (or pair) at its default.
    void Restaure(ContextePerso const &perso, ArbreEtat const &arbre) override;

    // A clone of the query, or null.
    std::shared_ptr<CritereRechercheAvancee> DonneCritere() const;
    // Keeps a clone of the query (null: none).
    void MetsCritere(std::shared_ptr<CritereRechercheAvancee> const &critere);

    TableOptionsAffichage OptionsAffichage;
    TableOptionsRequete OptionsRequete;
    std::shared_ptr<CritereRechercheAvancee> Requete;
};

struct EtatMotInconnu : EtatOuvrageHTML {
    EtatMotInconnu();
    EtatMotInconnu(EtatMotInconnu const &) = default;
    EtatMotInconnu &operator=(EtatMotInconnu const &) = default;
    ~EtatMotInconnu() override;

    // No headword for an unknown word, a multi-word text or in near-words mode.
    bool EstSansVedette() const override;
    // The same entry searched in the same language.
    bool EstEquivalent(EtatAbstrait const *autre) const override;
    EtatAbstrait *Clone() const override;

    // The format mask of the word the state names, found when the owner sets
    // it (the context is needed to look the word up).
    void MetsMasqueEtTypeMot(uint32_t masque, int32_t typeMot);

private:
    uint32_t masqueMot = 0;
    int32_t typeMotConnu = 0;
};
