#pragma once

// The free search's control: a field in which the user types a word to find
// in the text. While the user types, the dictionary's words for the text are
// proposed in a floating list under the field (with a row for the other
// language's results when that language is active); choosing one finds all
// its forms in the text, leaving the field finds the typed text or, from the
// list, its best match. A label under the field counts the results; the free
// search's own settings follow.
//
// GUI thread only; the proposals arrive on it.

#include <memory>

#include <QList>
#include <QStandardItem>

#include "Quorvel/dictionaries/RechercheALaFrappe.h"
#include "Quorvel/prism-panels/PanneauAvecControlesDifferents.h"

class InterfaceRovavo;
class InterfaceRovavo_MotResultat;
class InterfaceUtilisantListeChoixFlottante;
class ListeChoixFlottante;
class QLabel;

namespace PetitesClasses {
class DLineEdit;
}

class PanneauRechercheLibre : public PanneauAvecControlesDifferents, public ReceveurRechercheALaFrappe {
    Q_OBJECT

public:
    PanneauRechercheLibre(IZonePanneaux *zone, CtrlCorrecteur *ctrl, Filtre const *filtre, QWidget *parent);
    ~PanneauRechercheLibre() override;

    void ActualiseControles() override { ActualiseDecompte(); }
    void ChangePropositionsTerminay(RechercheProposition const &requete, MotsResultats resultats) override;

    void AppliqueRecherche();
    void ActualiseDecompte();
    // The count message for n results ("Aucun résultat" for none).
    static QString MessageDecompte(int n);

    PetitesClasses::DLineEdit *DonneChamp() const { return champ; }
    QLabel *DonneDecompte() const { return decompte; }
    ListeChoixFlottante *DonneListe() const { return liste; }
    InterfaceRovavo_MotResultat const *DonneMotChoisi() const { return motChoisi.get(); }

public slots:
    bool PriseGUIVersPrefs(bool coche);

private slots:
    void PriseTraiterTexteEntree();
    void PriseSelectionneItem(QList<std::shared_ptr<QStandardItem>> rangee);

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;
    void showEvent(QShowEvent *evenement) override;
    void hideEvent(QHideEvent *evenement) override;
    void moveEvent(QMoveEvent *evenement) override;

private:
    void ConnecteSignaux();
    void DeconnecteSignaux();
    void LancePropositions(UniChaine const &texte, int langue);

    std::unique_ptr<InterfaceRovavo> interface;
    QLabel *decompte = nullptr;
    PetitesClasses::DLineEdit *champ = nullptr;
    std::unique_ptr<InterfaceRovavo_MotResultat> motChoisi;
    std::unique_ptr<InterfaceUtilisantListeChoixFlottante> utilisateurListe;
    ListeChoixFlottante *liste = nullptr;
    // The last search this panel started (the controller owns it).
    std::weak_ptr<RechercheALaFrappeAsync> rechercheLancee;
};
