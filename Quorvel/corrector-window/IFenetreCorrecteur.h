#pragma once

// What the corrector window's bars and side windows ask of the window that
// holds them: its actions and the buttons bound to them, the menus of a kind,
// the language menus and the other open corrector windows. The corrector
// window implements it; the bars know it only through it.
//
// GUI thread only.

#include <QList>

#include "Quorvel/corrector/CommandesCorrecteur.h"

class QAction;
class QMenu;
class QToolButton;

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
};
