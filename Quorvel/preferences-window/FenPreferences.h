#pragma once

// The settings window: the list of settings panels on the left
// (VueListeReglages), the panel chosen in it on the right (a
// VuePanneauReglage), and "OK" / "Annuler" in a footer. It is the display
// context of its panels: each edit goes at once into its working copy of the
// application's settings, and "OK" validates the copy and applies it as a
// whole, asking first whether to restart when the display language, the
// proxy or the simultaneous language-and-typography correction changed. The
// questions are the application's (Appli), shown without blocking with this
// window as the receiver of their answers.
//
// One window per process: made on the first opening (DonneFenetre), hidden
// when closed, shown again on the next opening, destroyed by LibereFenetre
// when the application releases its singletons. Every way of closing other
// than "OK" (Annuler, Esc, Ctrl+W, the frame's close button) cancels the
// edits. GUI thread only.

#include <map>

#include <QPointer>

#include "Quorvel/preferences/ContexteDAffichage.h"
#include "Quorvel/shell-windows/FenModuleQt.h"
#include "libguikit/composites/DDialogue.h"

class ContextePerso;
class QFrame;
class QPushButton;
class VueListeReglages;
class VuePanneauReglage;

class FenPreferences : public FenModuleQt, public ContexteDAffichage, public DDialogue::DAlerteReceveur {
    Q_OBJECT

public:
    // The identifier the corrector question is asked under; the two other
    // restart questions use -1.
    static constexpr int kIdQuestionCorrecteur = 3;

    // The process-wide window; the first call builds it for the context.
    static FenPreferences *DonneFenetre(ContextePerso *contexte);
    // The window when it exists, null otherwise.
    static FenPreferences *FenetreSiExiste();
    // Destroys the window (the application's shut-down).
    static void LibereFenetre();
    // The application's opening of the window on the panel of a setting
    // (null: the panel shown last, else "Général"), the integer value going to
    // the display context: DonneFenetre, MetsValeurEntiere, PrepareOuverture,
    // registration as a module window, Ouvre. 0 without an application
    // catalogue or preferences store; otherwise what Ouvre answers.
    static int OuvrePourApplication(Reglage *reglage, int valeur);
    // Module kind 7 of the application's table of module windows.
    static void InscrisFabrique();

    ~FenPreferences() override;

    // Readies a new opening: the parent set recorded, the panel views and the
    // working copy dropped, the panel list rebuilt.
    void PrepareOuverture();
    // Shows the window on the panel of the setting; answers the accepted flag,
    // always false here since the call does not wait for the user.
    bool Ouvre(Reglage *reglage);
    // The accepted flag: true once "OK" or an answer to a restart question
    // applied the edits of this opening.
    bool EstAcceptee() const { return accepte; }

    // ---- FenModule ----
    QorvDefs::eTypeModule DonneTypeModule() const override { return QorvDefs::kModulePreferences; }
    bool Ferme(bool silencieux) override;
    void Affiche() override;
    void Montre() override;

    // ---- FenModuleQt ----
    void CreeMenus() override;
    QPoint DonnePositionSauvegardee() override;
    void SauvegardePosition(QPoint position) override;
    GeometrieFenetre DonneClesGeometrie(bool pourRetablir, bool ecranBasseResolution) override;
    QSize DonneTailleMinimale() override { return QSize(650, 415); }

    // ---- ContexteDAffichage ----
    bool AppliqueModifications(bool notifieCorrecteurs, bool rafraichisFenetres, bool ecris) override;
    bool EstModifieHorsReglages() override;
    ReglagesQuorvel *DonneReglagesModifiables() override;
    void ConnectePanneau(VuePanneauReglage *panneau) override;
    void AfficheReglage(Reglage *reglage) override;
    void SignaleReglageModifie(bool) override {}
    bool ValideReglage() override;
    bool ReglageDoitEtreAffiche(Reglage *reglage) override;

    // ---- DAlerteReceveur ----
    void TraiteReponseDAlerte(int const &idMessage, DDialogue::eBoutons reponse) override;

    // ---- For the tests and the panel list ----
    VueListeReglages *DonneListe() const { return liste; }
    QPushButton *DonneBoutonOK() const { return boutonOK; }
    QPushButton *DonneBoutonAnnuler() const { return boutonAnnuler; }
    std::map<Reglage *, VuePanneauReglage *> const &DonnePanneaux() const { return panneaux; }
    VuePanneauReglage *DonnePanneauAffiche() const;
    // The style sheet of the settings windows for a font (none when the
    // system's complete theme is off), its three size markers filled.
    static QString FeuilleDeStyleReglages(QFont const &police);

signals:
    void SignalAppliquerModifications();
    void SignalBoutonCancel();
    void SignalZoom(double facteur);
    void SignalFermerFenetre();

public slots:
    void PriseRafraichirEtatReglages(QWidget *parent);
    void PriseActualiseEtatBoutonFermetureFenetres(bool actif);
    void PriseFermerFenetre();
    void PriseIgnoreModificationsVerrouillees();
    void PriseActionMenu(int actionMenu) override;

protected:
    void closeEvent(QCloseEvent *evenement) override;

private:
    explicit FenPreferences(ContextePerso *contexte);

    void ConstruisInterface();
    void AppliqueFeuilleDeStyle();
    void TermineEdition(bool notifieCorrecteurs, bool parOK, bool enregistre);
    // Applies and, when the preferences could not be written, tells the user
    // which file and why. The live values keep the user's choice either way.
    void AppliqueEtSignaleEchec(bool notifieCorrecteurs, bool rafraichisFenetres, bool ecris);
    void SupprimeCopieModifiable();
    // Deletes the panel views (they hold nodes of the working copy).
    void OubliePanneaux();

    ContextePerso *contextePerso = nullptr;
    std::map<Reglage *, VuePanneauReglage *> panneaux;
    QFrame *cadreContenu = nullptr;
    VueListeReglages *liste = nullptr;
    QPushButton *boutonAnnuler = nullptr;
    QPushButton *boutonOK = nullptr;
    bool fermetureAutorisee = false;
    bool accepte = false;
    // Panels being built: a panel may wait in a nested event loop (the
    // account section waits for its services) while it holds nodes of the
    // edited copy, which closing deletes. A close asked meanwhile waits for
    // the end of the building.
    int panneauxEnConstruction = 0;
    bool fermetureDifferee = false;
    bool fermetureDiffereeParOK = false;
};
