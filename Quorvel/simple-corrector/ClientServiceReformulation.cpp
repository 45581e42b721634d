/*
 * Sends one rephrasing request for a call and, when the service refuses the token, signs in again
 * before one resend. A call runs as a coroutine on its own strand and owns a client with two
 * connection pools, one per host. The token path goes from the stored account token to a one-time
 * code from the account service, then to the cookie the rephrasing service sets in exchange for
 * that code. New tokens are saved in the store before use, and later steps compare the stored
 * token with the refused one, so a token already replaced is reused without network traffic.
 */
#include "Quorvel/simple-corrector/ClientServiceReformulation.h"

#include <cmath>
#include <memory>
#include <mutex>
#include <utility>

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <QString>
#include <QUrl>

#include <nlohmann/json.hpp>

#include "Quorvel/constants/IdentificationProduit.h"
#include "Quorvel/online-account/GestionnaireJetonAuthentification.h"
#include "Quorvel/online-account/JsonCompte.h"
#include "Quorvel/online-account/LiensCompte.h"
#include "Quorvel/rephrasing/ServiceReformulation.h"
#include "libcorekit/platform/Journalisation.h"

namespace reformulation {


namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using detail::eErreurClientReformulation;
using detail::FaisErreur;

using Executeur = asio::any_io_executor;
// The executor type is fixed here because an awaitable can only await another with the same
// executor type; each coroutine and completion token below uses this alias or Executeur itself.
template <typename T>
using Attente = asio::awaitable<T, Executeur>;
using Flux = beast::ssl_stream<beast::tcp_stream>;
using Requete = http::request<http::string_body>;
using ReponseHttp = http::response<http::string_body>;
using Reformulations = correcteur::async::Reformulations;

// With as_tuple a failed operation gives its error code as the first element of a tuple instead of
// throwing, which is why the awaits below unpack their result and test the code by hand.
constexpr auto kSansExceptions = asio::as_tuple(asio::use_awaitable_t<Executeur>());
// Answers beyond this are refused unread.
constexpr std::uint64_t kTailleMaxCorps = std::uint64_t(16) << 20;

DJournalisation const kJournal(u"Reformulation");

void Journalise(char const *tag, std::error_code const &erreur)
{
    Journalisation::AjouteEntree(kJournal, NiveauErreur, detail::DecritErreur(tag, erreur).c_str());
}
void Journalise(char const *tag, eErreurClientReformulation code) { Journalise(tag, FaisErreur(code)); }

// A token may go into a header: printable ASCII without blanks, quotes,
// backslashes, commas or semicolons.
bool Transportable(std::string const &jeton)
{
    // An empty token is refused here, so callers that test Transportable need no separate check
    // for a missing cookie or an empty stored value.
    if (jeton.empty())
        return false;
    // The bytes are read as unsigned: UTF-8 bytes from 0x80 up then fail the 0x7F test, where a
    // signed char would make them negative and refuse them only by the first test.
    for (unsigned char const c : jeton)
        if (c <= 0x20 || c >= 0x7F || c == '"' || c == '\\' || c == ',' || c == ';')
            return false;
    return true;
}

// Percent-encoding of a query value or a form field: letters, digits and
// "-._~" stay.
std::string Encode(std::string_view valeur)
{
    static char const hexa[] = "0123456789ABCDEF";
    std::string sortie;
    // Unsigned bytes keep both table indexes within 0 to 15; a negative char would index before
    // the table.
    for (unsigned char const c : valeur) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            sortie += static_cast<char>(c);
        } else {
            sortie += '%';
            // High half first, then low half: a space (0x20) gives "%20", and "é", two bytes in
            // UTF-8 (0xC3 0xA9), gives "%C3%A9".
            sortie += hexa[c >> 4];
            sortie += hexa[c & 15];
        }
    }
    return sortie;
}

std::string Utf8(UniChaine const &texte) { return QString(texte).toStdString(); }

// Keeps a token that is not stored (nothing) distinct from one stored as an empty string;
// ObtiensJetonReformulation treats the two differently.
std::optional<std::string> Lu(std::optional<UniChaine> const &valeur)
{
    if (!valeur)
        return std::nullopt;
    return Utf8(*valeur);
}

