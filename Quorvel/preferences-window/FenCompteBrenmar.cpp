/*
 * Runs the account panel of the preferences window: a stack with the sign-in page at index 0 and
 * the account page at index 1. The stored account token decides which one is shown, and the user's
 * details arrive later, pass to the main queue and reach the labels through queued signals. The
 * check boxes start from the window's edited settings and are copied back when the preferences are
 * saved; the sync client is then updated, opened or stopped. Both pages must exist before the
 * panel is refreshed.
 */
#include "Quorvel/preferences-window/FenCompteBrenmar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/cloud-sync/ClientNuvaris.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/cloud-sync/ServiceNuvaris.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/online-account/GestionnaireJetonAuthentification.h"
#include "Quorvel/online-account/InfosCompte.h"
#include "Quorvel/online-account/LiensCompte.h"
#include "Quorvel/online-account/QuestionDonneesPersonnelles.h"
#include "Quorvel/online-account/ServiceCompteBrenmar.h"
#include "Quorvel/preferences-window/FrmAuthentification.h"
#include "Quorvel/preferences/ContexteDAffichage.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/platform/FureteurExterne.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/settings/Reglage.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/core/DCheckBox.h"
#include "libguikit/core/DGroupBox.h"

namespace {

QString T(char const *texte) { return QString(UniChaine(TraduisPourApplication(texte))); }

QString TexteReglage(Reglage const *reglage, bool explication)
{
    // A missing setting gives an empty text, so a check box can still be built when there are no
    // edited settings.
    if (reglage == nullptr)
        return {};
    return QString(UniChaine(LocaliserPourApplication(explication ? reglage->DonneExplication() : reglage->DonneTitre())));
}

QString Lien(QString const &adresse, QString const &texte)
{
    // Address and text are both escaped, so a quote or an angle bracket in either cannot end the
    // attribute or open an element. The two-argument arg replaces both markers in one pass: a %2
    // inside the address stays as it is.
    return QStringLiteral("<a href=\"%1\" style=\"color: rgb(24,126,188);text-decoration:none;\">%2</a>")
        .arg(adresse.toHtmlEscaped(), texte.toHtmlEscaped());
}

void OuvreDansFureteur(QString const &adresse)
{
    RoutinesGeneralesQt::LanceFureteurExterne(DonneContexteLocalisationApplication(), DonneLocaleApplication(),
                                              adresse, QString());
}

synchro::ClientNuvaris *Client()
{
    Appli *appli = Appli::Instance();
    return appli == nullptr ? nullptr : appli->DonneClientNuvaris();
}

// The guard is copied, never read, off the GUI thread.
template <typename Bloc>
void SurFilPrincipal(QPointer<FenCompteBrenmar> garde, Bloc bloc)
{
    // Without a main queue the block is dropped. The guard is tested when the block runs, not when
    // it is queued, so an answer that comes after the panel's destruction does nothing.
    if (nbk::FileOperations *principale = nbk::FileOperations::Principale())
        principale->LanceBlocOperation([garde, bloc = std::move(bloc)]() mutable {
            if (garde)
                bloc(garde.data());
        });
}

QLabel *LigneTexte(QWidget *parent)
{
    // What the service sends is shown as written, never as markup.
    auto *ligne = new QLabel(parent);
    ligne->setTextFormat(Qt::PlainText);
    ligne->setWordWrap(true);
    return ligne;
}

} // namespace

// The base class handles the answer first. This override changes the page for that one button
// only; with another answer it leaves the current page in place.
void FenCompteBrenmar::ReceveurDeconnexion::TraiteReponseDAlerte(int const &idMessage, DDialogue::eBoutons reponse)
{
    ReceveurDeconnexionCompteBrenmar::TraiteReponseDAlerte(idMessage, reponse);
    if (reponse == DDialogue::kBoutonMaison1 && panneau != nullptr)
        panneau->MontrePageConnexion();
}

