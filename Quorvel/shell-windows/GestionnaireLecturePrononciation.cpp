/*
 * Plays a queue of pronunciation addresses one at a time, each downloaded over https or
 * synthesised locally. JouerProchainFichier takes the next address; the bytes from either source
 * meet in TraiteAudio, which checks them and hands them to the player through a queued signal, and
 * the end of the sound calls JouerProchainFichier again. ArreteLecture empties the queue and
 * raises the generation number, so a network reply that carries an older number is dropped. An
 * error stops the whole queue, then shows one alert and writes to the log.
 */
#include "Quorvel/shell-windows/GestionnaireLecturePrononciation.h"

#include <utility>

#include <QLoggingCategory>
#include <QMetaObject>
#include <QUrl>

#include "Quorvel/cloud-sync/MessagesErreurApplication.h"
#include "Quorvel/online-account/ServicePrononciation.h"
#include "Quorvel/preferences/IdentificationProduit.h"
#include "Quorvel/shell-windows/LecteurAudio.h"
#include "Quorvel/shell-windows/SynthetiseurVoix.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/platform/Journal.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libguikit/composites/DAlerte.h"
#include "libnetkit/http/ConnexionInternetQt.h"
#include "libnetkit/http/ReponseRequeteQt.h"
#include "libnetkit/http/RequeteInternet.h"

Q_LOGGING_CATEGORY(lcPrononciation, "quorvel.prononciation")

namespace {

UniChaine MessageNumeroPrononciation(int numero)
{
    UniChaine message;
    DonneMessageErreurApplication(message, numero);
    return message;
}

// Without a journal the line is dropped silently, so logging never prevents the alert from being
// shown.
void EcrisBoiteNoirePrononciation(QString const &ligne)
{
    if (JournalAbs *journal = RoutinesGeneralesQt::PreteBoiteNoirePermanente())
        journal->AjouteEntree(UniChaine(ligne), true, true);
}

// The default branch also covers Valide, but TraiteAudio asks for a name only after a check that
// failed.
char const *NomDiagnosticAudio(eDiagnosticAudio diagnostic)
{
    switch (diagnostic) {
    case eDiagnosticAudio::Vide:
        return "audio vide";
    case eDiagnosticAudio::PasAudio:
        return "pas un son";
    case eDiagnosticAudio::Tronque:
        return "son tronqué";
    case eDiagnosticAudio::TropGrand:
        return "son trop grand";
    default:
        return "son valide";
    }
}

} // namespace

// A null lecteurAudio is replaced by a LecteurAudioQt, so lecteur is not null afterwards and the
// other methods use it without a test. The synthesiser is a Qt child of this object, which deletes
// it.
GestionnaireLecturePrononciation::GestionnaireLecturePrononciation(std::unique_ptr<LecteurAudioAbs> lecteurAudio)
    : lecteur(lecteurAudio ? std::move(lecteurAudio) : std::make_unique<LecteurAudioQt>(true)),
      agentUtilisateur(DonneNomProduit()), connexion(std::make_unique<ConnexionInternetQt>(UniChaine())),
      synthetiseur(new SynthetiseurVoix(this))
{
    // The queued connections below copy their arguments until the event loop delivers them, so
    // Qt's type system must know this enum.
    qRegisterMetaType<ReponseRequete::eErreurRequete>("ReponseRequete::eErreurRequete");
    connect(lecteur.get(), &LecteurAudioAbs::SignalStatutMedia, this,
            &GestionnaireLecturePrononciation::PriseChangementStatus);
    connect(lecteur.get(), &LecteurAudioAbs::SignalErreurMedia, this,
            &GestionnaireLecturePrononciation::PriseErreurMediaPlayer);
    connect(this, &GestionnaireLecturePrononciation::SignalFichierTelecharger, this,
            &GestionnaireLecturePrononciation::PriseFichierTelecharger, Qt::QueuedConnection);
    connect(this, &GestionnaireLecturePrononciation::SignalErreurReseau, this,
            &GestionnaireLecturePrononciation::PriseErreurReseau, Qt::QueuedConnection);
    // The synthesiser's signal carries no generation, so the current one is passed and the test in
    // TraiteAudio cannot recognise a late result. That is why ArreteLecture must also stop the
    // synthesiser. The content type is empty because no server supplied one.
    connect(synthetiseur, &SynthetiseurVoix::SignalAudioSynthetise, this, [this](QByteArray wav) {
        TraiteAudio(std::move(wav), QString(), generation);
    });
    connect(synthetiseur, &SynthetiseurVoix::SignalEchecSynthese, this, [this](QString raison) {
        qCWarning(lcPrononciation) << "espeak-ng:" << raison;
        PriseErreurMediaPlayer(QMediaPlayer::ResourceError);
    });
}

GestionnaireLecturePrononciation::~GestionnaireLecturePrononciation()
{
    if (reponseEnCours && !reponseEnCours->EstAnnulay())
        reponseEnCours->AnnuleRequete();
    synthetiseur->Arrete();
    // The player is a member and is destroyed after this body, so it is disconnected first and its
    // last signals cannot reach a manager that is being torn down.
    lecteur->disconnect(this);
}

