/*
 * Builds the alert's message box, shows it or answers it without showing it, and writes the
 * exchange to the journal. CtrlDialogueAlerte creates the box, gives it modality, flags and
 * buttons, and is then run through ExecuteSynchrone or AfficheAsynchrone. Both look first for a
 * remembered or silent answer, then for the hook's, and show the box only when neither applies.
 * Clicks, links and queued answers become a button value that goes to DMessageBox::Repond, which
 * hands it to the controller and closes the box. The two objects point at each other and the box
 * deletes the controller, so neither may be used once the box is gone.
 */
#include "libguikit/composites/DMessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

#include "libcorekit/platform/FureteurExterne.h"
#include "libcorekit/platform/Journal.h"
#include "libcorekit/platform/LancementProcessus.h"
#include "libcorekit/settings/ExecutionSilencieuse.h"
#include "libcorekit/settings/RoutinesGenerales.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/ImageCommune.h"
#include "libguikit/composites/StockageReponse.h"
#include "libguikit/core/LocalisationGui.h"
#include "libguikit/core/ModulateurFont.h"
#include "libguikit/desktop/HoteFenetreNative.h"
#include "libguikit/desktop/RoutinesFenetre.h"
#include "libguikit/style/DStyleProxy.h"

using namespace DDialogue;

namespace {

QString const kImageBarreTitre = QStringLiteral(":/Images/IconeBarreTitre.png");
QString const kImageBarreTitreDefaut = QStringLiteral(":/Images/IconeBarreTitreDefautLibguikit.png");
QString const kImageBouclier = QStringLiteral(":/Images/bouclierElevation.svg");

// A copy that keeps the alert's own icon.
std::unique_ptr<DAlerteInfo> CopieAlerte(DAlerteInfo const &alerte)
{
    // Copying through the base type would slice off what DAlerteInfoMaison adds, so the real type
    // is looked up first. Other derived types are copied as a plain DAlerteInfo.
    if (auto const *maison = dynamic_cast<DAlerteInfoMaison const *>(&alerte))
        return std::make_unique<DAlerteInfoMaison>(*maison);
    return std::make_unique<DAlerteInfo>(alerte);
}

// Stands outside the controller because ExecuteSynchrone still needs it once the controller is
// deleted. Line feeds and carriage returns are replaced one by one, so an alert text "a\r\nb"
// comes out as a, two tabs, b. Without a store the last field is empty but its separating tab
// stays.
UniChaine TexteJournal(eBoutons reponse, UniChaine const &texteAlerte, StockageReponse const *stockeur)
{
    QString texte = QStringLiteral("Réponse=") + QString(DonneNomJournal(reponse)) + u'\t' + QString(texteAlerte) +
                    u'\t' + (stockeur ? QString(stockeur->DonneMessagePourJournalisation()) : QString());
    texte.replace(u'\n', u'\t');
    texte.replace(u'\r', u'\t');
    return UniChaine(texte);
}

// Writes nothing when there is no journal or when the journal is not set to copy dialogues.
void EcrisDansBoiteNoire(UniChaine const &statut, UniChaine const &texteJournal)
{
    JournalAbs *const boiteNoire = PreteBoiteNoire();
    if (boiteNoire && boiteNoire->JeCopieContenueDesDialogues())
        boiteNoire->AjouteEntree(UniChaine(QString(statut) + u' ' + QString(texteJournal)), true, true);
}


} // namespace

// --- DMessageBox -------------------------------------------------------------

