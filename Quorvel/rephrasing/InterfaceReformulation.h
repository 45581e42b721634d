#pragma once

// The rephrasing lists of the corrector window, between the rephrasing
// controller and the detections list: one list root per rephrasing prism, the
// one shown (the current list), the rows of each record (a sentence row and
// one row per difference of its current proposal), and the position queries
// of navigation and selection. The display's part (refreshing, the loading
// text, the shorten summary) is left to the concrete view, the Qt one of the
// correction zone.
//
// The interface owns its list roots and through them every row. Before any
// row is destroyed, whichever path destroys it, its subscribers hear of it
// (notice 501 with the row), so that no one keeps a pointer to it.
//
// GUI thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/types/PositionsPhrase.h"

class Abonnay;
class CtrlCorrecteur;
class ElementLDD;
class ElementLDRParent;
class ElementReformulation;
class ElementReformulationPhraseOriginale;
class Filtre;
class Reformulation;

class InterfaceReformulation {
public:
    // The notice sent with a row about to be destroyed.
    static constexpr unsigned int kAvisRetraitLigne = 501;

    InterfaceReformulation() = default;
    InterfaceReformulation(InterfaceReformulation const &) = delete;
    InterfaceReformulation &operator=(InterfaceReformulation const &) = delete;
    // Every list goes with its rows, the subscribers told of each row.
    virtual ~InterfaceReformulation();

    // The corrector of the window that shows the lists.
    virtual CtrlCorrecteur *DonneCtrlCorrecteur() const = 0;
    // Shows (with its text) or hides the shorten mode's summary.
    virtual void ReafficheStatsRaccourcir(bool estAffichay, UniChaine chaineStats);
    // The display refreshes the current list; asked after every batch of
    // row changes.
    virtual void DemandeRafraichissement() = 0;
    // The prism's list becomes current (made on first use); a refresh is
    // asked when the current list changed.
    virtual void ChoisisListe(Filtre const *prisme);
    // The text of the current list's loading row.
    virtual void MetsMessageChargement(UniChaine texte, bool enCours) = 0;
    // A sentence row for the record, in its prism's list (made when needed,
    // not made current).
    virtual ElementReformulationPhraseOriginale *CreePhraseOriginale(std::shared_ptr<Reformulation> record);
    // The current list's loading row takes the three flags; nothing without
    // a current list.
    virtual void MetsEtatChargement(bool visible, bool enChargement, bool interrompu);
    // The current list's loading row reads a message instead of its state
    // (empty: none), with its tooltip; interrompu: a click resumes.
    void MetsMessageListe(UniChaine const &message, UniChaine const &explication, bool interrompu);
    // The row's difference rows made again from its record's current
    // proposal.
    virtual void ReconstruisDifferences(ElementReformulationPhraseOriginale *phrase);
    // AjouteResultat for each, one refresh at the end when one of them is in
    // the current list. The vector is emptied.
    virtual void AjouteResultats(std::vector<std::shared_ptr<Reformulation>> &records);
    // The record's row (made when needed) with its difference rows; true when
    // the row is in the current list (then refreshed when asked).
    virtual bool AjouteResultat(std::shared_ptr<Reformulation> const &record, bool rafraichis);
    // The record's row goes, with its difference rows.
    virtual void RetireResultat(std::shared_ptr<Reformulation> const &record);

    // Another name of ChoisisListe, as the corrector calls it.
    void MetsPrisme(Filtre const *prisme) { ChoisisListe(prisme); }

    // ---- Subscribers ----
    void Abonne(Abonnay *abonne);
    void Desabonne(Abonnay *abonne);

    // ---- Queries ----
    ElementLDRParent *DonneListeCourante() const { return listeCourante; }
    // The prism's list; null when it has none.
    ElementLDRParent *DonneListe(Filtre const *prisme) const;
    // Every list made, in no particular order.
    std::vector<ElementLDRParent *> DonneListes() const;
    // The row covering [debut, fin]: the difference row inside the sentence
    // row when one covers it, else the sentence row; in the prism's list
    // (the current list with none). avecResultats: only sentences whose
    // record has proposals or a message.
    ElementLDD *DonnePhraseOriginale(int debut, int fin, Filtre const *prisme, bool avecResultats) const;
    // The sentence row made for a request (the row of its record).
    ElementReformulationPhraseOriginale *DonneElementListe(std::shared_ptr<ElementReformulation> const &requete) const;
    // The row of the record in its prism's list; null when none.
    ElementReformulationPhraseOriginale *DonneElement(std::shared_ptr<Reformulation> const &record) const;
    std::vector<ElementReformulationPhraseOriginale *>
    DonneElements(std::vector<std::shared_ptr<Reformulation>> const &records) const;
    // The sentence rows of the list (of the prism's list without one), in
    // row order.
    std::vector<ElementReformulationPhraseOriginale *> DonnePhrasesOriginales(ElementLDRParent *liste,
                                                                              Filtre const *prisme) const;
    // Rows of the prism's list shown for the current search, loading row
    // aside.
    int DonneNbElementsAffiches(Filtre const *prisme) const;
    // The marked interval of every row of the current list, in row order;
    // (0, 0) for a row without one.
    std::vector<IntervallePos> DonneIntervallesLignes() const;
    // The sentence row before (after) the position in the current list;
    // (-1, -1) when none.
    IntervallePos DonneIntervallePrecedent(int position) const;
    IntervallePos DonneIntervalleSuivant(int position) const;
    // In every list, the sentence rows over the range whose record carries a
    // message (an error) go.
    void RetirePhrasesEnErreur(IntervallePos plage);

protected:
    // The subscribers hear of the row, then of each row below it.
    void AnnonceRetrait(ElementLDD *ligne);
    // The row leaves its list and is destroyed, announced.
    void DetruisPhrase(ElementReformulationPhraseOriginale *phrase);
    // The difference rows of the row go, announced; the new ones are made.
    void RefaisDifferences(ElementReformulationPhraseOriginale *phrase);

private:
    std::map<Filtre const *, ElementLDRParent *> listes;
    ElementLDRParent *listeCourante = nullptr;
    std::vector<Abonnay *> abonnes;
};
