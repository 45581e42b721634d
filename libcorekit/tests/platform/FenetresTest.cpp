#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QFile>

#include <gtest/gtest.h>

#include "libcorekit/platform/Fenetres.h"
#include "libcorekit/platform/Lancement.h"

namespace {

QString const kDormeur = QStringLiteral(QUORVEL_AIDE_DORMEUR);
QString const kInstance = QStringLiteral(QUORVEL_AIDE_INSTANCE);

QString Q(UniChaine const &u) { return static_cast<QString>(u); }

// A window system made of a table: windows in a tree (children in window
// order), monitors with their work areas.
class SystemeFictif : public SystemeFenetres {
public:
    struct Fenetre {
        IdFenetre parent = 0;
        QString classe;
        QString titre;
        std::uintptr_t instance = 0;
        int64_t pid = 0;
        int64_t longueurMessage = -2; // -2: the title's length
        int moniteur = -1;
    };
    struct Moniteur {
        RectFenetre ecran;
        RectFenetre travail;
    };

    std::map<IdFenetre, Fenetre> fenetres;
    std::vector<IdFenetre> ordre; // window order
    std::vector<Moniteur> moniteurs;
    int32_t hauteurTitre = 23;

    void Ajoute(IdFenetre id, IdFenetre parent, QString classe, QString titre = {}, int64_t pid = 0,
                std::uintptr_t instance = 0)
    {
        fenetres[id] = Fenetre {parent, std::move(classe), std::move(titre), instance, pid};
        ordre.push_back(id);
    }

    bool EstFenetre(IdFenetre f) const override { return fenetres.count(f) != 0; }
    IdFenetre PremierEnfant(IdFenetre parent) const override
    {
        for (IdFenetre f : ordre)
            if (fenetres.at(f).parent == parent)
                return f;
        return 0;
    }
    IdFenetre Suivante(IdFenetre fenetre) const override
    {
        auto const it = fenetres.find(fenetre);
        if (it == fenetres.end())
            return 0;
        bool apres = false;
        for (IdFenetre f : ordre) {
            if (apres && fenetres.at(f).parent == it->second.parent)
                return f;
            apres = apres || f == fenetre;
        }
        return 0;
    }
    QString NomClasse(IdFenetre f) const override { return EstFenetre(f) ? fenetres.at(f).classe : QString(); }
    QString Titre(IdFenetre f) const override { return EstFenetre(f) ? fenetres.at(f).titre : QString(); }
    int64_t LongueurTexteParMessage(IdFenetre f) const override
    {
        if (!EstFenetre(f))
            return 0;
        Fenetre const &w = fenetres.at(f);
        return w.longueurMessage == -2 ? w.titre.size() : w.longueurMessage;
    }
    QString TexteParMessage(IdFenetre f, int capacite) const override
    {
        return EstFenetre(f) ? fenetres.at(f).titre.left(capacite) : QString();
    }
    std::uintptr_t Instance(IdFenetre f) const override { return EstFenetre(f) ? fenetres.at(f).instance : 0; }
    int64_t Processus(IdFenetre f) const override { return EstFenetre(f) ? fenetres.at(f).pid : 0; }
    bool ZoneTravailPoint(int32_t x, int32_t y, RectFenetre &zone) const override
    {
        for (Moniteur const &m : moniteurs)
            if (x >= m.ecran.gauche && x < m.ecran.droite && y >= m.ecran.haut && y < m.ecran.bas) {
                zone = m.travail;
                return true;
            }
        return false;
    }
    bool ZoneTravailFenetre(IdFenetre f, RectFenetre &zone) const override
    {
        if (!EstFenetre(f) || fenetres.at(f).moniteur < 0)
            return false;
        zone = moniteurs[static_cast<std::size_t>(fenetres.at(f).moniteur)].travail;
        return true;
    }
    RectFenetre ZoneTravailPrincipale() const override { return moniteurs.empty() ? RectFenetre {} : moniteurs[0].travail; }
    int32_t HauteurTitre() const override { return hauteurTitre; }
};

class Fenetres : public ::testing::Test {
protected:
    Fenetres()
    {
        auto s = std::make_unique<SystemeFictif>();
        systeme = s.get();
        SystemeFenetres::Remplace(std::move(s));
        // Two monitors side by side, a task bar at the bottom of the first.
        systeme->moniteurs = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}}, {{1920, 0, 3200, 1024}, {1920, 0, 3200, 1024}}};
        // 1 Top ─ 10 Edit ─ 11 RichEdit20W, 12 edit
        //       ├ 20 Static
        //       └ 30 EditBox
        // 2 Other ─ 40 RichEdit50W
        systeme->Ajoute(1, 0, "Top", "Principale", 0, 0x1000);
        systeme->Ajoute(10, 1, "Edit");
        systeme->Ajoute(11, 10, "RichEdit20W");
        systeme->Ajoute(12, 10, "edit");
        systeme->Ajoute(20, 1, "Static");
        systeme->Ajoute(30, 1, "EditBox");
        systeme->Ajoute(2, 0, "Other", "Autre", 0, 0x2000);
        systeme->Ajoute(40, 2, "RichEdit50W");
        systeme->Ajoute(3, 0, "Third", "Troisième", 0, 0x1000);
    }
    ~Fenetres() override { SystemeFenetres::Remplace(nullptr); }

    SystemeFictif *systeme = nullptr;
};

