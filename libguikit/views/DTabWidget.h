#pragma once

// The toolkit's tab widget: a QFrame that stacks, from top to bottom, a tab bar
// (DTabBar.h), any number of widgets common to all tabs, and the pages. Each tab
// draws its icon and its elided title itself, in a left-side tab button; every tab
// has a close button; tabs carry free per-role data; a tab can be dragged to
// another tab widget of the same group, or dropped outside to ask for a new window.
//
// Titles are plain text: "<" and "&" in a document title show as written. Pages
// belong to the caller: removing or moving a tab never deletes its page. Closing
// is only requested (SignalDemandeFermetureOnglet); the caller calls RetireOnglet.
// Operations on an index without a tab store nothing and give empty values.
// GUI thread only.

#include <QFrame>
#include <QIcon>
#include <QSize>
#include <QString>
#include <QVariant>

#include "libcorekit/strings/UniChaine.h"
#include "libguikit/ExportGuikit.h"

class DTabBar;
class DTabBarInterne;
class QStackedWidget;
class QVBoxLayout;

class LIBGUIKIT_EXPORT DTabWidget : public QFrame {
    Q_OBJECT

public:
    // Tabs move only between tab widgets built with equal group names.
    explicit DTabWidget(QWidget *parent = nullptr, QString const &groupe = QString());
    ~DTabWidget() override;

    // Appends the page and its tab; returns the tab's index.
    int AjouteOnglet(QWidget *page, QString const &titre);
    void InsereOnglet(QWidget *page, int index, QString const &titre);
    // Takes the page out (not deleted) and removes the tab.
    void RetireOnglet(int index);
    void MetsTexteOnglet(int index, QString const &titre);
    // The null string when the tab has no data.
    UniChaine DonneTitre(int index) const;
    void MetsIconeOnglet(int index, QIcon const &icone);
    QIcon DonneIconeOnglet(int index) const;
    void MetsDataOnglet(int index, QVariant const &valeur, int role);
    QVariant DonneDataOnglet(int index, int role) const;
    void MetsIndexCourant(int index);
    int DonneIndexCourant() const;
    int DonneTotalOnglet() const;
    QWidget *DonneWidget(int index) const;
    QWidget *DonneWidgetCourant() const;
    void MetsTailleOnglets(int largeur);
    void MetsTailleIcone(QSize const &taille);
    QSize DonneTailleIcone() const;
    QSize DonneTailleBoutonAjout() const;
    void MetsPeutGlisserDeposerOnglet(bool peut);
    void AfficheBarreOnglets();
    void CacheBarreOnglets();
    void CacheAjoutOnglet();
    // Common widgets sit between the bar and the pages, in the order they came.
    void AjouteWidgetCommun(QWidget *widget);

    // The bar and its strip, for the style and the tests.
    DTabBar *PreteBarre() const { return barre; }
    DTabBarInterne *PreteBarreInterne() const;

signals:
    void SignalAjouteOnglet();
    void SignalDemandeFermetureOnglet(int index);
    void SignalOngletCourantChangay(int index);
    void SignalOngletDeplacay(int depuis, int vers);
    void SignalOngletDeplacayVersBarreExterne(int indexOriginal, int positionAjout, DTabWidget *barreExterne);
    void SignalOngletNouvelleFenetre(int index, QWidget *page);

private slots:
    void PriseDeplaceOngletVersBarreExterne(int index, QWidget *barre, int entier);
    void PriseNouvelleFenetreOngletExistant();
    void PriseOngletChangay(int index);
    void PriseOngletDeplacay(int depuis, int vers);
    void PriseBoutonFermeture();

private:
    void ConstruisDecoration(int index);
    void MetsTitre(int index, UniChaine const &titre);
    void DisposeTitre(int index);
    void MetsCouleurTitre(int index, bool base);
    void AjouteBoutonFermeture(int index);
    void MetsInfobulle(int index, QString const &titre);

    DTabBar *barre = nullptr;
    QStackedWidget *pages = nullptr;
    QVBoxLayout *disposition = nullptr;
    int ongletCourantPrecedent = -1;
    QIcon iconeFermeture;
    int nombreWidgetsCommuns = 0;
};
