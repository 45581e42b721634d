/*
 * Runs the favourites window: a tree of lists on the left, split into a dictionaries section and a
 * guides section, and the rows of the current entry on the right. The tree's current entry drives
 * the rest: PriseChangeListe records its type and list for the language shown, and
 * RafraichisListeElements then sets the row count. The list model holds no text, so the delegate
 * asks DonneInfosElement for each row it paints. Edits go to the CtrlFavoris controller, whose
 * notification comes back through a receiver. History rows are copies of shared states that the
 * window owns and must release with Libere. Whatever replaces the contents refreshes the tree
 * before the rows, because the rows depend on the current entry.
 */
#include "Quorvel/guides-favourites/FenFavoris.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QPen>
#include <QCloseEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QSaveFile>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/ICApp.h"
#include "libguikit/style/DStyleProxy.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "libguikit/core/AccessibiliteQt.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/constants/IdentificationProduit.h"
#include "Quorvel/dictionaries/CtrlEtats.h"
#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "Quorvel/dictionaries/EtatGuides.h"
#include "Quorvel/guides-favourites/FenGuides.h"
#include "Quorvel/library-window/FenDictionnaires.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/shell-windows/DMenuAvecOuvrages.h"
#include "Quorvel/shell-windows/DMenuOuvrageMinimale.h"
#include "libappgui/gui/DMenu.h"
#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/settings/RoutinesFichiersQt.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/core/DControleBoutonsExclusifs.h"
#include "libguikit/core/DMiniSplitter.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"

namespace {

// The receiver registers and unregisters under this same name, so both calls must go on using the
// one constant.
constexpr char16_t kNotificationFavoris[] = u"ChangementDonneesFavorisNotification";
// SauvegardePosition writes these two keys and DonnePositionSauvegardee reads them. The width,
// height and maximised keys in DonneClesGeometrie share the same prefix.
constexpr char16_t kCleX[] = u"fenetres_DPI/FenFavoris/X";
constexpr char16_t kCleY[] = u"fenetres_DPI/FenFavoris/Y";
// DonneTailleLignes picks one of these two heights for all the rows at once. A favourite needs the
// taller row because its delegate can draw two lines of text; a change here moves the text
// positions computed in ListeFavorisDeleguay::paint.
constexpr int kHauteurHistorique = 28;
constexpr int kHauteurFavori = 50;

// The static lives inside the function, so it is built at the first call, and it is returned by
// reference so that MetsSelecteurFichier can replace it. It starts empty, which ChoisisFichier
// reads as "use Qt's own dialogs".
FenFavorisQt::SelecteurFichier &SelecteurFichiers()
{
    static FenFavorisQt::SelecteurFichier selecteur;
    return selecteur;
}

// An installed chooser replaces both dialogs, for saving and for opening. Qt's dialogs return an
// empty string when the user cancels, and both callers take an empty path as a cancellation.
QString ChoisisFichier(QWidget *parent, QString const &titre, QString const &dossier, QString const &filtre,
                       bool enregistrer)
{
    if (FenFavorisQt::SelecteurFichier const &selecteur = SelecteurFichiers())
        return selecteur(parent, titre, dossier, filtre, enregistrer);
    return enregistrer ? QFileDialog::getSaveFileName(parent, titre, dossier, filtre)
                       : QFileDialog::getOpenFileName(parent, titre, dossier, filtre);
}

// Returns a reference to the pointer itself, so that DonneInstance, LibereInstance and the
// window's destructor all read and write the same slot.
FenFavorisQt *&InstanceFavoris()
{
    static FenFavorisQt *instance = nullptr;
    return instance;
}

QString Texte(char const *texte) { return QString(UniChaine(TraduisTexteQuorvel(texte))); }

// A history shows states, not favourites: it has no ListeFavoris behind it. Hence the many tests
// on this function before a paste, an export, a reordering or a lookup in a list.
bool EstHistorique(int type)
{
    return type == FenFavorisQt::eHistoriqueDictionnaires || type == FenFavorisQt::eHistoriqueGuides;
}

// The family decides the tree section, the clipboard format and the window in which a favourite
// opens.
bool EstFamilleGuides(int type)
{
    return type == FenFavorisQt::eFavorisArticles || type == FenFavorisQt::eHistoriqueGuides ||
           type == FenFavorisQt::eListePersoArticles;
}

void JournaliseFavoris(QString const &texte)
{
    Journalisation::AjouteEntree(DJournalisation(u"Favoris"), NiveauInfo, texte.toUtf8().constData());
}

// A state's language; the reading may look the word up, so it runs on the
// window's own copy.
eLangue LangueEtat(EtatAbstrait *etat, ContextePerso const *perso, bool guides)
{
    // A guide's state carries its language, so this branch needs no personal context. A state of
    // another class gives Invalide, which matches neither language the window can show, and a
    // dictionary state read without a context ends the same way.
    if (guides) {
        auto const *g = dynamic_cast<EtatGuides const *>(etat);
        return g != nullptr ? g->IdArticle.langue : eLangue::Invalide;
    }
    return perso != nullptr ? etat->DonneLangue(*perso) : eLangue::Invalide;
}

// States are given back with Libere, not with delete. The vector is emptied afterwards, so a
// second call on it finds nothing to release.
void LibereEtats(std::vector<EtatAbstrait *> &etats)
{
    for (EtatAbstrait *e : etats)
        if (e != nullptr)
            e->Libere();
    etats.clear();
}

// The copies of a shared history's states of one language, the newest first.
std::vector<EtatAbstrait *> CopieHistorique(bool guides, eLangue langue, ContextePerso const *perso)
{
    std::vector<EtatAbstrait *> copies;
    Appli *appli = Appli::Instance();
    std::shared_ptr<CtrlEtats> const historique = appli ? appli->DonneCtrlBibliotheque(guides ? 1 : 0) : nullptr;
    if (!historique)
        return copies;
    historique->MemoriseEtatCourant();
    std::vector<EtatAbstrait *> tous;
    {
        // The lock covers the walk through the shared history and the cloning, nothing more. The
        // languages are read after it is dropped, on the copies, because that reading may look
        // words up.
        nbk::StVerrouilleDMutex verrou(&historique->DonneMutex());
        // The distinct pages seen, oldest first: what the history menu and
        // the saved history hold.
        for (EtatAbstrait const *e : historique->DonneRecents())
            if (e != nullptr)
                if (EtatAbstrait *copie = e->Clone())
                    tous.push_back(copie);
    }
    // Walking backwards turns the oldest-first order into newest first. Each copy has one of two
    // ends: it goes to the caller, who must release it, or it is released here. With A in French,
    // B in English and C in French, oldest first, a request for French returns C then A, and the
    // copy of B is released.
    for (auto it = tous.rbegin(); it != tous.rend(); ++it) {
        if (LangueEtat(*it, perso, guides) == langue)
            copies.push_back(*it);
        else
            (*it)->Libere();
    }
    return copies;
}

// Without an application object the answer is false. The copy, cut and paste commands give up when
// it is true.
bool AppelEntrantEnCours()
{
    ICApp *application = ICApp::Instance();
    return application != nullptr && application->AppelEntrantEnCours();
}

// When this function is set, startDrag hands it the drag's data and starts no real drag. It is
// empty by default.
std::function<void(QMimeData *)> &EnregistreurGlisser()
{
    static std::function<void(QMimeData *)> enregistreur;
    return enregistreur;
}

} // namespace

// The first two names mark the JSON of a selection, one per family, on the clipboard and in drags.
// The third is a mark whose value is read by DModeleListWidget::canDropMimeData: it tells the list
// view that the drag carries favourites.
char const kFormatFavorisDictionnaires[] = "application/favorisDictionnaires";
char const kFormatFavorisGuides[] = "application/favorisGuides";
char const kFormatListeFavoris[] = "application/listeFavoris";

// ---- FenFavoris ----

FenFavoris::FenFavoris(ContextePerso *contexte) : FenModuleQt(contexte), contexte(contexte) {}

FenFavoris::~FenFavoris() = default;

UniChaine FenFavoris::DonneMessageSuppressionArticle()
{
    return UniChaine(TraduisTexteQuorvel("Voulez-vous vraiment supprimer de la liste l’article sélectionné\u2009?"));
}

UniChaine FenFavoris::DonneMessageSuppressionArticles()
{
    return UniChaine(TraduisTexteQuorvel(
        "Voulez-vous vraiment supprimer de la liste l’ensemble des articles sélectionnés\u2009?"));
}

UniChaine FenFavoris::DonneMessageSuppressionElement()
{
    return UniChaine(TraduisTexteQuorvel("Voulez-vous vraiment supprimer de la liste l’élément sélectionné\u2009?"));
}

UniChaine FenFavoris::DonneMessageSuppressionElements()
{
    return UniChaine(TraduisTexteQuorvel(
        "Voulez-vous vraiment supprimer de la liste l’ensemble des éléments sélectionnés\u2009?"));
}

// Counts by copying the history and releasing the copies at once. Without an application or a
// personal context the languages cannot be read, and the result is 0.
int DonneNbEtatsHistoriquePourLangue(eLangue langue)
{
    Appli *appli = Appli::Instance();
    std::vector<EtatAbstrait *> copies =
        CopieHistorique(false, langue, appli != nullptr ? appli->DonneContextePerso() : nullptr);
    int const n = static_cast<int>(copies.size());
    LibereEtats(copies);
    return n;
}

bool OuvreFenetreFavoris(eLangue langue, int section)
{
    // Returns false when the application gives no favourites window. The section comes last, on
    // the tree that ChangeLangue and Affiche have just filled, so that their own reselection does
    // not undo it. A section outside 1 to 4 leaves the current entry as it was.
    Appli *appli = Appli::Instance();
    auto *fenetre = appli ? dynamic_cast<FenFavoris *>(appli->DonneFenModule(QorvDefs::kModuleFavoris, true)) : nullptr;
    if (fenetre == nullptr)
        return false;
    // The window shows French or English. Any other language gives way to the application's, and
    // if that is neither of the two, to French; ChangeLangue would otherwise ignore the request.
    if (langue != eLangue::Francais && langue != eLangue::Anglais)
        langue = Traductions::DonneLanguePourApplicationCourante();
    if (langue != eLangue::Francais && langue != eLangue::Anglais)
        langue = eLangue::Francais;
    fenetre->ChangeLangue(langue);
    fenetre->Affiche();
    fenetre->SelectionneSection(section);
    return true;
}

// ---- Delegates ----

namespace {

// A list's name as typed, without what no name shows: control characters
// (a tab or a line break pasted into the editor), halves of a character
// with no other half, and the spaces around it.
QString NomDeListeSaisi(QString const &texte)
{
    QString nom;
    nom.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        QChar const c = texte.at(i);
        // A character beyond 16 bits takes two code units. The pair is copied whole and the index
        // moves past its second half; without that the next turn would see the low half alone and
        // drop it.
        if (c.isHighSurrogate() && i + 1 < texte.size() && texte.at(i + 1).isLowSurrogate()) {
            nom.append(c);
            nom.append(texte.at(++i));
            continue;
        }
        // The surrogates that reach this test are lone halves, the pairs having been copied above.
        // A pasted "Mots", tab, "rares" followed by a space comes out as "Motsrares": the tab is
        // dropped, not replaced, and the trailing space goes with trimmed().
        if (c.isSurrogate() || c.category() == QChar::Other_Control)
            continue;
        nom.append(c);
    }
    return nom.trimmed();
}

} // namespace

// The delegates have no QObject parent because the window holds them as members and destroys them
// itself. A parent would try to delete them a second time.
ListeFavorisDeleguay::ListeFavorisDeleguay(FenFavorisQt *fenetre) : QStyledItemDelegate(nullptr), fenetre(fenetre) {}

void ListeFavorisDeleguay::paint(QPainter *peintre, QStyleOptionViewItem const &option, QModelIndex const &index) const
{
    // The style first draws the row with its text emptied, which gives the background, the
    // selection and the hover of the platform. The texts are then drawn by hand over it.
    QStyleOptionViewItem fond = option;
    initStyleOption(&fond, index);
    fond.text.clear();
    QStyle *style = fond.widget ? fond.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &fond, peintre, fond.widget);

    InfosElementFavori const infos = fenetre->DonneInfosElement(index.row());
    bool const choisi = (option.state & QStyle::State_Selected) != 0;
    QPalette const &palette = option.palette;
    QColor const couleurTexte = palette.color(choisi ? QPalette::HighlightedText : QPalette::Text);
    // Ten pixels go on each side and two above and below, so a 50-pixel favourite leaves a zone 46
    // pixels high and a 28-pixel history row one of 24.
    QRect const zone = option.rect.adjusted(10, 2, -10, -2);

    peintre->save();
    QFont gras = option.font;
    gras.setBold(true);
    QFontMetrics const mesureGras(gras);
    QFontMetrics const mesure(option.font);
    // The work's name keeps its full width on the right, with a gap of 10, and the title takes
    // what is left. In a zone 400 wide, a name 90 wide leaves 300 for the title. The floor at 0
    // covers a name wider than the row.
    int const largeurOuvrage = infos.nomOuvrage.isEmpty() ? 0 : mesure.horizontalAdvance(infos.nomOuvrage) + 10;
    int const largeurTexte = std::max(0, zone.width() - largeurOuvrage);
    // With two lines the title is centred in the upper half and moved down by 2; alone it is
    // centred in the full height. For a bold font 15 pixels high, a zone of 46 puts it (23 - 15) /
    // 2 + 2 = 6 pixels down, and a one-line zone of 24 puts it 4 pixels down.
    bool const deuxLignes = !infos.sousTitre.isEmpty() || !infos.texteDetail.isEmpty();
    int const hautLigne = deuxLignes ? zone.top() + (zone.height() / 2 - mesureGras.height()) / 2 + 2
                                     : zone.top() + (zone.height() - mesureGras.height()) / 2;

    peintre->setFont(gras);
    // A word of the personal dictionary takes the palette's link colour, except in a selected row,
    // where the highlighted text colour is the one meant to be read on the selection's background.
    peintre->setPen(infos.estMotDicoPerso && !choisi ? palette.color(QPalette::Link) : couleurTexte);
    QRect const rectTitre(zone.left(), hautLigne, largeurTexte, mesureGras.height());
    peintre->drawText(rectTitre, Qt::AlignLeft | Qt::AlignVCenter,
                      mesureGras.elidedText(infos.titre, Qt::ElideRight, rectTitre.width()));

    peintre->setFont(option.font);
    if (deuxLignes) {
        QColor gris = couleurTexte;
        if (!choisi)
            gris.setAlphaF(0.6f);
        peintre->setPen(gris);
        // The detail text wins over the subtitle when both exist. The short text then replaces
        // whichever was chosen if that one is too wide, and what still does not fit is cut with an
        // ellipsis below.
        QString second = infos.texteDetail.isEmpty() ? infos.sousTitre : infos.texteDetail;
        // The short category when the long one does not fit.
        if (mesure.horizontalAdvance(second) > largeurTexte && !infos.texteComplementaire.isEmpty())
            second = infos.texteComplementaire;
        // QRect::bottom() is the last row of pixels inside the rectangle, so adding 2 leaves one
        // blank pixel between the two lines.
        QRect const rectSecond(zone.left(), rectTitre.bottom() + 2, largeurTexte, mesure.height());
        peintre->drawText(rectSecond, Qt::AlignLeft | Qt::AlignVCenter,
                          mesure.elidedText(second, Qt::ElideRight, rectSecond.width()));
    }
    if (!infos.nomOuvrage.isEmpty()) {
        // The pen is set again because the second line may have left the faded grey in it.
        peintre->setPen(couleurTexte);
        peintre->drawText(zone, Qt::AlignRight | Qt::AlignVCenter, infos.nomOuvrage);
    }
    peintre->restore();
}

