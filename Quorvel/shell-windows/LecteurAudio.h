#pragma once

// What the pronunciation player needs of an audio player: take a sound from
// memory, play it, stop, and report its media status and errors with Qt
// Multimedia's values. LecteurAudioQt is Qt's media player with an audio
// output at full volume; tests give the pronunciation player their own.
//
// GUI thread only.

#include <QByteArray>
#include <QMediaPlayer>
#include <QObject>
#include <QPointer>

class QAudioOutput;
class QBuffer;

class LecteurAudioAbs : public QObject {
    Q_OBJECT

public:
    ~LecteurAudioAbs() override;

    // Stops, then takes the bytes as the sound to play (from memory).
    virtual void ChargeDepuisMemoire(QByteArray const &donnees) = 0;
    virtual void Joue() = 0;
    virtual void Arrete() = 0;
    virtual QMediaPlayer::PlaybackState DonneEtatLecture() const = 0;

signals:
    void SignalStatutMedia(QMediaPlayer::MediaStatus statut);
    void SignalErreurMedia(QMediaPlayer::Error erreur);

protected:
    LecteurAudioAbs();
};

class LecteurAudioQt : public LecteurAudioAbs {
    Q_OBJECT

public:
    // Without avecSortie no audio output is attached: Debian's GStreamer back end
    // then fails the stream ("Internal data stream error"), so the program always
    // attaches one.
    explicit LecteurAudioQt(bool avecSortie = true);
    ~LecteurAudioQt() override;

    void ChargeDepuisMemoire(QByteArray const &donnees) override;
    void Joue() override;
    void Arrete() override;
    QMediaPlayer::PlaybackState DonneEtatLecture() const override;

    QMediaPlayer *DonneLecteurMedia() const { return lecteur; }

private:
    QMediaPlayer *lecteur;
    QAudioOutput *sortie = nullptr;
    QPointer<QBuffer> tampon;
};
