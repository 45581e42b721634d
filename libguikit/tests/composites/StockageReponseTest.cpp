/*
 * Checks how answers to alerts are remembered, forgotten and read back from an INI file. Instance
 * returns one shared store for a kind and points it at the key just asked for, so a pointer from
 * an earlier call follows the latest key. The first fixture works on the run's answer file and
 * wipes it before each test. The second puts a file of its own in place and has to restore the
 * run's file afterwards, because the stores outlive a test.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "SoutienAlertes.h"

#include "libguikit/composites/DAlerte.h"
#include "libguikit/composites/StockageReponse.h"

using namespace DDialogue;

namespace {

// The answers live in a file and in shared stores, both of which survive from one test to the
// next; without this wipe the results would depend on the order of the tests.
class Stockage : public ::testing::Test {
protected:
    void SetUp() override
    {
        StockageReponse::ReinitialiseToutLeStockeur(StockeurParDefaut);
        StockageReponse::ReinitialiseToutLeStockeur(StockeurNePlusMAviser);
    }
};

TEST_F(Stockage, AStoreOfTheCheckBoxKindStartsEmpty)
{
    StockageReponse const *s = StockageReponse::Instance(StockeurNePlusMAviser, UniChaine());
    EXPECT_TRUE(s->JAfficheCaseACocher());
    EXPECT_EQ(s->DonneReponseEnregistree(), kBoutonAucun);
    EXPECT_FALSE(StockageReponse::Instance(StockeurParDefaut, UniChaine())->JAfficheCaseACocher());
}

TEST_F(Stockage, BothKindsShareTheLocationAndForgettingOneForgetsBoth)
{
    // The answer is written through one kind and read through both, which shows that the kind
    // plays no part in where it is stored.
    StockageReponse::Instance(StockeurNePlusMAviser, UniChaine(u"K"))->ActualiseReponse(kBoutonOui);
    EXPECT_EQ(StockageReponse::Instance(StockeurNePlusMAviser, UniChaine(u"K"))->DonneReponseEnregistree(), kBoutonOui);
    EXPECT_EQ(StockageReponse::Instance(StockeurParDefaut, UniChaine(u"K"))->DonneReponseEnregistree(), kBoutonOui);
    EXPECT_TRUE(DAlerteRappelDejaCochay(StockeurParDefaut, UniChaine(u"K")));
    DAlerteOublieToutesLesReponses(StockeurParDefaut);
    EXPECT_FALSE(DAlerteRappelDejaCochay(StockeurNePlusMAviser, UniChaine(u"K")));
    // On disk: one integer entry of the group.
    QSettings const fichier(soutien_alertes::FichierReponses(), QSettings::IniFormat);
    EXPECT_FALSE(fichier.contains(QStringLiteral("messageMemoire/K")));
}

TEST_F(Stockage, TheSharedStoreTakesTheLastKeyAndCopiesKeepTheirs)
{
    StockageReponse *a = StockageReponse::Instance(StockeurNePlusMAviser, UniChaine(u"A"));
    a->ActualiseReponse(kBoutonNon);
    // The copy must be taken before the next Instance call, which moves the shared store, and so
    // the pointer a as well, to key "B". The copy keeps "A" and still reads kBoutonNon.
    StockageReponse const copie(*a);
    StockageReponse *b = StockageReponse::Instance(StockeurNePlusMAviser, UniChaine(u"B"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(QString(b->DonneCle()), QStringLiteral("B"));
    EXPECT_EQ(QString(copie.DonneCle()), QStringLiteral("A"));
    EXPECT_EQ(copie.DonneReponseEnregistree(), kBoutonNon);
    EXPECT_EQ(b->DonneReponseEnregistree(), kBoutonAucun);
    StockageReponse affectee = copie;
    affectee = *b;
    EXPECT_EQ(QString(affectee.DonneCle()), QStringLiteral("B"));
}

TEST_F(Stockage, ForgettingOneKeyAndTheEmptyKey)
{
    StockageReponse *s = StockageReponse::Instance(StockeurNePlusMAviser, UniChaine(u"A"));
    // Answered at once, while the shared store still has key "A"; the next line gives it key "B".
    s->ActualiseReponse(kBoutonOui);
    StockageReponse::Instance(StockeurNePlusMAviser, UniChaine(u"B"))->ActualiseReponse(kBoutonNon);
    // An empty key forgets nothing (it used to wipe every answer).
    StockageReponse::Instance(StockeurNePlusMAviser, UniChaine())->ReinitialiseSelonGuid();
    EXPECT_TRUE(DAlerteRappelDejaCochay(StockeurNePlusMAviser, UniChaine(u"A")));
    EXPECT_TRUE(DAlerteRappelDejaCochay(StockeurNePlusMAviser, UniChaine(u"B")));
    StockageReponse::Instance(StockeurNePlusMAviser, UniChaine(u"A"))->ReinitialiseSelonGuid();
    EXPECT_FALSE(DAlerteRappelDejaCochay(StockeurNePlusMAviser, UniChaine(u"A")));
    EXPECT_TRUE(DAlerteRappelDejaCochay(StockeurNePlusMAviser, UniChaine(u"B")));
    // An empty key is never answered and never written.
    StockageReponse::Instance(StockeurNePlusMAviser, UniChaine())->ActualiseReponse(kBoutonOui);
    EXPECT_FALSE(DAlerteRappelDejaCochay(StockeurNePlusMAviser, UniChaine()));
}

// Before any answer the text holds the key alone; once an answer is stored, the name of the kind
// comes first.
TEST_F(Stockage, JournalText)
{
    StockageReponse *s = StockageReponse::Instance(StockeurNePlusMAviser, UniChaine(u"{G}"));
    EXPECT_EQ(QString(s->DonneMessagePourJournalisation()), QStringLiteral("GUID: {G}\t"));
    s->ActualiseReponse(kBoutonOui);
    EXPECT_EQ(QString(s->DonneMessagePourJournalisation()),
              QStringLiteral("TypeDeStockeur: StockeurNePlusMAviser\tGUID: {G}\t"));
    EXPECT_EQ(QString(StockageReponse::Instance(StockeurParDefaut, UniChaine(u"{G}"))->DonneMessagePourJournalisation()),
              QStringLiteral("TypeDeStockeur: StockeurParDefaut\tGUID: {G}\t"));
}

TEST_F(Stockage, KeysWithSeparatorsStayOneEntry)
{
    // QSettings takes a slash as a group separator and turns a backslash into a slash, so these
    // keys must be encoded before they are written. A raw "a/b" would become entry b in group a.
    for (char16_t const *cle : {u"a/b", u"a\\b", u"50%", u"/", u"\\\\x"}) {
        SCOPED_TRACE(QString::fromUtf16(cle));
        StockageReponse *s = StockageReponse::Instance(StockeurNePlusMAviser, UniChaine(cle));
        s->ActualiseReponse(kBoutonNon);
        EXPECT_EQ(StockageReponse::Instance(StockeurParDefaut, UniChaine(cle))->DonneReponseEnregistree(), kBoutonNon);
    }
    EXPECT_FALSE(DAlerteRappelDejaCochay(StockeurNePlusMAviser, UniChaine(u"a")));
    QSettings fichier(soutien_alertes::FichierReponses(), QSettings::IniFormat);
    fichier.beginGroup(QStringLiteral("messageMemoire"));
    EXPECT_TRUE(fichier.childGroups().isEmpty());
    // One entry for each of the five keys: "a/b" and "a\b" in particular must not end up as the
    // same one.
    EXPECT_EQ(fichier.childKeys().size(), 5);
}

// Stores on a file of the test's own, in place of the run's.
class StockageSurFichier : public ::testing::Test {
protected:
    // Releases the existing stores before naming the new file, so that the Instance calls that
    // follow work on that file.
    void Utilise(QString const &fichier)
    {
        StockageReponse::LibereSingletons();
        StockageReponse::Initialise(StockeurNePlusMAviser, UniChaine(fichier), QSettings::IniFormat);
    }
    // Runs before the temporary folder is deleted with the fixture, and points the stores back at
    // the run's file for the tests that follow.
    void TearDown() override
    {
        StockageReponse::LibereSingletons();
        StockageReponse::Initialise(StockeurNePlusMAviser, UniChaine(soutien_alertes::FichierReponses()),
                                    QSettings::IniFormat);
    }
    QTemporaryDir dossier;
};

TEST_F(StockageSurFichier, DamagedTruncatedOrForeignContentReadsAsNotAnswered)
{
    struct Cas {
        char const *nom;
        QByteArray contenu;
        char16_t const *cle;
        eBoutons attendu;
    };
    // Only a whole integer counts as an answer: 1.5 is not cut down to 1, and "1, 2" is a list to
    // QSettings. 128 reads as kBoutonOui, and 0x200, which is 512, as kBoutonNon. The noise row
    // gives its length of 24 because its first byte is zero, where the content would otherwise
    // end.
    std::vector<Cas> const cas = {
        {"text value", "[messageMemoire]\nK=oui\n", u"K", kBoutonAucun},
        {"empty value", "[messageMemoire]\nK=\n", u"K", kBoutonAucun},
        {"fraction", "[messageMemoire]\nK=1.5\n", u"K", kBoutonAucun},
        {"truncated line", "[messageMemoire]\nK", u"K", kBoutonAucun},
        {"truncated group", "[messageMem", u"K", kBoutonAucun},
        {"binary noise", QByteArray("\x00\xff\xfe[messageMemoire]\n\x01K=\x02", 24), u"K", kBoutonAucun},
        {"list", "[messageMemoire]\nK=1, 2\n", u"K", kBoutonAucun},
        {"integer", "[messageMemoire]\nK=128\n", u"K", kBoutonOui},
        {"hexadecimal", "[messageMemoire]\nK=0x200\n", u"K", kBoutonNon},
        {"elevated (negative)", "[messageMemoire]\nK=-2147483648\n", u"K", kBoutonMaisonElevee1},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        QString const chemin = dossier.filePath(QString::fromLatin1(c.nom) + QStringLiteral(".ini"));
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.contenu);
        // Closed first, so that the bytes are on disk when the store opens the file.
        f.close();
        Utilise(chemin);
        EXPECT_EQ(StockageReponse::Instance(StockeurNePlusMAviser, UniChaine(c.cle))->DonneReponseEnregistree(),
                  c.attendu);
    }
}

TEST_F(StockageSurFichier, MissingAndReadOnlyFilesLoseWritesSilently)
{
    // Neither the file nor its folders exist; reading must simply report no answer.
    Utilise(dossier.filePath(QStringLiteral("absent/dossier/reponses.ini")));
    EXPECT_FALSE(DAlerteRappelDejaCochay(StockeurNePlusMAviser, UniChaine(u"K")));

    QString const chemin = dossier.filePath(QStringLiteral("lecture_seule.ini"));
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[messageMemoire]\nA=512\n");
    f.close();
    QFile::setPermissions(chemin, QFile::ReadOwner | QFile::ReadUser);
    Utilise(chemin);
    StockageReponse::Instance(StockeurNePlusMAviser, UniChaine(u"K"))->ActualiseReponse(kBoutonOui);
    StockageReponse::ReinitialiseToutLeStockeur(StockeurNePlusMAviser);
    // Permission bits do not hold back root, and the file would then really change, so the checks
    // below would prove nothing.
    if (QFileInfo(chemin).isWritable())
        GTEST_SKIP() << "the file stays writable (run as root)";
    StockageReponse::LibereSingletons();
    // The file is opened afresh, so the checks see what is on disk and not what a store kept in
    // memory: the answer for K was lost, and A=512 outlived the attempt to wipe everything.
    Utilise(chemin);
    EXPECT_FALSE(DAlerteRappelDejaCochay(StockeurNePlusMAviser, UniChaine(u"K")));
    EXPECT_TRUE(DAlerteRappelDejaCochay(StockeurNePlusMAviser, UniChaine(u"A")));
}

} // namespace