DMessageBox::DMessageBox(CtrlDialogueAlerte *controleur, QWidget *parent, DAlerteInfo const &alerte)
    : QMessageBox(parent), controleur(controleur), parentInitial(parent)
{
    // Closing this box as the last visible window must not end the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Markup in a text that does not say it holds HTML is shown as it is.
    bool const html = alerte.ContientHTML();
    // This covers the main text; the informative label gets its format in PrepareEtiquettes.
    setTextFormat(html ? Qt::RichText : Qt::PlainText);

    switch (alerte.DonneTypeDialogue()) {
    case 1:
        setIcon(QMessageBox::Question);
        break;
    case 2:
        setIcon(QMessageBox::Information);
        break;
    case 3:
    case kTypeNotification:
        setIcon(QMessageBox::Warning);
        break;
    case 4:
        setIcon(QMessageBox::Critical);
        break;
    case kTypeIconeMaison:
        // The type number alone does not prove that the alert carries a pixmap, so the class is
        // checked as well; a plain DAlerteInfo with this type gets no icon.
        if (auto const *maison = dynamic_cast<DAlerteInfoMaison const *>(&alerte))
            setIconPixmap(maison->DonneIcone().Prete(32, 32));
        else
            setIcon(QMessageBox::NoIcon);
        break;
    default:
        setIcon(QMessageBox::NoIcon);
        break;
    }

    connect(this, &QMessageBox::buttonClicked, this, &DMessageBox::PriseBoutonCliquay, Qt::UniqueConnection);
    // Queued, so an answer emitted with this signal is handled from the event loop after the
    // emitter has returned. AfficheAsynchrone counts on this to return before the receiver is
    // called and the box closes.
    connect(this, &DMessageBox::SignalDejaRepondu, this, &DMessageBox::PriseDejaRepondu, Qt::QueuedConnection);

    // windowIcon() falls back on the application's icon, so these resources serve only when
    // neither the box nor the application has one.
    if (windowIcon().isNull()) {
        if (QFile::exists(kImageBarreTitre))
            setWindowIcon(QIcon(kImageBarreTitre));
        else if (QFile::exists(kImageBarreTitreDefaut))
            setWindowIcon(QIcon(kImageBarreTitreDefaut));
    }

    // The parent's title replaces the alert's only when the alert kept its default title; a title
    // chosen by the caller stays, with or without a parent.
    QString titre = alerte.DonneTitreFenetre();
    if (parent && alerte.EstTitreParDefaut())
        titre = parent->windowTitle();
    setWindowTitle(titre);

    setText(alerte.DonneMessage());
    setInformativeText(DonneTexteInformatif(alerte));

    // The font is set before the style sheet because the sheet takes its family and pixel sizes
    // from font().
    setFont(QApplication::font());
    setStyleSheet(DDialogueAbs::DonneStyleSheet(font()));

    // Set before PrepareEtiquettes, which reads it. The font and style changes above can already
    // have run that method through changeEvent with the flag still false; this last call settles
    // the informative label's format.
    texteHtml = html;
    PrepareEtiquettes();
}

// Runs at construction, after style and font changes and at each showing, so all it does must bear
// repeating. UniqueConnection keeps one click on a link from being delivered several times.
void DMessageBox::PrepareEtiquettes()
{
    for (QLabel *etiquette : findChildren<QLabel *>()) {
        // Qt creates this label itself, once there is an informative text, so it is recognised by
        // the object name Qt gives it. Without such a text nothing matches.
        if (etiquette->objectName() == QLatin1String("qt_msgbox_informativelabel"))
            etiquette->setTextFormat(texteHtml ? Qt::RichText : Qt::PlainText);
        // With external links on, QLabel would open the address itself instead of emitting
        // linkActivated, and PriseLienActivay would miss the numeric links that stand for answers.
        etiquette->setOpenExternalLinks(false);
        etiquette->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        connect(etiquette, &QLabel::linkActivated, this, &DMessageBox::PriseLienActivay, Qt::UniqueConnection);
    }
}

void DMessageBox::changeEvent(QEvent *event)
{
    // The base class goes first: it is the one that resets the labels, and PrepareEtiquettes then
    // restores their settings.
    QMessageBox::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        PrepareEtiquettes();
}

DMessageBox::~DMessageBox()
{
    // The controller must therefore come from new. Its destructor leaves its raw pointer to the
    // box alone, so the deletion does not come back here.
    delete controleur;
}

