#pragma once

// The about window: a frameless picture with a close cross, the edition badge,
// the version (a button that switches between the short and the full version),
// a small tabbed panel (the maker, the scrolling credits, the configuration of
// the language modules, and a development page that Ctrl+Shift+I adds), the
// rights notice and a link to the legal notices. One instance per process:
// closing only hides it, and the next opening shows it on its last tab.

#include <QLabel>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "Quorvel/shell-windows/InfoModule.h"
#include "libcorekit/markup/InterpreteurChaineSemantique.h"

class ContextePerso;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTextBrowser;
class QTimer;

class FenAProposDe : public QLabel {
    Q_OBJECT

public:
    // The version button's two texts.
    static constexpr char16_t kVersionCourte[] = u"v1.1.1";
    static constexpr char16_t kVersionComplete[] = u"12.1.1397";
    // The credits advance one pixel per tick.
    static constexpr int kIntervalleGeneriqueMs = 30;
    // At most this many source identifiers are shown.
    static constexpr int kLignesSourcesMax = 100;

    FenAProposDe(ContextePerso &contexte, QWidget *parent = nullptr);
    ~FenAProposDe() override;

    // The about window's markup: "r" in red, "gris" in grey.
    static InterpreteurChaineSemantique const &DonneInterpreteur();
    // The development page's links of the source identifiers: one
    // "project: <a href=…>identifier</a>" per "project:identifier" line, each
    // line simplified first; lines without an identifier are left out. The
    // host of the links is the source-server setting; when it is empty (the
    // default) or not a host name, the identifiers are shown without links.
    static QString DonneLiensSources(QString const &contenu, QString const &hote);
    // The source-server setting (plain text; empty by default).
    static QString DonneServeurSources();
    static void MetsServeurSources(QString const &hote);
    // Where the source identifiers are read (":/fichiers/SHAProjetsGit"; a
    // test names another file).
    static QString &RessourceSources();

    // The account line of the development page, read again: the window
    // outlives a sign-in or a sign-out.
    void ActualiseIdentifiantCompte();

    // ---- for tests ----
    QTabBar *DonneBarreOnglets() const { return barreOnglets; }
    QStackedWidget *DonnePages() const { return pages; }
    QPushButton *DonneBoutonVersion() const { return boutonVersion; }
    QPushButton *DonneBoutonFermer() const { return boutonFermer; }
    QTextBrowser *DonneVueGenerique() const { return vueGenerique; }
    QTimer *DonneMinuterieGenerique() const { return minuterieGenerique; }
    QLabel *DonneLabelConfiguration() const { return labelConfiguration; }
    QLabel *DonneLabelMentions() const { return labelMentions; }
    QLabel *DonneLabelCopyright() const { return labelCopyright; }
    QWidget *DonnePageDeveloppement() const { return pageDeveloppement; }
    QLabel *DonneLabelBadge() const { return labelBadge; }
    ListeModules const &DonneListeModules() const { return listeModules; }

public slots:
    void PriseAjouteOngletInfosDev();
    // One frame of the credits: one pixel further, back to the top past the end.
    void PriseAnimeGenerique();
    void PriseBoutonInformationsCliquay(int index);
    void PriseBoutonInformationsVersionCliquay();
    void PriseHyperlien(QString lien);
    void PriseLienSiteWebBrenmarCliquay(QUrl const &url);
    void PrisePourSoutienReinitialisationMessagesMemoire();

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;
    void mousePressEvent(QMouseEvent *evenement) override;
    void mouseReleaseEvent(QMouseEvent *evenement) override;
    void mouseMoveEvent(QMouseEvent *evenement) override;
    void keyPressEvent(QKeyEvent *evenement) override;

private:
    QWidget *CreePageFabricant();
    QWidget *CreePageGenerique();
    QWidget *CreePageConfiguration();
    QWidget *CreePageDeveloppement();
    void ChargeGenerique();

    ListeModules listeModules;
    // 1 while the button shows the short version.
    int etatBoutonVersion = 1;
    bool ongletDeveloppementAjoute = false;
    QLabel *labelCopyright = nullptr;
    QLabel *labelMentions = nullptr;
    QLabel *labelConfiguration = nullptr;
    QLabel *labelBadge = nullptr;
    QLabel *labelIdentifiantCompte = nullptr;
    QStackedWidget *pages = nullptr;
    QTabBar *barreOnglets = nullptr;
    QWidget *pageFabricant = nullptr;
    QWidget *pageGenerique = nullptr;
    QWidget *pageConfiguration = nullptr;
    QWidget *pageDeveloppement = nullptr;
    QPushButton *boutonVersion = nullptr;
    QPushButton *boutonFermer = nullptr;
    QTextBrowser *vueGenerique = nullptr;
    QTimer *minuterieGenerique = nullptr;
    bool generiqueNonCharge = true;
    bool deplacement = false;
    QPoint dernierePositionSouris;
    ContextePerso &contexte;
};

// Creates the single instance on first call, then shows it centred on the
// active screen, in front and active; returns it.
FenAProposDe *MontreFenAProposDe(ContextePerso &contexte);
// Deletes the instance, if any.
void LibereFenAProposDe();
// The instance when one exists, else null (never makes one).
FenAProposDe *FenAProposDeExistante();
