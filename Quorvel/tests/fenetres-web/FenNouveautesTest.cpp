// The what's-new window on a real offscreen web engine: the staged page with its
// picture, one instance, links opened in the browser, and damaged pages.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>

#include "Quorvel/application/CApp.h"
#include "Quorvel/application-core/ConfigurateurSysteme.h"
#include "libcorekit/platform/InfosApplication.h"
#include "Quorvel/shell-windows/FenNouveautes.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libcorekit/platform/Ouvreur.h"
#include "libnetkit/viewer/DAfficheurHtmlQWebKitGenerique.h"

namespace {

struct OuvreurNouveautes : Ouvreur {
    QStringList *ouverts;
    explicit OuvreurNouveautes(QStringList *o) : ouverts(o) {}
    bool Lance(QString const &, QStringList const &arguments) override
    {
        *ouverts << arguments.join(u' ');
        return true;
    }
};

bool Attends(std::function<bool()> const &condition, int ms = 30000)
{
    return QTest::qWaitFor(condition, ms);
}

QVariant Evalue(DAfficheurHtmlQWebKitGenerique *a, QString const &script)
{
    QVariant r;
    bool fini = false;
    a->EvalueJavaScript(script, [&](QVariant const &v) {
        r = v;
        fini = true;
    });
    Attends([&] { return fini; });
    return r;
}

void Ecris(QString const &chemin, QByteArray const &octets)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(octets);
}

// An installation folder (its bin holds the configuration program's name) with
// the what's-new pages staged beside the built program copied into its
// configuration folder.
class InstallationNouveautes {
public:
    InstallationNouveautes()
    {
        QDir racine(dossier.path());
        racine.mkpath(QStringLiteral("App/bin"));
        racine.mkpath(QStringLiteral("App/Config"));
        QFile config(racine.filePath(QStringLiteral("App/bin/QuorvelConfig")));
        config.open(QIODevice::WriteOnly);
        QDir const scene(QString::fromLocal8Bit(qgetenv("QUORVEL_STAGE_DIR")) + QStringLiteral("/App/Config"));
        for (QString const &nom : scene.entryList(QDir::Files))
            copies += QFile::copy(scene.filePath(nom), racine.filePath(QStringLiteral("App/Config/") + nom)) ? 1 : 0;
        MemoriseDossierPrive(UniChaine(racine.filePath(QStringLiteral("App/bin"))));
        // The staged tree is an installation too (its configuration program
        // stands beside the program): the running program's folder is this one.
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(racine.filePath(QStringLiteral("App/bin"))));
    }
    ~InstallationNouveautes()
    {
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine());
        MemoriseDossierPrive(UniChaine());
    }

    QTemporaryDir dossier;
    int copies = 0;
};

class Nouveautes : public ::testing::Test {
protected:
    void SetUp() override { Ouvreur::Remplace(std::make_unique<OuvreurNouveautes>(&ouverts)); }
    void TearDown() override
    {
        LibereFenNouveautes();
        Ouvreur::Remplace(nullptr);
    }
    InstallationNouveautes installation;
    QStringList ouverts;
};

// Whether the view shows a page: its script world answers.
bool Montre(FenNouveautes &f)
{
    return Attends([&] { return f.DonneAfficheur()->JavascriptEstAccessible(); });
}

} // namespace

TEST_F(Nouveautes, PageStageeAvecSonImage)
{
    ASSERT_EQ(installation.copies, 3) << "the two pages and their picture are staged";
    QString const chemin = QString(RoutinesQuorvelQt::DonneCheminNouveautees());
    ASSERT_TRUE(QFileInfo::exists(chemin)) << chemin.toStdString();
    FenNouveautes *f = DonneFenNouveautes();
    EXPECT_EQ(DonneFenNouveautes(), f) << "one instance";
    EXPECT_EQ(f->size(), QSize(700, 800));
    EXPECT_FALSE(f->windowTitle().isEmpty());
    f->show();
    ASSERT_TRUE(Montre(*f));
    DAfficheurHtmlQWebKitGenerique *a = f->DonneAfficheur();
    EXPECT_TRUE(Evalue(a, QStringLiteral("document.querySelector('h1').textContent")).toString().contains(
        QStringLiteral("Quorvel")));
    // The picture beside the installed file is found and drawn.
    EXPECT_TRUE(Attends([&] {
        return Evalue(a, QStringLiteral("(function(){var i=document.getElementById('bandeau');"
                                        "return i&&i.complete&&i.naturalWidth>0;})()"))
            .toBool();
    }));
    // Closing hides; the next opening shows the same page.
    f->close();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(DonneFenNouveautes(), f);
}