// The order matters: the pages are built, the refresh signals are connected, and only then is the
// token read. ActualiseInterface writes to widgets of the account page, and its answer comes back
// through those signals.
FenCompteBrenmar::FenCompteBrenmar(ContextePerso *contexte, QWidget *conteneur, ContexteDAffichage *affichage)
    : FenPanneauMaison(conteneur), contextePerso(contexte), conteneur(conteneur), affichage(affichage),
      magasin(CreeGestionnaireJetonAuthentification()), receveurDeconnexion(std::make_unique<ReceveurDeconnexion>(this))
{
    // The queued connections below copy a DErreur into an event, which requires the type to be
    // known to Qt's meta-object system.
    DErreur::EnregistreTypesQt();
    auto *disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    pages = new QStackedWidget(this);
    disposition->addWidget(pages);
    if (conteneur != nullptr) {
        // A layout made with a widget as parent installs itself on that widget, so the next
        // statement finds one.
        if (conteneur->layout() == nullptr)
            new QVBoxLayout(conteneur);
        conteneur->layout()->addWidget(this);
    }
    setMaximumWidth(750);

    ConstruisPageConnexion();
    ConstruisPageCompte();

    // qOverload separates the signal without argument from the one carrying a DErreur. Queued
    // delivery runs the slot from the event loop, after the emitting block has ended, so the slot
    // reads infos as they stand at that moment.
    connect(this, qOverload<>(&FenCompteBrenmar::SignalActualiseInfosUtilisateur), this,
            qOverload<>(&FenCompteBrenmar::PriseActualiseInfosUtilisateur),
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
    connect(this, qOverload<DErreur>(&FenCompteBrenmar::SignalActualiseInfosUtilisateur), this,
            qOverload<DErreur>(&FenCompteBrenmar::PriseActualiseInfosUtilisateur),
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));

    // Without an account token there is nobody to show: the sign-in page stays.
    std::optional<UniChaine> const jeton = magasin->DonneJetonCompte();
    if (jeton && !jeton->EstVide())
        ActualiseInterface();
    else
        MontrePageConnexion();
}

FenCompteBrenmar::~FenCompteBrenmar() = default;

// Gives the window's editable copy of the settings, not the live ones. It is null without a
// display context, so callers test it before use.
ReglagesQuorvel *FenCompteBrenmar::Edites() const
{
    return affichage == nullptr ? nullptr : affichage->DonneReglagesModifiables();
}

void FenCompteBrenmar::ConstruisPageConnexion()
{
    auto *page = new QFrame(pages);
    page->setObjectName(QStringLiteral("SectionConnexion"));
    auto *disposition = new QVBoxLayout(page);

    QString const titreTexte = T("Liez Quorvel à votre compte Brenmar");
    auto *titre = new QLabel(titreTexte, page);
    titre->setTextFormat(Qt::PlainText);
    titre->setFocusPolicy(Qt::StrongFocus);
    titre->setObjectName(QStringLiteral("Titre"));
    titre->setAccessibleName(titreTexte);
    disposition->addWidget(titre);

    QString const description =
        QStringLiteral("%1 %2").arg(T("Votre compte Brenmar vous permet de synchroniser vos favoris et données "
                                      "personnalisées sur plusieurs appareils."),
                                    Lien(QString(DonneUrlAPropos()), T("En savoir plus...")));
    auto *texte = new QLabel(description, page);
    texte->setObjectName(QStringLiteral("DescriptionConnexion"));
    texte->setTextFormat(Qt::RichText);
    texte->setFocusPolicy(Qt::StrongFocus);
    // The accessible name comes from the same description passed through NettoieHTML, so that a
    // screen reader is not given the link's markup to read.
    texte->setAccessibleName(QString(UniChaine(description).NettoieHTML()));
    // With external opening off, QLabel emits linkActivated instead of opening the address itself,
    // and the lambda hands it to the program's own browser launcher.
    texte->setOpenExternalLinks(false);
    connect(texte, &QLabel::linkActivated, this, [](QString const &lien) { OuvreDansFureteur(lien); });
    texte->setWordWrap(true);
    disposition->addWidget(texte);
    disposition->addSpacing(30);

    QPointer<FenCompteBrenmar> garde(this);
    formulaire = new FrmAuthentification(contextePerso, page);
    if (!garde)
        return;
    disposition->addWidget(formulaire);
    // The three outcome signals are queued, so their slots run once the form has finished
    // emitting. The two waiting signals use the automatic type instead: on the same thread they
    // act at once, and the cursor changes before the form goes on.
    auto const file = static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection);
    connect(formulaire, &FrmAuthentification::SignalConnexionEchecNuvaris, this,
            &FenCompteBrenmar::PriseConnexionEchecNuvaris, file);
    connect(formulaire, &FrmAuthentification::SignalConnexionReussiNuvaris, this,
            &FenCompteBrenmar::PriseConnexionReussiNuvaris, file);
    connect(formulaire, &FrmAuthentification::SignalAfficheAttenteRequete, this,
            &FenCompteBrenmar::PriseAfficheAttenteRequete, Qt::UniqueConnection);
    connect(formulaire, &FrmAuthentification::SignalDesactiveAfficheAttenteRequete, this,
            &FenCompteBrenmar::PriseDesactiveAfficheAttenteRequete, Qt::UniqueConnection);
    connect(formulaire, &FrmAuthentification::SignalConnexionEchecCompteBrenmar, this,
            &FenCompteBrenmar::PriseEchecConnexionCompteBrenmar, file);
    // The first page added receives index 0, which MontrePageConnexion selects. The account page
    // is built next and receives 1, the index the other methods use.
    pages->addWidget(page);
}

