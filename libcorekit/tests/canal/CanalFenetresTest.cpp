// Window endpoints against corekit_aide_canal and in this process, and the
// registered message numbers.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include "AideCanal.h"
#include "libcorekit/platform/CanalFenetres.h"
#include "libcorekit/platform/CanalLocal.h"

using namespace canal;
using namespace std::chrono_literals;

namespace {

using Horloge = std::chrono::steady_clock;

// Counts on the steady clock, so a change of the system's date cannot bend a measured delay. The
// cast drops the fraction: 4999.9 ms gives 4999.
int64_t MsDepuis(Horloge::time_point t)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Horloge::now() - t).count();
}

// Leaves a socket file that refuses connections: bind creates the file, and closing the descriptor
// does not remove it. Whoever calls this must expect the file to stay until a look-up or the test
// itself deletes it.
void SocketSansEcoute(QString const &chemin)
{
    int const fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    QByteArray const o = QFile::encodeName(chemin);
    // The struct was zeroed above, which supplies the final zero after the copied bytes. The
    // encoded path has to be shorter than sun_path.
    std::memcpy(a.sun_path, o.constData(), static_cast<size_t>(o.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr const *>(&a), sizeof a), 0);
    ::close(fd);
}

// A pid that no process has (the highest ones are rarely given).
int64_t PidMort()
{
    // Signal 0 delivers nothing and just checks that the process exists. The errno test matters: a
    // process of another user fails with EPERM, yet it is alive.
    for (int64_t pid = 4194000; pid > 1000; --pid)
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            return pid;
    // Zero means that no free pid was found above 1000; the caller asserts on it before building a
    // file name.
    return 0;
}

// What the helper's endpoint received, once it holds n messages (posted
// messages travel on connections of their own: they may come after a later
// call), 5 s at most.
QJsonArray MessagesDe(QString const &progId, qsizetype n)
{
    // One connection serves all the rounds of the loop below. If the object cannot be reached, the
    // empty array makes the caller's comparison fail.
    ResultatConnexion const r = TrouveObjetActif(progId);
    if (!r.connexion)
        return {};
    QJsonArray recus;
    auto const limite = Horloge::now() + 5s;
    // The test comes at the end, so the helper is asked at least once. When the time runs out the
    // last, shorter list is returned, and the caller's failure then shows what did arrive.
    do {
        // The answer replaces the previous one instead of being added to it, so a message seen in
        // two rounds is not counted twice.
        recus = r.connexion->Appelle(1, QJsonArray{"messages"}, 20000).toArray();
        if (recus.size() >= n)
            break;
        std::this_thread::sleep_for(10ms);
    } while (Horloge::now() < limite);
    return recus;
}

} // namespace

