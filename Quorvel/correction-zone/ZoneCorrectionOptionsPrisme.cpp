// The correction zone's side of the prism options strip.

#include "Quorvel/correction-zone/ZoneCorrection.h"

#include <QLayout>
#include <QStackedWidget>

#include <QFrame>
#include "Quorvel/prism-panels/WidgetOptionsPourPrisme.h"
#include "libparlance/prisms/Filtre.h"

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
