#pragma once

// The lexical fields panel beside the text: the fields the text draws on,
// best first, as tags each beside its bar (the bar's length the field's
// weight against the best one's 1000). A tag or a bar chosen shows that
// field's words in the text; once filled the panel always has one field
// chosen.
//
// Controller names: the fields are CtrlCorrecteur::DonneMotsPourChampLexical
// (a word key and its weight), the choice CtrlCorrecteur::MetsMotsChampLexical,
// the chosen ones CtrlCorrecteur::motsChampLexicalChoisis.
//
// GUI thread only.

#include <QString>

#include <vector>

#include "Quorvel/prism-panels/PanneauParent.h"
#include "libparlance/models/MotPourPrismeMots.h"

class Etiquettes;
class Histogramme;

class PanneauChampLexical : public PanneauParent {
    Q_OBJECT

public:
    // At most that many fields are listed.
    static constexpr int kNbChampsMax = 15;

    // A listed field: its name, its weight (0 to 1000) and whether the
    // controller has it chosen.
    struct Champ {
        QString nom;
        int poids = 0;
        bool choisi = false;
    };

    PanneauChampLexical(CtrlCorrecteur &ctrl, QWidget *parent);

    void Actualise() override;

    Etiquettes *DonneEtiquettes() const { return etiquettes; }
    Histogramme *DonneHistogramme() const { return histogramme; }
    int DonneRangeeChoisie() const { return rangeeChoisie; }
    std::vector<Champ> const &DonneChamps() const { return champs; }

public slots:
    void PriseSelectionneRangee(int rangee);

protected:
    // The fields, best first (at most kNbChampsMax are kept); the keys of the
    // real ones are kept for the choice.
    virtual std::vector<Champ> LisChamps();
    // The field of the row (-1 or outside: none) handed to the controller.
    virtual void ChoisisRangee(int rangee);

private:
    void Remplis();

    Etiquettes *etiquettes = nullptr;
    Histogramme *histogramme = nullptr;
    std::vector<Champ> champs;
    std::vector<sMotPourPrismeMots> cles;
    int rangeeChoisie = -1;
};
