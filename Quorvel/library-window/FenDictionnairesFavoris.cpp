// Favourites and history in the dictionaries window: the favourites button
// that keeps or removes the current page, its menu of the user's lists and of
// the consulted pages, and favourites dropped from the favourites window.

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QToolButton>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/dictionaries/CtrlDictionnaires.h"
#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "Quorvel/favourites-model/CtrlFavoris.h"
#include "Quorvel/favourites-model/DDialoguesListesFavoris.h"
#include "Quorvel/favourites-model/Favori.h"
#include "Quorvel/library-window/DepotFavoris.h"
#include "Quorvel/library-window/FenDictionnaires.h"
#include "libcorekit/settings/GestionnaireNotifications.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/types/InterfaceRovavo.h"

// Star, menu and slots all start from DonneFavoriCourant, which builds a favourite from the
// controller's present request, and ask CtrlFavoris whether it is kept. Changes go to CtrlFavoris,
// then PriseMetsAJourMenuFavoris rebuilds the menu and redraws the star; a notification receiver
// redraws the star for changes made elsewhere. The top menu is built ahead, but its submenus fill
// as they are about to show, reading langueMenuFavoris, which must therefore be set first. Chosen
// or dropped favourites end in OuvreFavori, history entries in NavigueVersEtat.
Q_DECLARE_METATYPE(FavoriPtr)

namespace {

QString Tr(std::string_view texte) { return QString(UniChaine(TraduisTexteQuorvel(texte))); }

// Makes a menu taller than the screen scroll; otherwise Qt may spread it over several columns.
QString const kStyleMenu = QStringLiteral("QMenu { menu-scrollable: 1; }");

// A list's menu keeps the list's full name here.
char const kProprieteNomListe[] = "nomListe";
// The window keeps the name of the list chosen last in the add-to-list dialog.
char const kProprieteListeChoisie[] = "listeFavorisChoisie";

// Any value other than English gives English, an invalid language included.
eLangue AutreLangue(eLangue l) { return l == eLangue::Anglais ? eLangue::Francais : eLangue::Anglais; }

// Follows the favourites changed elsewhere (the favourites window, the guides,
// the account) so that the star shows the page's state at once. A child of the
// window, removed first by its destructor.
class SuiviFavoris : public QObject, public ReceveurNotifications {
public:
    explicit SuiviFavoris(FenDictionnaires *f) : QObject(f), fenetre(f)
    {
        // The name is how MetsAJourBoutonFavoris finds this object again and avoids creating a
        // second one.
        setObjectName(QString::fromLatin1(FenDictionnaires::kNomSuiviFavoris));
        GestionnaireNotifications::Instance()->AjouteReceveur(this, UniChaine(u"ChangementDonneesFavorisNotification"));
    }
    // The notification manager was given this object's address, so it must be withdrawn before the
    // object disappears.
    ~SuiviFavoris() override { GestionnaireNotifications::Instance()->SupprimeReceveur(this); }
    void RecoisNotification(UniChaine const &) override { fenetre->MetsAJourBoutonFavoris(); }

private:
    FenDictionnaires *fenetre;
};

} // namespace

FavoriPtr FenDictionnaires::DonneFavoriCourant()
{
    // A page that cannot be found again from its request (a search with nothing
    // chosen, a misspelling's page) gives no favourite: the star stays off.
    if (!ctrl || !contextePerso || !ctrl->EstFavoriPossible())
        return nullptr;
    // A type of zero or less means no usable work, and the favourite is then filed under the
    // definitions dictionary.
    int const type = TypeCourant();
    return CreeFavoriPourRequete(*contextePerso, ctrl->DonneRequetePourFavori(), kComposantDictionnaires,
                                 type > 0 ? type : QorvDefs::kDicoDefinitions);
}

bool FenDictionnaires::EstFavoriCourant()
{
    CtrlFavoris const *const favoris = DonneCtrlFavoris();
    FavoriPtr const courant = DonneFavoriCourant();
    // The favourite was built a moment ago, so no list can hold this very pointer; the match is
    // left to EstFavori. A missing controller or favourite counts as not kept.
    return favoris && courant && favoris->EstFavori(courant);
}

