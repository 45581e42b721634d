/*
 * Checks that the application's VideHistoriqueCorrecteur empties the state folder named in its
 * preferences and leaves other files alone. A test writes a folder path into the setting through
 * MetsDossier, puts files there, runs the command and looks at what is left. Folders that must not
 * be treated as a store are tried too, with HOME pointed at a temporary folder. The Qt application
 * object has to exist before the tested application and outlive it.
 */
#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "Quorvel/corrector/StockEtatsCorrection.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "libcorekit/foundation/FichierAvecTampon.h"
#include "libcorekit/settings/Reglage.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"

namespace {

// The application object on its own personal context, its state folder set
// through the preferences' own setting.
class HistoriqueCorrecteur : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test program may run without an application of its own.
        if (QCoreApplication::instance() == nullptr) {
            // QCoreApplication keeps a reference to argc and uses argv for its whole life, so
            // these are static and not locals of SetUp.
            static int argc = 1;
            static char nom[] = "quorvel_correcteur_tests";
            static char *argv[] = {nom, nullptr};
            application = std::make_unique<QCoreApplication>(argc, argv);
        }
        appli = std::make_unique<AppliEnregistreuse>();
        ASSERT_TRUE(racine.isValid());
    }

    void TearDown() override
    {
        // The reverse order of SetUp: the tested application goes while the Qt object still
        // exists. If SetUp found an instance already there, application is null and its reset does
        // nothing.
        appli.reset();
        application.reset();
    }

    void MetsDossier(QString const &dossier)
    {
        Reglage *r = appli->DonneContextePerso()->DonneReglagesLing().ReglagePourCle(
            UniChaine(u"preferences/correcteur/caches/cheminDossier"));
        ASSERT_NE(r, nullptr);
        r->MetsValeur(UniChaine(dossier));
        ASSERT_EQ(QString(appli->DonneContextePerso()->DonnePrefsPrivees().DonneCheminDossierEtatCorr()), dossier);
    }

    static void Ecris(QString const &chemin)
    {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << chemin.toStdString();
        f.write("état");
    }

    static QStringList Noms(QString const &dossier)
    {
        QStringList noms = QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        noms.sort();
        return noms;
    }

    std::unique_ptr<QCoreApplication> application;
    std::unique_ptr<AppliEnregistreuse> appli;
    QTemporaryDir racine;
};

TEST_F(HistoriqueCorrecteur, EmptiesTheStoreOfThePreferencesFolder)
{
    QString const dossier = racine.filePath(QStringLiteral("CacheCorrecteur"));
    MetsDossier(dossier);
    // A store written as the corrector writes it: a document, a slot, a folder correction.
    StockEtatsCorrection stock;
    stock.Initialise(UniChemin(dossier), 1);
    IdentificateurDocument const document(UniChaine(QStringLiteral("/home/x/lettre.odt")), true);
    IdentificateurDocument const emplacement = stock.ChoisisEmplacement();
    IdentificateurDocument const multi(UniChaine(QStringLiteral("QuorvelCache")), false);
    for (auto const &[id, estEmplacement] :
         {std::pair{document, false}, std::pair{emplacement, true}, std::pair{multi, false}}) {
        // Mode 1 opens for writing. The writer is destroyed at the end of each round, which puts
        // even an empty file under its final name: the document with _v5, the slot without
        // version, QuorvelCache_v5.
        std::unique_ptr<nbk::FichierAvecTampon> f = stock.OuvreFichierEtat(id, 1, 5, estEmplacement);
        ASSERT_NE(f, nullptr);
    }
    Ecris(dossier + "/" + QString(document));
    Ecris(dossier + "/notes.txt");
    // Three files from the store, the document's name without version and notes.txt.
    ASSERT_EQ(Noms(dossier).size(), 5);

    appli->VideHistoriqueCorrecteur();
    EXPECT_TRUE(appli->ARecu(QStringLiteral("VideHistoriqueCorrecteur")));
    EXPECT_EQ(Noms(dossier), QStringList{QStringLiteral("notes.txt")});
    // Reading would fall back to the name without version, so null shows that both files of the
    // document are gone.
    EXPECT_EQ(stock.OuvreFichierEtat(document, 2, 5, false), nullptr);
    EXPECT_TRUE(stock.DonneEmplacementsExistants().empty());
}

TEST_F(HistoriqueCorrecteur, AFolderThatIsNotAStoreKeepsItsFiles)
{
    // With _v5 added this is a name the store deletes, so if the file survives, the folder itself
    // was refused.
    QString const h = QString(IdentificateurDocument(UniChaine(QStringLiteral("x")), true));
    QTemporaryDir maison;
    ASSERT_TRUE(maison.isValid());
    Ecris(maison.filePath(h + "_v5"));
    QByteArray const ancienne = qgetenv("HOME");
    qputenv("HOME", maison.path().toUtf8());
    for (QString const &dossier : {QString(), maison.path(), QStringLiteral("/")}) {
        SCOPED_TRACE(dossier.toStdString());
        MetsDossier(dossier);
        appli->VideHistoriqueCorrecteur();
        EXPECT_TRUE(QFileInfo::exists(maison.filePath(h + "_v5")));
    }
    // qgetenv gives a null array for an unset variable and an empty one for a variable set to
    // nothing; the two are put back differently.
    if (ancienne.isNull())
        qunsetenv("HOME");
    else
        qputenv("HOME", ancienne);
    // A folder that does not exist yet is made, empty.
    QString const nouveau = racine.filePath(QStringLiteral("neuf/etats"));
    MetsDossier(nouveau);
    appli->VideHistoriqueCorrecteur();
    EXPECT_TRUE(QFileInfo(nouveau).isDir());
    EXPECT_TRUE(Noms(nouveau).isEmpty());
}

} // namespace
