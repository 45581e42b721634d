// What the corrector window shows of its zones' text agents: the window and
// tab titles, the tab bar, the agent buttons and the e-mail check logo, the
// multi-document labels, the markup and print actions, the "Encodage" menu of
// a folder's window; and the relays of the zones' menu requests.

#include <algorithm>

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFont>
#include <QLabel>
#include <QSvgWidget>
#include <QToolButton>

#include "Quorvel/application-core/InterfacesTexteur.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/corrector/TexteurMultiDocument.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/corrector-window/FenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/online-account/TextesInfobulles.h"
#include "Quorvel/shell-windows/DTexteDocument.h"
#include "libappgui/gui/DMenu.h"
#include "libappgui/gui/DMenuBar.h"
#include "libguikit/views/DTabWidget.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/core/ThemesQt.h"
#include "libguikit/composites/ImageCommune.h"

namespace {

// The markup type of a zone and the action it checks.
constexpr std::pair<int, int> kActionsBalisage[] = {{1, 1051}, {2, 1052}, {3, 1050}, {4, 1053}, {5, 1054}};

// The agent that serves the zone's document; null without one.
InterfaceAgentTexteur *AgentDeZone(ZoneCorrection const *zone)
{
    CtrlCorrecteur const *ctrl = zone != nullptr ? zone->DonneCtrlCorrecteur() : nullptr;
    if (ctrl == nullptr || ctrl->texteur == nullptr)
        return nullptr;
    return ctrl->texteur->DonneAgentTexteur();
}

// The tab's icon: the application's image that the agent gives; none when it
// gives none.
QIcon IconeAgent(InterfaceAgentTexteur *agent)
{
    if (agent == nullptr)
        return QIcon();
    ImageCommune image;
    agent->DonneIconeTexteur(image);
    return image.Prete().isNull() ? QIcon() : QIcon(image.Prete());
}

TexteurMultiDocument *AgentMultiDocument(ZoneCorrection const *zone)
{
    CtrlCorrecteur const *ctrl = zone != nullptr ? zone->DonneCtrlCorrecteur() : nullptr;
    return ctrl != nullptr ? dynamic_cast<TexteurMultiDocument *>(ctrl->texteur) : nullptr;
}

bool EstMultiDocumentZone(ZoneCorrection const *zone)
{
    CtrlCorrecteur const *ctrl = zone != nullptr ? zone->DonneCtrlCorrecteur() : nullptr;
    return ctrl != nullptr && ctrl->texteur != nullptr && ctrl->estMultiDocument;
}

// The encodings of the "Encodage" menu: action, encoding value.
constexpr std::pair<int, int> kEncodages[] = {{1055, 0}, {1056, 1}, {1061, 2}, {1062, 3}, {1063, 4},
                                              {1057, 5}, {1058, 6}, {1059, 7}, {1060, 8}};

// The name inserted after the document's name in the window title: the
// connector's own service names no application.
constexpr char16_t kServiceConnecteur[] = u"ServiceVorlinkQuorvel";

} // namespace

QString FenCorrecteur::TitreFenetrePour(QString const &titre, QString const &application, QString const &document)
{
    if (application.isEmpty() || document.isEmpty() || application == QString::fromUtf16(kServiceConnecteur) ||
        application == document)
        return titre;
    // Only an occurrence followed by at least one more character counts: a
    // title that is the document's name alone stays as it is.
    qsizetype const position = titre.indexOf(document);
    if (position < 0 || position + document.size() >= titre.size())
        return titre;
    QString resultat = titre;
    resultat.insert(position + document.size(), QStringLiteral(" \u2013 ") + application);
    return resultat;
}

QString FenCorrecteur::MarqueOngletFerme(QString const &titre)
{
    return QString(UniChaine(TraduisTexteQuorvel("(fermé)"))) + QLatin1Char(' ') + titre;
}

QString FenCorrecteur::EchappeTitreOnglet(QString const &titre)
{
    // The tab widget shows its titles as text (it escapes any markup
    // itself); a title keeps to one line.
    QString simple = titre;
    simple.replace(QLatin1Char('\r'), QLatin1Char(' '));
    simple.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return simple;
}

