/*
 * Turns encyclopedia addresses into viewer pages. Charge decides between a local file, an error
 * page and a request; Demande sends the request, TraiteReponse sorts its answer into redirection,
 * search or page, and AffichePage checks and shows the article. Page loads go to the viewer
 * through Montre, which runs one at a time, while page, raison and urlChargee already describe the
 * load last asked for. Clicked links come back through ClasseLien. AssocieCtrl or RetablisEtat
 * must have supplied ctrl first, since nothing loads without it.
 */
#include "Quorvel/works/FenWikipedia.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QTimer>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <utility>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/dictionaries/CtrlWikipedia.h"
#include "Quorvel/dictionaries/DistribueLienInterne.h"
#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "Quorvel/dictionaries/ObjetMonoplateforme.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "Quorvel/works/FenBibliotheque.h"
#include "Quorvel/works/Imprimante.h"
#include "libcorekit/platform/FureteurExterne.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libnetkit/http/ReponseRequete.h"
#include "libnetkit/viewer/DAfficheurHtmlQWebKitGenerique.h"
#include "libnetkit/viewer/DAfficheurHtmlQtAbs.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"

namespace {

Q_LOGGING_CATEGORY(lcEncyclopedie, "quorvel.encyclopedie")

QString Tr(char const *texte)
{
    return QString(TraduisPourApplication(texte));
}

// The reason of a failed request, as the error page gives it.
QString MotifErreur(ReponseRequete::eErreurRequete erreur)
{
    // The default covers the other failures, so a new error value still gives the error page a
    // sentence to show.
    switch (erreur) {
    case ReponseRequete::eHoteIntrouvable:
        return Tr("Le serveur de l’encyclopédie est introuvable.");
    case ReponseRequete::eConnexionRefusee:
        return Tr("Le serveur de l’encyclopédie a refusé la connexion.");
    case ReponseRequete::eEchecSSL:
        return Tr("Le certificat du serveur de l’encyclopédie a été refusé.");
    default:
        return Tr("L’encyclopédie n’a pas répondu.");
    }
}

bool EstAdresseWeb(QUrl const &url)
{
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
}

// A wrapper of the viewer for the link handlers.
class SourceAfficheur : public ObjetMonoplateforme {
public:
    explicit SourceAfficheur(DAfficheurHtmlAbstraitPourQuorvel *a) : afficheur(a) {}
    DAfficheurHtmlAbstraitPourQuorvel *afficheur;
};

} // namespace

