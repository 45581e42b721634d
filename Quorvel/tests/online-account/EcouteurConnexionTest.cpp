// The local sign-in callback server: its reader on bytes, its judgement of a
// return, its port choice, and the live server on 127.0.0.1 driven through raw
// sockets as a browser, another local program or a broken client would.

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include "Quorvel/online-account/EcouteurConnexion.h"
#include "Quorvel/online-account/RequeteConnexionLocale.h"

namespace {

using Lecture = LectureRequeteConnexionLocale;

// Three outcomes are told apart: a whole request, a prefix that more bytes may still finish, and
// bytes refused at once. The last matters to the live server, which can close on them without
// waiting for its time-out. The case with a NUL passes an explicit length, since QByteArray would
// otherwise stop at that byte.
TEST(RequeteConnexionLocale, Lecture)
{
    // Alone longer than the 8,192-byte head limit, so the head is refused with or without its
    // closing blank line. The 8,000-byte variant makes 16 + 3 + 8,000 = 8,019 bytes, still under
    // the limit, and so stays incomplete.
    QByteArray const longue(8200, 'a');
    struct Cas {
        QByteArray octets;
        Lecture::eEtat etat;
    } const cas[] = {
        {"GET /?jeton=a HTTP/1.1\r\nHost: x\r\n\r\n", Lecture::kComplete},
        {"GET / HTTP/1.0\r\n\r\n", Lecture::kComplete},
        {"GET / HTTP/1.1\r\nHost: x\r\n", Lecture::kIncomplete},
        {"GET / HTT", Lecture::kIncomplete},
        {"", Lecture::kIncomplete},
        {"GET / HTTP/1.1\nHost: x\n\n", Lecture::kInvalide},            // bare LF
        {"GET /\r\n\r\n", Lecture::kInvalide},                          // HTTP/0.9
        {"PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n", Lecture::kInvalide},       // HTTP/2 preface
        {QByteArray::fromHex("160301020001"), Lecture::kInvalide},      // TLS hello
        {QByteArray("GET /\0 HTTP/1.1\r\n\r\n", 20), Lecture::kInvalide},
        {"GET / HTTP/1.1\r\nX: " + longue + "\r\n\r\n", Lecture::kInvalide}, // head over 8,192
        {"GET / HTTP/1.1\r\nX: " + QByteArray(8000, 'a'), Lecture::kIncomplete},
        {"GET / HTTP/1.1\r\nX: " + longue, Lecture::kInvalide},
        {"POST / HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc", Lecture::kComplete},
        {"POST / HTTP/1.1\r\nContent-Length: 5\r\n\r\nabc", Lecture::kIncomplete}, // a length that lies
        {"POST / HTTP/1.1\r\nContent-Length: 1048577\r\n\r\n", Lecture::kInvalide},
        {"POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", Lecture::kInvalide},
        {"POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", Lecture::kInvalide},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", Lecture::kInvalide},
        {"GET http://x/ HTTP/1.1\r\n\r\n", Lecture::kInvalide},
        {"GET  / HTTP/1.1\r\n\r\n", Lecture::kInvalide},
        {"G\xc3\xa9T / HTTP/1.1\r\n\r\n", Lecture::kInvalide},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(LisRequeteConnexionLocale(c.octets).etat, c.etat) << c.octets.left(60).toStdString();
    // Without a Content-Length the request ends at the blank line, so the bytes after it do not
    // make it invalid. The minor version is kept because the answer is written in the same
    // version.
    Lecture const l = LisRequeteConnexionLocale("HEAD /x?y HTTP/1.0\r\n\r\nreste");
    ASSERT_EQ(l.etat, Lecture::kComplete);
    EXPECT_EQ(l.requete.methode, "HEAD");
    EXPECT_EQ(l.requete.cible, "/x?y");
    EXPECT_EQ(l.requete.versionMineure, 0);
}

// Code 0 accepts. 5001 refuses the method, 5002 the path or the jeton, 5003 the etat. The order
// shows in the cases: a POST with a good jeton and etat gives 5001, and the icon, which has no
// etat either, gives 5002 rather than 5003.
TEST(RequeteConnexionLocale, RetourDeLaConnexion)
{
    // 43 characters, the length of the etat the live server makes. The 42-character and 'F' cases
    // below differ from it in length alone and in content alone.
    QByteArray const etat(43, 'E');
    // A request this long would already fail the reader's head limit, so only a direct call brings
    // it to the judgement.
    QByteArray const long10k(10240, 'a');
    // The jeton is expected percent-decoded: "code%2B1%2F%3D" gives "code+1/=". Its characters are
    // judged after decoding, which is why %00 and %26 are refused although the raw query looks
    // harmless.
    struct Cas {
        QByteArray methode;
        QByteArray cible;
        int code;
        QByteArray jeton;
    } const cas[] = {
        {"GET", "/?jeton=code%2B1%2F%3D&etat=" + etat, 0, "code+1/="},
        {"GET", "/?etat=" + etat + "&jeton=abc", 0, "abc"},
        // The old reading kept what followed "jeton=" whole: now the parameter only.
        {"GET", "/?jeton=abc&port=1&etat=" + etat, 0, "abc"},
        {"POST", "/?jeton=abc&etat=" + etat, 5001, {}},
        {"HEAD", "/?jeton=abc&etat=" + etat, 5001, {}},
        {"GET", "/favicon.ico", 5002, {}},
        {"GET", "/?jeton=&etat=" + etat, 5002, {}},
        {"GET", "/?jeton=a%00b&etat=" + etat, 5002, {}},
        {"GET", "/?jeton=a%26b&etat=" + etat, 5002, {}},
        {"GET", "/?jeton=" + long10k + "&etat=" + etat, 5002, {}},
        {"GET", "/?jeton=a&jeton=b&etat=" + etat, 5002, {}},
        {"GET", "/?jeton=abc", 5003, {}},
        {"GET", "/?jeton=abc&etat=" + QByteArray(42, 'E'), 5003, {}},
        {"GET", "/?jeton=abc&etat=" + QByteArray(43, 'F'), 5003, {}},
        {"GET", "/?jeton=abc&etat=" + etat + "&etat=" + etat, 5003, {}},
    };
    for (Cas const &c : cas) {
        // The braces fill method, target and minor version. A refused return must also hand back
        // an empty jeton, which the second check verifies for each case.
        RetourConnexionLocale const r = ClasseRequeteConnexionLocale({c.methode, c.cible, 1}, etat);
        EXPECT_EQ(r.code, c.code) << c.methode.toStdString() << " " << c.cible.left(80).toStdString();
        EXPECT_EQ(r.jeton, c.jeton) << c.cible.left(80).toStdString();
    }
    // Without an etat of its own, nothing is accepted.
    EXPECT_EQ(ClasseRequeteConnexionLocale({"GET", "/?jeton=abc&etat=", 1}, "").code, 5003);
    // Only the result is checked here, not the duration. Texts of different lengths are unequal
    // even when one begins with the other.
    EXPECT_TRUE(EgauxEnTempsConstant("abc", "abc"));
    EXPECT_FALSE(EgauxEnTempsConstant("abc", "abd"));
    EXPECT_FALSE(EgauxEnTempsConstant("abc", "abcd"));
}

TEST(RequeteConnexionLocale, Reponses)
{
    // The first argument is the HTTP minor version, 0 here and 1 below. The whole answer is
    // compared, so an added header or a body would fail the test.
    EXPECT_EQ(ReponseRedirectionConnexionLocale(0, "https://s/connexion/quorvel/succes?langue=fr"),
              "HTTP/1.0 302 Found\r\nLocation: https://s/connexion/quorvel/succes?langue=fr\r\n\r\n");
    EXPECT_EQ(ReponseNonTrouveConnexionLocale(1), "HTTP/1.1 404 Not Found\r\n\r\n");
}

// What the callback received, awaited on the test's thread.
struct Rappels {
    // Guards recus and fil, which the callback writes from another thread. nombre is atomic and
    // can be polled without it.
    std::mutex verrou;
    std::vector<std::pair<std::optional<UniChaine>, std::optional<DErreur>>> recus;
    std::atomic<int> nombre{0};
    // Thread of the latest call, kept to show that the callback does not run on the test's thread.
    std::thread::id fil;
    GestionnaireRequeteTiercePartie::Rappel Rappel()
    {
        // The lambda holds a bare pointer to this object, which must therefore outlive the calls
        // made through it.
        return [this](std::optional<UniChaine> const &code, std::optional<DErreur> const &erreur) {
            std::lock_guard<std::mutex> garde(verrou);
            recus.emplace_back(code, erreur);
            fil = std::this_thread::get_id();
            // Counted last, so a test that sees the new count knows the entry and the thread have
            // been written.
            ++nombre;
        };
    }
};

// One raw exchange: the bytes sent, then everything until the server closes.
QByteArray Echange(quint16 port, QByteArray const &envoi, int attenteMs = 10000)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    // A refused connection returns a marker of its own, because an empty result already stands for
    // a connection closed without an answer.
    if (!socket.waitForConnected(5000))
        return "<refus>";
    socket.write(envoi);
    socket.flush();
    QByteArray recu;
    QElapsedTimer chrono;
    chrono.start();
    // Reads in slices of 100 ms at most until the server closes or the wait runs out. Both ends
    // return what was received, so a test that must tell them apart has to measure the time as
    // well.
    while (socket.state() == QAbstractSocket::ConnectedState && chrono.elapsed() < attenteMs) {
        socket.waitForReadyRead(100);
        recu += socket.readAll();
    }
    // The last bytes can arrive together with the close, which ends the loop before they are read.
    recu += socket.readAll();
    return recu;
}

class Ecouteur : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The server is stopped before the time-out is reset. The time-out is static, so a value
        // set by one test would otherwise carry over to the next.
        ArreteEcouteurConnexion(detenteur);
        EcouteurConnexion::MetsDelaiLectureMs(0);
    }
    // Carries the running server's own etat, so the server must be started first. The jeton goes
    // in as given: callers percent-encode it themselves.
    QByteArray Retour(QByteArray const &jeton, int version = 1) const
    {
        return "GET /?jeton=" + jeton + "&etat=" + DonneEtatEcouteurConnexion(detenteur) + " HTTP/1." +
               QByteArray::number(version) + "\r\nHost: 127.0.0.1\r\n\r\n";
    }
    DetenteurEcouteurConnexion detenteur;
    Rappels rappels;
};

