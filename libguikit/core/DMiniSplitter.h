#pragma once

// The toolkit's splitter with a one-pixel handle. A pane can be collapsed and
// restored by program (BasculeCollapseWidget); the splitter remembers the size a
// collapsed pane had and gives it back, taken in equal shares from the other
// panes. When asked to show its handle, it widens the handle to 7 pixels and
// draws a column of grip dots while a side of a two-pane splitter is collapsed.
// It reports the end of a handle drag (a mouse release on it or a handle) and
// every change of the collapsed state. With fewer than two panes, or an index
// outside the panes, collapsing and restoring do nothing. GUI thread only.

#include <QList>
#include <QMap>
#include <QSplitter>
#include <QSplitterHandle>

#include "libguikit/ExportGuikit.h"

namespace separateur_detail {

// The sizes after giving the pane at index the width w back: each other pane
// gives w / (n − 1), the last giver (the last pane, or the one before it when the
// last is restored) what remains, so that exactly w is taken. The sizes
// unchanged when there are fewer than two panes or the index is outside them.
LIBGUIKIT_TEST_EXPORT QList<int> TaillesRestaurees(QList<int> tailles, int index, int largeur);

} // namespace separateur_detail

class LIBGUIKIT_EXPORT DMiniSplitter : public QSplitter {
    Q_OBJECT

public:
    explicit DMiniSplitter(QWidget *parent = nullptr);
    explicit DMiniSplitter(Qt::Orientation orientation);

    void Initialise();
    // The handle changes at the next refresh.
    void MetsAffichePoignee(bool affiche) { affichePoignee = affiche; }
    bool DonneAffichePoignee() const { return affichePoignee; }
    // Sets the handle's width from the panes' sizes.
    void RafraichisAffichagePoignee();
    // Collapses the pane, or restores it when it is collapsed.
    void BasculeCollapseWidget(int index);
    bool EstReduit() const { return reduit; }
    QMap<int, int> const &DonneTaillesSauvees() const { return taillesSauvees; }

    bool eventFilter(QObject *objet, QEvent *evenement) override;

signals:
    void SignalSplitterMoveTerminay();
    void SignalBasculeCollapse(bool reduit);

protected slots:
    void PriseHandleDeplacay(int position, int index);

protected:
    QSplitterHandle *createHandle() override;

private:
    bool affichePoignee = false;
    bool reduit = false;
    QMap<int, int> taillesSauvees;
};

class LIBGUIKIT_EXPORT DMiniSplitterHandle : public QSplitterHandle {
    Q_OBJECT

public:
    DMiniSplitterHandle(Qt::Orientation orientation, QSplitter *parent);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *evenement) override;
    void resizeEvent(QResizeEvent *evenement) override;
};
