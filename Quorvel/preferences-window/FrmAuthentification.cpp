/*
 * Drives a sign-in from the typed user name to the cloud session. The first press of the sign-in
 * button asks the account service for the type of the name; the answer either opens the browser or
 * reveals the password field, and the next press sends the password. Service answers come back
 * through SurFilPrincipal and a QPointer guard, so none of them touches a deleted form. The
 * password and browser routes meet in ResultatConnexion, then AuthentificationNuvaris. The flag
 * typeADemander picks the step and requeteEnCours marks a sign-in under way, so both have to be
 * kept right on each exit path.
 */
#include "Quorvel/preferences-window/FrmAuthentification.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QEasingCurve>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScreen>
#include <QSysInfo>
#include <QTimer>
#include <QVBoxLayout>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/cloud-sync/ServiceNuvaris.h"
#include "Quorvel/constants/AdressesServicesConstruction.h"
#include "Quorvel/online-account/GestionnaireJetonAuthentification.h"
#include "Quorvel/online-account/LiensCompte.h"
#include "Quorvel/online-account/ServiceCompteBrenmar.h"
#include "Quorvel/preferences-window/FenReglagesProxy.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/platform/FureteurExterne.h"
#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libguikit/views/DLineEdit.h"

namespace {

// Shared width of the input fields and of the rows under them, so that their edges line up.
constexpr int kLargeurChamps = 285;
constexpr int kDelaiServicesExternesMs = 2000;

QString T(char const *texte) { return QString(UniChaine(TraduisPourApplication(texte))); }

QString Lien(QString const &adresse, QString const &texte)
{
    // Both values are escaped because they land inside markup. The two-argument arg() fills both
    // markers in one pass: with two chained calls, an address holding "%2F" would have its "%2"
    // taken for the marker of the text.
    return QStringLiteral("<a href=\"%1\" style=\"color: rgb(24,126,188);text-decoration:none;\">%2</a>")
        .arg(adresse.toHtmlEscaped(), texte.toHtmlEscaped());
}

void OuvreDansFureteur(QString const &adresse)
{
    RoutinesGeneralesQt::LanceFureteurExterne(DonneContexteLocalisationApplication(), DonneLocaleApplication(),
                                              adresse, QString());
}

// Holds the replaceable opening of the Internet settings. The static lives in a function, so it is
// built on first use; while it is empty, PriseOuvreReglagesInternet falls back to the proxy
// dialog.
std::function<void(ContextePerso *)> &OuvertureReglagesInternet()
{
    static std::function<void(ContextePerso *)> ouverture;
    return ouverture;
}

// Runs the block on the GUI thread while the object exists.
// The guard is copied, never read, off the GUI thread.
template <typename Objet, typename Bloc>
void SurFilPrincipal(QPointer<Objet> garde, Bloc bloc)
{
    // The guard is tested inside the block, at the moment it runs, because the object may be
    // destroyed between the queuing and the execution.
    auto execute = [garde, bloc = std::move(bloc)]() mutable {
        if (garde)
            bloc(garde.data());
    };
    // With no main operation queue the block is dropped without being run.
    if (nbk::FileOperations *principale = nbk::FileOperations::Principale())
        principale->LanceBlocOperation(std::move(execute));
}

// Queued connections copy their arguments through Qt's metatype system, so the argument types have
// to be known before InitialiseInterface makes its connections.
void EnregistreTypes()
{
    DErreur::EnregistreTypesQt();
    // The static initialiser runs once per process, however many forms are created.
    static bool const fait = [] {
        qRegisterMetaType<std::optional<TypeAuthentification>>("std::optional<TypeAuthentification>");
        return true;
    }();
    (void)fait;
}

} // namespace

BoutonAuthentificationServiceExterne::BoutonAuthentificationServiceExterne(QString cle, QString nom, QUrl url,
                                                                           QWidget *parent)
    : QPushButton(parent), cle(std::move(cle)), nom(std::move(nom)), url(std::move(url))
{
    // The clicked signal carries no address, so the slot sends it on as a signal that does. Here
    // url names the parameter, already moved from; the slot reads the member.
    connect(this, &QPushButton::clicked, this, &BoutonAuthentificationServiceExterne::PriseSignalConnexion);
}

