// The guides window's favourite button: on while the article shown is a
// favourite, a click keeps or removes it, and its menu offers the
// favourites commands, the guides' history, the default guide list and the
// user's guide lists of one language.

#include <QAction>
#include <QFontMetrics>
#include <QIcon>
#include <QMenu>
#include <QPointer>
#include <QToolButton>
#include <QTreeView>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/dictionaries/CtrlEtats.h"
#include "Quorvel/dictionaries/EtatGuides.h"
#include "Quorvel/favourites-model/CtrlFavoris.h"
#include "Quorvel/favourites-model/DDialoguesListesFavoris.h"
#include "Quorvel/favourites-model/Favori.h"
#include "Quorvel/guides-favourites/FenFavoris.h"
#include "Quorvel/guides-favourites/FenGuides.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/shell-windows/DMenuAvecOuvrages.h"
#include "Quorvel/shell-windows/DMenuOuvrageMinimale.h"
#include "libcorekit/platform/Journalisation.h"
#include "libguikit/style/DStyleProxy.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/ArborescenceGuide.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/results/RechercheGuidesPropositions.h"

namespace {

QString Tr(std::string_view texte) { return QString(UniChaine(TraduisTexteQuorvel(texte))); }

QString const kStyleMenu = QStringLiteral("QMenu { menu-scrollable: 1; }");
char const kProprieteNomListe[] = "nomListe";
char const kProprieteFavori[] = "favoriGuide";
char const kProprieteArticle[] = "articleHistorique";

eLangue AutreLangue(eLangue l) { return l == eLangue::Anglais ? eLangue::Francais : eLangue::Anglais; }

void JournaliseGuidesFavoris(QString const &texte)
{
    Journalisation::AjouteEntree(DJournalisation(u"Guides"), NiveauInfo, texte.toUtf8().constData());
}

bool TriAlphabetique()
{
    ReglagesQuorvel const *reglages = ReglagesQuorvel::Instance();
    return reglages != nullptr && reglages->DonneTriAlphabetiqueFavoris();
}

void AjouteAucunFavori(QMenu *menu)
{
    if (menu->actions().isEmpty())
        menu->addAction(Tr("Aucun favori dans la liste"))->setEnabled(false);
}

} // namespace

void FenGuides::CreeBoutonFavori(QWidget *rangee)
{
    boutonFavori = new QToolButton(rangee);
    boutonFavori->setObjectName(QStringLiteral("BoutonFavoriGuides"));
    boutonFavori->setFont(rangee->font());
    boutonFavori->setAutoRaise(true);
    boutonFavori->setCheckable(true);
    QIcon icone;
    icone.addFile(QStringLiteral(":/Images/boutonFavoriActif.svg"), QSize(), QIcon::Normal, QIcon::On);
    icone.addFile(QStringLiteral(":/Images/boutonFavori.svg"), QSize(), QIcon::Normal, QIcon::Off);
    boutonFavori->setIcon(icone);
    boutonFavori->setMinimumSize(30, 30);
    boutonFavori->setIconSize(QSize(22, 22));
    boutonFavori->setPopupMode(QToolButton::MenuButtonPopup);
    boutonFavori->setToolButtonStyle(Qt::ToolButtonIconOnly);
    boutonFavori->setToolTip(Tr("Ajouter/retirer des favoris"));
    boutonFavori->setAccessibleName(Tr("Favoris"));
    connect(boutonFavori, &QToolButton::clicked, this, &FenGuides::PriseBoutonFavori);
    menuBoutonFavori = new QMenu(this);
    menuBoutonFavori->setObjectName(QStringLiteral("MenuBoutonFavoriGuides"));
    menuBoutonFavori->setStyleSheet(kStyleMenu);
    AjouteReglePoliceBleue();
    texte_riche_style::EnregistreMapDeRegles();
    menuBoutonFavori->setProperty(DStyleProxy::DonneNomProprietePossedeRegleTexteRiche(), true);
    menuBoutonFavori->setProperty(DStyleProxy::DonneNomProprieteEnsembleReglesTexteRiche(),
                                  QVariant::fromValue(DonneReglesTexteRiche()));
    connect(menuBoutonFavori, &QMenu::aboutToShow, this, &FenGuides::PriseMetsAJourMenuFavoris);
    boutonFavori->setMenu(menuBoutonFavori);
    // Made once; the button's menu holds them while it shows.
    menuFavorisGuides = new QMenu(Tr("Favoris"), this);
    menuHistoriqueGuides = new QMenu(Tr("Historique"), this);
    menuFavorisGuides->setStyleSheet(kStyleMenu);
    menuHistoriqueGuides->setStyleSheet(kStyleMenu);
    menuFavorisGuides->setIcon(QIcon(QStringLiteral(":/Images/listeFavoris.png")));
    menuHistoriqueGuides->setIcon(QIcon(QStringLiteral(":/Images/listeHistoriqueGuides.png")));
    connect(menuFavorisGuides, &QMenu::aboutToShow, this, &FenGuides::PriseRafraichisSousMenuFavoris);
    connect(menuHistoriqueGuides, &QMenu::aboutToShow, this, &FenGuides::PriseRafraichisSousMenuHistorique);
    // A favourite removed or added elsewhere (the favourites window, the
    // account) turns the star off or on at once.
    auto *receveur = new ReceveurNotificationsFavoris(this);
    connect(receveur, &ReceveurNotificationsFavoris::SignalRafraichissementFavoris, this,
            &FenGuides::MetsAJourBoutonFavori);
}

