/*
 * Shows grammar guides in a window with a list of guides, a tree of articles for the chosen guide,
 * the article itself and a search popup. A selection, a link, a search result or a history command
 * hands an article to the controller ctrlGuides, whose observer calls back ArticleChange, which
 * loads the page and lines up the lists. Guards such as selectionEnCours,
 * gChangementLangueEnCours, estPrete and detruite break the loops that this round trip, and the
 * signals of the widgets, would otherwise make. Each language has its own guide list, and the two
 * result lists swap places when the language changes. The static setters near the helpers replace
 * the sources of key modifiers, animation and printing.
 */
#include "Quorvel/guides-favourites/FenGuides.h"

#include <algorithm>
#include <cstdlib>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPageSize>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QGuiApplication>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/ICApp.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/constants/IdentificationProduit.h"
#include "Quorvel/library-window/ArbreGuideModele.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/shell-windows/DMenuAvecOuvrages.h"
#include "Quorvel/shell-windows/DMenuOuvrageMinimale.h"
#include "Quorvel/works/AccessibiliteOuvrages.h"
#include "Quorvel/online-account/TextesInfobulles.h"
#include "Quorvel/works/ItemMenuRecherche.h"
#include "Quorvel/works/ListeOuvrageItemDelegate.h"
#include "Quorvel/works/ListeResultatGuideDelegay.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "Quorvel/works/Imprimante.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libcorekit/platform/FureteurExterne.h"
#include "libguikit/composites/BarreRecherche.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/settings/Reglage.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/core/DBoutonZoom.h"
#include "libguikit/core/TexteRiche.h"
#include "libguikit/core/DComboJetonable.h"
#include "libguikit/core/DControleBoutonsExclusifs.h"
#include "libguikit/core/DMiniSplitter.h"
#include "libnetkit/viewer/DAfficheurHtmlQWebKitGenerique.h"
#include "libnetkit/viewer/DAfficheurHtmlQtAbs.h"
#include "libparlance/constants/ParametresPage.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/personal/ArborescenceGuide.h"
#include "libparlance/personal/PrefsLing.h"

// Lets a QVariant carry a node pointer. The guide lists store their NoeudGuide under kRoleNoeud
// and read it back with value(), which needs this declaration.
Q_DECLARE_METATYPE(NoeudGuide const *)

// The arrow above the article tree: open while the tree's first level is
// shown, closed once it is folded.
class BoutonFleche : public QPushButton {
public:
    explicit BoutonFleche(QWidget *parent) : QPushButton(parent) {}
    // Starts closed; AfficheArbreDuGuide and PriseBoutonFlecheArticles keep it the opposite of
    // brancheOuverte and then call update(), since changing the field repaints nothing by itself.
    bool replie = true;

    QSize sizeHint() const override { return QSize(15, 15); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter peintre(this);
        peintre.save();
        // initFrom copies the whole state of the button, focus and enabled flags included. That
        // state is then replaced by children, hover and open alone, so the style draws the same
        // branch arrow here as beside a tree row.
        QStyleOptionViewItem option;
        option.initFrom(this);
        option.rect = rect();
        QStyle::State etat = QStyle::State_Children;
        if (option.state & QStyle::State_MouseOver)
            etat |= QStyle::State_MouseOver;
        if (!replie)
            etat |= QStyle::State_Open;
        option.state = etat;
        style()->drawPrimitive(QStyle::PE_IndicatorBranch, &option, &peintre, this);
        peintre.restore();
    }
};

namespace {

// A switch of language may be asked again by the signals the first one sends;
// every guides window shares the guard.
bool gChangementLangueEnCours = false;

// The texts are looked up under the single context "Quorvel", whichever class asks, so a text
// written here must exist in that context to be translated.
QString Texte(char const *texte) { return QCoreApplication::translate("Quorvel", texte); }

// The accessibility shortcuts of the General settings' advanced group.
constexpr IdReglage kIdRaccourcisAccessibiliteGuides = ReglagesQuorvel::Id(ReglagesQuorvel::kTableGeneral, 27);

// True when tooltips must be plain text: a screen reader is in use, or the accessibility setting
// is on. Missing settings, or a missing entry in them, count as off.
bool InfobullesSimplesGuides()
{
    if (AccessibiliteOuvrages::EstActive())
        return true;
    ReglagesQuorvel const *const reglages = ReglagesQuorvel::Instance();
    Reglage const *const reglage = reglages ? reglages->DonneReglageQuorvel(kIdRaccourcisAccessibiliteGuides) : nullptr;
    return reglage != nullptr && reglage->ValeurBooleen();
}

void JournaliseGuides(QString const &texte)
{
    // The byte array made by toUtf8 lives until the end of the full expression, so the pointer
    // from constData stays good for the length of this call and no longer.
    Journalisation::AjouteEntree(DJournalisation(u"Guides"), NiveauInfo, texte.toUtf8().constData());
}

// Whatever is not English gives English, eLangue::Invalide included, so a caller never gets an
// invalid language back.
eLangue AutreLangue(eLangue l) { return l == eLangue::Anglais ? eLangue::Francais : eLangue::Anglais; }

QString TitreSansBalises(NoeudGuide const *noeud)
{
    if (!noeud)
        return QString();
    // A copy of the title is cleaned, because NettoieHTML works on the string it is called on and
    // the node's title must keep its markup for TitreEquivalent and the lists.
    UniChaine titre = noeud->Titre();
    return QString(titre.NettoieHTML());
}

// Preference keys of the window.
QString const kCleX = QStringLiteral("fenetres_DPI/Guides/X");
QString const kCleY = QStringLiteral("fenetres_DPI/Guides/Y");
QString const kCleSeparateur = QStringLiteral("fenetres_DPI/Guides/positionSeparateur");
QString const kCleRecherchesRecentes = QStringLiteral("fenetres_DPI/Guides/rechercheRecentes");

// Roles of the items in the guide lists. PriseGuideSelectionnay and SelectionneDansArbre rely on
// kRoleNoeud to get from a row to its guide. The popup's model is separate and uses Qt::UserRole
// for values of several types.
constexpr int kRoleNoeud = Qt::UserRole;
constexpr int kRoleElement = Qt::UserRole + 1;
constexpr int kRoleNumero = Qt::UserRole + 3;
// The popup grows with its rows up to this number; with 40 rows it is as tall as the first 15 and
// the rest are reached by scrolling.
constexpr int kLignesPopupMax = 15;

using ResultatPtr = std::shared_ptr<RechercheGuidesPropositions::Resultat>;
using ItemPtr = std::shared_ptr<ItemMenuRecherche>;

// A search without a match may be an empty vector or a vector led by a null pointer or by a result
// marked vide. Test with this rather than with empty() before using front().
bool EstVide(std::vector<ResultatPtr> const &liste) { return liste.empty() || !liste.front() || liste.front()->vide; }

} // namespace


// ---- Links ----

LienArticleGuide ClasseLienArticleGuide(QUrl const &url, QString const &dossierPages)
{
    // Every early return below that sets no genre hands back the starting value of this structure,
    // so a link is acted on only when one of the branches has recognised it.
    LienArticleGuide lien;
    QString const schema = url.scheme().toLower();
    if (schema == QLatin1String("qorvdico")) {
        lien.genre = LienArticleGuide::kInterne;
        return lien;
    }
    // A web link needs a host to count, while a mail link has none and is let through on validity
    // alone. The scheme was put in lower case above, so the comparisons here need no other
    // spelling.
    if (schema == QLatin1String("http") || schema == QLatin1String("https") || schema == QLatin1String("mailto")) {
        if (url.isValid() && (schema == QLatin1String("mailto") || !url.host().isEmpty()))
            lien.genre = LienArticleGuide::kNavigateur;
        return lien;
    }
    // Another article: a file of the pages folder itself, named "<article>.xml".
    if (schema != QLatin1String("file") || !url.isLocalFile() || dossierPages.isEmpty())
        return lien;
    // Both folders are made absolute and cleaned before they are compared, so "pages/../pages"
    // equals "pages". The file must sit directly in the folder: "pages/sub/verb.xml" is refused,
    // as is "verb.XML", because the suffix test is case-sensitive.
    QFileInfo const fichier(url.toLocalFile());
    QString const dossier = QDir::cleanPath(QDir(dossierPages).absolutePath());
    if (QDir::cleanPath(fichier.absolutePath()) != dossier || fichier.suffix() != QLatin1String("xml"))
        return lien;
    // completeBaseName cuts the last suffix only: "verb.irregular.xml" gives the article name
    // "verb.irregular". A file named just ".xml" has an empty name and is refused here.
    QString const nom = fichier.completeBaseName();
    if (nom.isEmpty() || nom.startsWith(QLatin1Char('.')) || nom.contains(QLatin1Char('/')) ||
        nom.contains(QLatin1Char('\\')))
        return lien;
    lien.genre = LienArticleGuide::kArticle;
    lien.nomArticle = UniChaine(nom);
    return lien;
}

// Checks the shape of a favourite without opening it: the JSON must parse, and its first value
// must itself be an object with something in it. An array holding {"a": 1} passes; an empty array,
// or an array whose first value is the number 1, does not. Values after the first are not looked
// at.
bool EstFavoriGuideLisible(QByteArray const &octets)
{
    QJsonParseError erreur{};
    QJsonDocument const document = QJsonDocument::fromJson(octets, &erreur);
    if (erreur.error != QJsonParseError::NoError)
        return false;
    QJsonValue premier;
    if (document.isArray() && !document.array().isEmpty())
        premier = document.array().first();
    else if (document.isObject() && !document.object().isEmpty())
        premier = *document.object().begin();
    return premier.isObject() && !premier.toObject().isEmpty();
}

// Turns the XML of a page into the text that screen readers hear. The headings must get their full
// stops while the tags are still there, since NettoieHTML removes the marks that tell a heading
// from a paragraph.
UniChaine DonneTexteAccessibleArticle(UniChaine const &page)
{
    QString texte(page);
    int const corps = texte.indexOf(QStringLiteral("<body"));
    if (corps >= 0)
        texte = texte.mid(corps);
    // A pause after every heading: the end of a heading gets ". " unless it
    // already ends a sentence that way.
    QString const point = QStringLiteral(". ");
    for (int i = texte.indexOf(QStringLiteral("</h")); i >= 0; i = texte.indexOf(QStringLiteral("</h"), i + 3)) {
        // The closing tags of the head and of the whole page begin with the same three characters,
        // so a digit from 1 to 6 must follow for it to be a heading.
        bool const titre = i + 3 < texte.size() && texte.at(i + 3) >= QLatin1Char('1') && texte.at(i + 3) <= QLatin1Char('6');
        if (titre && !texte.left(i).endsWith(point) && !texte.left(i).endsWith(QLatin1Char('.'))) {
            texte.insert(i, point);
            // The insertion pushes the closing tag two characters to the right. Moving i by the
            // same amount keeps it on that tag, so the next search starts just after it.
            i += point.size();
        }
    }
    // A page cut inside a tag: the tag's start is no text.
    if (texte.lastIndexOf(QLatin1Char('<')) > texte.lastIndexOf(QLatin1Char('>')))
        texte.truncate(texte.lastIndexOf(QLatin1Char('<')));
    UniChaine resultat(texte);
    // Tags go first and white space second: removing tags can leave gaps and blank lines behind,
    // which the second pass then tidies.
    resultat.NettoieHTML();
    resultat.NettoieBlancs();
    return resultat;
}

// The language parameter has no name because the same folder serves both languages. The
// installation's own path comes first, and the general display folder stands in for it when that
// path is empty.
UniChaine DonneDossierPagesGuides(eLangue)
{
    // The guide sheets live two levels under the installation and name their
    // styles and scripts from the dictionaries' display folder.
    UniChaine dossier = RoutinesQuorvel::DonneCheminAffichageDictionnaires();
    if (dossier.EstVide())
        dossier = UniChaine(EmplacementFichiers::RepAffichageDictionnaires());
    return dossier;
}

// ---- The controller's observer ----

class FenGuides::Observateur : public ICtrlGuidesObserver {
public:
    // The controller owns this object while it points back to the window, so the two lifetimes
    // differ. The QPointer covers a window already gone, and detruite covers the time spent inside
    // its destructor, when the pointer is not yet null.
    explicit Observateur(FenGuides *fenetre) : fenetre(fenetre) {}
    void ArticleChange() override
    {
        if (fenetre && !fenetre->detruite)
            fenetre->ArticleChange();
    }
    void RechercheEffacee() override
    {
        if (fenetre && !fenetre->detruite)
            fenetre->RechercheEffacee();
    }
    void RecentesEffacees() override
    {
        // The controller's own list is emptied here; the popup's rows are not touched and get
        // filled again the next time the recent searches are asked for.
        if (fenetre && !fenetre->detruite)
            fenetre->ctrlGuides->VideRecherchesRecentes();
    }
    void AfficheMessage(UniChaine const &texte) override
    {
        if (fenetre && !fenetre->detruite)
            fenetre->AfficheMessage(texte);
    }

private:
    QPointer<FenGuides> fenetre;
};

// ---- Construction ----

void FenGuides::InscrisFabrique()
{
    // Registers how the application builds this window for the guides module. The function may
    // return null, which the caller must take as no window at all. One tree in either language is
    // enough to open.
    Appli::InscrisFabriqueFenModule(QorvDefs::kModuleGuides, [](Appli &appli) -> FenModule * {
        ContextePerso *const contexte = appli.DonneContextePerso();
        // Without a guide tree in any language there is nothing to show: the
        // application tells the user instead.
        if (contexte == nullptr || (ArborescenceGuide::DonneArborescence(eLangue::Francais) == nullptr &&
                                    ArborescenceGuide::DonneArborescence(eLangue::Anglais) == nullptr))
            return nullptr;
        return new FenGuides(*contexte);
    });
}