void DMessageBox::Repond(eBoutons reponse)
{
    // The flag is set before the controller is called and is not cleared again. A receiver that
    // closes the box while handling the answer comes back here and is turned away, so the first
    // answer wins.
    if (enReponse)
        return;
    enReponse = true;
    QPointer<DMessageBox> const moi(this);
    // The receiver or the callback may close the parent, and the box with it.
    controleur->TraiteReponse(reponse);
    // A null moi means that the box and its controller were destroyed during the call; no member
    // may be touched after that. The same test follows the signal below, whose slots can do as
    // much.
    if (!moi)
        return;
    // Stored before the signal, so a slot that calls DonneResultat reads the new value.
    resultat = static_cast<int>(reponse);
    emit SignalEnFermeture(resultat);
    if (!moi)
        return;
    // Lets closeEvent accept the close that follows. Without it the event would take Qt's escape
    // route through reject and end in a Repond that does nothing.
    fermetureParReponse = true;
    // Read before closing. Under exec, Qt clears this attribute for the duration and deletes the
    // box itself, so effacer is false there and no deletion is scheduled below.
    bool const effacer = testAttribute(Qt::WA_DeleteOnClose);
    // QDialog's version is named explicitly because DMessageBox::done does nothing.
    QDialog::done(resultat);
    // A box answered before it was ever shown is not always closed by Qt.
    if (moi && effacer && testAttribute(Qt::WA_DeleteOnClose)) {
        // Qt clears the attribute when it schedules the deletion itself, so finding it still set
        // means that nothing would free the box. Clearing it keeps a later close from scheduling a
        // second deletion.
        setAttribute(Qt::WA_DeleteOnClose, false);
        deleteLater();
    }
}

void DMessageBox::PriseBoutonCliquay(QAbstractButton *bouton)
{
    // No button at all counts as kBoutonAnnuler, while a button that the controller did not
    // register gives kBoutonAucun.
    Repond(bouton ? controleur->DonneValeurBouton(bouton) : kBoutonAnnuler);
}

void DMessageBox::reject()
{
    // Goes through the same path as a click on the escape button. When the controller set none,
    // the null pointer becomes kBoutonAnnuler.
    PriseBoutonCliquay(escapeButton());
}

void DMessageBox::PriseDejaRepondu(QVariant reponse)
{
    // A variant that holds an eBoutons is read as such; any other goes through toUInt, which gives
    // 0 when it cannot convert.
    eBoutons valeur = kBoutonAucun;
    if (reponse.metaType() == QMetaType::fromType<eBoutons>())
        valeur = reponse.value<eBoutons>();
    else
        valeur = static_cast<eBoutons>(reponse.toUInt());
    Repond(valeur);
}

void DMessageBox::PriseLienActivay(QString const &lien)
{
    bool nombre = false;
    // Only a plain decimal number that fits in an unsigned int is an answer: " 12 " gives 12 |
    // kBoutonLien, while "-3" and "0x10" fail and are tried as addresses below.
    uint const valeur = lien.trimmed().toUInt(&nombre, 10);
    if (nombre) {
        // The link's own value, marked as a link's: the caller learns which one.
        Repond(static_cast<eBoutons>(valeur | kBoutonLien));
        return;
    }
    QUrl const url(lien, QUrl::StrictMode);
    // The scheme is compared in lower case, and only http and https go to the browser. Other
    // schemes, relative links and malformed addresses are ignored and the box stays open.
    QString const schema = url.scheme().toLower();
    if (!url.isValid() || (schema != QLatin1String("http") && schema != QLatin1String("https")))
        return;
    RoutinesGeneralesQt::LanceFureteurExterne(DonneContexteLocalisationGui(), DonneLocaleGui(), lien, QString());
}

void DMessageBox::closeEvent(QCloseEvent *event)
{
    // After Repond the close is simply accepted. Before it, Qt's handler calls reject, which turns
    // the window's close button into an answer.
    if (fermetureParReponse) {
        event->accept();
        return;
    }
    QMessageBox::closeEvent(event);
}

void DMessageBox::showEvent(QShowEvent *event)
{
    // Has the layout settle the box's size now, since centring needs the final size. The event is
    // sent, not posted, so it is handled before the next line.
    QEvent demande(QEvent::LayoutRequest);
    QApplication::sendEvent(this, &demande);
    // parentInitial is only compared with null here, not dereferenced.
    RoutinesFenetre::CentrageWidgetDansParentOuEcran(this, parentInitial == nullptr);
    RoutinesFenetre::MetsFenetreEnAvantPlanEtActive(this, true);
    QMessageBox::showEvent(event);
    PrepareEtiquettes();
}

DMessageBoxAvecCaseACocher::DMessageBoxAvecCaseACocher(CtrlDialogueAlerte *controleur, QWidget *parent,
                                                       DAlerteInfo const &alerte)
    : DMessageBox(controleur, parent, alerte), caseACocher(new QCheckBox(this))
{
    // The alert's own wording wins; the localised sentence serves only when it gave none.
    QString texte = alerte.DonneTexteCaseNePlusMAviser();
    if (texte.isEmpty())
        texte = LocaliserPourGui(ChaineLocalisable("Ne plus afficher ce dialogue", "", "GUI"));
    caseACocher->setText(texte);
    // DonneStyleSheet selects the check box by this name, so the two must change together.
    caseACocher->setObjectName(QStringLiteral("NePlusMAviser"));
    caseACocher->setProperty(DStyleProxy::DonneNomAttributPourStyle(), true);
    // Qt lays the box out under the informative text.
    setCheckBox(caseACocher);
}