void FenCorrecteur::PriseChangementTitre(ZoneCorrection *zone)
{
    if (zone == nullptr || onglets == nullptr)
        return;
    InterfaceAgentTexteur *agent = AgentDeZone(zone);
    QString const application = agent != nullptr ? QString(agent->DonneNomApplication()) : QString();
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    QString const document = ctrl != nullptr ? QString(ctrl->DonneNomDocumentPourTitre()) : QString();
    if (EstZoneCourante(zone)) {
        QString titre = QString(zone->DonneTitre());
        titre.replace(QLatin1Char('\r'), QLatin1Char(' '));
        titre.replace(QLatin1Char('\n'), QLatin1Char(' '));
        setWindowTitle(TitreFenetrePour(titre, application, document));
    }
    QString const texte = document.isEmpty() ? application : document;
    if (texte.isEmpty())
        return;
    for (int i = 0; i < onglets->DonneTotalOnglet(); ++i) {
        if (onglets->DonneWidget(i) != zone)
            continue;
        QVariant const vivant = onglets->DonneDataOnglet(i, kRoleAgentVivant);
        QString titre = EchappeTitreOnglet(texte);
        // A tab whose agent went away keeps its mark.
        if (vivant.isValid() && !vivant.toBool())
            titre = MarqueOngletFerme(titre);
        onglets->MetsTexteOnglet(i, titre);
    }
}

void FenCorrecteur::PriseInfosTexteursActualisay(ZoneCorrection *zone)
{
    if (zone == nullptr || onglets == nullptr || detruite)
        return;
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    bool const avecAgent = ctrl != nullptr && ctrl->texteur != nullptr;
    ZoneCorrection *courante = DonneZoneCourante();
    bool const multi = EstMultiDocumentZone(zone);
    if (avecAgent && EstMultiDocumentZone(courante)) {
        ActualiseActionsEncodage();
        AfficheInfosMultiDocument();
        // The folder's documents may have changed: the folder modes follow
        // and the list goes back to its name order without filters.
        courante->ActualiseDossiersVueMultiDoc();
        courante->RemplisDossiersBarreDeFiltre();
        courante->ReinitialiseTriEtFiltresVueMultiDoc();
    }
    if (multi)
        onglets->CacheBarreOnglets();
    else
        onglets->AfficheBarreOnglets();
    int const index = IndexDeZone(zone);
    if (index < 0)
        return;
    PriseChangementTitre(zone);

    InterfaceAgentTexteur *agent = AgentDeZone(zone);
    if (avecAgent)
        onglets->MetsIconeOnglet(index, IconeAgent(agent));
    bool const actif = zone->AgentActif();
    bool const courriel = agent != nullptr && agent->CapaciteTexteur2();
    // Sending belongs to a mail client that says it can send; the first
    // capability of an agent means something else (the program's own
    // document answers true to it).
    auto *courrielleur = dynamic_cast<InterfaceAgentCourrielleur *>(agent);
    bool const peutEnvoyer = courrielleur != nullptr && courrielleur->PeutEnvoyerCourriel();
    boutonCopierEtFermer->setVisible(actif && !multi);
    MetsActionActive(1072, actif && !multi);
    logoVigimel->setVisible(zone->EstPremiereInitialisation());
    bool const envoyer = actif && peutEnvoyer;
    boutonEnvoyerCourriel->setVisible(envoyer);
    MetsActionActive(1071, envoyer);
    // A visible button is client area; a hidden one leaves the title area.
    auto dans = std::find(widgetsZoneTitre.begin(), widgetsZoneTitre.end(), boutonEnvoyerCourriel);
    if (envoyer && dans != widgetsZoneTitre.end())
        widgetsZoneTitre.erase(dans);
    else if (!envoyer && dans == widgetsZoneTitre.end())
        widgetsZoneTitre.push_back(boutonEnvoyerCourriel);
    MetsWidgetsZoneTitre(widgetsZoneTitre);
    boutonRetourTexteur->setVisible(actif && !multi);
    MetsActionActive(1032, actif && !multi);
    boutonRetourTexteur->setToolTip(QString(DonneTexteInfobulle(courriel ? 96 : 95)));
}

