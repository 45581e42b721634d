#include <optional>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "libcorekit/platform/Ouvreur.h"
#include "libcorekit/platform/RoutinesRepertoireArbres.h"
#include "libcorekit/settings/RoutinesGenerales.h"
#include "libcorekit/tests/soutien/VariableTemporaire.h"

namespace {

UniChaine U(QString const &q)
{
    return UniChaine(q);
}

QString Q(UniChaine const &u)
{
    return static_cast<QString>(u);
}

void Ecris(QString const &chemin, QByteArray const &octets)
{
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

QStringList Textes(QList<UniChaine> const &l)
{
    QStringList r;
    for (UniChaine const &u : l)
        r << Q(u);
    return r;
}

class Enregistreur : public Ouvreur {
public:
    explicit Enregistreur(QStringList &appels_) : appels(appels_) {}
    bool Lance(QString const &programme, QStringList const &arguments) override
    {
        appels << programme + u' ' + arguments.join(u' ');
        return true;
    }
    QStringList &appels;
};

TEST(RoutinesRepertoireArbres, EraseOnlyTheNamedFolder)
{
    QTemporaryDir base;
    Ecris(base.filePath("MonQuorvel/a/b.txt"), "x");
    Ecris(base.filePath("Quorvel/a/b.txt"), "x");
    struct Cas {
        char const *nom;
        QString dossier;
        char16_t const *terminaison;
        bool resultat;
        bool reste;
    } const cas[] = {
        {"emptyEnding", base.filePath("Quorvel"), u"", false, true},
                {"merelyEndsWithIt", base.filePath("MonQuorvel"), u"Quorvel", false, true},
        {"missing", base.filePath("Absent/Quorvel"), u"Quorvel", true, false},
        {"lastComponent", base.filePath("Quorvel/"), u"Quorvel/", true, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(RoutinesRepertoire::EffaceRecursivement(U(c.dossier), UniChaine(c.terminaison)), c.resultat);
        EXPECT_EQ(QFileInfo::exists(c.dossier), c.reste);
    }
    Ecris(base.filePath("Quorvel/a/b.txt"), "x");
    EXPECT_FALSE(RoutinesRepertoire::EffaceRecursivement(U(base.filePath("Quorvel")), U(base.filePath("Quorvel"))));
    EXPECT_TRUE(QFileInfo::exists(base.filePath("Quorvel/a/b.txt")));
    EXPECT_FALSE(RoutinesRepertoire::EffaceRecursivement(UniChaine(u"/"), UniChaine(u"/")));
    EXPECT_TRUE(QFileInfo::exists(base.filePath("MonQuorvel/a/b.txt")));
}

TEST(RoutinesRepertoireArbres, ListingsAndSize)
{
    QTemporaryDir base;
    Ecris(base.filePath("B.txt"), "12");
    Ecris(base.filePath("a.txt"), "1");
    Ecris(base.filePath("sub1/sub2/file.txt"), "12345");
    Ecris(base.filePath("sub1/.cache"), "123");
    UniChaine const d = U(base.path());
    EXPECT_EQ(Textes(RoutinesRepertoire::ListeTousLesFichiers(d, false, 0, 100, true, UniChaine(u"*"), false)),
              QStringList({"a.txt", "B.txt"}));
    EXPECT_EQ(Textes(RoutinesRepertoire::ListeTousLesFichiers(d, true, 4, 100, true, UniChaine(u"*.txt"), false)),
              QStringList({"a.txt", "B.txt", "sub1/sub2/file.txt"}));
    EXPECT_EQ(Textes(RoutinesRepertoire::ListeTousLesFichiers(d, true, 4, 100, true, UniChaine(u"*"), false)),
              QStringList({"a.txt", "B.txt", "sub1", "sub1/.cache", "sub1/sub2", "sub1/sub2/file.txt"}));
    EXPECT_EQ(RoutinesRepertoire::ListeTousLesFichiers(d, true, 4, 1, true, UniChaine(u"*"), false).size(), 1);
    EXPECT_TRUE(RoutinesRepertoire::ListeTousLesFichiers(UniChaine(u"/"), false, 0, 10, false, UniChaine(u"*"), false)
                    .isEmpty());
    EXPECT_EQ(Textes(RoutinesRepertoire::ListeTousLesFichiers(d, false, 4, 100, true, UniChaine(u"file.txt"), true)),
              QStringList({base.filePath("sub1/sub2/file.txt")}));
    EXPECT_EQ(Textes(RoutinesRepertoire::ListeTousLesFichiers(d, false, false, true, UniChaine(u"*.txt"), false)),
              QStringList({"a.txt", "B.txt", "sub1/sub2/file.txt"}));
    EXPECT_EQ(RoutinesRepertoire::DonneTailleRepertoire(d), 11);
    EXPECT_EQ(RoutinesRepertoire::DonneTailleRepertoire(U(base.filePath("absent"))), 0);
}

TEST(RoutinesRepertoireArbres, CopyEmptinessAndNames)
{
    QTemporaryDir base;
    Ecris(base.filePath("src/x.txt"), "neuf");
    Ecris(base.filePath("src/s/y.txt"), "y");
    Ecris(base.filePath("dst/x.txt"), "vieux");
    QFile(base.filePath("dst/x.txt")).setPermissions(QFileDevice::ReadOwner);
    EXPECT_TRUE(RoutinesRepertoire::CopieRecursivement(U(base.filePath("src")), U(base.filePath("dst"))));
    QFile x(base.filePath("dst/x.txt"));
    ASSERT_TRUE(x.open(QIODevice::ReadOnly));
    EXPECT_EQ(x.readAll(), QByteArray("neuf"));
    EXPECT_TRUE(QFileInfo::exists(base.filePath("dst/s/y.txt")));
    EXPECT_FALSE(RoutinesRepertoire::CopieRecursivement(U(base.filePath("absent")), U(base.filePath("neuve"))));
    EXPECT_TRUE(QFileInfo(base.filePath("neuve")).isDir());

    EXPECT_FALSE(RoutinesRepertoire::RepertoireLisible(U(base.filePath("neuve"))));
    EXPECT_TRUE(RoutinesRepertoire::RepertoireLisible(U(base.filePath("src"))));
    Ecris(base.filePath("vide.txt"), "");
    EXPECT_FALSE(RoutinesRepertoire::RepertoireLisible(U(base.filePath("vide.txt"))));
    EXPECT_FALSE(RoutinesRepertoire::RepertoireLisible(U(base.filePath("absent"))));
    EXPECT_FALSE(RoutinesRepertoire::DetruisRepertoireVide(U(base.filePath("src"))));
    EXPECT_TRUE(RoutinesRepertoire::DetruisRepertoireVide(U(base.filePath("neuve"))));

    QString const nom = Q(RoutinesRepertoire::DonneNomFichierAleatoire(UniChaine(u"pre"), UniChaine(u"tmp")));
    EXPECT_TRUE(QRegularExpression("^pre[0-9a-f]{32}\\.tmp$").match(nom).hasMatch()) << nom.toStdString();
    UniChaine temporaire;
    RoutinesRepertoire::DonneCheminFichierTemporaire(temporaire, UniChaine(u"q"), UniChaine(u"log"));
    EXPECT_TRUE(Q(temporaire).startsWith(QDir::tempPath() + "/q"));
    EXPECT_FALSE(QFileInfo::exists(Q(temporaire)));
    UniChaine dossier(u"/tmp/d");
    RoutinesRepertoire::DonneDossierAvecNomAleatoire(dossier);
    EXPECT_TRUE(QRegularExpression("^/tmp/d\\d+$").match(Q(dossier)).hasMatch());
}

TEST(RoutinesRepertoireArbres, ExplorerThroughTheOpener)
{
    QStringList appels;
    auto ancien = Ouvreur::Remplace(std::make_unique<Enregistreur>(appels));
    QTemporaryDir base;
    Ecris(base.filePath("f.txt"), "x");
    RoutinesRepertoire::OuvrirExplorateur(U(base.filePath("f.txt")));
    RoutinesRepertoire::OuvrirExplorateur(U(base.filePath("absent.txt")));
    Ouvreur::Remplace(std::move(ancien));
    EXPECT_EQ(appels, QStringList({"xdg-open " + base.path()}));
}

TEST(RoutinesRepertoireArbres, DownloadsFallBackToTheDesktopAndLogBoth)
{
    QTemporaryDir maison;
    QByteArray const ancien = qgetenv("HOME");
    qputenv("HOME", maison.path().toLocal8Bit());
    std::optional<soutien::VariableTemporaire> config(std::in_place, "XDG_CONFIG_HOME", maison.filePath(".config").toLocal8Bit());
    QString const journal = maison.filePath("bb.txt");
    InitBoiteNoireEnForcant(U(journal), true);
    UniChaine const dossier = RoutinesRepertoire::DonneDossierTelechargement();
    DetruitBoiteNoire();
    QFile f(maison.filePath("bb_0.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray const tout = f.readAll();
    qputenv("HOME", ancien);
    config.reset();
    EXPECT_EQ(tout.count("RoutinesRepertoire::DonneDossierTelechargement: "), 2) << tout.toStdString();
    EXPECT_TRUE(tout.contains("DonneDossierBureauUtilisateur: "));
    EXPECT_FALSE(dossier.EstVide());
}

} // namespace
