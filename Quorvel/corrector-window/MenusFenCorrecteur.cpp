#include "Quorvel/corrector-window/MenusFenCorrecteur.h"

#include "libappgui/gui/DMenuBar.h"

MenusFenCorrecteur::MenusFenCorrecteur(IHoteMenusCorrecteur &hote, QObject *parent) : QObject(parent), hote(hote) {}

MenusFenCorrecteur::~MenusFenCorrecteur() = default;

void MenusFenCorrecteur::CreeMenus(DMenuBar *barreMenus)
{
    barre = barreMenus;
}

void MenusFenCorrecteur::PriseActionMenu(int) {}

void MenusFenCorrecteur::PriseDesactiveActionsAuBesoin(QMenu *) {}

void MenusFenCorrecteur::AjusteMenuEtBoutons(eCommandesCorrecteur) {}

void MenusFenCorrecteur::RemplisMenuContextuel(QMenu *, int, eCommandesCorrecteur, eCommandesCorrecteur) {}

void MenusFenCorrecteur::ActualiseMenusLangues() {}

QAction *MenusFenCorrecteur::DonneAction(int identifiant) const
{
    return barre != nullptr ? barre->DonneAction(identifiant) : nullptr;
}
