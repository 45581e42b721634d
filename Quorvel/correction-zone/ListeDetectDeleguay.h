#pragma once

// The painter of the detections list's rows: ordinary detections, language
// groups, section titles and truncation or loading rows, each indented by its
// level, with its count and chevron, its corrected or ignored mark, its elided
// texts, and on section titles a check box and two tool buttons. Rows are
// rendered through two reused eliding labels, never through one widget per
// row. While painting, the delegate writes into the model whether the text was
// elided, a forced tooltip and where it drew the buttons; the hit rectangles
// read them back, so that the zone's mouse handling matches the last paint.
//
// EditeurChoixMultiples is the menu of a row's alternative parts;
// PositionneEtAfficheMenu places such a menu beside the pointer, inside the
// screen.
//
// GUI thread only.

#include <memory>

#include <QFont>
#include <QMenu>
#include <QRectF>
#include <QStyledItemDelegate>

class DLabelElision;
class DTreeViewRapide;
class ElementLDD;
class IServicesZoneTexte;
class QCheckBox;
class UniChaineFormatee;

class ListeDetectDeleguay : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr double kZoomMax = 1.38;

    // The view and the zone are not owned and must outlive the delegate; the
    // zone may be null (no prism is then checked).
    ListeDetectDeleguay(DTreeViewRapide *vue, IServicesZoneTexte *zone);
    ~ListeDetectDeleguay() override;

    void paint(QPainter *painter, QStyleOptionViewItem const &option, QModelIndex const &index) const override;
    QSize sizeHint(QStyleOptionViewItem const &option, QModelIndex const &index) const override;

    double DonneZoom() const { return zoom; }
    // The indentation level of the row below the model's root.
    int DonneNiveau(ElementLDD const *element) const;

    // The parts of a row, in view coordinates; empty for an invalid index or a
    // row that does not show the part.
    QRectF DonneRectBoutonInfo(QModelIndex const &index) const;
    QRectF DonneRectBoutonTri(QModelIndex const &index) const;
    QRectF DonneRectCaseACocher(QModelIndex const &index) const;
    QRectF DonneRectFleche(QModelIndex const &index) const;
    QRectF DonneRectOccurrences(QModelIndex const &index) const;
    QRectF DonneRectBoutonChoix(QModelIndex const &index) const;
    QRectF DonneRectTitreSection(QModelIndex const &index) const;

    // Small capitals for the rectified part of a formatted text: the last
    // rectified span is put in lower case, and every marker becomes a span.
    static QString AppliqueMarquesRectification(QString texte);

public slots:
    void PriseZoom(double taille);

private:
    ElementLDD *Element(QModelIndex const &index) const;
    QRectF RectBouton(QModelIndex const &index, bool montre, int roleDecalage) const;
    // The view's font made one point smaller, in which counts are measured.
    QFont PolicePetite() const;
    QPoint PositionPointeur() const;
    bool PrismeCoche(ElementLDD const *element) const;

    void PeinsLigneOrdinaire(QPainter *painter, QStyleOptionViewItem const &option, QModelIndex const &index,
                             ElementLDD *element) const;
    void PeinsGroupeLangue(QPainter *painter, QStyleOptionViewItem const &option, ElementLDD *element) const;
    void PeinsTitreSection(QPainter *painter, QStyleOptionViewItem const &option, QModelIndex const &index,
                           ElementLDD *element) const;
    void PeinsTroncage(QPainter *painter, QStyleOptionViewItem const &option, ElementLDD *element) const;
    void PeinsBoutonChoix(QPainter *painter, QRectF const &r, bool survole, bool selectionne) const;
    void PeinsBoutonOutil(QPainter *painter, QRectF const &r, QString const &icone, bool survole,
                          bool enfonce) const;
    void PeinsLabel(QPainter *painter, DLabelElision &label) const;
    // Indents the painter by the row's level; gives the indentation width.
    double Indente(QPainter *painter, ElementLDD const *element) const;

    double zoom = 1.0;
    DTreeViewRapide *vue;
    IServicesZoneTexte *zone;
    std::unique_ptr<DLabelElision> labelA;
    std::unique_ptr<DLabelElision> labelB;
    QFont police;
    std::unique_ptr<QCheckBox> caseACocher;
};

class EditeurChoixMultiples : public QMenu {
    Q_OBJECT

public:
    explicit EditeurChoixMultiples(QWidget *parent = nullptr);
    ~EditeurChoixMultiples() override;

    // Lists the row's parts, the one it shows checked.
    void RemplisChoix(ElementLDD *element);
    int DonneChoixCourant() const { return choixCourant; }
    ElementLDD *DonneElement() const { return element; }
    QAction *DonneActionSurvolee() const { return actionSurvolee; }

signals:
    void SignalChoixChange(ElementLDD *element, int choix);

public slots:
    void PriseChoix(QAction *action);
    void PriseActionActiveChange(QAction *action);

protected:
    void mouseMoveEvent(QMouseEvent *evenement) override;

private:
    int choixCourant = 0;
    ElementLDD *element = nullptr;
    QAction *actionSurvolee = nullptr;
};

// Shows the widget beside the point (in its parent's coordinates): below it
// when it fits, else against the screen's bottom when it does not fit above
// either, else above the row of height hauteurLigne.
void PositionneEtAfficheMenu(QWidget *widget, QPoint const &point, int hauteurLigne);
