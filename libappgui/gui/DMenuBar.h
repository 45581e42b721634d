#pragma once

// The menu bar built from menu descriptions: menus placed under integer keys,
// every action of every menu reachable by its identifier, one signal for the
// action chosen, and the recent folders and documents submenus refilled from
// the registry each time their parent menu opens. GUI thread only.

#include <QIcon>
#include <QList>
#include <QMap>
#include <QMenuBar>
#include <QString>

#include "libappgui/ExportAppgui.h"
#include "libappgui/gui/DMenu.h"

class LIBAPPGUI_EXPORT DMenuBar : public QMenuBar {
    Q_OBJECT

public:
    explicit DMenuBar(QWidget *parent = nullptr);
    DMenuBar(QWidget *parent, QList<DescriptionDeMenu *> const &descriptions);
    ~DMenuBar() override;

    void AjouteMenu(int cle, DMenu *menu);
    DMenu *AjouteMenu(int cle, QString const &titre);
    void AjouteSousMenu(int cleMenu, int cleSousMenu, DMenu *sousMenu);
    DMenu *AjouteSousMenu(int cleMenu, int cleSousMenu, QString const &titre, QIcon const &icone);
    void InsereSousMenu(int cleMenu, int identifiantAvant, int cleSousMenu, DMenu *sousMenu);
    DMenu *InsereSousMenu(int cleMenu, int identifiantAvant, int cleSousMenu, QString const &titre,
                          QIcon const &icone);
    void AjouteSeparateur(int cleMenu);
    // Key 0: the action goes on the bar's parent window (its shortcut acts there
    // without any menu entry).
    QAction *AjouteActionAuMenu(int cleMenu, ElementDeMenu const &element);
    QAction *AjouteActionAuMenu(int cleMenu, ElementDeMenu const *element);
    void AjouteActionAuMenu(int cleMenu, int identifiant, QAction *action);
    QAction *EnleveActionDuMenu(int cleMenu, int identifiant);
    // Empties the menu; its actions leave the bar's tables and the menu's.
    void VideActionDuMenu(int cleMenu);
    void ActiveAction(int identifiant, bool active);

    QAction *DonneAction(int identifiant) const;
    DMenu *DonneMenu(int cle) const;
    bool PossedeMenu(int cle) const;
    QList<DMenu *> DonneMenus() const;
    QList<QAction *> PreteToutesLesActions() const;
    // The first identifier of a run of new actions: the proposed one when it
    // is above every identifier in use, else the greatest in use plus one.
    int DonneNouvelleClePourAction(int propose) const;

    void AssocierActionsDuMenu(DMenu const *menu);
    void DesassocierActionsDuMenu(DMenu const *menu);
    // Withdraws the given actions from the bar's tables.
    void OublieActions(QList<QAction *> const &actions);

    void AjouteMenusElementRecent(int cleMenu, int identifiantAvant, bool separateur, int cleDossiers,
                                  int cleDocuments);

signals:
    void SignalAction(int identifiant);
    void SignalMenuElementRecent(QString chemin);

private:
    bool AccepteSousMenu(int cleMenu, int cleSousMenu) const;
    void MajMenusRecent(int cleSousMenu, DMenu::eTypeElementRecent type);

    QMap<int, QAction *> mesActionsParIdentifiant;
    QMap<QAction *, int> mesIdentifiantsParAction;
    QMap<int, DMenu *> mesMenusParCle;
};
