#pragma once

// The languages panel beside the text: the share of each language of the
// text as a pie and as tags, always in percentages. Choosing a language (a
// slice or a tag) shows only that language's passages; choosing it again
// shows them all. A language chosen elsewhere in the window moves the
// selection without asking the controller again.
//
// GUI thread only.

#include <QList>

#include "Quorvel/prism-panels/PanneauCategorie.h"

class Etiquettes;

class PanneauLangue : public PanneauCategorie {
    Q_OBJECT

public:
    PanneauLangue(CtrlCorrecteur &ctrl, QWidget *parent);

    Filtre const *DonneFiltreCourant() const override;
    bool AfficheBoutonPourcentage() const override { return false; }
    void Actualise() override;
    void Initialise() override;
    void InitialiseCouleurs() override;
    void AppliqueSelection(int index) override;

    Etiquettes *DonneEtiquettes() const { return etiquettes; }
    // The languages' colours, in row order.
    static QList<QColor> CouleursLangues();
    // The shown-languages mask of a language (0: every language).
    static int32_t MasqueLangue(int langue);

public slots:
    void PriseTarteChangeSelection(int index) override;
    void PriseSelectionnePointe(int langue);
    // A tag's click, by its row.
    void PriseEtiquetteCliquee(int rang);

protected:
    // One language's row: its value of eLangue, its name, its share (percent)
    // and that share written.
    struct LigneLangue {
        int langue = 0;
        QString nom;
        double part = 0;
        QString texte;
    };
    // The controller's rows, largest share first.
    virtual std::vector<LigneLangue> LisLangues();

private:
    Etiquettes *etiquettes = nullptr;
};
