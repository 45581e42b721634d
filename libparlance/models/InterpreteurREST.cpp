/*
 * Sends token sequences to a model server as one JSON request, checks the whole answer, and hands
 * each sequence with its table of scores to a prediction function. Analyse drives it: it builds
 * the body, makes the exchange in clear or over TLS, tests the status, then lets
 * LisReponseServeurModele decode the scores. The network steps are asynchronous operations, each
 * run to its end on a local io_context, so the caller blocks but under time limits. Helpers report
 * failure by throwing Echec, which Analyse turns into a stored message and a warning.
 */
#include "libparlance/models/Interpreteurs.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <utility>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <QFile>
#include <QLoggingCategory>
#include <QString>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/markup/Contournement.h"
#include "libcorekit/markup/DocumentJSON.h"

namespace {

Q_LOGGING_CATEGORY(lcServeurModele, "quorvel.parlance.serveurmodele", QtWarningMsg)

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using AnalyseNeuronale::ReglagesServeurModele;

constexpr char kCible[] = "/v1/models/corr:predict";
// A fixed text, so the header sent does not change with the Boost version in use.
constexpr char kAgent[] = "Boost.Beast/349";
constexpr char kTypeContenu[] = "application/x-www-form-urlencoded";
// Far above any classifier's class count: a wider first row is not an answer,
// and the 64 rows of scores stay a few megabytes.
constexpr int kNbClassesMax = 4096;

// Not derived from std::exception, so a catch of that type misses it; Analyse has a separate
// handler.
struct Echec {
    std::string message;
};

// Runs the operation that lancer starts until its handler is called, and gives
// the handler's error code.
template <class Lancer> beast::error_code Attends(asio::io_context &contexte, Lancer lancer)
{
    // This value remains if the handler is never called, so a lost operation shows up as an error
    // rather than a success.
    beast::error_code resultat = asio::error::would_block;
    // The trailing parameters let one handler serve operations that also report a byte count or an
    // endpoint.
    lancer([&resultat](beast::error_code ec, auto &&...) { resultat = ec; });
    // A context whose run has finished stays stopped. Without the restart, the next operation on
    // the same context would return at once with nothing done.
    contexte.restart();
    contexte.run();
    return resultat;
}

std::string Raison(beast::error_code const &ec)
{
    if (ec == beast::error::timeout)
        return "time-out";
    return ec.message();
}

// The addresses of the host, within the connection delay; only loopback ones for
// plain HTTP.
tcp::resolver::results_type Resous(asio::io_context &contexte, ReglagesServeurModele const &r)
{
    tcp::resolver resolveur(contexte);
    // The expiry used elsewhere belongs to the TCP stream and does not cover name resolution, so
    // this step needs its own timer.
    asio::steady_timer minuterie(contexte, r.delaiConnexion);
    bool expire = false;
    // Cancelling the timer also calls this handler, but with an error, so expire is set only when
    // the delay really ran out.
    minuterie.async_wait([&](beast::error_code ec) {
        if (!ec) {
            expire = true;
            resolveur.cancel();
        }
    });
    beast::error_code erreur = asio::error::would_block;
    tcp::resolver::results_type adresses;
    resolveur.async_resolve(r.hote, r.port, [&](beast::error_code ec, tcp::resolver::results_type resultats) {
        erreur = ec;
        adresses = std::move(resultats);
        // Without this, run() would wait for the rest of the delay even after a quick resolution.
        minuterie.cancel();
    });
    contexte.restart();
    contexte.run();
    // Tested before erreur, since cancelling the resolver also leaves an error there and the
    // message would then hide the real cause.
    if (expire)
        throw Echec{"the host name was not resolved in time"};
    if (erreur)
        throw Echec{"the host name was not resolved: " + erreur.message()};
    return adresses;
}

// With bouclageSeul, endpoints outside this machine are dropped. EstHoteBouclage accepts a name
// such as localhost from its text alone, so what the name resolves to has to be filtered here.
std::vector<tcp::endpoint> Adresses(tcp::resolver::results_type const &resultats, bool bouclageSeul)
{
    std::vector<tcp::endpoint> adresses;
    for (auto const &entree : resultats)
        if (!bouclageSeul || entree.endpoint().address().is_loopback())
            adresses.push_back(entree.endpoint());
    if (adresses.empty())
        throw Echec{bouclageSeul ? "the host has no loopback address, and plain HTTP is only used on this machine"
                                 : "the host has no address"};
    return adresses;
}

void Connecte(asio::io_context &contexte, beast::tcp_stream &flux, std::vector<tcp::endpoint> const &adresses,
              ReglagesServeurModele const &r)
{
    // One deadline covers the attempts on all the endpoints together. Resolution has already had a
    // delay of the same length, so reaching the server can take up to twice that value.
    flux.expires_after(r.delaiConnexion);
    beast::error_code const ec = Attends(contexte, [&](auto rappel) { flux.async_connect(adresses, rappel); });
    if (ec)
        throw Echec{"no connection: " + Raison(ec)};
}

http::request<http::string_body> Requete(ReglagesServeurModele const &r, std::string corps)
{
    // The last argument, 11, stands for HTTP/1.1.
    http::request<http::string_body> requete{http::verb::post, kCible, 11};
    // In this order, as the server has always received them.
    requete.set(http::field::host, r.hote);
    requete.set(http::field::user_agent, kAgent);
    requete.set(http::field::content_type, kTypeContenu);
    // Must come before the body is moved into the request, as corps no longer has a dependable
    // size after that.
    requete.set(http::field::content_length, std::to_string(corps.size()));
    requete.body() = std::move(corps);
    return requete;
}

// Sends the request and reads the whole answer within the exchange delay.
template <class Flux>
http::response<http::string_body> Echange(asio::io_context &contexte, Flux &flux, beast::tcp_stream &couche,
                                          http::request<http::string_body> const &requete,
                                          ReglagesServeurModele const &r)
{
    // Set once for both the write and the read, so a slow upload leaves less time for the answer.
    // The deadline lives in the TCP layer, which is why couche is passed beside flux.
    couche.expires_after(r.delaiEchange);
    beast::error_code ec = Attends(contexte, [&](auto rappel) { http::async_write(flux, requete, rappel); });
    if (ec)
        throw Echec{"the request was not sent: " + Raison(ec)};
    beast::flat_buffer tampon;
    http::response_parser<http::string_body> lecteur;
    // Past this size the parser stops with body_limit, so an endless answer cannot fill the
    // memory.
    lecteur.body_limit(r.tailleMaxReponse);
    ec = Attends(contexte, [&](auto rappel) { http::async_read(flux, tampon, lecteur, rappel); });
    if (ec == http::error::body_limit)
        throw Echec{"the answer is larger than " + std::to_string(r.tailleMaxReponse) + " bytes"};
    if (ec)
        throw Echec{"no complete answer: " + Raison(ec)};
    return lecteur.release();
}

void FermeTcp(beast::tcp_stream &flux)
{
    // The overloads that take an error code do not throw. This matters because the function is
    // called from catch blocks that must rethrow the first failure.
    beast::error_code ec;
    flux.socket().shutdown(tcp::socket::shutdown_both, ec);
    // Not connected any more is the end we want.
    flux.socket().close(ec);
}

http::response<http::string_body> EchangeClair(ReglagesServeurModele const &r, std::string corps)
{
    asio::io_context contexte;
    // True restricts the connection to loopback endpoints, as nothing is encrypted on this path.
    std::vector<tcp::endpoint> const adresses = Adresses(Resous(contexte, r), true);
    beast::tcp_stream flux(contexte);
    Connecte(contexte, flux, adresses, r);
    auto const requete = Requete(r, std::move(corps));
    try {
        // The plain stream is its own lowest layer, so it is given twice.
        auto reponse = Echange(contexte, flux, flux, requete, r);
        FermeTcp(flux);
        return reponse;
    } catch (...) {
        FermeTcp(flux);
        throw;
    }
}

http::response<http::string_body> EchangeChiffre(ReglagesServeurModele const &r, std::string corps)
{
    // Declared before the stream that uses it, and so destroyed after it; the same holds for the
    // io_context below.
    asio::ssl::context tls(asio::ssl::context::tls_client);
    // Leaves TLS 1.2 and newer to be negotiated.
    tls.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                    asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1);
    beast::error_code ec;
    // Authorities given in the settings take the place of the system's: when autoritesPem is
    // filled, the default paths are not loaded.
    if (r.autoritesPem.empty())
        tls.set_default_verify_paths(ec);
    else
        tls.add_certificate_authority(asio::buffer(r.autoritesPem), ec);
    if (ec)
        throw Echec{"the trust anchors cannot be read: " + ec.message()};
    tls.set_verify_mode(asio::ssl::verify_peer);

