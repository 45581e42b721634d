/*
 * Mint turns a Modele into a new P-256 key and an X.509 v3 certificate, signed by the issuer
 * passed in or by its own key. The Identite it returns can be the issuer of the next call, so a
 * chain is made from the root down. Copies of an Identite share the same two OpenSSL objects, and
 * its text and DER forms are written afresh at each call. Serial numbers come from one counter
 * shared by the calls.
 */
#pragma once

// The tests' certificate minter: keys, certificate authorities and leaf
// certificates made in memory with OpenSSL 3's C API, for every test program that
// needs a certificate (signature checks, TLS servers on 127.0.0.1). OpenSSL only.

#include <memory>
#include <stdexcept>
#include <string>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace certificats_test {

// A certificate and its key.
struct Identite {
    std::shared_ptr<EVP_PKEY> cle;
    std::shared_ptr<X509> certificat;

    // Given a null pointer, i2d_X509 allocates the buffer itself and returns its length; the bytes
    // are copied out before that buffer is freed.
    std::string Der() const
    {
        unsigned char *p = nullptr;
        int const n = i2d_X509(certificat.get(), &p);
        if (n <= 0)
            throw std::runtime_error("i2d_X509");
        std::string r(reinterpret_cast<char const *>(p), static_cast<std::size_t>(n));
        OPENSSL_free(p);
        return r;
    }
    std::string Pem() const
    {
        return Ecris([this](BIO *b) { return PEM_write_bio_X509(b, certificat.get()); });
    }
    std::string PemCle() const
    {
        return Ecris([this](BIO *b) {
            return PEM_write_bio_PrivateKey(b, cle.get(), nullptr, nullptr, 0, nullptr, nullptr);
        });
    }

private:
    // Runs one PEM writer on a memory BIO. The BIO owns the bytes, so they are copied by length,
    // without counting on a final zero, before it is freed on return.
    template <class F> static std::string Ecris(F ecrire)
    {
        std::unique_ptr<BIO, decltype(&BIO_free)> b(BIO_new(BIO_s_mem()), BIO_free);
        if (!b || ecrire(b.get()) != 1)
            throw std::runtime_error("PEM");
        char *p = nullptr;
        long const n = BIO_get_mem_data(b.get(), &p);
        return std::string(p, static_cast<std::size_t>(n));
    }
};

// The defaults describe a TLS server leaf valid from an hour ago to a day ahead; a debut of -7200
// with a fin of -3600 gives one already expired.
struct Modele {
    Modele(std::string n, bool a = false, std::string u = "serverAuth", std::string d = "", long db = -3600,
           long f = 86400)
        : nom(std::move(n)), autorite(a), usage(std::move(u)), dns(std::move(d)), debut(db), fin(f)
    {
    }
    std::string nom;
    bool autorite;
    std::string usage; // extended key usage, empty: none
    std::string dns;   // subjectAltName entries ("DNS:a,IP:127.0.0.1"), empty: none
    long debut;        // validity, seconds from now
    long fin;
};

inline void Extension(X509 *x, X509 *emetteur, int nid, std::string const &valeur)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // "hash" reads the subject's public key through this context, and "keyid" the issuer's key
    // identifier.
    X509V3_set_ctx(&ctx, emetteur, x, nullptr, nullptr, 0);
    X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valeur.c_str());
    if (ext == nullptr)
        throw std::runtime_error("extension " + valeur);
    // X509_add_ext stores a copy, so ext is still ours to free.
    X509_add_ext(x, ext, -1);
    X509_EXTENSION_free(ext);
}

// Mints a certificate signed by the issuer (self-signed without one).
inline Identite Mint(Modele const &m, Identite const *emetteur = nullptr)
{
    static long serie = 1;
    Identite r;
    r.cle.reset(EVP_EC_gen("P-256"), EVP_PKEY_free);
    r.certificat.reset(X509_new(), X509_free);
    X509 *x = r.certificat.get();
    // Versions count from zero: 2 means v3, which extensions require.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), ++serie);
    X509_gmtime_adj(X509_getm_notBefore(x), m.debut);
    X509_gmtime_adj(X509_getm_notAfter(x), m.fin);
    X509_set_pubkey(x, r.cle.get());
    X509_NAME *sujet = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(sujet, "O", MBSTRING_UTF8, reinterpret_cast<unsigned char const *>("Brenmar Tests"), -1,
                               -1, 0);
    X509_NAME_add_entry_by_txt(sujet, "CN", MBSTRING_UTF8, reinterpret_cast<unsigned char const *>(m.nom.c_str()), -1,
                               -1, 0);
    X509 *signataire = emetteur ? emetteur->certificat.get() : x;
    X509_set_issuer_name(x, X509_get_subject_name(signataire));
    Extension(x, signataire, NID_basic_constraints, m.autorite ? "critical,CA:TRUE" : "critical,CA:FALSE");
    Extension(x, signataire, NID_key_usage,
              m.autorite ? "critical,keyCertSign,cRLSign" : "critical,digitalSignature,keyEncipherment");
    Extension(x, signataire, NID_subject_key_identifier, "hash");
    if (emetteur)
        Extension(x, signataire, NID_authority_key_identifier, "keyid:always");
    if (!m.usage.empty())
        Extension(x, signataire, NID_ext_key_usage, m.usage);
    if (!m.dns.empty())
        Extension(x, signataire, NID_subject_alt_name, m.dns);
    // Signed last, since the signature covers the fields and extensions set above.
    X509_sign(x, emetteur ? emetteur->cle.get() : r.cle.get(), EVP_sha256());
    return r;
}

} // namespace certificats_test
