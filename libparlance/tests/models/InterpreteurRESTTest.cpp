// The model server's interpreter against a server the test starts on 127.0.0.1:
// the request byte for byte, the answer decoded into 64 rows, damaged or refused
// answers kept as failures with the tokens untouched, time-outs, plain HTTP only
// on this machine, and HTTPS checked against the trust anchors it is given.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "libcorekit/markup/Contournement.h"
#include "libcorekit/tests/soutien/MonnayeurCertificats.h"
#include "libparlance/models/Interpreteurs.h"
#include "libparlance/tests/fixture/ServeurModeleTest.h"

namespace {

using namespace AnalyseNeuronale;
using fixture::Conduite;
using fixture::ReponsePrevue;
using fixture::ServeurModeleTest;

// Token lists of the given identifiers and the sequences over them.
struct Phrases {
    // Two passes: the first fills jetons, the second takes the address of each token for its
    // sequence. A list that still grew could move its tokens and leave the sequences with dangling
    // pointers. As the sequences point into jetons, what a prediction function writes can be read
    // back there.
    explicit Phrases(std::vector<std::vector<int>> const &ids)
    {
        for (auto const &ligne : ids) {
            jetons.emplace_back();
            int position = 0;
            for (int id : ligne) {
                jetons.back().emplace_back(position, position + 1, id, nbk::ChaineN(u"x"));
                ++position;
            }
        }
        for (auto &liste : jetons) {
            SequenceJetons s;
            for (Jeton &j : liste)
                s.Ajoute(&j);
            sequences.Ajoute(s);
        }
    }
    std::vector<std::vector<Jeton>> jetons;
    Interpreteur::Sequences sequences;
};

// One call of the prediction function as the recorder saw it. scores is a copy of nbPositions *
// nbClasses values, row after row, so class c at position p is at p * nbClasses + c.
struct Appel {
    std::size_t nbJetons;
    int nbPositions, nbClasses;
    std::vector<float> scores;
};
// Makes a prediction function that takes notes and leaves the tokens alone. It holds appels by
// reference, so the vector has to outlive it. If the vector is still empty afterwards, no
// prediction was handed over.
FonctionPrediction Enregistre(std::vector<Appel> &appels)
{
    return [&appels](SequenceJetons &jetons, float *scores, int nbPositions, int nbClasses) {
        // The scores are copied because the buffer belongs to the caller. The product is computed
        // in ptrdiff_t, not int; 64 positions of 5 classes are 320 floats.
        appels.push_back({jetons.Taille(), nbPositions, nbClasses,
                          std::vector<float>(scores, scores + static_cast<std::ptrdiff_t>(nbPositions) * nbClasses)});
    };
}

// Settings that reach the test's own server, which must already exist because its port is asked
// for here. The delays, 2 s to connect and 5 s for the exchange, keep a slow machine from turning
// a good case into a time-out.
ReglagesServeurModele Local(ServeurModeleTest const &serveur)
{
    ReglagesServeurModele r;
    r.hote = "127.0.0.1";
    r.port = serveur.Port();
    r.delaiConnexion = std::chrono::milliseconds(2000);
    r.delaiEchange = std::chrono::milliseconds(5000);
    return r;
}

// Joins n copies with commas, none at either end: Repete("0", 3) is "0,0,0". For n = 0 the result
// is empty. The caller adds the comma that links two runs.
std::string Repete(std::string const &motif, int n)
{
    std::string r;
    for (int i = 0; i < n; ++i)
        r += (i ? "," : "") + motif;
    return r;
}

TEST(InterpreteurREST, SizesSettingsAndCopies)
{
    InterpreteurREST const defaut("10.1.2.3");
    EXPECT_EQ(defaut.TailleBatch(), 1);
    EXPECT_EQ(defaut.TailleMaxSequence(), 64);
    EXPECT_EQ(defaut.TailleMaxSequenceTraitsRef(), 0);
    EXPECT_EQ(defaut.Reglages().hote, "10.1.2.3");
    EXPECT_EQ(defaut.Reglages().port, "8501");
    InterpreteurREST copie(defaut);
    EXPECT_EQ(copie.Reglages().hote, "10.1.2.3");
    copie = InterpreteurREST(ReglagesServeurModele{});
    EXPECT_EQ(copie.Reglages().hote, "127.0.0.1");
    EXPECT_EQ(copie.Reglages().delaiConnexion, std::chrono::milliseconds(2000));
    EXPECT_EQ(copie.Reglages().delaiEchange, std::chrono::milliseconds(10000));
    EXPECT_FALSE(copie.Reglages().https);
}

TEST(InterpreteurREST, SettingsFromTheOverrideFile)
{
    QTemporaryDir dossier;
    QString const chemin = dossier.filePath(QStringLiteral("Config.xml"));
    QString const pem = dossier.filePath(QStringLiteral("ac.pem"));
    {
        QFile f(pem);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("-----BEGIN CERTIFICATE-----\n");
    }
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Apart from the zero delay, each field gets a value other than its default, so a setting that
    // was not read shows. Autorites names a file, and the setting must end up with that file's
    // content, not its path.
    f.write(QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Config><ServeurModele>"
                       "<Hote>modeles.example</Hote><Port>9443</Port><Https>1</Https>"
                       "<DelaiConnexion>750</DelaiConnexion><DelaiEchange>0</DelaiEchange><Autorites>") +
            pem.toUtf8() + "</Autorites></ServeurModele></Config>\n");
    f.close();
    // The override is shared state, so lu is built while it stands and it is taken down before the
    // checks. lu keeps what it read, while sansFichier, built afterwards, gets the defaults again.
    Contournement::CreeContournement(UniChaine(chemin));
    ASSERT_TRUE(Contournement::EstValide());
    InterpreteurREST const lu;
    Contournement::DetruitContournement();
    EXPECT_EQ(lu.Reglages().hote, "modeles.example");
    EXPECT_EQ(lu.Reglages().port, "9443");
    EXPECT_TRUE(lu.Reglages().https);
    EXPECT_EQ(lu.Reglages().autoritesPem, "-----BEGIN CERTIFICATE-----\n");
    EXPECT_EQ(lu.Reglages().delaiConnexion, std::chrono::milliseconds(750));
    // Zero is no delay: the default stays.
    EXPECT_EQ(lu.Reglages().delaiEchange, std::chrono::milliseconds(10000));

