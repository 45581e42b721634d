#pragma once

// The painting of the word-family list's rows: the word through a label (so it
// can be elided and set in italics), the grey suppletive mention after a
// suppletive word on the same baseline, the thin line of a separator row, and
// the settings button of the row a censored word leaves. The widgets are built
// once, never shown, and reconfigured for each cell. A release over the
// mention is reported, and the pointer turns to a hand above it.
//
// GUI thread only.

#include <memory>

#include <QStyledItemDelegate>

#include "libcorekit/strings/UniChaine.h"

class QLabel;
class QPushButton;
class QTreeView;

class DOuvrageListeDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit DOuvrageListeDelegate(QTreeView *vue);
    ~DOuvrageListeDelegate() override;

    void paint(QPainter *painter, QStyleOptionViewItem const &option, QModelIndex const &index) const override;
    bool editorEvent(QEvent *evenement, QAbstractItemModel *modele, QStyleOptionViewItem const &option,
                     QModelIndex const &index) override;

    // The mention drawn after suppletive words (" – " and the engine's word).
    void MetsMentionSuppletif(UniChaine const &texte) { mention = texte; }
    UniChaine const &DonneMentionSuppletif() const { return mention; }
    void MetsLangue(int l) { langue = l; }
    int DonneLangue() const { return langue; }

    // The label of the word as the last painted row left it.
    QLabel const *DonneLabelMot() const { return labelMot.get(); }
    QPushButton const *DonneBoutonReglages() const { return boutonReglages.get(); }

signals:
    // The mouse was released over the suppletive mention of a row.
    void SignalSuppletifClique();

private:
    int const margeGauche = 5;
    UniChaine mention;
    QTreeView *vue;
    std::unique_ptr<QLabel> labelMot;
    std::unique_ptr<QLabel> labelMention;
    std::unique_ptr<QPushButton> boutonReglages;
    int langue = 0;
};
