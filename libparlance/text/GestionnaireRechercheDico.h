#pragma once

// The registry of every searchable dictionary of one personal context: the main
// dictionary of each language, the glossaries and the personal dictionaries the
// user has opened, each active or not, in registration order. It answers which
// dictionaries exist and which serve a language, runs one search over a family of
// them (their results concatenated in registration order) and finds the form of a
// word number in a given dictionary.
//
// Ownership: the manager owns none of the dictionaries registered with the Ajout*
// operations; whoever registers one keeps it alive until it is removed. Ajoute
// (the convenience of the contexts and fixtures that hand a dictionary over)
// keeps a share of the dictionary in its entry.
//
// Thread safety: one reader-writer lock guards the lists. Registration and removal
// take it exclusive; every query, search and cursor takes it shared, once per
// public operation. Its readers write no line in common, and a waiting writer
// goes before new readers (a writer is not starved by workers that take turns
// holding it). A thread that already holds the manager shared (a live cursor,
// or a dictionary that queries the manager from inside a search) is not made to
// lock again: a waiting writer would otherwise block it behind its own hold. The
// holds are recorded per thread, so a cursor stays on the thread that made it.
// Registering or removing from a thread that holds the manager shared would wait
// for itself: it throws nbk::exceptions::OperationInvalide instead. The active
// flags are atomic and need no lock.
//
// A generation number (DonneGeneration) changes with every registration,
// removal, replacement and active flag set, so that a reader may keep what it
// worked out of the lists (the main dictionary of a language, the first one a
// look-up visits) while the number stays. No two states of any two managers of
// the process share a number. A registered dictionary's languages and kind are
// taken not to change while it is registered.

#include <atomic>
#include <cstdint>
#include <memory>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/text/InterfaceRechercheDico.h"
#include "libparlance/text/VerrouLecteursRepartis.h"

class ContextePerso;
enum class eLangue : int32_t;

namespace rdico {

class RechercheDicoPerso;

// Gives a personal dictionary the main dictionary of a language, which it consults
// for the words it extends.
class LIBPARLANCE_EXPORT FournisseurDicoParentRechercheDicoPerso {
public:
    virtual ~FournisseurDicoParentRechercheDicoPerso();
    // The main dictionary of that language, lent, or null.
    virtual InterfaceRechercheDico *DicoParentPourLangue(eLangue langue) const = 0;
};

class LIBPARLANCE_EXPORT GestionnaireRechercheDico : public FournisseurDicoParentRechercheDicoPerso {
public:
    // The family of dictionaries a cursor or a search visits (always the active
    // ones of the requested languages). Any other value visits them all.
    enum eTypeFiltre : unsigned {
        eTousLesDicos = 0,
        eSaufDicoPrincipal = 1, // glossaries and personal dictionaries
        eDicoPrincipal = 2,     // the main dictionaries
        eDicosPersos = 3,       // the registered personal dictionaries
        // Earlier names, still used by callers.
        kFiltreTous = eTousLesDicos,
        kFiltreAutres = eSaufDicoPrincipal,
        kFiltrePrincipaux = eDicoPrincipal,
        kFiltrePersonnels = eDicosPersos,
    };

    // One registered dictionary, shared between the list of all and at most one of
    // the two sub-lists.
    struct LIBPARLANCE_EXPORT _RechercheDicoInfo {
        explicit _RechercheDicoInfo(InterfaceRechercheDico *dico_,
                                    std::shared_ptr<InterfaceRechercheDico> garde_ = nullptr);
        InterfaceRechercheDico *dico;
        std::atomic<bool> actif{true};
        // Set by Ajoute only: the share that keeps a handed-over dictionary alive.
        std::shared_ptr<InterfaceRechercheDico> garde;
    };
    using Entree = std::shared_ptr<_RechercheDicoInfo>;
    using ListeEntrees = nbk::ListeT<Entree>;