    InterpreteurREST const sansFichier;
    EXPECT_EQ(sansFichier.Reglages().hote, "127.0.0.1");
    EXPECT_EQ(sansFichier.Reglages().port, "8501");
}

TEST(InterpreteurREST, SendsTheRequestByteForByteAndDecodesTheAnswer)
{
    // A 3-token sequence and one of 70, which sends its first 64 tokens.
    std::vector<int> longue;
    // Token i has identifier 1000 + i, which makes the cut visible: the last one sent is 1063.
    for (int i = 0; i < 70; ++i)
        longue.push_back(1000 + i);
    Phrases p({{101, 7, 102}, longue});
    std::string const corps = R"({"predictions": [[[0.5, 1, -2, 3e2, 4], [1, 2, 3, 4, 5], [9, 8, 7, 6, 5]],)"
                              R"( [[1, 0], [0, 1]]]})";
    ServeurModeleTest serveur(ReponsePrevue{Conduite::Repond, 200, corps, {}});
    InterpreteurREST interp(Local(serveur));
    std::vector<Appel> appels;
    interp.Analyse(p.sequences, Enregistre(appels), 77, false);
    EXPECT_EQ(interp.DerniereErreur(), "");
    EXPECT_EQ(interp.DernierStatut(), 200);

    // input_1 is padded with 0 to 64 identifiers and input_2 marks the real tokens with 1: here 3
    // + 61 = 64 in both lists. The long sequence needs no padding, so its mask is 64 ones.
    std::string ids1 = "101,7,102," + Repete("0", 61);
    std::string masque1 = Repete("1", 3) + "," + Repete("0", 61);
    std::string ids2;
    for (int i = 0; i < 64; ++i)
        ids2 += (i ? "," : "") + std::to_string(1000 + i);
    std::string const corpsAttendu = R"({"instances":[{"input_1":[)" + ids1 + R"(],"input_2":[)" + masque1 +
                                     R"(]},{"input_1":[)" + ids2 + R"(],"input_2":[)" + Repete("1", 64) + "]}]}";
    ASSERT_TRUE(serveur.Requete().has_value());
    auto const &requete = *serveur.Requete();
    // Compared as raw bytes: the order of the headers, the Host without its port and the number in
    // User-Agent all count, and a change to one of them fails here. Content-Length is computed
    // from the expected body, not taken from the request.
    EXPECT_EQ(requete.brute, "POST /v1/models/corr:predict HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                             "User-Agent: Boost.Beast/349\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                             "Content-Length: " +
                                 std::to_string(corpsAttendu.size()) + "\r\n\r\n" + corpsAttendu);
    EXPECT_EQ(requete.corps, corpsAttendu);
    EXPECT_EQ(CorpsRequeteServeurModele(p.sequences), corpsAttendu);

    // 64 positions of C scores, C the width of the first row; rows the answer
    // did not give are zero.
    ASSERT_EQ(appels.size(), 2U);
    EXPECT_EQ(appels[0].nbJetons, 3U);
    EXPECT_EQ(appels[0].nbPositions, 64);
    EXPECT_EQ(appels[0].nbClasses, 5);
    // 64 rows of 5 scores are 320 floats. The answer's three rows fill the first 15, and the other
    // 61 rows stay zero.
    std::vector<float> attendu(64 * 5, 0.0f);
    std::vector<float> const lignes = {0.5f, 1, -2, 300, 4, 1, 2, 3, 4, 5, 9, 8, 7, 6, 5};
    std::copy(lignes.begin(), lignes.end(), attendu.begin());
    EXPECT_EQ(appels[0].scores, attendu);
    // The function gets the whole sequence of 70 tokens but scores for 64 positions, so a
    // prediction function must bound its loop by nbPositions as well as by the number of tokens.
    EXPECT_EQ(appels[1].nbJetons, 70U);
    EXPECT_EQ(appels[1].nbClasses, 2);
    std::vector<float> attendu2(64 * 2, 0.0f);
    // Row 0 is [1, 0] and sets index 0; row 1 is [0, 1] and sets index 1 * 2 + 1 = 3.
    attendu2[0] = 1;
    attendu2[3] = 1;
    EXPECT_EQ(appels[1].scores, attendu2);
}

