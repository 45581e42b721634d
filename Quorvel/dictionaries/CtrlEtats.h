#pragma once

// The back-and-forward history of the dictionaries window (and, in a second
// instance, of the language guides): at most 30 pages with a current position,
// and the distinct pages seen most recently, which back the history menu and
// the saved history file. It asks its source for the state of the page shown
// now; it knows no window.
//
// GUI thread; the lists are guarded by a mutex for the code that shares them.

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "libcorekit/foundation/Fil.h"
#include "libcorekit/strings/UniChaine.h"

class ContextePerso;
struct EtatAbstrait;

class SourceEtats {
public:
    SourceEtats() = default;
    SourceEtats(SourceEtats const &) = delete;
    SourceEtats &operator=(SourceEtats const &) = delete;
    virtual ~SourceEtats();
    // The personal context the states are titled in; null when none (a history
    // with such a source gives no titles).
    virtual ContextePerso const *DonneContextePerso() const = 0;
    virtual ContextePerso *DonneContextePerso() = 0;
    // A new state (count 1) of the page shown now, or null.
    virtual EtatAbstrait *CreeEtatCourant() = 0;
    // The newest recent state was removed on request.
    virtual void OublieEtatCourant(EtatAbstrait *etat) = 0;
};

class CtrlEtats {
public:
    static constexpr std::size_t kTailleMaxHistorique = 30;

    explicit CtrlEtats(SourceEtats *source = nullptr);
    CtrlEtats(CtrlEtats const &) = delete;
    CtrlEtats &operator=(CtrlEtats const &) = delete;
    ~CtrlEtats();

    void MetsSource(SourceEtats *s) { source = s; }
    // Forgets the source only when it is the given one.
    void OublieSource(SourceEtats const *s);
    SourceEtats *DonneSource() const { return source; }

    // Records the page shown now: a provisional entry that the next recording
    // replaces, unless it is the page already recorded.
    void MemoriseEtatCourant();
    void AjouteEtatCourant();
    // The caller's reference passes to the lists.
    void AjouteEtat(EtatAbstrait *etat);
    // The state reached (no reference added), or null out of range.
    EtatAbstrait *Navigue(int32_t pas, bool relatif);
    // Suspends or resumes recording; true when resuming added a state.
    bool MetsEnregistrement(bool actif);
    bool EstEnregistrementActif() const { return enregistrement; }
    // The titles of the history's states, and the index of the current one.
    std::vector<UniChaine> DonneTitres(int32_t &indexCourant);
    // The last page of another work for the same word, or null (no reference).
    EtatAbstrait *DonneEtatPourOuvrage(int32_t typeOuvrage);
    // Takes the mutex (the favourites window removes history entries while
    // other code may read the recents under it).
    bool RetireDesRecents(EtatAbstrait *etat, bool sansNotification);
    void AjouteAuxRecents(EtatAbstrait *etat);
    // The saved form of the history: per page its index in the recents,
    // negated after the position (the smallest integer standing for -0).
    std::vector<int32_t> DonneIndexHistorique() const;
    void RetablisHistorique(std::vector<int32_t> const &index);
    void Vide();

    // For the history file and the tests.
    std::deque<EtatAbstrait *> const &DonneHistorique() const { return historique; }
    std::deque<EtatAbstrait *> const &DonneRecents() const { return recents; }
    uint32_t DonnePosition() const { return position; }
    nbk::DMutex &DonneMutex() { return mutex; }

private:
    void AjouteEtatVerrouille(EtatAbstrait *etat);
    bool RetireDesRecentsVerrouille(EtatAbstrait *etat);
    void OubliePending();
    std::size_t TailleMaxRecents() const;

    std::deque<EtatAbstrait *> historique;
    std::deque<EtatAbstrait *> recents;
    nbk::DMutex mutex;
    uint32_t position = 0;
    bool enregistrement = true;
    bool apresNavigation = false;
    EtatAbstrait *enAttente = nullptr;
    bool enAttenteEnregistray = false;
    SourceEtats *source = nullptr;
};

// The dictionaries' history (kind 0 of the application) as the history file
// saves and loads it: the recents' XML texts (the page shown recorded first)
// and the saved index form. Without an application they give and do nothing.
std::vector<UniChaine> DonneXmlEtatsRecents();
std::vector<int32_t> DonneIndexHistoriqueDictionnaires();
// Texts that give no state are skipped.
void ChargeEtatsRecents(ContextePerso const &perso, std::vector<UniChaine> const &xml);
void RetablisHistoriqueDictionnaires(std::vector<int32_t> const &index);
