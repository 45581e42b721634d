#pragma once

// The settings panel of the silenced words: on the left the words the user
// told the corrector to keep quiet about, with their category; on the right,
// under "Alertes masquées", the alert the corrector would raise on the
// selected word, as its tooltip shows it. Removing words and saving the
// settings gives them back to the corrector.
//
// The words live in the hidden-alerts document (IProxyProfil); without one the
// list stays empty and saving writes nothing. The rows point to the profile's
// words: they are rebuilt whenever the document announces a change, before
// anything can be saved from them. GUI thread only.

#include <QItemSelection>

#include "libcorekit/settings/GestionnaireNotifications.h"
#include "libcorekit/strings/UniChaine.h"
#include "libguikit/core/FenPanneauMaison.h"

class ContextePerso;
class DAfficheurHtmlAbstraitPourQuorvel;
class MotIgnore;
class WidgetListeEditable;

class FenPreferences_Ignores : public FenPanneauMaison, public ReceveurNotifications {
    Q_OBJECT

public:
    // Builds the panel and puts it into the parent's layout.
    FenPreferences_Ignores(ContextePerso *contextePerso, QWidget *parent);
    ~FenPreferences_Ignores() override;

    // Whether the user removed a word since the panel was built.
    bool EstModifie() const { return modifie; }
    bool EstCharge() const { return charge; }
    WidgetListeEditable *DonneListe() const { return liste; }
    // The alert's viewer: null until the panel is first polished or shown.
    DAfficheurHtmlAbstraitPourQuorvel *DonneAfficheur() const { return afficheur; }
    UniChaine const &DonneTexteAlerte() const { return texteAlerte; }

    void RecoisNotification(UniChaine const &nom) override;
    bool eventFilter(QObject *objet, QEvent *evenement) override;

public slots:
    void PriseSauvegardePreferences() override;
    void PriseIgnoreModifications() override;
    void PriseItemSelectionnay(QItemSelection const &selection, QItemSelection const &deselection);
    void PriseReactiveMotsTus();
    void PriseDernierElementSupprimer();

protected:
    bool event(QEvent *evenement) override;
    void showEvent(QShowEvent *evenement) override;

private:
    void CreeAfficheur();
    void ChargeMotsIgnores();
    void AfficheAlerte(int rangee);

    bool modifie = false;
    bool charge = false;
    bool afficheurCree = false;
    WidgetListeEditable *liste = nullptr;
    DAfficheurHtmlAbstraitPourQuorvel *afficheur = nullptr;
    UniChaine texteAlerte;
    ContextePerso *contextePerso = nullptr;
};