TEST_F(Ecouteur, PortsEtEchecDesLiaisons)
{
    int essais = 0;
    std::optional<DErreur> const erreur =
        DemarreEcouteurConnexion(detenteur, rappels.Rappel(), [&essais](QTcpServer &, quint16 port) {
            ++essais;
            EXPECT_GE(port, 49152);
            EXPECT_LE(port, 65534);
            return false;
        });
    ASSERT_TRUE(erreur.has_value());
    EXPECT_EQ(essais, 21);
    // The error carries two levels: its own code, 201, and the underlying cause, 5000, as a text
    // among the details.
    EXPECT_EQ(erreur->DonneCode(), 201);
    EXPECT_EQ(erreur->DonneDetailTexte(eCleErreurSousJacente), UniChaine(u"5000"));
    EXPECT_EQ(erreur->DonneDetailTexte(eCleMessage), UniChaine(u"Aucun port disponible pour l’ouverture du serveur local."));
    EXPECT_FALSE(EcouteurConnexionEstActif(detenteur));
    EXPECT_EQ(DonnePortEcouteurConnexion(detenteur), 0);

    // Binding fails twice, then takes: the third port is the one.
    int tour = 0;
    // The first two turns stop at the counter and do not call listen; the third really binds, on
    // the loopback address only. The server passed in is the one that goes on to serve.
    ASSERT_FALSE(DemarreEcouteurConnexion(detenteur, rappels.Rappel(), [&tour](QTcpServer &s, quint16 p) {
                     return ++tour > 2 && s.listen(QHostAddress::LocalHost, p);
                 }).has_value());
    EXPECT_EQ(tour, 3);
    quint16 const port = DonnePortEcouteurConnexion(detenteur);
    EXPECT_GE(port, 49152);
    EXPECT_LE(port, 65534);
    EXPECT_EQ(DonneEtatEcouteurConnexion(detenteur).size(), 43);
}

