#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <unistd.h>

#include <gtest/gtest.h>

#include "libcorekit/markup/Contournement.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/platform/Journal.h"
#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/platform/Registre.h"

namespace {

UniChaine U(QString const &q)
{
    return UniChaine(q);
}

QByteArray Lis(QString const &chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return "<absent>";
    return f.readAll();
}

void Ecris(QString const &chemin, QByteArray const &octets)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

// Limits from an override file for the length of a test.
class Limites {
public:
    Limites(int total, int nombre)
    {
        Ecris(dossier.filePath("Config.xml"), QStringLiteral("<Config><Choix><TailleMaxJournaux>%1</TailleMaxJournaux>"
                                                             "<NbJournaux>%2</NbJournaux></Choix></Config>")
                                                  .arg(total)
                                                  .arg(nombre)
                                                  .toUtf8());
        Contournement::CreeContournement(U(dossier.filePath("Config.xml")));
    }
    ~Limites() { Contournement::DetruitContournement(); }

private:
    QTemporaryDir dossier;
};

QByteArray const kLigne29 = QByteArray(27, 'x'); // 27 bytes + CR LF = 29

// Lines are UTF-8: written in Windows-1252 they lost every character outside
// it ("ő", "Ω" became "?").
TEST(Journal, LineIsStampedUtf8AndEndsWithCrLf)
{
    QTemporaryDir dossier;
    QString const p = dossier.filePath("sous/Journal.txt");
    QDir().mkpath(dossier.filePath("sous"));
    Ecris(p, "ancienne session\r\n");
    std::unique_ptr<JournalAbs> j(JournalAbs::CreeJournal(U(p), true, false));
    EXPECT_EQ(j->DonneCheminJournal(), U(p));
    // The previous run's unnumbered file is gone.
    EXPECT_EQ(Lis(p), QByteArray());
    EXPECT_TRUE(j->AjouteEntree(UniChaine(u"abc é€"), true, true));
    EXPECT_TRUE(j->AjouteEntree(UniChaine(u"déjà fini ő Ω\r\n"), false, true));
    EXPECT_TRUE(j->AjouteEntree(UniChaine(u"x"), false, false));
    QByteArray const octets = Lis(p);
    QRegularExpression const forme(QStringLiteral(
        "^20\\d\\d/[01]\\d/[0-3]\\d\\t[0-2]\\d:[0-5]\\d:[0-6]\\d\\.0\\d\\d\\d\\tabc é€\\r\\n$"));
    int const fin = octets.indexOf("\r\n") + 2;
    EXPECT_TRUE(forme.match(QString::fromUtf8(octets.left(fin))).hasMatch()) << octets.toStdString();
    EXPECT_EQ(octets.mid(fin), QString::fromUtf8("déjà fini ő Ω\r\nx").toUtf8());
}

TEST(Journal, RotatesOverNumberedFiles)
{
    Limites limites(100, 2); // 50 bytes per file
    QTemporaryDir dossier;
    QString const p = dossier.filePath("Journal.txt");
    QString const f0 = dossier.filePath("Journal_0.txt");
    QString const f1 = dossier.filePath("Journal_1.txt");
    std::unique_ptr<JournalAbs> j(JournalAbs::CreeJournal(U(p), true, true));
    auto entree = [&](char c) { return j->AjouteEntree(U(QString(27, QLatin1Char(c))), false, true); };
    ASSERT_TRUE(entree('a'));
    ASSERT_TRUE(entree('b')); // file 0 passes its limit by this entry only
    EXPECT_EQ(Lis(f0).size(), 58);
    EXPECT_EQ(Lis(f1), QByteArray());
    ASSERT_TRUE(entree('c'));
    ASSERT_TRUE(entree('d'));
    ASSERT_TRUE(entree('e')); // file 1 was full: 0 deleted, 1 became 0
    EXPECT_EQ(Lis(f0), QByteArray(27, 'c') + "\r\n" + QByteArray(27, 'd') + "\r\n");
    EXPECT_EQ(Lis(f1), QByteArray(27, 'e') + "\r\n");
    EXPECT_FALSE(QFile::exists(p));
}

TEST(Journal, RestartsInTheFileThatHasRoom)
{
    Limites limites(100, 2);
    struct Cas {
        char const *nom;
        int taille0;
        int taille1; // -1: absent
        int attendu; // the numbered file that receives the entry
    } const cas[] = {
        {"zeroFullOneAbsent", 60, -1, 1},
        {"zeroHalfOneAbsent", 20, -1, 0},
        {"bothEmpty", -1, -1, 0},
        {"oneHalf", 60, 20, 1},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir dossier;
        QString const f[2] = {dossier.filePath("J_0.log"), dossier.filePath("J_1.log")};
        int const tailles[2] = {c.taille0, c.taille1};
        for (int k = 0; k < 2; ++k)
            if (tailles[k] >= 0)
                Ecris(f[k], QByteArray(tailles[k], 'o'));
        std::unique_ptr<JournalAbs> j(JournalAbs::CreeJournal(U(dossier.filePath("J.log")), true, true));
        ASSERT_TRUE(j->AjouteEntree(UniChaine(u"n"), false, true));
        EXPECT_TRUE(Lis(f[c.attendu]).endsWith("on\r\n") || Lis(f[c.attendu]) == "n\r\n");
        EXPECT_FALSE(Lis(f[1 - c.attendu]).contains("n\r\n"));
    }
}

TEST(Journal, NumberedNameWithoutExtensionKeepsTheDot)
{
    Limites limites(100, 2);
    QTemporaryDir dossier;
    std::unique_ptr<JournalAbs> j(JournalAbs::CreeJournal(U(dossier.filePath("Journal")), true, true));
    ASSERT_TRUE(j->AjouteEntree(UniChaine(u"a"), false, false));
    EXPECT_EQ(Lis(dossier.filePath("Journal_0.")), QByteArray("a"));
}

TEST(Journal, InactiveJournalWritesNothing)
{
    QTemporaryDir dossier;
    std::unique_ptr<JournalAbs> j(JournalAbs::CreeJournal(U(dossier.filePath("J.txt")), false, true));
    EXPECT_FALSE(j->AjouteEntree(UniChaine(u"a"), true, true));
    EXPECT_FALSE(j->AjouteEntreeAuDebut(UniChaine(u"a")));
    EXPECT_EQ(j->AjouteBuffer(UniChaine(u"a|b|"), UniChaine(u"|"), true, true), UniChaine(u"a|b||"));
    j->VideJournal();
    j->AjouteUnPageDeBlanc();
    EXPECT_TRUE(QDir(dossier.path()).entryList(QDir::Files).isEmpty());
}

TEST(Journal, FiltersFromAFile)
{
    QTemporaryDir dossier;
    QString const filtres = dossier.filePath("filtres.txt");
    // The empty line must not silence the journal.
    Ecris(filtres, "erreur\n\nbruit\\d");
    QString const p = dossier.filePath("J.txt");
    std::unique_ptr<JournalAbs> j(JournalAbs::CreeJournal(U(p), true, false));
    j->LisFichierAjouteFiltre(U(dossier.filePath("absent.txt")));
    EXPECT_FALSE(j->TexteEstAFiltrer(UniChaine(u"ERREUR")));
    j->LisFichierAjouteFiltre(U(filtres));
    EXPECT_FALSE(j->AjouteEntree(UniChaine(u"une ERREUR grave"), false, true));
    EXPECT_FALSE(j->AjouteEntree(UniChaine(u"bruit7"), false, true));
    EXPECT_TRUE(j->AjouteEntree(UniChaine(u"bruit"), false, true));
    EXPECT_TRUE(j->AjouteEntreeEtFiltre(false, UniChaine(u"erreur quand même"), false, true));
    EXPECT_EQ(Lis(p), QByteArray("bruit\r\nerreur quand m\xc3\xaame\r\n"));
    EXPECT_EQ(j->AjouteBuffer(UniChaine(u"ok;erreur;"), UniChaine(u";"), false, true), UniChaine(u"erreur;"));
}

TEST(Journal, BeginningEmptyingAndBlankPage)
{
    QTemporaryDir dossier;
    QString const p = dossier.filePath("J.txt");
    std::unique_ptr<JournalAbs> j(JournalAbs::CreeJournal(U(p), true, false));
    ASSERT_TRUE(j->AjouteEntree(UniChaine(u"deux"), false, true));
    ASSERT_TRUE(j->AjouteEntreeAuDebut(UniChaine(u"un|")));
    ASSERT_TRUE(j->AjouteEntree(UniChaine(u"trois"), false, true));
    EXPECT_EQ(Lis(p), QByteArray("un|deux\r\ntrois\r\n"));
    j->VideJournal();
    EXPECT_EQ(Lis(p), QByteArray());
    j->AjouteUnPageDeBlanc();
    EXPECT_EQ(Lis(p), QByteArray(20 * 2, 0).replace(QByteArray(2, 0), "\r\n").left(40));
    EXPECT_EQ(Lis(p).count("\r\n"), 20);
}

TEST(Journal, FailedChangeOfFileReportsFalse)
{
    Limites limites(100, 2);
    QTemporaryDir dossier;
    // File 0 cannot be deleted (a folder), so the change of file after the entry
    // that fills file 1 fails and no file is left open.
    QDir().mkpath(dossier.filePath("J_0.txt/dedans"));
    Ecris(dossier.filePath("J_1.txt"), QByteArray(40, 'o'));
    std::unique_ptr<JournalAbs> j(JournalAbs::CreeJournal(U(dossier.filePath("J.txt")), true, true));
    EXPECT_TRUE(j->AjouteEntree(U(QString(27, QLatin1Char('a'))), false, true));
    EXPECT_FALSE(j->AjouteEntree(UniChaine(u"perdu"), false, true));
    EXPECT_EQ(Lis(dossier.filePath("J_1.txt")).size(), 69);
    // Once the obstacle is gone, the next entry changes file and is written.
    QDir(dossier.filePath("J_0.txt")).removeRecursively();
    EXPECT_TRUE(j->AjouteEntree(UniChaine(u"repris"), false, true));
    EXPECT_EQ(Lis(dossier.filePath("J_1.txt")), QByteArray("repris\r\n"));
}

TEST(Journal, RegistryValueSwitchesTheJournalBetweenWrites)
{
    QTemporaryDir ruche;
    qputenv(nbk::registre::kVariableDossierUtilisateur, ruche.path().toLocal8Bit());
    QTemporaryDir dossier;
    QString const p = dossier.filePath("R.txt");
    bool const machine = false;
    std::unique_ptr<JournalAbs> j(JournalAbs::CreeJournalAvecPreference(
        U(p), UniChaine(u"Software/Brenmar/Test"), UniChaine(u"Journal"), machine));
    EXPECT_FALSE(j->AjouteEntree(UniChaine(u"sans clé"), false, true));

    nbk::registre::CleRegistre cle;
    ASSERT_EQ(cle.Cree(nbk::registre::kRucheUtilisateur, "Software\\Brenmar\\Test"), 0);
    struct Etape {
        char const *nom;
        char const *valeur; // null: removed
        bool ecrit;
    } const etapes[] = {
        {"missingValue", nullptr, false}, {"on", "true", true},       {"capitalT", "True", false},
        {"onAgain", "true", true},        {"removed", nullptr, false},
    };
    int ecrites = 0;
    for (Etape const &e : etapes) {
        SCOPED_TRACE(e.nom);
        if (e.valeur)
            ASSERT_EQ(cle.EcrisChaine("Journal", e.valeur), 0);
        else
            cle.SupprimeValeur("Journal");
        EXPECT_EQ(j->AjouteEntree(UniChaine(QString::fromLatin1(e.nom)), false, true), e.ecrit);
        ecrites += e.ecrit ? 1 : 0;
    }
    // Each switch on starts the numbered files again, keeping what they hold.
    QByteArray const tout = Lis(dossier.filePath("R_0.txt"));
    EXPECT_EQ(tout, QByteArray("on\r\nonAgain\r\n"));
    EXPECT_EQ(ecrites, 2);
    qunsetenv(nbk::registre::kVariableDossierUtilisateur);
}

TEST(Journalisation, LinesGoToThePermanentBlackBox)
{
    Journalisation::AjouteEntree(DJournalisation(u"Lancement"), NiveauErreur, "avant la boîte");
    QTemporaryDir dossier;
    QString const p = dossier.filePath("BoiteNoire.txt");
    RoutinesGeneralesQt::InitBoiteNoirePermanenteAvecChemin(U(p));
    ASSERT_NE(RoutinesGeneralesQt::PreteBoiteNoirePermanente(), nullptr);
    DJournalisation const synchro(u"Synchro");
    Journalisation::AjouteEntree(synchro, NiveauDebug, "cach\xc3\xa9" "");
    Journalisation::AjouteEntree(synchro, NiveauErreur, "\xc3\xa9" "chec");
    Journalisation::AjouteEntree(synchro, NiveauInfo, nullptr);
    Journalisation::MetsNiveau(NiveauDebug);
    Journalisation::AjouteEntree(synchro, NiveauDebug, "vu");
    Journalisation::AjouteEntree(synchro, static_cast<eNiveauJournal>(7), "autre");
    Journalisation::MetsNiveau(NiveauInfo);
    RoutinesGeneralesQt::DetruitBoiteNoirePermanente();
    RoutinesGeneralesQt::DetruitBoiteNoirePermanente();
    Journalisation::AjouteEntree(synchro, NiveauErreur, "après");

    QList<QByteArray> lignes = Lis(dossier.filePath("BoiteNoire_0.txt")).split('\n');
    ASSERT_EQ(lignes.size(), 5);
    QByteArray const pid = QByteArray::number(::getpid());
    QByteArray const attendu[] = {"[" + pid + "-Synchro-Error]: \xc3\xa9" "chec\r", "[" + pid + "-Synchro-Info]: \r",
                                  "[" + pid + "-Synchro-Debug]: vu\r", "[" + pid + "-Synchro-]: autre\r"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        QList<QByteArray> const champs = lignes[i].split('\t');
        ASSERT_EQ(champs.size(), 3);
        EXPECT_EQ(champs[2], attendu[i]);
    }
}

} // namespace