void BoutonAuthentificationServiceExterne::PriseSignalConnexion() { emit SignalConnexionServiceExterne(url); }

FrmAuthentification::FrmAuthentification(ContextePerso *contexte, QWidget *parent)
    : QFrame(parent), contextePerso(contexte)
{
    // The interface comes first: the external services section is added to the layout it creates.
    // The second call runs an event loop, so the constructor may take up to
    // kDelaiServicesExternesMs to return.
    InitialiseInterface();
    InitialiseSectionConnexionTiers();
}

// Closes a listener still waiting for the browser, which would otherwise be left running by a form
// that can no longer use its answer.
FrmAuthentification::~FrmAuthentification()
{
    if (EcouteurConnexionEstActif(ecouteur))
        ArreteEcouteurConnexion(ecouteur);
}

UniChaine FrmAuthentification::DonneCleApplication() { return UniChaine(QStringLiteral(QUORVEL_CLE_APPLICATION)); }

UniChaine FrmAuthentification::DonneNomAppareil() { return UniChaine(QSysInfo::machineHostName()); }

void FrmAuthentification::MetsOuvertureReglagesInternet(std::function<void(ContextePerso *)> ouverture)
{
    OuvertureReglagesInternet() = std::move(ouverture);
}

void FrmAuthentification::InitialiseInterface()
{
    // Must precede the queued connections below, whose arguments are the types registered here.
    EnregistreTypes();
    // Queued, so the slot runs from the event loop after the code that emitted the signal has
    // finished. The cast is needed because combining the two enumerators with "|" does not give a
    // Qt::ConnectionType.
    connect(this, &FrmAuthentification::SignalTypeAuthentificationRecu, this,
            &FrmAuthentification::PriseTypeAuthentificationRecu,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
    // The delay of this queued slot is why ResultatConnexion stores messageImpose before it
    // reports its failure: the text is read later, when the slot runs.
    connect(this, &FrmAuthentification::SignalConnexionEchecCompteBrenmar, this,
            &FrmAuthentification::PriseConnexionCompteBrenmarEchec,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));

    disposition = new QVBoxLayout(this);
    disposition->setAlignment(Qt::AlignHCenter);

    caseNomUtilisateur = new DLineEdit(this);
    caseNomUtilisateur->setObjectName(QStringLiteral("caseNomUtilisateur"));
    caseNomUtilisateur->setFixedWidth(kLargeurChamps);
    caseNomUtilisateur->setPlaceholderText(T("Identifiant"));
    connect(caseNomUtilisateur, &QLineEdit::returnPressed, this, &FrmAuthentification::PriseBoutonConnexion);
    // Each change of the name sends the form back to its first step, since the known sign-in type
    // belonged to the previous name.
    connect(caseNomUtilisateur, &QLineEdit::textChanged, this, &FrmAuthentification::PriseTexteAChangerUtilisateur);
    disposition->addWidget(caseNomUtilisateur, 0, Qt::AlignHCenter | Qt::AlignVCenter);

    caseMotDePasse = new DLineEdit(this);
    caseMotDePasse->setObjectName(QStringLiteral("caseMotDePasse"));
    caseMotDePasse->setEchoMode(QLineEdit::Password);
    caseMotDePasse->setFixedWidth(kLargeurChamps);
    caseMotDePasse->setPlaceholderText(T("Mot de passe"));
    // Stays hidden until PriseTypeAuthentificationRecu learns that the name uses a password.
    // ValideChamps relies on this hidden state to tell the two steps apart.
    caseMotDePasse->hide();
    connect(caseMotDePasse, &QLineEdit::returnPressed, this, &FrmAuthentification::PriseBoutonConnexion);
    disposition->addWidget(caseMotDePasse, 0, Qt::AlignHCenter | Qt::AlignVCenter);

    auto *rangeeLiens = new QFrame(this);
    rangeeLiens->setFixedWidth(kLargeurChamps);
    auto *dispositionLiens = new QHBoxLayout(rangeeLiens);
    dispositionLiens->setContentsMargins(0, 0, 0, 0);
    QString const texteOublie = T("Mot de passe oublié\u00a0?");
    // No name is known yet, so the link is built with an empty one. The address used on activation
    // is rebuilt by PriseLienOublieMotDePasse from the name typed by then.
    lienOublieMotDePasse =
        new QLabel(Lien(QString(DonneUrlReinitialisationMotDePasse(UniChaine())), texteOublie), rangeeLiens);
    lienOublieMotDePasse->setFocusPolicy(Qt::StrongFocus);
    lienOublieMotDePasse->setAccessibleName(texteOublie);
    lienOublieMotDePasse->hide();
    connect(lienOublieMotDePasse, &QLabel::linkActivated, this, &FrmAuthentification::PriseLienOublieMotDePasse);
    dispositionLiens->addWidget(lienOublieMotDePasse);
    dispositionLiens->addStretch();
    QString const texteReglages = T("Réglages Internet");
    // The address only makes the text a link. Activating it emits linkActivated, which opens the
    // Internet settings and not that page.
    lienReglagesInternet = new QLabel(Lien(QString(DonneUrlSiteWebCompte()), texteReglages), rangeeLiens);
    lienReglagesInternet->setObjectName(QStringLiteral("lienReglagesInternet"));
    lienReglagesInternet->setCursor(Qt::PointingHandCursor);
    // Lets eventFilter see the key presses of the label, so that Enter and Space open the settings
    // too.
    lienReglagesInternet->installEventFilter(this);
    lienReglagesInternet->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse |
                                                  Qt::LinksAccessibleByKeyboard);
    lienReglagesInternet->setAccessibleName(texteReglages);
    connect(lienReglagesInternet, &QLabel::linkActivated, this, &FrmAuthentification::PriseOuvreReglagesInternet);
    dispositionLiens->addWidget(lienReglagesInternet);
    disposition->addWidget(rangeeLiens, 0, Qt::AlignHCenter);

    auto *rangeeErreur = new QFrame(this);
    rangeeErreur->setFixedWidth(kLargeurChamps);
    auto *dispositionErreur = new QHBoxLayout(rangeeErreur);
    dispositionErreur->setContentsMargins(0, 0, 0, 0);
    iconeErreur = new QLabel(rangeeErreur);
    iconeErreur->setPixmap(QPixmap(QStringLiteral(":/Images/alerte.png")));
    iconeErreur->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Gives the label the size of its image now. Its width is read a few lines below, before a
    // layout pass has run, and would otherwise be the default width of a new widget.
    iconeErreur->adjustSize();
    iconeErreur->hide();
    dispositionErreur->addWidget(iconeErreur);
    dispositionErreur->addSpacing(5);
    messageErreur = new QLabel(rangeeErreur);
    messageErreur->setObjectName(QStringLiteral("descriptionErreur"));
    messageErreur->setWordWrap(true);
    // Messages are read as markup, so plain text has to be escaped before it reaches
    // AfficheMessage, as is done for messageImpose.
    messageErreur->setTextFormat(Qt::RichText);
    // The message takes what the icon and the 5 pixel gap leave: with a 16 pixel icon, 285 - 16 -
    // 5 = 264. The lower bound of 0 covers an image wider than the row.
    messageErreur->setFixedWidth(std::max(0, kLargeurChamps - iconeErreur->width() - 5));
    messageErreur->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    messageErreur->hide();
    dispositionErreur->addWidget(messageErreur);
    dispositionErreur->addStretch();
    disposition->addWidget(rangeeErreur, 0, Qt::AlignHCenter);

    disposition->addSpacing(10);
    boutonConnexion = new QPushButton(T("Connexion"), this);
    boutonConnexion->setObjectName(QStringLiteral("ConnexionBrenmar"));
    boutonConnexion->setFixedWidth(175);
    // Keeps Return from also clicking the button inside a dialog; the fields already call
    // PriseBoutonConnexion through returnPressed.
    boutonConnexion->setAutoDefault(false);
    connect(boutonConnexion, &QPushButton::clicked, this, &FrmAuthentification::PriseBoutonConnexion);
    disposition->addWidget(boutonConnexion, 0, Qt::AlignHCenter);
}

