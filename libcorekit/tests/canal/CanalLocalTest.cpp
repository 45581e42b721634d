/*
 * Exercises the local channel from both ends: the real server and client against each other, then
 * each of them against a hand-made peer that sends what a well-behaved one would not. Most servers
 * here live on the test's own thread, so they answer only while that thread turns its event loop,
 * which a waiting call or LisBrut does. The scripted server runs on a thread of its own, because
 * it blocks on its socket. Server sockets sit under the private runtime folder, so a path must be
 * free again before another test or table row uses it.
 */
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "libcorekit/markup/Contournement.h"
#include "libcorekit/platform/CanalLocal.h"
#include "libcorekit/platform/CanalTrames.h"

using namespace canal;
using namespace std::chrono_literals;

namespace {

using Horloge = std::chrono::steady_clock;

// Builds the address for bind and connect. The zeroed struct ends the path with its final zero,
// provided the encoded path is shorter than sun_path.
sockaddr_un Adresse(QString const &chemin)
{
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    QByteArray const o = QFile::encodeName(chemin);
    std::memcpy(a.sun_path, o.constData(), static_cast<size_t>(o.size()));
    return a;
}

// A socket file with nothing listening behind it (a program that died).
void FichierSocketMort(QString const &chemin)
{
    // The descriptor is closed without listen and without unlink: the file stays, and a connection
    // to it is refused.
    int const fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un const a = Adresse(chemin);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr const *>(&a), sizeof a), 0);
    ::close(fd);
}

