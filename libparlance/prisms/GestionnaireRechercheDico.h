#pragma once

// The dictionary searches of a personal context: the main dictionaries of the
// language modules, the personal dictionaries and the glossaries, each active or
// not, in the order they were added. Look-ups walk them through an iterator or a
// list filtered by language and kind.
//
// Thread safety: a reader-writer lock guards the list. Look-ups and iterators take
// it shared (an iterator for its whole life: do not add or remove searches on the
// thread that holds one); Ajoute, Retire and MetsActif take it exclusive. The
// searches themselves are shared with whoever added them and stay alive while an
// iterator or a running look-up uses them.

#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <vector>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/prisms/InterfaceRechercheDico.h"

enum class eLangue : int32_t;

namespace rdico {

class LIBPARLANCE_EXPORT GestionnaireRechercheDico {
public:
    // Which searches a walk keeps, besides the language mask.
    enum Filtre : unsigned {
        kFiltreTous = 0,           // every active search
        kFiltreAutres = 1,         // the active ones that are not main dictionaries
        kFiltrePrincipaux = 2,     // the active main dictionaries (EstDicoMerlace)
        kFiltrePersonnels = 3,     // the active personal dictionaries (RecherchesDicos only)
    };

    // The searches that met the mask and filter when it was made, in order. It
    // holds the manager's lock shared until it is destroyed; move-only.
    class LIBPARLANCE_EXPORT Iterateur {
    public:
        Iterateur(Iterateur &&) noexcept = default;
        Iterateur &operator=(Iterateur &&) noexcept = default;
        Iterateur(Iterateur const &) = delete;
        Iterateur &operator=(Iterateur const &) = delete;
        ~Iterateur();

        // Moves to the next search (the first on the first call); false past the
        // last one.
        bool Prochain();
        // The current search, lent; null before the first Prochain and past the end.
        InterfaceRechercheDico *Objet() const;

    private:
        friend class GestionnaireRechercheDico;
        Iterateur(std::shared_mutex &verrou, std::vector<InterfaceRechercheDico *> recherches);

        std::shared_lock<std::shared_mutex> verrou;
        std::vector<InterfaceRechercheDico *> recherches;
        std::size_t suivant = 0;
        InterfaceRechercheDico *courant = nullptr;
    };

    using TableOptions = InterfaceRechercheDico::TableOptions;
    using ListeFormes = ListeInfoFormes;

    GestionnaireRechercheDico();
    GestionnaireRechercheDico(GestionnaireRechercheDico const &) = delete;
    GestionnaireRechercheDico &operator=(GestionnaireRechercheDico const &) = delete;
    // Virtual: tests stand in for the searches with a derived manager.
    virtual ~GestionnaireRechercheDico();

    // Appends a search, active. personnel: it is one of the personal dictionaries;
    // glossaire: it is a glossary. A null search is ignored; a search whose
    // identifier is already present replaces it in place (a module that serves a
    // context twice does not make its dictionary count twice).
    void Ajoute(std::shared_ptr<InterfaceRechercheDico> recherche, bool personnel = false, bool glossaire = false);
    // Removes the search with that identifier; false when there is none.
    bool Retire(nbk::ChaineN const &identDico);
    // Activates or deactivates the search with that identifier; false when there
    // is none.
    bool MetsActif(nbk::ChaineN const &identDico, bool actif);

    Iterateur IterRechercheDicos(uint32_t masqueLangues, unsigned filtre) const;
    // The same selection as a list, built under the lock and handed over after it
    // is released; filter 3 keeps the personal dictionaries only.
    nbk::ListeT<InterfaceRechercheDico *> RecherchesDicos(uint32_t masqueLangues, unsigned filtre) const;
    // The active search with that identifier, lent, or null.
    InterfaceRechercheDico *ProxyRechercheDicoIdent(nbk::ChaineN const &identDico) const;
    bool EstActif(nbk::ChaineN const &identDico) const;
    bool EstGlossaire(nbk::ChaineN const &identDico) const;

    // Searches the text (DonneMots) in every active search of that language, with
    // a copy of the options whose BitsLanguesActives is that language's bit, and
    // appends the forms found.
    virtual void Cherche(nbk::ChaineN const &texte, TableOptions const &options, ListeFormes &trouvees,
                         eLangue langue) const;
    // The same in the active personal dictionaries of that language only.
    virtual void ChercheMotDansDicosPersos(nbk::ChaineN const &texte, TableOptions const &options,
                                           ListeFormes &trouvees, eLangue langue) const;
    // The form of word noMot in the dictionary identDico spelled texte (an empty
    // text: the word's own spelling), with the inflection flexion (0: any) and,
    // unless condition is -1, the category number condition: the first such form,
    // else the first form of that word; empty when the word number is 0, the
    // dictionary is not active or nothing matches.
    std::shared_ptr<InfoFormeDico> DonneInfoFormePourNoMotIdentDico(int noMot, nbk::ChaineN const &identDico,
                                                                    UniChaine const &texte, int condition,
                                                                    uint16_t flexion) const;

private:
    struct Entree {
        std::shared_ptr<InterfaceRechercheDico> recherche;
        nbk::ChaineN ident;
        bool actif = true;
        bool personnel = false;
        bool glossaire = false;
    };
    std::vector<InterfaceRechercheDico *> Selection(uint32_t masqueLangues, unsigned filtre) const;
    Entree const *Trouve(nbk::ChaineN const &identDico) const;
    void ChercheSelon(nbk::ChaineN const &texte, TableOptions const &options, ListeFormes &trouvees, eLangue langue,
                      unsigned filtre) const;

    mutable std::shared_mutex verrou;
    std::vector<Entree> entrees;
};

} // namespace rdico