    asio::io_context contexte;
    std::vector<tcp::endpoint> const adresses = Adresses(Resous(contexte, r), false);
    beast::ssl_stream<beast::tcp_stream> flux(contexte, tls);
    beast::error_code pasAdresse;
    // Run just for its error code: success means the host is a literal address, for which no
    // server name is sent.
    asio::ip::make_address(r.hote, pasAdresse);
    // The name for the server to choose its certificate; an address is not sent.
    if (pasAdresse && !SSL_set_tlsext_host_name(flux.native_handle(), r.hote.c_str()))
        throw Echec{"the host name cannot be sent to the server"};
    // Verifying the peer checks the certificate chain; this callback also ties the certificate to
    // the configured host. Without it, a valid certificate issued for another name would be
    // accepted.
    flux.set_verify_callback(asio::ssl::host_name_verification(r.hote));
    // The TLS stream has no timer of its own, so deadlines for the handshake, the exchange and the
    // closing are set on this layer.
    beast::tcp_stream &couche = beast::get_lowest_layer(flux);
    Connecte(contexte, couche, adresses, r);
    try {
        // Gives the handshake a full connection delay of its own, apart from those of resolution
        // and connection.
        couche.expires_after(r.delaiConnexion);
        ec = Attends(contexte, [&](auto rappel) { flux.async_handshake(asio::ssl::stream_base::client, rappel); });
        if (ec)
            throw Echec{"the secure connection failed: " + Raison(ec)};
        auto const requete = Requete(r, std::move(corps));
        auto reponse = Echange(contexte, flux, couche, requete, r);
        // A peer that does not answer the closing notice is no failure.
        couche.expires_after(std::min(r.delaiEchange, std::chrono::milliseconds(1000)));
        // The result is ignored because the answer is already complete. The wait is at most one
        // second: an exchange delay of 400 ms keeps 400, and one of 30000 ms is cut to 1000.
        Attends(contexte, [&](auto rappel) { flux.async_shutdown(rappel); });
        FermeTcp(couche);
        return reponse;
    } catch (...) {
        FermeTcp(couche);
        throw;
    }
}