void FrmAuthentification::AfficheMessage(QString const &message)
{
    messageErreur->setText(message);
    messageErreur->show();
    iconeErreur->show();
}

void FrmAuthentification::CacheMessage()
{
    messageErreur->hide();
    iconeErreur->hide();
}

// Checks the fields and shows what is missing, returning true when both are filled and no request
// is running. With "anna" typed and the password field still hidden it returns false without a
// message, because the password has not been asked for yet.
bool FrmAuthentification::ValideChamps()
{
    // A request under way refuses silently and leaves the marks and the message as they are.
    if (requeteEnCours)
        return false;
    bool const nomVide = caseNomUtilisateur->text().isEmpty();
    bool const motVide = caseMotDePasse->text().isEmpty();
    // isHidden() tells whether the field itself was hidden. isVisible() would also be false while
    // the window around it is not shown.
    bool const motVisible = !caseMotDePasse->isHidden();
    if (!nomVide && !motVide) {
        caseNomUtilisateur->MetsErreur(false);
        caseMotDePasse->MetsErreur(false);
        CacheMessage();
        return true;
    }
    // Both are reported missing only at the password step. At the name step the hidden password
    // falls through to the test below, which mentions the name alone.
    if (nomVide && motVide && motVisible) {
        caseNomUtilisateur->MetsErreur(true);
        caseMotDePasse->MetsErreur(true);
        AfficheMessage(T("Identifiant et mot de passe manquants."));
        return false;
    }
    if (nomVide) {
        caseNomUtilisateur->MetsErreur(true);
        AfficheMessage(T("Identifiant manquant."));
        return false;
    }
    if (!motVisible)
        return false;
    caseMotDePasse->MetsErreur(true);
    AfficheMessage(T("Mot de passe manquant."));
    return false;
}