FenWikipedia::FenWikipedia(FenBibliotheque *f) : fenetre(f)
{
    setObjectName(QStringLiteral("FenWikipedia"));
    auto *const layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The result is tested because the window can exist without a viewer. In that case the wiring
    // below is skipped and Charge returns before sending a request.
    afficheur = CreeAfficheurHtml(this, fenetre ? fenetre->DonneWidgetRecherche() : nullptr);
    if (afficheur) {
        layout->addWidget(afficheur->PreteMoiEnWidget());
        afficheur->ActiveSelectionMotSurSimpleClic(true);
        afficheur->MetsPermetTelechargement(true);
        DAfficheurHtmlQtAbs *const vue = afficheur->PreteMoiEnWidget();
        // The viewer never follows a link itself: it reports it here, after
        // the navigation it refused has ended.
        connect(vue, &DAfficheurHtmlQtAbs::SignalLienCliquay, this, &FenWikipedia::PriseLienCliquay,
                Qt::QueuedConnection);
        connect(vue, &DAfficheurHtmlQtAbs::SignalSelection, this, &FenWikipedia::PriseSelectionChange,
                Qt::UniqueConnection);
        // This end of load is what lets Montre start the load it kept waiting; minuterieChargement
        // stands in when the signal does not come.
        connect(vue, &DAfficheurHtmlQtAbs::SignalChargementTerminay, this, &FenWikipedia::PriseChargementTermine);
        // The article's page has no bridge to the program (it comes from the
        // service): its double clicks are watched on the view itself.
        afficheur->InstalleEventFilterSurWebView(this);
        if (fenetre) {
            connect(fenetre, &FenBibliotheque::SignalZoom, vue, &DAfficheurHtmlQtAbs::PriseZoom, Qt::UniqueConnection);
            connect(vue, &DAfficheurHtmlQtAbs::SignalRouletteZoom, fenetre, &FenBibliotheque::PriseZoomParLaRoulette,
                    Qt::UniqueConnection);
            connect(vue, &DAfficheurHtmlQtAbs::SignalAfficheMenuContextuel, fenetre,
                    &FenBibliotheque::PriseAfficheMenuContextuelAfficheurHtml, Qt::UniqueConnection);
            connect(vue, &DAfficheurHtmlQtAbs::SignalAfficheMenuSelection, fenetre,
                    &FenBibliotheque::PriseAfficheMenuRemplacement, Qt::UniqueConnection);
            // A lambda cannot be used with Qt::UniqueConnection. Giving this as the context object
            // ends the connection when the window is destroyed, so the captured pointer is not
            // used afterwards.
            connect(fenetre, &FenBibliotheque::SignalFermerDialogueRecherche, this, [this] {
                if (afficheur && afficheur->PreteWidgetRecherche())
                    afficheur->PreteWidgetRecherche()->NettoyerRecherche();
            });
        }
    }
    if (fenetre) {
        connect(this, &FenWikipedia::SignalEtatEnModification, fenetre, &FenBibliotheque::PriseArchiveTonEtat,
                Qt::UniqueConnection);
        connect(this, &FenWikipedia::SignalNouvellePage, fenetre, &FenBibliotheque::PriseRafraichisLaListeOuvrages,
                Qt::UniqueConnection);
        connect(this, &FenWikipedia::SignalMetsAJourListeRemplacement, fenetre,
                &FenBibliotheque::PriseMetsAJourListeRemplacement, Qt::UniqueConnection);
    }
    minuterieAttente.setSingleShot(true);
    minuterieAttente.setInterval(1000);
    connect(&minuterieAttente, &QTimer::timeout, this, &FenWikipedia::PriseAfficheAttenteCourte);
    // A load whose end never comes does not hold the next one back.
    minuterieChargement.setSingleShot(true);
    minuterieChargement.setInterval(3000);
    connect(&minuterieChargement, &QTimer::timeout, this, &FenWikipedia::PriseChargementTermine);
    // 86 400 000 ms is 24 hours. This timer is not single-shot, so the cached resources are
    // invalidated again each day the window stays alive.
    minuterieCache.setInterval(86400000);
    connect(&minuterieCache, &QTimer::timeout, this, &FenWikipedia::PriseInvalideCache);
    minuterieCache.start();
}

FenWikipedia::~FenWikipedia() = default;

void FenWikipedia::Montre(std::function<void()> chargement)
{
    // There is one waiting place, and the latest request takes it: if A is loading and B then C
    // are asked for, C overwrites B and runs when A ends. Skipping B is harmless because the user
    // would only have seen it replaced.
    if (chargementEnCours) {
        chargementSuivant = std::move(chargement);
        return;
    }
    // The flag and the timer are set before the load runs. If the viewer reports the end from
    // inside chargement(), PriseChargementTermine then clears both; set afterwards, they would
    // hold the next load back for the full 3 seconds.
    chargementEnCours = true;
    minuterieChargement.start();
    chargement();
}

void FenWikipedia::PriseChargementTermine()
{
    minuterieChargement.stop();
    // The flag must be down before Montre is called again, or the waiting load would be stored
    // once more instead of run. The exchange empties the waiting place first, so a load asked for
    // while this one runs can use it.
    chargementEnCours = false;
    if (std::function<void()> suivant = std::exchange(chargementSuivant, nullptr))
        Montre(std::move(suivant));
}

QString FenWikipedia::Dossier() const
{
    return QString(CtrlWikipedia::DonneDossierEncyclopedie());
}

QString FenWikipedia::PageLocale(int genre) const
{
    // Without a controller the name is empty and the path is just the folder with a trailing
    // slash. The paths that show a local page have checked ctrl beforehand.
    QString const nom = ctrl ? QString(ctrl->DonneNomPageLocale(genre)) : QString();
    return Dossier() + QLatin1Char('/') + nom;
}