// Host, port and path prefix of a base address.
struct Adresse {
    // The bare host, without brackets even for an IPv6 address, as name resolution and the
    // certificate check need it. The bracketed form goes to champHote.
    std::string hote;
    std::string port;
    // Path put before each request path. It never ends with a slash, since the request paths begin
    // with one.
    std::string prefixe;
    std::string champHote;
};

// Accepts only a valid https address with a host; anything else gives nothing, and the call then
// ends before connecting. The query and the fragment of the base are not kept.
std::optional<Adresse> LisAdresse(UniChaine const &base)
{
    QUrl const url(QString(base), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return std::nullopt;
    Adresse a;
    a.hote = url.host(QUrl::FullyEncoded).toStdString();
    // 443 stands in when the address names no port, and the Host field then omits it. With port
    // 8443 on host "h", champHote is "h:8443"; for the IPv6 host "::1" on 443 it is "[::1]".
    int const port = url.port(443);
    a.port = std::to_string(port);
    QString chemin = url.path(QUrl::FullyEncoded);
    // Every trailing slash goes: "/base//" becomes "/base", and "/" becomes an empty prefix, so
    // "/base" + "/bureau/reformuler" has no doubled slash.
    while (chemin.endsWith(u'/'))
        chemin.chop(1);
    a.prefixe = chemin.toStdString();
    a.champHote = url.host().contains(u':') ? "[" + a.hote + "]" : a.hote;
    if (port != 443)
        a.champHote += ":" + a.port;
    return a;
}

// Either a response with a clear error, or no response and the error that ended the exchange. A
// response of any status counts as a successful exchange, so callers must check the status
// themselves.
struct ResultatEchange {
    std::optional<ReponseHttp> reponse;
    std::error_code erreur;
};

// A value, an error, or neither.
struct ResultatJeton {
    // May hold an empty string, when the store itself holds one, so callers test both that the
    // value is present and that it is not empty.
    std::optional<std::string> valeur;
    std::optional<std::error_code> erreur;
    static ResultatJeton Valeur(std::string v) { return {std::move(v), std::nullopt}; }
    static ResultatJeton Erreur(eErreurClientReformulation c) { return {std::nullopt, FaisErreur(c)}; }
    static ResultatJeton Erreur(std::error_code e) { return {std::nullopt, e}; }
};

// The end of a kept connection by the server: worth one more attempt.
bool FermeeParLeServeur(beast::error_code const &ec)
{
    // The timeout, certificate and body-size errors are not in this list, so they end the exchange
    // at the first occurrence. stream_truncated is a TLS connection closed without its closing
    // message.
    return ec == http::error::end_of_stream || ec == asio::error::eof || ec == asio::error::connection_reset ||
           ec == asio::error::broken_pipe || ec == ssl::error::stream_truncated;
}

// Connections to one host and port, kept between the requests of one call;
// one request at a time per connection; every network step bounded.
class BassinConnexionsAsync {
public:
    BassinConnexionsAsync(Executeur executeur, ssl::context &tls, Adresse adresse, std::chrono::milliseconds delai)
        : executeur(std::move(executeur)), tls(tls), adresse(std::move(adresse)), delai(delai)
    {
    }

    Adresse const &DonneAdresse() const { return adresse; }

    // Sends the request and reads the whole answer, reconnecting if the server closed the
    // connection. The request is taken by value: it lives in the coroutine's frame and stays
    // intact to be written again on the next attempt.
    Attente<ResultatEchange> AsyncExecuterRequete(Requete requete)
    {
        beast::error_code derniere;
        // The first two attempts may take a kept connection; the third is
        // always a new one.
        for (int essai = 0; essai < 3; ++essai) {
            // Taking a connection removes it from the pool, so a failed one is destroyed at the
            // end of the attempt and never returns. With one stale connection in the pool, attempt
            // 0 takes it and gets end_of_stream, then attempt 1 finds the pool empty and connects
            // anew.
            std::unique_ptr<Flux> flux = essai < 2 ? PrendLibre() : nullptr;
            if (!flux) {
                auto [nouveau, ec] = co_await AsyncNouvelleConnexion();
                // A failure to connect is returned at once; only failures while writing or reading
                // reach the retry test below.
                if (ec)
                    co_return ResultatEchange{std::nullopt, ec};
                flux = std::move(nouveau);
            }
            beast::tcp_stream &couche = beast::get_lowest_layer(*flux);
            couche.expires_after(delai);
            auto [ecEcriture, ecrits] = co_await http::async_write(*flux, requete, kSansExceptions);
            (void)ecrits;
            beast::error_code ec = ecEcriture;
            std::optional<ReponseHttp> reponse;
            if (!ec) {
                beast::flat_buffer tampon;
                http::response_parser<http::string_body> analyseur;
                // The limit must be set before the read starts. A body over it makes the read fail
                // with an error that is not retried.
                analyseur.body_limit(kTailleMaxCorps);
                // The deadline is a fixed point in time, so it is set again before the read;
                // otherwise the answer would have only what the write left of the delay.
                couche.expires_after(delai);
                auto [ecLecture, lus] = co_await http::async_read(*flux, tampon, analyseur, kSansExceptions);
                (void)lus;
                ec = ecLecture;
                if (!ec)
                    reponse = analyseur.release();
            }
            if (!ec) {
                // Clears the deadline before the connection goes idle in the pool; the next
                // request sets its own.
                couche.expires_never();
                auto const connexion = reponse->find(http::field::connection);
                // A connection the server announces it will close must not go back to the pool, or
                // the next request would lose an attempt on it. It is shut down here and destroyed
                // when the coroutine leaves this scope.
                if (connexion != reponse->end() && connexion->value() == "close") {
                    beast::error_code ignore;
                    couche.socket().shutdown(tcp::socket::shutdown_both, ignore);
                } else {
                    Rends(std::move(flux));
                }
                co_return ResultatEchange{std::move(reponse), {}};
            }
            // The stream's timer cancels the step through the TLS layer.
            if (ec == asio::error::operation_aborted)
                ec = beast::error::timeout;
            // Kept after the timeout translation, so that the caller sees a timeout rather than a
            // cancelled operation if this was the last attempt.
            derniere = ec;
            if (!FermeeParLeServeur(ec))
                break;
        }
        co_return ResultatEchange{std::nullopt, derniere};
    }

    // Resolves, connects and performs the TLS handshake in that order; gives a ready stream, or a
    // null one with the error of the step that failed. The stream is not put in the pool here:
    // AsyncExecuterRequete does that once a response has been read.
    Attente<std::pair<std::unique_ptr<Flux>, beast::error_code>> AsyncNouvelleConnexion()
    {
        // The resolver and the stream are built on the call's strand, so their completions run
        // there too.
        tcp::resolver resolveur(executeur);
        auto [ecResolution, adresses] = co_await resolveur.async_resolve(adresse.hote, adresse.port, kSansExceptions);
        if (ecResolution)
            co_return std::pair{std::unique_ptr<Flux>(), ecResolution};
        auto flux = std::make_unique<Flux>(executeur, tls);
        beast::error_code pasAdresse;
        // Parsed only as a test: an error in pasAdresse means the host is a name, which is the
        // case where the server name is sent. The parsed address itself is dropped.
        asio::ip::make_address(adresse.hote, pasAdresse);
        // The name for the server to choose its certificate; an address is not sent.
        if (pasAdresse && !SSL_set_tlsext_host_name(flux->native_handle(), adresse.hote.c_str()))
            co_return std::pair{std::unique_ptr<Flux>(),
                                beast::error_code(static_cast<int>(::ERR_get_error()), asio::error::get_ssl_category())};
        // Must be set before the handshake. The context's verify_peer checks the certificate's
        // chain; this callback adds the check that the certificate names this host, without which
        // a valid certificate for another host would pass.
        flux->set_verify_callback(ssl::host_name_verification(adresse.hote));
        beast::tcp_stream &couche = beast::get_lowest_layer(*flux);
        couche.expires_after(delai);
        auto [ecConnexion, point] = co_await couche.async_connect(adresses, kSansExceptions);
        (void)point;
        if (ecConnexion)
            co_return std::pair{std::unique_ptr<Flux>(), ecConnexion};
        couche.expires_after(delai);
        auto [ecPoignee] = co_await flux->async_handshake(ssl::stream_base::client, kSansExceptions);
        if (ecPoignee == asio::error::operation_aborted)
            ecPoignee = beast::error::timeout;
        if (ecPoignee)
            co_return std::pair{std::unique_ptr<Flux>(), ecPoignee};
        couche.expires_never();
        co_return std::pair{std::move(flux), beast::error_code()};
    }

private:
    std::unique_ptr<Flux> PrendLibre()
    {
        std::lock_guard<std::mutex> garde(verrou);
        if (libres.empty())
            return nullptr;
        // The most recently returned connection is taken first, as it is the one least likely to
        // have been closed by the server while idle.
        std::unique_ptr<Flux> flux = std::move(libres.back());
        libres.pop_back();
        return flux;
    }
    void Rends(std::unique_ptr<Flux> flux)
    {
        std::lock_guard<std::mutex> garde(verrou);
        libres.push_back(std::move(flux));
    }

    Executeur executeur;
    // Only a reference: the context must outlive the pool and its streams, which the member order
    // of Client provides.
    ssl::context &tls;
    // Guards the idle connections, the one state requests of a pool share.
    std::mutex verrou;
    std::vector<std::unique_ptr<Flux>> libres;
    Adresse adresse;
    std::chrono::milliseconds delai;
};

ssl::context ContexteTls()
{
    ssl::context tls(ssl::context::tls_client);
    tls.set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                    ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1 | ssl::context::no_compression);
    // Failure to set the minimum version throws, so no connection is ever made with a context
    // lacking it.
    if (SSL_CTX_set_min_proto_version(tls.native_handle(), TLS1_2_VERSION) != 1)
        throw boost::system::system_error(asio::error::invalid_argument, "context");
    // The system's authorities (OpenSSL's default paths, SSL_CERT_FILE where
    // set); there is no way to turn the checks off.
    tls.set_default_verify_paths();
    tls.set_verify_mode(ssl::verify_peer);
    return tls;
}