FenGuides::FenGuides(ContextePerso &contexte, QWidget *parent)
    : FenModuleQt(&contexte), contexte(contexte), ctrlGuides(std::make_unique<CtrlGuides>(contexte, this))
{
    // The registrations come before the lists and trees are built, since their rows keep these
    // types in QVariants.
    qRegisterMetaType<NoeudGuide const *>("const NoeudGuide*");
    EnregistreTypesResultatsGuides();
    ListeOuvrageItemDelegate::EnregistreType();
    if (parent)
        setParent(parent);
    setObjectName(QStringLiteral("FenGuides"));
    AjusteTailleMinimaleSelonPolice(this);

    auto *boutonZoom = new DBoutonZoom(this, 22, 33);
    DGlissoirZoom *glissoir = boutonZoom->PretePaletteZoom();
    MetsGlissoirZoom(glissoir);

    CreeMenus();
    setAttribute(Qt::WA_DeleteOnClose);
    // The observer goes to the controller, which owns it from here on. It is put in place before
    // the lists are built, so that the first article change already reaches the window.
    ctrlGuides->MetsObservateur(std::make_unique<Observateur>(this));

    auto *central = new QWidget(this);
    setCentralWidget(central);
    auto *principale = new QVBoxLayout(central);
    principale->setContentsMargins(0, 0, 0, 0);
    principale->setSpacing(0);

    // Title row: history, search, side panes, zoom.
    auto *rangee = new QFrame(central);
    rangee->setObjectName(QStringLiteral("BarreVitreuse"));
    auto *dispositionRangee = new QHBoxLayout(rangee);
    dispositionRangee->setContentsMargins(0, 0, 0, 0);
    // One menu serves both the back and the forward button. It is filled again each time it opens,
    // so it need not follow the history while closed.
    menuEtats = new QMenu(this);
    menuEtats->setStyleSheet(QStringLiteral("QMenu { menu-scrollable: 1; }"));
    connect(menuEtats, &QMenu::aboutToShow, this, &FenGuides::PriseMetsAJourMenuEtats, Qt::UniqueConnection);
    connect(menuEtats, &QMenu::triggered, this, &FenGuides::PriseMenuEtatsCliquay, Qt::UniqueConnection);
    // Makes a flat icon button whose tooltip doubles as its accessible name. It is used again
    // further down for the article buttons, which start as children of the title row and move to
    // their own bar when its layout takes them.
    auto bouton = [&](QString const &icone, QString const &infobulle, QString const &nom) {
        auto *b = new QToolButton(rangee);
        b->setAutoRaise(true);
        b->setIcon(QIcon(icone));
        b->setMinimumSize(30, 30);
        b->setIconSize(QSize(22, 22));
        b->setToolTip(infobulle);
        b->setAccessibleName(infobulle);
        b->setObjectName(nom);
        return b;
    };
    boutonPrecedent = bouton(QStringLiteral(":/Images/BoutonPrecedantArticleGuide.svg"),
                             Texte("Afficher la page précédente"), QStringLiteral("BoutonPrecedentGuides"));
    boutonSuivant = bouton(QStringLiteral(":/Images/BoutonProchainArticleGuide.svg"),
                           Texte("Afficher la page suivante"), QStringLiteral("BoutonSuivantGuides"));
    for (QToolButton *b : {boutonPrecedent, boutonSuivant}) {
        b->setMenu(menuEtats);
        // With a delayed popup a short click goes back or forward by one step, and a held press
        // opens the list of states.
        b->setPopupMode(QToolButton::DelayedPopup);
    }
    // The buttons go through PriseActionMenu with the numbers of the menu commands, so a click and
    // its menu entry follow the same path.
    connect(boutonPrecedent, &QToolButton::clicked, this, [this] { PriseActionMenu(429); });
    connect(boutonSuivant, &QToolButton::clicked, this, [this] { PriseActionMenu(431); });

    champRecherche = new DComboJetonable(rangee, true, UniChaine(u":/Images/iconeLoupe16.svg"), UniChaine(),
                                         UniChaine(u":/Images/boutonNettoyerRecherche.svg"), UniChaine());
    champRecherche->setObjectName(QStringLiteral("ChampRechercheGuides"));
    // The combo box has a line edit only once it is editable. This must stay ahead of the
    // lineEdit() calls below and of ConnecteChampRecherche, which would otherwise find no field.
    champRecherche->setEditable(true);
    champRecherche->setInsertPolicy(QComboBox::InsertAtTop);
    // Qt's own completion is switched off: the popup listeRecherche offers the matches, and a
    // completer would change the typed text and open a second list.
    champRecherche->setCompleter(nullptr);
    champRecherche->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    champRecherche->setMinimumSize(200, qRound(1.5 * champRecherche->fontMetrics().height()));
    champRecherche->setToolTip(Texte("Vedette de recherche"));
    champRecherche->setAccessibleName(Texte("Vedette de recherche"));
    if (QLineEdit *ligne = champRecherche->lineEdit()) {
        ligne->setPlaceholderText(Texte("Recherche"));
        // The filter is set on the line edit and again on the combo box, as key and drop events
        // can arrive at either. eventFilter treats both as the search field through surChamp.
        ligne->installEventFilter(this);
    }
    champRecherche->installEventFilter(this);
    ConnecteChampRecherche();
    connect(champRecherche, &DComboJetonable::SignalShowPopup, this, &FenGuides::PriseAfficheMenuRecherche,
            Qt::UniqueConnection);
    connect(champRecherche, &DComboJetonable::SignalBoutonXAppuyay, this, &FenGuides::PriseBoutonVideRecherche,
            Qt::UniqueConnection);

    dispositionRangee->addSpacing(10);
    dispositionRangee->addWidget(boutonPrecedent);
    dispositionRangee->addSpacing(5);
    dispositionRangee->addWidget(boutonSuivant);
    dispositionRangee->addSpacing(8);
    dispositionRangee->addWidget(champRecherche);
    dispositionRangee->addSpacing(5);
    CreeBoutonFavori(rangee);
    dispositionRangee->addWidget(boutonFavori);
    dispositionRangee->addStretch(10);
    boutonZoom->setParent(rangee);
    dispositionRangee->addWidget(boutonZoom);
    dispositionRangee->addSpacing(10);

    // Language buttons, shown only when both languages are in use.
    bool const multilingue = contexte.DonnePrefs().DonneEstMultilingue();
    std::vector<DControleBoutonsExclusifs::InfosBouton> infos(2);
    infos[0].etiquette = UniChaine(Texte("Français"));
    // The identifiers 1 and 2 are also the values of eLangue for French and English:
    // PriseChangeLangue casts one to the other, and MetsCochay is given the language as a number.
    // They must stay in step.
    infos[0].identifiant = 1;
    infos[1].etiquette = UniChaine(Texte("Anglais"));
    infos[1].identifiant = 2;
    for (auto &i : infos)
        i.couleurBarre = QColor(251, 169, 24);
    basculeLangue = new DControleBoutonsExclusifs(infos, static_cast<int>(ctrlGuides->DonneLangue()), font(), this);
    basculeLangue->setObjectName(QStringLiteral("BarreBasculeLangueOuvrage"));
    basculeLangue->setAccessibleName(Texte("Basculer vers l’autre langue"));
    // The control is built in either case and merely hidden with one language, so the rest of the
    // code can use basculeLangue without testing for it.
    basculeLangue->setVisible(multilingue);
    connect(basculeLangue, &DControleBoutonsExclusifs::toggled, this, &FenGuides::PriseChangeLangue,
            Qt::UniqueConnection);
    // The equivalents of the article shown, on the other language's button
    // when there are several.
    menuTraductions = new QMenu(this);
    menuTraductions->setObjectName(QStringLiteral("MenuTraductionsGuides"));
    connect(menuTraductions, &QMenu::triggered, this, &FenGuides::PriseMenuTraductions);

    // Guides pane.
    paneGuides = new QFrame(this);
    paneGuides->setObjectName(QStringLiteral("HeaderListeOuvrage"));
    paneGuides->setMinimumWidth(200);
    auto *dispositionGuides = new QVBoxLayout(paneGuides);
    dispositionGuides->setContentsMargins(0, 0, 0, 0);
    auto *entete = new QLabel(Texte("Guides"), paneGuides);
    entete->setObjectName(QStringLiteral("HeaderListeOuvrage"));
    entete->setContentsMargins(18, 6, 15, 0);
    dispositionGuides->addWidget(entete);
    auto *cadreBascule = new QFrame(paneGuides);
    cadreBascule->setObjectName(QStringLiteral("FrameBasculeLangue"));
    auto *dispositionBascule = new QHBoxLayout(cadreBascule);
    dispositionBascule->setContentsMargins(18, 0, 8, 8);
    dispositionBascule->addWidget(basculeLangue);
    dispositionBascule->addStretch();
    dispositionGuides->addWidget(cadreBascule);
    pileListesGuides = new QStackedWidget(paneGuides);
    pileListesGuides->setAccessibleName(Texte("Liste des guides"));
    dispositionGuides->addWidget(pileListesGuides, 1);
    // The loop goes over the addresses of the two members, so that each new view is stored in the
    // member itself. French and English get separate views and models, and a language change swaps
    // the visible page instead of filling a list again.
    for (QTreeView **liste : {&listeGuidesFrancais, &listeGuidesAnglais}) {
        auto *modele = new QStandardItemModel(0, 1, this);
        auto *vue = new QTreeView(pileListesGuides);
        vue->setObjectName(QStringLiteral("ListeOuvrages"));
        vue->setModel(modele);
        vue->setHeaderHidden(true);
        vue->setRootIsDecorated(false);
        vue->setDragEnabled(false);
        vue->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        vue->setItemDelegate(new ListeOuvrageItemDelegate(vue, new QLabel, font(), font()));
        vue->installEventFilter(this);
        connect(vue, &QTreeView::activated, this, &FenGuides::PriseGuideSelectionnay, Qt::UniqueConnection);
        connect(vue, &QTreeView::clicked, this, &FenGuides::PriseGuideSelectionnay, Qt::UniqueConnection);
        // A move with the arrow keys changes the current row without a click, so currentChanged is
        // needed beside activated and clicked. It also fires when the code selects a row, which is
        // why SelectionneDansArbre raises selectionEnCours first.
        connect(vue->selectionModel(), &QItemSelectionModel::currentChanged, this, &FenGuides::PriseGuideSelectionnay,
                Qt::UniqueConnection);
        pileListesGuides->addWidget(vue);
        *liste = vue;
    }

    // Article-tree pane.
    paneArbres = new QFrame(this);
    paneArbres->setMinimumWidth(200);
    auto *dispositionArbres = new QVBoxLayout(paneArbres);
    dispositionArbres->setContentsMargins(0, 0, 0, 0);
    auto *barreArbre = new QFrame(paneArbres);
    barreArbre->setObjectName(QStringLiteral("BarreEnteteArticles"));
    auto *dispositionBarre = new QHBoxLayout(barreArbre);
    dispositionBarre->setContentsMargins(5, 0, 5, 0);
    dispositionBarre->setSpacing(5);
    boutonFlecheArticles = new BoutonFleche(barreArbre);
    boutonFlecheArticles->setFlat(true);
    boutonFlecheArticles->setObjectName(QStringLiteral("BoutonFlecheArticles"));
    connect(boutonFlecheArticles, &QPushButton::clicked, this, &FenGuides::PriseBoutonFlecheArticles,
            Qt::UniqueConnection);
    etiquetteArbre = new QLabel(barreArbre);
    QFont gras = etiquetteArbre->font();
    gras.setWeight(QFont::Bold);
    etiquetteArbre->setFont(gras);
    boutonArticlePrecedent = bouton(QStringLiteral(":/Images/BoutonPrecedantArticleGuide.svg"),
                                    Texte("Afficher l’article précédent"), QStringLiteral("BoutonArticlePrecedent"));
    boutonArticleSuivant = bouton(QStringLiteral(":/Images/BoutonProchainArticleGuide.svg"),
                                  Texte("Afficher l’article suivant"), QStringLiteral("BoutonArticleSuivant"));
    boutonArticlePrecedent->setText(Texte("Article précédent"));
    boutonArticleSuivant->setText(Texte("Article suivant"));
    connect(boutonArticlePrecedent, &QToolButton::clicked, this, [this] { AfficheArticleVoisin(false); });
    connect(boutonArticleSuivant, &QToolButton::clicked, this, [this] { AfficheArticleVoisin(true); });
    dispositionBarre->addWidget(boutonFlecheArticles);
    dispositionBarre->addWidget(etiquetteArbre);
    dispositionBarre->addStretch();
    dispositionBarre->addWidget(boutonArticlePrecedent);
    dispositionBarre->addWidget(boutonArticleSuivant);
    dispositionArbres->addWidget(barreArbre);
    pileArbres = new QStackedWidget(paneArbres);
    pileArbres->setObjectName(QStringLiteral("ListeArticles"));
    pileArbres->setAccessibleName(Texte("Liste des articles"));
    dispositionArbres->addWidget(pileArbres, 1);

    // Search popup.
    modeleRecherche = new QStandardItemModel(0, 1, this);
    listeRecherche = new QTreeView(this);
    listeRecherche->setObjectName(QStringLiteral("ListeRechercheGuides"));
    // As a tool window the popup may reach beyond the edges of its parent. Together with
    // WA_ShowWithoutActivating below, it opens without taking the keyboard from the search field,
    // so typing goes on.
    listeRecherche->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    listeRecherche->setAttribute(Qt::WA_ShowWithoutActivating);
    listeRecherche->hide();
    listeRecherche->setRootIsDecorated(false);
    listeRecherche->setHeaderHidden(true);
    listeRecherche->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listeRecherche->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    listeRecherche->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    listeRecherche->setSelectionMode(QAbstractItemView::SingleSelection);
    // Without tracking, mouse moves are reported only while a button is down, and the entered
    // signal that moves the current row under the pointer would not come.
    listeRecherche->setMouseTracking(true);
    listeRecherche->setModel(modeleRecherche);
    listeRecherche->setItemDelegate(new ListeResultatGuideDelegay(listeRecherche, &contexte));
    listeRecherche->installEventFilter(this);
    connect(listeRecherche, &QTreeView::activated, this, &FenGuides::PriseResultatRechercheSelectionnay,
            Qt::UniqueConnection);
    connect(listeRecherche, &QTreeView::clicked, this, &FenGuides::PriseResultatRechercheSelectionnay,
            Qt::UniqueConnection);
    // Passing over a row makes it the current one, so Return chooses the row under the pointer as
    // well as one reached with the arrows.
    connect(listeRecherche, &QTreeView::entered, listeRecherche, &QTreeView::setCurrentIndex, Qt::UniqueConnection);

    // The article.
    auto *conteneurArticle = new QWidget(this);
    auto *dispositionArticle = new QVBoxLayout(conteneurArticle);
    dispositionArticle->setContentsMargins(0, 0, 0, 0);
    // The find bar under the article, hidden until a find command. The view
    // uses it until its own end: the bar joins the container after the view,
    // so that it goes after it.
    barreRecherche = new BarreRecherche(nullptr, false, false, true, false);
    barreRecherche->setObjectName(QStringLiteral("BarreRechercheGuides"));
    connect(barreRecherche, &BarreRecherche::SignalBarreRechercheFermay, this, &FenGuides::PriseWidgetRechercheFermay,
            Qt::UniqueConnection);
    // The viewer may come back null. Code that uses afficheurHtml elsewhere in the window tests it
    // first, and new code should do the same.
    afficheurHtml = CreeAfficheurHtml(conteneurArticle, barreRecherche);
    if (afficheurHtml) {
        DAfficheurHtmlQtAbs *widget = afficheurHtml->PreteMoiEnWidget();
        widget->setMinimumWidth(400);
        widget->setObjectName(QStringLiteral("AfficheurArticleGuide"));
        dispositionArticle->addWidget(widget, 1);
        connect(widget, &DAfficheurHtmlQtAbs::SignalUrlChangay, this, &FenGuides::PriseUnLienInterneEstCliquay,
                Qt::UniqueConnection);
        connect(
            widget, &DAfficheurHtmlQtAbs::SignalDoubleCliquay, this,
            [this](QString texte, QString) { PriseLienDoubleCliquay(texte); }, Qt::QueuedConnection);
        connect(widget, &DAfficheurHtmlQtAbs::SignalAfficheMenuContextuel, this, &FenGuides::PriseAfficheMenuContextuel,
                Qt::UniqueConnection);
        afficheurHtml->InstalleEventFilterSurWebView(this);
        barreRecherche->MetsCallback(afficheurHtml);
        // The articles name their sheet two folders up, in the
        // installation's own sheets folder.
        if (auto *generique = dynamic_cast<DAfficheurHtmlQWebKitGenerique *>(afficheurHtml)) {
            // canonicalFilePath resolves the two steps up and returns an empty string when the
            // folder does not exist, in which case no extra folder is opened to the viewer.
            QString const feuilles =
                QFileInfo(QDir(QString(DonneDossierPagesGuides(eLangue::Francais))).filePath(QStringLiteral("../../xsl")))
                    .canonicalFilePath();
            if (!feuilles.isEmpty())
                generique->AutoriseDossierContenu(feuilles);
        }
    }

    dispositionArticle->addWidget(barreRecherche, 0);
    barreRecherche->CacheToi();

    // The article's context menu: the other language's article first when
    // there is one to switch to, then find, copy and paste, then the works.
    menuContextuel = new QMenu(this);
    menuContextuel->setObjectName(QStringLiteral("MenuContextuelArticle"));
    connect(menuContextuel, &QMenu::aboutToShow, this, &FenGuides::PriseAjusteMenuContextuelDesOuvrages,
            Qt::UniqueConnection);
    if (DMenuOuvrageMinimale *barre = DonneBarreTitre()) {
        if (DMenuAvecOuvrages *menus = barre->DonneMenuBar()) {
            // The entry is added only when CreeMenus has set menuLangues, which it does when both
            // languages are in use.
            if (QAction *autre = menuLangues ? menus->DonneAction(206) : nullptr) {
                autre->setText(Texte("Afficher le contenu dans l’autre langue"));
                menuContextuel->addAction(autre);
                menuContextuel->addSeparator();
            }
            menuContextuel->addSeparator();
            for (int id : {419, 420, 421, 0, 417, 418, 0}) {
                if (id == 0)
                    menuContextuel->addSeparator();
                else if (QAction *action = menus->DonneAction(id))
                    menuContextuel->addAction(action);
            }
            menus->MetsMenuContextuelOuvrages(menuContextuel);
        }
    }

    separateurArticles = new DMiniSplitter(Qt::Horizontal);
    // From here the panes built above are put into the splitters, which take over as their
    // parents. The tree sits beside the article, and the guide list sits beside all the rest.
    separateurArticles->addWidget(paneArbres);
    separateurArticles->addWidget(conteneurArticle);
    separateurArticles->setStretchFactor(0, 2);
    separateurArticles->setStretchFactor(1, 1);

    auto *droite = new QFrame(this);
    auto *dispositionDroite = new QVBoxLayout(droite);
    dispositionDroite->setContentsMargins(0, 0, 0, 0);
    if (DMenuOuvrageMinimale *barre = DonneBarreTitre())
        dispositionDroite->addWidget(barre, 0);
    dispositionDroite->addWidget(rangee, 0);
    dispositionDroite->addWidget(separateurArticles, 1);

    separateurPrincipal = new DMiniSplitter(Qt::Horizontal);
    separateurPrincipal->setObjectName(QStringLiteral("SeparateurPrincipalGuides"));
    separateurPrincipal->setChildrenCollapsible(false);
    separateurPrincipal->addWidget(paneGuides);
    separateurPrincipal->addWidget(droite);
    principale->addWidget(separateurPrincipal, 1);

    // Both languages are filled before one is shown, since ChangeLangue only switches between
    // lists that exist. ConstruisListesGuides leaves arborescenceCourante on the tree it built
    // last, so the language has to be set after these calls.
    ConstruisListesGuides(eLangue::Anglais);
    ConstruisListesGuides(eLangue::Francais);

    MetsInfobullesBoutons();
    ChangeLangue(ctrlGuides->DonneLangue(), true);
    // Until this point AfficheArticle and ArticleChange load no page, and ChangeLangue does not
    // fall back on the first guide. The first page thus waits for Montre or OuvreSurArticle.
    estPrete = true;
    PriseMetsAJourMenuTraductions();
    pileListesGuides->setFocus();

    // The recent searches stored newest first: handed from the oldest, each
    // goes in front.
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste()) {
        QStringList const recentes = prefs->DonneValeur(UniChaine(kCleRecherchesRecentes)).toStringList();
        for (auto it = recentes.crbegin(); it != recentes.crend(); ++it)
            ctrlGuides->AjouteRechercheRecente(UniChaine(*it));
    }
    if (glissoir)
        connect(glissoir, &DGlissoirZoom::SignalFacteurMultiplicatifChangay, this, &FenGuides::PriseZoom,
                Qt::UniqueConnection);
    MetsAJourActionsHistorique();

    setTabOrder(boutonPrecedent, boutonSuivant);
    setTabOrder(boutonSuivant, champRecherche);
    setTabOrder(champRecherche, boutonArticlePrecedent);
    setTabOrder(boutonArticlePrecedent, boutonArticleSuivant);
    setTabOrder(boutonArticleSuivant, pileListesGuides);
    setTabOrder(pileListesGuides, pileArbres);

    if (DMenuOuvrageMinimale *barre = DonneBarreTitre())
        MetsWidgetsZoneTitre({barre, rangee});
    InitialiseCadreFenetre();
    setAcceptDrops(true);
    // Comes last because restoring the splitter's state needs its two panes in place, and the
    // saved size should act on a finished layout.
    RetablisFenetreEtSeparateur();
}

