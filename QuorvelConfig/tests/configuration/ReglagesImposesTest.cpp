// The copy of a settings file into the machine's key, as root does it for the
// user it serves: only a regular file of that user in that user's runtime
// folder, never through a link, only the account's keys, and only that file
// deleted afterwards.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>

#include "QuorvelConfig/configuration/ReglagesImposes.h"
#include "libappcore/connector/EnvironnementConnexion.h"
#include "libappcore/connector/ParametresConfigurateur.h"
#include "libappcore/tests/connector/SoutienComposant.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"

using namespace reglages_imposes;

namespace {

// The account prefix is built from the effective uid, so uid 1000 gives S-1-22-1-1000. Keys under
// it are the ones the copy may take.
QString const kCompte = QStringLiteral("S-1-22-1-%1").arg(::geteuid());

class CopieReglages : public soutien::EnvironnementComposant {
protected:
    QString Execution() const { return qEnvironmentVariable("XDG_RUNTIME_DIR"); }
    QString Fichier(QString const &nom = QStringLiteral("reglages.ini")) const
    {
        return Execution() + QLatin1Char('/') + nom;
    }
    // A settings file as the main program writes it.
    void EcrisReglages(QString const &chemin, std::vector<std::pair<QString, QVariant>> const &valeurs) const
    {
        QSettings f(chemin, QSettings::IniFormat);
        for (auto const &[cle, valeur] : valeurs)
            f.setValue(cle, valeur);
        // QSettings writes lazily; sync forces the file out so that status reports a real write.
        // The ASSERT leaves only this helper, not the test that called it.
        f.sync();
        ASSERT_EQ(f.status(), QSettings::NoError);
    }
    // Builds a demand in which every field fits the current user. Tests then spoil one thing, the
    // path or a single field, so a refusal can be traced to it.
    DemandeCopie Demande(QString const &chemin) const
    {
        DemandeCopie d;
        d.fichier = chemin;
        d.utilisateur = kCompte;
        d.dossierExecution = Execution();
        d.uidServi = ::geteuid();
        d.cleMachine = EnvironnementConnexion::DonneCleProduit(false);
        return d;
    }
    // Opens the machine's key anew on each call, so it sees what the last copy wrote. The default
    // passed is an invalid QVariant, which is how the tests recognise a key that was not copied.
    static QVariant Machine(QString const &cle)
    {
        PrefsGeneralesQt machine(EnvironnementConnexion::DonneCleProduit(false), eModeDirect, eAccesLecture);
        return machine.Donne(UniChaine(cle), QVariant(), true);
    }
};

} // namespace

TEST_F(CopieReglages, SeulesLesClesDuCompteVontDansLaMachineEtLeFichierEstSupprime)
{
    QString const chemin = Fichier();
    // Two keys lie under the account, one under another account and one under none: hence two
    // copied and two refused below. The refused ones carry false, so a mix-up would also show in
    // the value read back.
    EcrisReglages(chemin, {{kCompte + QStringLiteral("/Ling/AccesWikipedia"), true},
                           {kCompte + QStringLiteral("/Ling/Niveau"), 3},
                           {QStringLiteral("S-1-22-1-4242/Ling/AccesWikipedia"), false},
                           {QStringLiteral("Ling/AccesWikipedia"), false}});
    ResultatCopie const r = CopieFichierReglages(Demande(chemin));
    EXPECT_TRUE(r.succes) << qPrintable(r.raison);
    EXPECT_EQ(r.copiees, 2);
    EXPECT_EQ(r.refusees.size(), 2);
    EXPECT_EQ(Machine(kCompte + QStringLiteral("/Ling/AccesWikipedia")).toString(), QStringLiteral("true"));
    EXPECT_EQ(Machine(kCompte + QStringLiteral("/Ling/Niveau")).toInt(), 3);
    EXPECT_FALSE(Machine(QStringLiteral("S-1-22-1-4242/Ling/AccesWikipedia")).isValid());
    EXPECT_FALSE(QFileInfo::exists(chemin));
    // Applied again: the file is gone, nothing to copy, still a success.
    ResultatCopie const encore = CopieFichierReglages(Demande(chemin));
    EXPECT_TRUE(encore.succes);
    // The flag tells this success apart from one where a file was read and held nothing to copy.
    EXPECT_TRUE(encore.absent);
    EXPECT_EQ(encore.copiees, 0);
}

