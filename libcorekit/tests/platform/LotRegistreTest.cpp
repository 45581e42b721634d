/*
 * Checks the registry layer that keeps each hive in an INI file, and above all LotRegistre, which
 * holds back the writes of a hive and puts them in its file in one go. The fixture points both
 * hives at temporary folders through environment variables, so the tests work on real files. A
 * typical test writes through CleRegistre inside a batch, ends the batch with Termine() or its
 * destructor, and then reads the file with a plain QSettings, independently of the layer. In the
 * file a value carries its type as a prefix, such as sz: or dw:. Other tests change the file
 * behind the layer, make it impossible to write, or share a hive between threads.
 */
#include "libcorekit/platform/Registre.h"

#include <atomic>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <thread>
#include <vector>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "libcorekit/tests/soutien/CompteurEcrituresFichier.h"
#include "libcorekit/tests/soutien/EnfantTailleLimitee.h"

using namespace nbk::registre;

namespace {

// A new object, and so two new empty folders, serves every test: nothing written by one is found
// by the next. The folders are members, so they outlive TearDown() and are deleted after the
// variables that name them are unset.
class LotRegistreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(utilisateur.isValid());
        ASSERT_TRUE(machine.isValid());
        // Has to come before the first use of a key, because the layer finds the hive's file
        // through these variables.
        qputenv(kVariableDossierUtilisateur, utilisateur.path().toLocal8Bit());
        qputenv(kVariableDossierMachine, machine.path().toLocal8Bit());
    }
    void TearDown() override
    {
        qunsetenv(kVariableDossierUtilisateur);
        qunsetenv(kVariableDossierMachine);
    }
    // A file that cannot be opened gives the same empty array as an empty file, so a test that
    // relies on the content must first check that there is some.
    static QByteArray Octets(QString const &chemin)
    {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The hive's file as an independent reader parses it.
    static std::map<QString, QVariant> Contenu(Ruche ruche)
    {
        std::map<QString, QVariant> valeurs;
        // Keys come back with / between the levels and with the names as the layer encoded them;
        // QSettings undoes only its own escaping.
        QSettings s(FichierRuche(ruche), QSettings::IniFormat);
        for (QString const &cle : s.allKeys())
            valeurs[cle] = s.value(cle);
        return valeurs;
    }
    QTemporaryDir utilisateur;
    QTemporaryDir machine;
};