QSize ListeFavorisDeleguay::sizeHint(QStyleOptionViewItem const &option, QModelIndex const &index) const
{
    // The size comes from the model, which gives all rows the one size set by MetsTailleLignes.
    // The base computation is a fallback for an index with no such value.
    QVariant const taille = index.data(Qt::SizeHintRole);
    return taille.isValid() ? taille.toSize() : QStyledItemDelegate::sizeHint(option, index);
}

ArbreFavorisDeleguay::ArbreFavorisDeleguay(FenFavorisQt *fenetre) : QStyledItemDelegate(nullptr), fenetre(fenetre) {}

void ArbreFavorisDeleguay::paint(QPainter *peintre, QStyleOptionViewItem const &option, QModelIndex const &index) const
{
    // Ordinary entries keep the standard drawing. The section headers are drawn here in bold grey,
    // with no background of their own.
    if (!index.data(FenFavorisQt::RoleEntete).toBool()) {
        QStyledItemDelegate::paint(peintre, option, index);
        return;
    }
    peintre->save();
    QFont gras = option.font;
    gras.setBold(true);
    peintre->setFont(gras);
    peintre->setPen(QColor(0x80, 0x80, 0x80));
    peintre->drawText(option.rect.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data(Qt::DisplayRole).toString());
    peintre->restore();
}

void ArbreFavorisDeleguay::setModelData(QWidget *editeur, QAbstractItemModel *, QModelIndex const &index) const
{
    // The model is left untouched: a valid new name is announced by a signal, and the tree shows
    // it once the controller has renamed the list and the tree has been filled again. An editor of
    // another kind than a line edit is ignored.
    auto *ligne = qobject_cast<QLineEdit *>(editeur);
    int const type = index.data(FenFavorisQt::RoleTypeListe).toInt();
    // The built-in entries are not lists of the user: they never reach the
    // controller.
    if (ligne == nullptr || (type != FenFavorisQt::eListePersoMots && type != FenFavorisQt::eListePersoArticles))
        return;
    QString const ancien = index.data(Qt::DisplayRole).toString();
    QString const nouveau = NomDeListeSaisi(ligne->text());
    // Clearing the name, or leaving it as it was, ends the editing without a message.
    if (nouveau.isEmpty() || nouveau == ancien)
        return;
    // The controller numbers its two kinds of lists 0 for words and 1 for articles. These are not
    // the RoleTypeListe values, and the signal below carries this number.
    int const genre = type == FenFavorisQt::eListePersoArticles ? 1 : 0;
    CtrlFavoris *ctrl = DonneCtrlFavoris();
    if (ctrl == nullptr)
        return;
    eLangue const langue = fenetre->DonneLangueAffichee();
    // The clash is looked for here so that the user hears of it as soon as the editor closes.
    // PriseRenommeListe still handles a refusal from the controller, because it runs on a later
    // turn and the lists may have changed by then.
    if (ctrl->ContientListe(langue, UniChaine(nouveau), genre)) {
        emit SignalErreurListeRenommay(QString(FormateTexteQuorvel(
            "La liste «\u00a0{1}\u00a0» existe déjà. Veuillez choisir un autre nom.", UniChaine(nouveau))));
        return;
    }
    // Renaming rebuilds the tree, which must not happen while the view is
    // still committing this editor: the window renames on the next turn.
    emit SignalListeRenommay(genre, ancien, nouveau);
}

// ---- Notifications ----

ReceveurNotificationsFavoris::ReceveurNotificationsFavoris(QObject *parent) : QObject(parent)
{
    // The notification centre now knows this object by its address, so the destructor must
    // withdraw it under the same name before that address dies.
    GestionnaireNotifications::Instance()->AjouteReceveur(this, UniChaine(kNotificationFavoris));
}

ReceveurNotificationsFavoris::~ReceveurNotificationsFavoris()
{
    GestionnaireNotifications::Instance()->SupprimeReceveur(this, UniChaine(kNotificationFavoris));
}

// Turns the centre's call into a Qt signal. The name received is ignored, since the constructor
// registers for one notification alone.
void ReceveurNotificationsFavoris::RecoisNotification(UniChaine const &) { emit SignalRafraichissementFavoris(); }

// ---- The single window ----

FenFavorisQt *FenFavorisQt::DonneInstance(ContextePerso *contexte)
{
    // The context matters for the call that creates the window; later calls return the existing
    // window whatever context they pass.
    FenFavorisQt *&instance = InstanceFavoris();
    if (instance == nullptr)
        instance = new FenFavorisQt(contexte);
    return instance;
}

FenFavorisQt *FenFavorisQt::DonneInstanceSiExiste() { return InstanceFavoris(); }

void FenFavorisQt::LibereInstance()
{
    FenFavorisQt *&instance = InstanceFavoris();
    FenFavorisQt *fenetre = instance;
    // The slot is emptied before the deletion, so that code running during the destruction finds
    // no instance instead of a window half gone. The destructor also empties the slot, for a
    // window deleted by another route. With no window, deleting a null pointer does nothing.
    instance = nullptr;
    delete fenetre;
}

void FenFavorisQt::InscrisFabrique()
{
    Appli::InscrisFabriqueFenModule(QorvDefs::kModuleFavoris, [](Appli &appli) -> FenModule * {
        // Without a personal context or a favourites controller there is
        // nothing to show: the application falls back to its modules window.
        if (appli.DonneContextePerso() == nullptr || DonneCtrlFavoris() == nullptr)
            return nullptr;
        return DonneInstance(appli.DonneContextePerso());
    });
}

// ---- Construction ----

FenFavorisQt::FenFavorisQt(ContextePerso *contexte)
    : FenFavoris(contexte), iconeListeMots(QStringLiteral(":/Images/listeFavorisDictionnaires.png")),
      iconeListeArticles(QStringLiteral(":/Images/listeArticles.png")), deleguayListe(this), deleguayArbre(this)
{
    // The lists travel as shared pointers inside the tree items' data, under RoleListe, so their
    // type is made known to Qt's meta-type system first.
    qRegisterMetaType<std::shared_ptr<CtrlFavoris::ListeFavoris>>();
    setObjectName(QStringLiteral("FenFavoris"));
    setWindowTitle(QStringLiteral("%1 – %2").arg(Texte("Favoris"), QString(UniChaine(DonneNomProduit()))));

    CreeMenus();

    // The preference decides whether the two language buttons are visible. They are created in
    // both cases, because ChangeLangue sets the checked button without testing for them.
    bool const multilingue = contexte != nullptr && contexte->DonnePrefs().DonneEstMultilingue();
    std::vector<DControleBoutonsExclusifs::InfosBouton> infos(2);
    infos[0].etiquette = UniChaine(Texte("Français"));
    infos[0].identifiant = static_cast<int>(eLangue::Francais);
    infos[1].etiquette = UniChaine(Texte("Anglais"));
    infos[1].identifiant = static_cast<int>(eLangue::Anglais);
    for (auto &i : infos) {
        i.barreEnBas = true;
        i.couleurBarre = QPalette().color(QPalette::Highlight);
    }
    eLangue langueAppli = Traductions::DonneLanguePourApplicationCourante();
    // The favourites have two languages here: an application in any other language opens the
    // window in French.
    if (langueAppli != eLangue::Anglais)
        langueAppli = eLangue::Francais;
    langue = langueAppli;
    auto *centre = new QWidget(this);
    boutonsLangue = new DControleBoutonsExclusifs(infos, static_cast<int>(langueAppli), font(), centre);
    boutonsLangue->setObjectName(QStringLiteral("BoutonsLangueFavoris"));
    boutonsLangue->setVisible(multilingue);
    connect(boutonsLangue, &DControleBoutonsExclusifs::toggled, this, &FenFavorisQt::PriseBasculeLangueChangay,
            Qt::UniqueConnection);
    // The languages menu's "other language" carries the same keys: a second
    // shortcut would make both ambiguous, and neither would act.
    QKeySequence const touchesLangue(Qt::CTRL | Qt::SHIFT | Qt::Key_L);
    DMenuAvecOuvrages *menus = DonneBarreTitre() ? DonneBarreTitre()->DonneMenuBar() : nullptr;
    QAction *autreLangue = menus ? menus->DonneAction(206) : nullptr;
    if (autreLangue == nullptr || !autreLangue->shortcuts().contains(touchesLangue)) {
        auto *raccourciLangue = new QShortcut(touchesLangue, this);
        raccourciLangue->setContext(Qt::WindowShortcut);
        connect(raccourciLangue, &QShortcut::activated, this, &FenFavorisQt::PriseChangeLangue, Qt::DirectConnection);
    }

    // The tree of the left pane.
    arbreListes = new ArbreFavoris(centre);
    arbreListes->setObjectName(QStringLiteral("ListesFavoris"));
    arbreListes->setDefaultDropAction(Qt::MoveAction);
    arbreListes->setAcceptDrops(true);
    arbreListes->setDragDropMode(QAbstractItemView::DragDrop);
    arbreListes->setDragDropOverwriteMode(true);
    arbreListes->setMinimumWidth(125);
    arbreListes->setHeaderHidden(true);
    arbreListes->setUniformRowHeights(true);
    arbreListes->setAnimated(true);
    // The edit key, or a click on an entry already selected, opens the name editor. The "Favoris"
    // and "Historique" entries are made non-editable when created, so this concerns the user's
    // lists, which keep the editable flag a QStandardItem has by default.
    arbreListes->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    arbreListes->setItemDelegate(&deleguayArbre);
    arbreListes->installEventFilter(this);
    modeleArbre = new DModeleArbreFavoris(arbreListes, this);
    modeleArbre->invisibleRootItem()->setDropEnabled(false);
    arbreListes->setModel(modeleArbre);
    arbreListes->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(arbreListes, &QWidget::customContextMenuRequested, this,
            &FenFavorisQt::PriseAfficheMenuContextuelPanneauGauche, Qt::UniqueConnection);
    connect(modeleArbre, &DModeleArbreFavoris::SignalGlisserDeposerTerminay, this,
            &FenFavorisQt::PriseGlisserDeposerItemCourantDansListe, Qt::UniqueConnection);
    connect(arbreListes, &ArbreFavoris::SignalImportationListeFavoris, this,
            &FenFavorisQt::PriseImporterListeFavorisParDragDrop, Qt::UniqueConnection);
    connect(arbreListes, &ArbreFavoris::SignalDeplaceListeFavoris, this, &FenFavorisQt::PriseDeplaceListeFavoris,
            Qt::UniqueConnection);
    // Both rename signals leave the delegate while the view is closing its editor, so they are
    // queued to the next turn of the event loop. Joining two connection types with | gives an
    // integer, hence the cast back.
    connect(&deleguayArbre, &ArbreFavorisDeleguay::SignalListeRenommay, this, &FenFavorisQt::PriseRenommeListe,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
    connect(&deleguayArbre, &ArbreFavorisDeleguay::SignalErreurListeRenommay, this,
            &FenFavorisQt::PriseErreurRenommeListe,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
    // With WidgetShortcut the key acts when the tree itself has the focus. Delete can thus remove
    // a list here and rows in the right pane, and it still erases a character in an open name
    // editor, which is a child widget with its own focus.
    auto *supprimeListe = new QShortcut(QKeySequence(Qt::Key_Delete), arbreListes);
    supprimeListe->setContext(Qt::WidgetShortcut);
    connect(supprimeListe, &QShortcut::activated, this, &FenFavorisQt::PriseSupprimeListeSelectionnay);

    // The two headers are created once and stay; the rows under them are what the refreshes
    // change. With no item flags a header cannot be selected, dragged or dropped on, and
    // RoleEntete lets the delegate and the slots recognise it.
    auto section = [this](char const *texte) {
        auto *entree = new QStandardItem(Texte(texte));
        entree->setData(true, RoleEntete);
        entree->setFlags(Qt::NoItemFlags);
        modeleArbre->invisibleRootItem()->appendRow(entree);
        return entree;
    };
    entreeDictionnaires = section("Dictionnaires");
    entreeGuides = section("Guides");

    // The bottom bar of the left pane.
    boutonAjoutListe = new QToolButton(centre);
    boutonAjoutListe->setText(Texte("Ajouter une liste"));
    boutonAjoutListe->setObjectName(QStringLiteral("AjoutListe"));
    boutonAjoutListe->setIcon(QIcon(QStringLiteral(":/Images/DicoPerso/plus.svg")));
    boutonAjoutListe->setAutoRaise(true);
    boutonAjoutListe->setPopupMode(QToolButton::InstantPopup);
    boutonAjoutListe->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto *menuAjout = new DMenu(this);
    menuAjout->addAction(Texte("de mots"), this, &FenFavorisQt::PriseAjouterNouvelleListeMots);
    menuAjout->addAction(Texte("d’articles"), this, &FenFavorisQt::PriseAjouterNouvelleListeArticles);
    menuAjout->addSeparator();
    menuAjout->addAction(Texte("Importer..."), this, &FenFavorisQt::PriseImporterListeFavoris);
    boutonAjoutListe->setMenu(menuAjout);
    auto *barreBas = new QHBoxLayout;
    barreBas->setContentsMargins(7, 0, 0, 7);
    barreBas->setSpacing(0);
    barreBas->setAlignment(Qt::AlignLeft);
    barreBas->addWidget(boutonAjoutListe);

    panneauGauche = new QFrame(centre);
    panneauGauche->setObjectName(QStringLiteral("PanneauGauche"));
    auto *dispositionGauche = new QVBoxLayout(panneauGauche);
    dispositionGauche->setContentsMargins(0, 0, 0, 0);
    dispositionGauche->setSpacing(0);
    auto *dispositionLangue = new QHBoxLayout;
    dispositionLangue->setContentsMargins(13, 13, 9, 7);
    dispositionLangue->setAlignment(Qt::AlignLeft);
    dispositionLangue->addWidget(boutonsLangue);
    dispositionGauche->addLayout(dispositionLangue);
    dispositionGauche->addWidget(arbreListes);
    dispositionGauche->addLayout(barreBas);

    // The header of the right pane.
    etiquetteImage = new QLabel(centre);
    etiquetteImage->setFixedSize(32, 32);
    etiquetteImage->setScaledContents(true);
    etiquetteTitre = new QLabel(centre);
    etiquetteTitre->setObjectName(QStringLiteral("TitrePanneauFavoris"));
    QFont policeTitre = etiquetteTitre->font();
    policeTitre.setBold(true);
    policeTitre.setPixelSize(25);
    etiquetteTitre->setFont(policeTitre);
    etiquetteTitre->setAlignment(Qt::AlignBottom | Qt::AlignLeft);
    etiquetteCompteur = new QLabel(centre);
    etiquetteCompteur->setObjectName(QStringLiteral("CompteurPanneauFavoris"));
    etiquetteCompteur->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto *blocTitre = new QFrame(centre);
    auto *dispositionTitre = new QVBoxLayout(blocTitre);
    dispositionTitre->setContentsMargins(0, 0, 0, 0);
    dispositionTitre->setSpacing(0);
    dispositionTitre->addWidget(etiquetteTitre);
    dispositionTitre->addWidget(etiquetteCompteur);
    // These three menus have no parent, so the destructor deletes them by hand. Two of them are
    // emptied and filled again each time they open, and the options menu each time the selection
    // or the contents change.
    menuOptions = new DMenu(nullptr);
    menuListe = new DMenu(nullptr);
    menuPanneauGauche = new DMenu(nullptr);
    boutonOptions = new QToolButton(centre);
    boutonOptions->setObjectName(QStringLiteral("OptionsFavoris"));
    boutonOptions->setIcon(QIcon(QStringLiteral(":/Images/DicoPerso/ellipsis.circle.svg")));
    boutonOptions->setText(QStringLiteral("..."));
    boutonOptions->setAutoRaise(true);
    boutonOptions->setFixedSize(32, 32);
    boutonOptions->setIconSize(QSize(24, 24));
    boutonOptions->setAccessibleName(Texte("Plus"));
    boutonOptions->setPopupMode(QToolButton::InstantPopup);
    boutonOptions->setMenu(menuOptions);
    boutonOptions->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    auto *entete = new QHBoxLayout;
    entete->setContentsMargins(15, 0, 15, 0);
    entete->addWidget(etiquetteImage);
    entete->addSpacing(15);
    entete->addWidget(blocTitre);
    entete->addStretch();
    entete->addSpacing(40);
    entete->addWidget(boutonOptions);

    // The list view.
    listeElements = new DListWidget(this, centre);
    listeElements->setObjectName(QStringLiteral("ListeDescriptionFavoris"));
    listeElements->setAcceptDrops(true);
    listeElements->setDragDropMode(QAbstractItemView::DragDrop);
    listeElements->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    listeElements->setSelectionMode(QAbstractItemView::ExtendedSelection);
    listeElements->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every row has the same size at a given moment, so the view may measure one row for all. A
    // row with a size of its own would break this promise.
    listeElements->setUniformItemSizes(true);
    listeElements->setItemDelegate(&deleguayListe);
    modeleListe = new DModeleListWidget(listeElements);
    modeleListe->MetsFenetre(this);
    // Setting the model gives the view its selection model. The connection to selectionChanged
    // further down must therefore come after this line, and a new model set later would need a new
    // connection.
    listeElements->setModel(modeleListe);
    listeElements->installEventFilter(this);
    connect(listeElements, &QAbstractItemView::doubleClicked, this, &FenFavorisQt::PriseDoubleClic,
            Qt::UniqueConnection);
    connect(listeElements, &QAbstractItemView::clicked, this, &FenFavorisQt::PriseItemSelectionnay,
            Qt::UniqueConnection);
    connect(listeElements, &DListWidget::SignalDeplacementItems, this, &FenFavorisQt::PriseDeplacementItems,
            Qt::UniqueConnection);
    listeElements->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(listeElements, &QWidget::customContextMenuRequested, this,
            &FenFavorisQt::PriseAfficheMenuContextuelListes, Qt::UniqueConnection);
    auto *supprime = new QShortcut(QKeySequence(Qt::Key_Delete), listeElements);
    supprime->setContext(Qt::WidgetShortcut);
    connect(supprime, &QShortcut::activated, this, &FenFavorisQt::PriseDemandeSuppressionItemsSelectionnes);
    // Ctrl+Delete goes straight to the removal, while Delete alone goes through the confirmation
    // first.
    auto *supprimeSansQuestion = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), listeElements);
    supprimeSansQuestion->setContext(Qt::WidgetShortcut);
    connect(supprimeSansQuestion, &QShortcut::activated, this, &FenFavorisQt::PriseSupprimeItemsSelectionnes);
    // The options menu follows the selection, whatever changed it.
    connect(listeElements->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { RemplisMenuOptions(); });

    panneauDroit = new QFrame(centre);
    panneauDroit->setObjectName(QStringLiteral("PanneauDroit"));
    panneauDroit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    panneauDroit->setMinimumWidth(450);
    auto *dispositionDroite = new QVBoxLayout(panneauDroit);
    dispositionDroite->setContentsMargins(0, 0, 0, 0);
    dispositionDroite->setSpacing(0);
    if (DMenuOuvrageMinimale *barre = DonneBarreTitre())
        dispositionDroite->addWidget(barre);
    dispositionDroite->addSpacing(5);
    dispositionDroite->addLayout(entete);
    dispositionDroite->addSpacing(10);
    dispositionDroite->addWidget(listeElements);

    separateur = new DMiniSplitter(centre);
    separateur->addWidget(panneauGauche);
    separateur->addWidget(panneauDroit);
    // The two widths add up to the initial window width of 805. With stretch factors 0 and 1,
    // widening the window widens the right pane and leaves the tree as it was.
    separateur->setSizes({200, 605});
    separateur->setStretchFactor(0, 0);
    separateur->setStretchFactor(1, 1);
    auto *disposition = new QVBoxLayout(centre);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(separateur);
    setCentralWidget(centre);
    resize(805, 520);
    setMinimumSize(600, 400);

    // The receiver is created once both panes exist, since a refresh it asks for reads the tree,
    // the labels and the list model.
    receveur = new ReceveurNotificationsFavoris(this);
    connect(receveur, &ReceveurNotificationsFavoris::SignalRafraichissementFavoris, this,
            &FenFavorisQt::PriseRafraichissementFavoris);

    if (DMenuOuvrageMinimale *barre = DonneBarreTitre())
        MetsWidgetsZoneTitre({barre});
    InitialiseCadreFenetre();
}

