#pragma once

// The folding strip under the detections list that holds the current prism's
// own options (the prism's options node of the prisms' settings). Folded, it
// is one button with an upward arrow; unfolded, a button with a downward arrow
// over the options' settings panel, whose changes apply at once. The zone
// builds one and keeps it; it rebuilds the options each time a pane whose
// prism shows options becomes current.
//
// The first strip shown in a run opens at once and folds back half a second
// later, so that the user sees what the strip holds.
//
// GUI thread only.

#include <memory>

#include <QIcon>
#include <QToolButton>

#include "Quorvel/works/BrenmarWidgetNote.h"

class ContexteReglagesStyle;
class CtrlCorrecteur;
class QFrame;
class Reglage;
class VuePanneauReglage;

// A tool button that paints the word "Options" over itself: always, or only
// under the mouse.
class BoutonDevoilementOptionsPrisme : public QToolButton {
public:
    explicit BoutonDevoilementOptionsPrisme(QWidget *parent);

    void MetsEtiquetteToujoursAffichee(bool toujours) { etiquetteToujours = toujours; }
    bool EtiquetteToujoursAffichee() const { return etiquetteToujours; }
    // Whether the word is painted in the button's present state.
    bool PeintEtiquette() const;
    static QColor CouleurEtiquette() { return {150, 150, 150}; }

protected:
    void paintEvent(QPaintEvent *evenement) override;

private:
    bool etiquetteToujours = true;
};

class WidgetOptionsPourPrisme : public BrenmarWidgetNote {
    Q_OBJECT

public:
    static constexpr int kDureeAnimation = 200;
    static constexpr int kDelaiIndice = 500;

    WidgetOptionsPourPrisme(CtrlCorrecteur *ctrl, QWidget *parent);
    ~WidgetOptionsPourPrisme() override;

    // The options of the controller's current prism, made again when its
    // options node is not the one shown; without a node the strip hides.
    void ReconstruisSectionOptions();
    void MontreOptions(bool montrer);
    void MetsHauteurRepliee(int const &hauteur);

    // The options node of the controller's current prism (or of the prism it
    // belongs to), null when it has none.
    static Reglage *NoeudOptions(CtrlCorrecteur const *ctrl);

    // Whether the strips animate: -1 asks the system (the default), 0 never,
    // 1 always. Tests set both answers.
    static void MetsAnimationsPermises(int permises);
    static bool AnimationsPermises();
    // The run's first-show hint made possible again (tests).
    static void OublieIndiceMontre();
    static bool IndiceMontre();

    // ---- What the zone and the tests read ----
    bool EstDeplie() const { return deplie; }
    BoutonDevoilementOptionsPrisme *DonneBoutonDeplier() const { return boutonDeplier; }
    BoutonDevoilementOptionsPrisme *DonneBoutonReplier() const { return boutonReplier; }
    VuePanneauReglage *DonnePanneauOptions() const { return panneauOptions; }
    QFrame *DonneCadreReplie() const { return cadreReplie; }
    QFrame *DonneCadreOptions() const { return cadreOptions; }
    ContexteReglagesStyle *DonneContexte() const { return contexte.get(); }

public slots:
    void PriseActualiserSectionOptionStyle();
    void TermineAnimation(QTimeLine *ligne) override;

protected:
    void showEvent(QShowEvent *evenement) override;

private:
    void AppliqueFeuilleDeStyle();

    QIcon iconeHaut;
    QIcon iconeBas;
    QFrame *cadreReplie = nullptr;
    QFrame *cadreOptions = nullptr;
    BoutonDevoilementOptionsPrisme *boutonDeplier = nullptr;
    BoutonDevoilementOptionsPrisme *boutonReplier = nullptr;
    VuePanneauReglage *panneauOptions = nullptr;
    std::unique_ptr<ContexteReglagesStyle> contexte;
    CtrlCorrecteur *ctrl = nullptr;
    bool deplie = false;
};