TEST_F(LotRegistreTest, ReadsSeeThePendingWritesAndTheFileIsWrittenOnceAtTheEnd)
{
    {
        // Written without a batch, so these values are in the file before the snapshot and before
        // the counter starts.
        CleRegistre cle;
        ASSERT_EQ(cle.Cree(kRucheUtilisateur, "Software\\Q\\Vieux"), kSucces);
        ASSERT_EQ(cle.EcrisChaine("garde", "avant"), kSucces);
        ASSERT_EQ(cle.EcrisChaine("ote", "x"), kSucces);
    }
    QString const fichier = FichierRuche(kRucheUtilisateur);
    QByteArray const avant = Octets(fichier);
    soutien::CompteurEcrituresFichier compteur(fichier);
    ASSERT_TRUE(compteur.EstPret());
    // A reader that opened the file before the batch.
    QFile lecteur(fichier);
    ASSERT_TRUE(lecteur.open(QIODevice::ReadOnly));

    LotRegistre lot(kRucheUtilisateur);
    CleRegistre cle;
    ASSERT_EQ(cle.Cree(kRucheUtilisateur, "Software\\Q\\Neuf\\Sous"), kSucces);
    // 200 values, v0 to v199, which as direct writes would each touch the file; the batch must
    // bring them down to one write.
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(cle.EcrisEntier32(QStringLiteral("v%1").arg(i), uint32_t(i)), kSucces);
    ASSERT_EQ(cle.EcrisMultiChaine("liste", {"a,b", ""}), kSucces);
    CleRegistre vieux;
    // The third argument opens the key for writing; the keys opened without it below are only
    // read.
    ASSERT_EQ(vieux.Ouvre(kRucheUtilisateur, "Software\\Q\\Vieux", true), kSucces);
    ASSERT_EQ(vieux.SupprimeValeur("ote"), kSucces);
    ASSERT_EQ(vieux.EcrisChaine("garde", "apres"), kSucces);

    // Every read of the layer sees the batch, the file does not.
    CleRegistre lecture;
    // A second object for the same key, so that what it reads comes from the batch's shared state
    // and not from the object that wrote.
    ASSERT_EQ(lecture.Ouvre(kRucheUtilisateur, "Software\\Q\\Neuf\\Sous"), kSucces);
    uint32_t n = 0;
    EXPECT_EQ(lecture.LisEntier32("v199", n), kSucces);
    EXPECT_EQ(n, 199u);
    // 200 integers and the one list make 201.
    EXPECT_EQ(lecture.NomsValeurs().size(), 201);
    EXPECT_EQ(lecture.LisArborescence().size(), 201u);
    // Only its sub-key was created by name: the levels in between exist as well.
    EXPECT_TRUE(CleRegistre::CleExiste(kRucheUtilisateur, "Software\\Q\\Neuf"));
    CleRegistre q;
    ASSERT_EQ(q.Ouvre(kRucheUtilisateur, "Software\\Q"), kSucces);
    EXPECT_EQ(q.NomsSousCles(), (QStringList{"Neuf", "Vieux"}));
    QString t;
    EXPECT_EQ(vieux.LisChaine("garde", t), kSucces);
    EXPECT_EQ(t, "apres");
    // The file still holds this value at this point, so the pending removal has to hide it.
    EXPECT_EQ(vieux.LisChaine("ote", t), kErreurIntrouvable);
    EXPECT_EQ(Octets(fichier), avant);
    EXPECT_EQ(compteur.Ecritures(), 0);

    EXPECT_EQ(lot.Termine(), kSucces);
    EXPECT_EQ(compteur.Ecritures(), 1);
    // The file was replaced, not rewritten in place: the early reader still
    // reads the whole old file.
    EXPECT_EQ(lecteur.readAll(), avant);
    auto const contenu = Contenu(kRucheUtilisateur);
    EXPECT_EQ(contenu.at("Software/Q/Neuf/Sous/v7").toString(), "dw:7");
    EXPECT_EQ(contenu.at("Software/Q/Vieux/garde").toString(), "sz:apres");
    EXPECT_EQ(contenu.count("Software/Q/Vieux/ote"), 0u);
    // Ended: reads go to the file again, and find the same.
    EXPECT_EQ(lecture.LisEntier32("v42", n), kSucces);
    EXPECT_EQ(n, 42u);
}

TEST_F(LotRegistreTest, NestedBatchesWriteOnceAtTheOutermostEnd)
{
    QString const fichier = FichierRuche(kRucheUtilisateur);
    soutien::CompteurEcrituresFichier compteur(fichier);
    ASSERT_TRUE(compteur.EstPret());
    {
        LotRegistre externe(kRucheUtilisateur);
        {
            LotRegistre interne(kRucheUtilisateur);
            CleRegistre cle;
            ASSERT_EQ(cle.Cree(kRucheUtilisateur, "N"), kSucces);
            ASSERT_EQ(cle.EcrisChaine("a", "1"), kSucces);
            // Ending the inner batch succeeds without writing, and ending it again is harmless.
            // Neither these calls nor the destructor that follows may end the outer batch, as the
            // missing file shows just after.
            EXPECT_EQ(interne.Termine(), kSucces);
            EXPECT_EQ(interne.Termine(), kSucces);
        }
        EXPECT_FALSE(QFile::exists(fichier));
        // A batch of another hive is its own.
        {
            LotRegistre autre(kRucheMachine);
            CleRegistre cle;
            ASSERT_EQ(cle.Cree(kRucheMachine, "M"), kSucces);
            ASSERT_EQ(cle.EcrisChaine("m", "1"), kSucces);
        }
        // This batch was ended by its destructor, and its file is there although the user hive's
        // batch is still open: nesting is counted for each hive apart.
        EXPECT_TRUE(QFile::exists(FichierRuche(kRucheMachine)));
        CleRegistre cle;
        // Key N exists nowhere but in the pending copy, which outlived the inner batch that made
        // it.
        ASSERT_EQ(cle.Ouvre(kRucheUtilisateur, "N", true), kSucces);
        ASSERT_EQ(cle.EcrisChaine("b", "2"), kSucces);
        EXPECT_EQ(compteur.Ecritures(), 0);
        // The destructor ends the outer batch.
    }
    EXPECT_EQ(compteur.Ecritures(), 1);
    EXPECT_EQ(Contenu(kRucheUtilisateur).at("N/b").toString(), "sz:2");

    // A batch that changes nothing, or writes what is already there, leaves
    // the file alone.
    {
        LotRegistre lot(kRucheUtilisateur);
        CleRegistre cle;
        // Creating a key that exists and writing "1" over "1" change nothing, so the count stays
        // at the one write made above.
        ASSERT_EQ(cle.Cree(kRucheUtilisateur, "N"), kSucces);
        ASSERT_EQ(cle.EcrisChaine("a", "1"), kSucces);
        EXPECT_EQ(lot.Termine(), kSucces);
    }
    EXPECT_EQ(compteur.Ecritures(), 1);
}