void FenCorrecteur::AfficheInfosMultiDocument()
{
    QFont police(QStringLiteral("Segoe UI"));
    police.setPointSize(9);
    police.setWeight(QFont::Weight(400));
    etiquetteResume->setFont(police);
    etiquetteResume->setStyleSheet(
        QStringLiteral("QLabel { color: %1; }")
            .arg(ThemesQt::Instance()->DonneCouleur(QStringLiteral("couleurTexteGris")).name()));
    ActualiseResumeMultiDocument();
    QFont gras(QStringLiteral("Segoe UI"));
    gras.setPointSize(9);
    gras.setWeight(QFont::Weight(700));
    etiquetteMultidocument->setFont(gras);
    etiquetteResume->show();
    etiquetteMultidocument->show();
}

QString FenCorrecteur::ResumeDocuments(QString const &dossier, int nombre)
{
    DLocale const locale = Traductions::DonneLocalePourApplicationCourante();
    //: le premier paramètre est le nom du dossier multidocument, le deuxième le nombre de documents affichés
    QString const modele = QString::fromStdString(ContexteLocalisationQuorvel()->DonneChaine(
        "{1}/ ({2} document)", "{1}/ ({2} documents)", "", "Quorvel", static_cast<uint64_t>(std::max(nombre, 0)),
        locale));
    return RemplaceParametresNumerotes(
        modele, QStringList{QDir(dossier).dirName(), QString(UniChaine::DonneNombreFormatay(locale, nombre))});
}

void FenCorrecteur::ActualiseResumeMultiDocument()
{
    ZoneCorrection *zone = DonneZoneCourante();
    if (zone == nullptr || etiquetteResume == nullptr)
        return;
    QString texte;
    if (TexteurMultiDocument *multi = AgentMultiDocument(zone))
        texte = ResumeDocuments(QString(multi->DonneCheminDocument()), multi->DonneNbDocumentsConnus());
    else if (zone->DonneCtrlCorrecteur() != nullptr)
        texte = QString(zone->DonneCtrlCorrecteur()->DonneNomDocumentPourTitre());
    etiquetteResume->setText(texte);
}

void FenCorrecteur::ActualiseActionsBalisage()
{
    ZoneCorrection *zone = DonneZoneCourante();
    if (zone == nullptr)
        return;
    for (auto const &[type, identifiant] : kActionsBalisage)
        if (type == zone->DonneTypeBalisage())
            if (QAction *action = DonneActionCommande(identifiant))
                action->setChecked(true);
}

void FenCorrecteur::ActualiseActionImpression()
{
    ZoneCorrection *zone = DonneZoneCourante();
    MetsActionActive(407, zone != nullptr && zone->ImpressionActive());
}

void FenCorrecteur::PriseActualiseImpression(ZoneCorrection *zone)
{
    if (EstZoneCourante(zone))
        ActualiseActionImpression();
}

void FenCorrecteur::PriseActualiseFiltreCorrection(ZoneCorrection *zone)
{
    if (EstZoneCourante(zone))
        ActualiseActionsBalisage();
}

void FenCorrecteur::ActualiseActionsEncodage()
{
    if (!multiDocument)
        return;
    ZoneCorrection *zone = DonneZoneCourante();
    TexteurMultiDocument *multi = AgentMultiDocument(zone);
    CtrlCorrecteur *ctrl = zone != nullptr ? zone->DonneCtrlCorrecteur() : nullptr;
    if (multi == nullptr || ctrl == nullptr)
        return;
    DTexteDocument *document = multi->DonneDocument(ctrl->documentCourant);
    if (document == nullptr)
        return;
    int const encodage = static_cast<int>(document->DonneEncodage());
    for (auto const &[identifiant, valeur] : kEncodages)
        if (valeur == encodage)
            if (QAction *action = DonneActionCommande(identifiant))
                action->setChecked(true);
}

// ---- A folder's encodings ----

int FenCorrecteur::EncodagePourAction(int identifiant)
{
    for (auto const &[action, valeur] : kEncodages)
        if (action == identifiant)
            return valeur;
    return -1;
}

