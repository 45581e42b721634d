#pragma once

// A one-line label showing plain or rich text that, when the text is wider than
// the widget, cuts it and draws "…" at its end or at its start. The text is laid
// out with QTextLayout, so that rich-text formats survive the cut, and the label
// paints itself into any painter (render), which combo boxes, tab titles and the
// style use. The cut is computed once per change, at the next paint or by
// AjusteElision. GUI thread only.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <QTextLayout>
#include <QTextOption>
#include <QWidget>

#include "libcorekit/strings/UniChaine.h"
#include "libguikit/ExportGuikit.h"

class LIBGUIKIT_EXPORT DLabelElision : public QWidget {
    Q_OBJECT

public:
    // 0: cut at the widget's width without an ellipsis; 1: the end is cut and "…"
    // drawn after it; 2: the start is cut and "…" drawn before it.
    enum Elision : int { ElisionAucune = 0, ElisionFin = 1, ElisionDebut = 2 };

    explicit DLabelElision(QWidget *parent = nullptr);
    explicit DLabelElision(QString const &texte, QWidget *parent = nullptr);
    ~DLabelElision() override;

    // Nothing when the text and the flag are those already held; otherwise stores
    // them and schedules a repaint.
    void PrendsTexte(QString const &texte, bool texteRiche);
    // The plain text shown (mark-up removed for rich text).
    QString DonneTexte() const;
    void PrendsModeElision(Elision mode);
    Elision DonneModeElision() const { return mode; }
    void PrendsAlignement(Qt::Alignment alignement);
    Qt::Alignment DonneAlignement() const { return option.alignment(); }
    void PrendsPolice(QFont const &police);
    QFont DonnePolice() const { return font(); }
    void PrendsPalette(QPalette palette);
    // When valid, the pen of the text.
    void PrendsCouleurBase(QColor couleur);
    // Filled behind the ellipsis unless transparent.
    void PrendsCouleurFondElipse(QColor const &couleur);
    QColor DonneCouleurFondElipse() const { return fondEllipse; }

    // Lays the text out for that size and computes the cut; an invalid size changes nothing.
    void AjusteElision(QSize const &taille);
    bool EstEliday() const { return elide; }
    // The width of the line shown, with the ellipsis when cut.
    int DonneLongueurLigne() const;
    // A plain form of the cut text: as many characters of the start as fit in the
    // width less the ellipsis, then "..."; the text whole when it is not cut.
    QString DonneTexteAvecElision(int largeur) const;

    // Paints the label at the offset; the region and flags are not used.
    void render(QPainter *painter, QPoint const &decalage = QPoint(), QRegion const &region = QRegion(),
                QWidget::RenderFlags drapeaux = QWidget::RenderFlags(QWidget::DrawWindowBackground |
                                                                      QWidget::DrawChildren));

    using QWidget::render;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *evenement) override;

private:
    void resizeEvent(QResizeEvent *evenement) override;

    static double DonneLargeurMax(QTextLayout &layout);
    static void MetsTexteDansLayout(QTextLayout &layout, QString const &texte, bool texteRiche);
    void Init(QString const &texte);
    double LargeurEllipse() const;
    void MesureEllipse();

    Elision mode = ElisionAucune;
    UniChaine texte;
    bool elide = false;
    int longueurLigne = 0;
    int hauteurLigne = 0;
    QColor fondEllipse = Qt::transparent;
    QTextLayout layout;
    QTextOption option;
    bool riche = false;
    bool sale = true;
    QColor couleurBase;
    // The width of "…" in the layout's font, measured when the font changes.
    double largeurEllipse = 0;
};