TEST(InterpreteurREST, RowsOfTheWrongWidthAreCutOrFilled)
{
    // The first row sets three classes: a longer row is cut, a shorter one ends
    // in zeros, and rows past the sequence's tokens are not read.
    Phrases p({{5, 6, 7}});
    // One sequence of three tokens meets two entries, the first with four rows. The string in the
    // fourth row would be refused if it were read, and the entry [[0]] belongs to no sequence.
    // Surplus is accepted, unlike an answer with too few entries.
    std::string const corps = R"({"predictions": [[[1, 2, 3], [4], [5, 6, 7, 8, 9], ["not read"]], [[0]]]})";
    ServeurModeleTest serveur(ReponsePrevue{Conduite::Repond, 200, corps, {}});
    InterpreteurREST interp(Local(serveur));
    std::vector<Appel> appels;
    interp.Analyse(p.sequences, Enregistre(appels), 0, false);
    EXPECT_EQ(interp.DerniereErreur(), "");
    ASSERT_EQ(appels.size(), 1U);
    ASSERT_EQ(appels[0].nbClasses, 3);
    std::vector<float> attendu(64 * 3, 0.0f);
    // [1, 2, 3] fits, [4] becomes 4, 0, 0, and [5, 6, 7, 8, 9] is cut to 5, 6, 7.
    std::vector<float> const lignes = {1, 2, 3, 4, 0, 0, 5, 6, 7};
    std::copy(lignes.begin(), lignes.end(), attendu.begin());
    EXPECT_EQ(appels[0].scores, attendu);
}