// One rephrasing call: its TLS context, its two pools, its token operations.
class Client {
public:
    Client(Executeur brin, Adresse reformulation, Adresse services, std::chrono::milliseconds delai)
        : tls(ContexteTls()), bassinReformulation(brin, tls, std::move(reformulation), delai),
          bassinServices(brin, tls, std::move(services), delai),
          agent(Utf8(DonneAgentUtilisateurProcessus()))
    {
    }

    // Gives the proposals or an empty list. There are three paths: no usable account token ends
    // the call; no usable rephrasing token signs in first and then sends; otherwise the request is
    // sent with the stored token, and a sign-in with one resend follows a 401 or 403.
    Attente<Reformulations> RequeteReformulation(std::string corps)
    {
        std::optional<std::string> compte;
        std::optional<std::string> jeton;
        {
            std::unique_ptr<GestionnaireJetonAuthentification> const magasin = CreeGestionnaireJetonAuthentification();
            compte = Lu(magasin->DonneJetonCompte());
            jeton = Lu(magasin->DonneJetonReformulation());
        }
        if (!compte || !Transportable(*compte)) {
            Journalise("CSR-ERR", eErreurClientReformulation::NonAuthentifie);
            co_return Reformulations{};
        }
        Requete requete = Demande(http::verb::post, bassinReformulation, "/bureau/reformuler");
        requete.set(http::field::content_type, "application/json");
        requete.body() = std::move(corps);
        // Computes Content-Length from the body, so it must come after the body is set. The cookie
        // set later does not change the length.
        requete.prepare_payload();
        if (!jeton || !Transportable(*jeton)) {
            // The empty string says that no token was refused, so a non-empty token saved in the
            // store meanwhile is taken as it is.
            ResultatJeton const nouveau = co_await ObtiensJetonReformulation(*compte, std::string());
            if (nouveau.valeur && !nouveau.valeur->empty())
                co_return co_await RelanceRequeteReformulation(std::move(requete), *nouveau.valeur);
            if (nouveau.erreur && !nouveau.valeur)
                Journalise("CSR-ERR-03", *nouveau.erreur);
            else
                Journalise("CSR-ERR-02", eErreurClientReformulation::Autre);
            co_return Reformulations{};
        }
        requete.set(http::field::cookie, "__Secure-jeton=" + *jeton);
        // A copy is sent, as the request is needed again for the resend if the token is refused.
        ResultatEchange const echange = co_await bassinReformulation.AsyncExecuterRequete(requete);
        if (echange.reponse) {
            unsigned const statut = echange.reponse->result_int();
            // Only 401 and 403 lead to a new sign-in. Any other status but 200, such as 500, gives
            // an empty list without a second request.
            if (statut == 200)
                co_return detail::LisReformulations(echange.reponse->body());
            if (statut != 401 && statut != 403)
                co_return Reformulations{};
            ResultatJeton const nouveau = co_await ObtiensJetonReformulation(*compte, *jeton);
            if (nouveau.valeur && !nouveau.valeur->empty())
                co_return co_await RelanceRequeteReformulation(std::move(requete), *nouveau.valeur);
            // Reached with an empty value: with "A" refused and an empty string in the store, the
            // two differ, so the stored empty string comes back as the value.
            if (nouveau.valeur)
                Journalisation::AjouteEntree(kJournal, NiveauInfo, "(CSR-ERR) (échec réauthentification)");
            else if (nouveau.erreur)
                Journalise("CSR-ERR", *nouveau.erreur);
            co_return Reformulations{};
        }
        if (echange.erreur)
            Journalise("CSR-ERR", echange.erreur);
        else
            Journalise("CSR-ERR", eErreurClientReformulation::Autre);
        co_return Reformulations{};
    }

private:
    // Builds the part common to all requests. 11 is Beast's notation for HTTP/1.1, whose
    // connections stay open by default, which the pools rely on. The pool is passed only for its
    // address and must be the one that will send the request.
    Requete Demande(http::verb methode, BassinConnexionsAsync const &bassin, std::string const &chemin) const
    {
        Requete requete{methode, bassin.DonneAdresse().prefixe + chemin, 11};
        requete.set(http::field::host, bassin.DonneAdresse().champHote);
        requete.set(http::field::user_agent, agent);
        return requete;
    }

