/*
 * Builds the proxy settings panel and moves values between its fields and two stores: type, port
 * and address go through a ReglagesProxy, user name and password through the credential store
 * under one shared target name. ActualiseChamps fills the fields, the text and selection slots
 * follow the user's edits, and ContientModifications and SauvegardeModifications compare the
 * fields with storage or write them back. Two flags steer this: motDePasseEdite tells whether the
 * password field changed since the last fill, and remplissage marks a fill in progress.
 */
#include "libguikit/core/DFrameProxy.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "libcorekit/platform/Identifiants.h"
#include "libcorekit/settings/Reglage.h"
#include "libguikit/core/DComboBox.h"
#include "libguikit/core/DGroupBox.h"
#include "libguikit/core/LocalisationGui.h"
#include "libguikit/core/RoutinesGeneralesQt.h"

namespace {

QString TexteProxyGui(char const *texte)
{
    return LocaliserPourGui(ChaineLocalisable(texte, "", "GUI"));
}

// What the password field shows for a stored password: fixed, never compared,
// never saved.
QString const &RemplissageMotDePasseProxy()
{
    // Nine bullets whatever the real length, so the field does not reveal how long the stored
    // password is.
    static QString const remplissage(9, QChar(0x2022));
    return remplissage;
}

} // namespace

namespace proxy_detail {

// The range is left to the validator: "70000" comes back as 70000. "080" gives 80, while "abc" and
// "99999999999" give 0 because toInt fails. The -1 of an empty text is shown as an empty field
// again by ActualiseChamps.
int ValeurChampPort(QString const &texte)
{
    if (texte.isEmpty())
        return -1;
    bool ok = false;
    int const valeur = texte.toInt(&ok, 10);
    return ok ? valeur : 0;
}

} // namespace proxy_detail

// ---------------------------------------------------------------------------
// The port validator

QValidateurPortProxy::QValidateurPortProxy(QObject *parent) : QValidator(parent) {}

// Rates the text in one pass without changing it: "080" and "65535" are Acceptable, "70000" and
// "-5" Intermediate, "8a" Invalid. QLineEdit refuses typing that would make its text Invalid.
QValidator::State QValidateurPortProxy::validate(QString &texte, int & /*position*/) const
{
    if (texte.isEmpty())
        return Acceptable;
    qsizetype i = 0;
    bool negatif = false;
    if (texte[0] == QLatin1Char('+') || texte[0] == QLatin1Char('-')) {
        negatif = texte[0] == QLatin1Char('-');
        i = 1;
    }
    if (i == texte.size())
        return Invalid; // a lone sign is no number
    // ASCII digits only, counted without leading zeros, so that a number of any
    // length is rated without converting it.
    qsizetype significatifs = 0;
    quint32 valeur = 0;
    for (; i < texte.size(); ++i) {
        char16_t const c = texte[i].unicode();
        if (c < u'0' || c > u'9')
            return Invalid;
        if (significatifs == 0 && c == u'0')
            continue;
        ++significatifs;
        // At most six digits are accumulated, so valeur never passes 999999 and cannot overflow.
        // Longer numbers are turned down by their count: "1234567" leaves valeur at 123456 but
        // significatifs at 7.
        if (significatifs <= 6)
            valeur = valeur * 10 + static_cast<quint32>(c - u'0');
    }
    // A minus before zero passes, since "-0" still means port 0.
    if (negatif && valeur != 0)
        return Intermediate;
    return significatifs <= 5 && valeur < 65536 ? Acceptable : Intermediate;
}

// QLineEdit calls this when editing ends on a text that is not Acceptable; the empty text left
// here is Acceptable, so editing can finish.
void QValidateurPortProxy::fixup(QString &texte) const
{
    texte.clear();
}

// ---------------------------------------------------------------------------
// Where the stored values live

DFrameProxy::ReglagesProxy::ReglagesProxy(ReglageDeTypeEntier *type, ReglageDeTypeEntier *port,
                                          ReglageDeTypeChaine *adresse)
    : estReglage(true), reglageType(type), reglagePort(port), reglageAdresse(adresse)
{
}

// estReglage keeps its default false, which sends each accessor to the plain variables. The
// pointers must be non-null and outlive every copy of this object still in use.
DFrameProxy::ReglagesProxy::ReglagesProxy(eTypeDetectionProxy *type, int *port, UniChaine *adresse)
    : variablePort(port), variableType(type), variableAdresse(adresse)
{
}

eTypeDetectionProxy DFrameProxy::ReglagesProxy::DonneTypeDetection() const
{
    return estReglage ? static_cast<eTypeDetectionProxy>(reglageType->ValeurEntier()) : *variableType;
}

