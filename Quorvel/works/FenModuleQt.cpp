/*
 * Gives the module windows their neutral defaults: most menu slots do nothing until a window
 * overrides them. Ferme goes through close(), which runs closeEvent, and an accepted close emits
 * SignalEnFermeture. The title strip is held by a guarded pointer and not owned.
 */
#include "Quorvel/works/FenModuleQt.h"

#include <QCloseEvent>
#include <QShowEvent>

#include "Quorvel/application-core/CApp.h"
#include "Quorvel/application-core/ICApp.h"
#include "Quorvel/shell-windows/DMenuOuvrageMinimale.h"

FenModuleQt::FenModuleQt(QWidget *parent) : QMainWindow(parent) {}

FenModuleQt::~FenModuleQt() = default;

QorvDefs::eTypeModule FenModuleQt::DonneTypeModule() const
{
    return QorvDefs::kModuleAnalyseDetaillee;
}

bool FenModuleQt::Ferme(bool /*silencieux*/)
{
    return close();
}

void FenModuleQt::Montre()
{
    // show() alone would leave a minimised window minimised.
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void FenModuleQt::Cache()
{
    hide();
}

AgentTexteur *FenModuleQt::DonneAgentPourInfos(InfosInterfaceTexteur const & /*infos*/)
{
    return nullptr;
}

void FenModuleQt::PriseActionMenu(int /*identifiant*/) {}

void FenModuleQt::PriseDesactiveActionsAuBesoin() {}

void FenModuleQt::PriseEditeFavoris() {}

void FenModuleQt::PriseLanceDictionnaire(int /*typeOuvrage*/) {}

void FenModuleQt::PriseLanceGuide(int /*guide*/) {}

void FenModuleQt::PriseMetsAJourActionsFavoris() {}

void FenModuleQt::PriseMetsAJourMenuFavoris() {}

void FenModuleQt::PriseRafraichisToi() {}

void FenModuleQt::showEvent(QShowEvent *evenement)
{
    QMainWindow::showEvent(evenement);
    // The cast gives null when there is no application object or it is of another class; the
    // window then shows without reporting itself.
    if (auto *app = dynamic_cast<CApp *>(ICApp::Instance()))
        app->FenetreOuverte();
}

void FenModuleQt::closeEvent(QCloseEvent *evenement)
{
    QMainWindow::closeEvent(evenement);
    // Tested after the base handler, so a refused close sends no signal.
    if (evenement->isAccepted())
        emit SignalEnFermeture(this);
}

void FenModuleQt::MetsBarreTitre(DMenuOuvrageMinimale *barre)
{
    maBarreTitre = barre;
}

DMenuOuvrageMinimale *FenModuleQt::DonneBarreTitre() const
{
    // Null before MetsBarreTitre, and again once the strip has been destroyed.
    return maBarreTitre.data();
}
