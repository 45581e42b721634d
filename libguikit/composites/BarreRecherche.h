#pragma once

// The find (and replace) bar placed beside a view whose content is searched: a
// search field with previous and next buttons, an options menu (contains, begins
// with, whole word; match case), an optional occurrence counter, an optional
// replace row and a close button. The view set with MetsCallback does the
// searching. GUI thread only.

#include <QFrame>

#include "libguikit/ExportGuikit.h"
#include "libguikit/composites/WidgetRechercheAbstrait.h"

class QAction;
class QActionGroup;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

// The bar's controls, built once by Construis; the bar owns them through Qt.
struct LIBGUIKIT_EXPORT InterfaceBarreRecherche {
    QToolButton *boutonFermer = nullptr;
    QToolButton *boutonPrecedent = nullptr;
    QToolButton *boutonSuivant = nullptr;
    QLineEdit *champRecherche = nullptr;
    QGridLayout *grille = nullptr;
    QToolButton *boutonOptions = nullptr;
    QMenu *menuOptions = nullptr; // created by the bar
    QLineEdit *champRemplacement = nullptr;
    QToolButton *boutonRemplacer = nullptr;
    QToolButton *boutonRemplacerTout = nullptr;
    QToolButton *boutonAnnuler = nullptr;
    QLabel *compteur = nullptr; // null without a counter
    QFrame *cadreRemplacement = nullptr;

    void Construis(QWidget *barre, bool avecCompteur);
    // Shows or hides the replace row and fixes the bar's height to its rows.
    void AfficheRangeeRemplacement(bool visible, QWidget *barre);
};

class LIBGUIKIT_EXPORT BarreRecherche : public QFrame, public WidgetRechercheAbstrait {
    Q_OBJECT

public:
    explicit BarreRecherche(QWidget *parent = nullptr, bool avecRemplacement = false, bool avecCommencePar = true,
                            bool avecCompteur = false, bool avecMotEntier = false);
    ~BarreRecherche() override;

    void AfficheMessageTexteIntrouvable(bool estListe) const override;
    using WidgetRechercheAbstrait::AfficheToi;
    void AfficheToi() override;
    void ActualiseOccurrences(int const &courante, int const &total) override;
    void MetEnCoursDeRemplacerTout(bool enCours) override;
    void CacheToi() override;
    QWidget *DonneMoiEnWidget() override;
    void MetsChaineAChercher(UniChaine chaine) override;
    void ModifieSensRecherche(CstRecherche::eTypeRecherche type) override;
    void PrendsChaineRecherche(QString const &chaine) override;
    void PrendsChaineRemplacement(QString const &chaine) override;
    void PrendsFocus() override;
    void ActualiserEtatPanneau() override;

    // The not-found message for options and content kind.
    static QString MessageIntrouvable(short options, bool estListe);

    InterfaceBarreRecherche const &PreteInterface() const { return ui; }
    QAction *PreteActionContient() const { return actionContient; }
    QAction *PreteActionCommencePar() const { return actionCommencePar; }
    QAction *PreteActionCasse() const { return actionCasse; }
    QAction *PreteActionMotEntier() const { return actionMotEntier; }
    QAction *PreteActionRemplacer() const { return actionRemplacer; }

signals:
    void SignalFermeture();
    void SignalBarreRechercheFermay();

public slots:
    void PriseBoutonFermer() override;
    void PriseActualiserEtatPanneau() override;
    void PriseBoutonChercher() override;
    void PriseChercherSuivant() override;
    void PriseChercherPrecedent() override;
    void PriseBoutonRemplacerTout() override;
    void PriseBoutonRemplacer() override;
    void PriseBoutonAnnuler() override;
    void PriseTexteEditer();
    void PriseActualiseEtatPanneau();

protected:
    void showEvent(QShowEvent *evenement) override;
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    void PriseRangeeRemplacement();

    InterfaceBarreRecherche ui;
    QActionGroup *groupeOptions = nullptr;
    QAction *actionContient = nullptr;
    QAction *actionCommencePar = nullptr;
    QAction *actionCasse = nullptr;
    QAction *actionMotEntier = nullptr;
    QAction *actionRemplacer = nullptr;
    bool remplacementEnCours = false;
};
