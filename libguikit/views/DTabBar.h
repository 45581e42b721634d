#pragma once

// The bar of the toolkit's tab widget (DTabWidget.h): DTabBar lines up the tab
// strip and an add-tab button; DTabBarInterne is the strip proper, a QTabBar with
// fixed-width tabs, Ctrl+Tab cycling, middle-click closing, and dragging of a tab
// out of the strip: onto the strip of another tab widget of the same group (the
// tab moves there) or anywhere else (the tab asks for a new window).
//
// Each tab carries a DTabBarInterne::InfosOnglet as its QTabBar tab data; the tab
// widget fills and reads it. The proxy style paints the tab shapes. GUI thread only.

#include <QFrame>
#include <QIcon>
#include <QMap>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QTabBar>
#include <QVariant>

#include "libcorekit/strings/UniChaine.h"
#include "libguikit/ExportGuikit.h"

class DLabelElision;
class QHBoxLayout;
class QLabel;
class QPushButton;

class LIBGUIKIT_EXPORT DTabBarInterne : public QTabBar {
    Q_OBJECT

public:
    // The decoration and free data of one tab. The widget pointers do not own:
    // the container is the strip's left-side tab button, the labels its children.
    struct InfosOnglet {
        QIcon icone;
        UniChaine titre;
        QLabel *labelIcone = nullptr;
        DLabelElision *labelTitre = nullptr;
        QWidget *conteneur = nullptr;
        QMap<int, QVariant> donnees;
    };

    DTabBarInterne(QWidget *parent, UniChaine groupe);
    ~DTabBarInterne() override;

    UniChaine const &DonneGroupe() const { return groupe; }
    int DonneLargeurOnglet() const { return largeurOnglet; }
    void MetsLargeurOnglet(int largeur) { largeurOnglet = largeur; }
    QSize DonneBoiteIcone() const { return boiteIcone; }
    void MetsPeutGlisserDeposer(bool peut) { glisserPermis = peut; }
    bool PeutGlisserDeposer() const { return glisserPermis; }

    // The tab under the last press, kept current while tabs move; -1 once it is removed.
    int DonneOngletPresse() const { return ongletPresse; }
    bool EstEnGlissementExterieur() const { return glissementExterieur; }
    int DonneIndexDepot() const { return indexDepot; }
    DTabBarInterne *DonneCible() const { return cible.data(); }
    QWidget *DonneFenetreGlisser() const { return fenetreGlisser; }

    // Whether the style would draw that tab as hovered.
    bool EstOngletSurvole(int index) const;

    // The info of a tab, or none when the tab has none (an index out of range).
    static bool DonneInfos(QTabBar const &barre, int index, InfosOnglet *infos);

    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;

signals:
    // A tab (index) was dropped on the strip (of the same group) at the drop index.
    void SignalAjouteOngletBarreExterne(int index, QWidget *barre, int entier);
    // A tab was dropped where no strip of the same group is.
    void SignalOngletNouvelleFenetre();

protected slots:
    void PriseOngletDeplacay(int depuis, int vers);

protected:
    void mousePressEvent(QMouseEvent *evenement) override;
    void mouseReleaseEvent(QMouseEvent *evenement) override;
    void mouseMoveEvent(QMouseEvent *evenement) override;
    void keyPressEvent(QKeyEvent *evenement) override;
    void paintEvent(QPaintEvent *evenement) override;
    void tabInserted(int index) override;
    void tabRemoved(int index) override;

private:
    void AfficheFenetreGlisser(QPoint const &global);
    void CacheFenetreGlisser();
    void LibereCible();
    // Back inside the strip, or the dragged tab gone: tooltip back, window hidden.
    void TermineGlissementExterieur();

    UniChaine groupe;
    int ongletPresse = 0;
    bool glissementExterieur = false;
    bool glisserPermis = false;
    int indexDepot = -1;
    QPointer<DTabBarInterne> cible;
    QString infobulleGardee;
    int largeurOnglet = 185;
    QSize boiteIcone{20, 20};
    QWidget *fenetreGlisser = nullptr;
    QSize tailleGlisser;
    QPixmap imageGlisser;
};

Q_DECLARE_METATYPE(DTabBarInterne::InfosOnglet)

class LIBGUIKIT_EXPORT DTabBar : public QFrame {
    Q_OBJECT

public:
    DTabBar(QWidget *parent, UniChaine groupe);
    ~DTabBar() override;

    DTabBarInterne *PreteBarreInterne() const { return barre; }
    QPushButton *PreteBoutonAjout() const { return boutonAjout; }
    UniChaine const &DonneGroupe() const { return groupe; }

signals:
    void SignalAjouteOnglet();

private:
    DTabBarInterne *barre = nullptr;
    QPushButton *boutonAjout = nullptr;
    UniChaine groupe;
    QHBoxLayout *disposition = nullptr;
};
