#pragma once

// A row of flat, checkable push buttons of which at most one is on (exactly one
// once one has been chosen), used to switch between views. Each button is
// described by an InfosBouton; callers address buttons by identifier only (QVariant
// equality). Buttons that carry a menu chevron or an accent bar are DBoutonAvecMenu,
// the others plain QPushButtons. The first button carries "AGauche" and the last
// "ADroite" for the style sheets; every button carries "identifiant" and
// "etiquette" and the object name "ControleBascule".
//
// An identifier that no button carries is a no-op (null button, invalid QVariant);
// with duplicate identifiers the first button wins. GUI thread only.

#include <vector>

#include <QColor>
#include <QFrame>
#include <QPoint>
#include <QPushButton>
#include <QString>
#include <QVariant>

#include "libcorekit/strings/UniChaine.h"
#include "libguikit/ExportGuikit.h"

class QAbstractButton;
class QButtonGroup;

// A push button that can show a menu chevron after its text (while it is off) and
// an accent bar under or over its text (while it is on).
class LIBGUIKIT_EXPORT DBoutonAvecMenu : public QPushButton {
    Q_OBJECT

public:
    DBoutonAvecMenu(bool avecMenu, bool barreEnBas, bool barreEnHaut, QColor couleurBarre, QWidget *parent);

    void MetsAvecMenu(bool avec) { avecMenu = avec; }
    bool EstAvecMenu() const { return avecMenu; }
    // The chevron's rectangle: 16 × 16 from (anchor.x − 4, anchor.y − 5); the
    // anchor is set by the first paint that shows the chevron.
    QRect DonneRectChevron() const;
    // The accent bar's rectangle in an option rectangle, for the text's width.
    static QRect DonneRectBarre(QRect const &rectOption, int largeurTexte, bool avecMenu, bool enBas);

    QSize minimumSizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent *evenement) override;
    void mouseReleaseEvent(QMouseEvent *evenement) override;
    void mouseMoveEvent(QMouseEvent *evenement) override;
    void paintEvent(QPaintEvent *evenement) override;

private:
    bool MenuMontrable() const;

    bool avecMenu;
    bool barreEnBas;
    bool barreEnHaut;
    QColor couleurBarre;
    QPoint ancre;
};

class LIBGUIKIT_EXPORT DControleBoutonsExclusifs : public QFrame {
    Q_OBJECT

public:
    struct InfosBouton {
        UniChaine etiquette;
        QVariant identifiant;
        bool avecMenu = false;
        bool barreEnBas = false;
        bool barreEnHaut = false;
        bool separateurApres = false;
        QColor couleurBarre;
    };

    // The button of identifiantCoche comes first and is on; with an identifier
    // that matches none, the order stays and no button is on.
    DControleBoutonsExclusifs(std::vector<InfosBouton> infos, QVariant const &identifiantCoche, QFont const &police,
                              QWidget *parent = nullptr);

    QAbstractButton *DonneBouton(QVariant const &identifiant) const;
    QVariant DonneIdentifiant(QAbstractButton const *bouton) const;
    QVariant DonneIdentifiantCochay() const;
    // The button that is on cannot be turned off this way.
    void MetsCochay(QVariant const &identifiant, bool coche);
    void MetsTooltipSurBouton(QVariant const &identifiant, UniChaine const &texte);
    void AjusterAffichageMenuBoutons(QVariant const &identifiant, bool afficher);
    void AppliqueProprieteStyleBoutons(char const *nom);
    // The buttons in their order in the row.
    std::vector<QAbstractButton *> DonneBoutons() const;

signals:
    void toggled(bool coche);
    void menuCliquay(QVariant identifiant);

private:
    QPushButton *CreeControle(UniChaine const &texte, QVariant const &identifiant, bool avecMenu, bool barreEnBas,
                              bool barreEnHaut, QColor const &couleurBarre);
    static QFrame *CreeSeparateur();

    QButtonGroup *groupe;
    QString nomIdentifiant;
    QString nomEtiquette;
};