void GestionnaireLecturePrononciation::AjouteFichierServiceALire(QString nom)
{
    // The language and the word each reach the service as one path segment.
    qsizetype const barre = nom.indexOf(QLatin1Char('/'));
    QString encode;
    // Only the first slash separates language and word; later ones are encoded. "fr/été" becomes
    // "fr/%C3%A9t%C3%A9" and "en/and/or" becomes "en/and%2For".
    if (barre >= 0)
        encode = QString::fromLatin1(QUrl::toPercentEncoding(nom.left(barre))) + QLatin1Char('/') +
                 QString::fromLatin1(QUrl::toPercentEncoding(nom.mid(barre + 1)));
    else
        encode = QString::fromLatin1(QUrl::toPercentEncoding(nom));
    file.append(QString(DonneUrlServicePrononciation()) + encode);
}

void GestionnaireLecturePrononciation::AjouteFichierALire(QString adresse)
{
    // Queued as given, without encoding. The scheme is checked only when JouerProchainFichier
    // takes the address out.
    file.append(std::move(adresse));
}

void GestionnaireLecturePrononciation::DemarreLecture()
{
    // Takes the next address at once, without checking whether a sound is still playing. Fill the
    // queue before the call; with an empty queue nothing starts.
    JouerProchainFichier();
}

void GestionnaireLecturePrononciation::ArreteLecture()
{
    // Raised before anything is cancelled, so a callback triggered by the calls below already
    // counts as old.
    ++generation;
    file.clear();
    attentes.clear();
    if (reponseEnCours && !reponseEnCours->EstAnnulay() && !reponseEnCours->EstTerminay())
        reponseEnCours->AnnuleRequete();
    synthetiseur->Arrete();
    lecteur->Arrete();
    adresseCourante.clear();
}

void GestionnaireLecturePrononciation::JouerProchainFichier()
{
    if (file.isEmpty()) {
        adresseCourante.clear();
        return;
    }
    adresseCourante = file.takeFirst();
    // Copied into the callbacks and compared when they run. A request made at generation 4 and
    // followed by a stop, which makes it 5, comes back with 4 and is ignored.
    uint64_t const generationDemande = generation;
    // Tested before the https rule, which would refuse a local voice address.
    if (adresseCourante.startsWith(QString::fromUtf16(kSchemeVoixLocale))) {
        QString voix;
        QString texte;
        if (!AnalyseAdresseVoix(adresseCourante, voix, texte)) {
            qCWarning(lcPrononciation) << "adresse de voix refusée:" << adresseCourante.left(40);
            // Deferred to the event loop, so this method returns to its caller, which may be a
            // signal from the player, before the alert appears. A stop in between cancels the
            // report.
            QMetaObject::invokeMethod(
                this,
                [this, generationDemande] {
                    if (generationDemande == generation)
                        PriseErreurMediaPlayer(QMediaPlayer::ResourceError);
                },
                Qt::QueuedConnection);
            return;
        }
        synthetiseur->Synthetise(voix, texte);
        return;
    }
    if (QUrl(adresseCourante).scheme() != QLatin1String("https")) {
        qCWarning(lcPrononciation) << "adresse refusée (seul https est accepté):" << adresseCourante.left(40);
        // Forgets the previous download, so PriseErreurReseau reports status 0 instead of the
        // status of an earlier address.
        reponseEnCours.reset();
        attentes.append(generationDemande);
        emit SignalErreurReseau(ReponseRequete::eAutreErreur);
        return;
    }
    RequeteInternet requete;
    requete.MetsUrl(UniChaine(adresseCourante));
    requete.MetsEntetePersonalisee(UniChaine(u"User-Agent"), agentUtilisateur);
    requete.MetsTimeout(std::chrono::milliseconds(delaiTelechargementMs));
    // Kept so that ArreteLecture can cancel the download and PriseErreurReseau can read its status
    // code.
    reponseEnCours = connexion->ExecuteGet(
        requete,
        [this, generationDemande](std::shared_ptr<ReponseRequete> reponse) {
            TraiteReponse(reponse, generationDemande);
        },
        this, nbk::FileOperations::Principale());
}

void GestionnaireLecturePrononciation::TraiteReponse(std::shared_ptr<ReponseRequete> const &reponse,
                                                     uint64_t generationReponse)
{
    // A null, outdated or cancelled reply ends here without a message, since the user did not see
    // a failure but a stop.
    if (!reponse || generationReponse != generation || reponse->EstAnnulay())
        return;
    ReponseRequete::eErreurRequete const erreur = reponse->DonneErreur();
    if (erreur != ReponseRequete::eAucuneErreur) {
        attentes.append(generationReponse);
        emit SignalErreurReseau(erreur);
        return;
    }
    // A reply of another class yields an empty array, which goes through the same check as any
    // other content.
    auto const *reponseQt = dynamic_cast<ReponseRequeteQt const *>(reponse.get());
    QByteArray donnees = reponseQt ? reponseQt->DonneContenueOctet() : QByteArray();
    TraiteAudio(std::move(donnees), reponse->DonneEntete(UniChaine(u"Content-Type")), generationReponse);
}

