#pragma once

// The dictionary searches of one personal context: the main dictionaries of the
// language modules, the personal dictionaries and the glossaries, in the order they
// were added, each active or not. The look-ups of the lexical interface walk them
// by language and kind.
//
// A reader-writer lock guards the list: walks (the iterator, the lists, the
// look-ups by identifier) take it shared, so look-ups on several threads proceed
// together; changes of the list take it exclusive and wait for the walks to end.
// The searches themselves are owned by the manager.

#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <vector>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/prisms/InterfaceRechercheDico.h"

enum class eLangue : int32_t;

namespace rdico {

class LIBPARLANCE_EXPORT GestionnaireRechercheDico {
public:
    // Which searches a walk gives: every active one, only the main dictionaries,
    // only the others, only the personal dictionaries.
    enum eFiltre : int32_t {
        kTous = 0,
        kAutresQueMerlace = 1,
        kMerlaceSeulement = 2,
        kDicosPersoSeulement = 3,
    };

    // A walk over the active searches whose languages meet a mask; holds the shared
    // lock from its creation to its destruction.
    class LIBPARLANCE_EXPORT Iterateur {
    public:
        Iterateur(Iterateur &&) = default;
        ~Iterateur();
        // Moves to the next search; false at the end (and before, never).
        bool Prochain();
        // The current search, lent.
        InterfaceRechercheDico *Objet() const;

    private:
        friend class GestionnaireRechercheDico;
        Iterateur(GestionnaireRechercheDico const &gestionnaire, uint32_t masque, int32_t filtre);

        std::shared_lock<std::shared_mutex> verrou;
        std::vector<InterfaceRechercheDico *> recherches;
        std::size_t position = 0;
    };

    GestionnaireRechercheDico();
    GestionnaireRechercheDico(GestionnaireRechercheDico const &) = delete;
    GestionnaireRechercheDico &operator=(GestionnaireRechercheDico const &) = delete;
    ~GestionnaireRechercheDico();

    // Adds a search at the end of the list, active; perso marks a personal
    // dictionary, glossaire a glossary.
    void Ajoute(std::unique_ptr<InterfaceRechercheDico> recherche, bool perso = false, bool glossaire = false);
    // Activates or deactivates the searches with that identifier.
    void MetsActif(nbk::ChaineN const &identDico, bool actif);

    Iterateur IterRechercheDicos(uint32_t masque, int32_t filtre) const;
    // The searches of the walk, in the manager's order, lent.
    nbk::ListeT<InterfaceRechercheDico *> RecherchesDicos(uint32_t masque, int32_t filtre) const;
    // The active search with that identifier, lent, or null.
    InterfaceRechercheDico *ProxyRechercheDicoIdent(nbk::ChaineN const &identDico) const;
    bool EstActif(nbk::ChaineN const &identDico) const;
    bool EstGlossaire(nbk::ChaineN const &identDico) const;
    // Searches the text in every active search of the language with a copy of the
    // options whose BitsLanguesActives is the language's bit; appends what it finds.
    void Cherche(nbk::ChaineN const &texte, InterfaceRechercheDico::TableOptions const &options,
                 ListeInfoFormes &trouvees, eLangue langue) const;

private:
    struct Entree {
        std::unique_ptr<InterfaceRechercheDico> recherche;
        bool actif = true;
        bool perso = false;
        bool glossaire = false;
    };

    std::vector<InterfaceRechercheDico *> Selectionne(uint32_t masque, int32_t filtre) const;
    Entree const *TrouveEntree(nbk::ChaineN const &identDico) const;

    mutable std::shared_mutex verrou;
    std::vector<Entree> entrees;
};

} // namespace rdico
