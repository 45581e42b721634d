// The pronunciation player: the sound checks as a table; the queue, its order
// and the chaining at the end of each sound; every error row with its two
// journal lines and one message box; the local voice with the real espeak-ng
// and with stand-in programs that fail, hang, print nothing or print options;
// downloads from a local HTTPS server (a WAV, a 404, an untrusted certificate, a
// refused connection, a stalled body, wrong contents); stop meaning silence; and
// the real media player playing a spoken word and a served WAV to their end.

#include <gtest/gtest.h>

#include <memory>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include "Quorvel/online-account/ServicePrononciation.h"
#include "Quorvel/shell-windows/GestionnaireLecturePrononciation.h"
#include "Quorvel/shell-windows/LecteurAudio.h"
#include "Quorvel/shell-windows/SynthetiseurVoix.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/StockageReponse.h"
#include "libnetkit/http/ConnexionInternetQt.h"
#include "libnetkit/tests/serveurs/ServeurHttpTest.h"

namespace {

using serveurs_test::Reponse;
using serveurs_test::ServeurHttpTest;

// A short valid WAV: 16-bit mono 8 kHz, n samples of silence.
QByteArray WavEssai(int echantillons = 400, bool tailleDeFlux = false)
{
    // WAV fields are little-endian, so the lowest byte comes first: 836 (0x344) is written 44 03
    // 00 00.
    auto u32 = [](uint32_t v) {
        QByteArray o(4, '\0');
        for (int i = 0; i < 4; ++i)
            o[i] = char((v >> (8 * i)) & 0xFF);
        return o;
    };
    auto u16 = [](uint16_t v) { return QByteArray(1, char(v & 0xFF)) + QByteArray(1, char(v >> 8)); };
    QByteArray const donnees(echantillons * 2, '\0');
    // The RIFF size counts everything after its own field: 36 header bytes plus the samples, so
    // 836 for 400 samples. The stream form declares huge sizes whatever the data holds, as a
    // program writing to a pipe can't know the length in advance, and keeps the same gap of 36
    // between the two fields.
    QByteArray wav = "RIFF" + u32(tailleDeFlux ? 0x7FFFF024u : uint32_t(36 + donnees.size())) + "WAVE";
    // The fields must agree with each other: 8000 samples per second times 2 bytes gives the
    // 16000, and one mono 16-bit sample gives the block of 2. The format code 1 is plain PCM.
    wav += "fmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(16000) + u16(2) + u16(16);
    wav += "data" + u32(tailleDeFlux ? 0x7FFFF000u : uint32_t(donnees.size())) + donnees;
    return wav;
}

// One body with the content type it is served under and the verdict expected. An empty type stands
// for a response that declares none.
struct CasAudio {
    char const *nom;
    QByteArray donnees;
    char const *type;
    eDiagnosticAudio attendu;
};

TEST(VerificationAudio, ChaqueSorteDeReponse)
{
    // The header still announces 800 bytes of samples, while 300 of the 844 bytes in the file are
    // gone.
    QByteArray tronque = WavEssai(400);
    tronque.chop(300);
    QByteArray sansFormat = WavEssai(10);
    // Offset 12 holds the identifier of the format chunk. Renaming it leaves a well-formed chunk
    // list with no format in it.
    sansFormat.replace(12, 4, "junk");
    // Bodies with zero bytes are given an explicit length, since the plain constructor would stop
    // at the first zero. The declared type can only rule a sound out: a valid WAV served as
    // text/html is refused, but one with no type or a generic one is accepted on its contents.
    CasAudio const cas[] = {
        {"wav", WavEssai(), "audio/wav", eDiagnosticAudio::Valide},
        {"wav_sans_type", WavEssai(), "", eDiagnosticAudio::Valide},
        {"wav_octets", WavEssai(), "application/octet-stream", eDiagnosticAudio::Valide},
        {"wav_de_flux", WavEssai(100, true), "", eDiagnosticAudio::Valide},
        {"vide", QByteArray(), "audio/wav", eDiagnosticAudio::Vide},
        {"wav_sans_echantillon", WavEssai(0), "", eDiagnosticAudio::Vide},
        {"wav_tronque", tronque, "audio/wav", eDiagnosticAudio::Tronque},
        {"en_tete_seul", QByteArray("RIFF\x24\0\0\0", 8), "", eDiagnosticAudio::Tronque},
        {"riff_pas_wave", QByteArray("RIFF\x04\0\0\0AVI LIST", 16), "", eDiagnosticAudio::PasAudio},
        {"wav_sans_format", sansFormat, "", eDiagnosticAudio::PasAudio},
        {"html", QByteArray("<html><body>404</body></html>"), "text/html", eDiagnosticAudio::PasAudio},
        {"wav_servi_en_html", WavEssai(), "text/html; charset=utf-8", eDiagnosticAudio::PasAudio},
        {"texte", QByteArray("bonjour"), "", eDiagnosticAudio::PasAudio},
        {"mp3_id3", QByteArray("ID3\x04\0\0\0\0\0\0", 10), "audio/mpeg", eDiagnosticAudio::Valide},
        {"mp3_trame", QByteArray("\xFF\xFB\x90\x64", 4), "audio/mpeg", eDiagnosticAudio::Valide},
        {"ogg", QByteArray("OggS\0\x02", 6), "audio/ogg", eDiagnosticAudio::Valide},
        {"trop_grand", QByteArray(int(kTailleMaxAudio) + 1, 'x'), "audio/wav", eDiagnosticAudio::TropGrand},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The check takes its bytes by non-const reference and may rewrite the sizes in them, so
        // it works on a copy.
        QByteArray donnees = c.donnees;
        EXPECT_EQ(VerifieAudio(donnees, QString::fromLatin1(c.type)), c.attendu);
    }
    // A stream's sizes are written in.
    QByteArray flux = WavEssai(100, true);
    ASSERT_EQ(VerifieAudio(flux, QString()), eDiagnosticAudio::Valide);
    // 100 samples make 200 bytes: the RIFF size becomes 36 + 200 = 236 (0xEC) and the data size
    // 200 (0xC8), in place of the stream's huge values.
    EXPECT_EQ(flux.mid(4, 4), QByteArray("\xEC\0\0\0", 4));
    EXPECT_EQ(flux.mid(40, 4), QByteArray("\xC8\0\0\0", 4));
}

TEST(VerificationAudio, UnWavCoupeOuAbimeNEstJamaisLuHorsDeSesOctets)
{
    QByteArray const entier = WavEssai(64);
    // Cut at every length: never valid before the data chunk has its samples.
    for (qsizetype n = 0; n < entier.size(); ++n) {
        // The whole file is 44 + 128 = 172 bytes, so the cuts run from 0 to 171. Even one missing
        // byte must rule out a valid verdict.
        SCOPED_TRACE(n);
        QByteArray coupe = entier.left(n);
        eDiagnosticAudio const d = VerifieAudio(coupe, QString());
        EXPECT_NE(d, eDiagnosticAudio::Valide);
    }
    // Every byte of the header set to each of a few values: any answer, within bounds
    // (the sanitizers watch the reads).
    for (qsizetype i = 0; i < 44; ++i)
        for (char v : {'\0', '\x01', '\x7F', '\x80', '\xFF'}) {
            // A fresh copy for each value, so that a single header byte is wrong at a time and no
            // size rewritten by the previous check is carried over.
            QByteArray abime = entier;
            abime[i] = v;
            (void)VerifieAudio(abime, QString());
            // Cutting 3 bytes also leaves half of a 16-bit sample at the end, on top of the
            // damaged header.
            abime.chop(3);
            (void)VerifieAudio(abime, QString());
        }
}

// An address is a language, a slash and a percent-encoded text. The parser maps the language to a
// voice name (en gives en-us), decodes the text, turns control characters into spaces, and refuses
// unknown languages, blank or overlong texts and other schemes.
TEST(AdresseVoix, LangueTexteEtRefus)
{
    struct Cas {
        char const *nom;
        QString adresse;
        bool accepte;
        char const *voix;
        QString texte;
    } const cas[] = {
        {"francais", QStringLiteral("quorvel-voix:fr/maison"), true, "fr", QStringLiteral("maison")},
        {"anglais", QStringLiteral("quorvel-voix:en/house"), true, "en-us", QStringLiteral("house")},
        {"britannique", QStringLiteral("quorvel-voix:en-GB/colour"), true, "en-gb", QStringLiteral("colour")},
        {"encode", QStringLiteral("quorvel-voix:fr/km%2Fh%20%3F%23%25"), true, "fr", QStringLiteral("km/h ?#%")},
        {"controles", QStringLiteral("quorvel-voix:fr/a%01b%0Ac"), true, "fr", QStringLiteral("a b c")},
        {"option", QStringLiteral("quorvel-voix:fr/--help"), true, "fr", QStringLiteral("--help")},
        {"vide", QStringLiteral("quorvel-voix:fr/"), false, "", QString()},
        {"blancs", QStringLiteral("quorvel-voix:fr/%20%09"), false, "", QString()},
        {"sans_langue", QStringLiteral("quorvel-voix:"), false, "", QString()},
        {"langue_inconnue", QStringLiteral("quorvel-voix:de/Haus"), false, "", QString()},
        {"trop_long", QStringLiteral("quorvel-voix:fr/") + QString(10000, QLatin1Char('a')), false, "", QString()},
        {"autre_scheme", QStringLiteral("https://x/fr/maison"), false, "", QString()},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        QString voix;
        QString texte;
        EXPECT_EQ(AnalyseAdresseVoix(c.adresse, voix, texte), c.accepte);
        // The two outputs are checked only for accepted addresses. After a refusal nothing is
        // expected of them.
        if (c.accepte) {
            EXPECT_EQ(voix, QString::fromLatin1(c.voix));
            EXPECT_EQ(texte, c.texte);
        }
    }
}

// The player stand-in: records what it is given; the test reports statuses and errors.
class LecteurAudioFactice : public LecteurAudioAbs {
public:
    // Each load is kept in order, so a test can tell both how many sounds reached the player and
    // which ones.
    void ChargeDepuisMemoire(QByteArray const &donnees) override { charges.append(donnees); }
    void Joue() override
    {
        ++lectures;
        etat = QMediaPlayer::PlayingState;
    }
    void Arrete() override
    {
        ++arrets;
        etat = QMediaPlayer::StoppedState;
    }
    QMediaPlayer::PlaybackState DonneEtatLecture() const override { return etat; }
    // Plays the part of a sound reaching its end, which is what makes the manager move on to the
    // next item. The recorded state is left as it was.
    void FinDuSon() { emit SignalStatutMedia(QMediaPlayer::EndOfMedia); }

