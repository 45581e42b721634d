/*
 * Checks TLS server certificates and detached file signatures with OpenSSL. Both public checks
 * pass through VerifieChaine, which verifies against a store from MagasinDeConfiance and gives
 * back an OpenSSL error that each check maps to its own result values. The store is built anew
 * each time, from racinesChoisies or, when that is unset, from the system's default paths. That
 * choice, guarded by verrouRacines, is the only state shared between calls. The smart pointers
 * defined first release OpenSSL objects on the many early returns.
 */
#include "libcorekit/platform/Certificats.h"

#include <cerrno>
#include <memory>
#include <mutex>
#include <optional>

#include <QFile>

#include <openssl/bio.h>
// pem.h first: cms.h declares its PEM readers with pem.h's macros.
#include <openssl/pem.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include "libcorekit/platform/RoutinesFichiersBase.h"

namespace RoutinesGeneralesWin {

namespace {

struct LibereX509 {
    void operator()(X509 *x) const { X509_free(x); }
};
struct LibereMagasin {
    void operator()(X509_STORE *m) const { X509_STORE_free(m); }
};
struct LibereContexte {
    void operator()(X509_STORE_CTX *c) const { X509_STORE_CTX_free(c); }
};
// Frees the certificates as well as the stack, so it suits only a stack that owns a reference to
// each of its elements.
struct LiberePile {
    void operator()(STACK_OF(X509) * p) const { sk_X509_pop_free(p, X509_free); }
};
struct LibereBio {
    void operator()(BIO *b) const { BIO_free(b); }
};
struct LibereCms {
    void operator()(CMS_ContentInfo *c) const { CMS_ContentInfo_free(c); }
};
using X509Ptr = std::unique_ptr<X509, LibereX509>;
using MagasinPtr = std::unique_ptr<X509_STORE, LibereMagasin>;
using ContextePtr = std::unique_ptr<X509_STORE_CTX, LibereContexte>;
using PilePtr = std::unique_ptr<STACK_OF(X509), LiberePile>;
using BioPtr = std::unique_ptr<BIO, LibereBio>;
using CmsPtr = std::unique_ptr<CMS_ContentInfo, LibereCms>;

std::mutex verrouRacines;
// Unset means the system's roots. Set but empty is different: no root at all is trusted.
std::optional<std::vector<QByteArray>> racinesChoisies;

X509Ptr Decode(unsigned char const *octets, size_t taille)
{
    if (!octets || taille == 0 || taille > static_cast<size_t>(INT32_MAX))
        return nullptr;
    unsigned char const *p = octets;
    // d2i_X509 moves p past what it has read; octets keeps the start for the comparison that
    // follows.
    X509Ptr x(d2i_X509(nullptr, &p, static_cast<long>(taille)));
    // Trailing bytes mean the buffer is not one certificate.
    if (x && p != octets + taille)
        return nullptr;
    return x;
}

X509Ptr Decode(nbk::TamponMemoire const &tampon)
{
    return Decode(tampon.PreteDonneesBrutes(), tampon.Taille());
}

MagasinPtr MagasinDeConfiance()
{
    MagasinPtr magasin(X509_STORE_new());
    if (!magasin)
        return nullptr;
    // Held while the list is read, since another thread may replace it through
    // MetsRacinesDeConfiance.
    std::lock_guard<std::mutex> garde(verrouRacines);
    if (!racinesChoisies) {
        if (X509_STORE_set_default_paths(magasin.get()) != 1)
            return nullptr;
        return magasin;
    }
    for (QByteArray const &der : *racinesChoisies) {
        // A root that cannot be decoded is skipped. The store takes its own reference, so racine
        // can be freed at the end of each turn.
        X509Ptr racine = Decode(reinterpret_cast<unsigned char const *>(der.constData()), der.size());
        if (racine)
            X509_STORE_add_cert(magasin.get(), racine.get());
    }
    return magasin;
}

PilePtr Pile()
{
    return PilePtr(sk_X509_new_null());
}

// Moves x into the stack. The push adds no reference, hence the release once it has succeeded:
// without it the certificate would be freed twice. On failure x still owns the certificate and
// frees it. A null x gives false and leaves the stack as it was.
bool Ajoute(STACK_OF(X509) * pile, X509Ptr x)
{
    if (!x || !sk_X509_push(pile, x.get()))
        return false;
    x.release();
    return true;
}

// Covers both ends of the validity period, and date fields that cannot be read.
bool EstExpiration(int erreur)
{
    return erreur == X509_V_ERR_CERT_HAS_EXPIRED || erreur == X509_V_ERR_CERT_NOT_YET_VALID ||
           erreur == X509_V_ERR_ERROR_IN_CERT_NOT_BEFORE_FIELD || erreur == X509_V_ERR_ERROR_IN_CERT_NOT_AFTER_FIELD;
}

bool EstRacineInconnue(int erreur)
{
    return erreur == X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT || erreur == X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN ||
           erreur == X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY || erreur == X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT ||
           erreur == X509_V_ERR_CERT_UNTRUSTED;
}

// Verifies the certificate's chain with the given purpose; the OpenSSL error.
int VerifieChaine(X509 *certificat, STACK_OF(X509) * intermediaires, int usage, bool &prepare)
{
    // Tells a check that could not be set up from one that ran and failed, as both may return
    // X509_V_ERR_UNSPECIFIED.
    prepare = false;
    MagasinPtr magasin = MagasinDeConfiance();
    // Declared after the store, so it is destroyed first: the context only borrows the store.
    ContextePtr contexte(X509_STORE_CTX_new());
    if (!magasin || !contexte || X509_STORE_CTX_init(contexte.get(), magasin.get(), certificat, intermediaires) != 1 ||
        X509_STORE_CTX_set_purpose(contexte.get(), usage) != 1)
        return X509_V_ERR_UNSPECIFIED;
    prepare = true;
    if (X509_verify_cert(contexte.get()) == 1)
        return X509_V_OK;
    int const erreur = X509_STORE_CTX_get_error(contexte.get());
    // A failed verification may leave the error at X509_V_OK; passing that on would turn the
    // failure into a success.
    return erreur == X509_V_OK ? X509_V_ERR_UNSPECIFIED : erreur;
}

bool NommeHote(X509 *certificat, QString const &hote)
{
    if (hote.isEmpty())
        return false;
    // OpenSSL takes the address below as a zero-ended string, so a name with an embedded zero
    // would be compared only up to that zero.
    QByteArray const nom = hote.toUtf8();
    if (nom.contains('\0'))
        return false;
    // The parse only decides whether the text is an IP address, and its result is freed at once.
    // Addresses are matched against the certificate's IP entries, other names as DNS names.
    if (ASN1_OCTET_STRING *ip = a2i_IPADDRESS(nom.constData())) {
        ASN1_OCTET_STRING_free(ip);
        return X509_check_ip_asc(certificat, nom.constData(), 0) == 1;
    }
    return X509_check_host(certificat, nom.constData(), static_cast<size_t>(nom.size()), 0, nullptr) == 1;
}

// Takes the first usable name among common name, organisation and e-mail address. An absent,
// unconvertible or empty entry passes on to the next, and an empty string means none was found.
QString NomAffichage(X509 *certificat)
{
    X509_NAME *sujet = X509_get_subject_name(certificat);
    for (int nid : {NID_commonName, NID_organizationName, NID_pkcs9_emailAddress}) {
        int const index = X509_NAME_get_index_by_NID(sujet, nid, -1);
        if (index < 0)
            continue;
        ASN1_STRING *donnee = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(sujet, index));
        unsigned char *utf8 = nullptr;
        // OpenSSL allocates the UTF-8 copy, which must go back through OPENSSL_free; a negative
        // result leaves nothing to free.
        int const n = ASN1_STRING_to_UTF8(&utf8, donnee);
        if (n < 0)
            continue;
        QString const nom = QString::fromUtf8(reinterpret_cast<char const *>(utf8), n);
        OPENSSL_free(utf8);
        if (!nom.isEmpty())
            return nom;
    }
    return QString();
}

CmsPtr LisSignature(QByteArray const &octets)
{
    // The BIO reads octets in place without copying, so the bytes must outlive it.
    BioPtr bio(BIO_new_mem_buf(octets.constData(), static_cast<int>(octets.size())));
    if (!bio)
        return nullptr;
    CmsPtr cms(d2i_CMS_bio(bio.get(), nullptr));
    if (!cms) {
        // The DER attempt has consumed part of the first BIO, so PEM starts over on a new one.
        BioPtr pem(BIO_new_mem_buf(octets.constData(), static_cast<int>(octets.size())));
        if (pem)
            cms.reset(PEM_read_bio_CMS(pem.get(), nullptr, nullptr, nullptr));
    }
    return cms;
}

} // namespace

