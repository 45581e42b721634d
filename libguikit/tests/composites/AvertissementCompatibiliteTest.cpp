/*
 * Exercises the warning shown for programs that have a value under the AppCompatFlags Layers
 * registry key, and the lookup behind it. The fixture builds a small tree of programs, clears both
 * hives and diverts the process exit and the opener into lists. A test then marks some programs,
 * fixes the answer with an alert hook and calls `Lance`. The hook's alerts, the exit codes and the
 * recorded launches tell what happened. The marks and the remembered answers live outside the
 * fixture, so they are cleared before each of its tests.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "SoutienAlertes.h"

#include "libcorekit/platform/Ouvreur.h"
#include "libcorekit/platform/Registre.h"
#include "libcorekit/platform/RoutinesRegistre.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/composites/StockageReponse.h"
#include "libguikit/core/AvertissementCompatibilite.h"

using namespace DDialogue;
namespace reg = nbk::registre;

namespace {

// Value names under this key are full program paths, as `Marque` writes them. The same path serves
// for the user hive and the machine hive.
QString const kCouches = QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Layers");

// Takes the place of the real opener, so that no file manager starts during a test. A launch of
// `xdg-open` with `/tmp/x` is kept as the single string "xdg-open /tmp/x", and the caller is told
// that it succeeded.
struct Enregistreur : Ouvreur {
    // Not owned: it points at the fixture's `lances`, so the recorder must no longer be in use
    // once the fixture is gone.
    QStringList *lances;
    explicit Enregistreur(QStringList *l) : lances(l) {}
    bool Lance(QString const &programme, QStringList const &arguments) override
    {
        *lances << programme + u' ' + arguments.join(u' ');
        return true;
    }
};

class Compatibilite : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without this, the ticked answer kept by one test would silence the warnings that the
        // next one expects.
        StockageReponse::ReinitialiseToutLeStockeur(StockeurNePlusMAviser);
        soutien_alertes::Silence(false);
        // The hook captures `this`, which is why `TearDown` must clear it before the fixture dies.
        RoutinesGeneralesQt::MetsCrochetSortieAppCompat([this](int code) { sorties.push_back(code); });
        ancien = Ouvreur::Remplace(std::make_unique<Enregistreur>(&lances));
        // Marks left by an earlier test would add warnings and upset the counts. If the parent key
        // does not open there is nothing to delete.
        for (reg::Ruche r : {reg::kRucheUtilisateur, reg::kRucheMachine}) {
            reg::CleRegistre cle;
            if (cle.Ouvre(r, QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags"),
                          true) == reg::kSucces)
                cle.SupprimeSousCle(QStringLiteral("Layers"));
        }
        // `premier` lies one folder down and `second` at the top, so finding both from `dossier`
        // needs a walk through subfolders.
        premier = Programme(QStringLiteral("bin/premier"), true);
        second = Programme(QStringLiteral("second"), true);
        Programme(QStringLiteral("lisezmoi.txt"), false);
        Programme(QStringLiteral(".cache/cache"), true);
    }
    void TearDown() override
    {
        RoutinesGeneralesQt::MetsCrochetSortieAppCompat(nullptr);
        Ouvreur::Remplace(nullptr);
        soutien_alertes::SupprimeDiffere();
    }
    QString Programme(QString const &relatif, bool executable)
    {
        QString const chemin = dossier.filePath(relatif);
        // Opening a file for writing does not create its folders, so the parent is made first.
        QDir().mkpath(QFileInfo(chemin).path());
        QFile f(chemin);
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\n");
        f.close();
        // The contents are the same for all the files; the execute bits alone tell a program from
        // `lisezmoi.txt`.
        QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            p |= QFile::ExeOwner | QFile::ExeUser;
        QFile::setPermissions(chemin, p);
        return chemin;
    }
    static void Marque(QString const &chemin, reg::Ruche ruche = reg::kRucheUtilisateur)
    {
        reg::CleRegistre cle;
        // A failed ASSERT here leaves this helper only. The calling test carries on, with the
        // failure recorded.
        ASSERT_EQ(cle.Cree(ruche, kCouches), reg::kSucces);
        ASSERT_EQ(cle.EcrisChaine(chemin, QStringLiteral("~ WIN7RTM")), reg::kSucces);
    }
    void Lance(std::list<UniChaine> dossiers)
    {
        RoutinesGeneralesQt::InformerUtilisationAppCompatFlags(std::move(dossiers), UniChaine(u"{COMPAT}"));
    }

    QTemporaryDir dossier;
    QString premier, second;
    // Exit codes received by the hook, in order; empty means that the program was allowed to go
    // on.
    std::vector<int> sorties;
    QStringList lances;
    std::unique_ptr<Ouvreur> ancien;
};

TEST_F(Compatibilite, OnlyMarkedExecutablesAreWarnedOfOneAfterTheOther)
{
    Marque(premier);
    Marque(second, reg::kRucheMachine);
    Marque(dossier.filePath(QStringLiteral("lisezmoi.txt"))); // not a program
    CrochetAlertes crochet(kBoutonIgnorer);
    // The empty path and the missing folder must be passed over without stopping the walk. Only
    // the middle entry can give alerts: two, since the marked text file is not executable.
    Lance({UniChaine(), UniChaine(dossier.path()), UniChaine(dossier.filePath(QStringLiteral("absent")))});
    ASSERT_EQ(crochet.Alertes().size(), 2u);
    AlerteInterceptee const &a = crochet.Alertes()[0];
    EXPECT_EQ(a.type, 2);
    // The expected wording depends on the language of the run. The English branch checks its own
    // texts and returns, so everything after it holds for French.
    bool const anglais = qgetenv("QUORVEL_TEST_LANGUE") == "en";
    if (anglais) {
        EXPECT_EQ(a.message, QStringLiteral("Compatibility warning"));
        EXPECT_EQ(a.explication,
                  QStringLiteral("The following application appears to be executed in compatibility mode: premier.<br><br>"
                                 "We suggest that you disable this mode by selecting Properties from the file’s menu, "
                                 "then opening the Compatibility tab.<br>"));
        EXPECT_EQ(QString(a.textes.at(0)), QStringLiteral("Quit"));
        EXPECT_EQ(QString(a.textes.at(1)), QStringLiteral("Browse…"));
        return;
    }
    EXPECT_EQ(a.message, QStringLiteral("Avertissement de compatibilité"));
    EXPECT_TRUE(a.explication.contains(QStringLiteral(" : premier.<br><br>"))) << a.explication.toStdString();
    EXPECT_EQ(a.masque, static_cast<int>(kBoutonIgnorer | kBoutonMaison1 | kBoutonMaison2));
    // Ignore is both the default and the Escape answer, so dismissing the box never quits the
    // program.
    EXPECT_EQ(a.defaut, kBoutonIgnorer);
    EXPECT_EQ(a.echap, kBoutonIgnorer);
    EXPECT_EQ(QString(a.textes.at(0)), QStringLiteral("Quitter"));
    EXPECT_EQ(QString(a.textes.at(1)), QStringLiteral("Parcourir..."));
    EXPECT_TRUE(a.avecCaseACocher);
    // This one is marked in the machine hive only, which shows that both hives are read.
    EXPECT_TRUE(crochet.Alertes()[1].explication.contains(QStringLiteral(": second.")));
    EXPECT_TRUE(sorties.empty());
    EXPECT_TRUE(lances.isEmpty());
}

TEST_F(Compatibilite, TickedOnceShowsNothingAgain)
{
    Marque(premier);
    Marque(second);
    CrochetAlertes crochet(kBoutonIgnorer, true);
    Lance({UniChaine(dossier.path())});
    // The second warning is answered from memory.
    EXPECT_EQ(crochet.Alertes().size(), 1u);
    EXPECT_TRUE(DAlerteRappelDejaCochay(StockeurNePlusMAviser, UniChaine(u"{COMPAT}")));
    Lance({UniChaine(dossier.path())});
    EXPECT_EQ(crochet.Alertes().size(), 1u);
    EXPECT_TRUE(sorties.empty());
}

TEST_F(Compatibilite, QuitEndsAtOnce)
{
    Marque(premier);
    Marque(second);
    CrochetAlertes crochet(kBoutonMaison1);
    // Two marked programs and the folder given twice could make four warnings. The first answer
    // must end the whole walk, with exit code 0 asked for once.
    Lance({UniChaine(dossier.path()), UniChaine(dossier.path())});
    EXPECT_EQ(crochet.Alertes().size(), 1u);
    EXPECT_EQ(sorties, std::vector<int>{0});
    EXPECT_TRUE(lances.isEmpty());
}

TEST_F(Compatibilite, BrowseOpensTheProgramsFolderThenEnds)
{
    Marque(second);
    CrochetAlertes crochet(kBoutonMaison2);
    // The folder is given twice here as well, to check that nothing is shown or opened after the
    // first Browse.
    Lance({UniChaine(dossier.path()), UniChaine(dossier.path())});
    EXPECT_EQ(crochet.Alertes().size(), 1u);
    EXPECT_EQ(sorties, std::vector<int>{0});
    ASSERT_EQ(lances.size(), 1);
    EXPECT_TRUE(lances[0].startsWith(QStringLiteral("xdg-open"))) << lances[0].toStdString();
    EXPECT_TRUE(lances[0].contains(dossier.path()));
}

TEST_F(Compatibilite, ARealBoxWithItsThreeButtons)
{
    Marque(premier);
    std::vector<QString> textes;
    // Registered before `Lance`, because the click on Ignore made in this callback is what answers
    // the real box.
    soutien_alertes::QuandBoiteVisible([&](DMessageBox *boite) {
        for (QAbstractButton *b : boite->buttons())
            textes.push_back(b->text());
        EXPECT_EQ(boite->textFormat(), Qt::RichText);
        soutien_alertes::Bouton(boite, kBoutonIgnorer)->click();
    });
    Lance({UniChaine(dossier.path())});
    EXPECT_EQ(textes.size(), 3u);
    QString const quitter = qgetenv("QUORVEL_TEST_LANGUE") == "en" ? QStringLiteral("Quit") : QStringLiteral("Quitter");
    // Searched for instead of read by position, since the order of the buttons in the box is not
    // under test.
    EXPECT_NE(std::find(textes.begin(), textes.end(), quitter), textes.end());
    EXPECT_TRUE(sorties.empty());
}

TEST_F(Compatibilite, FileNamesAreTextInTheMarkup)
{
    // The explanation is rich text, so a raw name would turn into markup. `<i>gras&co` must arrive
    // as `&lt;i&gt;gras&amp;co`.
    QString const piege = Programme(QStringLiteral("<i>gras&co"), true);
    Marque(piege);
    CrochetAlertes crochet(kBoutonIgnorer);
    Lance({UniChaine(dossier.path())});
    ASSERT_EQ(crochet.Alertes().size(), 1u);
    EXPECT_TRUE(crochet.Alertes()[0].explication.contains(QStringLiteral(": &lt;i&gt;gras&amp;co.")));
}

// Runs without the fixture, so it clears the Layers key of both hives itself.
TEST(AppCompatFlags, ValuesOfEitherHive)
{
    QString const chemin = QStringLiteral("/opt/Quorvel/App/bin/Quorvel");
    for (reg::Ruche r : {reg::kRucheUtilisateur, reg::kRucheMachine}) {
        reg::CleRegistre cle;
        if (cle.Ouvre(r, QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags"), true) ==
            reg::kSucces)
            cle.SupprimeSousCle(QStringLiteral("Layers"));
    }
    EXPECT_FALSE(PossedeAppCompatFlags(UniChaine(chemin)));
    EXPECT_FALSE(PossedeAppCompatFlags(UniChaine()));
    reg::CleRegistre cle;
    ASSERT_EQ(cle.Cree(reg::kRucheMachine, kCouches), reg::kSucces);
    // A number, where `Marque` writes a string: the presence of the value is what counts here, not
    // its type.
    cle.EcrisEntier32(chemin, 1);
    EXPECT_TRUE(PossedeAppCompatFlags(UniChaine(chemin)));
    // The name is compared whole. A path that merely starts with a marked one is not marked.
    EXPECT_FALSE(PossedeAppCompatFlags(UniChaine(chemin + QStringLiteral("2"))));
}

} // namespace