    QList<QByteArray> charges;
    int lectures = 0;
    int arrets = 0;
    QMediaPlayer::PlaybackState etat = QMediaPlayer::StoppedState;
};

// The journal of the test. Lignes gives the pronunciation lines written since
// the last call and starts a fresh journal. The black box writes UTF-8.
class BoiteNoirePrononciation {
public:
    // The journal is global to the process, so only one of these objects can be in use at a time.
    BoiteNoirePrononciation() { Nouvelle(); }
    // The journal is closed here, before the members go and the temporary directory is removed
    // from under it.
    ~BoiteNoirePrononciation() { RoutinesGeneralesQt::DetruitBoiteNoirePermanente(); }
    QStringList Lignes()
    {
        // The journal is closed first, so that everything written is in the files before they are
        // read.
        RoutinesGeneralesQt::DetruitBoiteNoirePermanente();
        QStringList lignes;
        QDir const dossierJournal(dossierCourant);
        for (QString const &f : dossierJournal.entryList(QDir::Files, QDir::Name)) {
            QFile fichier(dossierJournal.filePath(f));
            fichier.open(QIODevice::ReadOnly);
            QString const texte = QString::fromUtf8(fichier.readAll());
            for (QString const &l : texte.split(QLatin1Char('\n')))
                if (l.contains(QStringLiteral("[Prononciation]")))
                    lignes.append(l.mid(l.indexOf(QStringLiteral("[Prononciation]"))).trimmed());
        }
        // Reading uses the lines up: a second call returns only what was written after the first.
        Nouvelle();
        return lignes;
    }

private:
    void Nouvelle()
    {
        // Each journal gets a directory with a new number, so lines already returned cannot show
        // up again.
        dossierCourant = QDir(dossier.path()).filePath(QString::number(++numero));
        QDir().mkpath(dossierCourant);
        RoutinesGeneralesQt::InitBoiteNoirePermanenteAvecChemin(
            UniChemin(QDir(dossierCourant).filePath(QStringLiteral("Boite.txt"))));
    }