    // A filtered cursor over the dictionaries in registration order. It holds the
    // manager shared from its creation to its destruction; move-only (a move hands
    // the hold over, a move assignment first gives up the destination's own).
    class LIBPARLANCE_EXPORT Iterateur {
    public:
        Iterateur(Iterateur &&autre) noexcept;
        Iterateur &operator=(Iterateur &&autre) noexcept;
        Iterateur(Iterateur const &) = delete;
        Iterateur &operator=(Iterateur const &) = delete;
        ~Iterateur();

        // Moves to the next dictionary that passes the filter (the first on the
        // first call); false, and stays past the end, when none is left.
        bool Prochain();
        // The current dictionary, lent; null before the first Prochain and past the end.
        InterfaceRechercheDico *Objet() const;

    private:
        friend class GestionnaireRechercheDico;
        Iterateur(GestionnaireRechercheDico const &gestionnaire, uint32_t langues, unsigned filtre);
        void Relache() noexcept;

        GestionnaireRechercheDico const *gestionnaire;
        std::size_t position = 0;
        unsigned filtre;
        uint32_t langues;
        // This cursor took the lock (the thread's first hold of the manager).
        bool verrouille = false;
        VerrouLecteursRepartis::eLecture lecture = VerrouLecteursRepartis::eLecture::Directe;
        // This cursor counts in its thread's record of holds.
        bool tient = false;
    };

    using TableOptions = InterfaceRechercheDico::TableOptions;
    using ListeFormes = ListeInfoFormes;

    // The context must outlive the manager (it owns it). Without one (tests, the
    // benchmarks' bare managers) DonneContextePerso must not be called.
    explicit GestionnaireRechercheDico(ContextePerso const &contexte);
    GestionnaireRechercheDico();
    GestionnaireRechercheDico(GestionnaireRechercheDico const &) = delete;
    GestionnaireRechercheDico &operator=(GestionnaireRechercheDico const &) = delete;
    // Virtual: tests stand in for the searches with a derived manager.
    ~GestionnaireRechercheDico() override;

    ContextePerso const &DonneContextePerso() const;

    // ---- Registration and removal (exclusive) ----
    // A main dictionary, appended to the list of all only. Null is ignored.
    void AjoutMerlace(InterfaceRechercheDico *dico);
    // A glossary, appended to the glossaries and to the list of all.
    void AjoutGlossaire(InterfaceRechercheDico *dico);
    // A personal dictionary: first given the manager as its provider of main
    // dictionaries, then appended to the personal dictionaries and to the list of all.
    void AjoutDictionnairePersonnel(RechercheDicoPerso *dico);
    // Remove the first entry of that dictionary from the sub-list, then from the
    // list of all; nothing for a dictionary that is not registered.
    void EnleveGlossaire(InterfaceRechercheDico *dico);
    void EnleveDictionnairePersonnel(RechercheDicoPerso *dico);
    // Every personal dictionary leaves; glossaries and main dictionaries stay in order.
    void EnleveTousLesDictionnairesPersonnels();

    // Appends a dictionary handed over, active, and keeps a share of it. A
    // dictionary whose identifier is already present replaces that entry in place
    // (a module that serves a context twice does not make its dictionary count
    // twice). personnel, glossaire: which sub-list it joins. Null is ignored.
    void Ajoute(std::shared_ptr<InterfaceRechercheDico> recherche, bool personnel = false, bool glossaire = false);
    // Removes the first dictionary with that identifier from every list; false
    // when there is none.
    bool Retire(nbk::ChaineN const &identDico);

    // ---- Queries by identifier (the first registered of that identifier) ----
    bool Existe(nbk::ChaineN const &identDico) const;
    bool EstActif(nbk::ChaineN const &identDico) const;
    // Stores the flag when the identifier is registered; does nothing otherwise.
    void MetsEstActif(nbk::ChaineN const &identDico, bool actif);
    // The same, telling whether the identifier was registered.
    bool MetsActif(nbk::ChaineN const &identDico, bool actif);
    // The dictionary when registered and active (...AvecNonActif: active or not), lent, or null.
    InterfaceRechercheDico *ProxyRechercheDicoIdent(nbk::ChaineN const &identDico) const;
    InterfaceRechercheDico *ProxyRechercheDicoIdentAvecNonActif(nbk::ChaineN const &identDico) const;
    bool EstDicoPerso(nbk::ChaineN const &identDico) const;
    bool EstGlossaire(nbk::ChaineN const &identDico) const;