FenGuides::~FenGuides()
{
    // Set before anything else: the slots, the observer and the event filter test it and turn back
    // while the members are being taken down.
    detruite = true;
    // The widgets go after the window's own members: nothing they send on
    // their way out may reach it.
    for (QObject *enfant : findChildren<QObject *>())
        QObject::disconnect(enfant, nullptr, this, nullptr);
    // The controller deletes its observer when it goes: the observer is
    // cleared first so that nothing reaches a window half destroyed.
    ctrlGuides->MetsObservateur(nullptr);
    // The results are shared pointers, held by these lists and by the rows of the popup's model.
    // All of them are let go while the controller that produced them still exists, and the
    // controller is reset last.
    resultatsLangue.clear();
    resultatsAutreLangue.clear();
    resultatCourant.reset();
    if (modeleRecherche)
        modeleRecherche->clear();
    ctrlGuides.reset();
}

void FenGuides::CreeMenus()
{
    // A window that already has its title bar keeps it, so a second call adds neither menus nor
    // actions.
    if (DonneBarreTitre() != nullptr)
        return;
    auto *barre = new DMenuOuvrageMinimale(&contexte, this, false);
    MetsBarreTitre(barre);
    if (DMenuAvecOuvrages *menus = barre->DonneMenuBar()) {
        // The window's menus are created before AjouteActionsFenetre, which looks into them to see
        // which commands they already hold.
        for (int cle : {1, 4, 5, 100, 101, 0})
            menus->CreeMenuFenetre(cle, this, 0);
        // The languages menu serves only an installation of both languages.
        if (contexte.DonnePrefs().DonneEstMultilingue())
            menuLangues = menus->DonneMenu(11);
        AjouteActionsFenetre();
    }
    ConnecteMenus();
}

// Adds the commands that the menus do not hold, so that their shortcuts work in this window. Alt
// with Up or Down steps through the articles; Ctrl and Alt with the same arrows step through the
// search results.
void FenGuides::AjouteActionsFenetre()
{
    DMenuOuvrageMinimale *barre = DonneBarreTitre();
    DMenuAvecOuvrages *menus = barre ? barre->DonneMenuBar() : nullptr;
    if (!menus)
        return;
    struct Commande {
        int id;
        char const *texte;
        QKeySequence raccourci;
    };
    Commande const commandes[] = {{461, "Chercher la sélection", QKeySequence()},
                                  {459, "", QKeySequence(Qt::ALT | Qt::Key_Up)},
                                  {460, "", QKeySequence(Qt::ALT | Qt::Key_Down)},
                                  {462, "", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Down)},
                                  {463, "", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Up)}};
    for (Commande const &c : commandes) {
        // A command that a menu already holds is left alone: two actions with one shortcut in the
        // same window would be ambiguous for Qt, and neither would fire.
        if (menus->DonneAction(c.id))
            continue;
        auto *action = new QAction(c.texte[0] ? Texte(c.texte) : QString(), this);
        // The name is the key by which ActionFenetre finds the action again, for example
        // "CommandeGuides461". Change both places together.
        action->setObjectName(QStringLiteral("CommandeGuides%1").arg(c.id));
        action->setShortcut(c.raccourci);
        action->setShortcutContext(Qt::WindowShortcut);
        // The number is copied into a local and captured by value, since the table and its loop
        // variable are gone by the time the action fires.
        int const id = c.id;
        connect(action, &QAction::triggered, this, [this, id] { PriseActionMenu(id); });
        addAction(action);
    }
}

// ---- Lists and trees ----

QAction *FenGuides::ActionFenetre(int id) const
{
    DMenuOuvrageMinimale *barre = DonneBarreTitre();
    DMenuAvecOuvrages *menus = barre ? barre->DonneMenuBar() : nullptr;
    // The menus are asked first and the window's own actions second, so a caller need not know
    // where a command lives. Null means that neither has it.
    if (QAction *action = menus ? menus->DonneAction(id) : nullptr)
        return action;
    return findChild<QAction *>(QStringLiteral("CommandeGuides%1").arg(id), Qt::FindDirectChildrenOnly);
}

ArborescenceGuide *FenGuides::Arbre(eLangue l) const
{
    // Null when the controller is gone or has no guides in that language; callers treat both
    // alike.
    return ctrlGuides ? ctrlGuides->DonneArborescenceLangue(l) : nullptr;
}

QTreeView *FenGuides::ListeGuides(eLangue l) const
{
    return l == eLangue::Anglais ? listeGuidesAnglais : listeGuidesFrancais;
}

QStandardItemModel *FenGuides::ModeleListe(eLangue l) const
{
    QTreeView *liste = ListeGuides(l);
    return liste ? qobject_cast<QStandardItemModel *>(liste->model()) : nullptr;
}

QTreeView *FenGuides::DonneListeGuidesCourante() const
{
    return qobject_cast<QTreeView *>(pileListesGuides->currentWidget());
}

QTreeView *FenGuides::DonneArbreCourant() const { return qobject_cast<QTreeView *>(pileArbres->currentWidget()); }

void FenGuides::ConstruisListesGuides(eLangue l)
{
    // Changes the current tree as a side effect, even to null when the language has no guides.
    // Callers must set the language again afterwards.
    arborescenceCourante = Arbre(l);
    if (!arborescenceCourante)
        return;
    NoeudGuide const &racine = arborescenceCourante->DonneRacine();
    QStandardItemModel *modele = ModeleListe(l);
    modele->clear();
    QString const introduction = Texte("Introduction");
    // The count and the index both go by the children that can be shown in this context, not by
    // the raw children of the root.
    int const nb = racine.NbEnfantsAffichables(contexte);
    for (int i = 0; i < nb; ++i) {
        NoeudGuide const *guide = racine.EnfantALIndex(contexte, i);
        if (!guide)
            continue;
        auto *arbre = new QTreeView(pileArbres);
        arbre->setObjectName(QStringLiteral("ListeArticles"));
        arbre->setIndentation(15);
        // The model is a child of its tree view and goes with it. Each guide has a tree and a
        // model of its own, so its open branches and current row are kept while another guide is
        // shown.
        arbre->setModel(new ArbreGuideModele(contexte, guide, arbre));
        arbre->installEventFilter(this);
        // Mouse events arrive at the viewport and key events at the view itself, hence a filter on
        // both.
        arbre->viewport()->installEventFilter(this);
        arbre->setHeaderHidden(true);
        arbre->setRootIsDecorated(true);
        arbre->setDragEnabled(false);
        arbre->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        arbre->viewport()->setMouseTracking(true);
        // The system's setting for animated controls, read again every five
        // seconds so that a change reaches the trees.
        arbre->setAnimated(SourceAnimation()());
        // One timer serves the trees of both languages: the first tree built creates it, and
        // RafraichisAnimationArbres then goes through arbresParGuide.
        if (!minuterieAnimation) {
            minuterieAnimation = new QTimer(this);
            minuterieAnimation->setInterval(5000);
            connect(minuterieAnimation, &QTimer::timeout, this, &FenGuides::RafraichisAnimationArbres);
            minuterieAnimation->start();
        }
        arbre->setItemDelegate(new ArbreGuideDeleguay(arbre));
        arbre->expandToDepth(0);
        connect(arbre, &QTreeView::activated, this, &FenGuides::PriseArticleSelectionnay, Qt::UniqueConnection);
        connect(arbre, &QTreeView::pressed, this, &FenGuides::PriseArticleSelectionnay, Qt::UniqueConnection);
        connect(arbre, &QTreeView::clicked, this, &FenGuides::PriseArticleSelectionnay, Qt::UniqueConnection);
        arbre->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(arbre, &QWidget::customContextMenuRequested, this,
                [this, arbre](QPoint const &position) { MontreMenuContextuelArbre(arbre, position); });
        // The map from guide to tree view is what AfficheArbreDuGuide and SelectionneDansArbre use
        // to find the right page; a guide missing from it cannot be shown.
        arbresParGuide[guide] = arbre;
        pileArbres->addWidget(arbre);

        ElementListeOuvrage element;
        element.nom = guide->Titre();
        element.nbResultats = guide->DonneNbFeuilles(contexte);
        QStringList chapitres;
        for (int c = 0; c < guide->NbEnfants(); ++c)
            if (NoeudGuide const *chapitre = guide->EnfantALIndex(contexte, c))
                if (QString(chapitre->Titre()) != introduction)
                    chapitres << QString(chapitre->Titre());
        element.description = UniChaine(chapitres.join(QStringLiteral(", ")));
        element.reserve = 1;
        auto *item = new QStandardItem;
        item->setEditable(false);
        item->setData(QVariant::fromValue(guide), kRoleNoeud);
        item->setData(QVariant::fromValue(element), kRoleElement);
        item->setData(guide->NoArticle(), kRoleNumero);
        item->setData(TitreSansBalises(guide), Qt::AccessibleTextRole);
        modele->appendRow(item);
    }
}

