/*
 * Checks sounds before playback, splits local voice addresses into voice and text, and runs the
 * speech program to obtain a WAV. A synthesis gathers the program's output in a buffer until the
 * process ends, fails to start, exceeds the size cap or runs out of time; each of these goes
 * through Termine, which stops everything before it emits. Arrete is the silent way out, used by
 * Termine, by the destructor and by a new request.
 */
#include "Quorvel/shell-windows/SynthetiseurVoix.h"

#include <cstdint>
#include <cstring>

#include <QProcess>
#include <QTimer>
#include <QUrl>

namespace {

// WAV sizes are little-endian: bytes 24 08 00 00 (hex) read as 0x0824, or 2084. The caller makes
// sure that four bytes exist at the position.
uint32_t LisU32Wav(QByteArray const &d, qsizetype position)
{
    auto const *o = reinterpret_cast<unsigned char const *>(d.constData() + position);
    return uint32_t(o[0]) | uint32_t(o[1]) << 8 | uint32_t(o[2]) << 16 | uint32_t(o[3]) << 24;
}

void EcrisU32Wav(QByteArray &d, qsizetype position, uint32_t valeur)
{
    for (int i = 0; i < 4; ++i)
        d[position + i] = char((valeur >> (8 * i)) & 0xFF);
}

// A size written by a program that could not seek back (a pipe): no real size.
bool EstTailleDeFluxWav(uint32_t taille)
{
    // The threshold lies far above kTailleMaxAudio, which is checked before the WAV is parsed, so
    // a size that fits the buffer is never mistaken for a stream's.
    return taille >= 0x7FFF0000u;
}

// Walks the chunks from byte 12, after the RIFF header, and decides at the first "data" chunk;
// what follows it is not examined. Running out of chunks before "data" counts as truncated.
eDiagnosticAudio VerifieWav(QByteArray &d)
{
    if (d.size() < 12)
        return eDiagnosticAudio::Tronque;
    bool const fluxRiff = EstTailleDeFluxWav(LisU32Wav(d, 4));
    // The RIFF size leaves out its own first 8 bytes, hence the 8 added here.
    if (!fluxRiff && qsizetype(LisU32Wav(d, 4)) + 8 > d.size())
        return eDiagnosticAudio::Tronque;
    bool formatVu = false;
    qsizetype position = 12;
    while (position + 8 <= d.size()) {
        QByteArray const nom = d.mid(position, 4);
        uint32_t const taille = LisU32Wav(d, position + 4);
        qsizetype const debut = position + 8;
        if (nom == "fmt ") {
            if (taille < 16 || debut + qsizetype(taille) > d.size())
                return eDiagnosticAudio::Tronque;
            formatVu = true;
        } else if (nom == "data") {
            if (!formatVu)
                return eDiagnosticAudio::PasAudio;
            qsizetype const presents = d.size() - debut;
            if (EstTailleDeFluxWav(taille)) {
                // With 1044 bytes and samples starting at 44, the data size becomes 1000 and the
                // RIFF size 1036.
                EcrisU32Wav(d, position + 4, uint32_t(presents));
                EcrisU32Wav(d, 4, uint32_t(d.size() - 8));
            } else if (qsizetype(taille) > presents) {
                return eDiagnosticAudio::Tronque;
            }
            // taille is a copy read before the patch, so it still shows the stream marker here.
            qsizetype const echantillons = EstTailleDeFluxWav(taille) ? presents : qsizetype(taille);
            return echantillons > 0 ? eDiagnosticAudio::Valide : eDiagnosticAudio::Vide;
        }
        // Chunks are padded to an even length: one of 5 bytes starting at 20 puts the next at 26.
        qsizetype const suivant = debut + qsizetype(taille) + (taille & 1);
        if (EstTailleDeFluxWav(taille) || suivant > d.size())
            return eDiagnosticAudio::Tronque;
        position = suivant;
    }
    return eDiagnosticAudio::Tronque;
}

} // namespace

eDiagnosticAudio VerifieAudio(QByteArray &donnees, QString const &typeContenu)
{
    if (donnees.isEmpty())
        return eDiagnosticAudio::Vide;
    if (donnees.size() > kTailleMaxAudio)
        return eDiagnosticAudio::TropGrand;
    // Parameters are cut off before comparing: "Audio/MPEG; x=1" becomes "audio/mpeg".
    QString const type = typeContenu.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    if (!type.isEmpty() && !type.startsWith(QLatin1String("audio/")) && type != QLatin1String("application/ogg") &&
        type != QLatin1String("application/octet-stream"))
        return eDiagnosticAudio::PasAudio;
    if (donnees.startsWith("RIFF")) {
        if (donnees.size() < 12 || donnees.mid(8, 4) != "WAVE")
            return donnees.size() < 12 ? eDiagnosticAudio::Tronque : eDiagnosticAudio::PasAudio;
        return VerifieWav(donnees);
    }
    if (donnees.startsWith("ID3") || donnees.startsWith("OggS"))
        return eDiagnosticAudio::Valide;
    auto const *o = reinterpret_cast<unsigned char const *>(donnees.constData());
    // An MP3 frame opens with eleven set bits: 0xFF then 0xFB passes, since 0xFB & 0xE0 is 0xE0.
    if (donnees.size() >= 2 && o[0] == 0xFF && (o[1] & 0xE0) == 0xE0)
        return eDiagnosticAudio::Valide;
    return eDiagnosticAudio::PasAudio;
}