DCheckBox *FenCompteBrenmar::CreeCase(IdReglage idReglage, QWidget *parent)
{
    // The box reflects the edited copy, so it shows values not yet applied to the live settings.
    ReglagesQuorvel *edites = Edites();
    Reglage *reglage = edites == nullptr ? nullptr : edites->DonneReglageQuorvel(idReglage);
    auto *boite = new DCheckBox(TexteReglage(reglage, false), parent);
    boite->setAccessibleName(TexteReglage(reglage, false));
    boite->setToolTip(TexteReglage(reglage, true));
    // Without the setting the box keeps its initial state, with an empty title and tooltip.
    if (reglage != nullptr)
        boite->MetsCochay(reglage->ValeurBooleen());
    return boite;
}

// The name, organisation and e-mail labels start empty here; the two
// PriseActualiseInfosUtilisateur slots fill them when the service has answered.
void FenCompteBrenmar::ConstruisPageCompte()
{
    auto *page = new QFrame(pages);
    page->setObjectName(QStringLiteral("SectionCompte"));
    auto *disposition = new QVBoxLayout(page);

    auto *groupeCompte = new DGroupBox(T("Compte Brenmar"), false, page);
    groupeCompte->setObjectName(QStringLiteral("GroupeCompteBrenmar"));
    auto *dispositionCompte = new QVBoxLayout;
    dispositionCompte->setSpacing(0);
    ligneNom = LigneTexte(groupeCompte);
    ligneNom->setObjectName(QStringLiteral("ligneNomCompte"));
    ligneOrganisation = LigneTexte(groupeCompte);
    ligneOrganisation->setObjectName(QStringLiteral("FenCompteBrenmarTexteGris"));
    ligneOrganisation->hide();
    ligneCourriel = LigneTexte(groupeCompte);
    ligneCourriel->setObjectName(QStringLiteral("FenCompteBrenmarTexteGris"));
    dispositionCompte->addWidget(ligneNom);
    dispositionCompte->addWidget(ligneOrganisation);
    dispositionCompte->addWidget(ligneCourriel);
    dispositionCompte->addSpacing(15);
    auto *boutons = new QHBoxLayout;
    boutonEspace = new QPushButton(T("Accéder à mon espace..."), groupeCompte);
    // In a dialog, Qt makes push buttons auto-default, so Enter could trigger one. Turning this
    // off here and on the sign-out button keeps Enter from opening the site or starting a
    // sign-out.
    boutonEspace->setAutoDefault(false);
    connect(boutonEspace, &QPushButton::clicked, this, &FenCompteBrenmar::PriseAfficheDetailsCompteBrenmar);
    boutonDeconnexion = new QPushButton(T("Déconnecter"), groupeCompte);
    boutonDeconnexion->setObjectName(QStringLiteral("boutonDeconnexionCompte"));
    boutonDeconnexion->setAutoDefault(false);
    connect(boutonDeconnexion, &QPushButton::clicked, this, &FenCompteBrenmar::PriseFermeCompteBrenmar);
    boutons->addWidget(boutonEspace);
    boutons->addSpacing(20);
    boutons->addWidget(boutonDeconnexion);
    boutons->addStretch();
    dispositionCompte->addLayout(boutons);
    groupeCompte->MetsLayout(dispositionCompte);
    // Labels take no keyboard focus by default. When this environment variable is set, Tab can
    // reach the name and the e-mail so that assistive tools can read them.
    if (QApplication::instance() != nullptr && qEnvironmentVariableIsSet("QT_ACCESSIBILITY")) {
        ligneNom->setFocusPolicy(Qt::TabFocus);
        ligneCourriel->setFocusPolicy(Qt::TabFocus);
    }
    disposition->addWidget(groupeCompte);

    groupeServices = new DGroupBox(T("Services Nuvaris"), false, page);
    groupeServices->setObjectName(QStringLiteral("GroupeServicesNuvaris"));
    auto *dispositionServices = new QVBoxLayout;
    caseFavoris = CreeCase(ReglagesQuorvel::kIdSynchroFavoris, groupeServices);
    caseDonneesPerso = CreeCase(ReglagesQuorvel::kIdSynchroDicosPersos, groupeServices);
    auto *cadre = new QFrame(groupeServices);
    cadre->setObjectName(QStringLiteral("Preference_Conteneur_GroupeRadioIndentay"));
    auto *dispositionCadre = new QVBoxLayout(cadre);
    dispositionCadre->setContentsMargins(0, 0, 0, 0);
    caseNouvellesListes = CreeCase(ReglagesQuorvel::kIdSynchroDicosPersosCreationAjout, cadre);
    caseNouvellesListes->setObjectName(QStringLiteral("controleIndentay"));
    // The box for new lists can be changed only while the personal data box is checked, so that
    // box must be created first. This sets the initial state; later changes go through
    // PriseCaseSynchroDicosPersoCochay.
    caseNouvellesListes->MetsUtilisateurPeutChangerValeur(caseDonneesPerso->EstCochay());
    dispositionCadre->addWidget(caseNouvellesListes);
    caseReglages = CreeCase(ReglagesQuorvel::kIdSynchroReglages, groupeServices);
    caseAlertesMasquees = CreeCase(ReglagesQuorvel::kIdSynchroAlertesMasquees, groupeServices);
    dispositionServices->addWidget(caseFavoris);
    dispositionServices->addWidget(caseDonneesPerso);
    dispositionServices->addWidget(cadre);
    dispositionServices->addWidget(caseReglages);
    dispositionServices->addWidget(caseAlertesMasquees);
    groupeServices->MetsLayout(dispositionServices);
    // Connected after CreeCase has loaded the values, so that showing a setting already on does
    // not raise the question about existing documents.
    connect(caseDonneesPerso, &DBoutonAbstrait::SignalCochageChangay, this,
            &FenCompteBrenmar::PriseCaseSynchroDicosPersoCochay, Qt::UniqueConnection);
    disposition->addWidget(groupeServices);

    auto *rangee = new QHBoxLayout;
    iconeAlerte = new QLabel(page);
    iconeAlerte->setPixmap(QPixmap(QStringLiteral(":/Images/alerte.png")));
    iconeAlerte->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    iconeAlerte->hide();
    ligneErreur = new QLabel(page);
    ligneErreur->setObjectName(QStringLiteral("descriptionErreur"));
    // Error messages may hold links, hence the rich text and the link interaction flags, unlike
    // the plain state line below. QLabel does not open links by default, so an activated one
    // reaches the lambda.
    ligneErreur->setTextFormat(Qt::RichText);
    ligneErreur->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(ligneErreur, &QLabel::linkActivated, this, [](QString const &lien) { OuvreDansFureteur(lien); });
    ligneErreur->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    ligneErreur->setWordWrap(true);
    ligneErreur->hide();
    ligneEtat = LigneTexte(page);
    ligneEtat->setObjectName(QStringLiteral("descriptionSynchroActivay"));
    ligneEtat->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    ligneEtat->hide();
    rangee->addWidget(iconeAlerte);
    rangee->addWidget(ligneErreur);
    rangee->addWidget(ligneEtat);
    disposition->addLayout(rangee);
    disposition->addStretch();
    pages->addWidget(page);
}