eErreurValidationCertificat ValideCertificat(nbk::TamponMemoire const &certificat,
                                             std::vector<nbk::TamponMemoire> const &autres, UniChaine const &hote)
{
    X509Ptr serveur = Decode(certificat);
    if (!serveur)
        return CertificatIllisible;
    PilePtr intermediaires = Pile();
    if (!intermediaires)
        return ChaineNonConstruite;
    // The result is ignored on purpose: an undecodable certificate is left out, and matters only
    // if the chain needed it.
    for (auto const &autre : autres)
        Ajoute(intermediaires.get(), Decode(autre));

    bool prepare = false;
    int const erreur = VerifieChaine(serveur.get(), intermediaires.get(), X509_PURPOSE_SSL_SERVER, prepare);
    // The error queue belongs to the thread, and leftovers could mislead later OpenSSL calls. The
    // verdict was read from the context, so clearing loses nothing.
    ERR_clear_error();
    if (!prepare)
        return ChaineNonConstruite;
    // The host is compared only once the chain is valid: an expired certificate for the wrong host
    // gives CertificatExpiray.
    if (erreur == X509_V_OK)
        return NommeHote(serveur.get(), QString(hote)) ? CertificatValide : NomHoteDifferent;
    if (EstExpiration(erreur))
        return CertificatExpiray;
    if (EstRacineInconnue(erreur))
        return RacineNonApprouvay;
    if (erreur == X509_V_ERR_INVALID_PURPOSE)
        return UsageIncorrect;
    return ErreurAutre;
}

