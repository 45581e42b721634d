#pragma once

// The one-line history of the lexical-field work: the words whose fields the
// user reached by clicking in the cloud, as flat links separated by bullets,
// the current one highlighted. Links that do not fit scroll under two arrows
// shown only on the side where links are hidden; a link cut by the edge fades
// out. Clicking a link reports its position. The bar owns the word results it
// is handed.
//
// GUI thread only.

#include <memory>
#include <vector>

#include <QFrame>
#include <QPushButton>
#include <QScrollArea>

class InterfaceRovavo_MotResultat;
class QGridLayout;
class QHBoxLayout;

// A link button that fades where the bar's visible area cuts it.
class PushButtonAlpha : public QPushButton {
    Q_OBJECT

public:
    PushButtonAlpha(QString const &texte, QWidget *barre, QWidget *vueDefilement, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *evenement) override;

private:
    QWidget *barre;
    QWidget *vueDefilement;
};

class FrameRedimensionnable : public QFrame {
    Q_OBJECT

public:
    using QFrame::QFrame;

signals:
    void SignalRedimensionnementFini();

protected:
    void resizeEvent(QResizeEvent *evenement) override;
};

class ScrollAreaAvecSignal : public QScrollArea {
    Q_OBJECT

public:
    using QScrollArea::QScrollArea;

signals:
    void SignalRedimensionnementFini();

protected:
    void resizeEvent(QResizeEvent *evenement) override;
};

class BarreLiensChampsLexicaux : public QFrame {
    Q_OBJECT

public:
    using ListeMots = std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>>;

    explicit BarreLiensChampsLexicaux(QWidget *parent = nullptr);
    ~BarreLiensChampsLexicaux() override;

    // Shows the words (taken over; a null one shows as an empty link) with
    // the one at position current; a position outside the list marks none.
    // The same words at the same position change nothing unless forced.
    void MetsHistorique(ListeMots mots, int position, bool forcer);
    // Rebuilds from the words kept, scrolling the current link into view.
    void Rafraichis();

    int DonnePosition() const { return position; }
    std::size_t DonneNbMots() const { return mots.size(); }
    // The links, in order (for the window's tests and the accessibility).
    QList<PushButtonAlpha *> DonneLiens() const;
    QPushButton *DonneBoutonRecule() const { return boutonRecule; }
    QPushButton *DonneBoutonAvance() const { return boutonAvance; }
    QScrollArea *DonneZoneDefilement() const { return zone; }

signals:
    void SignalLienCliquay(int position);

public slots:
    void PriseLienCliquay();
    void PriseAjusteTaille();
    void PriseAjusteNavigation();
    void PriseHistoriqueAvance();
    void PriseHistoriqueRecule();

private:
    void Reconstruis();
    void MontreLienCourant();

    QGridLayout *grille = nullptr;
    ScrollAreaAvecSignal *zone = nullptr;
    FrameRedimensionnable *cadre = nullptr;
    QHBoxLayout *rangee = nullptr;
    QPushButton *boutonRecule = nullptr;
    QPushButton *boutonAvance = nullptr;
    int position = 0;
    ListeMots mots;
    bool lienCourantAMontrer = false;
};