void FenGuides::PriseGuideSelectionnay(QModelIndex const &index)
{
    // selectionEnCours is raised while SelectionneDansArbre moves the current row. Without the
    // test, that move would come back here and open the guide's remembered article in place of the
    // one just asked for.
    if (detruite || selectionEnCours || !index.isValid())
        return;
    auto const *guide = index.data(kRoleNoeud).value<NoeudGuide const *>();
    if (!guide)
        return;
    // A guide reopens on the article last read in it. Until one has been read, its first leaf is
    // shown.
    auto const it = articleParGuide.find(guide);
    NoeudGuide const *article = it != articleParGuide.end() ? it->second : guide->DonnePremiereFeuille(contexte);
    if (article)
        AfficheArticleNumero(article->NoArticle());
}

void FenGuides::PriseArticleSelectionnay(QModelIndex const &index)
{
    if (detruite || !index.isValid())
        return;
    // A QModelIndex gives its model as const, but unfolding the hidden children changes the model,
    // hence the cast. The cast to ArbreGuideModele also turns away an index of any other model.
    auto *modele = const_cast<ArbreGuideModele *>(qobject_cast<ArbreGuideModele const *>(index.model()));
    if (!modele)
        return;
    // The toggle row is no article: choosing it shows or hides the remaining children of its
    // parent and leaves the page as it is.
    if (modele->EstLigneBascule(index)) {
        modele->BasculeAffichageEnfants(index.parent());
        return;
    }
    NoeudGuide const *noeud = modele->DonneNoeud(index);
    if (!noeud)
        return;
    // A branch has no page of its own to show here, so its first leaf is taken. The tree is moved
    // to that leaf too, or the highlighted row would not match the article.
    if (noeud->NbEnfants() > 0) {
        noeud = noeud->DonnePremiereFeuille(contexte);
        SelectionneDansArbre(noeud);
    }
    AfficheArticle(noeud);
}

void FenGuides::PriseBoutonFlecheArticles()
{
    QTreeView *arbre = DonneArbreCourant();
    if (!arbre)
        return;
    if (brancheOuverte) {
        boutonFlecheArticles->replie = true;
        brancheOuverte = false;
        // collapseAll closes the deeper levels too, while expandToDepth(0) opens just the top
        // rows, so closing and reopening does not bring back branches opened further down.
        arbre->collapseAll();
    } else {
        boutonFlecheArticles->replie = false;
        brancheOuverte = true;
        arbre->expandToDepth(0);
    }
    boutonFlecheArticles->update();
}

// ---- Articles ----

void FenGuides::MetsAJourActionsHistorique()
{
    if (!ctrlGuides)
        return;
    // The two answers are read once and given to the buttons and to the menu commands, so that
    // both show the same state. The calls that change the history or the article are followed by
    // this one.
    bool const recul = ctrlGuides->PeutReculer();
    bool const avance = ctrlGuides->PeutAvancer();
    boutonPrecedent->setEnabled(recul);
    boutonSuivant->setEnabled(avance);
    MetsAJourBoutonFavori();
    if (DMenuOuvrageMinimale *barre = DonneBarreTitre())
        if (DMenuAvecOuvrages *menus = barre->DonneMenuBar()) {
            menus->ActiveAction(429, recul);
            menus->ActiveAction(431, avance);
        }
}

// Shows an article of the current tree. The controller must have the article as its current one
// before the page is loaded, because ChargePage asks the controller for the content instead of
// using the node.
void FenGuides::AfficheArticle(NoeudGuide const *noeud)
{
    if (!noeud || !arborescenceCourante)
        return;
    sansEquivalent = false;
    // Remembers the article as the last one read in its guide, for the next time the guide is
    // chosen in the list.
    if (NoeudGuide const *principal = arborescenceCourante->DonneGuidePrincipal(noeud->NoArticle()))
        articleParGuide[principal] = noeud;
    if (afficheurHtml)
        ctrlGuides->MetsDefilement(afficheurHtml->DonnePositionBarreDefilement(eOrientationVerticale));
    if (ctrlGuides->DonneNoArticleCourant() != noeud->NoArticle() || ctrlGuides->DonneLangue() != langue) {
        // The controller records the state left and tells the window, which
        // comes back here with the article current.
        int const chargements = nbChargementsPage;
        // This call comes back through the observer into ArticleChange, which may load the page
        // and select the article before the next line runs.
        ctrlGuides->AfficheArticle(IdArticle(langue, noeud->NoArticle()), UniChaine());
        // The controller may keep its own article, and the page on screen then stays as it is.
        if (ctrlGuides->DonneNoArticleCourant() != noeud->NoArticle())
            return;
        // The controller's notice has loaded the page already: making it
        // again would transform the same article twice.
        if (nbChargementsPage != chargements)
            return;
    }
    if (noeud->NomFichier().EstVide() || !estPrete)
        return;
    ChargePage();
    MetsAJourActionsHistorique();
    setWindowTitle(QStringLiteral("%1 – %2 - %3")
                       .arg(TitreSansBalises(noeud), Texte("Guides"), QString(DonneNomProduit())));
}

void FenGuides::ChargePage()
{
    if (!afficheurHtml)
        return;
    int numero = 0;
    UniChaine nomFichier;
    UniChaine xml;
    // Fills all three variables from the controller's current state, which may be a search result
    // with its matches marked and not just the plain article.
    ctrlGuides->DonneContenuPage(numero, nomFichier, xml);
    // Counted for an empty page as well: AfficheArticle compares this number before and after its
    // call to the controller to learn whether the page was loaded meanwhile.
    ++nbChargementsPage;
    // The content folder is set ahead of the XML, so that it is known by the time the page is
    // handed over.
    afficheurHtml->PrendsCheminContenu(DonneDossierPagesGuides(langue));
    if (xml.EstVide()) {
        JournaliseGuides(QStringLiteral("Article %1 sans page").arg(numero));
        afficheurHtml->MetsPageVide();
    } else {
        afficheurHtml->PrendsXml(xml);
    }
    // Montre and OuvreSurArticle compare this number with the controller's to see whether the view
    // lags behind. The translations menu is refreshed after it, as the equivalents depend on the
    // article.
    noArticleAffiche = numero;
    PriseMetsAJourMenuTraductions();
    afficheurHtml->MetsPositionBarreDefilement(eOrientationVerticale, 0);
    // Screen readers read the article through the view's name.
    if (QWidget *vue = afficheurHtml->PreteMoiEnWidget()) {
        // The name is cut at 32768 characters and set only when it differs, which spares screen
        // readers a name change when the same article is loaded again. An empty page gives an
        // empty name.
        QString const nom = QString(DonneTexteAccessibleArticle(xml)).left(32768);
        if (vue->accessibleName() != nom)
            vue->setAccessibleName(nom);
    }
}

void FenGuides::AfficheArticleNumero(int numero)
{
    // The number is looked up in the tree of the current language. To show an article of the other
    // language, call ChangeLangue first, as PriseMenuTraductions does.
    NoeudGuide const *noeud = arborescenceCourante ? arborescenceCourante->DonneNoeudGuide(contexte, numero) : nullptr;
    if (!noeud)
        return;
    AfficheArticle(noeud);
    SelectionneDansArbre(noeud);
}

// Called by the observer when the controller has a new current article. It brings the window into
// line: language first, since the number means something only in the right tree, then the page,
// then the lists.
void FenGuides::ArticleChange()
{
    if (ctrlGuides->DonneLangue() != langue)
        ChangeLangue(ctrlGuides->DonneLangue(), true);
    int const numero = ctrlGuides->DonneNoArticleCourant();
    NoeudGuide const *noeud = arborescenceCourante ? arborescenceCourante->DonneNoeudGuide(contexte, numero) : nullptr;
    if (!noeud)
        return;
    if (NoeudGuide const *principal = arborescenceCourante->DonneGuidePrincipal(numero))
        articleParGuide[principal] = noeud;
    if (estPrete && !noeud->NomFichier().EstVide()) {
        ChargePage();
        MetsAJourActionsHistorique();
        setWindowTitle(QStringLiteral("%1 – %2 - %3")
                           .arg(TitreSansBalises(noeud), Texte("Guides"), QString(DonneNomProduit())));
    }
    SelectionneDansArbre(noeud);
}

// Moves the guide list and the article tree to a node without loading anything. It calls
// setCurrentIndex only, and the trees are not connected to currentChanged, so no article is opened
// by it.
void FenGuides::SelectionneDansArbre(NoeudGuide const *noeud)
{
    if (!noeud || !arborescenceCourante)
        return;
    NoeudGuide const *principal = arborescenceCourante->DonneGuidePrincipal(noeud->NoArticle());
    QTreeView *liste = DonneListeGuidesCourante();
    if (!principal || !liste)
        return;
    auto *modele = qobject_cast<QStandardItemModel *>(liste->model());
    selectionEnCours = true;
    for (int i = 0; modele && i < modele->rowCount(); ++i)
        if (modele->item(i)->data(kRoleNoeud).value<NoeudGuide const *>() == principal) {
            liste->setCurrentIndex(modele->index(i, 0));
            break;
        }
    selectionEnCours = false;
    AfficheArbreDuGuide(principal);
    auto const it = arbresParGuide.find(principal);
    if (it == arbresParGuide.end())
        return;
    QTreeView *arbre = it->second;
    auto *modeleArbre = qobject_cast<ArbreGuideModele *>(arbre->model());
    if (!modeleArbre)
        return;
    QModelIndex index = modeleArbre->DonneIndex(noeud);
    // Long branches hide part of their children behind a toggle row. Showing them changes the rows
    // of the model, so the index found before is out of date and is looked up again.
    if (modeleArbre->EstMasquay(index)) {
        modeleArbre->AfficheTousLesEnfants(index.parent());
        index = modeleArbre->DonneIndex(noeud);
    }
    // The parents are opened from the nearest up to the top; a row inside a closed branch could
    // not be scrolled into view.
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
        arbre->expand(p);
    arbre->setCurrentIndex(index);
    arbre->scrollTo(index);
}

void FenGuides::AfficheArbreDuGuide(NoeudGuide const *guide)
{
    auto const it = arbresParGuide.find(guide);
    if (it == arbresParGuide.end())
        return;
    pileArbres->setCurrentWidget(it->second);
    etiquetteArbre->setText(QStringLiteral("%1 (%2)").arg(TitreSansBalises(guide)).arg(guide->DonneNbFeuilles(contexte)));
    // The arrow is worked out again from the tree that now shows: one open row at the top level is
    // enough for it to count as open. Each tree keeps its own open branches, so the former state
    // says nothing about this one.
    brancheOuverte = false;
    boutonFlecheArticles->replie = true;
    QAbstractItemModel *modele = it->second->model();
    for (int i = 0; modele && i < modele->rowCount(); ++i)
        if (it->second->isExpanded(modele->index(i, 0))) {
            boutonFlecheArticles->replie = false;
            brancheOuverte = true;
            break;
        }
    boutonFlecheArticles->update();
}

// Opens the article before or after the current one, going round at both ends. The result says
// whether there was an article tree to move in, not whether an article was found: eventFilter
// swallows the arrow key on true.
bool FenGuides::AfficheArticleVoisin(bool suivant)
{
    QTreeView *arbre = DonneArbreCourant();
    auto *modele = arbre ? qobject_cast<ArbreGuideModele *>(arbre->model()) : nullptr;
    if (!modele)
        return false;
    QModelIndex const courant = arbre->currentIndex();
    auto estBranche = [&](QModelIndex const &i) { return !modele->EstLigneBascule(i) && modele->hasChildren(i); };
    QModelIndex choisi;
    if (suivant) {
        // indexBelow walks the rows as displayed, so a closed branch must be opened before its
        // children can follow it. The loop opens branches and unfolds toggle rows until it lands
        // on a leaf.
        QModelIndex i = courant.isValid() ? arbre->indexBelow(courant) : modele->DonnePremierIndex();
        while (i.isValid() && (modele->EstLigneBascule(i) || estBranche(i))) {
            if (modele->EstLigneBascule(i)) {
                // The hidden children come in at the toggle row's place.
                int const rang = i.row();
                QModelIndex const parent = i.parent();
                modele->BasculeAffichageEnfants(parent);
                i = modele->index(rang, 0, parent);
                continue;
            }
            arbre->expand(i);
            i = arbre->indexBelow(i);
        }
        // Past the last row the walk starts again at the first index. If that is a branch,
        // PriseArticleSelectionnay goes down to its first leaf.
        choisi = i.isValid() ? i : modele->DonnePremierIndex();
    } else {
        QModelIndex i = courant.isValid() ? arbre->indexAbove(courant) : QModelIndex();
        // From the first child of a branch, the row above is that branch itself. It is stepped
        // over, since entering it would lead down again to its last child.
        while (i.isValid() && estBranche(i) && courant.parent() == i)
            i = arbre->indexAbove(i);
        if (!i.isValid()) {
            choisi = modele->DonneDernierIndex();
            for (QModelIndex p = choisi.parent(); p.isValid(); p = p.parent())
                arbre->expand(p);
        } else {
            // The row above may be a closed branch next to the current one. Going backwards, its
            // last article is wanted, so the loop opens it and goes down through last children
            // until it meets a leaf.
            while (i.isValid() && estBranche(i)) {
                arbre->expand(i);
                if (modele->EstReplie(i))
                    modele->BasculeAffichageEnfants(i);
                int dernier = modele->rowCount(i) - 1;
                QModelIndex enfant = modele->index(dernier, 0, i);
                // After the hidden children are shown, the last row may still be the toggle row.
                // With 8 rows, row 7 is then the toggle and row 6 the last real child.
                if (modele->EstLigneBascule(enfant))
                    enfant = modele->index(dernier - 1, 0, i);
                i = enfant;
            }
            choisi = i;
        }
    }
    if (!choisi.isValid())
        return true;
    arbre->setCurrentIndex(choisi);
    PriseArticleSelectionnay(choisi);
    return true;
}