    QTemporaryDir dossier;
    QString dossierCourant;
    int numero = 0;
};

// The texts are compared whole with the alert and with the journal, so they must match the
// product's wording to the character, including the typographic apostrophe.
QString const kMsgLecture = QStringLiteral("Une erreur est survenue lors de la lecture de l’audio.");
QString const kExplLecture = QStringLiteral("Veuillez vérifier que votre ordinateur peut correctement lire des fichiers audios.");
QString const kMsgService = QStringLiteral("Impossible d’accéder au service de prononciation.");
QString const kMsgDonnees = QStringLiteral("Impossible de récupérer les données de prononciation.");
QString const kMsgConnexion = QStringLiteral("Impossible d’établir une connexion.");
QString const kExplConnexion = QStringLiteral("Veuillez vous assurer que votre ordinateur est connecté à Internet.");
QString const kMsgErreur = QStringLiteral("Une erreur est survenue.");
QString const kExplPlusTard = QStringLiteral("Veuillez réessayer plus tard.");

class Prononciation : public ::testing::Test {
protected:
    static void SetUpTestSuite() { serveurs_test::Approuve(); }
    void SetUp() override
    {
        ConnexionInternetQt::MetsProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        ConnexionInternetQt::Initialise(UniChaine(dossierHsts.path()), false);
        // The service address is global. While it is empty, names added for the service turn into
        // local voice addresses instead of downloads.
        MetsUrlServicePrononciation(UniChaine());
        auto faux = std::make_unique<LecteurAudioFactice>();
        // The raw pointer is taken before the player is moved into the manager. It stays valid
        // until the manager is reset.
        lecteur = faux.get();
        gestionnaire = std::make_unique<GestionnaireLecturePrononciation>(std::move(faux));
    }
    void TearDown() override
    {
        // The manager goes first, so that no download or voice of its own is still running when
        // the connection layer is cleaned up.
        gestionnaire.reset();
        MetsUrlServicePrononciation(UniChaine());
        ConnexionInternetQt::NettoieFermeture();
        StockageReponse::LibereSingletons();
    }
    // Waits for the alerts or the loads to reach the count, or the delay.
    bool AttendsAlertes(int n, int ms = 10000)
    {
        // qWaitFor runs the event loop while it waits, which the asynchronous downloads and
        // processes need. It returns false if the count isn't reached in time.
        return QTest::qWaitFor([&] { return int(crochet.Alertes().size()) >= n; }, ms);
    }
    bool AttendsCharges(int n, int ms = 10000)
    {
        return QTest::qWaitFor([&] { return lecteur->charges.size() >= n; }, ms);
    }
    // A stand-in voice program: a shell script of the test.
    QString Programme(QByteArray const &corps)
    {
        // Each script gets a file name of its own, so a new one does not overwrite a program that
        // may still be running.
        QString const chemin = dossierProgrammes.filePath(QStringLiteral("voix%1").arg(++programmes));
        QFile f(chemin);
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\n" + corps + "\n");
        // Closed before it is run: the contents must be on disk, and Linux refuses to execute a
        // file that is still open for writing.
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return chemin;
    }
    void VerifieLigneErreur(QString const &message, QString const &explication, QString const &detail)
    {
        // Exactly one alert is expected since the hook was last emptied, so a test that loops over
        // cases must call Vide() before each one.
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        AlerteInterceptee const &a = crochet.Alertes().front();
        EXPECT_EQ(a.message, message);
        EXPECT_EQ(a.explication, explication);
        // This uses up the journal, so the helper is called once per error. The first line must
        // repeat the alert's text and the second give the technical detail.
        QStringList const lignes = boite.Lignes();
        ASSERT_EQ(lignes.size(), 2) << lignes.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(lignes[0], QStringLiteral("[Prononciation] ") + message + QLatin1Char(' ') + explication);
        EXPECT_EQ(lignes[1], QStringLiteral("[Prononciation] ") + detail);
        // An error drops the whole queue, including sounds that were waiting behind the one that
        // failed.
        EXPECT_TRUE(gestionnaire->DonneFile().isEmpty());
    }