bool AnalyseAdresseVoix(QString const &adresse, QString &voix, QString &texte)
{
    static QString const scheme = QStringLiteral("quorvel-voix:");
    if (!adresse.startsWith(scheme))
        return false;
    QString const reste = adresse.mid(scheme.size());
    qsizetype const barre = reste.indexOf(QLatin1Char('/'));
    // Refuses both a missing slash (-1) and an empty language (0).
    if (barre <= 0)
        return false;
    QString const langue = QUrl::fromPercentEncoding(reste.left(barre).toUtf8()).toLower();
    if (langue == QLatin1String("fr"))
        voix = QStringLiteral("fr");
    else if (langue == QLatin1String("en") || langue == QLatin1String("en-us"))
        voix = QStringLiteral("en-us");
    else if (langue == QLatin1String("en-gb"))
        voix = QStringLiteral("en-gb");
    else
        return false;
    // Decoding comes after the split, so later slashes, plain or encoded, stay in the text:
    // "fr/a%2Fb" speaks "a/b".
    texte = QUrl::fromPercentEncoding(reste.mid(barre + 1).toUtf8());
    for (QChar &c : texte)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = QLatin1Char(' ');
    texte = texte.trimmed();
    // On a refusal here voix and texte have already been written; callers must go by the result.
    return !texte.isEmpty() && texte.size() <= kLongueurMaxTexteVoix;
}

SynthetiseurVoix::SynthetiseurVoix(QObject *parent) : QObject(parent) {}

SynthetiseurVoix::~SynthetiseurVoix()
{
    Arrete();
}

void SynthetiseurVoix::Synthetise(QString const &voix, QString const &texte)
{
    Arrete();
    sortie.clear();
    auto *p = new QProcess(this);
    processus = p;
    p->setProcessChannelMode(QProcess::SeparateChannels);
    p->setStandardInputFile(QProcess::nullDevice());
    // The diagnostics are not read: never let them fill a pipe.
    p->setStandardErrorFile(QProcess::nullDevice());
    connect(p, &QProcess::readyReadStandardOutput, this, [this, p] {
        sortie += p->readAllStandardOutput();
        if (sortie.size() > kTailleMaxAudio)
            Termine(false, QStringLiteral("sortie trop grande"));
    });
    // A program that fails to start never emits finished, so it is reported here; a crash does
    // emit it and is handled below.
    connect(p, &QProcess::errorOccurred, this, [this, p](QProcess::ProcessError erreur) {
        if (erreur == QProcess::FailedToStart && processus == p)
            Termine(false, QStringLiteral("programme introuvable"));
    });
    connect(p, &QProcess::finished, this, [this, p](int code, QProcess::ExitStatus etat) {
        if (processus != p)
            return;
        // Takes the bytes still waiting in the pipe, or the end of the WAV could be lost.
        sortie += p->readAllStandardOutput();
        if (etat != QProcess::NormalExit || code != 0)
            Termine(false, QStringLiteral("code de sortie %1").arg(code));
        else
            Termine(true, QString());
    });
    auto *minute = new QTimer(this);
    minuterie = minute;
    minute->setSingleShot(true);
    connect(minute, &QTimer::timeout, this, [this] { Termine(false, QStringLiteral("délai dépassé")); });
    // Armed before the process starts, so that a start failing at once finds a timer to cancel.
    minute->start(delaiMaxMs);
    p->start(programme, {QStringLiteral("-v"), voix, QStringLiteral("--stdout"), QStringLiteral("--"), texte});
}

void SynthetiseurVoix::Arrete()
{
    if (minuterie) {
        minuterie->stop();
        minuterie->deleteLater();
        minuterie = nullptr;
    }
    if (QProcess *p = processus) {
        // Forgotten and disconnected before the kill: waitForFinished can deliver finished, which
        // would otherwise report a synthesis that was abandoned. The wait blocks the caller for up
        // to a second.
        processus = nullptr;
        p->disconnect(this);
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(1000);
        }
        // Deletion is deferred because this can run inside one of the process's own signals.
        p->deleteLater();
    }
}

// The sound is moved out and the state cleared before the signal goes out, so a receiver may call
// Synthetise at once without its new run being stopped or its buffer wiped.
void SynthetiseurVoix::Termine(bool reussi, QString const &raison)
{
    QByteArray wav;
    if (reussi)
        wav.swap(sortie);
    sortie.clear();
    Arrete();
    if (reussi)
        emit SignalAudioSynthetise(wav);
    else
        emit SignalEchecSynthese(raison);
}
