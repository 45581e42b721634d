#pragma once

// The dictionaries window as its works see it: the module window that hosts
// the works, with the signals it sends them and the slots that receive theirs,
// its library controller, its headword field, its shared find bar and its
// menu. Its own behaviour (the works list, the history, the pop-over) is the
// window's; the slots here do nothing, so that a window without works can be
// made.
//
// GUI thread only.

#include <QByteArray>
#include <QPoint>
#include <QString>

#include "Quorvel/dictionaries/IFenOuvrages.h"
#include "Quorvel/dictionaries/TypesOuvrages.h"
#include "Quorvel/shell-windows/FenModuleQt.h"

class CtrlBibliotheque;
class CtrlDictionnaires;
class DMenuAvecOuvrages;
struct EtatAbstrait;
class QAbstractItemView;
class QContextMenuEvent;
class QKeyEvent;
class WidgetRechercheAbstrait;

class FenBibliotheque : public FenModuleQt, public IFenOuvrages {
    Q_OBJECT

public:
    explicit FenBibliotheque(ContextePerso *contexte = nullptr);
    ~FenBibliotheque() override;

    // Not owned; null until given.
    CtrlBibliotheque *DonneCtrlBibliotheque() const { return ctrlBibliotheque; }
    void MetsCtrlBibliotheque(CtrlBibliotheque *ctrl) { ctrlBibliotheque = ctrl; }
    // The find bar that every work's viewers share; null when none.
    virtual WidgetRechercheAbstrait *DonneWidgetRecherche();
    // The headword field (input-method text typed in a page goes there).
    virtual QWidget *DonneChampVedette();
    // The window's menu bar; null when none.
    virtual DMenuAvecOuvrages *DonneMenuOuvrages();
    // Shows a navigation state (the window takes its own reference); the
    // dictionaries window gives it its meaning.
    virtual void AfficheEtat(EtatAbstrait *etat) { static_cast<void>(etat); }

    // ---- IFenOuvrages ----
    bool TraiteLienInterne(CtrlDictionnaires *ctrl, TypeAction action, ParametresLien const &parametres,
                           ObjetMonoplateforme *source) override;

signals:
    void SignalValeurSeparateurChangay(QByteArray etat);
    void SignalNouvelleRecherche();
    void SignalFermerDialogueRecherche();
    void SignalZoom(double facteur);
    void SignalZoomTactile(double facteur);
    void SignalSelectionnerTout();
    void SignalBasculePanneauSecondaire();

public slots:
    virtual void PriseFermePopOver() {}
    virtual void ChangeVedetteEtOuvrage(QString vedette, QorvDefs::eTypeDictionnaire type);
    virtual void PriseChangeVedetteAvecContexteEtLangue(QString vedette, QString contexte, entier position,
                                                        QorvDefs::eTypeDictionnaire type, QString langue);
    virtual void PriseChangeVedetteAvecFragment(QString chaine, QString fragment, QorvDefs::eTypeDictionnaire type);
    virtual void ChangeTaVedetteAvecContexte(QString vedette, QString contexte, entier position);
    virtual void PriseZoomParLaRoulette(int delta);
    virtual void PriseAfficheMenuContextuelAfficheurHtml(QContextMenuEvent *evenement);
    virtual void PriseAfficheMenuRemplacement() {}
    virtual void PriseMetsAJourListeRemplacement(CtrlDictionnaires *ctrl);
    virtual void PriseRafraichisLaListeOuvrages() {}
    virtual void PriseOuvrePopOverAvecHtml(ParametresQueryString parametres, QString html, QPoint position);
    virtual void PriseClavier(QKeyEvent *evenement);
    // A word of a list work was double-clicked (the engine word result, then
    // Alt, Ctrl or a family list, Shift, and whether to search it).
    virtual void PriseChangeTaVedette(void const *mot, bool alt, bool controle, bool majuscule, bool chercher);
    // The context menu of a list work's rows.
    virtual void PriseAfficheMenuContextuelListe(QContextMenuEvent *evenement, QAbstractItemView *vue);
    // A work asks that the current state go into the history.
    virtual void PriseArchiveTonEtat() {}
    virtual void PriseNoteDoubleCliquay(QString mot);

private:
    CtrlBibliotheque *ctrlBibliotheque = nullptr;
};