void GestionnaireLecturePrononciation::TraiteAudio(QByteArray donnees, QString const &typeContenu,
                                                   uint64_t generationAudio)
{
    if (generationAudio != generation)
        return;
    eDiagnosticAudio const diagnostic = VerifieAudio(donnees, typeContenu);
    if (diagnostic != eDiagnosticAudio::Valide) {
        qCWarning(lcPrononciation) << NomDiagnosticAudio(diagnostic) << donnees.size() << typeContenu.left(40);
        // FormatError selects the message about the pronunciation service, because the content
        // received is at fault and not the player.
        QMetaObject::invokeMethod(
            this,
            [this, generationAudio] {
                if (generationAudio == generation)
                    PriseErreurMediaPlayer(QMediaPlayer::FormatError);
            },
            Qt::QueuedConnection);
        return;
    }
    attentes.append(generationAudio);
    emit SignalFichierTelecharger(donnees);
}

bool GestionnaireLecturePrononciation::AccepteAttente()
{
    if (attentes.isEmpty())
        return true;
    return attentes.takeFirst() == generation;
}

void GestionnaireLecturePrononciation::PriseFichierTelecharger(QByteArray donnees)
{
    if (!AccepteAttente())
        return;
    lecteur->ChargeDepuisMemoire(donnees);
    lecteur->Joue();
}

void GestionnaireLecturePrononciation::PriseChangementStatus(QMediaPlayer::MediaStatus statut)
{
    // Only the natural end of a sound moves the queue on; other statuses, such as loading or
    // buffering, are ignored.
    if (statut == QMediaPlayer::EndOfMedia)
        JouerProchainFichier();
}

void GestionnaireLecturePrononciation::PriseErreurMediaPlayer(QMediaPlayer::Error erreur)
{
    // Runs even for NoError, and before the alert. The remaining addresses are dropped, so a
    // failure in a queue of five gives one alert and not up to five.
    ArreteLecture();
    if (erreur == QMediaPlayer::NoError)
        return;
    int message = kMessageErreurSurvenue;
    int explication = kMessageReessayerPlusTard;
    if (erreur == QMediaPlayer::ResourceError) {
        message = kMessageErreurLectureAudio;
        explication = kMessageVerifierAudio;
    } else if (erreur == QMediaPlayer::FormatError) {
        message = kMessageServicePrononciation;
    }
    Signale(MessageNumeroPrononciation(message), MessageNumeroPrononciation(explication),
            QStringLiteral("MediaPlayer %1").arg(int(erreur)));
}

void GestionnaireLecturePrononciation::PriseErreurReseau(ReponseRequete::eErreurRequete erreur)
{
    if (!AccepteAttente())
        return;
    // Read before ArreteLecture, which may cancel the response that supplies it.
    int64_t const statut = reponseEnCours ? reponseEnCours->DonneStatusCode() : 0;
    ArreteLecture();
    if (erreur == ReponseRequete::eAucuneErreur)
        return;
    int message = kMessageErreurSurvenue;
    int explication = kMessageReessayerPlusTard;
    // Only the two connection errors also change the advice to checking the connection; the others
    // keep the advice to try again later. An address refused for its scheme arrives as
    // eAutreErreur and takes the default.
    switch (erreur) {
    case ReponseRequete::eConnexionRefusee:
        message = kMessageServicePrononciation;
        break;
    case ReponseRequete::eContenuIntrouvable:
    case ReponseRequete::eEchecSSL:
        message = kMessageDonneesPrononciation;
        break;
    case ReponseRequete::eErreurReseauInconnue:
    case ReponseRequete::eHoteIntrouvable:
        message = kMessageConnexionImpossible;
        explication = kMessageVerifierConnexion;
        break;
    default:
        break;
    }
    Signale(MessageNumeroPrononciation(message), MessageNumeroPrononciation(explication),
            QStringLiteral("Erreur Réseau %1").arg(statut));
}

void GestionnaireLecturePrononciation::Signale(UniChaine const &message, UniChaine const &explication,
                                               QString const &detail)
{
    QString const prefixe = QString::fromLatin1(kPrefixeJournal);
    // The message is logged before the alert and the technical detail after it, so the log already
    // holds the message while the alert is shown. For a ResourceError the detail reads
    // "MediaPlayer 1".
    EcrisBoiteNoirePrononciation(prefixe + QString(message) + QLatin1Char(' ') + QString(explication));
    DAlerte(nullptr, DAlerteInfo(DAlerteInfo::kAvertissement, message, explication,
                                 RoutinesGeneralesQt::DonneNomApplication()));
    EcrisBoiteNoirePrononciation(prefixe + detail);
}