    // ---- Iteration ----
    Iterateur IterRechercheDicos(uint32_t masqueLangues, unsigned filtre) const;
    // The dictionaries such a cursor visits, in order.
    nbk::ListeT<InterfaceRechercheDico *> RecherchesDicos(uint32_t masqueLangues, unsigned filtre) const;

    // ---- Searches: each appends the forms found, dictionary after dictionary ----
    // DonneMots in every active dictionary of that language, with a copy of the
    // options whose BitsLanguesActives is that language's bit (the options
    // themselves when they hold that bit already).
    virtual void Cherche(nbk::ChaineN const &texte, TableOptions const &options, ListeFormes &trouvees,
                         eLangue langue) const;
    // The same in the personal dictionaries, respectively the main dictionaries.
    // With no personal dictionary registered, the personal search returns at
    // once, without the lock: the language identifier asks it for most
    // sentences.
    virtual void ChercheMotDansDicosPersos(nbk::ChaineN const &texte, TableOptions const &options,
                                           ListeFormes &trouvees, eLangue langue) const;
    void ChercheMotDansMerlace(nbk::ChaineN const &texte, TableOptions const &options, ListeFormes &trouvees,
                               eLangue langue) const;
    // The main dictionaries of both languages, with the options unchanged.
    void ChercheMotDansMerlace(nbk::ChaineN const &texte, TableOptions const &options, ListeFormes &trouvees) const;

    // The first active main dictionary of that language, or null.
    InterfaceRechercheDico *DicoParentPourLangue(eLangue langue) const override;

    // The lists' generation. Read while holding the manager (a cursor), it
    // names the lists that hold until the cursor goes.
    uint64_t DonneGeneration() const { return generation.load(std::memory_order_acquire); }

    // The form of word noMot in the dictionary identDico spelled texte (an empty
    // text: the word's own spelling), with the inflection flexion (0: any) and,
    // unless condition is -1, the category number condition: the first such form,
    // else the first form of that word and category; empty when the word number is
    // 0, the dictionary is not active or nothing matches.
    std::shared_ptr<InfoFormeDico> DonneInfoFormePourNoMotIdentDico(int noMot, nbk::ChaineN const &identDico,
                                                                    UniChaine const &texte, int condition,
                                                                    uint16_t flexion) const;

protected:
    // The first entry of that identifier, or an empty entry; by value, so that it
    // stays valid after the lock is released (the dictionary itself only as long
    // as its owner keeps it registered).
    Entree RechercheDicos(nbk::ChaineN const &identDico) const;

private:
    class PriseLecture;
    class PriseEcriture;
    friend class Iterateur;

    Entree _Trouve(nbk::ChaineN const &identDico) const;
    bool _Passe(Entree const &entree, uint32_t langues, unsigned filtre) const;
    void _Ajoute(Entree entree, ListeEntrees *sousListe);
    void _Enleve(InterfaceRechercheDico *dico, ListeEntrees &sousListe);
    void _Cherche(nbk::ChaineN const &texte, TableOptions const &options, ListeFormes &trouvees, uint32_t langues,
                  unsigned filtre) const;
    void _ChercheLangue(nbk::ChaineN const &texte, TableOptions const &options, ListeFormes &trouvees,
                        eLangue langue, unsigned filtre) const;

    ContextePerso const *contexte = nullptr;
    ListeEntrees tous;
    ListeEntrees personnels;
    ListeEntrees glossaires;
    // Taken shared once a sentence by every analysis worker: each reader
    // counts itself on a line of its own.
    mutable VerrouLecteursRepartis verrou;
    // The size of personnels, written under the write lock each time a writer
    // lets it go, read without the lock.
    std::atomic<std::size_t> nbPersonnels{0};
    // Set anew, from a count shared by every manager, at construction, by each
    // writer before it lets the lock go, and by each active flag set.
    std::atomic<uint64_t> generation;
    void NouvelleGeneration() noexcept;
};

} // namespace rdico
