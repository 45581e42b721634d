#pragma once

// The pronunciation player: the windows that show a pronunciation button give
// it one or more audio addresses; it fetches them one after the other and plays
// each from memory, going on to the next when a sound ends. Two kinds of
// address are taken: "https:" addresses are downloaded (with the product's
// User-Agent), and "quorvel-voix:<language>/<text>" addresses are spoken by the
// local voice (SynthetiseurVoix). Any other scheme is refused.
//
// A failure empties the queue; it is written to the permanent black-box
// journal in two lines and shown once in a message box. ArreteLecture means
// silence: it cancels the download under way, kills a synthesis, and any answer
// that belongs to an earlier queue is dropped when it arrives.
//
// Callers call ArreteLecture, then AjouteFichierALire or
// AjouteFichierServiceALire one or more times, then DemarreLecture.
//
// GUI thread only.

#include <cstdint>
#include <memory>

#include <QByteArray>
#include <QList>
#include <QMediaPlayer>
#include <QObject>
#include <QString>
#include <QStringList>

#include "libcorekit/strings/UniChaine.h"
#include "libnetkit/http/ReponseRequete.h"

class ConnexionInternetQt;
class LecteurAudioAbs;
class SynthetiseurVoix;

class GestionnaireLecturePrononciation : public QObject {
    Q_OBJECT

public:
    static constexpr char const kPrefixeJournal[] = "[Prononciation] ";
    // Time without traffic after which a download is abandoned.
    static constexpr int kDelaiTelechargementMsDefaut = 10000;

    // With no player given, Qt's media player with an audio output.
    explicit GestionnaireLecturePrononciation(std::unique_ptr<LecteurAudioAbs> lecteur = nullptr);
    ~GestionnaireLecturePrononciation() override;

    // The service's base address (DonneUrlServicePrononciation) followed by the
    // name, each part between "/" percent-encoded ("fr/maison").
    void AjouteFichierServiceALire(QString nom);
    void AjouteFichierALire(QString adresse);
    void DemarreLecture();
    void ArreteLecture();

    QStringList const &DonneFile() const { return file; }
    LecteurAudioAbs *DonneLecteur() const { return lecteur.get(); }
    SynthetiseurVoix *DonneSynthetiseur() const { return synthetiseur; }
    void MetsDelaiTelechargementMs(int delai) { delaiTelechargementMs = delai; }
    // The address being fetched or played; empty when idle.
    QString const &DonneAdresseCourante() const { return adresseCourante; }

signals:
    void SignalFichierTelecharger(QByteArray donnees);
    void SignalErreurReseau(ReponseRequete::eErreurRequete erreur);

public slots:
    void PriseFichierTelecharger(QByteArray donnees);
    void PriseChangementStatus(QMediaPlayer::MediaStatus statut);
    void PriseErreurMediaPlayer(QMediaPlayer::Error erreur);
    void PriseErreurReseau(ReponseRequete::eErreurRequete erreur);

private:
    void JouerProchainFichier();
    void TraiteReponse(std::shared_ptr<ReponseRequete> const &reponse, uint64_t generationReponse);
    void TraiteAudio(QByteArray donnees, QString const &typeContenu, uint64_t generationAudio);
    // Whether a queued answer still belongs to the current queue (consumes its mark).
    bool AccepteAttente();
    void Signale(UniChaine const &message, UniChaine const &explication, QString const &detail);

    std::unique_ptr<LecteurAudioAbs> lecteur;
    QStringList file;
    UniChaine agentUtilisateur;
    std::unique_ptr<ConnexionInternetQt> connexion;
    QByteArray tampon;
    std::shared_ptr<ReponseRequete> reponseEnCours;
    SynthetiseurVoix *synthetiseur;
    uint64_t generation = 0;
    QList<uint64_t> attentes;
    int delaiTelechargementMs = kDelaiTelechargementMsDefaut;
    QString adresseCourante;
};