TEST_F(Ecouteur, ReponsesEtRappel)
{
    ASSERT_FALSE(DemarreEcouteurConnexion(detenteur, rappels.Rappel()).has_value());
    quint16 const port = DonnePortEcouteurConnexion(detenteur);
    QByteArray const succes = DonneAdresseSuccesConnexion();

    // The icon, another program's made-up code, a POST: 404, no callback, and
    // the server goes on.
    EXPECT_EQ(Echange(port, "GET /favicon.ico HTTP/1.1\r\n\r\n"), "HTTP/1.1 404 Not Found\r\n\r\n");
    // Well formed, but without an etat: knowing the port is not enough to deliver a code.
    EXPECT_EQ(Echange(port, "GET /?jeton=invente HTTP/1.0\r\n\r\n"), "HTTP/1.0 404 Not Found\r\n\r\n");
    // The etat is right and the two-byte body complete, so the method alone causes the refusal.
    EXPECT_EQ(Echange(port, "POST /?jeton=a&etat=" + DonneEtatEcouteurConnexion(detenteur) +
                                " HTTP/1.1\r\nContent-Length: 2\r\n\r\nab"),
              "HTTP/1.1 404 Not Found\r\n\r\n");
    // Broken clients: the connection closes without an answer.
    for (QByteArray const &casse : {QByteArray("GET / HTTP/1.1\nHost: x\n\n"), QByteArray::fromHex("160301020001"),
                                    QByteArray("PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n"),
                                    QByteArray("GET / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n")})
        EXPECT_EQ(Echange(port, casse), QByteArray()) << casse.toHex().toStdString();
    // The callback runs apart from the answer. This pause gives a wrongly posted one time to show
    // before the count is checked.
    QTest::qWait(100);
    EXPECT_EQ(rappels.nombre.load(), 0);

    // The browser's return, in HTTP/1.0: the 302 with only its Location.
    EXPECT_EQ(Echange(port, Retour("code%2B7", 0)), "HTTP/1.0 302 Found\r\nLocation: " + succes + "\r\n\r\n");
    // The browser can have its answer before the callback has run, hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([this] { return rappels.nombre.load() == 1; }, 5000));
    std::lock_guard<std::mutex> garde(rappels.verrou);
    EXPECT_EQ(rappels.recus[0].first, UniChaine(u"code+7"));
    EXPECT_FALSE(rappels.recus[0].second.has_value());
    EXPECT_NE(rappels.fil, std::this_thread::get_id());
}

