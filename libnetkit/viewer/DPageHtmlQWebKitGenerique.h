#pragma once

#include <QUrl>
#include <QWebEnginePage>

#include "libnetkit/ExportNetkit.h"

class DAfficheurHtmlQWebKitGenerique;
class QWebEngineProfile;
class QWebEngineView;

// The page of a viewer. It reports each navigation to the viewer, keeps remote
// documents away from the program's files and gives the script bridge only to the
// program's own documents: the channel is attached while the main frame shows a
// local document and withdrawn before it goes anywhere else.
class LIBNETKIT_EXPORT DPageHtmlQWebKitGenerique : public QWebEnginePage {
    Q_OBJECT
public:
    DPageHtmlQWebKitGenerique(DAfficheurHtmlQWebKitGenerique *afficheur, QWebEngineView *vue,
                              QWebEngineProfile *profil);
    ~DPageHtmlQWebKitGenerique() override;

    QUrl DonneUrl() const;
    // The viewer is about to give the page a text: whether it is a document of the
    // program (a local or empty base), which decides the bridge for it.
    void AnnonceTexteLocal(bool local);
    bool CanalAttache() const { return monCanalAttache; }

signals:
    void SignalChargementAnnulay();
    void SignalDemandeChargementUrlNouvelleOnglet(QUrl url);

protected:
    bool acceptNavigationRequest(QUrl const &url, NavigationType type, bool isMainFrame) override;

protected slots:
    bool PriseTraiteUrl(QUrl url);

protected:
    void AttacheCanal(bool attache);
    // The end of an accepted navigation: the bridge withdrawn before the main
    // frame leaves the program's documents (the navigation is then made again
    // without it, and this one refused). True when it goes on now.
    bool PoursuisNavigation(QUrl const &url, NavigationType type, bool isMainFrame);

    DAfficheurHtmlQWebKitGenerique *monAfficheur;

private:
    // The viewer decided the bridge for the next navigation it starts.
    bool monTexteAnnonce = false;
    bool monCanalAttache = false;
};

// Makes the pages of a viewer; the main program's derives from it.
class LIBNETKIT_EXPORT DUsineWebEnginePage {
public:
    explicit DUsineWebEnginePage(DAfficheurHtmlQWebKitGenerique *afficheur) : monAfficheur(afficheur) {}
    DUsineWebEnginePage(DUsineWebEnginePage const &) = default;
    DUsineWebEnginePage &operator=(DUsineWebEnginePage const &) = default;
    virtual DPageHtmlQWebKitGenerique *DonneWebEnginePage(QWebEngineView *vue, QWebEngineProfile *profil);
    virtual ~DUsineWebEnginePage();

protected:
    DAfficheurHtmlQWebKitGenerique *monAfficheur;
};
