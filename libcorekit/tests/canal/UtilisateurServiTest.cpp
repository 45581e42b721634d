// The user a process serves, and the channel served to that user when root
// runs for someone else (pkexec or sudo): the folder and the sockets belong to
// that user, lookups see that user's endpoints, peers of that user and of root
// are accepted. Root-only rows are skipped for other users.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "libcorekit/platform/CanalFenetres.h"
#include "libcorekit/platform/CanalLocal.h"
#include "libcorekit/platform/UtilisateurServi.h"
#include "libcorekit/tests/soutien/VariableTemporaire.h"

using soutien::VariableTemporaire;

namespace {

constexpr uid_t kAutreUid = 65534; // nobody

// getpwuid_r also returns 0 when no account matches and then leaves resultat null, so both
// conditions are needed.
bool CompteExiste(uid_t uid)
{
    passwd entree{};
    passwd *resultat = nullptr;
    char tampon[4096];
    return ::getpwuid_r(uid, &entree, tampon, sizeof tampon, &resultat) == 0 && resultat != nullptr;
}

uid_t Proprietaire(QString const &chemin)
{
    // lstat looks at the entry itself: for a symbolic link it gives the link's owner, not the
    // target's.
    struct stat info {};
    if (::lstat(QFile::encodeName(chemin).constData(), &info) != 0)
        return static_cast<uid_t>(-1);
    return info.st_uid;
}

// An account number that no account has.
uid_t UidInexistant()
{
    // Tries ten thousand numbers downwards from 4000000000, which fits an unsigned 32-bit uid but
    // not a signed one. 0 comes back only if all of them have an account.
    for (uid_t uid = 4000000000u; uid > 3999990000u; --uid)
        if (!CompteExiste(uid))
            return uid;
    return 0;
}

} // namespace

TEST(UtilisateurServi, LeVariablesDElevationNeComptentQuePourRootEtUnCompteExistant)
{
    bool const root = ::geteuid() == 0;
    QByteArray const autre = QByteArray::number(kAutreUid);
    QByteArray const inexistant = QByteArray::number(UidInexistant());
    // The expected uid is worked out at run time, as it depends on who runs the tests: without
    // root, every row gives the process's own uid. For root, "pkexec avant sudo" gives 0, because
    // a valid PKEXEC_UID settles the matter, whereas "inexistant puis sudo" falls through to
    // SUDO_UID.
    struct Cas {
        char const *nom;
        std::optional<QByteArray> pkexec;
        std::optional<QByteArray> sudo;
        uid_t attendu;
    } const cas[] = {
        {"aucune", std::nullopt, std::nullopt, ::getuid()},
        {"pkexec", autre, std::nullopt, root && CompteExiste(kAutreUid) ? kAutreUid : ::getuid()},
        {"sudo", std::nullopt, autre, root && CompteExiste(kAutreUid) ? kAutreUid : ::getuid()},
        {"pkexec avant sudo", QByteArray("0"), autre, root ? 0u : ::getuid()},
        {"compte inexistant", inexistant, std::nullopt, ::getuid()},
        {"pas un nombre", QByteArray("12a"), std::nullopt, ::getuid()},
        {"négatif", QByteArray("-1"), std::nullopt, ::getuid()},
        {"vide", QByteArray(""), std::nullopt, ::getuid()},
        {"inexistant puis sudo", inexistant, autre, root && CompteExiste(kAutreUid) ? kAutreUid : ::getuid()},
    };
    for (Cas const &c : cas) {
        // An absent variable and an empty one are separate cases, hence the optional values. Both
        // objects must live until the end of the iteration, as the calls below read the
        // environment.
        VariableTemporaire const pkexec = c.pkexec ? VariableTemporaire("PKEXEC_UID", *c.pkexec)
                                                   : VariableTemporaire("PKEXEC_UID");
        VariableTemporaire const sudo = c.sudo ? VariableTemporaire("SUDO_UID", *c.sudo) : VariableTemporaire("SUDO_UID");
        EXPECT_EQ(utilisateur_servi::DonneUid(), c.attendu) << c.nom;
        EXPECT_EQ(canal::UidServiCanal(), c.attendu) << c.nom;
        // The identifier carries the same uid as its last part: 65534 gives S-1-22-1-65534.
        EXPECT_EQ(utilisateur_servi::DonneIdentifiant(), QStringLiteral("S-1-22-1-%1").arg(c.attendu)) << c.nom;
    }
}

