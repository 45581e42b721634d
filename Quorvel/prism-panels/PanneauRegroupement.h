#pragma once

// The groupings panel beside the text: a toggle between the errors' and the
// alerts' tree, one stacked bar per top-level grouping (seven segments: the
// alerts to handle, personal alerts to handle, alerts ignored, errors to
// handle, personal errors to handle, errors corrected, errors ignored) with
// its tag, and, once a grouping is chosen, a second block of its
// sub-groupings. Choosing a bar or tag makes that grouping the corrector's
// filter; choosing it again goes one level up.
//
// Controller names: the rows are CtrlCorrecteur::DonneLignesRegroupements
// (every grouping), AjouteLignesRegroupementsNiveau1 (the top-level ones) and
// AjouteLignesRegroupementsNiveau2 (a grouping's sub-groupings); the filter is
// handed over by CtrlCorrecteur::ChoisisPrismeRegroupement.
//
// GUI thread only.

#include <QString>

#include <vector>

#include "Quorvel/prism-panels/PanneauParent.h"

class DControleBoutonsExclusifs;
class Etiquettes;
class Filtre;
class Histogramme;

class PanneauRegroupement : public PanneauParent {
    Q_OBJECT

public:
    // One row: the grouping's name and explanation, its seven counts in the
    // bar's segment order, and the grouping.
    struct InfoRegroupement {
        QString libelle;
        QString explication;
        unsigned int compteurs[7] = {0, 0, 0, 0, 0, 0, 0};
        Filtre const *regroupement = nullptr;
    };
    // Where the panel's rows come from: all, the top level's, and the
    // sub-groupings shown for the current grouping.
    struct Lignes {
        std::vector<InfoRegroupement> tous, haut, sous;
    };

    static constexpr int kDureeAnimation = 250;

    PanneauRegroupement(CtrlCorrecteur &ctrl, QWidget *parent);

    Filtre const *DonneFiltreCourant() const override;
    void Actualise() override;

    // The zone shows that grouping (a window menu's entry).
    void MontreRegroupement(Filtre const *regroupement);
    // A background refresh: the figures again, the corrector's filter untouched.
    void ActualiseSansAppliquer();

    Filtre const *DonneRegroupementCourant() const { return courant; }
    DControleBoutonsExclusifs *DonneBascule() const { return bascule; }
    Etiquettes *DonneEtiquettesHaut() const { return etiquettesHaut; }
    Etiquettes *DonneEtiquettesSous() const { return etiquettesSous; }
    Histogramme *DonneBarresHaut() const { return barresHaut; }
    Histogramme *DonneBarresSous() const { return barresSous; }
    std::vector<InfoRegroupement> const &DonneHaut() const { return haut; }
    std::vector<InfoRegroupement> const &DonneSous() const { return sous; }
    QWidget *DonneLigneVide() const { return ligneVide; }

    // Whether the sub block opens with its height animation; the system's
    // setting unless a test decides.
    static void MetsAnimationsPermises(int permises);
    static bool AnimationsPermises();

    // The seven segments' colours, in segment order.
    static QList<QColor> CouleursSegments();
    // The spoken name of a row's tag.
    static QString NomAccessible(InfoRegroupement const &info);

public slots:
    void PriseChangeAffichage(bool sel);
    void PriseSelectionneRangee(int numeroRangee);

protected:
    virtual Lignes LisLignes(Filtre const *regroupement);
    // Hands the grouping to the corrector; true with Ctrl or Shift held.
    virtual void Applique(Filtre const *regroupement, bool selectionnePremiere);
    virtual Filtre const *Racine(bool erreurs) const;
    virtual bool EstArbreErreurs(Filtre const *regroupement) const;
    virtual bool ActifPourLangue(Filtre const *regroupement) const;

private:
    void ChoisisRangee(bool blocHaut, int numeroRangee);
    void Remplis(Histogramme *barres, Etiquettes *etiquettes, std::vector<InfoRegroupement> const &liste);
    void Ajuste(int largeur, Histogramme *barres, Etiquettes *etiquettes, bool animer);

    Etiquettes *etiquettesHaut = nullptr;
    Etiquettes *etiquettesSous = nullptr;
    Histogramme *barresHaut = nullptr;
    Histogramme *barresSous = nullptr;
    std::vector<InfoRegroupement> haut, sous, tous;
    Filtre const *courant = nullptr;
    DControleBoutonsExclusifs *bascule = nullptr;
    QWidget *ligneVide = nullptr;
    bool arbreErreurs = true;
    bool synchronisation = false;
    bool appliquerAuTexte = true;
};
