#include "libnetkit/viewer/DPageHtmlQWebKitGenerique.h"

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
    monTexteAnnonce = local ? 1 : 0;
    // Withdrawn at once for a remote base: the new document must never see it.
    if (!local)
        AttacheCanal(false);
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
    if (isMainFrame) {
        // A text given by the viewer reaches here under a data URL or under its
        // base: what the viewer announced decides. A data URL that it did not
        // announce is no document of the program.
        bool local = OutilsAfficheurHtml::EstDocumentLocal(url);
        if (monTexteAnnonce >= 0 && type == NavigationTypeTyped)
            local = monTexteAnnonce == 1;
        else if (url.scheme() == QLatin1String("data"))
            local = false;
        AttacheCanal(local);
        monTexteAnnonce = -1;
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
