#pragma once

// Removable word chips and the row that holds them.
// - Pastille: a rounded grey box with a word and a small close cross. A click on
//   the cross (pressed and released on it within 5 seconds), or its entry in a
//   chevron menu, emits PastilleASupprimer with the chip's data; the chip never
//   deletes itself, its owner removes it. The menu entry runs after the menu has
//   closed (queued), so the owner may delete the chip from its answer.
// - ListePastille: a chevron row of chips whose chevron button stays a square as
//   tall as the row.
// The cross images (":/Images/boutonSupprimerPastille.svg" and
// "boutonSupprimerPastilleHover.svg") are the toolkit's; a missing image draws no
// cross, the cross still reacts. GUI thread only.

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QVariant>

#include "libguikit/ExportGuikit.h"
#include "libguikit/composites/DFrameChevronnable.h"
#include "libguikit/composites/IWidgetChevronnable.h"

class LIBGUIKIT_EXPORT Pastille : public IWidgetChevronnable {
    Q_OBJECT

public:
    Pastille(QString const &mot, QVariant const &donnee, QWidget *parent = nullptr);
    ~Pastille() override;

    QSize sizeHint() const override;

    // A new action "Enlever «word»" without parent (the caller owns it).
    QAction *DonneQAction() override;
    QString DonneTitre() const override;
    bool EstUneAction() const override { return true; }

    QVariant DonneData() const { return donnee; }
    QString const &DonneMot() const { return mot; }
    bool SourisSurBoutonSupprimer() const { return sourisSurCroix; }
    // How long a press on the cross stays valid (5 seconds); for the tests.
    QTimer *PreteMinuteriePression() { return &minuteriePression; }

public slots:
    void PriseExecuteAction() override;

signals:
    void PastilleASupprimer(QVariant donnee);

protected:
    QRect DonneRectBoutonSupprimer() const;

    void mousePressEvent(QMouseEvent *evenement) override;
    void mouseReleaseEvent(QMouseEvent *evenement) override;
    void mouseMoveEvent(QMouseEvent *evenement) override;
    void paintEvent(QPaintEvent *evenement) override;

private:
    QString mot;
    QVariant donnee;
    int margeGauche = 5;
    int margeHaut = 0;
    int margeDroite = 5;
    int margeBas = 0;
    int ecartCroix = 10;
    int tailleCroix = 8;
    bool presseSurCroix = false;
    QColor couleurFond{QStringLiteral("#BEBEBE")};
    bool sourisSurCroix = false;
    QTimer minuteriePression;
};

class LIBGUIKIT_EXPORT ListePastille : public DFrameChevronnable {
    Q_OBJECT

public:
    explicit ListePastille(QWidget *parent);
    ListePastille();
    ~ListePastille() override;

protected:
    // Only squares the chevron button: the frame's own shape report is not run.
    void resizeEvent(QResizeEvent *evenement) override;

private:
    void AjusteBoutonChevron();
};