// Serves the button and the Return key of both fields. It clears old marks, lets ValideChamps set
// new ones, then follows typeADemander: ask for the sign-in type, or go on with the password.
// Connexion validates again before it sends anything.
void FrmAuthentification::PriseBoutonConnexion()
{
    caseNomUtilisateur->MetsErreur(false);
    caseMotDePasse->MetsErreur(false);
    CacheMessage();
    ValideChamps();
    if (typeADemander) {
        // A press while a sign-in is running starts no type request.
        if (requeteEnCours)
            return;
        emit SignalAfficheAttenteRequete();
        QPointer<FrmAuthentification> garde(this);
        ServiceCompteBrenmar::RecupereTypeAuthentification(
            UniChaine(caseNomUtilisateur->text()), eLangue::Invalide,
            [garde](std::optional<TypeAuthentification> const &type, std::optional<DErreur> const &erreur) {
                // The form handles it on the GUI thread, if it still exists.
                SurFilPrincipal(garde, [type, erreur](FrmAuthentification *form) {
                    emit form->SignalTypeAuthentificationRecu(type, erreur);
                });
            });
        return;
    }
    // Once the type is known, an empty password only moves the focus to its field; a filled one is
    // sent.
    if (caseMotDePasse->text().isEmpty())
        caseMotDePasse->setFocus();
    else
        Connexion();
}