// Returns a descriptor that the caller must close, or -1. The connection succeeds as soon as it is
// queued behind listen, before any accept, so it works even when the server belongs to this same
// thread.
int ConnecteBrut(QString const &chemin)
{
    int const fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un const a = Adresse(chemin);
    if (::connect(fd, reinterpret_cast<sockaddr const *>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Sends everything, going on after a partial send. A failure ends it quietly; the test then
// notices by the answer that does not come.
void EcrisBrut(int fd, QByteArray const &octets)
{
    qsizetype fait = 0;
    while (fait < octets.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error; without it SIGPIPE would kill
        // the whole test program.
        ssize_t const n = ::send(fd, octets.constData() + fait, static_cast<size_t>(octets.size() - fait), MSG_NOSIGNAL);
        if (n <= 0)
            return;
        fait += n;
    }
}

// What was read so far, with fin set when the stream ended or the read failed.
struct LuBrut {
    std::vector<QJsonObject> trames;
    bool fin = false;
};

// Turns this thread's event loop (which serves its servers) while reading the
// raw socket, until n frames or the end of stream came, 5 s at most.
LuBrut LisBrut(int fd, std::size_t n, bool jusquaFin = false)
{
    LuBrut lu;
    LecteurTrames lecteur;
    auto const limite = Horloge::now() + 5s;
    // With jusquaFin the count n is ignored: reading goes on until the peer closes, which lets a
    // test prove that nothing more came.
    while (Horloge::now() < limite && !lu.fin && (jusquaFin || lu.trames.size() < n)) {
        // The server must get its turn first: it runs on this thread, and without this line it
        // would never read the request nor write an answer.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 10) <= 0)
            continue;
        char tampon[65536];
        ssize_t const k = ::recv(fd, tampon, sizeof tampon, 0);
        if (k <= 0) {
            lu.fin = true;
        } else {
            lecteur.Ajoute(tampon, k);
        }
        QByteArray corps;
        // One read may bring several frames, or half of one, so the reader is emptied after each
        // read. A frame whose body is not a JSON object is skipped and does not count towards n.
        while (lecteur.Suivante(corps) == LecteurTrames::eEtat::Trame) {
            QString erreur;
            if (std::optional<QJsonObject> const o = LisObjet(corps, erreur))
                lu.trames.push_back(*o);
        }
    }
    return lu;
}

// Writes the length prefix, most significant byte first: 300 is 0x12C and gives 00 00 01 2C.
QByteArray Entete(uint32_t n)
{
    QByteArray e(4, '\0');
    e[0] = static_cast<char>(n >> 24);
    e[1] = static_cast<char>(n >> 16);
    e[2] = static_cast<char>(n >> 8);
    e[3] = static_cast<char>(n);
    return e;
}
// Wraps any bytes under a correct length, so that the damage lies in the body alone. EcrisTrame
// takes an object and could not produce broken JSON.
QByteArray TrameBrute(QByteArray const &corps) { return Entete(static_cast<uint32_t>(corps.size())) + corps; }

// Gives 0 when the frame has no error, as a missing member reads as an empty object and then as 0.
int32_t CodeErreur(QJsonObject const &o) { return o.value("erreur").toObject().value("code").toInt(); }

// An echo object of this thread: dispid 1 answers its first argument, 2 fails.
class ObjetEcho {
public:
    // Handlers are installed before Ecoute, so the first client already finds them. Dispid 1 reads
    // its first argument without a check: a valid call to it must carry one.
    explicit ObjetEcho(QString const &progId) : objet(progId)
    {
        objet.MetsGestionnaire(1, [](QJsonArray const &a) { return a.at(0); });
        objet.MetsGestionnaire(2, [](QJsonArray const &) -> QJsonValue {
            throw ErreurAutomatisation(codes::kEchec, QStringLiteral("refusé par le serveur"));
        });
        // Throws something other than the channel's own exception, to check that any standard
        // exception is turned into an answer.
        objet.MetsGestionnaire(3, [](QJsonArray const &) -> QJsonValue { throw std::runtime_error("panne"); });
        // EXPECT, since the ASSERT macros return from the function, which a constructor does not
        // allow.
        EXPECT_TRUE(objet.Ecoute());
    }
    // Public, so that tests can add their own handlers and read the path and the number of
    // connections.
    ObjetAutomatisation objet;
};

// A server of another thread that does what the test says with the accepted
// socket: answers that a real server would never give.
class ServeurFactice {
public:
    // Binds and listens before the thread starts, so a client may connect as soon as the
    // constructor returns. One connection is served, then the script is over.
    ServeurFactice(QString const &chemin, std::function<void(int fd)> script) : monChemin(chemin)
    {
        monFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un const a = Adresse(chemin);
        ::unlink(QFile::encodeName(chemin).constData());
        EXPECT_EQ(::bind(monFd, reinterpret_cast<sockaddr const *>(&a), sizeof a), 0);
        EXPECT_EQ(::listen(monFd, 4), 0);
        monFil = std::thread([this, script = std::move(script)] {
            // The wait is bounded: if no client comes, the thread ends after 10 s and the
            // destructor can still join it.
            pollfd p{monFd, POLLIN, 0};
            if (::poll(&p, 1, 10000) <= 0)
                return;
            int const fd = ::accept(monFd, nullptr, nullptr);
            if (fd < 0)
                return;
            // The script borrows the descriptor; the thread closes it when the script returns. A
            // script that returns early thus also plays a server that hangs up.
            script(fd);
            ::close(fd);
        });
    }
    ~ServeurFactice()
    {
        // The join comes first because the thread still uses the listening socket. It lasts as
        // long as the script does.
        monFil.join();
        ::close(monFd);
        ::unlink(QFile::encodeName(monChemin).constData());
    }

    // Reads one whole frame (blocking, 5 s at most); its object.
    static QJsonObject LisTrame(int fd)
    {
        // The reader lives for one call, so bytes received after the first frame are lost with it.
        // A script that reads twice relies on the client sending its second call later.
        LecteurTrames lecteur;
        QByteArray corps;
        auto const limite = Horloge::now() + 5s;
        while (Horloge::now() < limite) {
            if (lecteur.Suivante(corps) == LecteurTrames::eEtat::Trame) {
                QString erreur;
                return LisObjet(corps, erreur).value_or(QJsonObject());
            }
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            char tampon[65536];
            ssize_t const k = ::recv(fd, tampon, sizeof tampon, 0);
            // An end of stream and an error both give an empty object, from which an id reads as
            // 0.
            if (k <= 0)
                break;
            lecteur.Ajoute(tampon, k);
        }
        return {};
    }

private:
    QString monChemin;
    int monFd = -1;
    std::thread monFil;
};

int64_t MsDepuis(Horloge::time_point t)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Horloge::now() - t).count();
}

} // namespace

