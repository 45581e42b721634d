#pragma once

// The search field of the filter bar and of the main program's windows: an
// editable DComboBox whose drop-down opens a menu of search modes instead of a
// list. Each mode has a number, a placeholder shown in the empty field while the
// mode is active, and a menu text. An icon at the right end is a magnifier while
// the field is empty (a click opens the menu) and a clear button while it holds
// text (a click empties it); Escape empties it too.
//
// Mode numbers are the caller's; an unknown number asked for is stored as active
// without changing the placeholder. The menu is rebuilt on every change of the
// modes and at every opening. The clear icon (":/Images/boutonNettoyerRecherche.svg")
// comes from the host program's resources; the magnifier is the toolkit's.
//
// GUI thread only.

#include <map>
#include <utility>

#include <QAction>
#include <QMenu>
#include <QPoint>
#include <QString>

#include "libcorekit/strings/UniChaine.h"
#include "libguikit/ExportGuikit.h"
#include "libguikit/core/DComboBox.h"

class QActionGroup;
class QWidgetAction;

class LIBGUIKIT_EXPORT DChampRecherche : public DComboBox {
    Q_OBJECT

public:
    explicit DChampRecherche(QWidget *parent = nullptr);
    ~DChampRecherche() override;

    // Registers a new mode; a number already registered keeps its first texts.
    void AjouteModeRecherche(int mode, UniChaine const &texteIndicatif, UniChaine const &texteMenu);
    // Removes a registered mode; the active number and the placeholder stay.
    void RetireModeRecherche(int mode);
    // Removes every mode and gives back the "Recherche" placeholder; the active
    // number stays.
    void VideToutModeRecherche();
    bool ModeDeRechercheExiste(int mode) const;
    // Stores the number as active; a registered one also gives its placeholder.
    // The menu's check marks follow at its next rebuild.
    void MetsModeActif(int mode);
    int DonneModeActif() const { return modeActif; }
    // The grey title shown at the top of the menu from its next rebuild.
    void MetsTitreGroupeAction(QString const &titre);
    // A new title entry of the menu (a QLabel in a widget action, child of the field).
    QWidgetAction *AjouteTitreGroupeAction(QString const &titre);

    // For the tests and the owners: the mode menu and the icon's rectangle.
    QMenu *PreteMenu() { return &menu; }
    QRect DonneRectIconeAction() const;
    bool TexteEstVide() const { return texteVide; }

    bool eventFilter(QObject *objet, QEvent *evenement) override;

signals:
    void SignalTexteChangay();
    void SignalModeRechercheChangay(int mode);

protected:
    void keyReleaseEvent(QKeyEvent *evenement) override;
    void paintEvent(QPaintEvent *evenement) override;

public:
    void showPopup() override;

private slots:
    void PriseTexteChangay(QString const &texte);
    void PriseActionVide();
    void PriseActionLoupe();
    void PriseModeRechercheTriggered(QAction *action);

private:
    void ActualiseMenuModeRecherche();
    static QString TexteRecherche();

    QActionGroup *groupe = nullptr;
    QAction actionLoupe;
    QAction actionVide;
    QMenu menu;
    int modeActif = 0;
    std::map<int, std::pair<UniChaine, UniChaine>> modes;
    QString titre;
    bool texteVide = true;
    QPoint dernierePosition;
    QWidgetAction *actionTitre = nullptr;
};