TEST_F(LotRegistreTest, AFailedFinalWriteIsAnsweredAndNothingIsKeptAsWritten)
{
    QString const fichier = FichierRuche(kRucheUtilisateur);
    {
        LotRegistre lot(kRucheUtilisateur);
        CleRegistre cle;
        ASSERT_EQ(cle.Cree(kRucheUtilisateur, "E"), kSucces);
        // Accepted, because within a batch a write goes no further than memory; the trouble
        // appears only when the batch ends.
        ASSERT_EQ(cle.EcrisChaine("a", "1"), kSucces);
        // The file cannot be written: a folder stands at its path.
        ASSERT_TRUE(QDir().mkpath(fichier));
        EXPECT_EQ(lot.Termine(), kErreurAccesRefuse);
        // The second call repeats the failure: answering success here would let a caller believe
        // that the values had been kept.
        EXPECT_EQ(lot.Termine(), kErreurAccesRefuse);
    }
    // Reads give what the file holds: nothing.
    EXPECT_FALSE(CleRegistre::CleExiste(kRucheUtilisateur, "E"));
    // A write outside a batch answers the failure too.
    CleRegistre cle;
    // The folder still stands at the file's path. Once it is removed the same call succeeds, so
    // the earlier failure has left nothing behind that blocks the hive.
    EXPECT_EQ(cle.Cree(kRucheUtilisateur, "E"), kErreurAccesRefuse);
    ASSERT_TRUE(QDir(fichier).removeRecursively());
    ASSERT_EQ(cle.Cree(kRucheUtilisateur, "E"), kSucces);
    EXPECT_EQ(cle.EcrisChaine("a", "2"), kSucces);
    EXPECT_EQ(Contenu(kRucheUtilisateur).at("E/a").toString(), "sz:2");
}

TEST_F(LotRegistreTest, AFullDiskLeavesTheOldFileWholeAndIsAnswered)
{
    {
        CleRegistre cle;
        ASSERT_EQ(cle.Cree(kRucheUtilisateur, "Software\\Plein"), kSucces);
        ASSERT_EQ(cle.EcrisChaine("ancien", "garde"), kSucces);
    }
    QString const fichier = FichierRuche(kRucheUtilisateur);
    QByteArray const avant = Octets(fichier);
    // Without this check an unreadable file would give two empty arrays, and the comparison at the
    // end would pass for nothing.
    ASSERT_FALSE(avant.isEmpty());
    // The work runs in a child so that the size limit does not bind the test program itself. 500
    // values of 40 characters are at least 20000 characters, far over 4096. The function answers
    // true only if all the pending writes were accepted and the end of the batch alone reported
    // the failure.
    std::optional<bool> const echec = essais::DansEnfantTailleLimitee(4096, [] {
        LotRegistre lot(kRucheUtilisateur);
        CleRegistre cle;
        if (cle.Ouvre(kRucheUtilisateur, "Software\\Plein", true) != kSucces)
            return false;
        for (int i = 0; i < 500; ++i)
            if (cle.EcrisChaine(QStringLiteral("valeur%1").arg(i), QString(40, u'x')) != kSucces)
                return false;
        return lot.Termine() == kErreurAccesRefuse;
    });
    // No value means that the child gave no answer, which is another matter than an answer of
    // false.
    ASSERT_TRUE(echec.has_value());
    EXPECT_TRUE(*echec) << "the batch's end did not answer the failed write";
    EXPECT_EQ(Octets(fichier), avant);
}