TEST(InterpreteurREST, ThePredictionFunctionDecidesTheTokens)
{
    Phrases p({{5, 6, 7}});
    ServeurModeleTest serveur(ReponsePrevue{Conduite::Repond, 200,
                                            R"({"predictions": [[[0, 9, 0], [8, 0, 0], [0, 0, 7]]]})", {}});
    InterpreteurREST interp(Local(serveur));
    // ArgMaxJeton gives each token the index of the highest score in its row: 9 is at index 1, 8
    // at index 0 and 7 at index 2. The results are read from p.jetons, which the sequences point
    // to.
    interp.Analyse(p.sequences, ArgMaxJeton, 0, false);
    EXPECT_EQ(interp.DerniereErreur(), "");
    EXPECT_EQ(p.jetons[0][0].ClasseCorrection(), 1);
    EXPECT_EQ(p.jetons[0][1].ClasseCorrection(), 0);
    EXPECT_EQ(p.jetons[0][2].ClasseCorrection(), 2);
}

// Answers that are not a usable prediction: a recorded failure naming why, the
// status kept, and nothing handed to the prediction function.
TEST(InterpreteurREST, DamagedAnswersAreFailuresThatLeaveTheTokens)
{
    // A good answer for the two sequences of the loop below. Sent with status 500 or 301 it must
    // still fail, so the status decides whatever the body holds.
    std::string const bon = R"({"predictions": [[[1, 2], [3, 4]], [[5, 6]]]})";
    // Well-formed JSON, but nested so deep that a recursive reader without a depth limit could
    // exhaust the stack; it has to come back as an ordinary error.
    std::string profond = R"({"predictions": )" + std::string(10000, '[') + std::string(10000, ']') + "}";
    std::string large = R"({"predictions": [[[)" + Repete("1", 5000) + "]], [[1]]]}";
    std::string enorme = R"({"predictions": [[[1]], [[1]]], "bourrage": ")" + std::string(5000, 'x') + "\"}";
    // statut is what DernierStatut must return: the server's status once an answer was read whole,
    // and 0 when it was cut short, too large, too late or not HTTP. In the range cases, 1e39 and
    // -4e38 are valid JSON and fit a double, but lie beyond the largest float, about 3.4e38.
    struct Cas {
        char const *nom;
        ReponsePrevue reponse;
        char const *raison; // a part of the recorded error
        int statut;
    } const kCas[] = {
        {"server error", {Conduite::Repond, 500, bon, {}}, "error", 500},
        {"not found", {Conduite::Repond, 404, "{}", {}}, "error", 404},
        {"redirect", {Conduite::Repond, 301, bon, {}}, "error", 301},
        {"not JSON", {Conduite::Repond, 200, "predictions", {}}, "not JSON", 200},
        {"cut JSON", {Conduite::Repond, 200, bon.substr(0, bon.size() - 3), {}}, "not JSON", 200},
        {"empty body", {Conduite::Repond, 200, "", {}}, "not JSON", 200},
        {"an array", {Conduite::Repond, 200, "[[[1]], [[1]]]", {}}, "not an object", 200},
        {"no predictions", {Conduite::Repond, 200, R"({"outputs": [[[1]], [[1]]]})", {}}, "predictions", 200},
        {"predictions a number", {Conduite::Repond, 200, R"({"predictions": 3})", {}}, "predictions", 200},
        {"fewer entries", {Conduite::Repond, 200, R"({"predictions": [[[1, 2]]]})", {}}, "1 entries for 2", 200},
        {"entry a number", {Conduite::Repond, 200, R"({"predictions": [5, [[1]]]})", {}}, "entry 0", 200},
        {"entry empty", {Conduite::Repond, 200, R"({"predictions": [[[1]], []]})", {}}, "entry 1", 200},
        {"first row empty", {Conduite::Repond, 200, R"({"predictions": [[[]], [[1]]]})", {}}, "no scores", 200},
        {"row a number", {Conduite::Repond, 200, R"({"predictions": [[[1, 2], 3], [[1]]]})", {}}, "row 1", 200},
        {"a string score", {Conduite::Repond, 200, R"({"predictions": [[[1, "2"]], [[1]]]})", {}}, "number", 200},
        {"a null score", {Conduite::Repond, 200, R"({"predictions": [[[1]], [[null]]]})", {}}, "number", 200},
        {"above float range", {Conduite::Repond, 200, R"({"predictions": [[[1, 1e39]], [[1]]]})", {}}, "range", 200},
        {"below float range", {Conduite::Repond, 200, R"({"predictions": [[[1]], [[-4e38]]]})", {}}, "range", 200},
        {"too many classes", {Conduite::Repond, 200, large, {}}, "5000 classes", 200},
        {"nested 10,000 deep", {Conduite::Repond, 200, profond, {}}, "not JSON", 200},
        {"body over the limit", {Conduite::Repond, 200, enorme, {}}, "larger than 4096", 0},
        {"cut short", {Conduite::Tronque, 200, bon, {}}, "no complete answer", 0},
        {"closed unanswered", {Conduite::FermeSansRepondre, 200, "", {}}, "no complete answer", 0},
        {"silent", {Conduite::Muet, 200, "", {}}, "time-out", 0},
        {"not HTTP", {Conduite::Repond, 200, "", std::string("SSH-2.0-OpenSSH\r\n\r\n")}, "no complete answer", 0},
        {"headers without end", {Conduite::Repond, 200, "", "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n"},
         "no complete answer", 0},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        Phrases p({{1, 2}, {3}});
        ServeurModeleTest serveur(c.reponse);
        ReglagesServeurModele r = Local(serveur);
        // The small limit is for this case alone. The answer of 5000 classes is longer than 4096
        // bytes too, with its 5000 ones and 4999 commas, and would fail for its size instead of
        // its class count.
        if (c.reponse.corps == enorme)
            r.tailleMaxReponse = 4096;
        // The silent server makes the client wait out the whole delay, so that case gets 150 ms.
        // The others keep 5 s so that they fail for their own reason and not by time-out.
        r.delaiEchange = std::chrono::milliseconds(c.reponse.conduite == Conduite::Muet ? 150 : 5000);
        InterpreteurREST interp(r);
        std::vector<Appel> appels;
        interp.Analyse(p.sequences, Enregistre(appels), 0, false);
        EXPECT_NE(interp.DerniereErreur().find(c.raison), std::string::npos) << interp.DerniereErreur();
        EXPECT_EQ(interp.DernierStatut(), c.statut);
        // This holds even where the bad value is in the second entry, as with the null score: both
        // entries are checked before the first is handed over.
        EXPECT_TRUE(appels.empty());
        // The request went out whole in every case.
        ASSERT_TRUE(serveur.Requete().has_value());
        EXPECT_EQ(serveur.Requete()->corps, CorpsRequeteServeurModele(p.sequences));
    }
}