// Looks up a window of another process by class and title, then changes its title through the
// helper's object and looks it up again. The identifier has to stay the same from one look-up to
// the next, whatever the title.
TEST(CanalFenetres, UneFenetreSeTrouveParClasseEtTitre)
{
    // The helper publishes both an automation object and a window: the object gives the test a
    // second way in, to act on the window's title from outside.
    AideCanal aide({QStringLiteral("--objet"), QStringLiteral("Test.FenAide"), QStringLiteral("--fenetre"),
                    QStringLiteral("Prive_TestQ"), QStringLiteral("Titre aide")});
    ASSERT_TRUE(aide.EstPret());
    IdFenetre const f = TrouveFenetreCanal(QStringLiteral("Prive_TestQ"), QStringLiteral("Titre aide"));
    ASSERT_NE(f, 0u);
    // Without a title, the class alone decides.
    EXPECT_EQ(TrouveFenetreCanal(QStringLiteral("Prive_TestQ"), std::nullopt), f);
    EXPECT_EQ(PidFenetreCanal(f), aide.Pid());
    EXPECT_EQ(ClasseFenetreCanal(f), QStringLiteral("Prive_TestQ"));
    EXPECT_EQ(TitreFenetreCanal(f), QStringLiteral("Titre aide"));
    EXPECT_TRUE(EstFenetreCanal(f));
    // Zero is the answer for "not found", here with the right class but a wrong title, then with
    // an unknown class.
    EXPECT_EQ(TrouveFenetreCanal(QStringLiteral("Prive_TestQ"), QStringLiteral("Autre")), 0u);
    EXPECT_EQ(TrouveFenetreCanal(QStringLiteral("Prive_Autre"), std::nullopt), 0u);
    EXPECT_EQ(TrouveFenetreCanal(QStringLiteral("Prive_TestQ"), QStringLiteral("Titre aide")), f);

    // The closing mark hides it from a look-up by its name.
    ResultatConnexion const objet = TrouveObjetActif(QStringLiteral("Test.FenAide"));
    ASSERT_TRUE(objet.connexion);
    // Appelle returns once the helper has answered, so the new title is in place before the two
    // look-ups that follow.
    objet.connexion->Appelle(1, QJsonArray{"titre", "F"});
    EXPECT_EQ(TrouveFenetreCanal(QStringLiteral("Prive_TestQ"), QStringLiteral("Titre aide")), 0u);
    EXPECT_EQ(TrouveFenetreCanal(QStringLiteral("Prive_TestQ"), QStringLiteral("F")), f);
}

// A look-up also cleans the folder: entries named class.pid that nothing serves are deleted, while
// files that do not fit an endpoint's name or are not sockets must survive it.
TEST(CanalFenetres, LaRechercheRetireLesEntreesMortesEtIgnoreLeRebut)
{
    QString const dossier = DossierFenetresCanal();
    ASSERT_FALSE(dossier.isEmpty());
    int64_t const mort = PidMort();
    ASSERT_GT(mort, 0);
    // Two entries have a well-formed name and must go: one with a dead pid, the other with this
    // live process's pid but no listener. A living pid is therefore not enough to keep an entry.
    QString const perime = QStringLiteral("%1/Prive_Rebut.%2").arg(dossier).arg(mort);
    QString const sansEcoute = QStringLiteral("%1/Prive_Rebut.%2").arg(dossier).arg(::getpid());
    // The name is well formed here too; what sets this entry apart is that it is a plain file and
    // not a socket.
    QString const fichier = QStringLiteral("%1/Prive_Rebut.1").arg(dossier);
    QString const sansPid = QStringLiteral("%1/Prive_Rebut").arg(dossier);
    QString const pidTexte = QStringLiteral("%1/Prive_Rebut.abc").arg(dossier);
    SocketSansEcoute(perime);
    SocketSansEcoute(sansEcoute);
    SocketSansEcoute(sansPid);
    SocketSansEcoute(pidTexte);
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("pas une socket");
    f.close();

    // The look-up finds nothing, and the deletions checked next are its side effect.
    EXPECT_EQ(TrouveFenetreCanal(QStringLiteral("Prive_Rebut"), std::nullopt), 0u);
    EXPECT_FALSE(QFileInfo::exists(perime));
    EXPECT_FALSE(QFileInfo::exists(sansEcoute));
    // What is not an endpoint's name is left alone.
    EXPECT_TRUE(QFileInfo::exists(fichier));
    EXPECT_TRUE(QFileInfo::exists(sansPid));
    EXPECT_TRUE(QFileInfo::exists(pidTexte));
    // The look-up has spared these three, so the test has to delete them itself, or they would
    // stay in the shared folder.
    for (QString const &p : {fichier, sansPid, pidTexte})
        QFile::remove(p);
}

