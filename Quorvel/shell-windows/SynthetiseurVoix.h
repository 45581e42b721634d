#pragma once

// The local voice of the pronunciations: addresses of the scheme
// "quorvel-voix:<language>/<text>" are spoken by the espeak-ng program, run
// with an argument vector (never a shell), its text after "--" so that it is
// never read as options, within a time limit, its WAV read from its standard
// output. The program is run, never linked.
//
// VerifieAudio checks a sound before it is played: the downloaded answers and
// the synthesised WAV go through it alike.
//
// GUI thread only.

#include <utility>

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <QProcess>
#include <QTimer>

// The largest sound taken, downloaded or synthesised.
inline constexpr qint64 kTailleMaxAudio = 16 * 1024 * 1024;
// The longest text spoken (UTF-16 units): a pronunciation is a word or a phrase.
inline constexpr int kLongueurMaxTexteVoix = 500;

enum class eDiagnosticAudio {
    Valide,
    Vide,      // no bytes, or a WAV without samples
    PasAudio,  // neither WAV, MP3 nor Ogg, or a content type that is not audio
    Tronque,   // a WAV whose chunks promise more than it holds
    TropGrand, // above kTailleMaxAudio
};

// Checks the sound; typeContenu is the answer's Content-Type (empty when none
// or for the local voice). A valid WAV whose sizes are those of a stream
// (espeak-ng's on a pipe) gets its sizes written in.
eDiagnosticAudio VerifieAudio(QByteArray &donnees, QString const &typeContenu);

// The parts of a local address: the espeak-ng voice of the language ("fr",
// "en-us", "en-gb"; "en" speaks American English) and the text, percent-decoded,
// its control characters made spaces. False for another scheme, an unknown
// language, an empty text or one above kLongueurMaxTexteVoix.
bool AnalyseAdresseVoix(QString const &adresse, QString &voix, QString &texte);

class SynthetiseurVoix : public QObject {
    Q_OBJECT

public:
    static constexpr int kDelaiMaxMsDefaut = 10000;

    explicit SynthetiseurVoix(QObject *parent = nullptr);
    ~SynthetiseurVoix() override;

    // The program run ("espeak-ng" from PATH by default) and the time limit.
    void MetsProgramme(QString programme) { this->programme = std::move(programme); }
    void MetsDelaiMaxMs(int delai) { delaiMaxMs = delai; }
    // Speaks the text with the voice; one of the two signals follows, once.
    // A synthesis under way is abandoned first.
    void Synthetise(QString const &voix, QString const &texte);
    // Kills a synthesis under way; no signal follows.
    void Arrete();
    bool EstEnCours() const { return processus != nullptr; }

signals:
    void SignalAudioSynthetise(QByteArray wav);
    void SignalEchecSynthese(QString raison);

private:
    void Termine(bool reussi, QString const &raison);

    QString programme = QStringLiteral("espeak-ng");
    int delaiMaxMs = kDelaiMaxMsDefaut;
    QPointer<QProcess> processus;
    QPointer<QTimer> minuterie;
    QByteArray sortie;
};