// Handles the answer to the type request. An error takes the common failure signal, an answer with
// neither type nor error is ignored, a SAML name leaves for the browser, and other types reveal
// the password field.
void FrmAuthentification::PriseTypeAuthentificationRecu(std::optional<TypeAuthentification> type,
                                                        std::optional<DErreur> erreur)
{
    if (erreur) {
        emit SignalConnexionEchecCompteBrenmar(*erreur);
        return;
    }
    if (!type)
        return;
    emit SignalDesactiveAfficheAttenteRequete();
    if (*type == kAuthentificationSaml) {
        // The browser does the identification here, so the password field and its link are put
        // away. typeADemander stays true, and the next press asks for the type again.
        caseMotDePasse->hide();
        caseMotDePasse->clear();
        lienOublieMotDePasse->hide();
        // The name is percent-encoded, so that "&" or "+" reach the site as typed.
        QString const nom = QString::fromLatin1(QUrl::toPercentEncoding(caseNomUtilisateur->text()));
        PriseAuthentificationServiceExterne(
            QUrl(QString(DonneUrlConnexionSaml()) + QStringLiteral("&nomUtilisateur=") + nom, QUrl::StrictMode));
        return;
    }
    // The name may have been emptied while the request was running; a password field would then
    // belong to no name.
    if (caseNomUtilisateur->text().isEmpty())
        return;
    // From now on PriseBoutonConnexion takes the password branch, until the name is edited.
    typeADemander = false;
    caseMotDePasse->show();
    caseMotDePasse->setFocus();
    lienOublieMotDePasse->show();
    int const hauteur = caseMotDePasse->sizeHint().height();
    // Minimum and maximum height are animated together, so the layout has no freedom between them
    // and the field grows from 0 to its natural height. Each animation belongs to the field and
    // deletes itself when it stops.
    for (QByteArray const &propriete : {QByteArray("maximumHeight"), QByteArray("minimumHeight")}) {
        auto *animation = new QPropertyAnimation(caseMotDePasse, propriete, caseMotDePasse);
        animation->setDuration(250);
        animation->setStartValue(0);
        animation->setEndValue(hauteur);
        animation->setEasingCurve(QEasingCurve::InOutCubic);
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

// Returns the form to the name step. The password is cleared as well as hidden, so one typed for
// the previous name is never sent with the new one.
void FrmAuthentification::PriseTexteAChangerUtilisateur()
{
    caseMotDePasse->hide();
    caseMotDePasse->clear();
    caseNomUtilisateur->MetsErreur(false);
    caseMotDePasse->MetsErreur(false);
    CacheMessage();
    typeADemander = true;
}

void FrmAuthentification::Connexion()
{
    // A refused attempt empties the password field, so the password has to be typed again.
    if (!ValideChamps()) {
        caseMotDePasse->clear();
        return;
    }
    // Set before the call and released in AuthentificationNuvaris or in the answer of the cloud
    // session. A new exit path that forgets to release it would leave ValideChamps refusing for
    // good.
    requeteEnCours = true;
    UniChaine const nom(caseNomUtilisateur->text());
    UniChaine const motPasse(caseMotDePasse->text());
    emit SignalAfficheAttenteRequete();
    // Only a digest of the name reaches the journal; the password nothing.
    QByteArray const condensat =
        QCryptographicHash::hash(caseNomUtilisateur->text().toUtf8(), QCryptographicHash::Md5).toHex();
    // The entry is 40 characters long: the 8 of the prefix and the 32 hexadecimal digits of the
    // digest.
    Journalisation::AjouteEntree(DJournalisation(u"Compte brenmar"), NiveauInfo,
                                 ("OSC-200-" + condensat).constData());
    QPointer<FrmAuthentification> garde(this);
    ServiceCompteBrenmar::Authentification(
        nom, motPasse, DonneCleApplication(), DonneNomAppareil(),
        [garde](std::optional<ResultatAuthentification> const &resultat, std::optional<DErreur> const &erreur) {
            SurFilPrincipal(garde, [resultat, erreur](FrmAuthentification *form) {
                form->ResultatConnexion(resultat, erreur);
            });
        });
}

// An error ends the attempt before the request flag is set, so there is nothing to release. A
// missing code is sent as an empty string, leaving the refusal to the service.
void FrmAuthentification::ConnexionTiersPartie(std::optional<UniChaine> const &code,
                                               std::optional<DErreur> const &erreur)
{
    if (erreur) {
        emit SignalConnexionEchecCompteBrenmar(*erreur);
        return;
    }
    requeteEnCours = true;
    emit SignalAfficheAttenteRequete();
    QPointer<FrmAuthentification> garde(this);
    ServiceCompteBrenmar::AuthentificationSelonJeton(
        code.value_or(UniChaine()), DonneCleApplication(), DonneNomAppareil(),
        [garde](std::optional<ResultatAuthentification> const &resultat, std::optional<DErreur> const &erreur) {
            SurFilPrincipal(garde, [resultat, erreur](FrmAuthentification *form) {
                form->ResultatConnexion(resultat, erreur);
            });
        });
}

// Common end of the password and browser sign-ins. The token is stored before the cloud session is
// opened, and a failure to store it turns a successful answer into an error.
void FrmAuthentification::ResultatConnexion(std::optional<ResultatAuthentification> const &resultat,
                                            std::optional<DErreur> const &erreur)
{
    std::optional<UniChaine> jeton;
    if (resultat) {
        jeton = resultat->jeton;
        // Nothing is stored when an error comes with the result; the error then decides the
        // outcome in AuthentificationNuvaris.
        if (!erreur && !CreeGestionnaireJetonAuthentification()->SauveJetonCompte(resultat->jeton)) {
            // Signed in for this run only would be a lie: the next start
            // would find no account.
            messageImpose = T("Impossible d’enregistrer la connexion sur cet ordinateur\u00a0: aucun trousseau de "
                              "clés n’est disponible.");
            // messageImpose is already set at this point, so the queued failure slot shows that
            // text and not the one for this error.
            AuthentificationNuvaris(std::nullopt, DErreur(kDomaineServicesBrenmar, 201));
            return;
        }
    }
    // Without a result the token is empty, and AuthentificationNuvaris reports a failure even if
    // no error came with it.
    AuthentificationNuvaris(jeton, erreur);
}

void FrmAuthentification::AuthentificationNuvaris(std::optional<UniChaine> const &jeton,
                                                  std::optional<DErreur> const &erreur)
{
    // A listener still open is closed whichever route got here: a password sign-in also ends a
    // browser attempt left waiting.
    if (EcouteurConnexionEstActif(ecouteur))
        ArreteEcouteurConnexion(ecouteur);
    // An error takes precedence over a token given with it.
    if (erreur) {
        requeteEnCours = false;
        emit SignalConnexionEchecCompteBrenmar(*erreur);
        return;
    }
    if (!jeton) {
        requeteEnCours = false;
        emit SignalConnexionEchecCompteBrenmar(DErreur());
        return;
    }
    // The account sign-in is announced before the cloud session is requested, so listeners get two
    // separate outcomes: this one, then a success or failure of the session.
    emit SignalConnexionReussiCompteBrenmar();
    QPointer<FrmAuthentification> garde(this);
    ServiceNuvaris::AuthentifieToi(*jeton, [garde](std::optional<UniChaine> const &, std::optional<DErreur> const &e) {
        SurFilPrincipal(garde, [e](FrmAuthentification *form) {
            // Released only now: the request counts as running until the cloud session has
            // answered, even though the account sign-in was already reported.
            form->requeteEnCours = false;
            if (e)
                emit form->SignalConnexionEchecNuvaris(QString(DonneMessageErreurCompte(*e)));
            else
                emit form->SignalConnexionReussiNuvaris();
        });
    });
}

void FrmAuthentification::PriseConnexionCompteBrenmarEchec(DErreur erreur)
{
    // Every account failure drops the password, including those that have nothing to do with it.
    caseMotDePasse->clear();
    if (!messageImpose.isEmpty()) {
        AfficheMessage(messageImpose.toHtmlEscaped());
        // Cleared after one use, otherwise it would hide the text of the next, unrelated failure.
        messageImpose.clear();
        return;
    }
    AfficheMessage(QString(DonneMessageErreurCompte(erreur)));
    if (EstErreurIdentifiantsIncorrects(erreur)) {
        caseNomUtilisateur->MetsErreur(true);
        caseMotDePasse->MetsErreur(true);
    }
}

// Opens the sign-in page of a service button or of the SAML route in the browser. The local
// listener has to run first, because its port and state are part of the address.
void FrmAuthentification::PriseAuthentificationServiceExterne(QUrl url)
{
    QDateTime const maintenant = QDateTime::currentDateTimeUtc();
    // Two clicks of one double click start one sign-in.
    if (derniereConnexionWeb.isValid() &&
        derniereConnexionWeb.msecsTo(maintenant) <= QApplication::doubleClickInterval())
        return;
    // Recorded for accepted calls only, so ignored clicks do not lengthen the pause. With an
    // interval of 400 ms, a call 150 ms after this one is ignored and one after 500 ms goes
    // through.
    derniereConnexionWeb = maintenant;
    CacheMessage();
    // A listener that is already waiting is reused, so a second service chosen meanwhile gets the
    // same port and state.
    if (!EcouteurConnexionEstActif(ecouteur)) {
        QPointer<FrmAuthentification> garde(this);
        std::optional<DErreur> const erreur = DemarreEcouteurConnexion(
            ecouteur, [garde](std::optional<UniChaine> const &code, std::optional<DErreur> const &e) {
                SurFilPrincipal(garde, [code, e](FrmAuthentification *form) {
                    // Stopped on the GUI thread and after a single answer; the next attempt starts
                    // a new one.
                    if (EcouteurConnexionEstActif(form->ecouteur))
                        ArreteEcouteurConnexion(form->ecouteur);
                    if (code)
                        form->ConnexionTiersPartie(code, e);
                });
            });
        // Without a listener the browser would have nowhere to return the code, so it is not
        // opened.
        if (erreur) {
            emit SignalConnexionEchecCompteBrenmar(*erreur);
            return;
        }
    }
    // The parts are joined with "&", so the address received must already carry a query:
    // "?service=x" becomes "?service=x&port=50123&etat=...".
    QString const adresse = url.toString(QUrl::FullyEncoded) +
                            QStringLiteral("&port=%1").arg(DonnePortEcouteurConnexion(ecouteur)) +
                            QStringLiteral("&etat=") + QString::fromLatin1(DonneEtatEcouteurConnexion(ecouteur));
    OuvreDansFureteur(adresse);
}

void FrmAuthentification::PriseLienOublieMotDePasse(QString)
{
    // The link's own address is ignored in favour of one built from the name now in the field.
    OuvreDansFureteur(QString(DonneUrlReinitialisationMotDePasse(UniChaine(caseNomUtilisateur->text()))));
}

void FrmAuthentification::PriseOuvreReglagesInternet()
{
    if (OuvertureReglagesInternet()) {
        OuvertureReglagesInternet()(contextePerso);
        return;
    }
    auto *dialogue = new FenReglagesProxy(contextePerso);
    // exec() blocks in its own event loop until the dialog closes. The dialog has no parent here,
    // hence the explicit delete.
    dialogue->exec();
    delete dialogue;
}

bool FrmAuthentification::eventFilter(QObject *objet, QEvent *evenement)
{
    if (objet == lienReglagesInternet && evenement->type() == QEvent::KeyPress) {
        int const touche = static_cast<QKeyEvent *>(evenement)->key();
        // The opening is put off to the next turn of the event loop, so the modal dialog does not
        // start inside the handling of the key press.
        if (touche == Qt::Key_Return || touche == Qt::Key_Enter || touche == Qt::Key_Space)
            QTimer::singleShot(0, this, &FrmAuthentification::PriseOuvreReglagesInternet);
    }
    // The event is never consumed, and the label still gives it its normal treatment.
    return false;
}

// Sends the request, then runs a local event loop so that the buttons are normally in place when
// the form first appears. The answer's block depends on the guard and not on the loop, so one that
// comes after the delay still adds its section.
void FrmAuthentification::InitialiseSectionConnexionTiers()
{
    int dpi = 96;
    if (QScreen *ecran = screen())
        dpi = static_cast<int>(ecran->logicalDotsPerInchX());
    // The integer division gives whole steps: 96 and 144 dpi ask for 16 pixel icons, 192 dpi and
    // above for 32.
    int const largeurIcone = std::min(dpi / 96, 2) * 16;
    QPointer<FrmAuthentification> garde(this);
    ServiceCompteBrenmar::RecupereServicesExternes(
        Traductions::DonneLanguePourApplicationCourante(), largeurIcone,
        [garde](std::optional<std::vector<AuthentificationServiceExterne>> const &services,
                std::optional<DErreur> const &) {
            SurFilPrincipal(garde, [services](FrmAuthentification *form) {
                // Quitting takes effect once this block has returned, so the section is added
                // before the waiting code goes on to its final stretch.
                emit form->SignalArretLoopServiceTiers();
                if (services)
                    form->AjouteSectionConnexionTiers(*services);
            });
        });
    QEventLoop boucle;
    connect(this, &FrmAuthentification::SignalArretLoopServiceTiers, &boucle, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &boucle, &QEventLoop::quit);
    QTimer::singleShot(kDelaiServicesExternesMs, &boucle, &QEventLoop::quit);
    // User input is left out, so nobody can type or click in a form that is still being
    // constructed.
    boucle.exec(QEventLoop::ExcludeUserInputEvents);
    // The form may have been destroyed while the loop ran; members are touched only if the guard
    // still holds.
    if (garde)
        disposition->addStretch();
}

void FrmAuthentification::AjouteSectionConnexionTiers(std::vector<AuthentificationServiceExterne> const &services)
{
    // The section is built once. An empty list leaves the flag set, so a later call with services
    // can still build it.
    if (!sectionTiersAConstruire || services.empty())
        return;
    sectionTiersAConstruire = false;
    legendeServicesExternes = new QLabel(T("Ou connectez-vous avec\u00a0:"), this);
    legendeServicesExternes->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    legendeServicesExternes->setAlignment(Qt::AlignCenter);
    legendeServicesExternes->setFocusPolicy(Qt::TabFocus);
    legendeServicesExternes->setObjectName(QStringLiteral("SeparateurConnexionTier"));
    disposition->addSpacing(10);
    disposition->addWidget(legendeServicesExternes);
    disposition->addSpacing(10);
    auto *cadre = new QFrame(this);
    cadre->setObjectName(QStringLiteral("cadreServicesExternes"));
    cadre->setFixedWidth(kLargeurChamps);
    auto *rangee = new QHBoxLayout(cadre);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(10);
    // This stretch and the one after the buttons share the spare width, which keeps the buttons
    // centred.
    rangee->addStretch();
    for (AuthentificationServiceExterne const &service : services)
        rangee->addWidget(CreeBoutonServiceExterne(service));
    rangee->addStretch();
    disposition->addWidget(cadre, 0, Qt::AlignHCenter);
}

QPushButton *FrmAuthentification::CreeBoutonServiceExterne(AuthentificationServiceExterne const &service)
{
    // The form is the first parent; adding the button to the row's layout moves it under the
    // frame.
    auto *bouton = new BoutonAuthentificationServiceExterne(QString(service.cle), QString(service.nom),
                                                            QUrl(QString(service.url)), this);
    bouton->setAutoDefault(false);
    bouton->setFixedSize(30, 30);
    // A tooltip is rich text when it looks like it: the service's name is escaped.
    bouton->setToolTip(T("Connexion avec {1}").replace(QStringLiteral("{1}"), QString(service.nom).toHtmlEscaped()));
    if (!service.icone.EstVide()) {
        // Standard Base64, or its URL-safe alphabet; anything else, or bytes
        // that are not a PNG image, leave the button without an image.
        QByteArray const texte = QString(service.icone).toLatin1();
        // Aborting on errors is what makes the second try possible: a lenient decoder would skip
        // the "-" and "_" of the URL-safe alphabet and return wrong bytes as a success.
        QByteArray::FromBase64Result octets =
            QByteArray::fromBase64Encoding(texte, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
        if (!octets)
            octets = QByteArray::fromBase64Encoding(texte, QByteArray::Base64UrlEncoding |
                                                               QByteArray::AbortOnBase64DecodingErrors);
        QPixmap image;
        // The decoding result is tested before it is dereferenced, and the icon is set only if the
        // bytes load as an image.
        if (octets && image.loadFromData(*octets, "PNG"))
            bouton->setIcon(QIcon(image));
    }
    // A button click joins the same slot as the SAML route, so the double click test and the
    // listener apply to both.
    connect(bouton, &BoutonAuthentificationServiceExterne::SignalConnexionServiceExterne, this,
            &FrmAuthentification::PriseAuthentificationServiceExterne, Qt::UniqueConnection);
    return bouton;
}
