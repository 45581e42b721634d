// The correction zone's side of the prism panels: the options strip under
// the detections list and the panels' language toggle.

#include "Quorvel/correction-zone/ZoneCorrection.h"

#include <QLayout>
#include <QStackedWidget>

#include <QFrame>
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/prism-panels/PanneauParent.h"
#include "Quorvel/prism-panels/WidgetOptionsPourPrisme.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/ReglagesPrismes.h"

// ---- The prism options strip ----

void ZoneCorrection::ConstruisOptionsPrisme()
{
    // Under the detections list, on the detections page; folded it is as high
    // as the bottom bar and keeps that height when the bar shrinks.
    QWidget *page = pileListes->widget(0);
    optionsPrisme = new WidgetOptionsPourPrisme(ctrl.get(), page);
    optionsPrisme->MetsHauteurRepliee(barreEnBas->height());
    optionsPrisme->hide();
    if (page != nullptr && page->layout() != nullptr)
        page->layout()->addWidget(optionsPrisme);
}

void ZoneCorrection::ActualiseOptionsPrisme(Filtre const *principal)
{
    if (optionsPrisme == nullptr)
        return;
    if (principal == nullptr || !principal->AfficheOptions() ||
        WidgetOptionsPourPrisme::NoeudOptions(ctrl.get()) == nullptr) {
        optionsPrisme->hide();
        return;
    }
    optionsPrisme->ReconstruisSectionOptions();
    optionsPrisme->show();
}

void ZoneCorrection::LibereOptionsPrisme()
{
    delete optionsPrisme;
    optionsPrisme = nullptr;
}

// ---- The panels' language ----

void ZoneCorrection::MetsLangueDuPanneau(bool montrer, int langue)
{
    if (ctrl == nullptr)
        return;
    eLangue const demandee = static_cast<eLangue>(langue);
    ctrl->languePanneauDemandee = montrer ? demandee : Traductions::DonneLanguePourApplicationCourante();
    if (PanneauParent *panneau = DonnePanneauCourant())
        panneau->MetsLangue(montrer, demandee);
}

void ZoneCorrection::MetsLangueVolet(eLangue langue)
{
    if (PanneauParent *panneau = DonnePanneauCourant())
        panneau->CocheLangue(langue);
}

// ---- The prisms' settings controls ----

bool ZoneCorrection::AppliqueValeurReglage(InterfaceReglage *reglage, int valeur)
{
    if (reglage == nullptr || ctrl == nullptr || reglage->DonneValeur() == valeur)
        return false;
    ctrl->AppliqueReglagePrisme(*reglage, valeur);
    return true;
}

void ZoneCorrection::DemandeMenuPanneau(QPoint positionGlobale) { emit SignalAffichePanneauDetail(this, positionGlobale); }