// Error and state exclude each other: this method and AfficheEtat each hide the other's widgets
// before showing their own, so the last call decides what the row displays.
void FenCompteBrenmar::AfficheMessage(QString const &message)
{
    ligneEtat->hide();
    iconeAlerte->show();
    ligneErreur->setText(message);
    ligneErreur->show();
}

void FenCompteBrenmar::AfficheEtat(QString const &etat)
{
    ligneErreur->hide();
    iconeAlerte->hide();
    ligneEtat->setText(etat);
    ligneEtat->show();
}

void FenCompteBrenmar::MontrePageConnexion()
{
    // Before the first page is added there is no index to select, and the call does nothing.
    if (pages->count() > 0)
        pages->setCurrentIndex(0);
}

// Reads the four main settings in the edited copy and gives false when there is no copy. The
// setting for new lists is left out, as it only refines the one for personal dictionaries.
bool FenCompteBrenmar::SynchroActiveeDansEdites() const
{
    ReglagesQuorvel const *edites = Edites();
    return edites != nullptr && (edites->DonneSynchroFavoris() || edites->DonneSynchroDicosPersos() ||
                                 edites->DonneSynchroReglages() || edites->DonneSynchroAlertesMasquees());
}

// Reads the boxes themselves, which can differ from the edited copy until
// PriseSauvegardePreferences: after a first box is checked and not yet saved, this gives true
// while SynchroActiveeDansEdites still gives false.
bool FenCompteBrenmar::UneCaseSynchroCochee() const
{
    return caseFavoris->EstCochay() || caseDonneesPerso->EstCochay() || caseReglages->EstCochay() ||
           caseAlertesMasquees->EstCochay();
}

