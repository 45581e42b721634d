// The installer's arguments compared with texts written by hand, the language
// transform (this program also runs under an English interface), the refusals
// of quoted pieces holding a double quote, the argument vectors, the version
// texts, and the queries through a fake and through this system's answers.

#include <gtest/gtest.h>

#include <map>
#include <random>

#include <QString>
#include <QStringList>

#include "libappcore/connector/RoutinesMsi.h"
#include "libappcore/tests/connector/SoutienComposant.h"
#include "libcorekit/strings/LanguesEtLocales.h"

namespace {

using namespace RoutinesMsi;

struct CasArguments {
    char const *nom;
    eOperationMSIEXEC operation;
    char const *paquet;
    char const *dossier;
    bool sequenceur;
    bool journal;
    char const *fichierJournal;
    bool transformation;
    bool sansRedemarrage;
    char const *texte; // "%T" stands for the transform's language ending
    QStringList vecteur;
};

QString Transforme(QString texte)
{
    bool const francais = DonneELangueValide(eLangue::Invalide) == eLangue::Francais;
    return texte.replace(QStringLiteral("%T"),
                         francais ? QStringLiteral("-Interface-fr.mst") : QStringLiteral("-Interface-en.mst"));
}

QStringList Transforme(QStringList vecteur)
{
    for (QString &a : vecteur)
        a = Transforme(a);
    return vecteur;
}

CasArguments const kArguments[] = {
    {"desinstallationSimple", eDesinstaller, "{8E4A-12}", "", false, false, "", false, false,
     "/x \"{8E4A-12}\" /qb SEQUENCEUR=1",
     {"/x", "{8E4A-12}", "/qb", "SEQUENCEUR=1"}},
    {"desinstallationSansDossierNiTransformation", eDesinstaller, "{P}", "/opt/q", true, true, "/tmp/l.log", true,
     true, "/x \"{P}\" /qb BRENMAR_SEQ=1 /norestart /l*v \"/tmp/l.log\" SEQUENCEUR=1",
     {"/x", "{P}", "/qb", "BRENMAR_SEQ=1", "/norestart", "/l*v", "/tmp/l.log", "SEQUENCEUR=1"}},
    {"installationDossierVide", eInstaller, "/srv/Quorvel.msi", "", false, false, "", false, false,
     "/i \"/srv/Quorvel.msi\" /qb SEQUENCEUR=1",
     {"/i", "/srv/Quorvel.msi", "/qb", "SEQUENCEUR=1"}},
    {"installationComplete", eInstaller, "/srv/paquets/Quorvel 12.msi", "/opt/Brenmar/Quorvel", false, false, "",
     true, false,
     "/i \"/srv/paquets/Quorvel 12.msi\" /qb INSTALLDIR=\"/opt/Brenmar/Quorvel\" "
     "TRANSFORMS=\"/srv/paquets/Quorvel 12%T\" SEQUENCEUR=1",
     {"/i", "/srv/paquets/Quorvel 12.msi", "/qb", "INSTALLDIR=/opt/Brenmar/Quorvel",
      "TRANSFORMS=/srv/paquets/Quorvel 12%T", "SEQUENCEUR=1"}},
    {"reparation", eReparer, "/srv/Q.msi", "/opt/q", false, true, "/var/log/r.log", false, true,
     "/fvamus \"/srv/Q.msi\" /qn INSTALLDIR=\"/opt/q\" /norestart /l*v \"/var/log/r.log\" SEQUENCEUR=1",
     {"/fvamus", "/srv/Q.msi", "/qn", "INSTALLDIR=/opt/q", "/norestart", "/l*v", "/var/log/r.log", "SEQUENCEUR=1"}},
    {"toutInstallerToutesOptions", eInstallerTout, "/srv/Q.msi", "/opt/D", true, true, "/tmp/j.log", true, true,
     "ADDLOCAL=ALL /i \"/srv/Q.msi\" /qn INSTALLDIR=\"/opt/D\" BRENMAR_SEQ=1 /norestart /l*v \"/tmp/j.log\" "
     "TRANSFORMS=\"/srv/Q%T\" SEQUENCEUR=1",
     {"ADDLOCAL=ALL", "/i", "/srv/Q.msi", "/qn", "INSTALLDIR=/opt/D", "BRENMAR_SEQ=1", "/norestart", "/l*v",
      "/tmp/j.log", "TRANSFORMS=/srv/Q%T", "SEQUENCEUR=1"}},
    {"reinstallationSansDossierNiTransformation", eReinstallerTout, "/srv/Q.msi", "/opt/D", false, false, "", true,
     false, "REINSTALL=ALL REINSTALLMODE=vomus /i \"/srv/Q.msi\" /qb SEQUENCEUR=1",
     {"REINSTALL=ALL", "REINSTALLMODE=vomus", "/i", "/srv/Q.msi", "/qb", "SEQUENCEUR=1"}},
    // A file name without extension has no transform; a "." of a folder is
    // not one.
    {"paquetSansExtension", eInstaller, "/srv/v1.2/paquet", "", false, false, "", true, false,
     "/i \"/srv/v1.2/paquet\" /qb SEQUENCEUR=1",
     {"/i", "/srv/v1.2/paquet", "/qb", "SEQUENCEUR=1"}},
    {"codeProduitSansPoint", eReparer, "{ABC}", "", false, false, "", true, false,
     "/fvamus \"{ABC}\" /qn SEQUENCEUR=1",
     {"/fvamus", "{ABC}", "/qn", "SEQUENCEUR=1"}},
    {"dernierPoint", eInstallerTout, "/srv/q.v2.msi", "", false, false, "", true, false,
     "ADDLOCAL=ALL /i \"/srv/q.v2.msi\" /qn TRANSFORMS=\"/srv/q.v2%T\" SEQUENCEUR=1",
     {"ADDLOCAL=ALL", "/i", "/srv/q.v2.msi", "/qn", "TRANSFORMS=/srv/q.v2%T", "SEQUENCEUR=1"}},
};

// Named "Texte" so that the English run of this program checks the English
// transform.
TEST(ArgumentsMsi, TextesEtVecteursSelonLaLangue)
{
    for (CasArguments const &c : kArguments) {
        SCOPED_TRACE(c.nom);
        UniChaine const paquet(QString::fromUtf8(c.paquet));
        UniChemin const dossier(UniChaine(QString::fromUtf8(c.dossier)));
        UniChemin const journal(UniChaine(QString::fromUtf8(c.fichierJournal)));
        EXPECT_EQ(static_cast<QString>(DonneParametresPourMSIEXEC(c.operation, paquet, dossier, c.sequenceur,
                                                                  c.journal, journal, c.transformation,
                                                                  c.sansRedemarrage)),
                  Transforme(QString::fromUtf8(c.texte)));
        EXPECT_EQ(DonneArgumentsPourMSIEXEC(c.operation, paquet, dossier, c.sequenceur, c.journal, journal,
                                            c.transformation, c.sansRedemarrage),
                  Transforme(c.vecteur));
    }
    // The transform follows the interface language of the application.
    QString const texte = DonneParametresPourMSIEXEC(eInstaller, UniChaine(u"/p/Q.msi"), UniChemin(), false, false,
                                                     UniChemin(), true, false);
    // The run's language as the test program fixed it (French by default).
    bool const francais = qgetenv("QUORVEL_TEST_LANGUE") != "en";
    EXPECT_TRUE(texte.contains(francais ? QStringLiteral("Q-Interface-fr.mst") : QStringLiteral("Q-Interface-en.mst")))
        << texte.toStdString();
}

// Fault mended: a double quote inside a quoted piece closed the quotation, and
// what followed became options of the command.
TEST(ArgumentsMsi, GuillemetsRefusesDansLeTexteEntiersDansLeVecteur)
{
    struct Cas {
        char const *nom;
        eOperationMSIEXEC operation;
        char const *paquet;
        char const *dossier;
        char const *journal;
        bool refuse;
    };
    Cas const cas[] = {
        {"paquet", eInstaller, "/srv/Q.msi\" /qn ADDLOCAL=ALL \"x", "", "", true},
        {"dossier", eInstaller, "/srv/Q.msi", "/opt/\"q", "", true},
        {"journal", eDesinstaller, "{P}", "", "/tmp/\"l.log", true},
        {"paquetDesinstallation", eDesinstaller, "{P}\"", "", "", true},
        // The folder is not used by this operation: nothing to refuse.
        {"dossierInutilise", eReinstallerTout, "/srv/Q.msi", "/opt/\"q", "", false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        UniChaine const paquet(QString::fromUtf8(c.paquet));
        UniChemin const dossier(UniChaine(QString::fromUtf8(c.dossier)));
        UniChemin const journal(UniChaine(QString::fromUtf8(c.journal)));
        bool const avecJournal = *c.journal != '\0';
        QString const texte =
            DonneParametresPourMSIEXEC(c.operation, paquet, dossier, false, avecJournal, journal, true, false);
        EXPECT_EQ(texte.isEmpty(), c.refuse) << texte.toStdString();
        QStringList const vecteur =
            DonneArgumentsPourMSIEXEC(c.operation, paquet, dossier, false, avecJournal, journal, true, false);
        EXPECT_TRUE(vecteur.contains(QString::fromUtf8(c.paquet)));
        if (avecJournal) {
            EXPECT_TRUE(vecteur.contains(QString::fromUtf8(c.journal)));
        }
        if (c.operation == eInstaller && *c.dossier) {
            EXPECT_TRUE(vecteur.contains(QStringLiteral("INSTALLDIR=") + QString::fromUtf8(c.dossier)));
        }
        EXPECT_EQ(vecteur.last(), QStringLiteral("SEQUENCEUR=1"));
    }
    // An unknown operation gives nothing.
    for (int op : {-1, 5, 99}) {
        EXPECT_TRUE(DonneParametresPourMSIEXEC(static_cast<eOperationMSIEXEC>(op), UniChaine(u"{P}"), UniChemin(),
                                               false, false, UniChemin(), false, false)
                        .EstVide())
            << op;
        EXPECT_TRUE(DonneArgumentsPourMSIEXEC(static_cast<eOperationMSIEXEC>(op), UniChaine(u"{P}"), UniChemin(), false,
                                              false, UniChemin(), false, false)
                        .isEmpty())
            << op;
    }
}

struct CasVersion {
    char16_t const *texte;
    int majeure; // -1: no value
    int mineure;
    int build;
};

CasVersion const kVersions[] = {
    {u"12.1.1397", 12, 1, 1397},
    {u"0.0.0", 0, 0, 0},
    {u"255.255.65535", 255, 255, 65535},
    {u"012.001.00001", 12, 1, 1},
    {u"000000000000000000000000012.1.1", 12, 1, 1},
    {u"12.1", -1, 0, 0},
    {u"12.1.1397.0", -1, 0, 0},
    {u" 12.1.1397", -1, 0, 0},
    {u"12.1.1397 ", -1, 0, 0},
    {u"12..1397", -1, 0, 0},
    {u".1.1", -1, 0, 0},
    {u"1.1.", -1, 0, 0},
    {u"", -1, 0, 0},
    {u"a.b.c", -1, 0, 0},
    {u"+1.2.3", -1, 0, 0},
    {u"-1.2.3", -1, 0, 0},
    {u"1.2.0x3", -1, 0, 0},
    // Other scripts' digits are no version digits.
    {u"\u0661.2.3", -1, 0, 0},
    {u"\uff11.2.3", -1, 0, 0},
    // Fault mended: high bits were dropped (300.2.70000 read as 44.2.4464)
    // and a group beyond 32 bits threw.
    {u"300.2.70000", -1, 0, 0},
    {u"256.0.0", -1, 0, 0},
    {u"0.256.0", -1, 0, 0},
    {u"0.0.65536", -1, 0, 0},
    {u"4294967296.1.1", -1, 0, 0},
    {u"1.1.99999999999999999999999999999999", -1, 0, 0},
};

TEST(VersionsMsi, TableDesTextes)
{
    for (CasVersion const &c : kVersions) {
        SCOPED_TRACE(QString::fromUtf16(c.texte).toStdString());
        Version const v = ObtenirVersion(c.texte);
        if (c.majeure < 0) {
            EXPECT_FALSE(v.has_value());
            continue;
        }
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(std::get<0>(*v), c.majeure);
        EXPECT_EQ(std::get<1>(*v), c.mineure);
        EXPECT_EQ(std::get<2>(*v), c.build);
    }
    // Any content and length: no exception, and a value only for the form.
    std::mt19937 alea(114);
    char16_t const alphabet[] = u"0123456789..\u0000\uffff\xe9 ";
    for (int n = 0; n < 2000; ++n) {
        std::u16string texte(alea() % 40, u'0');
        for (char16_t &c : texte)
            c = alphabet[alea() % (std::size(alphabet) - 1)];
        Version const v = ObtenirVersion(texte);
        if (v) {
            EXPECT_EQ(std::count(texte.begin(), texte.end(), u'.'), 2);
        }
    }
    EXPECT_FALSE(ObtenirVersion(std::u16string(1 << 20, u'9')).has_value());
    EXPECT_FALSE(ObtenirVersion(std::u16string(1 << 20, u'.')).has_value());
}

// The installer's database as a test gives it.
class RequetesFactices : public RequetesInstallateur {
public:
    std::map<std::u16string, int> etats;
    std::map<std::u16string, std::u16string> versionsProduits;
    std::map<std::u16string, std::u16string> versionsPaquets;

    int EtatProduit(UniChaine const &code) const override
    {
        auto const it = etats.find(code.Texte());
        return it == etats.end() ? -1 : it->second;
    }
    std::optional<std::u16string> VersionProduit(UniChaine const &code) const override
    {
        auto const it = versionsProduits.find(code.Texte());
        return it == versionsProduits.end() ? std::nullopt : std::optional(it->second);
    }
    std::optional<std::u16string> VersionPaquet(UniChemin const &paquet) const override
    {
        auto const it = versionsPaquets.find(paquet.Texte());
        return it == versionsPaquets.end() ? std::nullopt : std::optional(it->second);
    }
};

class RequetesMsi : public ::testing::Test {
protected:
    void TearDown() override { MetsRequetesInstallateur(nullptr); }
};

TEST_F(RequetesMsi, ReponsesDeCeSysteme)
{
    MetsRequetesInstallateur(nullptr);
    EXPECT_FALSE(ProduitInstallay(UniChaine(u"{8E4A-12}")));
    EXPECT_FALSE(VersionInstallay(UniChaine(u"{8E4A-12}")).has_value());
    EXPECT_FALSE(VersionInstallateur(UniChemin(UniChaine(u"/srv/Quorvel.msi"))).has_value());
    auto const systeme = DonneRequetesSysteme();
    EXPECT_EQ(systeme->EtatProduit(UniChaine()), -1);
    EXPECT_FALSE(systeme->VersionProduit(UniChaine()).has_value());
    EXPECT_FALSE(systeme->VersionPaquet(UniChemin()).has_value());
}

TEST_F(RequetesMsi, RequetesParLInterface)
{
    auto faux = std::make_shared<RequetesFactices>();
    faux->etats = {{u"{installe}", 5}, {u"{annonce}", 1}, {u"{absent}", 2}, {u"{autre}", 3}};
    faux->versionsProduits = {{u"{installe}", u"12.1.1397"}, {u"{abime}", u"12.1.1397.0"},
                              {u"{grand}", u"300.2.70000"}};
    faux->versionsPaquets = {{u"/srv/Q.msi", u"12.2.17"}, {u"/srv/vide.msi", u""}};
    MetsRequetesInstallateur(faux);
    EXPECT_TRUE(ProduitInstallay(UniChaine(u"{installe}")));
    for (char16_t const *code : {u"{annonce}", u"{absent}", u"{autre}", u"{inconnu}"})
        EXPECT_FALSE(ProduitInstallay(UniChaine(code))) << QString::fromUtf16(code).toStdString();
    EXPECT_EQ(VersionInstallay(UniChaine(u"{installe}")), Version(std::make_tuple(uint8_t{12}, uint8_t{1},
                                                                                   uint16_t{1397})));
    EXPECT_FALSE(VersionInstallay(UniChaine(u"{abime}")).has_value());
    EXPECT_FALSE(VersionInstallay(UniChaine(u"{grand}")).has_value());
    EXPECT_FALSE(VersionInstallay(UniChaine(u"{inconnu}")).has_value());
    EXPECT_EQ(VersionInstallateur(UniChemin(UniChaine(u"/srv/Q.msi"))),
              Version(std::make_tuple(uint8_t{12}, uint8_t{2}, uint16_t{17})));
    // A package without a "ProductVersion" row, or an empty one: no value.
    EXPECT_FALSE(VersionInstallateur(UniChemin(UniChaine(u"/srv/autre.msi"))).has_value());
    EXPECT_FALSE(VersionInstallateur(UniChemin(UniChaine(u"/srv/vide.msi"))).has_value());
}

} // namespace
