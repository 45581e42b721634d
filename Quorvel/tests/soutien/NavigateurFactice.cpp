/*
 * Plays a browser's part in a web sign-in with real HTTP requests and records each hop. Lance
 * notes the command line and copies the scenario under the state's lock, then leaves
 * JoueConnexionWeb to a thread kept in a shared list; that thread adds its hops to the same state
 * once the sign-in has been played. Redirections are followed by hand, so that each becomes a step
 * of its own. The installer's destructor withdraws the opener, then joins the threads.
 */
#include "Quorvel/tests/soutien/NavigateurFactice.h"

#include <thread>
#include <vector>

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

namespace soutien_quorvel {

namespace {

EtapeNavigateur Demande(QNetworkAccessManager &reseau, QUrl const &url)
{
    QNetworkRequest requete(url);
    // With automatic redirection the 302 and its Location would never reach the recorded steps.
    requete.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    requete.setTransferTimeout(15000);
    QNetworkReply *reponse = reseau.get(requete);
    QEventLoop boucle;
    QObject::connect(reponse, &QNetworkReply::finished, &boucle, &QEventLoop::quit);
    // The transfer timeout also ends in finished, so a silent server cannot hold this loop for
    // good.
    boucle.exec();
    EtapeNavigateur etape;
    etape.url = url;
    // Without an HTTP answer the attribute is an invalid QVariant, which toInt turns into 0.
    etape.statut = reponse->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    etape.location = reponse->rawHeader("Location");
    reponse->deleteLater();
    return etape;
}

std::mutex &VerrouFils()
{
    static std::mutex verrou;
    return verrou;
}

std::vector<std::thread> &Fils()
{
    static std::vector<std::thread> fils;
    return fils;
}

} // namespace

QList<EtapeNavigateur> JoueConnexionWeb(QUrl const &adresse, ScenarioNavigateur const &scenario)
{
    QList<EtapeNavigateur> etapes;
    if (!scenario.revient)
        return etapes;
    QNetworkAccessManager reseau;
    reseau.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    EtapeNavigateur const site = Demande(reseau, adresse);
    etapes << site;
    // A missing Location gives an empty QUrl, which is not valid: the hops then stop at the site's
    // own.
    QUrl retour(QString::fromUtf8(site.location));
    if (site.statut != 302 || !retour.isValid())
        return etapes;
    QUrl local = retour;
    local.setQuery(QString());
    local.setPath(QStringLiteral("/"));

    // Declared outside the condition so that the silent connection stays open while the later
    // requests are served.
    std::unique_ptr<QTcpSocket> muette;
    if (scenario.connexionMuette) {
        muette = std::make_unique<QTcpSocket>();
        muette->connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(retour.port()));
        muette->waitForConnected(5000);
    }
    if (scenario.iconeAvant) {
        QUrl icone = local;
        icone.setPath(QStringLiteral("/favicon.ico"));
        etapes << Demande(reseau, icone);
    }
    if (scenario.autreClient) {
        QUrl autre = local;
        autre.setQuery(QStringLiteral("jeton=code-invente-1"));
        etapes << Demande(reseau, autre);
    }
    if (scenario.etatFaux) {
        QUrlQuery requete(retour);
        requete.removeAllQueryItems(QStringLiteral("etat"));
        requete.addQueryItem(QStringLiteral("etat"), QString(43, QLatin1Char('A')));
        retour.setQuery(requete);
    }
    EtapeNavigateur const boucle = Demande(reseau, retour);
    etapes << boucle;
    if (boucle.statut == 302)
        etapes << Demande(reseau, QUrl(QString::fromUtf8(boucle.location)));
    if (muette)
        muette->abort();
    return etapes;
}

bool NavigateurFactice::Lance(QString const &programme, QStringList const &arguments)
{
    ScenarioNavigateur scenario;
    {
        std::lock_guard<std::mutex> garde(etat->verrou);
        etat->lancements << (QStringList{programme} + arguments);
        scenario = etat->scenario;
    }
    if (arguments.isEmpty())
        return true;
    QUrl const adresse(arguments.back(), QUrl::StrictMode);
    std::lock_guard<std::mutex> garde(VerrouFils());
    // The lambda holds its own shared pointer to the state, which therefore outlives the opener if
    // the thread is still running.
    Fils().emplace_back([e = etat, adresse, scenario] {
        QList<EtapeNavigateur> const etapes = JoueConnexionWeb(adresse, scenario);
        std::lock_guard<std::mutex> g(e->verrou);
        e->etapes << etapes;
        ++e->parcours;
    });
    return true;
}

InstallationNavigateurFactice::InstallationNavigateurFactice()
{
    Ouvreur::Remplace(std::make_unique<NavigateurFactice>(etat));
}

InstallationNavigateurFactice::~InstallationNavigateurFactice()
{
    Ouvreur::Remplace(nullptr);
    std::vector<std::thread> fils;
    {
        std::lock_guard<std::mutex> garde(VerrouFils());
        // The list is emptied under the lock but joined outside it, so the lock is not held during
        // the waits.
        fils.swap(Fils());
    }
    for (std::thread &f : fils)
        f.join();
}

} // namespace soutien_quorvel
