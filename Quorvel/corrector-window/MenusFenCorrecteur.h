#pragma once

// The corrector window's menus and actions: the catalogue of its commands,
// the menus built from it, the dispatch of a triggered action, the states of
// the actions that follow what the current correction allows, and the
// context menus the zones ask for. The window owns one and forwards its
// menu operations to it; the menus reach the window only through
// IHoteMenusCorrecteur.
//
// GUI thread only.

#include <QObject>
#include <QPoint>

#include "Quorvel/corrector/CommandesCorrecteur.h"

class DMenuBar;
class QAction;
class QMenu;
class QWidget;
class ZoneCorrection;

// What the menus ask of their window. Operations added later have a default
// body, so that every window builds while the two sides grow apart.
class IHoteMenusCorrecteur {
public:
    IHoteMenusCorrecteur() = default;
    IHoteMenusCorrecteur(IHoteMenusCorrecteur const &) = delete;
    IHoteMenusCorrecteur &operator=(IHoteMenusCorrecteur const &) = delete;
    virtual ~IHoteMenusCorrecteur() = default;

    // The current tab's zone; null when the window has no tab.
    virtual ZoneCorrection *DonneZoneCourante() const = 0;
    // The window corrects a folder of documents.
    virtual bool EstMultiDocument() const = 0;
    // The window's mode switch shows rephrasing.
    virtual bool EstModeReformulation() const = 0;
    // The window as a widget (parent of dialogs and menus).
    virtual QWidget *DonneWidgetFenetre() = 0;
    // The window's menu bar; null before it is built.
    virtual DMenuBar *DonneBarreMenus() const = 0;
};

class MenusFenCorrecteur : public QObject {
    Q_OBJECT

public:
    explicit MenusFenCorrecteur(IHoteMenusCorrecteur &hote, QObject *parent = nullptr);
    ~MenusFenCorrecteur() override;

    // Builds the window's menus and their actions in the bar.
    void CreeMenus(DMenuBar *barre);
    // Carries out the action of the identifier on the current zone.
    void PriseActionMenu(int identifiant);
    // Brings the actions of the opening menu up to date.
    void PriseDesactiveActionsAuBesoin(QMenu *menu);
    // The actions follow the commands the current correction allows.
    void AjusteMenuEtBoutons(eCommandesCorrecteur commandes);
    // Fills a context menu of the kind with the shown commands, enabled by
    // the active ones.
    void RemplisMenuContextuel(QMenu *menu, int genre, eCommandesCorrecteur montrees, eCommandesCorrecteur actives);
    // The document and selection language menus follow the controller.
    void ActualiseMenusLangues();
    // The bar's action of an identifier; null when there is none.
    QAction *DonneAction(int identifiant) const;

private:
    IHoteMenusCorrecteur &hote;
    DMenuBar *barre = nullptr;
};