std::shared_ptr<Favori> FenGuides::DonneFavoriArticleCourant() const
{
    if (!ctrlGuides)
        return nullptr;
    int const numero = ctrlGuides->DonneNoArticleCourant();
    if (numero == 0)
        return nullptr;
    return CreeFavoriPourArticle(&contexte, IdArticle(ctrlGuides->DonneLangue(), numero), ctrlGuides.get());
}

UniChaine FenGuides::DonneFavoriCourant() const
{
    std::shared_ptr<Favori> const favori = DonneFavoriArticleCourant();
    if (!favori)
        return {};
    return UniChaine(QString::fromUtf8(json_favoris::Ecris(favori->DonneJson())).trimmed());
}

UniChaine FenGuides::DonneTexteEntreeMenu(UniChaine const &texte, UniChaine const &second)
{
    QString resultat = QString(texte);
    if (resultat.size() > 50)
        resultat = resultat.left(50) + QStringLiteral("...");
    if (!second.EstVide())
        resultat += QStringLiteral(" – ") + QString(second);
    return UniChaine(resultat);
}

void FenGuides::MetsAJourBoutonFavori()
{
    if (detruite || !boutonFavori)
        return;
    CtrlFavoris const *favoris = DonneCtrlFavoris();
    std::shared_ptr<Favori> const courant = DonneFavoriArticleCourant();
    boutonFavori->setEnabled(favoris != nullptr && courant != nullptr);
    boutonFavori->setChecked(favoris != nullptr && courant != nullptr && favoris->EstFavori(courant));
}

void FenGuides::MetsAJourMenuFavorisEtHistorique(eLangue l)
{
    if (!menuBoutonFavori)
        return;
    langueMenusFavoris = l;
    menuBoutonFavori->clear();
    qDeleteAll(menusListesFavoris);
    menusListesFavoris.clear();
    PriseMetsAJourActionsFavoris();
    if (DMenuOuvrageMinimale *barre = DonneBarreTitre())
        if (DMenuAvecOuvrages *menus = barre->DonneMenuBar())
            for (int id : {445, 442, 444, 443})
                if (QAction *action = menus->DonneAction(id))
                    menuBoutonFavori->addAction(action);
    MetsAJourBoutonFavori();
    menuBoutonFavori->addSeparator();
    menuBoutonFavori->addMenu(menuHistoriqueGuides);
    menuBoutonFavori->addMenu(menuFavorisGuides);
    if (CtrlFavoris *favoris = DonneCtrlFavoris()) {
        std::vector<CtrlFavoris::ListeFavorisPtr> const listes = favoris->DonneListes(l, CtrlFavoris::eListeArticles);
        if (!listes.empty())
            menuBoutonFavori->addSeparator();
        QFontMetrics const mesures(menuBoutonFavori->font());
        for (CtrlFavoris::ListeFavorisPtr const &liste : listes) {
            auto *sousMenu = new QMenu(mesures.elidedText(QString(liste->nom), Qt::ElideRight, 300), this);
            sousMenu->setProperty(kProprieteNomListe, QString(liste->nom));
            sousMenu->setIcon(QIcon(QStringLiteral(":/Images/listeArticles.png")));
            sousMenu->setStyleSheet(kStyleMenu);
            connect(sousMenu, &QMenu::aboutToShow, this, &FenGuides::PriseRafraichisSousListe);
            menuBoutonFavori->addMenu(sousMenu);
            menusListesFavoris.push_back(sousMenu);
        }
    }
    if (contexte.DonnePrefs().LangueEstActive(AutreLangue(l))) {
        menuBoutonFavori->addSeparator();
        QAction *autre = menuBoutonFavori->addAction(
            QStringLiteral("<%1>%2</%1>")
                .arg(QStringLiteral("PoliceBleue"),
                     l == eLangue::Anglais ? Tr("Aussi en français...") : Tr("Aussi en anglais...")));
        connect(autre, &QAction::triggered, this, &FenGuides::PriseBasculeLangueFavoris);
    }
}

