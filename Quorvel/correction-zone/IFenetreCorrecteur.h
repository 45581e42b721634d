#pragma once

// What the corrector window's bars and side windows ask of the window that
// holds them: its actions and the buttons bound to them, the menus of a kind,
// the language menus and the other open corrector windows. The corrector
// window implements it; the bars know it only through it.
//
// GUI thread only.

#include <QList>

#include "Quorvel/detections/CommandesCorrecteur.h"

class QAction;
class QKeyEvent;
class QMenu;
class QToolButton;
class QWidget;

class IFenetreCorrecteur {
public:
    IFenetreCorrecteur() = default;
    IFenetreCorrecteur(IFenetreCorrecteur const &) = delete;
    IFenetreCorrecteur &operator=(IFenetreCorrecteur const &) = delete;
    virtual ~IFenetreCorrecteur() = default;

    // ---- The control bar and the language control ----
    // A new tool button of taille x taille pixels bound to the menu bar's
    // action of the command number (the caller parents it).
    virtual QToolButton *CreeBoutonCommande(int commande, int taille) = 0;
    // The menu bar's action of a command number; null when the window has none.
    virtual QAction *DonneActionCommande(int commande) const = 0;
    // The action becomes the button's default action; the button follows its
    // enabled state and tooltip. A null action does nothing.
    virtual void AssocieActionBouton(QToolButton *bouton, QAction *action) = 0;
    // Fills a control-bar button's drop-down menu with the commands of the
    // menu kind, enabled by the allowed ones.
    virtual void RemplisMenuCommandes(QMenu *menu, int genreMenu, eCommandesCorrecteur permises,
                                      eCommandesCorrecteur commandes) = 0;

    // ---- The favourites bar and the prisms ----

    // ---- The correction zone's window operations ----
    // The window corrects a folder of documents (one tab only).
    virtual bool EstMultiDocument() const = 0;
    // The window shows its rephrasing mode.
    virtual bool EstModeReformulation() const = 0;
    // The window's menus and bars are disabled while a long operation runs.
    virtual void MetsInterfaceDesactivee(bool desactivee) = 0;
    // Every tab of the window shows (or hides) its detections panel.
    virtual void MontreListeDetections(bool montrer) = 0;
    virtual void ActualiseActionsEncodage() = 0;
    virtual void ActualiseResumeMultiDocument() = 0;
    virtual void ActualiseModeCorrection() = 0;
    // The key is one of the window's enabled shortcuts.
    virtual bool RaccourciEstActif(QKeyEvent const *evenement) const = 0;
    // A menu-bar action by its identifier (411, 412, 413 ...): enabled or
    // disabled, or taken out of its menu.
    virtual void MetsActionActive(int identifiant, bool active) = 0;
    virtual void RetireActionDuMenu(int identifiant) = 0;
    // The user already confirmed the closing of the window.
    virtual bool ConfirmationDonnee() const = 0;
    // The window's text zoom factor (1.0 unzoomed).
    virtual double DonneFacteurZoom() const = 0;
    // The window as a widget: event filter, parent of dialogs, title.
    virtual QWidget *DonneWidgetFenetre() = 0;

    // Operations below are added by the zone's features and the window's
    // menus; each has a default body so that every window keeps building.

    // ---- Prism panes and the detections list's interaction ----

    // ---- Events, shortcuts, zoom, background operations, printing ----
    // The window refreshes its state for its current tab (the zone was
    // activated), and its documents view in multi-document correction.
    virtual void ActualiseEtatZoneCourante() {}
    virtual void ActualiseVueDocuments() {}

    // ---- Search and clipboard ----

    // ---- Documents list, sort and filter, synonyms, rephrasing relays ----

    // ---- Menus and commands ----
};
