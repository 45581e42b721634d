#pragma once

// One button of the favourites bar: the prism's bullet and name. A click
// selects the prism; a prism with sub-prisms offers them in a drop-down menu.
// The button can be dragged to another place of the bar, opens the zone's
// prisms context menu, and stands in the chevron menu when it does not fit (an
// action, or a submenu of its sub-prisms).
//
// GUI thread only.

#include <functional>

#include <QPoint>
#include <QPointer>
#include <QString>

#include "libguikit/composites/IWidgetChevronnable.h"

class BarreFavoris;
class DMenu;
class DToolButton;
class EntreePrisme;
class QAction;
class QActionGroup;
class QMimeData;
class QPixmap;

class DBoutonFavorisChevronnable : public IWidgetChevronnable {
    Q_OBJECT

public:
    // The drag format of a favourite button: its prism's identifier in UTF-8.
    static QString const &FormatBouton();
    // Runs a drag of the data (owned by the drag) with the move action. The
    // product runs a QDrag; tests put a recorder here.
    using LanceurGlissement = std::function<void(QWidget *source, QMimeData *donnees, QPixmap const &image)>;
    static void MetsLanceurGlissement(LanceurGlissement lanceur);

    DBoutonFavorisChevronnable(EntreePrisme *noeud, QActionGroup *groupe, BarreFavoris *barre);
    ~DBoutonFavorisChevronnable() override;

    void Actualise(EntreePrisme *noeud);
    void MetsEtat(bool coche, bool parBouton);
    QAction *DonneActionMenu(QString const &identifiant) const;
    QList<QAction *> DonneActionsMenu() const;
    QString const &DonneIdentifiant() const { return identifiant; }
    DToolButton *DonneBoutonOutil() const { return bouton; }
    bool EstCoche() const;

    // In the chevron menu: a new submenu of the sub-prisms (when there are
    // some) or a new checkable action, neither with a parent.
    QMenu *DonneQMenu() override;
    QAction *DonneQAction() override;
    QString DonneTitre() const override;
    bool EstUneAction() const override;

public slots:
    void PriseExecuteAction() override;

signals:
    void SignalPrismeSelectionnay(QString identifiant, bool selection, bool parBouton);
    void SignalAfficheMenu(bool montrer);

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;
    void contextMenuEvent(QContextMenuEvent *evenement) override;

private slots:
    void PriseAfficheMenu(bool montrer);

private:
    void ActiveActionsOffertes() const;

    QPoint positionPression;
    DToolButton *bouton = nullptr;
    DMenu *menu = nullptr;
    QString identifiant;
    // The bar goes first when it is destroyed with its buttons.
    QPointer<BarreFavoris> barre;
};