FenFavorisQt::~FenFavorisQt()
{
    // When LibereInstance runs the deletion the slot is already null and this test fails. It
    // serves a window destroyed in any other way, which would leave a dangling pointer there.
    if (InstanceFavoris() == this)
        InstanceFavoris() = nullptr;
    // The receiver goes first, so that no change announced during the
    // destruction reaches a half-destroyed window.
    delete receveur;
    receveur = nullptr;
    // Taking the tree apart can change its current entry, and PriseChangeListe would then work on
    // widgets being destroyed.
    ConnecteChangementListe(false);
    // The delegates are members and die before the base class deletes the child views. The views
    // must let go of them first, or they would keep pointers to destroyed objects.
    arbreListes->setItemDelegate(nullptr);
    listeElements->setItemDelegate(nullptr);
    delete menuOptions;
    delete menuListe;
    delete menuPanneauGauche;
    // The history copies belong to the window, and the vectors hold plain pointers that release
    // nothing by themselves.
    LibereEtats(historiqueDictionnaires);
    LibereEtats(historiqueGuides);
}

void FenFavorisQt::CreeMenus()
{
    // An existing title bar ends the method, so a second call adds no second bar and no second set
    // of menus.
    if (DonneBarreTitre() != nullptr)
        return;
    auto *barre = new DMenuOuvrageMinimale(contexte, this, false);
    MetsBarreTitre(barre);
    if (DMenuAvecOuvrages *menus = barre->DonneMenuBar()) {
        for (auto [cle, mode] : {std::pair{1, 1}, {4, 1}, {5, 1}, {100, 2}, {101, 1}, {0, 1}})
            menus->CreeMenuFenetre(cle, this, mode);
        if (QAction *ajout = menus->DonneAction(443))
            ajout->setEnabled(false);
    }
    ConnecteMenus();
}

void FenFavorisQt::MetsAJourActionsLangue()
{
    // Brings the menu's check marks in line with the language shown. Numbers 203 and 204 are the
    // ones PriseActionMenu turns into French and English. Without the multilingual preference, or
    // without a menu bar, there is nothing to set.
    if (contexte == nullptr || !contexte->DonnePrefs().DonneEstMultilingue())
        return;
    DMenuOuvrageMinimale *barre = DonneBarreTitre();
    DMenuAvecOuvrages *menus = barre ? barre->DonneMenuBar() : nullptr;
    if (menus == nullptr)
        return;
    if (QAction *a = menus->DonneAction(205))
        a->setVisible(false);
    if (QAction *a = menus->DonneAction(203); a != nullptr && langue == eLangue::Francais)
        a->setChecked(true);
    if (QAction *a = menus->DonneAction(204); a != nullptr && langue == eLangue::Anglais)
        a->setChecked(true);
}

QPoint FenFavorisQt::DonnePositionSauvegardee()
{
    // An x of -1 stands for "no saved position", and it is also the default when the key is
    // absent. Both values must read as integers: if one fails, the pair is dropped, so that half a
    // position is not used.
    PrefsQt *prefs = PrefsQt::InstanceSiExiste();
    if (!prefs)
        return QPoint(-1, 0);
    // A value of another type reads as no saved position.
    bool xLu = false;
    bool yLu = false;
    int const y = prefs->DonneValeur(UniChaine(kCleY), 0).toInt(&yLu);
    int const x = prefs->DonneValeur(UniChaine(kCleX), -1).toInt(&xLu);
    return xLu && yLu ? QPoint(x, y) : QPoint(-1, 0);
}

GeometrieFenetre FenFavorisQt::DonneClesGeometrie(bool, bool)
{
    // The two arguments do not count: the same keys and defaults serve in all cases. The default
    // size repeats the constructor's 805 by 520, and the position comes through
    // DonnePositionSauvegardee with its own convention for a missing one.
    GeometrieFenetre g;
    g.cleLargeur = QStringLiteral("fenetres_DPI/FenFavoris/W");
    g.cleHauteur = QStringLiteral("fenetres_DPI/FenFavoris/H");
    g.cleMaximisee = QStringLiteral("fenetres_DPI/FenFavoris/max");
    g.largeur = 805;
    g.hauteur = 520;
    g.maximisee = false;
    QPoint const position = DonnePositionSauvegardee();
    g.x = position.x();
    g.y = position.y();
    return g;
}

void FenFavorisQt::SauvegardePosition(QPoint position)
{
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste()) {
        prefs->MetsValeur(UniChaine(kCleX), position.x());
        prefs->MetsValeur(UniChaine(kCleY), position.y());
    }
}

UniChaine FenFavorisQt::DonneTexteSelectionne()
{
    // Takes the headword of the first favourite the selection gives, which is not necessarily the
    // topmost row. Nothing selected gives an empty string.
    std::vector<FavoriPtr> const choisis = DonneFavorisSelectionnes();
    return choisis.empty() || !choisis.front() ? UniChaine() : choisis.front()->DonneVedette();
}

QMenu *FenFavorisQt::DonneMenuOptions() const { return menuOptions; }

QStandardItem *FenFavorisQt::DonneEntreeSection(int section) const
{
    // These numbers are those OuvreFenetreFavoris receives. The pointers are null until the first
    // filling of the tree, and both SelectionneSection and RendsCourante accept a null entry.
    switch (section) {
    case 1:
        return entreeFavorisMots;
    case 2:
        return entreeHistoriqueDictionnaires;
    case 3:
        return entreeFavorisArticles;
    case 4:
        return entreeHistoriqueGuides;
    default:
        return nullptr;
    }
}

// ---- Showing and closing ----

void FenFavorisQt::Affiche()
{
    // A hidden window ignores the change notifications, so its contents may be out of date. The
    // tree and the rows are filled again here, before the base class shows the window.
    RetablisFenetre(false);
    RafraichisTout();
    FenFavoris::Affiche();
}

bool FenFavorisQt::Ferme(bool) { return close(); }

void FenFavorisQt::closeEvent(QCloseEvent *evenement)
{
    // The geometry is saved before the base class handles the closing.
    SauvegardeFenetre();
    FenFavoris::closeEvent(evenement);
}

bool FenFavorisQt::eventFilter(QObject *objet, QEvent *evenement)
{
    // The row width follows the view's width, so each resize recomputes it. The event goes on to
    // the base class in every case, since the view must still handle its own resize.
    if (objet == listeElements && evenement->type() == QEvent::Resize && modeleListe != nullptr)
        modeleListe->MetsTailleLignes(DonneTailleLignes());
    return FenFavoris::eventFilter(objet, evenement);
}

// ---- Language ----

void FenFavorisQt::ChangeLangue(eLangue l)
{
    if (l != eLangue::Francais && l != eLangue::Anglais)
        return;
    langue = l;
    {
        // Checking the button emits the signal that leads back here through
        // PriseBasculeLangueChangay. Blocking it keeps a change made from the menu or the shortcut
        // from running twice.
        QSignalBlocker const bloque(boutonsLangue);
        boutonsLangue->MetsCochay(QVariant(static_cast<int>(l)), true);
    }
    // What was to be selected again belongs to the language being left. The tree comes next,
    // because it settles which list is current, and the rows after it.
    favorisAReselectionner.clear();
    rangsAReselectionner.clear();
    RafraichisArbre();
    RafraichisListeElements();
    MetsAJourActionsLangue();
}

void FenFavorisQt::PriseChangeLangue() { ChangeLangue(langue == eLangue::Francais ? eLangue::Anglais : eLangue::Francais); }

void FenFavorisQt::PriseBasculeLangueChangay(bool coche)
{
    // A switch unchecks one button and checks the other. Acting on the checked one alone gives one
    // refresh per switch.
    if (coche)
        ChangeLangue(static_cast<eLangue>(boutonsLangue->DonneIdentifiantCochay().toInt()));
}

// ---- Contents ----

int FenFavorisQt::DonneTypeCourant() const
{
    // Each language remembers its own kind of entry, so switching to English and back returns to
    // where the user was. A language not yet visited starts on the favourite words.
    auto const it = typeParLangue.find(langue);
    return it != typeParLangue.end() ? it->second : eFavorisMots;
}

std::vector<FavoriPtr> FenFavorisQt::DonneFavorisListe(CtrlFavoris::ListeFavorisPtr const &liste) const
{
    std::vector<FavoriPtr> favoris;
    if (!liste)
        return favoris;
    ReglagesQuorvel *reglages = ReglagesQuorvel::Instance();
    // The order follows the alphabetical preference, and entries set aside by
    // RetireFavorisInconnus are then erased. The rows shown can thus be fewer than the list's
    // entries, so a row number is not a position in the list; PriseDeplacementItems has to convert
    // one into the other.
    favoris = liste->DonneFavoris(reglages != nullptr && reglages->DonneTriAlphabetiqueFavoris());
    favoris.erase(RetireFavorisInconnus(favoris.begin(), favoris.end()), favoris.end());
    return favoris;
}

void FenFavorisQt::RafraichisTout()
{
    RafraichisArbre();
    RafraichisListeElements();
}

void FenFavorisQt::RafraichisArbre()
{
    enReconstruction = true;
    // Inserting and removing rows moves the tree's current entry, and PriseChangeListe would
    // record each passing entry as the user's choice. The link is cut while the tree is filled,
    // then restored before the reselection so that this last change does reach the right pane. If
    // the current index ends up unchanged no signal comes, which is why RafraichisTout refreshes
    // the rows explicitly.
    ConnecteChangementListe(false);
    // The order of these calls fixes the rows of each section: "Favoris" is inserted at 0,
    // "Historique" at 1, and the user's lists follow from 2. DModeleArbreFavoris::canDropMimeData
    // counts on that 2.
    RemplisFavorisMots();
    RemplisHistoriqueDictionnaires();
    RemplisListesMots();
    RemplisFavorisArticles();
    RemplisHistoriqueGuides();
    RemplisListesArticles();
    ConnecteChangementListe(true);
    arbreListes->expandAll();
    ReselectionneListeCourante();
    enReconstruction = false;
}