bool VerifierSignatureSurFichier(UniChemin const &fichier, char16_t **nomSignataire, int *nomManquant,
                                 long *statutConfiance, unsigned long *erreurSysteme)
{
    QString const chemin = fichier;
    if (chemin.isEmpty() || !RoutinesFichier::FichierExiste(fichier))
        return false;
    long statut = kTrustSignatureAbsente;
    unsigned long erreur = 0;
    // Common exit for failures past this point: fills the outputs the caller asked for, empties
    // the OpenSSL error queue and returns false.
    auto echec = [&](long s, unsigned long e) {
        if (statutConfiance)
            *statutConfiance = s;
        if (erreurSysteme)
            *erreurSysteme = e;
        ERR_clear_error();
        return false;
    };

    QFile donnees(chemin), signature(chemin + QStringLiteral(".sig"));
    // EIO stands in when errno is 0, because 0 in erreurSysteme means verified.
    if (!donnees.open(QIODevice::ReadOnly))
        return echec(kTrustSignatureAbsente, static_cast<unsigned long>(errno ? errno : EIO));
    if (!signature.open(QIODevice::ReadOnly))
        return echec(kTrustSignatureAbsente, static_cast<unsigned long>(ENOENT));
    // Detached signatures are small; a huge one is not one.
    if (signature.size() > (16 << 20))
        return echec(kTrustSignatureAbsente, static_cast<unsigned long>(EFBIG));
    CmsPtr cms = LisSignature(signature.readAll());
    // A signature that carries its own content is refused: it has to be about the bytes of the
    // file read below.
    if (!cms || OBJ_obj2nid(CMS_get0_type(cms.get())) != NID_pkcs7_signed || !CMS_is_detached(cms.get()))
        return echec(kTrustSignatureAbsente, static_cast<unsigned long>(X509_V_ERR_UNSPECIFIED));

    // The signature over the file's bytes first, then the signer's chain.
    QByteArray const contenu = donnees.readAll();
    // Without this test, a read cut short would be reported as a changed file.
    if (donnees.error() != QFileDevice::NoError)
        return echec(kTrustSignatureAbsente, static_cast<unsigned long>(EIO));
    BioPtr bio(BIO_new_mem_buf(contenu.constData(), static_cast<int>(contenu.size())));
    MagasinPtr magasin = MagasinDeConfiance();
    if (!bio || !magasin)
        return echec(kTrustSignataireNonApprouve, static_cast<unsigned long>(X509_V_ERR_UNSPECIFIED));
    // CMS_BINARY keeps line endings from being translated before hashing. The signer's chain is
    // left to VerifieChaine, whose error separates an expired certificate from an unknown root.
    // This call must succeed before CMS_get0_signers can be used.
    if (CMS_verify(cms.get(), nullptr, magasin.get(), bio.get(), nullptr, CMS_BINARY | CMS_NO_SIGNER_CERT_VERIFY) !=
        1)
        return echec(kTrustCondensatIncorrect, static_cast<unsigned long>(X509_V_ERR_CERT_SIGNATURE_FAILURE));

    // A new stack of borrowed certificates: the stack alone is freed.
    STACK_OF(X509) *liste = CMS_get0_signers(cms.get());
    X509 *signataire = liste && sk_X509_num(liste) > 0 ? sk_X509_value(liste, 0) : nullptr;
    int const nombre = liste ? sk_X509_num(liste) : 0;
    // The certificate belongs to the CMS structure; the extra reference is the one signataireTenu
    // will free.
    if (signataire)
        X509_up_ref(signataire);
    sk_X509_free(liste);
    X509Ptr signataireTenu(signataire);
    // Exactly one signer is accepted: two valid signers still give kTrustSignataireNonApprouve.
    if (!signataireTenu || nombre != 1)
        return echec(kTrustSignataireNonApprouve, static_cast<unsigned long>(X509_V_ERR_UNSPECIFIED));

    // Unlike the signers above, these come with a reference each, so PilePtr frees both stack and
    // certificates.
    PilePtr certificats(CMS_get1_certs(cms.get()));
    bool prepare = false;
    // prepare needs no test here: a failed set-up returns X509_V_ERR_UNSPECIFIED, which ends as
    // kTrustSignataireNonApprouve.
    int const verification = VerifieChaine(signataireTenu.get(), certificats.get(), X509_PURPOSE_ANY, prepare);
    if (verification != X509_V_OK) {
        statut = EstExpiration(verification)      ? kTrustCertificatExpire
                 : EstRacineInconnue(verification) ? kTrustRacineNonApprouvee
                                                   : kTrustSignataireNonApprouve;
        erreur = static_cast<unsigned long>(verification);
        return echec(statut, erreur);
    }

    if (statutConfiance)
        *statutConfiance = 0;
    if (erreurSysteme)
        *erreurSysteme = 0;
    if (nomSignataire && nomManquant) {
        *nomManquant = 1;
        // A signer without a usable name does not undo the verification: nomManquant stays 1 and
        // nomSignataire is not touched.
        QString const nom = NomAffichage(signataireTenu.get());
        if (!nom.isEmpty()) {
            // The size counts UTF-16 units, plus one for the closing zero.
            auto *tampon = new char16_t[static_cast<size_t>(nom.size()) + 1];
            std::copy(nom.utf16(), nom.utf16() + nom.size(), tampon);
            tampon[nom.size()] = 0;
            *nomSignataire = tampon;
            *nomManquant = 0;
        }
    }
    ERR_clear_error();
    return true;
}

void MetsRacinesDeConfiance(std::vector<QByteArray> racinesDer)
{
    std::lock_guard<std::mutex> garde(verrouRacines);
    // Applies to stores built from now on; a check that already has its store keeps the earlier
    // roots.
    racinesChoisies = std::move(racinesDer);
}

void RetablisRacinesSysteme()
{
    std::lock_guard<std::mutex> garde(verrouRacines);
    racinesChoisies.reset();
}

} // namespace RoutinesGeneralesWin