    QTemporaryDir dossierHsts;
    QTemporaryDir dossierProgrammes;
    int programmes = 0;
    BoiteNoirePrononciation boite;
    CrochetAlertes crochet;
    LecteurAudioFactice *lecteur = nullptr;
    std::unique_ptr<GestionnaireLecturePrononciation> gestionnaire;
};

struct CasErreurLecteur {
    char const *nom;
    QMediaPlayer::Error erreur;
    QString message;
    QString explication;
};

TEST_F(Prononciation, ChaqueErreurDuLecteurDonneSaLigne)
{
    CasErreurLecteur const cas[] = {
        {"ressource", QMediaPlayer::ResourceError, kMsgLecture, kExplLecture},
        {"format", QMediaPlayer::FormatError, kMsgService, kExplPlusTard},
        {"reseau", QMediaPlayer::NetworkError, kMsgErreur, kExplPlusTard},
        {"acces", QMediaPlayer::AccessDeniedError, kMsgErreur, kExplPlusTard},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        crochet.Vide();
        // The sound is queued but not started, so no request is made. It is there so that the
        // helper can see the queue being emptied by the error.
        gestionnaire->AjouteFichierALire(QStringLiteral("https://127.0.0.1:1/a.wav"));
        emit lecteur->SignalErreurMedia(c.erreur);
        // The detail ends with the numeric value of the Qt error, so ResourceError gives
        // \"MediaPlayer 1\" and FormatError \"MediaPlayer 2\".
        VerifieLigneErreur(c.message, c.explication, QStringLiteral("MediaPlayer %1").arg(int(c.erreur)));
    }
}

TEST_F(Prononciation, ErreurZeroArreteSansMessage)
{
    gestionnaire->AjouteFichierALire(QStringLiteral("https://127.0.0.1:1/a.wav"));
    gestionnaire->AjouteFichierALire(QStringLiteral("https://127.0.0.1:1/b.wav"));
    // Read just before the error, so that only the stop caused by it is counted.
    int const arrets = lecteur->arrets;
    // An error signal carrying NoError still stops the player and empties the queue, but there is
    // nothing to tell the user or the journal.
    emit lecteur->SignalErreurMedia(QMediaPlayer::NoError);
    EXPECT_TRUE(gestionnaire->DonneFile().isEmpty());
    EXPECT_EQ(lecteur->arrets, arrets + 1);
    EXPECT_TRUE(crochet.Alertes().empty());
    EXPECT_TRUE(boite.Lignes().isEmpty());
}

struct CasErreurReseau {
    char const *nom;
    ReponseRequete::eErreurRequete erreur;
    QString message;
    QString explication;
};

TEST_F(Prononciation, ChaqueErreurReseauDonneSaLigne)
{
    CasErreurReseau const cas[] = {
        {"refusee", ReponseRequete::eConnexionRefusee, kMsgService, kExplPlusTard},
        {"introuvable", ReponseRequete::eContenuIntrouvable, kMsgDonnees, kExplPlusTard},
        {"tls", ReponseRequete::eEchecSSL, kMsgDonnees, kExplPlusTard},
        {"inconnue", ReponseRequete::eErreurReseauInconnue, kMsgConnexion, kExplConnexion},
        {"hote", ReponseRequete::eHoteIntrouvable, kMsgConnexion, kExplConnexion},
        {"autre", ReponseRequete::eAutreErreur, kMsgErreur, kExplPlusTard},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        crochet.Vide();
        gestionnaire->AjouteFichierALire(QStringLiteral("https://127.0.0.1:1/a.wav"));
        // The handler is called directly, with no HTTP answer received, hence the status 0 in the
        // detail.
        gestionnaire->PriseErreurReseau(c.erreur);
        VerifieLigneErreur(c.message, c.explication, QStringLiteral("Erreur Réseau 0"));
    }
    crochet.Vide();
    // The no-error value must be ignored, or a successful download would end with a message.
    gestionnaire->PriseErreurReseau(ReponseRequete::eAucuneErreur);
    EXPECT_TRUE(crochet.Alertes().empty());
}

TEST_F(Prononciation, LeSecondSonEstDemandeQuandLePremierSeTermine)
{
    ServeurHttpTest serveur(ServeurHttpTest::Mode::Https);
    Reponse wav;
    wav.entetes = {{"Content-Type", "audio/wav"}};
    wav.corps = WavEssai(100);
    serveur.Scripte("/a.wav", wav);
    // The two sounds differ in length, so the bytes loaded show which one was played.
    wav.corps = WavEssai(200);
    serveur.Scripte("/b.wav", wav);
    // Stopping a manager that plays nothing must be harmless.
    gestionnaire->ArreteLecture();
    gestionnaire->AjouteFichierALire(serveur.Url(QStringLiteral("/a.wav")));
    gestionnaire->AjouteFichierALire(serveur.Url(QStringLiteral("/b.wav")));
    gestionnaire->DemarreLecture();
    ASSERT_TRUE(AttendsCharges(1));
    EXPECT_EQ(lecteur->charges[0], WavEssai(100));
    EXPECT_EQ(lecteur->lectures, 1);
    // Gives a second request time to arrive if the manager were to fetch ahead. Only one must have
    // been made until the first sound ends.
    QTest::qWait(200);
    ASSERT_EQ(serveur.Requetes().size(), 1);
    EXPECT_EQ(serveur.Requetes().first().Entete("User-Agent"), QByteArray("Quorvel"));
    lecteur->FinDuSon();
    ASSERT_TRUE(AttendsCharges(2));
    EXPECT_EQ(lecteur->charges[1], WavEssai(200));
    EXPECT_EQ(serveur.Requetes().size(), 2);
    EXPECT_EQ(serveur.Requetes()[1].chemin, QByteArray("/b.wav"));
    // The end of the last sound finds an empty queue, and nothing more may be loaded.
    lecteur->FinDuSon();
    QTest::qWait(100);
    EXPECT_EQ(lecteur->charges.size(), 2);
    EXPECT_TRUE(crochet.Alertes().empty());
}

TEST_F(Prononciation, LeNomAjouteALaBaseEstEncodeParSegment)
{
    ServeurHttpTest serveur(ServeurHttpTest::Mode::Https);
    MetsUrlServicePrononciation(UniChaine(serveur.Url(QStringLiteral("/prononciation/"))));
    // Only the first slash separates the language from the word. The one in km/h becomes %2F, as
    // it would otherwise start a new path segment, and an unencoded ? or # would cut the path
    // short.
    gestionnaire->AjouteFichierServiceALire(QStringLiteral("fr/km/h ?#%"));
    EXPECT_EQ(gestionnaire->DonneFile().first(),
              serveur.Url(QStringLiteral("/prononciation/fr/km%2Fh%20%3F%23%25")));
    gestionnaire->DemarreLecture();
    // The path is also checked as the server received it, since encoding a second time or decoding
    // on the way would leave the queued address correct and the request wrong.
    ASSERT_EQ(serveur.AttendsRequetes(1).size(), 1);
    EXPECT_EQ(serveur.Requetes().first().chemin, QByteArray("/prononciation/fr/km%2Fh%20%3F%23%25"));
    // Unscripted: a 404.
    ASSERT_TRUE(AttendsAlertes(1));
    // Here the server did answer, so the detail carries its status instead of 0.
    VerifieLigneErreur(kMsgDonnees, kExplPlusTard, QStringLiteral("Erreur Réseau 404"));
}

struct CasReponseServie {
    char const *nom;
    Reponse reponse;
    QString message;
};

// The checks made on a finished download must stop these bodies before they reach the player. They
// are reported as the player's format error, number 2, although the player was not involved.
TEST_F(Prononciation, LesReponsesQuiNeSontPasDuSonDonnentUneLigne)
{
    auto reponse = [](QByteArray type, QByteArray corps, bool tronquee = false) {
        Reponse r;
        // An empty type sends no Content-Type header at all, which leaves the decision to the
        // contents.
        if (!type.isEmpty())
            r.entetes = {{"Content-Type", type}};
        r.corps = std::move(corps);
        r.tronquee = tronquee;
        return r;
    };
    QByteArray wavTronque = WavEssai(2000);
    // The HTTP response is complete. It is the WAV header inside that announces 1000 bytes more
    // than the body has.
    wavTronque.chop(1000);
    CasReponseServie const cas[] = {
        {"corps_vide", reponse("audio/wav", QByteArray()), kMsgService},
        {"html", reponse("text/html", "<html>Erreur</html>"), kMsgService},
        {"wav_mauvais_type", reponse("text/plain", WavEssai()), kMsgService},
        {"wav_tronque", reponse("audio/wav", wavTronque), kMsgService},
        {"pas_du_son", reponse("", "bonjour tout le monde"), kMsgService},
        {"trop_grand", reponse("audio/wav", QByteArray(int(kTailleMaxAudio) + 16, 'R')), kMsgService},
    };
    ServeurHttpTest serveur(ServeurHttpTest::Mode::Https);
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        crochet.Vide();
        // The same path is given a new response for each row, so the address stays the same
        // throughout.
        serveur.Scripte("/son", c.reponse);
        gestionnaire->ArreteLecture();
        gestionnaire->AjouteFichierALire(serveur.Url(QStringLiteral("/son")));
        gestionnaire->DemarreLecture();
        ASSERT_TRUE(AttendsAlertes(1));
        VerifieLigneErreur(c.message, kExplPlusTard, QStringLiteral("MediaPlayer 2"));
        EXPECT_TRUE(lecteur->charges.isEmpty());
    }
}