// Lists the windows of one process, newest first, and checks that the list follows a withdrawal.
TEST(CanalFenetres, LesFenetresDUnProcessusVontDeLaPlusRecenteALaPlusAncienne)
{
    PointFenetreCanal premiere(QStringLiteral("Prive_Un"), QStringLiteral("un"));
    ASSERT_TRUE(premiere.Publie());
    // Keeps the two publications apart in time, since the order checked below depends on which
    // came first.
    std::this_thread::sleep_for(20ms);
    PointFenetreCanal seconde(QStringLiteral("Prive_Deux"), QStringLiteral("deux"));
    ASSERT_TRUE(seconde.Publie());
    // A socket of this process nothing listens on is not one of its windows.
    QString const sansEcoute = QStringLiteral("%1/Prive_Trois.%2").arg(DossierFenetresCanal()).arg(::getpid());
    SocketSansEcoute(sansEcoute);
    // The count is exact: an endpoint still published by an earlier test of this process would
    // break it. The listing also deletes the silent socket made just above.
    std::vector<IdFenetre> const liste = FenetresDuProcessusCanal(::getpid());
    EXPECT_FALSE(QFileInfo::exists(sansEcoute));
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[0], seconde.Id());
    EXPECT_EQ(liste[1], premiere.Id());
    EXPECT_TRUE(FenetresDuProcessusCanal(0).empty());
    // Its own endpoints answer this process's look-ups (served while it waits).
    EXPECT_EQ(TrouveFenetreCanal(QStringLiteral("Prive_Deux"), QStringLiteral("deux")), seconde.Id());
    // The list must be right straight after the withdrawal, with no turn of the event loop in
    // between.
    seconde.Retire();
    EXPECT_EQ(FenetresDuProcessusCanal(::getpid()), std::vector<IdFenetre>{premiere.Id()});
}

// Covers the three things that can be asked of a window: post (no answer awaited), send (answer
// awaited) and bring to the front. It then checks the refusals and the sender's time limit.
TEST(CanalFenetres, MessagesPostesEnvoyesEtPremierPlan)
{
    AideCanal aide({QStringLiteral("--objet"), QStringLiteral("Test.FenMsg"), QStringLiteral("--fenetre"),
                    QStringLiteral("Prive_Msg"), QStringLiteral("Msg")});
    ASSERT_TRUE(aide.EstPret());
    IdFenetre const f = TrouveFenetreCanal(QStringLiteral("Prive_Msg"), QStringLiteral("Msg"));
    ASSERT_NE(f, 0u);
    EXPECT_TRUE(PosteMessageFenetre(f, QStringLiteral("Quorvel_FermerQuorvel"), 1, 2));
    // A sent message brings back the receiver's value, here 42 for an lParam of 41. The optional
    // keeps any number usable as an answer, with nullopt left for failure.
    EXPECT_EQ(EnvoieMessageFenetre(f, QStringLiteral("AgentVorlink_OuvrirQuorvel"), 0, 41), std::optional<int64_t>(42));
    EXPECT_TRUE(MetsFenetreAuPremierPlan(f));
    // An empty name, the identifier 0 and an identifier that was not handed out are refused. None
    // of the three may reach the helper, which the exact count of 3 below confirms.
    EXPECT_FALSE(PosteMessageFenetre(f, QString(), 0, 0));
    EXPECT_FALSE(PosteMessageFenetre(0, QStringLiteral("x"), 0, 0));
    EXPECT_EQ(EnvoieMessageFenetre(0x7777, QStringLiteral("x"), 0, 0), std::nullopt);
    QJsonArray const recus = MessagesDe(QStringLiteral("Test.FenMsg"), 3);
    // A posted message has no place in the order of the others.
    EXPECT_EQ(recus.size(), 3);
    // Membership is tested instead of position, because the posted message may be recorded after
    // the sent one.
    for (QJsonArray const &attendu : {QJsonArray{"poste", "Quorvel_FermerQuorvel", 1, 2},
                                      QJsonArray{"envoye", "AgentVorlink_OuvrirQuorvel", 0, 41},
                                      QJsonArray{"premierPlan"}})
        EXPECT_TRUE(recus.contains(attendu)) << QJsonDocument(attendu).toJson().toStdString();

    // A sent message whose answer is late: the sender gives up at 5 s.
    auto const debut = Horloge::now();
    // The upper bound of 5900 ms stays below the 6000 given to the helper, so a sender that waited
    // for the late answer would fail the test. The lower bound leaves 100 ms of slack under the 5
    // s limit.
    EXPECT_EQ(EnvoieMessageFenetre(f, QStringLiteral("Lent"), 6000, 0), std::nullopt);
    int64_t const duree = MsDepuis(debut);
    EXPECT_GE(duree, 4900);
    EXPECT_LT(duree, 5900);
}