TEST(InterpreteurREST, ASuccessAfterAFailureClearsTheError)
{
    Phrases p(std::vector<std::vector<int>>{{1}});
    InterpreteurREST interp;
    {
        ServeurModeleTest serveur(ReponsePrevue{Conduite::Repond, 503, "{}", {}});
        interp = InterpreteurREST(Local(serveur));
        interp.Analyse(p.sequences, ArgMaxJeton, 0, false);
        EXPECT_FALSE(interp.DerniereErreur().empty());
        EXPECT_EQ(interp.DernierStatut(), 503);
    }
    ServeurModeleTest serveur(ReponsePrevue{Conduite::Repond, 200, R"({"predictions": [[[0, 1]]]})", {}});
    // The second server listens on a port of its own, so the old settings are taken over with the
    // port alone changed.
    ReglagesServeurModele r = interp.Reglages();
    r.port = serveur.Port();
    interp = InterpreteurREST(r);
    interp.Analyse(p.sequences, ArgMaxJeton, 0, false);
    EXPECT_EQ(interp.DerniereErreur(), "");
    EXPECT_EQ(p.jetons[0][0].ClasseCorrection(), 1);
}

TEST(InterpreteurREST, NoServerIsAFailureWithoutACall)
{
    std::string port;
    {
        // A port just released: nothing listens there.
        boost::asio::io_context contexte;
        boost::asio::ip::tcp::acceptor a(contexte, {boost::asio::ip::make_address("127.0.0.1"), 0});
        port = std::to_string(a.local_endpoint().port());
    }
    Phrases p({{1, 2}});
    InterpreteurREST interp("127.0.0.1", port);
    std::vector<Appel> appels;
    interp.Analyse(p.sequences, Enregistre(appels), 0, false);
    EXPECT_NE(interp.DerniereErreur().find("no connection"), std::string::npos) << interp.DerniereErreur();
    EXPECT_EQ(interp.DernierStatut(), 0);
    EXPECT_TRUE(appels.empty());
}

