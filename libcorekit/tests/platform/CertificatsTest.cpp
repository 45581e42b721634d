#include "libcorekit/platform/Certificats.h"

#include <memory>
#include <string>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace rgw = RoutinesGeneralesWin;

namespace {

// A certificate and its key, minted by the test.
struct Identite {
    std::shared_ptr<EVP_PKEY> cle;
    std::shared_ptr<X509> certificat;

    QByteArray Der() const
    {
        unsigned char *p = nullptr;
        int const n = i2d_X509(certificat.get(), &p);
        QByteArray r(reinterpret_cast<char const *>(p), n);
        OPENSSL_free(p);
        return r;
    }
    nbk::TamponMemoire Tampon() const
    {
        QByteArray const d = Der();
        nbk::TamponMemoire t;
        t.Mets(d.constData(), static_cast<uint64_t>(d.size()));
        return t;
    }
};

struct Modele {
    Modele(std::string n, bool a = false, std::string u = "serverAuth", std::string d = "", long db = -3600,
           long f = 86400)
        : nom(std::move(n)), autorite(a), usage(std::move(u)), dns(std::move(d)), debut(db), fin(f)
    {
    }
    std::string nom;
    bool autorite;
    std::string usage; // extended key usage, empty: none
    std::string dns;   // subjectAltName entries, empty: none
    long debut;        // validity, seconds from now
    long fin;
};

void Extension(X509 *x, X509 *emetteur, int nid, std::string const &valeur)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, emetteur, x, nullptr, nullptr, 0);
    X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valeur.c_str());
    ASSERT_NE(ext, nullptr) << valeur;
    X509_add_ext(x, ext, -1);
    X509_EXTENSION_free(ext);
}

// Mints a certificate signed by the issuer (self-signed without one).
Identite Mint(Modele const &m, Identite const *emetteur = nullptr)
{
    static long serie = 1;
    Identite r;
    r.cle.reset(EVP_EC_gen("P-256"), EVP_PKEY_free);
    r.certificat.reset(X509_new(), X509_free);
    X509 *x = r.certificat.get();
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
    X509_sign(x, emetteur ? emetteur->cle.get() : r.cle.get(), EVP_sha256());
    return r;
}

// Roots, intermediates and leaves shared by the tests (minting is not free).
struct Pki {
    Identite racine = Mint({"Racine Tests", true, ""});
    Identite autreRacine = Mint({"Autre Racine", true, ""});
    Identite inter1 = Mint({"Intermediaire 1", true, ""}, &racine);
    Identite inter2 = Mint({"Intermediaire 2", true, ""}, &inter1);
    Identite feuille = Mint({"quorvel.test", false, "serverAuth", "DNS:quorvel.test,DNS:*.quorvel.test,IP:127.0.0.1"},
                            &inter2);
};

Pki const &LaPki()
{
    static Pki const pki;
    return pki;
}

class CertificatsTest : public ::testing::Test {
protected:
    void SetUp() override { rgw::MetsRacinesDeConfiance({LaPki().racine.Der()}); }
    void TearDown() override { rgw::RetablisRacinesSysteme(); }
};

struct CasCertificat {
    char const *nom;
    nbk::TamponMemoire serveur;
    std::vector<nbk::TamponMemoire> autres;
    char16_t const *hote;
    rgw::eErreurValidationCertificat attendu;
};

nbk::TamponMemoire Octets(QByteArray const &o)
{
    nbk::TamponMemoire t;
    t.Mets(o.constData(), static_cast<uint64_t>(o.size()));
    return t;
}