    // Sends the request once more with the new token. It never signs in again: a second 401 or 403
    // gives an empty list, so a call cannot loop between refusal and sign-in.
    Attente<Reformulations> RelanceRequeteReformulation(Requete requete, std::string jeton)
    {
        if (!Transportable(jeton)) {
            Journalise("CSR-RRR", eErreurClientReformulation::AuthentificationReformulation);
            co_return Reformulations{};
        }
        // set replaces the field, so the refused token's cookie does not remain beside the new
        // one.
        requete.set(http::field::cookie, "__Secure-jeton=" + jeton);
        ResultatEchange const echange = co_await bassinReformulation.AsyncExecuterRequete(std::move(requete));
        if (echange.reponse) {
            if (echange.reponse->result_int() == 200)
                co_return detail::LisReformulations(echange.reponse->body());
            co_return Reformulations{};
        }
        if (echange.erreur)
            Journalise("CSR-RRR", echange.erreur);
        else
            Journalise("CSR-RRR", eErreurClientReformulation::CommunicationReformulation);
        co_return Reformulations{};
    }

    // Gives a rephrasing token other than refuse, from the store if it has one, else by asking the
    // account service for a one-time code and exchanging it in ConnecteReformulation. With "A"
    // refused and "B" stored, "B" is returned without any request.
    Attente<ResultatJeton> ObtiensJetonReformulation(std::string compte, std::string refuse)
    {
        std::optional<std::string> compteStocke;
        std::optional<std::string> jeton;
        {
            // brin is here the mutex member, not the strand executor that bears this name in the
            // constructor. The block releases it before the first co_await, which it must: the
            // coroutine may resume on another thread, and a std::mutex has to be unlocked by the
            // thread that locked it.
            std::lock_guard<std::mutex> garde(brin);
            std::unique_ptr<GestionnaireJetonAuthentification> const magasin = CreeGestionnaireJetonAuthentification();
            compteStocke = Lu(magasin->DonneJetonCompte());
            jeton = Lu(magasin->DonneJetonReformulation());
        }
        if (!compteStocke) {
            Journalise("CSR-RU", eErreurClientReformulation::NonAuthentifie);
            co_return ResultatJeton::Erreur(eErreurClientReformulation::NonAuthentifie);
        }
        // Another call has already obtained a newer token.
        if (jeton && *jeton != refuse)
            co_return ResultatJeton::Valeur(*jeton);
        Requete requete = Demande(http::verb::post, bassinServices, "/api/v1/public/jetons/consommable");
        requete.set(http::field::content_type, "application/x-www-form-urlencoded");
        requete.set(http::field::authorization, "Bearer " + compte);
        requete.body() = "listeApplications[]=reformulation";
        requete.prepare_payload();
        // Sent as a copy: after an account token renewal the same request goes out again through
        // RelanceJetonConsommable, with only its authorization replaced.
        ResultatEchange const echange = co_await bassinServices.AsyncExecuterRequete(requete);
        if (!echange.reponse) {
            if (echange.erreur)
                Journalise("CSR-RU", echange.erreur);
            else
                Journalise("CSR-RU", eErreurClientReformulation::CommunicationServices);
            co_return ResultatJeton::Erreur(eErreurClientReformulation::Indeterminee);
        }
        unsigned const statut = echange.reponse->result_int();
        if (statut == 200) {
            std::optional<std::string> const code = detail::LisJetonConsommable(echange.reponse->body());
            if (code && !code->empty())
                co_return co_await ConnecteReformulation(*code);
            co_return ResultatJeton::Erreur(eErreurClientReformulation::Indeterminee);
        }
        // The account token has expired (service code 121): one renewal.
        if ((statut == 400 || statut == 401) && detail::LisCodeReponse(echange.reponse->body()) == 121) {
            // Receives the account token just refused, so that RenouvelleJetonCompte can tell
            // whether the store already holds another one.
            ResultatJeton const nouveau = co_await RenouvelleJetonCompte(compte);
            if (nouveau.valeur && !nouveau.valeur->empty())
                co_return co_await RelanceJetonConsommable(std::move(requete), *nouveau.valeur);
            if (nouveau.erreur && !nouveau.valeur)
                co_return ResultatJeton::Erreur(*nouveau.erreur);
        }
        co_return ResultatJeton::Erreur(eErreurClientReformulation::Indeterminee);
    }