// ---- Languages ----

void FenGuides::PriseChangeLangue(bool coche)
{
    // Ignores the false that goes with a button being released, so that one change of button
    // causes one change of language.
    if (!coche)
        return;
    int const id = basculeLangue->DonneIdentifiantCochay().toInt();
    // The second argument means "look for no equivalent", hence the negation: when the switch is
    // to translate, ChangeLangue gets false and searches for the matching article.
    if (id == 1 || id == 2)
        ChangeLangue(static_cast<eLangue>(id), !DoitTraduire());
    PriseMetsAJourMenuTraductions();
}

namespace {

std::function<Qt::KeyboardModifiers()> &SourceModificateursGuides()
{
    // A static inside a function is built at its first use, so it is ready whatever the order in
    // which the program's global objects are made. An empty source means that the keyboard is
    // asked directly.
    static std::function<Qt::KeyboardModifiers()> source;
    return source;
}

// The title of an equivalent in the menu: its italics become the quotation
// marks of its language.
QString TitreEquivalent(NoeudGuide const *noeud, eLangue l)
{
    // The quotation marks must replace the italic tags before NettoieHTML runs, since that call
    // would drop the tags and leave nothing to replace. French marks get a no-break space on the
    // inner side.
    QString titre(noeud->Titre());
    bool const francais = l == eLangue::Francais;
    titre.replace(QStringLiteral("<i>"), francais ? QStringLiteral("«\u00a0") : QStringLiteral("\u201c"));
    titre.replace(QStringLiteral("</i>"), francais ? QStringLiteral("\u00a0»") : QStringLiteral("\u201d"));
    UniChaine propre(titre);
    return QString(propre.NettoieHTML());
}

} // namespace

void FenGuides::MetsModificateursCourants(std::function<Qt::KeyboardModifiers()> source)
{
    SourceModificateursGuides() = std::move(source);
}

// Tells whether a language switch should look for the equivalent article. Alt turns the setting
// round: setting on gives yes, on with Alt gives no, off with Alt gives yes.
bool FenGuides::DoitTraduire() const
{
    ReglagesQuorvel const *const reglages = ReglagesQuorvel::Instance();
    Reglage const *const r =
        reglages ? reglages->ReglagePourCle(UniChaine(u"preferences/interfaceGenerale/basculeTraductionActivee"))
                 : nullptr;
    // Without the setting, a switch translates, as it does by default.
    bool const traduire = r ? r->ValeurBooleen() : true;
    Qt::KeyboardModifiers const modificateurs =
        SourceModificateursGuides() ? SourceModificateursGuides()() : QGuiApplication::queryKeyboardModifiers();
    return (modificateurs & Qt::AltModifier) ? !traduire : traduire;
}

// Rebuilds what the language buttons offer. It has to run after a change of article or of
// language, and when Alt goes down or up, since each of these changes the answer.
void FenGuides::PriseMetsAJourMenuTraductions()
{
    if (detruite || !menuTraductions || !basculeLangue)
        return;
    menuTraductions->clear();
    bool const traduire = DoitTraduire();
    eLangue const autre = AutreLangue(langue);
    std::size_t equivalents = 0;
    if (traduire)
        if (ArborescenceGuide *arbre = Arbre(langue)) {
            std::vector<IdArticle> const ids = arbre->DonneEquivalents(contexte, ctrlGuides->DonneNoArticleCourant());
            // An identifier without a node counts for the menu all the same.
            equivalents = ids.size();
            for (IdArticle const &id : ids)
                if (NoeudGuide const *noeud = ArborescenceGuide::DonneNoeudGuide(contexte, id))
                    menuTraductions->addAction(TitreEquivalent(noeud, id.langue))->setData(id.noArticle);
        }
    if (auto *bouton = qobject_cast<QPushButton *>(basculeLangue->DonneBouton(static_cast<int>(autre))))
        bouton->setMenu(equivalents > 1 ? menuTraductions : nullptr);
    if (auto *bouton = qobject_cast<QPushButton *>(basculeLangue->DonneBouton(static_cast<int>(langue))))
        bouton->setMenu(nullptr);
    QString const francais = traduire ? Texte("Passer au français en traduisant le mot en vedette (alt-clic pour ne pas traduire)")
                                      : Texte("Passer au français (alt-clic pour traduire)");
    QString const anglais = traduire ? Texte("Passer à l’anglais en traduisant le mot en vedette (alt-clic pour ne pas traduire)")
                                     : Texte("Passer à l’anglais (alt-clic pour traduire)");
    // The button of the language already shown gets an empty tooltip, as clicking it leads
    // nowhere.
    basculeLangue->MetsTooltipSurBouton(1, UniChaine(langue == eLangue::Francais ? QString() : francais));
    basculeLangue->MetsTooltipSurBouton(2, UniChaine(langue == eLangue::Anglais ? QString() : anglais));
    basculeLangue->AjusterAffichageMenuBoutons(static_cast<int>(autre), traduire && equivalents > 1);
}

void FenGuides::PriseMenuTraductions(QAction *action)
{
    if (!action)
        return;
    bool ok = false;
    int const numero = action->data().toInt(&ok);
    if (!ok || numero <= 0)
        return;
    // The language is changed first, without a search for an equivalent, because
    // AfficheArticleNumero looks the number up in the current tree. The other way round would look
    // for an English number in the French tree.
    ChangeLangue(AutreLangue(langue), true);
    AfficheArticleNumero(numero);
}

// Switches the lists, the tree and the search results to a language. With sansEquivalentDemande
// true it shows no article, and the caller is expected to do so. With false it looks for the
// equivalent of the current article, and failing that uses the guide selected in the new list, or
// its first guide.
void FenGuides::ChangeLangue(eLangue l, bool sansEquivalentDemande)
{
    if (l == langue)
        return;
    // Noted even when the guard below turns the call back, so langueMenus holds the last language
    // asked for.
    langueMenus = l;
    if (gChangementLangueEnCours)
        return;
    // A language without a tree is refused before anything is changed, so the window stays whole
    // in its present language.
    if (l != eLangue::Invalide && !Arbre(l))
        return;
    gChangementLangueEnCours = true;
    popupAutreLangue = false;
    // The two lists are named by their relation to the window's language, not by a language of
    // their own, so they trade places when it changes. swap leaves the results themselves where
    // they are.
    std::swap(resultatsLangue, resultatsAutreLangue);
    if (l != eLangue::Invalide) {
        eLangue const precedente = langue;
        // langue is set before the button is checked: the toggled signal leads back to
        // ChangeLangue, which then finds the language already current and leaves.
        langue = l;
        basculeLangue->MetsCochay(static_cast<int>(l), true);
        arborescenceCourante = Arbre(l);
        pileListesGuides->setCurrentWidget(ListeGuides(l));
        bool montre = false;
        if (!sansEquivalentDemande) {
            // The article on screen belongs to the former language, so its node and equivalents
            // are looked up in the former tree; arborescenceCourante already points to the new
            // one.
            ArborescenceGuide *ancien = precedente != eLangue::Invalide ? Arbre(precedente) : nullptr;
            int const numero = ctrlGuides->DonneNoArticleCourant();
            NoeudGuide const *noeud = ancien ? ancien->DonneNoeudGuide(contexte, numero) : nullptr;
            if (noeud && !sansEquivalent) {
                std::vector<IdArticle> const equivalents = ancien->DonneEquivalents(contexte, numero);
                if (equivalents.empty()) {
                    if (isVisible())
                        AfficheMessage(UniChaine(Texte("Aucun article équivalent")));
                    sansEquivalent = true;
                } else {
                    // The first equivalent is the default, but one with the same number as the
                    // current article is preferred. For article 12 with equivalents 40 and 12,
                    // article 12 is shown.
                    IdArticle choisi = equivalents.front();
                    for (IdArticle const &e : equivalents)
                        if (e.noArticle == numero) {
                            choisi = e;
                            break;
                        }
                    if (NoeudGuide const *equivalent = ArborescenceGuide::DonneNoeudGuide(contexte, choisi)) {
                        AfficheArticle(equivalent);
                        SelectionneDansArbre(equivalent);
                        montre = true;
                    }
                }
            }
            // Reached when there was no equivalent to show. The row already selected in the new
            // language's list is used, so the user comes back to where he was there, or starts at
            // the first guide.
            if (!montre && estPrete) {
                QTreeView *liste = DonneListeGuidesCourante();
                QModelIndex index = liste ? liste->currentIndex() : QModelIndex();
                if (!index.isValid() && liste)
                    index = liste->model()->index(0, 0);
                if (index.isValid())
                    PriseGuideSelectionnay(index);
            }
        }
    }
    gChangementLangueEnCours = false;
}

void FenGuides::MetsAJourActionsLangue()
{
    if (!menuLangues)
        return;
    DMenuOuvrageMinimale *barre = DonneBarreTitre();
    DMenuAvecOuvrages *menus = barre ? barre->DonneMenuBar() : nullptr;
    if (!menus)
        return;
    if (QAction *a = menus->DonneAction(205))
        a->setVisible(false);
    // Marks the command of the language in use. With neither language current the number is 0, and
    // no command is looked up.
    int const id = ctrlGuides->DonneLangue() == eLangue::Francais ? 203
                   : ctrlGuides->DonneLangue() == eLangue::Anglais ? 204
                                                                    : 0;
    if (QAction *a = id ? menus->DonneAction(id) : nullptr) {
        a->setCheckable(true);
        a->setChecked(true);
    }
}

// ---- Search ----

void FenGuides::ConnecteChampRecherche()
{
    if (QLineEdit *ligne = champRecherche->lineEdit())
        connexionChampRecherche =
            connect(ligne, &QLineEdit::textChanged, this, &FenGuides::PriseTexteVedetteChangay, Qt::UniqueConnection);
}

void FenGuides::DeconnecteChampRecherche()
{
    disconnect(connexionChampRecherche);
    connexionChampRecherche = {};
}

// Writes into the field without starting a search or opening the popup. Use it when the program
// sets the text; a plain setText would act as if the user had typed.
void FenGuides::MetsTexteChamp(QString const &texte)
{
    DeconnecteChampRecherche();
    if (QLineEdit *ligne = champRecherche->lineEdit())
        ligne->setText(texte);
    ConnecteChampRecherche();
}

void FenGuides::PriseTexteVedetteChangay(QString const &texte)
{
    // An emptied field goes back to the recent searches, and any other text is searched at once,
    // keystroke by keystroke. The popup is shown in both cases.
    if (texte.isEmpty())
        PriseAfficheRecherchesRecentes();
    else
        LanceRecherche(texte);
    PriseAfficheMenuRecherche();
}

void FenGuides::LanceRecherche(QString const &texte)
{
    if (texte.isEmpty()) {
        ctrlGuides->VidePropositions();
        return;
    }
    UniChaine const t(texte);
    // The controller keeps the propositions of its last search only, so each list is taken before
    // the next search runs. The window's language comes second, which leaves the controller
    // holding the results that belong to the language shown.
    ctrlGuides->ChercheArticles(t, AutreLangue(langue));
    resultatsAutreLangue = ctrlGuides->DonnePropositions();
    if (!contexte.LangueEstActive(AutreLangue(langue)))
        resultatsAutreLangue.clear();
    ctrlGuides->ChercheArticles(t, langue);
    resultatsLangue = ctrlGuides->DonnePropositions();
    // New results make the old position and the count of steps meaningless, so stepping starts
    // afresh.
    positionResultat = 0;
    compteurPas = 0;
    PriseRemplisListeResultats(false);
}

// Fills the popup with a heading, the results and, when both languages are in use, a row leading
// to the other language. Three results in a bilingual window thus give five rows.
void FenGuides::PriseRemplisListeResultats(bool inverseLangue)
{
    modeleRecherche->clear();
    modeleRecherche->setColumnCount(1);
    std::vector<ResultatPtr> const *liste = inverseLangue ? &resultatsAutreLangue : &resultatsLangue;
    std::vector<ResultatPtr> const *autre = inverseLangue ? &resultatsLangue : &resultatsAutreLangue;
    eLangue montree = inverseLangue ? AutreLangue(langue) : langue;
    popupAutreLangue = inverseLangue;
    if (liste->empty() && autre->empty())
        return;
    // If the list asked for has no match, the two lists change roles, so the popup shows the other
    // language instead of an empty page. popupAutreLangue follows, as the next switch is worked
    // out from it.
    if (EstVide(*liste)) {
        std::swap(liste, autre);
        popupAutreLangue = !inverseLangue;
        montree = AutreLangue(montree);
    }
    int const nombre = EstVide(*liste) ? 0 : static_cast<int>(liste->size());
    // Every row made first and handed over at once: one insertion for the
    // popup's view to take, at each keystroke.
    QList<QStandardItem *> lignes;
    lignes.reserve(static_cast<qsizetype>(liste->size()) + 2);
    auto *entete = new QStandardItem;
    entete->setData(QVariant::fromValue(InfoEntete{nombre, static_cast<int>(montree)}), Qt::UserRole);
    // A disabled row can be neither chosen nor reached with the arrows, which keeps the heading
    // out of the way.
    entete->setEnabled(false);
    entete->setEditable(false);
    lignes << entete;
    for (ResultatPtr const &r : *liste) {
        if (!r || r->vide)
            continue;
        auto *item = new QStandardItem;
        item->setData(QVariant::fromValue(r), Qt::UserRole);
        item->setData(QString(r->titreLong), Qt::AccessibleTextRole);
        item->setEditable(false);
        lignes << item;
    }
    if (contexte.DonnePrefs().DonneEstMultilingue()) {
        int const nombreAutre = EstVide(*autre) ? 0 : static_cast<int>(autre->size());
        auto *lien = new QStandardItem;
        lien->setData(QVariant::fromValue(LienLangueSeconde{nombreAutre, static_cast<int>(AutreLangue(montree))}),
                      Qt::UserRole);
        // The shortcut of the language toggle, which chooses this row too.
        QString raccourci;
        if (DMenuOuvrageMinimale *barre = DonneBarreTitre())
            if (DMenuAvecOuvrages *menus = barre->DonneMenuBar())
                if (QAction *bascule = menus->DonneAction(206))
                    raccourci = bascule->shortcut().toString(QKeySequence::NativeText);
        lien->setData(raccourci, ListeResultatGuideDelegay::kRoleRaccourci);
        lien->setData(ListeResultatGuideDelegay::LibelleLien(LienLangueSeconde{nombreAutre, static_cast<int>(AutreLangue(montree))}),
                      Qt::AccessibleTextRole);
        // With no match in the other language the row still shows its count but cannot be chosen.
        lien->setEnabled(nombreAutre > 0);
        lien->setEditable(false);
        lignes << lien;
    }
    modeleRecherche->invisibleRootItem()->appendRows(lignes);
    // Row 0 is the heading, so row 1 is made current: it is the best match, and Return in the
    // field opens it straight away.
    if (modeleRecherche->rowCount() > 1)
        listeRecherche->setCurrentIndex(modeleRecherche->index(1, 0));
}

