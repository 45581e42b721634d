#pragma once

// The drop-down menu of the settings sets: the engine's five predefined sets,
// the project's own set while a correction project is open, the user's saved
// sets and, for the settings window, the file actions ("Enregistrer",
// "Enregistrer sous…", "Supprimer"). It ticks the set the settings being
// edited come from and, unless told not to, shows that they were changed
// since. It only reports the user's choice (SignalActionMenu); the owner
// reads the ticked action's data and carries the choice out. The owner calls
// MetAJour each time the menu is about to show. GUI thread only.

#include <QDialog>
#include <QList>
#include <QMetaType>

#include "libappgui/gui/DMenu.h"
#include "libcorekit/strings/UniChaine.h"

class QAction;
class QActionGroup;
class PrefsJson;
class QLineEdit;
class QPushButton;
class ReglagesQuorvel;

class MenuJeuReglages : public DMenu {
    Q_OBJECT

public:
    enum eActions : int {
        ActionJeuPredefini = 0,
        ActionJeuPersonnel = 1,
        ActionJeuLocal = 2,
        ActionEnregistrer = 3,
        ActionEnregistrerSous = 4,
        ActionSupprimer = 5,
    };
    Q_ENUM(eActions)

    // The widest a set's name is shown, in pixels of the menu's font.
    static constexpr int kLargeurNomJeu = 300;

    // Builds the actions; none is in the menu before the first MetAJour.
    MenuJeuReglages(QWidget *parent, bool avecActionsFichier, bool avecValeursConseillees, bool sansMarqueModification);
    ~MenuJeuReglages() override;

    // Refills the menu for the settings being edited and the identifier of the
    // set they come from (empty: none).
    void MetAJour(ReglagesQuorvel const &reglages, UniChaine const &identifiant);
    // An owner's group, shown last, after a separator; choosing one of its
    // actions emits nothing.
    void AjouteGroupeActions(QActionGroup *groupe);
    // Without an application settings catalogue (early start, some tests):
    // only the owner's groups.
    void MetAJourSansReglages();

    QAction *DonneActionPredefinieCochee() const;
    QAction *DonneActionJeuPersonnelCochee() const;
    QAction *DonneActionJeuLocalCochee() const;

    // For the owners' tests and the settings window.
    QList<QAction *> const &DonneActionsPredefinies() const { return actionsPredefinies; }
    QList<QAction *> DonneActionsJeuxPersonnels() const;
    QAction *DonneActionJeuLocal() const;
    QAction *DonneActionEnregistrer() const { return actionEnregistrer; }
    QAction *DonneActionEnregistrerSous() const { return actionEnregistrerSous; }
    QAction *DonneActionSupprimer() const { return actionSupprimer; }
    // Whether the check marks show the current set unchanged (false: the set
    // in use was modified since it was applied).
    bool CrochetsNormaux() const;

signals:
    void SignalActionMenu(MenuJeuReglages::eActions action);

public slots:
    void PriseJeuReglageSelectionnay(QAction *action);

private:
    void MarqueAction(QAction *action, UniChaine const &id, UniChaine const &identifiant, PrefsJson const &edites);
    void VideGroupe(QActionGroup *&groupe);
    void Vide();
    void AjouteGroupesSupplementaires();
    void MetsCrochetsNormaux(bool normaux);

    bool sansMarqueModification;
    QActionGroup *groupePredefinis = nullptr;
    QActionGroup *groupeFichier = nullptr;
    QActionGroup *groupeJeuxPersonnels = nullptr;
    QActionGroup *groupeJeuLocal = nullptr;
    QAction *actionValeursConseillees = nullptr;
    QAction *actionEnregistrer = nullptr;
    QAction *actionEnregistrerSous = nullptr;
    QAction *actionSupprimer = nullptr;
    QList<QAction *> actionsPredefinies;
    QList<QActionGroup *> groupesSupplementaires;
    bool avecActionsFichier;
    bool avecValeursConseillees;
};

// The small dialog in which the user names a new personal set; the caller
// reads the line edit once the dialog was accepted.
class DialogueAjoutJeuReglages : public QDialog {
    Q_OBJECT

public:
    static constexpr int kLongueurMaxNom = 75;

    explicit DialogueAjoutJeuReglages(QWidget *parent);
    ~DialogueAjoutJeuReglages() override;

    QLineEdit *DonneChampNom() const { return champNom; }
    QPushButton *DonneBoutonEnregistrer() const;
    // Why the name typed cannot be saved; empty when it can.
    QString DonneRaisonRefus() const;

public slots:
    void accept() override;

private:
    void VerifieNom();

    QLineEdit *champNom = nullptr;
    class QLabel *raison = nullptr;
    class QDialogButtonBox *boutons = nullptr;
};