void FenCorrecteur::CreeMenuEncodage(DMenuBar *barre)
{
    if (!multiDocument || barre == nullptr || !barre->PossedeMenu(1) || barre->PossedeMenu(21))
        return;
    auto *menu = new DMenu(barre);
    menu->setTitle(QString(UniChaine(TraduisTexteQuorvel("Encodage"))));
    for (auto const &[action, valeur] : kEncodages) {
        static char const *const kTextes[] = {"UTF-8",     "UTF-8 BOM", "Windows (1252)", "Macintosh",   "Latin 1 (8859-1)",
                                              "UTF-16",    "UTF-16 BOM", "UTF-16BE",     "UTF-16BE BOM"};
        menu->AjouteAction(ElementDeMenu(action, QString::fromUtf8(kTextes[valeur]), QString(), QKeySequence()));
    }
    QAction *quitter = barre->DonneAction(408);
    barre->InsereSousMenu(1, 408, 21, menu);
    if (DMenu *fichier = barre->DonneMenu(1)) {
        if (quitter != nullptr && fichier->actions().contains(quitter))
            fichier->insertSeparator(quitter);
    }
    connect(menu, &DMenu::SignalAction, barre, &DMenuBar::SignalAction, Qt::UniqueConnection);
    auto *groupe = new QActionGroup(menu);
    groupe->setExclusive(true);
    for (auto const &[action, valeur] : kEncodages) {
        if (QAction *a = barre->DonneAction(action)) {
            a->setCheckable(true);
            groupe->addAction(a);
        }
    }
}

void FenCorrecteur::MetsEncodageDocumentCourant(int encodage)
{
    if (!multiDocument || encodage < 0 || encodage > 8)
        return;
    ZoneCorrection *zone = DonneZoneCourante();
    CtrlCorrecteur *ctrl = zone != nullptr ? zone->DonneCtrlCorrecteur() : nullptr;
    if (ctrl == nullptr || AgentMultiDocument(zone) == nullptr)
        return;
    // The zone asks about unsaved changes (save, drop or cancel) and shows the
    // document again once it is read, as its documents list's menu does.
    zone->RechargeDocumentAvecEncodage(ctrl->documentCourant, encodage);
    ActualiseActionsEncodage();
}

// ---- The zones' menu requests ----

void FenCorrecteur::PriseAjusteMenuEtBoutons(ZoneCorrection *zone, eCommandesCorrecteur commandes)
{
    if (EstZoneCourante(zone) && !detruite)
        menus->AjusteMenuEtBoutons(commandes);
}

void FenCorrecteur::PriseAfficheMenuContextuel(ZoneCorrection *zone, int type, eCommandesCorrecteur cmdAffichees,
                                               eCommandesCorrecteur cmdActives, QPoint position)
{
    if (!EstZoneCourante(zone) || detruite || menuTexte == nullptr)
        return;
    menuTexte->clear();
    menus->RemplisMenuContextuel(menuTexte, type, cmdAffichees, cmdActives);
    if (!menuTexte->isEmpty())
        menuTexte->popup(position);
}

// The pane, prisms and margin menus are filled from the actions' states at
// the moment they open, and shown only when they hold an entry.
void FenCorrecteur::PriseAfficheMenuContextPanneauDetail(ZoneCorrection *zone, QPoint position)
{
    if (!EstZoneCourante(zone) || detruite || menus == nullptr)
        return;
    menus->AfficheMenuPanneauDetail(position, zone->PanneauCourantOffreCommande());
}

void FenCorrecteur::PriseAfficheMenuContextPrismes(ZoneCorrection *zone, QPoint position)
{
    if (!EstZoneCourante(zone) || detruite || menus == nullptr)
        return;
    menus->AfficheMenuPrismes(position, zone->MenuTypographieDemande());
}

void FenCorrecteur::PriseAfficheMenuContextMarge(ZoneCorrection *zone, QPoint position)
{
    if (!EstZoneCourante(zone) || detruite || menus == nullptr)
        return;
    menus->AfficheMenuMarge(position);
}