TEST_F(Ecouteur, DelaiDeLectureEtConnexionsNombreuses)
{
    // Set before the start, and short enough to keep the test quick.
    EcouteurConnexion::MetsDelaiLectureMs(300);
    ASSERT_FALSE(DemarreEcouteurConnexion(detenteur, rappels.Rappel()).has_value());
    quint16 const port = DonnePortEcouteurConnexion(detenteur);

    // A connection that sends nothing is closed after its time-out.
    QElapsedTimer chrono;
    chrono.start();
    EXPECT_EQ(Echange(port, QByteArray(), 5000), QByteArray());
    // Echange would itself give up after 5,000 ms with the same empty result. Ending under 4,000
    // ms proves that the server closed the connection.
    EXPECT_LT(chrono.elapsed(), 4000);
    // A request sent a byte at a time, slower than the time-out, is dropped.
    {
        QTcpSocket lent;
        lent.connectToHost(QStringLiteral("127.0.0.1"), port);
        ASSERT_TRUE(lent.waitForConnected(5000));
        // Sixteen bytes 40 ms apart take at least 640 ms, past the 300 ms allowed, though each gap
        // is far shorter. The blank line is not sent, so the request stays incomplete throughout.
        for (char c : QByteArray("GET / HTTP/1.1\r\n")) {
            // The server may close midway, and writing on would be pointless.
            if (lent.state() != QAbstractSocket::ConnectedState)
                break;
            lent.write(&c, 1);
            lent.waitForBytesWritten(100);
            QTest::qWait(40);
        }
        EXPECT_TRUE(QTest::qWaitFor([&lent] { return lent.state() != QAbstractSocket::ConnectedState; }, 3000));
    }
    // A hundred connections at once, idle: the browser's request is still served.
    std::vector<std::unique_ptr<QTcpSocket>> foule;
    // connectToHost only begins the connection; the wait after the loop lets the event loop carry
    // it on. The vector keeps the sockets open until the test ends.
    for (int i = 0; i < 100; ++i) {
        foule.push_back(std::make_unique<QTcpSocket>());
        foule.back()->connectToHost(QStringLiteral("127.0.0.1"), port);
    }
    QTest::qWait(50);
    // Back to the value TearDown sets, so that the 300 ms limit does not apply to the browser's
    // request while the server deals with the crowd.
    EcouteurConnexion::MetsDelaiLectureMs(0);
    QByteArray const reponse = Echange(port, Retour("abc"), 15000);
    EXPECT_TRUE(reponse.startsWith("HTTP/1.1 302 Found\r\n")) << reponse.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([this] { return rappels.nombre.load() == 1; }, 5000));
}

