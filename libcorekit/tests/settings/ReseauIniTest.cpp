/*
 * Reads, ranks and writes network directives in ini files held in a temporary tree. The fixture
 * builds the tree, and a subclass points the two path lookups of the class under test into it.
 * Each instance loads while it is being constructed, so a test must write its ini text before
 * opening one. The write test then reads the file through a separate QSettings, which checks
 * section and key names as well as values. Other tests cover the state helpers, the singleton and
 * a product that has no location at all.
 */
#include "libcorekit/settings/ReseauIni.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The product's reader as a subclass gives it: the user's file and the
// in-product file in a temporary installation tree.
class ReseauIniDeTest : public ReseauIni {
public:
    ReseauIniDeTest(bool ecrivable, UniChaine const &explicite, QString const &installation, QString const &utilisateurFichier)
        : ReseauIni(ecrivable, explicite), dossierInstallation(installation), fichierUtilisateur(utilisateurFichier)
    {
        // The overrides below can be reached, and the two strings they return are set, only once
        // the base constructor has finished. Loading therefore starts in this body, and a further
        // subclass overriding the paths would be too late.
        Initialise();
    }
    bool EstReseauIniQuorvel() const override { return true; }
    UniChemin DonneCheminDansProduit() const override
    {
        // The subfolder comes from the class's own constant, while Produit() in the fixture spells
        // out App/Config. With an installation folder /t both give /t/App/Config/Reseau.ini, so a
        // changed constant makes the product-file tests miss their file.
        return UniChemin(dossierInstallation + u'/' + static_cast<QString>(monSousDossierDansDossierInstallay) +
                         QStringLiteral("/Reseau.ini"));
    }
    UniChemin DonneCheminPourUtilisateurCourant() const override { return UniChemin(fichierUtilisateur); }
    using ReseauIni::DonneEtatEntier;
    using ReseauIni::DonneTypReseauIni;

private:
    QString dossierInstallation;
    QString fichierUtilisateur;
};

// GoogleTest builds a new fixture object for each test, so each one starts with an empty
// App/Config and no ini file. The tree is deleted with the QTemporaryDir member.
class ReseauIniTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid());
        // EcrisIni can create a file but not its parent folders, so App/Config must exist
        // beforehand.
        ASSERT_TRUE(QDir().mkpath(dossier.filePath("App/Config")));
    }
    QString Produit() const { return dossier.filePath("App/Config/Reseau.ini"); }
    QString Utilisateur() const { return dossier.filePath("utilisateur.ini"); }
    void EcrisIni(QString const &chemin, char const *texte)
    {
        QFile f(chemin);
        // A failed assertion here returns from this helper only; the calling test is marked failed
        // but goes on. On success the text is flushed when f is destroyed on return, before the
        // caller opens an instance.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texte);
    }
    ReseauIniDeTest Ouvre(bool ecrivable = false, QString const &explicite = QString())
    {
        // A path given as explicite wins over the user's file and the product file. Left at its
        // default, the user's file is tried before the product's.
        return ReseauIniDeTest(ecrivable, UniChaine(explicite), dossier.path(), Utilisateur());
    }
    QTemporaryDir dossier;
};

TEST_F(ReseauIniTest, NoFileMeansNoDirective)
{
    auto ini = Ouvre();
    EXPECT_EQ(ini.DonnePreference(ReseauIni::eLanceFureteurExterne), ReseauIni::eEtatAucuneDirective);
    EXPECT_TRUE(ReseauIni::EtatPermis(ini.DonnePreference(ReseauIni::eLanceFureteurExterne)));
    EXPECT_EQ(ini.DonnePreference(ReseauIni::eDeploiementParGesRes), ReseauIni::eEtatAucuneDirective);
    EXPECT_FALSE(ini.DonneReseauIniPresent());
    EXPECT_EQ(ini.DonnePreferenceLangue(), DLocale::kPrefAucune);
    EXPECT_TRUE(ini.DonneCheminMSICryptay().EstVide());
    // With no file at either place, the product path is still the one reported as loaded, and
    // opening for reading must not create it.
    EXPECT_EQ(ini.DonneCheminFichierPreferencesChargay(), UniChemin(Produit()));
    EXPECT_FALSE(QFile::exists(Produit()));
    EXPECT_EQ(ReseauIniDeTest::DonneTypReseauIni(UniChemin(Utilisateur())), ReseauIni::eTypeAucun);
    EXPECT_FALSE(QFile::exists(Utilisateur())) << "asking the kind creates no file";
}

struct CasEtat {
    char const *nom;
    char const *valeur;
    ReseauIni::eEtat attendu;
};

// Values 0 to 3 map one to one to the four states, and a number outside that range counts as no
// directive. Text that is not a number behaves like 0, so "abc" forces the feature off rather than
// being ignored.
CasEtat const kCasEtats[] = {
    {"forceInactif", "0", ReseauIni::eEtatForceInactif},
    {"forceActif", "1", ReseauIni::eEtatForceActif},
    {"inactifModifiable", "2", ReseauIni::eEtatInactifModifiable},
    {"actifModifiable", "3", ReseauIni::eEtatActifModifiable},
    {"horsLimites", "7", ReseauIni::eEtatAucuneDirective},
    {"negatif", "-4", ReseauIni::eEtatAucuneDirective},
    {"pasUnNombre", "abc", ReseauIni::eEtatForceInactif},
};

