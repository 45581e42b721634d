#pragma once

// The rephrasing controller of one correction: it asks the rephrasing service
// for new wordings of the sentences, keeps the answers and shows them in the
// rephrasing prisms. Built for one corrector controller and held by a shared
// pointer, which also gives it its weak self-reference (answers that come back
// after the controller went find nothing to call).
//
// This is what the corrector controller needs while it is built and while its
// settings change: whether rephrasing is offered, and the state of a run of
// tokens for the margin's rephrasing groupings. The requests, the answers and
// the list come with the rephrasing window.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "libparlance/results/IterateursTexte.h"

#include "libcorekit/strings/UniChaine.h"

class Affichage;
class CtrlCorrecteur;
class ElementLDD;
class ElementReformulation;
class ElementReformulationPhraseOriginale;
class Filtre;
class InterfaceReformulation;
class Reformulation;

class CtrlReformulation : public std::enable_shared_from_this<CtrlReformulation> {
public:
    using Jeton = correcteur::incremental::IterateurJetonsTexte;

    // What the controller knows of the rephrasing of a run of tokens.
    enum class EtatIntervalle { Aucun, Reformulay, Echouay, Vide };

    // Made through Cree, so that the weak self-reference is set.
    static std::shared_ptr<CtrlReformulation> Cree(CtrlCorrecteur &ctrl);
    CtrlReformulation(CtrlReformulation const &) = delete;
    CtrlReformulation &operator=(CtrlReformulation const &) = delete;
    virtual ~CtrlReformulation();

    CtrlCorrecteur &DonneCtrlCorrecteur() const { return ctrlCorrecteur; }
    std::weak_ptr<CtrlReformulation> DonneSoiMeme() { return weak_from_this(); }

    // Rephrasing is offered: set from the preferences, again whenever the
    // rephrasing settings change.
    bool EstActive() const { return active; }
    void MetsActive(bool oui) { active = oui; }

    // The state of the run of tokens; no rephrasing was asked yet for any.
    virtual EtatIntervalle DonneEtatIntervalle(std::pair<Jeton, Jeton> const &intervalle) const;

    // The window ranges of its rephrased passages, which stepping visits in
    // the rephrasing prism; none until rephrasings are asked.
    virtual std::vector<std::pair<int32_t, int32_t>> DonneIntervalles() const { return {}; }

    // What the corrector tells it of the text; nothing is done with it until
    // the rephrasings are kept here. An edit typed in the window reached the
    // document over the window's [debut, fin); the window's selection moved;
    // a sentence display is about to be destroyed.
    virtual void NoteModificationFenetre(int debut, int fin, UniChaine const &texte);
    virtual void SuitSelectionFenetre(int debut, int fin);
    virtual void OublieAffichage(Affichage const *affichage);

    // The rephrasing proposals shown over the text close (a click elsewhere,
    // another row chosen, the bubble closed by the user).
    virtual void FermePropositions() {}

    // The correction ends: running requests are cancelled (their answers are
    // dropped), and the caller waits for them at most msMax milliseconds;
    // true when none is left running.
    virtual void ArreteTravail() {}
    virtual bool AttendsFinTravail(int msMax)
    {
        (void)msMax;
        return true;
    }

    // ---- Requests and their answers ----
    // Called once on the GUI thread when a request ends, with the request
    // (its rows now hold the answer or its error), or null when it came to
    // nothing. The caller may be gone by then: the callback checks.
    using RappelReformulation = std::function<void(std::shared_ptr<ElementReformulation>)>;
    // The immediate answer of a request: the request made, and the message
    // to show when none could be made.
    struct DemandeFaite {
        std::shared_ptr<ElementReformulation> requete;
        std::optional<UniChaine> message;
    };

    // The rephrasing lists of the correction; null until the correction zone
    // gave its view, and every display step is skipped until then.
    virtual InterfaceReformulation *DonneInterface() const { return vue; }
    virtual void MetsInterface(InterfaceReformulation *nouvelle) { vue = nouvelle; }
    // Requests can be sent: the service is reachable and the controller is
    // not suspended.
    virtual bool EstPretPourRequetes() const { return false; }
    // A request of that kind (mode 2 from the rephrasing prisms, 3 from the
    // others) over [debut, fin) of the window's text, (-1, -1) for the
    // corrector's interval, for the prism (none: the current one). Without a
    // service nothing is asked and the callback never runs.
    virtual DemandeFaite DemandeReformulationIntervalle(int type, int mode, RappelReformulation rappel, int debut,
                                                        int fin, Filtre const *prisme);
    // The sentence's record is asked again; the answer is the request.
    virtual std::shared_ptr<ElementReformulation> RelanceReformulationElement(std::shared_ptr<Reformulation> const &record,
                                                                              RappelReformulation rappel);
    // The record leaves its row and the controller's lists.
    virtual void AbandonneReformulation(std::shared_ptr<Reformulation> const &record) { (void)record; }

    // ---- The list and the proposals ----
    virtual void MontreElementDansListe(ElementLDD *element, bool deploie)
    {
        (void)element;
        (void)deploie;
    }
    // The sentence row takes the proposal of that index (wrapping round);
    // true when its current proposal changed.
    virtual bool ChoisisProposition(ElementReformulationPhraseOriginale *phrase, int index)
    {
        (void)phrase;
        (void)index;
        return false;
    }
    virtual void RafraichisListe(bool reconstruire, bool garderSelection)
    {
        (void)reconstruire;
        (void)garderSelection;
    }
    // The loading line of the list: the rephrasings of the next sentences
    // are asked; an interrupted loading is taken up again.
    virtual void ChargeReformulationsSuivantes() {}
    virtual void ReprendsChargementInterrompu() {}
    // The record's current proposal (only its difference of that rank when
    // given) is written into the document and the window (appliquer), or the
    // original text is put back; false when it no longer applies or a write
    // fails, the text then unchanged.
    virtual bool AppliqueReformulation(std::shared_ptr<Reformulation> const &record, std::optional<uint64_t> difference,
                                       bool appliquer)
    {
        (void)record;
        (void)difference;
        (void)appliquer;
        return false;
    }
    // The records kept for the sentences that meet [debut, fin) of the
    // window's text, running or not, in no particular order.
    virtual std::vector<std::shared_ptr<Reformulation>> DonneResultatsIntervalle(int debut, int fin) const
    {
        (void)debut;
        (void)fin;
        return {};
    }
    // The differences of the row are shown again (force: even unchanged).
    virtual void MontreDifferences(ElementLDD *ligne, bool force)
    {
        (void)ligne;
        (void)force;
    }
    // The text view finished scrolling onto [debut, fin).
    virtual void PriseNouvellePlageVisible(int debut, int fin)
    {
        (void)debut;
        (void)fin;
    }

protected:
    explicit CtrlReformulation(CtrlCorrecteur &ctrl);

private:
    CtrlCorrecteur &ctrlCorrecteur;
    InterfaceReformulation *vue = nullptr;
    bool active = false;
};