TEST_F(LotRegistreTest, ThreadsShareTheCopyAndEveryValueReachesTheFile)
{
    {
        CleRegistre cle;
        // Made beforehand because the threads open this key and never create it.
        ASSERT_EQ(cle.Cree(kRucheUtilisateur, "T"), kSucces);
    }
    constexpr int kValeurs = 60;
    // The threads count their failures here, and the main thread checks the total once they have
    // all ended.
    std::atomic<int> echecs{0};
    // Run by two threads at once on the same hive and key, with different prefixes, so that both
    // sets of names must be in the file at the end: neither thread's writing may drop the other's
    // values.
    auto enLot = [&](QString const &prefixe) {
        LotRegistre lot(kRucheUtilisateur);
        CleRegistre cle;
        if (cle.Ouvre(kRucheUtilisateur, "T", true) != kSucces)
            ++echecs;
        for (int i = 0; i < kValeurs; ++i) {
            QString const nom = prefixe + QString::number(i);
            if (cle.EcrisEntier32(nom, uint32_t(i)) != kSucces)
                ++echecs;
            uint32_t lu = 0;
            // A thread's own pending write reads back at once.
            if (cle.LisEntier32(nom, lu) != kSucces || lu != uint32_t(i))
                ++echecs;
            // The list is not used: the call is there to go through the key while other threads
            // are changing it.
            cle.NomsValeurs();
        }
        if (lot.Termine() != kSucces)
            ++echecs;
    };
    // Writes the same key with no batch of its own, while those of the other threads may be open.
    auto sansLot = [&] {
        CleRegistre cle;
        if (cle.Ouvre(kRucheUtilisateur, "T", true) != kSucces)
            ++echecs;
        for (int i = 0; i < 10; ++i)
            if (cle.EcrisEntier32(QStringLiteral("c%1").arg(i), uint32_t(i)) != kSucces)
                ++echecs;
    };
    std::vector<std::thread> fils;
    fils.emplace_back(enLot, QStringLiteral("a"));
    fils.emplace_back(enLot, QStringLiteral("b"));
    fils.emplace_back(sansLot);
    for (std::thread &f : fils)
        f.join();
    EXPECT_EQ(echecs.load(), 0);
    auto const contenu = Contenu(kRucheUtilisateur);
    // 60 values for each of the two prefixes, and below them the 10 written without a batch: 130
    // names in all.
    for (int i = 0; i < kValeurs; ++i)
        for (char const *p : {"a", "b"})
            EXPECT_EQ(contenu.count(QStringLiteral("T/%1%2").arg(QLatin1String(p)).arg(i)), 1u) << p << i;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(contenu.count(QStringLiteral("T/c%1").arg(i)), 1u) << i;
}

TEST_F(LotRegistreTest, WhatAnotherProcessWroteMeanwhileToOtherValuesStays)
{
    {
        CleRegistre cle;
        ASSERT_EQ(cle.Cree(kRucheUtilisateur, "P"), kSucces);
        ASSERT_EQ(cle.EcrisChaine("commun", "avant"), kSucces);
    }
    LotRegistre lot(kRucheUtilisateur);
    CleRegistre cle;
    ASSERT_EQ(cle.Ouvre(kRucheUtilisateur, "P", true), kSucces);
    // The one value this batch changes. When it ends, this value must be merged into the file as
    // it stands by then, not written along with a copy of the old content.
    ASSERT_EQ(cle.EcrisChaine("nous", "1"), kSucces);
    // Another program changes the file while the batch is open.
    {
        QFile f(FichierRuche(kRucheUtilisateur));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[P]\n%40%40=\ncommun=sz:avant\neux=sz:2, et plus\n");
    }
    ASSERT_EQ(lot.Termine(), kSucces);
    auto const contenu = Contenu(kRucheUtilisateur);
    EXPECT_EQ(contenu.at("P/nous").toString(), "sz:1");
    EXPECT_EQ(contenu.at("P/commun").toString(), "sz:avant");
    // Only its presence is checked: the text has a comma outside quotes, which QSettings reads as
    // a list, so it would not come back as a single string.
    EXPECT_EQ(contenu.count("P/eux"), 1u);
}