TEST_F(CopieReglages, UnFichierQuiNEstPasCeluiDeLUtilisateurEstRefuseEtLaisseTelQuel)
{
    QString const cle = kCompte + QStringLiteral("/Ling/AccesWikipedia");
    QTemporaryDir ailleurs;
    QString const vrai = Fichier(QStringLiteral("vrai.ini"));
    EcrisReglages(vrai, {{cle, true}});
    struct Cas {
        char const *nom;
        // Runs inside the loop, just before its own copy, and not while the table is built. Files
        // made by earlier cases stay in the folder.
        std::function<QString()> prepare; // the path handed over
        bool racine = false;              // needs root
    } const cas[] = {
        {"lien symbolique",
         [&] {
             // The target is a valid file of the right user in the right folder, so the link
             // itself is the only ground for refusal.
             QString const lien = Fichier(QStringLiteral("lien.ini"));
             QFile::link(vrai, lien);
             return lien;
         }},
        {"hors du dossier d'exécution",
         [&] {
             QString const dehors = ailleurs.filePath(QStringLiteral("dehors.ini"));
             EcrisReglages(dehors, {{cle, true}});
             return dehors;
         }},
        {"dossier d'exécution par un lien",
         [&] {
             // Here the last component is a regular file and the link is a folder higher up, which
             // a check on the file alone would not notice.
             QString const lien = ailleurs.filePath(QStringLiteral("execution"));
             QFile::link(Execution(), lien);
             return lien + QStringLiteral("/vrai.ini");
         }},
        {"chemin relatif", [] { return QStringLiteral("vrai.ini"); }},
        {"chemin par ..",
         [&] {
             // The subfolder must exist for the path to resolve. It then leads to the valid
             // vrai.ini, so the refusal rests on how the path is written.
             QDir().mkpath(Execution() + QStringLiteral("/sous"));
             return Execution() + QStringLiteral("/sous/../vrai.ini");
         }},
        {"modifiable par le groupe",
         [&] {
             QString const f = Fichier(QStringLiteral("groupe.ini"));
             EcrisReglages(f, {{cle, true}});
             ::chmod(QFile::encodeName(f).constData(), 0664);
             return f;
         }},
        {"modifiable par tous",
         [&] {
             // Mode 0646 gives write access to others but not to the group, so this case does not
             // lean on the group check.
             QString const f = Fichier(QStringLiteral("tous.ini"));
             EcrisReglages(f, {{cle, true}});
             ::chmod(QFile::encodeName(f).constData(), 0646);
             return f;
         }},
        {"un dossier",
         [&] {
             QString const d = Fichier(QStringLiteral("dossier.ini"));
             QDir().mkpath(d);
             return d;
         }},
        {"une FIFO",
         [&] {
             // Opening a FIFO for reading blocks while it has no writer, unless the open is
             // non-blocking, so a copy that opened it carelessly would hang here.
             QString const f = Fichier(QStringLiteral("fifo.ini"));
             ::mkfifo(QFile::encodeName(f).constData(), 0600);
             return f;
         }},
        {"plus de 1 Mio",
         [&] {
             QString const f = Fichier(QStringLiteral("gros.ini"));
             // The four bytes of the header line put the file just four bytes over the limit. Mode
             // 0600 then rules out a refusal for its permissions.
             soutien::EcrisFichier(f, "[x]\n" + QByteArray(kTailleFichierMax, 'a'));
             ::chmod(QFile::encodeName(f).constData(), 0600);
             return f;
         }},
        {"un autre propriétaire",
         [&] {
             QString const f = Fichier(QStringLiteral("autre.ini"));
             EcrisReglages(f, {{cle, true}});
             // A group of -1 leaves the group as it is. EXPECT is used because ASSERT cannot stand
             // in a lambda that returns a value.
             EXPECT_EQ(::chown(QFile::encodeName(f).constData(), 65534, static_cast<gid_t>(-1)), 0);
             return f;
         },
         true},
    };
    for (Cas const &c : cas) {
        if (c.racine && ::geteuid() != 0)
            continue;
        QString const chemin = c.prepare();
        struct stat avant {};
        // lstat looks at the link itself, not its target, so the later inode comparison shows that
        // the very entry handed over is still there. A path that leads nowhere, as the relative
        // one may, skips that comparison.
        bool const existait = ::lstat(QFile::encodeName(chemin).constData(), &avant) == 0;
        ResultatCopie const r = CopieFichierReglages(Demande(chemin));
        EXPECT_FALSE(r.succes) << c.nom;
        EXPECT_FALSE(r.raison.isEmpty()) << c.nom;
        EXPECT_EQ(r.copiees, 0) << c.nom;
        // The cases that carry settings all use this same key, so a value let through once would
        // make the following cases fail too.
        EXPECT_FALSE(Machine(cle).isValid()) << c.nom;
        if (existait) {
            struct stat apres {};
            EXPECT_EQ(::lstat(QFile::encodeName(chemin).constData(), &apres), 0) << c.nom;
            EXPECT_EQ(apres.st_ino, avant.st_ino) << c.nom;
        }
    }
    // Several refused paths led to this file, so it must have survived all of them.
    EXPECT_TRUE(QFileInfo::exists(vrai));
    // The account served but another uid's file: the demand itself says who.
    DemandeCopie autre = Demande(vrai);
    // Account, folder and path stay right; only the uid differs from the owner of the file.
    autre.uidServi = ::geteuid() + 1;
    EXPECT_FALSE(CopieFichierReglages(autre).succes);
    // No runtime folder for the served user: nothing is read.
    DemandeCopie sansDossier = Demande(vrai);
    sansDossier.dossierExecution.clear();
    EXPECT_FALSE(CopieFichierReglages(sansDossier).succes);
    EXPECT_TRUE(QFileInfo::exists(vrai));
}

