#pragma once

// The small pieces of the lexical interface's dictionary work: the delegate that
// stops a dictionary search when the caller's boolean turns true, the step that
// searches one dictionary for proposals, the guard that gives a borrowed
// advanced-search index back, and the orderings of homographs, translations and
// lexical-field items.

#include <atomic>
#include <cstdint>
#include <utility>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/CollationLocale.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/text/InterfaceRechercheDico.h"

class InterfaceRovavo_MotResultat;
enum class eLangue : int32_t;

// Both interruption tests answer the current value of the caller's boolean, false
// when there is none. The boolean belongs to the caller, who may set it from any
// thread while the search runs; the delegate only reads it. Built on the stack by
// the search that polls it.
class LIBPARLANCE_EXPORT DelegueInterruptionRechercheSelonBooleen final : public rdico::DelegueInterruptionRecherche {
public:
    explicit DelegueInterruptionRechercheSelonBooleen(std::atomic<bool> const *arret) : arret(arret) {}
    ~DelegueInterruptionRechercheSelonBooleen() override;

    bool DoitInterrompre() override;
    bool EstInterrompuParLUtilisateur() override;

private:
    std::atomic<bool> const *arret;
};

// Gives a borrowed advanced-search index back to the dictionary search that lent
// it (RelacheIndexRechercheAvancee) when the scope ends, normally or by an
// exception. Neither copied nor moved: one guard, one give-back.
class LIBPARLANCE_EXPORT StRendsObjetPrete {
public:
    StRendsObjetPrete(IndexRechercheAvancee *objet, rdico::InterfaceRechercheDico &preteur)
        : objet(objet), preteur(preteur)
    {
    }
    StRendsObjetPrete(StRendsObjetPrete const &) = delete;
    StRendsObjetPrete &operator=(StRendsObjetPrete const &) = delete;
    ~StRendsObjetPrete();

    IndexRechercheAvancee *Objet() const { return objet; }

private:
    IndexRechercheAvancee *objet;
    rdico::InterfaceRechercheDico &preteur;
};

// The proposal search of the lexical interface runs one step per dictionary
// search, possibly in parallel; step i reads search i and writes only result
// list i, so steps of different dictionaries share nothing they write.
using ListeRecherchesDico = nbk::ListeT<rdico::InterfaceRechercheDico *>;
using ListeResultatsParDico = nbk::ListeT<rdico::ListeInfoFormes>;

// Step i: search i is asked, with a delegate on the stop boolean (possibly null),
// for words with wildcards when avecJoker, else for anagrams when anagrammes, else
// for words beginning with the text; its forms are appended to result list i. An
// index beyond either list raises nbk::exceptions::IndexHorsBorne before any
// search.
LIBPARLANCE_EXPORT void EtapeRecherchePropositions(uint64_t i, nbk::ChaineN const &texte,
                                                   rdico::InterfaceRechercheDico::TableOptions const &options,
                                                   ListeRecherchesDico const &recherches,
                                                   ListeResultatsParDico &resultats, bool avecJoker,
                                                   bool anagrammes, std::atomic<bool> const *arret);

// The order of a homograph list: dictionary identifiers in decreasing order, then
// the most frequent word first, then the canonical forms by the language's
// collation, then the category strings for sorting by that collation, then the
// smaller word number first.
class LIBPARLANCE_EXPORT TriHomographes {
public:
    explicit TriHomographes(eLangue langue);

    bool operator()(InterfaceRovavo_MotResultat const *a, InterfaceRovavo_MotResultat const *b) const;

private:
    nbk::TriChaineNLocale tri;
};

// A translation with the number of translations of its list that share its
// representative word number.
struct TraductionDecomptee {
    InterfaceRovavo_MotResultat *mot = nullptr;
    int32_t nb = 0;
};

// The order of a translation list, descending on every key: the count, the total
// frequency, the canonical form without affixes (code-unit order reversed, not
// alphabetical), the representative word number. Elements equal on all four keys
// are unordered.
struct LIBPARLANCE_EXPORT TriTraductions {
    bool operator()(TraductionDecomptee const &a, TraductionDecomptee const &b) const;
};
