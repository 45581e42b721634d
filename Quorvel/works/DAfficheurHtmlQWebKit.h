#pragma once

// The program's HTML viewer: the web kit's viewer with a page that decides
// every navigation, the six command schemes through which page scripts talk
// back (selection state, double click, dictionary, statistics and tooltip
// links, context menu), the script bridge that carries the same commands
// without navigating, and the page's selection state as it was last reported.
// Link clicks are never followed by the engine: the owning window receives them
// as SignalUrlChangay and decides.
//
// GUI thread only.

#include <QPointer>
#include <QObject>
#include <QString>
#include <QUrl>

#include "Quorvel/works/CommandesAfficheur.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "libnetkit/viewer/DAfficheurHtmlQWebKitGenerique.h"
#include "libnetkit/viewer/DPageHtmlQWebKitGenerique.h"

class QTimer;

// The object the pages reach as
// window.channel.objects.InterfaceWebChannelDAfficheurHtmlQWebKit.
class InterfaceWebChannelDAfficheurHtmlQWebKit : public QObject {
    Q_OBJECT

public:
    InterfaceWebChannelDAfficheurHtmlQWebKit();
    ~InterfaceWebChannelDAfficheurHtmlQWebKit() override;

    Q_INVOKABLE void EnvoieSignalTraiteUrlQorvProtocole(QString const &lien);
    Q_INVOKABLE void FindText(QString const &texte, int options, int inutilise);
    Q_INVOKABLE void EnregistrePositionScroll(double x, double y);

signals:
    void SignalUrlQorvProtocole(QUrl lien);
    void SignalFindText(QString texte, int options);
    void SignalEnregistrePositionScroll(double x, double y);
};

class DAfficheurHtmlQWebKit : public DAfficheurHtmlQWebKitGenerique, public DAfficheurHtmlAbstraitPourQuorvel {
    Q_OBJECT

public:
    // The name under which the pages find the bridge.
    static constexpr char kNomInterfaceWebChannel[] = "InterfaceWebChannelDAfficheurHtmlQWebKit";

    DAfficheurHtmlQWebKit(QWidget *parent, WidgetRechercheAbstrait *widgetRecherche);
    ~DAfficheurHtmlQWebKit() override;

    // The command schemes, registered with the engine once per process before
    // it starts, beside the web kit's own.
    static void InstalleSchemesCommandes();

    // ---- DAfficheurHtmlAbstraitPourQuorvel ----
    UniChaine DonneContexteSelection() const override { return maSelection.contexte; }
    int DonnePositionSelection() const override { return maSelection.position; }
    UniChaine DonneFragmentSelection() const override { return maSelection.fragment; }
    eLangue DonneLangueSelection() const override;
    std::unique_ptr<ObjetComplementaireAfficheur> DonneObjetComplementaire() const override { return {}; }
    UniChaine DonneSelectionPourDOM() const override { return UniChaine(); }
    void MetsMenuSelectionPermis(bool permis) override { monMenuSelectionPermis = permis; }
    void MetsIndicateurHote(bool hote) override { monIndicateurHote = hote; }
    void MetsSelectionPourDOM(UniChaine const &etat) override;

    bool MenuSelectionPermis() const { return monMenuSelectionPermis; }
    bool IndicateurHote() const { return monIndicateurHote; }

    // ---- overrides of the generic viewer ----
    UniChaine DonneSelectionTexte() const override { return maSelection.selection; }
    void RechercheTexte(QString const &texte, QWebEnginePage::FindFlags options) override;
    void CallbackNettoyerRecherche() override;
    virtual void DefileVersAncreParScript(QString const &ancre);
    bool eventFilter(QObject *objet, QEvent *evenement) override;
    QSize sizeHint() const override;

    InterfaceWebChannelDAfficheurHtmlQWebKit *DonneInterfaceWebChannel() const { return monInterface; }
    QTimer *DonneMinuterieMenuSelection() const { return maMinuterie; }

    // The decision's context for a page of this viewer.
    CommandesAfficheur::ContexteNavigation DonneContexteNavigation(QUrl const &urlCourante) const;

public slots:
    void PriseTraiteUrlQorvProtocole(QUrl lien);
    void PriseZoom(double facteur) override;

private slots:
    void PriseLienCliquay(QUrl lien);
    void PriseAfficheMenuSelection();
    void PriseSelectionChange();

protected:
    void Initialise() override;

private:
    CommandesAfficheur::EtatSelection maSelection;
    InterfaceWebChannelDAfficheurHtmlQWebKit *monInterface;
    bool monMenuSelectionPermis = true;
    bool monIndicateurHote = false;
    QTimer *maMinuterie;
};

// A page of the program's viewer: each navigation goes through the viewer's
// decision; commands are carried out and refused, refused addresses reported.
class DAfficheurHtmlQWebKitPage : public DPageHtmlQWebKitGenerique {
    Q_OBJECT

public:
    DAfficheurHtmlQWebKitPage(DAfficheurHtmlQWebKit *afficheur, QWebEngineView *vue, QWebEngineProfile *profil);
    ~DAfficheurHtmlQWebKitPage() override;

protected:
    bool acceptNavigationRequest(QUrl const &url, NavigationType type, bool isMainFrame) override;

protected slots:
    bool PriseTraiteUrl(QUrl url);

private:
    // A page may outlive its viewer, kept only until the engine has printed
    // it: it then reaches no viewer.
    QPointer<DAfficheurHtmlQWebKit> monAfficheurProgramme;
};

class DUsineAfficheurHtmlQWebKitPage : public DUsineWebEnginePage {
public:
    explicit DUsineAfficheurHtmlQWebKitPage(DAfficheurHtmlQWebKit *afficheur);
    DPageHtmlQWebKitGenerique *DonneWebEnginePage(QWebEngineView *vue, QWebEngineProfile *profil) override;

private:
    DAfficheurHtmlQWebKit *monAfficheurProgramme;
};