// While a batch is open, another program rewrites the file: every thread of
// this process reads the values the batch did not change as the file now has
// them, so that an append made by a thread outside the batch (the launch
// journal) keeps the other program's entries, and the batch's own pending
// value is neither lost nor overwritten.
TEST_F(LotRegistreTest, WhatAnotherProcessWroteDuringABatchIsRead)
{
    {
        CleRegistre cle;
        ASSERT_EQ(cle.Cree(kRucheUtilisateur, "J"), kSucces);
        ASSERT_EQ(cle.EcrisChaine("journal", "a"), kSucces);
        ASSERT_EQ(cle.EcrisChaine("garde", "0"), kSucces);
    }
    LotRegistre lot(kRucheUtilisateur);
    CleRegistre cle;
    ASSERT_EQ(cle.Ouvre(kRucheUtilisateur, "J", true), kSucces);
    ASSERT_EQ(cle.EcrisChaine("nous", "1"), kSucces);
    QString t;
    // Read once before the file changes, so that the later read fails if it is answered from what
    // was loaded here.
    ASSERT_EQ(cle.LisChaine("journal", t), kSucces);
    ASSERT_EQ(t, "a");
    // The other copy of the program appends to the journal and drops "garde"
    // (a longer file: an in-place rewrite of the same size within the same
    // millisecond is one QSettings itself does not see).
    {
        QFile f(FichierRuche(kRucheUtilisateur));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The journal's value is quoted so that its comma does not make it a list. The other
        // program also writes "nous", the name this batch has pending, to set the two against each
        // other.
        f.write("[J]\njournal=\"sz:a, b\"\nnous=sz:celle de l'autre copie\n");
    }
    // This thread has no batch of its own. It must read "a, b" from the new file and add to that;
    // starting from the "a" read earlier, it would lose b.
    std::thread ajout([] {
        CleRegistre c;
        ASSERT_EQ(c.Ouvre(kRucheUtilisateur, "J", true), kSucces);
        QString texte;
        ASSERT_EQ(c.LisChaine("journal", texte), kSucces);
        EXPECT_EQ(texte, "a, b");
        ASSERT_EQ(c.EcrisChaine("journal", texte + ", c"), kSucces);
    });
    // Joined before the next read, so that the append is certain to have been made.
    ajout.join();
    // The batch's thread sees the file too, but keeps its own pending value.
    ASSERT_EQ(cle.LisChaine("journal", t), kSucces);
    EXPECT_EQ(t, "a, b, c");
    // The other program dropped this value: a copy loaded earlier must not bring it back, either
    // in a read now or in the file at the end.
    EXPECT_EQ(cle.LisChaine("garde", t), kErreurIntrouvable);
    ASSERT_EQ(cle.LisChaine("nous", t), kSucces);
    EXPECT_EQ(t, "1");
    ASSERT_EQ(lot.Termine(), kSucces);
    auto const contenu = Contenu(kRucheUtilisateur);
    EXPECT_EQ(contenu.at("J/journal").toString(), "sz:a, b, c");
    EXPECT_EQ(contenu.at("J/nous").toString(), "sz:1");
    EXPECT_EQ(contenu.count("J/garde"), 0u);
    // The copy the batch leaves for the next one holds the other program's
    // values as well.
    LotRegistre suivant(kRucheUtilisateur);
    CleRegistre lu;
    ASSERT_EQ(lu.Ouvre(kRucheUtilisateur, "J"), kSucces);
    ASSERT_EQ(lu.LisChaine("journal", t), kSucces);
    EXPECT_EQ(t, "a, b, c");
    ASSERT_EQ(suivant.Termine(), kSucces);
}