void FenGuides::PriseAfficheRecherchesRecentes()
{
    modeleRecherche->clear();
    modeleRecherche->setColumnCount(1);
    // The parameter is typed as the base pointer ItemPtr on purpose. The shared pointers to
    // derived items are converted on the way in, so the QVariant holds ItemPtr itself, which is
    // the type PriseResultatRechercheSelectionnay compares with.
    auto ajoute = [this](ItemPtr item, bool actif) {
        auto *ligne = new QStandardItem;
        ligne->setData(QVariant::fromValue(item), Qt::UserRole);
        ligne->setEnabled(actif);
        ligne->setEditable(false);
        modeleRecherche->appendRow(ligne);
    };
    ajoute(std::make_shared<ItemMenuRechercheTitre>(UniChaine(Texte("Recherches récentes"))), false);
    std::list<UniChaine> const recentes = ctrlGuides->DonneRecherchesRecentes();
    if (recentes.empty())
        ajoute(std::make_shared<ItemMenuRechercheTitre>(UniChaine(Texte("Aucune recherche récente"))), false);
    for (UniChaine const &r : recentes)
        ajoute(std::make_shared<ItemMenuRechercheChaine>(r), true);
    if (!recentes.empty()) {
        ajoute(std::make_shared<ItemMenuRechercheLigne>(), false);
        ajoute(std::make_shared<ItemMenuRechercheAction>(UniChaine(Texte("Effacer les recherches récentes")), 1, true),
               true);
    }
}

void FenGuides::PriseAfficheMenuRecherche()
{
    QString const texte = champRecherche->lineEdit() ? champRecherche->lineEdit()->text() : QString();
    // The model is filled only if it has no rows. Rows left from the last typing are shown again
    // as they were, without a new search.
    if (texte.isEmpty() && modeleRecherche->rowCount() == 0)
        PriseAfficheRecherchesRecentes();
    else if (modeleRecherche->rowCount() == 0)
        PriseRemplisListeResultats(false);
    PlaceListeRecherche();
    listeRecherche->show();
    // The focus is put back in the field so that typing goes on there; eventFilter hands the
    // arrows and Return over to the popup.
    champRecherche->setFocus();
}

void FenGuides::PlaceListeRecherche()
{
    if (!champRecherche || !champRecherche->parentWidget())
        return;
    int hauteur = 4;
    int const lignes = std::min(modeleRecherche->rowCount(), kLignesPopupMax);
    // sizeHintForRow gives -1 for a row it cannot measure, which is counted as 0 so as not to
    // shrink the popup.
    for (int i = 0; i < lignes; ++i)
        hauteur += std::max(listeRecherche->sizeHintForRow(i), 0);
    // The popup is wider than the field: a field of 200 pixels gives a list of 350. As a window of
    // its own it is placed in screen coordinates, mapped from the field's parent because
    // geometry() is relative to that parent.
    int const largeur = qRound(1.75 * champRecherche->width());
    QPoint const coin = champRecherche->parentWidget()->mapToGlobal(champRecherche->geometry().bottomLeft());
    listeRecherche->setGeometry(QRect(coin, QSize(largeur, hauteur)));
}

void FenGuides::PriseCacheRecherchesRecentes() { listeRecherche->hide(); }

void FenGuides::PriseBoutonVideRecherche()
{
    MetsTexteChamp(QString());
    listeRecherche->hide();
}

// Chooses a row of the popup, whatever its kind. The rows differ by the exact type stored in their
// QVariant: link to the other language, menu item, or result. A new kind of row needs its own test
// here.
void FenGuides::PriseResultatRechercheSelectionnay(QModelIndex const &index)
{
    if (!index.isValid() || !(index.flags() & Qt::ItemIsEnabled))
        return;
    QVariant const valeur = index.data(Qt::UserRole);
    if (valeur.canConvert<LienLangueSeconde>() && valeur.metaType() == QMetaType::fromType<LienLangueSeconde>()) {
        // Refilling clears the model and with it the index received, so nothing may be read from
        // index after this; the popup stays open on the other language.
        PriseRemplisListeResultats(!popupAutreLangue);
        PlaceListeRecherche();
        return;
    }
    if (valeur.metaType() == QMetaType::fromType<ItemPtr>()) {
        ItemPtr const item = valeur.value<ItemPtr>();
        if (auto *chaine = dynamic_cast<ItemMenuRechercheChaine *>(item.get())) {
            UniChaine const texte = chaine->DonneTexte();
            listeRecherche->hide();
            // eLangue::Invalide means that the present language is kept; ChercheEtAffiche moves to
            // the other one if it alone has results.
            ChercheEtAffiche(texte, eLangue::Invalide);
        } else if (dynamic_cast<ItemMenuRechercheAction *>(item.get())) {
            ctrlGuides->VideRecherchesRecentes();
            PriseAfficheRecherchesRecentes();
            PlaceListeRecherche();
        }
        return;
    }
    if (valeur.metaType() != QMetaType::fromType<ResultatPtr>())
        return;
    ResultatPtr const resultat = valeur.value<ResultatPtr>();
    if (!resultat || resultat->vide)
        return;
    // The position among the window language's results, for the stepping.
    auto const it = std::find(resultatsLangue.begin(), resultatsLangue.end(), resultat);
    positionResultat = it != resultatsLangue.end() ? static_cast<int>(it - resultatsLangue.begin()) : 0;
    QString const texte = champRecherche->lineEdit() ? champRecherche->lineEdit()->text() : QString();
    // A search enters the recent list when one of its results is opened, not at each keystroke, so
    // half-typed words do not fill it.
    ctrlGuides->AjouteRechercheRecente(UniChaine(texte));
    listeRecherche->hide();
    AfficheResultat(resultat);
}

void FenGuides::PriseAfficheRechercheSuivante()
{
    if (EstVide(resultatsLangue))
        return;
    int const n = static_cast<int>(resultatsLangue.size());
    // A position set from a row may lie past the list: it is brought back
    // into it before stepping.
    positionResultat = std::clamp(positionResultat, 0, n - 1);
    // The remainder brings the step after the last result back to the first: with 3 results,
    // position 2 goes to (2 + 1) % 3 = 0.
    positionResultat = (positionResultat + 1) % n;
    AfficheResultat(resultatsLangue[static_cast<size_t>(positionResultat)]);
    CompteLePas(+1, n);
}

void FenGuides::CompteLePas(int pas, int nbResultats)
{
    // A whole round of the results, either way, tells the user he is back
    // where he started.
    compteurPas += pas;
    if (std::abs(compteurPas) >= nbResultats) {
        compteurPas = 0;
        AfficheMessage(UniChaine(Texte("Retour au premier article consulté")));
    }
}

void FenGuides::PriseAfficheRecherchePrecedente()
{
    if (EstVide(resultatsLangue))
        return;
    int const n = static_cast<int>(resultatsLangue.size());
    positionResultat = std::clamp(positionResultat, 0, n - 1);
    // n is added before subtracting because the remainder of a negative number is negative in C++.
    // From position 0 of 3 results, (0 + 3 - 1) % 3 gives 2, the last one.
    positionResultat = (positionResultat + n - 1) % n;
    AfficheResultat(resultatsLangue[static_cast<size_t>(positionResultat)]);
    CompteLePas(-1, n);
}

void FenGuides::AfficheResultat(ResultatPtr const &resultat)
{
    if (!resultat || resultat->vide)
        return;
    // The language is switched before the result is shown, without looking for an equivalent, as
    // the result itself says which article to open.
    if (resultat->langue != langue && (resultat->langue == eLangue::Francais || resultat->langue == eLangue::Anglais))
        ChangeLangue(resultat->langue, true);
    AfficheResultatSansHistorique(resultat);
    MetsAJourActionsHistorique();
}

void FenGuides::AfficheResultatSansHistorique(ResultatPtr const &resultat)
{
    resultatCourant = resultat;
    noArticleResultat = ctrlGuides->DonneIdentArticleResultat(resultat).noArticle;
    // Connected before the controller is asked to show the result, or a page that loads quickly
    // could finish unheard. The test on connexionAncre keeps a second result, chosen before the
    // first has loaded, from connecting twice.
    if (afficheurHtml && !connexionAncre)
        connexionAncre = connect(afficheurHtml->PreteMoiEnWidget(), &DAfficheurHtmlQtAbs::SignalChargementTerminay, this,
                                 &FenGuides::PriseDefileVersAncre, Qt::UniqueConnection);
    // The controller takes the result and tells the window, which loads the
    // highlighted page and selects the article.
    ctrlGuides->AfficheResultat(resultat, langue);
    MetsAJourActionsHistorique();
}

void FenGuides::PriseDefileVersAncre()
{
    // The engine names the anchor, the guides' sheet writes it with a
    // lower-case initial: either brings the first match into view.
    if (afficheurHtml) {
        afficheurHtml->DefileVersAncre(RechercheGuidesPropositions::kAncrePremierSurlignement);
        afficheurHtml->DefileVersAncre(UniChaine(u"premierSurlignement"));
    }
    // The connection serves for one page. If it stayed, an ordinary article opened later would be
    // scrolled to an anchor too.
    disconnect(connexionAncre);
    connexionAncre = {};
}

// Searches a text and opens the first match at once, without the popup. The window's language
// comes first, then the other; with no match in either, an alert says so and the article on screen
// stays.
void FenGuides::ChercheEtAffiche(UniChaine const &texte, eLangue l)
{
    if (l != eLangue::Invalide && l != langue)
        ChangeLangue(l, true);
    // The text is written without the signal and the search then called by hand, so it runs once
    // and the popup does not open.
    MetsTexteChamp(QString(texte));
    LanceRecherche(QString(texte));
    if (!EstVide(resultatsLangue)) {
        AfficheResultat(resultatsLangue.front());
    } else if (!EstVide(resultatsAutreLangue)) {
        // The pointer is copied before the switch: ChangeLangue swaps the two lists, and
        // resultatsAutreLangue.front() would then name something else or nothing.
        ResultatPtr const garde = resultatsAutreLangue.front();
        ChangeLangue(AutreLangue(ctrlGuides->DonneLangue()), true);
        AfficheResultat(garde);
    } else {
        DAlerte(this, DAlerteInfo(DAlerteInfo::kAutre, UniChaine(Texte("Aucun résultat trouvé")), UniChaine(), UniChaine()),
                DDialogue::kBoutonOk, DDialogue::kBoutonOk, DDialogue::kBoutonOk, [](DDialogue::eBoutons const &) {});
    }
}

void FenGuides::RechercheEffacee() { MetsTexteChamp(QString()); }

void FenGuides::AfficheMessage(UniChaine const &texte)
{
    // The message goes to the log as well as to the screen, so what the user was told can be found
    // again later.
    JournaliseGuides(QString(texte));
    DAlerte(nullptr, DAlerteInfo(DAlerteInfo::kAutre, texte, UniChaine(), UniChaine()), DDialogue::kBoutonOk,
            DDialogue::kBoutonOk, DDialogue::kBoutonOk, [](DDialogue::eBoutons const &) {});
}

// ---- Opening ----

void FenGuides::OuvreSurArticle(IdArticle const &id, UniChaine const &texte)
{
    // The article number counts within a language, so the window must be in the right one before
    // anything is looked up.
    ChangeLangue(id.langue, true);
    int const avant = noArticleAffiche;
    ctrlGuides->AfficheArticle(id, texte);
    // The article already current sends no notice: it is shown all the same.
    if (ctrlGuides->DonneNoArticleCourant() == id.noArticle && (avant != id.noArticle || langue != id.langue))
        AfficheArticleNumero(id.noArticle);
    else if (noArticleAffiche == 0)
        AfficheArticleNumero(ctrlGuides->DonneNoArticleCourant());
}

// Makes sure that a page is loaded before the window appears. An article the controller holds but
// the view does not yet show is loaded; with no article at all, the first guide of the list is
// opened.
void FenGuides::Montre()
{
    int const numero = ctrlGuides->DonneNoArticleCourant();
    if (numero != 0 && noArticleAffiche != numero) {
        AfficheArticleNumero(numero);
    } else if (numero == 0) {
        if (QTreeView *liste = DonneListeGuidesCourante())
            PriseGuideSelectionnay(liste->model()->index(0, 0));
    }
    FenModuleQt::Montre();
}

void FenGuides::Affiche()
{
    FenModuleQt::Affiche();
    MetsAJourActionsHistorique();
    if (QTreeView *liste = DonneListeGuidesCourante())
        liste->setFocus(Qt::OtherFocusReason);
}

void FenGuides::AfficheEtat(EtatAbstrait *etat)
{
    // A null pointer, or a state that belongs to another kind of window, fails the cast and is
    // ignored. Callers can thus pass on what the history returns without testing it.
    auto *guides = dynamic_cast<EtatGuides *>(etat);
    if (!guides)
        return;
    // The field gets the text of the state without starting a search, since RetablisEtat brings
    // back the article by itself.
    MetsTexteChamp(QString(guides->ChaineRecherchee));
    ctrlGuides->RetablisEtat(guides);
    MetsAJourActionsHistorique();
}

void FenGuides::PriseMetsAJourMenuEtats()
{
    menuEtats->clear();
    int32_t courant = -1;
    std::vector<UniChaine> const titres = ctrlGuides->DonneMenuEtats(courant);
    // The rows go from the last state to the first, but each action carries its index in the
    // controller's order. PriseMenuEtatsCliquay gives that number back as it is, so the display
    // order may change freely.
    for (int i = static_cast<int>(titres.size()) - 1; i >= 0; --i) {
        QString titre = QString(titres[static_cast<size_t>(i)]);
        // Qt takes a single ampersand in a menu text as the mark of a shortcut letter; doubling it
        // shows the character itself.
        titre.replace(QLatin1Char('&'), QStringLiteral("&&"));
        titre.remove(QStringLiteral("<i>")).remove(QStringLiteral("</i>"));
        QAction *action = menuEtats->addAction(titre);
        action->setData(i);
        if (i == courant)
            action->setIcon(QIcon(QStringLiteral(":/Images/iconeHistorique.png")));
    }
}