TEST_F(Prononciation, CertificatNonApprouveConnexionRefuseeEtCorpsQuiSArrete)
{
    {
        // The certificate comes from another authority than the one the suite set up, so the
        // connection fails before any HTTP exchange and the status in the detail is 0.
        ServeurHttpTest serveur(ServeurHttpTest::Mode::Https, &serveurs_test::Autorite().autreAutorite);
        serveur.Scripte("/a.wav", Reponse{});
        gestionnaire->AjouteFichierALire(serveur.Url(QStringLiteral("/a.wav")));
        gestionnaire->DemarreLecture();
        ASSERT_TRUE(AttendsAlertes(1));
        VerifieLigneErreur(kMsgDonnees, kExplPlusTard, QStringLiteral("Erreur Réseau 0"));
    }
    crochet.Vide();
    {
        quint16 port = 0;
        {
            // Listening briefly and then closing gives a port number that was free a moment ago,
            // so connecting to it is refused at once.
            QTcpServer ferme;
            ASSERT_TRUE(ferme.listen(QHostAddress::LocalHost));
            port = ferme.serverPort();
        }
        gestionnaire->AjouteFichierALire(QStringLiteral("https://127.0.0.1:%1/a.wav").arg(port));
        gestionnaire->DemarreLecture();
        ASSERT_TRUE(AttendsAlertes(1));
        VerifieLigneErreur(kMsgService, kExplPlusTard, QStringLiteral("Erreur Réseau 0"));
    }
    crochet.Vide();
    {
        ServeurHttpTest serveur(ServeurHttpTest::Mode::Https);
        Reponse bloque;
        bloque.jamais = true;
        serveur.Scripte("/lent.wav", bloque);
        // The body does not come to an end, so only this delay can finish the download. The 8
        // seconds of waiting below leave ample margin over the 600 ms.
        gestionnaire->MetsDelaiTelechargementMs(600);
        gestionnaire->AjouteFichierALire(serveur.Url(QStringLiteral("/lent.wav")));
        gestionnaire->DemarreLecture();
        ASSERT_TRUE(AttendsAlertes(1, 8000));
        EXPECT_EQ(crochet.Alertes().front().explication, kExplPlusTard);
        EXPECT_TRUE(lecteur->charges.isEmpty());
    }
}