// The copy a batch leaves serves the next batch only while the file is the
// same: a file another program replaced or rewrote is read again.
TEST_F(LotRegistreTest, TheNextBatchReadsAFileChangedSinceTheLast)
{
    QString const fichier = FichierRuche(kRucheUtilisateur);
    // Reads v within a batch of its own, so that each call shows whether the copy left by the
    // batch before is still used or the file is read again. If the key is not there, the text
    // stays as it was made.
    auto lisEnLot = [] {
        LotRegistre lot(kRucheUtilisateur);
        CleRegistre cle;
        QString t;
        if (cle.Ouvre(kRucheUtilisateur, "G") == kSucces)
            cle.LisChaine("v", t);
        EXPECT_EQ(lot.Termine(), kSucces);
        return t;
    };
    {
        LotRegistre lot(kRucheUtilisateur);
        CleRegistre cle;
        ASSERT_EQ(cle.Cree(kRucheUtilisateur, "G"), kSucces);
        ASSERT_EQ(cle.EcrisChaine("v", "1"), kSucces);
        ASSERT_EQ(lot.Termine(), kSucces);
    }
    EXPECT_EQ(lisEnLot(), "1");
    // Rewritten in place, longer.
    {
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // "sz:22" is one byte longer than "sz:1", so the size alone gives this change away; the
        // next case keeps the size.
        f.write("[G]\nv=sz:22\n");
    }
    EXPECT_EQ(lisEnLot(), "22");
    // Replaced by a file of the same size (dated otherwise: within one
    // millisecond, QSettings itself would not see the change).
    {
        QString const autre = fichier + QStringLiteral(".autre");
        QFile f(autre);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[G]\nv=sz:33\n");
        // Flushed before the date is set: text still in the buffer would be written on closing and
        // bring the date back to now.
        ASSERT_TRUE(f.flush());
        // A minute earlier, not later: the file must be read again when its date differs, not just
        // when it is newer.
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-60), QFileDevice::FileModificationTime));
        f.close();
        // Puts the new file in the other's place in one step, so the path leads to another file of
        // the same size.
        ASSERT_EQ(::rename(QFile::encodeName(autre).constData(), QFile::encodeName(fichier).constData()), 0);
    }
    EXPECT_EQ(lisEnLot(), "33");
    // Removed.
    ASSERT_TRUE(QFile::remove(fichier));
    EXPECT_EQ(lisEnLot(), "");
    // A write outside a batch is seen by the next batch.
    CleRegistre cle;
    ASSERT_EQ(cle.Cree(kRucheUtilisateur, "G"), kSucces);
    ASSERT_EQ(cle.EcrisChaine("v", "4"), kSucces);
    EXPECT_EQ(lisEnLot(), "4");
    // The same key object goes on being used after a batch has opened and ended in between, and
    // its direct write must again be seen by the next batch.
    ASSERT_EQ(cle.EcrisChaine("v", "5"), kSucces);
    EXPECT_EQ(lisEnLot(), "5");
}