void FenDictionnaires::MetsAJourBoutonFavoris()
{
    // Notifications can arrive before the button exists or while the window is being torn down.
    if (!boutonFavoris || enDestruction)
        return;
    // The receiver is created on the first refresh that has a button. The search stops at direct
    // children, which is where its constructor places it.
    if (findChild<QObject *>(QString::fromLatin1(kNomSuiviFavoris), Qt::FindDirectChildrenOnly) == nullptr)
        new SuiviFavoris(this);
    bool const actif = EstFavoriCourant();
    boutonFavoris->setIcon(QIcon(actif ? QStringLiteral(":/Images/boutonFavoriActif.svg")
                                       : QStringLiteral(":/Images/boutonFavori.svg")));
    boutonFavoris->setProperty("favoriActif", actif);
    // Enabled whenever the page can give a favourite and a controller is there, kept or not, since
    // the same button adds and removes.
    boutonFavoris->setEnabled(DonneFavoriCourant() != nullptr && DonneCtrlFavoris() != nullptr);
}

void FenDictionnaires::PriseBoutonFavori()
{
    if (!DonneFavoriCourant() || !DonneCtrlFavoris()) {
        // The page changed inside its work since the star was drawn (a link
        // followed) and gives no favourite: the star shows it now.
        MetsAJourBoutonFavoris();
        return;
    }
    if (EstFavoriCourant())
        PriseSupprimeFavori();
    else
        PriseEnregistreFavori();
    // When the list dialog was opened, nothing has been added yet and this redraws the old state;
    // the dialog's own handler refreshes again once the user accepts.
    MetsAJourBoutonFavoris();
}

void FenDictionnaires::PriseEnregistreFavori()
{
    CtrlFavoris *const favoris = DonneCtrlFavoris();
    FavoriPtr const courant = DonneFavoriCourant();
    if (!favoris || !courant)
        return;
    // Three routes: with no user list in the window's language the favourite goes straight to the
    // dictionaries' favourites; with a choixListeFavoris function, that function picks the list,
    // and null adds nothing; otherwise a dialog asks.
    if (favoris->DonneListes(langue, 0).empty()) {
        favoris->AjouteFavori(courant, favoris->DonneFavorisDictionnaires());
    } else if (choixListeFavoris) {
        if (CtrlFavoris::ListeFavorisPtr const liste = choixListeFavoris(langue))
            favoris->AjouteFavori(courant, liste);
    } else {
        // Returns without refreshing, because the choice comes later and the dialog's handler does
        // the refresh itself.
        ChoisisListeFavoris(courant);
        return;
    }
    PriseMetsAJourMenuFavoris();
}

void FenDictionnaires::ChoisisListeFavoris(FavoriPtr const &courant)
{
    // Window-modal and open(): the window keeps its events while the user
    // chooses; the favourite chosen now is the one added, whatever the page
    // shows by the time the dialog closes.
    auto *dialogue = new DDialogueAjoutDansListeFavoris(langue, false, this);
    // Deletion on close is deferred to the event loop, so the finished handler can still read the
    // chosen list from the dialog.
    dialogue->setAttribute(Qt::WA_DeleteOnClose);
    dialogue->setWindowModality(Qt::WindowModal);
    if (CtrlFavoris *ctrlFavoris = DonneCtrlFavoris())
        dialogue->SelectionneListe(ctrlFavoris->TrouveListe(
            langue, UniChaine(property(kProprieteListeChoisie).toString()), CtrlFavoris::eListeMots));
    QPointer<FenDictionnaires> fenetre(this);
    // The favourite is captured by value to outlive this call, and the controller is fetched again
    // because it may have gone while the dialog was open. Passing the window as context drops the
    // connection if the window is destroyed first.
    connect(dialogue, &QDialog::finished, this, [fenetre, dialogue, courant](int resultat) {
        CtrlFavoris *ctrlFavoris = DonneCtrlFavoris();
        if (resultat != QDialog::Accepted || ctrlFavoris == nullptr || fenetre.isNull())
            return;
        CtrlFavoris::ListeFavorisPtr const liste = dialogue->DonneListeChoisie();
        // The list chosen is offered first next time, the default one too.
        fenetre->setProperty(kProprieteListeChoisie, liste ? QString(liste->nom) : QString());
        if (liste)
            ctrlFavoris->AjouteFavori(courant, liste);
        // Runs on acceptance even when no list came back, so the menu and star match the stored
        // favourites either way.
        fenetre->PriseMetsAJourMenuFavoris();
    });
    dialogue->open();
}