void FenGuides::PriseMenuEtatsCliquay(QAction *action)
{
    if (action)
        AfficheEtat(ctrlGuides->DonneEtatHistorique(action->data().toInt()));
}

// ---- Commands ----

void FenGuides::PriseActionMenu(int identifiant)
{
    switch (identifiant) {
    case 203: ChangeLangue(eLangue::Francais, false); return;
    case 204: ChangeLangue(eLangue::Anglais, false); return;
    case 206:
        if (contexte.DonnePrefs().DonneEstMultilingue()) {
            // While the popup is open the command turns the popup to the other language and leaves
            // the article alone; otherwise it switches the whole window and looks for the
            // equivalent article.
            if (listeRecherche->isVisible())
                PriseRemplisListeResultats(!popupAutreLangue);
            else
                ChangeLangue(AutreLangue(ctrlGuides->DonneLangue()), false);
        }
        return;
    case 405:
        // Opening a file for the internal editor: the connector's file choice
        // when it is installed, else the program's own, as the document menu's
        // open command does.
        if (ICApp *application = ICApp::Instance())
            application->TraiteActionMenu(401, this);
        return;
    case 407: Imprime(); return;
    case 417:
        if (afficheurHtml)
            afficheurHtml->CopierSelection();
        return;
    case 418:
        if (QString const texte = QApplication::clipboard()->text(); !texte.isEmpty()) {
            champRecherche->setFocus();
            if (QLineEdit *ligne = champRecherche->lineEdit()) {
                ligne->setText(texte);
                // Setting the text starts the search through textChanged. The Return is posted,
                // not sent, so it arrives once the popup has its results and then opens the
                // current row. Qt's queue takes ownership of the event and deletes it.
                QApplication::postEvent(ligne, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
            }
        }
        return;
    case 419:
        if (barreRecherche)
            barreRecherche->AfficheToi(CstRecherche::eNouvelleRecherche, DonneTexteSelectionne());
        return;
    case 420:
        if (barreRecherche)
            barreRecherche->ChercherSuivant();
        return;
    case 421:
        if (barreRecherche)
            barreRecherche->ChercherPrecedent();
        return;
    case 461:
        // The selection the context menu stored when it opened.
        if (barreRecherche)
            if (QAction *chercher = ActionFenetre(461))
                barreRecherche->EffectuerRecherche(UniChaine(chercher->data().toString()));
        return;
    case 422:
        if (afficheurHtml)
            afficheurHtml->SelectionneTout();
        return;
    case 442: PriseEnregistreFavori(); return;
    case 444: PriseSupprimeFavori(); return;
    case 445: PriseEditeFavoris(); return;
    case 429: AfficheEtat(ctrlGuides->DonneEtatPrecedent()); return;
    case 431: AfficheEtat(ctrlGuides->DonneEtatSuivant()); return;
    case 457:
    case 458: PriseBasculePanneaux(); return;
    case 459: AfficheArticleVoisin(false); return;
    case 460: AfficheArticleVoisin(true); return;
    case 462: PriseAfficheRechercheSuivante(); return;
    case 463: PriseAfficheRecherchePrecedente(); return;
    default: break;
    }
    if (identifiant <= 30 || identifiant >= 973)
        return;
    // The application's commands (documents, settings, the favourites submenu,
    // the other tools) are the application's to serve.
    if (ICApp *application = ICApp::Instance())
        application->TraiteActionMenu(identifiant, this);
}

namespace {

std::function<bool()> &SourceAnimationGuides()
{
    // Starts with the system's own setting, and MetsSourceAnimation puts it back when given an
    // empty function. The source can therefore be called without a test.
    static std::function<bool()> source = &RoutinesGeneralesWin::AAnimationActiver;
    return source;
}

} // namespace

std::function<bool()> const &FenGuides::SourceAnimation() { return SourceAnimationGuides(); }

void FenGuides::MetsSourceAnimation(std::function<bool()> source)
{
    SourceAnimationGuides() = source ? std::move(source) : std::function<bool()>(&RoutinesGeneralesWin::AAnimationActiver);
}

void FenGuides::RafraichisAnimationArbres()
{
    if (detruite)
        return;
    bool const anime = SourceAnimation()();
    for (auto const &[guide, arbre] : arbresParGuide)
        if (arbre)
            arbre->setAnimated(anime);
}

void FenGuides::TraiteBoutonNavigation(int bouton)
{
    if (bouton != 2)
        return;
    DMenuOuvrageMinimale *barre = DonneBarreTitre();
    DMenuAvecOuvrages *menus = barre ? barre->DonneMenuBar() : nullptr;
    if (QAction *action = menus ? menus->DonneAction(0) : nullptr)
        action->trigger();
    else
        PriseActionMenu(0);
}

// Gives the history a picture of the present page, or null when there is none worth keeping.
// Callers must allow for null.
EtatAbstrait *FenGuides::CreeEtatCourant()
{
    // Half built or going: the page on screen is not yet, or no longer, one
    // the user chose.
    if (!estPrete || detruite || !ctrlGuides || ctrlGuides->DonneNoArticleCourant() == 0)
        return nullptr;
    return ctrlGuides->CreeEtatCourant();
}

void FenGuides::OublieEtatCourant(EtatAbstrait *etat)
{
    if (ctrlGuides)
        ctrlGuides->OublieEtatCourant(etat);
}

// ---- Printing ----

namespace {

bool DialogueImpressionSysteme(QPrinter &imprimante, QWidget *parent)
{
    QPrintDialog boite(&imprimante, parent);
    boite.setMinMax(1, 2000);
    return boite.exec() == QDialog::Accepted;
}

FenGuides::DialogueImpression &DialogueImpressionGuides()
{
    // Holds the function that shows the print dialog. It starts with the system's, and
    // MetsDialogueImpression restores that one when given an empty function, so Imprime can call
    // it directly.
    static FenGuides::DialogueImpression dialogue = DialogueImpressionSysteme;
    return dialogue;
}

FenGuides::ImpressionVue &ImpressionVueGuides()
{
    static FenGuides::ImpressionVue impression = &FenGuides::ImprimeVueParDefaut;
    return impression;
}

} // namespace

void FenGuides::MetsDialogueImpression(DialogueImpression dialogue)
{
    DialogueImpressionGuides() = dialogue ? std::move(dialogue) : DialogueImpression(DialogueImpressionSysteme);
}

void FenGuides::MetsImpressionVue(ImpressionVue impression)
{
    ImpressionVueGuides() = impression ? std::move(impression) : ImpressionVue(&FenGuides::ImprimeVueParDefaut);
}

void FenGuides::ImprimeVueParDefaut(QPrinter &imprimante, DAfficheurHtmlAbstraitPourQuorvel &vue)
{
    if (Imprimante *const service = Imprimante::Instance(QorvDefs::kModuleGuides, QString()))
        service->ImprimeAfficheurHtml(&imprimante, &vue, true);
}

void FenGuides::Imprime()
{
    if (!afficheurHtml || detruite)
        return;
    auto imprimante = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    imprimante->setPageSize(QPageSize(QPageSize::A4));
    // The dialog runs an event loop of its own, in which this window can be closed and, through
    // WA_DeleteOnClose, deleted. After it, garde must be tested before any member is read,
    // detruite included.
    QPointer<FenGuides> const garde(this);
    bool const accepte = DialogueImpressionGuides()(*imprimante, this);
    // The dialog's own loop may have closed the window.
    if (!garde || detruite || !accepte || !afficheurHtml)
        return;
    // The page is laid out for the paper at its own size, whatever the zoom
    // the user reads it at; that zoom comes back after.
    DGlissoirZoom *const glissoir = DonneGlissoirZoom();
    double const zoom = glissoir ? glissoir->DonneFacteurMultiplicatif() : afficheurHtml->DonneZoom();
    // Updates are held back while the zoom goes to 1.0 and back, so the user does not see the page
    // jump. They must be allowed again on the way out, or the window would stay frozen.
    setUpdatesEnabled(false);
    afficheurHtml->Zoom(1.0);
    // The raw pointer is taken before the unique_ptr is moved, as imprimante is null afterwards.
    // The list imprimantes keeps the printer beyond this call, for printing that still refers to
    // it.
    QPrinter *const cible = imprimante.get();
    imprimantes.push_back(std::move(imprimante));
    ++nbImpressions;
    ImpressionVueGuides()(*cible, *afficheurHtml);
    afficheurHtml->Zoom(zoom);
    setUpdatesEnabled(true);
}

void FenGuides::PriseBasculePanneaux()
{
    DMenuOuvrageMinimale *barre = DonneBarreTitre();
    DMenuAvecOuvrages *menus = barre ? barre->DonneMenuBar() : nullptr;
    QAction *guides = menus ? menus->DonneAction(457) : nullptr;
    QAction *articles = menus ? menus->DonneAction(458) : nullptr;
    if (!guides || !articles)
        return;
    // The articles pane cannot go while the guides pane shows.
    if (guides->isChecked())
        articles->setChecked(true);
    articles->setEnabled(!guides->isChecked());
    QWidget *vue = afficheurHtml ? afficheurHtml->PreteMoiEnWidget() : nullptr;
    bool const avaitFocus = vue && vue->hasFocus();
    paneGuides->setVisible(guides->isChecked());
    paneArbres->setVisible(articles->isChecked());
    // Hiding the pane that has the focus makes Qt pass it to another widget, perhaps the article.
    // If the article got it that way, it is taken off again; a focus it had before is left alone.
    if ((guides->isChecked() || articles->isChecked()) && vue && !avaitFocus && vue->hasFocus())
        vue->clearFocus();
}

void FenGuides::PriseLanceGuide(int guide)
{
    Appli *appli = Appli::Instance();
    if (!appli)
        return;
    UniChaine const selection = DonneTexteSelectionne();
    // Guide 0 with text selected in the article means a search for that text. In the other cases
    // the guide is opened through the application, by the encoded identifier of its article.
    if (guide == 0 && !selection.EstVide()) {
        ChercheEtAffiche(selection, ctrlGuides->DonneLangue());
        return;
    }
    IdArticle const id = DonneIdentArticleGuide(guide, langue);
    appli->OuvreGuidesSurArticle(id.Encode(), 0, UniChaine());
}

void FenGuides::PriseRafraichisToi()
{
    PriseMetsAJourMenuTraductions();
    if (afficheurHtml)
        if (PrefsQt *prefs = PrefsQt::InstanceSiExiste())
            afficheurHtml->PreteMoiEnWidget()->PrendsPoliceParDefaut(prefs->DonnePolice(10), false);
}

void FenGuides::PriseZoom(double facteur)
{
    if (afficheurHtml)
        afficheurHtml->Zoom(facteur);
}

void FenGuides::PriseAjusteMenuContextuelDesOuvrages()
{
    DMenuOuvrageMinimale *barre = DonneBarreTitre();
    DMenuAvecOuvrages *menus = barre ? barre->DonneMenuBar() : nullptr;
    if (!menus)
        return;
    // The selection is stored in the action as the menu opens, because the command runs later and
    // reads it from there, in case 461 of PriseActionMenu.
    if (QAction *chercher = ActionFenetre(461))
        chercher->setData(QString(DonneTexteSelectionne()));
    menus->MetsMenuContextuelOuvrages(menuContextuel);
}

void FenGuides::PriseAfficheMenuContextuel(QContextMenuEvent *evenement)
{
    if (detruite || !menuContextuel || !evenement)
        return;
    menuContextuel->popup(evenement->globalPos());
}

void FenGuides::PriseWidgetRechercheFermay()
{
    if (afficheurHtml)
        afficheurHtml->CallbackNettoyerRecherche();
}

UniChaine FenGuides::DonneTexteSelectionne()
{
    return afficheurHtml ? afficheurHtml->DonneSelectionTexte() : UniChaine();
}

// ---- Links ----

void FenGuides::PriseUnLienInterneEstCliquay(QUrl const &url)
{
    // The kind of link is decided by ClasseLienArticleGuide alone; this method carries it out.
    // Kinds that lead nowhere are written to the log and leave the page as it is.
    LienArticleGuide const lien = ClasseLienArticleGuide(url, QString(DonneDossierPagesGuides(langue)));
    switch (lien.genre) {
    case LienArticleGuide::kInterne: {
        ParametresLien const parametres =
            InterpreterQueryString(url.toString(QUrl::FullyEncoded).section(QLatin1Char('?'), 1).toStdString(), true);
        TypeAction const action = TypeActionAvecParametres(parametres);
        if (action == kActionAucune) {
            JournaliseGuides(QStringLiteral("Lien sans action connue"));
            return;
        }
        if (Appli *appli = Appli::Instance())
            appli->TraiteLienInterne(action, parametres);
        return;
    }
    case LienArticleGuide::kArticle: {
        // The name is looked for in the current language first, so an article that exists in both
        // opens without a switch. TrouveNoArticle gives a number above 0 when it finds the
        // article.
        for (eLangue l : {langue, AutreLangue(langue)}) {
            ArborescenceGuide *arbre = Arbre(l);
            int const numero = arbre ? arbre->TrouveNoArticle(lien.nomArticle) : 0;
            if (numero > 0) {
                if (l != langue)
                    ChangeLangue(l, true);
                AfficheArticleNumero(numero);
                return;
            }
        }
        JournaliseGuides(QStringLiteral("Lien vers un article inconnu : %1").arg(QString(lien.nomArticle)));
        return;
    }
    case LienArticleGuide::kNavigateur:
        RoutinesGeneralesQt::LanceFureteurExterne(DonneContexteLocalisationApplication(), DonneLocaleApplication(),
                                                  url.toString(QUrl::FullyEncoded), QString());
        return;
    case LienArticleGuide::kIgnore:
        JournaliseGuides(QStringLiteral("Lien ignoré (schéma %1)").arg(url.scheme()));
        return;
    }
}

void FenGuides::PriseLienDoubleCliquay(QString const &texte)
{
    if (texte.trimmed().isEmpty())
        return;
    ChercheEtAffiche(UniChaine(texte.trimmed()), ctrlGuides->DonneLangue());
}

// ---- Keys ----

void FenGuides::keyReleaseEvent(QKeyEvent *evenement)
{
    // The menu and the tooltips say what a click does with Alt as it is now.
    if (evenement->key() == Qt::Key_Alt || evenement->key() == Qt::Key_AltGr) {
        PriseMetsAJourMenuTraductions();
        basculeLangue->update();
    }
    FenModuleQt::keyReleaseEvent(evenement);
}

void FenGuides::keyPressEvent(QKeyEvent *evenement)
{
    int const touche = evenement->key();
    if (touche == Qt::Key_Alt || touche == Qt::Key_AltGr) {
        PriseMetsAJourMenuTraductions();
        basculeLangue->update();
    }
    // Escape and Backspace, when they reach the window and not the field, clear the search text
    // without starting a search and put the cursor in the field.
    if (touche == Qt::Key_Escape || touche == Qt::Key_Backspace) {
        MetsTexteChamp(QString());
        champRecherche->setFocus();
        evenement->accept();
        return;
    }
    if (touche == Qt::Key_Return || (touche == Qt::Key_Enter && !listeRecherche->isVisible())) {
        if (listeRecherche->isVisible())
            listeRecherche->hide();
        else
            PriseAfficheMenuRecherche();
        evenement->accept();
        return;
    }
    if (touche == Qt::Key_Up || touche == Qt::Key_Down) {
        // The arrows serve the popup if it is open. Otherwise the event is marked as ignored, so
        // that it can go on to whoever else wants it.
        if (listeRecherche->isVisible()) {
            QApplication::sendEvent(listeRecherche, evenement);
            evenement->accept();
        } else {
            evenement->ignore();
        }
        return;
    }
    QString const texte = evenement->text();
    // A printable character typed outside the field starts a new search with it: the field takes
    // the focus and its old text is replaced. Control combinations, Delete and spaces are kept
    // out, as they are commands or movements and not the start of a word.
    if (!texte.isEmpty() && touche != Qt::Key_Delete && !(evenement->modifiers() & Qt::ControlModifier) &&
        !texte.front().isSpace() && texte.front().isPrint()) {
        champRecherche->setFocus();
        if (QLineEdit *ligne = champRecherche->lineEdit())
            ligne->setText(texte);
        evenement->accept();
        return;
    }
    FenModuleQt::keyPressEvent(evenement);
}

// Sees the events of the field, the popup, the lists, the trees and the article before they do.
// True means the event is dealt with and its target never gets it. The order matters: the Tab
// handling for screen readers must come before the general handling of keys typed in the article.
bool FenGuides::eventFilter(QObject *objet, QEvent *evenement)
{
    if (detruite)
        return false;
    QLineEdit *ligne = champRecherche ? champRecherche->lineEdit() : nullptr;
    // The line edit may be null, and so may objet; testing ligne first keeps a null from matching
    // a null.
    bool const surChamp = objet == champRecherche || (ligne && objet == ligne);
    bool const surVue = afficheurHtml && afficheurHtml->EstCeWebView(objet);
    QWidget *widgetVue = afficheurHtml ? afficheurHtml->PreteMoiEnWidget() : nullptr;

    // With a screen reader, Tab and Backtab walk the panes: guides list,
    // article tree, article.
    if (evenement->type() == QEvent::KeyPress && AccessibiliteOuvrages::EstActive()) {
        auto *touche = static_cast<QKeyEvent *>(evenement);
        QWidget *liste = DonneListeGuidesCourante();
        QWidget *arbre = DonneArbreCourant();
        QWidget *cible = nullptr;
        if (touche->key() == Qt::Key_Tab && objet == liste)
            cible = arbre;
        else if (touche->key() == Qt::Key_Tab && objet == arbre)
            cible = widgetVue;
        else if (touche->key() == Qt::Key_Backtab && objet == arbre)
            cible = liste;
        else if (touche->key() == Qt::Key_Backtab && surVue)
            cible = arbre;
        if (cible) {
            cible->setFocus(touche->key() == Qt::Key_Tab ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }

    // Keys typed in the article: the view keeps its own (moving, paging,
    // space), the others reach the window, which starts a search with them.
    if (surVue && evenement->type() == QEvent::KeyPress) {
        auto *touche = static_cast<QKeyEvent *>(evenement);
        switch (touche->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Space:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Right:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: break;
        default:
            touche->ignore();
            // The window's handler is called directly and true returned, so the key is handled
            // once: the view would otherwise act on it as well. Alt goes this way too, which keeps
            // the tooltips of the language buttons up to date.
            keyPressEvent(touche);
            return true;
        }
    }
    // A name for screen readers as the article takes the focus.
    if (surVue && evenement->type() == QEvent::FocusIn && AccessibiliteOuvrages::EstActive() && widgetVue) {
        int numero = 0;
        UniChaine nom;
        UniChaine xml;
        ctrlGuides->DonneContenuPage(numero, nom, xml);
        QString const texte = QString(DonneTexteAccessibleArticle(xml)).left(32768);
        if (widgetVue->accessibleName() != texte) {
            widgetVue->setAccessibleName(texte);
            AccessibiliteOuvrages::Annonce(widgetVue, QAccessible::NameChanged);
        }
    }
    // Ctrl and the wheel over the article zoom it.
    if (surVue && evenement->type() == QEvent::Wheel) {
        auto *roulette = static_cast<QWheelEvent *>(evenement);
        if (roulette->modifiers() & Qt::ControlModifier) {
            if (DGlissoirZoom *glissoir = DonneGlissoirZoom())
                glissoir->PriseIncrementeValeurGlissoirParLaRoulette(roulette->angleDelta().y());
            // Swallowed even without a zoom slider, so that the article does not scroll while Ctrl
            // is held.
            return true;
        }
    }
    // A text dropped on the search field only fills it.
    if (surChamp && evenement->type() == QEvent::DragEnter) {
        auto *entree = static_cast<QDragEnterEvent *>(evenement);
        if (entree->mimeData() && entree->mimeData()->hasText()) {
            entree->acceptProposedAction();
            if (ligne)
                ligne->selectAll();
            return true;
        }
        return false;
    }
    if (surChamp && evenement->type() == QEvent::Drop) {
        auto *depot = static_cast<QDropEvent *>(evenement);
        if (depot->mimeData() && depot->mimeData()->hasText() && ligne) {
            // One line of a reasonable length: a whole document is no search.
            QString const texte = depot->mimeData()->text().section(QLatin1Char('\n'), 0, 0).left(256);
            // The signal is cut while the text is set, so no search starts and no popup opens; the
            // user can still change the words and press Return.
            DeconnecteChampRecherche();
            ligne->setText(texte);
            ConnecteChampRecherche();
            depot->acceptProposedAction();
        }
        return true;
    }
    if (surChamp && evenement->type() == QEvent::KeyPress) {
        auto *touche = static_cast<QKeyEvent *>(evenement);
        switch (touche->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (listeRecherche->isVisible())
                QApplication::sendEvent(listeRecherche, touche);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            bool const vide = !ligne || ligne->text().isEmpty();
            // With text and an open popup, the current row is chosen. With a closed popup, Return
            // opens it. With an empty field, an open list of recent searches gets the key itself,
            // or is closed if no row is current.
            if (!vide && listeRecherche->isVisible())
                PriseResultatRechercheSelectionnay(listeRecherche->currentIndex());
            else if (vide && listeRecherche->isVisible() && !listeRecherche->currentIndex().isValid())
                listeRecherche->hide();
            else if (!listeRecherche->isVisible())
                PriseAfficheMenuRecherche();
            else
                QApplication::sendEvent(listeRecherche, touche);
            touche->accept();
            return true;
        }
        // The popup closes, but the key is not swallowed: it goes on to the handling below.
        case Qt::Key_Escape: listeRecherche->hide(); break;
        default: break;
        }
    }
    if (objet == listeRecherche && evenement->type() == QEvent::KeyPress) {
        auto *touche = static_cast<QKeyEvent *>(evenement);
        int const k = touche->key();
        // Keys typed while the popup has the focus go to the field, apart from Return, Enter and
        // the arrows. These are the very keys that the field sends to the popup; if one key were
        // sent both ways, it would bounce between them without end.
        if (k != Qt::Key_Return && k != Qt::Key_Enter && k != Qt::Key_Up && k != Qt::Key_Down) {
            if (ligne)
                QApplication::sendEvent(ligne, touche);
            return true;
        }
    }
    if (evenement->type() == QEvent::KeyPress && !surChamp) {
        // The model tells the article trees from the guide lists and the popup, which are tree
        // views too. In an article tree, plain Up and Down open the neighbouring article instead
        // of just moving the highlight.
        if (auto *arbre = qobject_cast<QTreeView *>(objet); arbre && qobject_cast<ArbreGuideModele *>(arbre->model())) {
            auto *touche = static_cast<QKeyEvent *>(evenement);
            if ((touche->key() == Qt::Key_Up || touche->key() == Qt::Key_Down) && touche->modifiers() == Qt::NoModifier)
                if (AfficheArticleVoisin(touche->key() == Qt::Key_Down)) {
                    touche->accept();
                    return true;
                }
        }
    }
    return FenModuleQt::eventFilter(objet, evenement);
}

// ---- Drops ----

namespace {
QString const kFormatFavorisGuides = QStringLiteral("application/favorisGuides");
} // namespace

void FenGuides::dragEnterEvent(QDragEnterEvent *evenement)
{
    QMimeData const *donnees = evenement->mimeData();
    if (donnees && (donnees->hasFormat(kFormatFavorisGuides) || donnees->hasText()))
        evenement->acceptProposedAction();
}

void FenGuides::dropEvent(QDropEvent *evenement)
{
    QMimeData const *donnees = evenement->mimeData();
    if (!donnees)
        return;
    // The window's own format is tested before plain text, as a drag may carry both. A favourite
    // that cannot be opened is refused and its text is not searched instead.
    if (donnees->hasFormat(kFormatFavorisGuides)) {
        if (OuvreFavoriDepose(donnees->data(kFormatFavorisGuides)))
            evenement->acceptProposedAction();
        else
            evenement->ignore();
        return;
    }
    QString const texte = donnees->text().trimmed();
    if (texte.isEmpty())
        return;
    // A drop of a whole document searches its beginning only.
    ChercheEtAffiche(UniChaine(texte.left(256)), ctrlGuides->DonneLangue());
    evenement->acceptProposedAction();
}

// ---- Persistence ----

QPoint FenGuides::DonnePositionSauvegardee()
{
    PrefsQt *prefs = PrefsQt::InstanceSiExiste();
    // The fallback of -1 and 0 is the same as the default position in DonneClesGeometrie, with or
    // without stored preferences.
    if (!prefs)
        return QPoint(-1, 0);
    return QPoint(prefs->DonneValeur(UniChaine(kCleX), -1).toInt(), prefs->DonneValeur(UniChaine(kCleY), 0).toInt());
}

GeometrieFenetre FenGuides::DonneClesGeometrie(bool, bool ecranBasseResolution)
{
    GeometrieFenetre g;
    g.cleHauteur = QStringLiteral("fenetres_DPI/Guides/H");
    g.cleLargeur = QStringLiteral("fenetres_DPI/Guides/W");
    g.cleZoom = QStringLiteral("fenetres_DPI/Guides/Z");
    g.cleMaximisee = QStringLiteral("fenetres_DPI/Guides/max");
    g.x = -1;
    g.y = 0;
    // The first size depends on the screen: 1000 by 710 on a low-resolution one, 1082 by 788
    // otherwise. The position keys are not part of this structure; SauvegardePosition and
    // DonnePositionSauvegardee see to them.
    g.largeur = ecranBasseResolution ? 1000 : 1082;
    g.hauteur = ecranBasseResolution ? 710 : 788;
    g.maximisee = false;
    g.zoom = 33;
    return g;
}

void FenGuides::SauvegardePosition(QPoint position)
{
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste()) {
        prefs->MetsValeur(UniChaine(kCleX), position.x());
        prefs->MetsValeur(UniChaine(kCleY), position.y());
    }
}

void FenGuides::SauvegardeFenetre()
{
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste())
        prefs->MetsValeur(UniChaine(kCleSeparateur), separateurPrincipal->saveState());
    FenModuleQt::SauvegardeFenetre();
}