TEST(InterpreteurREST, PlainHttpOnlyOnThisMachine)
{
    // Another address of the 127 block counts as well as the usual one, and ::1 passes with or
    // without brackets. An IPv4 address mapped into IPv6 gains nothing by its form, nor does a
    // name that merely begins with localhost.
    struct Cas {
        char const *hote;
        bool bouclage;
    } const kCas[] = {
        {"127.0.0.1", true},   {"127.4.5.6", true},   {"::1", true},          {"[::1]", true},
        {"localhost", true},   {"10.0.0.1", false},   {"192.168.1.20", false}, {"::ffff:8.8.8.8", false},
        {"modeles.example", false}, {"localhost.example", false}, {"", false},
    };
    for (Cas const &c : kCas)
        EXPECT_EQ(EstHoteBouclage(c.hote), c.bouclage) << c.hote;

    // Refused before any connection is tried, so nothing waits on the address.
    ReglagesServeurModele r;
    r.hote = "192.0.2.1";
    // With a minute allowed for connecting, an attempt that was made after all could show as a
    // long stall.
    r.delaiConnexion = std::chrono::milliseconds(60000);
    InterpreteurREST interp(r);
    Phrases p(std::vector<std::vector<int>>{{1}});
    std::vector<Appel> appels;
    interp.Analyse(p.sequences, Enregistre(appels), 0, false);
    EXPECT_NE(interp.DerniereErreur().find("https"), std::string::npos) << interp.DerniereErreur();
    EXPECT_TRUE(appels.empty());
}

// HTTPS to a server whose certificate the test mints: accepted with its
// authority as trust anchor, refused without it or for another name.
TEST(InterpreteurREST, HttpsChecksThePeer)
{
    using namespace certificats_test;
    // ac signs local and autre; inconnue signs neither. local names both localhost and the
    // loopback address, autre only a name that the client does not ask for.
    Identite const ac = Mint(Modele("Autorite essais", true, ""));
    Identite const local = Mint(Modele("serveur", false, "serverAuth", "DNS:localhost,IP:127.0.0.1"), &ac);
    Identite const autre = Mint(Modele("autre", false, "serverAuth", "DNS:autre.example"), &ac);
    Identite const inconnue = Mint(Modele("Autre autorite", true, ""));
    auto contexte = [](Identite const &id) {
        auto tls = std::make_shared<boost::asio::ssl::context>(boost::asio::ssl::context::tls_server);
        // buffer() refers to the strings without copying them, so they are held in named variables
        // while the context reads them.
        std::string const cert = id.Pem(), cle = id.PemCle();
        tls->use_certificate(boost::asio::buffer(cert), boost::asio::ssl::context::pem);
        tls->use_private_key(boost::asio::buffer(cle), boost::asio::ssl::context::pem);
        return tls;
    };
    struct Cas {
        char const *nom;
        Identite const *serveur;
        std::string ancres;
        char const *hote;
        bool reussit;
    } const kCas[] = {
        {"trusted, by address", &local, ac.Pem(), "127.0.0.1", true},
        {"trusted, by name", &local, ac.Pem(), "localhost", true},
        {"another authority", &local, inconnue.Pem(), "127.0.0.1", false},
        {"the system's anchors", &local, "", "127.0.0.1", false},
        {"another name", &autre, ac.Pem(), "127.0.0.1", false},
    };
    std::string const corps = R"({"predictions": [[[0, 3]]]})";
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        ServeurModeleTest serveur(ReponsePrevue{Conduite::Repond, 200, corps, {}}, contexte(*c.serveur));
        ReglagesServeurModele r = Local(serveur);
        // The host asked for is also the name the certificate is checked against. That is why
        // autre fails although the given authority signed it.
        r.hote = c.hote;
        r.https = true;
        r.autoritesPem = c.ancres;
        InterpreteurREST interp(r);
        Phrases p(std::vector<std::vector<int>>{{4}});
        std::vector<Appel> appels;
        interp.Analyse(p.sequences, Enregistre(appels), 0, false);
        if (c.reussit) {
            EXPECT_EQ(interp.DerniereErreur(), "");
            ASSERT_EQ(appels.size(), 1U);
            EXPECT_EQ(appels[0].scores[1], 3.0f);
            ASSERT_TRUE(serveur.Requete().has_value());
            EXPECT_EQ(serveur.Requete()->cible, "/v1/models/corr:predict");
        } else {
            EXPECT_NE(interp.DerniereErreur().find("secure connection"), std::string::npos)
                << interp.DerniereErreur();
            EXPECT_TRUE(appels.empty());
            // Nothing of the text went to an unchecked peer.
            EXPECT_FALSE(serveur.Requete().has_value());
        }
    }
    // Unreadable anchors are a failure, not a fall-back to no check.
    ReglagesServeurModele r;
    r.https = true;
    // PEM in form, but the content is no certificate. The error must be about the anchors, so it
    // has to be raised whether or not something listens on the default port.
    r.autoritesPem = "-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n";
    InterpreteurREST interp(r);
    Phrases p(std::vector<std::vector<int>>{{4}});
    interp.Analyse(p.sequences, ArgMaxJeton, 0, false);
    EXPECT_NE(interp.DerniereErreur().find("trust anchors"), std::string::npos) << interp.DerniereErreur();
}

