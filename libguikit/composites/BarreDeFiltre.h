#pragma once

// The bar with which a view lets the user narrow what it shows, and its pop-up.
// - BarreDeFiltre: a row of chips of the active filter words (hidden until the
//   program shows it), a search field ("ComboFiltre"), a count text given by the
//   program and an optional filter button. The button opens either a pop-up of
//   filter combo boxes with a "Désactiver les filtres" button, or a menu given by
//   the program. The bar filters nothing: it signals the user's choices
//   (SignalValeurChanger, PastilleASupprimer) and the program applies them and
//   reports back (MetsTexteCardinalitay, MetsBoutonFiltreActif).
//   Operations on the pop-up or the button of a bar built without them do nothing
//   (and give null, -1 or an empty size).
// - ToolTipComboBox: the pop-up: rows of a title and a combo box, keyed by the
//   program's integers, above the button that sets every combo back to its first
//   item. A combo deleted by its owner leaves the pop-up's map.
// The filter icons are ":/Images/filtreGris.svg" and ":/Images/filtreActiver.svg".
// GUI thread only.

#include <map>

#include <QFrame>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QVariant>

#include "libcorekit/strings/UniChaine.h"
#include "libguikit/ExportGuikit.h"
#include "libguikit/core/DMenuAction.h"

class DChampRecherche;
class ListePastille;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QResizeEvent;
class QToolButton;
class QVBoxLayout;

class LIBGUIKIT_EXPORT ToolTipComboBox : public DMenuAction {
    Q_OBJECT

public:
    explicit ToolTipComboBox(QWidget *parent = nullptr);
    ~ToolTipComboBox() override;

    // A row "title: combo" above the reset button; the combo becomes a child of
    // the pop-up. A key given again points at the new combo. A null combo is ignored.
    void AjouterComboBox(int cle, QString const &titre, QComboBox *combo);
    // Unknown keys do nothing, give null or -1, and add no entry.
    void MetsIndexCourantComboBox(int cle, int index);
    QComboBox *PreteComboBox(int cle) const;
    int TrouveIndexAvecData(int cle, QVariant const &donnee) const;

    QPushButton *PreteBoutonDesactiver() const { return boutonDesactiver; }

signals:
    void SignalResizeEvent(QResizeEvent *evenement);
    // A combo changed: its key, its new index and that item's data (user role).
    void SignalValeurChanger(int cle, int index, QVariant donnee);
    void SignalFiltreActif(bool actif);

public slots:
    // Filters are active while a combo stands past its first item.
    void PriseMiseAJourBouton();

protected:
    void resizeEvent(QResizeEvent *evenement) override;

private:
    void PriseDesactiverFiltres();

    QVBoxLayout *boite = nullptr;
    std::map<int, QPointer<QComboBox>> combos;
    QPushButton *boutonDesactiver = nullptr;
};

class LIBGUIKIT_EXPORT BarreDeFiltre : public QFrame {
    Q_OBJECT

public:
    BarreDeFiltre(bool avecBoutonFiltre, bool avecPopup, QWidget *parent = nullptr);
    ~BarreDeFiltre() override;

    // Pop-up operations (a bar without pop-up does nothing; the combo stays the caller's).
    void AjouterComboBox(int cle, QString const &titre, QComboBox *combo);
    void MetsIndexCourantComboBox(int cle, int index);
    QComboBox *PreteComboBox(int cle) const;
    int TrouveIndexAvecData(int cle, QVariant const &donnee) const;

    // The filter button's menu becomes that menu (not taken over: it stays the caller's).
    void AjouterMenu(QMenu *menu);
    // A chip of the word, unless a chip already carries that data. The chevron menu
    // follows at the next return to the event loop. The bool has no effect.
    void AjouterMotPastille(QString const &mot, QVariant const &donnee, bool = false);
    // Removes the first chip carrying that data (deleted at the next return to the
    // event loop, so that it may be asked from the chip's own signal).
    void SupprimerPastille(QVariant const &donnee);
    void NetoyerPastille();
    void AfficherListePastille(bool afficher);

    void MetsTexteCardinalitay(UniChaine const &texte);
    void MetsBoutonFiltreActif(bool const &actif);
    void ReinitialiseFiltresActifs();
    void CacheIconeFlecheToolButton();

    DChampRecherche *PreteComboDeRecherche() const { return comboRecherche; }
    // 0, an empty size and (0, 0) without the button.
    int DonneLargeurBoutonOptions() const;
    QSize DonneTailleBoutonOptions() const;
    QPoint DonnePositionBoutonOptions() const;

    // For the tests and the owners.
    QLabel *PreteLabelCardinalitay() const { return labelCardinalitay; }
    QToolButton *PreteBoutonFiltre() const { return boutonFiltre; }
    ToolTipComboBox *PretePopup() const { return popup; }
    ListePastille *PreteListePastille() const { return listePastille; }
    QMenu *PreteMenuFiltre() const { return menuFiltre; }
    // The icon the filter button shows.
    QString DonneIconeBoutonFiltre() const { return iconeBoutonFiltre; }

    bool eventFilter(QObject *objet, QEvent *evenement) override;

signals:
    void SignalValeurChanger(int cle, int index, QVariant donnee);
    void PastilleASupprimer(QVariant donnee);
    void EtiquetteCardinalitayModifiay();

public slots:
    // Opens the pop-up above the filter button; returns once it has closed.
    void PriseAfficherToolTip();

protected:
    void resizeEvent(QResizeEvent *evenement) override;

private:
    void MetAJourTailleListePastille();
    void PrisePopupRedimensionnay(QResizeEvent *evenement);
    void MetsIconeBoutonFiltre(QString const &icone);
    void PlanifieMiseAJourMenu();

    QLabel *labelCardinalitay = nullptr;
    DChampRecherche *comboRecherche = nullptr;
    QToolButton *boutonFiltre = nullptr;
    ToolTipComboBox *popup = nullptr;
    QHBoxLayout *disposition = nullptr;
    ListePastille *listePastille = nullptr;
    bool avecPopup = false;
    QMenu *menuFiltre = nullptr;
    QString iconeBoutonFiltre;
    bool miseAJourMenuPlanifiee = false;
};