void FenGuides::RetablisFenetreEtSeparateur()
{
    // The window gets its size back first, so that the splitter then divides the final width.
    FenModuleQt::RetablisFenetre(true);
    QByteArray etat;
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste())
        etat = prefs->DonneValeur(UniChaine(kCleSeparateur)).toByteArray();
    // A state of another version or cut short is refused by the splitter:
    // the first start's sizes then.
    if (etat.isEmpty() || !separateurPrincipal->restoreState(etat))
        separateurPrincipal->setSizes({200, 270});
}

void FenGuides::closeEvent(QCloseEvent *evenement)
{
    // All is saved before the base class handles the close, since WA_DeleteOnClose lets an
    // accepted close delete the window.
    SauvegardeFenetre();
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste()) {
        QStringList recentes;
        // Stored in the controller's order, newest first. The constructor reads the list from its
        // end and so rebuilds the same order; change both together.
        for (UniChaine const &r : ctrlGuides->DonneRecherchesRecentes())
            recentes << QString(r);
        prefs->MetsValeur(UniChaine(kCleRecherchesRecentes), recentes);
    }
    // The popup is a window of its own on the screen, so it is hidden here and does not linger
    // after its parent has closed.
    listeRecherche->hide();
    FenModuleQt::closeEvent(evenement);
}

void FenGuides::MetsInfobullesBoutons()
{
    bool const simples = InfobullesSimplesGuides();
    // Builds the rich tooltip and strips its markup when plain ones are wanted. simples is
    // captured by value, so the setting is read once for all the buttons.
    auto const infobulle = [simples](int numero) {
        UniChaine texte = RoutinesGeneralesQt::DonneTexteRichePourInfobulle(DonneTexteInfobulle(numero), true);
        if (simples)
            texte.NettoieHTML();
        return QString(texte);
    };
    struct Rangee {
        QWidget *widget;
        int numero;
    } const rangees[] = {{boutonPrecedent, 2}, {boutonSuivant, 1}, {champRecherche, 9}, {boutonFavori, 24}};
    for (Rangee const &r : rangees)
        if (r.widget)
            r.widget->setToolTip(infobulle(r.numero));
    if (!simples)
        return;
    // The zoom control's own children keep their texts, without markup.
    if (DGlissoirZoom *const glissoir = DonneGlissoirZoom())
        for (QWidget *enfant : glissoir->findChildren<QWidget *>())
            if (!enfant->toolTip().isEmpty()) {
                UniChaine texte(enfant->toolTip());
                texte.NettoieHTML();
                enfant->setToolTip(QString(texte));
            }
}
