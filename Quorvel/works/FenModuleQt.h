#pragma once

// The base of the program's module windows (corrector, dictionaries, guides,
// personal dictionaries, preferences, favourites, internal editor): the
// FenModule the application object follows, with the operations the menus
// connect to. Here every operation is the base's neutral answer; each module
// window overrides what its menus use.
//
// Showing the window tells the application object that a module window is
// open; closing it emits SignalEnFermeture, so that the application object
// removes it from its list. GUI thread only.

#include <QMainWindow>
#include <QPointer>

#include "Quorvel/application-core/FenModule.h"

class AgentTexteur;
class DMenuOuvrageMinimale;
class InfosInterfaceTexteur;

class FenModuleQt : public QMainWindow, public FenModule {
    Q_OBJECT

public:
    explicit FenModuleQt(QWidget *parent = nullptr);
    ~FenModuleQt() override;

    // ---- FenModule ----
    // Module kind 0 here; each window gives its own.
    QorvDefs::eTypeModule DonneTypeModule() const override;
    // Closes the window (a window with unsaved work refuses in its override);
    // true when it closed.
    bool Ferme(bool silencieux) override;
    void Montre() override;
    void Cache() override;
    QWidget *DonneWidget() override { return this; }

    // The text agent the window holds for a text-source description; none here.
    virtual AgentTexteur *DonneAgentPourInfos(InfosInterfaceTexteur const &infos);

    // The window's compact title strip, recorded right after it is made and
    // before the menus are asked of its bar (not owned: a child widget).
    void MetsBarreTitre(DMenuOuvrageMinimale *barre);
    DMenuOuvrageMinimale *DonneBarreTitre() const;

public slots:
    // A menu action of the window, by identifier.
    virtual void PriseActionMenu(int identifiant);
    virtual void PriseDesactiveActionsAuBesoin();
    virtual void PriseEditeFavoris();
    // A work of the dictionaries (the menus' work types).
    virtual void PriseLanceDictionnaire(int typeOuvrage);
    // A guide (0 the window's default article).
    virtual void PriseLanceGuide(int guide);
    virtual void PriseMetsAJourActionsFavoris();
    virtual void PriseMetsAJourMenuFavoris();
    // The application asks every module window to show its contents anew.
    virtual void PriseRafraichisToi();

signals:
    void SignalEnFermeture(FenModule *fenetre);

protected:
    void showEvent(QShowEvent *evenement) override;
    void closeEvent(QCloseEvent *evenement) override;

private:
    QPointer<DMenuOuvrageMinimale> maBarreTitre;
};