bool FenWikipedia::eventFilter(QObject *objet, QEvent *evenement)
{
    QEvent::Type const type = evenement->type();
    // The filter runs before the view handles the event, so the selection read now would be the
    // previous one; hence the delayed slots. A double click is followed by its own button release,
    // so it leads both to a look-up and to a selection report.
    if (afficheur && page == Page::Article &&
        (type == QEvent::MouseButtonDblClick || type == QEvent::MouseButtonRelease || type == QEvent::KeyRelease) &&
        afficheur->EstCeWebView(objet)) {
        // The user's own gestures on the view: a double click looks its word
        // up, a release of the mouse or of a key may have changed the selection.
        if (type == QEvent::MouseButtonDblClick && static_cast<QMouseEvent *>(evenement)->button() == Qt::LeftButton)
            QTimer::singleShot(kDelaiSelectionDoubleClicMs, this, &FenWikipedia::PriseDoubleClicArticle);
        else if (type != QEvent::MouseButtonDblClick)
            QTimer::singleShot(kDelaiSelectionDoubleClicMs, this, &FenWikipedia::PriseSelectionArticle);
    }
    // The engine still gets the event: it makes the selection.
    return OuvrageAbstrait::eventFilter(objet, evenement);
}

QString FenWikipedia::SelectionArticle() const
{
    // Another page may have come in the meantime.
    if (!afficheur || page != Page::Article)
        return {};
    // The engine's own selection: the page's script reports none from an
    // article, which has no bridge.
    auto *const moteur = dynamic_cast<DAfficheurHtmlQWebKitGenerique *>(afficheur);
    // The qualified name calls this class's own DonneSelectionTexte, bypassing any override in a
    // derived viewer. With another kind of viewer the cast gives null and the selection counts as
    // empty.
    return moteur ? QString(moteur->DAfficheurHtmlQWebKitGenerique::DonneSelectionTexte()).trimmed() : QString();
}

void FenWikipedia::PriseDoubleClicArticle()
{
    QString const mot = SelectionArticle();
    if (!mot.isEmpty())
        emit SignalMotDoubleCliquay(mot);
}

void FenWikipedia::PriseSelectionArticle()
{
    QString const selection = SelectionArticle();
    // The page is tested again because SelectionArticle also returns an empty text when the
    // article has gone, which would look like a cleared selection. On an article an empty text
    // does count: after "eau", a click elsewhere gives "", which differs and is passed on.
    if (page != Page::Article || selection == selectionArticle)
        return;
    selectionArticle = selection;
    PriseSelectionChange(selection);
}

// ---- OuvrageAbstrait ----

void FenWikipedia::PrepareNouvelleRequete(CtrlDictionnaires *) {}

void FenWikipedia::AssocieCtrl(CtrlDictionnaires *c)
{
    auto *const wiki = dynamic_cast<CtrlWikipedia *>(c);
    if (!wiki)
        return;
    // The comparison must come before ctrl is replaced. On the first call ctrl is null, so autre
    // is true and the page loads.
    bool const autre = wiki != ctrl;
    ctrl = wiki;
    if (isHidden())
        show();
    if (afficheur) {
        afficheur->PrendsTaille(size());
        afficheur->DoitAfficher();
    }
    // The window reloads only what changed: the refreshes of the dictionaries
    // window come often.
    bool const marque = ctrl->PrendsMarqueARafraichir();
    QString const url = QString(ctrl->DonneUrlCourante());
    // With the same controller, no mark and an unchanged address, nothing is reloaded and the
    // reader keeps the scroll position. A changed address is left alone while the controller is
    // still looking for it; a later call picks it up.
    if (marque || autre || page == Page::Aucune || (url != urlChargee && !ctrl->RechercheAdresseEnCours()))
        PriseLanceRechercheWikipedia(QUrl(url));
}