int DFrameProxy::ReglagesProxy::DonnePort() const
{
    return estReglage ? reglagePort->ValeurEntier() : *variablePort;
}

UniChaine DFrameProxy::ReglagesProxy::DonneAdresse() const
{
    return estReglage ? reglageAdresse->ValeurChaine() : *variableAdresse;
}

void DFrameProxy::ReglagesProxy::MetsTypeDetection(eTypeDetectionProxy type)
{
    if (estReglage)
        reglageType->MetsValeur(static_cast<int>(type));
    else
        *variableType = type;
}

void DFrameProxy::ReglagesProxy::MetsPort(int port)
{
    if (estReglage)
        reglagePort->MetsValeur(port);
    else
        *variablePort = port;
}

void DFrameProxy::ReglagesProxy::MetsAdresse(UniChaine const &adresse)
{
    if (estReglage)
        reglageAdresse->MetsValeur(adresse);
    else
        *variableAdresse = adresse;
}

// ---------------------------------------------------------------------------
// Credentials

UniChaine DFrameProxy::monIdProxy;

// The target is static, so all panels share it. A panel filled before a later call keeps showing
// the earlier target's user name, yet saves under the new target.
void DFrameProxy::MetsIdProxy(UniChaine const &id)
{
    monIdProxy = id;
}

DFrameProxy::IdentifiantsProxy DFrameProxy::DonneIdentifiantsProxy()
{
    IdentifiantsProxy identifiants;
    if (monIdProxy.EstVide())
        return identifiants;
    RoutinesGeneralesWin::IdentifiantsCredentialManager const compte =
        RoutinesGeneralesWin::DonneInfosCredentialManager(monIdProxy);
    identifiants.motDePasse = compte.motDePasse;
    identifiants.utilisateur = compte.utilisateur;
    identifiants.trouvay = compte.trouvay;
    return identifiants;
}

// Writes password and user name together as one entry, so a caller changing only one must also
// supply the other's current value. trouvay is not looked at.
void DFrameProxy::EnregistreIdentifiantsProxy(IdentifiantsProxy const &identifiants)
{
    if (monIdProxy.EstVide())
        return;
    RoutinesGeneralesWin::IdentifiantsCredentialManager compte;
    compte.motDePasse = identifiants.motDePasse;
    compte.utilisateur = identifiants.utilisateur;
    RoutinesGeneralesWin::EnregistreInfosCredentialManager(compte, monIdProxy);
}

// ---------------------------------------------------------------------------
// The panel

