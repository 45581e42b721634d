// The administrator's network ini: staged by the immediate action into the
// user's private folder, copied by the machine action, removed at the
// removal; refused when the folder or the file was planted or changed.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "setupkit/tests/unite/SoutienInstallateur.h"

namespace {

class Reseau : public soutien::EnvironnementInstallateur {
protected:
    void SetUp() override
    {
        EnvironnementInstallateur::SetUp();
        monPrive = Chemin("temporaire") + QStringLiteral("/quorvel-installation-%1").arg(::geteuid());
        maRacine = Chemin("opt/Quorvel");
    }

    soutien::Proprietes Installation() const
    {
        return {{"BRENMAR_EI", "1"}, {"BRENMAR_INS", "1"}, {"UILevel", "2"}, {"INSTALLDIR", maRacine.toStdString()}};
    }
    // The immediate staging with the row, or without it (nullptr).
    uint32_t Extrais(char const *flux)
    {
        uint32_t const h = Session(Installation());
        if (flux)
            t->metsFluxBinaire(h, "Reseau", flux);
        Action("EI_Post_C", h);
        return h;
    }
    uint32_t Copie()
    {
        uint32_t const d = SessionDifferee(Parametres(Installation()));
        Action("ED_Post_Admin_C", d);
        return d;
    }
    QString Staged() const { return monPrive + QStringLiteral("/ReseauQuorvel.ini"); }
    QString Destination() const { return maRacine + QStringLiteral("/App/Config/ReseauQuorvel.ini"); }
    static QByteArray Contenu(QString const &chemin)
    {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
    }

    QString monPrive;
    QString maRacine;
};

} // namespace

TEST_F(Reseau, DuPaquetALaConfigurationDeLInstallation)
{
    uint32_t const h = Extrais("[ConfigGenerale]\nPersoLangueInterface=3\n");
    EXPECT_TRUE(Journalise(h, "Installation de ReseauQuorvel.ini PARTIE1"));
    EXPECT_TRUE(Journalise(h, "Création du dossier tmp"));
    EXPECT_TRUE(Journalise(h, "Écriture correcte de ReseauQuorvel.ini")) << JournalEntier(h);
    struct stat etat {};
    ASSERT_EQ(::lstat(QFile::encodeName(monPrive).constData(), &etat), 0);
    EXPECT_EQ(etat.st_mode & 07777, 0700u);
    ASSERT_EQ(::lstat(QFile::encodeName(Staged()).constData(), &etat), 0);
    EXPECT_EQ(etat.st_mode & 07777, 0600u);

    uint32_t const d = Copie();
    EXPECT_TRUE(Journalise(d, "Valeur de cheminReseauDst= " + maRacine.toStdString() + "/App/Config/"));
    EXPECT_TRUE(Journalise(d, "Création du dossier ReseauDst"));
    EXPECT_TRUE(Journalise(d, "Copie de ReseauQuorvel.ini réussie")) << JournalEntier(d);
    EXPECT_EQ(Contenu(Destination()), QByteArray("[ConfigGenerale]\nPersoLangueInterface=3\n"));
    EXPECT_FALSE(QFileInfo::exists(Staged()));
    EXPECT_TRUE(QDir(monPrive).isEmpty());

    // Staged again over its own earlier copy.
    Extrais("a=1\n");
    EXPECT_EQ(Contenu(Staged()), QByteArray("a=1\n"));
}

TEST_F(Reseau, SansLaLigneRienNEstEcrit)
{
    uint32_t const h = Extrais(nullptr);
    EXPECT_TRUE(Journalise(h, "Installation de ReseauQuorvel.ini PARTIE1"));
    EXPECT_TRUE(Journalise(h, "Le MST ne contient pas de fichier Reseau.ini"));
    EXPECT_FALSE(QFileInfo::exists(Staged()));
    uint32_t const d = Copie();
    EXPECT_TRUE(Journalise(d, "La copie de ReseauQuorvel.ini a échoué (ceci est normal"));
    EXPECT_TRUE(QFileInfo(maRacine + QStringLiteral("/App/Config")).isDir());
    EXPECT_FALSE(QFileInfo::exists(Destination()));
}

