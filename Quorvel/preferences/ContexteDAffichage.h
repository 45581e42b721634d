#pragma once

// What a settings panel talks to. A panel view (VuePanneauReglage) and the
// option widgets of a prism are built for one display context: the context
// names the setting shown, hands out an editable copy of the application's
// settings, decides whether a setting is shown at all, validates a change and
// applies it: it writes the changed settings into the two preference stores,
// reloads the application's settings from them, refreshes the look of the open
// windows and tells the open correctors what changed.
//
// The settings window and the proxy dialog implement it beside their window
// base; ContexteReglagesStyle (below) is the prism options' context.
//
// Ownership: the context owns its editable copy (made on first request) and
// never the panels or the setting. GUI thread only.

#include "libcorekit/strings/UniChaine.h"

class QWidget;
class Reglage;
class ReglagesQuorvel;
class VuePanneauReglage;

class ContexteDAffichage {
public:
    // Every member empty; the parent set's name is taken from the settings-sets
    // controller when one exists.
    ContexteDAffichage();
    ContexteDAffichage(ContexteDAffichage const &) = delete;
    ContexteDAffichage &operator=(ContexteDAffichage const &) = delete;
    virtual ~ContexteDAffichage();

    // ValideReglage, then, when it agrees, AppliqueModifications(notifie, true, true).
    // False when the change was refused or could not be written.
    virtual bool ValideEtApplique(bool notifieCorrecteurs);
    // Applies the changes to the application's settings (see the .cpp). With a
    // single setting, or without an editable copy, the setting (MetsReglage)
    // must be set first. False when the preferences could not be written.
    virtual bool AppliqueModifications(bool notifieCorrecteurs, bool rafraichisFenetres, bool ecris);
    // Whether something outside the settings objects changed too (adds bit 4
    // to the change mask).
    virtual bool EstModifieHorsReglages() = 0;
    // The editable copy, made on first call.
    virtual ReglagesQuorvel *DonneReglagesModifiables() = 0;
    // Called once by a panel built for this context, so that the owner connects
    // to it.
    virtual void ConnectePanneau(VuePanneauReglage *panneau);
    virtual void AfficheReglage(Reglage *reglage) = 0;
    // A control of a panel has just changed its setting; selecteurLangue is true
    // when the control lies in the panel's language buttons.
    virtual void SignaleReglageModifie(bool selecteurLangue) = 0;
    virtual bool ValideReglage() = 0;
    virtual bool ReglageDoitEtreAffiche(Reglage *reglage) = 0;

    void MetsReglage(Reglage *r) { reglage = r; }
    Reglage *DonneReglage() const { return reglage; }
    void MetsValeurEntiere(int valeur) { valeurEntiere = valeur; }
    int DonneValeurEntiere() const { return valeurEntiere; }
    UniChaine DonneNomJeuParent() const { return nomJeuParent; }
    void MetsNomJeuParent(UniChaine const &nom);
    void MetsReglageSeul(bool seul) { reglageSeul = seul; }
    bool EstReglageSeul() const { return reglageSeul; }
    // The root node of the panel a view builds for this context: the setting's
    // panel (Reglage::DonnePanneau), else the setting itself.
    virtual Reglage *DonnePanneauRacine();
    QWidget *DonnePanneauCourant() const { return panneauCourant; }
    void MetsPanneauCourant(QWidget *panneau) { panneauCourant = panneau; }

protected:
    QWidget *panneauCourant = nullptr;
    ReglagesQuorvel *reglagesModifiables = nullptr;
    // A second copy the settings window takes when it opens; owned by it.
    ReglagesQuorvel *reglagesOuverture = nullptr;
    Reglage *reglage = nullptr;
    int valeurEntiere = 0;
    bool reglageSeul = false;
    UniChaine nomJeuParent;
    bool nomJeuParentChangay = false;
};

// The context of a prism's option widgets: each change of a control (not of a
// language button) is validated and applied at once, from that one setting.
// Its creator sets the single-setting mode, then asks for the editable copy.
class ContexteReglagesStyle : public ContexteDAffichage {
public:
    ContexteReglagesStyle();
    ~ContexteReglagesStyle() override;

    bool EstModifieHorsReglages() override { return false; }
    ReglagesQuorvel *DonneReglagesModifiables() override;
    void AfficheReglage(Reglage *) override {}
    void SignaleReglageModifie(bool selecteurLangue) override;
    bool ValideReglage() override { return true; }
    bool ReglageDoitEtreAffiche(Reglage *) override { return true; }
};
