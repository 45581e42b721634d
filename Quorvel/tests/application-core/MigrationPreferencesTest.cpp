/*
 * Checks the copying of preferences from the registry keys of versions 8 to 11 into the key of
 * version 12, against a real hive file on disk. A test writes old values with Ecris, runs the
 * migration and reads the version 12 key back with Lis. All versions share the one user hive file,
 * so the fixture deletes it around each test, and the tests that loop over cases delete it again
 * for each case. The guards "preferencesDejaImportay" live in that same file and decide whether a
 * version is migrated again. A replaceable writer and a journal in a temporary folder make refused
 * writes observable.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include "Quorvel/preferences/RoutinesMigrationPreferenceQuorvel.h"
#include "libappcore/connector/EnvironnementConnexion.h"
#include "libcorekit/platform/Registre.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/settings/DLocale.h"

using nbk::registre::CleRegistre;
using nbk::registre::ValeurRegistre;
using nbk::registre::kRucheUtilisateur;
using nbk::registre::kSucces;
namespace migration = RoutinesMigrationPreferenceQuorvel;

namespace {

// Turns the product key, a path with "/", into the form CleRegistre takes: the first component is
// cut off and the separators become backslashes, so "A/B/C" gives "B\C". With no "/" at all,
// indexOf gives -1, the count is 0 and nothing is cut.
QString CleVersion(char16_t const *version)
{
    QString chemin = QString(EnvironnementConnexion::DonneCleProduit(true, version));
    chemin.remove(0, chemin.indexOf(QLatin1Char('/')) + 1);
    return chemin.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

// Writes a value at a "/" path below a version's key.
void Ecris(char16_t const *version, QString const &chemin, QVariant const &valeur)
{
    // The last "/" separates the key from the value name: "Adaptateurs/favoris/tri" writes the
    // value "tri" in the key "Adaptateurs\favoris". A path therefore needs at least one "/".
    QString const parent = chemin.left(chemin.lastIndexOf(QLatin1Char('/')));
    CleRegistre cle;
    // A failed ASSERT leaves only this helper; the calling test goes on with the value missing.
    // The copy of parent is there because replace changes the string in place.
    ASSERT_EQ(cle.Cree(kRucheUtilisateur, CleVersion(version) + QLatin1Char('\\') + QString(parent).replace(u'/', u'\\')),
              kSucces);
    ASSERT_EQ(cle.Ecris(chemin.mid(chemin.lastIndexOf(QLatin1Char('/')) + 1), valeur), kSucces);
}

// The value at a "/" path of the version 12 key, invalid when absent.
QVariant Lis(QString const &chemin)
{
    QString const parent = chemin.left(chemin.lastIndexOf(QLatin1Char('/')));
    CleRegistre cle;
    // Opens without creating, so looking for a value adds no key to the hive that a later check
    // could find.
    if (cle.Ouvre(kRucheUtilisateur, CleVersion(u"12.0") + QLatin1Char('\\') + QString(parent).replace(u'/', u'\\')) !=
        kSucces)
        return {};
    // An absent key gives an invalid QVariant, and the tables below use QVariant() to expect
    // exactly that.
    return cle.Lis(chemin.mid(chemin.lastIndexOf(QLatin1Char('/')) + 1));
}

QString Fichier() { return nbk::registre::FichierRuche(kRucheUtilisateur); }

// Gives each test an empty hive and its own journal. The hive folder is created even though the
// file is not, because one test writes the file directly with QFile, which does not create
// folders.
class MigrationRegistre : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::remove(Fichier());
        QDir().mkpath(nbk::registre::DossierRuche(kRucheUtilisateur));
        RoutinesGeneralesQt::InitBoiteNoirePermanenteAvecChemin(UniChemin(journal.filePath(QStringLiteral("boite.log"))));
    }
    void TearDown() override
    {
        // The writer is global to the migration, so a replacement is withdrawn here even if a test
        // stopped before doing it.
        migration::MetsEcrivainMigration({});
        // Runs before the member journal is destroyed, so the log is finished with before its
        // folder is deleted.
        RoutinesGeneralesQt::DetruitBoiteNoirePermanente();
        // The read-only test may leave the file without write permission.
        QFile(Fichier()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(Fichier());
    }
    QString Journal() const
    {
        QString texte;
        // Reads every file of the folder instead of one fixed name, so the checks do not depend on
        // how the log names its files. A file that cannot be opened is skipped.
        for (QString const &nom : QDir(journal.path()).entryList(QDir::Files)) {
            QFile f(journal.filePath(nom));
            if (f.open(QIODevice::ReadOnly))
                texte += QString::fromUtf8(f.readAll());
        }
        return texte;
    }

    QTemporaryDir journal;
};

// Each older version alone, with the values its migration names.
TEST_F(MigrationRegistre, ChaqueVersionSeule)
{
    // One row holds the old values to write and the version 12 values expected afterwards; an
    // invalid QVariant as expected value means that the path must be absent.
    struct Cas {
        char const *nom;
        std::function<void()> prepare;
        std::vector<std::pair<QString, QVariant>> attendus;
    };
    std::vector<Cas> const cas = {
        {"version 8: the dictionaries list",
         [] { Ecris(u"8.0", QStringLiteral("preferences/emplacement/ListeDictionnairesPersonnels"), QStringLiteral("a.dic;b.dic")); },
         {{QStringLiteral("Adaptateurs2/dicoPerso/chaineDicoPerso"), QStringLiteral("a.dic;b.dic")},
          {QStringLiteral("Installation/preferencesDejaImportayQ8"), QVariant(quint32(1))}}},
        {"version 8: an empty list copies nothing",
         [] { Ecris(u"8.0", QStringLiteral("preferences/emplacement/ListeDictionnairesPersonnels"), QString()); },
         {{QStringLiteral("Adaptateurs2/dicoPerso/chaineDicoPerso"), QVariant()},
          {QStringLiteral("Installation/preferencesDejaImportayQ8"), QVariant(quint32(1))}}},
        {"version 8: a list where a string is expected is not copied",
         [] { Ecris(u"8.0", QStringLiteral("preferences/emplacement/ListeDictionnairesPersonnels"), QStringList{QStringLiteral("x")}); },
         {{QStringLiteral("Adaptateurs2/dicoPerso/chaineDicoPerso"), QVariant()}}},
        {"version 9: dictionaries and favourites group",
         [] {
             // The favourites are copied as a group: one value sits directly in it and another in
             // a subkey, so the copy has to go down into subkeys and keep their paths.
             Ecris(u"9.0", QStringLiteral("Adaptateurs2/dicoPerso/chaineDicoPerso"), QStringLiteral("neuf.dic"));
             Ecris(u"9.0", QStringLiteral("Adaptateurs/favoris/liste/premier"), QStringLiteral("mot"));
             Ecris(u"9.0", QStringLiteral("Adaptateurs/favoris/tri"), 3);
         },
         {{QStringLiteral("Adaptateurs2/dicoPerso/chaineDicoPerso"), QStringLiteral("neuf.dic")},
          {QStringLiteral("Adaptateurs/favoris/liste/premier"), QStringLiteral("mot")},
          {QStringLiteral("Adaptateurs/favoris/tri"), QVariant(quint32(3))},
          {QStringLiteral("Installation/preferencesDejaImportayQ9"), QVariant(quint32(1))}}},
        {"version 10: groups, backup over synchronisation, filter 2, flags",
         [] {
             // Accounts for the value 1 expected for PossedePrefSynchroMigray; the version 11 row,
             // which lacks this value, expects 0.
             Ecris(u"10.0", QStringLiteral("Adaptateurs2/preferences/synchronisation/dicosPersos"), true);
             Ecris(u"10.0", QStringLiteral("reglagesPrisme/actif"), 1);
             Ecris(u"10.0", QStringLiteral("preferences/synchronisation/etat"), QStringLiteral("ancien"));
             // The same name exists in both groups with different texts, so the expected
             // "sauvegarde" shows which one wins.
             Ecris(u"10.0", QStringLiteral("preferences/synchronisationBackup/etat"), QStringLiteral("sauvegarde"));
             Ecris(u"10.0", QStringLiteral("Adaptateurs/favoris/filtresFavoris2"), QStringList{QStringLiteral("f2")});
         },
         {{QStringLiteral("reglagesPrisme/actif"), QVariant(quint32(1))},
          {QStringLiteral("preferences/synchronisation/etat"), QStringLiteral("sauvegarde")},
          {QStringLiteral("Adaptateurs/favoris/filtresFavoris2"), QStringList{QStringLiteral("f2")}},
          {QStringLiteral("Adaptateurs2/preferences/synchronisation/personnalisationQ12"), QVariant(quint32(0))},
          {QStringLiteral("Adaptateurs2/preferences/synchronisation/PossedePrefSynchroMigray"), QVariant(quint32(1))},
          {QStringLiteral("Installation/preferencesDejaImportayQ10"), QVariant(quint32(1))}}},
        {"version 11: filter 3 and the personalisation flag",
         [] {
             // The flag changes its name on the way: true under personnalisationQ11 is expected as
             // 1 under personnalisationQ12. The version 10 row has no such flag and expects 0.
             Ecris(u"11.0", QStringLiteral("Adaptateurs2/preferences/synchronisation/personnalisationQ11"), true);
             Ecris(u"11.0", QStringLiteral("Adaptateurs/favoris/filtresFavoris3"), QStringLiteral("f3"));
         },
         {{QStringLiteral("Adaptateurs/favoris/filtresFavoris3"), QStringLiteral("f3")},
          {QStringLiteral("Adaptateurs2/preferences/synchronisation/personnalisationQ12"), QVariant(quint32(1))},
          {QStringLiteral("Adaptateurs2/preferences/synchronisation/PossedePrefSynchroMigray"), QVariant(quint32(0))},
          {QStringLiteral("Installation/preferencesDejaImportayQ11"), QVariant(quint32(1))}}},
        {"no older version: only the guards",
         [] {},
         {{QStringLiteral("Installation/preferencesDejaImportayQ8"), QVariant(quint32(1))},
          {QStringLiteral("Installation/preferencesDejaImportayQ11"), QVariant(quint32(1))},
          {QStringLiteral("Adaptateurs2/preferences/synchronisation/PossedePrefSynchroMigray"), QVariant(quint32(0))}}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Without this the guards set by the previous row would still be there and its versions
        // would be skipped. SetUp does not help, as it runs once for the whole table.
        QFile::remove(Fichier());
        c.prepare();
        migration::MigrePreferencesRegistre();
        for (auto const &[chemin, valeur] : c.attendus) {
            SCOPED_TRACE(chemin.toStdString());
            // Paths that a row does not list are not checked, so an unexpected extra value would
            // pass unnoticed here.
            EXPECT_EQ(Lis(chemin), valeur);
        }
    }
}

// 10 then 11: both filters, the synchronisation group as 11 wrote it, and
// the flag of version 12 from 11's.
TEST_F(MigrationRegistre, DixPuisOnzeGardeLesValeursDeOnze)
{
    // The two versions are given overlapping and separate names on purpose: "etat" exists in both,
    // "seulDix" only in version 10. Together they tell a merge from a replacement of the whole
    // group.
    Ecris(u"10.0", QStringLiteral("Adaptateurs/favoris/filtresFavoris2"), QStringLiteral("dix"));
    Ecris(u"10.0", QStringLiteral("preferences/synchronisation/etat"), QStringLiteral("dix"));
    Ecris(u"10.0", QStringLiteral("preferences/synchronisation/seulDix"), QStringLiteral("dix"));
    Ecris(u"10.0", QStringLiteral("Adaptateurs2/preferences/synchronisation/dicosPersos"), true);
    Ecris(u"11.0", QStringLiteral("Adaptateurs/favoris/filtresFavoris3"), QStringLiteral("onze"));
    Ecris(u"11.0", QStringLiteral("preferences/synchronisation/etat"), QStringLiteral("onze"));
    Ecris(u"11.0", QStringLiteral("Adaptateurs2/preferences/synchronisation/personnalisationQ11"), true);
    migration::MigrePreferencesRegistre();
    EXPECT_EQ(Lis(QStringLiteral("Adaptateurs/favoris/filtresFavoris2")), QStringLiteral("dix"));
    EXPECT_EQ(Lis(QStringLiteral("Adaptateurs/favoris/filtresFavoris3")), QStringLiteral("onze"));
    EXPECT_EQ(Lis(QStringLiteral("preferences/synchronisation/etat")), QStringLiteral("onze"));
    // Version 11's group is laid over version 10's value by value: "etat" becomes "onze", while a
    // name that 11 lacks keeps its "dix".
    EXPECT_EQ(Lis(QStringLiteral("preferences/synchronisation/seulDix")), QStringLiteral("dix"));
    EXPECT_EQ(Lis(QStringLiteral("Adaptateurs2/preferences/synchronisation/personnalisationQ12")), QVariant(quint32(1)));
    // Version 10's dictionaries choice is still there after 11.
    EXPECT_EQ(Lis(QStringLiteral("Adaptateurs2/preferences/synchronisation/PossedePrefSynchroMigray")),
              QVariant(quint32(1)));
}

// The second run (main, then the preferences object) changes nothing, even
// when the older key changed in between.
TEST_F(MigrationRegistre, DeuxiemePassageNeChangeRien)
{
    Ecris(u"11.0", QStringLiteral("Adaptateurs/favoris/filtresFavoris3"), QStringLiteral("premier"));
    migration::MigrePreferencesRegistre();
    QFile fichier(Fichier());
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    // The bytes after the first run are compared with those after the edit below, to prove that
    // the edit really reached the file.
    QByteArray const apres = fichier.readAll();
    fichier.close();
    Ecris(u"11.0", QStringLiteral("Adaptateurs/favoris/filtresFavoris3"), QStringLiteral("second"));
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    // This is the reference for the second run: the state after the old key was edited. Comparing
    // whole files also catches a write to a path that no check names.
    QByteArray const source = fichier.readAll();
    fichier.close();
    migration::MigrePreferencesRegistre();
    // Opened again for each reading, because a write may replace the file and an old handle would
    // go on showing the former content.
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    EXPECT_EQ(fichier.readAll(), source);
    EXPECT_NE(apres, source);
    // The version 11 key now says "second", so reading "premier" shows that the guard stopped a
    // new copy.
    EXPECT_EQ(Lis(QStringLiteral("Adaptateurs/favoris/filtresFavoris3")), QStringLiteral("premier"));
}

// Works inside the version 12 key alone: the locale is derived from the display language when none
// has been chosen. No guard is involved; the existing value decides.
TEST_F(MigrationRegistre, LocaleAffichage)
{
    struct Cas {
        char const *nom;
        QVariant locale;
        QVariant langue;
        QVariant attendue;
    };
    // Languages 2 and 3 lead to a locale and 1 leaves it at 0. A locale of 4 survives language 2,
    // since a choice already made is not overwritten. The English result depends on the country of
    // the system, so it is computed with the same function and not written as a number.
    std::vector<Cas> const cas = {
        {"French display language", 0, 2, QVariant(quint32(2))},
        {"no locale yet, French", QVariant(), 2, QVariant(quint32(2))},
        {"locale already chosen", 4, 2, QVariant(quint32(4))},
        {"other language value", 0, 1, QVariant(quint32(0))},
        {"language as text is not read", 0, QStringLiteral("2"), QVariant(quint32(0))},
        {"English display language",
         0,
         3,
         QVariant(quint32(DLocale::LocalePreferencesSelonPaysSysteme(eLangue::Anglais)))},
    };
    QString const groupe = QStringLiteral("Adaptateurs2/preferences/interfaceGenerale/");
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        QFile::remove(Fichier());
        // An invalid locale stands for a value that was never written, which is a different start
        // from a stored 0.
        if (c.locale.isValid())
            Ecris(u"12.0", groupe + QStringLiteral("localeAffichage"), c.locale);
        Ecris(u"12.0", groupe + QStringLiteral("langueAffichage"), c.langue);
        migration::MigreLocaleAffichage();
        QVariant const lue = Lis(groupe + QStringLiteral("localeAffichage"));
        // Absent and 0 count as the same result, so a row expecting 0 passes whether the migration
        // writes 0 or leaves the value out.
        EXPECT_EQ(lue.isValid() ? lue : QVariant(quint32(0)), c.attendue);
    }
}

// What the older versions may have left: wrong types, big values, names with
// separators, deep groups. A copy of what can be read, the guards set.
TEST_F(MigrationRegistre, ValeursAnciennesAbimees)
{
    // 102,400 characters, to show that a long value is not cut.
    QString const grand(100 * 1024, QLatin1Char('x'));
    // This list is expected to arrive unchanged, unlike version 8's list in the table above, which
    // is dropped because a string is expected there.
    Ecris(u"9.0", QStringLiteral("Adaptateurs2/dicoPerso/chaineDicoPerso"), QStringList{QStringLiteral("liste")});
    Ecris(u"9.0", QStringLiteral("Adaptateurs/favoris/grand"), grand);
    Ecris(u"9.0", QStringLiteral("Adaptateurs/favoris/nombre"), QStringLiteral("42"));
    QString profond = QStringLiteral("Adaptateurs2");
    // Builds Adaptateurs2/n0/n1 up to n49, fifty nested keys, with the value "fond" in the deepest
    // one.
    for (int i = 0; i < 50; ++i)
        profond += QStringLiteral("/n%1").arg(i);
    Ecris(u"10.0", profond + QStringLiteral("/fond"), QStringLiteral("bas"));
    // The flag is text and not a boolean; the expected result further down is still 1.
    Ecris(u"10.0", QStringLiteral("Adaptateurs2/preferences/synchronisation/dicosPersos"), QStringLiteral("pas un booléen"));
    migration::MigrePreferencesRegistre();
    EXPECT_EQ(Lis(QStringLiteral("Adaptateurs2/dicoPerso/chaineDicoPerso")), QStringList{QStringLiteral("liste")});
    // Only the sizes are compared, so a failure prints two numbers and not the whole text.
    EXPECT_EQ(Lis(QStringLiteral("Adaptateurs/favoris/grand")).toString().size(), grand.size());
    EXPECT_EQ(Lis(QStringLiteral("Adaptateurs/favoris/nombre")), QStringLiteral("42"));
    EXPECT_EQ(Lis(profond + QStringLiteral("/fond")), QStringLiteral("bas"));
    EXPECT_EQ(Lis(QStringLiteral("Adaptateurs2/preferences/synchronisation/PossedePrefSynchroMigray")),
              QVariant(quint32(1)));
    // One unreadable or odd value must not stop the later versions, so all four guards are
    // expected, including those of versions 8 and 11, which had nothing to copy.
    for (char const *garde : {"Q8", "Q9", "Q10", "Q11"})
        EXPECT_EQ(Lis(QStringLiteral("Installation/preferencesDejaImportay") + QLatin1String(garde)), QVariant(quint32(1)));
}

// A damaged hive file and a read-only one: nothing throws, nothing is lost.
TEST_F(MigrationRegistre, RucheAbimeeOuEnLectureSeule)
{
    {
        // The block closes the file, and so flushes it, before the migration reads it. The content
        // mixes control bytes, an empty name and sections and a value left open.
        QFile fichier(Fichier());
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write(QByteArray("[Software\\\\Brenmar\x01\xff\n=\n\xfe\xfe[[[\nabc=@Variant(\\0\\0\n", 48));
    }
    EXPECT_NO_THROW(migration::MigrePreferencesRegistre());

    // Permissions do not hold for root (CI): the read-only half needs a user.
    if (::geteuid() == 0)
        return;
    // Starts again from an empty hive, since the damaged one would mix its effects with the
    // permission check.
    QFile::remove(Fichier());
    Ecris(u"11.0", QStringLiteral("Adaptateurs/favoris/filtresFavoris3"), QStringLiteral("onze"));
    // Read only: the file and its folder (writes replace the file).
    QString const dossier = nbk::registre::DossierRuche(kRucheUtilisateur);
    QFile(Fichier()).setPermissions(QFile::ReadOwner);
    // The execute permission stays so that the file can still be reached and read; only creating
    // or replacing files in the folder is refused.
    QFile(dossier).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_NO_THROW(migration::MigrePreferencesRegistre());
    // Restored before the next migration, which has to be able to write. TearDown gives back the
    // permissions of the file but not those of the folder.
    QFile(dossier).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile(Fichier()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // Nothing was written, so the next start migrates version 11.
    EXPECT_FALSE(Lis(QStringLiteral("Installation/preferencesDejaImportayQ11")).isValid());
    // The same call now succeeds: the refused run left no guard, so the values of version 11 were
    // still waiting.
    migration::MigrePreferencesRegistre();
    EXPECT_EQ(Lis(QStringLiteral("Adaptateurs/favoris/filtresFavoris3")), QStringLiteral("onze"));
}

// A store that fails on its third write stops version 10's work half-way:
// its guard stays set (it is not retried) and the journal shows the start and
// the refused writes.
TEST_F(MigrationRegistre, MigrationInterrompueVisibleAuJournal)
{
    // Three values in two groups, more than the writer below lets through, so the copy cannot
    // finish.
    Ecris(u"10.0", QStringLiteral("Adaptateurs2/a"), QStringLiteral("1"));
    Ecris(u"10.0", QStringLiteral("Adaptateurs2/b"), QStringLiteral("2"));
    Ecris(u"10.0", QStringLiteral("reglagesPrisme/c"), QStringLiteral("3"));
    // Versions 8 and 9 are already done: the counted writes are version 10's.
    Ecris(u"12.0", QStringLiteral("Installation/preferencesDejaImportayQ8"), 1);
    Ecris(u"12.0", QStringLiteral("Installation/preferencesDejaImportayQ9"), 1);
    // Version 11 is marked as done too, which leaves version 10 as the one version with work to
    // do.
    Ecris(u"12.0", QStringLiteral("Installation/preferencesDejaImportayQ11"), 1);
    int ecritures = 0;
    // Stores the first two writes in the user hive and refuses the third and all later ones.
    // Creating the key first matters because the value may belong to a key that does not exist
    // yet.
    migration::MetsEcrivainMigration([&ecritures](QString const &cle, QString const &nom, ValeurRegistre const &valeur) {
        if (++ecritures >= 3)
            return nbk::registre::kErreurAccesRefuse;
        CleRegistre cible;
        cible.Cree(kRucheUtilisateur, cle);
        return cible.EcrisValeur(nom, valeur);
    });
    migration::MigrePreferencesRegistre();
    // Must come before the end of the test because the lambda holds a reference to the local
    // counter. It also gives the last run a working store, so a value still missing then is due to
    // the guard.
    migration::MetsEcrivainMigration({});
    // A guard written last through this store would have been refused, so reading 1 requires it to
    // be set before the copying is over.
    EXPECT_EQ(Lis(QStringLiteral("Installation/preferencesDejaImportayQ10")), QVariant(quint32(1)));
    EXPECT_FALSE(Lis(QStringLiteral("reglagesPrisme/c")).isValid());
    QString const texte = Journal();
    // Both the start and the end line are expected, so an interrupted migration still closes its
    // entry in the journal.
    EXPECT_TRUE(texte.contains(QStringLiteral("Migration 10 : début"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Migration 10 : fin, "))) << texte.toStdString();
    // Not retried.
    migration::MigrePreferencesRegistre();
    // Writing is possible again, yet the value stays absent: the part lost by the interruption is
    // not made up for.
    EXPECT_FALSE(Lis(QStringLiteral("reglagesPrisme/c")).isValid());
}

} // namespace
