/*
 * Builds a tool button whose menu holds the zoom panel as a widget action, so that a click drops
 * the panel down like a menu.
 */
#include "libguikit/core/DBoutonZoom.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

#include "libguikit/core/DGlissoirZoom.h"
#include "libguikit/core/LocalisationGui.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/core/TexteRiche.h"
#include "libguikit/style/DStyleProxy.h"

DBoutonZoom::DBoutonZoom(QWidget *parent, int tailleIcone, int positionInitiale) : QWidget(parent)
{
    // Created without a parent because the menu that will own it does not exist yet; setParent
    // below hands it over.
    glissoir = new DGlissoirZoom(nullptr, positionInitiale);
    auto *rangee = new QHBoxLayout(this);
    RoutinesGeneralesQt::EnleveMargesDuLayout(rangee);
    bouton = new QToolButton(this);
    rangee->addWidget(bouton);
    bouton->setAutoRaise(true);
    // InstantPopup opens the menu as soon as the button is pressed, with no separate action of its
    // own.
    bouton->setPopupMode(QToolButton::InstantPopup);
    bouton->setIcon(QIcon(QStringLiteral(":/Images/Zoom.svg")));
    bouton->setIconSize(QSize(tailleIcone, tailleIcone));
    // Not in the catalogues: read as written under every locale.
    QString const texte = LocaliserPourGui(ChaineLocalisable("Ouvrir le panneau de zoom", "", "GUI"));
    bouton->setText(texte);
    bouton->setToolTip(RoutinesGeneralesQt::DonneTexteRichePourInfobulle(UniChaine(texte), true));
    bouton->setAccessibleDescription(texte);
    bouton->setProperty(DStyleProxy::DonneNomAttributPourStyleMonochrome(), true);
    // Hides the small arrow that Qt draws on a button with a menu, leaving just the icon.
    bouton->setStyleSheet(QStringLiteral("QToolButton:menu-indicator {image: none;}"));
    auto *menu = new QMenu(bouton);
    bouton->setMenu(menu);
    glissoir->setParent(menu);
    auto *action = new QWidgetAction(menu);
    // The action shows this very widget instead of making a new one at each opening, which is why
    // the slider position survives and the pointer given by PretePaletteZoom stays valid.
    action->setDefaultWidget(glissoir);
    menu->addAction(action);
}
