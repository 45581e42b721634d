/*
 * Checks the validation of server certificates against a private root, and the verification of
 * detached CMS signatures stored beside a file. The certificates come from a PKI minted once and
 * shared, to which the tests add the few special ones they need. The fixture replaces the trusted
 * roots before a test and restores the system's afterwards, because that setting outlives the test
 * object. The signature tests build on the same fixture: they write a file, sign it with Signe,
 * then read the outcome from the returned bool and the out values.
 */
#include "libcorekit/platform/Certificats.h"

#include <memory>
#include <string>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "libcorekit/tests/soutien/MonnayeurCertificats.h"

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace rgw = RoutinesGeneralesWin;

namespace {

using namespace certificats_test;

QByteArray Der(Identite const &i) { return QByteArray::fromStdString(i.Der()); }

// Validation takes TamponMemoire buffers, whereas the trusted roots are given as QByteArray, hence
// the two DER helpers.
nbk::TamponMemoire Tampon(Identite const &i)
{
    std::string const d = i.Der();
    nbk::TamponMemoire t;
    t.Mets(d.data(), static_cast<uint64_t>(d.size()));
    return t;
}

// Roots, intermediates and leaves shared by the tests (minting is not free).
struct Pki {
    // Members are initialised in declaration order, so an issuer must stay above what it signs:
    // racine signs inter1, inter1 signs inter2, and inter2 signs feuille.
    Identite racine = Mint({"Racine Tests", true, ""});
    Identite autreRacine = Mint({"Autre Racine", true, ""});
    Identite inter1 = Mint({"Intermediaire 1", true, ""}, &racine);
    Identite inter2 = Mint({"Intermediaire 2", true, ""}, &inter1);
    Identite feuille = Mint({"quorvel.test", false, "serverAuth", "DNS:quorvel.test,DNS:*.quorvel.test,IP:127.0.0.1"},
                            &inter2);
};

Pki const &LaPki()
{
    // Built at the first call and kept until the process ends, so that later tests reuse the same
    // keys and certificates.
    static Pki const pki;
    return pki;
}

class CertificatsTest : public ::testing::Test {
protected:
    void SetUp() override { rgw::MetsRacinesDeConfiance({Der(LaPki().racine)}); }
    // Google Test runs this even when the body stops on a failed ASSERT, so the tests' root does
    // not stay trusted for the tests that follow.
    void TearDown() override { rgw::RetablisRacinesSysteme(); }
};

struct CasCertificat {
    char const *nom;
    nbk::TamponMemoire serveur;
    // The certificates a server would send along with its own; they help to build the path but do
    // not make a root trusted.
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
    // Both bounds lie in the past, while host name, usage and issuer are good, so the period is
    // the only reason left for refusal.
    Identite const expire = Mint({"quorvel.test", false, "serverAuth", "DNS:quorvel.test", -7200, -3600}, &p.inter2);
    Identite const client = Mint({"quorvel.test", false, "clientAuth", "DNS:quorvel.test"}, &p.inter2);
    // No issuer is passed, so the certificate signs itself and no path leads to a trusted root.
    Identite const autoSigne = Mint({"quorvel.test", false, "serverAuth", "DNS:quorvel.test"});
    Identite const autreRacineInter = Mint({"Inter X", true, ""}, &p.autreRacine);
    Identite const autreChaine = Mint({"quorvel.test", false, "serverAuth", "DNS:quorvel.test"}, &autreRacineInter);
    QByteArray const der = Der(p.feuille);
    std::vector<nbk::TamponMemoire> const chaine{Tampon(p.inter2), Tampon(p.inter1)};
    // An unreadable entry and an unrelated root are mixed in, and the issuers are not in path
    // order. The path must still be found.
    std::vector<nbk::TamponMemoire> const desordre{Octets("pas un certificat"), Tampon(p.inter1),
                                                   Tampon(p.autreRacine), Tampon(p.inter2)};