void FenFavorisQt::ConnecteChangementListe(bool connecter)
{
    // The old link is dropped in both cases, so asking twice for a connection leaves one, and a
    // change of entry is handled once.
    if (connexionChangementListe)
        disconnect(connexionChangementListe);
    connexionChangementListe = {};
    if (connecter && arbreListes != nullptr)
        connexionChangementListe = connect(arbreListes->selectionModel(), &QItemSelectionModel::currentChanged, this,
                                           &FenFavorisQt::PriseChangeListe, Qt::UniqueConnection);
}

// In these six wrappers, and in the methods they call, false means the dictionaries family and
// true the guides.
void FenFavorisQt::RemplisFavorisMots() { RemplisFavorisDefaut(false); }
void FenFavorisQt::RemplisFavorisArticles() { RemplisFavorisDefaut(true); }
void FenFavorisQt::RemplisHistoriqueDictionnaires() { RemplisHistorique(false); }
void FenFavorisQt::RemplisHistoriqueGuides() { RemplisHistorique(true); }
void FenFavorisQt::RemplisListesMots() { RemplisListes(false); }
void FenFavorisQt::RemplisListesArticles() { RemplisListes(true); }

void FenFavorisQt::RemplisFavorisDefaut(bool guides)
{
    int const type = guides ? eFavorisArticles : eFavorisMots;
    // The selection is memorised while the rows and the vector behind them still agree:
    // DonneFavori reads that vector, which is emptied just below.
    if (DonneTypeCourant() == type)
        MemoriseSelection();
    std::vector<FavoriPtr> &affiches = guides ? favorisArticles : favorisMots;
    affiches.clear();
    CtrlFavoris *ctrl = DonneCtrlFavoris();
    CtrlFavoris::ListeFavorisPtr const liste =
        ctrl == nullptr ? nullptr : (guides ? ctrl->DonneFavorisGuides() : ctrl->DonneFavorisDictionnaires());
    // The built-in list is asked for without a language and can hold both, so the rows keep the
    // favourites of the language shown. For the user's lists, the controller does this choice when
    // it is given the language.
    for (FavoriPtr const &f : DonneFavorisListe(liste))
        if (f->langue == langue)
            affiches.push_back(f);
    // A reference to the member pointer, so the entry created here is remembered. It is made once
    // and reused afterwards; only its list and its count are renewed.
    QStandardItem *&entree = guides ? entreeFavorisArticles : entreeFavorisMots;
    if (entree == nullptr) {
        entree = new QStandardItem(QIcon(QStringLiteral(":/Images/listeFavoris.png")), Texte("Favoris"));
        entree->setEditable(false);
        entree->setDropEnabled(true);
        entree->setData(type, RoleTypeListe);
        (guides ? entreeGuides : entreeDictionnaires)->insertRow(0, entree);
    }
    entree->setData(QVariant::fromValue(liste), RoleListe);
    entree->setData(static_cast<int>(affiches.size()), RoleNbElements);
}

void FenFavorisQt::RemplisHistorique(bool guides)
{
    int const type = guides ? eHistoriqueGuides : eHistoriqueDictionnaires;
    if (DonneTypeCourant() == type)
        MemoriseSelection();
    std::vector<EtatAbstrait *> &etats = guides ? historiqueGuides : historiqueDictionnaires;
    // The previous copies are released before the vector receives new ones, otherwise they would
    // leak. From then on pointers to the old states are dead, which is why a history's selection
    // is remembered by row.
    LibereEtats(etats);
    etats = CopieHistorique(guides, langue, contexte);
    QStandardItem *&entree = guides ? entreeHistoriqueGuides : entreeHistoriqueDictionnaires;
    if (entree == nullptr) {
        entree = new QStandardItem(QIcon(guides ? QStringLiteral(":/Images/listeHistoriqueGuides.png")
                                                : QStringLiteral(":/Images/listeHistoriqueDictionnaires.png")),
                                   Texte("Historique"));
        entree->setEditable(false);
        entree->setDropEnabled(false);
        entree->setData(type, RoleTypeListe);
        (guides ? entreeGuides : entreeDictionnaires)->insertRow(1, entree);
    }
    entree->setData(static_cast<int>(etats.size()), RoleNbElements);
}

void FenFavorisQt::RemplisListes(bool guides)
{
    int const type = guides ? eListePersoArticles : eListePersoMots;
    if (DonneTypeCourant() == type)
        MemoriseSelection();
    QStandardItem *section = guides ? entreeGuides : entreeDictionnaires;
    // The entries of one type follow each other, so the first one and their number are enough to
    // remove them in one go. With rows "Favoris", "Historique", A and B, the first is 2 and the
    // number 2. "Favoris" and "Historique" have other types and stay in place.
    int premier = -1;
    int nombre = 0;
    for (int r = 0; r < section->rowCount(); ++r)
        if (section->child(r)->data(RoleTypeListe).toInt() == type) {
            if (premier < 0)
                premier = r;
            ++nombre;
        }
    if (premier >= 0)
        section->removeRows(premier, nombre);
    (guides ? favorisListesArticles : favorisListesMots).clear();
    if (CtrlFavoris *ctrl = DonneCtrlFavoris())
        for (CtrlFavoris::ListeFavorisPtr const &liste : ctrl->DonneListes(langue, guides ? 1 : 0))
            AjouteListe(liste, guides);
}

void FenFavorisQt::AjouteListe(CtrlFavoris::ListeFavorisPtr const &liste, bool guides)
{
    if (!liste)
        return;
    std::vector<FavoriPtr> favoris = DonneFavorisListe(liste);
    // The count is taken before the vector is moved into the table, since a moved-from vector no
    // longer tells it. The table's key is the list's name, the same text the tree entry shows, and
    // FavorisAffiches searches by that text.
    int const nombre = static_cast<int>(favoris.size());
    (guides ? favorisListesArticles : favorisListesMots)[liste->nom] = std::move(favoris);
    auto *entree = new QStandardItem(guides ? iconeListeArticles : iconeListeMots, QString(liste->nom));
    entree->setData(guides ? eListePersoArticles : eListePersoMots, RoleTypeListe);
    entree->setData(nombre, RoleNbElements);
    entree->setData(QVariant::fromValue(liste), RoleListe);
    (guides ? entreeGuides : entreeDictionnaires)->appendRow(entree);
}

std::vector<FavoriPtr> const *FenFavorisQt::FavorisAffiches() const
{
    // Points into the window's own vectors, so the result holds until the next refresh and must
    // not be kept. A history gives null, as does a user's list whose name is not in the table, and
    // callers treat null as no rows.
    switch (DonneTypeCourant()) {
    case eFavorisMots:
        return &favorisMots;
    case eFavorisArticles:
        return &favorisArticles;
    case eListePersoMots:
    case eListePersoArticles: {
        auto const &table = DonneTypeCourant() == eListePersoMots ? favorisListesMots : favorisListesArticles;
        auto const it = table.find(DonneNomListeCourante());
        return it != table.end() ? &it->second : nullptr;
    }
    default:
        return nullptr;
    }
}

int FenFavorisQt::DonneNbElements() const
{
    int const type = DonneTypeCourant();
    if (type == eHistoriqueDictionnaires)
        return static_cast<int>(historiqueDictionnaires.size());
    if (type == eHistoriqueGuides)
        return static_cast<int>(historiqueGuides.size());
    std::vector<FavoriPtr> const *favoris = FavorisAffiches();
    return favoris != nullptr ? static_cast<int>(favoris->size()) : 0;
}

UniChaine FenFavorisQt::DonneNomListeCourante() const
{
    // The name is the text of the tree's current entry. For a built-in entry it is its label, such
    // as "Favoris", which DonneListePourType ignores.
    QModelIndex const courant = arbreListes->currentIndex();
    return courant.isValid() ? UniChaine(courant.data(Qt::DisplayRole).toString()) : UniChaine();
}

UniChaine FenFavorisQt::DonneTitreListe() const
{
    switch (DonneTypeCourant()) {
    case eFavorisMots:
    case eFavorisArticles:
        return UniChaine(Texte("Favoris"));
    case eHistoriqueDictionnaires:
    case eHistoriqueGuides:
        return UniChaine(Texte("Historique"));
    case eListePersoMots:
    case eListePersoArticles:
        return DonneNomListeCourante();
    default:
        return UniChaine();
    }
}

UniChaine FenFavorisQt::DonneTexteCompteur() const
{
    int const type = DonneTypeCourant();
    // The range test relies on the order of the enumeration, from eFavorisMots to
    // eListePersoArticles; a new type must be placed between them to get a counter.
    if (type < eFavorisMots || type > eListePersoArticles)
        return UniChaine();
    // The count comes from the model, so MetsNbLignes must have run first, as it does in
    // RafraichisListeElements.
    int const c = modeleListe->rowCount();
    bool const elements = EstHistorique(type);
    if (c == 0)
        return UniChaine(Texte(elements ? "Aucun élément" : "Aucun favori"));
    // The plural form is chosen by the number, and the number then replaces the {1} mark: 1 gives
    // "1 favori" and 3 gives "3 favoris". Zero has its own wording above.
    QString const modele = LocaliserPourApplicationPluriel(
        elements ? ChaineLocalisablePluriel("{1} élément", "{1} éléments", "", "Quorvel")
                 : ChaineLocalisablePluriel("{1} favori", "{1} favoris", "", "Quorvel"),
        static_cast<uint64_t>(c));
    return UniChaine(QString(modele).replace(QStringLiteral("{1}"), QString::number(c)));
}