TEST_F(CopieReglages, UnContenuEndommageOuDemesureNeCopieRienDInterdit)
{
    QByteArray trop;
    // The bound is inclusive, so there is one key more than allowed: a limit of 10 would give k0
    // to k10, eleven keys. In the INI form of QSettings, %2F stands for a slash within a key.
    for (int i = 0; i <= ParametresConfigurateur::kClesReglagesMax; ++i)
        trop += kCompte.toLatin1() + "%2Fk" + QByteArray::number(i) + "=1\n";
    QByteArray binaire(4096, '\0');
    // The bytes follow a formula (7, 138, 13 and so on), so the content is varied yet the same on
    // every run.
    for (int i = 0; i < binaire.size(); ++i)
        binaire[i] = static_cast<char>((i * 131 + 7) & 0xFF);
    QByteArray const compte = kCompte.toLatin1();
    // Refusing single keys is not a failure: a file may succeed with nothing copied. Only content
    // refused as a whole gives succes false.
    struct Cas {
        char const *nom;
        QByteArray contenu;
        bool succes;
        int copiees;
    } const cas[] = {
        {"trop de clés", "[General]\n" + trop, false, 0},
        {"binaire", binaire, false, 0},
        {"tronqué", "[" + compte + "\nLing%2FAcces", false, 0},
        {"clés hors de la forme",
         "[General]\n..%2F..%2Fx=1\n" + compte + "%2F..%2Fy=2\n%2Fz=3\n" + compte + "%2Fa%5Cb=4\n", true, 0},
        {"clés en double", "[General]\n" + compte + "%2Fa=1\n" + compte + "%2Fa=2\n", true, 1},
        {"valeurs de tous les genres",
         "[General]\n" + compte + "%2Fl=a, b\n" + compte + "%2Fv=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x1)\n" + compte +
             "%2Fr=@Rect(1 2 3 4)\n",
         true, 1},
        {"vide", QByteArray(), true, 0},
    };
    for (Cas const &c : cas) {
        QString const chemin = Fichier(QStringLiteral("contenu.ini"));
        // A refused case leaves its file behind, and all cases share one name, so each starts by
        // clearing it.
        QFile::remove(chemin);
        soutien::EcrisFichier(chemin, c.contenu);
        ::chmod(QFile::encodeName(chemin).constData(), 0600);
        ResultatCopie const r = CopieFichierReglages(Demande(chemin));
        EXPECT_EQ(r.succes, c.succes) << c.nom << " " << qPrintable(r.raison);
        EXPECT_EQ(r.copiees, c.copiees) << c.nom;
        // The file disappears exactly when the copy succeeds, even if no key was taken from it.
        EXPECT_EQ(QFileInfo::exists(chemin), !c.succes) << c.nom;
    }
    // k0 lies well within the key limit, so its absence shows that an oversized file is refused
    // before anything is written, not cut off at the limit.
    EXPECT_FALSE(Machine(kCompte + QStringLiteral("/k0")).isValid());
    EXPECT_FALSE(Machine(QStringLiteral("../../x")).isValid());
    EXPECT_FALSE(Machine(QStringLiteral("z")).isValid());
    // Of the two lines for this key the later one wins, and the pair counts as one copy.
    EXPECT_EQ(Machine(kCompte + QStringLiteral("/a")).toString(), QStringLiteral("2"));
}

TEST_F(CopieReglages, UneEcritureRefuseeParLaRucheEstUnEchecEtLeFichierReste)
{
    QString const chemin = Fichier();
    EcrisReglages(chemin, {{kCompte + QStringLiteral("/Ling/AccesWikipedia"), true}});
    // The machine hive's folder is a file: no write can succeed.
    QString const ruche = qEnvironmentVariable("QUORVEL_REGISTRY_MACHINE_DIR");
    // The folder has to go before a file can take its path. Unlike removed permissions, this
    // obstacle also stops root.
    QDir(ruche).removeRecursively();
    soutien::EcrisFichier(ruche, "pas un dossier");
    ResultatCopie const r = CopieFichierReglages(Demande(chemin));
    EXPECT_FALSE(r.succes);
    // The settings reached no hive, so the user's file is still their only copy and must stay.
    EXPECT_TRUE(QFileInfo::exists(chemin));
    QFile::remove(ruche);
}
