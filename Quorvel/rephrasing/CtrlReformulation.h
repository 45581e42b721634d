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

#include <memory>
#include <utility>
#include <vector>

#include "libparlance/corrector/IterateursTexte.h"

class Affichage;
class CtrlCorrecteur;
class UniChaine;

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

protected:
    explicit CtrlReformulation(CtrlCorrecteur &ctrl);

private:
    CtrlCorrecteur &ctrlCorrecteur;
    bool active = false;
};
