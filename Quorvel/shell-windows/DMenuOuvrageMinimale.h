#pragma once

// The compact title strip of the frameless module windows: 30 pixels that hold
// the window's menu bar and, on the right, the minimise, maximise-or-restore
// and close buttons drawn like the system's caption buttons (a background that
// fades in on hover, red for close). The strip is the window's caption: a drag
// started on its empty part moves the window through the window system, and a
// double click there toggles maximised. The window base drives the rest of the
// frame (resize edges, the hit test) and asks EstSousLaSouris and MetsSurvol.
// GUI thread only.

#include <optional>

#include <QColor>
#include <QFrame>
#include <QIcon>
#include <QPoint>
#include <QToolButton>
#include <QVariantAnimation>

class ContextePerso;
class DMenuAvecOuvrages;
class QHBoxLayout;

class BoutonControleBarreTitre : public QToolButton {
    Q_OBJECT

public:
    BoutonControleBarreTitre();
    ~BoutonControleBarreTitre() override;

    void MetsCouleurSurvol(QColor const &couleur) { maCouleurSurvol = couleur; }
    QColor DonneCouleurSurvol() const { return maCouleurSurvol; }
    QColor DonneCouleurCourante() const { return maCouleurCourante; }
    void MetsIconeSurvol(QIcon const &icone) { monIconeSurvol = icone; }
    QIcon DonneIconeSurvol() const { return monIconeSurvol; }
    void MetsIconeInactive(QIcon const &icone) { monIconeInactive = icone; }
    QIcon DonneIconeInactive() const { return monIconeInactive; }
    bool EstSurvolay() const { return monSurvol; }
    // The icon the next painting draws, after the hover and inactive rules.
    QIcon DonneIconeAffichee() const;
    QVariantAnimation const &DonneAnimation() const { return monAnimation; }

    // Sets the hovered state from outside (the window's own hit testing).
    void MetsSurvol(bool survol, bool anime);

    // Whether the system's client-area animations are on; tests force an answer
    // (nullopt: ask the system again).
    static void ForceAnimationsSysteme(std::optional<bool> actives);

protected:
    void enterEvent(QEnterEvent *evenement) override;
    void leaveEvent(QEvent *evenement) override;
    void paintEvent(QPaintEvent *evenement) override;

private:
    void LanceChangementCouleur();

    bool monSurvol = false;
    QVariantAnimation monAnimation;
    QColor maCouleurSurvol;
    QColor maCouleurCourante = Qt::transparent;
    QIcon monIconeSurvol;
    QIcon monIconeInactive;
};

class DMenuOuvrageMinimale : public QFrame {
    Q_OBJECT

public:
    // The context must not be null (the menu bar reads the active languages).
    DMenuOuvrageMinimale(ContextePerso *contexte, QWidget *parent, bool avecIcone);
    ~DMenuOuvrageMinimale() override;

    void MetsAJourBoutonMaximiser();
    // The menu bar is under the mouse, or one of the buttons is hovered.
    bool EstSousLaSouris() const;

    DMenuAvecOuvrages *DonneMenuBar() const { return maBarre; }
    BoutonControleBarreTitre *DonneBoutonMinimiser() const { return monBoutonMinimiser; }
    BoutonControleBarreTitre *DonneBoutonMaximiser() const { return monBoutonMaximiser; }
    BoutonControleBarreTitre *DonneBoutonFermer() const { return monBoutonFermer; }

signals:
    // A drag of the empty part that the window system did not take (no window
    // manager): the window moves itself from the press, given in global
    // coordinates, until the button is released.
    void SignalDeplacementNonPris(QPoint departGlobal);

protected:
    void mousePressEvent(QMouseEvent *evenement) override;
    void mouseMoveEvent(QMouseEvent *evenement) override;
    void mouseReleaseEvent(QMouseEvent *evenement) override;
    void mouseDoubleClickEvent(QMouseEvent *evenement) override;

private:
    void PriseMaximiser();

    QHBoxLayout *monLayout = nullptr;
    DMenuAvecOuvrages *maBarre = nullptr;
    BoutonControleBarreTitre *monBoutonMinimiser = nullptr;
    BoutonControleBarreTitre *monBoutonMaximiser = nullptr;
    BoutonControleBarreTitre *monBoutonFermer = nullptr;
    std::optional<QPoint> monAppui;
};
