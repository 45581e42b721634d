#pragma once

// The wait dialog of synchronous work (the text's synchronisation with a
// connected application). It stays hidden for short waits: only once the
// outermost work has lasted more than 2.5 s does a progress step or a refresh
// show it, as a translucent overlay covering the window that started the work
// when that window is visible, else as a small window of its own centred on the
// active screen. One instance per process, GUI thread only.
//
// Work is bracketed by CommenceTravail and TermineTravail, which nest; only the
// outermost end hides the dialog (a determinate bar is first shown full once).
// An unmatched TermineTravail does nothing: the count never goes below 0, so a
// watchdog that already ended the work and the caller's own end cannot leave
// the dialog unable to show again. Refreshes from progress steps come at most
// every 250 ms; the channel's call filter refreshes it at most every 25 ms.
// The clock is injectable, so that tests step time instead of sleeping.

#include <functional>

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include "libappgui/ExportAppgui.h"
#include "libcorekit/strings/UniChaine.h"

class QGridLayout;
class QLabel;
class QProgressBar;
class QTimer;

class LIBAPPGUI_EXPORT PatienceSynchro : public QWidget {
    Q_OBJECT

public:
    // The instance, made on the first call with the current application name.
    static PatienceSynchro *Instance();
    // The instance if one exists; never makes one.
    static PatienceSynchro *InstanceExistante() { return singletonPatienceSynchro; }
    // Deletes the instance, if any.
    static void LibereSingleton();
    // The name in the title of an instance made afterwards.
    static void MetsNomApplication(UniChaine const &nom);

    void CommenceTravail(QWidget *fenetre);
    bool EstEnExecution() const { return monImbrication > 0; }
    bool DoitAfficher() const;
    // Shows the dialog when due, then repaints it at once if it is visible;
    // whether it is visible.
    bool MetsAJourInterface();
    void AfficheToi();

    void MetsMax(int maximum);
    void Progression(int valeur);
    void Progression(int valeur, int maximum);
    void ProgressionAjout(int pas);
    void ProgressionInconnue();
    // Ends one level of work when no progress step has come for that long
    // (restarted by each step); set once.
    void AjouteSurveillantProgression(int secondes);

    // The clock, in milliseconds since the epoch (UTC); empty puts the system
    // clock back. Shared with the call filter's refresh limit.
    static void MetsHorloge(std::function<qint64()> horloge);
    static qint64 MaintenantMs();

    // What tests read.
    int DonneImbrication() const { return monImbrication; }
    QProgressBar *DonneBarre() const { return maBarre; }
    QLabel *DonneEtiquette() const { return monEtiquette; }
    QWidget *DonneFenetreParent() const { return maFenetreParent.data(); }
    QDateTime DonneDebut() const { return monDebut; }
    int DonneNombreRafraichissements() const { return monNombreRafraichissements; }

public slots:
    void TermineTravail();

protected:
    void paintEvent(QPaintEvent *evenement) override;

private:
    explicit PatienceSynchro(UniChaine const &nomApplication);
    ~PatienceSynchro() override;

    void EtapeProgression();
    bool FormeSuperposee() const;
    static QDateTime Maintenant();

    QProgressBar *maBarre = nullptr;
    QPointer<QWidget> maFenetreParent;
    QGridLayout *maGrille = nullptr;
    QLabel *monEtiquette = nullptr;
    int monImbrication = 0;
    QTimer *monSurveillant = nullptr;
    QDateTime monDebut;
    QDateTime monDernierRafraichissement;
    int monNombreRafraichissements = 0;

    static PatienceSynchro *singletonPatienceSynchro;
    static UniChaine monNomApplication;
};