void FenDictionnaires::PriseSupprimeFavori()
{
    PriseRetireFavorisDeListes();
    PriseMetsAJourMenuFavoris();
}

// Changes the stored favourites only; the caller, PriseSupprimeFavori, rebuilds the menu
// afterwards.
void FenDictionnaires::PriseRetireFavorisDeListes()
{
    CtrlFavoris *const favoris = DonneCtrlFavoris();
    FavoriPtr const courant = DonneFavoriCourant();
    if (favoris && courant)
        favoris->RetireFavori(courant);
}

void FenDictionnaires::PriseMetsAJourMenuFavoris()
{
    // The menu follows the dictionary's current language until the user switches it from the menu
    // itself; from then on the user's choice stands.
    if (!langueMenuFavorisFixee)
        langueMenuFavoris = ctrl ? ctrl->DonneLangueCourante() : langue;
    RemplisMenuHistorique(langueMenuFavoris);
    MetsAJourBoutonFavoris();
}

void FenDictionnaires::RemplisMenuHistorique(eLangue l)
{
    if (!menuBoutonFavoris)
        return;
    // Stored before anything else because EstFavoriCourant aside, the submenus filled later, the
    // language switch and the favourites window all read it.
    langueMenuFavoris = l;
    menuBoutonFavoris->clear();
    // Clearing the parent menu removes its entries but not the child menus behind them, so the
    // per-list menus are deleted here; otherwise each rebuild would leave a set behind.
    qDeleteAll(menusListesFavoris);
    menusListesFavoris.clear();
    menuBoutonFavoris->setStyleSheet(kStyleMenu);
    QAction *const modifier = ActionInterne(kActionModifierFavoris);
    modifier->setText(Tr("Modifier..."));
    QAction *const ajouter = ActionInterne(kActionAjouterFavori);
    ajouter->setText(Tr("Ajouter aux favoris"));
    QAction *const retirer = ActionInterne(kActionRetirerFavori);
    retirer->setText(Tr("Retirer de toutes les listes"));
    bool const favori = EstFavoriCourant();
    // Adding and removing exclude each other: a page already kept offers only removal, a new one
    // only adding, and a page that gives no favourite neither.
    ajouter->setEnabled(DonneFavoriCourant() != nullptr && !favori);
    retirer->setEnabled(favori);
    menuBoutonFavoris->addAction(modifier);
    menuBoutonFavoris->addAction(ajouter);
    menuBoutonFavoris->addAction(retirer);
    menuBoutonFavoris->addSeparator();

    menuHistorique->setTitle(Tr("Historique"));
    menuHistorique->setStyleSheet(kStyleMenu);
    // This menu survives rebuilds, so the connection must be unique; without that, each rebuild
    // would add one more and the submenu would be filled several times per opening.
    connect(menuHistorique, &QMenu::aboutToShow, this, &FenDictionnaires::RemplisSousMenuHistorique,
            Qt::UniqueConnection);
    menuBoutonFavoris->addMenu(menuHistorique);
    menuFavoris->clear();
    menuFavoris->setTitle(Tr("Tous les favoris"));
    menuFavoris->setStyleSheet(kStyleMenu);
    connect(menuFavoris, &QMenu::aboutToShow, this, &FenDictionnaires::RemplisSousMenuFavoris, Qt::UniqueConnection);
    menuBoutonFavoris->addMenu(menuFavoris);
    menuBoutonFavoris->addSeparator();

    if (CtrlFavoris const *const favoris = DonneCtrlFavoris()) {
        QFontMetrics const mesure(menuBoutonFavoris->font());
        for (CtrlFavoris::ListeFavorisPtr const &liste : favoris->DonneListes(l, 0)) {
            if (!liste)
                continue;
            QString const nom = QString(liste->nom);
            // The title is cut to 300 pixels with an ellipsis, so it cannot serve to find the list
            // again; RemplisSousListe uses the full name stored in the property below.
            auto *const menu = new QMenu(mesure.elidedText(nom, Qt::ElideRight, 300), menuBoutonFavoris);
            menu->setProperty(kProprieteNomListe, nom);
            menu->setStyleSheet(kStyleMenu);
            // Qt cannot make a lambda connection unique, but none is needed here: the menu is new
            // at each rebuild and takes its connection with it when deleted.
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { RemplisSousListe(menu); });
            menusListesFavoris.push_back(menu);
            menuBoutonFavoris->addMenu(menu);
        }
    }
    menuBoutonFavoris->addSeparator();
    eLangue const autre = AutreLangue(l);
    // The switch is offered only if the user's preferences have the other language active.
    if (contextePerso && contextePerso->DonnePrefs().LangueEstActive(autre)) {
        menuBoutonFavoris->addSeparator();
        QAction *const bascule = menuBoutonFavoris->addAction(
            l == eLangue::Anglais ? Tr("Aussi en français...") : Tr("Aussi en anglais..."));
        bascule->setObjectName(QStringLiteral("ActionAutreLangueFavoris"));
        connect(bascule, &QAction::triggered, this, [this] {
            // Set first, so that later refreshes no longer overwrite the language chosen here with
            // the dictionary's.
            langueMenuFavorisFixee = true;
            RemplisMenuHistorique(AutreLangue(langueMenuFavoris));
        });
    }
}