void FenGuides::PriseMetsAJourMenuFavoris()
{
    eLangue const l = langueMenusBasculee || !ctrlGuides ? langueMenusFavoris : ctrlGuides->DonneLangue();
    MetsAJourMenuFavorisEtHistorique(l);
}

void FenGuides::PriseBasculeLangueFavoris()
{
    langueMenusBasculee = true;
    langueMenusFavoris = AutreLangue(langueMenusFavoris);
    // Reopened on the next turn: the menu that triggered this is closing.
    QPointer<FenGuides> fenetre(this);
    QMetaObject::invokeMethod(
        this,
        [fenetre] {
            if (fenetre.isNull() || !fenetre->boutonFavori)
                return;
            fenetre->PriseMetsAJourMenuFavoris();
            fenetre->menuBoutonFavori->popup(fenetre->boutonFavori->mapToGlobal(QPoint(0, fenetre->boutonFavori->height())));
            fenetre->langueMenusBasculee = false;
        },
        Qt::QueuedConnection);
}

void FenGuides::AjouteFavoriAuMenu(std::shared_ptr<Favori> const &favori, QMenu *menu)
{
    if (!favori || favori->langue != langueMenusFavoris)
        return;
    QAction *action = menu->addAction(QString(DonneTexteEntreeMenu(favori->DonneVedette(), favori->DonneNomOuvrage())));
    action->setProperty(kProprieteFavori, QString::fromUtf8(json_favoris::Ecris(favori->DonneJson())));
    // The favourite is read back from its JSON: the action never holds an item
    // the lists may drop meanwhile.
    connect(action, &QAction::triggered, this, [this, action] {
        QByteArray const octets = action->property(kProprieteFavori).toString().toUtf8();
        std::optional<nlohmann::json> const valeur =
            json_favoris::Lis(std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())));
        if (!valeur)
            return;
        FavoriPtr const favori = CreeFavoriDepuisJson(&contexte, *valeur);
        if (auto const *article = dynamic_cast<ArticleFavori const *>(favori.get()))
            OuvreSurArticle(IdArticle(article->langue, article->noArticle), UniChaine());
    });
}

void FenGuides::PriseRafraichisSousMenuFavoris()
{
    menuFavorisGuides->clear();
    if (CtrlFavoris *favoris = DonneCtrlFavoris())
        for (FavoriPtr const &f : favoris->DonneFavorisGuides()->DonneFavoris(TriAlphabetique()))
            AjouteFavoriAuMenu(f, menuFavorisGuides);
    AjouteAucunFavori(menuFavorisGuides);
}

void FenGuides::PriseRafraichisSousListe()
{
    auto *menu = qobject_cast<QMenu *>(sender());
    if (!menu)
        return;
    menu->clear();
    if (CtrlFavoris *favoris = DonneCtrlFavoris())
        if (CtrlFavoris::ListeFavorisPtr const liste = favoris->TrouveListe(
                langueMenusFavoris, UniChaine(menu->property(kProprieteNomListe).toString()), CtrlFavoris::eListeArticles))
            for (FavoriPtr const &f : liste->DonneFavoris(TriAlphabetique()))
                AjouteFavoriAuMenu(f, menu);
    AjouteAucunFavori(menu);
}

