#pragma once

// The etymology panel beside the text: a pie of the text's words by origin
// (native stock, creations, borrowings). A slice chosen highlights that
// origin's words; chosen again (the pie sends -1) it highlights none. The
// zone's percentage toggle switches the labels at once.
//
// Controller names: the counts are CtrlCorrecteur::DonneOriginesEtymologie,
// the origin highlighted CtrlCorrecteur::MetsOptionEtymologie.
//
// GUI thread only.

#include <map>

#include "Quorvel/prism-panels/PanneauCategorie.h"

class PanneauEtymologie : public PanneauCategorie {
    Q_OBJECT

public:
    PanneauEtymologie(CtrlCorrecteur &ctrl, QWidget *parent);

    Filtre const *DonneFiltreCourant() const override;
    void Actualise() override;
    void Initialise() override;
    void InitialiseCouleurs() override;
    void AppliqueSelection(int index) override;

    int DonnePointeChoisie() const { return pointeChoisie; }
    // The origin codes of the slices, in slice order, and the code of a
    // slice (0: none).
    static std::vector<int> const &CodesOrigines();
    static int OrigineDeLaPointe(int index);
    static QList<QColor> CouleursOrigines();

public slots:
    void PriseTarteChangeSelection(int index) override;
    void PrisePourcentage(bool check) override;

protected:
    // The number of words of each origin code.
    virtual std::map<int, int64_t> LisOrigines();
    void RemplisGraphique();

private:
    int pointeChoisie = -1;
};