// The answer reader on every cut of a good answer and on damaged bytes: a
// failure with a reason, or an answer handed over whole, never a crash.
TEST(LisReponseServeurModele, TruncatedAndDamagedBodies)
{
    std::string const bon = R"({"predictions": [[[1.5, -2], [3, 4e-3]], [[5, 6], [7, 8], [9, 10]]]})";
    int nbAppels = 0;
    FonctionPrediction const compte = [&nbAppels](SequenceJetons &, float *, int n, int c) {
        EXPECT_EQ(n, 64);
        EXPECT_EQ(c, 2);
        ++nbAppels;
    };
    // Runs over each proper prefix, from the empty text to the answer without its last brace. No
    // proper prefix of a JSON object is complete, so all must fail.
    for (std::size_t n = 0; n < bon.size(); ++n) {
        Phrases p({{1, 2}, {3, 4, 5}});
        std::string erreur;
        std::string const coupe = bon.substr(0, n);
        EXPECT_FALSE(LisReponseServeurModele(coupe, p.sequences, compte, erreur)) << coupe;
        EXPECT_FALSE(erreur.empty());
    }
    // Even a cut after the complete first entry brings no call: the calls start only once the
    // whole body has been accepted.
    EXPECT_EQ(nbAppels, 0);
    {
        Phrases p({{1, 2}, {3, 4, 5}});
        std::string erreur;
        EXPECT_TRUE(LisReponseServeurModele(bon, p.sequences, compte, erreur)) << erreur;
        EXPECT_EQ(nbAppels, 2);
    }
    // The fixed seed gives the same damage in each run, so a failing case can be repeated.
    std::mt19937 hasard(104);
    for (int essai = 0; essai < 2000; ++essai) {
        std::string abime = bon;
        for (int k = 0; k < 3; ++k)
            abime[hasard() % abime.size()] = static_cast<char>(hasard() % 256);
        Phrases p({{1, 2}, {3, 4, 5}});
        std::string erreur;
        int avant = nbAppels;
        // The width is not checked here: a comma written over the point of 1.5 makes the first row
        // [1, 5, -2], three scores wide, and the answer may still be usable. The 64 positions do
        // not depend on the answer.
        FonctionPrediction const quelconque = [&nbAppels](SequenceJetons &, float *, int n, int) {
            EXPECT_EQ(n, 64);
            ++nbAppels;
        };
        bool const lu = LisReponseServeurModele(abime, p.sequences, quelconque, erreur);
        EXPECT_EQ(lu, erreur.empty());
        // The calls come in pairs: 2 for an accepted answer, one per sequence, and 0 for a refused
        // one. A single call would mean that half an answer was handed over.
        EXPECT_EQ(nbAppels - avant, lu ? 2 : 0);
    }
    // No sequence: any object with an array of predictions will do.
    Interpreteur::Sequences aucune;
    std::string erreur;
    EXPECT_TRUE(LisReponseServeurModele(R"({"predictions": []})", aucune, compte, erreur));
}

} // namespace
