#include "libnetkit/viewer/DPageHtmlQWebKitGenerique.h"

#include <QPointer>
#include <QTimer>
#include <QWebChannel>
#include <QWebEngineView>

#include "libnetkit/viewer/DAfficheurHtmlQWebKitGenerique.h"
#include "libnetkit/viewer/OutilsAfficheurHtml.h"

DPageHtmlQWebKitGenerique::DPageHtmlQWebKitGenerique(DAfficheurHtmlQWebKitGenerique *afficheur, QWebEngineView *vue,
                                                     QWebEngineProfile *profil)
    : QWebEnginePage(profil, vue), monAfficheur(afficheur)
{
    connect(this, &DPageHtmlQWebKitGenerique::SignalDemandeChargementUrlNouvelleOnglet, this,
            &DPageHtmlQWebKitGenerique::PriseTraiteUrl, Qt::UniqueConnection);
    // The first document is "about:blank", one of the program's.
    AttacheCanal(true);
}

DPageHtmlQWebKitGenerique::~DPageHtmlQWebKitGenerique() = default;

QUrl DPageHtmlQWebKitGenerique::DonneUrl() const
{
    QUrl u = url();
    OutilsAfficheurHtml::TransformeUrlDepuisSchemeBrenmar(u);
    return u;
}

void DPageHtmlQWebKitGenerique::AnnonceTexteLocal(bool local)
{
    // Decided before the navigation starts: the engine does not take a change of
    // channel from inside a navigation request.
    monTexteAnnonce = true;
    AttacheCanal(local);
}

void DPageHtmlQWebKitGenerique::AttacheCanal(bool attache)
{
    if (attache == monCanalAttache)
        return;
    monCanalAttache = attache;
    if (attache && monAfficheur != nullptr && monAfficheur->DonneCanalWeb() != nullptr)
        setWebChannel(monAfficheur->DonneCanalWeb(), monAfficheur->DonneContexteExecutionJs());
    else
        setWebChannel(nullptr);
}

bool DPageHtmlQWebKitGenerique::acceptNavigationRequest(QUrl const &url, NavigationType type, bool isMainFrame)
{
    QUrl transformee = url;
    OutilsAfficheurHtml::TransformeUrlDepuisSchemeBrenmar(transformee);
    // A remote document may not lead the view to the program's files; only the
    // viewer itself (a typed navigation) may.
    if (type != NavigationTypeTyped && OutilsAfficheurHtml::EstUrlDistante(this->url()) &&
        OutilsAfficheurHtml::EstSchemeFichier(url))
        return false;
    if (monAfficheur != nullptr)
        emit monAfficheur->SignalUrlChangay(transformee);
    return PoursuisNavigation(url, type, isMainFrame);
}

bool DPageHtmlQWebKitGenerique::PoursuisNavigation(QUrl const &url, NavigationType type, bool isMainFrame)
{
    if (isMainFrame) {
        bool const annonce = monTexteAnnonce && type == NavigationTypeTyped;
        monTexteAnnonce = false;
        // The page leaves a document of the program for another one: the bridge is
        // withdrawn first, then the navigation is made again without it.
        if (!annonce && monCanalAttache && !OutilsAfficheurHtml::EstDocumentLocal(url)) {
            QPointer<DPageHtmlQWebKitGenerique> garde(this);
            QTimer::singleShot(0, this, [garde, url]() {
                if (!garde)
                    return;
                garde->AttacheCanal(false);
                garde->monTexteAnnonce = true;
                garde->load(url);
            });
            return false;
        }
    }
    return true;
}

bool DPageHtmlQWebKitGenerique::PriseTraiteUrl(QUrl url)
{
    if (monAfficheur != nullptr)
        emit monAfficheur->SignalUrlChangay(url);
    return false;
}

DPageHtmlQWebKitGenerique *DUsineWebEnginePage::DonneWebEnginePage(QWebEngineView *vue, QWebEngineProfile *profil)
{
    return new DPageHtmlQWebKitGenerique(monAfficheur, vue, profil);
}

DUsineWebEnginePage::~DUsineWebEnginePage() = default;
