#pragma once

// The rows of the rephrasing lists, in the corrector's detections list. Each
// rephrasing prism has one list root (ElementLDRParent), which ends with its
// loading row (ElementChargementDeResultats). Under the root, one row per
// sentence as written (ElementReformulationPhraseOriginale), holding the
// sentence's rephrasing record, and under it one row per difference of the
// record's current proposal (ElementReformulationDifference). Two search keys
// find the rows around a text position. The view (InterfaceReformulation)
// creates, orders and deletes them; rows are owned by their parent row, the
// loading row by its root.
//
// GUI thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/detections/ElementsStructureLDD.h"
#include "Quorvel/rephrasing/Reformulation.h"

class InterfaceReformulation;

// The command flags a rephrasing row can offer.
inline constexpr uint64_t kCommandesReformulation = cmdCeCas | cmdPlusieursElements | cmdRetablir | cmdIgnorer |
                                                    cmdReactiver | cmdRemplacer;

// The row that ends a rephrasing list: more results are loading, the loading
// was interrupted, or more can be asked.
class ElementChargementDeResultats : public ElementLDDTroncage {
public:
    ElementChargementDeResultats() = default;

    bool EstEnChargement() const override { return enChargement; }
    // "En cours…", "Relancer la reformulation…" or "Plus de résultats…";
    // the message instead when one is set.
    UniChaineFormatee DonneTexteAffiche(int noTexte) const override;
    // The message's tooltip.
    UniChaine DonneExplication() const override { return explication; }
    bool EstVisible() const override { return visible || !message.EstVide(); }
    bool EstTroncage() const override { return false; }
    bool EstChargementDeResultats() const override { return true; }
    bool ChargementEstInterrompu() const override { return interrompu; }
    int DonneNbTextes() const override { return 1; }

    bool visible = false;
    bool enChargement = false;
    bool interrompu = true;
    // Why no rephrasing can be asked (no service, not signed in): the row
    // reads it instead of its state.
    UniChaine message;
    UniChaine explication;
};

class ElementReformulationDifference;

class ElementReformulationPhraseOriginale : public ElementLDDParent {
public:
    // The row of the record in the list (not owned); numero orders the
    // sentences in their creation order.
    ElementReformulationPhraseOriginale(InterfaceReformulation *liste, std::shared_ptr<Reformulation> reformulation,
                                        uint64_t numero);

    std::shared_ptr<Reformulation> const &DonneReformulation() const { return reformulation; }
    void MetsReformulation(std::shared_ptr<Reformulation> nouvelle) { reformulation = std::move(nouvelle); }
    InterfaceReformulation *DonneListe() const { return liste; }
    uint64_t DonneNumero() const { return numero; }

    // The record's interval in the window's text.
    virtual IntervallePos DonneIntervalle() const;

    bool EstAvant(ElementLDD const &autre) const override;
    // Main text: the first difference's original segment, second text its
    // proposed one; nothing without a proposal.
    void ComposeTexte(UniChaineFormatee &texte, std::list<UniChaineFormatee> &lignes, int &choix) const override;
    Filtre const *DonneFiltre() const override;
    bool EstElementReformulation() const override { return true; }
    int DonneNbEnfantsPourTexte() const override;
    int DonneNbTextes() const override { return 2; }
    bool PermetCommande(eCommandesCorrecteur commande) const override;
    CtrlCorrecteur *DonneCtrlCorrecteur() const override;
    void DonneBornesDansPhrase(int &debut, int &fin) const override;
    bool DonneIntervalleMarque(int &debut, int &fin) const override;
    ElementLDD *DonneRepresentant() const override;
    // The sentence display recorded with the record: choosing the row
    // selects its stretch there.
    Affichage *DonneAffichage() const override;
    bool EstVisible() const override;
    bool EstVisibleSelonRecherche() const override;
    // From the children: 2 when none can be applied (or no child), 3 when
    // the rest are ignored, 1 when every active one is applied, else 0.
    int DonneEtat() override;
    void MarqueChange() override;

    // The document holds the record's current proposal.
    bool EstCorrigee() const override;

    bool ADifferenceNonApplicable() const;
    eTypeReformulation DonneType() const;
    std::optional<uint64_t> TrouveDifference(int32_t debut, int32_t fin) const;
    // Ignores (or stops ignoring) every difference that can be.
    void MetsIgnorees(bool oui);
    // The copy command's text; the bubble; the commands offered.
    UniChaine DonneTexteACopier() const;
    UniChaine DonneInfobulle(int modeInfobulle) const;
    uint64_t DonneCommandes(bool avecAgent) const;
    // The interval of the difference row before (or after) the position's
    // start; (-1, -1) when none.
    IntervallePos ChercheDifferenceVoisine(IntervallePos position, bool suivant);

protected:
    // For the search key: no view, no record.
    explicit ElementReformulationPhraseOriginale(uint64_t numero);

private:
    InterfaceReformulation *liste;
    std::shared_ptr<Reformulation> reformulation;
    uint64_t numero;
};

