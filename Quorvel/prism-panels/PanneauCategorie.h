#pragma once

// The categories statistics panel beside the text: a pie of the categories
// prism's children, each slice the number of that category's detections,
// labelled with its count or its percentage; a button switches between the
// main categories and all of them. Choosing a slice shows its category in the
// text; choosing it again (the pie sends -1) goes back to the whole prism.
// It is the base of the tenses and languages panels, which reuse its pie, its
// percentage switch and the skeleton of its refresh.
//
// The controller's operations are reached under the names the corrector
// gives them:
//   the categories' statistics   CtrlCorrecteur::RemplisCategories
//   the tenses' statistics       CtrlCorrecteur::DonneStatistiquesTemps
//   the languages' shares        CtrlCorrecteur::DonneRepartitionLangues
//   a category, a tense chosen   CtrlCorrecteur::ChoisisLigneCategories, ChoisisLigneTemps
//   the languages shown          CtrlCorrecteur::ChangeLanguesAffichees (a mask of 1 << language)
//   the button's two texts       CtrlCorrecteur::DonneLibellesCategories
//
// GUI thread only.

#include <QColor>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QString>

#include <vector>

#include "Quorvel/prism-panels/IZonePanneaux.h"
#include "Quorvel/prism-panels/PanneauParent.h"

class QLabel;
class Tarte;
class CouleurFiltre;

class PanneauCategorie : public PanneauParent {
    Q_OBJECT

public:
    // One slice's figures as the panel keeps them.
    struct EntreeStatistique {
        Filtre const *prisme = nullptr;
        QString nom;
        int64_t nombre = 0;
        QString texteNombre;
        QString textePourcentage;
        bool principale = true;
        // The row the controller counts the entry at (its child rank).
        int rang = -1;
    };

    PanneauCategorie(CtrlCorrecteur &ctrl, QWidget *parent);
    ~PanneauCategorie() override;

    Filtre const *DonneFiltreCourant() const override;
    void Actualise() override;
    void Reconstruis() override;
    bool AfficheBoutonPourcentage() const override { return true; }

    virtual void Initialise();
    virtual void InitialiseCouleurs();
    // The entry of the slice at the index (-1: none) becomes the prism shown.
    virtual void AppliqueSelection(int index);

    Tarte *DonneTarte() const { return tarte; }
    // The line under an empty pie saying there is nothing to show.
    QLabel *DonneLigneVide() const { return ligneVide; }
    static QString TexteVide();
    QPushButton *DonneBouton() const { return bouton; }
    bool AfficheTout() const { return afficherTout; }
    bool AffichePourcentages() const { return pourcentage; }
    bool EstInitialise() const { return initialise; }
    std::vector<EntreeStatistique> const &DonneEntrees() const { return entrees; }
    // The entries the pie draws, in slice order.
    std::vector<EntreeStatistique> const &DonneEntreesDessinees() const { return dessinees; }
    int64_t DonneTotal() const { return total; }
    QList<QColor> const &DonneCouleurs() const { return couleurs; }
    // The zone that holds the panel; null when none or once it is gone.
    IZonePanneaux *DonneZone() const;

    // The category panel's twelve slice colours, in slice order.
    static QList<QColor> CouleursCategories();
    // A prism's highlight colour as the panels draw it: more saturated, a
    // little darker.
    static QColor AjusteCouleurPrisme(CouleurFiltre const &couleur);
    // The share with one decimal, for the application's locale; 0 for an
    // empty total.
    static QString TexteParPart(int64_t nombre, int64_t total);

public slots:
    virtual void PriseTarteChangeSelection(int index);
    void PriseAfficherToutesLesCategories();
    virtual void PrisePourcentage(bool check);

protected:
    // The entries of a refresh, in the prism's child order, each marked main
    // or not; the controller's figures.
    virtual std::vector<EntreeStatistique> LisEntrees();
    bool eventFilter(QObject *objet, QEvent *evenement) override;
    void resizeEvent(QResizeEvent *evenement) override;
    // The slices of the pie removed and deleted.
    void ViderTarte();
    void AjustePointe(int index, QColor const &couleur, QString const &chaine, int64_t valeur, unsigned etiquette,
                      QString const &infobulle);
    void AjusteHauteurTarte();
    // The empty-state line shown when the pie has nothing to draw.
    void MontreEtatVide();
    // The pie's accessible name after a choice.
    void NommeSelectionAccessible(int index);
    // Whether the zone's current pane shows this panel.
    bool EstPanneauCourant() const;
    void RedessineTexte();

    bool afficherTout = false;
    int nbPrincipales = 0;
    QPushButton *bouton = nullptr;
    QString texteAutres;
    QString texteMoins;
    std::vector<EntreeStatistique> entrees;
    std::vector<EntreeStatistique> dessinees;
    int64_t total = 0;
    QList<QColor> couleurs;
    Tarte *tarte = nullptr;
    QLabel *ligneVide = nullptr;
    bool initialise = false;
    // Whether a refresh with figures has chosen its first slice.
    bool selectionInitiale = false;
    bool pourcentage = false;
    // The zone; DonneZone reads it only while its widget lives.
    IZonePanneaux *zoneInterface = nullptr;
    // The same zone as a plain widget, for its resize events and to know
    // whether it still lives.
    QPointer<QWidget> zoneSurveillee;
};