// The numbers of one answer, checked, before any is handed over.
struct EntreeLue {
    // An offset and not a pointer, because the table grows and may move while later entries are
    // read.
    std::size_t debut = 0; // in the value table
    int nbLignes = 0;
    int nbClasses = 0;
};

} // namespace

namespace AnalyseNeuronale {

// Judges the text alone, without any name lookup. The comparison with localhost is case-sensitive,
// and another name gives false even if it leads to this machine.
bool EstHoteBouclage(std::string const &hote)
{
    if (hote == "localhost" || hote == "localhost.")
        return true;
    beast::error_code ec;
    std::string nu = hote;
    // An IPv6 address may come in brackets, which make_address does not accept. An empty pair of
    // brackets is left as it is and fails the parsing below.
    if (nu.size() > 2 && nu.front() == '[' && nu.back() == ']')
        nu = nu.substr(1, nu.size() - 2);
    asio::ip::address const adresse = asio::ip::make_address(nu, ec);
    return !ec && adresse.is_loopback();
}

// A setting that is absent, or a text that is empty, leaves the default held by the structure.
ReglagesServeurModele ReglagesServeurModele::Lus()
{
    ReglagesServeurModele r;
    UniChaine const section(u"ServeurModele");
    UniChaine texte;
    if (Contournement::LisStr(section, UniChaine(u"Hote"), texte) && !texte.EstVide())
        r.hote = QString(texte).toStdString();
    if (Contournement::LisStr(section, UniChaine(u"Port"), texte) && !texte.EstVide())
        r.port = QString(texte).toStdString();
    bool https = false;
    if (Contournement::LisBool(section, UniChaine(u"Https"), https))
        r.https = https;
    if (Contournement::LisStr(section, UniChaine(u"Autorites"), texte) && !texte.EstVide()) {
        QFile fichier{QString(texte)};
        // When the file cannot be opened, autoritesPem stays empty and EchangeChiffre uses the
        // system's trust paths; the warning is the one sign of it.
        if (fichier.open(QIODevice::ReadOnly))
            r.autoritesPem = fichier.readAll().toStdString();
        else
            qCWarning(lcServeurModele) << "The model server's trust anchors cannot be read:" << QString(texte);
    }
    int ms = 0;
    // Zero and negative delays are ignored, since they would make each step expire at once.
    if (Contournement::LisEntier(section, UniChaine(u"DelaiConnexion"), ms) && ms > 0)
        r.delaiConnexion = std::chrono::milliseconds(ms);
    if (Contournement::LisEntier(section, UniChaine(u"DelaiEchange"), ms) && ms > 0)
        r.delaiEchange = std::chrono::milliseconds(ms);
    return r;
}

InterpreteurREST::InterpreteurREST() : InterpreteurREST(ReglagesServeurModele::Lus()) {}

// Reads no stored settings: https, the authorities and the delays keep the defaults of
// ReglagesServeurModele.
InterpreteurREST::InterpreteurREST(std::string hote, std::string port)
{
    reglages.hote = std::move(hote);
    reglages.port = std::move(port);
}

InterpreteurREST::InterpreteurREST(ReglagesServeurModele r) : reglages(std::move(r)) {}

InterpreteurREST::~InterpreteurREST() = default;

// Writes one instance per sequence, in the same order, which is how LisReponseServeurModele later
// matches scores to sequences. Each instance has two arrays of fixed length: token identifiers,
// and a mask that tells real tokens from filling.
std::string CorpsRequeteServeurModele(Interpreteur::Sequences const &sequences)
{
    DocumentJSON document;
    TableauJSON instances = document.ObjetRacine().AjouteTableau("instances");
    for (uint64_t i = 0; i < sequences.Taille(); ++i) {
        SequenceJetons const &sequence = sequences[i];
        // Tokens beyond kPositions are left out. With 64 positions, a sequence of 3 tokens gives 3
        // identifiers and 61 zeros, and a mask of 3 ones and 61 zeros.
        uint64_t const n = std::min<uint64_t>(sequence.Taille(), InterpreteurREST::kPositions);
        ObjetJSON instance = instances.AjouteObjet();
        TableauJSON ids = instance.AjouteTableau("input_1");
        for (uint64_t t = 0; t < InterpreteurREST::kPositions; ++t)
            ids.AjouteEntier(t < n ? sequence[t]->Id() : 0);
        TableauJSON masque = instance.AjouteTableau("input_2");
        for (uint64_t t = 0; t < InterpreteurREST::kPositions; ++t)
            masque.AjouteEntier(t < n ? 1 : 0);
    }
    nbk::TamponMemoire texte;
    document.EcrisDans(texte);
    return std::string(reinterpret_cast<char const *>(texte.PreteDonneesBrutes()), texte.Taille());
}

// Works in two passes: the first copies the needed numbers into one flat table and may fail, the
// second calls fonction. On false, erreur holds the reason and fonction has not been called.
bool LisReponseServeurModele(std::string_view corps, Interpreteur::Sequences &sequences,
                             FonctionPrediction const &fonction, std::string &erreur)
{
    erreur.clear();
    // A view of the caller's bytes, not a copy.
    nbk::TamponMemoire octets(const_cast<char *>(corps.data()), corps.size(), false);
    DocumentJSON document;
    document.Parse(octets);
    if (!document.EstValide()) {
        erreur = "the answer is not JSON (error " + std::to_string(document.CodeErreur()) + " at byte " +
                 std::to_string(document.PositionErreur()) + ")";
        return false;
    }
    if (document.EstTableau()) {
        erreur = "the answer is not an object";
        return false;
    }
    ObjetJSON racine = document.ObjetRacine();
    if (!racine.EstObjet()) {
        erreur = "the answer is not an object";
        return false;
    }
    TableauJSON predictions = racine.DonneTableau("predictions");
    if (!predictions.EstTableau()) {
        erreur = "the answer has no array \"predictions\"";
        return false;
    }
    uint64_t const nbSequences = sequences.Taille();
    // Extra entries are tolerated and ignored; too few are an error, because the last sequences
    // would have no scores. With no sequences, an empty array is accepted and nothing is decoded.
    if (static_cast<uint64_t>(predictions.Taille()) < nbSequences) {
        erreur = "the answer has " + std::to_string(predictions.Taille()) + " entries for " +
                 std::to_string(nbSequences) + " sequences";
        return false;
    }

    // Every number read and checked before any sequence is decoded, so that a
    // faulty answer leaves all tokens as they were.
    std::vector<float> valeurs;
    std::vector<EntreeLue> entrees(nbSequences);
    for (uint64_t i = 0; i < nbSequences; ++i) {
        int const index = static_cast<int>(i);
        std::string const quelle = "entry " + std::to_string(i);
        TableauJSON lignes = predictions.DonneTableau(index);
        if (!lignes.EstTableau() || lignes.Taille() == 0) {
            erreur = quelle + " is not an array of rows";
            return false;
        }
        // The first row sets the number of classes for its entry; another entry may have a
        // different number.
        TableauJSON premiere = lignes.DonneTableau(0);
        int const c = premiere.Taille();
        if (!premiere.EstTableau() || c == 0) {
            erreur = quelle + " has no scores in its first row";
            return false;
        }
        // Tested before the table is enlarged, so one entry adds at most 64 * 4096 floats, which
        // is 1 MiB.
        if (c > kNbClassesMax) {
            erreur = quelle + " has " + std::to_string(c) + " classes";
            return false;
        }
        uint64_t const nbPositions = std::min<uint64_t>(sequences[i].Taille(), InterpreteurREST::kPositions);
        // Rows beyond the sequence's tokens are not read. For 10 tokens, an answer of 64 rows
        // gives 10 and one of 6 rows gives 6, the missing ones being zero later.
        int const nbLignes = static_cast<int>(std::min<uint64_t>(nbPositions, static_cast<uint64_t>(lignes.Taille())));
        EntreeLue &entree = entrees[i];
        entree.debut = valeurs.size();
        entree.nbLignes = nbLignes;
        entree.nbClasses = c;
        valeurs.resize(valeurs.size() + static_cast<std::size_t>(nbLignes) * static_cast<std::size_t>(c), 0.0f);
        // Taken after the resize, which may have moved the table.
        float *sortie = valeurs.data() + entree.debut;
        for (int j = 0; j < nbLignes; ++j, sortie += c) {
            TableauJSON ligne = lignes.DonneTableau(j);
            if (!ligne.EstTableau()) {
                erreur = quelle + ", row " + std::to_string(j) + " is not an array";
                return false;
            }
            // A longer row is cut at C numbers, a shorter one ends in zeros.
            int const nbLus = std::min(c, ligne.Taille());
            for (int k = 0; k < nbLus; ++k) {
                if (!ligne.EstNombre(k)) {
                    erreur = quelle + ", row " + std::to_string(j) + " holds something other than a number";
                    return false;
                }
                double const v = ligne.DonneDouble(k);
                // The test comes before the conversion, because turning a double beyond the range
                // of float into a float is undefined. A value of 1e39 is refused, as FLT_MAX is
                // about 3.4e38.
                if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(FLT_MAX)) {
                    erreur = quelle + ", row " + std::to_string(j) + " holds a number out of range";
                    return false;
                }
                sortie[k] = static_cast<float>(v);
            }
        }
    }

