#pragma once

#include <vector>

#include <QByteArray>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

// Certificate checks of the HTTPS layer and signature checks of files. A check
// that fails is never reported as a success. Both run on the caller's thread;
// the only shared state is the choice of trusted roots.
namespace RoutinesGeneralesWin {

enum eErreurValidationCertificat : int {
    CertificatValide = 0,    // trusted for server authentication and naming the host
    ErreurAutre = 1,         // any other failure (bad signature in the chain, ...)
    CertificatExpiray = 2,   // a certificate of the chain is outside its validity period
    NomHoteDifferent = 3,    // the certificate does not name the host
    RacineNonApprouvay = 4,  // the chain ends in an untrusted or unknown root
    ChaineNonConstruite = 7, // the check could not be set up
    CertificatIllisible = 8, // the server's certificate cannot be decoded
    UsageIncorrect = 9,      // the certificate is not meant for server authentication
};

// Checks the chain a TLS server presented: its certificate (DER), the others it
// sent (DER each, in any order; undecodable ones are skipped) and the host name
// (a DNS name, or an IP address in its usual text form). The chain is built
// against the trusted roots with the SSL-server purpose; the host is checked
// once the chain is trusted.
eErreurValidationCertificat ValideCertificat(nbk::TamponMemoire const &certificat,
                                             std::vector<nbk::TamponMemoire> const &autres, UniChaine const &hote);

// Trust status values of the signature check (as the platform's HRESULTs).
inline constexpr long kTrustSignatureAbsente = static_cast<long>(static_cast<int32_t>(0x800B0100));  // no signature
inline constexpr long kTrustCondensatIncorrect = static_cast<long>(static_cast<int32_t>(0x80096010)); // file changed
inline constexpr long kTrustRacineNonApprouvee = static_cast<long>(static_cast<int32_t>(0x800B0109));
inline constexpr long kTrustCertificatExpire = static_cast<long>(static_cast<int32_t>(0x800B0101));
inline constexpr long kTrustSignataireNonApprouve = static_cast<long>(static_cast<int32_t>(0x800B0004));

// Checks the detached CMS signature "<file>.sig" (DER, or PEM) of a file: the
// signature must cover the file's bytes and its signer must chain to a trusted
// root. True only when the signature is verified.
// - A missing file: false, nothing written.
// - Otherwise the trust status (0 when verified, else one of the kTrust values)
//   and the system error (0 when verified, else the OpenSSL verification error
//   or the errno of a failed read) are written.
// - When verified and both nomSignataire and nomManquant are given, nomManquant
//   becomes 1, then 0 with the signer's display name (its common name, else its
//   organisation) in *nomSignataire, a zero-ended array the caller deletes with
//   delete[].
bool VerifierSignatureSurFichier(UniChemin const &fichier, char16_t **nomSignataire, int *nomManquant,
                                 long *statutConfiance, unsigned long *erreurSysteme);

// The roots both checks trust: the system's certificate store (the default), or
// exactly the given certificates (DER each) for a closed deployment or a test.
void MetsRacinesDeConfiance(std::vector<QByteArray> racinesDer);
void RetablisRacinesSysteme();

} // namespace RoutinesGeneralesWin