// The same operations give the same answers and leave the same file, in a
// batch and without one.
TEST_F(LotRegistreTest, BatchedAndDirectOperationsAgree)
{
    using Trace = std::vector<QString>;
    // One series of operations, with the answer to each kept as text in order. It is run twice, so
    // it must depend on nothing but an empty hive at the start.
    auto scenario = [](Trace &t) {
        auto note = [&](QString const &quoi, auto const &valeur) {
            QString texte;
            // A list is joined by hand because QVariant would not turn one of several names into
            // text: {"a", "b"} is noted as "a|b".
            if constexpr (std::is_same_v<std::decay_t<decltype(valeur)>, QStringList>)
                texte = valeur.join(u'|');
            else
                texte = QVariant::fromValue(valeur).toString();
            t.push_back(quoi + u'=' + texte);
        };
        CleRegistre a;
        note("cree", a.Cree(kRucheUtilisateur, "A\\B"));
        note("s", a.EcrisChaine("s", "texte, virgule"));
        note("d", a.EcrisEntier32("d", 7));
        note("defaut", a.EcrisChaine("", "defaut"));
        note("arobase", a.EcrisChaine("@x", "y"));
        CleRegistre b;
        // The sub-key has the same name, s, as a value of its parent. The steps that follow remove
        // one and then the other, and note each time that the namesake is still there.
        note("creeSous", b.Cree(kRucheUtilisateur, "A\\B\\s"));
        note("sousValeur", b.EcrisChaine("v", "sous"));
        // A value and a sub-key of one name stay apart.
        note("oteValeur", a.SupprimeValeur("s"));
        // Repeated on purpose, so that the answer for something already gone is compared too.
        note("oteValeur2", a.SupprimeValeur("s"));
        note("sousReste", b.Lis("v").toString());
        note("noms", a.NomsValeurs());
        note("sousCles", a.NomsSousCles());
        note("s2", a.EcrisChaine("s", "encore"));
        note("oteSous", a.SupprimeSousCle("s"));
        note("oteSous2", a.SupprimeSousCle("s"));
        note("valeurReste", a.Lis("s").toString());
        note("existe", CleRegistre::CleExiste(kRucheUtilisateur, "A\\B\\s"));
        note("existeA", CleRegistre::CleExiste(kRucheUtilisateur, "A"));
        CleRegistre racine;
        note("racine", racine.Cree(kRucheUtilisateur, ""));
        note("racineValeur", racine.EcrisChaine("r", "1"));
        note("racineSous", racine.NomsSousCles());
        note("racineNoms", racine.NomsValeurs());
        CleRegistre c;
        note("creeC", c.Cree(kRucheUtilisateur, "A\\C"));
        note("oteC", a.SupprimeValeur("absent"));
        note("dernier", c.NomsValeurs());
        QStringList arbre;
        CleRegistre lecture;
        note("ouvreA", lecture.Ouvre(kRucheUtilisateur, "A"));
        for (auto const &[chemin, valeur] : lecture.LisArborescence())
            arbre << chemin.join(u'/') + u':' + valeur.donnee.toString();
        note("arbre", arbre);
    };
    Trace direct;
    scenario(direct);
    auto const fichierDirect = Contenu(kRucheUtilisateur);
    // The second run has to start from an empty hive as the first did; with the file left, its
    // answers could differ for that reason alone.
    ASSERT_TRUE(QFile::remove(FichierRuche(kRucheUtilisateur)));
    Trace enLot;
    {
        LotRegistre lot(kRucheUtilisateur);
        scenario(enLot);
        ASSERT_EQ(lot.Termine(), kSucces);
    }
    EXPECT_EQ(enLot, direct);
    // Equal answers are not enough: the content left on disk must be the same as well.
    EXPECT_EQ(Contenu(kRucheUtilisateur), fichierDirect);
    // Removing the sub-key took its value v along, while the value s written again just before
    // stays.
    EXPECT_EQ(fichierDirect.count("A/B/s/v"), 0u);
    EXPECT_EQ(fichierDirect.count("A/B/s"), 1u);
}

// The spellings of one key path name one key, in a batch and outside one;
// names holding the encoder's own characters come back as written.
TEST_F(LotRegistreTest, KeyPathSpellingsNameOneKey)
{
    for (bool enLot : {false, true}) {
        SCOPED_TRACE(enLot);
        // The first round's file is removed so that the values found in the second come from the
        // batch and not from the round before.
        ASSERT_TRUE(!QFile::exists(FichierRuche(kRucheUtilisateur)) || QFile::remove(FichierRuche(kRucheUtilisateur)));
        // Optional, so that one body serves both rounds: empty in the first, holding an open batch
        // in the second.
        std::optional<LotRegistre> lot;
        if (enLot)
            lot.emplace(kRucheUtilisateur);
        char const *const ecritures[] = {"A\\B", "A/B", "A\\\\B", "\\A\\B\\", "A//B/"};
        int n = 0;
        for (char const *chemin : ecritures) {
            CleRegistre cle;
            ASSERT_EQ(cle.Cree(kRucheUtilisateur, chemin), kSucces) << chemin;
            // Each spelling writes a value of its own, v0 to v4. If one of them named another key,
            // its value would be missing from the list read through A\B.
            ASSERT_EQ(cle.EcrisEntier32(QStringLiteral("v%1").arg(n++), 1), kSucces) << chemin;
        }
        CleRegistre lecture;
        ASSERT_EQ(lecture.Ouvre(kRucheUtilisateur, "A\\B"), kSucces);
        EXPECT_EQ(lecture.NomsValeurs(), (QStringList{"v0", "v1", "v2", "v3", "v4"}));
        CleRegistre pourcent;
        // Two levels, "P%" and "x%25", the second of which looks like an encoded name and has to
        // stay literal.
        ASSERT_EQ(pourcent.Cree(kRucheUtilisateur, "P%\\x%25"), kSucces);
        ASSERT_EQ(pourcent.EcrisChaine("n%2F", "1"), kSucces);
        CleRegistre p;
        ASSERT_EQ(p.Ouvre(kRucheUtilisateur, "P%"), kSucces);
        EXPECT_EQ(p.NomsSousCles(), QStringList{"x%25"});
        // "P%25" is how "P%" is written in the file; the layer must not take the encoded form for
        // the name of a key.
        EXPECT_FALSE(CleRegistre::CleExiste(kRucheUtilisateur, "P%25"));
        EXPECT_EQ(pourcent.NomsValeurs(), QStringList{"n%2F"});
        if (lot) {
            // Ended before the file is read: until then the values of the second round are only in
            // memory.
            EXPECT_EQ(lot->Termine(), kSucces);
        }
        // Each % becomes %25, once for each name: "P%" gives P%25, "x%25" gives x%2525 and "n%2F"
        // gives n%252F.
        EXPECT_EQ(Contenu(kRucheUtilisateur).count("P%25/x%2525/n%252F"), 1u);
    }
}

