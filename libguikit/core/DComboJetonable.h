#pragma once

// An editable DComboBox whose line edit (DLineEditJetonable) can show a token, a
// value chosen elsewhere drawn as a chip with a rich tool tip, which the user
// removes by typing or by pressing the combo's icon. The combo never opens its own
// list: every request to open it emits SignalShowPopup and the owner shows a popup
// of its own. With an icon, the combo draws at its right the normal icon (nothing
// to remove) or the remove icon (text or a token present), each with a variant
// under the pointer; the four images come from paths the owner gives.
//
// Token and tool-tip texts are shown as written: the chip draws plain text and the
// tool tip is built from the escaped text.
//
// GUI thread only.

#include <QIcon>
#include <QPoint>
#include <QRect>

#include "libcorekit/strings/UniChaine.h"
#include "libguikit/ExportGuikit.h"
#include "libguikit/core/DComboBox.h"

class DLineEditJetonable;

class LIBGUIKIT_EXPORT DComboJetonable : public DComboBox {
    Q_OBJECT

public:
    // An empty path of a variant under the pointer takes its plain icon's path.
    DComboJetonable(QWidget *parent, bool avecIcone, UniChaine const &cheminNormale,
                    UniChaine const &cheminNormaleHover, UniChaine const &cheminSupprime,
                    UniChaine const &cheminSupprimeHover);

    void PrendsTexteJeton(UniChaine const &texteJeton, UniChaine const &texteInfobulle);
    void DesactiveJeton();
    bool UnJetonEstActif() const;
    void PrendsPoliceJeton(QFont const &police);
    void PrendsTextePlaceHolder(UniChaine const &texte);
    // Pressing the icon removes nothing from then on; the icon becomes the normal
    // one at its next update. There is no way back.
    void DesactiveSuppression();
    void PrendsCheminIconeNormale(UniChaine const &chemin);
    void PrendsCheminIconeNormaleHover(UniChaine const &chemin);
    void PrendsCheminIconeSupprime(UniChaine const &chemin);
    void PrendsCheminIconeSupprimeHover(UniChaine const &chemin);

    DLineEditJetonable *PreteLineEdit() const { return champ; }
    bool IconeNormaleMontree() const { return iconeNormale; }
    QRect DonneRectIcone() const;
    bool PosEstDansRectIcone(QPoint const &position) const;

    bool eventFilter(QObject *objet, QEvent *evenement) override;
    void showPopup() override;

public slots:
    void PriseDoitChangeeIcone();

signals:
    void SignalShowPopup();
    void SignalClosePopup();
    void SignalBoutonXAppuyay();

protected:
    void ChangeTonIcone(bool normale);
    void mouseReleaseEvent(QMouseEvent *evenement) override;
    void wheelEvent(QWheelEvent *evenement) override;
    void leaveEvent(QEvent *evenement) override;
    void paintEvent(QPaintEvent *evenement) override;

private:
    DLineEditJetonable *champ;
    bool avecIcone;
    bool suppressionActive = true;
    QIcon normale;
    QIcon normaleHover;
    QIcon supprime;
    QIcon supprimeHover;
    QPoint dernierePosition;
    bool iconeNormale = false;
};
