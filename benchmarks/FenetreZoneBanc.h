/*
 * A real QWidget with a layout serves as host, while the interface's queries get fixed answers and
 * its notifications are dropped, so no call changes what a later one returns.
 */
#pragma once

// The least corrector window a correction zone needs in a benchmark: its
// command buttons are plain tool buttons, and everything else does nothing.

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include "Quorvel/correction-zone/IFenetreCorrecteur.h"

namespace bancs {

class FenetreBanc : public QWidget, public IFenetreCorrecteur {
public:
    // Passing this as parent installs the layout on the widget, which then owns it; layout() is
    // non-null from construction on.
    FenetreBanc() { new QVBoxLayout(this); }
    // The command number is ignored. The button has no parent yet, so it leaks unless the caller
    // gives it one or deletes it.
    QToolButton *CreeBoutonCommande(int, int taille) override
    {
        auto *bouton = new QToolButton;
        bouton->setFixedSize(taille, taille);
        return bouton;
    }
    // Null for every command, so callers must not dereference the result.
    QAction *DonneActionCommande(int) const override { return nullptr; }
    void AssocieActionBouton(QToolButton *, QAction *) override {}
    void RemplisMenuCommandes(QMenu *, int, eCommandesCorrecteur, eCommandesCorrecteur) override {}
    bool EstMultiDocument() const override { return false; }
    bool EstModeReformulation() const override { return false; }
    void MetsInterfaceDesactivee(bool) override {}
    void MontreListeDetections(bool) override {}
    void ActualiseActionsEncodage() override {}
    void ActualiseResumeMultiDocument() override {}
    void ActualiseModeCorrection() override {}
    bool RaccourciEstActif(QKeyEvent const *) const override { return false; }
    void MetsActionActive(int, bool) override {}
    void RetireActionDuMenu(int) override {}
    bool ConfirmationDonnee() const override { return false; }
    double DonneFacteurZoom() const override { return 1.0; }
    // Borrowed pointer, valid only as long as this object lives.
    QWidget *DonneWidgetFenetre() override { return this; }
};

} // namespace bancs