void FenWikipedia::RetablisEtat(EtatAbstrait const *etat, CtrlDictionnaires *c)
{
    auto *const wiki = dynamic_cast<CtrlWikipedia *>(c);
    if (!wiki)
        return;
    ctrl = wiki;
    // The cast only checks the kind of state; the value is read through the base pointer. A null
    // state or one of another kind gives 0, the top of the page. AffichePage uses the position
    // once and then resets it.
    defilementARetablir = dynamic_cast<EtatWikipedia const *>(etat) ? etat->Defilement : 0;
    // The result is dropped on purpose: the load on the next line serves the mark, and leaving it
    // would make the next AssocieCtrl load the page again.
    ctrl->PrendsMarqueARafraichir();
    PriseLanceRechercheWikipedia(QUrl(QString(ctrl->DonneUrlCourante())));
}

void FenWikipedia::MemoriseEtat(EtatAbstrait *etat, CtrlDictionnaires *)
{
    if (etat && afficheur)
        etat->Defilement = afficheur->DonnePositionBarreDefilement(eOrientationVerticale);
}

void FenWikipedia::Imprime(QPrinter *imprimante)
{
    if (Imprimante *const service = Imprimante::Instance(2, QString(), 2))
        service->ImprimeAfficheurHtml(imprimante, afficheur, false);
}

void FenWikipedia::PriseLanceRecherche(CstRecherche::eTypeRecherche type)
{
    if (!afficheur || !afficheur->PreteWidgetRecherche())
        return;
    // On an article only the engine knows the selection (see SelectionArticle).
    UniChaine const selection = page == Page::Article ? UniChaine(SelectionArticle()) : afficheur->DonneSelectionTexte();
    afficheur->PreteWidgetRecherche()->AfficheToi(type, selection);
}

void FenWikipedia::NettoieRecherche()
{
    if (afficheur && afficheur->PreteWidgetRecherche())
        afficheur->PreteWidgetRecherche()->NettoyerRecherche();
}

void FenWikipedia::MetsFocus(Qt::FocusReason raison)
{
    setFocus(raison);
    if (afficheur)
        afficheur->PreteMoiEnWidget()->setFocus(raison);
}

void FenWikipedia::ExecuteJavaScript(UniChaine const &script)
{
    if (afficheur)
        afficheur->EvalueJavaScript(QString(script));
}

bool FenWikipedia::TraiteLienInterne(CtrlDictionnaires *, TypeAction action, ParametresLien const &parametres,
                                     ObjetMonoplateforme *)
{
    // False tells the caller that the action is not handled here. A resource link counts as
    // handled even when its address is refused, and a missing "url" parameter becomes an empty
    // address, which EstAdresseWeb refuses.
    if (action != kActionRessource)
        return false;
    std::optional<UniChaine> const url = TrouveValeurParametreDeLien(parametres, std::string("url"));
    // StrictMode makes malformed text an invalid address instead of letting QUrl repair it into
    // something the link did not say.
    QUrl const cible(url ? QString(*url) : QString(), QUrl::StrictMode);
    if (!EstAdresseWeb(cible)) {
        qCInfo(lcEncyclopedie) << "ressource ignorée";
        return true;
    }
    RoutinesGeneralesQt::LanceFureteurExterne(DonneContexteLocalisationApplication(), DonneLocaleApplication(), cible,
                                              true);
    return true;
}

// ---- links ----

QString FenWikipedia::FichierLocalConfine(QString const &dossier, QString const &reste)
{
    if (dossier.isEmpty() || reste.isEmpty())
        return {};
    // Both sides are compared in canonical form, with symbolic links and ".." resolved. The result
    // is empty when the path does not exist, which the tests below treat as a refusal.
    QString const racine = QFileInfo(dossier).canonicalFilePath();
    // The fragment is cut before decoding, so an encoded "%23" stays part of the file name:
    // "img/a%20b.png#x" gives "img/a b.png".
    QString const decode = QUrl::fromPercentEncoding(reste.section(QLatin1Char('#'), 0, 0).toUtf8());
    if (racine.isEmpty() || decode.startsWith(QLatin1Char('/')) || decode.contains(QChar(0)))
        return {};
    QFileInfo const fichier(racine + QLatin1Char('/') + decode);
    QString const chemin = fichier.canonicalFilePath();
    // With the folder /opt/enc, "../notes.txt" resolves to /opt/notes.txt and is refused. The
    // slash after the root matters: without it a file in /opt/enc2 would also match. Directories
    // are refused by isFile.
    if (chemin.isEmpty() || !fichier.isFile() || !chemin.startsWith(racine + QLatin1Char('/')))
        return {};
    return chemin;
}