TEST_F(Fenetres, ClassNamesMatchIgnoringCaseAndByPart)
{
    struct Cas {
        char const *nom;
        IdFenetre fenetre;
        char16_t const *texte;
        bool attendu;
    } const cas[] = {
        {"part, other case", 11, u"richedit", true},
        {"upper-case text", 11, u"EDIT20", true},
        {"other class", 20, u"edit", false},
        {"null window", 0, u"", false},
        {"unknown window", 999, u"", false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(DonneSiHwndRecherchay(c.fenetre, UniChaine(c.texte)), c.attendu);
    }
}

TEST_F(Fenetres, DescendantSearchesGoDepthFirstInWindowOrder)
{
    EXPECT_EQ(DonneHwndFenetreEnfant(1, UniChaine(u"richedit")), 11u);
    EXPECT_EQ(DonneHwndFenetreEnfant(1, UniChaine(u"edit")), 10u);
    EXPECT_EQ(DonneHwndFenetreEnfant(20, UniChaine(u"edit")), 0u) << "no children: other windows are not looked at";
    EXPECT_EQ(DonneHwndFenetreEnfant(1, UniChaine(u"richedit50")), 0u) << "only the parent's own descendants";
    EXPECT_EQ(DonneEnsembleHwndFenetreEnfant(1, UniChaine(u"edit")), (std::vector<IdFenetre> {10, 11, 12, 30}));
    EXPECT_TRUE(DonneEnsembleHwndFenetreEnfant(20, UniChaine(u"edit")).empty());
    EXPECT_EQ(DonneTousHWNDSelonHINSTANCE(0x1000), (std::vector<IdFenetre> {1, 3}));
    EXPECT_TRUE(DonneTousHWNDSelonHINSTANCE(0).empty());
    EXPECT_EQ(DonneNomClasse(11), UniChaine(u"RichEdit20W"));
    EXPECT_EQ(DonneTitreFenetre(3), UniChaine(u"Troisième"));
}

TEST_F(Fenetres, TextsReadByMessageNeedASensibleLength)
{
    struct Cas {
        char const *nom;
        int64_t longueur;
        char16_t const *attendu;
    } const cas[] = {
        {"as answered", -2, u"Principale"},
        {"negative", -1, u""},
        {"too long for 16 bits", 40000, u""},
        {"largest", 32767, u"Principale"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        systeme->fenetres[1].longueurMessage = c.longueur;
        EXPECT_EQ(DonneTitreFenetreAvecSendMessage(1), UniChaine(c.attendu));
    }
    EXPECT_EQ(DonneTitreFenetreAvecSendMessage(0), UniChaine());
}

TEST_F(Fenetres, ProgramBehindAWindowOrAProcess)
{
    systeme->fenetres[1].pid = ::getpid();
    UniChaine nom(u"x");
    ASSERT_TRUE(DonneNomEXEAPartirHWND(1, nom, false));
    EXPECT_EQ(Q(nom), QStringLiteral("COREKIT_PLATFORM_TESTS"));
    ASSERT_TRUE(DonneNomEXEAPartirHWND(1, nom, true));
    EXPECT_EQ(Q(nom), QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().toUpper());
    EXPECT_FALSE(DonneNomEXEAPartirHWND(2, nom, false)) << "no process";
    EXPECT_TRUE(nom.EstVide());
    EXPECT_FALSE(DonneNomEXEAPartirHWND(999, nom, false)) << "no window";

    EXPECT_EQ(DonneNomEXEAPartirPID(static_cast<unsigned long>(::getpid())), UniChaine(u"corekit_platform_tests"));
    EXPECT_EQ(DonneNomEXEAPartirPID(4000000000ul), UniChaine());
    EXPECT_TRUE(DonneCheminProcessus(-1).EstVide());

    EXPECT_TRUE(DonneSiProcessus64BitsAPartirHWND(1));
    EXPECT_FALSE(DonneSiProcessus64BitsAPartirHWND(2));
    EXPECT_FALSE(DonneSiProcessus64BitsAPartirHWND(999));
}

TEST(ConvertirCheminDeviceVersLettre, UsesTheInstalledDriveTable)
{
    UniChaine chemin(u"\\Device\\HarddiskVolume3\\Users\\a.txt");
    EXPECT_FALSE(ConvertirCheminDeviceVersLettre(chemin)) << "no drives here";
    MetsTableLecteurs([](char16_t lettre) {
        switch (lettre) {
        case u'C': return QStringLiteral("\\Device\\HarddiskVolume3");
        case u'D': return QStringLiteral("\\Device\\HarddiskVolume10");
        default: return QString();
        }
    });
    struct Cas {
        char const *nom;
        char16_t const *chemin;
        bool attendu;
        char16_t const *resultat;
    } const cas[] = {
        {"first drive", u"\\Device\\HarddiskVolume3\\Users\\a.txt", true, u"C:\\Users\\a.txt"},
        {"second drive", u"\\Device\\HarddiskVolume10\\b", true, u"D:\\b"},
        {"device of no drive", u"\\Device\\HarddiskVolume1\\b", false, u"\\Device\\HarddiskVolume1\\b"},
        {"case counts", u"\\device\\HarddiskVolume3\\b", false, u"\\device\\HarddiskVolume3\\b"},
        {"two backslashes", u"\\Device\\HarddiskVolume3", false, u"\\Device\\HarddiskVolume3"},
        {"a path of this system", u"/usr/bin/x", false, u"/usr/bin/x"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        UniChaine p(c.chemin);
        EXPECT_EQ(ConvertirCheminDeviceVersLettre(p), c.attendu);
        EXPECT_EQ(p, UniChaine(c.resultat));
    }
    MetsTableLecteurs({});
}

TEST_F(Fenetres, RectanglesMoveInsideTheirMonitorsWorkArea)
{
    systeme->fenetres[2].moniteur = 1;
    struct Cas {
        char const *nom;
        RectFenetre rect;
        IdFenetre fenetre;
        bool horizontal;
        bool vertical;
        RectFenetre attendu;
    } const cas[] = {
        {"10 pixels left of the first", {-10, 100, 490, 400}, 0, true, true, {4, 100, 504, 400}},
        {"wider than the area minus 8", {-10, 100, 1910, 400}, 0, true, true, {-10, 100, 1910, 400}},
        {"past the right edge", {1500, 100, 1950, 400}, 0, true, true, {1466, 100, 1916, 400}},
        {"below the work area", {100, 1000, 500, 1100}, 0, true, true, {100, 936, 500, 1036}},
        {"below, vertical not asked", {100, 1000, 500, 1100}, 0, true, false, {100, 1000, 500, 1100}},
        {"on no monitor, no window", {5000, 5000, 5100, 5100}, 0, true, true, {5000, 5000, 5100, 5100}},
        {"on no monitor, the window's", {5000, 100, 5100, 200}, 2, true, true, {3096, 100, 3196, 200}},
        {"already inside", {100, 100, 200, 200}, 0, true, true, {100, 100, 200, 200}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        RectFenetre r = c.rect;
        AjusteRectFenMultiMon(&r, c.fenetre, c.horizontal, c.vertical);
        EXPECT_EQ(r, c.attendu);
    }
    RectFenetre zone {1, 2, 3, 4};
    EXPECT_FALSE(DonneRectDesktopMFCMultiMon(&zone, -5, -5));
    EXPECT_EQ(zone, (RectFenetre {1, 2, 3, 4}));
    EXPECT_TRUE(DonneRectDesktopMFCMultiMon(&zone, 2000, 10));
    EXPECT_EQ(zone, (RectFenetre {1920, 0, 3200, 1024}));
    EXPECT_EQ(DonneRectDesktopMFCMultiMon(2), (RectFenetre {1920, 0, 3200, 1024}));
    EXPECT_EQ(DonneRectDesktopMFCMultiMon(1), RectFenetre {}) << "a window on no monitor";
    EXPECT_EQ(DonneTailleDesktopMFCMonPrin(), (RectFenetre {0, 0, 1920, 1040}));
}

TEST_F(Fenetres, CascadeMovesOneCaptionAndRestartsFurtherAlong)
{
    EtatCascade etat;
    int x = 0, y = 0, l = 400, h = 300;
    CascadeRectFen(etat, &x, &y, &l, &h);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(73, 69));
    CascadeRectFen(etat, &x, &y, &l, &h);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(96, 92));
    l = 1900; // leaves the work area: restart 5k further along
    CascadeRectFen(etat, &x, &y, &l, &h);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(5 + 23 + 50, 5 + 69));
    CascadeRectFen(etat, &x, &y, &l, &h);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(10 + 23 + 50, 10 + 69));
    EXPECT_EQ(etat.redemarrages, 3);

    // A visible position stays; one on no monitor cascades.
    x = 100, y = 100, l = 400, h = 300;
    AjusteRectFenMultiMonCascade(&x, &y, &l, &h);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(100, 100));
    x = -3000, y = -3000;
    AjusteRectFenMultiMonCascade(&x, &y, &l, &h);
    EXPECT_GT(x, 0);
    EXPECT_GT(y, 0);
}