TEST_F(Prononciation, UnAutreSchemeEstRefuseSansRequete)
{
    // A plain HTTP server that would answer if asked, so its empty request list proves that the
    // refusal came before any connection.
    ServeurHttpTest serveur(ServeurHttpTest::Mode::Http);
    serveur.Scripte("/a.wav", Reponse{});
    for (QString const &adresse : {serveur.Url(QStringLiteral("/a.wav")), QStringLiteral("file:///etc/passwd"),
                                   QStringLiteral("ftp://127.0.0.1/a.wav")}) {
        SCOPED_TRACE(adresse.toStdString());
        crochet.Vide();
        gestionnaire->ArreteLecture();
        gestionnaire->AjouteFichierALire(adresse);
        gestionnaire->DemarreLecture();
        ASSERT_TRUE(AttendsAlertes(1));
        // The refusal is reported like any unlisted network error, with status 0 as no answer
        // exists.
        VerifieLigneErreur(kMsgErreur, kExplPlusTard, QStringLiteral("Erreur Réseau 0"));
    }
    EXPECT_TRUE(serveur.Requetes().isEmpty());
}

TEST_F(Prononciation, ArreterPendantUnTelechargementLentLaisseSilencieux)
{
    ServeurHttpTest serveur(ServeurHttpTest::Mode::Https);
    Reponse lente;
    // Longer than the steps before the stop and shorter than the 2000 ms wait after it, so the
    // late answer has time to arrive and must still be ignored.
    lente.delaiMs = 1200;
    lente.entetes = {{"Content-Type", "audio/wav"}};
    lente.corps = WavEssai();
    serveur.Scripte("/lent.wav", lente);
    gestionnaire->AjouteFichierALire(serveur.Url(QStringLiteral("/lent.wav")));
    gestionnaire->DemarreLecture();
    // Waiting until the server has the request makes the stop fall in the middle of a download and
    // not before it.
    ASSERT_EQ(serveur.AttendsRequetes(1).size(), 1);
    gestionnaire->ArreteLecture();
    QTest::qWait(2000);
    EXPECT_TRUE(lecteur->charges.isEmpty());
    EXPECT_EQ(lecteur->lectures, 0);
    EXPECT_TRUE(crochet.Alertes().empty());
    // A new queue after the stop plays its own sound, not the old one.
    Reponse rapide;
    rapide.corps = WavEssai(50);
    serveur.Scripte("/rapide.wav", rapide);
    gestionnaire->AjouteFichierALire(serveur.Url(QStringLiteral("/lent.wav")));
    gestionnaire->DemarreLecture();
    // Long enough for the slow download to begin and far too short for its answer.
    QTest::qWait(100);
    gestionnaire->ArreteLecture();
    gestionnaire->AjouteFichierALire(serveur.Url(QStringLiteral("/rapide.wav")));
    gestionnaire->DemarreLecture();
    ASSERT_TRUE(AttendsCharges(1));
    // The old answer would be due about 1200 ms after its request, so by now it would have been
    // loaded as a second sound.
    QTest::qWait(1800);
    ASSERT_EQ(lecteur->charges.size(), 1);
    EXPECT_EQ(lecteur->charges[0], WavEssai(50));
}

TEST_F(Prononciation, LaVoixLocaleParleAvecEspeakNg)
{
    if (QStandardPaths::findExecutable(QStringLiteral("espeak-ng")).isEmpty())
        GTEST_SKIP() << "espeak-ng is not installed (scripts/setup.sh installs it)";
    gestionnaire->AjouteFichierServiceALire(QStringLiteral("fr/maison"));
    // With no service address set, the same call that would build a download address builds one
    // for the local voice.
    EXPECT_EQ(gestionnaire->DonneFile().first(), QStringLiteral("quorvel-voix:fr/maison"));
    gestionnaire->DemarreLecture();
    ASSERT_TRUE(AttendsCharges(1));
    // Not const, because the check below takes the bytes by non-const reference.
    QByteArray wav = lecteur->charges.first();
    EXPECT_TRUE(wav.startsWith("RIFF"));
    EXPECT_GT(wav.size(), 2000);
    // Its stream sizes were written in.
    EXPECT_EQ(VerifieAudio(wav, QString()), eDiagnosticAudio::Valide);
    // The check just made would have rewritten wrong sizes in wav. Finding the same four bytes in
    // what the player got shows that they were already right when loaded.
    EXPECT_EQ(QByteArray(wav.constData() + 4, 4), lecteur->charges.first().mid(4, 4));
    EXPECT_TRUE(crochet.Alertes().empty());
}

TEST_F(Prononciation, LaVoixRecoitSonTexteApresLeSeparateur)
{
    QString const trace = dossierProgrammes.filePath(QStringLiteral("arguments"));
    QByteArray wav = WavEssai(64);
    QString const fichierWav = dossierProgrammes.filePath(QStringLiteral("son.wav"));
    {
        QFile f(fichierWav);
        f.open(QIODevice::WriteOnly);
        f.write(wav);
    }
    gestionnaire->DonneSynthetiseur()->MetsProgramme(
        Programme("for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + trace.toUtf8() + "'\ncat '" +
                  fichierWav.toUtf8() + "'"));
    // The escape ends at the z, which is no hexadecimal digit. A letter from a to f there would
    // become part of the character code.
    gestionnaire->AjouteFichierServiceALire(QStringLiteral("fr/--help a\x01z"));
    gestionnaire->DemarreLecture();
    ASSERT_TRUE(AttendsCharges(1));
    QFile f(trace);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The control character has become a space, and the text comes after \"--\", which ends the
    // options, so a word that starts with dashes is spoken and not obeyed.
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              QStringLiteral("-v\nfr\n--stdout\n--\n--help a z\n"));
    EXPECT_EQ(lecteur->charges.first(), wav);
}