FenWikipedia::GenreLien FenWikipedia::ClasseLien(QUrl const &url, CtrlWikipedia const *ctrl,
                                                 QString const &urlCourante, bool pageLocale)
{
    if (!url.isValid() || url.isEmpty())
        return GenreLien::Ignore;
    // Commands are settled before the controller is consulted, so this scheme can only end as
    // Commande or Ignore and never reaches the browser.
    if (url.scheme() == QLatin1String("qorvdico"))
        // Only the program's own local pages may act in the program.
        return pageLocale ? GenreLien::Commande : GenreLien::Ignore;
    UniChaine const texte(url.toString(QUrl::FullyEncoded));
    if (ctrl && ctrl->EstLienInterne(texte))
        return GenreLien::Interne;
    if (ctrl && (ctrl->EstArticle(texte) || ctrl->EstArticleAvecAncre(texte) || ctrl->EstPageImage(texte))) {
        // Both addresses are compared without their fragments. On ".../Chat", a link to
        // ".../Chat#Histoire" only scrolls, while ".../Chien#Histoire" is another article and is
        // loaded.
        if (ctrl->EstArticleAvecAncre(texte) && !urlCourante.isEmpty() &&
            url.adjusted(QUrl::RemoveFragment).toString(QUrl::FullyEncoded) ==
                QUrl(urlCourante).adjusted(QUrl::RemoveFragment).toString(QUrl::FullyEncoded))
            return GenreLien::Ancre;
        return GenreLien::Article;
    }
    return EstAdresseWeb(url) ? GenreLien::Externe : GenreLien::Ignore;
}

void FenWikipedia::PriseLienCliquay(QUrl url)
{
    if (!ctrl)
        return;
    // These four states are the ones set when a file of the encyclopedia folder is shown. Adding a
    // state for content from the service to this list would let its links run commands.
    bool const locale = page == Page::Locale || page == Page::Erreur || page == Page::Attente || page == Page::Bloquee;
    switch (ClasseLien(url, ctrl, urlChargee, locale)) {
    case GenreLien::Ignore:
        qCInfo(lcEncyclopedie) << "lien ignoré:" << url.scheme();
        return;
    case GenreLien::Commande: {
        // Removing the scheme turns "qorvdico:?a=1" into "?a=1"; the question mark then goes too,
        // as the parser is given the bare query "a=1".
        QString texte = QString::fromUtf8(url.toEncoded(QUrl::RemoveScheme));
        if (texte.startsWith(QLatin1Char('?')))
            texte.remove(0, 1);
        ParametresLien const parametres = InterpreterQueryString(texte.toStdString(), true);
        TypeAction const action = TypeActionAvecParametres(parametres);
        if (action != kActionAucune && fenetre)
            DistribueLienInterne(action, parametres, *fenetre, ctrl, new SourceAfficheur(afficheur));
        return;
    }
    case GenreLien::Interne:
        // Emitted before Charge because the window archives its state on this signal, and the
        // scroll position must be read while the page being left is still in the viewer.
        emit SignalEtatEnModification();
        Charge(url.toString(QUrl::FullyEncoded));
        return;
    case GenreLien::Ancre:
        if (afficheur)
            afficheur->DefileVersAncre(UniChaine(url.fragment(QUrl::FullyDecoded)));
        return;
    case GenreLien::Article:
        emit SignalEtatEnModification();
        // The address goes through the controller and is read back for Charge, so urlChargee holds
        // the same text that AssocieCtrl later compares. A differently written address would look
        // like a change and be loaded twice.
        ctrl->MetsUrl(UniChaine(url.toString(QUrl::FullyEncoded)));
        minuterieAttente.start();
        Charge(QString(ctrl->DonneUrlCourante()));
        emit SignalNouvellePage();
        return;
    case GenreLien::Externe:
        RoutinesGeneralesQt::LanceFureteurExterne(DonneContexteLocalisationApplication(), DonneLocaleApplication(), url,
                                                  true);
        return;
    }
}