TEST_F(CertificatsTest, ServerChainsAreJudgedAsTheCallersExpect)
{
    Pki const &p = LaPki();
    Identite const expire = Mint({"quorvel.test", false, "serverAuth", "DNS:quorvel.test", -7200, -3600}, &p.inter2);
    Identite const client = Mint({"quorvel.test", false, "clientAuth", "DNS:quorvel.test"}, &p.inter2);
    Identite const autoSigne = Mint({"quorvel.test", false, "serverAuth", "DNS:quorvel.test"});
    Identite const autreRacineInter = Mint({"Inter X", true, ""}, &p.autreRacine);
    Identite const autreChaine = Mint({"quorvel.test", false, "serverAuth", "DNS:quorvel.test"}, &autreRacineInter);
    QByteArray const der = p.feuille.Der();
    std::vector<nbk::TamponMemoire> const chaine{p.inter2.Tampon(), p.inter1.Tampon()};
    std::vector<nbk::TamponMemoire> const desordre{Octets("pas un certificat"), p.inter1.Tampon(),
                                                   p.autreRacine.Tampon(), p.inter2.Tampon()};

    CasCertificat const cas[] = {
        {"valide", p.feuille.Tampon(), chaine, u"quorvel.test", rgw::CertificatValide},
        {"intermediairesDesordre", p.feuille.Tampon(), desordre, u"quorvel.test", rgw::CertificatValide},
        {"joker", p.feuille.Tampon(), chaine, u"www.quorvel.test", rgw::CertificatValide},
        {"adresseIP", p.feuille.Tampon(), chaine, u"127.0.0.1", rgw::CertificatValide},
        {"autreHote", p.feuille.Tampon(), chaine, u"exemple.test", rgw::NomHoteDifferent},
        {"autreIP", p.feuille.Tampon(), chaine, u"127.0.0.2", rgw::NomHoteDifferent},
        {"hoteVide", p.feuille.Tampon(), chaine, u"", rgw::NomHoteDifferent},
        {"expire", expire.Tampon(), chaine, u"quorvel.test", rgw::CertificatExpiray},
        {"usageClient", client.Tampon(), chaine, u"quorvel.test", rgw::UsageIncorrect},
        {"autoSigne", autoSigne.Tampon(), {}, u"quorvel.test", rgw::RacineNonApprouvay},
        {"intermediaireManquant", p.feuille.Tampon(), {p.inter2.Tampon()}, u"quorvel.test", rgw::RacineNonApprouvay},
        {"autreRacine", autreChaine.Tampon(), {autreRacineInter.Tampon(), p.autreRacine.Tampon()}, u"quorvel.test",
         rgw::RacineNonApprouvay},
        {"illisible", Octets("\x30\x82\x01"), chaine, u"quorvel.test", rgw::CertificatIllisible},
        {"tronque", Octets(der.left(der.size() - 10)), chaine, u"quorvel.test", rgw::CertificatIllisible},
        {"octetsEnTrop", Octets(der + "x"), chaine, u"quorvel.test", rgw::CertificatIllisible},
        {"vide", Octets(QByteArray()), chaine, u"quorvel.test", rgw::CertificatIllisible},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(rgw::ValideCertificat(c.serveur, c.autres, UniChaine(c.hote)), c.attendu);
    }
}

TEST_F(CertificatsTest, TheSystemStoreDoesNotTrustTheTestsRoot)
{
    rgw::RetablisRacinesSysteme();
    Pki const &p = LaPki();
    EXPECT_EQ(rgw::ValideCertificat(p.feuille.Tampon(), {p.inter1.Tampon(), p.inter2.Tampon()}, u"quorvel.test"),
              rgw::RacineNonApprouvay);
}

// Signs the file with a detached CMS signature written to "<file>.sig".
void Signe(QString const &fichier, Identite const &signataire, std::vector<Identite const *> const &chaine)
{
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray const contenu = f.readAll();
    BIO *donnees = BIO_new_mem_buf(contenu.constData(), static_cast<int>(contenu.size()));
    STACK_OF(X509) *certs = sk_X509_new_null();
    for (Identite const *i : chaine)
        sk_X509_push(certs, i->certificat.get());
    CMS_ContentInfo *cms =
        CMS_sign(signataire.certificat.get(), signataire.cle.get(), certs, donnees, CMS_DETACHED | CMS_BINARY);
    ASSERT_NE(cms, nullptr);
    unsigned char *der = nullptr;
    int const n = i2d_CMS_ContentInfo(cms, &der);
    QFile sig(fichier + ".sig");
    ASSERT_TRUE(sig.open(QIODevice::WriteOnly));
    sig.write(reinterpret_cast<char const *>(der), n);
    OPENSSL_free(der);
    CMS_ContentInfo_free(cms);
    sk_X509_free(certs);
    BIO_free(donnees);
}

class SignatureTest : public CertificatsTest {
protected:
    void SetUp() override
    {
        CertificatsTest::SetUp();
        ASSERT_TRUE(dossier.isValid());
        fichier = dossier.filePath("Quorvel-installation.bin");
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(100000, 'q'));
    }
    struct Resultat {
        bool verifie;
        long statut;
        unsigned long erreur;
    };
    Resultat Verifie()
    {
        Resultat r{false, 12345, 12345};
        r.verifie = rgw::VerifierSignatureSurFichier(UniChemin(fichier), nullptr, nullptr, &r.statut, &r.erreur);
        return r;
    }
    QTemporaryDir dossier;
    QString fichier;
    Identite const signataire = Mint({"Brenmar Signataire", false, "codeSigning"}, &LaPki().inter1);
};

