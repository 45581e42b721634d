#pragma once

// The rephrasing lists as the correction zone shows them: the model of
// InterfaceReformulation, whose display steps become signals the zone
// connects to its own slots (a refresh of the detections list, the shorten
// summary). The zone makes it once, as its Qt child, and gives it the
// corrector it works for; it never reaches the zone otherwise.
//
// GUI thread only: every connection is direct.

#include <cstddef>

#include <QObject>

#include "Quorvel/rephrasing/InterfaceReformulation.h"
#include "Quorvel/rephrasing/IntervalleQuiSeMetsAJour.h"
#include "libcorekit/strings/UniChaine.h"

class ElementReformulationPhraseOriginale;

class InterfaceReformulationQt : public QObject, public InterfaceReformulation {
    Q_OBJECT

public:
    InterfaceReformulationQt(QObject *parent, CtrlCorrecteur *ctrl);
    ~InterfaceReformulationQt() override;

    CtrlCorrecteur *DonneCtrlCorrecteur() const override { return ctrl; }
    void ReafficheStatsRaccourcir(bool estAffichay, UniChaine chaineStats) override;
    // Only with a current list.
    void DemandeRafraichissement() override;
    void MetsMessageChargement(UniChaine texte, bool enCours) override;
    // The model's rebuild, then one more refresh signal, current list or not.
    void ReconstruisDifferences(ElementReformulationPhraseOriginale *phrase) override;

    UniChaine const &DonneMessageChargement() const { return messageChargement; }
    bool DonneChargementEnCours() const { return chargementEnCours; }

signals:
    void SignalChangementSelection(typPos debut, typPos fin);
    void SignalExecuteRemplacement(ElementReformulationPhraseOriginale *element, size_t indexReformulation);
    void SignalExecuteRemplacementDiff(ElementReformulationPhraseOriginale *element, size_t indexReformulation,
                                       size_t indexDiff);
    void SignalDemandeRafraichissement();
    void SignalReafficheStatsRaccourcir(bool estAffichay, UniChaine chaineStats);

private:
    CtrlCorrecteur *ctrl;
    UniChaine messageChargement;
    bool chargementEnCours = false;
};
