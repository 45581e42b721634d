#pragma once

// Selectable legend lines and the list that stacks them.
// - Etiquette: one line of a legend or category list: an optional coloured disc,
//   a text that may wrap over several lines and is elided when too long, and a
//   short value text (a count, a percentage) flush right on the first line. It
//   paints a rounded highlight when selected or under the mouse. It never selects
//   itself: its owner answers SignalCliquer.
// - Etiquettes: a column of tags with at most one selected, optional separator
//   bars, total lines and a show-more link. It owns its tags from RajouteEtiquette
//   until InitEtiquettes or its destruction; a tag deleted elsewhere leaves the
//   list (and the selection) at once.
// GUI thread only.

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include "libcorekit/strings/UniChaine.h"
#include "libguikit/ExportGuikit.h"

class DLabelClickable;

class LIBGUIKIT_EXPORT Etiquette : public QWidget {
    Q_OBJECT

public:
    // Where a paint pass puts each part of the tag, in widget coordinates.
    struct Geometrie {
        QRectF disque;
        QRectF valeur;
        QRectF texte;
        // Empty when the tag is neither selected nor under the mouse.
        QRectF surlignage;
        QStringList lignes;
    };

    Etiquette(QWidget *parent, QColor const &couleur, QString const &texte, QString const &texteValeur,
              bool avecDisque, bool alignerADroite, bool multiLigne);
    ~Etiquette() override;

    bool DonneEstSelectionnay() const { return selectionnay; }
    void MetSelectionnay(bool selection);
    void MetsPolice(QFont const &police);
    QFont const &DonnePolice() const { return policeEtiquette; }
    QString const &DonneTexte() const { return texteEtiquette; }
    QString const &DonneTexteValeur() const { return texteValeur; }

    // The height the tag needs at that width (its text wrapped when multi-line).
    int HauteurPourLargeur(int largeur) const;
    // The width at which nothing is elided, measured in the application's font.
    int DonneTailleConseillerSansElipse() const;
    static int DonneTailleConseillerSansElipseGenerique(QString const &texte, bool avecDisque,
                                                        QString const &texteValeur);

    // The layout of a paint pass at the tag's current size and state.
    Geometrie DonneGeometrie() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void SignalAppuyer();
    void SignalCliquer();
    void SignalRelacher();

protected:
    void mousePressEvent(QMouseEvent *evenement) override;
    void mouseReleaseEvent(QMouseEvent *evenement) override;
    void paintEvent(QPaintEvent *evenement) override;

private:
    int rayonDisque;
    int gaucheDisque;
    int retraitHaut = 2;
    int retraitBas = 2;
    QFont policeEtiquette;
    QColor couleurDisque;
    QString texteEtiquette;
    QString texteValeur;
    bool selectionnay = false;
    bool alignementDroite;
    bool multiLignes;
    bool avecDisque;
};

class LIBGUIKIT_EXPORT Etiquettes : public QWidget {
    Q_OBJECT

public:
    explicit Etiquettes(QWidget *parent = nullptr);
    ~Etiquettes() override;

    // Takes the tag (it gets the list's font); a null tag is ignored.
    void RajouteEtiquette(Etiquette *etiquette);
    // A sunken grey line one pixel high.
    void RajouteBarreHorizontal();
    // A right-aligned line in the list's font.
    void RajouteTotal(UniChaine const &texte);
    // The centred, wrapping link at the bottom; replaces an earlier one.
    void RajouteBoutonAfficherPlus(UniChaine const &texte);

    // Selects the tag at the index; the selected index again, or an index out of
    // range, leaves none selected. Emits nothing.
    void MetsSelectionner(int index);
    int DonneIndexSelectionnay() const { return indexSelectionnay; }

    Etiquette *DonneEtiquette(int index) const;
    Etiquette *DonneEtiquetteSelectionnay() const;
    QList<Etiquette *> DonneListeEtiquettes() const { return listeEtiquettes; }
    int DonneNbEtiquettes() const { return static_cast<int>(listeEtiquettes.size()); }
    int DonneTailleConseillerSansElipseLaPlusGrande() const;
    // For the tags and totals added from now on.
    void MetsPolice(QFont const &police);
    DLabelClickable *PreteBoutonAfficherPlus() const { return boutonAfficherPlus; }

    // Deletes the tags, the link and every other direct child widget.
    void InitEtiquettes();

signals:
    void SignalBoutonAfficherPlusAppuyer();

protected:
    void paintEvent(QPaintEvent *evenement) override;

private:
    QList<Etiquette *> listeEtiquettes;
    int indexSelectionnay = -1;
    QFont policeListe;
    DLabelClickable *boutonAfficherPlus = nullptr;
};