TEST_F(SignatureTest, AVerifiedSignatureGivesTheSignersName)
{
    Signe(fichier, signataire, {&LaPki().inter1});
    char16_t *nom = nullptr;
    int manquant = 7;
    long statut = 9;
    unsigned long erreur = 9;
    ASSERT_TRUE(rgw::VerifierSignatureSurFichier(UniChemin(fichier), &nom, &manquant, &statut, &erreur));
    EXPECT_EQ(statut, 0);
    EXPECT_EQ(erreur, 0u);
    EXPECT_EQ(manquant, 0);
    ASSERT_NE(nom, nullptr);
    EXPECT_EQ(QString::fromUtf16(nom), "Brenmar Signataire");
    delete[] nom;

    // Without the name pointer the flag is not written.
    manquant = 7;
    ASSERT_TRUE(rgw::VerifierSignatureSurFichier(UniChemin(fichier), nullptr, &manquant, &statut, &erreur));
    EXPECT_EQ(manquant, 7);
}

// A file whose check failed was once reported as verified.
TEST_F(SignatureTest, OnlyAVerifiedSignatureAnswersTrue)
{
    Signe(fichier, signataire, {&LaPki().inter1});
    QFile sig(fichier + ".sig");
    ASSERT_TRUE(sig.open(QIODevice::ReadOnly));
    QByteArray const bonne = sig.readAll();
    sig.close();
    auto ecrisSignature = [&](QByteArray const &o) {
        QFile s(fichier + ".sig");
        ASSERT_TRUE(s.open(QIODevice::WriteOnly | QIODevice::Truncate));
        s.write(o);
    };

    ecrisSignature(bonne.left(bonne.size() / 2));
    Resultat r = Verifie();
    EXPECT_FALSE(r.verifie);
    EXPECT_EQ(r.statut, rgw::kTrustSignatureAbsente) << "truncated signature";

    ecrisSignature("garbage");
    r = Verifie();
    EXPECT_FALSE(r.verifie);
    EXPECT_EQ(r.statut, rgw::kTrustSignatureAbsente);

    QFile::remove(fichier + ".sig");
    r = Verifie();
    EXPECT_FALSE(r.verifie);
    EXPECT_EQ(r.statut, rgw::kTrustSignatureAbsente);
    EXPECT_NE(r.erreur, 0u);

    ecrisSignature(bonne);
    EXPECT_TRUE(Verifie().verifie);
    {
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(5000);
        f.write("Q");
    }
    r = Verifie();
    EXPECT_FALSE(r.verifie);
    EXPECT_EQ(r.statut, rgw::kTrustCondensatIncorrect);
    EXPECT_NE(r.erreur, 0u);
}

TEST_F(SignatureTest, SignersOutsideTheTrustedRootsAreRefused)
{
    Identite const autre = Mint({"Autre Signataire", false, "codeSigning"}, &LaPki().autreRacine);
    Signe(fichier, autre, {});
    Resultat r = Verifie();
    EXPECT_FALSE(r.verifie);
    EXPECT_EQ(r.statut, rgw::kTrustRacineNonApprouvee);

    Identite const perime =
        Mint({"Perime", false, "codeSigning", "", -7200, -3600}, &LaPki().inter1);
    Signe(fichier, perime, {&LaPki().inter1});
    r = Verifie();
    EXPECT_FALSE(r.verifie);
    EXPECT_EQ(r.statut, rgw::kTrustCertificatExpire);
}

TEST_F(SignatureTest, AMissingFileLeavesEveryOutValueAlone)
{
    char16_t *nom = reinterpret_cast<char16_t *>(0x1);
    int manquant = 7;
    long statut = 9;
    unsigned long erreur = 9;
    EXPECT_FALSE(rgw::VerifierSignatureSurFichier(UniChemin(dossier.filePath("absent")), &nom, &manquant, &statut,
                                                  &erreur));
    EXPECT_EQ(nom, reinterpret_cast<char16_t *>(0x1));
    EXPECT_EQ(manquant, 7);
    EXPECT_EQ(statut, 9);
    EXPECT_EQ(erreur, 9u);
}

} // namespace
