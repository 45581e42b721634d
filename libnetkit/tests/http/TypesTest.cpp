// The request description, the reply's error map and the stored proxy choice.

#include <QNetworkProxy>

#include <gtest/gtest.h>

#include "libnetkit/http/BrenmarConnexionPreferencesProxy.h"
#include "libnetkit/http/ReponseRequeteQt.h"
#include "libnetkit/http/RequeteInternet.h"

namespace {

using namespace std::chrono_literals;

// Covers the request as a plain value: its defaults, then a fully changed request taken through
// copy, move construction and move assignment, with the headers checked at each stage.
TEST(RequeteInternet, DefaultsCopiesAndMoves)
{
    RequeteInternet r;
    EXPECT_TRUE(r.DonneUrl().EstVide());
    EXPECT_TRUE(r.DonneTypeContenu().EstVide());
    EXPECT_TRUE(r.DonneEntetesPersonnalisees().empty());
    // One minute unless the caller sets another limit; the 1500ms set below must survive both
    // moves.
    EXPECT_EQ(r.DonneTimeout(), 60000ms);
    EXPECT_TRUE(r.DonneResousRedirection());

    r.MetsUrl(u"https://exemple.test/a");
    r.MetsTypeContenu(u"application/json");
    r.MetsEntetePersonalisee(u"X-Jeton", u"un");
    // A repeated name is appended, not replaced: the list holds un then deux, in the order of the
    // calls.
    r.MetsEntetePersonalisee(u"X-Jeton", u"deux");
    r.MetsTimeout(1500ms);
    r.MetsResousRedirection(false);
    RequeteInternet::Entetes const attendu{{u"X-Jeton", u"un"}, {u"X-Jeton", u"deux"}};
    EXPECT_EQ(r.DonneEntetesPersonnalisees(), attendu);

    RequeteInternet const copie(r);
    EXPECT_EQ(copie.DonneEntetesPersonnalisees(), attendu);
    EXPECT_EQ(copie.DonneUrl(), UniChaine(u"https://exemple.test/a"));

    // The source is read again on purpose: a moved-from request must have an empty header list.
    // Nothing is promised here about its other fields.
    RequeteInternet deplace(std::move(r));
    EXPECT_TRUE(r.DonneEntetesPersonnalisees().empty());
    EXPECT_EQ(deplace.DonneEntetesPersonnalisees(), attendu);
    EXPECT_EQ(deplace.DonneTypeContenu(), UniChaine(u"application/json"));
    EXPECT_EQ(deplace.DonneTimeout(), 1500ms);
    EXPECT_FALSE(deplace.DonneResousRedirection());

    // The target starts with the defaults, so its 60000ms must give way to the 1500ms carried by
    // the source.
    RequeteInternet affecte;
    affecte = std::move(deplace);
    EXPECT_TRUE(deplace.DonneEntetesPersonnalisees().empty());
    EXPECT_EQ(affecte.DonneEntetesPersonnalisees(), attendu);
    EXPECT_EQ(affecte.DonneTimeout(), 1500ms);
}

TEST(ReponseRequeteQt, EveryPlatformErrorHasItsReplyError)
{
    // Six Qt errors have a reply error of their own; the others listed, timeouts and cancellation
    // among them, fall together into eAutreErreur.
    struct Cas {
        QNetworkReply::NetworkError qt;
        ReponseRequete::eErreurRequete attendu;
    } const cas[] = {
        {QNetworkReply::NoError, ReponseRequete::eAucuneErreur},
        {QNetworkReply::ConnectionRefusedError, ReponseRequete::eConnexionRefusee},
        {QNetworkReply::HostNotFoundError, ReponseRequete::eHoteIntrouvable},
        {QNetworkReply::SslHandshakeFailedError, ReponseRequete::eEchecSSL},
        {QNetworkReply::UnknownNetworkError, ReponseRequete::eErreurReseauInconnue},
        {QNetworkReply::ContentNotFoundError, ReponseRequete::eContenuIntrouvable},
        {QNetworkReply::OperationCanceledError, ReponseRequete::eAutreErreur},
        {QNetworkReply::TimeoutError, ReponseRequete::eAutreErreur},
        {QNetworkReply::RemoteHostClosedError, ReponseRequete::eAutreErreur},
        {QNetworkReply::ProxyConnectionRefusedError, ReponseRequete::eAutreErreur},
        {QNetworkReply::InternalServerError, ReponseRequete::eAutreErreur},
        {QNetworkReply::ProtocolFailure, ReponseRequete::eAutreErreur},
    };
    for (Cas const &c : cas) {
        // Every row fails on the same line, so the trace adds the Qt error's number to tell which
        // one broke.
        SCOPED_TRACE(static_cast<int>(c.qt));
        EXPECT_EQ(ReponseRequeteQt::ErreurDepuisQt(c.qt), c.attendu);
    }
    // The values are stored by the main program's signals.
    EXPECT_EQ(sizeof(ReponseRequete::eErreurRequete), sizeof(int));
    // Success is 4, not zero, so the value can't be tested as a boolean. Renumbering the
    // enumeration would change the meaning of stored values.
    EXPECT_EQ(int(ReponseRequete::eAucuneErreur), 4);
}

TEST(ReponseRequeteQt, WithoutWorkerTheGettersAnswerEmptyAtOnce)
{
    // Built directly, with no connection behind it. The reply reports no error and yet isn't
    // finished, so eAucuneErreur alone doesn't mean that an answer came.
    auto r = std::make_shared<ReponseRequeteQt>(RequeteInternet());
    EXPECT_EQ(r->DonneErreur(), ReponseRequete::eAucuneErreur);
    EXPECT_FALSE(r->EstTerminay());
    EXPECT_TRUE(r->DonneContenuReponse().EstVide());
    EXPECT_EQ(r->DonneTailleContenuDisponible(), 0);
    EXPECT_EQ(r->DonneStatusCode(), 0);
    EXPECT_TRUE(r->DonneUrlPosition().EstVide());
    EXPECT_TRUE(r->DonneCookie(u"a").EstVide());
    EXPECT_TRUE(r->DonneEntete(u"Server").EstVide());
    EXPECT_EQ(r->DonneReponseNative(), nullptr);
    // Cancelling needs no worker either: the reply itself remembers it.
    r->AnnuleRequete();
    EXPECT_TRUE(r->EstAnnulay());
}

// The abstract operations that a kind of proxy choice gives.
class Choix : public BrenmarConnexionPreferencesProxy {
public:
    using BrenmarConnexionPreferencesProxy::BrenmarConnexionPreferencesProxy;
    bool EstUtilisable() const override { return true; }
    UniChaine DonneDescription() const override { return DonneServeur(); }
    // Forwards to the base's check of a server name so that the test can call it.
    bool NomValide(UniChaine const &n) const { return nomServeurProxyEstValide(n); }
};

TEST(BrenmarConnexionPreferencesProxy, ProxyOfEachChoice)
{
    Choix defaut;
    EXPECT_EQ(defaut.DonnePort(), 80);
    EXPECT_FALSE(defaut.DonneEstActif());
    EXPECT_FALSE(defaut.DonneEstMaison());
    EXPECT_TRUE(defaut.EstValide());
    // A bare word is refused as a server name, although the default choice as a whole counts as
    // valid.
    EXPECT_FALSE(defaut.NomValide(u"proxy"));
    EXPECT_EQ(defaut.DonneProxyQt().type(), QNetworkProxy::NoProxy);
    // The stored port 80 isn't carried over when the choice gives no proxy: the Qt object keeps
    // port 0.
    EXPECT_EQ(defaut.DonneProxyQt().port(), 0);

    // Custom wins over active, even with an empty server.
    Choix maison;
    maison.MetsEstMaison(true);
    QNetworkProxy p = maison.DonneProxyQt();
    EXPECT_EQ(p.type(), QNetworkProxy::HttpProxy);
    EXPECT_TRUE(p.hostName().isEmpty());
    EXPECT_EQ(p.port(), 80);
    maison.MetsServeur(u"mandataire.test");
    maison.MetsPort(3128);
    // Turning the active flag off leaves the custom proxy in force: the host and port just set
    // still come out.
    maison.MetsEstActif(false);
    p = maison.DonneProxyQt();
    EXPECT_EQ(p.hostName(), QStringLiteral("mandataire.test"));
    EXPECT_EQ(p.port(), 3128);
    EXPECT_TRUE(p.user().isEmpty());

    Choix const copie(&maison);
    EXPECT_TRUE(copie.EstEgal(maison));
    // A null source is accepted and gives the same state as the default constructor. The cast
    // picks the pointer constructor, which a bare nullptr might leave ambiguous.
    Choix const depuisNul(static_cast<BrenmarConnexionPreferencesProxy const *>(nullptr));
    EXPECT_TRUE(depuisNul.EstEgal(defaut));

    // Server, port and custom flag were all changed above, so equality with the default shows that
    // each one is reset, the port from 3128 back to 80.
    maison.Vider();
    EXPECT_TRUE(maison.EstEgal(defaut));
    EXPECT_FALSE(maison.DonneEstMaison());
    EXPECT_FALSE(maison.DonneEstActif());
    EXPECT_EQ(maison.DonnePort(), 80);

    // Each object differs from the default by one field, which shows that equality looks at both
    // the port and the active flag.
    Choix autrePort;
    autrePort.MetsPort(81);
    EXPECT_FALSE(autrePort.EstEgal(defaut));
    Choix actif;
    actif.MetsEstActif(true);
    EXPECT_FALSE(actif.EstEgal(defaut));
}

} // namespace
