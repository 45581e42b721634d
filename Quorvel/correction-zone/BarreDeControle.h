#pragma once

// The strip at the bottom of a correction zone: the text's statistics (one
// line, or a combo box listing them when space is short), five command
// buttons (previous detection, correct, ignore, add to a dictionary, next
// detection), the detections counter, the language control and a menu button
// whose menu holds the bar's display choices and the language choices.
//
// The zone owns the bar, pushes its texts and allowed commands into it and
// asks it to read and save its preferences (under "fenetres_DPI/Correcteur/");
// the bar reaches the corrector window, for the actions its buttons reuse,
// through the zone. How the bar arranges itself when it is resized is decided
// by the pure functions below, so that the rules can be read and tested apart
// from the widgets.
//
// GUI thread only.

#include <QAccessibleWidget>
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "Quorvel/detections/CommandesCorrecteur.h"

class ControleLangue;
class DComboBox;
class DMenu;
class IServicesZoneTexte;
class LayoutHorizontalAvecChevron;
class QAction;
class QLabel;
class QLayoutItem;
class QSpacerItem;
class QToolButton;

namespace disposition_barre {

// Statistics and buttons sit at the left (true) rather than centred between
// two spacers: only when the buttons are shown, there are exactly three
// statistics, and they are shown as a line or a combo box.
bool StatistiquesAGauche(bool boutonsVisibles, bool troisStatistiques, bool libelleNonVide, bool comboVisible);

// The width of the gap before the command buttons, for a bar of largeur
// pixels: 10 in the centred arrangement; otherwise a third, a quarter or a
// fifth of the bar (by the current sum of the trailing spacer's width and
// the gap's, above 80 or above 30), less the statistics' width, never below 0.
int LargeurEcart(int largeur, bool aGauche, int sommeEcartEtRessort, int largeurStatistiques);

// What a resize does to the statistics once it is known whether the items
// would overflow the bar with the line of statistics.
struct ArrangementStatistiques {
    // -1 unchanged, 0 hidden, 1 shown.
    int combo = -1;
    // The line shows the full text (true) or nothing (false).
    bool libelleComplet = true;
};
ArrangementStatistiques DecideStatistiques(bool deborde, bool troisStatistiques, bool comboAItems);

// The ticked statistics joined by three spaces, blanks trimmed at both ends.
QString JoinsStatistiques(QStringList const &textes, QList<bool> const &coches);

} // namespace disposition_barre

class BarreDeControle : public QFrame {
    Q_OBJECT

public:
    // The zone is not owned and must outlive the bar.
    explicit BarreDeControle(IServicesZoneTexte *zone, QWidget *parent = nullptr);
    ~BarreDeControle() override;

    // New detections and statistics texts.
    void MetsStatistiques(QString const &detections, QStringList const &statistiques);
    // Nothing would change for these texts.
    bool EstAJour(QString const &detections, QStringList const &statistiques) const;
    // The command buttons follow the allowed commands.
    void AjusteBoutons(eCommandesCorrecteur commandes);
    // The language control's choice of that value (1 to 6), else null.
    QAction *DonneActionLangue(int valeur) const;
    void LisPreferences();
    void SauvePreferences();

    QSize minimumSizeHint() const override;

    // ---- Read by tests ----
    QLabel *DonneLibelleStatistiques() const { return libelleStats; }
    QLabel *DonneLibelleDetections() const { return libelleDetections; }
    DComboBox *DonneCombo() const { return combo; }
    QFrame *DonneBarreBoutons() const { return barreBoutons; }
    QFrame *DonneEcart() const { return ecart; }
    QToolButton *DonneBoutonPrecedent() const { return boutonPrecedent; }
    QToolButton *DonneBoutonCorriger() const { return boutonCorriger; }
    QToolButton *DonneBoutonIgnorer() const { return boutonIgnorer; }
    QToolButton *DonneBoutonDictionnaire() const { return boutonDictionnaire; }
    QToolButton *DonneBoutonSuivant() const { return boutonSuivant; }
    QToolButton *DonneBoutonMenu() const { return boutonMenu; }
    ControleLangue *DonneControleLangue() const { return controleLangue; }
    DMenu *DonneMenu() const;
    QAction *DonneActionCommandes() const { return actionCommandes; }
    QAction *DonneActionParDocument() const { return actionParDocument; }
    QList<QAction *> const &DonneActionsStatistiques() const { return actionsStats; }
    QString const &DonneTexteStatistiques() const { return texteStats; }
    bool ATroisStatistiques() const { return troisStats; }
    // The layout's items in order, by what they hold: "combo", "libelle",
    // "ecart", "boutons", "ressort<", "ressort>", "detections", "langue",
    // "fin", "menu".
    QStringList DonneOrdreItems() const;

public slots:
    void ActualiseStats();

signals:
    void SignalBarreDeControlePetite(bool petite);

protected:
    void resizeEvent(QResizeEvent *evenement) override;

private:
    void RetireDuLayout(QLayoutItem *item);
    void RetireEcart();
    int IndexDe(QWidget *widget) const;
    int CompteMasques(QSize const &taille, QWidget *sans) const;
    void AjusteTailleIcones();
    QAction *Action(int commande) const;
    QAction *PremiereActive(std::initializer_list<int> commandes) const;

    IServicesZoneTexte *zone;
    LayoutHorizontalAvecChevron *disposition = nullptr;
    QLabel *libelleStats = nullptr;
    QLabel *libelleDetections = nullptr;
    DComboBox *combo = nullptr;
    QFrame *barreBoutons = nullptr;
    QToolButton *boutonPrecedent = nullptr;
    QToolButton *boutonCorriger = nullptr;
    QToolButton *boutonIgnorer = nullptr;
    QToolButton *boutonDictionnaire = nullptr;
    QToolButton *boutonSuivant = nullptr;
    QToolButton *boutonMenu = nullptr;
    DMenu *menuCorriger = nullptr;
    DMenu *menuIgnorer = nullptr;
    QFrame *ecart = nullptr;
    QFrame *cadreFin = nullptr;
    // Owned by the layout while they are in it, by the bar otherwise.
    QSpacerItem *ressortAvant = nullptr;
    QSpacerItem *ressortApres = nullptr;
    bool ressortAvantPlace = false;
    bool ressortApresPlace = false;
    ControleLangue *controleLangue = nullptr;
    QAction *actionCommandes = nullptr;
    QAction *actionParDocument = nullptr;
    QList<QAction *> actionsStats;
    QStringList textesStats;
    bool troisStats = false;
    QString texteStats;
};

// The bar's accessibility interface: its name, when the widget gives none,
// is "Barre de contrôle. " followed by the statistics line.
class BarreDeControleAccessible : public QAccessibleWidget {
public:
    explicit BarreDeControleAccessible(QWidget *widget);
    QString text(QAccessible::Text t) const override;
    // The maker the program's accessibility factory calls.
    static QAccessibleInterface *Cree(QWidget *widget);
};