    // Exchanges the one-time code for the rephrasing token, which comes back as a cookie rather
    // than in the body. The token is saved before it is returned, so later calls start with it.
    Attente<ResultatJeton> ConnecteReformulation(std::string code)
    {
        Requete requete =
            Demande(http::verb::get, bassinReformulation, "/reformulation/utilisateur/connexion?code=" + Encode(code));
        requete.set(http::field::content_type, "application/json");
        ResultatEchange const echange = co_await bassinReformulation.AsyncExecuterRequete(std::move(requete));
        if (echange.reponse && echange.reponse->result_int() == 200) {
            std::vector<std::string> cookies;
            // Each cookie comes in its own Set-Cookie field and there may be several, so all the
            // fields are walked; a single lookup would see just the first.
            for (auto const &champ : echange.reponse->base())
                if (champ.name() == http::field::set_cookie)
                    cookies.emplace_back(champ.value());
            std::string const jeton = detail::DonneJetonCookie(cookies);
            // Also false when the cookie is absent, since DonneJetonCookie then gives an empty
            // string; nothing is saved in that case and the sign-in fails.
            if (Transportable(jeton)) {
                {
                    std::lock_guard<std::mutex> garde(brin);
                    CreeGestionnaireJetonAuthentification()->SauveJetonReformulation(
                        UniChaine(QString::fromStdString(jeton)));
                }
                co_return ResultatJeton::Valeur(jeton);
            }
        } else if (!echange.reponse) {
            if (echange.erreur)
                Journalise("CSR-RJR", echange.erreur);
            else
                Journalise("CSR-RJR", eErreurClientReformulation::CommunicationReformulation);
        }
        co_return ResultatJeton::Erreur(eErreurClientReformulation::AuthentificationReformulation);
    }

