#pragma once

// The toolkit's integer spin box: the platform's up and down buttons are hidden and
// two small chevrons are drawn near the right edge, side by side; a left press on
// a chevron steps the value once (the release does not step again), and the chevron
// under the pointer gets a faint rounded highlight (drawn over the editing field
// too, which lies over them). The arrow cursor is forced
// while the pointer is over a chevron (one push, one removal, also when the box
// goes away meanwhile). Wheel and keys step as in QSpinBox, within its range.
//
// The chevrons' images are the toolkit's (":/Images/ChevronHaut.svg" and
// ":/Images/ChevronBasPanneauRecurrence.svg"). GUI thread only.

#include <QPoint>
#include <QRect>
#include <QSpinBox>

#include "libguikit/ExportGuikit.h"

class LIBGUIKIT_EXPORT DSpinBox : public QSpinBox {
    Q_OBJECT

public:
    enum eTypeBouton : int { eHaut = 0, eBas = 1 };

    explicit DSpinBox(QWidget *parent = nullptr);
    ~DSpinBox() override;

    // Box coordinates: up at (W − 38, (H − 12) / 2), down at (W − 19, (H − 12) / 2),
    // 12 × 12; the icon is 10 × 10 at the button's corner plus (1, 1).
    QRect DonneRectBouton(eTypeBouton type) const;
    QRect DonneRectIcone(eTypeBouton type) const;
    // Whether the last pointer position moved 12 pixels right lies in the button
    // (edges included).
    bool PosEstDansRectIcone(eTypeBouton type) const;
    void DessineBoutonIncrement(QPainter &painter, eTypeBouton type) const;
    QPoint DonneDernierePosition() const { return dernierePosition; }
    // The editing field, which the box also watches.
    QLineEdit *PreteLineEdit() const { return lineEdit(); }

    bool eventFilter(QObject *objet, QEvent *evenement) override;

signals:
    void SignalChangeValeurAvecBouton(DSpinBox::eTypeBouton type);

protected:
    void mouseReleaseEvent(QMouseEvent *evenement) override;
    void leaveEvent(QEvent *evenement) override;
    void paintEvent(QPaintEvent *evenement) override;

private:
    bool SurUnChevron() const;
    void RetireCurseur();

    QPoint dernierePosition;
    bool curseurPousse = false;
    bool peintureDuChamp = false;
};
