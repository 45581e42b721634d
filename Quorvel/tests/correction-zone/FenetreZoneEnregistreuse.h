/*
 * Gives a ZoneCorrection the window services it calls, without the real main window. A test
 * creates the window, then the zone, and joins them through Accueille; until then the window knows
 * no zone. Queries are answered from fixed values or public fields, and journalled operations are
 * appended in call order, so both their content and their sequence can be checked.
 */
#pragma once

// The recording corrector window of the zone's tests: a widget that holds one
// zone and answers the window operations the zone calls, each written into
// its journal ("MetsInterfaceDesactivee 1", "MontreListeDetections 0").

#include <QKeyEvent>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/correction-zone/IFenetreCorrecteur.h"

namespace essais_zone {

class FenetreZoneEnregistreuse : public QWidget, public IFenetreCorrecteur {
public:
    // A layout built with a widget as parent installs itself on it, so the unnamed object is owned
    // by the window and found again through layout().
    FenetreZoneEnregistreuse() { new QVBoxLayout(this); }

    // The zone becomes the window's one tab.
    void Accueille(ZoneCorrection *nouvelle)
    {
        zone = nouvelle;
        // As a child, the zone is destroyed with the window unless it is deleted earlier.
        zone->setParent(this);
        layout()->addWidget(zone);
        zone->show();
    }

    QToolButton *CreeBoutonCommande(int, int taille) override
    {
        // Created without a parent, so the caller has to place it in a widget or delete it.
        auto *bouton = new QToolButton;
        bouton->setFixedSize(taille, taille);
        return bouton;
    }
    QAction *DonneActionCommande(int) const override { return nullptr; }
    void AssocieActionBouton(QToolButton *, QAction *) override {}
    void RemplisMenuCommandes(QMenu *, int, eCommandesCorrecteur, eCommandesCorrecteur) override {}

    bool EstMultiDocument() const override { return multiDocument; }
    bool EstModeReformulation() const override { return false; }
    void MetsInterfaceDesactivee(bool desactivee) override
    {
        interfaceDesactivee = desactivee;
        journal << QStringLiteral("MetsInterfaceDesactivee %1").arg(int(desactivee));
    }
    void MontreListeDetections(bool montrer) override
    {
        journal << QStringLiteral("MontreListeDetections %1").arg(int(montrer));
        // The panel really is shown or hidden, so tests can check its visibility too. Before
        // Accueille there is no panel to reach, and only the journal line is written.
        if (zone != nullptr)
            zone->DonnePanneauDetections()->setVisible(montrer);
    }
    void ActualiseActionsEncodage() override { journal << QStringLiteral("ActualiseActionsEncodage"); }
    void ActualiseResumeMultiDocument() override { journal << QStringLiteral("ActualiseResumeMultiDocument"); }
    void ActualiseModeCorrection() override { journal << QStringLiteral("ActualiseModeCorrection"); }
    bool RaccourciEstActif(QKeyEvent const *evenement) const override
    {
        // Plain F5 is the one active shortcut; Ctrl+F5 or Shift+F5 gives false.
        return evenement->key() == Qt::Key_F5 && evenement->modifiers() == Qt::NoModifier;
    }
    void MetsActionActive(int identifiant, bool active) override
    {
        // Activating action 12 is written as "MetsActionActive 12 1".
        journal << QStringLiteral("MetsActionActive %1 %2").arg(identifiant).arg(int(active));
    }
    void RetireActionDuMenu(int identifiant) override
    {
        journal << QStringLiteral("RetireActionDuMenu %1").arg(identifiant);
    }
    bool ConfirmationDonnee() const override { return confirmation; }
    double DonneFacteurZoom() const override { return facteurZoom; }
    void ActualiseEtatZoneCourante() override { journal << QStringLiteral("ActualiseEtatZoneCourante"); }
    void ActualiseVueDocuments() override { journal << QStringLiteral("ActualiseVueDocuments"); }
    QWidget *DonneWidgetFenetre() override { return this; }

    // Not reset when the zone is deleted, so MontreListeDetections may be called only while the
    // zone lives.
    ZoneCorrection *zone = nullptr;
    bool multiDocument = false;
    bool confirmation = false;
    bool interfaceDesactivee = false;
    double facteurZoom = 1.0;
    QStringList journal;
};

} // namespace essais_zone