bool DMessageBoxAvecCaseACocher::EstCaseCochee() const
{
    // TraiteReponse asks through the base class, whose version answers false for a box without a
    // check box.
    return caseACocher->isChecked();
}

// --- CtrlDialogueAlerte --------------------------------------------------------

CtrlDialogueAlerte::CtrlDialogueAlerte(QWidget *parent, DAlerteReceveur *receveur, DAlerteInfo const &alerteDonnee,
                                       StockageReponse const *stockeurDonne, int masque, eBoutons defaut,
                                       eBoutons echap, std::vector<UniChaine> const &textes, FonctionReponse rappel,
                                       bool synchrone, bool modalAFenetre)
    : parent(parent), receveur(receveur), idMessage(receveur ? receveur->DonneIdMessage() : 0),
      rappel(std::move(rappel)), alerte(CopieAlerte(alerteDonnee)),
      stockeur(stockeurDonne ? std::make_unique<StockageReponse>(*stockeurDonne) : nullptr), masque(masque),
      defaut(defaut), echap(echap), textes(textes)
{
    // The box reads the caller's alert: a copy does not keep the HTML flag.
    if (stockeur && stockeur->JAfficheCaseACocher())
        boite = new DMessageBoxAvecCaseACocher(this, parent, alerteDonnee);
    else
        boite = new DMessageBox(this, parent, alerteDonnee);
    // Once the box is closed it frees itself and this controller, so the creator has nothing to
    // delete.
    boite->setAttribute(Qt::WA_DeleteOnClose);

    // With a receiver the choice depends on the parent alone, and synchrone and modalAFenetre are
    // not consulted. Without one, modalAFenetre comes before synchrone: a synchronous box asked to
    // be window modal does not block the application's other windows.
    if (receveur)
        boite->setWindowModality(parent ? Qt::WindowModal : Qt::NonModal);
    else if (modalAFenetre)
        boite->setWindowModality(Qt::WindowModal);
    else
        boite->setWindowModality(synchrone ? Qt::ApplicationModal : Qt::WindowModal);

    Qt::WindowFlags drapeaux = boite->windowFlags() & ~Qt::WindowContextHelpButtonHint;
    // Stays on top in two cases: a notification without a parent, and a parent that is a
    // DHoteFenetreNative. qobject_cast gives null for a null parent, so that case needs no test of
    // its own.
    if ((alerteDonnee.DonneTypeDialogue() == kTypeNotification && !parent) ||
        qobject_cast<DHoteFenetreNative *>(parent))
        drapeaux |= Qt::WindowStaysOnTopHint;
    boite->setWindowFlags(drapeaux);

    AjouteBoutons(masque, textes);
    // Only registered buttons are searched, so a default or escape value whose button was not
    // added has no effect. One button may take both roles.
    for (auto const &[valeur, bouton] : boutons) {
        if (valeur == defaut)
            boite->setDefaultButton(qobject_cast<QPushButton *>(bouton));
        if (valeur == echap)
            boite->setEscapeButton(bouton);
    }
}

CtrlDialogueAlerte::~CtrlDialogueAlerte() = default;