    CasCertificat const cas[] = {
        {"valide", Tampon(p.feuille), chaine, u"quorvel.test", rgw::CertificatValide},
        {"intermediairesDesordre", Tampon(p.feuille), desordre, u"quorvel.test", rgw::CertificatValide},
        {"joker", Tampon(p.feuille), chaine, u"www.quorvel.test", rgw::CertificatValide},
        {"adresseIP", Tampon(p.feuille), chaine, u"127.0.0.1", rgw::CertificatValide},
        {"autreHote", Tampon(p.feuille), chaine, u"exemple.test", rgw::NomHoteDifferent},
        {"autreIP", Tampon(p.feuille), chaine, u"127.0.0.2", rgw::NomHoteDifferent},
        {"hoteVide", Tampon(p.feuille), chaine, u"", rgw::NomHoteDifferent},
        {"expire", Tampon(expire), chaine, u"quorvel.test", rgw::CertificatExpiray},
        {"usageClient", Tampon(client), chaine, u"quorvel.test", rgw::UsageIncorrect},
        {"autoSigne", Tampon(autoSigne), {}, u"quorvel.test", rgw::RacineNonApprouvay},
        {"intermediaireManquant", Tampon(p.feuille), {Tampon(p.inter2)}, u"quorvel.test", rgw::RacineNonApprouvay},
        {"autreRacine", Tampon(autreChaine), {Tampon(autreRacineInter), Tampon(p.autreRacine)}, u"quorvel.test",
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
    // Undoes what SetUp installed. The leaf and its full chain are good, so the refusal can only
    // come from the root no longer being trusted.
    rgw::RetablisRacinesSysteme();
    Pki const &p = LaPki();
    EXPECT_EQ(rgw::ValideCertificat(Tampon(p.feuille), {Tampon(p.inter1), Tampon(p.inter2)}, u"quorvel.test"),
              rgw::RacineNonApprouvay);
}

// Signs the file with a detached CMS signature written to "<file>.sig".
void Signe(QString const &fichier, Identite const &signataire, std::vector<Identite const *> const &chaine)
{
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray const contenu = f.readAll();
    // This BIO reads straight from contenu without copying it, so contenu has to outlive it.
    BIO *donnees = BIO_new_mem_buf(contenu.constData(), static_cast<int>(contenu.size()));
    STACK_OF(X509) *certs = sk_X509_new_null();
    // Pushing does not take ownership: the stack borrows the pointers held by the identities. That
    // is why sk_X509_free is used below, which frees the stack but not its certificates.
    for (Identite const *i : chaine)
        sk_X509_push(certs, i->certificat.get());
    // CMS_DETACHED keeps the content out of the signature, and CMS_BINARY signs the bytes as they
    // are, without line-end translation.
    CMS_ContentInfo *cms =
        CMS_sign(signataire.certificat.get(), signataire.cle.get(), certs, donnees, CMS_DETACHED | CMS_BINARY);
    ASSERT_NE(cms, nullptr);
    unsigned char *der = nullptr;
    // Given a null pointer, the encoder allocates the buffer itself and returns its length;
    // OPENSSL_free must release it.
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
        // The base class has to run too, since it makes racine trusted and the signer's path ends
        // there.
        CertificatsTest::SetUp();
        ASSERT_TRUE(dossier.isValid());
        fichier = dossier.filePath("Quorvel-installation.bin");
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Long enough for a test to change a byte well inside the content.
        f.write(QByteArray(100000, 'q'));
    }
    struct Resultat {
        bool verifie;
        long statut;
        unsigned long erreur;
    };
    Resultat Verifie()
    {
        // The start values make an out value that was left unwritten visible when the status is
        // compared.
        Resultat r{false, 12345, 12345};
        r.verifie = rgw::VerifierSignatureSurFichier(UniChemin(fichier), nullptr, nullptr, &r.statut, &r.erreur);
        return r;
    }
    QTemporaryDir dossier;
    QString fichier;
    // Issued by inter1 directly, so the path is signataire, inter1, racine.
    Identite const signataire = Mint({"Brenmar Signataire", false, "codeSigning"}, &LaPki().inter1);
};

TEST_F(SignatureTest, AVerifiedSignatureGivesTheSignersName)
{
    // inter1 travels inside the signature: the verifying call receives no certificates, so the
    // link to racine has to come from there.
    Signe(fichier, signataire, {&LaPki().inter1});
    char16_t *nom = nullptr;
    // These start values differ from the zeros expected, so a success must really write the three
    // results.
    int manquant = 7;
    long statut = 9;
    unsigned long erreur = 9;
    ASSERT_TRUE(rgw::VerifierSignatureSurFichier(UniChemin(fichier), &nom, &manquant, &statut, &erreur));
    EXPECT_EQ(statut, 0);
    EXPECT_EQ(erreur, 0u);
    EXPECT_EQ(manquant, 0);
    ASSERT_NE(nom, nullptr);
    EXPECT_EQ(QString::fromUtf16(nom), "Brenmar Signataire");
    // The name comes back as an array that the caller owns and must release with delete[].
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
        // Truncating matters because the signatures written here get shorter as well as longer; a
        // leftover tail would change the case tested.
        ASSERT_TRUE(s.open(QIODevice::WriteOnly | QIODevice::Truncate));
        s.write(o);
    };

    // A signature that cannot be decoded is reported with the same status as one that is not
    // there, as the next two cases confirm.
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
    // Success here shows that the file itself is still intact, so the failure below comes from the
    // changed byte alone.
    EXPECT_TRUE(Verifie().verifie);
    {
        // The inner scope closes the file, and so flushes the change, before it is verified again.
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(5000);
        // Turns one q into Q at offset 5000 and leaves the length at 100000, so only the digest
        // can tell.
        f.write("Q");
    }
    r = Verifie();
    EXPECT_FALSE(r.verifie);
    EXPECT_EQ(r.statut, rgw::kTrustCondensatIncorrect);
    EXPECT_NE(r.erreur, 0u);
}

TEST_F(SignatureTest, SignersOutsideTheTrustedRootsAreRefused)
{
    // The usage is right, but the issuer is the root that SetUp did not install.
    Identite const autre = Mint({"Autre Signataire", false, "codeSigning"}, &LaPki().autreRacine);
    Signe(fichier, autre, {});
    Resultat r = Verifie();
    EXPECT_FALSE(r.verifie);
    EXPECT_EQ(r.statut, rgw::kTrustRacineNonApprouvee);

    Identite const perime =
        Mint({"Perime", false, "codeSigning", "", -7200, -3600}, &LaPki().inter1);
    // Overwrites the former .sig. The path now reaches racine, which leaves the expired period as
    // the reason for refusal.
    Signe(fichier, perime, {&LaPki().inter1});
    r = Verifie();
    EXPECT_FALSE(r.verifie);
    EXPECT_EQ(r.statut, rgw::kTrustCertificatExpire);
}

TEST_F(SignatureTest, AMissingFileLeavesEveryOutValueAlone)
{
    // A marker address that is compared but never dereferenced; it reveals even a reset of the
    // pointer to null.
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