struct CasVoixDefaillante {
    char const *nom;
    QByteArray script; // empty: a program that does not exist
    // Passed as the name for the service, and may be empty, overlong or in an unknown language. In
    // those rows the address is refused, so the script's result plays no part.
    QString nom_fichier;
    QString message;
    QString explication;
    // 1 when the voice could not be run, failed, took too long or got an unusable address. 2 when
    // it ended normally but its output held no sound.
    QString detail;
};

TEST_F(Prononciation, UneVoixQuiEchoueDonneUneLigneSansBloquer)
{
    CasVoixDefaillante const cas[] = {
        {"programme_absent", QByteArray(), QStringLiteral("fr/maison"), kMsgLecture, kExplLecture,
         QStringLiteral("MediaPlayer 1")},
        {"code_d_erreur", "exit 3", QStringLiteral("fr/maison"), kMsgLecture, kExplLecture,
         QStringLiteral("MediaPlayer 1")},
        {"depasse_le_delai", "exec sleep 30", QStringLiteral("fr/maison"), kMsgLecture, kExplLecture,
         QStringLiteral("MediaPlayer 1")},
        {"wav_vide", "printf 'RIFF\\044\\000\\000\\000WAVEfmt \\020\\000\\000\\000\\001\\000\\001\\000\\100\\037"
                     "\\000\\000\\200\\076\\000\\000\\002\\000\\020\\000data\\000\\000\\000\\000'",
         QStringLiteral("fr/maison"), kMsgService, kExplPlusTard, QStringLiteral("MediaPlayer 2")},
        {"rien_en_sortie", "exit 0", QStringLiteral("fr/maison"), kMsgService, kExplPlusTard,
         QStringLiteral("MediaPlayer 2")},
        {"nom_vide", "exit 0", QString(), kMsgLecture, kExplLecture, QStringLiteral("MediaPlayer 1")},
        {"nom_trop_long", "exit 0", QStringLiteral("fr/") + QString(10000, QLatin1Char('b')), kMsgLecture,
         kExplLecture, QStringLiteral("MediaPlayer 1")},
        {"langue_invalide", "exit 0", QStringLiteral("zz/maison"), kMsgLecture, kExplLecture,
         QStringLiteral("MediaPlayer 1")},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        crochet.Vide();
        gestionnaire->ArreteLecture();
        // Shortens the limit for the script that sleeps 30 seconds. The test then passes only if
        // the voice is given up at the limit and not when the program ends by itself.
        gestionnaire->DonneSynthetiseur()->MetsDelaiMaxMs(400);
        gestionnaire->DonneSynthetiseur()->MetsProgramme(
            c.script.isEmpty() ? dossierProgrammes.filePath(QStringLiteral("absent")) : Programme(c.script));
        QElapsedTimer chrono;
        chrono.start();
        gestionnaire->AjouteFichierServiceALire(c.nom_fichier);
        gestionnaire->DemarreLecture();
        ASSERT_TRUE(AttendsAlertes(1, 5000));
        // 4 seconds is far above the 400 ms limit and far below the 30 seconds of sleep, so it
        // tells the two apart even on a slow machine.
        EXPECT_LT(chrono.elapsed(), 4000);
        VerifieLigneErreur(c.message, c.explication, c.detail);
        // By the time the alert is shown the process must be gone, also in the row that ran out of
        // time.
        EXPECT_FALSE(gestionnaire->DonneSynthetiseur()->EstEnCours());
        EXPECT_TRUE(lecteur->charges.isEmpty());
    }
}

TEST_F(Prononciation, ArreterTueLaVoixEnCours)
{
    // exec replaces the shell with sleep, so killing the process started here ends the sleep
    // itself and leaves no child behind.
    gestionnaire->DonneSynthetiseur()->MetsProgramme(Programme("exec sleep 30"));
    gestionnaire->AjouteFichierServiceALire(QStringLiteral("fr/maison"));
    gestionnaire->DemarreLecture();
    // The program must really be running before the stop, otherwise the test would pass without
    // anything to kill.
    ASSERT_TRUE(QTest::qWaitFor([&] { return gestionnaire->DonneSynthetiseur()->EstEnCours(); }, 2000));
    gestionnaire->ArreteLecture();
    EXPECT_FALSE(gestionnaire->DonneSynthetiseur()->EstEnCours());
    // Leaves time for the killed process to report its end, which must not be taken for a failure
    // of the voice.
    QTest::qWait(300);
    EXPECT_TRUE(crochet.Alertes().empty());
    EXPECT_TRUE(lecteur->charges.isEmpty());
}