    // Second and last request for the one-time code, after a renewal. A refusal here ends in an
    // error whatever its code, so the account token is renewed at most once per sign-in.
    Attente<ResultatJeton> RelanceJetonConsommable(Requete requete, std::string compte)
    {
        // Checked here because the token may come straight from the store, which
        // RenouvelleJetonCompte returns unchecked when it differs from the refused one.
        if (!Transportable(compte))
            co_return ResultatJeton::Erreur(eErreurClientReformulation::Indeterminee);
        requete.set(http::field::authorization, "Bearer " + compte);
        ResultatEchange const echange = co_await bassinServices.AsyncExecuterRequete(std::move(requete));
        if (echange.reponse) {
            std::optional<std::string> const code = echange.reponse->result_int() == 200
                                                        ? detail::LisJetonConsommable(echange.reponse->body())
                                                        : std::nullopt;
            if (code && !code->empty())
                co_return co_await ConnecteReformulation(*code);
        } else if (echange.erreur) {
            Journalise("CSR-RRA", echange.erreur);
        } else {
            Journalise("CSR-RRA", eErreurClientReformulation::CommunicationServices);
        }
        co_return ResultatJeton::Erreur(eErreurClientReformulation::Indeterminee);
    }

    // Gives an account token other than refuse: the stored one if it has changed, else a new one
    // obtained by sending the refused token to the account service, then saved.
    Attente<ResultatJeton> RenouvelleJetonCompte(std::string refuse)
    {
        std::optional<std::string> compte;
        {
            std::lock_guard<std::mutex> garde(brin);
            compte = Lu(CreeGestionnaireJetonAuthentification()->DonneJetonCompte());
        }
        if (!compte) {
            Journalise("CSR-RJSD", eErreurClientReformulation::NonAuthentifie);
            co_return ResultatJeton::Erreur(eErreurClientReformulation::NonAuthentifie);
        }
        // Already renewed by another call.
        if (*compte != refuse)
            co_return ResultatJeton::Valeur(*compte);
        Requete requete = Demande(http::verb::post, bassinServices, "/api/v1/public/jetons/renouvele");
        requete.set(http::field::content_type, "application/x-www-form-urlencoded");
        // Encoded because "+", "&" and "=" have a meaning in a form: "a+b=" is sent as "a%2Bb%3D".
        requete.body() = "jeton=" + Encode(refuse);
        requete.prepare_payload();
        ResultatEchange const echange = co_await bassinServices.AsyncExecuterRequete(std::move(requete));
        if (echange.reponse) {
            std::optional<std::string> const nouveau =
                echange.reponse->result_int() == 200 ? detail::LisJetonRenouvele(echange.reponse->body()) : std::nullopt;
            // Tested before saving, so an answer that could not be used in a header leaves the
            // stored token as it was.
            if (nouveau && Transportable(*nouveau)) {
                {
                    std::lock_guard<std::mutex> garde(brin);
                    CreeGestionnaireJetonAuthentification()->SauveJetonCompte(UniChaine(QString::fromStdString(*nouveau)));
                }
                co_return ResultatJeton::Valeur(*nouveau);
            }
        } else if (echange.erreur) {
            Journalise("CSR-RJSD", echange.erreur);
        } else {
            Journalise("CSR-RJSD", eErreurClientReformulation::CommunicationServices);
        }
        co_return ResultatJeton::Erreur(eErreurClientReformulation::AuthentificationServices);
    }

