#include "Quorvel/shell-windows/FenNouveautes.h"

#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineScript>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libcorekit/platform/FureteurExterne.h"
#include "libnetkit/viewer/DAfficheurHtmlQWebKitGenerique.h"
#include "libnetkit/viewer/DPageHtmlQWebKitGenerique.h"
#include "libnetkit/viewer/OutilsAfficheurHtml.h"

namespace {

QPointer<FenNouveautes> gFenNouveautes;

// Links that leave the program: the web, mail.
bool EstLienSortant(QUrl const &url)
{
    QString const scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") || scheme == QLatin1String("http") || scheme == QLatin1String("mailto");
}

// The page's links leave the program: a navigation to the web or to mail is
// reported (the window opens the browser) and never made in the view; one the
// page starts by itself to anything else but the program's own documents is
// refused.
class PageNouveautes : public DPageHtmlQWebKitGenerique {
public:
    using DPageHtmlQWebKitGenerique::DPageHtmlQWebKitGenerique;

protected:
    bool acceptNavigationRequest(QUrl const &url, NavigationType type, bool isMainFrame) override
    {
        if (EstLienSortant(url)) {
            if (monAfficheur != nullptr && isMainFrame)
                emit monAfficheur->SignalUrlChangay(url);
            return false;
        }
        if (type != NavigationTypeTyped && !OutilsAfficheurHtml::EstDocumentLocal(url))
            return false;
        return DPageHtmlQWebKitGenerique::acceptNavigationRequest(url, type, isMainFrame);
    }
};

class UsinePageNouveautes : public DUsineWebEnginePage {
public:
    using DUsineWebEnginePage::DUsineWebEnginePage;
    DPageHtmlQWebKitGenerique *DonneWebEnginePage(QWebEngineView *vue, QWebEngineProfile *profil) override
    {
        return new PageNouveautes(monAfficheur, vue, profil);
    }
};

} // namespace

FenNouveautes::FenNouveautes() : FenNouveautes(QString(RoutinesQuorvelQt::DonneCheminNouveautees())) {}

FenNouveautes::FenNouveautes(QString const &chemin) : QFrame(nullptr)
{
    setWindowTitle(QString(TraduisPourApplication("Nouveautés")));
    auto *disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    // The page gets no script bridge: scripts run in their own world.
    monAfficheur = new DAfficheurHtmlQWebKitGenerique(this, QWebEngineScript::ApplicationWorld);
    monAfficheur->MetsUsinePage(new UsinePageNouveautes(monAfficheur));
    disposition->addWidget(monAfficheur);
    ChargePage(chemin);
    resize(700, 800);
    connect(monAfficheur, &DAfficheurHtmlQtAbs::SignalUrlChangay, this, [](QUrl url) {
        OutilsAfficheurHtml::TransformeUrlDepuisSchemeBrenmar(url);
        // Only links that leave the program open: the page's own loads (its
        // text, its local pictures) are no link.
        if (!EstLienSortant(url))
            return;
        RoutinesGeneralesQt::LanceFureteurExterne(DonneContexteLocalisationApplication(), DonneLocaleApplication(), url,
                                                  true);
    });
    auto *fermer = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    connect(fermer, &QShortcut::activated, this, &QWidget::close);
}

FenNouveautes::~FenNouveautes() = default;

void FenNouveautes::ChargePage(QString const &chemin)
{
    if (chemin.isEmpty())
        return;
    QFile fichier(chemin);
    if (fichier.size() > kOctetsMaxPage || !fichier.open(QIODevice::ReadOnly))
        return;
    QByteArray const octets = fichier.read(kOctetsMaxPage + 1);
    if (octets.size() > kOctetsMaxPage || octets.isEmpty())
        return;
    // Relative links and images resolve next to the installed file: the viewer
    // takes the folder before the page.
    monAfficheur->PrendsCheminContenu(UniChaine(QFileInfo(fichier).absolutePath()));
    monAfficheur->PrendsHtml(UniChaine(QString::fromUtf8(octets)), false);
}

FenNouveautes *DonneFenNouveautes()
{
    if (gFenNouveautes.isNull())
        gFenNouveautes = new FenNouveautes;
    return gFenNouveautes.data();
}

void LibereFenNouveautes()
{
    delete gFenNouveautes.data();
    gFenNouveautes = nullptr;
}

FenNouveautes *FenNouveautesExistante()
{
    return gFenNouveautes.data();
}