// Broadcasts to two helper processes and to a window of this very process, then checks that each
// got the message once, as a posted one.
TEST(CanalFenetres, UneDiffusionAtteintChaqueFenetre)
{
    AideCanal a({QStringLiteral("--objet"), QStringLiteral("Test.DiffA"), QStringLiteral("--fenetre"),
                 QStringLiteral("Prive_DiffA"), QStringLiteral("A")});
    AideCanal b({QStringLiteral("--objet"), QStringLiteral("Test.DiffB"), QStringLiteral("--fenetre"),
                 QStringLiteral("Prive_DiffB"), QStringLiteral("B")});
    ASSERT_TRUE(a.EstPret());
    ASSERT_TRUE(b.EstPret());
    PointFenetreCanal locale(QStringLiteral("Prive_DiffC"), QStringLiteral("C"));
    std::vector<MessageFenetreCanal> recusIci;
    // The receiver is in place before Publie, so no message can arrive while there is nobody to
    // record it.
    locale.MetsRecepteur([&recusIci](MessageFenetreCanal const &m) {
        recusIci.push_back(m);
        return int64_t{0};
    });
    ASSERT_TRUE(locale.Publie());
    // The result counts the windows reached: A, B and the local one. Any other live window in the
    // folder would change it.
    EXPECT_EQ(DiffuseMessageFenetre(QStringLiteral("Quorvel_FermerEditeursInternes"), 3, 4), 3);
    QJsonArray const attendu{QJsonArray{"poste", "Quorvel_FermerEditeursInternes", 3, 4}};
    EXPECT_EQ(MessagesDe(QStringLiteral("Test.DiffA"), 1), attendu);
    EXPECT_EQ(MessagesDe(QStringLiteral("Test.DiffB"), 1), attendu);
    auto const limite = Horloge::now() + 5s;
    // The local receiver runs on this thread when its event loop turns. The message may already
    // have come during the calls above, hence the check before the first turn.
    while (recusIci.empty() && Horloge::now() < limite)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(recusIci.size(), 1u);
    EXPECT_EQ(recusIci[0].nom, QStringLiteral("Quorvel_FermerEditeursInternes"));
    EXPECT_FALSE(recusIci[0].envoye);
    EXPECT_EQ(DiffuseMessageFenetre(QString(), 0, 0), 0);
}