TEST(UtilisateurServi, LeDossierDExecutionEstCeluiDeLUtilisateurServi)
{
    // The new folder belongs to the effective user, which is what the first check relies on and
    // what the later chown changes.
    QTemporaryDir dossier(QStringLiteral("/tmp/qservi-XXXXXX"));
    ASSERT_TRUE(dossier.isValid());
    {
        VariableTemporaire const xdg("XDG_RUNTIME_DIR", QFile::encodeName(dossier.path()));
        VariableTemporaire const pkexec("PKEXEC_UID");
        EXPECT_EQ(utilisateur_servi::DonneDossierExecution(), dossier.path());
    }
    if (::geteuid() != 0 || !CompteExiste(kAutreUid))
        GTEST_SKIP() << "the other user's rows need root";
    // Root serving another user: a folder of root's is not that user's.
    VariableTemporaire const pkexec("PKEXEC_UID", QByteArray::number(kAutreUid));
    VariableTemporaire const xdg("XDG_RUNTIME_DIR", QFile::encodeName(dossier.path()));
    QString const defaut = QStringLiteral("/run/user/%1").arg(kAutreUid);
    // The machine may really have this default folder. When it is missing, Proprietaire returns
    // (uid_t)-1, which differs from kAutreUid, and the empty answer can be checked; otherwise the
    // default could be a valid answer.
    bool const defautValable = Proprietaire(defaut) == kAutreUid;
    if (!defautValable) {
        EXPECT_EQ(utilisateur_servi::DonneDossierExecution(), QString());
    }
    // A group of -1 leaves the group as it is. Only the owner changes, so the same path going from
    // refused to accepted is due to ownership.
    ASSERT_EQ(::chown(QFile::encodeName(dossier.path()).constData(), kAutreUid, static_cast<gid_t>(-1)), 0);
    EXPECT_EQ(utilisateur_servi::DonneDossierExecution(), dossier.path());
}

TEST(UtilisateurServi, RootServantUnAutrePublieChezLuiEtNAccepteQueLuiEtRoot)
{
    if (::geteuid() != 0 || !CompteExiste(kAutreUid))
        GTEST_SKIP() << "serving another user needs root";
    QTemporaryDir dossier(QStringLiteral("/tmp/qservi-XXXXXX"));
    ASSERT_TRUE(dossier.isValid());
    QByteArray const base = QFile::encodeName(dossier.path());
    // Must come before DossierCanal is called: a runtime folder that still belongs to root is not
    // taken for the served user.
    ASSERT_EQ(::chown(base.constData(), kAutreUid, static_cast<gid_t>(-1)), 0);
    ::chmod(base.constData(), 0700);
    VariableTemporaire const xdg("XDG_RUNTIME_DIR", base);
    QString chemin;
    {
        // Lives only in this block, so that the last check of the test runs with root serving
        // itself again.
        VariableTemporaire const pkexec("PKEXEC_UID", QByteArray::number(kAutreUid));
        QString const canal = canal::DossierCanal();
        ASSERT_EQ(canal, dossier.path() + QStringLiteral("/quorvel"));
        // The owner is read from the disk, so the folder has to exist as soon as DossierCanal
        // returns.
        EXPECT_EQ(Proprietaire(canal), kAutreUid);
        canal::PointFenetreCanal fenetre(QStringLiteral("EssaiServi"), QStringLiteral("Servi"));
        ASSERT_TRUE(fenetre.Publie());
        chemin = fenetre.Chemin();
        EXPECT_EQ(Proprietaire(chemin), kAutreUid);
        EXPECT_EQ(Proprietaire(canal::DossierFenetresCanal()), kAutreUid);
        // Found and reached as the served user's endpoint.
        IdFenetre const trouvee = canal::TrouveFenetreCanal(QStringLiteral("EssaiServi"), std::nullopt);
        ASSERT_NE(trouvee, 0);
        // Read once before the peer's uid is replaced, so that a refusal in the loop below cannot
        // come from an endpoint that never answered.
        EXPECT_EQ(canal::TitreFenetreCanal(trouvee), QStringLiteral("Servi"));
        // Peers: the served user and root, nobody else.
        struct Cas {
            std::optional<uid_t> uid;
            bool accepte;
        } const cas[] = {{kAutreUid, true}, {0, true}, {kAutreUid + 1, false}, {std::nullopt, false}};
        for (Cas const &c : cas) {
            // Replaces the uid read from the socket, which lets one process play every peer. The
            // lambda holds a reference to c and is valid only during this iteration.
            canal::MetsLecteurUidPair([&c](int) { return c.uid; });
            // A refused peer shows only as a title other than "Servi"; the call reports nothing
            // else here.
            EXPECT_EQ(canal::TitreFenetreCanal(trouvee) == QStringLiteral("Servi"), c.accepte)
                << (c.uid ? static_cast<long>(*c.uid) : -1L);
        }
        // Takes the lambda out before the block ends; left in place, it would refer to a row that
        // no longer exists and affect later tests.
        canal::MetsLecteurUidPair({});
    }
    // Root serving itself no longer sees the other user's folder as its own.
    EXPECT_NE(canal::DossierCanal(), dossier.path() + QStringLiteral("/quorvel"));
}