void CtrlDialogueAlerte::AjouteBoutons(int masqueBoutons, std::vector<UniChaine> const &textesMaison)
{
    // Unsigned, so that the tests below work on the bit pattern even when the top bit makes the
    // mask negative.
    uint32_t const bits = static_cast<uint32_t>(masqueBoutons);
    static constexpr std::pair<eBoutons, QMessageBox::StandardButton> kStandards[] = {
        {kBoutonOk, QMessageBox::Ok},
        {kBoutonAnnuler, QMessageBox::Cancel},
        {kBoutonAppliquer, QMessageBox::Apply},
        {kBoutonFermer, QMessageBox::Close},
        {kBoutonSauvegarder, QMessageBox::Save},
        {kBoutonSauvegarderTout, QMessageBox::SaveAll},
        {kBoutonAide, QMessageBox::Help},
        {kBoutonOui, QMessageBox::Yes},
        {kBoutonOuiTout, QMessageBox::YesToAll},
        {kBoutonNon, QMessageBox::No},
        {kBoutonNonTout, QMessageBox::NoToAll},
        {kBoutonReessayer, QMessageBox::Retry},
        {kBoutonIgnorer, QMessageBox::Ignore},
    };
    // Each bit set adds one button and registers it with its value; DonneValeurBouton later makes
    // the way back from button to value. Standard buttons get their text from Qt.
    for (auto const &[valeur, standard] : kStandards)
        if (bits & valeur)
            boutons.emplace_back(valeur, boite->addButton(standard));
    if (bits & kBoutonContinuer)
        boutons.emplace_back(kBoutonContinuer,
                             boite->addButton(DonneTexteBouton(kBoutonContinuer, textesMaison), QMessageBox::AcceptRole));
    if (bits & kBoutonEssayer)
        boutons.emplace_back(kBoutonEssayer,
                             boite->addButton(DonneTexteBouton(kBoutonEssayer, textesMaison), QMessageBox::ActionRole));
    // These buttons need both their bit and a text: a bit whose text is empty adds nothing, so the
    // value cannot become the default or the escape either.
    auto maison = [&](eBoutons valeur) {
        QString const texte = DonneTexteBouton(valeur, textesMaison);
        if ((bits & valeur) && !texte.isEmpty())
            boutons.emplace_back(valeur, boite->addButton(texte, QMessageBox::ActionRole));
    };
    maison(kBoutonMaison1);
    if (bits & kBoutonMaisonElevee1) {
        QString const texte = DonneTexteBouton(kBoutonMaisonElevee1, textesMaison);
        if (!texte.isEmpty()) {
            auto *const bouton = new QPushButton(QIcon(kImageBouclier), texte, boite);
            // The button stays visible but disabled when the user cannot run elevated.
            bouton->setEnabled(RoutinesGeneralesQt::DonneUtilisateurPeutExecuterElevay());
            boite->addButton(bouton, QMessageBox::ActionRole);
            boutons.emplace_back(kBoutonMaisonElevee1, bouton);
        }
    }
    maison(kBoutonMaison2);
    maison(kBoutonMaison3);
    maison(kBoutonMaison4);
    maison(kBoutonMaison5);
}

eBoutons CtrlDialogueAlerte::DonneValeurBouton(QAbstractButton const *bouton) const
{
    // Compares pointers only, so a null or foreign button is simply not found.
    for (auto const &[valeur, b] : boutons)
        if (b == bouton)
            return valeur;
    return kBoutonAucun;
}

eBoutons CtrlDialogueAlerte::DonneValeurDefaut() const
{
    // Asks the box and not the defaut member: a default that was requested but whose button was
    // not added gives kBoutonAucun.
    QPushButton const *const bouton = boite->defaultButton();
    return bouton ? DonneValeurBouton(bouton) : kBoutonAucun;
}

bool CtrlDialogueAlerte::ReponseSansBoite(eBoutons &reponse, UniChaine &statut, bool synchrone)
{
    // The remembered answer comes before silence: with a stored kBoutonNon and a default of
    // kBoutonOui, a silent run still answers kBoutonNon. reponse and statut are left untouched
    // when false is returned.
    if (stockeur && stockeur->UtilisateurADejaRepondu()) {
        reponse = stockeur->DonneReponseEnregistree();
        statut = synchrone ? UniChaine(u"Dialogue déjà répondu.") : UniChaine(u"Dialogue asynchrone déjà répondu.");
        return true;
    }
    if (ExecutionEstSilencieuse()) {
        reponse = DonneValeurDefaut();
        statut = synchrone ? UniChaine(u"Dialogue silencieux.") : UniChaine(u"Dialogue asynchrone silencieux.");
        return true;
    }
    return false;
}

namespace {

// What the test hook is told of the box about to be shown.
AlerteInterceptee DecrisBoite(DAlerteInfo const &alerte, int masque, eBoutons defaut, eBoutons echap,
                              std::vector<UniChaine> const &textes, bool avecCase, bool synchrone)
{
    // The default and escape values are those requested, even when the mask left their button out.
    AlerteInterceptee a;
    a.presentation = AlerteInterceptee::kBoite;
    a.type = alerte.DonneTypeDialogue();
    a.message = alerte.DonneMessage();
    a.explication = alerte.DonneExplication();
    a.titre = alerte.DonneTitreFenetre();
    a.masque = masque;
    a.defaut = defaut;
    a.echap = echap;
    a.textes = textes;
    a.avecCaseACocher = avecCase;
    a.synchrone = synchrone;
    return a;
}

} // namespace