// Checks the numbers given to message names: fixed for a known set, derived for the others, and
// equal from one process to another.
TEST(CanalFenetres, LesNumerosDeMessagesEnregistres)
{
    struct Cas {
        char16_t const *nom;
        uint32_t numero;
    };
    // These values are pinned, so renumbering a name breaks the test. The rows are a sample:
    // nothing here checks the numbers between 0xC003 and 0xC009.
    Cas const table[] = {
        {u"Quorvel_FermerQuorvel", 0xC000},
        {u"Quorvel_FermerQuorvelSlmt", 0xC001},
        {u"Quorvel_FermerQuorvelSlmtSilencieusement", 0xC002},
        {u"Quorvel_QuitterAgent", 0xC003},
        {u"Vorlink_FermerVorlink", 0xC009},
        {u"AgentVorlinkPatienceSynchro_ProgressionInconnue", 0xC00A},
        {u"AgentVorlinkPatienceSynchro_ProgressionAjout", 0xC00E},
        // Windows compares the names without regard to case.
        {u"quorvel_fermerquorvel", 0xC000},
    };
    for (auto const &c : table) {
        SCOPED_TRACE(QString::fromUtf16(c.nom).toStdString());
        EXPECT_EQ(EnregistreMessageFenetre(QString::fromUtf16(c.nom)), c.numero);
    }
    // Zero lies outside the range of registered messages and stands for a refused name.
    EXPECT_EQ(EnregistreMessageFenetre(QString()), 0u);
    AideCanal aide({QStringLiteral("--objet"), QStringLiteral("Test.Numeros")});
    ASSERT_TRUE(aide.EstPret());
    ResultatConnexion const r = TrouveObjetActif(QStringLiteral("Test.Numeros"));
    ASSERT_TRUE(r.connexion);
    // Mixes names from outside the table above, one of them very short and one with accents, with
    // a name from the table. All must fall in 0xC000 to 0xFFFF, the range Windows keeps for
    // registered messages.
    for (QString const &nom : {QStringLiteral("Quorvel_ConfigurateurSystemeSucces"), QStringLiteral("x"),
                               QStringLiteral("Un nom « accentué »"), QStringLiteral("Quorvel_FermerQuorvel")}) {
        SCOPED_TRACE(nom.toStdString());
        uint32_t const n = EnregistreMessageFenetre(nom);
        EXPECT_GE(n, 0xC000u);
        EXPECT_LE(n, 0xFFFFu);
        // The same in another process.
        EXPECT_EQ(r.connexion->Appelle(1, QJsonArray{"numero", nom}).toInteger(), n);
    }
    // A name outside the fixed set starts at 0xC100 or above, so it cannot collide with the pinned
    // numbers, the highest of which is 0xC00E here.
    EXPECT_GE(EnregistreMessageFenetre(QStringLiteral("x")), 0xC100u);
    EXPECT_EQ(EnregistreMessageFenetre(QStringLiteral("Nom")), EnregistreMessageFenetre(QStringLiteral("NOM")));
}

// Each damaged request is tried twice, on the parser alone and then through a real connection, and
// must never reach the window's receiver.
TEST(CanalFenetres, UneRequeteDeMessageEndommageeEstRefusee)
{
    struct Cas {
        char const *nom;
        QJsonArray args;
    };
    // Each row breaks one rule: a non-empty text as name, two whole numbers, and exactly three
    // items. 2.5 is not whole, and 1e300 is whole but far beyond an int64_t, whose limit is near
    // 9.2e18.
    Cas const cas[] = {
        {"vide", {}},
        {"sansNom", QJsonArray{QJsonValue(), 1, 2}},
        {"nomVide", QJsonArray{"", 1, 2}},
        {"nomNombre", QJsonArray{3, 1, 2}},
        {"wParamChaine", QJsonArray{"m", "1", 2}},
        {"lParamFractionnaire", QJsonArray{"m", 1, 2.5}},
        {"wParamEnorme", QJsonArray{"m", 1e300, 2}},
        {"troisiemeManquant", QJsonArray{"m", 1}},
        {"deTrop", QJsonArray{"m", 1, 2, 3}},
    };
    PointFenetreCanal point(QStringLiteral("Prive_Requetes"), QStringLiteral("r"));
    int recus = 0;
    // Counts the messages that get through; it has to stay at 0 to the end, which proves that the
    // refusal comes before the receiver.
    point.MetsRecepteur([&recus](MessageFenetreCanal const &) { return int64_t{++recus}; });
    ASSERT_TRUE(point.Publie());
    // Connects by path and calls the dispid directly, because EnvoieMessageFenetre takes typed
    // arguments and could not carry these broken ones.
    ResultatConnexion const r = Connecte(point.Chemin());
    ASSERT_TRUE(r.connexion);
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_FALSE(LisMessageFenetre(c.args, true));
        try {
            r.connexion->Appelle(kDispidFenetreEnvoie, c.args, 5000);
            ADD_FAILURE() << "no exception";
        } catch (ErreurAutomatisation const &e) {
            // The server's own code is checked here: the refusal must come from the far end, not
            // from the caller's side.
            EXPECT_EQ(e.CodeServeur(), codes::kArgumentInvalide);
        }
    }
    EXPECT_EQ(recus, 0);
    // JSON numbers travel as doubles, and 2^53 - 1 = 9007199254740991 is the last whole number
    // before exactness is lost. Its negative must come through unchanged.
    std::optional<MessageFenetreCanal> const m = LisMessageFenetre(QJsonArray{"m", -9007199254740991.0, 7}, false);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->wParam, -9007199254740991);
    EXPECT_EQ(m->lParam, 7);
}

