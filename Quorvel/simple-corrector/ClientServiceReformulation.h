#pragma once

// The rephrasing client of the connector bridge's simple corrector: the same
// online rephrasing service as the corrector window's client, reached from the
// bridge's own I/O threads over HTTPS connections of its own.
//
// Each call builds a client with its TLS context and two connection pools (the
// rephrasing service's host and the account service's host, their addresses
// read from the server-selection file at that call), sends the request, signs
// in again when the service refuses the rephrasing token (renewing the
// account token once when it has expired), and gives the proposals. Nothing
// is reported to the caller but the list: every failure gives an empty list
// and a line of the journal "Reformulation" tagged "CSR-…", which carries the
// error's category, code and message, never a token.
//
// The server's certificate is verified against the system's authorities
// (OpenSSL's default paths, so SSL_CERT_FILE where set) and must name the
// host; TLS 1.2 at least. Without a configured rephrasing service or account
// site nothing is sent.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <boost/asio/io_context.hpp>

#include "LibQuorvel/corrector/CorrecteurAsync.h"

namespace reformulation {

class ClientServiceReformulation {
public:
    ClientServiceReformulation() = delete;

    // The function the simple corrector awaits: the request body (UTF-8 JSON)
    // gives the proposals. It holds a reference to the context, which must
    // outlive every call; delai bounds each network step.
    static correcteur::async::FonctionReformulation
    DonneFonctionRequeteReformulation(boost::asio::io_context &contexte,
                                      std::chrono::milliseconds delai = std::chrono::seconds(15));

    // Whether a rephrasing service and an account site are configured.
    static bool EstConfigure();
};

namespace detail {

// The client's own errors ("erreur_client_refomulation").
enum class eErreurClientReformulation : int {
    NonAuthentifie = 1,
    RecuperationReformulations = 10,
    Indeterminee = 11,
    JetonConsommable = 12,
    AuthentificationServices = 13,
    AuthentificationReformulation = 14,
    CommunicationServices = 20,
    CommunicationReformulation = 21,
    Autre = 99,
};

std::error_category const &CategorieErreurReformulation();
std::error_code FaisErreur(eErreurClientReformulation code);

// A journal line of a failure: "(<tag>) (categorie: <name>, erreur: <value>,
// message: <message>)".
std::string DecritErreur(char const *tag, std::error_code const &erreur);

// The value of the response cookie "__Secure-jeton" among the "Set-Cookie"
// values: the cookie's name is parsed, so the text inside another cookie's
// value never matches. Empty when none.
std::string DonneJetonCookie(std::vector<std::string> const &setCookies);

// The lenient reading of a rephrasing answer: in order, every element of
// "resultat" that is an object holding "text" and "score"; others are
// skipped; a "text" that is no string or a "score" that is no finite number
// stops the reading, keeping what came before. Anything else: empty.
correcteur::async::Reformulations LisReformulations(std::string_view corps);
// The account service's answers: the "code" of an error body; the
// rephrasing application's consumable code; the renewed account token. None
// when the body is not an object of the expected members (a "code" present
// must then be 200).
std::optional<int> LisCodeReponse(std::string_view corps);
std::optional<std::string> LisJetonConsommable(std::string_view corps);
std::optional<std::string> LisJetonRenouvele(std::string_view corps);

} // namespace detail

} // namespace reformulation