// Shows at once what is known locally, then lets up to two asynchronous answers complete it: the
// user's details and, with synchronisation on and a sync token stored, the check of the session.
// An empty account token counts as none and leads back to the sign-in page.
void FenCompteBrenmar::ActualiseInterface()
{
    std::optional<UniChaine> const jeton = magasin->DonneJetonCompte();
    if (!jeton || jeton->EstVide()) {
        MontrePageConnexion();
        return;
    }
    QPointer<FenCompteBrenmar> garde(this);
    ServiceCompteBrenmar::RecupereInfosUtilisateur(
        *jeton, true, [garde](std::optional<InfosCompteBrenmar> const &recues, std::optional<DErreur> const &erreur) {
            SurFilPrincipal(garde, [recues, erreur](FenCompteBrenmar *panneau) {
                // The former details are wiped before the answer is examined, so an error leaves
                // nothing of an earlier user. An answer with neither error nor details shows the
                // default, empty values.
                panneau->infos = InfosCompteBrenmar();
                if (erreur) {
                    emit panneau->SignalActualiseInfosUtilisateur(*erreur);
                    return;
                }
                if (recues)
                    panneau->infos = *recues;
                emit panneau->SignalActualiseInfosUtilisateur();
            });
        });
    std::optional<UniChaine> const jetonNuvaris = magasin->DonneJetonNuvaris();
    bool const active = SynchroActiveeDansEdites();
    // Written before the checks below because AfficheEtat hides the error line: a message from one
    // of them must come afterwards to stay visible.
    AfficheEtat(active ? T("La synchronisation est activée.") : T("La synchronisation est désactivée."));
    if (jetonNuvaris) {
        if (active) {
            ServiceNuvaris::ValideSessionEnCours(*jetonNuvaris, [garde](std::optional<DErreur> const &erreur) {
                SurFilPrincipal(garde, [erreur](FenCompteBrenmar *panneau) {
                    if (erreur) {
                        // An error without a text leaves the state line as it is. When there is no
                        // error, the client is told to follow the settings, provided one exists.
                        QString const message = QString(DonneMessageErreurCompte(*erreur));
                        if (!message.isEmpty())
                            panneau->AfficheMessage(message);
                    } else if (synchro::ClientNuvaris *client = Client()) {
                        client->MetsAJourSelonReglages();
                    }
                });
            });
        } else {
            // With synchronisation off the session is not checked. The metadata folder is examined
            // instead, and the user hears of it only when it is unusable and a message explains
            // why.
            VerificationDossierSynchro const verification = VerifieDossierMetadonneesSynchro();
            if (!verification.utilisable && !verification.message.EstVide())
                AfficheMessage(QString(verification.message));
        }
    }
    // The account page appears without waiting for the answers, so its name and e-mail lines may
    // be blank for a moment.
    pages->setCurrentIndex(1);
}