void FenGuides::PriseRafraichisSousMenuHistorique()
{
    menuHistoriqueGuides->clear();
    connect(menuHistoriqueGuides->addAction(Tr("Afficher tout l’historique")), &QAction::triggered, this,
            &FenGuides::PriseEditeHistorique);
    menuHistoriqueGuides->addSeparator();
    // The articles of the menu's language, newest first; the entries keep the
    // article's number, not the state, which the history may free meanwhile.
    std::vector<IdArticle> articles;
    if (Appli *appli = Appli::Instance())
        if (std::shared_ptr<CtrlEtats> const historique = appli->DonneCtrlBibliotheque(1)) {
            nbk::StVerrouilleDMutex verrou(&historique->DonneMutex());
            for (EtatAbstrait const *etat : historique->DonneRecents())
                if (auto const *guide = dynamic_cast<EtatGuides const *>(etat);
                    guide != nullptr && guide->IdArticle.langue == langueMenusFavoris)
                    articles.insert(articles.begin(), guide->IdArticle);
        }
    RechercheGuidesPropositions const *recherche = RechercheGuidesPropositions::DonneRechercheGuidesPropositions(langueMenusFavoris);
    ArborescenceGuide const *arbre = ArborescenceGuide::DonneArborescence(langueMenusFavoris);
    bool premier = true;
    for (IdArticle const &id : articles) {
        UniChaine const titre = recherche != nullptr ? recherche->DonneTitrePourRegle(id.noArticle) : UniChaine();
        UniChaine const guide = arbre != nullptr ? arbre->DonneNomGuide(id.noArticle) : UniChaine();
        QAction *action = menuHistoriqueGuides->addAction(QString(DonneTexteEntreeMenu(titre, guide)));
        action->setProperty(kProprieteArticle, id.noArticle);
        // The newest is the page shown.
        action->setEnabled(!premier);
        premier = false;
        eLangue const l = id.langue;
        int const numero = id.noArticle;
        connect(action, &QAction::triggered, this, [this, l, numero] { OuvreSurArticle(IdArticle(l, numero), UniChaine()); });
    }
    menuHistoriqueGuides->addSeparator();
    connect(menuHistoriqueGuides->addAction(Tr("Effacer tout l’historique...")), &QAction::triggered, this,
            &FenGuides::PriseEffacerHistorique);
}

void FenGuides::PriseBoutonFavori()
{
    CtrlFavoris *favoris = DonneCtrlFavoris();
    std::shared_ptr<Favori> const courant = DonneFavoriArticleCourant();
    if (!favoris || !courant) {
        MetsAJourBoutonFavori();
        return;
    }
    if (favoris->EstFavori(courant))
        PriseSupprimeFavori();
    else
        PriseEnregistreFavori();
}

void FenGuides::PriseEnregistreFavori()
{
    CtrlFavoris *favoris = DonneCtrlFavoris();
    std::shared_ptr<Favori> const courant = DonneFavoriArticleCourant();
    if (!favoris || !courant || !ctrlGuides) {
        MetsAJourBoutonFavori();
        return;
    }
    if (favoris->DonneListes(ctrlGuides->DonneLangue(), CtrlFavoris::eListeArticles).empty()) {
        favoris->AjouteFavori(courant, favoris->DonneFavorisGuides());
        PriseMetsAJourMenuFavoris();
        return;
    }
    AjouteFavoriDansListe();
}

void FenGuides::AjouteFavoriDansListe()
{
    CtrlFavoris *favoris = DonneCtrlFavoris();
    std::shared_ptr<Favori> const courant = DonneFavoriArticleCourant();
    if (!favoris || !courant)
        return;
    eLangue const l = ctrlGuides->DonneLangue();
    // Window-modal and open(): the window keeps its events while the user
    // chooses; the article chosen now is the one added.
    auto *dialogue = new DDialogueAjoutDansListeFavoris(l, true, this);
    dialogue->setAttribute(Qt::WA_DeleteOnClose);
    dialogue->setWindowModality(Qt::WindowModal);
    if (!listeFavorisChoisie.EstVide())
        dialogue->SelectionneListe(favoris->TrouveListe(l, listeFavorisChoisie, CtrlFavoris::eListeArticles));
    QPointer<FenGuides> fenetre(this);
    connect(dialogue, &QDialog::finished, this, [fenetre, dialogue, courant](int resultat) {
        CtrlFavoris *ctrl = DonneCtrlFavoris();
        if (fenetre.isNull())
            return;
        if (resultat == QDialog::Accepted && ctrl != nullptr) {
            CtrlFavoris::ListeFavorisPtr const liste = dialogue->DonneListeChoisie();
            fenetre->listeFavorisChoisie = liste ? liste->nom : UniChaine();
            if (liste)
                ctrl->AjouteFavori(courant, liste);
        }
        fenetre->PriseMetsAJourMenuFavoris();
    });
    dialogue->open();
}

void FenGuides::PriseSupprimeFavori()
{
    PriseRetireFavorisDeListes();
    PriseMetsAJourMenuFavoris();
}