// --- The real media player ----------------------------------------------------
// Debian's GStreamer back end fails a stream that has no audio output, and CI
// machines have no sound card: the output plays into ALSA's null device, named
// by a configuration of the test's own.
class PrononciationLecteurReel : public Prononciation {
protected:
    void SetUp() override
    {
        QFile configuration(dossierProgrammes.filePath(QStringLiteral("alsa.conf")));
        ASSERT_TRUE(configuration.open(QIODevice::WriteOnly));
        configuration.write("pcm.!default { type null }\n");
        configuration.close();
        // Set before the player is created, so the audio library finds it when it opens its
        // output. The file lies in the fixture's directory and lasts as long as the test.
        qputenv("ALSA_CONFIG_PATH", configuration.fileName().toLocal8Bit());
        ConnexionInternetQt::MetsProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        ConnexionInternetQt::Initialise(UniChaine(dossierHsts.path()), false);
        MetsUrlServicePrononciation(UniChaine());
        auto reel = std::make_unique<LecteurAudioQt>(true);
        lecteurReel = reel.get();
        gestionnaire = std::make_unique<GestionnaireLecturePrononciation>(std::move(reel));
        // Connected before anything is queued, so that the statuses are recorded from the very
        // first one.
        statuts = std::make_unique<QSignalSpy>(lecteurReel, &LecteurAudioAbs::SignalStatutMedia);
    }
    void TearDown() override
    {
        // The spy watches the player that the base TearDown destroys along with the manager, so it
        // goes first.
        statuts.reset();
        Prononciation::TearDown();
    }
    bool JoueJusquAuBout()
    {
        // Looks through all recorded statuses and not just the current one, so an end that has
        // already passed still counts. Gives up after 15 seconds.
        return QTest::qWaitFor(
            [&] {
                for (auto const &s : *statuts)
                    if (s.first().value<QMediaPlayer::MediaStatus>() == QMediaPlayer::EndOfMedia)
                        return true;
                return false;
            },
            15000);
    }
    bool AEteCharge() const
    {
        for (auto const &s : *statuts) {
            auto const v = s.first().value<QMediaPlayer::MediaStatus>();
            // Any of the three shows that the player accepted the data. A test does not depend on
            // which of them is reported first.
            if (v == QMediaPlayer::LoadedMedia || v == QMediaPlayer::BufferedMedia || v == QMediaPlayer::BufferingMedia)
                return true;
        }
        return false;
    }

    LecteurAudioQt *lecteurReel = nullptr;
    std::unique_ptr<QSignalSpy> statuts;
};

TEST_F(PrononciationLecteurReel, UnMotDitParLaVoixLocaleEstJoueJusquAuBout)
{
    if (QStandardPaths::findExecutable(QStringLiteral("espeak-ng")).isEmpty())
        GTEST_SKIP() << "espeak-ng is not installed (scripts/setup.sh installs it)";
    // Goes through the whole chain with nothing replaced but the sound card: the voice program,
    // the check of its output, the load from memory and the real decoder.
    gestionnaire->ArreteLecture();
    gestionnaire->AjouteFichierServiceALire(QStringLiteral("fr/maison"));
    gestionnaire->DemarreLecture();
    EXPECT_TRUE(JoueJusquAuBout());
    EXPECT_TRUE(AEteCharge());
    EXPECT_TRUE(crochet.Alertes().empty());
}

TEST_F(PrononciationLecteurReel, UnWavServiParHttpsEstJoueJusquAuBout)
{
    if (QStandardPaths::findExecutable(QStringLiteral("espeak-ng")).isEmpty())
        GTEST_SKIP() << "espeak-ng is not installed (scripts/setup.sh installs it)";
    QProcess voix;
    // The voice program is used here only to make a real speech file to serve. The manager itself
    // has a service address in this test and must download.
    voix.start(QStringLiteral("espeak-ng"), {QStringLiteral("-v"), QStringLiteral("en-us"), QStringLiteral("-w"),
                                             dossierProgrammes.filePath(QStringLiteral("house.wav")),
                                             QStringLiteral("--"), QStringLiteral("house")});
    // The file is complete only once the program has ended, so it is read after this wait.
    ASSERT_TRUE(voix.waitForFinished(10000));
    QFile fichier(dossierProgrammes.filePath(QStringLiteral("house.wav")));
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    ServeurHttpTest serveur(ServeurHttpTest::Mode::Https);
    Reponse wav;
    wav.entetes = {{"Content-Type", "audio/x-wav"}};
    wav.corps = fichier.readAll();
    serveur.Scripte("/prononciation/en/house", wav);
    MetsUrlServicePrononciation(UniChaine(serveur.Url(QStringLiteral("/prononciation/"))));
    gestionnaire->AjouteFichierServiceALire(QStringLiteral("en/house"));
    gestionnaire->DemarreLecture();
    EXPECT_TRUE(JoueJusquAuBout());
    EXPECT_TRUE(crochet.Alertes().empty());
    // A single request shows that the player works from the bytes already downloaded and does not
    // fetch the address again.
    EXPECT_EQ(serveur.Requetes().size(), 1);
}

TEST_F(PrononciationLecteurReel, ArreterPendantUnTelechargementLentLaisseLeLecteurSilencieux)
{
    ServeurHttpTest serveur(ServeurHttpTest::Mode::Https);
    Reponse lente;
    lente.delaiMs = 1000;
    // 8000 samples at 8 kHz last one second. Had the answer been played when it arrived after 1000
    // ms, it would still be playing at the check 1800 ms after the stop.
    lente.corps = WavEssai(8000);
    serveur.Scripte("/lent.wav", lente);
    gestionnaire->AjouteFichierALire(serveur.Url(QStringLiteral("/lent.wav")));
    gestionnaire->DemarreLecture();
    // The request has to be under way when the stop comes, or there would be no late answer to
    // ignore.
    ASSERT_EQ(serveur.AttendsRequetes(1).size(), 1);
    gestionnaire->ArreteLecture();
    QTest::qWait(1800);
    EXPECT_NE(lecteurReel->DonneEtatLecture(), QMediaPlayer::PlayingState);
    // The statuses complete the state check: they would also reveal a sound that was loaded
    // without being played.
    EXPECT_FALSE(AEteCharge());
    EXPECT_TRUE(crochet.Alertes().empty());
}

} // namespace
