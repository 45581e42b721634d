#pragma once

// The small parts the correction bubble is assembled from: the context button
// of a spelling row, the proposition switcher of a rephrasing bubble and its
// dots, and the record of one spelling row.
//
// GUI thread only.

#include <vector>

#include <QDataStream>
#include <QFrame>
#include <QString>
#include <QToolButton>
#include <QWidget>

#include "Quorvel/detections/CommandesCorrecteur.h"

class DLabelElision;
class QHBoxLayout;

// The command flags travel in signals: Qt's meta-types stream them as the
// 64-bit integers they are.
inline QDataStream &operator<<(QDataStream &flux, eCommandesCorrecteur commande)
{
    return flux << static_cast<quint64>(commande);
}
inline QDataStream &operator>>(QDataStream &flux, eCommandesCorrecteur &commande)
{
    quint64 valeur = 0;
    flux >> valeur;
    commande = static_cast<eCommandesCorrecteur>(valeur);
    return flux;
}

// A button of a spelling row: one corrector command and the row's index,
// reported together when it is pressed.
class BoutonContextuelInfobulle : public QToolButton {
    Q_OBJECT
public:
    BoutonContextuelInfobulle(eCommandesCorrecteur commande, int ligne, QWidget *parent = nullptr);

    eCommandesCorrecteur DonneCommande() const { return commande; }
    int DonneLigne() const { return ligne; }

signals:
    void SignalActionCorrecteur(eCommandesCorrecteur commande, int ligne);

public slots:
    void PriseBoutonAppuyay();

private:
    eCommandesCorrecteur commande;
    int ligne;
};

// One dot of the switcher: dark when selected; a release inside its circle
// asks for its selection.
class IndicateurOngletBascule : public QWidget {
    Q_OBJECT
public:
    explicit IndicateurOngletBascule(QWidget *parent = nullptr);

    bool EstSelectionne() const { return selectionne; }
    void MetsSelectionne(bool oui) { selectionne = oui; }
    // Whether the point lies in the dot's circle (its width is the diameter).
    bool EstDansCercle(QPoint const &point) const;

signals:
    void SignalDemandeSelection(IndicateurOngletBascule *indicateur);

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    bool selectionne = false;
};

// The row of dots under a rephrasing bubble's explanation, one per
// proposition, the current one dark.
class BasculeInfobulle : public QFrame {
    Q_OBJECT
public:
    explicit BasculeInfobulle(QWidget *parent = nullptr);

    // indexMaximal + 1 dots, none selected; nothing when unchanged or negative.
    void MetsIndexMaximal(int indexMaximal);
    // Selects the dot; an index outside 0 … indexMaximal is ignored.
    void SelectionneIndex(int index);

    int DonneIndexCourant() const { return indexCourant; }
    int DonneIndexMaximal() const { return indexMaximal; }
    std::vector<IndicateurOngletBascule *> const &DonneIndicateurs() const { return indicateurs; }

signals:
    void SignalDemandeSelectionIndex(int index);

public slots:
    void PriseDemandeSelection(IndicateurOngletBascule *indicateur);

private:
    int indexCourant = -1;
    int indexMaximal = -1;
    QHBoxLayout *layout;
    std::vector<IndicateurOngletBascule *> indicateurs;
};

// The bubble's record of one spelling row; it owns the row's frames, which it
// hides and schedules for deletion when it goes.
struct sDonneesTT {
    sDonneesTT() = default;
    sDonneesTT(sDonneesTT const &) = delete;
    sDonneesTT &operator=(sDonneesTT const &) = delete;
    virtual ~sDonneesTT();

    QString texteHtml;
    QFrame *cadreGraphie = nullptr;
    QFrame *cadreBoutons = nullptr;
    QFrame *cadreMenu = nullptr;
    QToolButton *boutonMenu = nullptr;
    std::vector<eCommandesCorrecteur> commandes;
    // The spelling's label; set on a row of a detection bubble of several
    // rows, which has nothing else in its frame and can take another text.
    DLabelElision *etiquetteReutilisable = nullptr;
};

Q_DECLARE_METATYPE(IndicateurOngletBascule *)
