#pragma once

// The attributes of an entry as widgets: check boxes and radio buttons in a
// main column, the sub-attribute groups in a second column, long groups in a
// scroll area under both, exclusive choices as drop-down menus on push
// buttons, rows and grids. The sub-panel keeps which attribute depends on
// which, enables, shows or unchecks the dependents when their parent changes,
// and reports every change by SignalTraitModifiay (trait, value). The editors
// fill it between DeconnecteSignaux and ConnecteSignaux, so that filling never
// reports a change. GUI thread only.

#include <cstdint>
#include <map>
#include <vector>

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>

#include "Quorvel/personal-dictionaries-window/PanneauxEditionAbs.h"

class ContextePerso;
class QAbstractButton;
class QPushButton;
class QScrollArea;
class QSpacerItem;
class QVBoxLayout;

// A row cursor over a grid of buttons.
class Tableau {
public:
    virtual ~Tableau();
    virtual void NouvelleLigne() { ++rangee; }
    int32_t rangee = -1;
    int32_t identifiant = 0;
    int32_t colonne = 0;
};

// A titled grid: each button added goes to the next column of the current row.
class GroupeTableau : public QGroupBox, public Tableau {
    Q_OBJECT

public:
    class LayoutGroupeTableau : public QGridLayout {
    public:
        explicit LayoutGroupeTableau(GroupeTableau *groupe);
        void addItem(QLayoutItem *item) override;

    private:
        GroupeTableau *groupe;
    };

    GroupeTableau(QString const &titre, QWidget *parent, int32_t identifiant);
    void NouvelleLigne() override;
    LayoutGroupeTableau *DonneLayout() const { return layoutTableau; }

private:
    LayoutGroupeTableau *layoutTableau;
};

class SousPanneauAttributsQt : public QFrame, public SousPanneauAttributsAbs {
    Q_OBJECT

public:
    SousPanneauAttributsQt(ContextePerso *contexte, QWidget *parent);
    ~SousPanneauAttributsQt() override;

    // ---- What the editors' logic fills ----
    void AjouteBoutonRadio(rdico::AttributDicoPerso const &attribut, bool coche, bool imbrique,
                           int32_t parent) override;
    void AjouteCaseACocher(rdico::AttributDicoPerso const &attribut, bool coche, bool imbrique, int32_t parent,
                           bool actif) override;
    void AjouteSousAttributUnique(rdico::AttributDicoPerso const &attribut, bool coche, int32_t parent) override;
    void AjouteSeparateur(UniChaine const &texte, int32_t numero) override;
    void OuvreGroupeSousAttributs(UniChaine const &texte, uint32_t trait, bool coche) override;
    void Termine() override { TermineRemplissage(); }
    void Vide() override;
    void AjouteTexteLigne(UniChaineFormatee const &texte, int32_t parent, bool actif) override;

    // ---- The rest of the sub-panel's vocabulary ----
    void AjouteAttributExclusif(rdico::AttributDicoPerso const &attribut, bool coche, bool dansGroupe,
                                int32_t groupe);
    void AjouteAttribut(rdico::AttributDicoPerso const &attribut, bool coche, bool dansGroupe, int32_t groupe,
                        bool actif);
    void AjouteAttributActif(rdico::AttributDicoPerso const &attribut, bool coche, bool dansGroupe, int32_t groupe)
    {
        AjouteAttribut(attribut, coche, dansGroupe, groupe, true);
    }
    void AjouteChoixMenu(rdico::AttributDicoPerso const &attribut, bool coche, bool dansSousCadre, int32_t menu,
                         bool visible);
    void AjouteTexte(UniChaineFormatee const &texte, int32_t groupe, bool actif);
    void AjouteLigne(UniChaine const &libelle, int32_t identifiant, int32_t parent);
    void AjouteGroupeSeparateur(UniChaine const &libelle, int32_t identifiant);
    Tableau *AjouteTableau(UniChaine const &libelle, int32_t identifiant);
    void AjouteGroupeSousAttributs(UniChaine const &libelle, int32_t identifiant, bool visible);
    void AjouteGroupeDefilant(UniChaine const &libelle, int32_t identifiant, bool visible);
    static int DonneHauteurLigne() { return 18; }
    void TermineRemplissage();

    void ConnecteSignaux();
    void DeconnecteSignaux();
    // The reaction to a change: dependents shown, enabled or unchecked, then
    // the signal.
    void MetsEtatTrait(int32_t trait, bool valeur);

    // For the tests and the editors: null when absent.
    QWidget *DonneGroupe(int32_t identifiant) const;
    QWidget *DonneBouton(int32_t cle) const;
    std::vector<int32_t> DonneDependants(int32_t cle) const;
    QScrollArea *DonneZoneDefilante() const { return zoneDefilante; }
    QWidget *DonneColonnePrincipale() const { return colonnePrincipale; }
    QWidget *DonneSecondeColonne() const { return secondeColonne; }

signals:
    void SignalTraitModifiay(int trait, bool valeur);

private slots:
    void PriseAttributModifiay(bool valeur);
    void PriseActionSelectionnay();
    void PriseActualiseTexteBouton(bool coche);

private:
    void AjouteDependant(int32_t cle, int32_t trait);
    QWidget *CreeBouton(rdico::AttributDicoPerso const &attribut, bool coche, bool radio, QWidget *conteneur);
    QGroupBox *CreeBoite(UniChaine const &libelle, int32_t identifiant, QWidget *parent, bool visible, int marge);
    void InscritGroupe(int32_t identifiant, QWidget *widget);
    void AjouteAuConteneur(QWidget *conteneur, QWidget *widget);
    QWidget *ConteneurDe(bool dansGroupe, int32_t groupe) const;
    void AjouteAttributCommun(rdico::AttributDicoPerso const &attribut, bool coche, bool dansGroupe,
                              int32_t groupe, bool radio, bool actif);
    int32_t TraitDe(QObject const *emetteur) const;
    bool EstDansContenuDefilant(QWidget const *widget) const;
    static void VideLayout(QLayout *layout);

    ContextePerso *contexte;
    QWidget *colonnePrincipale = nullptr;
    QWidget *secondeColonne = nullptr;
    QScrollArea *zoneDefilante = nullptr;
    QWidget *contenuDefilant = nullptr;
    std::map<int32_t, QWidget *> boutons;
    std::map<int32_t, std::vector<int32_t>> dependants;
    QSpacerItem *espaceurPrincipal = nullptr;
    QSpacerItem *espaceurSecond = nullptr;
    QSpacerItem *espaceurDefilant = nullptr;
    std::map<int32_t, QWidget *> groupes;
    // The sub-attribute group last opened: the nested items of a parent that
    // has no group of its own go there.
    int32_t dernierGroupeOuvert = 0;
    bool groupeOuvert = false;
};
