#pragma once

// The alerts' test hook, for the tests of the toolkit and of the libraries above
// it: while one is installed, every alert about to be shown (a message box, a
// notification, a transient alert or a wait dialog) is recorded and, instead of
// being shown, answered at once by the hook, without a modal loop. Silent mode
// and remembered answers act before it, as they do for a real box; the hook's
// answer then goes through the box's own handling (memory, receiver, callback,
// journal). One hook at a time, GUI thread only.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include <QString>

#include "libcorekit/strings/UniChaine.h"
#include "libguikit/ExportGuikit.h"
#include "libguikit/composites/DDialogue.h"

struct AlerteInterceptee {
    enum ePresentation { kBoite, kNotification, kEphemere, kAttente };
    ePresentation presentation = kBoite;
    int type = 0; // the DAlerteInfo kind
    QString message;
    QString explication;
    QString titre;
    int masque = 0;
    DDialogue::eBoutons defaut = DDialogue::kBoutonAucun;
    DDialogue::eBoutons echap = DDialogue::kBoutonAucun;
    std::vector<UniChaine> textes;
    bool avecCaseACocher = false; // the box would show the don't-ask-again box
    bool synchrone = false;
};

class LIBGUIKIT_EXPORT CrochetAlertes {
public:
    // The answer and whether the don't-ask-again box counts as ticked.
    struct Reponse {
        DDialogue::eBoutons bouton = DDialogue::kBoutonAucun;
        bool caseCochee = false;
        // An asynchronous box stays open: the test answers it later with
        // RepondsDifferee, as a user would, while the caller has gone on.
        bool differee = false;
    };
    using ReponseDifferee = std::function<void(Reponse)>;
    using Repondeur = std::function<Reponse(AlerteInterceptee const &)>;

    explicit CrochetAlertes(DDialogue::eBoutons reponse = DDialogue::kBoutonAucun, bool caseCochee = false);
    explicit CrochetAlertes(Repondeur repondeur);
    CrochetAlertes(CrochetAlertes const &) = delete;
    CrochetAlertes &operator=(CrochetAlertes const &) = delete;
    // Puts back the hook that was installed before.
    ~CrochetAlertes();

    std::vector<AlerteInterceptee> const &Alertes() const { return alertes; }
    void Vide() { alertes.clear(); }

    // The installed hook, or null.
    static CrochetAlertes *Courant();
    // Records the alert and gives the answer.
    Reponse Intercepte(AlerteInterceptee alerte);

    // The boxes left open by a deferred answer, oldest first. Answering one
    // hands the answer to the box's own handling on the next turn of the
    // event loop; a box deleted meanwhile (its window went) answers nothing.
    std::size_t NombreDifferees() const { return differees.size(); }
    AlerteInterceptee const &Differee(std::size_t rang) const { return differees.at(rang).first; }
    bool RepondsDifferee(std::size_t rang, DDialogue::eBoutons bouton, bool caseCochee = false);
    // Called by a box that the answer deferred.
    void GardeDifferee(ReponseDifferee repondre);

private:
    Repondeur repondeur;
    std::vector<AlerteInterceptee> alertes;
    std::vector<std::pair<AlerteInterceptee, ReponseDifferee>> differees;
    CrochetAlertes *precedent;
};
