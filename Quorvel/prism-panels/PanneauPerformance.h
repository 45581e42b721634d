#pragma once

// The writing-performance panel: the text's error rates and the five-level
// gauge, in place of the text.
//
// GUI thread only.

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QList>

#include "Quorvel/prism-panels/PanneauParent.h"

// The bar beside the level names, filled from the bottom.
class Jauge : public QFrame {
    Q_OBJECT

public:
    explicit Jauge(QWidget *parent = nullptr);
    void MetsRemplissage(double fraction);
    double DonneRemplissage() const { return remplissage; }
    // The fill's colour for a fraction: red when weak, through orange and
    // yellow, to green when strong.
    static QColor CouleurRemplissage(double fraction);

protected:
    void paintEvent(QPaintEvent *evenement) override;

private:
    double remplissage = 0.5;
};

// The five level names stacked, best at the top, beside the bar.
class Quorvelmetre : public QFrame {
    Q_OBJECT

public:
    Quorvelmetre(CtrlCorrecteur &ctrl, QWidget *parent);
    QList<QLabel *> const &DonneNiveaux() const { return niveaux; }
    Jauge *DonneJauge() const { return jauge; }
    void MetsNiveauAtteint(int niveau);
    static QColor CouleurNiveauAtteint() { return Qt::blue; }
    static QColor CouleurAutresNiveaux() { return Qt::black; }

signals:
    void niveauCliquay(int niveau);

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    QList<QLabel *> niveaux;
    Jauge *jauge = nullptr;
};

class PanneauPerformance : public PanneauParent {
    Q_OBJECT

public:
    PanneauPerformance(CtrlCorrecteur &ctrl, QWidget *parent);

    bool EstPanneauLateral() const override { return false; }
    Filtre const *DonneFiltreCourant() const override;
    void Actualise() override;
    bool PeutCopier() const override { return true; }
    QString DonneDonneesCopie() const override;

    // The four rate lines, first to fourth.
    QList<QLabel *> const &DonneLignes() const { return lignes; }
    Quorvelmetre *DonneQuorvelmetre() const { return quorvelmetre; }

public slots:
    void PriseDoubleClicSurNiveau(int niveau);

private:
    QList<QLabel *> lignes;
    Quorvelmetre *quorvelmetre = nullptr;
};