void FenDictionnaires::AjouteActionFavori(QMenu *menu, FavoriPtr const &favori)
{
    if (!menu || !favori)
        return;
    // The label joins headword, complement and work, leaving out empty parts: "port", "nom" and
    // "Guide" give "port nom (Guide)", and without a complement "port (Guide)".
    QString libelle = QString(favori->DonneVedette());
    QString const complement = QString(favori->DonneTexteComplementaire());
    QString const ouvrage = QString(favori->DonneNomOuvrage());
    if (!complement.isEmpty())
        libelle += QStringLiteral(" ") + complement;
    if (!ouvrage.isEmpty())
        libelle += QStringLiteral(" (") + ouvrage + QLatin1Char(')');
    // Qt reads a single ampersand in a menu label as a shortcut mark, so "R&D" must become "R&&D"
    // to show as typed. Done once the label is complete, this covers all three parts.
    libelle.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction *const action = menu->addAction(libelle);
    // The action carries the favourite itself, so it can still be opened if it leaves its list
    // while the menu is up. QVariant can hold this type because of the metatype declared at the
    // top.
    action->setData(QVariant::fromValue(favori));
    connect(action, &QAction::triggered, this, [this, action] { OuvreFavori(action->data().value<FavoriPtr>()); });
}

void FenDictionnaires::RemplisSousMenuFavoris()
{
    menuFavoris->clear();
    CtrlFavoris const *const favoris = DonneCtrlFavoris();
    // A favourite whose language is Invalide appears in both languages' menus; the others appear
    // only in their own.
    if (CtrlFavoris::ListeFavorisPtr const tous = favoris ? favoris->DonneFavorisDictionnaires() : nullptr)
        for (FavoriPtr const &f : tous->favoris)
            if (f && (f->langue == langueMenuFavoris || f->langue == eLangue::Invalide))
                AjouteActionFavori(menuFavoris, f);
    // A disabled line tells the user the list is empty, where an empty submenu would show nothing.
    if (menuFavoris->isEmpty())
        menuFavoris->addAction(Tr("Aucun favori dans la liste"))->setEnabled(false);
}

void FenDictionnaires::RemplisSousListe(QMenu *menu)
{
    if (!menu)
        return;
    menu->clear();
    CtrlFavoris const *const favoris = DonneCtrlFavoris();
    // The list is looked up by name in the menu's language, so its favourites need no language
    // filter of their own, unlike those of RemplisSousMenuFavoris.
    QString const nom = menu->property(kProprieteNomListe).toString();
    // A list renamed or deleted while the menu was open is simply not found.
    if (CtrlFavoris::ListeFavorisPtr const liste =
            favoris ? favoris->TrouveListe(langueMenuFavoris, UniChaine(nom), 0) : nullptr)
        for (FavoriPtr const &f : liste->favoris)
            AjouteActionFavori(menu, f);
    if (menu->isEmpty())
        menu->addAction(Tr("Aucun favori dans la liste"))->setEnabled(false);
}