// The folder must be open to its owner alone, and asking for it must restore that when someone has
// changed it. The test needs XDG_RUNTIME_DIR to be set.
TEST(CanalLocal, LeDossierEstPriveEtSuitXdgRuntimeDir)
{
    QString const dossier = DossierCanal();
    ASSERT_FALSE(dossier.isEmpty());
    EXPECT_EQ(dossier, qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/quorvel"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(dossier).constData(), &info), 0);
    // The mask 07777 also covers the setuid, setgid and sticky bits, so none of them may be set
    // either.
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    // A folder someone opened up is closed again.
    ::chmod(QFile::encodeName(dossier).constData(), 0755);
    // Asking for the path is what puts the rights back, as the second stat shows.
    EXPECT_EQ(DossierCanal(), dossier);
    ::stat(QFile::encodeName(dossier).constData(), &info);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    EXPECT_EQ(SousDossierCanal(QStringLiteral("fenetres")), dossier + QStringLiteral("/fenetres"));
}

// A name that is already fit stays readable, one with a slash gets an underscore instead, and a
// name that cannot be mended is replaced by one of 32 characters.
TEST(CanalLocal, LesNomsVenusDAilleursDonnentDesNomsDeFichierSurs)
{
    EXPECT_EQ(NomFichierCanal(QStringLiteral("Quorvel.Application")), QStringLiteral("Quorvel.Application"));
    // The two dots may stay: once the slashes are gone they no longer lead to a parent folder.
    EXPECT_EQ(NomFichierCanal(QStringLiteral("a/../b")), QStringLiteral("a_.._b"));
    QString const cache = NomFichierCanal(QStringLiteral(".cache"));
    QString const long_ = NomFichierCanal(QString(100, QLatin1Char('x')));
    QString const vide = NomFichierCanal(QString());
    QString const dotdot = NomFichierCanal(QStringLiteral(".."));
    for (QString const &n : {cache, long_, vide, dotdot}) {
        SCOPED_TRACE(n.toStdString());
        EXPECT_EQ(n.size(), 32);
        EXPECT_FALSE(n.startsWith(QLatin1Char('.')));
        EXPECT_FALSE(n.contains(QLatin1Char('/')));
    }
    // The replacement depends on the original name, so two bad names do not share a file. It is
    // also repeatable, as the next check shows, which lets client and server arrive at the same
    // path on their own.
    EXPECT_NE(cache, dotdot);
    EXPECT_EQ(long_, NomFichierCanal(QString(100, QLatin1Char('x'))));
}

// A missing server is an ordinary answer, told by the state and a null connection, because callers
// ask precisely to find out whether it runs.
TEST(CanalLocal, UnObjetAbsentNEstPasEnExecutionSansException)
{
    ResultatConnexion const r = TrouveObjetActif(QStringLiteral("Test.Absent"));
    EXPECT_EQ(r.etat, ResultatConnexion::eEtat::Absent);
    EXPECT_FALSE(r.connexion);

    // A socket left by a program that died: not running, and its file goes.
    QString const chemin = CheminObjetAutomatisation(QStringLiteral("Test.Mort"));
    FichierSocketMort(chemin);
    ASSERT_TRUE(QFileInfo::exists(chemin));
    EXPECT_EQ(TrouveObjetActif(QStringLiteral("Test.Mort")).etat, ResultatConnexion::eEtat::Absent);
    EXPECT_FALSE(QFileInfo::exists(chemin));
}

// Sets three failures apart: a name that cannot be used, something else in the object's place, and
// the plain absence tested above.
TEST(CanalLocal, UnProgIdInutilisableEstUnEchecDistinct)
{
    // An empty name, one with a line break and one of 300 characters: all three are refused by the
    // name itself, with a code of their own.
    for (QString const &progId : {QString(), QStringLiteral("a\nb"), QString(300, QLatin1Char('p'))}) {
        ResultatConnexion const r = TrouveObjetActif(progId);
        EXPECT_EQ(r.etat, ResultatConnexion::eEtat::NomInvalide);
        EXPECT_EQ(r.code, codes::kProgIdInvalide);
    }
    // Something that is not a socket where the object should be.
    QString const chemin = CheminObjetAutomatisation(QStringLiteral("Test.Fichier"));
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ResultatConnexion const r = TrouveObjetActif(QStringLiteral("Test.Fichier"));
    EXPECT_EQ(r.etat, ResultatConnexion::eEtat::Echec);
    // Unlike a dead socket, a plain file is not the channel's to delete, so it must still be
    // there.
    EXPECT_TRUE(QFileInfo::exists(chemin));
    QFile::remove(chemin);
}

// A name belongs to the first living server. A second one is refused with a message and must not
// disturb the first; the name is free again when its holder is destroyed or has died.
TEST(CanalLocal, UnServeurGardeSonNomEtLeRendEnPartant)
{
    QString const chemin = CheminObjetAutomatisation(QStringLiteral("Test.Unique"));
    {
        ObjetAutomatisation premier(QStringLiteral("Test.Unique"));
        ASSERT_TRUE(premier.Ecoute());
        struct stat info {};
        // lstat does not follow links, so a link to a socket would not pass for the socket itself.
        ASSERT_EQ(::lstat(QFile::encodeName(chemin).constData(), &info), 0);
        EXPECT_TRUE(S_ISSOCK(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        ObjetAutomatisation second(QStringLiteral("Test.Unique"));
        QString erreur;
        EXPECT_FALSE(second.Ecoute(&erreur));
        EXPECT_FALSE(erreur.isEmpty());
        EXPECT_TRUE(premier.EstEnEcoute());
    }
    // The block above has ended and destroyed both servers, which must take the file away with
    // them.
    EXPECT_FALSE(QFileInfo::exists(chemin));
    // A dead server's file is taken over.
    FichierSocketMort(chemin);
    ObjetAutomatisation troisieme(QStringLiteral("Test.Unique"));
    EXPECT_TRUE(troisieme.Ecoute());
}

// A client that looks for the server while it starts (a program waiting for
// another copy to come up) must never take the starting server's file for a
// dead one's and remove it: the server would then have no name.
TEST(CanalLocal, UnServeurQuiDemarreNePerdPasSonFichierFaceAUnClientQuiLeCherche)
{
    QString const progId = QStringLiteral("Test.Demarrage");
    QString const chemin = CheminObjetAutomatisation(progId);
    std::atomic<bool> fini{false};
    // Hammers the path without pause; the results do not matter, just the chance of meeting the
    // server halfway through its start.
    std::thread client([&] {
        while (!fini.load())
            (void)Connecte(chemin);
    });
    int echecs = 0;
    QString premiereErreur;
    // The race is a matter of timing, so many rounds are needed. Each one builds a server on the
    // same path and destroys it, which also tests that the name is given back.
    for (int tour = 0; tour < 400; ++tour) {
        ServeurCanal serveur(chemin);
        QString erreur;
        if (!serveur.Ecoute(&erreur)) {
            // Failures are counted and the first text kept, instead of using ASSERT: leaving the
            // test here would destroy a thread not yet joined, and that ends the program.
            if (echecs++ == 0)
                premiereErreur = erreur;
            continue;
        }
        struct stat info {};
        // Listening without an error is not enough: the file must also still be there, be a socket
        // and have its private rights.
        if (::lstat(QFile::encodeName(chemin).constData(), &info) != 0 || !S_ISSOCK(info.st_mode) ||
            (info.st_mode & 0777) != 0700) {
            if (echecs++ == 0)
                premiereErreur = QStringLiteral("fichier absent ou mal protégé après l’écoute");
        }
    }
    // The flag has to be set before the join, as the client's loop has no other end.
    fini.store(true);
    client.join();
    EXPECT_EQ(echecs, 0) << premiereErreur.toStdString();
    EXPECT_FALSE(QFileInfo::exists(chemin));
}

// Client and server share one thread, so the call has to serve the server's events while it waits;
// otherwise it could only time out. The failures that follow must each leave the connection
// usable.
TEST(CanalLocal, UnAppelAuServeurDuMemeFilEstServiPendantLAttente)
{
    ObjetEcho echo(QStringLiteral("Test.Echo"));
    ResultatConnexion const r = TrouveObjetActif(QStringLiteral("Test.Echo"));
    ASSERT_EQ(r.etat, ResultatConnexion::eEtat::Connectay);
    EXPECT_EQ(r.connexion->PidPair(), ::getpid());
    // A nested object with accented text has to come back unchanged, which tests the encoding both
    // ways.
    QJsonObject const requete{{"message", "DonneTexte"}, {"texte", QStringLiteral("« é »")}};
    EXPECT_EQ(r.connexion->Appelle(1, QJsonArray{requete}), QJsonValue(requete));

    try {
        r.connexion->Appelle(2, {});
        ADD_FAILURE() << "no exception";
    } catch (ErreurAutomatisation const &e) {
        // Two codes travel: Code tells that the handler threw, CodeServeur tells what it threw.
        EXPECT_EQ(e.Code(), codes::kException);
        EXPECT_EQ(e.CodeServeur(), codes::kEchec);
        EXPECT_EQ(e.Texte(), QStringLiteral("refusé par le serveur"));
    }
    try {
        r.connexion->Appelle(3, {});
        ADD_FAILURE() << "no exception";
    } catch (ErreurAutomatisation const &e) {
        EXPECT_EQ(e.Code(), codes::kException);
        // For a standard exception the text is all that can be passed on, here the one given to
        // runtime_error.
        EXPECT_EQ(e.Texte(), QStringLiteral("panne"));
    }
    try {
        r.connexion->Appelle(9, {});
        ADD_FAILURE() << "no exception";
    } catch (ErreurAutomatisation const &e) {
        // No handler is registered under 9, so the server itself refuses the call.
        EXPECT_EQ(e.CodeServeur(), codes::kMembreInconnu);
    }
    // The connection survives its failed calls.
    EXPECT_EQ(r.connexion->Appelle(1, QJsonArray{7}), QJsonValue(7));
}

// The pointer check must refuse a null pointer and also a connection whose server has gone,
// although the pointer itself is still good.
TEST(CanalLocal, LeTestDuPointeurVoitLaConnexionFermee)
{
    EXPECT_THROW(RoutinesGeneralesWin::LanceExceptionSiPointeurInvalide(nullptr), nbk::exceptions::PointeurInvalide);
    auto echo = std::make_unique<ObjetEcho>(QStringLiteral("Test.Pointeur"));
    ResultatConnexion const r = TrouveObjetActif(QStringLiteral("Test.Pointeur"));
    ASSERT_TRUE(r.connexion);
    EXPECT_NO_THROW(RoutinesGeneralesWin::LanceExceptionSiPointeurInvalide(r.connexion.get()));
    echo.reset();
    // The closing is noticed without a call and without a turn of the event loop since the server
    // was destroyed.
    EXPECT_FALSE(r.connexion->EstOuverte());
    EXPECT_THROW(RoutinesGeneralesWin::LanceExceptionSiPointeurInvalide(r.connexion.get()),
                 nbk::exceptions::PointeurInvalide);
    try {
        r.connexion->Appelle(1, QJsonArray{1});
        ADD_FAILURE() << "no exception";
    } catch (ErreurAutomatisation const &e) {
        EXPECT_EQ(e.Code(), codes::kServeurMort);
    }

    // The override lets a null driver through.
    QTemporaryDir dossier;
    QString const config = dossier.filePath(QStringLiteral("Config.xml"));
    QFile f(config);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<Config><Choix><NeTraitePasPointeursInvalides>1</NeTraitePasPointeursInvalides></Choix></Config>");
    f.close();
    Contournement::CreeContournement(UniChaine(config));
    // EXPECT lets the test go on to the next line whatever happens. The override is global: left
    // in place, it would let null pointers through in later tests too.
    EXPECT_NO_THROW(RoutinesGeneralesWin::LanceExceptionSiPointeurInvalide(nullptr));
    Contournement::DetruitContournement();
}

// One damaged frame, with the id and the code expected in the error answer.
struct CasEntreeBrute {
    char const *nom;
    QByteArray octets;
    int64_t id;     // the id the error answer names
    int32_t code;
};

TEST(CanalLocal, UneEntreeEndommageeRecoitUneReponseDErreur)
{
    ObjetEcho echo(QStringLiteral("Test.Brut"));
    // The answer names the request's id when one can be read, as for 5 and 6, and 0 otherwise. The
    // byte FF never occurs in UTF-8, so that frame is refused whole and its id 4 is not used; a
    // negative id counts as none.
    CasEntreeBrute const cas[] = {
        {"jsonIllisible", TrameBrute("{\"id\":"), 0, codes::kPaquetInvalide},
        {"pasUnObjet", TrameBrute("[1]"), 0, codes::kPaquetInvalide},
        {"utf8Invalide", TrameBrute("{\"id\":4,\"dispid\":1,\"args\":[\"\xFF\"]}"), 0, codes::kPaquetInvalide},
        {"sansDispid", TrameBrute(R"({"id":5,"args":[]})"), 5, codes::kArgumentInvalide},
        {"argsDeTravers", TrameBrute(R"({"id":6,"dispid":1,"args":"x"})"), 6, codes::kArgumentInvalide},
        {"idNegatif", TrameBrute(R"({"id":-6,"dispid":1})"), 0, codes::kArgumentInvalide},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        int const fd = ConnecteBrut(echo.objet.Chemin());
        ASSERT_GE(fd, 0);
        EcrisBrut(fd, c.octets);
        // The connection stays usable after the error answer.
        EcrisBrut(fd, EcrisTrame(ObjetAppel(9, 1, QJsonArray{"après"})));
        // Two frames are expected in this order: the error, then the echo of the good call sent
        // behind it.
        LuBrut const lu = LisBrut(fd, 2);
        ASSERT_EQ(lu.trames.size(), 2u);
        EXPECT_EQ(lu.trames[0].value("id").toInteger(), c.id);
        EXPECT_EQ(CodeErreur(lu.trames[0]), c.code);
        EXPECT_EQ(lu.trames[1], ObjetResultat(9, QStringLiteral("après")));
        ::close(fd);
    }
}

// A bad length differs from a bad body: the start of the next frame can no longer be found, so the
// server answers with an error and closes.
TEST(CanalLocal, UneLongueurTropGrandeFermeLaConnexionAvecUneErreur)
{
    ObjetEcho echo(QStringLiteral("Test.Long"));
    int const fd = ConnecteBrut(echo.objet.Chemin());
    ASSERT_GE(fd, 0);
    // Announces one byte more than allowed but sends just 100, so the server has to refuse on the
    // length alone; waiting for the rest would last until the time limit.
    EcrisBrut(fd, Entete(kTailleMaxTrame + 1) + QByteArray(100, 'x'));
    LuBrut const lu = LisBrut(fd, 1, true);
    EXPECT_TRUE(lu.fin);
    ASSERT_EQ(lu.trames.size(), 1u);
    EXPECT_EQ(CodeErreur(lu.trames[0]), codes::kPaquetInvalide);
    ::close(fd);
    // Gives the server a turn to let go of the closed connection before it is counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(echo.objet.NombreConnexions(), 0);
}

// A complete frame must be handled even if the peer has already left, while a half frame must
// neither reach the handler nor keep the connection alive.
TEST(CanalLocal, UnPairQuiPartAuMilieuDUneTrameNeLaissePasDeTrace)
{
    ObjetEcho echo(QStringLiteral("Test.Coupe"));
    int recus = 0;
    echo.objet.MetsGestionnaire(4, [&recus](QJsonArray const &) {
        ++recus;
        return QJsonValue();
    });
    int const fd = ConnecteBrut(echo.objet.Chemin());
    ASSERT_GE(fd, 0);
    // A posted call (no answer), then half a frame.
    QByteArray const entiere = EcrisTrame(ObjetAppel(0, 4, {}));
    // The nine bytes are the 4 of the length and 5 of the body, so the server knows how much is
    // missing when the stream ends.
    EcrisBrut(fd, entiere + EcrisTrame(ObjetAppel(3, 4, {})).left(9));
    ::close(fd);
    auto const limite = Horloge::now() + 5s;
    // Waits for both effects, the handled call and the dropped connection, as they may come in
    // different turns of the loop.
    while (Horloge::now() < limite && (recus == 0 || echo.objet.NombreConnexions() > 0))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(recus, 1);
    EXPECT_EQ(echo.objet.NombreConnexions(), 0);
}

TEST(CanalLocal, UnPairDUnAutreUtilisateurEstRefuseDesDeuxCotes)
{
    ObjetEcho echo(QStringLiteral("Test.Etranger"));
    // Replaces the reader of the peer's user id for both sides at once, as they share this
    // process. Pretending to be the next uid avoids the need for a second account.
    MetsLecteurUidPair([](int) { return std::optional<uid_t>(::geteuid() + 1); });
    // The client side refuses the server...
    ResultatConnexion const r = TrouveObjetActif(QStringLiteral("Test.Etranger"));
    EXPECT_EQ(r.etat, ResultatConnexion::eEtat::Echec);
    EXPECT_EQ(r.code, codes::kAccesRefuse);
    // ...and the server drops the peer without reading it.
    int const fd = ConnecteBrut(echo.objet.Chemin());
    ASSERT_GE(fd, 0);
    EcrisBrut(fd, EcrisTrame(ObjetAppel(1, 1, QJsonArray{1})));
    // Reads to the end of the stream, since the point is that not even an error frame comes before
    // the closing.
    LuBrut const lu = LisBrut(fd, 1, true);
    EXPECT_TRUE(lu.fin);
    EXPECT_TRUE(lu.trames.empty());
    ::close(fd);
    // A peer whose identity cannot be read counts as a stranger.
    MetsLecteurUidPair([](int) { return std::optional<uid_t>(); });
    EXPECT_EQ(TrouveObjetActif(QStringLiteral("Test.Etranger")).etat, ResultatConnexion::eEtat::Echec);
    // An empty function puts the real reader back. Without it later tests would see strangers
    // everywhere; the next line checks that it works again.
    MetsLecteurUidPair({});
    EXPECT_EQ(TrouveObjetActif(QStringLiteral("Test.Etranger")).etat, ResultatConnexion::eEtat::Connectay);
}

// One misbehaving server: repond gets the id of the call it received, so that it can damage an
// answer that would otherwise match.
struct CasReponseFactice {
    char const *nom;
    std::function<void(int fd, int64_t id)> repond;
    int32_t code;
};

// Whatever the server sends back, or fails to send, the call must end in an exception with the
// right code and within a bounded time.
TEST(CanalLocal, UneReponseEndommageeEchoueDansLeDelai)
{
    // Two rows need care. The cut frame keeps 6 bytes, 4 of length and 2 of body, before the
    // closing. The silent server sleeps 800 ms, twice the caller's limit of 400, so the limit runs
    // out while the connection is still open.
    CasReponseFactice const cas[] = {
        {"jsonIllisible", [](int fd, int64_t) { EcrisBrut(fd, TrameBrute("{\"id\":1,")); }, codes::kPaquetInvalide},
        {"sansGenre", [](int fd, int64_t id) { EcrisBrut(fd, TrameBrute(QStringLiteral("{\"id\":%1}").arg(id).toUtf8())); },
         codes::kPaquetInvalide},
        {"tropLongue", [](int fd, int64_t) { EcrisBrut(fd, Entete(0xFFFFFFF0u)); }, codes::kPaquetInvalide},
        {"coupeeEnRoute", [](int fd, int64_t id) { EcrisBrut(fd, EcrisTrame(ObjetResultat(id, 1)).left(6)); },
         codes::kServeurMort},
        {"fermee", [](int, int64_t) {}, codes::kServeurMort},
        {"muette", [](int, int64_t) { std::this_thread::sleep_for(800ms); }, codes::kDelaiDepasse},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The rows share one path. That works because the fake server's destructor joins its
        // thread and removes the file before the next row begins.
        QString const chemin = DossierCanal() + QStringLiteral("/factice");
        ServeurFactice serveur(chemin, [&c](int fd) {
            QJsonObject const appel = ServeurFactice::LisTrame(fd);
            c.repond(fd, appel.value("id").toInteger());
        });
        ResultatConnexion const r = Connecte(chemin);
        ASSERT_EQ(r.etat, ResultatConnexion::eEtat::Connectay);
        auto const debut = Horloge::now();
        try {
            r.connexion->Appelle(1, QJsonArray{1}, 400);
            ADD_FAILURE() << "no exception";
        } catch (ErreurAutomatisation const &e) {
            EXPECT_EQ(e.Code(), c.code) << e.Texte().toStdString();
        }
        // Far above the 400 ms limit to allow for a slow machine, yet low enough to catch a call
        // that waits for some longer delay.
        EXPECT_LT(MsDepuis(debut), 3000);
    }
}

// An answer is matched by its id, not by its order of arrival: a late one must be thrown away and
// not handed to the next caller.
TEST(CanalLocal, LesReponsesSontAppariesParIdEtLesRetardatairesJetees)
{
    QString const chemin = DossierCanal() + QStringLiteral("/retard");
    ServeurFactice serveur(chemin, [](int fd) {
        QJsonObject const premier = ServeurFactice::LisTrame(fd);
        // The first caller gives up; its answer comes with the second's, after
        // an answer to an id nobody sent and an interim frame of the first.
        QJsonObject const second = ServeurFactice::LisTrame(fd);
        int64_t const id1 = premier.value("id").toInteger();
        int64_t const id2 = second.value("id").toInteger();
        // Everything goes out in a single write, with the awaited answer last. The client has to
        // pass over an unknown id, a progress frame and a result of the abandoned call before it
        // finds its own.
        EcrisBrut(fd, EcrisTrame(ObjetResultat(id2 + 40, QStringLiteral("inconnu"))) +
                          EcrisTrame(ObjetProgression(id1, QStringLiteral("p"), {})) +
                          EcrisTrame(ObjetResultat(id1, QStringLiteral("premier"))) +
                          EcrisTrame(ObjetResultat(id2, QStringLiteral("second"))));
        ServeurFactice::LisTrame(fd); // until the client closes
    });
    ResultatConnexion const r = Connecte(chemin);
    ASSERT_TRUE(r.connexion);
    // Gives up after 150 ms, as the script answers nothing until it has read a second call. The
    // connection must stay open for that one.
    EXPECT_THROW(r.connexion->Appelle(1, QJsonArray{1}, 150), ErreurAutomatisation);
    EXPECT_EQ(r.connexion->Appelle(1, QJsonArray{2}, 5000), QJsonValue(QStringLiteral("second")));
    // Ends the script's last read at once; it would otherwise hold the server's destructor back
    // for up to 5 s.
    r.connexion->Ferme();
}

// A connection belongs to the thread that opened it. A call from another thread is refused with a
// code of its own, and the owner can go on using it.
TEST(CanalLocal, UneConnexionRefuseLesAppelsDUnAutreFil)
{
    ObjetEcho echo(QStringLiteral("Test.Fil"));
    ResultatConnexion const r = TrouveObjetActif(QStringLiteral("Test.Fil"));
    ASSERT_TRUE(r.connexion);
    int32_t code = 0;
    QString texte;
    // The thread is joined in the same statement, so code and texte are read after it has ended
    // and need no lock.
    std::thread([&] {
        try {
            r.connexion->Appelle(1, QJsonArray{1}, 1000);
        } catch (ErreurAutomatisation const &e) {
            code = e.Code();
            texte = e.Texte();
        }
    }).join();
    EXPECT_EQ(code, codes::kMauvaisFil);
    EXPECT_TRUE(texte.contains(QStringLiteral("autre fil"))) << texte.toStdString();
    EXPECT_EQ(r.connexion->Appelle(1, QJsonArray{2}), QJsonValue(2));
}

// The size limit holds in both directions, and going over it must cost the call, not the
// connection.
TEST(CanalLocal, UnAppelOuUneReponsePlusLongsQuUneTrameSontRefuses)
{
    ObjetEcho echo(QStringLiteral("Test.TropLong"));
    // One character over the limit before any JSON is put around it, so no frame can hold it.
    QString const enorme(static_cast<qsizetype>(kTailleMaxTrame) + 1, QLatin1Char('a'));
    echo.objet.MetsGestionnaire(5, [&enorme](QJsonArray const &) { return QJsonValue(enorme); });
    ResultatConnexion const r = TrouveObjetActif(QStringLiteral("Test.TropLong"));
    ASSERT_TRUE(r.connexion);
    try {
        r.connexion->Appelle(1, QJsonArray{enorme});
        ADD_FAILURE() << "no exception";
    } catch (ErreurAutomatisation const &e) {
        // The refusal comes from the caller's side, so Code carries the reason itself. For the
        // oversized answer below, the server reports it: Code is kException and the reason is in
        // CodeServeur.
        EXPECT_EQ(e.Code(), codes::kArgumentInvalide);
    }
    try {
        r.connexion->Appelle(5, {});
        ADD_FAILURE() << "no exception";
    } catch (ErreurAutomatisation const &e) {
        EXPECT_EQ(e.Code(), codes::kException);
        EXPECT_EQ(e.CodeServeur(), codes::kArgumentInvalide);
    }
    // Nothing broke on the way.
    EXPECT_EQ(r.connexion->Appelle(1, QJsonArray{"court"}), QJsonValue("court"));
}