class ElementReformulationDifference : public ElementLDD {
public:
    // The row of the difference of rank index in its sentence's current
    // proposal.
    explicit ElementReformulationDifference(uint64_t index);

    uint64_t DonneRang() const { return index; }
    // The sentence row it belongs to; null when it has no parent.
    ElementReformulationPhraseOriginale *DonnePhrase() const;
    // The parent record's current proposal; null without one.
    std::shared_ptr<GroupeDeDifferences> DonneProposition() const;
    // Its difference in the current proposal; null out of range or without
    // proposal.
    DifferenceReformulation const *DonneDifference() const;
    // The same, an empty difference instead of null.
    DifferenceReformulation const &DonneDifferenceOuVide() const;
    // [position, position + length of the current text) of its difference;
    // (-1, -1) without one.
    virtual IntervallePos DonneIntervalle() const;

    bool EstAvant(ElementLDD const &autre) const override;
    // Main text the original segment, second text the proposed one; "―" for
    // an empty segment.
    void ComposeTexte(UniChaineFormatee &texte, std::list<UniChaineFormatee> &lignes, int &choix) const override;
    Filtre const *DonneFiltre() const override;
    bool EstElementReformulation() const override { return true; }
    int DonneNbTextes() const override { return 2; }
    bool PermetCommande(eCommandesCorrecteur commande) const override;
    CtrlCorrecteur *DonneCtrlCorrecteur() const override;
    void DonneBornesDansPhrase(int &debut, int &fin) const override;
    bool DonneIntervalleMarque(int &debut, int &fin) const override;
    ElementLDD *DonneRepresentant() const override;
    // Its sentence's.
    Affichage *DonneAffichage() const override;
    // 3 ignored, 2 not applicable, 1 applied, 0 to do.
    int DonneEtat() override;
    int DonneEtatConst() const;
    void MarqueChange() override;
    // Its difference is applied.
    bool EstCorrigee() const override;

    // Neither applied nor ignored, and applicable.
    bool EstActive() const;
    void MetsIgnoree(bool oui);
    UniChaine DonneTexteACopier() const;
    UniChaine DonneInfobulle(int modeInfobulle) const;
    uint64_t DonneCommandes(bool avecAgent) const;

private:
    uint64_t index;
};

// The search keys: rows placed at an interval, to find the rows around it.
class PhraseOriginaleBidonPourRecherche : public ElementReformulationPhraseOriginale {
public:
    explicit PhraseOriginaleBidonPourRecherche(IntervallePos cle);
    IntervallePos DonneIntervalle() const override { return cle; }
    IntervallePos cle;
};

class DifferenceBidonPourRecherche : public ElementReformulationDifference {
public:
    explicit DifferenceBidonPourRecherche(IntervallePos cle) : ElementReformulationDifference(0), cle(cle) {}
    IntervallePos DonneIntervalle() const override { return cle; }
    IntervallePos cle;
};

// The list root of one rephrasing prism. It owns its loading row, which is
// one of its children only while it is shown.
class ElementLDRParent : public ElementLDDParent {
public:
    ElementLDRParent();
    ~ElementLDRParent() override;

    ElementChargementDeResultats *DonneLigneChargement() const { return ligneChargement; }
    void MetsEtatChargement(bool visible, bool enChargement, bool interrompu);
    // The loading row's message (empty: none); true when it changed.
    bool MetsMessageChargement(UniChaine const &message, UniChaine const &explication, bool interrompu);
    // The visible rows by their start; the loading row closes the list when
    // shown.
    void ReconstruisListeVisible() override;
    // Every row below is deleted; the loading row stays the root's.
    void DetruisEnfants() override;
    // The last sentence row of the visible list (the row before the last);
    // null with fewer than two rows.
    ElementLDD *DonneDernierePhrase();
    IntervallePos DonneIntervalleDifferencePrecedente(IntervallePos position);
    IntervallePos DonneIntervalleDifferenceSuivante(IntervallePos position);
    IntervallePos ChercheDifferenceVoisine(IntervallePos position, bool suivant);
    // The visible rows, rebuilt when needed.
    std::vector<ElementLDD *> const &DonneVisibles();

private:
    ElementChargementDeResultats *ligneChargement;
};

// A list row read as a rephrasing row: a difference gives its sentence and
// itself, a sentence gives itself and null, any other row (null, null).
std::pair<ElementReformulationPhraseOriginale *, ElementReformulationDifference *>
ConvertisEnElementReformulation(ElementLDD *element);
