#include "Quorvel/shell-windows/LecteurAudio.h"

#include <QAudioOutput>
#include <QBuffer>
#include <QUrl>

LecteurAudioAbs::LecteurAudioAbs() = default;

LecteurAudioAbs::~LecteurAudioAbs() = default;

LecteurAudioQt::LecteurAudioQt(bool avecSortie) : lecteur(new QMediaPlayer)
{
    if (avecSortie) {
        sortie = new QAudioOutput;
        // Full volume: the output takes 1.0 as its largest value.
        sortie->setVolume(1.0f);
        lecteur->setAudioOutput(sortie);
    }
    connect(lecteur, &QMediaPlayer::mediaStatusChanged, this, &LecteurAudioAbs::SignalStatutMedia);
    connect(lecteur, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error erreur, QString const &) { emit SignalErreurMedia(erreur); });
}

LecteurAudioQt::~LecteurAudioQt()
{
    lecteur->disconnect(this);
    lecteur->stop();
    delete sortie;
    delete lecteur;
}

void LecteurAudioQt::ChargeDepuisMemoire(QByteArray const &donnees)
{
    lecteur->stop();
    QPointer<QBuffer> ancien = tampon;
    auto *nouveau = new QBuffer(lecteur);
    nouveau->setData(donnees);
    nouveau->open(QIODevice::ReadOnly);
    tampon = nouveau;
    // Debian's GStreamer back end (Qt 6.4) opens a stream only when it is given
    // an address too: any name will do, the bytes come from the buffer.
    lecteur->setSourceDevice(nouveau, QUrl(QStringLiteral("prononciation")));
    // The previous sound's buffer is no longer the source: one buffer at a time.
    delete ancien.data();
}

void LecteurAudioQt::Joue()
{
    lecteur->play();
}

void LecteurAudioQt::Arrete()
{
    lecteur->stop();
}

QMediaPlayer::PlaybackState LecteurAudioQt::DonneEtatLecture() const
{
    return lecteur->playbackState();
}