TEST_F(Reseau, FluxVideBinaireOuTropGrand)
{
    std::string binaire("\0\xff\x01[x]\n", 7);
    for (std::string const &flux : {std::string(), binaire, std::string(1024 * 1024, 'a')}) {
        SCOPED_TRACE(flux.size());
        uint32_t const h = Session(Installation());
        t->metsFluxBinaire(h, "Reseau", flux);
        Action("EI_Post_C", h);
        EXPECT_TRUE(Journalise(h, "Écriture correcte"));
        EXPECT_EQ(Contenu(Staged()).toStdString(), flux);
    }
    uint32_t const h = Session(Installation());
    t->metsFluxBinaire(h, "Reseau", std::string(1024 * 1024 + 1, 'a'));
    Action("EI_Post_C", h);
    EXPECT_TRUE(Journalise(h, "Fichier Reseau refusé"));
    EXPECT_FALSE(QFileInfo::exists(Staged())) << "the earlier copy is not left for the machine action";
}

TEST_F(Reseau, DossierPrivePlante)
{
    struct Cas {
        char const *nom;
        std::function<void(QString const &)> plante;
    };
    QString const cible = Chemin("cible");
    QDir().mkpath(cible);
    std::vector<Cas> cas = {
        {"lien", [&](QString const &p) { QFile::link(cible, p); }},
        {"fichier", [&](QString const &p) { soutien::EcrisFichier(p, "x"); }},
        {"mode_0777", [&](QString const &p) {
             QDir().mkpath(p);
             ::chmod(QFile::encodeName(p).constData(), 0777);
         }},
        {"mode_0750", [&](QString const &p) {
             QDir().mkpath(p);
             ::chmod(QFile::encodeName(p).constData(), 0750);
         }},
    };
    // Another user's folder can only be made by root.
    if (::geteuid() == 0)
        cas.push_back({"autre_proprietaire", [&](QString const &p) {
                           QDir().mkpath(p);
                           ::chmod(QFile::encodeName(p).constData(), 0700);
                           ASSERT_EQ(::chown(QFile::encodeName(p).constData(), 65534, 65534), 0);
                       }});
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        QDir().mkpath(Chemin("temporaire"));
        c.plante(monPrive);
        uint32_t const h = Extrais("a=1\n");
        EXPECT_TRUE(Journalise(h, "Dossier tmp refusé")) << JournalEntier(h);
        EXPECT_FALSE(QFileInfo::exists(cible + QStringLiteral("/ReseauQuorvel.ini")));
        QFile::remove(monPrive);
        QDir(monPrive).removeRecursively();
    }
}

TEST_F(Reseau, FichierRemplaceAvantLaCopie)
{
    struct Cas {
        char const *nom;
        std::function<void()> remplace;
        char const *raison;
    };
    QString const ailleurs = Chemin("ailleurs.ini");
    soutien::EcrisFichier(ailleurs, "secret=1\n");
    std::vector<Cas> cas = {
        {"lien", [&] { QFile::remove(Staged()), QFile::link(ailleurs, Staged()); }, nullptr},
        {"fifo", [&] { QFile::remove(Staged()), ::mkfifo(QFile::encodeName(Staged()).constData(), 0600); },
         "pas un fichier ordinaire"},
        {"modifiable_par_d_autres", [&] { ::chmod(QFile::encodeName(Staged()).constData(), 0666); },
         "modifiable par d'autres"},
        {"agrandi", [&] { soutien::EcrisFichier(Staged(), QByteArray(1024 * 1024 + 1, 'b')); }, "plus grand que"},
    };
    if (::geteuid() == 0)
        cas.push_back({"autre_proprietaire",
                       [&] { ASSERT_EQ(::chown(QFile::encodeName(Staged()).constData(), 65534, 65534), 0); },
                       "d'un autre propriétaire"});
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        QFile::remove(Destination());
        Extrais("a=1\n");
        c.remplace();
        uint32_t const d = Copie();
        if (c.raison) {
            EXPECT_TRUE(Journalise(d, c.raison)) << JournalEntier(d);
        }
        EXPECT_TRUE(Journalise(d, "La copie de ReseauQuorvel.ini a échoué"));
        EXPECT_FALSE(QFileInfo::exists(Destination()));
    }
}

namespace {

// Makes the file undeletable, also for root (the immutable attribute); false
// where the file system has none.
bool Immuable(QString const &chemin, bool oui)
{
    int const fd = ::open(QFile::encodeName(chemin).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int attributs = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &attributs) == 0;
    attributs = oui ? (attributs | FS_IMMUTABLE_FL) : (attributs & ~FS_IMMUTABLE_FL);
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &attributs) == 0;
    ::close(fd);
    return ok;
}

} // namespace