DFrameProxy::DFrameProxy(ReglagesProxy reglagesProxy, QWidget *parent, bool authentification)
    : FenPanneauMaison(parent), reglages(reglagesProxy), avecAuthentification(authentification)
{
    setFocusPolicy(Qt::TabFocus);
    QString const titre = TexteProxyGui("Configuration du serveur proxy");
    setAccessibleName(titre);

    auto *colonne = new QVBoxLayout(this);
    auto *groupe = new DGroupBox(titre, false, nullptr, true);
    colonne->addWidget(groupe);
    auto *contenu = new QVBoxLayout();
    groupe->MetsLayout(contenu);

    auto *rangeeType = new QHBoxLayout();
    contenu->addLayout(rangeeType);
    auto *etiquetteType = new QLabel(TexteProxyGui("Type de serveur proxy :"));
    // Made in the box it is laid out in: a drop-down list moved there would
    // take the box's font as a change, and Qt then makes its pop-up list at
    // once instead of at its first use.
    comboType = new DComboBox(groupe->DonneConteneur());
    // Indexed by the kind itself, so the texts must follow the enumeration's order. Rows are added
    // in that order too, which makes row number and kind equal; EstValide relies on this when it
    // compares currentIndex with kinds.
    char const *const kChoixProxy[] = {"Détection automatique", "Aucun", "Système", "HTTP", "SOCKS5"};
    for (int type = eDetectionProxyAutomatique; type <= eDetectionProxySocks5; ++type)
        comboType->addItem(QIcon(), TexteProxyGui(kChoixProxy[type]), type);
    comboType->setAccessibleName(etiquetteType->text());
    rangeeType->addWidget(etiquetteType);
    rangeeType->addWidget(comboType);
    rangeeType->addStretch();
    // Connected only once the list is filled: the first addItem moves the index from -1 to 0, and
    // the slot would then use cadreAuthentification while it is still null.
    connect(comboType, &QComboBox::currentIndexChanged, this, &DFrameProxy::PriseMetsAJourSectionAuth,
            Qt::UniqueConnection);

    contenu->addSpacing(10);
    cadreAuthentification = new QFrame();
    auto *colonneAuth = new QVBoxLayout(cadreAuthentification);
    RoutinesGeneralesQt::EnleveMargesDuLayout(colonneAuth);
    colonneAuth->setSpacing(5);
    contenu->addWidget(cadreAuthentification);
    contenu->addStretch();

    auto *rangeeAdresse = new QHBoxLayout();
    colonneAuth->addLayout(rangeeAdresse);
    champAdresse = new QLineEdit();
    champAdresse->setPlaceholderText(TexteProxyGui("Adresse"));
    champAdresse->setAccessibleName(champAdresse->placeholderText());
    champAdresse->setFixedWidth(235);
    connect(champAdresse, &QLineEdit::textChanged, this, &DFrameProxy::SignalElementModifiay);
    champPort = new QLineEdit();
    champPort->setPlaceholderText(TexteProxyGui("Port"));
    champPort->setAccessibleName(champPort->placeholderText());
    champPort->setFixedWidth(60);
    // setValidator takes no ownership; the panel, as parent, deletes the validator. It filters
    // typing only, so setText can still show an out-of-range stored port.
    validateurPort = new QValidateurPortProxy(this);
    champPort->setValidator(validateurPort);
    connect(champPort, &QLineEdit::textChanged, this, &DFrameProxy::SignalElementModifiay);
    rangeeAdresse->addWidget(champAdresse);
    rangeeAdresse->addWidget(champPort);
    rangeeAdresse->addStretch();

    champUtilisateur = new QLineEdit();
    champUtilisateur->setPlaceholderText(TexteProxyGui("Nom d’utilisateur"));
    champUtilisateur->setAccessibleName(champUtilisateur->placeholderText());
    champUtilisateur->setFixedWidth(300);
    colonneAuth->addWidget(champUtilisateur);

    champMotDePasse = new QLineEdit();
    champMotDePasse->setEchoMode(QLineEdit::Password);
    champMotDePasse->setPlaceholderText(TexteProxyGui("Mot de passe"));
    champMotDePasse->setAccessibleName(champMotDePasse->placeholderText());
    champMotDePasse->setFixedWidth(300);
    // textChanged also fires for setText and clear. ActualiseChamps must therefore reset the flag
    // after its own writes, while PriseChampsAuthModifiay counts on its clear setting it.
    connect(champMotDePasse, &QLineEdit::textChanged, this, [this] { motDePasseEdite = true; });
    connect(champMotDePasse, &QLineEdit::selectionChanged, this, &DFrameProxy::PriseSelectionMotDePasse);
    champMotDePasse->installEventFilter(this);
    colonneAuth->addWidget(champMotDePasse);

    if (!avecAuthentification) {
        champUtilisateur->hide();
        champMotDePasse->hide();
    }
    colonneAuth->addStretch();
    contenu->addStretch();

    if (parent != nullptr && parent->layout() != nullptr)
        parent->layout()->addWidget(this);

    ActualiseChamps();

    // Made after the first fill. During later fills these connections are live, and remplissage is
    // what stops the slot.
    connect(champAdresse, &QLineEdit::textChanged, this, &DFrameProxy::PriseChampsAuthModifiay, Qt::UniqueConnection);
    connect(champPort, &QLineEdit::textChanged, this, &DFrameProxy::PriseChampsAuthModifiay, Qt::UniqueConnection);
    connect(champUtilisateur, &QLineEdit::textChanged, this, &DFrameProxy::PriseChampsAuthModifiay,
            Qt::UniqueConnection);
}

DFrameProxy::~DFrameProxy() = default;

int DFrameProxy::DonneTypeChoisi() const
{
    // No item chosen (a stored type that is no kind) reads as 0, automatic
    // detection, never as a value outside the kinds.
    return comboType->currentData().toInt();
}

void DFrameProxy::ActualiseChamps()
{
    // Discarding must not keep any of the user's edits: every field is rewritten,
    // emptied where nothing is stored (a negative port, an empty address, no
    // credential).
    remplissage = true;
    comboType->setCurrentIndex(
        comboType->findData(static_cast<int>(reglages.DonneTypeDetection()), Qt::UserRole, Qt::MatchExactly));
    int const port = reglages.DonnePort();
    champPort->setText(port >= 0 ? QString::number(port) : QString());
    champAdresse->setText(reglages.DonneAdresse());
    IdentifiantsProxy const identifiants = DonneIdentifiantsProxy();
    champUtilisateur->setText(identifiants.trouvay ? QString(identifiants.utilisateur) : QString());
    champMotDePasse->setText(identifiants.trouvay && !identifiants.motDePasse.EstVide() ? RemplissageMotDePasseProxy()
                                                                                         : QString());
    // Must come after the setText calls, because a change of the password text has just set this
    // flag.
    motDePasseEdite = false;
    remplissage = false;
    // Called directly because setCurrentIndex signals only a real change: on a first fill with
    // stored type 0 the index is already 0, and the frame would stay enabled.
    PriseMetsAJourSectionAuth();
}