// The error's content is not used: the name line carries one fixed text, and the other lines are
// emptied so that no earlier details stay beside it.
void FenCompteBrenmar::PriseActualiseInfosUtilisateur(DErreur)
{
    ligneNom->clear();
    ligneCourriel->clear();
    ligneOrganisation->clear();
    ligneOrganisation->hide();
    ligneNom->setText(T("L’accès au compte Brenmar a échoué. Veuillez réessayer plus tard."));
}

void FenCompteBrenmar::PriseActualiseInfosUtilisateur()
{
    ligneNom->clear();
    ligneCourriel->clear();
    ligneOrganisation->clear();
    ligneOrganisation->hide();
    ligneNom->setText(QStringLiteral("%1 %2").arg(QString(infos.prenom), QString(infos.nom)));
    // The user name stands in when the account has no e-mail address.
    ligneCourriel->setText(QString(infos.courriel.EstVide() ? infos.nomUtilisateur : infos.courriel));
    // An organisation that is present but empty keeps its line hidden, so no blank row appears.
    if (infos.organisation) {
        ligneOrganisation->setText(QString(*infos.organisation));
        ligneOrganisation->setVisible(!infos.organisation->EstVide());
    }
}

// Disabling the form prevents a second request during the first.
// PriseDesactiveAfficheAttenteRequete must follow to restore both form and cursor, which is why
// each of the three sign-in outcome slots calls it.
void FenCompteBrenmar::PriseAfficheAttenteRequete()
{
    if (conteneur != nullptr)
        conteneur->setCursor(Qt::WaitCursor);
    formulaire->setEnabled(false);
}

void FenCompteBrenmar::PriseDesactiveAfficheAttenteRequete()
{
    formulaire->setEnabled(true);
    if (conteneur != nullptr)
        conteneur->unsetCursor();
}

// Only the waiting state is lifted. The page does not change, so the user can try again in the
// same form.
void FenCompteBrenmar::PriseEchecConnexionCompteBrenmar() { PriseDesactiveAfficheAttenteRequete(); }

void FenCompteBrenmar::PriseConnexionReussiNuvaris()
{
    PriseDesactiveAfficheAttenteRequete();
    // This first state comes from the boxes. If an account token is stored, ActualiseInterface
    // writes the line again below from the edited settings, and that later text is the one that
    // stays.
    AfficheEtat(UneCaseSynchroCochee() ? T("La synchronisation est activée.") : T("La synchronisation est désactivée."));
    groupeServices->setEnabled(true);
    pages->setCurrentIndex(1);
    if (synchro::ClientNuvaris *client = Client())
        client->ActiveGestionnairesEtDemarre();
    ActualiseInterface();
    // Signing in does not change the box, so it sends no signal. The slot is called directly so
    // that a box already checked still settles what happens to the existing documents.
    if (caseDonneesPerso->EstCochay())
        PriseCaseSynchroDicosPersoCochay(true);
}

// ActualiseInterface comes first because it writes the state line, which would hide the message
// shown last. The account page is then selected even if the refresh had chosen the sign-in page;
// an empty message leaves the refreshed state in place.
void FenCompteBrenmar::PriseConnexionEchecNuvaris(QString message)
{
    ActualiseInterface();
    PriseDesactiveAfficheAttenteRequete();
    pages->setCurrentIndex(1);
    if (!message.isEmpty())
        AfficheMessage(message);
}

void FenCompteBrenmar::PriseAfficheDetailsCompteBrenmar() { OuvreDansFureteur(QString(DonneUrlSiteWebCompte())); }

// This only asks for confirmation. The page changes later, when the answer reaches
// ReceveurDeconnexion.
void FenCompteBrenmar::PriseFermeCompteBrenmar()
{
    CtrlPersonnalisation::DemandeConfirmationDeconnexion(receveurDeconnexion.get(), window());
}