TEST_F(Fenetres, KillsByProgramNameAndByWindowTitleSparingTheGivenProcess)
{
    // A copy named for this run: the kill by name must reach no other test's
    // sleepers (other builds may run at the same time on the machine).
    QTemporaryDir dossier;
    QString const dormeur = dossier.filePath(QStringLiteral("dormeur%1").arg(::getpid()));
    ASSERT_TRUE(QFile::copy(kDormeur, dormeur));
    ASSERT_TRUE(QFile::setPermissions(dormeur, QFile::ReadOwner | QFile::ExeOwner));
    QProcess premier, deuxieme, troisieme;
    for (QProcess *p : {&premier, &deuxieme, &troisieme}) {
        p->start(dormeur, {"30000"});
        ASSERT_TRUE(p->waitForStarted(5000));
    }
    UniChaine const nom(QFileInfo(dormeur).fileName());
    RoutinesGeneralesWin::TuerApplicationsViolemment(UniChaine(), UniChaine(), 0);
    EXPECT_FALSE(premier.waitForFinished(100)) << "both texts empty: nothing";

    // By name alone, sparing the second: window titles play no part.
    systeme->Ajoute(5, 0, "Dormeur", "Rien", troisieme.processId());
    RoutinesGeneralesWin::TuerApplicationsViolemment(UniChaine(), nom, static_cast<unsigned long>(deuxieme.processId()));
    EXPECT_TRUE(premier.waitForFinished(5000));
    EXPECT_EQ(premier.exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(troisieme.waitForFinished(5000));
    EXPECT_FALSE(deuxieme.waitForFinished(100)) << "the spared process";

    // By title: only the process owning a top-level window with exactly that title.
    QProcess quatrieme;
    quatrieme.start(dormeur, {"30000"});
    ASSERT_TRUE(quatrieme.waitForStarted(5000));
    systeme->Ajoute(6, 0, "Dormeur", QString::fromUtf8("À fermer"), deuxieme.processId());
    systeme->Ajoute(7, 0, "Dormeur", QString::fromUtf8("À fermer plus tard"), quatrieme.processId());
    RoutinesGeneralesWin::TuerApplicationsViolemment(UniChaine(u"À fermer"), UniChaine(), 0);
    EXPECT_TRUE(deuxieme.waitForFinished(5000));
    EXPECT_FALSE(quatrieme.waitForFinished(100));
    // Name and title together: both must hold.
    RoutinesGeneralesWin::TuerApplicationsViolemment(UniChaine(u"À fermer plus tard"), UniChaine(u"autre"), 0);
    EXPECT_FALSE(quatrieme.waitForFinished(100));
    quatrieme.kill();
    quatrieme.waitForFinished(5000);
}

TEST(InstanceUnique, ObjectNames)
{
    struct Cas {
        char const *nom;
        QString texte;
        int numero;
        bool global;
        QString attendu;
    } const cas[] = {
        {"local", "Quorvel", -1, false, "Local\\Quorvel_Brenmar_"},
        {"numbered", "Quorvel", 2, false, "Local\\Quorvel2_Brenmar_"},
        {"global", "Quorvel", 0, true, "Global\\Quorvel0_Brenmar_"},
        {"259 characters kept", QString(300, u'n'), -1, false, QString(250, u'n') + "_Brenmar_"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Q(DonneNomObjetInstanceUnique(UniChaine(c.texte), c.numero, c.global)), c.attendu);
    }
}

// Asks in another process: its answer (1 held elsewhere, 0 new).
int DemandeAilleurs(QString const &nom, int numero, bool global)
{
    QProcess p;
    p.start(kInstance, {nom, QString::number(numero), global ? "1" : "0", "0"});
    if (!p.waitForFinished(30000))
        return -1;
    return p.exitCode();
}

TEST(InstanceUnique, ASecondProcessSeesTheHolder)
{
    // Kept objects last as long as the process: each run of the test takes new names.
    static int tour = 0;
    ++tour;
    for (bool global : {false, true}) {
        SCOPED_TRACE(global ? "global" : "local");
        QString const nom = QStringLiteral("QuorvelTest%1t%2g%3").arg(::getpid()).arg(tour).arg(global);
        UniChaine const u(nom);
        // Not kept: the next caller finds the name free again.
        EXPECT_FALSE(ApplicationSingletonDejaEnExecution(false, u, -1, global));
        EXPECT_FALSE(ApplicationSingletonDejaEnExecution(false, u, -1, global));
        EXPECT_EQ(DemandeAilleurs(nom, -1, global), 0);

        EXPECT_FALSE(ApplicationSingletonDejaEnExecution(true, u, -1, global));
        EXPECT_TRUE(ApplicationSingletonDejaEnExecution(false, u, -1, global));
        EXPECT_EQ(DemandeAilleurs(nom, -1, global), 1);
        EXPECT_EQ(DemandeAilleurs(nom, 2, global), 0) << "another number is another object";
    }

    // Held by another process, then free once it ends (its lock is stale).
    QString const nom = QStringLiteral("QuorvelTestAutre%1t%2").arg(::getpid()).arg(tour);
    QProcess detenteur;
    detenteur.start(kInstance, {nom, "-1", "0", "1", "attendre"});
    ASSERT_TRUE(detenteur.waitForReadyRead(30000));
    EXPECT_EQ(detenteur.readLine().trimmed(), QByteArray("0"));
    EXPECT_TRUE(ApplicationSingletonDejaEnExecution(false, UniChaine(nom), -1, false));
    detenteur.closeWriteChannel();
    ASSERT_TRUE(detenteur.waitForFinished(30000));
    EXPECT_FALSE(ApplicationSingletonDejaEnExecution(false, UniChaine(nom), -1, false));
}

// A program that asks in a loop whether a copy runs takes the lock for an
// instant at every turn; the copy that starts meanwhile must still get it.
TEST(InstanceUnique, ACopyStartingWhileAnotherProgramAsksInALoopGetsTheLock)
{
    static int tour = 0;
    ++tour;
    for (int essai = 0; essai < 12; ++essai) {
        SCOPED_TRACE(essai);
        QString const nom = QStringLiteral("QuorvelTestBoucle%1t%2e%3").arg(::getpid()).arg(tour).arg(essai);
        std::atomic<bool> fin{false};
        std::thread questionneur([&] {
            while (!fin.load())
                ApplicationSingletonDejaEnExecution(false, UniChaine(nom), -1, false);
        });
        QProcess detenteur;
        detenteur.start(kInstance, {nom, "-1", "0", "1", "attendre"});
        bool const pret = detenteur.waitForReadyRead(30000);
        fin = true;
        questionneur.join();
        ASSERT_TRUE(pret);
        EXPECT_EQ(detenteur.readLine().trimmed(), QByteArray("0"));
        EXPECT_TRUE(ApplicationSingletonDejaEnExecution(false, UniChaine(nom), -1, false));
        detenteur.closeWriteChannel();
        ASSERT_TRUE(detenteur.waitForFinished(30000));
    }
}

// A question leaves the lock folder as it was: no lock file created and
// removed, which a copy starting at that instant would take for another copy.
TEST(InstanceUnique, AQuestionWritesNothingInTheLockFolder)
{
    QTemporaryDir dossier(QDir::tempPath() + QStringLiteral("/qv-XXXXXX"));
    ASSERT_TRUE(dossier.isValid());
    QByteArray const ancien = qgetenv("XDG_RUNTIME_DIR");
    ::chmod(QFile::encodeName(dossier.path()).constData(), 0700);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dossier.path()));
    auto const modifie = [&] {
        struct stat s {};
        EXPECT_EQ(::stat(QFile::encodeName(dossier.path()).constData(), &s), 0);
        return std::pair(s.st_mtim.tv_sec, s.st_mtim.tv_nsec);
    };
    auto const avant = modifie();
    QString const nom = QStringLiteral("QuorvelTestQuestion%1").arg(::getpid());
    for (int i = 0; i < 50; ++i)
        EXPECT_FALSE(ApplicationSingletonDejaEnExecution(false, UniChaine(nom), -1, false));
    EXPECT_EQ(modifie(), avant);
    EXPECT_TRUE(QDir(dossier.path()).isEmpty());

    // Held, the question still sees the holder, and still writes nothing.
    EXPECT_FALSE(ApplicationSingletonDejaEnExecution(true, UniChaine(nom), -1, false));
    auto const tenu = modifie();
    EXPECT_TRUE(ApplicationSingletonDejaEnExecution(false, UniChaine(nom), -1, false));
    EXPECT_EQ(modifie(), tenu);
    qputenv("XDG_RUNTIME_DIR", ancien);
}

} // namespace