void FenWikipedia::PriseSelectionChange(QString texte)
{
    if (!ctrl)
        return;
    // Reached from the viewer's own signal and, for articles, from PriseSelectionArticle. An empty
    // text is passed on as well, so the controller learns that the selection was cleared.
    ctrl->MetsListeMots(nullptr, UniChaine(texte), UniChaine(), 0);
    emit SignalMetsAJourListeRemplacement(ctrl);
}

// ---- loading ----

void FenWikipedia::PriseLanceRechercheWikipedia(QUrl url)
{
    Charge(url.toString(QUrl::FullyEncoded));
}

void FenWikipedia::Charge(QString const &adresse)
{
    if (!ctrl || !afficheur)
        return;
    // The counters belong to one user-visible load. Redirections and the search retry therefore
    // call Demande directly: coming back through Charge would reset the limits that stop them.
    redirections = 0;
    reessais.clear();
    attenteAffichee = false;
    UniChaine const prefixe = ctrl->DonnePrefixeInterne();
    if (!adresse.isEmpty() && ctrl->EstLienInterne(UniChaine(adresse))) {
        // A local page of the program: only a file inside the encyclopedia
        // folder, never a request.
        minuterieAttente.stop();
        QString const debut = adresse.startsWith(QString(prefixe)) ? QString(prefixe) : QStringLiteral("wikipedia://") +
                                                                                          QString(prefixe).mid(8);
        QString const fichier = FichierLocalConfine(Dossier(), adresse.mid(debut.size()));
        // Recorded before the file is checked, so a page that does not exist stays the current one
        // with its error, and a refresh does not try it again.
        ctrl->MetsUrl(UniChaine(adresse));
        urlChargee = adresse;
        if (fichier.isEmpty()) {
            AfficheErreur(Tr("Cette page de l’encyclopédie n’existe pas."));
            return;
        }
        Montre([this, fichier] {
            afficheur->PrendsCheminContenu(UniChaine(Dossier()));
            afficheur->PrendsUrl(QUrl::fromLocalFile(fichier));
        });
        page = Page::Locale;
        raison.clear();
        emit SignalPageAffichee();
        return;
    }
    if (!ctrl->EstDisponible()) {
        AfficheErreur(Tr("L’encyclopédie n’est pas installée."));
        return;
    }
    if (!ctrl->EstServiceConfigure()) {
        // Said at once: nothing is sent without a service.
        AfficheErreur(Tr("Aucun service d’encyclopédie n’est configuré."));
        return;
    }
    // While the controller is still looking for the address, only the waiting page is shown and
    // urlChargee is left as it was; AssocieCtrl starts the real load once the address is known.
    if (ctrl->RechercheAdresseEnCours() || adresse.isEmpty()) {
        AfficheLocale(1);
        if (adresse.isEmpty() && !ctrl->RechercheAdresseEnCours())
            AfficheErreur(Tr("Aucun article n’est associé à ce mot."));
        return;
    }
    urlChargee = adresse;
    AfficheLocale(1);
    Demande(adresse);
}

void FenWikipedia::Demande(QString const &adresse)
{
    // The answer can arrive after the window has been destroyed. The guarded pointer is then null
    // and the answer is dropped.
    QPointer<FenWikipedia> garde(this);
    unsigned const serie =
        ctrl->LanceChargementPage(UniChaine(adresse), [garde](std::shared_ptr<ReponseRequete> reponse, int identifiant) {
            if (garde)
                garde->TraiteReponse(reponse, identifiant);
        });
    // The controller reports a request it did not start as -1 in an unsigned. Otherwise the number
    // is kept so that TraiteReponse can recognise the answer, which must come after this call has
    // returned.
    if (serie == static_cast<unsigned>(-1)) {
        AfficheErreur(Tr("L’encyclopédie n’est pas installée."));
        return;
    }
    identifiantCourant = static_cast<int>(serie);
}

