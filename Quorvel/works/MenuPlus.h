#pragma once

// The pop-up of a work's further display options: a two-column form, a label
// on the right of the first column beside its chooser in the second, that the
// work fills once and shows under its "+" button. A row can be hidden and
// shown again by its chooser. GUI thread only.

#include "libguikit/desktop/DPopUpMenu.h"

class QGridLayout;

class MenuPlus : public DPopUpMenu {
    Q_OBJECT

public:
    explicit MenuPlus(QWidget *parent);
    ~MenuPlus() override;

    // Appends a row; either widget may be null. The menu becomes their parent.
    void AjouteLigne(QWidget *etiquette, QWidget *selecteur);
    // Shows or hides every widget of the row that holds the chooser; nothing
    // for a chooser of no row.
    void MontreLigne(QWidget const *selecteur, bool visible);

    QGridLayout *DonneGrille() const { return grille; }

private:
    QGridLayout *grille;
};