    // One buffer serves all the sequences, so the pointer given to fonction is valid only during
    // its call.
    std::vector<float> scores;
    for (uint64_t i = 0; i < nbSequences; ++i) {
        EntreeLue const &entree = entrees[i];
        std::size_t const c = static_cast<std::size_t>(entree.nbClasses);
        // The decoders are given 64 positions: rows the answer did not fill are zero.
        scores.assign(InterpreteurREST::kPositions * c, 0.0f);
        // Scores lie row after row: class k at position p is at p * c + k, so with 5 classes,
        // class 3 at position 2 is at index 13.
        std::copy_n(valeurs.data() + entree.debut, static_cast<std::size_t>(entree.nbLignes) * c, scores.data());
        // An exception thrown here leaves the earlier sequences already decoded; the promise of
        // untouched tokens covers faulty answers only.
        fonction(sequences[i], scores.data(), InterpreteurREST::kPositions, entree.nbClasses);
    }
    return true;
}

// The two unnamed parameters have no effect here. The error and the status are reset first, so
// they describe the latest call; they are written without a lock, so one object should serve one
// call at a time.
void InterpreteurREST::Analyse(Sequences &sequences, FonctionPrediction const &fonction, int, bool)
{
    derniereErreur.clear();
    dernierStatut = 0;
    try {
        // Refused before the body is built or any connection is tried, so the text of the
        // sequences does not leave in clear for another machine.
        if (!reglages.https && !EstHoteBouclage(reglages.hote))
            throw Echec{"plain HTTP is only used on this machine; the host needs https"};
        std::string corps = CorpsRequeteServeurModele(sequences);
        http::response<http::string_body> const reponse =
            reglages.https ? EchangeChiffre(reglages, std::move(corps)) : EchangeClair(reglages, std::move(corps));
        // Kept before it is tested, so the status can still be read after a refusal. It stays 0
        // when no complete answer came back.
        dernierStatut = static_cast<int>(reponse.result_int());
        // Redirects are not followed: a 302 counts as an error like a 404 or a 500.
        if (dernierStatut < 200 || dernierStatut > 299)
            throw Echec{"the server answered with an error"};
        std::string erreur;
        if (!LisReponseServeurModele(reponse.body(), sequences, fonction, erreur))
            throw Echec{erreur};
    } catch (Echec const &e) {
        derniereErreur = e.message;
    } catch (std::exception const &e) {
        // The prediction function's own faults too: Analyse never throws.
        derniereErreur = e.what();
    }
    // The failures caught above meet here, so each failed call logs one warning with the host, the
    // port and the status.
    if (!derniereErreur.empty())
        qCWarning(lcServeurModele, "Model server %s port %s, status %d: %s", reglages.hote.c_str(),
                  reglages.port.c_str(), dernierStatut, derniereErreur.c_str());
}

} // namespace AnalyseNeuronale
