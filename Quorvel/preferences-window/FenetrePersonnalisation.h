#pragma once

// The first-run personalisation window: one fixed-size dialog that shows, one
// page at a time, the welcome page, the pages of questions (synchronisation,
// then each language), the closing page and the integration page that offers
// to start the connector utility. The controller (CtrlPersonnalisation) never
// touches a widget: it calls the operations of FenetrePersonnalisationAbs, and
// each AffichePage runs a local event loop that returns when the page is over,
// so the whole run is a sequence of nested loops during start-up.
//
// Ending a page: the footer button (result 1), the window activated again after
// the utility was started from the integration page, Escape on the welcome
// page (result 0: the start-up then ends), or the window closed while the run
// is under way (the application is asked to close and later pages are
// ignored). Escape on the other pages does nothing: hiding the dialog there
// would leave its loop running with nothing on screen.
//
// Object names ("titrePersonalisation", "explicationPersonalisation",
// "bandeauPiedDePage", "boutonTerminer", "FramePrincipal", "frmQuestion",
// "frmTitre", "frameLayoutLabel", "lblTitre", "imageAide", "lblExplication")
// are what the preferences style sheet and the interface tests select on.
// GUI thread only; every widget is a child of the window.

#include <map>
#include <vector>

#include <QDialog>
#include <QFont>

#include "Quorvel/preferences/CtrlPersonnalisation.h"

class DFilAriane;
class QEventLoop;
class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;

class FenetrePersonnalisation : public QDialog, public CtrlPersonnalisation::FenetrePersonnalisationAbs {
    Q_OBJECT

public:
    // The pages' keys.
    enum ePage : int {
        kAucunePage = 0,
        kPageBienvenue = 1,
        kPageQuestions = 3,
        kPageFin = 4,
        kPageIntegration = 5,
    };
    // The breadcrumb's steps.
    enum eEtape : int { kEtapePersonnalisation = 0, kEtapeIntegration = 1 };

    explicit FenetrePersonnalisation(CtrlPersonnalisation &controleur);
    ~FenetrePersonnalisation() override;

    // ---- FenetrePersonnalisationAbs ----
    void AffichePage(int genre) override;
    void AfficheQuestions() override;
    void AjouteQuestion(QuestionPersonnalisation const &question) override;
    void VideQuestions() override;
    void MetsTitre(UniChaine const &titre) override;
    void MetsTexteBouton(UniChaine const &texte) override;
    void Termine() override;
    bool EstAffichee() const override { return isVisible(); }

    // ---- What the tests read ----
    int DonnePageCourante() const { return pageCourante; }
    QPushButton *DonneBouton() const { return boutonTerminer; }
    DFilAriane *DonneFilAriane() const { return filAriane; }
    QFrame *DonnePage(int page) const;
    QLabel *DonneTitre() const { return etiquetteTitre; }
    QLabel *DonneExplication() const { return etiquetteExplication; }
    QFont const &DonnePoliceQuestions() const { return policeQuestions; }
    bool EstEnAttenteVorlink() const { return enAttenteVorlink; }
    bool EstFermee() const { return fermeture; }
    std::map<QObject *, bool> const &DonneReponses() const { return reponses; }

signals:
    void SignalQuiterEventLoop();

public slots:
    void reject() override;
    void PriseValidation();
    void PriseBoutonAction();

protected:
    void closeEvent(QCloseEvent *evenement) override;
    bool event(QEvent *evenement) override;

private:
    // A frame holding a centred picture between two stretches.
    QFrame *CreePageImage(QString const &image);
    // Shows the window and runs the page's loop.
    void LanceBoucle();
    // The window's flags, the close button's hint and the stay-on-top hint as
    // the page wants them; the window is shown again when the change hid it.
    void MetsDrapeauxFenetre(bool boutonFermeture, bool auDessus);
    // The breadcrumb's two steps in these states.
    void MetsEtapes(int etatPersonnalisation, int etatIntegration);

    QPushButton *boutonTerminer = nullptr;
    QVBoxLayout *layoutQuestions = nullptr;
    QFrame *pageQuestions = nullptr;
    QVBoxLayout *layoutPages = nullptr;
    QFont policeQuestions;
    QLabel *etiquetteTitre = nullptr;
    QLabel *etiquetteExplication = nullptr;
    QEventLoop *boucle = nullptr;
    int pageCourante = kAucunePage;
    DFilAriane *filAriane = nullptr;
    QVBoxLayout *layoutPrincipal = nullptr;
    bool enAttenteVorlink = false;
    std::map<QObject *, bool> reponses;
    std::map<int, QFrame *> pages;
    bool fermeture = false;
    // The question panels of the current questions page.
    int panneauxPage = 0;
    // The panels' destruction notices, cut before the children go.
    std::vector<QMetaObject::Connection> connexionsFin;
};

// Installs the window as the one the personalisation controller makes; the
// program does it at start. A silent run (ExecutionSilencieuse) gets no window:
// its dialogs must stay to themselves, and the controller then skips the pages.
void InstalleFenetrePersonnalisation();
