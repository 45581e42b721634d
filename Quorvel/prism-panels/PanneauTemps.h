#pragma once

// The verb tenses panel beside the text: one pie slice per tense of the
// tenses prism, with the number of its detections, in the tense prisms' own
// colours; a slice chosen shows that tense in the text.
//
// GUI thread only.

#include "Quorvel/prism-panels/PanneauCategorie.h"

class PanneauTemps : public PanneauCategorie {
    Q_OBJECT

public:
    PanneauTemps(CtrlCorrecteur &ctrl, QWidget *parent);

    Filtre const *DonneFiltreCourant() const override;
    void Actualise() override;
    void Initialise() override;
    void AppliqueSelection(int index) override;

protected:
    std::vector<EntreeStatistique> LisEntrees() override;
};
