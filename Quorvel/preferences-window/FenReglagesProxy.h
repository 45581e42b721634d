#pragma once

// The small modal dialog in which the user sets the proxy server outside the
// settings window (the sign-in form's Internet settings). It shows the proxy
// panel of the application settings on a copy of them; "OK" with a change
// asks whether to restart, then writes only the three proxy settings into the
// live settings and saves them. Cancel writes nothing. The caller builds it,
// runs it with exec and destroys it. GUI thread only.

#include <QDialog>

#include "Quorvel/preferences/ContexteDAffichage.h"

class ContextePerso;
class QDialogButtonBox;
class VuePanneauReglage;

class FenReglagesProxy : public QDialog, public ContexteDAffichage {
    Q_OBJECT

public:
    explicit FenReglagesProxy(ContextePerso *contexte);
    ~FenReglagesProxy() override;

    // ---- ContexteDAffichage: the panel edits the copy; nothing is applied
    // through the context (only the three proxy settings are, by Accepte).
    bool EstModifieHorsReglages() override { return false; }
    ReglagesQuorvel *DonneReglagesModifiables() override;
    void ConnectePanneau(VuePanneauReglage *) override {}
    void AfficheReglage(Reglage *) override {}
    void SignaleReglageModifie(bool) override {}
    bool ValideReglage() override { return true; }
    bool ReglageDoitEtreAffiche(Reglage *) override { return true; }

    VuePanneauReglage *DonnePanneau() const { return panneau; }
    QDialogButtonBox *DonneBoutons() const { return boutons; }

signals:
    void SignalAppliquerModifications();

public slots:
    void Accepte();

private:
    ContextePerso *contextePerso = nullptr;
    VuePanneauReglage *panneau = nullptr;
    QDialogButtonBox *boutons = nullptr;
};
