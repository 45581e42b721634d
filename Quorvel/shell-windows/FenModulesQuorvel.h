#pragma once

// The modules window: each language module of the installation with its image,
// name, version, description and one state button; it offers to download a
// module that is not installed and to update modules older than the engine.
// One instance at a time (DonneFenModules), built once with the list of the
// modules as they are at its creation. "Fermer" and Escape close it (the
// instance stays until LibereFenModules), so that closing the last window of
// the program ends it. GUI thread only.
//
// Beside it, the check that the connector's service program is installed.

#include <QFrame>

#include "Quorvel/shell-windows/InfoModule.h"

class ContextePerso;
class QPushButton;
class QString;

class FenModulesQuorvel : public QFrame {
    Q_OBJECT

public:
    explicit FenModulesQuorvel(ContextePerso &contexte);
    ~FenModulesQuorvel() override;

    ListeModules const &DonneListe() const { return liste; }
    // A listed module is installed and older than the engine.
    bool EstMiseAJourOfferte() const { return miseAJourOfferte; }
    QPushButton *DonneBoutonFermer() const { return boutonFermer; }
    QPushButton *DonneBoutonMettreAJour() const { return boutonMettreAJour; }
    ContextePerso &DonneContextePerso() const { return contexte; }

public slots:
    // Runs the download assistant in advisor mode (the application's answer to
    // a failed start with code 1).
    void PriseMettreAJour();
    // Opens the download page of the clicked button's module.
    void PriseTelecharger();

private:
    void Construis();
    void AppliqueFeuilleDeStyle();

    ListeModules liste;
    bool miseAJourOfferte = false;
    QPushButton *boutonFermer = nullptr;
    QPushButton *boutonMettreAJour = nullptr;
    ContextePerso &contexte;
};

// The single window, created on first call with that context and kept.
FenModulesQuorvel *DonneFenModules(ContextePerso &contexte);
// Shows the window and makes its default button: "Mettre à jour..." when an
// update is offered, else "Fermer", which also takes the focus.
FenModulesQuorvel *MontreFenModules(ContextePerso &contexte);
// Hides and deletes the window (when the application object is destroyed).
void LibereFenModules();
// The window when it exists, else null.
FenModulesQuorvel *DonneFenModulesSiExiste();

// The download pages of the maker's site (a setting: the maker's address),
// the module named by its index (0 French, 1 English), and the connector's.
QString DonneAdresseTelechargementModule(int index);
QString DonneAdresseTelechargementVorlink();

// The connector-service check: nothing when no connector folder is registered
// (no connector at all) or when its service program is there; otherwise, a
// broken installation, the message "Vorlink n’est pas installé sur votre poste"
// with a remembered answer under "VorlinkManquant", and the connector's
// download page when the user chooses "Télécharger". Whether the message was
// asked for (a remembered answer then comes back without a box).
bool VerifiePresenceServiceVorlink();
