/*
 * Turns Qt's window activation events into calls on the current message target. It has an effect
 * only once installed as an event filter on the application. The target is fetched again when an
 * event needs it, so replacing the target takes effect at once.
 */
#include "Quorvel/application/DFiltreActivationApplication.h"

#include <QApplication>
#include <QEvent>

#include "Quorvel/application-core/CibleMessagesApplication.h"
#include "Quorvel/application-core/DApplicationPourMessages.h"

DFiltreActivationApplication::DFiltreActivationApplication(QObject *parent) : QObject(parent) {}

DFiltreActivationApplication::~DFiltreActivationApplication() = default;

bool DFiltreActivationApplication::eventFilter(QObject *objet, QEvent *evenement)
{
    int const type = static_cast<int>(evenement->type());
    if (type == QEvent::WindowActivate || type == QEvent::WindowDeactivate) {
        CibleMessagesApplication &cible = CibleMessagesApplicationCourante();
        if (DApplicationPourMessages::AccepteTraitementActivation(cible)) {
            // Qt is asked for the active window because objet may be a child widget that receives
            // the same event.
            QWidget *const active = QApplication::activeWindow();
            if (type == QEvent::WindowActivate) {
                if (active != nullptr)
                    cible.MetsFenetreActive(active);
                // Runs on return from another program; a switch between two of our own windows
                // finds the flag clear.
                if (cible.ApplicationDesactivee())
                    cible.TraiteApplicationActivee();
            } else if (active == nullptr) {
                // When another of our windows takes over, active is not null and the record is
                // kept.
                cible.MetsFenetreActive(nullptr);
            }
        }
    } else if (type == kTypeMarqueurDemarrage) {
        CibleMessagesApplicationCourante().TermineDemarrage();
        return true;
    }
    return QObject::eventFilter(objet, evenement);
}

void DFiltreActivationApplication::DesactiveApplication() { CibleMessagesApplicationCourante().MetsFenetreActive(nullptr); }

void DFiltreActivationApplication::ActiveApplication() { CibleMessagesApplicationCourante().TraiteApplicationActivee(); }
