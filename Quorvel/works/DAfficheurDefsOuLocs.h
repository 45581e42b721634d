#pragma once

// The pane that shows the definitions (or the locutions) of the word chosen in
// a reference window: an HTML page that its dictionaries controller produces,
// shown in the program's HTML viewer. A double click in the page leads to the
// word under the mouse, identified in its context by the engine; a string taken
// from elsewhere is looked up as a headword.
//
// The owner sets the controller after construction and before the first
// update, and calls MetsAJourContenu after it changed the controller's word. A
// hidden pane reloads only when the owner marked it stale. Without an installed
// viewer the pane stays empty.
//
// GUI thread only.

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

class ContextePerso;
class CtrlDictionnaires;
class DAfficheurHtmlAbstraitPourQuorvel;
class DAfficheurHtmlQtAbs;
class WidgetRechercheAbstrait;
class QEvent;

class DAfficheurDefsOuLocs : public QWidget {
    Q_OBJECT

public:
    DAfficheurDefsOuLocs(ContextePerso const *contexte, int type, QWidget *parent,
                         WidgetRechercheAbstrait *widgetRecherche);
    ~DAfficheurDefsOuLocs() override;

    bool DoitAfficher(QEvent *evenement);
    bool PeutCacher();
    // Reloads the page: skipped while hidden and not stale, or without a controller.
    void MetsAJourContenu();

    void MetsSource(CtrlDictionnaires *controleur) { source = controleur; }
    CtrlDictionnaires *DonneSource() const { return source; }
    void MetsARafraichir(bool rafraichir) { aRafraichir = rafraichir; }
    bool EstARafraichir() const { return aRafraichir; }
    int DonneType() const { return type; }
    // Null when no viewer could be made or once its widget is gone.
    DAfficheurHtmlAbstraitPourQuorvel *DonneAfficheur() const;

signals:
    void SignalDoubleCliquay();
    void SignalSelection(QString texte);
    void SignalUrlChangay(QUrl url);
    void SignalPageChargay();

public slots:
    void PriseZoom(double facteur);
    void PriseAnalyseContexte(QString chaine);
    void PrisePrendsChaine(QString chaine);
    void PriseDoubleCliquay(QString texte);
    void PriseUrlChangay(QUrl url);
    void PriseDeplieur(bool deplie);

private:
    int type;
    DAfficheurHtmlAbstraitPourQuorvel *afficheur = nullptr;
    // The viewer's widget, child of the pane: its life tells the viewer's.
    QPointer<DAfficheurHtmlQtAbs> widgetAfficheur;
    bool drapeau1 = false;
    bool drapeau2 = false;
    CtrlDictionnaires *source = nullptr;
    bool aRafraichir = false;
    ContextePerso const *contexte;
};