// A damaged file reads the same in a batch as outside one.
TEST_F(LotRegistreTest, DamagedFilesReadTheSameInABatch)
{
    {
        CleRegistre cle;
        ASSERT_EQ(cle.Cree(kRucheUtilisateur, "Software\\D\\Sous"), kSucces);
        ASSERT_EQ(cle.EcrisChaine("texte", "valeur, avec virgule"), kSucces);
        ASSERT_EQ(cle.EcrisEntier32("entier", 42), kSucces);
        ASSERT_EQ(cle.EcrisMultiChaine("liste", {"a,b", "c"}), kSucces);
        ASSERT_EQ(cle.Cree(kRucheUtilisateur, "Software\\D"), kSucces);
        // With this the file holds a text with a comma, an integer, a list and raw bytes with a
        // zero among them, so that damage falls on different kinds of value.
        ASSERT_EQ(cle.EcrisBinaire("octets", QByteArray("\x00\xff", 2)), kSucces);
    }
    QByteArray const entier = Octets(FichierRuche(kRucheUtilisateur));
    // Turns all that can be read into text: answers, types, names and values. A key that does not
    // open is still queried, so that the refusals are compared as well.
    auto lisTout = [] {
        QStringList t;
        for (char const *chemin : {"Software", "Software\\D", "Software\\D\\Sous"}) {
            CleRegistre cle;
            t << QString::number(cle.Ouvre(kRucheUtilisateur, chemin));
            t << cle.NomsValeurs().join(u'|') << cle.NomsSousCles().join(u'|');
            for (char const *nom : {"texte", "entier", "liste", "octets", "absent"}) {
                ValeurRegistre v;
                t << QString::number(cle.LisValeur(nom, v)) + u':' + QString::number(v.type) + u':' +
                         v.donnee.toString() + v.donnee.toStringList().join(u',');
            }
            for (auto const &[c, v] : cle.LisArborescence())
                t << c.join(u'/');
        }
        return t;
    };
    // Nothing is said of what a damaged file ought to give, only that both ways of reading agree.
    // The direct reading comes first and is the reference for the batch.
    auto compare = [&](QByteArray const &contenu) {
        QFile g(FichierRuche(kRucheUtilisateur));
        ASSERT_TRUE(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
        g.write(contenu);
        // Closed so that the whole content is on disk before the layer reads it.
        g.close();
        QStringList const direct = lisTout();
        LotRegistre lot(kRucheUtilisateur);
        EXPECT_EQ(lisTout(), direct) << contenu.toStdString();
        // The batch changed nothing, so ending it succeeds even on a file that makes no sense.
        EXPECT_EQ(lot.Termine(), kSucces);
    };
    // Cuts the file at every third length, from nothing at all up, so the end falls inside names,
    // values and section headers.
    for (qsizetype n = 0; n <= entier.size(); n += 3)
        compare(entier.left(n));
    for (qsizetype i = 0; i < entier.size(); i += 2) {
        QByteArray abime = entier;
        // One byte damaged at a time, in a new copy of the good file. The change also hits the
        // signs that give the file its structure: = (0x3D) becomes g (0x67), which joins a name to
        // its value.
        abime[i] = static_cast<char>(abime[i] ^ 0x5A);
        compare(abime);
    }
}

} // namespace