TEST_F(Reseau, FichierTemporaireIndestructible)
{
    Extrais("a=1\n");
    bool const immuable = ::geteuid() == 0 && Immuable(Staged(), true);
    if (::geteuid() == 0 && !immuable)
        GTEST_SKIP() << "root deletes any file of this file system";
    if (!immuable)
        ::chmod(QFile::encodeName(monPrive).constData(), 0500);
    uint32_t const d = Copie();
    if (immuable)
        Immuable(Staged(), false);
    else
        ::chmod(QFile::encodeName(monPrive).constData(), 0700);
    EXPECT_TRUE(Journalise(d, "Copie de ReseauQuorvel.ini réussie"));
    EXPECT_TRUE(Journalise(d, "La destruction de fichierTmp à échoué"));
    EXPECT_TRUE(QFileInfo::exists(Staged()));
    EXPECT_EQ(Contenu(Destination()), QByteArray("a=1\n"));
}

TEST_F(Reseau, DesinstallationDuFichier)
{
    // An installation registered for the machine, as the removal finds it.
    auto retire = [&] {
        Ecris(false, QStringLiteral("Quorvel"), QStringLiteral("DossierQuorvelPrive"), maRacine + QStringLiteral("/App/bin/"));
        uint32_t const d =
            SessionDifferee(Parametres({{"BRENMAR_DES", "1"}, {"UILevel", "2"}}));
        Action("ED_Pre_LM_C", d);
        return d;
    };
    // A network file that never existed: deleted all the same, the empty
    // folders go (App holds the program files still).
    QDir().mkpath(maRacine + QStringLiteral("/App/Config"));
    QDir().mkpath(maRacine + QStringLiteral("/App/bin"));
    uint32_t d = retire();
    EXPECT_TRUE(Journalise(d, "La destruction de ReseauQuorvel.ini a réussi")) << JournalEntier(d);
    EXPECT_TRUE(Journalise(d, "Dossier Config effacé"));
    EXPECT_TRUE(Journalise(d, "Impossible d'effacer dossier Application; dossier non vide?")) << "App/bin stays";
    EXPECT_FALSE(QFileInfo::exists(maRacine + QStringLiteral("/App/Config")));

    // A Config folder still holding a file: the ini goes, the folders stay.
    QDir(maRacine + QStringLiteral("/App/bin")).removeRecursively();
    soutien::EcrisFichier(Destination(), "a=1\n");
    soutien::EcrisFichier(maRacine + QStringLiteral("/App/Config/Config.xml"), "<x/>");
    d = retire();
    EXPECT_TRUE(Journalise(d, "La destruction de ReseauQuorvel.ini a réussi"));
    EXPECT_TRUE(Journalise(d, "Impossible d'effacer dossier Config; dossier non vide?"));
    EXPECT_FALSE(QFileInfo::exists(Destination()));
    EXPECT_TRUE(QFileInfo::exists(maRacine + QStringLiteral("/App/Config/Config.xml")));

    // The program files already gone: Config and App go.
    QFile::remove(maRacine + QStringLiteral("/App/Config/Config.xml"));
    soutien::EcrisFichier(Destination(), "a=1\n");
    d = retire();
    EXPECT_TRUE(Journalise(d, "Dossier Config effacé"));
    EXPECT_TRUE(Journalise(d, "Dossier Application effacé")) << JournalEntier(d);
    EXPECT_FALSE(QFileInfo::exists(maRacine + QStringLiteral("/App")));
}

// Root copying for the user it serves takes the file that user staged.
TEST_F(Reseau, FichierDeLUtilisateurServiParRoot)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root serves another user";
    Extrais("a=1\n");
    ASSERT_EQ(::chown(QFile::encodeName(Staged()).constData(), 65534, 65534), 0);
    {
        soutien::VariableTemporaire const servi("SUDO_UID", "65534");
        soutien::VariableTemporaire const pkexec("PKEXEC_UID");
        uint32_t const d = Copie();
        EXPECT_TRUE(Journalise(d, "Copie de ReseauQuorvel.ini réussie")) << JournalEntier(d);
    }
    EXPECT_EQ(Contenu(Destination()), QByteArray("a=1\n"));
}
