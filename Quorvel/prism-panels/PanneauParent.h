#pragma once

// The base of every prism panel: a widget the correction zone shows for a
// prism in place of its detections list (a side panel) or in place of the
// text (a central panel), with a controls grid, the panel's title and the
// operations the zone drives (refresh, rebuild, copy, language).
//
// GUI thread only.

#include <QString>
#include <QVariantList>
#include <QWidget>

#include "libcorekit/settings/DLocale.h"

#include <utility>
#include <vector>

class CtrlCorrecteur;
class DControleBoutonsExclusifs;
class Filtre;
class QFrame;
class QMimeData;
class Tarte;
class QGridLayout;
class QScrollArea;
class QVBoxLayout;

class PanneauParent : public QWidget {
    Q_OBJECT

public:
    // The two kinds: a scrolled panel (its content in a scroll area) and a
    // framed one.
    PanneauParent(CtrlCorrecteur &ctrl, QWidget *parent, bool avecDefilement);
    ~PanneauParent() override;

    CtrlCorrecteur &DonneCtrl() const { return ctrl; }

    // ---- What the zone drives ----
    // The prism chosen inside the panel made the corrector's current one.
    virtual void AppliqueFiltreCourant() {}
    // The zone's prism search bar taken into the panel and given back (the
    // zone takes it back before it applies another prism).
    virtual void InsereBarreRecherche(QWidget *barre) { Q_UNUSED(barre); }
    virtual void RetireBarreRecherche(QWidget *barre) { Q_UNUSED(barre); }
    virtual void SelectionneTout() {}
    // A side panel stands beside the text in the list area; the others take
    // the text's place.
    virtual bool EstPanneauLateral() const { return true; }
    virtual Filtre const *DonneFiltreCourant() const { return nullptr; }
    // The figures read again from the controller.
    virtual void Actualise() {}
    // The content made again (the panel language changed).
    virtual void Reconstruis() { Actualise(); }
    virtual bool AfficheBoutonPourcentage() const { return false; }
    virtual bool PeutCopier() const { return false; }
    virtual QString DonneDonneesCopie() const { return {}; }

    // ---- The language toggle "Français" / "Anglais" ----
    // Hidden until the zone shows it for a text of more than one language.
    // Shown, the language's button is checked, which switches the panel's
    // language when it differs.
    void MetsLangue(bool montrer, eLangue langue);
    // The language's button checked, only while the toggle shows.
    void CocheLangue(eLangue langue);
    DControleBoutonsExclusifs *DonneBasculeLangue() const { return basculeLangue; }

    QGridLayout *DonneGrilleControles() const { return grille; }
    QVBoxLayout *DonneLayoutContenu() const { return dispositionContenu; }

    // ---- Looks the style sheets select on ----
    static void MetsStylePanneauPrimaire(QWidget *w);
    static void MetsStylePanneauTertiaire(QWidget *w);
    static void MetsStylePanneauTertiaireAvecTitre(QWidget *w);
    static void MetsStylePanneauTertiaireBordure(QWidget *w, bool avecBordure);

    // The side of a pie placed in a panel: at least the pie's minimum height,
    // at most 300 or the panel's width, else a quarter of the zone's height.
    static int CoteTarte(double hauteurMinimale, int largeurPanneau, bool aParent, double hauteurZone);
    QSize DonneTailleTarte(Tarte const *tarte) const;
    // A thin horizontal line between two sections.
    static QFrame *CreeSeparateurPanneau(QWidget *parent);
    // The content's top margin removed (a panel whose first section has its
    // own title).
    void EnleveMargeHautContenu();

    // ---- Internal links "qorvstatistiques:?action=slot&param=value" ----
    // The link's pairs, decoded, in order; at most the first ten parameters
    // besides the action count, and a repeated name keeps its first value.
    using Paires = std::vector<std::pair<QString, QString>>;
    static Paires LisPairesLien(QString const &lien);
    // The slot a link calls: only one the panel's own class (or a panel class
    // between it and this base) declares, whose name is the action exactly,
    // whose parameters are bool or int and are each given by the link. -1
    // otherwise. The arguments are filled in the slot's order.
    static int ChoisisSlotLien(QMetaObject const &classe, Paires const &paires, QVariantList &arguments);

public slots:
    void PriseUrlChangay(QString const &lien);
    void PriseChangeAffichage(bool coche);

protected:
    void ConstruisBasculeLangue();
    void showEvent(QShowEvent *evenement) override;
    void contextMenuEvent(QContextMenuEvent *evenement) override;

    CtrlCorrecteur &ctrl;
    QWidget *contenu = nullptr;
    QScrollArea *defilement = nullptr;
    QVBoxLayout *dispositionContenu = nullptr;
    QGridLayout *grille = nullptr;
    DControleBoutonsExclusifs *basculeLangue = nullptr;
};