void FenWikipedia::PriseAfficheAttenteCourte()
{
    // The timer may run out after the article or an error has replaced the waiting page, and the
    // overlay belongs to the waiting page alone.
    if (page != Page::Attente || !afficheur)
        return;
    attenteAffichee = true;
    afficheur->EvalueJavaScript(QStringLiteral("showOverlay()"));
}

void FenWikipedia::PriseInvalideCache()
{
    if (ctrl)
        ctrl->InvalideRessources();
}

void FenWikipedia::AfficheLocale(int genre)
{
    if (!afficheur)
        return;
    // The address is worked out now and copied into the load, which may run later. No
    // SignalPageAffichee is sent from here, since the waiting page is not an end of load; the
    // blocked page's caller sends it itself.
    QUrl const url = QUrl::fromLocalFile(PageLocale(genre));
    Montre([this, url] {
        afficheur->PrendsCheminContenu(UniChaine(Dossier()));
        afficheur->PrendsUrl(url);
    });
    page = genre == 1 ? Page::Attente : genre == 0 ? Page::Bloquee : Page::Erreur;
    raison.clear();
}

void FenWikipedia::AfficheErreur(QString const &motif)
{
    minuterieAttente.stop();
    if (!afficheur)
        return;
    // The reason goes in the page's query and the page puts it in as text.
    QUrl url = QUrl::fromLocalFile(PageLocale(2));
    QUrlQuery requete;
    // The reason is encoded first so that characters with a meaning in a query cannot cut it
    // short: "a & b" travels as "a%20%26%20b".
    requete.addQueryItem(QStringLiteral("raison"), QString::fromUtf8(QUrl::toPercentEncoding(motif)));
    url.setQuery(requete);
    Montre([this, url] {
        afficheur->PrendsCheminContenu(UniChaine(Dossier()));
        afficheur->PrendsUrl(url);
    });
    // The state and the reason are set before the signal, so that whoever receives it reads the
    // values of this page.
    page = Page::Erreur;
    raison = motif;
    emit SignalPageAffichee();
}

void FenWikipedia::TraiteReponse(std::shared_ptr<ReponseRequete> const &reponse, int identifiant)
{
    if (!ctrl || !reponse)
        return;
    // An answer for a load the window has left is dropped.
    if (identifiant != identifiantCourant)
        return;
    ReponseRequete::eErreurRequete const erreur = reponse->DonneErreur();
    // A missing page is let through because it may still be retried as a search below. For the
    // other failures the mark makes the next AssocieCtrl load again, although the address has not
    // changed.
    if (erreur != ReponseRequete::eAucuneErreur && erreur != ReponseRequete::eContenuIntrouvable) {
        ctrl->MarqueARafraichir();
        AfficheErreur(MotifErreur(erreur));
        return;
    }
    QUrl const demandee(QString(reponse->DonneRequete().DonneUrl()));
    QString const position = QString(reponse->DonneUrlPosition());
    int64_t const statut = reponse->DonneStatusCode();
    // A 3xx status without a target address, such as 304, is not followed and goes on as an
    // ordinary page.
    bool const redirigee = statut >= 300 && statut < 400 && !position.isEmpty();
    // reessais holds the numbers of requests made as a search, so -1 means that this one has not
    // been retried. If the search is missing too, its place is found and its content is shown,
    // which prevents an endless retry.
    int const place = reessais.indexOf(identifiant);
    if (!redirigee) {
        if (erreur == ReponseRequete::eContenuIntrouvable && place < 0) {
            // A missing article is tried once as a search of the encyclopedia.
            QString const recherche = QString(ctrl->DonneUrlPageRecherche());
            ctrl->MetsUrl(UniChaine(recherche));
            // The search is this load's page now: a refresh does not ask again.
            urlChargee = QString(ctrl->DonneUrlCourante());
            Demande(recherche);
            reessais.append(identifiantCourant);
            return;
        }
        AffichePage(reponse);
        return;
    }
    QUrl const cible = demandee.resolved(QUrl(position));
    // Ten redirections are followed and the eleventh gives the error page, which ends loops
    // between two addresses.
    if (++redirections > kMaxRedirections) {
        AfficheErreur(Tr("L’encyclopédie a fait trop de redirections."));
        return;
    }
    if (cible.scheme() != QLatin1String("https") || cible.host().isEmpty()) {
        AfficheErreur(Tr("L’encyclopédie a redirigé vers une adresse refusée."));
        return;
    }
    UniChaine const texte(cible.toString(QUrl::FullyEncoded));
    if (ctrl->EstArticle(texte) || ctrl->EstArticleAvecAncre(texte) || ctrl->EstPageImage(texte)) {
        int const suivies = redirections;
        QList<int> const gardes = reessais;
        ctrl->MetsUrl(texte);
        urlChargee = QString(texte);
        Demande(urlChargee);
        redirections = suivies;
        reessais = gardes;
        // The new request has a new number, so a redirected search must be entered again;
        // otherwise a missing result would start a second search.
        if (place >= 0)
            reessais.append(identifiantCourant);
        return;
    }
    // Elsewhere: the user's browser.
    minuterieAttente.stop();
    RoutinesGeneralesQt::LanceFureteurExterne(DonneContexteLocalisationApplication(), DonneLocaleApplication(), cible,
                                              true);
    AfficheErreur(Tr("La page demandée a été ouverte dans votre navigateur."));
}