void FenGuides::PriseRetireFavorisDeListes()
{
    CtrlFavoris *favoris = DonneCtrlFavoris();
    if (std::shared_ptr<Favori> const courant = DonneFavoriArticleCourant(); favoris && courant)
        favoris->RetireFavori(courant);
    if (boutonFavori)
        boutonFavori->setChecked(false);
}

void FenGuides::MontreMenuContextuelArbre(QTreeView *arbre, QPoint const &position)
{
    if (arbre == nullptr)
        return;
    if (!menuContextuelArbre) {
        menuContextuelArbre = new QMenu(this);
        menuContextuelArbre->setObjectName(QStringLiteral("MenuContextuelArticles"));
        menuContextuelArbre->setStyleSheet(kStyleMenu);
    }
    menuContextuelArbre->clear();
    if (DMenuOuvrageMinimale *barre = DonneBarreTitre())
        if (DMenuAvecOuvrages *menus = barre->DonneMenuBar())
            for (int id : {444, 442})
                if (QAction *action = menus->DonneAction(id))
                    menuContextuelArbre->addAction(action);
    PriseMetsAJourActionsFavoris();
    menuContextuelArbre->popup(arbre->viewport()->mapToGlobal(position));
}

void FenGuides::PriseEditeFavoris() { OuvreFenetreFavoris(langueMenusFavoris, 3); }

void FenGuides::PriseEditeHistorique() { OuvreFenetreFavoris(langueMenusFavoris, 4); }

void FenGuides::PriseEffacerHistorique()
{
    if (ctrlGuides)
        ctrlGuides->EffaceHistorique();
}

bool FenGuides::OuvreFavoriDepose(QByteArray const &octets)
{
    // The format's checks first (JSON, a first value that is an object),
    // then the item made of it must be an article the guides hold.
    if (!EstFavoriGuideLisible(octets)) {
        JournaliseGuidesFavoris(QStringLiteral("Favori de guide déposé illisible : refusé"));
        return false;
    }
    nlohmann::json const document = nlohmann::json::parse(octets.begin(), octets.end(), nullptr, false);
    nlohmann::json premier;
    if (document.is_array() && !document.empty())
        premier = document.front();
    else if (document.is_object() && !document.empty())
        premier = document.begin().value();
    FavoriPtr const favori = premier.is_object() ? CreeFavoriDepuisJson(&contexte, premier) : nullptr;
    auto const *article = dynamic_cast<ArticleFavori const *>(favori.get());
    ArborescenceGuide *const arbre = article ? Arbre(article->langue) : nullptr;
    NoeudGuide const *const noeud =
        arbre && article->noArticle > 0 ? arbre->DonneNoeudGuide(contexte, article->noArticle) : nullptr;
    if (noeud == nullptr || noeud->NomFichier().EstVide()) {
        JournaliseGuidesFavoris(QStringLiteral("Favori déposé sans article des guides : refusé"));
        return false;
    }
    favori->Ouvre(ctrlGuides.get());
    // Only a favourites window already shown follows: one made here would
    // stay hidden.
    if (FenFavorisQt *favoris = FenFavorisQt::DonneInstanceSiExiste())
        if (favoris->isVisible())
            favoris->MetsAJourApparence();
    Affiche();
    return true;
}

MapDeRegles &FenGuides::DonneReglesTexteRiche()
{
    static MapDeRegles regles;
    return regles;
}

void FenGuides::AjouteReglePoliceBleue()
{
    UniChaine const balise(u"PoliceBleue");
    QString const bleu = QStringLiteral("<font color=\"#187ebc\">");
    QString const surligne = QStringLiteral("<font color=\"%1\">").arg(palette().color(QPalette::HighlightedText).name());
    // Context 2, and the selected menu item this style draws in, show the
    // text in the highlighted colour.
    for (auto const &[contexte, ouverture] :
         {std::pair{eContexteNormal, bleu}, std::pair{eContexteSelection, bleu},
          std::pair{static_cast<eContextePourStyle>(2), surligne}, std::pair{eContexteItemMenuSelectionne, surligne}}) {
        TableReglesBalises &table = DonneReglesTexteRiche()[contexte];
        if (table.find(balise) == table.end())
            table[balise] = InterpreteurChaineSemantique::CreeFonctionRemplacerBalisesAvecTexte(UniChaine(ouverture),
                                                                                              UniChaine(u"</font>"));
    }
}