class ReseauIniEtats : public ReseauIniTest, public ::testing::WithParamInterface<CasEtat> {};

TEST_P(ReseauIniEtats, ExternalLinksStateFromTheProductFile)
{
    // For the case inactifModifiable this gives "[ConfigGenerale]\nLanceFureteurExterne=2\n". The
    // string is a named variable so that the pointer from c_str() stays valid during the call.
    std::string const texte = std::string("[ConfigGenerale]\nLanceFureteurExterne=") + GetParam().valeur + "\n";
    EcrisIni(Produit(), texte.c_str());
    auto ini = Ouvre();
    EXPECT_EQ(ini.DonnePreference(ReseauIni::eLanceFureteurExterne), GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(Cas, ReseauIniEtats, ::testing::ValuesIn(kCasEtats),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST_F(ReseauIniTest, TheUserFileWinsOverTheProductFile)
{
    EcrisIni(Produit(), "[NumeroDeVersion]\nVersion=produit\n");
    EcrisIni(Utilisateur(),
             "[NumeroDeVersion]\nVersion=12.1\nVersionGesRes=3\n[GestionnaireReseau]\nDeploiementParGesRes=\n"
             "CheminMsi=Q2hpZmZyw6k=\ntypReseauIni=2\n[ConfigGenerale]\nRepInsLoc=/opt/quorvel\nPersoLangueInterface=3\n");
    auto ini = Ouvre();
    EXPECT_EQ(ini.DonneVersionReseauIni(), UniChaine(u"12.1"));
    EXPECT_TRUE(ini.DonneReseauIniPresent());
    EXPECT_EQ(ini.DonneVersionGesRes(), UniChaine(u"3"));
    // This key stands in the file with no value and still reads as forced on, so its presence
    // decides and not its content. In NoFileMeansNoDirective, where the key is absent, the same
    // preference gives no directive.
    EXPECT_EQ(ini.DonnePreference(ReseauIni::eDeploiementParGesRes), ReseauIni::eEtatForceActif);
    EXPECT_EQ(ini.DonneCheminMSICryptay(), UniChaine(u"Q2hpZmZyw6k=")) << "kept enciphered, unchanged";
    EXPECT_EQ(ini.DonneEmplacementInstallationForcay(), UniChemin(UniChaine(u"/opt/quorvel")));
    EXPECT_EQ(ini.DonnePreferenceLangue(), DLocale::kPrefAnglaisCanada);
    // The kind is read by a static call from the path it is given, without going through ini;
    // typReseauIni=2 gives eTypeVorlink.
    EXPECT_EQ(ReseauIniDeTest::DonneTypReseauIni(UniChemin(Utilisateur())), ReseauIni::eTypeVorlink);

    // The user's file still exists here, so reading "produit" shows that the explicit path was
    // preferred to it.
    auto explicite = Ouvre(false, Produit());
    EXPECT_EQ(explicite.DonneVersionReseauIni(), UniChaine(u"produit"));
}

TEST_F(ReseauIniTest, WritingNeedsAWritableInstance)
{
    EcrisIni(Produit(), "[ConfigGenerale]\nMenuMiseAJour=1\n");
    auto lecture = Ouvre();
    EXPECT_FALSE(lecture.MetsPreference(ReseauIni::eMenuMiseAJour, ReseauIni::eEtatActifModifiable));
    EXPECT_FALSE(lecture.MetsVersionReseauIni(u"x"));

    auto ini = Ouvre(true);
    // Even a writable instance refuses a preference number it does not know, here 3.
    EXPECT_FALSE(ini.MetsPreference(static_cast<ReseauIni::eTypPreference>(3), ReseauIni::eEtatForceActif));
    EXPECT_TRUE(ini.MetsPreference(ReseauIni::eLanceFureteurExterne, ReseauIni::eEtatInactifModifiable));
    // Setting "no directive" removes the key instead of storing a number. The file began with
    // MenuMiseAJour=1, and the contains() check below expects the key to be gone.
    EXPECT_TRUE(ini.MetsPreference(ReseauIni::eMenuMiseAJour, ReseauIni::eEtatAucuneDirective));
    EXPECT_TRUE(ini.MetsCheminMSICryptay(u"chiffre"));
    EXPECT_TRUE(ini.MetsVersionGesRes(QStringLiteral("4")));
    EXPECT_TRUE(ini.MetsPreferenceLangue(DLocale::kPrefFrancaisCanada));
    EXPECT_TRUE(ini.MetsEmplacementInstallationForcay(UniChemin(UniChaine(u"/srv/q"))));
    // Stores the instance's own kind in the file, read back below as typReseauIni=1.
    EXPECT_TRUE(ini.ActualiseTypReseauIni());

    QSettings fichier(Produit(), QSettings::IniFormat);
    EXPECT_FALSE(fichier.contains("ConfigGenerale/MenuMiseAJour"));
    EXPECT_EQ(fichier.value("ConfigGenerale/LanceFureteurExterne").toInt(), 2);
    EXPECT_EQ(fichier.value("GestionnaireReseau/CheminMsi").toString(), "chiffre");
    EXPECT_EQ(fichier.value("GestionnaireReseau/typReseauIni").toInt(), 1);
    EXPECT_EQ(ini.DonnePreference(ReseauIni::eMenuMiseAJour), ReseauIni::eEtatAucuneDirective);
    EXPECT_EQ(ini.DonnePreferenceLangue(), DLocale::kPrefFrancaisCanada);

    // A copy must report the same loaded path and the same values as its source, including those
    // written since the source was opened.
    ReseauIniDeTest copie(ini);
    EXPECT_EQ(copie.DonnePreference(ReseauIni::eLanceFureteurExterne), ReseauIni::eEtatInactifModifiable);
    EXPECT_EQ(copie.DonneCheminFichierPreferencesChargay(), ini.DonneCheminFichierPreferencesChargay());
}

TEST(ReseauIniEtat, StatesAndTheirPermissions)
{
    // 4 is the first number past the valid range 0 to 3.
    EXPECT_EQ(ReseauIni::DonneEtat(4), ReseauIni::eEtatAucuneDirective);
    EXPECT_EQ(ReseauIni::DonneEtat(2), ReseauIni::eEtatInactifModifiable);
    struct {
        ReseauIni::eEtat etat;
        bool force, permis;
    } const table[] = {
        {ReseauIni::eEtatAucuneDirective, false, true}, {ReseauIni::eEtatForceInactif, true, false},
        {ReseauIni::eEtatForceActif, true, true},        {ReseauIni::eEtatInactifModifiable, false, false},
        {ReseauIni::eEtatActifModifiable, false, true},
    };
    for (auto const &l : table) {
        SCOPED_TRACE(static_cast<int>(l.etat));
        EXPECT_EQ(ReseauIni::EtatForcay(l.etat), l.force);
        EXPECT_EQ(ReseauIni::EtatPermis(l.etat), l.permis);
        // Running from both starting values tells "left alone" from "written". With no directive,
        // true stays true and false stays false; with eEtatForceInactif both become false, and
        // with eEtatForceActif both become true.
        for (bool depart : {false, true}) {
            bool present = depart;
            ReseauIni::EtatPermisEtPresent(l.etat, present);
            EXPECT_EQ(present, l.etat == ReseauIni::eEtatAucuneDirective ? depart : l.permis);
        }
    }
    EXPECT_EQ(ReseauIni::monSousDossierDansDossierInstallay, UniChaine(u"App/Config"));
}

TEST_F(ReseauIniTest, TheSingletonIsReleased)
{
    // Asking for the singleton does not create it, and a release when there is none is accepted
    // and leaves it null.
    EXPECT_EQ(ReseauIni::DonneSingleton(), nullptr);
    ReseauIni::LibereSingleton();
    EXPECT_EQ(ReseauIni::DonneSingleton(), nullptr);
}

// A product whose folder is unknown gives no in-product path: nothing is
// opened (no store on a path relative to the working folder), nothing is read
// and every write answers false.
class ReseauIniSansEmplacement : public ReseauIni {
public:
    // Asks for a writable instance, so that the refused writes in the test below come from the
    // missing location and not from read-only mode.
    ReseauIniSansEmplacement() : ReseauIni(true, UniChaine()) { Initialise(); }
    UniChemin DonneCheminDansProduit() const override { return UniChemin(); }
    UniChemin DonneCheminPourUtilisateurCourant() const override { return UniChemin(); }
};

TEST_F(ReseauIniTest, NoLocationOpensNothing)
{
    QString const avant = QDir::currentPath();
    // A store opened on a relative path would land in the working folder, so that folder is moved
    // to the temporary one, where a stray file can be seen. App, made by SetUp, is a folder and is
    // left out by the QDir::Files filter.
    ASSERT_TRUE(QDir::setCurrent(dossier.path()));
    ReseauIniSansEmplacement ini;
    EXPECT_EQ(QString(ini.DonneCheminFichierPreferencesChargay()), QString());
    EXPECT_EQ(ini.DonnePreference(ReseauIni::eLanceFureteurExterne), ReseauIni::eEtatAucuneDirective);
    EXPECT_FALSE(ini.MetsPreference(ReseauIni::eLanceFureteurExterne, ReseauIni::eEtatForceActif));
    EXPECT_FALSE(ini.MetsVersionReseauIni(UniChaine(u"12")));
    EXPECT_FALSE(ini.ActualiseTypReseauIni());
    QStringList const crees = QDir(dossier.path()).entryList(QDir::Files);
    // The working folder belongs to the whole process. It is put back before the last check and
    // before the temporary folder is deleted, so later tests are not left in a folder that no
    // longer exists.
    QDir::setCurrent(avant);
    EXPECT_TRUE(crees.isEmpty()) << qPrintable(crees.join(u' '));
}

} // namespace
