#pragma once

// The menu bar of every module window. Besides the DMenuBar it is, it holds the
// program's works (the dictionaries' works and the language guides), each one
// QAction shown in many places (works menu, tool buttons, context menu); a
// triggered work becomes SignalLanceDictionnaire or SignalLanceGuide. It also
// builds the standard menus of the windows by kind, module type and options.
//
// Identifiers: 0–29 the works, 200–202 and 300–319 the display and help menus
// of the GUI library, 403–470 the window menus. When one identifier is
// recorded twice the later action wins: every window builds its hidden menu
// (kind 0) last, so identifiers 0 and 1 then designate its Ctrl+D and Ctrl+G
// actions. GUI thread only.

#include <functional>

#include <QList>
#include <QMap>
#include <QPointer>

#include "libappcore/connector/InfoMenuQuorvel.h"
#include "libappgui/gui/DMenuBar.h"

class ContextePerso;
class DToolButton;
class FenModuleQt;
class QMenu;
class QToolButton;

class DMenuAvecOuvrages : public DMenuBar {
    Q_OBJECT

public:
    // Menu kinds (the keys of the standard menus in the bar).
    enum eTypeMenu : int {
        kMenuCache = 0, kMenuFichier = 1, kMenuEdition = 4, kMenuOuvrages = 5, kMenuAffichage = 100,
        kMenuAide = 101
    };
    // Option bits of ConstruisMenu; the others are ignored.
    enum eOptionMenu : int { kSansTailleTexte = 2, kAvecEnregistrer = 4, kAvecToutEnregistrer = 8 };

    // The add-in menu description the context menu follows, read each time the
    // menu is about to show.
    using SourceInfoMenu = std::function<InfoMenuQuorvel()>;

    // The context must not be null: the active languages are read from it.
    DMenuAvecOuvrages(QWidget *parent, ContextePerso *contexte);
    ~DMenuAvecOuvrages() override;

    // Builds the menu of that kind, adds it to the bar under the kind and
    // returns it (owned by the bar).
    DMenu *ConstruisMenu(int type, int typeModule, int options);
    // ConstruisMenu with the window's module type, then the window connections.
    DMenu *CreeMenuFenetre(int type, FenModuleQt *fenetre, int options);

    // The action of a work by its add-in menu identifier; null when the work
    // does not exist for that language (0: from the active languages).
    QAction *DonneActionOuvrage(int cle, int langue) const;
    QList<QAction *> DonneActionsOuvrages(bool dictionnaires, int langue) const;
    QAction *DonneActionDictionnaires() const { return DonneActionOuvrage(1, 0); }
    QAction *DonneActionGuides() const { return DonneActionOuvrage(12, 0); }

    void MetsTexteActionBarreLaterale(bool barreAffichee);
    void MetsTexteActionListeDetections(bool listeAffichee);

    void AjouteSousMenuDictionnaires(int cleMenu);
    void AjouteSousMenuGuides(int cleMenu);
    DToolButton *CreeBoutonDictionnaires(QWidget *parent, int tailleMinimale);
    DToolButton *CreeBoutonGuides(QWidget *parent, int tailleMinimale);
    // Fills the drop-down list of one of the two buttons above with the works
    // of a language (1 French, 2 English); anything else changes nothing.
    void PrepareMenuBoutonOuvrage(QToolButton *bouton, int langue);
    void MetsMenuContextuelOuvrages(QMenu *menu);
    void OublieMenuContextuelOuvrages(QMenu *menu);

    DMenu *DonneMenuProduit() const { return monMenuProduit; }
    DMenu *DonneMenuDictionnaires() const { return monMenuDictionnaires; }
    DMenu *DonneMenuGuides() const { return monMenuGuides; }
    ContextePerso *DonneContextePerso() const { return monContexte; }

    // How many entries of the description repeat a shortcut an earlier entry
    // has (a slip in the description; debug builds log each one).
    static int SignaleRaccourcisDoubles(DescriptionDeMenu const *description);

    // Where the add-in menu description comes from (default: the user's file).
    static void MetsSourceInfoMenu(SourceInfoMenu source);

public slots:
    void PriseAjusteMenuContextuelDesOuvrages();
    void PriseActionMoiMeme(int identifiant);
    void PriseMetAJourMenuAffichage();
    // An item of the recent documents: the application opens it.
    void PriseElementRecent(QString chemin);

signals:
    void SignalLanceDictionnaire(int lOuvrage);
    void SignalLanceGuide(int lOuvrage);
    void SignalLanceFavoris();

private:
    void AjouteSousMenuOuvrages(int cleMenu, bool dictionnaires);
    DToolButton *CreeBoutonOuvrage(QWidget *parent, int tailleMinimale, int cle);
    void ConstruisMenuOuvrages(int typeModule);
    void ConstruisMenuAffichage(int typeModule, int options);
    int LangueEffective(int langue) const;
    bool VisuelInstallay() const;

    QMap<int, ElementDeMenu *> mesOuvrages;
    QMap<int, int> mesOuvragesDictionnaires;
    QMap<int, int> mesGuides;
    DMenu *monMenuProduit = nullptr;
    DMenu *monMenuDictionnaires = nullptr;
    DMenu *monMenuGuides = nullptr;
    QPointer<QMenu> monMenuContextuel;
    ContextePerso *monContexte = nullptr;
    bool monVisuelInstallay = false;
};