    // Declared before the pools: members are built in this order and destroyed in reverse, so the
    // context exists before the pools refer to it and outlasts their streams.
    ssl::context tls;
    BassinConnexionsAsync bassinReformulation;
    BassinConnexionsAsync bassinServices;
    // Serialises the token operations' reads of the store and their
    // comparisons with the refused tokens within the call.
    std::mutex brin;
    std::string agent;
};

// One call on its strand: the streams, their timers and the coroutine's steps
// never run at once on two threads of the context.
Attente<Reformulations> Appel(Executeur brin, Adresse reformulation, Adresse services, std::chrono::milliseconds delai,
                              std::string corps)
{
    // The coroutine's frame owns the client until the awaited request ends, so the references its
    // member coroutines hold stay valid. The arguments are taken by value for the same reason.
    auto client = std::make_unique<Client>(brin, std::move(reformulation), std::move(services), delai);
    co_return co_await client->RequeteReformulation(std::move(corps));
}

} // namespace

bool ClientServiceReformulation::EstConfigure() { return ServiceReformulation::EstConfigure(); }

correcteur::async::FonctionReformulation
ClientServiceReformulation::DonneFonctionRequeteReformulation(boost::asio::io_context &contexte,
                                                              std::chrono::milliseconds delai)
{
    // The captures live in the function object, not in the coroutine's frame, so that object must
    // outlive every call started from it.
    return [&contexte, delai](std::string corps) -> Attente<Reformulations> {
        std::optional<Adresse> const reformulation = LisAdresse(ServiceReformulation::DonneUrlServiceReformulation());
        std::optional<Adresse> const services = LisAdresse(DonneUrlSiteWebCompte());
        if (!reformulation || !services) {
            Journalisation::AjouteEntree(kJournal, NiveauInfo, "(CSR-ERR) (aucun service de reformulation configuré)");
            co_return Reformulations{};
        }
        // A new strand for each call: separate calls may run in parallel on the context's threads,
        // while the steps within one call follow one another. The awaiting coroutine resumes on
        // its own executor, not on this strand.
        Executeur const brin = asio::make_strand(contexte);
        co_return co_await asio::co_spawn(brin, Appel(brin, *reformulation, *services, delai, std::move(corps)),
                                          asio::use_awaitable_t<Executeur>());
    };
}

} // namespace reformulation