QSize FenFavorisQt::DonneTailleLignes() const
{
    // The scroll bar's width is taken off whether or not the bar is showing, so its appearance
    // does not change the row width. A view 605 wide with no margins and a 17-pixel bar gives rows
    // of 588.
    int const largeur = std::max(0, listeElements->width() - listeElements->contentsMargins().left() -
                                        listeElements->contentsMargins().right() -
                                        listeElements->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    return QSize(largeur, EstHistorique(DonneTypeCourant()) ? kHauteurHistorique : kHauteurFavori);
}

void FenFavorisQt::RafraichisListeElements()
{
    // The size and the number of rows come first: the counter text, the selection and the options
    // menu below all read the model's row count.
    modeleListe->MetsTailleLignes(DonneTailleLignes());
    modeleListe->MetsNbLignes(DonneNbElements());
    etiquetteTitre->setText(QString(DonneTitreListe()));
    etiquetteCompteur->setText(QString(DonneTexteCompteur()));
    QString image;
    switch (DonneTypeCourant()) {
    case eFavorisMots:
    case eFavorisArticles:
        image = QStringLiteral(":/Images/enteteListeFavoris.png");
        break;
    case eHistoriqueDictionnaires:
        image = QStringLiteral(":/Images/enteteListeHistoriqueDictionnaires.png");
        break;
    case eHistoriqueGuides:
        image = QStringLiteral(":/Images/enteteListeHistoriqueGuides.png");
        break;
    case eListePersoMots:
        image = QStringLiteral(":/Images/enteteListeFavorisDictionnaires.png");
        break;
    case eListePersoArticles:
        image = QStringLiteral(":/Images/enteteListeArticles.png");
        break;
    default:
        break;
    }
    etiquetteImage->setPixmap(image.isEmpty() ? QPixmap() : QPixmap(image));
    // The old selection is cleared because RetablisSelection adds to what is selected. It does so
    // here without scrolling, so a refresh does not move the user's view.
    DeselectionneElements();
    RetablisSelection(false);
    RemplisMenuOptions();
    // This cache is keyed by the favourites' addresses. Emptying it at each refill keeps a new
    // favourite, allocated where an old one was, from showing the text kept for that one.
    textesDetail.clear();
    // When the number of rows has not changed the model emits nothing, although the contents may
    // differ. The explicit update repaints them.
    listeElements->viewport()->update();
}

InfosElementFavori FenFavorisQt::DonneInfosElement(int rang)
{
    InfosElementFavori infos;
    int const type = DonneTypeCourant();
    // A row outside the model returns empty information. Its empty title is what
    // DModeleListWidget::data takes as nothing to read out.
    if (rang < 0 || rang >= modeleListe->rowCount())
        return infos;
    infos.type = type;
    if (EstHistorique(type)) {
        std::vector<EtatAbstrait *> const &etats =
            type == eHistoriqueDictionnaires ? historiqueDictionnaires : historiqueGuides;
        // The vector is checked as well as the model: between a refresh of the tree and that of
        // the rows, the model may still count more rows than there are states.
        if (static_cast<std::size_t>(rang) >= etats.size())
            return infos;
        EtatAbstrait *etat = etats[static_cast<std::size_t>(rang)];
        infos.titre = QString(etat->ChaineMot);
        infos.nomOuvrage = QString(etat->Ouvrage);
        // A category is read for dictionary states, and it needs the personal context. A guide's
        // history row keeps its subtitle empty and is drawn on one line.
        if (type == eHistoriqueDictionnaires && contexte != nullptr) {
            infos.sousTitre = QString(etat->DonneCategorieLongue(*contexte));
            infos.texteComplementaire = QString(etat->DonneCategorie(*contexte));
        }
        return infos;
    }
    FavoriPtr const f = DonneFavori(rang);
    if (!f)
        return infos;
    infos.titre = QString(f->DonneVedette());
    infos.sousTitre = QString(f->DonneSousTitre());
    infos.texteComplementaire = QString(f->DonneTexteComplementaire());
    infos.nomOuvrage = QString(f->DonneNomOuvrage());
    // The detail text is computed the first time a favourite is painted and reused for the next
    // paintings, until RafraichisListeElements empties the cache.
    auto it = textesDetail.find(f.get());
    if (it == textesDetail.end())
        it = textesDetail.emplace(f.get(), f->DonneInfobulle()).first;
    infos.texteDetail = QString(it->second);
    infos.estFavori = true;
    // The type is tested first because static_cast checks nothing by itself: on a favourite of
    // another class the field read would be meaningless.
    if (f->type == kFavoriMot)
        infos.estMotDicoPerso = static_cast<MotFavori const &>(*f).estMotDicoPerso;
    return infos;
}

FavoriPtr FenFavorisQt::DonneFavori(int rang) const
{
    // Only a row of the shown sequence names a favourite: a negative row, or
    // one past the end, gives none.
    int const type = DonneTypeCourant();
    if (rang < 0)
        return nullptr;
    if (EstHistorique(type)) {
        std::vector<EtatAbstrait *> const &etats =
            type == eHistoriqueDictionnaires ? historiqueDictionnaires : historiqueGuides;
        if (static_cast<std::size_t>(rang) >= etats.size() || contexte == nullptr)
            return nullptr;
        // A history row holds a state, so a favourite is built from it at each call. Two calls for
        // the same row give two distinct objects, which cannot be matched by address.
        return CreeFavoriPourEtat(*contexte, *etats[static_cast<std::size_t>(rang)]);
    }
    std::vector<FavoriPtr> const *favoris = FavorisAffiches();
    if (favoris == nullptr || static_cast<std::size_t>(rang) >= favoris->size())
        return nullptr;
    return (*favoris)[static_cast<std::size_t>(rang)];
}

std::vector<FavoriPtr> FenFavorisQt::DonneFavorisSelectionnes() const
{
    // For a history, the favourites its selected states give.
    std::vector<FavoriPtr> choisis;
    // The selection model returns the indexes in no sorted order, so the result does not follow
    // the rows from top to bottom. A caller that needs the first row must look for the lowest one,
    // as PriseDeplacementItems does.
    for (QModelIndex const &index : listeElements->selectionModel()->selectedIndexes())
        if (FavoriPtr f = DonneFavori(index.row()))
            choisis.push_back(std::move(f));
    return choisis;
}

int FenFavorisQt::DonneRangFavori(FavoriPtr const &favori) const
{
    std::vector<FavoriPtr> const *favoris = FavorisAffiches();
    // A history has no vector of favourites to search and gives 0. Elsewhere the search compares
    // pointers, and -1 means that this object is not among the rows.
    if (favoris == nullptr)
        return EstHistorique(DonneTypeCourant()) ? 0 : -1;
    auto const it = std::find(favoris->begin(), favoris->end(), favori);
    return it != favoris->end() ? static_cast<int>(it - favoris->begin()) : -1;
}

CtrlFavoris::ListeFavorisPtr FenFavorisQt::DonneListePourType(int type, UniChaine const &nom) const
{
    CtrlFavoris *ctrl = DonneCtrlFavoris();
    if (ctrl == nullptr)
        return nullptr;
    // The name counts for the user's lists, which are searched in the language shown; the built-in
    // lists ignore it. A history gives null, which callers read as "not a list that can be
    // changed".
    switch (type) {
    case eFavorisMots:
        return ctrl->DonneFavorisDictionnaires();
    case eFavorisArticles:
        return ctrl->DonneFavorisGuides();
    case eListePersoMots:
        return ctrl->TrouveListe(langue, nom, 0);
    case eListePersoArticles:
        return ctrl->TrouveListe(langue, nom, 1);
    default:
        return nullptr;
    }
}

void FenFavorisQt::MemoriseSelection()
{
    favorisAReselectionner.clear();
    rangsAReselectionner.clear();
    // A history is remembered by row numbers, because its copies are replaced at each refresh. A
    // list is remembered by its favourites, which can be found again even if their rows have
    // moved.
    if (EstHistorique(DonneTypeCourant())) {
        for (QModelIndex const &index : listeElements->selectionModel()->selectedRows(0))
            rangsAReselectionner.append(index.row());
        return;
    }
    favorisAReselectionner = DonneFavorisSelectionnes();
}

void FenFavorisQt::RetablisSelection(bool defiler)
{
    QList<int> rangs;
    if (EstHistorique(DonneTypeCourant())) {
        rangs = rangsAReselectionner;
    } else if (std::vector<FavoriPtr> const *favoris = FavorisAffiches()) {
        // After a paste or a move the favourites to select again are most
        // often the very objects the list now shows: those are found by
        // address in one pass, so that a large paste stays linear; the others
        // (a list read again) by value, each row taken once.
        std::unordered_map<Favori const *, int> attendus;
        // Occurrences are counted, not just noted, so that a favourite awaited twice can take two
        // rows. If it is awaited twice and one row holds it, the count falls to 1 and the
        // remaining one goes to the search by value.
        for (FavoriPtr const &f : favorisAReselectionner)
            if (f)
                ++attendus[f.get()];
        std::vector<bool> pris(favoris->size(), false);
        for (std::size_t r = 0; r < favoris->size(); ++r) {
            auto const it = attendus.find((*favoris)[r].get());
            if (it != attendus.end() && it->second > 0) {
                --it->second;
                pris[r] = true;
                rangs.append(static_cast<int>(r));
            }
        }
        // What no row held by address, as many times as it is still awaited.
        std::vector<FavoriPtr> restants;
        for (FavoriPtr const &f : favorisAReselectionner)
            if (f && attendus[f.get()] > 0) {
                --attendus[f.get()];
                restants.push_back(f);
            }
        // Those by value through the rows' equality hashes: removing many
        // favourites from a large list must not compare each row with each.
        if (!restants.empty()) {
            std::unordered_multimap<std::size_t, std::size_t> index;
            index.reserve(favoris->size());
            for (std::size_t r = 0; r < favoris->size(); ++r)
                if (!pris[r] && (*favoris)[r])
                    index.emplace(DonneHachageEgalite(*(*favoris)[r]), r);
            for (FavoriPtr const &f : restants) {
                // Equal hashes make candidates, and EstEgal decides. The table keeps no row order
                // among them, so the lowest free row is sought explicitly, and among equal
                // favourites the topmost is selected.
                auto const [debut, fin] = index.equal_range(DonneHachageEgalite(*f));
                auto choisi = fin;
                for (auto it = debut; it != fin; ++it)
                    if (!pris[it->second] && (*favoris)[it->second]->EstEgal(*f) &&
                        (choisi == fin || it->second < choisi->second))
                        choisi = it;
                if (choisi != fin) {
                    pris[choisi->second] = true;
                    rangs.append(static_cast<int>(choisi->second));
                }
            }
        }
        // The two searches add their rows separately, so they are sorted here for the grouping
        // that follows, which expects neighbours side by side.
        std::sort(rangs.begin(), rangs.end());
    }
    // Consecutive rows make one range: a pasted block is one range, which
    // the selection model and every painted row's test then read once.
    QItemSelection selection;
    int const nbLignes = modeleListe->rowCount();
    // Rows 2, 3, 4 and 7 give two ranges, 2 to 4 and 7 to 7. The inner loop also absorbs a
    // repeated row, and it advances i itself, which is why the for statement has no increment.
    for (qsizetype i = 0; i < rangs.size();) {
        int const premier = rangs[i];
        int dernier = premier;
        while (++i < rangs.size() && rangs[i] <= dernier + 1)
            dernier = std::max(dernier, rangs[i]);
        // A remembered row may no longer exist, so each range is cut to the model's rows. With 8
        // rows left, a lone row 9 gives a start of 9 and an end of 7, and nothing is selected.
        int const debut = std::max(premier, 0);
        int const fin = std::min(dernier, nbLignes - 1);
        if (debut <= fin)
            selection.select(modeleListe->index(debut, 0), modeleListe->index(fin, 0));
    }
    if (selection.isEmpty())
        return;
    // Select adds to the present selection without clearing it. The callers clear it beforehand.
    listeElements->selectionModel()->select(selection, QItemSelectionModel::Select);
    if (defiler)
        listeElements->scrollTo(selection.first().topLeft());
}

void FenFavorisQt::DeselectionneElements()
{
    if (listeElements->selectionModel()->hasSelection())
        listeElements->selectionModel()->clearSelection();
}

void FenFavorisQt::RemplisMenuOptions()
{
    // The menu is rebuilt from nothing at each change. Removing the selection needs a selection,
    // removing everything needs rows, removing the list needs a user's list, and exporting needs
    // rows that are not a history's. If nothing applies, the button is disabled.
    menuOptions->clear();
    int const type = DonneTypeCourant();
    bool const avecLignes = modeleListe->rowCount() > 0;
    if (avecLignes) {
        if (listeElements->selectionModel()->hasSelection())
            menuOptions->addAction(Texte("Supprimer la sélection"), this,
                                   &FenFavorisQt::PriseDemandeSuppressionItemsSelectionnes);
        menuOptions->addAction(Texte("Tout supprimer"), this, &FenFavorisQt::PriseVideListeAffichay);
    }
    if (type == eListePersoMots || type == eListePersoArticles) {
        menuOptions->addSeparator();
        menuOptions->addAction(Texte("Supprimer la liste"), this, &FenFavorisQt::PriseSupprimeListeSelectionnay);
    }
    if (avecLignes && !EstHistorique(type)) {
        menuOptions->addSeparator();
        menuOptions->addAction(Texte("Exporter..."), this, &FenFavorisQt::PriseExporterListeCourante);
    }
    boutonOptions->setEnabled(!menuOptions->actions().isEmpty());
}

void FenFavorisQt::AjouteNouvelleListe(CtrlFavoris::eTypeListeFavoris type, UniChaine const &nom, eLangue l)
{
    // The controller may refuse to create the list, and then nothing changes in the window.
    CtrlFavoris *ctrl = DonneCtrlFavoris();
    CtrlFavoris::ListeFavorisPtr const liste = ctrl ? ctrl->AjouteListe(l, nom, type) : nullptr;
    if (!liste)
        return;
    // The controller's notification has rebuilt the tree: find the new
    // entry among the lists of its family.
    if (!isVisible())
        RafraichisArbre();
    QStandardItem *section = type == CtrlFavoris::eListeArticles ? entreeGuides : entreeDictionnaires;
    // The new entry is recognised by its list object, not by its name, and is sought from the end.
    // Its editor opens at once, so the user can type over the proposed name; that goes through
    // ArbreFavorisDeleguay::setModelData like any renaming.
    for (int r = section->rowCount() - 1; r >= 0; --r) {
        QStandardItem *entree = section->child(r);
        auto const l2 = entree->data(RoleListe).value<CtrlFavoris::ListeFavorisPtr>();
        if (l2 == liste) {
            RendsCourante(entree);
            arbreListes->scrollTo(entree->index());
            arbreListes->edit(entree->index());
            return;
        }
    }
}

// ---- Navigation ----

void FenFavorisQt::RendsCourante(QStandardItem *entree)
{
    if (entree == nullptr)
        return;
    arbreListes->selectionModel()->setCurrentIndex(entree->index(), QItemSelectionModel::ClearAndSelect |
                                                                        QItemSelectionModel::Rows);
}

void FenFavorisQt::PriseChangeListe(QModelIndex const &courant, QModelIndex const &)
{
    // A section header is not a list. Ignoring it keeps the previous list current and on display.
    if (!courant.isValid() || courant.data(RoleEntete).toBool())
        return;
    int const type = courant.data(RoleTypeListe).toInt();
    auto const liste = courant.data(RoleListe).value<CtrlFavoris::ListeFavorisPtr>();
    auto const ancienne = listeParLangue.find(langue);
    // Moving to another list forgets the remembered selection and goes back to the top. A rebuild
    // that lands on the same list, compared by value, keeps both. A history carries no list
    // object, so the test holds for it each time.
    if (type != DonneTypeCourant() || ancienne == listeParLangue.end() || !ancienne->second || !liste ||
        *ancienne->second != *liste) {
        favorisAReselectionner.clear();
        rangsAReselectionner.clear();
        listeElements->scrollToTop();
    }
    // The type is recorded before the rows are refreshed, because everything
    // RafraichisListeElements calls asks DonneTypeCourant.
    typeParLangue[langue] = type;
    // Rows can be dragged out of a history but nothing can be dropped into it, since its content
    // comes from the pages seen.
    listeElements->setDragDropMode(EstHistorique(type) ? QAbstractItemView::DragOnly : QAbstractItemView::DragDrop);
    listeParLangue[langue] = liste;
    RafraichisListeElements();
}

void FenFavorisQt::ReselectionneListeCourante()
{
    int const type = DonneTypeCourant();
    QStandardItem *section = EstFamilleGuides(type) ? entreeGuides : entreeDictionnaires;
    auto const courante = listeParLangue.find(langue);
    CtrlFavoris::ListeFavorisPtr const liste = courante != listeParLangue.end() ? courante->second : nullptr;
    for (int r = 0; r < section->rowCount(); ++r) {
        QStandardItem *entree = section->child(r);
        int const f = entree->data(RoleTypeListe).toInt();
        if (f != type)
            continue;
        auto const l = entree->data(RoleListe).value<CtrlFavoris::ListeFavorisPtr>();
        // A history is recognised by its type alone, and a list by its type and name: after a
        // refresh the entry may carry another object for the same list. Renaming must therefore
        // update listeParLangue before the tree is rebuilt.
        if (EstHistorique(f) || (l && liste && l->nom == liste->nom)) {
            RendsCourante(entree);
            return;
        }
    }
    // When the remembered list is gone, or none was recorded yet, the section's first entry takes
    // over, which is "Favoris".
    if (section->rowCount() > 0)
        RendsCourante(section->child(0));
}

void FenFavorisQt::SelectionneSection(int section)
{
    if (QStandardItem *entree = DonneEntreeSection(section))
        arbreListes->selectionModel()->setCurrentIndex(entree->index(), QItemSelectionModel::ClearAndSelect);
}

void FenFavorisQt::PriseItemSelectionnay(QModelIndex const &) { RemplisMenuOptions(); }

void FenFavorisQt::PriseDoubleClic(QModelIndex const &index)
{
    int const type = DonneTypeCourant();
    if (EstHistorique(type))
        listeElements->selectionModel()->clearSelection();
    // The favourite is fetched before anything opens. The pointer keeps it alive while the opening
    // changes the history and the rows behind it.
    FavoriPtr const favori = DonneFavori(index.row());
    if (!favori)
        return;
    Appli *appli = Appli::Instance();
    if (appli == nullptr)
        return;
    if (EstFamilleGuides(type)) {
        auto *guides = dynamic_cast<FenGuides *>(appli->DonneFenModule(QorvDefs::kModuleGuides, true));
        if (guides == nullptr) {
            JournaliseFavoris(QStringLiteral("Favori de guide sans fenêtre des guides"));
            return;
        }
        // The favourite is opened through the controller of the window that can show it, and that
        // window is then brought up. If the application has no such window, the failure goes to
        // the log and nothing opens.
        favori->Ouvre(&guides->DonneCtrlGuides());
        guides->Affiche();
    } else {
        auto *dictionnaires =
            dynamic_cast<FenDictionnaires *>(appli->DonneFenModule(QorvDefs::kModuleDictionnaires, true));
        CtrlBibliotheque *ctrl = dictionnaires != nullptr ? dictionnaires->DonneCtrl() : nullptr;
        if (ctrl == nullptr) {
            JournaliseFavoris(QStringLiteral("Favori des dictionnaires sans fenêtre des dictionnaires"));
            return;
        }
        favori->Ouvre(ctrl);
        dictionnaires->Affiche();
    }
    // Opening a history entry changes the history.
    if (EstHistorique(type))
        RafraichisArbre();
}

void FenFavorisQt::PriseRafraichissementFavoris()
{
    // A hidden window does nothing, since Affiche fills it again anyway. This is why several
    // commands below refresh explicitly when the window is not visible: no notification will do it
    // for them.
    if (isVisible())
        MetsAJourApparence();
}

// ---- Commands ----

void FenFavorisQt::PriseActionMenu(int identifiant)
{
    // Numbers from 31 to 972 are handled; the rest are dropped before reaching the application.
    if (identifiant <= 30 || identifiant >= 973)
        return;
    switch (identifiant) {
    case 410:
        PriseImporterListeFavoris();
        return;
    case 416:
        PriseCouperElementsSelectionnay();
        return;
    case 417:
        PriseCopierElementsSelectionnay();
        return;
    case 418:
        PriseCollerElementPressePapier();
        return;
    case 422:
        listeElements->selectAll();
        RemplisMenuOptions();
        return;
    case 203:
        ChangeLangue(eLangue::Francais);
        return;
    case 204:
        ChangeLangue(eLangue::Anglais);
        return;
    case 206:
        PriseChangeLangue();
        return;
    case 423:
        PriseAjouterNouvelleListeMots();
        return;
    case 424:
        PriseAjouterNouvelleListeArticles();
        return;
    default:
        // The application's commands (documents, settings, favourites menu).
        if (ICApp *application = ICApp::Instance())
            application->TraiteActionMenu(identifiant, this);
    }
}

bool FenFavorisQt::Demande(UniChaine const &question)
{
    DAlerteInfo const alerte(DAlerteInfo::kAvertissement, question, UniChaine(), UniChaine());
    // Only the "Supprimer" button counts as a yes. Cancelling, or any other way out, returns
    // false, so nothing is deleted.
    return DAlerteSynchroneEtModalFenetre(this, alerte, DDialogue::kBoutonMaison1 | DDialogue::kBoutonAnnuler,
                                          DDialogue::kBoutonAnnuler, DDialogue::kBoutonAnnuler,
                                          UniChaine(Texte("Supprimer"))) == DDialogue::kBoutonMaison1;
}

void FenFavorisQt::PriseAjouterNouvelleListeMots()
{
    // The controller proposes the name for this language, and AjouteNouvelleListe opens the editor
    // on it.
    if (CtrlFavoris *ctrl = DonneCtrlFavoris())
        AjouteNouvelleListe(CtrlFavoris::eListeMots, ctrl->DonneNomNouvelleListe(0, langue), langue);
}

void FenFavorisQt::PriseAjouterNouvelleListeArticles()
{
    if (CtrlFavoris *ctrl = DonneCtrlFavoris())
        AjouteNouvelleListe(CtrlFavoris::eListeArticles, ctrl->DonneNomNouvelleListe(1, langue), langue);
}

void FenFavorisQt::PriseSupprimeListeSelectionnay()
{
    int const type = DonneTypeCourant();
    if (type != eListePersoMots && type != eListePersoArticles)
        return;
    // The name is read before the question is asked, and the list is looked up by that name after
    // the answer. If the list has gone in the meantime, nothing is deleted.
    UniChaine const nom = DonneNomListeCourante();
    UniChaine const question = FormateTexteQuorvel(
        type == eListePersoMots ? "Voulez-vous vraiment supprimer la liste de mots «\u00a0{1}\u00a0»\u2009?"
                                : "Voulez-vous vraiment supprimer la liste d’articles «\u00a0{1}\u00a0»\u2009?",
        nom);
    if (!Demande(question))
        return;
    CtrlFavoris *ctrl = DonneCtrlFavoris();
    if (ctrl == nullptr)
        return;
    if (CtrlFavoris::ListeFavorisPtr const liste = ctrl->TrouveListe(langue, nom, type == eListePersoArticles ? 1 : 0))
        ctrl->SupprimeListe(liste);
    if (!isVisible())
        RafraichisTout();
}

void FenFavorisQt::PriseDemandeSuppressionItemsSelectionnes()
{
    // Zero rows asks nothing; one row uses the singular message and two or more the plural.
    int const n = static_cast<int>(listeElements->selectionModel()->selectedRows(0).size());
    if (n == 0)
        return;
    bool const guides = EstFamilleGuides(DonneTypeCourant());
    UniChaine const question = guides ? (n < 2 ? DonneMessageSuppressionArticle() : DonneMessageSuppressionArticles())
                                      : (n < 2 ? DonneMessageSuppressionElement() : DonneMessageSuppressionElements());
    if (Demande(question))
        PriseSupprimeItemsSelectionnes();
}

void FenFavorisQt::PriseSupprimeItemsSelectionnes()
{
    QList<int> rangs;
    // The rows are collected first, because the removals below change the selection and the model
    // they come from. This method asks nothing: Ctrl+Delete and the cut command call it directly.
    for (QModelIndex const &index : listeElements->selectionModel()->selectedRows(0))
        rangs.append(index.row());
    if (rangs.isEmpty())
        return;
    int const type = DonneTypeCourant();
    if (EstHistorique(type)) {
        RetireDeLHistorique(type == eHistoriqueGuides, rangs);
    } else {
        std::vector<FavoriPtr> favoris;
        for (int r : rangs)
            if (FavoriPtr f = DonneFavori(r))
                favoris.push_back(std::move(f));
        CtrlFavoris *ctrl = DonneCtrlFavoris();
        CtrlFavoris::ListeFavorisPtr const liste = DonneListePourType(type, DonneNomListeCourante());
        if (ctrl != nullptr && liste && !favoris.empty())
            ctrl->RetireFavoris(favoris, liste);
    }
    // The removed rows must not come back selected. The view's own selection is cleared too, since
    // RafraichisTout memorises it again while it refills the tree.
    favorisAReselectionner.clear();
    rangsAReselectionner.clear();
    listeElements->selectionModel()->clearSelection();
    RafraichisTout();
}

void FenFavorisQt::RetireDeLHistorique(bool guides, QList<int> const &rangs)
{
    Appli *appli = Appli::Instance();
    std::shared_ptr<CtrlEtats> const historique = appli ? appli->DonneCtrlBibliotheque(guides ? 1 : 0) : nullptr;
    if (!historique)
        return;
    historique->MemoriseEtatCourant();
    // The rows count the states of the language shown, newest first, as the
    // window lists them; the other language's states stay.
    std::vector<EtatAbstrait *> aRetirer;
    {
        nbk::StVerrouilleDMutex verrou(&historique->DonneMutex());
        std::deque<EtatAbstrait *> const &recents = historique->DonneRecents();
        int rang = 0;
        // Ranks are counted exactly as CopieHistorique lists the states: newest first, skipping
        // nulls and the other language. With A in French, B in English, C and D in French, oldest
        // first, D has rank 0, C rank 1 and A rank 2, while B takes none. If the two methods
        // counted differently, the wrong page would be removed.
        for (auto it = recents.rbegin(); it != recents.rend(); ++it) {
            EtatAbstrait *etat = *it;
            if (etat == nullptr)
                continue;
            // The language is read on a copy, as elsewhere, because the reading may look the word
            // up. A state that cannot be copied is skipped without using up a rank, just as it is
            // missing from the rows.
            EtatAbstrait *copie = etat->Clone();
            bool const memeLangue = copie != nullptr && LangueEtat(copie, contexte, guides) == langue;
            if (copie != nullptr)
                copie->Libere();
            if (!memeLangue)
                continue;
            if (rangs.contains(rang)) {
                // Retiens keeps the state alive once the lock is dropped; the Libere after the
                // removal answers it.
                etat->Retiens();
                aRetirer.push_back(etat);
            }
            ++rang;
        }
    }
    // The removals wait until the walk is over, because taking an element out of the deque would
    // invalidate the iterator in use.
    for (EtatAbstrait *etat : aRetirer) {
        historique->RetireDesRecents(etat, false);
        etat->Libere();
    }
    // After a removal from the dictionaries' history, its controller is asked to save the history,
    // provided the application has that window.
    if (!guides && appli != nullptr)
        if (auto *dictionnaires =
                dynamic_cast<FenDictionnaires *>(appli->DonneFenModule(QorvDefs::kModuleDictionnaires, false)))
            if (CtrlBibliotheque *ctrl = dictionnaires->DonneCtrl())
                ctrl->SauvegardeHistorique();
}

void FenFavorisQt::EffaceHistorique(bool guides)
{
    // The application knows which window's controller holds the history.
    if (Appli *appli = Appli::Instance())
        appli->EffaceHistorique(guides ? 3 : 2);
}

void FenFavorisQt::PriseVideListeAffichay()
{
    if (!Demande(UniChaine(TraduisTexteQuorvel("Voulez-vous vraiment supprimer de la liste tous les éléments\u2009?")))) {
        RafraichisTout();
        return;
    }
    CtrlFavoris *ctrl = DonneCtrlFavoris();
    int const type = DonneTypeCourant();
    if (EstHistorique(type)) {
        // The window's copies go first, then the shared history itself is wiped; RafraichisTout
        // afterwards reads it again.
        LibereEtats(type == eHistoriqueDictionnaires ? historiqueDictionnaires : historiqueGuides);
        EffaceHistorique(type == eHistoriqueGuides);
    } else if (ctrl != nullptr) {
        if (type == eFavorisMots || type == eFavorisArticles) {
            // A copy of the rows, because the notification sent by the removal may refill
            // favorisMots or favorisArticles while the controller is still reading its argument.
            std::vector<FavoriPtr> const tous = type == eFavorisMots ? favorisMots : favorisArticles;
            // A built-in list can hold both languages, so the favourites shown are removed one
            // group at a time and the other language's stay. A user's list is emptied whole
            // instead.
            if (!tous.empty())
                ctrl->RetireFavoris(tous, DonneListePourType(type, UniChaine()));
        } else if (type == eListePersoMots || type == eListePersoArticles) {
            if (CtrlFavoris::ListeFavorisPtr const liste = DonneListePourType(type, DonneNomListeCourante()))
                ctrl->VideListe(liste);
        }
    }
    RafraichisTout();
}

void FenFavorisQt::PriseRenommeListe(int type, QString ancienNom, QString nouveauNom)
{
    // The type received is the controller's 0 or 1, not a RoleTypeListe value. The call arrives a
    // turn after the editor closed, so the list is looked up again by its old name and may no
    // longer be found.
    CtrlFavoris *ctrl = DonneCtrlFavoris();
    CtrlFavoris::ListeFavorisPtr const liste = ctrl ? ctrl->TrouveListe(langue, UniChaine(ancienNom), type) : nullptr;
    if (!liste)
        return;
    if (!ctrl->RenommeListe(liste, UniChaine(nouveauNom))) {
        PriseErreurRenommeListe(QString(FormateTexteQuorvel(
            "La liste «\u00a0{1}\u00a0» existe déjà. Veuillez choisir un autre nom.", UniChaine(nouveauNom))));
        RafraichisArbre();
        return;
    }
    auto &table = type == 1 ? favorisListesArticles : favorisListesMots;
    if (auto it = table.find(UniChaine(ancienNom)); it != table.end()) {
        // The favourites are moved out before the entry is erased, because erasing destroys what
        // the iterator points to. They are then stored under the list's new name.
        std::vector<FavoriPtr> favoris = std::move(it->second);
        table.erase(it);
        table[liste->nom] = std::move(favoris);
    }
    // The current list of the language keeps its new name.
    listeParLangue[langue] = liste;
    RafraichisArbre();
    etiquetteTitre->setText(QString(DonneTitreListe()));
}

void FenFavorisQt::PriseErreurRenommeListe(QString message)
{
    DAlerteInfo const alerte(DAlerteInfo::kAvertissement, UniChaine(message), UniChaine(), UniChaine());
    DAlerteSynchroneEtModalFenetre(this, alerte, DDialogue::kBoutonOk, DDialogue::kBoutonOk, DDialogue::kBoutonOk);
}

// An empty function brings back Qt's own dialogs.
void FenFavorisQt::MetsSelecteurFichier(SelecteurFichier selecteur) { SelecteurFichiers() = std::move(selecteur); }

void FenFavorisQt::PriseExporterListeCourante()
{
    int const type = DonneTypeCourant();
    CtrlFavoris *ctrl = DonneCtrlFavoris();
    CtrlFavoris::ListeFavorisPtr const liste = DonneListePourType(type, DonneNomListeCourante());
    if (ctrl == nullptr || !liste || EstHistorique(type))
        return;
    // The built-in lists both show "Favoris", so a clearer file name is proposed for each. A
    // user's list proposes its own name.
    QString nom = QString(DonneNomListeCourante());
    if (type == eFavorisMots)
        nom = Texte("Mots favoris");
    else if (type == eFavorisArticles)
        nom = Texte("Articles favoris");
    QString const filtre = QStringLiteral("%1 (*.afav);;%2 (*.csv)").arg(Texte("Fichier Quorvel"), Texte("Fichier CSV"));
    // The chooser runs its own event loop, in which the application may
    // release the window.
    QPointer<FenFavorisQt> const garde(this);
    QString const chemin = ChoisisFichier(this, Texte("Exporter la liste de favoris"), nom, filtre, true);
    if (garde.isNull() || chemin.isEmpty())
        return;
    // The favourites' pending save goes first: it must not land after the
    // export, on a file the user may have chosen to export over.
    ctrl->EcrisMaintenant();
    // The suffix decides the format: "liste.afav" is written as JSON, while "liste.csv", or a name
    // with another suffix or none, is written as CSV.
    QByteArray const octets = QFileInfo(chemin).suffix() == QStringLiteral("afav")
                                  ? ctrl->ExporteListeJson(liste, langue)
                                  : ctrl->ExporteListeCsv(liste, langue);
    // The file the user had stays until the new one is whole: a failed write
    // leaves it as it was, and the user is told.
    QSaveFile fichier(chemin);
    // Three conditions in order: the temporary file opens, every byte is written, and commit()
    // puts it in place of the target. The first failure stops the rest, and the target keeps its
    // old content.
    bool const ecrit = fichier.open(QIODevice::WriteOnly) && fichier.write(octets) == octets.size() && fichier.commit();
    if (ecrit)
        return;
    fichier.cancelWriting();
    JournaliseFavoris(QStringLiteral("Exportation impossible : %1").arg(fichier.errorString()));
    DAlerteInfo const alerte(DAlerteInfo::kErreur,
                             FormateTexteQuorvel("Impossible d’exporter la liste dans le fichier «\u00a0{1}\u00a0».",
                                                 UniChaine(QFileInfo(chemin).fileName())),
                             UniChaine(), UniChaine());
    DAlerteSynchroneEtModalFenetre(this, alerte, DDialogue::kBoutonOk, DDialogue::kBoutonOk, DDialogue::kBoutonOk);
}

void FenFavorisQt::PriseImporterListeFavoris()
{
    QString const chemin = ChoisisFichier(this, Texte("Importer une liste de favoris"), QString(),
                                          QStringLiteral("%1 (*.afav)").arg(Texte("Fichiers favoris")), false);
    if (chemin.isEmpty())
        return;
    CtrlFavoris *ctrl = DonneCtrlFavoris();
    if (ctrl == nullptr)
        return;
    std::optional<DErreur> erreur;
    // On failure the application reports the file by its name without the folders. A cancelled
    // dialog leaves earlier, with no message.
    if (!ctrl->ImporteFavoris(RoutinesGeneralesQt::ContenuFichierUtf8(chemin).toUtf8(), erreur))
        if (Appli *appli = Appli::Instance())
            appli->SignaleErreurImportation(UniChaine(QFileInfo(chemin).fileName()));
}

// ---- The tree and list views ----

DModeleArbreFavoris::DModeleArbreFavoris(QTreeView *arbre, FenFavorisQt *fenetre)
    : QStandardItemModel(arbre), arbre(arbre), fenetre(fenetre)
{
}

QVariant DModeleArbreFavoris::data(QModelIndex const &index, int role) const
{
    // Entries get a richer text for screen readers, made of the name, the section and the number
    // of elements, while headers and other roles keep the standard answer. The number is the one
    // the Remplis methods store under RoleNbElements, so they must keep it up to date.
    if (role != Qt::AccessibleTextRole || !index.isValid() || QStandardItemModel::data(index, FenFavorisQt::RoleEntete).toBool())
        return QStandardItemModel::data(index, role);
    int const type = QStandardItemModel::data(index, FenFavorisQt::RoleTypeListe).toInt();
    bool const dictionnaires = type == FenFavorisQt::eFavorisMots || type == FenFavorisQt::eHistoriqueDictionnaires ||
                               type == FenFavorisQt::eListePersoMots;
    return QStandardItemModel::data(index, Qt::DisplayRole).toString() + QString(AccessibiliteQt::kVirgule) +
           Texte(dictionnaires ? "Dictionnaires" : "Guides") + QString(AccessibiliteQt::kVirgule) +
           QString::number(QStandardItemModel::data(index, FenFavorisQt::RoleNbElements).toInt()) +
           QString(AccessibiliteQt::kEspace) + Texte("résultat");
}

void DModeleListWidget::MetsNbLignes(int nombre)
{
    nombre = std::max(0, nombre);
    // The model knows a number of rows and nothing of their contents. The difference is added or
    // removed at the end: going from 10 to 7 removes rows 7 to 9, and from 7 to 10 inserts them.
    // The views must be told before and after the number changes, and an equal number sends
    // nothing.
    if (nombre > nbLignes) {
        beginInsertRows(QModelIndex(), nbLignes, nombre - 1);
        nbLignes = nombre;
        endInsertRows();
    } else if (nombre < nbLignes) {
        beginRemoveRows(QModelIndex(), nombre, nbLignes - 1);
        nbLignes = nombre;
        endRemoveRows();
    }
}

void DModeleListWidget::MetsTailleLignes(QSize taille)
{
    if (taille == tailleLignes)
        return;
    // Every row changes size: the view lays them out again, its selection
    // and current row kept.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    tailleLignes = taille;
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

Qt::ItemFlags DModeleListWidget::flags(QModelIndex const &index) const
{
    // Between the rows and past the last one a drop is taken; a row is
    // selected and dragged, never edited.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled |
           Qt::ItemNeverHasChildren;
}

QMap<int, QVariant> DModeleListWidget::itemData(QModelIndex const &index) const
{
    // The size is the one value given per row. The base class would ask data() for each role in
    // turn, for instance when it encodes a dragged selection, and get nothing more that is useful.
    QMap<int, QVariant> valeurs;
    if (checkIndex(index, CheckIndexOption::IndexIsValid))
        valeurs.insert(Qt::SizeHintRole, tailleLignes);
    return valeurs;
}

QVariant DModeleListWidget::data(QModelIndex const &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    if (role == Qt::SizeHintRole)
        return tailleLignes;
    // No display text is given: the delegate gets it from the window. Apart from the size, the
    // model answers for accessibility, with the title, the subtitle if there is one, and the
    // work's name.
    if (role != Qt::AccessibleTextRole || fenetre == nullptr)
        return QVariant();
    InfosElementFavori const infos = fenetre->DonneInfosElement(index.row());
    if (infos.titre.isEmpty())
        return QVariant();
    QString texte = infos.titre + QString(AccessibiliteQt::kVirgule);
    if (!infos.sousTitre.isEmpty())
        texte += infos.sousTitre + QString(AccessibiliteQt::kVirgule);
    return texte + infos.nomOuvrage;
}

QStringList DModeleArbreFavoris::mimeTypes() const
{
    // The two family formats let the tree accept rows dragged from the list view, beside Qt's own
    // item format.
    return QStandardItemModel::mimeTypes() << QString::fromLatin1(kFormatFavorisDictionnaires)
                                           << QString::fromLatin1(kFormatFavorisGuides);
}

bool DModeleArbreFavoris::canDropMimeData(QMimeData const *, Qt::DropAction, int, int,
                                          QModelIndex const &parent) const
{
    int const courant = fenetre->DonneTypeCourant();
    // The focus tells the two kinds of drag apart: with the focus in the tree one of its lists is
    // moving, otherwise rows come from the list view. In the first case the entry under the mouse
    // must be at row 2 or beyond, past "Favoris" and "Historique", and of the current kind.
    if (arbre->hasFocus()) {
        // A list moved inside the tree: onto another list of its kind.
        QModelIndex const sous = arbre->indexAt(arbre->viewport()->mapFromGlobal(QCursor::pos()));
        return sous.isValid() && sous.row() >= 2 && sous.data(FenFavorisQt::RoleTypeListe).toInt() == courant;
    }
    if (!parent.isValid() || parent.row() < 0 || parent.data(FenFavorisQt::RoleEntete).toBool())
        return false;
    // For rows, the target cannot be a header, a history or the list they come from, and it must
    // belong to the same family: words do not go into a list of articles.
    int const cible = parent.data(FenFavorisQt::RoleTypeListe).toInt();
    if (cible == FenFavorisQt::eHistoriqueDictionnaires || cible == FenFavorisQt::eHistoriqueGuides)
        return false;
    if (UniChaine(parent.data(Qt::DisplayRole).toString()) == fenetre->DonneNomListeCourante())
        return false;
    QList<int> const mots = FenFavorisQt::DonneTypesMots();
    QList<int> const articles = FenFavorisQt::DonneTypesArticles();
    return (mots.contains(cible) && mots.contains(courant)) || (articles.contains(cible) && articles.contains(courant));
}

bool DModeleArbreFavoris::dropMimeData(QMimeData const *donnees, Qt::DropAction action, int rangee, int colonne,
                                       QModelIndex const &parent)
{
    if (!canDropMimeData(donnees, action, rangee, colonne, parent))
        return false;
    // The model inserts nothing itself. It keeps the action, then signals the window, which has
    // the controller copy or move the favourites. The action is stored first because
    // PriseGlisserDeposerItemCourantDansListe reads it during the signal.
    derniereAction = action;
    emit SignalGlisserDeposerTerminay(parent, parent.data(FenFavorisQt::RoleTypeListe).toInt());
    return true;
}

ArbreFavoris::ArbreFavoris(QWidget *parent) : DTreeView(parent)
{
    // The application's style hands this view its drop indicator.
    setProperty(DStyleProxy::DonneNomAttributPourStyle(), true);
}

bool ArbreFavoris::GereDrawPrimitive(QStyle::PrimitiveElement element, QStyleOption const *option, QPainter *painter,
                                     QWidget const *) const
{
    // Returning false leaves the drawing to the style. Returning true says this view has dealt
    // with the indicator, even when it draws no line because the place is not a valid one.
    if (element != QStyle::PE_IndicatorItemViewItemDrop)
        return false;
    if (option == nullptr || painter == nullptr || model() == nullptr)
        return true;
    QPoint const p = viewport()->mapFromGlobal(QCursor::pos());
    QModelIndex const sous = indexAt(p);
    QVariant const typeSous = sous.data(FenFavorisQt::RoleTypeListe);
    if (!sous.isValid() || !typeSous.isValid())
        return true;
    // A line appears over another user's list of the same kind as the current one, not over the
    // list being moved.
    int const h = typeSous.toInt();
    QModelIndex const courant = currentIndex();
    if ((h != FenFavorisQt::eListePersoMots && h != FenFavorisQt::eListePersoArticles) ||
        h != courant.data(FenFavorisQt::RoleTypeListe).toInt() || (selectionModel() && sous == selectionModel()->currentIndex()))
        return true;
    // The line starts where the lists' rows start, the indentation included.
    int dx = 0;
    QModelIndex const premiere = model()->index(0, 0, model()->index(0, 0));
    if (premiere.isValid())
        dx = viewport()->mapToGlobal(visualRect(premiere).topLeft()).x() - mapToGlobal(QPoint(0, 0)).x();
    QRect r = visualRect(sous);
    r.setLeft(option->rect.left() - dx + 1);
    r.setRight(option->rect.right() - 1);
    // The upper half of an entry draws the line above it, the rest below it, by the same
    // comparison as PriseDeplaceListeFavoris, so the line shows where the list will land. For an
    // entry from 40 to 59, a mouse at 49 gives 9 < 10 and the line goes above; at 50 it goes
    // below.
    if (p.y() - r.top() < r.bottom() - p.y()) {
        if (r.y() > 0)
            r.setTop(r.top() - 1);
        painter->drawLine(r.topLeft(), r.topRight());
    } else {
        painter->drawLine(r.bottomLeft(), r.bottomRight());
    }
    return true;
}

bool ArbreFavoris::ContientFichiersFavoris(QMimeData const *donnees, Qt::DropAction action)
{
    if (donnees == nullptr || !donnees->hasUrls() || action != Qt::CopyAction)
        return false;
    QList<QUrl> const urls = donnees->urls();
    // The empty case is tested apart because all_of answers true for an empty range. One file of
    // another kind is enough to refuse the whole group as an import.
    if (urls.isEmpty())
        return false;
    return std::all_of(urls.begin(), urls.end(), [](QUrl const &url) {
        return url.isLocalFile() && QFileInfo(url.toLocalFile()).suffix().toLower() == QStringLiteral("afav");
    });
}

void ArbreFavoris::ImporteFichiers(QList<QUrl> const &urls)
{
    CtrlFavoris *ctrl = DonneCtrlFavoris();
    for (QUrl const &url : urls) {
        QString const chemin = url.toLocalFile();
        QFileInfo const info(chemin);
        // A folder or a file too large for a favourites list is refused
        // without being read.
        bool importe = false;
        // A null controller, a refused file and a failed import all end in the same report, one
        // per file, and the loop goes on with the next file.
        if (ctrl != nullptr && info.isFile() && info.size() <= kTailleMaxPressePapierFavoris) {
            std::optional<DErreur> erreur;
            importe = ctrl->ImporteFavoris(RoutinesGeneralesQt::ContenuFichierUtf8(chemin).toUtf8(), erreur);
        }
        if (!importe)
            if (Appli *appli = Appli::Instance())
                appli->SignaleErreurImportation(UniChaine(info.fileName()));
    }
}

void ArbreFavoris::dragEnterEvent(QDragEnterEvent *evenement)
{
    // The same test is made on entering, moving and dropping. The three must agree, or a file
    // accepted on the way in would be refused at the end.
    if (ContientFichiersFavoris(evenement->mimeData(), evenement->proposedAction())) {
        evenement->acceptProposedAction();
        return;
    }
    QTreeView::dragEnterEvent(evenement);
}

void ArbreFavoris::dragMoveEvent(QDragMoveEvent *evenement)
{
    if (ContientFichiersFavoris(evenement->mimeData(), evenement->proposedAction())) {
        evenement->acceptProposedAction();
        viewport()->update();
        return;
    }
    QTreeView::dragMoveEvent(evenement);
}

void ArbreFavoris::dropEvent(QDropEvent *evenement)
{
    if (ContientFichiersFavoris(evenement->mimeData(), evenement->proposedAction())) {
        evenement->acceptProposedAction();
        // All the files are imported before the one signal that has the window rebuild its lists.
        ImporteFichiers(evenement->mimeData()->urls());
        emit SignalImportationListeFavoris();
        return;
    }
    // With the focus in the tree, the base class is not called, so the model's dropMimeData does
    // not run for a moved list. Rows coming from the list view take the last path and do reach it.
    if (hasFocus()) {
        // A list moved inside the tree: the window reorders the lists.
        evenement->accept();
        emit SignalDeplaceListeFavoris(evenement->position().toPoint());
        return;
    }
    QTreeView::dropEvent(evenement);
}

DListWidget::DListWidget(FenFavorisQt *fenetre, QWidget *parent) : DListView(parent), fenetre(fenetre)
{
    setProperty(DStyleProxy::DonneNomAttributPourStyle(), true);
}

bool DListWidget::GereDrawPrimitive(QStyle::PrimitiveElement element, QStyleOption const *option, QPainter *painter,
                                    QWidget const *widget) const
{
    if (element != QStyle::PE_IndicatorItemViewItemDrop || option == nullptr || painter == nullptr)
        return false;
    // The line is drawn for a drag that started in this view, recognised by its focus. For any
    // other the style keeps its own indicator.
    if (widget == nullptr || widget != QApplication::focusWidget())
        return false;
    painter->setPen(QPen(Qt::black, 1));
    QPoint const p = viewport()->mapFromGlobal(QCursor::pos());
    QModelIndex const sous = indexAt(p);
    // An empty rectangle with no row under the mouse means the drop falls past the rows. The line
    // then goes under the last one, where DonneDestinationDepot also puts the favourites.
    if (option->rect.isNull() && !sous.isValid()) {
        int const lignes = model() != nullptr ? model()->rowCount(rootIndex()) : 0;
        if (lignes > 0) {
            QRect r = visualRect(model()->index(lignes - 1, 0, rootIndex()));
            r.setLeft(r.left() - 23);
            painter->drawLine(r.bottomLeft(), r.bottomRight());
        }
        return true;
    }
    if (!sous.isValid() || sous == currentIndex())
        return true;
    QRect r = visualRect(sous);
    r.setLeft(r.left() - 23);
    // The same halves as in DonneDestinationDepot: above the middle the line is over the row, and
    // from the middle down it is under it. Changing one without the other would make the line lie
    // about the destination.
    if (p.y() - r.top() < r.bottom() - p.y()) {
        if (r.y() > 0)
            r.setTop(r.top() - 1);
        painter->drawLine(r.topLeft(), r.topRight());
    } else {
        painter->drawLine(r.bottomLeft(), r.bottomRight());
    }
    return true;
}

void DListWidget::MetsEnregistreurGlisser(std::function<void(QMimeData *)> enregistreur)
{
    EnregistreurGlisser() = std::move(enregistreur);
}

QMimeData *DListWidget::DonneDonneesGlisser() const
{
    auto *donnees = new QMimeData;
    // The data carries three things: the selection's JSON under its family's format, Qt's item
    // format produced by the model, and the mark that canDropMimeData looks for. The caller owns
    // the object returned.
    donnees->setData(fenetre->DonneFormatFamille(), fenetre->DonneJsonSelection());
    QModelIndexList const choisis = selectionModel()->selectedIndexes();
    if (!choisis.isEmpty())
        if (std::unique_ptr<QMimeData> standard{model()->mimeData(choisis)})
            donnees->setData(QStringLiteral("application/x-qabstractitemmodeldatalist"),
                             standard->data(QStringLiteral("application/x-qabstractitemmodeldatalist")));
    donnees->setData(QString::fromLatin1(kFormatListeFavoris), QByteArrayLiteral("true"));
    return donnees;
}

void DListWidget::startDrag(Qt::DropActions actions)
{
    QMimeData *donnees = DonneDonneesGlisser();
    if (std::function<void(QMimeData *)> const &enregistreur = EnregistreurGlisser()) {
        // No QDrag takes the data on this path, so it is deleted here. On the other path
        // setMimeData gives it to the drag.
        enregistreur(donnees);
        delete donnees;
        return;
    }
    // The window may go while the drag runs: the drag belongs to the view.
    auto *glisser = new QDrag(this);
    glisser->setMimeData(donnees);
    bool const mots = fenetre->DonneFormatFamille() == QString::fromLatin1(kFormatFavorisDictionnaires);
    QPixmap const image(mots ? QStringLiteral(":/Images/icone-dicos.svg") : QStringLiteral(":/Images/icone-guides.svg"));
    if (!image.isNull())
        glisser->setPixmap(image.scaledToHeight(25, Qt::SmoothTransformation));
    glisser->setHotSpot(QPoint(12, 12));
    // exec runs until the drop is over, and the window may be gone by then: nothing after this
    // call may touch the view.
    glisser->exec(actions);
}

int DListWidget::DonneDestinationDepot(QPoint position) const
{
    QModelIndex cible = indexAt(position);
    // Below the last row, that row serves as the target, and its lower half gives the end of the
    // list. An empty list gives -1, which PriseDeplacementItems refuses.
    if (!cible.isValid() && model()->rowCount() > 0)
        cible = model()->index(model()->rowCount() - 1, 0);
    if (!cible.isValid())
        return -1;
    QRect const rectangle = visualRect(cible);
    // The middle line counts as the lower half.
    bool const basse = position.y() - rectangle.top() >= rectangle.bottom() - position.y();
    return cible.row() + (basse ? 1 : 0);
}

void DListWidget::dropEvent(QDropEvent *evenement)
{
    // A drop reorders the rows; the model inserts nothing of its own.
    QModelIndexList const choisis = selectionModel()->selectedIndexes();
    QPoint const position = evenement->position().toPoint();
    // The selection is what moves, so without one the drop is refused. The model refuses it too
    // when the list is sorted alphabetically or the data lacks the mark.
    if (choisis.isEmpty() || !model()->canDropMimeData(evenement->mimeData(), evenement->dropAction(), -1, -1,
                                                       QModelIndex())) {
        evenement->ignore();
        return;
    }
    evenement->accept();
    emit SignalDeplacementItems(choisis.first().row(), choisis.last().row(), DonneDestinationDepot(position));
}

QStringList DModeleListWidget::mimeTypes() const
{
    return QAbstractListModel::mimeTypes() << QString::fromLatin1(kFormatListeFavoris);
}

bool DModeleListWidget::canDropMimeData(QMimeData const *donnees, Qt::DropAction action, int rangee, int colonne,
                                        QModelIndex const &parent) const
{
    ReglagesQuorvel *reglages = ReglagesQuorvel::Instance();
    // In alphabetical order the place of a favourite is not the user's to choose, so the view
    // takes no drop.
    if (donnees == nullptr || (reglages != nullptr && reglages->DonneTriAlphabetiqueFavoris()))
        return false;
    // The mark must have a value that means yes: missing, empty, "0" and "false" all refuse the
    // drop.
    QByteArray const marque = donnees->data(QString::fromLatin1(kFormatListeFavoris)).trimmed();
    if (marque.isEmpty() || marque == "0" || marque == "false")
        return false;
    return QAbstractListModel::canDropMimeData(donnees, action, rangee, colonne, parent);
}

// ---- Clipboard and drops ----

QString FenFavorisQt::DonneFormatFamille() const
{
    return QString::fromLatin1(EstFamilleGuides(DonneTypeCourant()) ? kFormatFavorisGuides
                                                                     : kFormatFavorisDictionnaires);
}

QByteArray FenFavorisQt::DonneJsonSelection() const
{
    // Adding to a null value turns it into an array, so a single favourite still gives an array of
    // one, and an empty selection stays null.
    nlohmann::json valeur; // null when nothing is selected
    for (FavoriPtr const &f : DonneFavorisSelectionnes())
        valeur.push_back(f->DonneJson());
    QByteArray octets = json_favoris::Ecris(valeur);
    // The payload is the compact text alone.
    while (octets.endsWith('\n'))
        octets.chop(1);
    return octets;
}

bool FenFavorisQt::PeutColler() const
{
    if (AppelEntrantEnCours())
        return false;
    QMimeData const *donnees = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (donnees == nullptr)
        return false;
    int const type = DonneTypeCourant();
    // The clipboard must hold the format of the current family, and the current entry must not be
    // a history. Only the format's presence is tested; whether it holds usable favourites is for
    // LisFavorisPressePapier to say.
    if (type != eHistoriqueDictionnaires && donnees->hasFormat(QString::fromLatin1(kFormatFavorisDictionnaires)) &&
        DonneTypesMots().contains(type))
        return true;
    return type != eHistoriqueGuides && donnees->hasFormat(QString::fromLatin1(kFormatFavorisGuides)) &&
           DonneTypesArticles().contains(type);
}

void FenFavorisQt::PriseCopierElementsSelectionnay()
{
    if (AppelEntrantEnCours())
        return;
    auto *donnees = new QMimeData;
    donnees->setData(DonneFormatFamille(), DonneJsonSelection());
    // The clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(donnees, QClipboard::Clipboard);
}

void FenFavorisQt::PriseCouperElementsSelectionnay()
{
    if (AppelEntrantEnCours())
        return;
    // The copy must come first, since the removal empties the selection it reads. Cutting asks no
    // confirmation.
    PriseCopierElementsSelectionnay();
    PriseSupprimeItemsSelectionnes();
}

void FenFavorisQt::PriseCollerElementPressePapier()
{
    int const type = DonneTypeCourant();
    if (AppelEntrantEnCours() || EstHistorique(type) || !PeutColler())
        return;
    QMimeData const *donnees = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    QString const format = DonneFormatFamille();
    std::vector<FavoriPtr> favoris = LisFavorisPressePapier(contexte, donnees->data(format));
    // For the dictionaries family, favourites that RetireFavorisSansVedette sets aside are not
    // pasted. If nothing is left, the list is not touched.
    if (format == QString::fromLatin1(kFormatFavorisDictionnaires))
        favoris.erase(RetireFavorisSansVedette(favoris.begin(), favoris.end()), favoris.end());
    CtrlFavoris *ctrl = DonneCtrlFavoris();
    CtrlFavoris::ListeFavorisPtr const cible = DonneListePourType(type, DonneNomListeCourante());
    if (ctrl == nullptr || !cible || favoris.empty())
        return;
    // The rows must show the new favourites before they can be selected. A visible window has been
    // refreshed by the controller's notification; a hidden one is refreshed just below.
    ctrl->AjouteFavoris(favoris, cible);
    if (!isVisible())
        RafraichisTout();
    listeElements->selectionModel()->clearSelection();
    // Makes the pasted favourites the selection to find again, then scrolls to the first of them.
    favorisAReselectionner = favoris;
    RetablisSelection(true);
}

void FenFavorisQt::PriseGlisserDeposerItemCourantDansListe(QModelIndex const &index, int type)
{
    // Runs while the tree's model is handling the drop, so the list view's selection is still the
    // one that was dragged. The target is found from the type and the text of the entry dropped
    // on.
    std::vector<FavoriPtr> favoris = DonneFavorisSelectionnes();
    CtrlFavoris *ctrl = DonneCtrlFavoris();
    CtrlFavoris::ListeFavorisPtr const cible = DonneListePourType(type, UniChaine(index.data(Qt::DisplayRole).toString()));
    CtrlFavoris::ListeFavorisPtr const source = DonneListePourType(DonneTypeCourant(), DonneNomListeCourante());
    if (ctrl == nullptr || !cible || favoris.empty())
        return;
    if (EstHistorique(DonneTypeCourant())) {
        // Favourites drawn from a history are added to the target and the history keeps its
        // entries, whatever keys are held.
        favoris.erase(RetireFavorisSansVedette(favoris.begin(), favoris.end()), favoris.end());
        ctrl->AjouteFavoris(favoris, cible);
        return;
    }
    // Ctrl or Alt held at the drop copies; the drag's own action says the
    // same when the keys were held as it proposed it.
    Qt::KeyboardModifiers const touches = QGuiApplication::keyboardModifiers();
    bool const copie = modeleArbre->DonneDerniereAction() == Qt::CopyAction ||
                       (touches & (Qt::ControlModifier | Qt::AltModifier)) != 0;
    // A transfer takes the favourites out of their source, so without a source they can only be
    // copied.
    if (copie || !source)
        ctrl->CopieFavoris(favoris, cible);
    else
        ctrl->TransfereFavoris(favoris, source, cible);
}

void FenFavorisQt::PriseImporterListeFavorisParDragDrop()
{
    // Only the users' lists are rebuilt after an import. The selection link is cut meanwhile, as
    // in RafraichisArbre, so that passing entries are not taken for choices.
    ConnecteChangementListe(false);
    RemplisListesMots();
    RemplisListesArticles();
    ConnecteChangementListe(true);
    arbreListes->expandAll();
    ReselectionneListeCourante();
}

// ---- Reordering and context menus ----

void FenFavorisQt::PriseDeplacementItems(int, int, int destination)
{
    // The two row numbers sent with the signal are ignored. The selection is read again instead,
    // because it need not be one block nor come in order.
    int const type = DonneTypeCourant();
    CtrlFavoris *ctrl = DonneCtrlFavoris();
    CtrlFavoris::ListeFavorisPtr const liste = DonneListePourType(type, DonneNomListeCourante());
    QModelIndexList const choisis = listeElements->selectionModel()->selectedRows(0);
    if (destination < 0 || ctrl == nullptr || !liste || EstHistorique(type) || choisis.isEmpty())
        return;
    int m = choisis.first().row();
    for (QModelIndex const &i : choisis)
        m = std::min(m, i.row());
    int const n = static_cast<int>(choisis.size());
    // The topmost moved favourite is kept so that the group can be found at its new place.
    FavoriPtr const premier = DonneFavori(m);
    ReglagesQuorvel *reglages = ReglagesQuorvel::Instance();
    std::vector<FavoriPtr> const tous =
        liste->DonneFavoris(reglages != nullptr && reglages->DonneTriAlphabetiqueFavoris());
    // Turns a row into a position in the full list, which may hold favourites that are not shown.
    // With a, X, b, c in the list and X hidden, a drop at row 1 aims at b, whose position is 2. A
    // destination past the last row gives no favourite, and the position is then the end of the
    // list.
    FavoriPtr const cible = DonneFavori(destination);
    auto const it = cible ? std::find(tous.begin(), tous.end(), cible) : tous.end();
    std::size_t const position = static_cast<std::size_t>(it - tous.begin());
    ctrl->DeplaceFavoris(liste, DonneFavorisSelectionnes(), position);
    if (!isVisible())
        RafraichisTout();
    listeElements->selectionModel()->clearSelection();
    // Selects as many rows as were moved, starting at the new rank of the topmost one. If it is
    // not found the rank is -1 and nothing is selected.
    int const r = DonneRangFavori(premier);
    for (int i = r; r >= 0 && i < r + n && i < modeleListe->rowCount(); ++i)
        listeElements->selectionModel()->select(modeleListe->index(i, 0), QItemSelectionModel::Select);
    listeElements->viewport()->update();
}

QMenu *FenFavorisQt::RemplisMenuContextuelListes()
{
    menuListe->clear();
    menuListe->addAction(Texte("Supprimer"), this, &FenFavorisQt::PriseDemandeSuppressionItemsSelectionnes);
    menuListe->addAction(QIcon(QStringLiteral(":/Images/actionCopier.svg")), Texte("Copier"), this,
                         &FenFavorisQt::PriseCopierElementsSelectionnay);
    // A history can be copied from but neither cut nor pasted into, so it gets the first two
    // actions alone.
    if (!EstHistorique(DonneTypeCourant())) {
        menuListe->addAction(QIcon(QStringLiteral(":/Images/actionCouper.svg")), Texte("Couper"), this,
                             &FenFavorisQt::PriseCouperElementsSelectionnay);
        QAction *coller = menuListe->addAction(QIcon(QStringLiteral(":/Images/actionColler.svg")), Texte("Coller"),
                                               this, &FenFavorisQt::PriseCollerElementPressePapier);
        bool actif = false;
        // The format is tested first, because reading the favourites out of the clipboard costs
        // more. An entry with the right format and no readable favourite stays disabled.
        if (PeutColler()) {
            // Offered only when the clipboard holds favourites to paste.
            QMimeData const *donnees = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
            actif = donnees != nullptr && !LisFavorisPressePapier(contexte, donnees->data(DonneFormatFamille())).empty();
        }
        coller->setEnabled(actif);
    }
    return menuListe;
}

void FenFavorisQt::PriseAfficheMenuContextuelListes(QPoint const &position)
{
    RemplisMenuContextuelListes()->exec(listeElements->viewport()->mapToGlobal(position));
}

QMenu *FenFavorisQt::RemplisMenuContextuelPanneauGauche(QPoint const &position)
{
    menuPanneauGauche->clear();
    int const type = DonneTypeCourant();
    // The built-in entries can be neither renamed nor deleted, and the null result means no menu
    // opens.
    if (type != eListePersoMots && type != eListePersoArticles)
        return nullptr;
    menuPanneauGauche->addAction(Texte("Supprimer"), this, &FenFavorisQt::PriseSupprimeListeSelectionnay);
    QAction *renommer = menuPanneauGauche->addAction(Texte("Renommer"), this, &FenFavorisQt::PriseOuvreEditeurNom);
    QModelIndex const sous = arbreListes->indexAt(position);
    // The row under the mouse travels in the action's data, for PriseOuvreEditeurNom to read. With
    // no entry there it is -1, which that method refuses.
    renommer->setData(sous.isValid() ? sous.row() : -1);
    return menuPanneauGauche;
}

void FenFavorisQt::PriseAfficheMenuContextuelPanneauGauche(QPoint const &position)
{
    if (QMenu *menu = RemplisMenuContextuelPanneauGauche(position))
        menu->exec(arbreListes->viewport()->mapToGlobal(position));
}

void FenFavorisQt::PriseOuvreEditeurNom()
{
    // The row is in the action that emitted the signal, so this slot works when reached from the
    // menu; a direct call finds no sender and stops.
    auto *action = qobject_cast<QAction *>(sender());
    if (action == nullptr)
        return;
    int const rang = action->data().toInt();
    QStandardItem *section = DonneTypeCourant() == eListePersoMots ? entreeDictionnaires : entreeGuides;
    if (rang < 0 || rang >= section->rowCount())
        return;
    arbreListes->edit(section->child(rang)->index());
}

void FenFavorisQt::PriseDeplaceListeFavoris(QPoint positionInsertion)
{
    int const type = DonneTypeCourant();
    CtrlFavoris *ctrl = DonneCtrlFavoris();
    if (ctrl == nullptr || (type != eListePersoMots && type != eListePersoArticles))
        return;
    int const genre = type == eListePersoMots ? 0 : 1;
    // Ranks are counted among all the lists of the kind, obtained without a language, while the
    // tree shows one language. The positions in the tree would not do for DeplaceListe.
    std::vector<CtrlFavoris::ListeFavorisPtr> const toutes = ctrl->DonneToutesListes(genre);
    // A null or unknown list gives the size of the vector: for the list being moved that means
    // stop, and for the target it means the end.
    auto rangDe = [&](CtrlFavoris::ListeFavorisPtr const &l) {
        auto const it = l ? std::find(toutes.begin(), toutes.end(), l) : toutes.end();
        return static_cast<std::size_t>(it - toutes.begin());
    };
    std::size_t const i = rangDe(ctrl->TrouveListe(langue, DonneNomListeCourante(), genre));
    if (i >= toutes.size())
        return;
    // Above the middle line of an entry, the list goes before it; from the
    // middle line down, before the entry below it (at the end when none).
    QModelIndex const sous = arbreListes->indexAt(positionInsertion);
    UniChaine nomCible;
    if (sous.isValid()) {
        QRect const rectangle = arbreListes->visualRect(sous);
        int const y = positionInsertion.y();
        if (y - rectangle.top() < rectangle.bottom() - y) {
            nomCible = UniChaine(sous.data(Qt::DisplayRole).toString());
        } else {
            QModelIndex const dessous = arbreListes->indexBelow(sous);
            if (dessous.isValid())
                nomCible = UniChaine(dessous.data(Qt::DisplayRole).toString());
        }
    }
    std::size_t const t = rangDe(nomCible.EstVide() ? nullptr : ctrl->TrouveListe(langue, nomCible, genre));
    // Taking the list out shifts those after it down by one. In A, B, C, D, moving A before C has
    // i = 0 and t = 2, so the new rank is 1 and the order B, A, C, D. Moving D before B gives 1
    // unchanged, and moving A to the end has t = 4 and gives 3.
    std::size_t const nouveau = i < t ? t - 1 : t;
    if (nouveau == i)
        return;
    ctrl->DeplaceListe(genre, i, nouveau);
    // The current list is recorded again before the entries are removed, so that
    // ReselectionneListeCourante can find it by name in the new order.
    QModelIndex const courant = arbreListes->currentIndex();
    if (courant.isValid())
        listeParLangue[langue] = courant.data(RoleListe).value<CtrlFavoris::ListeFavorisPtr>();
    ConnecteChangementListe(false);
    // Only the family whose order changed is rebuilt, with the selection link cut while its rows
    // are replaced.
    if (genre == 0)
        RemplisListesMots();
    else
        RemplisListesArticles();
    ConnecteChangementListe(true);
    arbreListes->expandAll();
    ReselectionneListeCourante();
}