TEST_F(Ecouteur, SecondDemarrageEtRelance)
{
    ASSERT_FALSE(DemarreEcouteurConnexion(detenteur, rappels.Rappel()).has_value());
    quint16 const port = DonnePortEcouteurConnexion(detenteur);
    // A second start keeps the running server and its callback.
    Rappels autres;
    // Starting again reports success, yet the port is unchanged and the new callback is dropped:
    // the return below reaches the first one.
    EXPECT_FALSE(DemarreEcouteurConnexion(detenteur, autres.Rappel()).has_value());
    EXPECT_EQ(DonnePortEcouteurConnexion(detenteur), port);
    EXPECT_TRUE(Echange(port, Retour("x1")).startsWith("HTTP/1.1 302"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return rappels.nombre.load() == 1; }, 5000));
    EXPECT_EQ(autres.nombre.load(), 0);
    // The listener itself refuses a second Demarre.
    std::optional<DErreur> const erreur = detenteur->Demarre();
    ASSERT_TRUE(erreur.has_value());
    EXPECT_FALSE(erreur->DonneDetails().has_value());

    // Stopped, nothing listens; started again, a new server with a new etat.
    QByteArray const etat = DonneEtatEcouteurConnexion(detenteur);
    ArreteEcouteurConnexion(detenteur);
    EXPECT_EQ(Echange(port, Retour("x2"), 1000), QByteArray("<refus>"));
    ASSERT_FALSE(DemarreEcouteurConnexion(detenteur, autres.Rappel()).has_value());
    EXPECT_TRUE(EcouteurConnexionEstActif(detenteur));
    EXPECT_NE(DonneEtatEcouteurConnexion(detenteur), etat);
}

// A callback already posted when the server stops still runs on its own copy.
TEST_F(Ecouteur, RappelApresArret)
{
    // Shared with the lambda, so the counter lives as long as the last copy of the callback,
    // whatever happens to the server.
    auto recu = std::make_shared<std::atomic<int>>(0);
    ASSERT_FALSE(DemarreEcouteurConnexion(detenteur, [recu](std::optional<UniChaine> const &, std::optional<DErreur> const &) {
                     // Makes the callback slow enough that the stop below normally comes before it
                     // has finished.
                     std::this_thread::sleep_for(std::chrono::milliseconds(50));
                     ++*recu;
                 }).has_value());
    EXPECT_TRUE(Echange(DonnePortEcouteurConnexion(detenteur), Retour("z")).startsWith("HTTP/1.1 302"));
    ArreteEcouteurConnexion(detenteur);
    EXPECT_TRUE(QTest::qWaitFor([recu] { return recu->load() == 1; }, 5000));
}

} // namespace
