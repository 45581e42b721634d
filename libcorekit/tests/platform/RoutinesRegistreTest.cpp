#include "libcorekit/platform/RoutinesRegistre.h"

#include <optional>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "libcorekit/platform/EntreeDesktop.h"
#include "libcorekit/tests/platform/RuchesTemporaires.h"
#include "libcorekit/tests/soutien/VariableTemporaire.h"

namespace reg = nbk::registre;

namespace {

// Temporary hives and XDG folders.
class RoutinesRegistreTest : public RuchesTemporaires {
protected:
    void SetUp() override
    {
        RuchesTemporaires::SetUp();
        ASSERT_TRUE(xdg.isValid());
        config.emplace("XDG_CONFIG_HOME", xdg.filePath("config").toLocal8Bit());
        dossiersConfig.emplace("XDG_CONFIG_DIRS", ("relatif:" + xdg.filePath("etc") + ":/etc/xdg").toLocal8Bit());
    }
    void TearDown() override
    {
        config.reset();
        dossiersConfig.reset();
        RuchesTemporaires::TearDown();
    }
    QString Fichier(bool utilisateur, QString const &nom) const
    {
        return xdg.filePath(utilisateur ? "config/autostart/" : "etc/autostart/") + nom + ".desktop";
    }
    QString Commande(bool utilisateur, QString const &nom) const
    {
        EntreeDesktop e;
        if (!e.LisFichier(Fichier(utilisateur, nom)))
            return QStringLiteral("<illisible>");
        return e.Valeur("Exec");
    }
    QTemporaryDir xdg;
    std::optional<soutien::VariableTemporaire> config;
    std::optional<soutien::VariableTemporaire> dossiersConfig;
};

TEST_F(RoutinesRegistreTest, RunEntriesAreAutostartFilesOfTheChosenScope)
{
    EXPECT_EQ(EntreeDesktop::DossierDemarrageUtilisateur(), xdg.filePath("config/autostart"));
    EXPECT_EQ(EntreeDesktop::DossierDemarrageMachine(), xdg.filePath("etc/autostart"));

    ASSERT_TRUE(InscrisApplicationDsWindowsRun(true, u"Quorvel", u"\"/opt/Quorvel/App/bin/Quorvel\"", u"-silencieux"));
    EXPECT_EQ(Commande(true, "Quorvel"), "\"/opt/Quorvel/App/bin/Quorvel\" -silencieux") << "one pair of quotes";
    EXPECT_FALSE(QFile::exists(Fichier(false, "Quorvel")));
    EntreeDesktop e;
    ASSERT_TRUE(e.LisFichier(Fichier(true, "Quorvel")));
    EXPECT_EQ(e.Valeur("Type"), "Application");
    EXPECT_EQ(e.Valeur("Name"), "Quorvel");

    ASSERT_TRUE(InscrisApplicationDsWindowsRun(false, u"Agent", u"/opt/Q$ 100%/agent", u""));
    EXPECT_EQ(Commande(false, "Agent"), "\"/opt/Q\\$ 100%%/agent\"") << "no space without arguments; $ and % escaped";
}

TEST_F(RoutinesRegistreTest, AnEntryDifferingOnlyInCaseIsLeftAsItWas)
{
    ASSERT_TRUE(InscrisApplicationDsWindowsRun(true, u"Quorvel", u"/opt/quorvel", u"-A"));
    QFile f(Fichier(true, "Quorvel"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray contenu = f.readAll();
    contenu.replace("\"/opt/quorvel\" -A", "\"/OPT/QUORVEL\" -a");
    f.resize(0);
    f.write(contenu + "# gardé\n");
    f.close();
    ASSERT_TRUE(InscrisApplicationDsWindowsRun(true, u"Quorvel", u"/opt/quorvel", u"-A"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().endsWith("# gardé\n")) << "the file was rewritten";
    EXPECT_EQ(Commande(true, "Quorvel"), "\"/OPT/QUORVEL\" -a");
}

TEST_F(RoutinesRegistreTest, NamesAndArgumentsCannotReachOtherFilesOrKeys)
{
    for (char16_t const *nom : {u"", u".", u"..", u"../evil", u"a/b"}) {
        SCOPED_TRACE(QString::fromUtf16(nom).toStdString());
        EXPECT_FALSE(InscrisApplicationDsWindowsRun(true, nom, u"/bin/true", u""));
        EXPECT_FALSE(EnleveApplicationDeWindowsRun(true, nom, u""));
    }
    EXPECT_FALSE(QDir(xdg.filePath("config")).exists());

    ASSERT_TRUE(InscrisApplicationDsWindowsRun(true, u"X", u"/bin/true", u"a\nHidden=true\nExec=/bin/evil"));
    EntreeDesktop e;
    ASSERT_TRUE(e.LisFichier(Fichier(true, "X")));
    EXPECT_TRUE(e.Valeur("Hidden").isNull());
    EXPECT_EQ(e.Valeur("Exec"), "\"/bin/true\" a\nHidden=true\nExec=/bin/evil");
}

struct CasRetrait {
    char const *nom;
    QByteArray contenu; // empty: the entry written by InscrisApplicationDsWindowsRun
    char16_t const *attendu;
    bool retire;
};

TEST_F(RoutinesRegistreTest, RemovalLeavesOtherProgramsEntries)
{
    CasRetrait const cas[] = {
        {"sansAttendu", {}, u"", true},
        {"attenduContenuAutreCasse", {}, u"quorvel", true},
        {"autreProgramme", {}, u"Vorlink", false},
        {"illisible", QByteArray("\xff\xfe garbage"), u"Vorlink", true},
        {"tronque", QByteArray("[Desktop En"), u"Vorlink", true},
        {"sansExec", QByteArray("[Desktop Entry]\nType=Application\n"), u"Vorlink", true},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        if (c.contenu.isEmpty()) {
            ASSERT_TRUE(InscrisApplicationDsWindowsRun(true, u"Q", u"/opt/Quorvel/bin/Quorvel", u""));
        } else {
            QFile f(Fichier(true, "Q"));
            ASSERT_TRUE(QDir().mkpath(xdg.filePath("config/autostart")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.contenu);
        }
        EXPECT_EQ(EnleveApplicationDeWindowsRun(true, u"Q", c.attendu), c.retire);
        EXPECT_EQ(QFile::exists(Fichier(true, "Q")), !c.retire);
        QFile::remove(Fichier(true, "Q"));
    }
    EXPECT_FALSE(EnleveApplicationDeWindowsRun(true, u"Q", u"")) << "nothing to delete";
}

TEST_F(RoutinesRegistreTest, ValuesComeInARegistryBufferOfTwoHundredFiftyBytesOrItsDoubles)
{
    reg::CleRegistre cle;
    ASSERT_EQ(cle.Cree(reg::kRucheUtilisateur, "Software\\T"), reg::kSucces);
    ASSERT_EQ(cle.EcrisChaine("court", "é"), reg::kSucces);
    ASSERT_EQ(cle.EcrisChaine("long", QString(200, u'x')), reg::kSucces); // 402 bytes
    ASSERT_EQ(cle.EcrisEntier32("d", 0x01020304u), reg::kSucces);
    ASSERT_EQ(cle.EcrisMultiChaine("m", {"a", "b"}), reg::kSucces);

    unsigned long type = 99;
    std::vector<unsigned char> d;
    ASSERT_EQ(DonneValeurPourCleRegistre(cle, u"court", &type, d), reg::kSucces);
    EXPECT_EQ(type, reg::kTypeChaine);
    ASSERT_EQ(d.size(), 250u);
    EXPECT_EQ(d[0], 0xE9);
    EXPECT_EQ(d[1], 0);
    EXPECT_EQ(d[2], 0);

    ASSERT_EQ(DonneValeurPourCleRegistre(cle, u"long", &type, d), reg::kSucces);
    ASSERT_EQ(d.size(), 500u);
    EXPECT_EQ(d[398], 'x');
    EXPECT_EQ(d[400], 0);

    ASSERT_EQ(DonneValeurPourCleRegistre(cle, u"d", nullptr, d), reg::kSucces);
    EXPECT_EQ((std::vector<unsigned char>(d.begin(), d.begin() + 5)), (std::vector<unsigned char>{4, 3, 2, 1, 0}));

    ASSERT_EQ(DonneValeurPourCleRegistre(cle, u"m", &type, d), reg::kSucces);
    EXPECT_EQ(type, reg::kTypeMultiChaine);
    EXPECT_EQ((std::vector<unsigned char>(d.begin(), d.begin() + 10)),
              (std::vector<unsigned char>{'a', 0, 0, 0, 'b', 0, 0, 0, 0, 0}));

    d.assign(3, 7);
    EXPECT_EQ(DonneValeurPourCleRegistre(cle, u"absent", &type, d), reg::kErreurIntrouvable);
    EXPECT_EQ(d.size(), 3u);
}

TEST_F(RoutinesRegistreTest, ClassesKeysAreCreatedAndDeletedWithTheirTrees)
{
    CreerCleSousClassesRoot(u".aprf", u"", u"Quorvel.Reglages");
    CreerCleSousClassesRoot(u"Quorvel.Reglages", u"shell/open/command", u"\"/opt/q\" \"%1\"");
    CreerCleSousClassesRoot(u"Quorvel.Reglages", u"DefaultIcon", nullptr);
    reg::CleRegistre cle;
    QString texte;
    ASSERT_EQ(cle.Ouvre(reg::kRucheClasses, ".aprf"), reg::kSucces);
    ASSERT_EQ(cle.LisChaine(QString(), texte), reg::kSucces);
    EXPECT_EQ(texte, "Quorvel.Reglages");
    ASSERT_EQ(cle.Ouvre(reg::kRucheClasses, "Quorvel.Reglages\\shell\\open\\command"), reg::kSucces);
    ASSERT_EQ(cle.LisChaine(QString(), texte), reg::kSucces);
    EXPECT_EQ(texte, "\"/opt/q\" \"%1\"");
    ASSERT_EQ(cle.Ouvre(reg::kRucheClasses, "Quorvel.Reglages\\DefaultIcon"), reg::kSucces);
    EXPECT_EQ(cle.LisChaine(QString(), texte), reg::kErreurIntrouvable);

    DetruisCleRegistre(reg::kRucheClasses, u"Quorvel.Reglages", u"");
    EXPECT_TRUE(reg::CleRegistre::CleExiste(reg::kRucheClasses, "Quorvel.Reglages\\shell"));
    DetruisCleRegistre(reg::kRucheClasses, u"Quorvel.Reglages", u"shell");
    EXPECT_FALSE(reg::CleRegistre::CleExiste(reg::kRucheClasses, "Quorvel.Reglages\\shell\\open"));
    EXPECT_TRUE(reg::CleRegistre::CleExiste(reg::kRucheClasses, "Quorvel.Reglages\\DefaultIcon"));

    EXPECT_FALSE(PossedeAppCompatFlags(u"/opt/q"));
    EXPECT_TRUE(SubstitueHKCUaHKCR());
    EXPECT_TRUE(RestaureHKCUetHKCR());
}

struct Visite {
    std::vector<std::string> vues; // "key|value"
    int arretApres = -1;
};

bool Note(reg::CleRegistre &, char16_t const *cle, char16_t const *nom, unsigned long, void *u)
{
    auto *v = static_cast<Visite *>(u);
    v->vues.push_back(QString::fromUtf16(cle).toStdString() + "|" + QString::fromUtf16(nom).toStdString());
    return v->arretApres < 0 || static_cast<int>(v->vues.size()) < v->arretApres;
}

class ArbreRegistreTest : public RoutinesRegistreTest {
protected:
    void SetUp() override
    {
        RoutinesRegistreTest::SetUp();
        for (auto const &[chemin, nom] : std::vector<std::pair<QString, QString>>{
                 {"Software\\Brenmar\\Old", "a"},
                 {"Software\\Brenmar\\Old", "b"},
                 {"Software\\Brenmar\\Old\\B", "x"},
                 {"Software\\Brenmar\\Old\\A\\Deep", "y"},
                 {"Software\\Brenmar\\Old\\A", "z"}}) {
            reg::CleRegistre cle;
            ASSERT_EQ(cle.Cree(reg::kRucheMachine, chemin), reg::kSucces);
            ASSERT_EQ(cle.EcrisChaine(nom, chemin + "/" + nom), reg::kSucces);
        }
        reg::CleRegistre cle;
        ASSERT_EQ(cle.Cree(reg::kRucheMachine, "Software\\Brenmar\\Old"), reg::kSucces);
        ASSERT_EQ(cle.EcrisEntier32("n", 42), reg::kSucces);
    }
};

TEST_F(ArbreRegistreTest, WalksAreDepthFirstWithAKeysValuesFirst)
{
    Visite v;
    bool continuer = true;
    FuncSurTousLesRegistres(reg::kRucheMachine, u"Software/Brenmar/Old", Note, &v, &continuer, 0);
    EXPECT_EQ(v.vues.size(), 3u);
    v.vues.clear();
    FuncSurTousLesRegistresRecursif(reg::kRucheMachine, u"Software\\Brenmar\\Old", Note, &v, &continuer, 0);
    ASSERT_EQ(v.vues.size(), 6u);
    EXPECT_EQ(v.vues[3], "Software\\Brenmar\\Old\\A|z");
    EXPECT_EQ(v.vues[4], "Software\\Brenmar\\Old\\A\\Deep|y");
    EXPECT_EQ(v.vues[5], "Software\\Brenmar\\Old\\B|x");
    EXPECT_TRUE(continuer);

    Visite arret;
    arret.arretApres = 1;
    FuncSurTousLesRegistresRecursif(reg::kRucheMachine, u"Software\\Brenmar\\Old", Note, &arret, &continuer, 0);
    EXPECT_EQ(arret.vues.size(), 1u) << "no value of any other key";
    EXPECT_FALSE(continuer);

    Visite rien;
    continuer = true;
    FuncSurTousLesRegistresRecursif(reg::kRucheMachine, u"Software\\Absent", Note, &rien, &continuer, 0);
    EXPECT_TRUE(rien.vues.empty());
}

TEST_F(ArbreRegistreTest, ATreeIsCopiedIntoTheUsersHiveUnderItsNewName)
{
    bool continuer = true;
    FuncSurTousLesRegistresRecursif(reg::kRucheMachine, u"Software\\Brenmar\\Old", CopieLaCleEtSonContenu,
                                    const_cast<char16_t *>(u"Software/Brenmar/New/"), &continuer, 0);
    EXPECT_TRUE(continuer);
    reg::CleRegistre cle;
    QString texte;
    ASSERT_EQ(cle.Ouvre(reg::kRucheUtilisateur, "Software\\Brenmar\\New"), reg::kSucces);
    ASSERT_EQ(cle.LisChaine("a", texte), reg::kSucces);
    EXPECT_EQ(texte, "Software\\Brenmar\\Old/a");
    uint32_t n = 0;
    ASSERT_EQ(cle.LisEntier32("n", n), reg::kSucces) << "types are kept";
    EXPECT_EQ(n, 42u);
    ASSERT_EQ(cle.Ouvre(reg::kRucheUtilisateur, "Software\\Brenmar\\New\\A\\Deep"), reg::kSucces);
    ASSERT_EQ(cle.LisChaine("y", texte), reg::kSucces);
    ASSERT_EQ(cle.Ouvre(reg::kRucheUtilisateur, "Software\\Brenmar\\New\\B"), reg::kSucces);
    ASSERT_EQ(cle.LisChaine("x", texte), reg::kSucces);
    EXPECT_FALSE(reg::CleRegistre::CleExiste(reg::kRucheMachine, "Software\\Brenmar\\New"));

    reg::CleRegistre source;
    ASSERT_EQ(source.Ouvre(reg::kRucheMachine, "Software\\Brenmar\\Old"), reg::kSucces);
    EXPECT_FALSE(CopieLaCleEtSonContenu(source, u"Software\\Brenmar\\Old", u"absent", 1, const_cast<char16_t *>(u"X")));
    EXPECT_FALSE(CopieLaCleEtSonContenu(source, u"Software\\Brenmar\\Old", u"a", 1, nullptr));
}

struct CasEntree {
    char const *nom;
    QByteArray octets;
    bool lisible;
    char const *exec; // when readable; null: absent
};

TEST(EntreeDesktop, DamagedFilesAreRefusedNotGuessed)
{
    CasEntree const cas[] = {
        {"simple", "[Desktop Entry]\nExec=a b\n", true, "a b"},
        {"crlfEtCommentaires", "# c\r\n\r\n[Desktop Entry]\r\nExec = x\\sy\\\\z\r\n", true, "x y\\z"},
        {"autreGroupeIgnore", "[Desktop Action n]\nExec=autre\n[Desktop Entry]\nName=n\n", true, nullptr},
        {"derniereLigneSansFin", "[Desktop Entry]\nExec=fin", true, "fin"},
        {"vide", "", false, nullptr},
        {"tronqueDansLeGroupe", "[Desktop En", false, nullptr},
        {"ligneSansEgal", "[Desktop Entry]\nExec\n", false, nullptr},
        {"cleVide", "[Desktop Entry]\n=x\n", false, nullptr},
        {"groupeDouble", "[Desktop Entry]\nA=1\n[Desktop Entry]\nA=2\n", false, nullptr},
        {"utf8Invalide", "[Desktop Entry]\nExec=\xc3\n", false, nullptr},
        {"utf8CoupeALaFin", "[Desktop Entry]\nExec=\xc3", false, nullptr},
        {"octetNul", QByteArray("[Desktop Entry]\nExec=a\0b\n", 25), false, nullptr},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        EntreeDesktop e;
        EXPECT_EQ(e.LisOctets(c.octets), c.lisible);
        if (c.lisible) {
            EXPECT_EQ(e.Valeur("Exec"), c.exec ? QString::fromUtf8(c.exec) : QString());
        }
    }
}

TEST(EntreeDesktop, WrittenValuesReadBackUnchanged)
{
    EntreeDesktop e;
    QString const bizarre = QStringLiteral(" a\\b\n[Desktop Entry]\nc\t\r ");
    e.Mets("Comment", bizarre);
    e.Mets("Name", "é");
    e.Mets("Vide", "");
    EntreeDesktop relue;
    ASSERT_TRUE(relue.LisOctets(e.Octets()));
    EXPECT_EQ(relue.Valeur("Comment"), bizarre);
    EXPECT_EQ(relue.Valeur("Name"), "é");
    EXPECT_TRUE(relue.Valeur("Vide").isEmpty());
    EXPECT_FALSE(relue.Valeur("Vide").isNull());
    EXPECT_EQ(e.Octets().count('\n'), 4);
}

} // namespace
