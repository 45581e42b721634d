#pragma once

// The process's cache of multi-word pages: the last five pages the multi-word
// search built, each under the key of its search, most recently used first. A
// repeated search is answered with a copy of the cached page, without
// suggestions, locution analysis or conversion.
//
// The key holds the cleaned headword, the search option, the display options,
// the language mask and the personal state of the search (EtatPersonnelRecherche):
// a copy of the linguistic settings, the content-filtering level and the stamp of
// the personal dictionaries. A page built without filtering is thus never served
// to a filtered context, and one built before a personal-dictionary change (or
// for another context's dictionaries) is never served after it.
//
// One object for the process, created on first use and never destroyed. Every
// operation takes the cache's lock: multi-word searches on several threads share
// it safely. Pages go in and out as full copies, so callers may change or delete
// theirs freely.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "libcorekit/foundation/ListeT.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/articles/PagesMultiMots.h"

class ContextePerso;
class ReglagesLinguistiques;

// What a page depends on besides the search itself: the settings it was built
// under (an owned copy), the content-filtering level and the stamp of the
// personal dictionaries.
class LIBPARLANCE_TEST_EXPORT EtatPersonnelRecherche : public CleGenerateurMultiMots::ObjetPossede {
public:
    // The context's current state: its settings copied with their Clone.
    explicit EtatPersonnelRecherche(ContextePerso const &contexte);
    EtatPersonnelRecherche(std::unique_ptr<ReglagesLinguistiques> reglages, int32_t niveauFiltrage,
                           uint64_t etatDicos);
    ~EtatPersonnelRecherche() override;
    ObjetPossede *Clone() const override;

    // The same filtering level and personal dictionaries, and settings whose
    // differences (from this state's settings to the other's) do not forbid
    // reusing a result.
    bool PermetReutilisation(EtatPersonnelRecherche const &autre) const;

    ReglagesLinguistiques const *PreteReglages() const { return reglages.get(); }
    int32_t DonneNiveauFiltrage() const { return niveauFiltrage; }
    uint64_t DonneEtatDicos() const { return etatDicos; }

    // The change flag after which results computed under the old settings may not
    // be reused.
    static constexpr unsigned int kChgmtInvalideResultats = 8;

private:
    std::unique_ptr<ReglagesLinguistiques> reglages;
    int32_t niveauFiltrage = 0;
    uint64_t etatDicos = 0;
};

class LIBPARLANCE_TEST_EXPORT CacheGenerateursMultiMots {
public:
    static constexpr int kNbMaxEntrees = 5;

    // The process's cache, created empty on the first call.
    static CacheGenerateursMultiMots &Instance();

    CacheGenerateursMultiMots();
    CacheGenerateursMultiMots(CacheGenerateursMultiMots const &) = delete;
    CacheGenerateursMultiMots &operator=(CacheGenerateursMultiMots const &) = delete;
    ~CacheGenerateursMultiMots();

    // When an entry matches the key: *generateur receives a new copy of its page
    // (owned by the caller), the entry moves to the front under the caller's key,
    // and the answer is true. Otherwise false and *generateur is untouched.
    bool TrouveGenerateur(CleGenerateurMultiMots const &cle, XMLGenerateurMultiMotsImpl **generateur);
    // Stores copies of the key and the page as the most recent entry; the oldest
    // beyond the fifth go.
    void AjouteGenerateur(CleGenerateurMultiMots const &cle, XMLGenerateurMultiMotsImpl const &generateur);

    // For tests and diagnostics: the number of entries, the headword of the entry
    // at a position (0 the most recent), and emptying.
    int32_t Taille() const;
    UniChaine DonneVedette(int32_t position) const;
    void Vide();

    // Whether an entry stored under cle answers a search under recherche: equal
    // headwords (case and accents count), options, display options, masks, and a
    // personal state that allows reuse. Keys without personal state never match.
    static bool CorrespondA(CleGenerateurMultiMots const &cle, CleGenerateurMultiMots const &recherche);

private:
    struct Entree {
        CleGenerateurMultiMots cle;
        std::unique_ptr<XMLGenerateurMultiMotsImpl> generateur;
    };

    mutable std::mutex verrou;
    nbk::ListeT<Entree> entrees;
};

// The progress context the lexical interface creates for a multi-word search:
// an atomic stop request, false at creation.
class LIBPARLANCE_EXPORT ContexteProgressionRechercheMultiMotsImpl
    : public InterfaceRovavo_ContexteProgressionRechercheMultiMots {
public:
    ~ContexteProgressionRechercheMultiMotsImpl() override;
    void Interromps() override { interrompue.store(true, std::memory_order_release); }
    bool EstInterrompue() const override { return interrompue.load(std::memory_order_acquire); }

private:
    std::atomic<bool> interrompue{false};
};