TEST_F(Nouveautes, LienOuvertDansLeFureteur)
{
    FenNouveautes *f = DonneFenNouveautes();
    f->show();
    ASSERT_TRUE(Montre(*f));
    DAfficheurHtmlQWebKitGenerique *a = f->DonneAfficheur();
    QUrl const avant = a->DonneUrlPageCourante();
    EXPECT_TRUE(ouverts.isEmpty()) << "the page's own load opens nothing";
    Evalue(a, QStringLiteral("document.querySelector('a').click(); true"));
    ASSERT_TRUE(Attends([&] { return !ouverts.isEmpty(); })) << "no browser opened";
    EXPECT_TRUE(ouverts.first().contains(QStringLiteral("https://www.quorvel.com/"))) << ouverts.first().toStdString();
    // The view stays on the page.
    QTest::qWait(200);
    EXPECT_EQ(a->DonneUrlPageCourante(), avant);
    EXPECT_EQ(ouverts.size(), 1);
}

// The menu action 318 of the application object shows the window.
TEST_F(Nouveautes, ActionDuMenu)
{
    CApp application;
    EXPECT_TRUE(application.TraiteActionMenu(318, nullptr));
    FenNouveautes *f = FenNouveautesExistante();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(application.TraiteActionMenu(318, nullptr));
    EXPECT_EQ(FenNouveautesExistante(), f);
}

// A page an administrator replaced badly: nothing crashes; too big, missing,
// empty or a folder leaves the view empty; bad UTF-8 and scripts still show
// the text, and the page's scripts reach no bridge.
TEST_F(Nouveautes, PagesEndommagees)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QDir const d(dossier.path());
    QByteArray grosse(FenNouveautes::kOctetsMaxPage + 1, 'a');
    struct Cas {
        char const *nom;
        QByteArray contenu; // written unless null
        bool dossier; // the path names a folder
        bool montre;  // the view gets a page
    } const kCas[] = {
        {"absente", QByteArray(), false, false},
        {"vide", QByteArray(""), false, false},
        {"un dossier", QByteArray(), true, false},
        {"plus de 16 Mio", grosse, false, false},
        {"pas UTF-8", QByteArray("<p id='t'>caf\xE9 \xFF\xFE</p>"), false, true},
        {"scripts et ressources distantes",
         QByteArray("<p id='t'>texte</p><script>document.title=typeof qt;</script>"
                    "<img src='https://distant.example/x.png'>"),
         false, true},
    };
    grosse.clear();
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        QString const chemin = d.filePath(QString::fromUtf8(c.nom).replace(u' ', u'_') + QStringLiteral(".html"));
        if (!c.contenu.isNull())
            Ecris(chemin, c.contenu);
        if (c.dossier) {
            ASSERT_TRUE(QDir().mkpath(chemin));
        }
        FenNouveautes f(chemin);
        f.show();
        EXPECT_EQ(f.DonneAfficheur()->DonneEtat().monTypeContenu != eTypeContenuAucun, c.montre);
        if (c.montre) {
            ASSERT_TRUE(Montre(f));
            EXPECT_FALSE(Evalue(f.DonneAfficheur(), QStringLiteral("document.getElementById('t').textContent"))
                             .toString()
                             .isEmpty());
            EXPECT_NE(Evalue(f.DonneAfficheur(), QStringLiteral("document.title")).toString(),
                      QStringLiteral("object"));
        }
    }
    EXPECT_TRUE(ouverts.isEmpty());
}