// Disabled fields keep their text, so an address typed for HTTP is still stored if the user then
// switches to no proxy and saves.
void DFrameProxy::PriseMetsAJourSectionAuth()
{
    int const type = DonneTypeChoisi();
    cadreAuthentification->setEnabled(type == eDetectionProxyHttp || type == eDetectionProxySocks5);
    emit SignalElementModifiay();
}

// Clearing the filler fires textChanged, which sets motDePasseEdite, so a save writes an empty
// password instead of carrying the stored one over to another proxy or user. Once the flag is set,
// a password the user typed survives further edits of the other fields.
void DFrameProxy::PriseChampsAuthModifiay()
{
    if (!remplissage && !motDePasseEdite)
        champMotDePasse->clear();
}

// Keeps the filler all or nothing: a partial selection, or none, is widened to the whole, so the
// next keystroke replaces every bullet instead of mixing with them. selectAll signals again, but
// the texts then match and the recursion stops. The focus test lets the deselect on FocusOut
// stand.
void DFrameProxy::PriseSelectionMotDePasse()
{
    if (!motDePasseEdite && champMotDePasse->hasFocus() && champMotDePasse->selectedText() != champMotDePasse->text())
        champMotDePasse->selectAll();
}

bool DFrameProxy::eventFilter(QObject *objet, QEvent *evenement)
{
    if (objet == champMotDePasse && !motDePasseEdite) {
        if (evenement->type() == QEvent::FocusIn)
            champMotDePasse->selectAll();
        else if (evenement->type() == QEvent::FocusOut)
            champMotDePasse->deselect();
    }
    return FenPanneauMaison::eventFilter(objet, evenement);
}

// The password field may show only the filler, so motDePasseEdite replaces a comparison: retyping
// the same password counts as a change. With no stored entry, the user name is compared with an
// empty one.
bool DFrameProxy::ContientModifications() const
{
    IdentifiantsProxy const identifiants = DonneIdentifiantsProxy();
    if (QString(identifiants.utilisateur) != champUtilisateur->text() || motDePasseEdite)
        return true;
    if (QString(reglages.DonneAdresse()) != champAdresse->text())
        return true;
    // Compared as numbers: "080" equals a stored 80, and an empty field equals a stored -1.
    if (proxy_detail::ValeurChampPort(champPort->text()) != reglages.DonnePort())
        return true;
    return static_cast<int>(reglages.DonneTypeDetection()) != DonneTypeChoisi();
}

// The other kinds use neither address nor port, so whatever those fields hold is accepted, as is a
// combo box with no choice (index -1).
bool DFrameProxy::EstValide() const
{
    int const index = comboType->currentIndex();
    if (index != eDetectionProxyHttp && index != eDetectionProxySocks5)
        return true;
    QString port = champPort->text();
    int position = 0;
    return validateurPort->validate(port, position) == QValidator::Acceptable && champAdresse->hasAcceptableInput() &&
           !champAdresse->text().isEmpty();
}

void DFrameProxy::SauvegardeModifications()
{
    reglages.MetsTypeDetection(static_cast<eTypeDetectionProxy>(DonneTypeChoisi()));
    reglages.MetsPort(proxy_detail::ValeurChampPort(champPort->text()));
    reglages.MetsAdresse(UniChaine(champAdresse->text()));
    if (!avecAuthentification)
        return;
    IdentifiantsProxy aEcrire;
    if (motDePasseEdite) {
        aEcrire.motDePasse = UniChaine(champMotDePasse->text());
    } else {
        // The field holds nothing the user typed, so the stored password is read back and written
        // again; saving the field's text would replace it with bullets. Without an entry, the
        // password goes out empty.
        IdentifiantsProxy const stockes = DonneIdentifiantsProxy();
        if (stockes.trouvay)
            aEcrire.motDePasse = stockes.motDePasse;
    }
    aEcrire.utilisateur = UniChaine(champUtilisateur->text());
    EnregistreIdentifiantsProxy(aEcrire);
}

void DFrameProxy::IgnoreModifications()
{
    ActualiseChamps();
}

void DFrameProxy::Reinitialise()
{
    ActualiseChamps();
}

void DFrameProxy::PriseSauvegardePreferences()
{
    SauvegardeModifications();
}

void DFrameProxy::PriseIgnoreModifications()
{
    IgnoreModifications();
}