void FenDictionnaires::OuvreFavori(FavoriPtr const &favori)
{
    if (!favori || !ctrl)
        return;
    InterfaceRovavo_OptionRecherche options;
    // A favourite that is neither English nor French is searched in the window's language.
    options.Langue = favori->langue == eLangue::Anglais || favori->langue == eLangue::Francais ? favori->langue : langue;
    QString const vedette = NettoieVedette(QString(favori->DonneVedette()));
    if (vedette.isEmpty())
        return;
    int type = QorvDefs::kDicoDefinitions;
    std::unique_ptr<InterfaceRovavo_MotResultat> mot;
    if (auto const *const m = dynamic_cast<MotFavori const *>(favori.get())) {
        // The favourite's own work is used only if this window has a view for it; otherwise the
        // definitions dictionary opens.
        if (m->ouvrage > 0 && DonneVue(m->ouvrage))
            type = m->ouvrage;
        // The word found from the fragment belongs to mot, which frees it when this method
        // returns; ChangeVedette only receives a plain pointer to it.
        mot.reset(ctrl->DonneMotPourFragment(m->fragment));
    }
    // A missing or empty word is passed as null, leaving the headword alone to find the page.
    ChangeVedette(vedette, mot && !mot->EstVide() ? mot.get() : nullptr, static_cast<QorvDefs::eTypeDictionnaire>(type),
                  -1, options);
    // Read back from the field after the change, so that the remembered text is what the field
    // really holds.
    texteVedette = DonneTexteChampVedette();
}

// ---- The history submenu ----

void FenDictionnaires::RemplisSousMenuHistorique()
{
    menuHistorique->clear();
    if (!ctrl || !contextePerso)
        return;
    QAction *const tout = menuHistorique->addAction(Tr("Afficher tout l’historique"));
    tout->setObjectName(QStringLiteral("ActionToutLHistorique"));
    connect(tout, &QAction::triggered, this, &FenDictionnaires::PriseEditeHistorique);
    menuHistorique->addSeparator();
    int32_t courant = -1;
    std::vector<UniChaine> const titres = ctrl->DonneMenuEtats(courant);
    std::vector<eLangue> const langues = ctrl->DonneLanguesEtats();
    bool premier = true;
    // Goes from the last state to the first while i stays the index in the whole history. With
    // languages French, English, French and a French menu, the entries carry 2 then 0, never
    // positions within the menu.
    for (int i = static_cast<int>(titres.size()) - 1; i >= 0; --i) {
        // The titles and languages come from two separate calls, so an index past the end of the
        // languages is skipped.
        if (static_cast<std::size_t>(i) >= langues.size() || langues[static_cast<std::size_t>(i)] != langueMenuFavoris)
            continue;
        QString titre = QString(titres[static_cast<std::size_t>(i)]);
        // Ampersands are doubled in the displayed text only; the title stored below stays as
        // received, because PriseSelectionHistorique compares it with a fresh one.
        titre.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction *const action = menuHistorique->addAction(titre);
        // The index and the title, never the state itself: the bounded history
        // may drop states while the menu is open.
        action->setData(QVariantList{i, QString(titres[static_cast<std::size_t>(i)])});
        // Disables the first entry that passes the filter, so index 2 in the example above.
        action->setEnabled(!premier);
        premier = false;
        connect(action, &QAction::triggered, this, [this, action] { PriseSelectionHistorique(action); });
    }
    menuHistorique->addSeparator();
    QAction *const effacer = menuHistorique->addAction(Tr("Effacer tout l’historique..."));
    effacer->setObjectName(QStringLiteral("ActionEffacerHistorique"));
    connect(effacer, &QAction::triggered, this, &FenDictionnaires::PriseEffacerHistorique);
}

