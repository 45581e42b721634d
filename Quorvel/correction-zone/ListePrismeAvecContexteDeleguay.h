#pragma once

// The painter of a concordance-like prism list: three columns, the text
// before the found word (right-aligned, cut at its start), the word (centred,
// never cut) and the text after it (cut at its end), so that the found words
// line up in the middle column. One eliding label, never shown, renders every
// cell; its text is replaced only when it changes, so that repeated paints of
// one row keep its layout.
//
// GUI thread only.

#include <memory>

#include <QFont>
#include <QStyledItemDelegate>

class DLabelElision;
class QAbstractItemView;

class ListePrismeAvecContexteDeleguay : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr double kZoomMax = 1.38;

    // The view is also the delegate's parent.
    explicit ListePrismeAvecContexteDeleguay(QAbstractItemView *vue);
    ~ListePrismeAvecContexteDeleguay() override;

    void paint(QPainter *painter, QStyleOptionViewItem const &option, QModelIndex const &index) const override;
    QSize sizeHint(QStyleOptionViewItem const &option, QModelIndex const &index) const override;
    // The list is not editable.
    QWidget *createEditor(QWidget *parent, QStyleOptionViewItem const &option,
                          QModelIndex const &index) const override;

    double DonneZoom() const { return zoom; }
    QFont DonnePoliceZoomee() const { return policeZoomee; }
    // The label that renders the cells (tests read its last state).
    DLabelElision const *DonneLabel() const { return label.get(); }

public slots:
    void PriseZoom(double taille);

private:
    std::unique_ptr<DLabelElision> label;
    double zoom = 1.0;
    QAbstractItemView *vue;
    QFont policeBase;
    QFont policeZoomee;
};