eBoutons CtrlDialogueAlerte::ExecuteSynchrone()
{
    eBoutons reponse = kBoutonAucun;
    UniChaine statut;
    if (ReponseSansBoite(reponse, statut, true)) {
        boite->Repond(reponse);
        UniChaine const texte = DonneTexteJournal(reponse);
        ExecutionSilencieuse::JournaliseDialogueSilencieux(texte);
        EcrisDansBoiteNoire(statut, texte);
        return reponse;
    }
    if (CrochetAlertes *const crochet = CrochetAlertes::Courant()) {
        auto *const avecCase = dynamic_cast<DMessageBoxAvecCaseACocher *>(boite);
        CrochetAlertes::Reponse const r =
            crochet->Intercepte(DecrisBoite(*alerte, masque, defaut, echap, textes, avecCase != nullptr, true));
        // Set before Repond, because TraiteReponse reads the check box to decide whether to
        // remember the answer.
        if (avecCase)
            avecCase->PreteCaseACocher()->setChecked(r.caseCochee);
        boite->Repond(r.bouton);
        EcrisDansBoiteNoire(UniChaine(u"Dialogue modal."), DonneTexteJournal(r.bouton));
        return r.bouton;
    }

    // exec deletes the box, and this controller with it, before it returns:
    // what the journal needs afterwards is copied now.
    int resultat = kBoutonAucun;
    // The local is captured by reference, which holds because exec does not return before the box
    // is done. If the box goes away without an answer, resultat keeps kBoutonAucun.
    QObject::connect(boite, &DMessageBox::SignalEnFermeture, boite, [&resultat](int r) { resultat = r; });
    UniChaine const texteAlerte = alerte->DonneMessagePourJournalisation();
    std::unique_ptr<StockageReponse> const copie = stockeur ? std::make_unique<StockageReponse>(*stockeur) : nullptr;
    boite->exec();
    // The signal carries the answer as an int. Passing through uint32_t restores the bits:
    // 0x80000001 travels as a negative number and comes back as the same value.
    reponse = static_cast<eBoutons>(static_cast<uint32_t>(resultat));
    EcrisDansBoiteNoire(UniChaine(u"Dialogue modal."), TexteJournal(reponse, texteAlerte, copie.get()));
    return reponse;
}

void CtrlDialogueAlerte::AfficheAsynchrone()
{
    eBoutons reponse = kBoutonAucun;
    UniChaine statut;
    if (ReponseSansBoite(reponse, statut, false)) {
        UniChaine const texte = DonneTexteJournal(reponse);
        ExecutionSilencieuse::JournaliseDialogueSilencieux(texte);
        EcrisDansBoiteNoire(statut, texte);
        // The box is not shown; the queued signal brings the answer to Repond, which also frees
        // the box.
        emit boite->SignalDejaRepondu(QVariant::fromValue(reponse));
        return;
    }
    UniChaine const nonRepondu(u"Dialogue asynchrone non répondu");
    if (CrochetAlertes *const crochet = CrochetAlertes::Courant()) {
        auto *const avecCase = dynamic_cast<DMessageBoxAvecCaseACocher *>(boite);
        CrochetAlertes::Reponse const r =
            crochet->Intercepte(DecrisBoite(*alerte, masque, defaut, echap, textes, avecCase != nullptr, false));
        // Written before any answer exists, hence kBoutonAucun.
        EcrisDansBoiteNoire(nonRepondu, DonneTexteJournal(kBoutonAucun));
        if (r.differee) {
            // The deferred answer may come after the box was destroyed, with its parent for
            // instance; the guarded pointer then turns it into nothing. The lambda does not
            // capture this, as the controller dies with the box.
            QPointer<DMessageBox> const garde(boite);
            crochet->GardeDifferee([garde](CrochetAlertes::Reponse plusTard) {
                if (!garde)
                    return;
                if (auto *const avec = dynamic_cast<DMessageBoxAvecCaseACocher *>(garde.data()))
                    avec->PreteCaseACocher()->setChecked(plusTard.caseCochee);
                emit garde->SignalDejaRepondu(QVariant::fromValue(plusTard.bouton));
            });
            return;
        }
        if (avecCase)
            avecCase->PreteCaseACocher()->setChecked(r.caseCochee);
        emit boite->SignalDejaRepondu(QVariant::fromValue(r.bouton));
        return;
    }
    EcrisDansBoiteNoire(nonRepondu, DonneTexteJournal(kBoutonAucun));
    boite->show();
}

