#pragma once

// The test host of the corrector window's bars: a widget that is both the
// correction zone (as the bars see it) and the corrector window (its menu-bar
// actions by command number, its button factory, the filling of a button's
// menu). It records what the bars ask in a journal; the controller, when
// there is one, is the test's.

#include <map>
#include <memory>

#include <QAction>
#include <QMenu>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

#include "Quorvel/correction-zone/IServicesZoneTexte.h"
#include "Quorvel/tests/soutien/ZoneNeutre.h"
#include "Quorvel/correction-zone/IFenetreCorrecteur.h"

namespace essais_fenetre {

class HoteBarres : public QWidget, public soutien_quorvel::ZoneNeutre, public IFenetreCorrecteur {
public:
    HoteBarres()
    {
        // The commands the control bar binds its buttons to.
        for (int commande : {1042, 1044, 1025, 979, 977, 981, 988, 990, 992, 984, 998, 986, 987, 1020, 1002, 1004,
                             1006, 1014, 1015}) {
            auto *action = new QAction(QStringLiteral("commande %1").arg(commande), this);
            action->setToolTip(QStringLiteral("infobulle %1").arg(commande));
            actions[commande] = action;
        }
    }

    // ---- The zone: what the bars ask (the rest answers neutrally) ----
    CtrlCorrecteur *DonneCtrlCorrecteur() const override { return ctrl; }
    IFenetreCorrecteur *DonneFenetreDeZone() const override { return const_cast<HoteBarres *>(this); }
    void SelectionnePrismeDeZone(Filtre const *prisme) override
    {
        journal << QStringLiteral("SelectionnePrisme");
        prismeSelectionne = prisme;
    }
    void SignaleLangueCliquay(eLangue langue) override
    {
        journal << QStringLiteral("LangueCliquay %1").arg(static_cast<int>(langue));
    }
    // Asked by both interfaces: one answer.
    bool EstModeReformulation() const override { return false; }

    // ---- IFenetreCorrecteur ----
    QToolButton *CreeBoutonCommande(int commande, int taille) override
    {
        auto *bouton = new QToolButton;
        bouton->setFixedSize(taille, taille);
        AssocieActionBouton(bouton, DonneActionCommande(commande));
        return bouton;
    }
    QAction *DonneActionCommande(int commande) const override
    {
        auto const it = actions.find(commande);
        return it == actions.end() ? nullptr : it->second;
    }
    void AssocieActionBouton(QToolButton *bouton, QAction *action) override
    {
        if (action == nullptr)
            return;
        if (bouton->defaultAction() != action) {
            if (bouton->defaultAction() != nullptr)
                bouton->removeAction(bouton->defaultAction());
            bouton->setDefaultAction(action);
        }
        bouton->setEnabled(action->isEnabled());
        bouton->setToolTip(action->toolTip());
    }
    void RemplisMenuCommandes(QMenu *menu, int genre, eCommandesCorrecteur permises,
                              eCommandesCorrecteur commandes) override
    {
        journal << QStringLiteral("RemplisMenuCommandes %1 %2 %3")
                       .arg(genre)
                       .arg(static_cast<qulonglong>(permises))
                       .arg(static_cast<qulonglong>(commandes));
        menu->clear();
        menu->addAction(QStringLiteral("genre %1").arg(genre));
    }

    // ---- The correction zone's window operations ----
    bool EstMultiDocument() const override { return multiDocument; }
    void MetsInterfaceDesactivee(bool desactivee) override
    {
        journal << QStringLiteral("MetsInterfaceDesactivee %1").arg(int(desactivee));
    }
    void MontreListeDetections(bool montrer) override
    {
        journal << QStringLiteral("MontreListeDetections %1").arg(int(montrer));
    }
    void ActualiseActionsEncodage() override { journal << QStringLiteral("ActualiseActionsEncodage"); }
    void ActualiseResumeMultiDocument() override { journal << QStringLiteral("ActualiseResumeMultiDocument"); }
    void ActualiseModeCorrection() override { journal << QStringLiteral("ActualiseModeCorrection"); }
    bool RaccourciEstActif(QKeyEvent const *) const override { return false; }
    void MetsActionActive(int identifiant, bool active) override
    {
        journal << QStringLiteral("MetsActionActive %1 %2").arg(identifiant).arg(int(active));
    }
    void RetireActionDuMenu(int identifiant) override
    {
        journal << QStringLiteral("RetireActionDuMenu %1").arg(identifiant);
    }
    bool ConfirmationDonnee() const override { return false; }
    double DonneFacteurZoom() const override { return 1.0; }
    QWidget *DonneWidgetFenetre() override { return this; }

    // The command number a button is bound to now (-1: none).
    int CommandeDe(QToolButton const *bouton) const
    {
        for (auto const &[commande, action] : actions)
            if (bouton->defaultAction() == action)
                return commande;
        return -1;
    }

    CtrlCorrecteur *ctrl = nullptr;
    bool multiDocument = false;
    std::map<int, QAction *> actions;
    QStringList journal;
    Filtre const *prismeSelectionne = nullptr;
};

} // namespace essais_fenetre