void FenDictionnaires::PriseSelectionHistorique(QAction *action)
{
    if (!action || !ctrl)
        return;
    QVariantList const donnees = action->data().toList();
    if (donnees.size() != 2)
        return;
    int const index = donnees.at(0).toInt();
    // Found again now; a state that went, or whose place another took, does
    // nothing.
    int32_t courant = -1;
    std::vector<UniChaine> const titres = ctrl->DonneMenuEtats(courant);
    // Both tests are needed: the index may now lie past the end of a shortened history, or still
    // be in range but point to a state with another title.
    if (index < 0 || index >= static_cast<int>(titres.size()) ||
        QString(titres[static_cast<std::size_t>(index)]) != donnees.at(1).toString())
        return;
    NavigueVersEtat(ctrl->DonneEtatHistorique(index));
}

bool FenDictionnaires::AfficheFenetreFavoris(int section)
{
    // The favourites window opens in the language of this window's menu.
    Appli *const appli = Appli::Instance();
    // False when there is no application object, otherwise the application's own answer.
    return appli && appli->OuvreFavorisSur(langueMenuFavoris, section);
}

void FenDictionnaires::PriseEditeHistorique() { AfficheFenetreFavoris(kSectionHistoriqueFavoris); }

void FenDictionnaires::PriseEditeFavoris() { AfficheFenetreFavoris(kSectionFavorisMots); }

void FenDictionnaires::PriseEffacerHistorique()
{
    if (!ctrl)
        return;
    // The history is emptied before the work is chosen and the window refreshed, so that the page
    // and the navigation actions are updated from the cleared state.
    ctrl->EffaceHistorique();
    // Back to the definitions work itself: not another work opened on
    // whatever the cleared page still lists.
    if (DonneVue(QorvDefs::kDicoDefinitions))
        ctrl->ChoisisOuvrageDansListe(QorvDefs::kDicoDefinitions);
    PriseRafraichisToi();
    MetsAJourActionsNavigation();
}

// ---- Drops onto the window ----

std::optional<nlohmann::json> FenDictionnaires::LisFavoriDepose(QByteArray const &octets)
{
    // The limit declared by the window and the one used by the reader must stay equal; changing
    // just one stops the build.
    static_assert(kMaxOctetsFavoriDepose == DepotFavoris::kMaxOctets);
    // The view points into the byte array without copying it, so the array must live until the
    // reading ends. An empty result makes dropEvent ignore the drop.
    return DepotFavoris::Lis(std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())));
}

void FenDictionnaires::dragEnterEvent(QDragEnterEvent *evenement)
{
    QMimeData const *const donnees = evenement->mimeData();
    // Only the kind of data is examined while dragging; the content is read and may still be
    // refused at the drop.
    if (donnees && (donnees->hasFormat(QString::fromLatin1(kFormatFavoris)) || donnees->hasText()))
        evenement->acceptProposedAction();
}

void FenDictionnaires::dropEvent(QDropEvent *evenement)
{
    QMimeData const *const donnees = evenement->mimeData();
    if (!donnees)
        return;
    // The favourites format wins over text. Once it is present, unreadable data or an unknown type
    // ends the drop, without trying the text that may come with it.
    if (donnees->hasFormat(QString::fromLatin1(kFormatFavoris))) {
        std::optional<nlohmann::json> const valeur = LisFavoriDepose(donnees->data(QString::fromLatin1(kFormatFavoris)));
        FavoriPtr const favori = valeur ? CreeFavoriDepuisJson(contextePerso, *valeur) : nullptr;
        if (favori && favori->type != kFavoriInconnu) {
            evenement->acceptProposedAction();
            OuvreFavori(favori);
        }
        return;
    }
    // Plain text follows the headword field's rule: one short line.
    QString const brut = donnees->text();
    QString const propre = NettoieVedette(brut);
    // The length is tested on the raw text, the line break on the trimmed one: "chat" followed by
    // a newline, as copied from a line, is accepted, while "chat" and "chien" on two lines are
    // refused.
    if (brut.size() > 1024 || propre.isEmpty() || brut.trimmed().contains(QLatin1Char('\n')))
        return;
    evenement->acceptProposedAction();
    ChangeTaVedette(propre);
}