// Windows of the same class in one process share the base name class.pid, so the later ones get a
// suffix: -2, then -3. Look-up, pid and listing must all cope with the suffix.
TEST(CanalFenetres, UnProcessusPublieDeuxFenetresDeLaMemeClasse)
{
    PointFenetreCanal premiere(QStringLiteral("Prive_Double"), QStringLiteral("un"));
    PointFenetreCanal seconde(QStringLiteral("Prive_Double"), QStringLiteral("deux"));
    PointFenetreCanal troisieme(QStringLiteral("Prive_Double"), QStringLiteral("trois"));
    ASSERT_TRUE(premiere.Publie());
    ASSERT_TRUE(seconde.Publie());
    ASSERT_TRUE(troisieme.Publie());
    QString const base = QStringLiteral("%1/Prive_Double.%2").arg(DossierFenetresCanal()).arg(::getpid());
    EXPECT_EQ(premiere.Chemin(), base);
    EXPECT_EQ(seconde.Chemin(), base + QStringLiteral("-2"));
    EXPECT_EQ(troisieme.Chemin(), base + QStringLiteral("-3"));
    EXPECT_NE(premiere.Id(), seconde.Id());
    EXPECT_EQ(TrouveFenetreCanal(QStringLiteral("Prive_Double"), QStringLiteral("deux")), seconde.Id());
    EXPECT_EQ(TrouveFenetreCanal(QStringLiteral("Prive_Double"), QStringLiteral("un")), premiere.Id());
    // The pid has to be told apart from the suffix in a name such as Prive_Double.1234-2.
    EXPECT_EQ(PidFenetreCanal(seconde.Id()), ::getpid());
    EXPECT_EQ(FenetresDuProcessusCanal(::getpid()).size(), 3u);
    // The first withdrawn, its name is taken again by the next one.
    premiere.Retire();
    // The freed base name is given out again although -2 and -3 are still in use, so a suffix says
    // nothing about age.
    PointFenetreCanal quatrieme(QStringLiteral("Prive_Double"), QStringLiteral("quatre"));
    ASSERT_TRUE(quatrieme.Publie());
    EXPECT_EQ(quatrieme.Chemin(), base);
    // Names whose number after the dash is missing or not a number are junk.
    QString const dossier = DossierFenetresCanal();
    QStringList const rebut{QStringLiteral("%1/Prive_Double.%2-").arg(dossier).arg(::getpid()),
                            QStringLiteral("%1/Prive_Double.%2-x").arg(dossier).arg(::getpid()),
                            QStringLiteral("%1/Prive_Double.-2").arg(dossier)};
    for (QString const &r : rebut)
        SocketSansEcoute(r);
    // Still three: the second, the third and the fourth. The junk sockets carry no usable name, so
    // they are neither listed nor deleted.
    EXPECT_EQ(FenetresDuProcessusCanal(::getpid()).size(), 3u);
    for (QString const &r : rebut) {
        EXPECT_TRUE(QFileInfo::exists(r)) << "left alone";
        QFile::remove(r);
    }
}