void FenWikipedia::AffichePage(std::shared_ptr<ReponseRequete> const &reponse)
{
    minuterieAttente.stop();
    // The size is checked before the content is fetched and rewritten, so an oversized page costs
    // neither.
    if (reponse->DonneTailleContenuDisponible() > encyclopedie::kTailleMaxReponse) {
        AfficheErreur(Tr("La page de l’encyclopédie est trop grande."));
        return;
    }
    UniChaine contenu = reponse->DonneContenuReponse();
    UniChaine const demandee = reponse->DonneRequete().DonneUrl();
    if (ctrl->EstPageImage(demandee)) {
        ctrl->TransformePageImage(contenu);
    } else if (!ctrl->InsereEntetePage(contenu)) {
        AfficheErreur(Tr("La page de l’encyclopédie est illisible."));
        return;
    }
    ContextePerso const *const contexte = ctrl->DonneContextePerso();
    // Without a personal context there are no preferences to read, and the filter counts as off.
    bool const filtre = contexte && contexte->DonnePrefs().FiltreContenuWikipedia();
    if (filtre && ctrl->EstArticleBloque(contenu)) {
        AfficheLocale(0);
        emit SignalPageAffichee();
        return;
    }
    page = Page::Article;
    selectionArticle.clear();
    raison.clear();
    // The load may wait in Montre, so content, base address and position are copied now:
    // defilementARetablir is cleared just below and the controller may have moved to another
    // address. Inside, the HTML goes in first because the scripts and the scroll position act on
    // the new document.
    Montre([this, contenu, contexte, base = ctrl->DonneUrlCourante(), position = defilementARetablir] {
        afficheur->PrendsCheminContenu(base);
        afficheur->PrendsHtml(contenu, false);
        auto actif = [contexte](eLangue langue) { return contexte && contexte->LangueEstActive(langue) ? 1 : 0; };
        afficheur->EvalueJavaScript(QStringLiteral("MetsFrancaisActif(%1)").arg(actif(eLangue::Francais)));
        afficheur->EvalueJavaScript(QStringLiteral("MetsAnglaisActif(%1)").arg(actif(eLangue::Anglais)));
        afficheur->MetsPositionBarreDefilement(eOrientationVerticale, position);
        if (ctrl)
            ctrl->ExecuteScriptsPage();
    });
    // The restored position serves one article only; the next one opens at the top unless
    // RetablisEtat sets another.
    defilementARetablir = 0;
    emit SignalPageAffichee();
}