void FenCompteBrenmar::PriseCaseSynchroDicosPersoCochay(bool cochay)
{
    caseNouvellesListes->MetsUtilisateurPeutChangerValeur(cochay);
    ReglagesQuorvel *edites = Edites();
    if (!cochay) {
        // Unchecking withdraws an earlier yes, so a choice made before does not survive in the
        // edited settings.
        if (edites != nullptr)
            edites->synchroniseDocumentsActuels = false;
        return;
    }
    // Yes is the value kept when no question is needed: if
    // DemandePlusieursDocumentsSynchronisables gives false, no dialog opens and true is stored
    // below.
    bool reponse = true;
    if (DemandePlusieursDocumentsSynchronisables()) {
        DAlerteInfo const question(
            DAlerteInfo::kQuestion,
            UniChaine(T("Voulez-vous synchroniser tous vos dictionnaires personnels et toutes vos listes de règles ?")),
            UniChaine(T("Répondez oui pour synchroniser toutes vos données actuelles. Celles-ci seront alors "
                        "disponibles sur tous les appareils liés à votre compte Brenmar. Répondez non si vous "
                        "préférez les sélectionner individuellement dans la fenêtre des données personnalisées.")),
            UniChaine());
        reponse = DAlerte(window(), question, DDialogue::kBoutonOui | DDialogue::kBoutonNon, DDialogue::kBoutonOui,
                          DDialogue::kBoutonNon) == DDialogue::kBoutonOui;
    }
    // Stored at once rather than on saving, because no check box holds this answer and
    // PriseSauvegardePreferences would have nothing to read it from.
    if (edites != nullptr)
        edites->synchroniseDocumentsActuels = reponse;
}

void FenCompteBrenmar::PriseIgnoreModifications() {}

void FenCompteBrenmar::PriseSauvegardePreferences()
{
    ReglagesQuorvel *edites = Edites();
    if (edites == nullptr)
        return;
    edites->MetsSynchroFavoris(caseFavoris->EstCochay());
    edites->MetsSynchroReglages(caseReglages->EstCochay());
    edites->MetsSynchroAlertesMasquees(caseAlertesMasquees->EstCochay());
    edites->MetsSynchroDicosPersos(caseDonneesPerso->EstCochay());
    edites->MetsDicosPersosCreationAjout(caseNouvellesListes->EstCochay());
    // Computed after the five setters, since it reads the values they have just written.
    bool const active = SynchroActiveeDansEdites();
    bool const avecJetonNuvaris = magasin->DonneJetonNuvaris().has_value();
    // The window applies the edited copy right after this signal: the client,
    // which reads the live settings, is told once they are written.
    if (nbk::FileOperations *principale = nbk::FileOperations::Principale())
        principale->LanceBlocOperation([active, avecJetonNuvaris] {
            // The block captures two booleans and not the panel, so it can still run after the
            // window has closed. The application and the client are looked up at that time for the
            // same reason.
            Appli *appli = Appli::Instance();
            // The box for new lists does not count here: if it is the only one checked,
            // synchronisation is still stopped. Without an application object, only the stored
            // session is forgotten.
            if (!active) {
                if (appli != nullptr)
                    appli->ArreteSynchroNuvaris();
                else
                    OublieSessionNuvaris();
                return;
            }
            synchro::ClientNuvaris *client = Client();
            if (client == nullptr)
                return;
            // A stored sync token means that the client only has to follow the new settings;
            // without one, a session must be opened first.
            if (avecJetonNuvaris) {
                client->MetsAJourSelonReglages();
                return;
            }
            // The managers start only once the session is open, and a failure ends here without a
            // message. The success goes back through the main queue, where the client is looked up
            // again, as it may have gone while the request was running.
            client->OuvreSessionNuvaris([](bool reussi, std::optional<DErreur> const &) {
                if (!reussi)
                    return;
                if (nbk::FileOperations *principale = nbk::FileOperations::Principale())
                    principale->LanceBlocOperation([] {
                        if (synchro::ClientNuvaris *c = Client())
                            c->ActiveGestionnairesEtDemarre();
                    });
            });
        });
}
