#pragma once

// One rephrasing unit of the rephrasing controller: the stretch of the
// window's text sent to the service, with the prism, the kind and the origin
// of the request, which every record made from its answer copies. Always made
// by make_shared and held by shared pointers (the waiting list, the running
// requests, the requests' callbacks).

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Quorvel/rephrasing/IntervalleQuiSeMetsAJour.h"
#include "libcorekit/strings/UniChaine.h"

#include "libparlance/corrector/DiffReformulation.h"

enum eTypeReformulation : int32_t;
class CtrlCorrecteur;
class Reformulation;

class ElementReformulation : public std::enable_shared_from_this<ElementReformulation>,
                             public virtual IntervalleQuiSeMetsAJour {
public:
    using Rappel = std::function<void(std::shared_ptr<ElementReformulation>)>;

    // origine 3 marks a request made for the user's selection. The text is
    // what is sent (the caller cuts it to the service's limit).
    ElementReformulation(IntervallePos intervalle, UniChaine texte, Filtre const *prisme, eTypeReformulation type,
                         int origine, Rappel rappel = {});
    // A known record asked again: its interval, text, prism, kind and origin,
    // and the record itself as the unit's record.
    ElementReformulation(std::shared_ptr<Reformulation> const &record, Rappel rappel);
    ~ElementReformulation() override;

    // A unit is never kept by an edit that touches it, whatever the caller
    // asks.
    bool MetsAJour(int decalage, IntervallePos modification, bool sansInvalider) override;
    UniChaine DonneTexte() const override { return texte; }
    Filtre const *DonneFiltre() const override { return prisme; }
    IntervallePos const &DonneIntervalle() const override { return intervalle; }
    IntervallePos &DonneIntervalle() override { return intervalle; }
    Affichage *DonneAffichage() const override { return affichage; }
    // A request is always shown.
    bool EstAffichable() const override { return true; }
    virtual void MetsAffichable(bool) {}
    bool EstValide() const override { return valide.load(std::memory_order_acquire); }
    void MetsIntervalle(IntervallePos nouveau) override { intervalle = nouveau; }
    void Invalide() override { valide.store(false, std::memory_order_release); }
    void MetsTexte(UniChaine nouveau) override { texte = std::move(nouveau); }
    void MetsAffichage(Affichage *nouvel) override { affichage = nouvel; }

    eTypeReformulation DonneType() const { return type; }
    int DonneOrigine() const { return origine; }

    // The unit's record of results, made from the unit on first call (so the
    // unit must be held by a shared pointer: std::bad_weak_ptr otherwise).
    std::shared_ptr<Reformulation> DonneReformulation();
    // Sets or clears the text shown instead of proposals; the record, when
    // there is one, gets the same.
    void MetsMessage(std::optional<UniChaine> nouveau);
    // The records of an answer's blocks (the blocks are consumed). A unit
    // that has a record already (asked again for it, or shown while asked)
    // gets that record back with the answer's proposals when the answer is
    // one block over the record's stretch, so the sentence keeps one row. A
    // builder that fails gives nothing (an exhausted memory excepted), never
    // half a result.
    std::vector<std::shared_ptr<Reformulation>>
    PrendsResultats(std::vector<DiffReformulation::ReformulationsParBloc> &blocs, CtrlCorrecteur *ctrl);

    // Set while a request for it runs.
    bool requeteEnCours = false;
    // Shown in the list instead of proposals: an error, or the notice that the
    // service has none.
    std::optional<UniChaine> message;
    // The record of results; null until the first DonneReformulation.
    std::shared_ptr<Reformulation> reformulation;
    // Called by the controller with the unit when its request ends.
    Rappel rappel;
    // Times its request was sent.
    int nbEnvois = 0;

private:
    std::atomic<bool> valide{true};
    Affichage *affichage = nullptr;
    IntervallePos intervalle;
    UniChaine texte;
    Filtre const *prisme;
    eTypeReformulation type;
    int origine;
};