void CtrlDialogueAlerte::TraiteReponse(eBoutons reponse)
{
    // A link is not an answer to remember.
    if (stockeur && boite->EstCaseCochee() && !(reponse & kBoutonLien)) {
        // The box's real escape button counts here, not the echap asked for at construction.
        eBoutons echapBoite = DonneValeurBouton(boite->escapeButton());
        if (!boite->escapeButton())
            echapBoite = kBoutonAucun;
        // An escape button that acknowledges (Ok, Ignore) is an answer like the
        // others: "don't ask again" then means "answer it so from now on".
        if (echapBoite == kBoutonOk || echapBoite == kBoutonIgnorer)
            echapBoite = kBoutonAnnuler;
        // Refusals are not remembered, even with the box ticked. With kBoutonOui and an escape of
        // kBoutonNon, Oui is stored and Non is not; with kBoutonOk as escape, the replacement
        // above lets Ok be stored.
        uint32_t const refus = kBoutonAnnuler | kBoutonFermer | kBoutonAide | echapBoite;
        if (!(reponse & refus))
            stockeur->ActualiseReponse(static_cast<int>(reponse));
    }
    // The receiver comes first: when both are given, rappel is not called. This step stays last
    // because the handler may destroy the box and this controller with it.
    if (receveur)
        receveur->TraiteReponseDAlerte(idMessage, reponse);
    else if (rappel)
        rappel(reponse);
}

UniChaine CtrlDialogueAlerte::DonneTexteJournal(eBoutons reponse) const
{
    return TexteJournal(reponse, alerte->DonneMessagePourJournalisation(), stockeur.get());
}

// --- DDialogueAbs ----------------------------------------------------------------

UniChaine DDialogueAbs::DonneStyleSheet(QFont const &police)
{
    // Sizes are converted to pixels because the sheet states them in px. The selectors are Qt's
    // names for the two labels and the name given to the check box.
    RoutinesGeneralesQt::ModulateurFont const *const modulateur = RoutinesGeneralesQt::ModulateurFont::Instance();
    int const grand = modulateur->DonneFontPointVersPixelsAvecDiff(police, 2).pixelSize();
    int const normal = modulateur->DonneFontPointVersPixelsAvecDiff(police, 0).pixelSize();
    QString const modele = QStringLiteral("QLabel#qt_msgbox_label {\n"
                                          "\tbackground-color: transparent;\n"
                                          "\tcolor: #003399;\n"
                                          "\tfont-family: \"%3\";\n"
                                          "\tfont-size: %1px;\n"
                                          "}\n"
                                          "QLabel#qt_msgbox_informativelabel {\n"
                                          "\tfont-family: \"%3\";\n"
                                          "\tfont-size: %2px;\n"
                                          "}\n"
                                          "QCheckBox#NePlusMAviser {\n"
                                          "\tfont-family: \"%3\";\n"
                                          "\tfont-size: %2px;\n"
                                          "}\n");
    // The three values are replaced in a single pass, so a family name containing "%1" would not
    // be substituted again.
    return UniChaine(modele.arg(QString::number(grand), QString::number(normal), police.family()));
}

// --- BrenmarWidgetCentrageNatif ---------------------------------------------------

BrenmarWidgetCentrageNatif::BrenmarWidgetCentrageNatif(WId const &fenetre) : QWidget(nullptr)
{
    // A zero handle leaves hote null, which PreteHote passes on to its callers.
    if (fenetre != 0)
        hote = new DHoteFenetreNative(fenetre);
}

BrenmarWidgetCentrageNatif::~BrenmarWidgetCentrageNatif()
{
    // Owned here and not given a Qt parent by this class; deleting null does nothing.
    delete hote;
}

void BrenmarWidgetCentrageNatif::LanceSignal()
{
    emit SignalFermerDialogue();
}
